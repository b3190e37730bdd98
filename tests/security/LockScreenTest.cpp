// The lock screen: only the kept password, exactly as typed, unlocks; "&Fechar" unlocks only when
// the main window really closed.
#include "security/frmBloquear.h"
#include "support/GlobalState.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "core/MainMod.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>


namespace FicheiroLockScreenTest {

namespace {

// Works the lock window with simulated keys and clicks. There are two ways out: Enter with the
// password kept in MainMod, or cmdCancelar, which asks fechaPrincipal to close the main window and
// calls voltaAoLogin only if that succeeded. The tests check that everything else leaves the
// window up.
class LockScreen : public TestState::Test {
protected:
    void SetUp() override
    {
        MainMod::Servidor = u("srv01");
        MainMod::Utilizador = u("maria");
        MainMod::Password = u("Segredo#1");
        // The window is built together with the fixture, before SetUp runs, so the globals above
        // have to be set before it is shown.
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    void escreveEnter(const QString &texto)
    {
        // Typing adds to what the box already holds, so each try is exact only because the refusal
        // before it emptied the box.
        QTest::keyClicks(f.txtPassword, texto);
        QTest::keyClick(f.txtPassword, Qt::Key_Return);
    }
    frmBloquear f;
};

TEST_F(LockScreen, ShowsServerAndLoginDisabledAndIsModalWithoutCloseBox)
{
    EXPECT_EQ(f.windowTitle(), u("Programa Bloqueado!"));
    EXPECT_EQ(f.txtServer->text(), u("srv01"));
    EXPECT_EQ(f.txtLogin->text(), u("maria"));
    EXPECT_FALSE(f.txtServer->isEnabled());
    EXPECT_FALSE(f.txtLogin->isEnabled());
    EXPECT_EQ(f.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(f.isModal());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f.focusWidget(), f.txtPassword);
    TestShots::guarda(&f, u("frmBloquear"));
}

// Wrong texts: another case, a leading blank, empty. Each is refused, empties the box and keeps
// the lock.
TEST_F(LockScreen, OnlyTheExactPasswordUnlocks)
{
    const QStringList errados{u("segredo#1"), u("SEGREDO#1"), u(" Segredo#1"), QString()};
    for (const QString &t : errados) {
        escreveEnter(t);
        EXPECT_TRUE(f.isVisible()) << t.toStdString();
        EXPECT_TRUE(f.txtPassword->text().isEmpty());
        EXPECT_EQ(f.focusWidget(), f.txtPassword);
    }
    // One message for each wrong text, the empty one included.
    ASSERT_EQ(messages.entries.size(), errados.size());
    for (const auto &e : messages.entries) {
        EXPECT_EQ(e.text, u("Password Inválida !"));
        EXPECT_EQ(e.icon, Msg::Icon::Critical);
    }
    escreveEnter(u("Segredo#1"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(LockScreen, EscDoesNothing)
{
    // The right password is in the box, so an Esc taken as confirmation would unlock; by default
    // Esc also closes a QDialog, which would lift the lock.
    QTest::keyClicks(f.txtPassword, u("Segredo#1"));
    QTest::keyClick(f.txtPassword, Qt::Key_Escape);
    QTest::keyClick(f.cmdCancelar, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(LockScreen, FecharUnlocksOnlyWhenTheMainWindowCloses)
{
    bool fecha = false;
    int pedidos = 0, voltas = 0;
    // Captures by reference, so changing fecha later changes the answer to the second click.
    f.fechaPrincipal = [&] {
        ++pedidos;
        return fecha;
    };
    f.voltaAoLogin = [&] { ++voltas; };
    f.cmdCancelar->click();
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(f.isVisible()) << "a main window that refuses keeps the program locked";
    EXPECT_EQ(voltas, 0);
    fecha = true;
    f.cmdCancelar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(voltas, 1);
}

} // namespace

} // namespace FicheiroLockScreenTest

