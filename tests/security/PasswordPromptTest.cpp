// The password prompt: what each entry point returns after "&Validar Password" and "&Fechar",
// the exact check against an expected password, and the clipboard emptied on every change.
#include "security/frmPassword.h"
#include "support/GlobalState.h"
#include "support/Text.h"

#include "common/dialogs/Modal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>


namespace FicheiroPasswordPromptTest {

namespace {

// Tests of the two static entry points queue what the user does and then make the call; the queued
// action runs on the prompt once it opens, and the return values are checked after the call comes
// back. The action therefore has to end the prompt itself, or the call would go on waiting.
// Message boxes are collected in `messages`, which the tests count to tell a refusal from an
// acceptance. The clipboard test shows the form directly instead, with no call to wait for.
class PasswordPrompt : public TestState::Test {
protected:
    // Runs `act` on the prompt once it is up.
    static void quando(const std::function<void(frmPassword *)> &act)
    {
        // The cast is unchecked, so the next dialog to open must be a frmPassword. `act` is
        // captured by copy because it runs after this method has returned.
        Modal::quandoAbrir([act](QDialog *d) { act(static_cast<frmPassword *>(d)); });
    }
};

TEST_F(PasswordPrompt, ComRetornoGivesTheTextOrTellsThatTheUserGaveUp)
{
    // Starts as true so that the check for false below proves the call wrote it.
    bool fechou = true;
    quando([](frmPassword *d) {
        EXPECT_EQ(d->windowTitle(), u("    "));
        EXPECT_EQ(d->lblMensagem->text(), u("Introduza a password de protecção do ficheiro de segurança."));
        EXPECT_EQ(d->txtPassword->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        QTest::keyClicks(d->txtPassword, u("Abc 1"));
        // Escape rejects a QDialog by default; here it must do nothing, while Return validates
        // like the button.
        QTest::keyClick(d->txtPassword, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible()) << "only the two buttons end the prompt";
        QTest::keyClick(d->txtPassword, Qt::Key_Return);
    });
    EXPECT_EQ(frmPassword::PasswordComRetorno(u("Introduza a password de protecção do ficheiro de segurança."), fechou),
              u("Abc 1"));
    EXPECT_FALSE(fechou);

    quando([](frmPassword *d) {
        EXPECT_TRUE(d->txtPassword->text().isEmpty()) << "each call starts with an empty box";
        d->cmdValidar->click();
    });
    EXPECT_EQ(frmPassword::PasswordComRetorno(u("m"), fechou), QString());
    EXPECT_FALSE(fechou) << "an empty box validated is no giving up";

    quando([](frmPassword *d) {
        d->txtPassword->setText(u("typed"));
        d->cmdFechar->click();
    });
    // The text is empty here as after an empty validation, so only `fechou` tells the two apart.
    EXPECT_EQ(frmPassword::PasswordComRetorno(u("m"), fechou), QString());
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(messages.entries.isEmpty());
}

// Texts that differ from the expected one only in case or by a blank are refused, with the
// prompt left open; the identical text goes through.
TEST_F(PasswordPrompt, PasswordInsistsOnTheExpectedTextExactly)
{
    quando([](frmPassword *d) {
        for (const QString &t : {u("segredo"), u(" Segredo"), u("Segredo "), QString()}) {
            d->txtPassword->setText(t);
            d->cmdValidar->click();
            EXPECT_TRUE(d->isVisible()) << t.toStdString();
            EXPECT_EQ(d->focusWidget(), d->txtPassword);
        }
        d->txtPassword->setText(u("Segredo"));
        d->cmdValidar->click();
    });
    EXPECT_EQ(frmPassword::Password(u("m"), u("Segredo"), true), u("Segredo"));
    // Four refused texts give four messages; the fifth, identical one adds none.
    ASSERT_EQ(messages.entries.size(), 4);
    for (const auto &e : messages.entries) {
        EXPECT_EQ(e.text, u("Password Inválida!"));
        EXPECT_EQ(e.icon, Msg::Icon::Exclamation);
    }
}

TEST_F(PasswordPrompt, ABlankExpectedPasswordAcceptsAnything)
{
    for (const QString &t : {QString(), u("qualquer")}) {
        quando([t](frmPassword *d) {
            d->txtPassword->setText(t);
            d->cmdValidar->click();
        });
        // Three blanks as the expected text count as no password to compare with, and the typed
        // text comes back unchanged.
        EXPECT_EQ(frmPassword::Password(u("m"), u("   "), true), t);
    }
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(PasswordPrompt, FecharReturnsTheEmptyMarkOnlyWhenAsked)
{
    for (bool pede : {true, false}) {
        quando([](frmPassword *d) {
            d->txtPassword->setText(u("abc"));
            d->cmdFechar->click();
        });
        // The typed "abc" is dropped either way, without being checked against "Segredo".
        EXPECT_EQ(frmPassword::Password(u("m"), u("Segredo"), pede), pede ? u("<*VAZIO*>") : QString());
    }
}

TEST_F(PasswordPrompt, APastedPasswordLeavesTheClipboardEmpty)
{
    frmPassword d;
    d.show();
    QGuiApplication::clipboard()->setText(u("colado"));
    d.txtPassword->setFocus();
    d.txtPassword->paste();
    // The text must reach the box before the clipboard is emptied, or the paste would be lost.
    EXPECT_EQ(d.txtPassword->text(), u("colado"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

} // namespace

} // namespace FicheiroPasswordPromptTest

