#include "common/controls/Valor.h"

#include "common/EDiv.h"

#include "core/Arredondamento.h"
#include "core/MainMod.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// The amount type's whole part: 922,337,203,685,477.
const Money Limite = Money::fromInt(922337203685477), LimiteNegativo = Money::fromInt(-922337203685477);

// The typed number ("-12.345678", "." as the point) in ten-thousandths: digits past the fourth
// decimal round halves up, as the field rounds what it shows (a plain reading of the text would
// round them half to even first, and "0.00025" would keep 0.0002). nullopt past 15 whole digits.
std::optional<Money> lidoDoTexto(const QString &n)
{
    const qsizetype ponto = n.indexOf(u'.');
    if (ponto < 0 || n.size() - ponto - 1 <= 4) return Money::parse(n);
    // Only the fifth decimal and whether any digit after it is not 0 decide the rounding.
    QString digitos = n.left(ponto) + n.mid(ponto + 1, 5);
    const bool alem = n.mid(ponto + 6).contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (alem) digitos += u'1';
    Arredondamento::i128 v = 0;
    int inteiros = 0;
    for (QChar c : digitos) {
        if (!c.isDigit()) continue;
        v = v * 10 + c.digitValue();
        if (v != 0 && ++inteiros > 15 + 5 + 1) return std::nullopt;
    }
    if (n.startsWith(u'-')) v = -v;
    const Arredondamento::i128 u = alem ? 100 : 10;
    const Arredondamento::i128 r = Arredondamento::metadeParaCima(v, u) / u;
    if (r > INT64_MAX || r < INT64_MIN) return std::nullopt;
    return Money::fromRaw(std::int64_t(r));
}

// The number the entry text begins with: a minus sign, digits, at most one "."; "" when none.
QString numeroInicial(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^-?[0-9]*(\\.[0-9]*)?"));
    return re.match(t).captured(0);
}

} // namespace

Valor::Valor(QWidget *parent) : EntradaNumero(parent)
{
    setObjectName(QStringLiteral("Valor"));
    m_txt->installEventFilter(this);
    connect(m_txt, &QLineEdit::textEdited, this, &Valor::editado);
    mostra();
}

int Valor::casas() const { return std::clamp(m_decimais, 0, 4); }

Money Valor::valor() const { return EDiv.ArredondaValSeCabe(m_valor, casas(), 1).value_or(m_valor); }

void Valor::setValor(Money v)
{
    m_valor = v;
    mostra();
}

void Valor::mostra()
{
    m_valor = EDiv.ArredondaValSeCabe(m_valor, casas(), 1).value_or(m_valor);
    m_txt->setText(EDiv.FDNum(m_valor, casas()));
    m_aceite = m_txt->text();
    m_editando = false;
}

void Valor::aoSair()
{
    m_teclado = false;
    mostra();
    emit evalLostFocus();
}

void Valor::aoEntrar()
{
    m_teclado = false;
    // The plain form: no grouping, "." as the point, the value's own decimals or zeros.
    QString t = m_valor.toString(); // "-1234.5600"
    const qsizetype ponto = t.indexOf(u'.');
    QString fraccao = t.mid(ponto + 1);
    while (fraccao.endsWith(u'0')) fraccao.chop(1);
    t = t.left(ponto);
    if (casas() > 0) t += u'.' + (fraccao.isEmpty() ? QString(casas(), u'0') : fraccao);
    m_txt->setText(t);
    m_aceite = t;
    m_editando = true;
}

void Valor::poeTeclas(const QString &teclas)
{
    m_txt->setText(teclas);
    leTexto();
    mostra();
}

bool Valor::leTexto()
{
    const QString n = numeroInicial(m_txt->text());
    if (n.isEmpty() || n == u"-" || n == u"." || n == u"-.") {
        m_valor = Money();
        return true;
    }
    const std::optional<Money> lido = lidoDoTexto(n.endsWith(u'.') ? n + u'0' : n);
    if (!lido || *lido > Limite || *lido < LimiteNegativo) {
        transborda(QStringLiteral("922,337,203,685,477.00"));
        return false;
    }
    m_valor = *lido;
    return true;
}

// A value that came in by the mouse (paste, drop) is a number written as text, read as every
// one is; what the field kept around it is its edit form, whose "." is the point.
void Valor::editado(const QString &texto)
{
    if (m_teclado) return; // typed: filtered as it came, read when the key is released
    const Result<QString> lido = leColado(m_txt, m_aceite, texto, m_editando ? QChar(u'.') : QChar());
    if (!lido) {
        leTexto();
        return;
    }
    if (*lido != texto) m_txt->setText(*lido);
    m_aceite = *lido;
    m_editando = true;
    leTexto();
}

bool Valor::teclaPremida(QKeyEvent *k)
{
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) m_txt->selectAll();
    const int code = codigoDe(k);
    if (code == 0 || m_txt->isReadOnly()) return false;
    const bool tudo = m_txt->hasSelectedText() && m_txt->selectedText().size() == m_txt->text().size();
    const QString dec = MainMod::SeparadorDecimal;
    const QString c = QString(QChar(code));
    if (code == u'\\') {
        emit ShowCalculadora();
        return true;
    }
    if (code != 8 && code != 13 && code != 27 && !cabe()) return true;
    if (c == u"." || (!dec.isEmpty() && c == dec)) {
        substituiZero(u'.');
        // The text holds its point: typed before it, the caret moves past it; in the fraction
        // the character is dropped.
        if (const qsizetype ponto = m_txt->text().indexOf(u'.'); ponto >= 0 && !tudo) {
            if (m_txt->cursorPosition() <= ponto) m_txt->setCursorPosition(int(ponto + 1));
            return true;
        }
        int tecla = u'.';
        emit KeyPress(tecla);
        if (tecla != 0) m_txt->insert(QString(QChar(tecla)));
        return true;
    }
    if (code == u'-') {
        if (m_txt->text().contains(u'-') && !tudo) return true;
        return passaAJanela(code);
    }
    if (code == 13 || code == 27) {
        mostra();
        return passaAJanela(code);
    }
    if ((QChar(code).isDigit() && code < 128) || code == 8) return passaAJanela(code);
    // Anything else (the thousands key too) is dropped with a beep, and the caret goes to the end.
    m_txt->setFocus(Qt::OtherFocusReason);
    if (!EDiv.MandaTeclas(35)) m_txt->end(false);
    EDiv.Bip(0, 0);
    return true;
}

bool Valor::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == m_txt && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        m_teclado = true;
        const bool comida = teclaPremida(k);
        int codigo = k->key(), shift = int(k->modifiers() & Qt::ShiftModifier ? 1 : 0);
        emit KeyDown(codigo, shift);
        if (comida) return true;
    } else if (obj == m_txt && e->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(e);
        const int tecla = k->key();
        m_teclado = false;
        bool ok = true;
        // After Enter or Esc the text is the shown form, which does not read back as typed.
        // nor after the Tab that left the field.
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter && tecla != Qt::Key_Escape && tecla != Qt::Key_Shift &&
            tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab && m_txt->hasFocus())
            ok = leTexto();
        m_aceite = m_txt->text();
        if (ok) {
            int codigo = tecla, shift = int(k->modifiers() & Qt::ShiftModifier ? 1 : 0);
            emit KeyUp(codigo, shift);
        }
    }
    return EntradaNumero::eventFilter(obj, e);
}
