// Logins of the program's people: made and changed only through narrow functions of the
// configuration database, owned by a role that no login can become.
#include "db/Papeis.h"

#include "db/ContaDoLogin.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/SchemaRun.h"
#include "core/UserSettings.h"

#include <QRegularExpression>
#include <QVariant>

namespace Papeis {

namespace {

// Who may manage: an administrator, or the superuser (the first administrator is made by it).
const char *EAdmin = R"SQL(
CREATE OR REPLACE FUNCTION marvolen.marvolen_e_admin() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
SELECT pg_catalog.pg_has_role(session_user, 'marvolen_admin', 'MEMBER')
       OR coalesce((SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = session_user), false)
$$)SQL";

// What a login function asks of its caller, written once for all of them: an administrator (or the
// superuser, marvolen_e_admin), where `quando` holds when given; else refused in the program's words
// with 42501. Composed into each body at its %1.
QString soAdministrador(const char *accao, const char *quando = nullptr)
{
    return QStringLiteral("IF %1NOT marvolen.marvolen_e_admin() THEN\n"
                          "    RAISE EXCEPTION 'Só um administrador %2' USING ERRCODE = '42501';\n"
                          "  END IF;")
        .arg(quando ? QString::fromUtf8(quando) + QStringLiteral(" AND ") : QString(), QString::fromUtf8(accao));
}

// A new login only in the one form (ContaDoLogin), the one the configuration's columns hold.
QString soNaForma()
{
    return QStringLiteral("\n  IF login IS NULL OR NOT %1 THEN\n"
                          "    RAISE EXCEPTION 'Nome de utilizador inválido: \"%\"', login USING ERRCODE = '22023';\n"
                          "  END IF;")
        .arg(ContaDoLogin::CondicaoForma(QStringLiteral("login")));
}

// A person's login of this program: may log in, is no superuser and is a working user.
const char *DoPrograma = R"SQL(
CREATE OR REPLACE FUNCTION marvolen.marvolen_login_do_programa(login text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = login AND r.rolcanlogin AND NOT r.rolsuper
               AND NOT r.rolcreaterole AND pg_catalog.pg_has_role(r.oid, 'marvolen_users', 'MEMBER'))
$$)SQL";

// A well-formed SCRAM-SHA-256 verifier (iterations:salt$StoredKey:ServerKey, keys of 32 bytes):
// anything else the server would take as a clear password and keep it as given.
const char *VerificadorValido = R"SQL(
CREATE OR REPLACE FUNCTION marvolen.marvolen_verificador_valido(verificador text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
SELECT coalesce(verificador ~ '^SCRAM-SHA-256\$[1-9][0-9]{0,8}:[A-Za-z0-9+/]+={0,2}\$[A-Za-z0-9+/]{43}=:[A-Za-z0-9+/]{43}=$', false)
$$)SQL";

// The own password changed in this transaction: the mark that lets the login's row take the
// new date and lose its "must change" flag (PasswordMudadaPropria), and nothing else.
const char *Mudancas = R"SQL(
CREATE TABLE IF NOT EXISTS marvolen.passwords_mudadas (login text PRIMARY KEY, transacao bigint NOT NULL)
)SQL";

const char *Cria = R"SQL(
CREATE OR REPLACE FUNCTION marvolen.marvolen_cria_login(login text, verificador text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  %1
  IF NOT marvolen.marvolen_verificador_valido(verificador) THEN
    RAISE EXCEPTION 'A password só é aceite como verificador SCRAM' USING ERRCODE = '22023';
  END IF;
  EXECUTE pg_catalog.format('CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS '
                 'PASSWORD %L IN ROLE marvolen_users', login, verificador);
  PERFORM marvolen.marvolen_limita_sessao(login);
END $$)SQL";

// A program login's sessions end when they sit idle inside a transaction longer than the
// installation's limit (%2, seconds): a session that holds a lock and does nothing no longer
// keeps the others waiting. Set once; a run that finds it set changes nothing.
const char *LimitaSessao = R"SQL(
CREATE OR REPLACE FUNCTION marvolen.marvolen_limita_sessao(login text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  %1
  IF NOT marvolen.marvolen_login_do_programa(login) THEN
    RETURN; -- an account without a program login (a row of an older installation) has no session
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_db_role_setting s JOIN pg_catalog.pg_roles r ON r.oid = s.setrole
                 WHERE r.rolname = login AND s.setdatabase = 0
                   AND 'idle_in_transaction_session_timeout=%2s' = ANY (s.setconfig)) THEN
    EXECUTE pg_catalog.format('ALTER ROLE %I SET idle_in_transaction_session_timeout = %L', login, '%2s');
  END IF;
