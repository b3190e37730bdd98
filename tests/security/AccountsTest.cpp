// Accounts written by an administrator that is no superuser: the server login with its verifier,
// the row with the password's hash, the rules read or refused, expiry, and the audit line.
#include "support/Logins.h"
#include "security/LogSegurancas.h"
#include "security/data/RegrasPassword.h"
#include "security/data/Utilizadores.h"
#include "security/ValidadorPasswords.h"
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "common/EDiv.h"
#include "core/Clock.h"
#include "db/CSql.h"
#include "db/Execucao.h"
#include "db/VekDBase.h"
#include "db/Openers.h"
#include "db/Papeis.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>


namespace FicheiroAccountsTest {

using TestDb::scalar;

namespace {

using TestLogins::abre;
using TestLogins::Login;
using TestLogins::nome;

// The fixture works with two identities. `cfg.open()` gives the superuser connection that prepares
// data and reads the results, while `MainMod::AbreConnexaoConfig` connects with the login held in
// `MainMod::UID` and `MainMod::PWD`. What a test writes through the second is thus written with
// the administrator's rights and checked from outside them.
class Accounts : public TestState::Test {
protected:
    TestDb::SharedConfig cfg;
    Login admin{nome("admin")};
    void SetUp() override
    {
        TestDb::useSuperuser();
        DbConnection root = cfg.open();
        // Database and role names are identifiers, which cannot be bound as parameters, so they
        // are put into the statement's text.
        TestDb::exec(root, {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(cfg.name(), Papeis::Utilizadores)});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // half-made administrator.
        ASSERT_TRUE(Papeis::CriaLogin(root, admin.nome, "Admin#2026x").ok());
        ASSERT_TRUE(Papeis::ConcedePapel(root, admin.nome, Papeis::Admin, true).ok());
        // From here on the program's own connections are the administrator's. This comes last
        // because the login must exist and hold its role first.
        MainMod::UID = admin.nome;
        MainMod::PWD = "Admin#2026x";
        MainMod::UtilizadorActivo = admin.nome;
    }
};

TEST_F(Accounts, AnAdministratorWritesAnAccountAndItsLoginInOneGo)
{
    // Declared before the connections, so it is destroyed after them: locals go in reverse order.
    Login ana{nome("ana")};
    DbConnection cn;
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
    // The name goes in upper case and everything below finds it as `ana.nome`, so the write has to
    // fold it. The numbers 0, 1, 1 are AdminTasks, AllDatabases and AlteraPwd, read back in that
    // order below.
    ASSERT_TRUE(MainMod::GravaUtilizador(cn, ana.nome.toUpper(), "Frota#2026", 0, 1, 1)) << MainMod::ErroDescricao.toStdString();
    EXPECT_TRUE(abre(cfg.name(), ana.nome, "Frota#2026"));
    DbConnection root = cfg.open();
    // `concat_ws` skips NULLs, so a column left NULL would shorten the string and fail the
    // comparison. It writes booleans as `t`. The two dates are compared to the second, which needs
    // `Clock::now()` to give the same time here as it did during the write.
    const QString linha = QStringLiteral("SELECT concat_ws(' ', AdminTasks, AllDatabases, AlteraPwd, ValidaInterno, "
                                         "PrimActUtil = '%1', LastDtAlteraPass = '%1') FROM UserManagement WHERE LoginName = '%2'")
                              .arg(Clock::now().toString("yyyy-MM-dd HH:mm:ss"), ana.nome);
    EXPECT_EQ(scalar(root, linha), "0 1 1 0 t t");
    const QString guardada = scalar(root, QStringLiteral("SELECT Password FROM UserManagement WHERE LoginName = '%1'").arg(ana.nome));
    EXPECT_TRUE(Passwords::confere("Frota#2026", guardada)) << guardada.toStdString();
    // The server keeps a verifier in `pg_authid`, which ordinary logins cannot read, hence the
    // superuser connection. The 14 characters taken are exactly the length of the `SCRAM-SHA-256$`
    // prefix.
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT left(rolpassword, 14) FROM pg_authid WHERE rolname = '%1'").arg(ana.nome)), "SCRAM-SHA-256$");
    // The whole table is aggregated, so a second audit line would show up after a comma. The match
    // proves one line, under the administrator's login, naming the account in its folded form.
    EXPECT_EQ(scalar(root, "SELECT string_agg(Utilizador || ' ' || Modulo || ' ' || Accao || ' ' || Conteudo, ',') FROM LogGeral"),
              admin.nome + " UT N " + ana.nome);

    // Written again without a password: it stays; the administrators' role follows AdminTasks.
    ASSERT_TRUE(Utilizadores::Grava(cn, {ana.nome, std::nullopt, 1, 0, 0}).ok());
    EXPECT_TRUE(abre(cfg.name(), ana.nome, "Frota#2026"));
    // Equality with the text read earlier shows that the stored hash was left alone, not just that
    // the old password still opens.
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT Password FROM UserManagement WHERE LoginName = '%1'").arg(ana.nome)), guardada);
    // `MEMBER` asks about membership itself, direct or through another role. The question only
    // means something because the account is no superuser, for whom the answer would be true
    // regardless.
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT pg_has_role('%1', 'marvolen_admin', 'MEMBER')").arg(ana.nome)), "true");
    ASSERT_TRUE(Utilizadores::Grava(cn, {ana.nome, QString("Outra#2027"), 0, 0, 0}).ok());
    EXPECT_FALSE(abre(cfg.name(), ana.nome, "Frota#2026"));
    EXPECT_TRUE(abre(cfg.name(), ana.nome, "Outra#2027"));
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT pg_has_role('%1', 'marvolen_admin', 'MEMBER')").arg(ana.nome)), "false");
    // Three writes under one name leave one row: the later ones update it.
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT count(*) FROM UserManagement WHERE LoginName = '%1'").arg(ana.nome)), "1");
}

TEST_F(Accounts, AFailedWriteLeavesNeitherLoginNorRowNorAuditLine)
{
    Login novo{nome("novo")};
    DbConnection cn;
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
    // A name the server's functions refuse: nothing is kept.
    EXPECT_FALSE(MainMod::GravaUtilizador(cn, "pg_" + novo.nome, "Frota#2026", 0, 0, 0));
    // 22023 is PostgreSQL's code for an invalid parameter value, so the refusal is told apart from
    // a lost connection or a missing right.
    EXPECT_TRUE(MainMod::ErroDescricao.contains("22023")) << MainMod::ErroDescricao.toStdString();
    EXPECT_FALSE(Utilizadores::Grava(cn, {novo.nome, std::nullopt, 0, 0, 0}).ok()); // a new one needs a password
    // The server's refusal reads in the program's words, accents whole, without the function's
    // context lines.
    const Status ponto = Utilizadores::Grava(cn, {novo.nome + ".x", QString("Frota#2026"), 0, 0, 0});
    ASSERT_FALSE(ponto.ok());
    EXPECT_EQ(ponto.error().text, QStringLiteral("[22023] Nome de utilizador inválido: \"%1.x\"").arg(novo.nome));
    DbConnection root = cfg.open();
    // The administrator was made in SetUp as a server login without a row here, so both tables can
    // be counted whole and must be empty.
    EXPECT_EQ(scalar(root, "SELECT count(*) FROM UserManagement"), "0");
    EXPECT_EQ(scalar(root, "SELECT count(*) FROM LogGeral"), "0");
    // The single argument fills both places, covering the plain name and the one with the reserved
    // prefix.
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname IN ('%1', 'pg_%1')").arg(novo.nome)), "0");
}

TEST_F(Accounts, RulesAreReadOrTheDecisionRefusesAndExpiryCountsCalendarDays)
{
    DbConnection root = cfg.open();
    // The rules are at least 8 characters, 1 capital and 2 digits, with expiry after 90 days and
    // enforced. The zeros switch a rule off, and such rules are left out of the message checked
    // below.
    TestDb::exec(root, {"INSERT INTO Entidade (Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp, Pwd_Expira, Pwd_ExpiraObriga) "
                        "VALUES (8, 1, 0, 2, 0, 90, 1)"});
    ASSERT_TRUE(MainMod::LeRegrasPassword().ok());
    EXPECT_EQ(MainMod::Pwd_CompMin, 8);
    EXPECT_EQ(MainMod::Pwd_NumNum, 2);

    QLineEdit password, indicador;
    QLabel aviso;
    QString mensagem;
    password.setText("Frota#2026");
    // "Frota#2026" has 10 characters, one capital and four digits, so it meets each rule.
    EXPECT_EQ(MainMod::ValidaPassword("ana", &password, &indicador, &aviso, mensagem, true, true), 5);
    EXPECT_EQ(indicador.text(), "Forte");
    EXPECT_TRUE(indicador.isReadOnly());
    password.setText("Frota#x");
    // "Frota#x" has 7 characters and no digit, so it fails on length and digits. The message still
    // lists the capital, which the password does have: it states the rules in force, not just the
    // broken ones.
    EXPECT_EQ(MainMod::ValidaPassword("ana", &password, &indicador, &aviso, mensagem, true, true), 3);
    EXPECT_TRUE(mensagem.endsWith(u("comprimento mínimo de 8 caracter(es), 1 maiúscula(s), 2 algarismo(s).")));

    // Rules that cannot be read refuse, with the error, rather than let any password through.
    TestDb::exec(root, {"ALTER TABLE Entidade RENAME COLUMN Pwd_NumEsp TO Pwd_NumEsp_x"});
    password.setText("Frota#2026");
    EXPECT_EQ(MainMod::ValidaPassword("ana", &password, &indicador, &aviso, mensagem, true, true), 0);
    // PostgreSQL folds unquoted names to lower case, so its error names the column that way.
    EXPECT_TRUE(mensagem.contains("pwd_numesp")) << mensagem.toStdString();
    EXPECT_FALSE(MainMod::LeRegrasPassword().ok());
    // A failed read clears the 8 loaded earlier. A zero here can therefore mean "not read" as well
    // as "no rule", and callers must go by the returned status.
    EXPECT_EQ(MainMod::Pwd_CompMin, 0);
    // The column's name is put back because `LeRegras` below reads the same table.
    TestDb::exec(root, {"ALTER TABLE Entidade RENAME COLUMN Pwd_NumEsp_x TO Pwd_NumEsp"});

    DbConnection cn;
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
    const Result<Utilizadores::Regras> regras = Utilizadores::LeRegras(cn);
    ASSERT_TRUE(regras.ok());
    EXPECT_TRUE(regras->expiraObriga);
    // The two dates stand on either side of the 90-day limit, almost together in elapsed time. At
    // noon, 'velha' is 89 days, 12 hours and 1 minute old and 'nova' 89 days and 12 hours, yet by
    // calendar days they count 90 and 89. Counting elapsed hours would treat both alike.
    TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, LastDtAlteraPass) VALUES ('velha', '%1'), ('nova', '%2'), ('nula', NULL)")
                            .arg(Clock::now().addDays(-90).toString("yyyy-MM-dd 23:59:00"), Clock::now().addDays(-89).toString("yyyy-MM-dd 00:00:00"))});
    // Asked for in upper case against a row stored in lower case, so the lookup must not depend on
    // case.
    const Result<Passwords::Expiracao> velha = Utilizadores::VerificaExpiracao(cn, "VELHA", *regras);
    ASSERT_TRUE(velha.ok());
    EXPECT_FALSE(velha->valida);
    EXPECT_TRUE(velha->obrigatoria);
    EXPECT_TRUE(Utilizadores::VerificaExpiracao(cn, "nova", *regras)->valida);
    // An account with no date of change does not expire.
    EXPECT_TRUE(Utilizadores::VerificaExpiracao(cn, "nula", *regras)->valida);
}

