#include "common/controls/ControloEntrada.h"

#include "ui/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QTimer>

namespace {

// The window whose field has just refused a focus move: the click that moved the focus must
// not press the button it landed on. Cleared as soon as the event loop turns.
QPointer<QWidget> g_recusou;

class EngoleClique : public QObject {
public:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (!g_recusou) return false;
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick &&
            e->type() != QEvent::MouseButtonRelease)
            return false;
        auto *w = qobject_cast<QWidget *>(obj);
        if (!w || w->window() != g_recusou) return false;
        // The release also goes, so that no button sees half a click.
        if (e->type() == QEvent::MouseButtonRelease) g_recusou.clear();
        return true;
    }
};

void instalaEngoleClique()
{
    static QPointer<EngoleClique> filtro;
    if (filtro) return;
    filtro = new EngoleClique;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}

// The Windows system colours the designs use, by index.
QColor corDeSistema(int indice)
{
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

ControloEntrada::ControloEntrada(QWidget *parent) : QWidget(parent) { instalaEngoleClique(); }

QColor ControloEntrada::cor(qint32 valor)
{
    const quint32 v = quint32(valor);
    if (v & 0x80000000u) return corDeSistema(int(v & 0xFF));
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

qint32 ControloEntrada::valorDeCor(const QColor &c) { return qint32(c.red() | (c.green() << 8) | (c.blue() << 16)); }

bool ControloEntrada::causaValidacao(const QWidget *destino)
{
    if (!destino) return false;
    const QVariant v = destino->property("CausesValidation");
    if (v.isValid()) return v.toBool();
    if (const auto *b = qobject_cast<const QAbstractButton *>(destino)) {
        const QString nome = destino->objectName();
        if (nome.compare(QLatin1String("cmdCancelar"), Qt::CaseInsensitive) == 0 ||
            nome.compare(QLatin1String("cmdFechar"), Qt::CaseInsensitive) == 0)
            return false;
        const QString texto = b->text();
        if (texto == QStringLiteral("&Cancelar") || texto == QStringLiteral("&Fechar")) return false;
    }
    return true;
}

// A drop-down list paints its text and face with the button roles, a text box with the text ones.
qint32 ControloEntrada::ForeCor() const { return valorDeCor(m_entrada->palette().color(m_entrada->foregroundRole())); }
qint32 ControloEntrada::BackCor() const
{
    return valorDeCor(m_entrada->palette().color(qobject_cast<QLineEdit *>(m_entrada) ? QPalette::Base : QPalette::Button));
}

void ControloEntrada::setForeCor(qint32 c)
{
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
    fonteMudou();
}

void ControloEntrada::defineEntrada(QWidget *entrada)
{
    m_entrada = entrada;
    setFocusProxy(entrada);
    entrada->installEventFilter(this);
    const QVariant tag = property("Tag");
    if (tag.isValid()) entrada->setProperty("Tag", tag);
}

int ControloEntrada::alturaMinima() const { return Twips::paraPixelsY(315, this); }

void ControloEntrada::setAcesso(bool v)
{
    m_acesso = v;
    // Neither clicks nor the focus reach the parts; their look does not change.
    setAttribute(Qt::WA_TransparentForMouseEvents, !v);
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!v) {
            if (!w->property("marvolenFoco").isValid()) w->setProperty("marvolenFoco", int(w->focusPolicy()));
            w->setFocusPolicy(Qt::NoFocus);
        } else if (const QVariant f = w->property("marvolenFoco"); f.isValid()) {
            w->setFocusPolicy(Qt::FocusPolicy(f.toInt()));
            w->setProperty("marvolenFoco", QVariant());
        }
    }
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
        if (e->type() == QEvent::FocusOut) {
            saiu(static_cast<QFocusEvent *>(e)->reason());
        } else if (e->type() == QEvent::FocusIn && !m_aPassar) {
            aoEntrar();
            // After the event that brought the focus: a click would otherwise put the caret
            // over the selection.
            QPointer<QWidget> w = m_entrada;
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
    QWidget *novo = QApplication::focusWidget();
    if (novo && (novo == this || isAncestorOf(novo))) return;
    if (!novo || !causaValidacao(novo) || !isVisible()) {
        aoSair();
        emit LostFocus();
        return;
    }
    bool cancelar = !validaAoSair();
    if (!cancelar) emit Validate(cancelar);
    if (cancelar) {
        m_entrada->setFocus(Qt::OtherFocusReason);
        g_recusou = window();
        QTimer::singleShot(0, qApp, [] { g_recusou.clear(); });
        return;
    }
    aoSair();
    emit LostFocus();
}

void ControloEntrada::passaFoco()
{
    if (m_aPassar) return;
    m_aPassar = true;
    validaAoSair();
    aoSair();
    aoEntrar();
    m_aPassar = false;
    if (m_entrada && m_entrada->isEnabled()) {
        m_entrada->setFocus(Qt::OtherFocusReason);
        if (auto *le = qobject_cast<QLineEdit *>(m_entrada)) le->selectAll();
    }
}
