#include "common/controls/Decimal.h"

#include "common/EDiv.h"

#include "core/MainMod.h"
#include "core/NumerosRegionais.h"
#include "core/Regional.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

namespace {

// Adds one unit in the last place of a string of digits.
QString maisUm(QString digitos)
{
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (digitos[i] != u'9') {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return digitos;
        }
        digitos[i] = u'0';
    }
    return u'1' + digitos;
}

// Separators missing from the context are read from the program's regional settings.
void separadoresEmFalta()
{
    if (!MainMod::SeparadorMilhares.isEmpty() && !MainMod::SeparadorDecimal.isEmpty()) return;
    MainMod::SeparadorDecimal = MainMod::LeDefinicao(MainMod::DefDecimal);
    MainMod::SeparadorMilhares = MainMod::LeDefinicao(MainMod::DefMilhares);
    MainMod::Agrupamento = MainMod::LeDefinicao(MainMod::DefAgrupamento);
}

} // namespace

QString Decimal::arredonda(double v, int casas, bool metadeParaCima)
{
    if (!std::isfinite(v)) return QStringLiteral("0");
    casas = std::max(casas, 0);
    // The shortest text that reads back as the same double: 2.125 stays 2.125, 0.1 is 0.1.
    QString t = QString::number(std::fabs(v), 'f', QLocale::FloatingPointShortest);
    const bool negativo = v < 0;
    const qsizetype ponto = t.indexOf(u'.');
    QString inteiro = ponto < 0 ? t : t.left(ponto);
    QString fraccao = ponto < 0 ? QString() : t.mid(ponto + 1);
    if (fraccao.size() > casas) {
        const QChar seguinte = fraccao[casas];
        const bool restoZero = fraccao.mid(casas + 1).count(u'0') == fraccao.size() - casas - 1;
        QString digitos = inteiro + fraccao.left(casas);
        bool sobe;
        if (seguinte > u'5' || (seguinte == u'5' && !restoZero)) sobe = true;
        else if (seguinte < u'5') sobe = false;
        else if (metadeParaCima) sobe = !negativo;
        else sobe = (digitos.back().unicode() - u'0') % 2 != 0;
        if (sobe) digitos = maisUm(digitos);
        inteiro = digitos.left(digitos.size() - casas);
        fraccao = digitos.right(casas);
    }
    while (fraccao.endsWith(u'0')) fraccao.chop(1);
    QString r = inteiro.isEmpty() ? QStringLiteral("0") : inteiro;
    if (!fraccao.isEmpty()) r += u'.' + fraccao;
    if (negativo && r != u"0") r.prepend(u'-');
    return r;
}

Decimal::Decimal(QWidget *parent) : EntradaNumero(parent)
{
    setObjectName(QStringLiteral("Decimal"));
    m_txt->installEventFilter(this);
    connect(m_txt, &QLineEdit::textEdited, this, &Decimal::editado);
    mostra();
}

double Decimal::valor() const { return arredonda(m_valor, m_decimais, m_decimais <= 0).toDouble(); }

void Decimal::setValor(double v)
{
    m_valor = v;
    mostra();
}

void Decimal::mostra()
{
    NumerosRegionais::usa("Decimal::mostra");
    separadoresEmFalta();
    QString t = arredonda(m_valor, std::max(8, m_decimais), false);
    t.replace(u'.', MainMod::SeparadorDecimal.isEmpty() ? QStringLiteral(".") : MainMod::SeparadorDecimal);
    m_txt->setText(t);
    m_texto = t;
    m_aceite = t;
}

bool Decimal::validaAoSair()
{
    mostra();
    return true;
}

void Decimal::aoEntrar()
{
    m_teclado = false;
    if (!MainMod::SeparadorMilhares.isEmpty() && MainMod::SeparadorMilhares != MainMod::SeparadorDecimal)
        m_txt->setText(m_txt->text().remove(MainMod::SeparadorMilhares));
    m_aceite = m_txt->text();
}

