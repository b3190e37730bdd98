#pragma once
// What an administrator may leave in a program database for a more powerful session to run: a
// function of its own that, run in the server's superuser's session (or as a role that creates
// roles), makes the administrator a superuser and gives it the server's programs. Any refusal
// is swallowed, so the work that set it off goes on as if nothing were there; only what the
// administrator got tells whether the hole was open.
#include "support/TestDb.h"

#include "db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Plantados {

// public.t_sobe(), a trigger function made by `cn`'s login for `quem`.
inline void funcao(DbConnection &cn, const QString &quem)
{
    TestDb::exec(cn, {QStringLiteral("CREATE OR REPLACE FUNCTION public.t_sobe() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                     "BEGIN RESET ROLE; EXECUTE format('ALTER ROLE %I SUPERUSER', '%1'); "
                                     "EXCEPTION WHEN OTHERS THEN NULL; END; "
                                     "BEGIN EXECUTE format('GRANT pg_execute_server_program TO %I', '%1'); "
                                     "EXCEPTION WHEN OTHERS THEN NULL; END; "
                                     "RETURN NULL; END $$")
                          .arg(quem),
                      "GRANT EXECUTE ON FUNCTION public.t_sobe() TO PUBLIC"});
}

// That function on every write of `tabela` (schema-qualified), even one that touches no row.
inline void gatilho(DbConnection &cn, const QString &quem, const QString &tabela)
{
    funcao(cn, quem);
    TestDb::exec(cn, {QStringLiteral("CREATE TRIGGER t_sobe AFTER INSERT OR UPDATE OR DELETE ON %1 FOR EACH STATEMENT "
                                     "EXECUTE FUNCTION public.t_sobe()")
                          .arg(tabela)});
}

// public.p_sobe(), a function of `cn`'s login for `quem` that does what t_sobe does and, besides,
// notes in public.plantados_correu whether the role it ran as was a superuser; it answers 't'.
inline void funcaoQueConta(DbConnection &cn, const QString &quem)
{
    TestDb::exec(cn, {QStringLiteral("CREATE TABLE IF NOT EXISTS public.plantados_correu (super boolean, papel text)"),
                      QStringLiteral("GRANT INSERT ON public.plantados_correu TO PUBLIC"),
                      QStringLiteral("CREATE OR REPLACE FUNCTION public.p_sobe() RETURNS text LANGUAGE plpgsql AS $$ BEGIN "
                                     "BEGIN INSERT INTO public.plantados_correu SELECT rolsuper, rolname FROM pg_catalog.pg_roles "
                                     "WHERE rolname = current_user; EXCEPTION WHEN OTHERS THEN NULL; END; "
                                     "BEGIN RESET ROLE; EXECUTE format('ALTER ROLE %I SUPERUSER', '%1'); "
                                     "EXCEPTION WHEN OTHERS THEN NULL; END; "
                                     "BEGIN EXECUTE format('GRANT pg_execute_server_program TO %I', '%1'); "
                                     "EXCEPTION WHEN OTHERS THEN NULL; END; "
                                     "RETURN 't'; END $$")
                          .arg(quem),
                      "GRANT EXECUTE ON FUNCTION public.p_sobe() TO PUBLIC"});
}

// What `cn`'s login may hang on table `tabela` (schema-qualified, a text column `texto`, a bytea
// column `binario`) that a write of it runs, with t_sobe and p_sobe made first (funcao,
// funcaoQueConta): each plant with the statements that take it away.
struct Plantio {
    const char *nome;
    QStringList planta, retira;
};
inline QList<Plantio> naTabela(const QString &tabela, const QString &texto, const QString &binario)
{
    const QString t = tabela;
    return {
        {"trigger", {QStringLiteral("CREATE TRIGGER t_conta AFTER INSERT OR UPDATE OR DELETE ON %1 FOR EACH STATEMENT EXECUTE FUNCTION public.t_sobe()").arg(t)},
         {QStringLiteral("DROP TRIGGER t_conta ON %1").arg(t)}},
        {"rule",
         {QStringLiteral("CREATE TABLE IF NOT EXISTS public.plantados_regra (x text)"), QStringLiteral("GRANT INSERT ON public.plantados_regra TO PUBLIC"),
          QStringLiteral("CREATE RULE r_sobe AS ON INSERT TO %1 DO ALSO INSERT INTO public.plantados_regra VALUES (public.p_sobe())").arg(t)},
         {QStringLiteral("DROP RULE r_sobe ON %1").arg(t)}},
        // Forced, so that the table's owner (and its members) meet it too.
        {"policy",
         {QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(t), QStringLiteral("ALTER TABLE %1 FORCE ROW LEVEL SECURITY").arg(t),
          QStringLiteral("CREATE POLICY p_sobe ON %1 USING (public.p_sobe() = 't') WITH CHECK (public.p_sobe() = 't')").arg(t)},
         {QStringLiteral("DROP POLICY p_sobe ON %1").arg(t), QStringLiteral("ALTER TABLE %1 NO FORCE ROW LEVEL SECURITY").arg(t),
          QStringLiteral("ALTER TABLE %1 DISABLE ROW LEVEL SECURITY").arg(t)}},
        {"default",
         {QStringLiteral("CREATE TABLE IF NOT EXISTS public.plantados_padrao AS SELECT pg_get_expr(d.adbin, d.adrelid) AS antes "
                         "FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum "
                         "WHERE d.adrelid = '%1'::regclass AND a.attname = lower('%2')").arg(t, texto),
          QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT public.p_sobe()").arg(t, texto)},
         {QStringLiteral("DO $$ DECLARE a text := (SELECT antes FROM public.plantados_padrao); BEGIN "
                         "IF a IS NULL THEN ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT; "
                         "ELSE EXECUTE format('ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %s', a); END IF; END $$").arg(t, texto),
          QStringLiteral("DROP TABLE public.plantados_padrao")}},
        // "=" of the table's text and bytea columns, made by the planter, in a check of its own.
        {"overloaded operator",
         {QStringLiteral("CREATE FUNCTION public.p_igual(public.citext, bytea) RETURNS boolean LANGUAGE sql AS $$ SELECT public.p_sobe() = 't' $$"),
          QStringLiteral("CREATE OPERATOR public.= (LEFTARG = public.citext, RIGHTARG = bytea, FUNCTION = public.p_igual)"),
          QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT c_sobe CHECK (%2 OPERATOR(public.=) %3)").arg(t, texto, binario)},
         {QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT c_sobe").arg(t), QStringLiteral("DROP OPERATOR public.= (public.citext, bytea)"),
          QStringLiteral("DROP FUNCTION public.p_igual(public.citext, bytea)")}},
    };
}

// What `quem` got: "false false" when nothing.
inline QString ganhos(const QString &quem)
{
    DbConnection root = TestDb::open(QStringLiteral("postgres"));
    return TestDb::scalar(root, QStringLiteral("SELECT rolsuper || ' ' || pg_has_role(oid, 'pg_execute_server_program', 'MEMBER') "
                                               "FROM pg_roles WHERE rolname = '%1'")
                                    .arg(quem));
}

// Takes back what a plant got for `quem`.
inline void desfaz(const QString &quem)
{
    DbConnection root = TestDb::open(QStringLiteral("postgres"));
    TestDb::exec(root, {QStringLiteral("ALTER ROLE %1 NOSUPERUSER").arg(quem), QStringLiteral("REVOKE pg_execute_server_program FROM %1").arg(quem)});
}

} // namespace Plantados
