/*
 * Holds the helpers of the calendar's day model: the errors for a bad position, a missing key or a
 * repeated key, the conversion between dates and ISO text, and the two add methods that wrap their
 * arguments in a shared element and pass it with its key to junta.
 */
#include "events/calendar/DiaCalendario.h"


namespace Calendario {

Error posicaoInvalida(int posicao)
{
    return Error(9, QStringLiteral("Índice fora do intervalo (%1)").arg(posicao));
}
Error chaveInexistente(const QString &chave)
{
    return Error(5, QStringLiteral("Chave inexistente na colecção (%1)").arg(chave));
}
Error chaveRepetida(const QString &chave)
{
    return Error(457, QStringLiteral("Chave já associada a um elemento da colecção (%1)").arg(chave));
}

QString texto(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate data(const QString &t)
{
    // Any length but ten, the empty text included, gives an invalid QDate, so callers must test
    // isValid.
    if (t.size() != 10) return {};
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

} // namespace Calendario

Result<cDiaPeriodosCOL::Elemento> cDiaPeriodosCOL::add(const QString &HoraIni, const QString &HoraFim,
                                                       const QString &Descricao, const QString &sKey)
{
    // The braces follow the struct's field order, which reverses the parameters. All three are
    // strings, so the compiler would not notice a swap.
    return junta(std::make_shared<cDiaPeriodos>(cDiaPeriodos{Descricao, HoraFim, HoraIni}), sKey);
}

Result<cEventoCOL::Elemento> cEventoCOL::add(const QString &Viat_Codigo, const QString &Viat_Descricao,
                                             const QString &Viat_Matricula, const QString &DataIni, const QString &HoraIni,
                                             const QString &DataFim, const QString &HoraFim, const QString &Descricao,
                                             qint16 Tipo, qint64 NumRegisto, const QString &sKey)
{
    return junta(std::make_shared<cEvento>(cEvento{NumRegisto, Tipo, Viat_Matricula, Viat_Codigo, Viat_Descricao, Descricao,
                                                   HoraFim, DataFim, HoraIni, DataIni}),
                 sKey);
}
