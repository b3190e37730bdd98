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

} // namespace TextoMontante
