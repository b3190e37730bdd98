/*
 * Gives the input controls one common life around an inner entry widget, which takes the focus for
 * them and is watched through an event filter. When the entry loses the focus, or a button asks
 * leave to act, the control's own check runs first and listeners of Validate second; either can
 * refuse, which puts the focus back in the entry. An accepted leave runs aoSair and then emits
 * LostFocus, while each arrival runs aoEntrar and entrou before the text is selected. The flag
 * m_aPassar marks the control's own re-entry, during which focus events start none of this.
 */
#include "common/controls/ControloEntrada.h"

#include "common/SaidaDeCampo.h"

#include "core/Messages.h"
#include "core/Regional.h"

#include "ui/Twips.h"

#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace {

// The Windows system colours the designs use, by index.
QColor corDeSistema(int indice)
{
    // The palette is read at each call, so a changed theme shows at the next one. An index without
    // a case gets the window colour.
    const QPalette p = QApplication::palette();
    switch (indice) {
    case 5: return p.color(QPalette::Base);          // window background
    case 8: return p.color(QPalette::Text);          // window text
    case 15: return p.color(QPalette::Button);       // button face
    case 18: return p.color(QPalette::ButtonText);   // button text
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 17: return p.color(QPalette::Disabled, QPalette::Text);
    default: return p.color(QPalette::Window);
    }
}

} // namespace

ControloEntrada::ControloEntrada(QWidget *parent) : QWidget(parent) { SaidaDeCampo::vigia(); }

// 0x80000005 has the high bit set and gives system colour 5, the text box background; 0x000000FF
// gives pure red, since red sits in the low byte. The conversion to unsigned keeps the shifts and
// the high-bit test free of the sign.
QColor ControloEntrada::cor(qint32 valor)
{
    const quint32 v = quint32(valor);
    if (v & 0x80000000u) return corDeSistema(int(v & 0xFF));
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The result is always a plain RGB value: a system colour set through setForeCor or setBackCor is
// read back as the colour it stood for, not as its index. Transparency is dropped.
qint32 ControloEntrada::valorDeCor(const QColor &c) { return qint32(c.red() | (c.green() << 8) | (c.blue() << 16)); }

QString ControloEntrada::legenda() const
{
    for (const QLabel *l : window()->findChildren<QLabel *>())
        if (l->buddy() && (l->buddy() == this || l->buddy() == m_entrada)) {
            QString t = l->text().remove(u'&').trimmed();
            // Trimming after each cut lets mixed endings go one by one: "&Total . :" loses its
            // "&", then the colon, the blank and the dot, leaving "Total".
            while (!t.isEmpty() && (t.endsWith(u':') || t.endsWith(u'.') || t.endsWith(u'-') || t.endsWith(u'>')))
                t = t.chopped(1).trimmed();
            return t;
        }
    return QString();
}

Result<QString> ControloEntrada::colado(QLineEdit *caixa, const QString &antes, const QString &depois, QChar ponto, const QString &campo,
                                        bool inteiro)
{
    Result<QString> lido = MainMod::LeColado(antes, depois, ponto, campo);
    if (lido && inteiro) {
        // "12.00" leaves "00" after the point, empty once the zeros go, so the answer is "12";
        // "12.50" leaves "5" and is refused. A text without a point passes unchanged.
        if (lido->section(u'.', 1).remove(u'0').isEmpty()) lido = lido->section(u'.', 0, 0);
        else lido = MainMod::EscritoInvalido(depois, campo);
    }
    if (!lido) {
        // The old text goes back before the message opens, so the box already holds it while the
        // user reads. setText does not emit textEdited, so a handler of that signal is not called
        // again by this correction.
        caixa->setText(antes);
        caixa->end(false);
        Msg::box(lido.error().text, Msg::Buttons::Ok);
    }
    return lido;
}

Result<QString> ControloEntrada::leColado(QLineEdit *caixa, const QString &antes, const QString &depois, QChar ponto, bool inteiro) const
{
    return colado(caixa, antes, depois, ponto, legenda(), inteiro);
}

// A drop-down list paints its text and face with the button roles, a text box with the text ones.
qint32 ControloEntrada::ForeCor() const { return valorDeCor(m_entrada->palette().color(m_entrada->foregroundRole())); }
qint32 ControloEntrada::BackCor() const
{
    return valorDeCor(m_entrada->palette().color(qobject_cast<QLineEdit *>(m_entrada) ? QPalette::Base : QPalette::Button));
}

void ControloEntrada::setForeCor(qint32 c)
{
    // The colour goes to both roles because a text box and a drop-down list paint with different
    // ones; ForeCor and BackCor read back the role that applies. The rest of the palette is kept.
    QPalette p = m_entrada->palette();
    p.setColor(QPalette::Text, cor(c));
    p.setColor(QPalette::ButtonText, cor(c));
    m_entrada->setPalette(p);
}

void ControloEntrada::setBackCor(qint32 c)
{
    QPalette p = m_entrada->palette();
    p.setColor(QPalette::Base, cor(c));
    p.setColor(QPalette::Button, cor(c));
    m_entrada->setPalette(p);
}

QFont ControloEntrada::Fonte() const { return m_entrada->font(); }

void ControloEntrada::setFonte(const QFont &f)
{
    m_entrada->setFont(f);
    // Called once the new font is in place, so that an override can measure with it.
    fonteMudou();
}

// A derived control calls this in its constructor, before the colours, the font or the focus are
// used, as those methods go straight to m_entrada. A Tag set earlier is copied here; later changes
// reach the entry through event().
void ControloEntrada::defineEntrada(QWidget *entrada)
{
    m_entrada = entrada;
    setFocusProxy(entrada);
    entrada->installEventFilter(this);
    const QVariant tag = property("Tag");
    if (tag.isValid()) entrada->setProperty("Tag", tag);
}

// At 96 dots per inch 315 twips come to 21 pixels (315 / 1440 × 96).
int ControloEntrada::alturaMinima() const { return Twips::paraPixelsY(315, this); }

void ControloEntrada::setAcesso(bool v)
{
    m_acesso = v;
    // Neither clicks nor the focus reach the parts; their look does not change.
    setAttribute(Qt::WA_TransparentForMouseEvents, !v);
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!v) {
            // The focus policy is saved only when none is saved yet. Otherwise a second
            // setAcesso(false) would store NoFocus as the original policy, and switching access on
            // again would leave the parts out of reach.
            if (!w->property("marvolenFoco").isValid()) w->setProperty("marvolenFoco", int(w->focusPolicy()));
            w->setFocusPolicy(Qt::NoFocus);
        } else if (const QVariant f = w->property("marvolenFoco"); f.isValid()) {
            w->setFocusPolicy(Qt::FocusPolicy(f.toInt()));
            // An invalid QVariant removes the property, so the next switch-off saves the policy
            // afresh.
            w->setProperty("marvolenFoco", QVariant());
        }
    }
    // A policy of NoFocus does not take away a focus already held, so it is moved on by hand.
    if (!v && m_entrada && m_entrada->hasFocus()) focusNextChild();
}

