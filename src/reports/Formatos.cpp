#include "reports/Formatos.h"

#include "core/DataCurta.h"
#include "core/MainMod.h"
#include "core/Textos.h"

namespace Formatos {

using Impressao::ValorImpresso;

namespace {
// The value as printed: rounded to the decimals shown as the text was (halves away from zero).
double arredondado(Money valor, int casas) { return Textos::montante(valor, casas, u"SSM", u".").toDouble(); }
} // namespace

TextoValor montante(const std::optional<Money> &valor, int decimais, bool regionais)
{
    if (!valor) return TextoValor();
    const int casas = decimais < 0 ? int(MainMod::CasasDec) : decimais;
    QString t = Textos::aparaBrancos(regionais ? Textos::montante(*valor, casas) : Textos::montante(*valor, casas, u",", u"."));
    return TextoValor(std::move(t), {ValorImpresso::Tipo::Montante, arredondado(*valor, casas), casas, {}});
}

TextoValor data(const QString &armazenada)
{
    // A history by date shows the same date row after row: the last one's text is kept, with
    // the regional format it was made in.
    thread_local QString ultima, formato;
    thread_local TextoValor texto;
    if (!armazenada.isEmpty() && armazenada == ultima && MainMod::FormatoData == formato) return texto;
    const QDate d = QDate::fromString(armazenada.left(10), Qt::ISODate);
    texto = TextoValor(MainMod::DataCurta(armazenada), d.isValid() ? ValorImpresso{ValorImpresso::Tipo::Data, 0, 0, d} : ValorImpresso{});
    ultima = armazenada;
    formato = MainMod::FormatoData;
    return texto;
}

TextoValor numero(const std::optional<Money> &valor)
{
    if (!valor) return TextoValor();
    QString t = Textos::numeroSimples(*valor);
    const std::int64_t fraccao = valor->raw() % Money::Scale;
    int casas = 0;
    for (std::int64_t f = fraccao; f != 0 && casas < 4; f = (f * 10) % Money::Scale) ++casas;
    return TextoValor(std::move(t), {ValorImpresso::Tipo::Numero, valor->toDouble(), casas, {}});
}

} // namespace Formatos
