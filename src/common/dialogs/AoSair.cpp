#include "common/dialogs/AoSair.h"

#include "common/EDiv.h"
#include "common/SaidaDeCampo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace AoSair {

namespace {
class Filtro : public QObject {
public:
    Filtro(QLineEdit *caixa, std::function<bool()> valida) : QObject(caixa), m_caixa(caixa), m_valida(std::move(valida)) {}
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (obj == m_caixa && e->type() == SaidaDeCampo::tipo()) {
            // A button pressed while the focus stays in the box: checked as if it were left.
            auto *pedido = static_cast<SaidaDeCampo *>(e);
            pedido->accept();
            if (!m_aVerificar && m_caixa->isVisible() && !verificado()) pedido->recusa();
            return true;
        }
        if (obj != m_caixa || e->type() != QEvent::FocusOut || m_aVerificar) return false;
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        QWidget *nova = QApplication::focusWidget();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !nova ||
            nova->window() != m_caixa->window() || !SaidaDeCampo::causaValidacao(nova) || !m_caixa->isVisible())
            return false;
        // The click that moved the focus does not press what it landed on.
        if (!verificado()) SaidaDeCampo::recusouFoco(m_caixa->window());
        return false;
    }

private:
    // False when the box refused what it holds; the focus is back in it, its text selected.
    bool verificado()
    {
        m_aVerificar = true;
        const bool ok = m_valida();
        if (!ok) EDiv.Sel(m_caixa);
        m_aVerificar = false;
        return ok;
    }

    QLineEdit *m_caixa;
    std::function<bool()> m_valida;
    bool m_aVerificar = false;
};
} // namespace

void verifica(QLineEdit *caixa, std::function<bool()> valida)
{
    SaidaDeCampo::vigia();
    caixa->installEventFilter(new Filtro(caixa, std::move(valida)));
}

} // namespace AoSair
