// The audit-log writer and the functions of the configuration database.
#include "Helpers.h"
#include "support/GlobalState.h"
#include "support/Logins.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/AuditLog.h"


namespace FicheiroAuditLogTest {

using TestDb::scalar;
using helpers::tryExec;

namespace {

class AuditLog : public TestState::Test {
protected:
    void SetUp() override
    {
        TestDb::useSuperuser();
        MainMod::CodEmpresa = "0007";
        MainMod::DescEmpresa = "Transportes do Norte, Lda";
        MainMod::UtilizadorActivo = QString(128, u'u');
    }
};

TEST_F(AuditLog, AnEntryNamesTheSessionsLoginAndTakesDateAndHourFromTheServer)
{
    TestDb::SharedConfig cfg;
    ASSERT_TRUE(SPMod::Grava_Log("MV", "A", "00012 - Carrinha (12-AB-34)", "Abastecimentos", "", Money::parse("12.3456").value()).ok());
    ASSERT_TRUE(SPMod::Grava_Log("TB", "N", "", "Tabela de Marcas", "0", Money()).ok());
    ASSERT_TRUE(SPMod::Grava_Log("G", "P", "", "Listagem", "2024-02-29", Money()).ok());
    EXPECT_TRUE(messages.entries.isEmpty());
    DbConnection cn = cfg.open();
    // The user is the session's own login, not the name the caller passes.
    EXPECT_EQ(scalar(cn, "SELECT string_agg(concat_ws('|', Utilizador = session_user::text, CodEmpresa, DescEmpresa, Modulo, Accao, FormCaption, Valor, "
                         "CASE WHEN DataMov = Data THEN 'hoje' ELSE DataMov END, Conteudo), ' / ' ORDER BY NumRegisto) FROM LogGeral"),
              "t|0007|Transportes do Norte, Lda|MV|A|Abastecimentos|12.3456|hoje|00012 - Carrinha (12-AB-34) / "
              "t|0007|Transportes do Norte, Lda|TB|N|Tabela de Marcas|0.0000|0| / "
              "t|0007|Transportes do Norte, Lda|G|P|Listagem|0.0000|2024-02-29|");
    // One clock: the server's date in Data (and in an empty movement date), its hour in Hora.
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM LogGeral WHERE Data = to_char(LOCALTIMESTAMP, 'YYYY-MM-DD') "
                         "AND abs(extract(epoch FROM LOCALTIMESTAMP - (Data || ' ' || Hora)::timestamp)) < 120"),
              "3");
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM LogGeral WHERE Hora ~ '^[0-2][0-9]:[0-5][0-9]$'"), "3");

    // Texts longer than their columns are cut to the width.
    MainMod::CodEmpresa = "000712";
    MainMod::DescEmpresa = QString(60, u'd');
    MainMod::UtilizadorActivo = QString(130, u'u');
    ASSERT_TRUE(SPMod::Grava_Log("MVX", "AB", QString(5000, u'r'), QString(120, u'c'), "2024-02-29T10", Money()).ok());
    EXPECT_EQ(scalar(cn, "SELECT concat_ws(' ', Utilizador = session_user::text, CodEmpresa, length(DescEmpresa), Modulo, Accao, length(FormCaption), "
                         "DataMov, length(Conteudo)) FROM LogGeral ORDER BY NumRegisto DESC LIMIT 1"),
              "t 0007 50 MV A 100 2024-02-29 5000");
}

// A configuration database as a working user reaches it.
struct UsersConfig {
    TestDb::FreshDatabase db{"cfg", TestDb::configTemplate()};
    helpers::TestLogin user{Papeis::Utilizadores};
    UsersConfig()
    {
        DbConnection cn = db.open();
        TestDb::exec(cn, {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(db.name(), Papeis::Utilizadores)});
    }
};

