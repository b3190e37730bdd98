/*
 * Holds what the card-file readers share: building a refusal error that names line and column,
 * telling such a refusal from other failures, fixed regional date forms, and rounding to whole
 * numbers.
 */
#include "fleetcards/LinhaCartao.h"

namespace Cartoes {

Error erroNaLinha(qint32 numero, int linha, const QString &coluna)
{
    // A number outside the first three, FicheiroIlegivel included, gets the last text.
    const QString causa = numero == Overflow          ? QStringLiteral("Overflow")
                          : numero == DivisaoPorZero  ? QStringLiteral("Quantidade igual a zero")
                          : numero == TipoIncompativel ? QStringLiteral("Não é um número")
                                                       : QStringLiteral("Ficheiro ilegível");
    return Error(numero, QStringLiteral("linha %1, %2: %3").arg(linha).arg(coluna, causa));
}

bool recusado(const Error &e)
{
    return e.number == Overflow || e.number == DivisaoPorZero || e.number == TipoIncompativel || e.number == FicheiroIlegivel;
}

} // namespace Cartoes

namespace Cartoes {
Regional regionalFixo()
{
    Regional r;
    r.escreveData = [](const QDate &d) { return d.toString(QStringLiteral("dd-MM-yyyy")); };
    r.leData = [](const QString &t, AvisoData *aviso) -> std::optional<QString> {
        // Blank text is an answer, not a failure: it gives an empty date, so linhasDaFolha leaves
        // dataInvalida unset.
        if (t.trimmed().isEmpty()) return QStringLiteral("");
        const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd-MM-yyyy"));
        if (d.isValid()) return d.toString(QStringLiteral("yyyy-MM-dd"));
        if (aviso) *aviso = AvisoData::Invalida;
        return std::nullopt;
    };
    return r;
}

qint64 semDecimais(Money m)
{
    const std::int64_t r = m.raw();
    return (r >= 0 ? r + Money::Scale / 2 : r - Money::Scale / 2) / Money::Scale;
}
} // namespace Cartoes
