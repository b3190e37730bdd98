#!/usr/bin/env bash
# Makes one of these files: a database of an earlier version, its rows, that version's routine once
# more, the program's dump of it and its rows' sums (README.md). Against a server of tools/test-server
# (its env sourced, PGPASSWORD set from it), with TREE a build of that version whose marvolen-schema
# skips its CREATE DATABASE when SCRATCH_EXISTING is set.
#   make-copy.sh (company | config) TREE DATABASE OUT   (OUT without .dump / .rows)
set -euo pipefail
kind=$1 tree=$2 db=$3 out=$4
export PGHOST=$MARVOLEN_TEST_HOST PGPORT=$MARVOLEN_TEST_PORT PGUSER=$MARVOLEN_TEST_USER MARVOLEN_PASSWORD=$PGPASSWORD
schema() { "$tree/build/tools/marvolen-schema" --server "$PGHOST:$PGPORT" --login "$PGUSER" "--$kind" "$db" > /dev/null; }
psql -q -d postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"
schema
psql -v ON_ERROR_STOP=1 -q -d "$db" -f "$(dirname "$0")/linhas.sql"
if [ "$kind" = config ]; then
  psql -v ON_ERROR_STOP=1 -q -d "$db" -c "INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('t_copia_antiga', 1, 1)"
fi
SCRATCH_EXISTING=1 schema
pg_dump --format=custom --no-blobs --role=marvolen_owner --file="$out.dump" "$db"
psql -d "$db" -At -F'|' -c "SELECT c.relname, string_agg(a.attname, ',' ORDER BY a.attnum) FROM pg_class c JOIN pg_attribute a
    ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r'
    GROUP BY c.relname ORDER BY c.relname" |
  while IFS='|' read -r t cols; do
    s=$(psql -d "$db" -At -c "SET bytea_output = hex" -c "SET DateStyle = ISO" -c "SELECT count(*) || ':' ||
        md5(coalesce(string_agg(x::text, '|' ORDER BY x::text COLLATE \"C\"), '')) FROM (SELECT $cols FROM public.$t) x" | tail -1)
    echo "$t|$cols|$s"
  done > "$out.rows"
psql -q -d postgres -c "DROP DATABASE $db WITH (FORCE)"
