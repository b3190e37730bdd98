#include "db/VekDBase.h"

#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/CompanySchema.h"
#include "db/Connection.h"
#include "db/ConfigSchema.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"
#include "db/Log.h"
#include "db/Papeis.h"
#include "db/PasswordsCondutores.h"
#include "db/Transacao.h"
#include "db/Versao.h"

#include <array>
#include <QElapsedTimer>
#include <QSqlError>
#include <QVariant>

namespace VekDBase {

using Execucao::falha;
using Execucao::valorUnico;

namespace {

// The run's session writes whatever the database's default (a blocked company starts its
// sessions read-only); the caller's setting comes back at the end (termina(), or the destructor,
// which logs a failed restore).
class SessaoEscrita {
public:
    explicit SessaoEscrita(SchemaRun &run) : m_cn(run.connection())
    {
        const Result<QString> anterior = valorUnico(m_cn, QStringLiteral("SHOW default_transaction_read_only"));
        if (!anterior) {
            run.fail(QStringLiteral("SHOW default_transaction_read_only"), anterior.error());
            return;
        }
        if (*anterior == u"on" || *anterior == u"off") m_anterior = *anterior;
        run.exec(QStringLiteral("SET default_transaction_read_only = off"));
    }
    ~SessaoEscrita()
    {
        if (m_anterior.isEmpty() || !m_cn.isOpen()) return;
        if (Status s = termina(); !s) qCCritical(lcDb) << "session read-only setting not restored:" << s.error().text;
    }
    SessaoEscrita(const SessaoEscrita &) = delete;
    SessaoEscrita &operator=(const SessaoEscrita &) = delete;
    [[nodiscard]] Status termina()
    {
        if (m_anterior.isEmpty()) return {};
        const QString anterior = std::exchange(m_anterior, QString());
        return Execucao::executa(m_cn, QStringLiteral("SET default_transaction_read_only = ") + anterior);
    }

private:
    DbConnection &m_cn;
    QString m_anterior; // "on" or "off" while it is to be given back
};

// Every program database belongs to the owner role, so that the owner's members can upgrade it.
void donoDaBaseDados(SchemaRun &run, const QString &baseDados)
{
    const Result<QString> dono = valorUnico(run.connection(), QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = ?"),
                                            {baseDados});
    if (!dono) return run.fail(QStringLiteral("dono de ") + baseDados, dono.error());
    if (*dono != Papeis::Dono) run.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(baseDados, Papeis::Dono));
}

// The one version row, created empty on a database that has none: a new database, whose
// passwords are stored in the current form from the start, so it needs no conversion (ConvPwd 1).
void linhaVersao(SchemaRun &run, bool configuracao)
{
    const QString a = QStringLiteral("Actualiza");
    if (!configuracao) {
        run.createStandardTable(a);
        run.addColumn(a, QStringLiteral("Versao"), QStringLiteral("varchar(50) COLLATE \"C\""));
        run.addColumn(a, QStringLiteral("ConvPwd"), QStringLiteral("smallint"), QVariant(0));
    }
    if (!run.exists(a)) return;
    const Result<QString> linhas = valorUnico(run.connection(), QStringLiteral("SELECT count(*) FROM Actualiza"));
    if (!linhas) return run.fail(QStringLiteral("linha de versão"), linhas.error());
    if (*linhas != u"0") return;
    run.exec(configuracao ? QStringLiteral("INSERT INTO Actualiza (Versao, LimpouLogins, ConvPwd) VALUES ('', 0, 1)")
                          : QStringLiteral("INSERT INTO Actualiza (Versao, ConvPwd) VALUES ('', 1)"));
}

// Never lowers a stamp, not even one that a newer program wrote while this run worked.
void carimba(SchemaRun &run, bool configuracao, const QString &versao)
{
    run.exec(QStringLiteral("UPDATE Actualiza SET Versao = ? WHERE coalesce(Versao, '') COLLATE \"C\" <= ?"), {versao, versao});
    if (configuracao)
        run.exec(QStringLiteral("UPDATE Entidade SET Versao = ? WHERE coalesce(Versao, '') COLLATE \"C\" <= ?"), {versao, versao});
}

// The configuration's run holds what it locks to its commit: each wait for another session's lock
// lasts a try (half the server's deadlock_timeout, 20 to 500 ms, as LocksTabelas::emTentativas
// tries), so nobody queues behind it for longer and no deadlock with a user is left for the server
// to break; a program stopped inside it gives everything back within InactivoNaActualizacao.
void limitaEsperas(SchemaRun &run)
{
    run.exec(QStringLiteral("SELECT set_config('lock_timeout', greatest(20, least(500, setting::bigint / 2))::text || 'ms', true), "
                            "set_config('idle_in_transaction_session_timeout', ?, true) FROM pg_settings WHERE name = 'deadlock_timeout'"),
             {QStringLiteral("%1s").arg(InactivoNaActualizacao)});
}

// A failure of the configuration's run because another session held what it needed at that
// moment: the run begins again.
bool emUso(const Error &e)
{
    for (const char *estado : {"55P03", "40P01"})
        if (e.number == sqlErrorDeEstado(QLatin1String(estado), QString()).number) return true;
    return e.number == sqlErrorDeEstado(QStringLiteral("XX000"), QString()).number && e.text.contains(QLatin1String("concurrently"));
}

} // namespace