END $$)SQL";

// An administrator changes any program login's password, a user only the own one.
const char *Muda = R"SQL(
CREATE OR REPLACE FUNCTION marvolen.marvolen_muda_password(login text, verificador text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NOT marvolen.marvolen_login_do_programa(login) THEN
    RAISE EXCEPTION 'O utilizador "%" não é deste programa', login USING ERRCODE = '42704';
  END IF;
  %1
  IF NOT marvolen.marvolen_verificador_valido(verificador) THEN
    RAISE EXCEPTION 'A password só é aceite como verificador SCRAM' USING ERRCODE = '22023';
  END IF;
  EXECUTE pg_catalog.format('ALTER ROLE %I PASSWORD %L', login, verificador);
  IF login = session_user::text THEN
    INSERT INTO marvolen.passwords_mudadas (login, transacao) VALUES (login, pg_catalog.txid_current())
    ON CONFLICT ON CONSTRAINT passwords_mudadas_pkey DO UPDATE SET transacao = EXCLUDED.transacao;
  END IF;
END $$)SQL";

// Only the program's own roles are given or taken: the administrators' and the companies'.
const char *Concede = R"SQL(
CREATE OR REPLACE FUNCTION marvolen.marvolen_concede_papel(login text, papel text, concede boolean) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  %1
  IF NOT marvolen.marvolen_login_do_programa(login) THEN
    RAISE EXCEPTION 'O utilizador "%" não é deste programa', login USING ERRCODE = '42704';
  END IF;
  IF papel IS NULL OR (papel <> 'marvolen_admin' AND papel !~ '^marvolen_rw_[a-z0-9_]+$')
     OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = papel) THEN
    RAISE EXCEPTION 'Papel inválido: "%"', papel USING ERRCODE = '22023';
  END IF;
  IF concede THEN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r ON r.oid = m.roleid JOIN pg_catalog.pg_roles u ON u.oid = m.member
                   WHERE r.rolname = papel AND u.rolname = login) THEN
      EXECUTE pg_catalog.format('GRANT %I TO %I', papel, login);
    END IF;
  ELSE
    EXECUTE pg_catalog.format('REVOKE %I FROM %I', papel, login);
  END IF;
END $$)SQL";

const char *Elimina = R"SQL(
CREATE OR REPLACE FUNCTION marvolen.marvolen_elimina_login(login text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  %1
  IF login = session_user::text THEN
    RAISE EXCEPTION 'Um utilizador não se elimina a si próprio' USING ERRCODE = '42501';
  END IF;
  IF NOT marvolen.marvolen_login_do_programa(login) THEN
    RAISE EXCEPTION 'O utilizador "%" não é deste programa', login USING ERRCODE = '42704';
  END IF;
  EXECUTE pg_catalog.format('DROP ROLE %I', login);
END $$)SQL";

const char *PapelEmpresa = R"SQL(
CREATE OR REPLACE FUNCTION marvolen.marvolen_cria_papel_empresa(papel text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  %1
  IF papel IS NULL OR papel !~ '^marvolen_rw_[a-z0-9_]{1,50}$' THEN
    RAISE EXCEPTION 'Papel inválido: "%"', papel USING ERRCODE = '22023';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = papel) THEN
    EXECUTE pg_catalog.format('CREATE ROLE %I NOLOGIN', papel);
  END IF;
END $$)SQL";

// A departing login's program database goes to the owner role; nothing else changes hands.
const char *Entrega = R"SQL(
CREATE OR REPLACE FUNCTION marvolen.marvolen_entrega_base_dados(base text, login text) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  %1
  IF NOT marvolen.marvolen_login_do_programa(login) THEN
    RAISE EXCEPTION 'O utilizador "%" não é deste programa', login USING ERRCODE = '42704';
  END IF;
  IF base IS NULL OR pg_catalog.lower(base) !~ '^marvolen[a-z0-9_]*$'
     OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_database WHERE datname = pg_catalog.lower(base) AND pg_catalog.pg_get_userbyid(datdba) = login) THEN
    RETURN false;
  END IF;
  EXECUTE pg_catalog.format('GRANT %I TO marvolen_logins', login);
  EXECUTE pg_catalog.format('ALTER DATABASE %I OWNER TO marvolen_owner', pg_catalog.lower(base));
  EXECUTE pg_catalog.format('REVOKE %I FROM marvolen_logins', login);
  RETURN true;
