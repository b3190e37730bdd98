#pragma once
// A text box of an input window that keeps its caret where it was when it gets the focus: the
// keyboard convention selects the whole text of every other box.
#include <QWidget>

namespace Teclado {
inline constexpr const char *PropriedadeSemSeleccao = "marvolenSemSeleccao";
inline void semSeleccao(QWidget *caixa)
{
    if (caixa) caixa->setProperty(PropriedadeSemSeleccao, true);
}
} // namespace Teclado
