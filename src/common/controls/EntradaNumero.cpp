/*
 * Builds the entry box of a numeric field and keeps its length limit, its settings and the refusal
 * of too large a number. The number itself lives in the derived class, reached through mostra and
 * zera. Its key handling asks cabe first and then passaAJanela, as Valor does.
 */
#include "common/controls/EntradaNumero.h"

#include "core/Messages.h"

#include <QKeyEvent>
#include <QLineEdit>

EntradaNumero::EntradaNumero(QWidget *parent) : ControloEntrada(parent)
{
    defineZeroSubstituivel();
    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("Text1"));
    m_txt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    defineEntrada(m_txt);
    setMinimumHeight(alturaMinima());
}

QSize EntradaNumero::sizeHint() const
{
    return QSize(m_txt->fontMetrics().horizontalAdvance(QStringLiteral("0,000,000.00")) + 12,
                 std::max(alturaMinima(), m_txt->sizeHint().height()));
}

void EntradaNumero::resizeEvent(QResizeEvent *) { m_txt->setGeometry(rect()); }

void EntradaNumero::setComprimento(int n) { m_comprimento = n; }

// Comprimento limits typing only: a value shown by the control is never cut to it.
bool EntradaNumero::cabe() const
{
    // Selected characters do not count, since the typed one replaces them: at a limit of 10, a
    // full text with 3 selected counts 7 and takes a key.
    return m_comprimento <= 0 || m_txt->text().size() - m_txt->selectedText().size() < m_comprimento;
}

void EntradaNumero::setDecimais(int n)
{
    m_decimais = n;
    mostra();
}

void EntradaNumero::setSeparador(const QString &s)
{
    m_separador = s;
    mostra();
}

bool EntradaNumero::Locked() const { return m_txt->isReadOnly(); }
void EntradaNumero::setLocked(bool v) { m_txt->setReadOnly(v); }
void EntradaNumero::SelCtrl() { m_txt->selectAll(); }

void EntradaNumero::transborda(const QString &maximo)
{
    Msg::box(QStringLiteral("Número demasiado Grande !\no Máximo é ") + maximo, Msg::Buttons::Ok);
    m_txt->setText(QStringLiteral("0"));
    zera();
    passaFoco();
}

bool EntradaNumero::passaAJanela(int code)
{
    // The window's handler changes tecla by reference. Returning false lets the box handle the
    // untouched key itself, which Backspace needs; true means the key is used up.
    int tecla = code;
    emit KeyPress(tecla);
    if (substituiZero(tecla)) return true;
    if (tecla == code) return false;
    if (tecla != 0) m_txt->insert(QString(QChar(tecla)));
    return true;
}