bool Decimal::leTexto()
{
    if (EDiv.StrToSng(m_txt->text()) > 922337180385280.0f) {
        transborda(QStringLiteral("922,337,203,685,477"));
        return false;
    }
    m_valor = EDiv.StrToDbl(m_txt->text());
    return true;
}

// A value that came in by the mouse (paste, drop) is a number written as text, read as every one
// is, and shown in the field's own form (the regional decimal, no grouping); a refused one leaves
// what the field held.
void Decimal::editado(const QString &texto)
{
    if (m_teclado) return; // typed: filtered as it came, read when the key is released
    const Result<QString> lido = leColado(m_txt, m_aceite, texto, QChar());
    if (!lido) return;
    QString t = *lido;
    t.replace(u'.', MainMod::SeparadorDecimal.isEmpty() ? QStringLiteral(".") : MainMod::SeparadorDecimal);
    if (t != texto) m_txt->setText(t);
    m_aceite = t;
    leTexto();
}

void Decimal::recusa()
{
    m_txt->setFocus(Qt::OtherFocusReason);
    if (!EDiv.MandaTeclas(35)) m_txt->end(false);
    EDiv.Bip(0, 0);
}

bool Decimal::teclaPremida(QKeyEvent *k)
{
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
        int codigo = k->key(), shift = int(k->modifiers() & Qt::ShiftModifier ? 1 : 0);
        emit KeyDown(codigo, shift);
        m_txt->selectAll();
        return false;
    }
    const int code = codigoDe(k);
    if (code == 0) return false;
    const QString dec = MainMod::SeparadorDecimal.isEmpty() ? QStringLiteral(".") : MainMod::SeparadorDecimal;
    const QString c = QString(QChar(code));
    if (!m_txt->text().contains(dec) && Comprimento() > 0 && m_txt->text().size() > Comprimento() && c != u".") {
        recusa();
        return true;
    }
    if (code == 13) {
        mostra();
        emit Enter();
        int copia = 13;
        emit KeyPress(copia);
        return false;
    }
    if (code == 8) {
        substituiZero(code);
        return false;
    }
    if (c == dec || c == u".") {
        substituiZero(code);
        // Typed before the separator the text holds, the caret moves past it.
        const qsizetype sep = m_txt->text().indexOf(dec);
        const bool tudo = m_txt->selectedText().size() == m_txt->text().size();
        if (sep >= 0 && !tudo && m_txt->cursorPosition() <= sep) {
            m_txt->setCursorPosition(int(sep + dec.size()));
            return true;
        }
        // A second point, in the fraction, is dropped, as the amount field drops it.
        if (sep >= 0 && !tudo) return true;
        if (!cabe()) return true;
        // "." is the point in every number field: where the thousands are grouped by it, the
        // text takes the regional separator in its place, so that it reads as typed.
        if (c == dec) return false;
        m_txt->insert(dec);
        return true;
    }
    if ((QChar(code).isDigit() && code < 128) || c == u"-") {
        if (!cabe()) return true;
        return substituiZero(code);
    }
    recusa();
    return true;
}

bool Decimal::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == m_txt) {
        if (e->type() == QEvent::KeyPress) {
            m_teclado = true;
            if (teclaPremida(static_cast<QKeyEvent *>(e))) return true;
        }
        if (e->type() == QEvent::KeyRelease) {
            m_teclado = false;
            if (m_txt->hasFocus()) {
                auto *k = static_cast<QKeyEvent *>(e);
                if (leTexto()) {
                    int codigo = k->key(), shift = int(k->modifiers() & Qt::ShiftModifier ? 1 : 0);
                    emit KeyUp(codigo, shift);
                }
                m_aceite = m_txt->text();
            }
        }
        // Every click in the box selects its whole text again.
        if (e->type() == QEvent::MouseButtonRelease) m_txt->selectAll();
    }
    return EntradaNumero::eventFilter(obj, e);
}
