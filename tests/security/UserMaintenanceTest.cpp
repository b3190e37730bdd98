// The user list and the user editor, as an administrator that is no superuser: accounts written
// with their server login and company roles in one go, refusals that write nothing, no stored
// password shown, a delete that takes rights and login with it; and what a working user's own
// connection may not do to another's account.
#include "support/Administrador.h"
#include "db/Acessos.h"
#include "db/ContaDoLogin.h"
#include "db/ContaRetida.h"
#include "db/Execucao.h"
#include "security/data/ContasUtilizadores.h"
#include "security/data/RegrasPassword.h"
#include "security/frmCriaUtilizador.h"
#include "security/frmUtilizadores.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "ui/ListView.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QStatusBar>
#include <future>
#include <QThread>
#include <thread>


namespace FicheiroUserMaintenanceTest {

namespace {

using TestLogins::Login;
using TestLogins::nome;

// Fixture shared by the cases: the administrator's session of the base class, plus one row of
// password rules and two companies. The cases act through the two forms or through
// ContasUtilizadores directly, then read the outcome back from the database with valor(), conta()
// and membro(), and from the messages recorded on the way. Checking the stored rows and the server
// roles separately matters, because an account is both and the two must change together.
class UserMaintenance : public SessaoAdministrador {
protected:
    QString emp1, emp2;
    void SetUp() override
    {
        // The base class goes first, since the lines after it already work on the configuration
        // database.
        SessaoAdministrador::SetUp();
        DbConnection root = cfg.open();
        // The rules in force here are at least 8 characters, 1 capital and 1 digit, with no
        // expiry. Minima of 0 are not asked for, so they do not appear in the refusal text either.
        TestDb::exec(root, {"INSERT INTO Entidade (Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp, Pwd_Expira, "
                            "Pwd_ExpiraObriga) VALUES (8, 1, 0, 1, 0, 0, 0)"});
        emp1 = empresa(1, "Transportes Norte");
        emp2 = empresa(2, "Frota Sul");
    }
    void TearDown() override
    {
        // The hook is static and outlives the form. One case installs a lambda that refers to a
        // local variable, so it has to be cleared before another case can call it.
        frmUtilizadores::defineEditor({});
        // The entries are QPointers: an editor that has closed itself or was deleted by its case
        // reads as null here and is skipped.
        for (const QPointer<frmCriaUtilizador> &f : m_editores)
            if (f) f->close();
    }

    // An editor prepared as the list opens it, shown; closed at the end of the case.
    QPointer<frmCriaUtilizador> editor(const QString &login, qint16 alterar)
    {
        QPointer<frmCriaUtilizador> f = new frmCriaUtilizador;
        m_editores << f;
        // A save that succeeds closes the window, which then deletes itself. The cases therefore
        // test the pointer before they use it, as in `f && f->isVisible()`.
        f->setAttribute(Qt::WA_DeleteOnClose);
        // Any value but 0 means altering an existing account (mode A), and the cases pass -1. A 0
        // opens the editor for a new account (mode N).
        f->defineRegisto(alterar != 0 ? QStringLiteral("A") : QStringLiteral("N"));
        f->defineLogin(login);
        f->show();
        EXPECT_TRUE(f && f->isVisible()) << "prepared and shown";
        return f;
    }
    // An account of every company, saved as the program saves it.
    void criaConta(const QString &login)
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        // In the order conta() reports them, the flags make "0 1 0": no administrator, all
        // companies, no forced password change. A failed ASSERT leaves just this helper, so
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(ContasUtilizadores::Grava(cn, {login, QString("Primeira#1x"), 0, 1, 0}, {}).ok());
    }
    QList<QPointer<frmCriaUtilizador>> m_editores;
    // Finds a company by the code in column 0, because the cases should not depend on the order of
    // the list. Gives -1 when the code is not listed.
    int linhaDaEmpresa(frmCriaUtilizador *f, const QString &codigo)
    {
        for (int r = 0; r < f->lvwEmpresas->rowCount(); ++r)
            if (f->lvwEmpresas->rows()->text(r, 0) == codigo) return r;
        return -1;
    }
    // Asks the server itself whether the login belongs to the company's write role, directly or
    // through another role. The answer is the text "true" or "false", which lets cases join
    // several answers into one comparison.
    QString membro(const QString &login, const QString &codigo)
    {
        return valor(QStringLiteral("SELECT pg_has_role('%1', '%2', 'MEMBER')").arg(login, Papeis::Escrita(MainMod::ProductPrefix + codigo)));
    }
    // Puts an account into one line: the three flags, then its company codes in order, separated
    // by commas. concat_ws leaves out NULLs, so a row with no AlteraPwd and no companies reads "0
    // 1" while one saved by the program reads "0 1 0". An account that may open just company 2 and
    // must change its password reads "0 0 1" and that code.
    QString conta(const QString &login)
    {
        return valor(QStringLiteral("SELECT concat_ws(' ', AdminTasks, AllDatabases, AlteraPwd, (SELECT string_agg(Db_Name, ',' ORDER BY Db_Name) "
                                    "FROM UserDatabases d WHERE d.LoginName = u.LoginName)) FROM UserManagement u WHERE LoginName = '%1'")
                         .arg(login));
    }
};

TEST_F(UserMaintenance, ANewAccountGetsItsLoginItsCompaniesAndOnlyTheirRoles)
{
    Login ana{nome("ana")};
    QPointer<frmCriaUtilizador> f = editor(QString(), 0);
    EXPECT_EQ(f->windowTitle(), "Utilizadores");
    EXPECT_TRUE(f->chkAlteraPwd->isChecked());
    EXPECT_FALSE(f->chkAlteraPwd->isEnabled()) << "a new account always changes its password first";
    EXPECT_TRUE(f->optTodas->isChecked());
    EXPECT_FALSE(f->fraAlgumas->isEnabled());
    ASSERT_EQ(f->lvwEmpresas->rowCount(), 2);
    // With nothing typed yet the indicator already stands at its lowest grade.
    EXPECT_EQ(f->txtPassValidacao->text(), "Fraca");

    // Typed in capitals but looked up below as ana.nome, so the save has to bring the login to its
    // stored form for both the row and the server role.
    f->txtLogin->setText(ana.nome.toUpper());
    f->txtPassword->setText("Frota#2026");
    EXPECT_EQ(f->txtPassValidacao->text(), "Forte");
    f->optAlgumas->setChecked(true);
    EXPECT_TRUE(f->fraAlgumas->isEnabled());
    f->lvwEmpresas->rows()->setChecked(linhaDaEmpresa(f, emp2), true);
    // The confirmation must be the password as typed: stray blanks are a difference.
    f->txtPasswordC->setText("  Frota#2026 ");
    // Trimmed, the confirmation would equal the password. The refusal shows that it is compared
    // untrimmed, and the editor must stay open for another try.
    f->cmdOK->click();
    EXPECT_EQ(messages.texts(), QStringList{"As Passwords não condizem!"});
    EXPECT_TRUE(f->isVisible());
    // Emptied so that the check after the second click speaks of that click alone.
    messages.clear();
    f->txtPasswordC->setText("Frota#2026");
    TestShots::guarda(f, "user-editor");
    f->cmdOK->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(" | ").toStdString();
    EXPECT_FALSE(f && f->isVisible());

    // Not an administrator, not all companies, must change the password, and one company row: the
    // one ticked.
    EXPECT_EQ(conta(ana.nome), QStringLiteral("0 0 1 %1").arg(emp2));
    // Logging in proves that the server role was created with the typed password, which the row in
    // UserManagement cannot show.
    EXPECT_TRUE(TestLogins::abre(cfg.name(), ana.nome, "Frota#2026"));
    EXPECT_EQ(membro(ana.nome, emp2), "true");
    EXPECT_EQ(membro(ana.nome, emp1), "false") << "the server opens only the companies ticked";
    // string_agg would join a second entry with a comma, so this also proves that the save logged
    // once. The entry names the administrator who saved, not the new account.
    EXPECT_EQ(valor("SELECT string_agg(Utilizador || ' ' || Modulo || ' ' || Accao, ',') FROM LogGeral"), admin.nome + " UT N");
}

// Each refusal runs in a new editor against the same database, and the tables are counted once at
// the end. A refusal that wrote something is caught there, whichever it was.
TEST_F(UserMaintenance, TheEditorsRefusalsWriteNothing)
{
    Login rui{nome("rui")};
    ASSERT_NO_FATAL_FAILURE(criaConta(rui.nome));
    DbConnection root = cfg.open();
    // Emptied after the preparation, so that the count of 0 at the end covers the refused saves
    // and nothing earlier.
    TestDb::exec(root, {"DELETE FROM LogGeral"});
    struct Caso {
        const char *nome;
        QString login, password, confirmacao, mostrado;
    };
    Login novo{nome("novo")};
    // The last column is the end of the expected message, and an empty one means that nothing may
    // be shown. "frota2026" has 9 characters and 4 digits and lacks just the capital, yet the
    // message lists every minimum above 0. The login of 64 characters is one more than PostgreSQL
    // keeps of a name, and would otherwise be cut short by the server.
    const QList<Caso> casos{
        {"empty login, silent", "  ", "Frota#2026", "Frota#2026", ""},
        {"empty password of a new account", novo.nome, "", "", u("A password não pode ser vazia !")},
        {"confirmation differs", novo.nome, "Frota#2026", "Frota#2027", u("As Passwords não condizem!")},
        {"rules not met", novo.nome, "frota2026", "frota2026", u("comprimento mínimo de 8 caracter(es), 1 maiúscula(s), 1 algarismo(s).")},
        {"login exists", rui.nome.toUpper(), "Frota#2026", "Frota#2026", u("Utilizador já existente!")},
        {"a dot in the login", novo.nome + u(".silva"), "Frota#2026", "Frota#2026", Papeis::RegraLoginCompleta},
        {"an accent in the login", novo.nome + u("ão"), "Frota#2026", "Frota#2026", Papeis::RegraLoginCompleta},
        {"a login longer than 63", QString(64, u'a'), "Frota#2026", "Frota#2026", Papeis::RegraLoginCompleta},
        {"a reserved prefix", u("pg_") + novo.nome, "Frota#2026", "Frota#2026", u("são reservados ao servidor e ao programa.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        QPointer<frmCriaUtilizador> f = editor(QString(), 0);
        f->txtLogin->setText(c.login);
        f->txtPassword->setText(c.password);
        f->txtPasswordC->setText(c.confirmacao);
        f->cmdOK->click();
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->isVisible()) << "the editor stays open";
        if (c.mostrado.isEmpty()) {
            EXPECT_TRUE(messages.entries.isEmpty());
        } else {
            ASSERT_EQ(messages.entries.size(), 1);
            // Compared by its ending, because some of these messages carry a longer text before
            // the part that matters here.
            EXPECT_TRUE(messages.entries[0].text.endsWith(c.mostrado)) << messages.entries[0].text.toStdString();
        }
        // On a mismatch the confirmation box is emptied, so it has to be typed again.
        if (QString(c.nome) == "confirmation differs") {
            EXPECT_TRUE(f->txtPasswordC->text().isEmpty());
        }
        // The editor is still open after a refusal, so it is removed here before the next one is
        // made. Its entry in m_editores turns null and TearDown passes over it.
        delete f.data();
    }
    // The two accounts are the administrator's own and the one created at the start.
    EXPECT_EQ(valor("SELECT count(*) FROM UserManagement"), "2");
    EXPECT_EQ(valor("SELECT count(*) FROM LogGeral"), "0");
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(novo.nome)), "0");
}

