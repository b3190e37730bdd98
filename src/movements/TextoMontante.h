#pragma once
// An amount as the movement lists show readings: the stored value's plain text, the regional
// decimal separator, no grouping and no trailing zeros ("150500", "1234,5").
#include "core/MainMod.h"
#include "core/Money.h"

namespace TextoMontante {

inline QString simples(const Money &m)
{
    QString t = m.toString();
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    const qsizetype ponto = t.indexOf(u'.');
    if (ponto >= 0) t.replace(ponto, 1, MainMod::SeparadorDecimal.isEmpty() ? QStringLiteral(",") : MainMod::SeparadorDecimal);
    return t;
}

// `texto` ("-1234.50": digits, "." before the decimals, as EDiv.FDNum gives it with "." and
// no grouping) with its whole digits grouped in threes by `milhares` and `decimal` before the decimals.
inline QString agrupado(const QString &texto, const QString &milhares, const QString &decimal)
{
    QString t = texto.trimmed();
    const bool negativo = t.startsWith(u'-');
    if (negativo) t.remove(0, 1);
    const qsizetype ponto = t.indexOf(u'.');
    const QString inteiros = ponto < 0 ? t : t.left(ponto), decimais = ponto < 0 ? QString() : t.mid(ponto + 1);
    QString r;
    for (qsizetype i = 0; i < inteiros.size(); ++i) {
        if (i > 0 && (inteiros.size() - i) % 3 == 0) r += milhares;
        r += inteiros[i];
    }
    if (ponto >= 0) r += decimal + decimais;
    return negativo ? u'-' + r : r;
}

} // namespace TextoMontante
