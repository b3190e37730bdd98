// Rounding of amounts, exact on the four-decimal amount type.
#include "common/EDiv.h"
#include "core/Arredondamento.h"

#include "core/Messages.h"

using namespace Arredondamento;

// Modes: 0 unchanged; 1 halves up; 2/3/4 as 1, then the whole part halves up to tens,
// hundreds, thousands; 5 cut; 6/7/8 cut, then the whole part cut to tens, hundreds,
// thousands; 9 raised; 10/11/12 raised to tens, hundreds, thousands; 13 whole, halves up;
// 14 whole part; 15 raised to a whole; above 15 as 5; negative as 1.
Money CEDiv::ArredondaVal(Money curVal, qint32 lngCasasDec, qint32 lngTipo)
{
    const Money::Conta r = ArredondaValSeCabe(curVal, lngCasasDec, lngTipo);
    if (!r) throw std::overflow_error("rounding: result outside the amount range");
    return *r;
}

Money::Conta CEDiv::ArredondaValSeCabe(Money curVal, qint32 lngCasasDec, qint32 lngTipo)
{
    const i128 r = curVal.raw();
    const i128 u = unidade(lngCasasDec);
    if (lngTipo < 0) lngTipo = 1;
    if (lngTipo > 15) lngTipo = 5;
    i128 out = r;
    // The three modes of a group go to tens, hundreds and thousands.
    auto multiplo = [lngTipo](qint32 primeiro) -> i128 { return lngTipo == primeiro ? 10 : lngTipo == primeiro + 1 ? 100 : 1000; };
    switch (lngTipo) {
    case 0: break;
    case 1: out = metadeParaCima(r, u); break;
    case 2: case 3: case 4: out = metadeParaCima(metadeParaCima(r, u) / Inteiro, multiplo(2)) * Inteiro; break;
    case 5: out = corta(r, u); break;
    case 6: case 7: case 8: out = corta(corta(r, u) / Inteiro, multiplo(6)) * Inteiro; break;
    case 9: out = paraCima(r, u); break;
    case 10: case 11: case 12: out = paraCima(r, multiplo(10) * Inteiro); break;
    case 13: out = metadeParaCima(r, Inteiro); break;
    case 14: out = corta(r, Inteiro); break;
    case 15: out = paraCima(r, Inteiro); break;
    }
    if (out > INT64_MAX) return Money::Conta::falhou(Money::Conta::Falha::AcimaDoMaximo);
    if (out < INT64_MIN) return Money::Conta::falhou(Money::Conta::Falha::AbaixoDoMinimo);
    return Money::fromRaw(std::int64_t(out));
}

Money CEDiv::ArredondaValDecimal(Money varVal, qint32 lngCasasDec, qint32 lngTipo)
{
    const i128 r = varVal.raw();
    if (lngTipo == 4 || lngCasasDec >= 4) return varVal;
    const int n = lngCasasDec < 0 ? 0 : lngCasasDec;
    const i128 u = unidade(n);
    if (r % u == 0) return varVal; // no more decimals than asked for
    i128 out;
    if (lngTipo == 1)
        out = n >= 1 ? metadePar(r, u) : metadeParaCima(r, Inteiro);
    else if (lngTipo == 3)
        out = paraCima(r, u);
    else
        out = paraBaixo(r, u);
    return Money::fromRaw(verifica(out));
}

Money CEDiv::Arredonda(Money Num, qint16 NumCasas, qint16)
{
    if (NumCasas < 0 || NumCasas > 4) {
        Msg::box(QStringLiteral("O Número de casas Decimais tem que ser  entre (0 e 4)"));
        return Money();
    }
    return Money::fromRaw(verifica(metadeLongeDeZero(Num.raw(), unidade(NumCasas))));
}

Money CEDiv::ArredondaDez(Money Numero, qint16 UpDown)
{
    const i128 w = metadeLongeDeZero(Numero.raw(), Inteiro) / Inteiro;
    i128 out = corta(w, 10);
    if (UpDown > 0) out += w < 0 ? -10 : 10;
    return Money::fromRaw(verifica(out * Inteiro));
}
