// The own password changed from its window: each refusal leaves the account as it was, the
// current password is the server's to check, and a change is committed before its audit line.
#include "support/Logins.h"
#include "security/frmAlteraPassword.h"
#include "support/GlobalState.h"
#include "support/Shots.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "security/data/RegrasPassword.h"
#include "security/data/Utilizadores.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>


namespace FicheiroChangeOwnPasswordTest {

using TestDb::scalar;

namespace {

using TestLogins::Login;
using TestLogins::nome;

// Plays a person changing their own password through the real window, against a live server. SetUp
// works in three stages that must keep their order: as superuser it sets the password rules and
// makes an administrator, as that administrator it creates the account, and last it makes the
// session the account's own and opens the window. Each test then fills the boxes, clicks OK and
// judges the result by the recorded messages, by a fresh sign-in to the server and by the
// account's row.
class ChangeOwnPassword : public TestState::Test {
protected:
    TestDb::SharedConfig cfg;
    Login admin{nome("admin")};
    Login rui{nome("rui")};
    void SetUp() override
    {
        TestDb::useSuperuser();
        DbConnection root = cfg.open();
        // The 8 is the minimum length that the refusal of "fraca" (5 characters) quotes later;
        // "Segunda#2y" has 10 and passes.
        TestDb::exec(root, {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(cfg.name(), Papeis::Utilizadores),
                            "INSERT INTO Entidade (Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp, Pwd_Expira, "
                            "Pwd_ExpiraObriga) VALUES (8, 1, 0, 1, 0, 0, 0)"});
        ASSERT_TRUE(Papeis::CriaLogin(root, admin.nome, "Admin#2026x").ok());
        ASSERT_TRUE(Papeis::ConcedePapel(root, admin.nome, Papeis::Admin, true).ok());
        // The connection below is opened without naming a login, so these globals decide who
        // creates the account.
        MainMod::UID = admin.nome;
        MainMod::PWD = "Admin#2026x";
        {
            DbConnection cn;
            ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
            ASSERT_TRUE(MainMod::GravaUtilizador(cn, rui.nome, "Primeira#1x", 0, 1, 1));
        }
        // Dated back so that linha() can tell whether the date moved: an untouched row is not
        // later than 2020-01-01, a changed one is.
        TestDb::exec(root, {QStringLiteral("UPDATE UserManagement SET LastDtAlteraPass = '2020-01-01' WHERE LoginName = '%1'").arg(rui.nome)});
        // Creating the account may itself be logged; emptied here, the log count in linha() starts
        // from 0.
        TestDb::exec(root, {"DELETE FROM LogGeral"});
        // The session is rui's own.
        MainMod::UID = MainMod::Utilizador = MainMod::UtilizadorActivo = rui.nome;
        MainMod::PWD = MainMod::Password = "Primeira#1x";
        // Built only now, because the window shows the login of the session in force.
        f = new frmAlteraPassword;
        f->show();
    }
    // The window may already have freed itself after a successful change; the pointer is then null
    // and deleting null does nothing.
    void TearDown() override { delete f.data(); }
    void preenche(const QString &actual, const QString &nova, const QString &confirmacao)
    {
        f->txtPassword->setText(actual);
        f->txtNPass->setText(nova);
        f->txtCPass->setText(confirmacao);
    }
    // Tries the password on the server itself, so the answer does not depend on what the window or
    // the session believes.
    bool abre(const QString &password) { return TestLogins::abre(cfg.name(), rui.nome, password); }
    // Puts three facts in one text: the change flag, whether the date moved, and the number of log
    // rows. "1 false 0" is the untouched account, "0 true 1" a completed change with its one audit
    // line. It reads over a connection of its own, so it sees committed work only.
    QString linha()
    {
        DbConnection root = cfg.open();
        return scalar(root, QStringLiteral("SELECT AlteraPwd || ' ' || (LastDtAlteraPass > '2020-01-01') || ' ' || "
                                           "(SELECT count(*) FROM LogGeral) FROM UserManagement WHERE LoginName = '%1'")
                                .arg(rui.nome));
    }
    // Goes null by itself when the window is destroyed, which is how the tests ask whether it is
    // still there.
    QPointer<frmAlteraPassword> f;
};

TEST_F(ChangeOwnPassword, OpensWithTheSessionAndTheStrengthOfTheEmptyPassword)
{
    EXPECT_EQ(f->windowTitle(), u("Alterar Password"));
    EXPECT_EQ(f->lblServer->text(), MainMod::Servidor);
    EXPECT_EQ(f->lblLogin->text(), rui.nome);
    EXPECT_EQ(f->txtPassValidacao->text(), u("Fraca"));
    EXPECT_FALSE(f->lblDescPwd->text().isEmpty());
    EXPECT_EQ(f->txtNPass->maxLength(), 40);
    // No button is pressed: setting the text is enough for the strength to be judged again.
    f->txtNPass->setText(u("Segunda#2y"));
    EXPECT_EQ(f->txtPassValidacao->text(), u("Forte"));
    TestShots::guarda(f, u("frmAlteraPassword"));
}

// Each refusal: its message, its icon and title, where the focus goes; the account untouched.
TEST_F(ChangeOwnPassword, RefusalsLeaveTheAccountAsItWas)
{
    // An empty texto means the message is only searched for the minimum length, and an empty
    // titulo leaves the title unchecked.
    struct Caso {
        QString actual, nova, confirmacao, texto, titulo;
        Msg::Icon icone;
        // A pointer to member, so the table can name the expected box without a window at hand;
        // f->*c.foco applies it to the open one.
        QLineEdit *frmAlteraPassword::*foco;
    };
    // Each row fails on one point only. The two blanks against an empty confirmation must count as
    // equal, or the first row's message would come instead. The last row has the current password
    // wrong merely in the case of its first letter, so everything before the server's check
    // passes.
    const QList<Caso> casos{
        {u("Primeira#1x"), u("Segunda#2y"), u("Segunda#2z"), u("A nova password não condiz com a confirmação!"), {},
         Msg::Icon::Critical, &frmAlteraPassword::txtCPass},
        {u("Primeira#1x"), u("  "), QString(), u("A password não pode ser vazia !"), {}, Msg::Icon::None,
         &frmAlteraPassword::txtNPass},
        {u("Primeira#1x"), u("fraca"), u("fraca"), {}, u("Validação de Passwords:"), Msg::Icon::Exclamation,
         &frmAlteraPassword::txtPassword},
        {u("primeira#1x"), u("Segunda#2y"), u("Segunda#2y"), u("A password actual não é válida!"), {},
         Msg::Icon::Exclamation, &frmAlteraPassword::txtCPass},
    };
    for (const Caso &c : casos) {
        // The messages would otherwise pile up and the count of 1 would fail from the second case
        // on.
        messages.clear();
        preenche(c.actual, c.nova, c.confirmacao);
        f->cmdOK->click();
        ASSERT_TRUE(f) << c.texto.toStdString();
        EXPECT_TRUE(f->isVisible());
        ASSERT_EQ(messages.entries.size(), 1) << c.texto.toStdString();
        const auto &e = messages.entries[0];
        EXPECT_TRUE(c.texto.isEmpty() ? e.text.contains(u("comprimento mínimo de 8")) : e.text == c.texto)
            << e.text.toStdString();
        if (!c.titulo.isEmpty()) {
            EXPECT_EQ(e.title, c.titulo);
        }
        EXPECT_EQ(e.icon, c.icone) << c.texto.toStdString();
        EXPECT_EQ(f->focusWidget(), f->*c.foco) << c.texto.toStdString();
    }
    // One reading after the loop serves all four cases, since a change made by any of them would
    // still show here.
    EXPECT_EQ(linha(), u("1 false 0"));
    EXPECT_TRUE(abre(u("Primeira#1x")));
}

// Blanks around the new password pass the confirmation test and are kept.
TEST_F(ChangeOwnPassword, AChangeIsCommittedThenLoggedAndTheDialogCloses)
{
    preenche(u("Primeira#1x"), u(" Segunda#2y "), u("Segunda#2y"));
    f->cmdOK->click();
    // Closing only queues the deletion, and no event loop runs in the test to carry it out.
    // Delivering the queued deletions by hand lets the pointer go null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f) << "the dialog is freed on closing";
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Password actualizada com sucesso!\rIntroduza-a novamente para entrar na aplicação."));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Information);
    EXPECT_TRUE(abre(u(" Segunda#2y ")));
    EXPECT_FALSE(abre(u("Primeira#1x")));
    EXPECT_EQ(linha(), u("0 true 1"));
    DbConnection root = cfg.open();
    // The account's row holds a password value besides the server's own, and both must follow the
    // change, blanks included.
    EXPECT_TRUE(Passwords::confere(u(" Segunda#2y "),
                                   scalar(root, QStringLiteral("SELECT Password FROM UserManagement WHERE LoginName = '%1'").arg(rui.nome))));
    EXPECT_EQ(MainMod::PWD, u("Primeira#1x")) << "the session's credentials stay as they were";
}

TEST_F(ChangeOwnPassword, UnreadableRulesRefuseEveryNewPassword)
{
    // The window from SetUp was built while the rules could still be read, so it is replaced by
    // one built after the column is gone.
    delete f.data();
    DbConnection root = cfg.open();
    TestDb::exec(root, {"ALTER TABLE Entidade RENAME COLUMN Pwd_NumEsp TO Pwd_NumEsp_x"});
    f = new frmAlteraPassword;
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    // PostgreSQL folds unquoted names to lower case, hence the spelling in its error.
    EXPECT_TRUE(messages.entries[0].text.contains(u("pwd_numesp"))) << messages.entries[0].text.toStdString();
    f->show();
    // The same entries would succeed under readable rules, so the refusal can come only from their
    // absence.
    preenche(u("Primeira#1x"), u("Segunda#2y"), u("Segunda#2y"));
    f->cmdOK->click();
    ASSERT_TRUE(f);
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[1].title, u("Validação de Passwords:"));
    TestDb::exec(root, {"ALTER TABLE Entidade RENAME COLUMN Pwd_NumEsp_x TO Pwd_NumEsp"});
    EXPECT_EQ(linha(), u("1 false 0"));
}

} // namespace

} // namespace FicheiroChangeOwnPasswordTest

