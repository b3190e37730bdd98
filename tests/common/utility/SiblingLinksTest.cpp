// The links to the sibling products: a database of the test server stands in for the product's,
// reached with the settings of the company's ParamGeral.
#include "support/EmpresaAberta.h"
#include "support/Logins.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "core/Passwords.h"
#include "db/LigacoesExternas.h"
#include "common/utility/Tavik.h"
#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/Connection.h"

#include <QSqlQuery>
#include <gtest/gtest.h>


namespace FicheiroSiblingLinksTest {

namespace {

// A Qt message handler is a plain function pointer and carries no state of its own, so the
// captured lines go to a variable outside the fixture.
QStringList g_log;
void capturaLog(QtMsgType, const QMessageLogContext &, const QString &texto) { g_log << texto; }

// Each test gets its own company and its own sibling database. The single supplier 'F1' exists in
// the sibling, so reading it back proves which database a link reached.
class SiblingLinks : public EmpresaAberta {
protected:
    SiblingLinks() : EmpresaAberta("lig") {}
    void SetUp() override
    {
        // Goes first: the lines below need the company it opens and the CodEmpresa it sets.
        EmpresaAberta::SetUp();
        // guarda() changes the settings with an UPDATE, which would succeed without storing
        // anything if ParamGeral had no row.
        TestDb::exec(emp, {"INSERT INTO ParamGeral (ZerarViatura) VALUES ('S')"});
        // The links' passwords are read by the holders of the company's role.
        DbConnection cfg = config.open();
        TestLogins::abreEmpresa(cfg, MainMod::CodEmpresa, TestDb::user());
        DbConnection s = sibling.open();
        TestDb::exec(s, {"CREATE TABLE Fornecedores (Codigo varchar(10))", "INSERT INTO Fornecedores VALUES ('F1')"});
    }
    // One product's five settings; the password goes in enciphered, as the parameters window keeps it.
    void liga(const QString &produto, const QString &servidor, const QString &modo, const QString &login,
              const QString &password, const QString &base)
    {
        const Result<QString> cifra = MainMod::EncriptaPassword(password);
        ASSERT_TRUE(cifra.ok());
        guarda(produto, servidor, modo, login, *cifra, base);
    }
    // Stores the password text exactly as given, which lets a test save one that is no valid
    // cipher. liga() enciphers first and then comes here.
    void guarda(const QString &produto, const QString &servidor, const QString &modo, const QString &login,
                const QString &cifra, const QString &base)
    {
        QSqlQuery q = emp.query();
        // Column names cannot be bound, so the product's prefix is put into the text and the
        // values are bound. "WTelvoria_" gives WTelvoria_Servidor, WTelvoria_Autentica and so on.
        const QString sql = u("UPDATE ParamGeral SET %1Servidor = ?, %1Autentica = ?, %1Login = ?, %1BaseDados = ?").arg(produto);
        ASSERT_TRUE(execBound(q, sql, {servidor, modo, login, base}).ok());
        // The password where the parameters window keeps it.
        DbConnection cfg = config.open();
        // The secret is filed under the product's name without the underscore, "WTelvoria" for
        // "WTelvoria_", together with server, database and login. Changing one of these settings
        // therefore means saving them all again through this helper.
        TestLogins::guardaSegredoLigacao(cfg, MainMod::CodEmpresa, produto.chopped(1), cifra, servidor, base, login);
    }
    void ligaBem(const QString &produto) { liga(produto, TestDb::server(), u("SQL"), TestDb::user(), TestDb::password(), sibling.name()); }
    // Gives an empty text when the query fails or finds no row, so a link to the wrong database
    // shows up as a failed comparison.
    static QString fornecedor(DbConnection &c)
    {
        QSqlQuery q = c.query();
        return q.exec(u("SELECT Codigo FROM Fornecedores")) && q.next() ? q.value(0).toString() : QString();
    }
    // Asks the server for a setting of this very session. SHOW takes no bound values, so the name
    // is joined to the text.
    static QString mostra(DbConnection &c, const char *definicao)
    {
        QSqlQuery q = c.query();
        return q.exec(u("SHOW ") + u(definicao)) && q.next() ? q.value(0).toString() : QString();
    }
    // A connection the caller has open on another database.
    DbConnection aberta() { return TestDb::open(u("postgres")); }