END $$)SQL";

// The login of the moment of a restore: an administrator's, with no attribute and a member of
// nothing, named and limited here; the administrators are made its members, so that what it made
// is theirs to hand to the owner role. Made with a verifier, dropped with none. It logs in for
// `segundos` (the restore's bound, a day at most) and then no more, whoever holds its password:
// a restore that never locked it (its program killed) leaves nothing anyone can use for long.
const char *DaReposicao = R"SQL(
CREATE OR REPLACE FUNCTION marvolen.marvolen_login_reposicao(login text, verificador text, segundos integer DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  %1
  IF verificador IS NULL THEN
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = login) THEN
      EXECUTE pg_catalog.format('DROP ROLE %I', login);
    END IF;
    RETURN;
  END IF;
  IF NOT marvolen.marvolen_verificador_valido(verificador) THEN
    RAISE EXCEPTION 'A password só é aceite como verificador SCRAM' USING ERRCODE = '22023';
  END IF;
  EXECUTE pg_catalog.format('CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS NOINHERIT '
                            'PASSWORD %L VALID UNTIL %L', login, verificador,
                            (pg_catalog.clock_timestamp() + pg_catalog.make_interval(secs => LEAST(GREATEST(coalesce(segundos, 86400), 1), 86400)))::text);
  EXECUTE pg_catalog.format('GRANT %I TO marvolen_admin', login);
END $$)SQL";

// What the two functions of a restore's login ask first: an administrator, and a name of theirs.
QString verificaReposicao()
{
    return soAdministrador("repõe cópias de segurança") + QStringLiteral("\n"
                                                                        "  IF login IS NULL OR login !~ '^marvolen_repoe_[0-9a-f]{16}$' THEN\n"
                                                                        "    RAISE EXCEPTION 'Nome de utilizador inválido: \"%\"', login USING ERRCODE = '22023';\n"
                                                                        "  END IF;");
}

// A restore's login locked once its file is loaded: it logs in no more, with whatever password
// the file's code gave it, while what it made is checked and handed over.
const char *TrancaReposicao = R"SQL(
CREATE OR REPLACE FUNCTION marvolen.marvolen_tranca_login_reposicao(login text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  %1
  IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = login) THEN
    EXECUTE pg_catalog.format('ALTER ROLE %I NOLOGIN PASSWORD NULL', login);
  END IF;
END $$)SQL";

const QStringList Assinaturas{
    QStringLiteral("marvolen_verificador_valido(text)"),
    QStringLiteral("marvolen_entrega_base_dados(text, text)"),
    QStringLiteral("marvolen_e_admin()"),
    QStringLiteral("marvolen_login_do_programa(text)"),
    QStringLiteral("marvolen_cria_login(text, text)"),
    QStringLiteral("marvolen_muda_password(text, text)"),
    QStringLiteral("marvolen_concede_papel(text, text, boolean)"),
    QStringLiteral("marvolen_elimina_login(text)"),
    QStringLiteral("marvolen_cria_papel_empresa(text)"),
    QStringLiteral("marvolen_limita_sessao(text)"),
    QStringLiteral("marvolen_login_reposicao(text, text, integer)"),
    QStringLiteral("marvolen_tranca_login_reposicao(text)"),
};

Status comVerificador(DbConnection &cfg, const char *funcao, const QString &login, const QString &password)
{
    const QString nome = NomeLogin(login);
    const Result<QString> v = Libpq::verificadorScram(cfg, nome, password);
    if (!v) return v.error();
    return Execucao::executa(cfg, QStringLiteral("SELECT %1.%2(?, ?)").arg(Esquema, QLatin1String(funcao)), {nome, *v});
}

} // namespace

QString NomeLogin(const QString &login) { return ContaDoLogin::Limpo(login); }

int InactivoEmTransaccao()
{
    bool ok = false;
    const int segundos = UserSettings().value(QStringLiteral("Sessoes/InactivoEmTransaccao")).toInt(&ok);
    return ok && segundos > 0 ? segundos : InactivoEmTransaccaoPadrao;
}