// The save has to cope with a row that it cannot see yet. An insert that meets an uncommitted row
// with the same key waits for that transaction; when it commits, the insert fails as a duplicate,
// and the editor must turn that into its usual message.
TEST_F(UserMaintenance, AnAccountMadeByAnotherAdministratorMeanwhileIsToldAsExisting)
{
    Login ana{nome("ana")};
    QPointer<frmCriaUtilizador> f = editor(QString(), 0);
    f->txtLogin->setText(ana.nome);
    f->txtPassword->setText("Frota#2026");
    f->txtPasswordC->setText("Frota#2026");
    // The other administrator's save is under way when this one is confirmed, and kept after it began.
    std::promise<QString> comecou;
    // The other session needs a thread of its own, because the click below blocks this one inside
    // the database until that session commits.
    auto outro = std::async(std::launch::async, [&] {
        // Two connections: one holds the transaction open, the other watches. Within one
        // transaction PostgreSQL keeps showing the same snapshot of pg_stat_activity, so the
        // holder itself would not see the waiting session appear.
        DbConnection dele = cfg.open(), vigia = cfg.open();
        TestDb::exec(dele, {"BEGIN", QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 1)").arg(ana.nome)});
        const QString pid = TestDb::scalar(dele, "SELECT pg_backend_pid()");
        // Announced after the insert. Released earlier, the click could get in first and would
        // succeed.
        comecou.set_value(pid);
        // Waits up to 60 seconds until exactly one session is blocked by the holder. The commit
        // follows whether or not that happened, so the click is not left waiting for ever.
        const bool esperou = TestWait::until(
            [&] { return TestDb::scalar(vigia, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE %1 = ANY(pg_blocking_pids(pid))").arg(pid)) == "1"; },
            60000);
        TestDb::exec(dele, {"COMMIT"});
        return esperou;
    });
    comecou.get_future().wait();
    f->cmdOK->click();
    // True means that the save really ran into the open transaction. Without this check the case
    // could pass merely because the row was already committed and found by an ordinary lookup.
    EXPECT_TRUE(outro.get());
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(messages.texts(), QStringList{u("Utilizador já existente!")});
    // AlteraPwd was not given in that insert and is NULL, hence two figures where an account saved
    // by the program shows three.
    EXPECT_EQ(conta(ana.nome), "0 1") << "the other administrator's account stands";
    // The server role belongs to the same unit of work as the row: once the row is refused, no
    // role may remain without an account.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(ana.nome)), "0") << "this save kept nothing";
    delete f.data();
}

TEST_F(UserMaintenance, AlteringShowsNoStoredPasswordAndAnEmptyBoxKeepsIt)
{
    Login rui{nome("rui")};
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        // Administrator, not all companies, no forced change, with company 1 as the single one
        // allowed. The steps below turn the first two round.
        ASSERT_TRUE(ContasUtilizadores::Grava(cn, {rui.nome, QString("Primeira#1x"), 1, 0, 0}, {emp1}).ok());
    }
    // Kept to prove later that saving with an empty password box leaves the stored hash exactly as
    // it was. A new hash of the same password would differ, as each has its own salt.
    const QString hash = valor(QStringLiteral("SELECT Password FROM UserManagement WHERE LoginName = '%1'").arg(rui.nome));
    ASSERT_EQ(membro(rui.nome, emp1), "true");

    QPointer<frmCriaUtilizador> f = editor(rui.nome, -1);
    EXPECT_EQ(f->txtLogin->text(), rui.nome);
    EXPECT_FALSE(f->txtLogin->isEnabled());
    EXPECT_TRUE(f->txtPassword->text().isEmpty()) << "no stored password is shown";
    EXPECT_TRUE(f->chkAdmin->isChecked());
    EXPECT_TRUE(f->chkAlteraPwd->isEnabled());
    EXPECT_TRUE(f->optAlgumas->isChecked());
    EXPECT_TRUE(f->lvwEmpresas->rows()->isChecked(linhaDaEmpresa(f, emp1)));
    EXPECT_FALSE(f->lvwEmpresas->rows()->isChecked(linhaDaEmpresa(f, emp2)));

    // Every company, no administrator, the password left alone: it needs no confirmation.
    f->lvwEmpresas->rows()->setChecked(linhaDaEmpresa(f, emp2), true);
    f->optTodas->setChecked(true);
    f->chkAdmin->setChecked(false);
    f->cmdOK->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(" | ").toStdString();
    // No company codes follow the flags, so the single row for company 1 is gone from
    // UserDatabases now that the account covers all of them.
    EXPECT_EQ(conta(rui.nome), "0 1 0");
    EXPECT_EQ(valor(QStringLiteral("SELECT Password FROM UserManagement WHERE LoginName = '%1'").arg(rui.nome)), hash);
    EXPECT_TRUE(TestLogins::abre(cfg.name(), rui.nome, "Primeira#1x"));
    // With all companies allowed, the login needs both write roles, including the one for company
    // 2 that it did not have before.
    EXPECT_EQ(membro(rui.nome, emp1) + membro(rui.nome, emp2), "truetrue");
    // Taking the tick away must also take the server role away. Changing just the flag in the row
    // would leave the login with its administrator rights on the server.
    EXPECT_EQ(valor(QStringLiteral("SELECT pg_has_role('%1', 'marvolen_admin', 'MEMBER')").arg(rui.nome)), "false");

    // A new password is checked and confirmed, and then the server takes it.
    f = editor(rui.nome, -1);
    f->txtPassword->setText("Segunda#2y");
    // A non-empty password box makes the confirmation compulsory again, unlike the save above that
    // left both boxes empty.
    f->cmdOK->click();
    ASSERT_EQ(messages.texts(), QStringList{u("As Passwords não condizem!")});
    f->txtPassword->setText("Segunda#2y");
    f->txtPasswordC->setText("Segunda#2y");
    f->cmdOK->click();
    // Still the one message of the mismatch: the second click added none.
    EXPECT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(TestLogins::abre(cfg.name(), rui.nome, "Segunda#2y"));
    // The old password has to stop working, which shows that the role's password was replaced
    // along with the stored hash.
    EXPECT_FALSE(TestLogins::abre(cfg.name(), rui.nome, "Primeira#1x"));
}

TEST_F(UserMaintenance, TheListShowsEveryAccountAndRefusesTheAccountInUse)
{
    DbConnection root = cfg.open();
    // The three rows cover the values the list has to tell apart: some companies (0), no value
    // (NULL) and all companies (1). No server logins are created for them, as the list reads the
    // rows alone.
    TestDb::exec(root, {"INSERT INTO UserManagement (LoginName, AllDatabases) VALUES ('zeca', 0), ('bruno', NULL), ('sa', 1)"});
    QString chamado;
    // Stands in for the editor and records the call as login/mode. The lambda refers to a local
    // variable, which is why TearDown takes it out again.
    frmUtilizadores::defineEditor([&](const QString &login, qint16 alterar, QWidget *) { chamado = login + u'/' + QString::number(alterar); });
    QPointer<frmUtilizadores> f = new frmUtilizadores;
    f->show();
    EXPECT_EQ(f->windowTitle(), u("Manutenção de Utilizadores"));
    ListView *l = f->lvwUtilizadores;
    ASSERT_EQ(l->rowCount(), 4);
    QStringList logins;
    for (int r = 0; r < l->rowCount(); ++r) logins << l->rows()->text(r, 0);
    using ContaDoLogin::Mostra;
    // The rows come sorted by login, and the administrator's name falls between "sa" and "zeca".
    // The row numbers used below rest on this order: 0 is bruno, 2 the account in use, 3 zeca.
    EXPECT_EQ(logins, (QStringList{Mostra("bruno"), Mostra("sa"), Mostra(admin.nome), Mostra("zeca")}));
    EXPECT_EQ(logins.first(), "'bruno'");
    EXPECT_EQ(f->painel1->text(), "'bruno'");
    EXPECT_TRUE(f->painel2->text().isEmpty()) << "a row without the flag leaves the panel";
    l->setSelectedRow(3);
    // The signal is sent by hand after the selection, as a mouse click would do both.
    emit l->clicked(l->indexOfRow(3));
    EXPECT_EQ(f->painel1->text(), "'zeca'");
    EXPECT_EQ(f->painel2->text(), "Algumas BD");
    l->setSelectedRow(2);
    emit l->clicked(l->indexOfRow(2));
    EXPECT_EQ(f->painel2->text(), "Todas as BD");
    l->setSelectedRow(0);
    emit l->clicked(l->indexOfRow(0));
    EXPECT_EQ(f->painel1->text(), "'bruno'");
    // Bruno's NULL does not write to the panel, so the text of the administrator's row clicked
    // before is still there. On opening, the same row left it empty.
    EXPECT_EQ(f->painel2->text(), "Todas as BD");
    EXPECT_TRUE(l->rows()->icon(0).isNull());
    EXPECT_FALSE(l->rows()->icon(3).isNull());

    f->Alterar();
    // The editor gets the login as stored, without the quotes that the list shows around it.
    EXPECT_EQ(chamado, "bruno/-1");
    chamado.clear();
    l->setSelectedRow(2);
    f->Alterar();
    // The refusal comes before the editor is called at all, so the recorded text stays empty.
    EXPECT_TRUE(chamado.isEmpty());
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Não Pode Alterar a Conta em Uso."));
    EXPECT_EQ(messages.entries[0].title, u("Atenção:"));
    f->Adicionar();
    EXPECT_EQ(chamado, "/0");
    delete f.data();
}

// Goes through the refusals first, then the question answered no, then yes. The answer has to be
// set before the click, since the question is asked inside it.
TEST_F(UserMaintenance, DeletingTakesRowsRightsAndLoginInOneGoAndAsksFirst)
{
    Login rui{nome("rui")};
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        ASSERT_TRUE(ContasUtilizadores::Grava(cn, {rui.nome, QString("Primeira#1x"), 0, 0, 0}, {emp1, emp2}).ok());
    }
    DbConnection root = cfg.open();
    // Two rights of the account, one in each company, and one of another user in company 1. That
    // last row must survive and shows that the delete goes by user and not by company.
    TestDb::exec(root, {"DELETE FROM LogGeral", "INSERT INTO UserManagement (LoginName, AllDatabases) VALUES ('sa', 1)",
                        QStringLiteral("INSERT INTO Acessos (Utilizador, Chave, Empresa, Value) VALUES ('%1', 'WMarvolen', '%2', 0), "
                                       "('%1', 'WMarvolenfrmTabMarcas', '%3', 1), ('outro', 'WMarvolen', '%2', 1)")
                            .arg(rui.nome, emp1, emp2)});
    QPointer<frmUtilizadores> f = new frmUtilizadores;
    f->show();
    // The list shows logins in the form Mostra gives, so the search has to compare in that form.
    // If no row matches, the selection stays where it was.
    auto selecciona = [&](const QString &login) {
        for (int r = 0; r < f->lvwUtilizadores->rowCount(); ++r)
            if (f->lvwUtilizadores->rows()->text(r, 0) == ContaDoLogin::Mostra(login)) f->lvwUtilizadores->setSelectedRow(r);
    };
    selecciona("sa");
    f->cmdEliminar->click();
    selecciona(admin.nome);
    f->cmdEliminar->click();
    // Two refusals, each with its own text, and no question between them: neither account gets as
    // far as the confirmation.
    EXPECT_EQ(messages.texts(), (QStringList{"Não pode eliminar esta Conta!", "Não pode eliminar a conta em uso !"}));

    messages.clear();
    selecciona(rui.nome);
    messages.answerDelete(false);
    f->cmdEliminar->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, "Eliminar o Utilizador '" + rui.nome + "'");
    EXPECT_EQ(messages.entries[0].title, u("Confirmar Eliminação :"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM UserManagement WHERE LoginName = '%1'").arg(rui.nome)), "1");

    messages.clear();
    selecciona(rui.nome);
    messages.answerDelete(true);
    f->cmdEliminar->click();
    EXPECT_EQ(messages.entries.size(), 1) << messages.texts().join(" | ").toStdString();
    // Read in order: no account, no company rows, no rights of this user, 1 right left in the
    // whole table (the other user's), and no server role.
    EXPECT_EQ(valor(QStringLiteral("SELECT (SELECT count(*) FROM UserManagement WHERE LoginName = '%1') || ' ' || "
                                   "(SELECT count(*) FROM UserDatabases WHERE LoginName = '%1') || ' ' || "
                                   "(SELECT count(*) FROM Acessos WHERE Utilizador = '%1') || ' ' || (SELECT count(*) FROM Acessos) || ' ' || "
                                   "(SELECT count(*) FROM pg_roles WHERE rolname = '%1')")
                      .arg(rui.nome)),
              "0 0 0 1 0");
    // The entry names the administrator who deleted and keeps the deleted login as its content,
    // because the account itself can no longer be looked up.
    EXPECT_EQ(valor("SELECT string_agg(Utilizador || ' ' || Modulo || ' ' || Accao || ' ' || Conteudo, ',') FROM LogGeral"),
              admin.nome + " UT E " + rui.nome);
    // The administrator and "sa" remain, so the list was read again after the delete.
    EXPECT_EQ(f->lvwUtilizadores->rowCount(), 2);
    delete f.data();
}

// The row deletes and the drop of the server role form one transaction. The failure of the drop
// must therefore bring the rows back, along with the log entry.
TEST_F(UserMaintenance, ADeleteThatTheServerRefusesKeepsEverything)
{
    Login rui{nome("rui")};
    ASSERT_NO_FATAL_FAILURE(criaConta(rui.nome));
    // A login that owns a database cannot be dropped: nothing of the account may go either.
    DbConnection root = cfg.open();
    // The role is made the owner of a table here. PostgreSQL refuses to drop a role while an
    // object in the database still belongs to it.
    TestDb::exec(root, {"DELETE FROM LogGeral", QStringLiteral("CREATE TABLE posse_%1 (x int)").arg(rui.nome),
                        QStringLiteral("ALTER TABLE posse_%1 OWNER TO %1").arg(rui.nome),
                        QStringLiteral("INSERT INTO Acessos (Utilizador, Chave, Empresa, Value) VALUES ('%1', 'WMarvolen', '%2', 0)").arg(rui.nome, emp1)});
    DbConnection cn;
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
    const Status s = ContasUtilizadores::Elimina(cn, rui.nome);
    EXPECT_FALSE(s.ok());
    // The account, its right and its role are still there, and nothing was logged: a delete that
    // did not happen must not appear in the log.
    EXPECT_EQ(valor(QStringLiteral("SELECT (SELECT count(*) FROM UserManagement WHERE LoginName = '%1') || ' ' || "
                                   "(SELECT count(*) FROM Acessos WHERE Utilizador = '%1') || ' ' || (SELECT count(*) FROM LogGeral) || ' ' || "
                                   "(SELECT count(*) FROM pg_roles WHERE rolname = '%1')")
                      .arg(rui.nome)),
              "1 1 0 1");
    // With the table gone the role owns nothing any more and can be dropped.
    TestDb::exec(root, {QStringLiteral("DROP TABLE posse_%1").arg(rui.nome)});
}

// An older installation's two accounts of one login (the upgrade names them): the editor reads the
// login's account (the row in its form), and deletes the row chosen alone, the login going with the
// last of them.
TEST_F(UserMaintenance, TwoAccountsOfOneLoginGoOneAtATimeAndTheLoginWithTheLast)
{
    Login rui{nome("rui")};
    ASSERT_NO_FATAL_FAILURE(criaConta(rui.nome));
    DbConnection root = cfg.open();
    // As an older installation kept them: before its upgrade gave the column its form.
    TestDb::exec(root, {"ALTER TABLE UserManagement DROP CONSTRAINT forma_usermanagement_loginname",
                        QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (' %1', 0, 1)").arg(rui.nome.toUpper())});
    DbConnection cn;
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
    // The blanks around the login are no part of it: reading must still find the account.
    const Result<ContasUtilizadores::Lida> lida = ContasUtilizadores::Le(cn, u' ' + rui.nome + u' ');
    ASSERT_TRUE(lida.ok()) << lida.error().text.toStdString();
    EXPECT_TRUE(lida->existe);
    // Counts both spellings by lower-casing and trimming them. A count by the plain login could
    // miss the row with capitals and a leading blank.
    const QString estado = QStringLiteral("SELECT (SELECT count(*) FROM UserManagement WHERE lower(btrim(LoginName::text)) = '%1') || ' ' || "
                                          "(SELECT count(*) FROM pg_roles WHERE rolname = '%1')")
                               .arg(rui.nome);
    // Passed exactly as stored, with its blank and capitals. Here the blank does matter, since it
    // decides which of the two rows goes.
    ASSERT_TRUE(ContasUtilizadores::Elimina(cn, u' ' + rui.nome.toUpper()).ok());
    // One account left, and the server role with it, because the remaining account still needs to
    // log in.
    EXPECT_EQ(valor(estado), "1 1");
    EXPECT_EQ(valor(QStringLiteral("SELECT LoginName FROM UserManagement WHERE LoginName = '%1'").arg(rui.nome)), rui.nome);
    ASSERT_TRUE(ContasUtilizadores::Elimina(cn, rui.nome).ok());
    EXPECT_EQ(valor(estado), "0 0");
}

// The base set's own name is no login, and the rows of account xx are its own: compared as stored,
// its delete leaves the base set ('XX' in 'XXXX') every first entry copies.
TEST_F(UserMaintenance, DeletingAccountXxKeepsTheBaseSet)
{
    DbConnection root = cfg.open();
    const QString conta = QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('xx', 0, 1)");
    const QString direito = QStringLiteral("INSERT INTO Acessos (Utilizador, Chave, Empresa, Value) VALUES ('xx', 'WMarvolen', '%1', 0)").arg(emp1);
    TestDb::exec(root, {conta, direito,
                        QStringLiteral("INSERT INTO Acessos (Utilizador, Chave, Empresa, Value) VALUES ('%1', 'WMarvolen', '%2', 1), "
                                       "('%1', 'WMarvolenfrmTabMarcas', '%2', 1)")
                            .arg(Acessos::UtilizadorBase, Acessos::EmpresaBase)});
    // Counts the account, its rights and the base set. The casts to text make the comparison
    // exact, so 'xx' and 'XX' are counted apart whatever rules the columns themselves follow.
    const QString estado = u("SELECT (SELECT count(*) FROM UserManagement WHERE LoginName::text = 'xx') || ' ' || "
                             "(SELECT count(*) FROM Acessos WHERE Utilizador::text = 'xx') || ' ' || "
                             "(SELECT count(*) FROM Acessos WHERE Utilizador::text = 'XX' AND Empresa::text = 'XXXX')");
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        ASSERT_TRUE(ContasUtilizadores::Elimina(cn, u("xx")).ok());
    }
    // The account and its one right are gone, and both rows of the base set are still there.
    EXPECT_EQ(valor(estado), "0 0 2");
    // The same through the list.
    TestDb::exec(root, {conta, direito});
    QPointer<frmUtilizadores> f = new frmUtilizadores;
    f->show();
    for (int r = 0; r < f->lvwUtilizadores->rowCount(); ++r)
        if (f->lvwUtilizadores->rows()->text(r, 0) == u("'xx'")) f->lvwUtilizadores->setSelectedRow(r);
    messages.answerDelete(true);
    f->cmdEliminar->click();
    // The question is the sole message, so the delete went through without a refusal or an error.
    EXPECT_EQ(messages.texts(), QStringList{u("Eliminar o Utilizador 'xx'")});
    EXPECT_EQ(valor(estado), "0 0 2");
    delete f.data();
}

// An older installation's accounts that look alike ('rut', 'rut<TAB>', '<BOM>rut': its upgrade names
// them): the list writes each out, the delete's question names the one chosen, and whichever goes
// takes its own rows only; the others keep theirs, and the server login with its company role
// stays while an account stands for it.
TEST_F(UserMaintenance, EitherOfAccountsThatLookAlikeGoesAndTheOthersKeepTheirLoginCompaniesAndRights)
{
    for (int escolha = 0; escolha < 3; ++escolha) {
        SCOPED_TRACE(escolha);
        // The round's number makes a new login each time, so a server role left by one round
        // cannot pass for that of the next.
        Login rut{nome("rut") + QString::number(escolha)};
        // The plain login, one with a tab behind it and one with an invisible U+FEFF in front. On
        // screen they would look the same, yet they are three different stored values.
        const QStringList grafias{rut.nome, rut.nome + u'\t', QChar(0xFEFF) + rut.nome};
        {
            DbConnection cn;
            ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
            ASSERT_TRUE(ContasUtilizadores::Grava(cn, {rut.nome, QString("Primeira#1x"), 0, 0, 0}, {emp1}).ok());
        }
        DbConnection root = cfg.open();
        // Drops every check constraint whose name begins with forma_, in all tables. These hold
        // logins to their regular form, which the odd spellings inserted next do not have.
        TestDb::exec(root, {"DO $$ DECLARE r record; BEGIN FOR r IN SELECT conrelid::regclass::text AS t, conname FROM pg_constraint "
                            "WHERE contype = 'c' AND starts_with(conname, 'forma_') LOOP "
                            "EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', r.t, r.conname); END LOOP; END $$"});
        for (const QString &g : grafias) {
            QSqlQuery q = root.query();
            // The plain spelling already has its account and its company row from the save above.
            // The other two get theirs here, the company row copied from it, and each of the three
            // then gets one right.
            if (g != rut.nome) {
                ASSERT_TRUE(execBound(q, "INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 1, 0)", {g}).ok());
                ASSERT_TRUE(execBound(q, "INSERT INTO UserDatabases (LoginName, Db_Name) SELECT ?, Db_Name FROM UserDatabases WHERE LoginName::text = ?",
                                      {g, rut.nome})
                                .ok());
            }
            ASSERT_TRUE(execBound(q, "INSERT INTO Acessos (Utilizador, Chave, Empresa, Value) VALUES (?, 'WMarvolen', ?, 0)", {g, emp1}).ok());
        }
        // Counts account, company and rights rows for one exact spelling. The value is bound, so
        // that the tab or the U+FEFF reaches the server unchanged. It uses EXPECT because ASSERT
        // does not compile in a function that returns a value.
        const auto linhas = [&](const QString &g) {
            QSqlQuery q = root.query();
            EXPECT_TRUE(execBound(q, "SELECT (SELECT count(*) FROM UserManagement WHERE LoginName::text = ?) || ' ' || "
                                     "(SELECT count(*) FROM UserDatabases WHERE LoginName::text = ?) || ' ' || "
                                     "(SELECT count(*) FROM Acessos WHERE Utilizador::text = ?)",
                                  {g, g, g})
                            .ok());
            return q.next() ? q.value(0).toString() : QString();
        };
        QPointer<frmUtilizadores> f = new frmUtilizadores;
        f->show();
        QStringList mostrados;
        for (int r = 0; r < f->lvwUtilizadores->rowCount(); ++r) mostrados << f->lvwUtilizadores->rows()->text(r, 0);
        // Each shown form must occur exactly once. If two spellings were shown alike, the count
        // would be 2 and an administrator could not tell which one he is deleting.
        for (const QString &g : grafias) EXPECT_EQ(mostrados.count(ContaDoLogin::Mostra(g)), 1) << mostrados.join(" | ").toStdString();
        if (escolha == 0) TestShots::guarda(f, "user-list-lookalikes");
        const QString escolhida = grafias[escolha];
        // The texts were collected row by row, so the position in that list is the row number.
        f->lvwUtilizadores->setSelectedRow(int(mostrados.indexOf(ContaDoLogin::Mostra(escolhida))));
        messages.clear();
        messages.answerDelete(true);
        f->cmdEliminar->click();
        EXPECT_EQ(messages.texts(), QStringList{"Eliminar o Utilizador " + ContaDoLogin::Mostra(escolhida)});
        for (const QString &g : grafias) {
            SCOPED_TRACE(ContaDoLogin::Mostra(g).toStdString());
            // The chosen spelling has lost its three rows and the others keep one of each. A
            // delete that trimmed the login, or compared it loosely, would show up here as zeros
            // for its neighbours.
            EXPECT_EQ(linhas(g), g == escolhida ? "0 0 0" : "1 1 1");
        }
        // Holds in the round that deletes the plain spelling as well, although the role bears
        // exactly that name: two other accounts still stand for it.
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(rut.nome)), "1");
        EXPECT_EQ(membro(rut.nome, emp1), "true");
        delete f.data();
        // Put back as the program keeps them, for the next choice.
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        // Removes the two accounts that are left. After the second there is none for this login,
        // and the role has to go with it.
        for (const QString &g : grafias)
            if (g != escolhida) {
                ASSERT_TRUE(ContasUtilizadores::Elimina(cn, g).ok());
            }
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(rut.nome)), "0");
        TestDb::exec(root, {"DELETE FROM Acessos"});
    }
}