TEST_F(Accounts, TheSecurityLogTakesTheOwnLoginsEventsAndAReminderHasNoSuccess)
{
    Login ana{nome("sl")};
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        ASSERT_TRUE(MainMod::GravaUtilizador(cn, ana.nome, "Frota#2026", 0, 1, 0));
    }
    // The account had to be written while these globals still named the administrator. From here
    // the program connects as the new user, whose own rights the log calls below are tried with.
    MainMod::UID = ana.nome;
    MainMod::PWD = "Frota#2026";
    const QDateTime agora = Clock::now();
    EXPECT_TRUE(MainMod::RegistaLogSegurancas(agora, ana.nome, SegurancaLog::Aviso, "Aviso p/ empresa 0001", 1));
    EXPECT_TRUE(MainMod::RegistaLogSegurancas(agora, ana.nome, SegurancaLog::Copia, "arquivo.zip", 0));
    // Another's name is refused by the server.
    EXPECT_FALSE(MainMod::RegistaLogSegurancas(agora, admin.nome, SegurancaLog::Reposicao, "arquivo.zip", 1));
    // The refusal comes back as the return value alone, with no message shown to the user.
    EXPECT_TRUE(messages.entries.isEmpty());
    DbConnection root = cfg.open();
    QString posto;
    ASSERT_TRUE(EDiv.GetMachineName(posto));
    // Just two rows may appear, so the refused one left nothing. The reminder was passed 1 but
    // reads back as -1, while the copy keeps its 0.
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT string_agg(concat_ws('|', Utilizador, Accao, Destino, Sucesso, Posto = '%1'), ' / ' "
                                          "ORDER BY NumRegisto) FROM LogSegurancas")
                               .arg(posto)),
              ana.nome + "|0|Aviso p/ empresa 0001|-1|t / " + ana.nome + "|1|arquivo.zip|0|t");
}