TEST_F(AuditLog, AWorkingUserWritesOnlyThroughTheFunction)
{
    UsersConfig cfg;
    {
        DbConnection root = TestDb::open(QStringLiteral("postgres"));
        TestLogins::daPapelEmpresa(root, QStringLiteral("0001"), cfg.user.name());
    }
    {
        DbConnection raiz = cfg.db.open();
        TestDb::exec(raiz, {"INSERT INTO Empresas (Codigo, Descricao) VALUES ('0001', 'Empresa')"});
    }
    DbConnection cn = cfg.user.open(cfg.db.name());
    // A name passed in is not taken: the entry is the login's own.
    EXPECT_EQ(tryExec(cn, "SELECT InsertLog('0001', 'Empresa', 'I', 'I', 'Entrou na Empresa 0001', 'Log In', 0, 'joao')"), "");
    EXPECT_EQ(tryExec(cn, "INSERT INTO LogGeral (Utilizador) VALUES ('forjado')"), "42501");
    EXPECT_EQ(tryExec(cn, "UPDATE LogGeral SET Conteudo = 'apagado'"), "42501");
    EXPECT_EQ(tryExec(cn, "DELETE FROM LogGeral"), "42501");
    DbConnection root = cfg.db.open();
    EXPECT_EQ(scalar(root, "SELECT Utilizador || ' ' || Conteudo FROM LogGeral"), cfg.user.name() + " Entrou na Empresa 0001");
    EXPECT_EQ(tryExec(cn, "UPDATE UserManagement SET AdminTasks = 1"), "42501");
}

// Rights are the administrators' to write: a user adds no access row himself, in any company, and
// the copy of the base set adds none to a company where he has one.
TEST_F(AuditLog, AUserAddsNoAccessRowHimselfAndChangesNoneThatExists)
{
    UsersConfig cfg;
    DbConnection admin = cfg.db.open();
    // The user holds the role of one company (a code of this process, so runs in parallel do not meet).
    const QString minha = QStringLiteral("p%1").arg(QCoreApplication::applicationPid());
    const QString papel = Papeis::Escrita(MainMod::ProductPrefix + minha);
    TestDb::exec(admin, {QStringLiteral("DO $$ BEGIN CREATE ROLE %1 NOLOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$").arg(papel),
                         QStringLiteral("GRANT %1 TO %2").arg(papel, cfg.user.name()),
                         QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', 'Minha')").arg(minha),
                         QStringLiteral("INSERT INTO Acessos (Utilizador, Chave, Empresa, Value) VALUES ('XX', 'WMarvolen', 'XXXX', 0), "
                                        "('XX', 'WMarvolenfrmTabMarcas', 'XXXX', 1)")});
    // The administrator refused this user the company.
    TestDb::exec(admin, {QStringLiteral("INSERT INTO Acessos (Utilizador, Chave, Empresa, Value) VALUES ('%1', 'WMarvolen', '%2', 0)")
                             .arg(cfg.user.name(), minha)});
    DbConnection cn = cfg.user.open(cfg.db.name());
    const QString row = QStringLiteral("INSERT INTO Acessos (Utilizador, Chave, Empresa, Value) VALUES ('%1', '%2', '%3', 1)");
    EXPECT_EQ(tryExec(cn, row.arg(cfg.user.name().toUpper(), "WMarvolenfrmTabMarcas", minha.toUpper())), "42501");
    EXPECT_EQ(tryExec(cn, row.arg(cfg.user.name(), "WMarvolen", minha)), "42501");
    EXPECT_EQ(tryExec(cn, row.arg("outro", "WMarvolen", minha)), "42501");
    // Not for a company whose role the login does not hold, nor one without a role.
    EXPECT_EQ(tryExec(cn, row.arg(cfg.user.name(), "WMarvolen", "0001")), "42501");
    EXPECT_EQ(tryExec(cn, QStringLiteral("UPDATE Acessos SET Value = 1")), "42501");
    EXPECT_EQ(tryExec(cn, QStringLiteral("DELETE FROM Acessos")), "42501");
    // The entry's copy, in his name, leaves the refusal as it was.
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT CopiaAcessosBase(session_user, '%1', true)").arg(minha)), "feita");
    EXPECT_EQ(scalar(admin, QStringLiteral("SELECT string_agg(Chave || '=' || Value, ' ' ORDER BY NumRegisto) FROM Acessos WHERE Empresa = '%1'")
                                .arg(minha)),
              "WMarvolen=0");
    TestDb::exec(admin, {QStringLiteral("REVOKE %1 FROM %2").arg(papel, cfg.user.name()), QStringLiteral("DROP ROLE %1").arg(papel)});
}