QString Relatorio::texto() const
{
    QString t;
    switch (estado) {
    case Estado::Actualizada:
        t = QStringLiteral("Base de dados actualizada para a versão %1.").arg(versaoPrograma);
        break;
    case Estado::ComFalhas:
        t = QStringLiteral("A actualização da base de dados teve %1 erro(s); a versão não foi registada.").arg(falhas.size());
        break;
    case Estado::MaisRecente:
        t = QStringLiteral("A base de dados foi actualizada por uma versão mais recente do programa (%1); não foi alterada.")
                .arg(versaoAnterior);
        break;
    case Estado::SoLeitura:
        t = QStringLiteral("A base de dados está bloqueada (só de leitura) e não foi possível desbloqueá-la; não foi alterada.");
        break;
    case Estado::SemLigacao:
        t = QStringLiteral("Não foi possível actualizar a base de dados.");
        break;
    }
    // The words only: the step, and what stopped it.
    for (const SchemaRun::Failure &f : falhas) t += QStringLiteral("\r%1:\r  %2").arg(f.step, f.error.text);
    for (const QString &n : notas) t += u'\r' + n;
    return t;
}

Relatorio Actualiza_BaseDados(DbConnection &cn, bool modoConfiguracao, const QString &baseDados, bool mostraProgresso)
{
    Relatorio r;
    r.versaoPrograma = MainMod::TextoVersao();
    const Result<QString> nome = cn.isOpen() ? valorUnico(cn, QStringLiteral("SELECT current_database()"))
                                             : Result<QString>(falha(QStringLiteral("A ligação à base de dados não está aberta")));
    if (!nome) {
        r.falhas << SchemaRun::Failure{QStringLiteral("ligação"), nome.error()};
        return r;
    }
    const QString actual = *nome;
    // No switching databases on a connection here: the caller opens it on the company's.
    if (!modoConfiguracao && actual != baseDados.trimmed().toLower()) {
        r.falhas << SchemaRun::Failure{QStringLiteral("ligação"),
                                       falha(QStringLiteral("A ligação está na base de dados \"%1\", não em \"%2\"").arg(actual, baseDados))};
        return r;
    }
    const Result<QString> versao = MainMod::VersaoBaseDados(cn, modoConfiguracao);
    if (!versao) {
        // An unreadable stamp could be a newer program's: nothing is touched.
        r.falhas << SchemaRun::Failure{QStringLiteral("versão"), versao.error()};
        return r;
    }
    r.versaoAnterior = *versao;
    if (MainMod::ComparaVersao(r.versaoAnterior, r.versaoPrograma) == MainMod::EstadoVersao::MaisRecente) {
        r.estado = Relatorio::Estado::MaisRecente;
        return r;
    }

    // A block that cannot be read is no "not blocked": the run would write a read-only database.
    bool soLeitura = false;
    if (!modoConfiguracao) {
        const Result<Resposta> bloqueada = Sql.EstaSoLeitura(cn, actual);
        if (!bloqueada) {
            r.estado = Relatorio::Estado::ComFalhas;
            r.falhas << SchemaRun::Failure{QStringLiteral("estado de bloqueio de ") + actual, bloqueada.error()};
            return r;
        }
        soLeitura = *bloqueada == Resposta::Sim;
    }

    // The steps of the mode over the rows, and the version row, as one run.
    const auto passos = [&](SchemaRun &run) {
        // A database that never got its version row has never been through a run: it is new.
        r.novaBaseDados = !run.exists(QStringLiteral("Actualiza"));
        if (!r.novaBaseDados) {
            const Result<QString> linhas = valorUnico(cn, QStringLiteral("SELECT count(*) FROM Actualiza"));
            if (linhas) r.novaBaseDados = *linhas == u"0";
            else run.fail(QStringLiteral("linha de versão"), linhas.error());
        }
        run.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public"));
        if (modoConfiguracao) ConfigSchema::Passos(run);
        else CompanySchema::Passos(run, mostraProgresso);
        linhaVersao(run, modoConfiguracao);
        ModSecurity::WidenUserColumns(run);
        if (modoConfiguracao) ConfigSchema::Privilegios(run, actual);
        else PrivilegiosEmpresa(run, actual, soLeitura);
    };
    const auto relata = [&r](SchemaRun &run) {
        r.falhas = run.failures();
        r.notas = run.notes;
        r.omitidos = run.omitidos;
        r.estado = run.ok() ? Relatorio::Estado::Actualizada : Relatorio::Estado::ComFalhas;
    };

    if (modoConfiguracao) {
        // One transaction: the rows in their form, every CHECK, the functions that read them and
        // the stamp, or none of them. Its locks are held to its end, so it never waits long for
        // one: a lock another session holds fails it within a try and the whole run begins again,
        // up to the wait of the strong statements, then the configuration is as it was.
        QElapsedTimer relogio;
        relogio.start();
        for (;;) {
            SchemaRun run(cn);
            SessaoEscrita sessao(run);
            if (Status s = Papeis::Garante(cn, QString()); !s) run.fail(QStringLiteral("papéis"), s.error());
            donoDaBaseDados(run, actual);
            Papeis::Assume dono(cn, Papeis::Dono);
            if (!dono.estado()) run.fail(QStringLiteral("SET ROLE ") + Papeis::Dono, dono.estado().error());
            if (run.ok()) {
                Transacao t(cn);
                if (!t) run.fail(QStringLiteral("BEGIN"), t.status().error());
                if (t) limitaEsperas(run);
                if (t && run.ok()) passos(run);
                if (t && run.ok()) carimba(run, true, r.versaoPrograma);
                if (t && run.ok())
                    if (Status s = t.commit(); !s) run.fail(QStringLiteral("COMMIT"), s.error());
                // Otherwise the guard rolls it all back here.
            }
            if (Status s = dono.termina(); !s) run.fail(QStringLiteral("RESET ROLE"), s.error());
            if (Status s = sessao.termina(); !s) run.fail(QStringLiteral("SET default_transaction_read_only"), s.error());
            if (!run.ok() && emUso(run.failures().first().error) && relogio.elapsed() < SchemaRun::esperaAlteracao().count()) continue;
            relata(run);
            // The server's words of a lock not had become the program's (a strong statement's tries say their own).
            if (!run.ok() && emUso(r.falhas.first().error) && r.falhas.first().error.text.startsWith(u'['))
                r.falhas.first().error = Error{r.falhas.first().error.number, TextoConfiguracaoEmUso.arg(SchemaRun::esperaAlteracao().count() / 1000),
                                               r.falhas.first().error.text};
            return r;
        }
    }

    SchemaRun run(cn);
    SessaoEscrita sessao(run);
    if (Status s = Papeis::Garante(cn, actual); !s) run.fail(QStringLiteral("papéis"), s.error());
    donoDaBaseDados(run, actual);
    Papeis::Assume dono(cn, Papeis::Dono);
    if (!dono.estado()) run.fail(QStringLiteral("SET ROLE ") + Papeis::Dono, dono.estado().error());

    if (soLeitura) {
        // Released at once whoever else is connected; a failure here is not a passing one.
        if (Status s = Sql.SetReadOnly(cn, false); !s) {
            r.estado = Relatorio::Estado::SoLeitura;
            r.falhas = run.failures();
            r.falhas << SchemaRun::Failure{QStringLiteral("desbloquear ") + actual, s.error()};
            return r;
        }
    }
    passos(run);

    if (soLeitura)
        if (Status s = Sql.SetReadOnly(cn, true); !s) run.fail(QStringLiteral("bloquear ") + actual, s.error());
    if (run.ok()) carimba(run, false, r.versaoPrograma);
    // The caller's connection goes back as it came; a failure here leaves the schema as it is.
    if (Status s = dono.termina(); !s) run.fail(QStringLiteral("RESET ROLE"), s.error());
    if (Status s = sessao.termina(); !s) run.fail(QStringLiteral("SET default_transaction_read_only"), s.error());
    relata(run);
    return r;
}

