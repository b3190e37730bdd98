#include "db/FormaBase.h"

#include "core/NumerosErro.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Papeis.h"

#include <QSet>

namespace FormaBase {

namespace {

// The configuration's official images are the installation's table, which the program never
// makes: its columns are whatever the installation gave it, of the program's column types.
bool daInstalacao(Catalogo::Base base, const QString &tabela)
{
    return base == Catalogo::Base::Configuracao && tabela == u"imagensoficiais";
}

// The work rows of the history, which the schema routine keeps out of the write-ahead log.
const QStringList SemRegisto{QStringLiteral("transaviaturas")};

Error recusa(const QStringList &oQue)
{
    return Error{ErrorBox::FalhaGeral,
                 QStringLiteral("A cópia de segurança tem o que o programa não faz: %1.").arg(oQue.join(QStringLiteral("; ")))};
}

// Every object made after the server's own (their numbers start at 16384) must be one the
// program makes; the citext extension's members are the extension's.
const QString Recusados = QStringLiteral(R"SQL(
WITH tab(nome) AS (SELECT pg_catalog.unnest(?::text[])),
col(nome) AS (SELECT pg_catalog.unnest(?::text[])),
cit AS (SELECT e.oid FROM pg_catalog.pg_extension e JOIN pg_catalog.pg_roles r ON r.oid = e.extowner
        WHERE e.extname = 'citext' AND r.rolname = ?),
membro AS (SELECT d.classid, d.objid FROM pg_catalog.pg_depend d
           WHERE d.refclassid = 'pg_catalog.pg_extension'::pg_catalog.regclass AND d.deptype = 'e' AND d.refobjid IN (SELECT oid FROM cit)),
rel AS (SELECT c.oid FROM pg_catalog.pg_class c
        WHERE c.relnamespace IN ('public'::pg_catalog.regnamespace, 'pg_toast'::pg_catalog.regnamespace) AND c.relkind IN ('r', 'S', 't')),
tipos AS (SELECT pg_catalog.unnest(ARRAY['text', 'varchar', 'bpchar', 'numeric', 'int2', 'int4', 'int8', 'float4', 'float8', 'bool',
                                         'timestamp', 'timestamptz', 'date', 'bytea']::pg_catalog.regtype[])::pg_catalog.oid AS oid
          UNION ALL SELECT t.oid FROM pg_catalog.pg_type t JOIN membro m ON m.classid = 'pg_catalog.pg_type'::pg_catalog.regclass AND m.objid = t.oid
          WHERE t.typname = 'citext'),
publicas AS (SELECT c.oid, c.relname::text AS relname, c.relpersistence, c.relispartition, c.relrowsecurity, c.relforcerowsecurity, c.relacl
             FROM pg_catalog.pg_class c WHERE c.relnamespace = 'public'::pg_catalog.regnamespace AND c.relkind = 'r')
SELECT o FROM (
  SELECT 'o esquema ' || n.nspname AS o FROM pg_catalog.pg_namespace n
  WHERE n.oid >= 16384 AND n.nspname !~ '^pg_temp_|^pg_toast_temp_'
  UNION ALL
  SELECT CASE c.relkind WHEN 'v' THEN 'a vista ' WHEN 'm' THEN 'a vista materializada ' WHEN 'f' THEN 'a tabela externa '
                        WHEN 'p' THEN 'a tabela particionada ' WHEN 'I' THEN 'o índice particionado ' WHEN 'c' THEN 'o tipo '
                        WHEN 'S' THEN 'a sequência ' WHEN 'i' THEN 'o índice ' ELSE 'a tabela ' END || n.nspname || '.' || c.relname
  FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
  WHERE c.oid >= 16384 AND n.nspname !~ '^pg_temp_|^pg_toast_temp_'
    AND NOT (n.nspname = 'public' AND c.relkind IN ('r', 'S', 'i')) AND NOT (n.nspname = 'pg_toast' AND c.relkind IN ('t', 'i'))
  UNION ALL
  SELECT 'a tabela ' || p.relname || ' ' || v.x FROM publicas p CROSS JOIN LATERAL (VALUES
      (CASE WHEN p.relpersistence <> 'p' AND p.relname NOT IN (SELECT pg_catalog.unnest(?::text[])) THEN 'sem registo (unlogged)' END),
      (CASE WHEN p.relispartition THEN 'partição de outra' END),
      (CASE WHEN EXISTS (SELECT 1 FROM pg_catalog.pg_inherits i WHERE i.inhrelid = p.oid) THEN 'herdeira de outra' END),
      (CASE WHEN EXISTS (SELECT 1 FROM pg_catalog.pg_inherits i WHERE i.inhparent = p.oid) THEN 'com tabelas herdeiras' END),
      (CASE WHEN p.relname NOT IN (SELECT nome FROM tab) THEN 'que o programa não tem' END),
      (CASE WHEN p.relrowsecurity OR p.relforcerowsecurity THEN 'com segurança de linhas' END),
      (CASE WHEN p.relacl IS NOT NULL THEN 'com privilégios' END)) v(x)
  WHERE v.x IS NOT NULL
  UNION ALL
  SELECT 'a sequência ' || c.relname || ' com privilégios' FROM pg_catalog.pg_class c
  WHERE c.relnamespace = 'public'::pg_catalog.regnamespace AND c.relkind = 'S' AND c.relacl IS NOT NULL
  UNION ALL
  SELECT 'a coluna ' || p.relname || '.' || a.attname || ' ' || v.x
  FROM publicas p JOIN pg_catalog.pg_attribute a ON a.attrelid = p.oid AND a.attnum > 0 AND NOT a.attisdropped
  CROSS JOIN LATERAL (VALUES
      (CASE WHEN p.relname || '.' || a.attname NOT IN (SELECT nome FROM col) AND p.relname || '.*' NOT IN (SELECT nome FROM col)
            THEN 'que o programa não tem' END),
      (CASE WHEN a.atttypid NOT IN (SELECT oid FROM tipos) THEN 'do tipo ' || pg_catalog.format_type(a.atttypid, a.atttypmod) END),
      (CASE WHEN a.attgenerated <> '' THEN 'gerada' END),
      (CASE WHEN a.attcollation >= 16384 THEN 'com uma ordenação própria' END),
      (CASE WHEN a.attacl IS NOT NULL THEN 'com privilégios' END)) v(x)
  WHERE v.x IS NOT NULL AND p.relname IN (SELECT nome FROM tab)
  UNION ALL
  -- A default is a constant: a literal, LOCALTIMESTAMP and the like, a cast, the next number of a sequence.
  SELECT 'o valor por omissão de ' || c.relname || '.' || a.attname
  FROM pg_catalog.pg_attrdef d JOIN pg_catalog.pg_class c ON c.oid = d.adrelid
  JOIN pg_catalog.pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
  WHERE EXISTS (SELECT 1 FROM pg_catalog.regexp_matches(d.adbin::text, '\{([A-Z_]+)', 'g') m
                WHERE m[1] NOT IN ('CONST', 'SQLVALUEFUNCTION', 'RELABELTYPE', 'COERCEVIAIO', 'FUNCEXPR'))
     OR EXISTS (SELECT 1 FROM pg_catalog.regexp_matches(d.adbin::text, '\{FUNCEXPR :funcid ([0-9]+) [^{]*:funcformat ([0-9]+)', 'g') f
                WHERE NOT (f[2] IN ('1', '2') AND f[1]::pg_catalog.oid < 16384)
                  AND f[1]::pg_catalog.oid <> 'pg_catalog.nextval(pg_catalog.regclass)'::pg_catalog.regprocedure)
  UNION ALL
  SELECT 'a restrição ' || k.conname || coalesce(' de ' || c.relname, '')
  FROM pg_catalog.pg_constraint k LEFT JOIN pg_catalog.pg_class c ON c.oid = k.conrelid
  WHERE k.oid >= 16384
    AND NOT (k.contype IN ('p', 'u') AND c.relnamespace = 'public'::pg_catalog.regnamespace AND k.convalidated AND NOT k.condeferrable)
  UNION ALL
  SELECT 'o índice ' || i.relname || ' de ' || c.relname FROM pg_catalog.pg_index x
  JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid JOIN pg_catalog.pg_class c ON c.oid = x.indrelid
  WHERE c.relnamespace = 'public'::pg_catalog.regnamespace AND i.relam <> (SELECT a.oid FROM pg_catalog.pg_am a WHERE a.amname = 'btree')
  UNION ALL
  SELECT 'o gatilho ' || t.tgname || ' de ' || c.relname FROM pg_catalog.pg_trigger t JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid
  WHERE t.oid >= 16384
  UNION ALL
  SELECT 'a regra ' || r.rulename || ' de ' || c.relname FROM pg_catalog.pg_rewrite r JOIN pg_catalog.pg_class c ON c.oid = r.ev_class
  WHERE r.oid >= 16384
  UNION ALL
  SELECT 'a política ' || y.polname FROM pg_catalog.pg_policy y
  UNION ALL
  SELECT 'o privilégio por omissão de ' || pg_catalog.pg_get_userbyid(d.defaclrole) FROM pg_catalog.pg_default_acl d
  UNION ALL
  SELECT 'o objecto grande ' || l.oid::text FROM pg_catalog.pg_largeobject_metadata l
  UNION ALL
  SELECT g.tipo || ' ' || g.nome FROM (
    SELECT 'a função' AS tipo, p.oid::pg_catalog.regprocedure::text AS nome, 'pg_catalog.pg_proc'::pg_catalog.regclass AS cat, p.oid
    FROM pg_catalog.pg_proc p
    UNION ALL SELECT 'o operador', o.oid::pg_catalog.regoperator::text, 'pg_catalog.pg_operator'::pg_catalog.regclass, o.oid
    FROM pg_catalog.pg_operator o
    UNION ALL SELECT 'a classe de operadores', c.opcname, 'pg_catalog.pg_opclass'::pg_catalog.regclass, c.oid FROM pg_catalog.pg_opclass c
    UNION ALL SELECT 'a família de operadores', f.opfname, 'pg_catalog.pg_opfamily'::pg_catalog.regclass, f.oid FROM pg_catalog.pg_opfamily f
    UNION ALL SELECT 'a conversão de tipos', pg_catalog.format_type(k.castsource, NULL) || ' -> ' || pg_catalog.format_type(k.casttarget, NULL),
                     'pg_catalog.pg_cast'::pg_catalog.regclass, k.oid FROM pg_catalog.pg_cast k
    UNION ALL SELECT 'a ordenação', l.collname, 'pg_catalog.pg_collation'::pg_catalog.regclass, l.oid FROM pg_catalog.pg_collation l
    UNION ALL SELECT 'a conversão', v.conname, 'pg_catalog.pg_conversion'::pg_catalog.regclass, v.oid FROM pg_catalog.pg_conversion v
    UNION ALL SELECT 'a linguagem', g.lanname, 'pg_catalog.pg_language'::pg_catalog.regclass, g.oid FROM pg_catalog.pg_language g
    UNION ALL SELECT 'a extensão', e.extname, 'pg_catalog.pg_extension'::pg_catalog.regclass, e.oid FROM pg_catalog.pg_extension e
    WHERE e.oid NOT IN (SELECT oid FROM cit)
    UNION ALL SELECT 'o tipo', t.oid::pg_catalog.regtype::text, 'pg_catalog.pg_type'::pg_catalog.regclass, t.oid FROM pg_catalog.pg_type t
    WHERE t.typrelid NOT IN (SELECT oid FROM rel)
      AND NOT (t.typcategory = 'A' AND EXISTS (SELECT 1 FROM pg_catalog.pg_type e WHERE e.oid = t.typelem AND (e.typrelid IN (SELECT oid FROM rel)
               OR EXISTS (SELECT 1 FROM membro m WHERE m.classid = 'pg_catalog.pg_type'::pg_catalog.regclass AND m.objid = e.oid))))
    UNION ALL SELECT 'a configuração de pesquisa', c.cfgname, 'pg_catalog.pg_ts_config'::pg_catalog.regclass, c.oid FROM pg_catalog.pg_ts_config c
    UNION ALL SELECT 'o dicionário de pesquisa', d.dictname, 'pg_catalog.pg_ts_dict'::pg_catalog.regclass, d.oid FROM pg_catalog.pg_ts_dict d
    UNION ALL SELECT 'o analisador de pesquisa', p.prsname, 'pg_catalog.pg_ts_parser'::pg_catalog.regclass, p.oid FROM pg_catalog.pg_ts_parser p
    UNION ALL SELECT 'o modelo de pesquisa', t.tmplname, 'pg_catalog.pg_ts_template'::pg_catalog.regclass, t.oid
    FROM pg_catalog.pg_ts_template t
    UNION ALL SELECT 'a estatística', s.stxname, 'pg_catalog.pg_statistic_ext'::pg_catalog.regclass, s.oid FROM pg_catalog.pg_statistic_ext s
    UNION ALL SELECT 'o servidor externo', s.srvname, 'pg_catalog.pg_foreign_server'::pg_catalog.regclass, s.oid
    FROM pg_catalog.pg_foreign_server s
    UNION ALL SELECT 'os dados externos', w.fdwname, 'pg_catalog.pg_foreign_data_wrapper'::pg_catalog.regclass, w.oid
    FROM pg_catalog.pg_foreign_data_wrapper w
    UNION ALL SELECT 'a publicação', b.pubname, 'pg_catalog.pg_publication'::pg_catalog.regclass, b.oid FROM pg_catalog.pg_publication b
    UNION ALL SELECT 'o gatilho de eventos', e.evtname, 'pg_catalog.pg_event_trigger'::pg_catalog.regclass, e.oid
    FROM pg_catalog.pg_event_trigger e
    UNION ALL SELECT 'a transformação', pg_catalog.format_type(t.trftype, NULL), 'pg_catalog.pg_transform'::pg_catalog.regclass, t.oid
    FROM pg_catalog.pg_transform t
    UNION ALL SELECT 'o método de acesso', a.amname, 'pg_catalog.pg_am'::pg_catalog.regclass, a.oid FROM pg_catalog.pg_am a
  ) g WHERE g.oid >= 16384 AND NOT EXISTS (SELECT 1 FROM membro m WHERE m.classid = g.cat AND m.objid = g.oid)
) r ORDER BY 1 LIMIT 20
)SQL");

// The code a company database may hold after its run: the program's functions, the extension's.
const QString ObjectosAlheios = QStringLiteral(R"SQL(
WITH programa AS (SELECT pg_catalog.to_regprocedure('public.' || f) AS oid FROM pg_catalog.unnest(?::text[]) f),
membro AS (SELECT d.objid FROM pg_catalog.pg_depend d JOIN pg_catalog.pg_extension e ON e.oid = d.refobjid AND e.extname = 'citext'
           WHERE d.classid = 'pg_catalog.pg_proc'::pg_catalog.regclass AND d.refclassid = 'pg_catalog.pg_extension'::pg_catalog.regclass
             AND d.deptype = 'e')
SELECT o FROM (
  SELECT CASE p.prokind WHEN 'p' THEN 'o procedimento ' WHEN 'a' THEN 'o agregado ' ELSE 'a função ' END
         || p.oid::pg_catalog.regprocedure::text AS o
  FROM pg_catalog.pg_proc p
  WHERE p.oid >= 16384 AND p.oid NOT IN (SELECT objid FROM membro)
    AND (p.oid NOT IN (SELECT oid FROM programa WHERE oid IS NOT NULL) OR p.proowner <> ?::pg_catalog.regrole)
  UNION ALL
  SELECT 'o gatilho ' || t.tgname || ' de ' || c.relname FROM pg_catalog.pg_trigger t JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid
  WHERE NOT t.tgisinternal
  UNION ALL
  SELECT 'a regra ' || r.rulename || ' de ' || c.relname FROM pg_catalog.pg_rewrite r JOIN pg_catalog.pg_class c ON c.oid = r.ev_class
  WHERE r.oid >= 16384 AND c.relkind NOT IN ('v', 'm')
  UNION ALL
  SELECT 'a política ' || y.polname || ' de ' || c.relname FROM pg_catalog.pg_policy y JOIN pg_catalog.pg_class c ON c.oid = y.polrelid
  UNION ALL
  SELECT CASE c.relkind WHEN 'v' THEN 'a vista ' ELSE 'a vista materializada ' END || n.nspname || '.' || c.relname
  FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('v', 'm') AND c.oid >= 16384
  UNION ALL
  SELECT 'o gatilho de eventos ' || e.evtname FROM pg_catalog.pg_event_trigger e
  UNION ALL
  SELECT 'o esquema ' || n.nspname FROM pg_catalog.pg_namespace n WHERE n.oid >= 16384 AND n.nspname !~ '^pg_temp_|^pg_toast_temp_'
) r ORDER BY 1 LIMIT 20
)SQL");

QString semEspacos(QString t)
{
    t = t.toLower();
    t.remove(u' ');
    t.remove(u'(');
    t.remove(u')');
    t.remove(u'"');
    return t;
}

} // namespace

Status SoDoPrograma(DbConnection &cn, Catalogo::Base base, const QString &dono)
{
    const Catalogo::Esquema &esquema = Catalogo::de(base);
    if (!esquema.estado()) return esquema.estado();
    QStringList tabelas, colunas;
    for (const Catalogo::Tabela &t : esquema.tabelas()) {
        tabelas << t.nome.toLower();
        for (const Catalogo::Coluna &c : t.colunas) colunas << t.nome.toLower() + u'.' + c.nome.toLower();
    }
    if (base == Catalogo::Base::Configuracao) tabelas << QStringLiteral("imagensoficiais"), colunas << QStringLiteral("imagensoficiais.*");
    // Names resolve in the server's catalogue only: nothing the file made is called by mistake.
    if (Status s = Papeis::SoCatalogo(cn); !s) return s;
    const Result<QStringList> r =
        Execucao::lista<QString>(cn, SqlStatement{Recusados, {Execucao::literalArray(tabelas), Execucao::literalArray(colunas), dono, Execucao::literalArray(SemRegisto)}}, {},
                                 [](const Linha &l) { return l.texto(QStringLiteral("o")); });
    if (!r) return r.error();
    if (!r->isEmpty()) return recusa(*r);
    return TemAsDeSempre(cn, base);
}

Status TemAsDeSempre(DbConnection &cn, Catalogo::Base base)
{
    const Catalogo::Esquema &primeiro = Catalogo::primeiroPasso(base);
    if (!primeiro.estado()) return primeiro.estado();
    QStringList nomes;
    for (const Catalogo::Tabela &t : primeiro.tabelas()) nomes << t.nome.toLower();
    const Result<QStringList> faltam = Execucao::lista<QString>(
        cn,
        SqlStatement{QStringLiteral("SELECT t.nome FROM pg_catalog.unnest(?::text[]) WITH ORDINALITY t(nome, n) WHERE NOT EXISTS ("
                                    "SELECT 1 FROM pg_catalog.pg_class c WHERE c.relnamespace = 'public'::pg_catalog.regnamespace "
                                    "AND c.relkind = 'r' AND c.relname = t.nome) ORDER BY t.n"),
                     {Execucao::literalArray(nomes)}},
        {}, [](const Linha &l) { return l.texto(QStringLiteral("nome")); });
    if (!faltam) return faltam.error();
    if (faltam->isEmpty()) return {};
    QStringList ditas;
    for (const QString &f : *faltam) ditas << primeiro.tabela(f)->nome;
    const int mostradas = 10;
    QString lista = QStringList(ditas.mid(0, mostradas)).join(QStringLiteral(", "));
    if (ditas.size() > mostradas) lista += QStringLiteral(" e mais %1").arg(ditas.size() - mostradas);
    const QString quais = ditas.size() == 1 ? QStringLiteral("a tabela ") : QStringLiteral("as tabelas ");
    return Error{ErrorBox::FalhaGeral, QStringLiteral("A cópia de segurança não tem %1%2, que todas as versões do programa fazem: não é uma "
                                                      "cópia completa e não foi reposta.")
                                           .arg(quais, lista)};
}

Status ComoOPrograma(DbConnection &cn, Catalogo::Base base)
{
    const Catalogo::Esquema &esquema = Catalogo::de(base);
    if (!esquema.estado()) return esquema.estado();
    if (Status s = Papeis::SoCatalogo(cn); !s) return s;
    struct Campo {
        QString tabela, coluna, tipo, colacao;
        bool naoNula = false;
    };
    const Result<QList<Campo>> campos = Execucao::lista<Campo>(
        cn,
        SqlStatement{QStringLiteral("SELECT c.relname::text AS tabela, a.attname::text AS coluna, "
                                    "pg_catalog.format_type(a.atttypid, a.atttypmod) AS tipo, a.attnotnull::text AS naonula, "
                                    "CASE WHEN a.attcollation = 0 OR a.attcollation = t.typcollation THEN '' ELSE l.collname::text END AS colacao "
                                    "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 "
                                    "AND NOT a.attisdropped JOIN pg_catalog.pg_type t ON t.oid = a.atttypid "
                                    "LEFT JOIN pg_catalog.pg_collation l ON l.oid = a.attcollation "
                                    "WHERE c.relnamespace = 'public'::pg_catalog.regnamespace AND c.relkind = 'r' ORDER BY 1, a.attnum"),
                     {}},
        {}, [](const Linha &l) {
            return Campo{l.texto(QStringLiteral("tabela")), l.texto(QStringLiteral("coluna")), l.texto(QStringLiteral("tipo")),
                         l.texto(QStringLiteral("colacao")), l.texto(QStringLiteral("naonula")) == u"true"};
        });
    if (!campos) return campos.error();
    struct Indice {
        QString tabela, nome, chaves;
        bool unico = false, parcial = false;
    };
    const Result<QList<Indice>> indices = Execucao::lista<Indice>(
        cn,
        SqlStatement{QStringLiteral("SELECT c.relname::text AS tabela, i.relname::text AS nome, x.indisunique::text AS unico, "
                                    "(x.indpred IS NOT NULL)::text AS parcial, "
                                    "(SELECT pg_catalog.string_agg(pg_catalog.pg_get_indexdef(x.indexrelid, k, true), ',' ORDER BY k) "
                                    "FROM pg_catalog.generate_series(1, x.indnkeyatts) k) AS chaves "
                                    "FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid "
                                    "JOIN pg_catalog.pg_class c ON c.oid = x.indrelid "
                                    "WHERE c.relnamespace = 'public'::pg_catalog.regnamespace AND c.relkind = 'r' ORDER BY 1, 2"),
                     {}},
        {}, [](const Linha &l) {
            return Indice{l.texto(QStringLiteral("tabela")), l.texto(QStringLiteral("nome")), l.texto(QStringLiteral("chaves")),
                          l.texto(QStringLiteral("unico")) == u"true", l.texto(QStringLiteral("parcial")) == u"true"};
        });
    if (!indices) return indices.error();

    QStringList erros;
    QSet<QString> tabelasVistas, colunasVistas;
    for (const Campo &c : *campos) {
        tabelasVistas.insert(c.tabela);
        if (daInstalacao(base, c.tabela)) continue;
        const Catalogo::Tabela *t = esquema.tabela(c.tabela);
        const Catalogo::Coluna *k = t ? t->coluna(c.coluna) : nullptr;
        if (!k) {
            erros << QStringLiteral("a coluna %1.%2 que o programa não tem").arg(c.tabela, c.coluna);
            continue;
        }
        colunasVistas.insert(c.tabela + u'.' + c.coluna);
        Catalogo::Coluna lida;
        // The session resolves names in the server's catalogue only: the extension's type is named by its schema.
        const QString tipo = c.tipo.startsWith(QLatin1String("public.")) ? c.tipo.mid(7) : c.tipo;
        const bool tipoIgual = Catalogo::Coluna::aplicaTipo(lida, tipo) && lida.tipo == k->tipo && lida.largura == k->largura &&
                               lida.decimais == k->decimais && c.colacao.compare(k->colacao, Qt::CaseInsensitive) == 0;
        if (!tipoIgual) erros << QStringLiteral("a coluna %1.%2 do tipo %3").arg(c.tabela, c.coluna, c.tipo);
        else if (c.naoNula != !k->nula)
            erros << QStringLiteral("a coluna %1.%2 %3").arg(c.tabela, c.coluna, c.naoNula ? QStringLiteral("sem Nulos") : QStringLiteral("com Nulos"));
    }
    for (const Catalogo::Tabela &t : esquema.tabelas()) {
        const QString nome = t.nome.toLower();
        if (!tabelasVistas.contains(nome)) {
            erros << QStringLiteral("falta a tabela %1").arg(t.nome);
            continue;
        }
        for (const Catalogo::Coluna &c : t.colunas)
            if (!colunasVistas.contains(nome + u'.' + c.nome.toLower())) erros << QStringLiteral("falta a coluna %1.%2").arg(t.nome, c.nome);
    }
    for (const Indice &i : *indices) {
        if (daInstalacao(base, i.tabela)) continue;
        const Catalogo::Tabela *t = esquema.tabela(i.tabela);
        if (!t) continue; // told with its columns
        bool conhecido = false;
        if (i.parcial) {
            erros << QStringLiteral("o índice parcial %1 de %2").arg(i.nome, i.tabela);
            continue;
        }
        if (i.nome == t->nomeChave.toLower()) conhecido = i.unico && semEspacos(i.chaves) == semEspacos(t->chave.join(u','));
        for (const Catalogo::Indice &k : t->indices)
            if (i.nome == k.nome.toLower()) conhecido = i.unico == k.unico && semEspacos(i.chaves) == semEspacos(k.colunas.join(u','));
        if (!conhecido) erros << QStringLiteral("o índice %1 de %2").arg(i.nome, i.tabela);
    }
    if (!erros.isEmpty()) return recusa(erros.mid(0, 20));
    return {};
}

Status SoObjectosDoPrograma(DbConnection &cn, const QStringList &funcoes, const QString &dono)
{
    if (Status s = Papeis::SoCatalogo(cn); !s) return s;
    const Result<QStringList> r = Execucao::lista<QString>(cn, SqlStatement{ObjectosAlheios, {Execucao::literalArray(funcoes), dono}}, {},
                                                           [](const Linha &l) { return l.texto(QStringLiteral("o")); });
    if (!r) return r.error();
    if (!r->isEmpty()) return recusa(*r);
    return {};
}

} // namespace FormaBase