// The log's numbers are the server's own: a working user who numbers his rows himself is refused,
// and the rows he holds open stop no write of the log, then or after his commit; numbers given to
// rows before (an older program let users choose them) are passed by the next run of the schema.
TEST_F(Accounts, NothingAWorkingUserHoldsStopsTheSecurityLog)
{
    Login ana{nome("sla")}, rui{nome("slr")};
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        for (const Login *l : {&ana, &rui}) ASSERT_TRUE(MainMod::GravaUtilizador(cn, l->nome, "Frota#2026", 0, 1, 0));
    }
    DbConnection root = cfg.open();
    DbConnection comoAdmin = TestLogins::abreComo(cfg.name(), admin.nome, "Admin#2026x");
    DbConnection comoAna = TestLogins::abreComo(cfg.name(), ana.nome, "Frota#2026");
    DbConnection comoRui = TestLogins::abreComo(cfg.name(), rui.nome, "Frota#2026");
    // A write that waited would fail in a few seconds rather than hang the test.
    for (DbConnection *cn : {&comoAdmin, &comoAna}) TestDb::exec(*cn, {"SET lock_timeout = '3s'"});
    // The numbers the server gives next, as anyone can guess them.
    const auto seguintes = [&] {
        // The sequence has no last value until it is first used, hence the 0.
        // `pg_get_serial_sequence` takes the column name literally, without folding, so it must be
        // in lower case. With a last value of 4, the rows built are numbered 5 to 9.
        const QString ultimo = scalar(root, "SELECT coalesce(pg_sequence_last_value(pg_get_serial_sequence('logsegurancas', 'numregisto')::regclass), 0)");
        QStringList linhas;
        for (int i = 1; i <= 5; ++i)
            linhas << QStringLiteral("(%1, LOCALTIMESTAMP(0), '%2', 1, 1)").arg(ultimo.toLongLong() + i).arg(rui.nome);
        return linhas.join(u", ");
    };
    const QDateTime agora = Clock::now();
    struct Escrita {
        const char *quem;
        std::function<Status()> escreve;
    };
    // The lambdas hold references to the connections and to `agora`, so the same three writes can
    // be repeated at each stage.
    const Escrita escritas[] = {
        {"the administrator's backup", [&] { return SegurancaLog::Regista(comoAdmin, agora, admin.nome, SegurancaLog::Copia, "p", "c.bak", 1); }},
        {"another user's transfer", [&] { return SegurancaLog::Regista(comoAna, agora, ana.nome, SegurancaLog::Copia, "p", "a.zip", 1); }},
        {"a refused entry told", [&] { return Execucao::executa(comoAna, "SELECT RegistaFalhaLogin(?, ?, ?)", {"x", "p", agora}); }},
    };
    int escritos = 0;
    const auto escreveTodas = [&](const char *quando) {
        for (const Escrita &e : escritas) {
            const Status s = e.escreve();
            // The streamed part is evaluated only when the check fails, so `error()` is not asked
            // of a successful status.
            EXPECT_TRUE(s.ok()) << quando << ": " << e.quem << ": " << s.error().text.toStdString();
            escritos += s.ok();
        }
    };

    // In PostgreSQL a failed statement aborts its whole transaction. The savepoint lets the
    // refused insert be undone while the transaction stays open for the rows he is to hold.
    TestDb::exec(comoRui, {"BEGIN", "SAVEPOINT s"});
    QSqlQuery q = comoRui.query();
    if (q.exec("INSERT INTO LogSegurancas (NumRegisto, DataSys, Utilizador, Accao, Sucesso) VALUES " + seguintes())) {
        ADD_FAILURE() << "a working user numbered his own rows";
    } else {
        // 42501 is a lack of privilege. A clash of numbers would give another code, so this shows
        // that he may not choose numbers at all, whether or not they are free.
        EXPECT_EQ(q.lastError().nativeErrorCode(), "42501");
        TestDb::exec(comoRui, {"ROLLBACK TO SAVEPOINT s"});
    }
    // His own rows, the server numbering them, held open.
    for (int i = 0; i < 3; ++i)
        TestDb::exec(comoRui, {QStringLiteral("INSERT INTO LogSegurancas (DataSys, Utilizador, Accao, Sucesso) VALUES (LOCALTIMESTAMP(0), '%1', 1, 1)")
                                   .arg(rui.nome)});
    // His rows are still uncommitted. Had a writer been given one of their numbers, it would have
    // to wait for his transaction to end.
    escreveTodas("while he holds them");
    TestDb::exec(comoRui, {"COMMIT"});
    escreveTodas("after his commit");

    // Rows numbered ahead of the server before this program, then the configuration's run.
    TestDb::exec(root, {"INSERT INTO LogSegurancas (NumRegisto, DataSys, Utilizador, Accao, Sucesso) VALUES " + seguintes()});
    const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(root, true, cfg.name(), false);
    ASSERT_TRUE(r.ok()) << r.texto().toStdString();
    escreveTodas("after the upgrade");
    EXPECT_EQ(escritos, int(3 * std::size(escritas)));
    // Three rounds of three writes, his 3 rows and the 5 numbered ahead make 17, no number
    // repeated.
    EXPECT_EQ(scalar(root, "SELECT count(*) = count(DISTINCT NumRegisto) AND count(*) = " + QString::number(escritos + 3 + 5) +
                               " FROM LogSegurancas"),
              "true");
}

