/*
 * Describes the vehicle's present state as a record: its condition, whether it is active or has
 * left the fleet, and the remarks. `situacao` turns the stored type into words and serves twice,
 * to write the row and to decide whether the row is printed at all.
 */
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

using namespace Campos;

namespace {

// "Encontra-se" by TipoAbate; a Null or another value prints no row.
QString situacao(const QVariant &tipo)
{
    // Has to come before the text test: a Null also converts to an empty text and would otherwise
    // print as "No Activo".
    if (!tipo.isValid() || tipo.isNull()) return QString();
    const QString t = tipo.toString();
    if (t.isEmpty()) return QStringLiteral("No Activo");
    if (t == u"L") return QStringLiteral("Alienada");
    if (t == u"B") return QStringLiteral("Abatida");
    if (t == u"T") return QStringLiteral("Transferida");
    return QString();
}

} // namespace

Seccao estado()
{
    Seccao s{.opcao = Opcao::Estado, .chave = Chave::Estado, .titulo = QStringLiteral("ESTADO ACTUAL")};
    const QList<Mestre> m{{QStringLiteral("TabEstadosConservacao"), QStringLiteral("EstadoConservacao"), QStringLiteral("EstadoDescricao")}};
    // The condition's code is selected beside its description because the row prints both. A Null
    // Imobilizada reads as 0, not immobilised.
    s.consulta = doRegisto(daTabela(QStringLiteral("v"), {QStringLiteral("EstadoConservacao")}) +
                               QList<Historico::Campo>{{QStringLiteral("Imobilizada"), QStringLiteral("COALESCE(v.Imobilizada, 0)")}} +
                               daTabela(QStringLiteral("v"), {QStringLiteral("TipoAbate"), QStringLiteral("ObservacaoAbate")}) + camposDe(m),
                           juncoesDe(m));
    s.forma = Forma::Registo;
    s.campos = {
        {.rotulo = fixo(QStringLiteral("Estado Actual")),
         .valor = [](const Linha &l, const Viatura &) {
             // Code "3" with the description "Bom" prints "3 - Bom"; a code without a master row
             // keeps the dash, "3 - ".
             return DoisPontos + l[QStringLiteral("EstadoConservacao")].toString() + QStringLiteral(" - ") +
                    l[QStringLiteral("EstadoDescricao")].toString();
         },
         .onde = Onde::Compacto},
        {.rotulo = fixo(QStringLiteral("Encontra-se")),
         .valor = [](const Linha &l, const Viatura &) {
             const bool imobilizada = l[QStringLiteral("Imobilizada")].toInt() == 1;
             // The suffix only follows a known state: when `situacao` is empty, `quando` drops the
             // whole row, even for an immobilised vehicle.
             return DoisPontos + situacao(l[QStringLiteral("TipoAbate")]) + (imobilizada ? QStringLiteral(" (Imobilizada)") : QString());
         },
         .quando = [](const Linha &l) { return !situacao(l[QStringLiteral("TipoAbate")]).isEmpty(); }},
        campo(QStringLiteral("Observações"), QStringLiteral("ObservacaoAbate"), Tipo::Texto, QStringLiteral("M")),
    };
    return s;
}

} // namespace FichasViaturas::Seccoes
