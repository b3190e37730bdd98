#include "reports/Formatos.h"

#include "core/MainMod.h"
#include "core/Textos.h"

namespace Formatos {

using Impressao::ValorImpresso;

TextoValor montante(const std::optional<Money> &valor, int decimais, bool regionais)
{
    if (!valor) return TextoValor();
    const int casas = decimais < 0 ? int(MainMod::CasasDec) : decimais;
    return regionais ? Impressao::montante(*valor, casas) : Impressao::montante(*valor, casas, u",", u".");
}

TextoValor data(const QString &armazenada)
{
    // A history by date shows the same date row after row: the last one's text is kept, with
    // the regional format it was made in.
    thread_local QString ultima, formato;
    thread_local TextoValor texto;
    if (!armazenada.isEmpty() && armazenada == ultima && MainMod::FormatoData == formato) return texto;
    texto = Impressao::dataCurta(armazenada);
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
