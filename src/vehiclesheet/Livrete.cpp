/*
 * Describes the registration document section, a single record printed as labelled fields. The
 * query joins the vehicle's own columns with the descriptions of its coded ones, and the field
 * list then picks them by name in printing order. One predicate on the ownership reservation
 * decides both the yes or no text and whether the entity is shown, so the two cannot disagree.
 */
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

using namespace Campos;

namespace {

// A Null reservation counts as none.
bool reservada(const Linha &l) { return l[QStringLiteral("ReservaPropriedade")].toInt() != 0; }

} // namespace

Seccao livrete()
{
    Seccao s{.opcao = Opcao::Livrete, .chave = Chave::DadosLivrete, .titulo = QStringLiteral("CARACTERÍSTICAS DO LIVRETE")};
    // This one list feeds both camposDe and juncoesDe below, so each description selected has its
    // join. A new coded column needs an entry here and a matching campo in the field list.
    const QList<Mestre> m{
        {QStringLiteral("TabMarcas"), QStringLiteral("Marca"), QStringLiteral("Marca")},
        {QStringLiteral("TabModelos"), QStringLiteral("Modelo"), QStringLiteral("Modelo")},
        {QStringLiteral("TabCategorias"), QStringLiteral("Categoria"), QStringLiteral("Categoria")},
        {QStringLiteral("TabTiposViaturas"), QStringLiteral("Tipo"), QStringLiteral("Tipo")},
        {QStringLiteral("TabCores"), QStringLiteral("Cor"), QStringLiteral("Cor")},
        {QStringLiteral("TabCombustiveis"), QStringLiteral("Combustivel"), QStringLiteral("Combustivel")},
    };
    const QString v = QStringLiteral("v");
    // The alias v is also written out inside the COALESCE text, so renaming it means changing
    // both. COALESCE turns a Null reservation into 0, which the predicate reads as no reservation.
    s.consulta = doRegisto(daTabela(v, {QStringLiteral("DataMatricula")}) +
                               QList<Historico::Campo>{{QStringLiteral("ReservaPropriedade"), QStringLiteral("COALESCE(v.ReservaPropriedade, 0)")}} +
                               daTabela(v, {QStringLiteral("ReservaPropriedade_Entidade"), QStringLiteral("NumeroMotor"),
                                            QStringLiteral("NumeroChassis"), QStringLiteral("PneusFrente"), QStringLiteral("PneusRetaguarda"),
                                            QStringLiteral("Tara"), QStringLiteral("PesoBruto"), QStringLiteral("Lotacao"),
                                            QStringLiteral("NumeroPortas"), QStringLiteral("Cilindrada"), QStringLiteral("ObservacaoLivrete")}) +
                               camposDe(m),
                           juncoesDe(m));
    s.forma = Forma::Registo;
    // The list order is the printing order. The entity and the empty entry after it depend on the
    // same predicate, so they appear or vanish as a pair and later fields shift by two places or
    // none: Nº de Motor is the 9th entry shown without a reservation and the 11th with one. A
    // field added under that condition alone would break this even step. The observation is the
    // one entry that asks for mode "M".
    s.campos = {
        campo(QStringLiteral("Marca"), QStringLiteral("Marca")),
        campo(QStringLiteral("Modelo"), QStringLiteral("Modelo")),
        campo(QStringLiteral("Categoria"), QStringLiteral("Categoria")),
        campo(QStringLiteral("Tipo"), QStringLiteral("Tipo")),
        campo(QStringLiteral("Cor"), QStringLiteral("Cor")),
        campo(QStringLiteral("Combustível"), QStringLiteral("Combustivel")),
        campo(QStringLiteral("Data Matrícula"), QStringLiteral("DataMatricula"), Tipo::Data),
        {.rotulo = fixo(QStringLiteral("Reserva Propriedade ")),
         .valor = [](const Linha &l, const Viatura &) { return DoisPontos + (reservada(l) ? QStringLiteral("Sim") : QStringLiteral("Não")); }},
        {.rotulo = fixo(QStringLiteral("Entidade da Reserva")), .valor = valor(QStringLiteral("ReservaPropriedade_Entidade")),
         .quando = reservada},
        {.rotulo = fixo(QString()), .valor = fixo(QString()), .quando = reservada},
        campo(QStringLiteral("Nº de Motor"), QStringLiteral("NumeroMotor")),
        campo(QStringLiteral("Nº de Chassis"), QStringLiteral("NumeroChassis")),
        campo(QStringLiteral("Pneumáticos-Frente"), QStringLiteral("PneusFrente")),
        campo(QStringLiteral("Pneumáticos-Retagu."), QStringLiteral("PneusRetaguarda")),
        campo(QStringLiteral("Tara"), QStringLiteral("Tara")),
        campo(QStringLiteral("Peso Bruto"), QStringLiteral("PesoBruto")),
        campo(QStringLiteral("Lotação"), QStringLiteral("Lotacao")),
        campo(QStringLiteral("Número de Portas"), QStringLiteral("NumeroPortas")),
        campo(QStringLiteral("Cilindrada"), QStringLiteral("Cilindrada")),
        campo(QStringLiteral("Observação"), QStringLiteral("ObservacaoLivrete"), Tipo::Texto, QStringLiteral("M")),
    };
    return s;
}

} // namespace FichasViaturas::Seccoes
