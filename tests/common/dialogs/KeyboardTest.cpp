// The on-screen keyboard: dead keys, caps lock, the back key, the mask and the keypad-only size.
#include "Modal.h"
#include "support/GlobalState.h"
#include "support/Text.h"

#include "common/dialogs/frmTeclado.h"
#include "ui/Dialogo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>


namespace FicheiroKeyboardTest {

namespace {

// The dialog is a member and googletest builds a new fixture for each test, so text, caps lock and
// a waiting accent do not pass from one test to the next.
class Keyboard : public TestState::Test {
protected:
    frmTeclado dlg;
    // Clicks the keys in order, looked up by object name. The assertion for a missing key returns
    // from this helper only, so the caller still goes on to compare the text.
    void toca(const QStringList &teclas)
    {
        for (const QString &t : teclas) {
            QPushButton *b = dlg.tecla(t);
            ASSERT_NE(b, nullptr) << t.toStdString();
            b->click();
        }
    }
};

TEST_F(Keyboard, DeadKeysCapsLockAndBack)
{
    // `text` is the whole content expected after the keys. In the back case B, C, acute, back, A
    // gives "BA": one back both removes the C and drops the waiting accent, or the A would come
    // out as "Á".
    struct Case { const char *what; QStringList keys; bool caps; const char *text; };
    const Case cases[] = {
        {"acute then E", {"cmdAcentoDir", "cmdE"}, true, "É"},
        {"tilde then O", {"cmdTilo", "cmdO"}, true, "Õ"},
        {"tilde then E keeps E, clears the accent", {"cmdTilo", "cmdE", "cmdA"}, true, "EA"},
        {"second dead key replaces the first", {"cmdAcentoDir", "cmdAcentoEsq", "cmdA"}, true, "À"},
        {"back removes and cancels the accent", {"cmdB", "cmdC", "cmdAcentoDir", "cmdBack", "cmdA"}, true, "BA"},
        {"back on empty", {"cmdBack"}, true, ""},
        {"caps off: small letters and ç", {"cmdÇ", "cmdQ"}, false, "çq"},
        {"caps off: accented small vowel", {"cmdTilo", "cmdA", "cmdAcentoDir", "cmdE"}, false, "ãé"},
        {"digits, signs and space", {"cmd7", "cmdPonto", "cmd0", "cmdEspaco", "cmdEuro", "cmdBarraEsq"}, true, "7.0 €\\"},
    };
    for (const Case &c : cases) {
        // One dialog serves all the cases. Each expected text is complete, so prepara has to leave
        // an empty box: after "É" the second case must read "Õ", not "ÉÕ".
        dlg.prepara(false, false, QString());
        dlg.chkCapsLock->setChecked(c.caps);
        toca(c.keys);
        EXPECT_EQ(dlg.txtResultado->text(), u(c.text)) << c.what;
    }
}

TEST_F(Keyboard, CapsLockStartsOnAndGreen)
{
    EXPECT_TRUE(dlg.chkCapsLock->isChecked());
    EXPECT_EQ(dlg.chkCapsLock->palette().color(QPalette::Window), QColor(0, 255, 0));
    dlg.chkCapsLock->setChecked(false);
    EXPECT_NE(dlg.chkCapsLock->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(dlg.windowTitle(), u("Teclado"));
}

TEST_F(Keyboard, TakesAtMostAHundredCharacters)
{
    // The 101st press must change nothing. The letter is a capital because caps lock is on from
    // the start.
    for (int i = 0; i < 101; ++i) dlg.tecla(u("cmdX"))->click();
    EXPECT_EQ(dlg.txtResultado->text(), QString(100, u'X'));
}

TEST_F(Keyboard, PasswordModeMasksAndReturnsTheClearText)
{
    bool acted = false;
    // The action has to be queued before Teclado is called, because that call returns only when
    // the dialog has closed. `acted` shows that the checks inside really ran.
    Modal::quandoAbrir(
        [](QDialog *d) {
            auto *k = static_cast<frmTeclado *>(d);
            EXPECT_EQ(k->txtResultado->echoMode(), QLineEdit::Password);
            EXPECT_EQ(k->windowTitle(), u("= = P A S S W O R D = ="));
            k->tecla(u("cmdS"))->click();
            k->tecla(u("cmd1"))->click();
            k->cmdEnter->click();
        },
        &acted);
    // Password mode masks only the display: the caller receives the text as typed.
    EXPECT_EQ(frmTeclado::Teclado(true, false, u("= = P A S S W O R D = =")), u("S1"));
    EXPECT_TRUE(acted);
}

TEST_F(Keyboard, KeypadOnlyIsSmallAndEnterTypesIntoTheCallersBox)
{
    QLineEdit campo;
    bool acted = false;
    Modal::quandoAbrir(
        [](QDialog *d) {
            auto *k = static_cast<frmTeclado *>(d);
            EXPECT_EQ(k->size(), Dialogo::emPixels(k, 0, 0, frmTeclado::LarguraNumerico, frmTeclado::AlturaNumerico).size());
            // The key's parent is the panel that holds the letters, so testing its rectangle
            // covers the whole group and not just Q.
            EXPECT_FALSE(k->rect().intersects(k->tecla(u("cmdQ"))->parentWidget()->geometry()))
                << "the letter keys lie outside the window";
            EXPECT_TRUE(k->rect().contains(k->cmdEnter->geometry()));
            // Esc and the close box do not end it: only Enter does.
            QTest::keyClick(k, Qt::Key_Escape);
            k->close();
            EXPECT_TRUE(k->isVisible());
            for (const char *t : {"cmd1", "cmd2", "cmd3", "cmd4"}) k->tecla(u(t))->click();
            // The fifth digit comes from the real keyboard, the other four from clicks. Both go
            // into the same box, in order, which gives "12345".
            QTest::keyClick(k->txtResultado, Qt::Key_5);
            k->cmdEnter->click();
        },
        &acted);
    campo.setText(frmTeclado::Teclado(false, true, u("   ")));
    EXPECT_TRUE(acted);
    EXPECT_EQ(campo.text(), u("12345"));
}

} // namespace

} // namespace FicheiroKeyboardTest

