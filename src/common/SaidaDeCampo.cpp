#include "common/SaidaDeCampo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>

namespace {

// The window whose field has just refused: the click under way must not press the button it
// landed on. Cleared as soon as the event loop turns.
QPointer<QWidget> g_recusou;

// The window a widget acts in: a top-level window or an MDI child, whose fields and buttons
// are apart from the main window's own.
const QWidget *janelaDoCampo(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<const QMdiSubWindow *>(p)) return p;
    return nullptr;
}

class VigiaBotoes : public QObject {
public:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return rato(obj, static_cast<QMouseEvent *>(e));
        case QEvent::Shortcut: {
            // An ambiguous mnemonic only moves the focus to the button: the field is left as usual.
            auto *b = qobject_cast<QAbstractButton *>(obj);
            return b && !static_cast<QShortcutEvent *>(e)->isAmbiguous() && !SaidaDeCampo::confirma(b);
        }
        default:
            return false;
        }
    }

private:
    static bool rato(QObject *obj, QMouseEvent *e)
    {
        auto *w = qobject_cast<QWidget *>(obj);
        if (!w) return false;
        if (g_recusou) {
            if (w->window() != g_recusou) return false;
            // The release goes too, so that no button sees half a click.
            if (e->type() == QEvent::MouseButtonRelease) g_recusou.clear();
            return true;
        }
        // A button that took the focus on the press has had the field's leave check already. The
        // second press of a double click presses the button too.
        auto *b = qobject_cast<QAbstractButton *>(w);
        if (e->type() == QEvent::MouseButtonRelease || e->button() != Qt::LeftButton || !b || !b->isEnabled() ||
            SaidaDeCampo::confirma(b))
            return false;
        SaidaDeCampo::recusouFoco(b->window());
        return true;
    }
};

} // namespace

SaidaDeCampo::SaidaDeCampo(QWidget *botao) : QEvent(tipo()), m_botao(botao) {}

QEvent::Type SaidaDeCampo::tipo()
{
    static const auto t = QEvent::Type(QEvent::registerEventType());
    return t;
}

bool SaidaDeCampo::causaValidacao(const QWidget *destino)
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

bool SaidaDeCampo::confirma(QWidget *botao)
{
    QWidget *foco = QApplication::focusWidget();
    if (!botao || !foco || foco == botao || janelaDoCampo(foco) != janelaDoCampo(botao) || !causaValidacao(botao))
        return true;
    // Asked of the focused widget and then of the controls it is a part of, until one answers.
    SaidaDeCampo pedido(botao);
    for (QWidget *w = foco; w && !w->isWindow(); w = w->parentWidget()) {
        pedido.ignore();
        QApplication::sendEvent(w, &pedido);
        if (pedido.isAccepted()) break;
    }
    return !pedido.recusada();
}

bool SaidaDeCampo::prime(QAbstractButton *botao)
{
    if (!botao || !botao->isVisible() || !botao->isEnabled() || !confirma(botao)) return false;
    botao->click();
    return true;
}

void SaidaDeCampo::recusouFoco(QWidget *janela)
{
    g_recusou = janela;
    QTimer::singleShot(0, qApp, [] { g_recusou.clear(); });
}

void SaidaDeCampo::vigia()
{
    static QPointer<VigiaBotoes> filtro;
    if (filtro || !qApp) return;
    filtro = new VigiaBotoes;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}
