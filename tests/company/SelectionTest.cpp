// The company selection: which companies a login sees, with their pictures and versions, the
// refusals that keep it out of a company, the entry itself and the start-up's direct road.
#include "Empresas.h"
#include "support/Logins.h"
#include "support/Shots.h"

#include "company/data/DadosEmpresas.h"
#include "company/frmSelEmpresas.h"
#include "core/UserSettings.h"
#include "db/Papeis.h"
#include "db/VekDBase.h"
#include "ui/ListView.h"

#include <QAction>
#include <QCollator>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>


namespace FicheiroSelectionTest {

using TestDb::scalar;

namespace {

// These tests fill a configuration database with companies, logins and rights, open the one
// selection window through janela() and check what it lists, what it says and whether it asks for
// the main window. The window is made at its first use and reads its list then, so a test prepares
// its rows before the first call of janela(), codigos() or selecciona(). Rows changed later show
// after LoadEmpresas(), or after the window is deleted and made again. The outcome is read from
// shared state: the messages shown, the window names gathered in aberturas, the fields of MainMod
// and the log table.
class Seleccao : public ComEmpresas {
protected:
    void SetUp() override
    {
        ComEmpresas::SetUp();
        // A base set to copy from, as the administrators register it.
        sql(cfg, "INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES ('XX', 'XXXX', 'WMarvolenfrmTabMarcas', 1), "
                 "('XX', 'XXXX', 'WMarvolen', 1)");
    }
    void TearDown() override
    {
        // Asking carregada() first keeps instancia() from making a window only to delete it. The
        // window goes before the base fixture is torn down, and the next test starts with a new
        // one.
        if (frmSelEmpresas::carregada()) delete frmSelEmpresas::instancia();
        ComEmpresas::TearDown();
    }
    frmSelEmpresas *janela() { return frmSelEmpresas::instancia(); }
    QStringList codigos()
    {
        // The codes come in the order of the rows on the screen, so the same list serves the tests
        // of membership and those of sorting.
        QStringList r;
        for (int i = 0; i < janela()->lvwEmpresas->rowCount(); ++i) r << janela()->lvwEmpresas->rows()->text(i, 0);
        return r;
    }
    int linhaDe(const QString &codigo)
    {
        // A code that is not listed gives -1, the same value selectedRow() has when nothing is
        // chosen, so the callers pass codes they expect in the list.
        return int(codigos().indexOf(codigo));
    }
    void selecciona(const QString &codigo) { janela()->lvwEmpresas->setSelectedRow(linhaDe(codigo)); }
    // Entered: the main window asked for, the context holding the company, the log-in line written.
    void expectEntrou(const QString &codigo, const QString &nome)
    {
        // The list is compared whole: a second request for a window, or one left from an earlier
        // step, fails here. A test that opened something else before must clear aberturas first.
        EXPECT_EQ(aberturas, QStringList{"frmPrincipal"});
        EXPECT_EQ(MainMod::CodEmpresa, codigo);
        EXPECT_EQ(MainMod::BaseDadosEmpresa, MainMod::ProductPrefix + codigo);
        EXPECT_EQ(MainMod::EmpresaSeleccionada, nome);
        EXPECT_EQ(MainMod::DescEmpresa, nome);
        // This ties the helper to the login ana; the test that works as another login checks its
        // entry line by line.
        EXPECT_EQ(MainMod::UtilizadorActivo, "ana");
        // The log keeps four characters of a code.
        EXPECT_EQ(scalar(cfg, "SELECT string_agg(concat_ws('|', Modulo, Accao, Conteudo, FormCaption, CodEmpresa, DescEmpresa), ' ') FROM LogGeral"),
                  QStringLiteral("I|I|Entrou na Empresa %1|Log In|%2|%3").arg(codigo, codigo.left(4), nome));
        // The window is hidden after an entry and not destroyed, which is why it can still be
        // asked for its state here and shown again later.
        EXPECT_FALSE(janela()->isVisible());
        EXPECT_FALSE(janela()->EmSeleccao);
        EXPECT_TRUE(janela()->isEnabled());
    }
    // Stopped: nothing entered, the window usable with its selection.
    void expectFicou(const QString &codigo)
    {
        EXPECT_TRUE(aberturas.isEmpty());
        // The whole log is counted, so this helper serves only while no entry has succeeded
        // earlier in the same test.
        EXPECT_EQ(scalar(cfg, "SELECT count(*) FROM LogGeral"), "0");
        EXPECT_FALSE(janela()->EmSeleccao);
        EXPECT_TRUE(janela()->isEnabled());
        EXPECT_EQ(janela()->lvwEmpresas->selectedRow(), linhaDe(codigo));
    }
};

// Four permitted companies cover the pairs of blocked or not and main or not, with the one lacking
// a database standing for neither; a fifth company exists but is not permitted.
TEST_F(Seleccao, ListsOnlyTheLoginsCompaniesWithTheirPicturesAndVersions)
{
    const QString actual = empresa("Actual, Lda", MainMod::TextoVersao(), 1);
    const QString bloqueada = empresa("Bloqueada", "000300000560");
    // The read-only setting of the database is the only thing that makes this company blocked; its
    // row in the configuration is like the others.
    ASSERT_TRUE(Sql.SetReadOnly(MainMod::ProductPrefix + bloqueada, true).ok());
    const QString ambas = empresa("Bloqueada e principal", MainMod::TextoVersao(), 1);
    ASSERT_TRUE(Sql.SetReadOnly(MainMod::ProductPrefix + ambas, true).ok());
    // The process number keeps the code apart from those of another run on the same server, so no
    // database of that name should turn up.
    const QString semBase = QStringLiteral("Z%1").arg(QCoreApplication::applicationPid());
    registo(semBase, "Sem base de dados");
    const QString outra = empresa("Não permitida", MainMod::TextoVersao());
    utilizador("ana", 0, 0);
    for (const QString &c : {actual, bloqueada, ambas, semBase}) permite("ana", c);
    sql(cfg, "INSERT INTO Entidade (FtpServer, SMTPServer) VALUES ('ftp.exemplo.pt', '')");
    // The mail server checked below comes from this setting, while the FTP server comes from the
    // Entidade row.
    UserSettings().setValue("Entidade/ServidorSMTPPadrao", "smtp.padrao.pt");

    frmSelEmpresas *j = janela();
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().join(" | ").toStdString();
    QStringList esperados{actual, bloqueada, ambas, semBase};
    // The codes differ from run to run, so the expected order is worked out with the list's own
    // collator; a plain string comparison could place letters and digits otherwise.
    std::sort(esperados.begin(), esperados.end(), [](const QString &a, const QString &b) {
        return ListViewModel::collator().compare(a, b) < 0;
    });
    EXPECT_EQ(codigos(), esperados);
    EXPECT_FALSE(codigos().contains(outra));
    const ListViewModel *m = j->lvwEmpresas->rows();
    const int a = linhaDe(actual), b = linhaDe(bloqueada), s = linhaDe(semBase);
    EXPECT_EQ(m->text(a, 1), "Actual, Lda");
    EXPECT_EQ(m->text(a, 3), "1");
    EXPECT_EQ(m->text(a, 4), "0");
    EXPECT_EQ(m->text(a, 5), MainMod::TextoVersao().right(3));
    // The column shows the last three characters of the version: 000300000560 gives 560.
    EXPECT_EQ(m->text(b, 5), "560");
    EXPECT_EQ(m->text(s, 5), "");
    // The picture joins two facts: 1 is blocked only, 2 is neither, 3 is blocked and main, 4 is
    // main only.
    EXPECT_EQ(j->iconeDaLinha(a), 4); // main access
    EXPECT_EQ(j->iconeDaLinha(b), 1); // blocked
    EXPECT_EQ(j->iconeDaLinha(s), 2); // no database: listed as not blocked
    EXPECT_EQ(j->iconeDaLinha(linhaDe(ambas)), 3);
    EXPECT_EQ(MainMod::ServidorFTP, "ftp.exemplo.pt");
    EXPECT_EQ(MainMod::ServidorSMTP, "smtp.padrao.pt");
    EXPECT_EQ(j->lblInfo1->text(), QStringLiteral("Empresas permitidas ao utilizador (ana) no Server (%1)").arg(MainMod::Servidor));
    // The label takes the last four characters as a number, so leading zeros are lost: an ending
    // of 0560 would read 560.
    EXPECT_EQ(j->lblVersao->text(),
              QStringLiteral("Versão Actual [%1]    Versão já disponível na Internet []").arg(MainMod::TextoVersao().right(4).toInt()));
    // Not an administrator: neither menu.
    EXPECT_FALSE(j->mnuEmpresas->isEnabled());
    EXPECT_FALSE(j->mnuUtilitarios->isEnabled());
    EXPECT_EQ(j->lvwEmpresas->headerCount(), 6);
    EXPECT_EQ(m->headerText(0), "    Codigo");
    EXPECT_EQ(m->headerText(5), u("Versão"));

    j->show();
    TestShots::guarda(j, "company-selection");
    // Taken off the login's companies: a reload lists the rest.
    sql(cfg, "DELETE FROM UserDatabases WHERE Db_Name = ?", {bloqueada});
    j->LoadEmpresas();
    EXPECT_FALSE(codigos().contains(bloqueada));
    // Four companies were permitted and one was taken away, which leaves three.
    EXPECT_EQ(codigos().size(), 3);
}

// One login goes through the values of its AllDatabases flag and then loses its rows. Having no
// companies is silent; having no row in UserManagement is told.
TEST_F(Seleccao, AllCompaniesForAllDatabasesNoneWithoutRowsAndAnUnknownLoginIsTold)
{
    const QString um = empresa("Um", MainMod::TextoVersao());
    registo("0007", "Sete");
    utilizador("ana", 0, 1);
    EXPECT_EQ(codigos().size(), 2);
    // Deleting the window makes the next codigos() build a new one, which reads the changed rows
    // from the start.
    delete janela();

    // Null is no "every company".
    sql(cfg, "UPDATE UserManagement SET AllDatabases = NULL");
    EXPECT_TRUE(codigos().isEmpty());
    delete janela();
    sql(cfg, "UPDATE UserManagement SET AllDatabases = 0");
    // A row admits the company of its code, and no other whose code a text of it would end with.
    registo("7", "Curta");
    // The companies 0007 and 7 both exist. The text 0007 ends with 7, so a match by ending would
    // list Curta as well.
    sql(cfg, "INSERT INTO UserDatabases (LoginName, Db_Name) VALUES ('ana', '0007')");
    EXPECT_EQ(codigos(), QStringList{"0007"});
    delete janela();

    sql(cfg, "DELETE FROM UserDatabases");
    EXPECT_TRUE(codigos().isEmpty());
    // Nothing to select: the buttons, Enter and a double click do nothing.
    janela()->cmdSelecionar->click();
    // The same key enters a company when a row is selected, so the silence here is due to the
    // empty list.
    QTest::keyClick(janela()->lvwEmpresas, Qt::Key_Return);
    EXPECT_TRUE(aberturas.isEmpty());
    EXPECT_TRUE(messages.entries.isEmpty());
    delete janela();

    sql(cfg, "DELETE FROM UserManagement");
    (void)janela();
    // The window was made just above only for its first load, which is what shows this message.
    EXPECT_EQ(mostrado(), QStringList{u("Não Foi Possível Aceder à Informação do Utilizador!")});
    EXPECT_EQ(messages.entries[0].title, u("Atenção:"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Exclamation);
    EXPECT_TRUE(codigos().isEmpty());
    (void)um;
}

TEST_F(Seleccao, EntersTheCompanyWithItsRightAndWritesTheLogInLine)
{
    const QString codigo = empresa("Transportes Norte", MainMod::TextoVersao());
    const QString outra = empresa("Outra", MainMod::TextoVersao());
    utilizador("ana", 0, 1);
    entrada("ana", codigo, 1);
    // A year left open from earlier work must not follow the user into the company; the entry has
    // to empty it.
    MainMod::AnoAberto = "2023";
    selecciona(codigo);
    janela()->show();
    QTest::keyClick(janela()->lvwEmpresas, Qt::Key_Return);
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().join(" | ").toStdString();
    expectEntrou(codigo, "Transportes Norte");
    EXPECT_TRUE(MainMod::AnoAberto.isEmpty());
    // The main window closed: the same window again, as it was left.
    frmSelEmpresas *antes = janela();
    // Windows::abre finds a window by its registered name, so the name is registered here and
    // removed at the end, to leave nothing for the tests that follow.
    frmSelEmpresas::registaJanela();
    ASSERT_TRUE(Windows::abre("frmSelEmpresas"));
    // The same pointer shows that the hidden window was brought back and no second one was made.
    EXPECT_EQ(janela(), antes);
    EXPECT_TRUE(janela()->isVisible());
    EXPECT_EQ(janela()->lvwEmpresas->selectedRow(), linhaDe(codigo));
    Windows::remove("frmSelEmpresas");
    (void)outra;
}

// Here the program works as an ordinary login and not as the administrator, so the server's own
// grants are tested along with the rows. The order matters: the schema routine makes the role, the
// role is granted to the login, and only then does the window open.
TEST_F(Seleccao, AWorkingUserOnItsOwnLoginSeesItsCompanyAndEntersWithTheBaseSetCopied)
{
    // The company's role exists once the schema routine has been through it (a code that begins
    // with a letter, as the role's name keeps it whole).
    const QString codigo = empresa("Do Rui", MainMod::TextoVersao(), 0, "marvolenR");
    const QString base = MainMod::ProductPrefix + codigo;
    {
        DbConnection cn = bases.back()->open();
        ASSERT_TRUE(VekDBase::Actualiza_BaseDados(cn, false, base, false).ok());
    }
    // The role goes after its database.
    struct Papel {
        // The object is declared before rui and so destroyed after it: the login goes first, then
        // the database, then the role. PostgreSQL refuses to drop a role that still has privileges
        // in a database, hence the database before the role.
        QString nome, base;
        ~Papel()
        {
            TestDb::dropDatabase(base.toLower());
            // The connection goes to the postgres database, because the company's own no longer
            // exists and a role belongs to the whole server.
            DbConnection cn = TestDb::open("postgres");
            TestDb::exec(cn, {"DROP ROLE IF EXISTS " + nome});
        }
    } papel{Papeis::Escrita(base), base};
    const QString outra = empresa("Alheia", MainMod::TextoVersao());
    TestLogins::Login rui{TestLogins::nome("rui")};
    const QString pw = "Entrada#2026x";
    ASSERT_TRUE(Papeis::CriaLogin(cfg, rui.nome, pw).ok());
    ASSERT_TRUE(Papeis::ConcedePapel(cfg, rui.nome, papel.nome, true).ok());
    // The login reads the configuration under its own name, so its group needs leave to connect to
    // this test's database.
    sql(cfg, QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(config.name(), Papeis::Utilizadores));
    utilizador(rui.nome, 0, 0);
    permite(rui.nome, codigo);
    sql(cfg, "INSERT INTO Entidade (NomeEntidade, FtpServer, SMTPServer) VALUES ('Entidade', 'ftp.x', 'smtp.x')");
    // The identity changes before the first call that makes the window, so its reads run as rui;
    // cfg was opened earlier and keeps the administrator's rights for the checks.
    MainMod::UID = MainMod::Utilizador = MainMod::UtilizadorActivo = rui.nome;
    MainMod::PWD = pw;

    EXPECT_EQ(codigos(), QStringList{codigo});
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().join(" | ").toStdString();
    EXPECT_EQ(janela()->lvwEmpresas->rows()->text(0, 5), MainMod::TextoVersao().right(3));
    EXPECT_EQ(MainMod::ServidorFTP, "ftp.x");
    selecciona(codigo);
    // No right was given to rui with entrada(), so the entry depends on the copy of the base set
    // that SetUp registered.
    ASSERT_TRUE(janela()->Seleccionar().ok()) << mostrado().join(" | ").toStdString();
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().join(" | ").toStdString();
    EXPECT_EQ(aberturas, QStringList{"frmPrincipal"});
    // The base set copied to the login, under its own name, let it in.
    EXPECT_EQ(scalar(cfg, QStringLiteral("SELECT string_agg(Chave || '=' || Value, ' ' ORDER BY Chave) FROM Acessos WHERE Utilizador = '%1'")
                              .arg(rui.nome)),
              "WMarvolen=1 WMarvolenfrmTabMarcas=1");
    EXPECT_EQ(scalar(cfg, "SELECT Conteudo FROM LogGeral"), QStringLiteral("Entrou na Empresa ") + codigo);
    (void)outra;
}

TEST_F(Seleccao, RefusedWithoutTheRightToEnterAndAgainWithoutABaseSet)
{
    const QString codigo = empresa("Recusada", MainMod::TextoVersao());
    utilizador("ana", 0, 1);
    // A row that says 0 is an answer in itself: the refusal is the only message, and no base set
    // is looked for.
    entrada("ana", codigo, 0);
    selecciona(codigo);
    EXPECT_FALSE(janela()->Seleccionar().ok());
    EXPECT_EQ(mostrado(), QStringList{u("Acesso negado à Empresa !")});
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    expectFicou(codigo);

    // No row and no base set to copy one from: told twice, then refused; the next try starts again.
    sql(cfg, "DELETE FROM Acessos");
    messages.clear();
    janela()->cmdSelecionar->click();
    // The size is asserted and not just expected, since the next lines index both messages.
    ASSERT_EQ(mostrado().size(), 2);
    EXPECT_TRUE(mostrado()[0].startsWith(u("Não Há Acessos Base Definidos !"))) << mostrado()[0].toStdString();
    EXPECT_EQ(mostrado()[1], u("Acesso negado à Empresa !"));
    expectFicou(codigo);
}

// Two versions stand on either side of the program's: one above it, which nobody may enter, and
// one below it, which a user who is no administrator may not upgrade.
TEST_F(Seleccao, ADatabaseNewerThanTheProgramOrOlderForAUserIsNotEntered)
{
    const QString nova = empresa("Nova", "999999999999");
    const QString velha = empresa("Velha", "000000010000");
    utilizador("ana", 0, 1);
    // Both companies carry the right to enter, so the refusals can come only from the version.
    entrada("ana", nova, 1);
    entrada("ana", velha, 1);

    selecciona(nova);
    EXPECT_FALSE(janela()->Seleccionar().ok());
    EXPECT_EQ(mostrado(), (QStringList{u("A Versão do Aplicativo Encontra-se Desactualizada!"), u("Contacte o Administrador do Sistema!")}));
    expectFicou(nova);

    messages.clear();
    selecciona(velha);
    EXPECT_FALSE(janela()->Seleccionar().ok());
    EXPECT_EQ(mostrado(), (QStringList{u("A Versão do Aplicativo Requer que seja efectuada a Actualização de Base de Dados!"),
                                       u("Contacte o Administrador do Sistema antes de Operar.")}));
    expectFicou(velha);
    // The stored version is unchanged, so the refusal came without any upgrade being started.
    EXPECT_EQ(versaoDe(velha), "000000010000");
}

// The offer is put three times: declined, accepted but not confirmed, then accepted and confirmed.
// Only the last may change the stored version and open the main window.
TEST_F(Seleccao, AnAdministratorUpgradesAnOlderCompanyAndEntersOnlyWhenItsUpgradeSucceeded)
{
    const QString velha = empresa("Velha", "000000010000");
    utilizador("ana", 1, 1);
    selecciona(velha);
    // "Não" to the offer, then "Sim" followed by a refused confirmation: still here.
    messages.answerAlert(2);
    // The answers are button positions, and the two questions order them differently: in the offer
    // 1 is Sim and 2 is Não, in the confirmation 1 is Não and 2 is Sim.
    EXPECT_FALSE(janela()->Seleccionar().ok());
    expectFicou(velha);
    messages.clear();
    messages.answerAlert(1); // Quer Actualizar?
    messages.answerAlert(1); // Confirma? Não
    EXPECT_FALSE(janela()->Seleccionar().ok());
    expectFicou(velha);
    EXPECT_EQ(versaoDe(velha), "000000010000");

    messages.clear();
    messages.answerAlert(1); // Quer Actualizar? Sim
    messages.answerAlert(2); // Confirma? Sim
    messages.answerAlert(1); // A Empresa Seleccionada
    ASSERT_TRUE(janela()->Seleccionar().ok()) << mostrado().join(" | ").toStdString();
    // The upgrade shows other messages too, so this one is looked for among them and the list is
    // not compared whole.
    EXPECT_TRUE(mostrado().contains(u("Actualização Efectuada!"))) << mostrado().join(" | ").toStdString();
    EXPECT_EQ(versaoDe(velha), MainMod::TextoVersao());
    EXPECT_TRUE(janela()->ActualizouEmpresas);
    EXPECT_EQ(aberturas, QStringList{"frmPrincipal"});
}

TEST_F(Seleccao, AFailedReadIsShownAndNeverListsOrEntersInItsPlace)
{
    const QString codigo = empresa("Ilegível", MainMod::TextoVersao());
    const QString outra = empresa("Outra", MainMod::TextoVersao());
    utilizador("ana", 0, 0);
    permite("ana", codigo);
    entrada("ana", codigo, 1);
    // This first read fills the list, so that the failed reload below has something to leave in
    // place.
    EXPECT_EQ(codigos(), QStringList{codigo});
    // The login's companies cannot be read: told, and the list stays as it was.
    sql(cfg, "ALTER TABLE UserDatabases RENAME TO UserDatabasesFora");
    janela()->LoadEmpresas();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    // PostgreSQL folds unquoted names to lower case, and its error names the table that way.
    EXPECT_TRUE(messages.entries[0].text.contains("userdatabases")) << messages.entries[0].text.toStdString();
    EXPECT_EQ(codigos(), QStringList{codigo});
    // The table gets its name back, so the next refusal can come only from the version.
    sql(cfg, "ALTER TABLE UserDatabasesFora RENAME TO UserDatabases");

    // A version that cannot be read is no pass: the company is not entered.
    {
        // The first database made belongs to the first company, the one selected below. The block
        // closes this connection before the window tries to enter.
        DbConnection cn = bases.front()->open();
        sql(cn, "DROP TABLE Actualiza");
        // PostgreSQL stores the view without running it, so the division fails only when the
        // version is read. The name Actualiza still exists, and the failure is one of reading and
        // not of a missing table.
        sql(cn, "CREATE VIEW Actualiza AS SELECT 1 AS NumRegisto, (1 / 0)::text AS Versao");
    }
    messages.clear();
    selecciona(codigo);
    EXPECT_FALSE(janela()->Seleccionar().ok());
    ASSERT_EQ(messages.entries.size(), 1) << mostrado().join(" | ").toStdString();
    EXPECT_TRUE(mostrado()[0].contains("division by zero")) << mostrado()[0].toStdString();
    expectFicou(codigo);
    (void)outra;
}

TEST_F(Seleccao, ACompanyWhoseDatabaseIsGoneIsListedAndNotEntered)
{
    // Only the company's row is registered; no database is made for it.
    registo("0042", "Desaparecida");
    utilizador("ana", 0, 1);
    selecciona("0042");
    EXPECT_EQ(janela()->iconeDaLinha(linhaDe("0042")), 2);
    EXPECT_FALSE(janela()->Seleccionar().ok());
    ASSERT_EQ(messages.entries.size(), 1);
    // Only the fixed text before the carriage return is compared, as the reason after it depends
    // on the server.
    EXPECT_TRUE(mostrado()[0].startsWith(u("Não foi possivel abrir a Empresa seleccionada!\r"))) << mostrado()[0].toStdString();
    EXPECT_TRUE(mostrado()[0].contains(" - "));
    expectFicou("0042");
    // The database name is set before the attempt to open it and stays after the failure, while
    // CodEmpresa is filled only by an entry. Code that asks whether a company is open must
    // therefore look at CodEmpresa.
    EXPECT_EQ(MainMod::BaseDadosEmpresa, "Marvolen0042");
    EXPECT_TRUE(MainMod::CodEmpresa.isEmpty());
}

TEST_F(Seleccao, DirectEntryTakesTheCodeInAnyCaseAndNeverAnotherCompany)
{
    const QString primeira = empresa("Primeira", MainMod::TextoVersao());
    const QString letras = empresa("Com Letras", MainMod::TextoVersao(), 0, "marvolenQ");
    // The code is stored in capitals and later asked for in small letters, so the two spellings
    // differ whatever the code is. The cast to text makes upper() work on plain text.
    sql(cfg, "UPDATE Empresas SET Codigo = upper(Codigo::text) WHERE Codigo = ?", {letras});
    utilizador("ana", 0, 1);
    entrada("ana", letras.toUpper(), 1);
    // The first company could be entered too, so a fall back to it for an unknown code would show
    // as an opening.
    entrada("ana", primeira, 1);

    const Status nenhuma = frmSelEmpresas::entraDirecto("9998");
    ASSERT_FALSE(nenhuma.ok());
    EXPECT_EQ(mostrado(), QStringList{u("Não existe a Empresa 9998 entre as empresas permitidas ao utilizador!")});
    EXPECT_TRUE(aberturas.isEmpty());
    EXPECT_TRUE(MainMod::CodEmpresa.isEmpty());
    // The window has been made to search its list but is not shown; the caller learns of the
    // refusal from the returned status.
    EXPECT_FALSE(janela()->isVisible());
    EXPECT_EQ(janela()->lblCodEmpresa->text(), "9998");

    messages.clear();
    ASSERT_TRUE(frmSelEmpresas::entraDirecto(letras.toLower()).ok()) << mostrado().join(" | ").toStdString();
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().join(" | ").toStdString();
    // The context and the log hold the code as it is stored, in capitals, and not as it was typed.
    expectEntrou(letras.toUpper(), "Com Letras");
}

// The names are chosen for the collation: Ávila sorts before Bravo, and carlos after it in spite
// of its small letter. A comparison by character codes would put Ávila last.
TEST_F(Seleccao, HeaderClicksAlternateTheOrderAndAReloadKeepsThePosition)
{
    registo("0001", "Bravo");
    registo("0002", "Ávila");
    registo("0003", "carlos");
    utilizador("ana", 0, 1);
    frmSelEmpresas *j = janela();
    EXPECT_EQ(codigos(), (QStringList{"0001", "0002", "0003"}));
    QHeaderView *h = j->lvwEmpresas->header();
    // The list starts in ascending order, so the first click turns it to descending. One toggle
    // serves all the columns, and the four clicks therefore go down, up, down, up.
    emit h->sectionClicked(0);
    EXPECT_EQ(codigos(), (QStringList{"0003", "0002", "0001"}));
    emit h->sectionClicked(0);
    EXPECT_EQ(codigos(), (QStringList{"0001", "0002", "0003"}));
    emit h->sectionClicked(1); // descending by name, the toggle shared
    EXPECT_EQ(codigos(), (QStringList{"0003", "0001", "0002"}));
    emit h->sectionClicked(1);
    EXPECT_EQ(codigos(), (QStringList{"0002", "0001", "0003"}));

    // Row 2 is the company 0003 both by code and by name, so the checks below do not depend on
    // which order a reload uses.
    j->lvwEmpresas->setSelectedRow(2);
    j->LoadEmpresas();
    EXPECT_EQ(j->lvwEmpresas->selectedRow(), 2);
    sql(cfg, "DELETE FROM Empresas WHERE Codigo = '0003'");
    j->LoadEmpresas();
    // Two rows are left, numbered 0 and 1, so position 2 no longer exists and nothing is selected.
    EXPECT_EQ(j->lvwEmpresas->selectedRow(), -1);
    // With none chosen (as after the first company is created on an empty list) a reload chooses
    // the first row, so that "&Seleccionar" never meets a list with nothing to take.
    j->LoadEmpresas();
    EXPECT_EQ(j->lvwEmpresas->selectedRow(), 0);
}

TEST_F(Seleccao, CancelGoesBackToTheLoginAndMenusAreTheAdministratorsOnly)
{
    utilizador("ana", 1, 1);
    frmSelEmpresas *j = janela();
    EXPECT_TRUE(j->mnuEmpresas->isEnabled());
    EXPECT_TRUE(j->mnuUtilitarios->isEnabled());
    // A window asked for by name names its entry while no window of that name is registered.
    j->entrada("mnuImportOfi")->trigger();
    EXPECT_EQ(mostrado(), QStringList{u("A opção \"Importar Imagens Oficiais\" ainda não está disponível.")});
    Windows::registra(u("frmImportaImagensOficiais"), [this] { aberturas << u("frmImportaImagensOficiais"); });
    j->entrada("mnuImportOfi")->trigger();
    Windows::remove(u("frmImportaImagensOficiais"));
    EXPECT_EQ(aberturas, QStringList{u("frmImportaImagensOficiais")});
    // Still the one message from the first click: the second opened the window and said nothing.
    EXPECT_EQ(mostrado().size(), 1);
    // The list is emptied so that the check on frmLogin can compare it whole.
    aberturas.clear();
    // Shown, with nothing behind it.
    EXPECT_TRUE(j->entrada("mnuRepoeSitInicial")->isVisible());
    EXPECT_FALSE(j->entrada("mnuRepoeSitInicial")->isEnabled());
    j->show();
    j->cmdCancelar->click();
    // No event loop runs in the test, so a window handed to deleteLater() would linger; this
    // carries the deletion out now. The pointer j must not be used after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(aberturas, QStringList{"frmLogin"});
    // The check holds whether the window was deleted or only hidden. Asking carregada() first also
    // keeps instancia() from making a new one.
    EXPECT_FALSE(frmSelEmpresas::carregada() && frmSelEmpresas::instancia()->isVisible());
}

// The administrator's opening makes the entity's row when there is none and gives a missing
// flag its 0; a row that has one keeps it, and a second opening changes nothing.
TEST_F(Seleccao, TheEntityRowIsMadeOnceAndOnlyItsMissingFlagIsZeroed)
{
    const auto flags = [this] {
        // string_agg leaves nulls out, so coalesce turns a missing flag into a visible word;
        // otherwise a row still without one would go unnoticed.
        return scalar(cfg, "SELECT string_agg(coalesce(SetForms::text, 'null'), ',' ORDER BY NumRegisto) FROM Entidade");
    };
    // The table is emptied first, so the single 0 below can come only from a row the call made.
    sql(cfg, "DELETE FROM Entidade");
    ASSERT_TRUE(Empresas::PreparaEntidade(cfg));
    EXPECT_EQ(flags(), "0");
    sql(cfg, "UPDATE Entidade SET SetForms = NULL");
    sql(cfg, "INSERT INTO Entidade (SetForms) VALUES (99)");
    // The first pass turns the null into 0 and leaves 99 alone, giving 0,99. The second must give
    // the same, with no third row added.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(Empresas::PreparaEntidade(cfg)) << vez;
        EXPECT_EQ(flags(), "0,99") << vez;
    }
}

} // namespace

} // namespace FicheiroSelectionTest

