#pragma once
// An amount as the movement lists show readings: the stored value's plain text, the regional
// decimal separator, no grouping and no trailing zeros ("150500", "1234,5").
#include "core/Digitos.h"
#include "core/MainMod.h"
#include "core/Money.h"

#include <cstdint>

namespace TextoMontante {

// That text appended to `texto`, making no string of its own (a long list's rows).
inline void escreveSimples(QString &texto, const Money &m)
{
    const std::int64_t r = m.raw();
    const std::uint64_t absoluto = r < 0 ? 0 - std::uint64_t(r) : std::uint64_t(r);
    const std::uint64_t inteiro = absoluto / std::uint64_t(Money::Scale);
    unsigned fraccao = unsigned(absoluto % std::uint64_t(Money::Scale));
    if (r < 0) texto += u'-';
    acrescentaDigitos(texto, inteiro);
    if (fraccao == 0) return;
    int casas = 4;
    while (fraccao % 10 == 0) {
        fraccao /= 10;
        --casas;
    }
    if (MainMod::SeparadorDecimal.isEmpty()) texto += u',';
    else texto += MainMod::SeparadorDecimal;
    char16_t f[4];
    for (int k = casas - 1; k >= 0; --k, fraccao /= 10) f[k] = char16_t(u'0' + fraccao % 10);
    texto.append(reinterpret_cast<const QChar *>(f), casas);
}

inline QString simples(const Money &m)
{
    QString t;
    escreveSimples(t, m);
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