bool Adiciona_Campo(DbConnection &cn, const QString &tabela, const QString &campo, const QString &tipo)
{
    SchemaRun run(cn);
    return run.addColumn(tabela, campo, tipo);
}

bool Altera_Campo(DbConnection &cn, const QString &tabela, const QString &campo, const QString &tipo)
{
    SchemaRun run(cn);
    return run.alterColumn(tabela, campo, tipo);
}

namespace {

// The drivers' password hashes, which the company's role neither reads nor writes: the trip
// register gets a driver's salt and iterations, derives the hash of the typed password and has it
// compared here (the stored hash never leaves the server); the drivers' editor sets a hash, never
// a clear text, and not while the company is blocked (the block takes its grant away too).
void funcoesPasswordCondutor(SchemaRun &run, const QString &papel)
{
    const QString forma = QStringLiteral("^pbkdf2-sha256\\$[0-9]{1,8}\\$[A-Za-z0-9+/]+=*\\$[A-Za-z0-9+/]+=*$");
    run.exec(Papeis::FuncaoBaseDadosBloqueada());
    // The kept password of the driver: the first row of the code that has one. For the functions below only.
    run.exec(QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.PasswordCondutor(p_codigo text)
RETURNS text LANGUAGE sql STABLE SET search_path = pg_catalog, public, pg_temp AS $$
SELECT t.Password::text FROM public.TabCondutores t
WHERE t.Codigo = p_codigo::public.citext AND btrim(coalesce(t.Password, '')) <> '' ORDER BY t.NumRegisto LIMIT 1
$$)SQL"));
    run.exec(QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.SalPasswordCondutor(p_codigo text, OUT tem boolean, OUT iteracoes integer, OUT sal text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
SELECT p IS NOT NULL, CASE WHEN p ~ '%1' THEN split_part(p, '$', 2)::integer END, CASE WHEN p ~ '%1' THEN split_part(p, '$', 3) END
FROM (SELECT public.PasswordCondutor(p_codigo) AS p) c
$$)SQL").arg(forma));
    // The digests compared, not the texts: the time taken tells nothing of where they differ.
    run.exec(QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.ConferePasswordCondutor(p_codigo text, p_hash text)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
SELECT coalesce(p ~ '%1' AND sha256(convert_to(p, 'UTF8')) = sha256(convert_to(coalesce(p_hash, ''), 'UTF8')), false)
FROM (SELECT public.PasswordCondutor(p_codigo) AS p) c
$$)SQL").arg(forma));
    // The configuration's one-time keys (ChaveEmpresa) are listed in this database's comment, as
    // digests and expiries only.
    run.exec(QStringLiteral("DROP FUNCTION IF EXISTS public.ChaveEmpresaValida(text, text)"));
    // An older list named each key's login and use: it goes (none of its keys opens anything now).
    run.exec(QStringLiteral("DO $$ BEGIN IF (shobj_description((SELECT d.oid FROM pg_database d WHERE d.datname = current_database()), "
                            "'pg_database')::jsonb -> 'chaves') @? '$[*].login' THEN "
                            "EXECUTE format('COMMENT ON DATABASE %I IS NULL', current_database()); END IF; "
                            "EXCEPTION WHEN invalid_text_representation THEN NULL; END $$"));
    // The key `p_chave` for `p_uso` as this login may use it now: its digest (with the login and
    // the use) and its expiry, none when it is no such key, expired or its holder no longer of the
    // company (nor an administrator). For the functions below only.
    run.exec(QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.ChaveEmpresaVigente(p_chave text, p_uso text, OUT resumo text, OUT ate numeric)
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE agora numeric := floor(extract(epoch FROM clock_timestamp()));
BEGIN
  resumo := encode(sha256(convert_to(session_user::text || E'\n' || coalesce(p_uso, '') || E'\n' || coalesce(p_chave, ''), 'UTF8')), 'hex');
  ate := NULL;
  IF coalesce(p_chave, '') = '' THEN
    RETURN;
  END IF;
  BEGIN
    SELECT max((e ->> 'ate')::numeric) INTO ate
    FROM jsonb_array_elements(shobj_description((SELECT d.oid FROM pg_database d WHERE d.datname = current_database()),
                                                'pg_database')::jsonb -> 'chaves') e
    WHERE e ->> 'resumo' = resumo;
  EXCEPTION WHEN others THEN
    ate := NULL;
    RETURN;
  END;
  IF ate < agora OR ate > agora + 600 OR NOT (pg_has_role(session_user, '%1', 'MEMBER') OR pg_has_role(session_user, '%2', 'MEMBER')) THEN
    ate := NULL;
  END IF;
END $$)SQL").arg(papel, Papeis::Admin));
    // The keys' turn: the version row locked without waiting. No working user may lock it (the
    // company's role may not write it), so no session of theirs can hold the turn; another use
    // that holds it, or that changed it after this transaction's snapshot, is the server's
    // refusal (55P03, 40001). For the functions below only.
    run.exec(QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.VezChavesEmpresa()
RETURNS void LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
  PERFORM 1 FROM public.Actualiza a WHERE a.NumRegisto = (SELECT min(x.NumRegisto) FROM public.Actualiza x) FOR UPDATE NOWAIT;
END $$)SQL"));
    // A one-time key of the configuration's ChaveEmpresa, used here: valid (above) and not used
    // before. Its use is recorded with the version row in the caller's transaction, the turn taken
    // in short tries: a use that holds it for long (an export to its end) makes this one refuse
    // in time, and nobody queues behind a waiting use. For the functions below only.
    run.exec(QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.UsaChaveEmpresa(p_chave text, p_uso text)
RETURNS boolean LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE agora numeric := floor(extract(epoch FROM clock_timestamp()));
        vigente record;
        fim timestamptz := clock_timestamp() + interval '%1 seconds';
BEGIN
  SELECT * INTO vigente FROM public.ChaveEmpresaVigente(p_chave, p_uso);
  IF vigente.ate IS NULL THEN
    RETURN false;
  END IF;
  LOOP
    BEGIN
      PERFORM public.VezChavesEmpresa();
      EXIT;
    EXCEPTION WHEN lock_not_available THEN
      NULL;
    END;
    IF clock_timestamp() >= fim THEN
      RAISE EXCEPTION '%2' USING ERRCODE = '55P03';
    END IF;
    PERFORM pg_sleep(0.05);
  END LOOP;
  UPDATE public.Actualiza a
  SET ChavesUsadas = (SELECT coalesce(jsonb_object_agg(u.key, u.value), '{}'::jsonb)
                      FROM jsonb_each(CASE WHEN a.ChavesUsadas IS NOT NULL AND a.ChavesUsadas ~ '^\{' THEN a.ChavesUsadas::jsonb
                                           ELSE '{}'::jsonb END) u
                      WHERE jsonb_typeof(u.value) = 'number' AND u.value::text::numeric >= agora)
                     || jsonb_build_object(vigente.resumo, vigente.ate)
  WHERE a.NumRegisto = (SELECT min(x.NumRegisto) FROM public.Actualiza x)
    AND NOT (CASE WHEN a.ChavesUsadas IS NOT NULL AND a.ChavesUsadas ~ '^\{' THEN a.ChavesUsadas::jsonb ELSE '{}'::jsonb END) ? vigente.resumo;
  RETURN FOUND;
END $$)SQL").arg(PasswordsCondutores::EsperaUso).arg(TextoOcupado));
    // The turn of a reader in one snapshot that will use its key later (the archive's export), as
    // the first statement of its transaction: one try (the caller tries again in a new transaction),
    // only for a key valid for this login and not used. Held to that transaction's end, so the
    // use finds the version row as the snapshot saw it.
    run.exec(QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.VezChaveEmpresa(p_chave text, p_uso text)
RETURNS boolean LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE vigente record;
BEGIN
  SELECT * INTO vigente FROM public.ChaveEmpresaVigente(p_chave, p_uso);
  IF vigente.ate IS NULL THEN
    RETURN false;
  END IF;
  PERFORM public.VezChavesEmpresa();
  RETURN NOT EXISTS (SELECT 1 FROM public.Actualiza a WHERE a.NumRegisto = (SELECT min(x.NumRegisto) FROM public.Actualiza x)
                     AND (CASE WHEN a.ChavesUsadas IS NOT NULL AND a.ChavesUsadas ~ '^\{' THEN a.ChavesUsadas::jsonb ELSE '{}'::jsonb END)
                         ? vigente.resumo);
END $$)SQL"));
    // The setting needs the drivers' right, checked by the configuration (a key of ChaveEmpresa).
    run.exec(QStringLiteral("DROP FUNCTION IF EXISTS public.DefinePasswordCondutor(text, text)"));
    run.exec(QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.DefinePasswordCondutor(p_codigo text, p_hash text, p_chave text)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
  IF public.BaseDadosBloqueada(current_database()) THEN
    RAISE EXCEPTION 'A Empresa está bloqueada!' USING ERRCODE = '25006';
  END IF;
  IF NOT public.UsaChaveEmpresa(p_chave, 'condutores') THEN
    RAISE EXCEPTION 'Acesso Negado!' USING ERRCODE = '42501';
  END IF;
  IF coalesce(p_hash, '') <> '' AND p_hash !~ '%1' THEN
    RAISE EXCEPTION 'A password do condutor só se guarda como hash' USING ERRCODE = '22023';
  END IF;
  UPDATE public.TabCondutores SET Password = coalesce(p_hash, '') WHERE Codigo = p_codigo::public.citext;
  RETURN FOUND;
END $$)SQL").arg(forma));
    // The company archive's export by a holder of the transfer's right: every hash, against a key
    // the configuration's ChaveEmpresa gave that login for the transfer. Anything else is refused,
    // never an empty answer.
    run.exec(QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.ArquivoPasswordsCondutores(p_chave text)
RETURNS TABLE (registo bigint, hash text) LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
  IF NOT public.UsaChaveEmpresa(p_chave, 'transferencia') THEN
    RAISE EXCEPTION 'Acesso Negado!' USING ERRCODE = '42501';
  END IF;
  RETURN QUERY SELECT t.NumRegisto::bigint, t.Password::text FROM public.TabCondutores t;
END $$)SQL"));
    for (const QString &f : FuncoesEmpresa) run.exec(QStringLiteral("REVOKE ALL ON FUNCTION public.%1 FROM PUBLIC").arg(f));
    // The write's grant follows the block (Papeis::PrivilegiosTabelas).
    for (const char *f : {"SalPasswordCondutor(text)", "ConferePasswordCondutor(text, text)", "ArquivoPasswordsCondutores(text)",
                          "VezChaveEmpresa(text, text)"})
        run.exec(QStringLiteral("GRANT EXECUTE ON FUNCTION public.%1 TO %2").arg(QLatin1String(f), papel));
}

} // namespace

const QStringList FuncoesEmpresa{QStringLiteral("BaseDadosBloqueada(text)"),         QStringLiteral("PasswordCondutor(text)"),
                                 QStringLiteral("SalPasswordCondutor(text)"),        QStringLiteral("ConferePasswordCondutor(text, text)"),
                                 QStringLiteral("DefinePasswordCondutor(text, text, text)"), QStringLiteral("ArquivoPasswordsCondutores(text)"),
                                 QStringLiteral("UsaChaveEmpresa(text, text)"),      QStringLiteral("ChaveEmpresaVigente(text, text)"),
                                 QStringLiteral("VezChavesEmpresa()"),               QStringLiteral("VezChaveEmpresa(text, text)")};

void PrivilegiosEmpresa(SchemaRun &run, const QString &baseDados, bool soLeitura)
{
    const QString papel = Papeis::Escrita(baseDados);
    if (!nomeSqlValido(baseDados) || !nomeSqlValido(papel)) {
        run.fail(QStringLiteral("privileges"), falha(QStringLiteral("Nome inválido: \"%1\"").arg(baseDados)));
        return;
    }
    const Result<Resposta> existe = Papeis::Existe(run.connection(), papel);
    if (!existe) return run.fail(QStringLiteral("papel ") + papel, existe.error());
    if (*existe == Resposta::Nao)
        if (Status s = Papeis::Garante(run.connection(), baseDados); !s) {
            run.fail(QStringLiteral("papel ") + papel, s.error());
            return;
        }
    run.exec(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(baseDados));
    run.exec(QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2").arg(baseDados, papel));
    run.exec(QStringLiteral("REVOKE ALL ON SCHEMA public FROM PUBLIC"));
    run.exec(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(papel));
    funcoesPasswordCondutor(run, papel);
    if (Status s = Papeis::PrivilegiosTabelas(run.connection(), papel, !soLeitura); !s) run.fail(QStringLiteral("privilégios de ") + papel, s.error());
    // The links' passwords are the configuration database's now (SegredosLigacao, beside the
    // rights that decide who reads them): the company's own functions for them go.
    run.exec(QStringLiteral("DROP FUNCTION IF EXISTS public.SegredoLigacao(text)"));
    run.exec(QStringLiteral("DROP FUNCTION IF EXISTS public.DefineSegredoLigacao(text, text)"));
}

Status MudaSegredosLigacao(DbConnection &cfg, DbConnection &empresa, const QString &codigo)
{
    struct Segredo {
        const char *produto;
        QString segredo, servidor, baseDados, login;
    };
    // A product's four columns, named by the product.
    const auto le = [](const Execucao::Registo &r, const char *produto) {
        const auto texto = [&r, produto](const char *campo) {
            const QString coluna = QLatin1String(produto) + u'_' + QLatin1String(campo);
            return r.isNull(coluna) ? QString() : r.value(coluna).toString().trimmed();
        };
        return Segredo{produto, texto("Password"), texto("Servidor"), texto("BaseDados"), texto("Login")};
    };
    const Result<std::optional<std::array<Segredo, 2>>> lidos = Execucao::primeiro<std::array<Segredo, 2>>(
        empresa,
        QStringLiteral("SELECT WTelvoria_Password, WTelvoria_Servidor, WTelvoria_BaseDados, WTelvoria_Login, "
                       "WKrimbo_Password, WKrimbo_Servidor, WKrimbo_BaseDados, WKrimbo_Login "
                       "FROM ParamGeral ORDER BY NumRegisto LIMIT 1"),
        {}, [&le](const Execucao::Registo &r) { return std::array<Segredo, 2>{le(r, "WTelvoria"), le(r, "WKrimbo")}; });
    if (!lidos) return lidos.error();
    if (!*lidos) return {};
    const std::array<Segredo, 2> &segredos = **lidos;
    {
        Transacao t(cfg);
        if (!t) return t.status();
        for (const Segredo &s : segredos) {
            const QVariantList alvo{codigo.trimmed(), QString::fromLatin1(s.produto), s.servidor, s.baseDados, s.login};
            // One already in the configuration was written there since: it wins.
            if (!s.segredo.isEmpty())
                if (Status e = Execucao::executa(cfg, QStringLiteral("INSERT INTO SegredosLigacao (Empresa, Produto, Servidor, BaseDados, Login, "
                                                                     "Segredo) VALUES (?, ?, coalesce(?, ''), coalesce(?, ''), coalesce(?, ''), ?) ON CONFLICT (Empresa, Produto) DO NOTHING"),
                                                 alvo + QVariantList{s.segredo});
                    !e)
                    return e;
            // Kept before targets were recorded: the one the company names now.
            if (Status e = Execucao::executa(cfg, QStringLiteral("UPDATE SegredosLigacao SET Servidor = coalesce(?, ''), BaseDados = coalesce(?, ''), Login = coalesce(?, '') "
                                                                 "WHERE Empresa = ? AND Produto = ? AND Servidor IS NULL AND BaseDados IS NULL "
                                                                 "AND Login IS NULL"),
                                             alvo.mid(2) + alvo.first(2));
                !e)
                return e;
        }
        if (Status s = t.commit(); !s) return s;
    }
    if (segredos[0].segredo.isEmpty() && segredos[1].segredo.isEmpty()) return {};
    return Execucao::executa(empresa, QStringLiteral("UPDATE ParamGeral SET WTelvoria_Password = NULL, WKrimbo_Password = NULL"));
}

} // namespace VekDBase

namespace ModSecurity {

void WidenUserColumns(SchemaRun &run)
{
    struct Coluna {
        QString tabela, coluna, tipo, tipoDados;
        bool nula;
    };
    // Read whole first: each column is altered on the same connection.
    const Result<QList<Coluna>> colunas = Execucao::lista<Coluna>(
        run.connection(),
        SqlStatement{QStringLiteral("SELECT c.table_name, c.column_name, c.udt_name, c.is_nullable, c.data_type FROM information_schema.columns c "
                                    "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                                    "AND t.table_type = 'BASE TABLE' "
                                    "WHERE c.table_schema = current_schema() AND (c.column_name = 'utilizador' OR c.column_name LIKE 'login%') "
                                    "AND c.table_name NOT IN ('usermanagement', 'userdatabases') ORDER BY c.table_name, c.ordinal_position"),
                     {}},
        {}, [](const Linha &l) {
            return Coluna{l.texto(QStringLiteral("table_name")), l.texto(QStringLiteral("column_name")), l.texto(QStringLiteral("udt_name")),
                          l.texto(QStringLiteral("data_type")), l.texto(QStringLiteral("is_nullable")) == u"YES"};
        });
    if (!colunas) {
        run.fail(QStringLiteral("colunas de utilizador"), colunas.error());
        return;
    }
    static const QStringList textos{QStringLiteral("character varying"), QStringLiteral("character"), QStringLiteral("text")};
    for (const auto &[tabela, coluna, tipo, tipoDados, nula] : *colunas) {
        const bool citext = tipo == u"citext";
        if (citext && nula) continue;
        if (!citext && !textos.contains(tipoDados)) {
            run.notes << QStringLiteral("%1.%2: coluna de tipo %3 não alargada").arg(tabela, coluna, tipoDados);
            continue;
        }
        QStringList alteracoes;
        if (!citext) alteracoes << QStringLiteral("ALTER COLUMN %1 TYPE citext USING %1::text::citext").arg(coluna);
        if (!nula) alteracoes << QStringLiteral("ALTER COLUMN %1 DROP NOT NULL").arg(coluna);
        run.exec(QStringLiteral("ALTER TABLE %1 ").arg(tabela) + alteracoes.join(QStringLiteral(", ")));
    }
}

} // namespace ModSecurity
