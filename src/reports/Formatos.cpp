/*
 * Turns the stored values of a report row into printable cells. The kind of the cell picks the
 * path, and amounts and numbers pass through montanteDe first, so their formatting sees either
 * Money or nothing. A Null ends as an empty cell before the kind is looked at.
 */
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
    // Counts the decimals up to the last one that isn't zero, four at most: 12.5 leaves half of
    // Scale, one step brings that to 0, and casas is 1. A negative remainder works too, as the
    // loop only tests against 0.
    for (std::int64_t f = fraccao; f != 0 && casas < 4; f = (f * 10) % Money::Scale) ++casas;
    return TextoValor(std::move(t), {ValorImpresso::Tipo::Numero, valor->toDouble(), casas, {}});
}

std::optional<Money> montanteDe(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.userType() == qMetaTypeId<Money>()) return v.value<Money>();
    return Money::fromSql(v);
}

QString umaLinha(QString s)
{
    if (!s.contains(u'\n') && !s.contains(u'\r')) return s;
    // The pair goes first: replaced one by one, its two characters would leave two blanks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\n', u' ');
    s.replace(u'\r', u' ');
    return s;
}

TextoValor celula(Tipo tipo, const QVariant &v, const QList<std::pair<QString, QString>> &opcoes, bool regionais)
{
    if (!v.isValid() || v.isNull()) return {};
    switch (tipo) {
    case Tipo::Data: return data(v.toString());
    case Tipo::Montante: return montante(montanteDe(v), -1, regionais);
    case Tipo::Preco: return montante(montanteDe(v), int(MainMod::CasasDecPrecos), regionais);
    case Tipo::Numero: return numero(montanteDe(v));
    case Tipo::Paragrafo: return texto(v.toString());
    case Tipo::Opcao:
        // Keys are compared as text, so a stored 1 finds the key "1"; the first match wins.
        for (const auto &[chave, legenda] : opcoes)
            if (v.toString() == chave) return texto(legenda);
        return {};
    case Tipo::Texto: break;
    }
    return texto(umaLinha(v.toString()));
}

} // namespace Formatos