// The refusals must come from the database. This connection sends its statements directly, past
// the forms and their checks, with nothing but the rights of an ordinary login.
TEST_F(UserMaintenance, AWorkingUsersConnectionCannotChangeAnotherUsersAccount)
{
    Login rui{nome("rui")}, ana{nome("ana")};
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        ASSERT_TRUE(ContasUtilizadores::Grava(cn, {rui.nome, QString("Primeira#1x"), 0, 0, 0}, {emp1}).ok());
        ASSERT_TRUE(ContasUtilizadores::Grava(cn, {ana.nome, QString("Segunda#2y"), 0, 0, 0}, {emp1}).ok());
    }
    DbConnection root = cfg.open();
    TestDb::exec(root, {QStringLiteral("INSERT INTO Acessos (Utilizador, Chave, Empresa, Value) VALUES ('%1', 'WMarvolen', '%2', 0)").arg(ana.nome, emp1)});
    // The connection is rui's own, so the server judges these statements by his roles and not by
    // the administrator's.
    DbConnection r = comoUtilizador(rui.nome, "Primeira#1x");
    // No row of the accounts is a working user's to write, another's or the own.
    EXPECT_EQ(alteradas(r, QStringLiteral("UPDATE UserManagement SET AlteraPwd = 1 WHERE LoginName = '%1'").arg(ana.nome)), -1);
    // Three kinds of attempt: raising his own rights, damaging another's account or rights, and
    // calling the functions that drop logins and grant roles. The last two grants are for himself:
    // administrator, and the write role of company 2, which he has not been given.
    for (const QString &sql : {QStringLiteral("UPDATE UserManagement SET AdminTasks = 1 WHERE LoginName = '%1'").arg(rui.nome),
                               QStringLiteral("DELETE FROM UserManagement WHERE LoginName = '%1'").arg(ana.nome),
                               QStringLiteral("DELETE FROM UserDatabases WHERE LoginName = '%1'").arg(ana.nome),
                               QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES ('%1', '%2')").arg(rui.nome, emp2),
                               QStringLiteral("UPDATE Acessos SET Value = 1 WHERE Utilizador = '%1'").arg(ana.nome),
                               QStringLiteral("DELETE FROM Acessos WHERE Utilizador = '%1'").arg(ana.nome),
                               QStringLiteral("INSERT INTO Acessos (Utilizador, Chave, Empresa, Value) VALUES ('%1', 'WMarvolenX', '%2', 1)").arg(ana.nome, emp1),
                               QStringLiteral("SELECT marvolen.marvolen_elimina_login('%1')").arg(ana.nome),
                               QStringLiteral("SELECT marvolen.marvolen_concede_papel('%1', 'marvolen_admin', true)").arg(rui.nome),
                               QStringLiteral("SELECT marvolen.marvolen_concede_papel('%1', '%2', true)").arg(rui.nome, Papeis::Escrita(MainMod::ProductPrefix + emp2))}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_FALSE(falha(r, sql).isEmpty());
    }
    EXPECT_EQ(conta(ana.nome), QStringLiteral("0 0 0 %1").arg(emp1));
    EXPECT_EQ(conta(rui.nome), QStringLiteral("0 0 0 %1").arg(emp1));
    // Exactly one right in the table, ana's, still with the value 0: neither the update, the
    // delete nor the insert took effect.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(Utilizador || Value, ',') FROM Acessos")), ana.nome + "0");
    // Two answers in one text: rui has not joined company 2's role, and ana's login still exists.
    EXPECT_EQ(membro(rui.nome, emp2) + valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(ana.nome)), "false1");
}