void LimitaSessoes(SchemaRun &run)
{
    if (run.recording()) return;
    // Made by the superuser's run: before its next one (an older installation upgraded by an
    // administrator) the logins keep what they have.
    const Result<QString> ha = Execucao::valorUnico(
        run.connection(), QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                         "WHERE p.proname = 'marvolen_limita_sessao' AND n.nspname = ?"),
        {Esquema});
    if (!ha) return run.fail(QStringLiteral("limite das sessões"), ha.error());
    if (*ha == u"0") return;
    // Every account of this installation that is a program login (the function asks that the
    // session is an administrator's, and passes over an account without one).
    run.exec(QStringLiteral("SELECT %1.marvolen_limita_sessao(l.nome) FROM (SELECT DISTINCT u.LoginName::text AS nome "
                            "FROM public.UserManagement u WHERE u.LoginName IS NOT NULL) l")
                 .arg(Esquema));
}

QString RecusaLogin(const QString &login)
{
    // The one form, as marvolen_cria_login and the configuration's columns hold it.
    if (!ContaDoLogin::FormaDoLogin(login).isEmpty()) return {};
    if (ContaDoLogin::Reservado(login))
        return QStringLiteral("Os logins começados por pg_ ou marvolen_ são reservados ao servidor e ao programa.");
    return RegraLoginCompleta;
}

void FuncoesLogins(SchemaRun &run)
{
    if (run.recording()) return;
    DbConnection &cn = run.connection();
    const Result<Resposta> su = Superutilizador(cn);
    if (!su) return run.fail(QStringLiteral("funções de utilizadores"), su.error());
    if (*su == Resposta::Nao) {
        // Kept as the server's superuser left them; only it may replace them.
        const Result<QString> ha = Execucao::valorUnico(
            cn, QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_roles r ON r.oid = p.proowner "
                               "JOIN pg_namespace n ON n.oid = p.pronamespace AND n.nspowner = r.oid "
                               "WHERE p.proname = 'marvolen_cria_login' AND r.rolname = ? AND n.nspname = ?"),
            {Logins, Esquema});
        if (!ha) return run.fail(QStringLiteral("funções de utilizadores"), ha.error());
        if (*ha == u"0")
            run.fail(QStringLiteral("funções de utilizadores"),
                     Execucao::falha(QStringLiteral("As funções de utilizadores só podem ser criadas pelo superutilizador do servidor")));
        return;
    }
    const Result<QString> anterior = Execucao::valorUnico(cn, QStringLiteral("SHOW role"));
    if (!anterior) return run.fail(QStringLiteral("funções de utilizadores"), anterior.error());
    run.exec(QStringLiteral("RESET ROLE"));
    // Their own schema, which only the functions' owner may change: administrators own public.
    // One that anybody else made, or put anything into, goes whole: what it holds could be
    // called by the functions (a trigger on their table) with the power to create roles.
    run.exec(QStringLiteral(R"SQL(
DO $$ BEGIN
IF EXISTS (SELECT 1 FROM pg_catalog.pg_namespace n WHERE n.nspname = '%1' AND (
     n.nspowner <> '%2'::pg_catalog.regrole
  OR EXISTS (SELECT 1 FROM pg_catalog.pg_class c WHERE c.relnamespace = n.oid AND c.relowner <> n.nspowner)
  OR EXISTS (SELECT 1 FROM pg_catalog.pg_proc p WHERE p.pronamespace = n.oid AND p.proowner <> n.nspowner)
  OR EXISTS (SELECT 1 FROM pg_catalog.pg_type t WHERE t.typnamespace = n.oid AND t.typowner <> n.nspowner)
  OR EXISTS (SELECT 1 FROM pg_catalog.pg_operator o WHERE o.oprnamespace = n.oid)
  OR EXISTS (SELECT 1 FROM pg_catalog.pg_trigger g JOIN pg_catalog.pg_class c ON c.oid = g.tgrelid
             WHERE c.relnamespace = n.oid AND NOT g.tgisinternal)
  OR EXISTS (SELECT 1 FROM pg_catalog.pg_policy y JOIN pg_catalog.pg_class c ON c.oid = y.polrelid WHERE c.relnamespace = n.oid)
  OR EXISTS (SELECT 1 FROM pg_catalog.pg_rewrite w JOIN pg_catalog.pg_class c ON c.oid = w.ev_class
             WHERE c.relnamespace = n.oid AND c.relkind <> 'v'))) THEN
  DROP SCHEMA %1 CASCADE;
END IF;
END $$)SQL").arg(Esquema, Logins));
    run.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1 AUTHORIZATION %2").arg(Esquema, Logins));
    run.exec(QStringLiteral("ALTER SCHEMA %1 OWNER TO %2").arg(Esquema, Logins));
    run.exec(QStringLiteral("REVOKE ALL ON SCHEMA %1 FROM PUBLIC").arg(Esquema));
    run.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2, %3, %4").arg(Esquema, Utilizadores, Admin, Dono));
    run.exec(QLatin1String(Mudancas));
    run.exec(QStringLiteral("ALTER TABLE %1.passwords_mudadas OWNER TO %2").arg(Esquema, Logins));
    run.exec(QStringLiteral("REVOKE ALL ON %1.passwords_mudadas FROM PUBLIC").arg(Esquema));
    run.exec(QStringLiteral("GRANT SELECT ON %1.passwords_mudadas TO %2").arg(Esquema, Dono));
    run.exec(QString::fromUtf8(LimitaSessao).arg(soAdministrador("limita as sessões"), QString::number(InactivoEmTransaccao())));
    for (const char *f : {VerificadorValido, EAdmin, DoPrograma}) run.exec(QString::fromUtf8(f));
    const std::pair<const char *, QString> comVerificacao[] = {
        {Cria, soAdministrador("cria utilizadores") + soNaForma()},
        {Muda, soAdministrador("muda a password de outro utilizador", "login <> session_user::text")},
        {Concede, soAdministrador("dá ou retira papéis")},
        {Elimina, soAdministrador("elimina utilizadores")},
        {PapelEmpresa, soAdministrador("cria empresas")},
        {Entrega, soAdministrador("entrega bases de dados")},
        {DaReposicao, verificaReposicao()},
        {TrancaReposicao, verificaReposicao()}};
    // An older one without the restore's bound would make every call of it ambiguous.
    run.exec(QStringLiteral("DROP FUNCTION IF EXISTS %1.marvolen_login_reposicao(text, text)").arg(Esquema));
    for (const auto &[f, verificacao] : comVerificacao) run.exec(QString::fromUtf8(f).arg(verificacao));
    for (const QString &f : Assinaturas) {
        run.exec(QStringLiteral("ALTER FUNCTION %1.%2 OWNER TO %3").arg(Esquema, f, Logins));
        run.exec(QStringLiteral("REVOKE ALL ON FUNCTION %1.%2 FROM PUBLIC").arg(Esquema, f));
        run.exec(QStringLiteral("GRANT EXECUTE ON FUNCTION %1.%2 TO %3, %4").arg(Esquema, f, Utilizadores, Admin));
        // An older database kept them in public, where an administrator could replace them.
        run.exec(QStringLiteral("DROP FUNCTION IF EXISTS public.%1").arg(f));
    }
    // The configuration's schema run, as the owner, gives the limit to the accounts it finds.
    run.exec(QStringLiteral("GRANT EXECUTE ON FUNCTION %1.marvolen_limita_sessao(text) TO %2").arg(Esquema, Dono));
    run.exec(QStringLiteral("REVOKE ALL ON SCHEMA public FROM %1").arg(Logins));
    if (*anterior != u"none" && nomeSqlValido(*anterior)) run.exec(QStringLiteral("SET ROLE %1").arg(*anterior));
}