TEST_F(Accounts, AUserChangesTheOwnPasswordOnTheConnectionItsCurrentOneOpened)
{
    Login rui{nome("rui")};
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        // The last 1 sets AlteraPwd, which the change of password must bring back to 0.
        ASSERT_TRUE(MainMod::GravaUtilizador(cn, rui.nome, "Primeira#1x", 0, 1, 1));
    }
    DbConnection root = cfg.open();
    // The date is moved far back so that a new stamp can be told from the one made when the
    // account was created.
    TestDb::exec(root, {QStringLiteral("UPDATE UserManagement SET LastDtAlteraPass = '2020-01-01' WHERE LoginName = '%1'").arg(rui.nome)});
    EXPECT_FALSE(abre(cfg.name(), rui.nome, "primeira#1x")); // the current one is checked by the server, exactly
    DbConnection cn;
    qint32 n = 0;
    QString d;
    // Opened by naming the user and password directly, since the globals still hold the
    // administrator's.
    ASSERT_TRUE(Sql.CreateDBConnection(cn, TestDb::server(), cfg.name(), rui.nome, "Primeira#1x", 30, n, d));
    // No account name is passed: the one changed is the login that `cn` is connected as.
    ASSERT_TRUE(Utilizadores::MudaPropria(cn, "Segunda#2y").ok());
    EXPECT_TRUE(abre(cfg.name(), rui.nome, "Segunda#2y"));
    EXPECT_FALSE(abre(cfg.name(), rui.nome, "Primeira#1x"));
    // Here `||` turns the boolean into the text `true`, where `concat_ws` above gives `t`.
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT AlteraPwd || ' ' || (LastDtAlteraPass > '2020-01-01') FROM UserManagement WHERE LoginName = '%1'")
                               .arg(rui.nome)),
              "0 true");
    // The login and the row must change together: the server's side was tried by connecting, and
    // this checks the hash in the table.
    EXPECT_TRUE(Passwords::confere("Segunda#2y", scalar(root, QStringLiteral("SELECT Password FROM UserManagement WHERE LoginName = '%1'").arg(rui.nome))));
}

} // namespace

} // namespace FicheiroAccountsTest