bool ControloEntrada::event(QEvent *e)
{
    // The entry answers the keyboard convention with the control's own Tag.
    if (e->type() == QEvent::DynamicPropertyChange && m_entrada &&
        static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName() == "Tag")
        m_entrada->setProperty("Tag", property("Tag"));
    return QWidget::event(e);
}

bool ControloEntrada::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == m_entrada) {
        // The request arrives as an event sent to the entry. Accepting it says that a control
        // answered, whatever the answer; recusa() is what stops the button.
        if (e->type() == SaidaDeCampo::tipo()) {
            auto *pedido = static_cast<SaidaDeCampo *>(e);
            pedido->accept();
            if (!confirmaSaida(pedido->botao())) pedido->recusa();
            return true;
        }
        if (e->type() == QEvent::FocusOut) {
            saiu(static_cast<QFocusEvent *>(e)->reason());
        } else if (e->type() == QEvent::FocusIn && !m_aPassar) {
            aoEntrar();
            entrou();
            // After the event that brought the focus: a click would otherwise put the caret
            // over the selection.
            QPointer<QWidget> w = m_entrada;
            // The guarded pointer covers an entry destroyed before the timer fires, and the focus
            // test covers a focus that has already moved on, where selecting would mark text in a
            // field no longer in use.
            QTimer::singleShot(0, this, [w] {
                if (auto *le = qobject_cast<QLineEdit *>(w.data()); le && le->hasFocus()) le->selectAll();
            });
        }
    }
    return QWidget::eventFilter(obj, e);
}

