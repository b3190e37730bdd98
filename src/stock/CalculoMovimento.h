#pragma once
// The arithmetic of a stock movement as its editor shows and saves it: quantity and unit price
// (without VAT) with the company's price decimals, the VAT rate with 2, the net value and the
// total with the amount decimals. Pure: no database, no widgets.
#include "core/Money.h"

#include <optional>

namespace CalculoMovimento {

struct Entrada {
    Money quantidade, preco, taxa; // as typed
    int casasPrecos = 2;           // MainMod::CasasDecPrecos
    int casas = 2;                 // MainMod::CasasDec
};

struct Totais {
    Money quantidade, preco, taxa; // as their fields hold them (halves up; a negative rate is 0)
    Money liquido;                 // q x p, halves up to the amount decimals
    Money iva;                     // rate / 100 x net, four decimals (halves to even)
    Money ivaCampo;                // the VAT field: halves up to 2
    Money total;                   // net + the four-decimal VAT, halves up to the amount decimals
    std::optional<Money> precoFinal; // p + VAT / q (four decimals); none for a quantity 0
};

// An overflow of q x p leaves the net and the total at 0.
Totais calcula(const Entrada &e);

// The unit price without VAT of a stored movement, as its editor shows it again: the stored price
// (unit price plus VAT / quantity) times the quantity, less the stored VAT, over the quantity, so
// that an unchanged save stores the same price; a quantity 0 shows the stored price. Held with
// the price decimals, halves up.
Money precoSemIva(const Money &precoGuardado, const Money &quantidade, const Money &ivaGuardado, int casasPrecos);

} // namespace CalculoMovimento
