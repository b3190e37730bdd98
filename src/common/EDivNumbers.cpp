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

constexpr i128 Inteiro = 10000;

// Size of a digit group: the first figure of the regional grouping; 0 groups nothing.
int grupo()
{
    const QString g = MainMod::Agrupamento;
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

// A rounded absolute amount written with `decimais` decimals (zeros beyond the fourth). Every
// list cell of an amount comes through here, so the text is made in one go.
QString escreve(i128 absoluto, bool negativo, int decimais, const QString &smil, const QString &sdec)
{
    const i128 inteiro = absoluto / Inteiro;
    const int fraccao = int(absoluto % Inteiro);
    char16_t buf[48];
    char16_t *const fim = buf + std::size(buf);
    const char16_t *d = digitos(inteiro, fim);
    const qsizetype n = fim - d;
    const int g = smil.isEmpty() ? 0 : grupo();
    QString texto;
    texto.reserve(1 + n + (g > 0 ? (n / g) * smil.size() : 0) + (decimais > 0 ? sdec.size() + decimais : 0));
    if (negativo && absoluto != 0) texto += u'-';
    for (qsizetype k = 0; k < n; ++k) {
        if (g > 0 && k > 0 && (n - k) % g == 0) texto += smil;
        texto += QChar(d[k]);
    }
    if (decimais > 0) {
        texto += sdec;
        const char16_t f[4] = {char16_t(u'0' + fraccao / 1000), char16_t(u'0' + fraccao / 100 % 10),
                               char16_t(u'0' + fraccao / 10 % 10), char16_t(u'0' + fraccao % 10)};
        texto.append(reinterpret_cast<const QChar *>(f), std::min(decimais, 4));
        if (decimais > 4) texto.append(QString(decimais - 4, u'0'));
    }
    return texto;
}

} // namespace

QString CEDiv::FDNum(Money Numero, int NumDec, const QString &SMil, const QString &SDec)
{
    const int n = std::clamp(NumDec, 0, 4);
    QString sdec = SDec.isEmpty() ? MainMod::SeparadorDecimal : SDec;
    QString smil = SMil.isEmpty() ? MainMod::SeparadorMilhares : SMil;
    if (sdec.isEmpty()) sdec = QStringLiteral(".");
    if (smil.isEmpty()) smil = QStringLiteral(",");
    if (smil == u"SSM") smil.clear();
    const i128 r = Numero.raw();
    // Rounded on the absolute value: halves of negative amounts go away from zero.
    const i128 absoluto = metadeParaCima(r < 0 ? -r : r, unidade(n));
    return escreve(absoluto, r < 0, n, smil, sdec);
}

QString CEDiv::OldFDNum(Money Numero, int NumDec, int Align)
{
    const int n = std::max(NumDec, 0);
    QString sdec = MainMod::SeparadorDecimal;
    if (sdec.isEmpty()) sdec = QStringLiteral(".");
    const i128 r = Numero.raw();
    const i128 absoluto = metadeParaCima(r < 0 ? -r : r, unidade(n));
    const QString texto = escreve(absoluto, r < 0, n, MainMod::SeparadorMilhares, sdec);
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
