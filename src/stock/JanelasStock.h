#pragma once
// The stock windows under their names: the parts' browse window, and the order-point gauge as the
// vehicle computations' gauge.
namespace Stock {
void registaJanelas();
}