// What a working user's open transaction holds of his own account (his password change, his first
// entry's copy of the rights, the idle limit off) stops an administrator's save, delete and rights
// copy of that account for the bound alone, in words that name whose session holds it.
TEST_F(UserMaintenance, AnAccountAUserKeepsOpenStopsAnAdministratorForTheBoundInWordsNamingHim)
{
    Login rui{nome("rui")};
    ASSERT_NO_FATAL_FAILURE(criaConta(rui.nome));
    DbConnection root = cfg.open();
    TestDb::exec(root, {QStringLiteral("INSERT INTO Acessos (Utilizador, Chave, Empresa, Value) VALUES ('%1', 'WMarvolen', '%2', 1)")
                            .arg(Acessos::UtilizadorBase, Acessos::EmpresaBase),
                        "DELETE FROM LogGeral"});
    // Each case pairs what the user's session keeps open with what the administrator then tries,
    // and the two names label a failure.
    struct Caso {
        const char *detentor, *accao;
        std::function<void(DbConnection &)> retem;
        std::function<Status(DbConnection &)> faz;
    };
    // Changes the server password and the stored hash, both inside the transaction the caller has
    // opened, so they stay uncommitted and their locks stay held.
    const auto mudaPassword = [&](DbConnection &cn) {
        ASSERT_TRUE(Papeis::MudaPassword(cn, rui.nome, QStringLiteral("Segunda#2x")).ok());
        TestDb::exec(cn, {"SELECT PasswordMudadaPropria('hash-novo')"});
    };
    const auto primeiraEntrada = [&](DbConnection &cn) {
        EXPECT_EQ(TestDb::scalar(cn, QStringLiteral("SELECT CopiaAcessosBase(session_user, '%1', true)").arg(emp1)), "feita");
    };
    // No password is passed, so the existing one is kept. Both flags are set to 1, which would
    // turn "0 1 0" into "1 1 0" if the refused save left a trace.
    const auto grava = [&](DbConnection &cn) { return ContasUtilizadores::Grava(cn, {rui.nome, std::nullopt, 1, 1, 0, Utilizadores::Conta::Gravacao::Existente}, {}); };
    const auto elimina = [&](DbConnection &cn) { return ContasUtilizadores::Elimina(cn, rui.nome); };
    // Brings the copy's result down to a plain status, so that all three actions can be run and
    // judged the same way.
    const auto copia = [&](DbConnection &cn) -> Status {
        const Result<Acessos::Copia> c = Acessos::CopiaBase(cn, rui.nome, emp1, false);
        return c ? Status{} : Status(c.error());
    };
    const Caso casos[] = {
        {"his own password change", "the account's save", mudaPassword, grava},
        {"his own password change", "the account's delete", mudaPassword, elimina},
        {"his first entry's copy of the rights", "the rights window's copy", primeiraEntrada, copia},
        {"his first entry's copy of the rights", "the account's delete", primeiraEntrada, elimina},
    };
    // 55P03 is PostgreSQL's code for a lock that could not be obtained in time. The login goes
    // into the text twice.
    const QString recusa = u("[55P03] ") + ContaRetida::Texto.arg(ContaDoLogin::Mostra(rui.nome), ContaDoLogin::Mostra(rui.nome));
    // The bound is turned into milliseconds to match the timer.
    const qint64 limite = ContaRetida::Espera * 1000;
    // One administrator connection serves every case and the final round, so each refusal must
    // leave it in a usable state, with no failed transaction hanging on it.
    DbConnection adm;
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(adm));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.detentor) + ", " + c.accao);
        // The first password still opens the session after the cases that changed it, because each
        // change was rolled back.
        DbConnection detentor = comoUtilizador(rui.nome, "Primeira#1x");
        // With the idle limit off, the server will not end the waiting transaction by itself. The
        // administrator's own bound is then the one thing that can end the wait.
        TestDb::exec(detentor, {"SET idle_in_transaction_session_timeout = 0", "BEGIN"});
        ASSERT_NO_FATAL_FAILURE(c.retem(detentor));
        QElapsedTimer relogio;
        relogio.start();
        const Status s = c.faz(adm);
        const qint64 levou = relogio.elapsed();
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().text, recusa);
        // Up to 100 ms early is allowed for timer differences. The lower limit shows that the call
        // really waited instead of failing at once, the upper one that it gave up by itself.
        EXPECT_GE(levou, limite - 100);
        EXPECT_LT(levou, limite + 3000);
        // The locks go before the state is read, and the holder's own changes are undone, so what
        // is checked next is what the administrator's attempt left behind.
        TestDb::exec(detentor, {"ROLLBACK"});
        EXPECT_EQ(conta(rui.nome), "0 1 0") << "the account as it was";
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(rui.nome)), "1");
        // The user's copy was rolled back and the administrator's was refused, so no rights exist
        // from either side.
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM Acessos WHERE Utilizador = '%1'").arg(rui.nome)), "0");
        EXPECT_EQ(valor("SELECT count(*) FROM LogGeral"), "0");
    }
    // The holder gone, each lands.
    for (const std::function<Status(DbConnection &)> &faz : {std::function<Status(DbConnection &)>(copia), std::function<Status(DbConnection &)>(grava),
                                                              std::function<Status(DbConnection &)>(elimina)}) {
        const Status s = faz(adm);
        EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM UserManagement WHERE LoginName = '%1'").arg(rui.nome)), "0");
}

