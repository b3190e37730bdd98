#include "reports/Formatos.h"

#include "core/DataCurta.h"
#include "core/MainMod.h"
#include "core/Textos.h"

namespace Formatos {

QString montante(const std::optional<Money> &valor, int decimais, bool regionais)
{
    if (!valor) return QString();
    const int casas = decimais < 0 ? int(MainMod::CasasDec) : decimais;
    return Textos::aparaBrancos(regionais ? Textos::montante(*valor, casas) : Textos::montante(*valor, casas, u",", u"."));
}

QString data(const QString &armazenada)
{
    // A history by date shows the same date row after row: the last one's text is kept, with
    // the regional format it was made in.
    thread_local QString ultima, formato, texto;
    if (!armazenada.isEmpty() && armazenada == ultima && MainMod::FormatoData == formato) return texto;
    texto = MainMod::DataCurta(armazenada);
    ultima = armazenada;
    formato = MainMod::FormatoData;
    return texto;
}

QString numero(const std::optional<Money> &valor) { return valor ? Textos::numeroSimples(*valor) : QString(); }

} // namespace Formatos
