#include "fleetcards/LinhaCartao.h"

namespace Cartoes {

Error erroNaLinha(qint32 numero, int linha, const QString &coluna)
{
    const QString causa = numero == Overflow          ? QStringLiteral("Overflow")
                          : numero == DivisaoPorZero  ? QStringLiteral("Quantidade igual a zero")
                          : numero == TipoIncompativel ? QStringLiteral("Não é um número")
                                                       : QStringLiteral("Ficheiro ilegível");
    return Error(numero, QStringLiteral("linha %1, %2: %3").arg(linha).arg(coluna, causa));
}

} // namespace Cartoes

namespace Cartoes {
qint64 semDecimais(Money m)
{
    const std::int64_t r = m.raw();
    return (r >= 0 ? r + Money::Scale / 2 : r - Money::Scale / 2) / Money::Scale;
}
} // namespace Cartoes
