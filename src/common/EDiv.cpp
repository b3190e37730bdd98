/*
 * Defines the one shared `EDiv` object and gives it a timed wait, simulated key strokes and a
 * beep. A key stroke is looked up in a table that turns the Windows code into a Qt key and its
 * text, then delivered as a press and a release to whichever widget has the focus. Nothing is kept
 * between calls, so each key stands alone.
 */
#include "common/EDiv.h"

#include "core/NumerosErro.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

CEDiv EDiv;

void CEDiv::Espera(qint16 NSec)
{
    if (NSec <= 0) return;
    // A local loop that keeps painting and timers alive; clicks and keys wait, so no handler
    // of the waiting window runs again inside the wait.
    QEventLoop loop;
    // The longest wait, 32767 seconds, is 32,767,000 ms and fits an int. The timer can fire only
    // once the loop below is running, so the quit is not lost.
    QTimer::singleShot(int(NSec) * 1000, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

namespace {

// The Windows virtual keys the program sends, as Qt keys and the text they type.
std::optional<std::pair<int, QString>> qtKey(int vk)
{
    if (vk >= 0x30 && vk <= 0x39) return std::pair<int, QString>(vk, QString(QChar(vk)));
    // Letters share their codes with Qt, but the text is lower case because no Shift is held: 0x41
    // gives Qt::Key_A with "a".
    if (vk >= 0x41 && vk <= 0x5A) return std::pair<int, QString>(vk, QString(QChar(vk)).toLower());
    // Function keys are offset from F1: 116 gives Qt::Key_F1 + 4, which is F5.
    if (vk >= 112 && vk <= 123) return std::pair<int, QString>(Qt::Key_F1 + (vk - 112), QString());
    switch (vk) {
    case 8: return std::pair<int, QString>(Qt::Key_Backspace, QStringLiteral("\b"));
    case 9: return std::pair<int, QString>(Qt::Key_Tab, QStringLiteral("\t"));
    case 13: return std::pair<int, QString>(Qt::Key_Return, QStringLiteral("\r"));
    case 16: return std::pair<int, QString>(Qt::Key_Shift, QString());
    case 17: return std::pair<int, QString>(Qt::Key_Control, QString());
    case 18: return std::pair<int, QString>(Qt::Key_Alt, QString());
    case 27: return std::pair<int, QString>(Qt::Key_Escape, QStringLiteral("\x1b"));
    case 32: return std::pair<int, QString>(Qt::Key_Space, QStringLiteral(" "));
    case 33: return std::pair<int, QString>(Qt::Key_PageUp, QString());
    case 34: return std::pair<int, QString>(Qt::Key_PageDown, QString());
    case 35: return std::pair<int, QString>(Qt::Key_End, QString());
    case 36: return std::pair<int, QString>(Qt::Key_Home, QString());
    case 37: return std::pair<int, QString>(Qt::Key_Left, QString());
    case 38: return std::pair<int, QString>(Qt::Key_Up, QString());
    case 39: return std::pair<int, QString>(Qt::Key_Right, QString());
    case 40: return std::pair<int, QString>(Qt::Key_Down, QString());
    case 45: return std::pair<int, QString>(Qt::Key_Insert, QString());
    case 46: return std::pair<int, QString>(Qt::Key_Delete, QString());
    }
    return std::nullopt;
}

} // namespace

Status CEDiv::MandaTeclas(int Key)
{
    if (Key < 0 || Key > 255)
        return Error(ErrorBox::ArgumentoInvalido, QStringLiteral("MandaTeclas: a tecla %1 está fora do intervalo 0-255").arg(Key)).at();
    const auto k = qtKey(Key);
    if (!k) return Error(ErrorBox::ArgumentoInvalido, QStringLiteral("MandaTeclas: a tecla %1 não tem tecla correspondente").arg(Key)).at();
    QWidget *target = QApplication::focusWidget();
    // Without a focus widget the key is dropped and the call still succeeds.
    if (!target) return {};
    // Sending 16 (Shift) first does not change a later letter, since every event carries
    // NoModifier.
    QKeyEvent press(QEvent::KeyPress, k->first, Qt::NoModifier, k->second);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k->first, Qt::NoModifier, k->second);
    // sendEvent returns after the handlers have run, and the press may have moved the focus or
    // destroyed `target`. The focus is therefore read again, and `target` must not be used from
    // here on.
    if (QWidget *now = QApplication::focusWidget()) QApplication::sendEvent(now, &release);
    return {};
}

void CEDiv::Bip(int, int) { QApplication::beep(); }