void ControloEntrada::saiu(Qt::FocusReason reason)
{
    if (m_aPassar) return;
    // Another window came to the front (a message box, a menu): the field is not being left.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    // Qt has already recorded the new focus widget when it sends FocusOut, so this is where the
    // focus is going.
    QWidget *novo = QApplication::focusWidget();
    if (novo && (novo == this || isAncestorOf(novo))) return;
    // With no new focus widget, one that does not cause validation, or a hidden control, nothing
    // is checked, but the leave is still completed and announced.
    if (!novo || !SaidaDeCampo::causaValidacao(novo) || !isVisible()) {
        aoSair();
        emit LostFocus();
        return;
    }
    // Validate is emitted only for a text the control itself accepts, and a listener refuses by
    // setting the flag it receives.
    bool cancelar = !validaAoSair();
    if (!cancelar) emit Validate(cancelar);
    if (cancelar) {
        m_entrada->setFocus(Qt::OtherFocusReason);
        SaidaDeCampo::recusouFoco(window());
        return;
    }
    aoSair();
    emit LostFocus();
}

bool ControloEntrada::confirmaSaida(QWidget *botao)
{
    // A part of the control itself (the spin buttons) is no leave.
    if (m_aPassar || !isVisible() || (botao && isAncestorOf(botao))) return true;
    // The same checks in the same order as in saiu(), so a button pressed without moving the focus
    // meets the same rules as a real leave.
    bool cancelar = !validaAoSair();
    if (!cancelar) emit Validate(cancelar);
    if (cancelar) {
        m_entrada->setFocus(Qt::OtherFocusReason);
        return false;
    }
    aoSair();
    emit LostFocus();
    // The focus has stayed: the field is being edited again, as after a focus pass.
    if (m_entrada->hasFocus()) volta();
    return true;
}

void ControloEntrada::volta()
{
    // The flag covers aoEntrar only. It is down again before setFocus, so if the focus had moved
    // away, the FocusIn that follows runs aoEntrar and entrou once more; an override of aoEntrar
    // must therefore bear being repeated.
    m_aPassar = true;
    aoEntrar();
    m_aPassar = false;
    entrou();
    if (m_entrada && m_entrada->isEnabled()) {
        m_entrada->setFocus(Qt::OtherFocusReason);
        if (auto *le = qobject_cast<QLineEdit *>(m_entrada)) le->selectAll();
    }
}

void ControloEntrada::passaFoco()
{
    // Stops the recursion when the check or aoSair itself asks for a focus pass. The result of the
    // check is not used here, and neither Validate nor LostFocus is emitted.
    if (m_aPassar) return;
    m_aPassar = true;
    validaAoSair();
    aoSair();
    m_aPassar = false;
    volta();
}

namespace {

// A zero as a numeric field shows it ("0", "0.00", "0,00"), or what is left of it once a minus was typed.
bool mostraZero(const QString &texto)
{
    // Matches "-0,00" and also "" and "-", which is what may remain after editing; "05" does not
    // match.
    static const QRegularExpression zero(QStringLiteral("^-?0*([.,]0*)?$"));
    return zero.match(texto).hasMatch();
}

} // namespace

void ControloEntrada::entrou()
{
    const auto *le = qobject_cast<QLineEdit *>(m_entrada);
    // The pattern accepts an empty text too, so a "0" must really be there for the zero to be
    // replaceable.
    m_zeroMostrado = m_zeroSubstituivel && le && le->text().contains(u'0') && mostraZero(le->text());
}

bool ControloEntrada::substituiZero(int tecla)
{
    auto *le = qobject_cast<QLineEdit *>(m_entrada);
    // Worked out before the next line ends the turn. With "0,00" shown, typing 7 gives "7"; typing
    // "-" first keeps the turn, so "-0,00" followed by 7 becomes "-7".
    const bool aVez = m_zeroMostrado && le && mostraZero(le->text());
    if (tecla != u'-') m_zeroMostrado = false;
    if (!aVez || tecla > 127 || !QChar(tecla).isDigit()) return false;
    // A whole selection is replaced by the entry itself.
    if (le->hasSelectedText() && le->selectedText().size() == le->text().size()) return false;
    // A minus typed before the first digit stays.
    le->setText((le->text().startsWith(u'-') ? QStringLiteral("-") : QString()) + QChar(tecla));
    // setText clears the modified mark, but this change comes from the user's key.
    le->setModified(true);
    return true;
}

int ControloEntrada::codigoDe(const QKeyEvent *k)
{
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return 0;
    if (k->matches(QKeySequence::SelectAll)) return 0;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return 13;
    if (k->key() == Qt::Key_Escape) return 27;
    if (k->key() == Qt::Key_Backspace) return 8;
    // Keys with no text, such as the arrows, and characters that take two UTF-16 units count as
    // typing none.
    return k->text().size() == 1 ? k->text().at(0).unicode() : 0;
}