// Two administrators deleting an account each and a working user asking a key, while the
// companies' keys turns are held: the accounts' keys and rights lie in both companies the other way
// round, so each delete takes both companies' turns; taken in the order of their codes, one waits
// for the other and all land.
TEST_F(UserMaintenance, TwoAdministratorsDeletingAccountsAtOnceTakeTheCompaniesTurnsInOneOrder)
{
    // Deadlock is what this case is about. Two deletes that each hold one company's turn while
    // waiting for the other's would never finish, and the server would break one of them off with
    // an error.
    Login ana{nome("ana")}, bea{nome("bea")}, rui{nome("rui")}, outro{nome("admin2")};
    ASSERT_NO_FATAL_FAILURE(criaConta(ana.nome));
    ASSERT_NO_FATAL_FAILURE(criaConta(bea.nome));
    ASSERT_NO_FATAL_FAILURE(criaConta(rui.nome));
    // Company 1's database, opened to its role: where rui's key is for.
    TestDb::FreshDatabase base{"marvolen", TestDb::companyTemplate()};
    {
        DbConnection b = base.open();
        TestDb::exec(b, {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(base.name(), Papeis::Escrita(MainMod::ProductPrefix + emp1))});
    }
    DbConnection root = cfg.open();
    // The second administrator needs the same three things as the first: a server login, the
    // administrator role and an account row.
    ASSERT_TRUE(Papeis::CriaLogin(root, outro.nome, "Outro#2026x").ok());
    ASSERT_TRUE(Papeis::ConcedePapel(root, outro.nome, Papeis::Admin, true).ok());
    TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 1, 1)").arg(outro.nome)});
    // Rights in both companies for all three, so that each delete has rows to remove in both of
    // them.
    for (const QString &login : {ana.nome, bea.nome, rui.nome})
        for (const QString &codigo : {emp1, emp2}) TestLogins::daDireitos(root, login, codigo);
    // Each account's lent key in the other's company: its delete takes that company's turn first.
    TestDb::exec(root, {QStringLiteral("INSERT INTO ChavesEmpresa (Empresa, BaseDados, Login, Uso, Resumo, Ate) VALUES "
                                       "('%1', 'marvolen_nenhuma', '%2', 'condutores', 'r1', 4102444800), "
                                       "('%3', 'marvolen_nenhuma', '%4', 'condutores', 'r2', 4102444800)")
                            .arg(emp2, ana.nome, emp1, bea.nome),
                        QStringLiteral("INSERT INTO VezesChavesEmpresa (Empresa) VALUES ('%1'), ('%2') ON CONFLICT DO NOTHING").arg(emp1, emp2)});
    // Both companies' turns held while the two deletes start: they then go on at the same moment.
    DbConnection vez = cfg.open();
    // The row locks stay held until the COMMIT below, which makes all three threads queue up
    // instead of running one after the other by chance.
    TestDb::exec(vez, {"BEGIN", QStringLiteral("SELECT 1 FROM VezesChavesEmpresa WHERE Empresa IN ('%1', '%2') FOR UPDATE").arg(emp1, emp2)});
    // Both start as errors, so that a thread that ends without a result counts as a failure.
    Status primeiro = Error{}, segundo = Error{};
    // Each thread opens its own connection, since a Qt database connection may be used just in the
    // thread that made it.
    std::thread a([&] {
        DbConnection cn = comoUtilizador(admin.nome, "Admin#2026x");
        primeiro = ContasUtilizadores::Elimina(cn, ana.nome);
    });
    std::thread b([&] {
        DbConnection cn = comoUtilizador(outro.nome, "Outro#2026x");
        segundo = ContasUtilizadores::Elimina(cn, bea.nome);
    });
    Result<QString> chave = Error{};
    // The user's request needs company 1's turn as well, and so competes with both deletes.
    std::thread c([&] {
        DbConnection cn = comoUtilizador(rui.nome, "Primeira#1x");
        chave = Execucao::valorUnico(cn, QStringLiteral("SELECT ChaveEmpresa(?, ?, 'condutores')"), {emp1, base.name()});
    });
    // Waits until all three sessions stand in a lock wait. The outcome is kept and checked after
    // the joins, because leaving the function with a thread still running would end the whole
    // program.
    const bool esperam = TestWait::until([&] {
        return valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename IN ('%1', '%2', '%3') AND wait_event_type = 'Lock'")
                         .arg(admin.nome, outro.nome, rui.nome)) == u"3";
    });
    // Lets go of both turns at once, so that the three waiting sessions set off together.
    TestDb::exec(vez, {"COMMIT"});
    a.join();
    b.join();
    c.join();
    EXPECT_TRUE(esperam) << "both deletes and the key waited for the turns";
    // If the deletes took the turns in different orders, one of these would carry the server's
    // deadlock error.
    EXPECT_TRUE(primeiro.ok()) << primeiro.error().text.toStdString();
    EXPECT_TRUE(segundo.ok()) << segundo.error().text.toStdString();
    ASSERT_TRUE(chave.ok()) << chave.error().text.toStdString();
    EXPECT_EQ(chave->size(), 72);
    EXPECT_EQ(valor(QStringLiteral("SELECT (SELECT count(*) FROM UserManagement WHERE LoginName IN ('%1', '%2')) || ' ' || "
                                   "(SELECT count(*) FROM Acessos WHERE Utilizador IN ('%1', '%2')) || ' ' || "
                                   "(SELECT count(*) FROM ChavesEmpresa WHERE Login IN ('%1', '%2'))")
                      .arg(ana.nome, bea.nome)),
              "0 0 0");
}

} // namespace

