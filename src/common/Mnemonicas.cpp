#include "common/Mnemonicas.h"

#include "common/SaidaDeCampo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace Mnemonicas {

namespace {

class PrimeiroNaFilha : public QObject {
public:
    explicit PrimeiroNaFilha(QMdiArea *area) : QObject(area), m_area(area) {}

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (e->type() == QEvent::KeyPress) {
            // The key press after an override this filter answered: already done.
            if (m_tecla == 0 || k->key() != m_tecla) return false;
            m_tecla = 0;
            return true;
        }
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || k->isAutoRepeat()) return false;
        QMdiSubWindow *sub = m_area ? m_area->activeSubWindow() : nullptr;
        auto *w = qobject_cast<QWidget *>(obj);
        if (!sub || !sub->widget() || !w || (w != sub && !sub->isAncestorOf(w))) return false;
        QPointer<QAbstractButton> b = botao(sub->widget(), QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(k->key()))));
        if (!b) return false;
        k->accept();
        m_tecla = k->key();
        // After the key's own events: the field's check and the button's action may open a modal
        // window. The field is asked as for any press that leaves the focus in it.
        QMetaObject::invokeMethod(b, [b] { if (b) SaidaDeCampo::prime(b); }, Qt::QueuedConnection);
        return true;
    }

private:
    QPointer<QMdiArea> m_area;
    int m_tecla = 0;
};

} // namespace

void primeiroNaFilha(QMdiArea *area)
{
    if (area) qApp->installEventFilter(new PrimeiroNaFilha(area));
}

QAbstractButton *botao(QWidget *janela, const QKeySequence &tecla)
{
    if (!janela || tecla.isEmpty()) return nullptr;
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == tecla) return b;
    return nullptr;
}

} // namespace Mnemonicas
