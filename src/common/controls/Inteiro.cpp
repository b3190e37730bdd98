/*
 * Edits a whole number held twice: as the text, and as m_posicao, the value the buttons and arrow
 * keys step from. Typing changes only the text; definePosicao writes both, and validaAoSair brings
 * the position up to the text on leaving. Keys pass teclaPremida before they reach the box, while
 * pasted or dropped text arrives in editado, and m_teclado tells the two apart. During editing the
 * upper limit is checked when a key is released or a paste is taken; the lower one waits for
 * leaving, so with Minimo 10 the 1 of 15 can be typed.
 */
#include "common/controls/Inteiro.h"
#include "common/controls/SobeDesce.h"

#include "common/EDiv.h"
#include "common/TextoInterno.h"

#include "core/Messages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

Inteiro::Inteiro(QWidget *parent) : ControloEntrada(parent)
{
    m_txt = new QLineEdit(QStringLiteral("0"), this);
    m_txt->setObjectName(QStringLiteral("Text1"));
    m_txt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_botoes = new SobeDesce(this);
    m_botoes->setObjectName(QStringLiteral("UpDown1"));
    m_txt->installEventFilter(this);
    connect(m_txt, &QLineEdit::textEdited, this, &Inteiro::editado);
    defineEntrada(m_txt);
    defineZeroSubstituivel();
    setMinimumHeight(alturaMinima());
    connect(m_botoes, &SobeDesce::sobe, this, [this] {
        if (m_posicao < m_maximo) definePosicao(m_posicao + 1);
        passaFoco();
    });
    connect(m_botoes, &SobeDesce::desce, this, [this] {
        if (m_posicao > m_minimo) definePosicao(m_posicao - 1);
        passaFoco();
    });
}

QSize Inteiro::sizeHint() const
{
    return QSize(m_txt->fontMetrics().horizontalAdvance(QStringLiteral("-000000")) + 12 + SobeDesce::largura(this),
                 std::max(alturaMinima(), m_txt->sizeHint().height()));
}

void Inteiro::resizeEvent(QResizeEvent *) { SobeDesce::dispoe(this, m_txt, m_botoes); }

// The leading number of the text: sign and digits; 0 for none.
double Inteiro::lido() const { return EDivTexto::valorInicial(m_txt->text()); }

int Inteiro::valor() const
{
    const double r = std::nearbyint(lido()); // halves to even
    return r >= -32768 && r <= 32767 ? int(r) : 0;
}

void Inteiro::escreve(int n)
{
    m_txt->setText(QString::number(n));
    // setText does not raise textEdited, so the accepted text is recorded here; otherwise a
    // refused paste would bring back an older number.
    m_aceite = m_txt->text();
}

// A value that came in by the mouse (paste, drop) is a number written as text, read as every one
// is; a whole one is written plainly, anything else is refused and the field keeps what it held.
void Inteiro::editado(const QString &texto)
{
    // Typed characters were filtered one by one in teclaPremida, and their limit check waits for
    // the key release.
    if (m_teclado) {
        m_aceite = texto;
        return;
    }
    const Result<QString> lido = leColado(m_txt, m_aceite, texto, QChar(), true);
    if (!lido) return;
    if (*lido != texto) m_txt->setText(*lido);
    m_aceite = *lido;
    verificaMaximo();
}

void Inteiro::verificaMaximo()
{
    if (lido() <= m_maximo) return;
    Msg::box(QStringLiteral("Número demasiado Grande !\no Máximo é ") + QString::number(m_maximo), Msg::Buttons::Ok);
    escreve(m_maximo);
    passaFoco();
}

void Inteiro::definePosicao(int p)
{
    // Change goes out last, when text and position already agree. With the same position the text
    // is still rewritten, which replaces whatever was typed, but no signal follows.
    const bool mudou = p != m_posicao;
    m_posicao = p;
    escreve(p);
    if (mudou) emit Change();
}

void Inteiro::setValor(int v)
{
    // With Maximo 5 and Minimo 10, a 7 goes to 5 and then to 10.
    if (v > m_maximo) v = m_maximo;
    if (v < m_minimo) v = m_minimo;
    definePosicao(v);
}

void Inteiro::setMaximo(int m)
{
    if (lido() > m) escreve(m);
    m_maximo = m;
}

void Inteiro::setMinimo(int m)
{
    if (lido() < m) escreve(m);
    m_minimo = m;
}

bool Inteiro::Locked() const { return m_txt->isReadOnly(); }

void Inteiro::setLocked(bool v)
{
    m_txt->setReadOnly(v);
    m_botoes->setEnabled(!v);
}


// The position follows the number typed; a number below the lower limit is told and raised.
bool Inteiro::validaAoSair()
{
    const double n = lido();
    const double r = std::nearbyint(n);
    // Converting a double outside the int range is undefined, so the bounds come first:
    // 99999999999 gives 2147483647.
    const int p = r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : int(r);
    if (p != m_posicao) {
        m_posicao = p;
        emit Change();
    }
    if (n < m_minimo) {
        Msg::box(QStringLiteral("Número demasiado Pequeno !\no Mínimo é ") + QString::number(m_minimo), Msg::Buttons::Ok);
        escreve(m_minimo);
    }
    return true; // corrected, never kept
}

void Inteiro::aoSair()
{
    // A Tab moves the focus on its press, and the release then goes to another widget, so the flag
    // is cleared here; left set, a later paste would pass as typed.
    m_teclado = false;
    if (lido() < m_minimo) escreve(m_minimo);
    if (lido() > m_maximo) escreve(m_maximo);
}

bool Inteiro::teclaPremida(QKeyEvent *k)
{
    if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) {
        const bool sobe = k->key() == Qt::Key_Up;
        if (sobe ? m_posicao < m_maximo : m_posicao > m_minimo) {
            definePosicao(m_posicao + (sobe ? 1 : -1));
            passaFoco();
        }
        return true;
    }
    const int code = codigoDe(k);
    if (code == 0 || code == 13 || code == 27) return false; // not a character: the keyboard convention and the dialog's buttons see it
    bool aceite;
    if (code == u'-') {
        // The minus replaces a full selection, so a minus already in the text does not matter
        // then.
        const bool tudo = m_txt->selectedText().size() == m_txt->text().size();
        aceite = tudo || !m_txt->text().contains(u'-');
    } else {
        // 8 is Backspace. isDigit also accepts the digits of other scripts; code < 128 keeps 0 to
        // 9.
        aceite = code == 8 || (QChar(code).isDigit() && code < 128);
    }
    if (aceite) {
        int tecla = code;
        emit KeyPress(tecla);
        if (substituiZero(tecla)) return true;
        if (tecla == code) return false;
        if (tecla != 0) m_txt->insert(QString(QChar(tecla)));
        return true;
    }
    if (!EDiv.MandaTeclas(35)) m_txt->end(false);
    passaFoco();
    return true;
}

bool Inteiro::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == m_txt) {
        if (e->type() == QEvent::KeyPress) {
            // Set before the box handles the key, because textEdited, and with it editado, fires
            // during that handling.
            m_teclado = true;
            if (teclaPremida(static_cast<QKeyEvent *>(e))) return true;
        }
        if (e->type() == QEvent::KeyRelease) {
            m_teclado = false;
            verificaMaximo();
        }
    }
    return ControloEntrada::eventFilter(obj, e);
}