namespace {

// Another administrator's session on its own thread and connection: it stores `sql` in a
// transaction, says so, and commits `ms` later, so that a save of this thread that starts meanwhile
// runs into it.
class OutraSessao {
public:
    // Starts the session and returns once its insert is in place but not yet committed. The values
    // are captured by copy, as the thread may outlive the arguments.
    OutraSessao(const QString &base, const QString &sql, int ms)
        : m_fio([this, base, sql, ms] {
              // Opened inside the thread, because the connection has to belong to the thread that
              // uses it.
              DbConnection cn = TestDb::open(base);
              TestDb::exec(cn, {QStringLiteral("BEGIN"), sql});
              // Given after the insert and before the pause, so that whoever created the object
              // continues while the row is still uncommitted.
              m_feito.release();
              QThread::msleep(ms);
              TestDb::exec(cn, {QStringLiteral("COMMIT")});
          })
    {
        m_feito.acquire();
    }
    // Waits for the commit, so once the object's block is left the other session's row is visible
    // to every later check.
    ~OutraSessao() { m_fio.join(); }

private:
    // Declared before the thread on purpose. Members are built in this order, and the thread uses
    // the semaphore as soon as it starts.
    QSemaphore m_feito;
    std::thread m_fio;
};

} // namespace

TEST_F(UserMaintenance, AnAccountStoredMeanwhileByAnotherSessionIsADuplicateAndOverwritesNothing)
{
    Login ana{nome("ana")};
    QPointer<frmCriaUtilizador> f = editor(QString(), 0);
    f->txtLogin->setText(ana.nome);
    f->txtPassword->setText("Frota#2026");
    f->txtPasswordC->setText("Frota#2026");
    {
        // The other account is not committed when this editor asks whether the name is free.
        OutraSessao outra(cfg.name(), QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 0)").arg(ana.nome),
                          1500);
        // The click has 1500 ms in which to run into the open transaction. It waits there for the
        // commit and then gets the duplicate, after its own earlier lookup had found the name
        // free.
        f->cmdOK->click();
    }
    EXPECT_EQ(messages.texts(), QStringList{u("Utilizador já existente!")});
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    // What was typed stays, and the cursor returns to the login, the field that has to change.
    EXPECT_EQ(f->txtLogin->text(), ana.nome);
    EXPECT_EQ(f->txtPassword->text(), "Frota#2026");
    EXPECT_EQ(f->focusWidget(), f->txtLogin);
    // The flags are those of the other session, with AlteraPwd still NULL. An overwrite by this
    // editor would have filled it in.
    EXPECT_EQ(conta(ana.nome), "0 0") << "the other session's account as it stored it";
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(ana.nome)), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM LogGeral"), "0");
}