    TestDb::FreshDatabase sibling{u("irmao")};
};

TEST_F(SiblingLinks, BusinessManagementOpensWithItsSettingsAndBothTimeOuts)
{
    ligaBem(u("WTelvoria_"));
    DbConnection alvo;
    // The numbers are the time-outs in seconds, 120 for commands and 60 for connecting. The last
    // flag suppresses the message of a failed opening when it is true.
    ASSERT_TRUE(Tavik.Abre_Connexao_WTelvoria(alvo, 120, 60, false)) << messages.texts().join('|').toStdString();
    EXPECT_EQ(alvo.databaseName(), sibling.name());
    EXPECT_EQ(fornecedor(alvo), u("F1"));
    // PostgreSQL reports 120 seconds in its largest whole unit, as 2min.
    EXPECT_EQ(mostra(alvo, "statement_timeout"), u("2min")); // the command's, not the connect's 60 s
    EXPECT_FALSE(alvo.connectionText().contains(TestDb::password()));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(SiblingLinks, AWrongPasswordIsReportedUnlessSuppressedAndNeverLogged)
{
    const QString segredo = u("Segredo-Errado-4711");
    liga(u("WTelvoria_"), TestDb::server(), u("SQL"), TestDb::user(), segredo, sibling.name());
    g_log.clear();
    // The handler holds for the whole process, so the previous one is kept and put back once both
    // attempts are made.
    const QtMessageHandler antes = qInstallMessageHandler(capturaLog);

    // Starts from an open connection, so that the check after the call can tell a closed one from
    // one that was never opened.
    DbConnection alvo = aberta();
    ASSERT_TRUE(alvo.isOpen());
    EXPECT_FALSE(Tavik.Abre_Connexao_WTelvoria(alvo, 120, 60, false));
    EXPECT_FALSE(alvo.isOpen()); // the caller's open connection was closed first
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Ocorreu um Falha!\r\n"))) << messages.entries[0].text.toStdString();
    EXPECT_TRUE(messages.entries[0].text.contains(u(" -> ")));
    EXPECT_FALSE(messages.entries[0].text.contains(segredo));

    messages.clear();
    // The first attempt closed it, so it is opened again. Suppressing the message must not change
    // what happens to the connection.
    alvo = aberta();
    EXPECT_FALSE(Tavik.Abre_Connexao_WTelvoria(alvo, 120, 60, true));
    EXPECT_FALSE(alvo.isOpen());
    EXPECT_TRUE(messages.entries.isEmpty());

    qInstallMessageHandler(antes);
    for (const QString &linha : g_log) EXPECT_FALSE(linha.contains(segredo)) << linha.toStdString();
    // stored enciphered, never in clear
    DbConnection cfg = config.open();
    EXPECT_FALSE(TestLogins::segredoLigacao(cfg, MainMod::CodEmpresa, u("WTelvoria")).contains(segredo));
}

TEST_F(SiblingLinks, AStoredPasswordThatDoesNotDecipherIsAnError)
{
    // Goes through guarda() because liga() would encipher the text and make it valid. The password
    // is deciphered before the caller's connection is touched, unlike a wrong password, which the
    // server refuses after the close.
    guarda(u("WTelvoria_"), TestDb::server(), u("SQL"), TestDb::user(), u("P1estenaoeumacifra"), sibling.name());
    DbConnection alvo = aberta();
    EXPECT_FALSE(Tavik.Abre_Connexao_WTelvoria(alvo, 120, 60, false));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Ocorreu um Falha!")));
    EXPECT_TRUE(alvo.isOpen()); // nothing was tried: the caller's connection stays
}

TEST_F(SiblingLinks, ModesAreReadInAnyCaseAndAnUnknownOneFails)
{
    // "sql" in lower case still selects login and password
    liga(u("WTelvoria_"), TestDb::server(), u("sql"), TestDb::user(), TestDb::password(), sibling.name());
    DbConnection alvo;
    EXPECT_TRUE(Tavik.Abre_Connexao_WTelvoria(alvo, 120, 60, false));

    liga(u("WTelvoria_"), TestDb::server(), u("NT"), TestDb::user(), TestDb::password(), sibling.name());
    // alvo is still open from the call above, so the next check shows that an unknown mode leaves
    // it closed.
    EXPECT_FALSE(Tavik.Abre_Connexao_WTelvoria(alvo, 120, 60, false));
    EXPECT_FALSE(alvo.isOpen());
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.contains(u("\"NT\"")));
}

TEST_F(SiblingLinks, OperatingSystemAuthenticationNeedsNoLogin)
{
    DbConnection admin = TestDb::open(u("postgres"));
    // Operating system authentication matches the system user's name to a role of the same name,
    // so that role has to exist on the server. The quotes below keep its case and special
    // characters.
    const QString eu = NomeUtilizadorSistema();
    QSqlQuery q = admin.query();
    q.exec(u("CREATE ROLE \"%1\" LOGIN").arg(eu)); // may exist already
    TestDb::exec(admin, {u("GRANT CONNECT ON DATABASE %1 TO PUBLIC").arg(sibling.name())});
    // The server is addressed by its socket directory instead of its host name, with the same
    // port: section() takes what follows the first colon, so "host:5432" gives "5432".
    const QString socket = TestDb::socketDir() + u(":") + TestDb::server().section(u':', 1);
    liga(u("WKrimbo_"), socket, u("win"), QString(), QString(), sibling.name());
    DbConnection alvo;
    ASSERT_TRUE(Tavik.Abre_Connexao_WKrimbo(alvo, 120, 60, false, false)) << messages.texts().join('|').toStdString();
    QSqlQuery quem = alvo.query();
    // The server says itself which role it accepted; the settings name no login.
    ASSERT_TRUE(quem.exec(u("SELECT current_user")) && quem.next());
    EXPECT_EQ(quem.value(0).toString(), eu);
}

TEST_F(SiblingLinks, UsedVehicleSettingsAreCheckedInOrder)
{
    struct Caso { const char *servidor, *modo, *login, *base, *mensagem; };
    // The order is server, database, login, and the first one missing is the one told: the second
    // row lacks all three and names the server, the fourth lacks database and login and names the
    // database. A blank counts as missing, and " SQL " with blanks around it still asks for a
    // login.
    const Caso casos[] = {
        {"", "SQL", "x", "db", "Não definiu o Servidor para aceder WKrimbo!"},
        {"  ", "SQL", "", "", "Não definiu o Servidor para aceder WKrimbo!"},
        {"h", "SQL", "x", " ", "Não definiu a Base de Dados para aceder WKrimbo!"},
        {"h", "SQL", "", "", "Não definiu a Base de Dados para aceder WKrimbo!"},
        {"h", " SQL ", " ", "db", "Não definiu o Utilizador para aceder WKrimbo!"},
    };
    for (const Caso &c : casos) {
        // The password is empty in every row, yet no message mentions it: it is not one of the
        // settings checked here.
        liga(u("WKrimbo_"), u(c.servidor), u(c.modo), u(c.login), QString(), u(c.base));
        messages.clear();
        DbConnection alvo = aberta();
        // told whatever the flag says; the caller's connection stays as it was
        EXPECT_FALSE(Tavik.Abre_Connexao_WKrimbo(alvo, 120, 60, true, false)) << c.mensagem;
        EXPECT_TRUE(alvo.isOpen());
        ASSERT_EQ(messages.entries.size(), 1) << c.mensagem;
        EXPECT_EQ(messages.entries[0].text, u(c.mensagem));
        EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    }
}

TEST_F(SiblingLinks, NoParameterRowMeansNoServerForOneAndAFailedOpenForTheOther)
{
    // Takes away the row added by SetUp(). One link checks its settings first and names the
    // missing server; the other goes on to a failed opening, whose message obeys the flag.
    TestDb::exec(emp, {"DELETE FROM ParamGeral"});
    DbConnection alvo;
    EXPECT_FALSE(Tavik.Abre_Connexao_WKrimbo(alvo, 120, 60, false, false));
    EXPECT_EQ(messages.texts(), QStringList{u("Não definiu o Servidor para aceder WKrimbo!")});
    messages.clear();
    EXPECT_FALSE(Tavik.Abre_Connexao_WTelvoria(alvo, 120, 5, true));
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_FALSE(Tavik.Abre_Connexao_WTelvoria(alvo, 120, 5, false));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Ocorreu um Falha!")));
}

TEST_F(SiblingLinks, TheUsedVehicleConfigurationDatabase)
{
    // The vehicle export's tests share "krimboconfig" under this lock; this one drops it, so alone.
    DbConnection admin = TestDb::open(u("postgres"));
    // The lock belongs to this session and is held until it ends, so admin has to live to the end
    // of the test. The call waits while another session holds the same number.
    TestDb::exec(admin, {"SELECT pg_advisory_lock(734001)"});
    TestDb::dropDatabase(u("krimboconfig"));
    // PostgreSQL folds an unquoted name to lower case, which is why the drops and the comparison
    // below use "krimboconfig". A database left from an earlier run would make this statement
    // fail, hence the drop before it.
    TestDb::exec(admin, {"CREATE DATABASE KrimboConfig"});
    // A destructor drops the database even when an ASSERT ends the test early. Locals go in
    // reverse order: alvo first, then this drop, and admin with its lock last, so no other test
    // gets in before the database is gone.
    struct Apaga { ~Apaga() { TestDb::dropDatabase(u("krimboconfig")); } } apaga;

    // the database setting is not needed for the configuration database, and not used
    // (the password goes with the target it was given for, so each setting is saved as the window does)
    liga(u("WKrimbo_"), TestDb::server(), u("SQL"), TestDb::user(), TestDb::password(), QString());
    DbConnection alvo;
    // The fifth argument selects the configuration database, so the empty database setting is
    // accepted here. The same settings are refused below once it is false.
    ASSERT_TRUE(Tavik.Abre_Connexao_WKrimbo(alvo, 120, 60, false, true)) << messages.texts().join('|').toStdString();
    EXPECT_EQ(alvo.databaseName(), u("krimboconfig"));
    EXPECT_TRUE(messages.entries.isEmpty());

    // without the flag, the settings' own database, once it is given
    EXPECT_FALSE(Tavik.Abre_Connexao_WKrimbo(alvo, 120, 60, false, false));
    EXPECT_EQ(messages.texts(), QStringList{u("Não definiu a Base de Dados para aceder WKrimbo!")});
    EXPECT_TRUE(alvo.isOpen()); // a missing setting leaves the connection as it was
    ligaBem(u("WKrimbo_"));
    // The same variable moves from the configuration database to the sibling; the name and the
    // supplier confirm the change.
    ASSERT_TRUE(Tavik.Abre_Connexao_WKrimbo(alvo, 120, 60, false, false));
    EXPECT_EQ(alvo.databaseName(), sibling.name());
    EXPECT_EQ(fornecedor(alvo), u("F1"));
}

TEST_F(SiblingLinks, AnUnreachableCompanyIsToldAndNothingOpens)
{
    // The settings live in the company's database, so without it there is nothing to link with,
    // and the caller's connection is left alone. The two messages are the opener's alert and the
    // error.
    MainMod::BaseDadosEmpresa = u("no_such_company");
    messages.answerAlert(0);
    DbConnection alvo = aberta();
    EXPECT_FALSE(Tavik.Abre_Connexao_WTelvoria(alvo, 120, 60, true)); // shown whatever the flag says
    EXPECT_TRUE(alvo.isOpen());
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_TRUE(messages.entries[1].text.startsWith(QString::number(MainMod::ErroNumero) + u("\r")));
}

TEST_F(SiblingLinks, LinkedAccountingCompany)
{
    // the schema has no such column: not linked
    EXPECT_FALSE(Tavik.Empresa_Ligada_Contabil_bln());
    // The existing row gets Null in the new column. From here the test goes through Null, blanks,
    // a company code and no row at all; of these the code alone counts as linked.
    TestDb::exec(emp, {"ALTER TABLE ParamGeral ADD COLUMN EmpresaContab varchar(4)"});
    EXPECT_FALSE(Tavik.Empresa_Ligada_Contabil_bln()); // Null
    TestDb::exec(emp, {"UPDATE ParamGeral SET EmpresaContab = '   '"});
    EXPECT_FALSE(Tavik.Empresa_Ligada_Contabil_bln());
    TestDb::exec(emp, {"UPDATE ParamGeral SET EmpresaContab = '0002'"});
    EXPECT_TRUE(Tavik.Empresa_Ligada_Contabil_bln());
    TestDb::exec(emp, {"DELETE FROM ParamGeral"});
    EXPECT_FALSE(Tavik.Empresa_Ligada_Contabil_bln());
    // Holds for the first call too: a missing column is taken as not linked and is not shown as an
    // error.
    EXPECT_TRUE(messages.entries.isEmpty());
}

} // namespace

} // namespace FicheiroSiblingLinksTest