Status CriaLogin(DbConnection &cfg, const QString &login, const QString &password)
{
    return comVerificador(cfg, "marvolen_cria_login", login, password);
}

Status MudaPassword(DbConnection &cfg, const QString &login, const QString &password)
{
    return comVerificador(cfg, "marvolen_muda_password", login, password);
}

Status ConcedePapel(DbConnection &cfg, const QString &login, const QString &papel, bool concede)
{
    return Execucao::executa(cfg, QStringLiteral("SELECT marvolen.marvolen_concede_papel(?, ?, ?)"), {NomeLogin(login), papel, concede});
}

Status EliminaLogin(DbConnection &cfg, const QString &login)
{
    return Execucao::executa(cfg, QStringLiteral("SELECT marvolen.marvolen_elimina_login(?)"), {NomeLogin(login)});
}

Result<Resposta> EntregaAoDono(DbConnection &cfg, const QString &baseDados, const QString &login)
{
    const Result<QString> r = Execucao::valorUnico(cfg, QStringLiteral("SELECT marvolen.marvolen_entrega_base_dados(?, ?)"), {baseDados, NomeLogin(login)});
    if (!r) return r.error();
    return resposta(*r == u"true");
}

Status CriaPapelEmpresa(DbConnection &cfg, const QString &papel)
{
    return Execucao::executa(cfg, QStringLiteral("SELECT marvolen.marvolen_cria_papel_empresa(?)"), {papel});
}

} // namespace Papeis