TEST_F(UserMaintenance, AnAccountDeletedMeanwhileIsToldAndNeverWrittenBack)
{
    Login rui{nome("rui")};
    ASSERT_NO_FATAL_FAILURE(criaConta(rui.nome));
    QPointer<frmCriaUtilizador> f = editor(rui.nome, -1);
    EXPECT_FALSE(f->txtLogin->isEnabled());
    EXPECT_EQ(f->focusWidget(), f->txtPassword) << "the first field of mode A";
    // Gives the save something to write, and a server role to grant that must not be granted.
    f->chkAdmin->setChecked(true);
    DbConnection root = cfg.open();
    // Only the row goes, behind the open editor's back. The server login stays, so the role check
    // below still has a login to ask about.
    TestDb::exec(root, {QStringLiteral("DELETE FROM UserManagement WHERE LoginName = '%1'").arg(rui.nome), "DELETE FROM LogGeral"});
    f->cmdOK->click();
    // The save must notice that its update found no row. Inserting one instead would bring a
    // deleted account back.
    EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo foi Eliminado por Outro Utilizador !")});
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->chkAdmin->isChecked());
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM UserManagement WHERE LoginName = '%1'").arg(rui.nome)), "0");
    // A login without an account must not end up as an administrator on the server.
    EXPECT_EQ(valor(QStringLiteral("SELECT pg_has_role('%1', 'marvolen_admin', 'MEMBER')").arg(rui.nome)), "false");
    EXPECT_EQ(valor("SELECT count(*) FROM LogGeral"), "0");

    // Opened again on the account that is gone: told, nothing shown.
    messages.clear();
    // Made on the stack and not through editor(), which expects a window that becomes visible.
    // This one must not open.
    frmCriaUtilizador g;
    g.defineRegisto(QStringLiteral("A"));
    g.defineLogin(rui.nome);
    EXPECT_EQ(g.executa(), JanelaEditor::Resultado::NaoAberto);
    // The wording differs slightly in its capitals from the message on saving, so the two places
    // can be told apart.
    EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo Foi Eliminado por outro Utilizador !")});
}

} // namespace FicheiroUserMaintenanceTest

