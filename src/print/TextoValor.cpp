/*
 * Pairs the printed text of an amount or date with its value.
 */
#include "print/TextoValor.h"

#include "core/DataCurta.h"
#include "core/Textos.h"

namespace Impressao {

TextoValor montante(Money valor, int decimais, QStringView milhares, QStringView decimal)
{
    const int casas = std::clamp(decimais, 0, 4);
    const double impresso = Textos::montante(valor, casas, u"SSM", u".").toDouble();
    return TextoValor(Textos::aparaBrancos(Textos::montante(valor, casas, milhares, decimal)),
                      {ValorImpresso::Tipo::Montante, impresso, casas, {}});
}

TextoValor dataCurta(const QString &armazenada)
{
    // Ten characters drop any time part; an unreadable date stays plain text.
    const QDate d = QDate::fromString(armazenada.left(10), Qt::ISODate);
    return TextoValor(MainMod::DataCurta(armazenada), d.isValid() ? ValorImpresso{ValorImpresso::Tipo::Data, 0, 0, d} : ValorImpresso{});
}

} // namespace Impressao
