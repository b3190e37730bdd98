// Amounts to display text and back; small binary and Boolean conversions.
#include "common/EDiv.h"
#include "common/Arredondamento.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Regional.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

using namespace Arredondamento;

namespace {

// Size of a digit group: the first figure of the regional grouping; 0 groups nothing.
int grupo()
{
    const QString &g = MainMod::Agrupamento;
    return !g.isEmpty() && g[0].isDigit() ? g[0].digitValue() : 0;
}

// The digits of v, written backwards from `fim`; returns where they begin.
char16_t *digitos(i128 v, char16_t *fim)
{
    char16_t *p = fim;
    // Most amounts fit in 64 bits, where division is cheap.
    for (; v > i128(std::numeric_limits<quint64>::max()); v /= 10) *--p = char16_t(u'0' + int(v % 10));
    auto w = static_cast<quint64>(v);
    do {
        *--p = char16_t(u'0' + int(w % 10));
        w /= 10;
    } while (w > 0);
    return p;
}

// A rounded absolute amount with `decimais` decimals (zeros beyond the fourth) appended to
// `texto`: its room made once and the characters written in place, as every amount cell of a
// long list comes here.
void escreve(QString &texto, i128 absoluto, bool negativo, int decimais, QStringView smil, QStringView sdec)
{
    const i128 inteiro = absoluto / Inteiro;
    const int fraccao = int(absoluto % Inteiro);
    char16_t buf[48];
    char16_t *const fim = buf + std::size(buf);
    const char16_t *d = digitos(inteiro, fim);
    const qsizetype n = fim - d;
    const int g = smil.isEmpty() ? 0 : grupo();
    const qsizetype separadores = g > 0 ? (n - 1) / g : 0;
    const bool sinal = negativo && absoluto != 0;
    const qsizetype antes = texto.size();
    texto.resize(antes + (sinal ? 1 : 0) + n + separadores * smil.size() + (decimais > 0 ? sdec.size() + decimais : 0));
    QChar *o = texto.data() + antes;
    if (sinal) *o++ = u'-';
    for (qsizetype k = 0; k < n; ++k) {
        if (g > 0 && k > 0 && (n - k) % g == 0) o = std::copy(smil.begin(), smil.end(), o);
        *o++ = QChar(d[k]);
    }
    if (decimais > 0) {
        o = std::copy(sdec.begin(), sdec.end(), o);
        for (int k = 0, divisor = 1000; k < decimais; ++k, divisor /= 10)
            *o++ = QChar(char16_t(k < 4 ? u'0' + fraccao / divisor % 10 : u'0'));
    }
}

} // namespace

QString CEDiv::FDNum(Money Numero, int NumDec, const QString &SMil, const QString &SDec)
{
    QString texto;
    FDNumEm(texto, Numero, NumDec, SMil, SDec);
    return texto;
}

void CEDiv::FDNumEm(QString &texto, Money Numero, int NumDec, const QString &SMil, const QString &SDec)
{
    const int n = std::clamp(NumDec, 0, 4);
    QStringView sdec = SDec.isEmpty() ? QStringView(MainMod::SeparadorDecimal) : QStringView(SDec);
    QStringView smil = SMil.isEmpty() ? QStringView(MainMod::SeparadorMilhares) : QStringView(SMil);
    if (sdec.isEmpty()) sdec = u".";
    if (smil.isEmpty()) smil = u",";
    if (smil == u"SSM") smil = {};
    const i128 r = Numero.raw();
    // Rounded on the absolute value: halves of negative amounts go away from zero.
    const i128 absoluto = metadeParaCima(r < 0 ? -r : r, unidade(n));
    escreve(texto, absoluto, r < 0, n, smil, sdec);
}

QString CEDiv::OldFDNum(Money Numero, int NumDec, int Align)
{
    const int n = std::max(NumDec, 0);
    QString sdec = MainMod::SeparadorDecimal;
    if (sdec.isEmpty()) sdec = QStringLiteral(".");
    const i128 r = Numero.raw();
    const i128 absoluto = metadeParaCima(r < 0 ? -r : r, unidade(n));
    QString texto;
    escreve(texto, absoluto, r < 0, n, MainMod::SeparadorMilhares, sdec);
    return Align == 1 || Align == 2 ? texto.left(18) : texto;
}

Money CEDiv::StrToCurr(const QString &strValue, const QString &MilSep, const QString &DecSep)
{
    return MainMod::ConverteNumero(strValue, MilSep.isEmpty() ? MainMod::SeparadorMilhares : MilSep,
                                   DecSep.isEmpty() ? MainMod::SeparadorDecimal : DecSep);
}

double CEDiv::StrToDbl(const QString &strValue, const QString &MilSep, const QString &DecSep)
{
    return MainMod::ConverteNumeroDouble(strValue, MilSep.isEmpty() ? MainMod::SeparadorMilhares : MilSep,
                                         DecSep.isEmpty() ? MainMod::SeparadorDecimal : DecSep);
}

float CEDiv::StrToSng(const QString &strValue, const QString &MilSep, const QString &DecSep)
{
    return float(StrToDbl(strValue, MilSep, DecSep));
}

QString CEDiv::NumToVBNum(const QString &strText, int NumCasasDec)
{
    const QString &dec = MainMod::SeparadorDecimal;
    const qsizetype i = dec.isEmpty() ? -1 : strText.indexOf(dec);
    const QString decimais = i >= 0 ? strText.mid(i + dec.size()) : QString(std::max(NumCasasDec, 0), u'0');
    const double v = StrToDbl(strText);
    const QString inteiro = QString::number(std::trunc(std::fabs(v)), 'f', 0);
    return (v < 0 ? QStringLiteral("-") : QString()) + inteiro + u'.' + decimais;
}

QString CEDiv::DecToBin(qint16 Num)
{
    QString b;
    for (int v = Num; v > 0; v /= 2) b.prepend(v % 2 ? u'1' : u'0');
    return Zerar(b, 8);
}

QString CEDiv::InverteBin(const QString &Bin)
{
    QString inv = Bin;
    for (QChar &c : inv) {
        if (c == u'1') c = u'0';
        else if (c == u'0') c = u'1';
    }
    return inv.mid(4, 4) + inv.left(4);
}

qint16 CEDiv::BinToDec(const QString &Binario)
{
    qint32 v = 0;
    for (QChar c : Binario) {
        v = v * 2 + (c == u'1' ? 1 : 0);
        if (v > 32767) throw std::overflow_error("BinToDec: value above 32767");
    }
    return qint16(v);
}

bool CEDiv::IntToBool(qint16 MValor)
{
    if (MValor == 1) return true;
    if (MValor != 0) Msg::box(QStringLiteral("Esta Função só deve ser utilizada com valores de 1 e 0"));
    return false;
}
