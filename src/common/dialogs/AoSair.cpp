#include "common/dialogs/AoSair.h"

#include "common/EDiv.h"
#include "common/controls/ControloEntrada.h"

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
        if (obj != m_caixa || e->type() != QEvent::FocusOut || m_aVerificar) return false;
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        QWidget *nova = QApplication::focusWidget();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !nova ||
            nova->window() != m_caixa->window() || !ControloEntrada::causaValidacao(nova) || !m_caixa->isVisible())
            return false;
        m_aVerificar = true;
        if (!m_valida()) EDiv.Sel(m_caixa);
        m_aVerificar = false;
        return false;
    }

private:
    QLineEdit *m_caixa;
    std::function<bool()> m_valida;
    bool m_aVerificar = false;
};
} // namespace

void verifica(QLineEdit *caixa, std::function<bool()> valida) { caixa->installEventFilter(new Filtro(caixa, std::move(valida))); }

} // namespace AoSair
