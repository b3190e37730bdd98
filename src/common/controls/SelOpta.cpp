/*
 * Splits an option text into keys and captions kept in two parallel lists, with the combo entry at
 * the same index. Chave and Texto look up the current index there, so the three must be filled
 * together. SelClick follows the combo's index and skips -1, the state with nothing selected.
 */
#include "common/controls/SelOpta.h"

#include "core/NumerosErro.h"

#include <QComboBox>
#include <QSignalBlocker>

SelOpta::SelOpta(QWidget *parent) : ListaEscolha(parent)
{
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) emit SelClick();
    });
}

Status SelOpta::setLista(const QString &texto)
{
    // Stored before the checks, so Lista gives back even a refused text; one that is too long
    // leaves the old entries standing.
    m_lista = texto;
    if (texto.size() > 32767)
        return Error(ErrorBox::Overflow, QStringLiteral("Lista de opções com mais de 32767 caracteres")).at();
    m_chaves.clear();
    m_captions.clear();
    // Built quietly; only the selection of the first entry raises SelClick.
    QSignalBlocker calado(m_combo);
    m_combo->clear();
    if (texto.isEmpty()) return {};
    if (!texto.contains(u';'))
        return Error(ErrorBox::ValorPropriedadeInvalido, QStringLiteral("Lista de opções sem nenhuma entrada terminada por \";\"")).at();
    const QStringList entradas = texto.split(u';');
    // Text after the last ";" is no entry.
    for (qsizetype i = 0; i + 1 < entradas.size(); ++i) {
        const QString &e = entradas[i];
        // The first colon divides: "1:a:b" has the key 1 and the caption a:b.
        const qsizetype dp = e.indexOf(u':');
        if (dp < 0) {
            m_combo->setCurrentIndex(-1);
            return Error(ErrorBox::ArgumentoInvalido, QStringLiteral("Entrada da lista de opções sem \":\": %1").arg(e)).at();
        }
        m_chaves.append(e.left(dp));
        m_captions.append(e.mid(dp + 1));
        m_combo->addItem(e.mid(dp + 1));
    }
    // Adding to an empty combo selects its first entry, silently here. Going back to -1 makes the
    // selection of 0 below a real change, so SelClick fires once the signals are unblocked.
    m_combo->setCurrentIndex(-1);
    calado.unblock();
    m_combo->setCurrentIndex(0);
    return {};
}

QString SelOpta::Chave() const
{
    const int i = m_combo->currentIndex();
    return i >= 0 && i < m_chaves.size() ? m_chaves[i] : QString();
}

void SelOpta::setChave(const QString &chave)
{
    m_found = false;
    int alvo = 0;
    for (qsizetype i = 0; i < m_chaves.size(); ++i)
        if (m_chaves[i].toUpper() == chave.toUpper()) {
            m_found = true;
            alvo = int(i);
            break;
        }
    // SelClick follows only when the index really changes; choosing the current entry again is
    // silent.
    if (!m_chaves.isEmpty()) m_combo->setCurrentIndex(alvo);
}

QString SelOpta::Texto() const
{
    const int i = m_combo->currentIndex();
    return i >= 0 && i < m_captions.size() ? m_captions[i] : QString();
}
