#pragma once
// Where the order-point gauge draws its bar, in twips of its window: the red part stands for the
// stock up to the order point, the green part for the rest of the scale (6000 twips for the
// maximum stock) and the pointer for the current stock. Pure arithmetic, no widgets.
#include "core/Money.h"

#include <QtGlobal>
#include <optional>

namespace Medidor {

inline constexpr int Escala = 6000;
inline constexpr int EsquerdaVermelho = 170;
inline constexpr int FimVerde = 6100;

struct Barra {
    int larguraVermelho = 0;      // from EsquerdaVermelho
    int esquerdaVerde = EsquerdaVermelho;
    int larguraVerde = 0;         // never below 0
    int ponteiro = 0;             // x of the vertical pointer
};

// The scale's quotient 6000 x valor / maximo rounded half to even, when the maximum is not 0 and
// the result fits a 16-bit signed integer; nullopt otherwise (the caller keeps what it had).
std::optional<qint16> escala(const Money &valor, const Money &maximo);

Barra barra(const Money &stock, const Money &pontoEncomenda, const Money &maximo);

} // namespace Medidor
