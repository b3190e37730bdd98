-- Three rows in every table of a company or a configuration but the version row, every column of its kind given a
-- value of that row (accents, quotes, bytes, dates, hours, amounts), the third row's every
-- fourth nullable column left Null; the record numbers as the identity gives them.
DO $$
DECLARE
  t record;
  c record;
  cols text;
  vals text;
  v text;
BEGIN
  FOR t IN SELECT k.oid, k.relname FROM pg_class k WHERE k.relnamespace = 'public'::regnamespace AND k.relkind = 'r'
             AND k.relname <> 'actualiza' ORDER BY k.relname LOOP
    FOR n IN 1..3 LOOP
      cols := '';
      vals := '';
      FOR c IN SELECT a.attnum, a.attname, a.attnotnull, format_type(a.atttypid, a.atttypmod) AS tipo,
                      information_schema._pg_char_max_length(a.atttypid, a.atttypmod) AS largura
                 FROM pg_attribute a WHERE a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped AND a.attidentity = ''
                 ORDER BY a.attnum LOOP
        IF n = 3 AND c.attnum % 4 = 0 AND NOT c.attnotnull THEN
          v := 'NULL';
        ELSIF c.tipo = 'character varying(10)' THEN
          v := quote_literal(to_char(DATE '2024-01-01' + n * 31 + c.attnum, 'YYYY-MM-DD'));
        ELSIF c.tipo = 'character varying(5)' THEN
          v := quote_literal(to_char(TIME '08:00' + (n * 7 + c.attnum) * INTERVAL '1 minute', 'HH24:MI'));
        ELSIF c.tipo IN ('citext', 'text') OR c.tipo LIKE 'character varying%' THEN
          v := quote_literal(left(format('%s %s ç''ã «%s»', n, c.attname, t.relname), coalesce(c.largura, 200)));
        ELSIF c.tipo LIKE 'numeric%' THEN
          v := format('%s.%s', n * 1000 + c.attnum, 1234 + n);
        ELSIF c.tipo = 'double precision' THEN
          v := format('%s.5', n * 1000 + c.attnum);
        ELSIF c.tipo = 'boolean' THEN
          v := (n % 2 = 1)::text;
        ELSIF c.tipo = 'smallint' THEN
          v := (n % 2)::text;
        ELSIF c.tipo IN ('integer', 'bigint') THEN
          v := (n * 100 + c.attnum)::text;
        ELSIF c.tipo LIKE 'timestamp%' THEN
          v := quote_literal((TIMESTAMP '2024-03-04 05:06:07' + n * INTERVAL '1 day 1 hour' + c.attnum * INTERVAL '1 minute')::text);
        ELSIF c.tipo = 'bytea' THEN
          v := format('decode(%L, ''hex'')', md5(n || c.attname || t.relname) || '00ff0d0a');
        ELSE
          RAISE EXCEPTION 'no value for %.% (%)', t.relname, c.attname, c.tipo;
        END IF;
        cols := cols || CASE WHEN cols = '' THEN '' ELSE ', ' END || quote_ident(c.attname);
        vals := vals || CASE WHEN vals = '' THEN '' ELSE ', ' END || v;
      END LOOP;
      EXECUTE format('INSERT INTO public.%I (%s) VALUES (%s)', t.relname, cols, vals);
    END LOOP;
  END LOOP;
END $$;