TEST_F(AuditLog, AUserChangesTheOwnPasswordOnly)
{
    UsersConfig cfg;
    DbConnection admin = cfg.db.open();
    TestDb::exec(admin, {QStringLiteral("INSERT INTO UserManagement (LoginName, Password) VALUES ('%1', 'velha'), ('outro', 'dele')")
                             .arg(cfg.user.name())});
    DbConnection cn = cfg.user.open(cfg.db.name());
    // Not by writing the row: with the change of the login's password, in one transaction.
    EXPECT_EQ(tryExec(cn, "UPDATE UserManagement SET Password = 'nova', AlteraPwd = 0"), "42501");
    TestDb::exec(cn, {"BEGIN"});
    ASSERT_TRUE(Papeis::MudaPassword(cn, cfg.user.name(), "Nova#2026xy").ok());
    TestDb::exec(cn, {"SELECT PasswordMudadaPropria('nova')", "COMMIT"});
    EXPECT_EQ(scalar(admin, "SELECT string_agg(Password, ',' ORDER BY NumRegisto) FROM UserManagement"), "nova,dele");
}

TEST_F(AuditLog, WithTheConfigurationDatabaseUnreachableNothingIsWrittenAndTheErrorShown)
{
    MainMod::Servidor = "127.0.0.1:1";
    messages.answerAlert(0); // the opener's offer to try again: declined
    const Status s = SPMod::Grava_Log("TB", "N", "x", "y", "", Money());
    EXPECT_FALSE(s.ok());
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[0].kind, Msg::RecordingMessages::Entry::Alert);
    EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Critical);
    EXPECT_EQ(messages.entries[1].text, QString::number(MainMod::ErroNumero) + u'\r' + MainMod::ErroDescricao);
}

TEST(ConfigFunctions, AccessHelpersAnswerAsTheirCallersExpect)
{
    TestDb::useSuperuser();
    TestDb::FreshDatabase db("cfg", TestDb::configTemplate());
    DbConnection cn = db.open();
    TestDb::exec(cn, {"INSERT INTO Empresas (Codigo, AcessoPrincipal, AcessoIndependente) VALUES ('0001', 0, 1), ('0002', 0, NULL)",
                      "INSERT INTO Acessos (Utilizador, Chave, Empresa, Form) VALUES ('joao', 'WMarvolenfrmTabMarcas', '0001', 'frmTabMarcas')"});
    EXPECT_EQ(scalar(cn, "SELECT GetAcessoIndependente('0001')"), "1");
    EXPECT_EQ(scalar(cn, "SELECT GetAcessoIndependente('0002')"), "0");
    EXPECT_EQ(scalar(cn, "SELECT GetAcessoIndependente('9999')"), "0");
    // No main company: the value passed in comes back (Null stays Null).
    EXPECT_EQ(scalar(cn, "SELECT coalesce(GetAcessoPrincipal(NULL), 'null')"), "null");
    EXPECT_EQ(scalar(cn, "SELECT GetAcessoPrincipal('xx')"), "xx");
    TestDb::exec(cn, {"UPDATE Empresas SET AcessoPrincipal = 1 WHERE Codigo = '0002'"});
    EXPECT_EQ(scalar(cn, "SELECT GetAcessoPrincipal(NULL)"), "0002");
    // A matching access row gives its key and window; none leaves the values passed in.
    EXPECT_EQ(scalar(cn, "SELECT Chave || ' ' || Form FROM VerSeExisteCopiaAcessosBase('wmarvolenfrmtabmarcas', 'JOAO', '0001', '')"),
              "WMarvolenfrmTabMarcas frmTabMarcas");
    EXPECT_EQ(scalar(cn, "SELECT Chave || ' ' || coalesce(Form, 'null') FROM VerSeExisteCopiaAcessosBase('WMarvolen', 'joao', '0001', NULL)"),
              "WMarvolen null");
    // The backup log keeps two events of one user in the same second.
    TestDb::exec(cn, {"INSERT INTO LogSegurancas (DataSys, Utilizador, Accao) VALUES ('2024-01-01 10:00', 'ana', 1), ('2024-01-01 10:00', 'ana', 1)"});
}

} // namespace

} // namespace FicheiroAuditLogTest

