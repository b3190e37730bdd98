/*
 * Describes a vehicle's rentals and loans as a section: one query over a single table and the
 * columns for the compact and portrait arrangements. Nothing is read or drawn here, and the
 * section gets no row drawer of its own. Both arrangements open with the same shared columns and
 * then place the address and the counter readings differently. Each column finds its value by
 * field name, so a name changed in the query has to change in the columns too.
 */
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

Seccao alugueres()
{
    Seccao s{.opcao = Opcao::Alugueres, .chave = Chave::Aluguer, .titulo = QStringLiteral("HISTÓRICO DE ALUGUER / EMPRÉSTIMOS")};
    // A rental counts for the period by its start; the address with neither part is " / ".
    const QString a = QStringLiteral("a");
    // Endereco is computed in SQL. Each part needs its COALESCE, because `||` with a Null gives
    // Null and would lose the other part: a Morada "Rua A" with a Null Localidade still gives "Rua
    // A / ".
    s.consulta = {.tabela = QStringLiteral("TabViaturasAluguer"), .alias = a, .colunaData = QStringLiteral("DataSaida"),
                  .campos = Campos::daTabela(a, {QStringLiteral("DataSaida"), QStringLiteral("HoraSaida"), QStringLiteral("DataEntrada"),
                                                 QStringLiteral("HoraEntrada"), QStringLiteral("Entidade")}) +
                            QList<Historico::Campo>{{QStringLiteral("Endereco"),
                                                     QStringLiteral("COALESCE(a.Morada, '') || ' / ' || COALESCE(a.Localidade, '')")}} +
                            Campos::daTabela(a, {QStringLiteral("KmSaida"), QStringLiteral("KmEntrada"), QStringLiteral("NumKilometros")}),
                  .ordem = {QStringLiteral("a.DataSaida"), QStringLiteral("a.HoraSaida")}};
    // Goes with the columns that `contador` marks with `unidade`, whose captions depend on the
    // vehicle's counting unit.
    s.usaUnidade = true;
    // A left-aligned column without a width; an empty caption is for a value that shares the
    // caption before it.
    const auto coluna = [](const QString &legenda, const QString &campo, int x, Tipo tipo = Tipo::Texto) {
        return Coluna{.campo = campo, .x = x, .tipo = tipo, .legenda = legenda};
    };
    // With `naMargem` the x is a distance from the right margin, otherwise a position from the
    // left. That is why the portrait readings go down, 50, 25, 0, while the compact ones go up,
    // 230, 250, and then 0 at the margin.
    const auto contador = [](const QString &legenda, const QString &campo, int x, bool naMargem) {
        return Coluna{.campo = campo, .x = x, .tipo = Tipo::Numero, .direita = true, .legenda = legenda, .naMargem = naMargem,
                      .unidade = true};
    };
    // Each hour stands under the caption of its date: the start date at 11 and its hour at 26
    // share "Data/Hora Início". Entidade ends at 62 + 68 = 130, just where the compact address
    // begins, so neither can widen alone.
    const QList<Coluna> datas{
        coluna(QStringLiteral("Data/Hora Início"), QStringLiteral("DataSaida"), 11, Tipo::Data),
        coluna(QString(), QStringLiteral("HoraSaida"), 26),
        coluna(QStringLiteral("Data/Hora Fim"), QStringLiteral("DataEntrada"), 36, Tipo::Data),
        coluna(QString(), QStringLiteral("HoraEntrada"), 52),
        {.campo = QStringLiteral("Entidade"), .x = 62, .largura = 68, .legenda = QStringLiteral("Entidade")},
    };
    s.colunas[size_t(Arranjo::Compacto)] =
        datas + QList<Coluna>{{.campo = QStringLiteral("Endereco"), .x = 130, .largura = 60, .legenda = QStringLiteral("Morada/Localidade")},
                              contador(Unidade + QStringLiteral(" Início"), QStringLiteral("KmSaida"), 230, false),
                              contador(Unidade + QStringLiteral(" Fim"), QStringLiteral("KmEntrada"), 250, false),
                              contador(QStringLiteral("Total "), QStringLiteral("NumKilometros"), 0, true)};
    // Portrait: the readings from the right edge and the address on a second line, to the right edge.
    s.colunas[size_t(Arranjo::Retrato)] =
        datas + QList<Coluna>{contador(Unidade + QStringLiteral(" Início"), QStringLiteral("KmSaida"), 50, true),
                              contador(Unidade + QStringLiteral(" Fim"), QStringLiteral("KmEntrada"), 25, true),
                              contador(QStringLiteral("Total "), QStringLiteral("NumKilometros"), 0, true),
                              {.campo = QStringLiteral("Endereco"), .x = 11, .largura = 11,
                               .legenda = QStringLiteral("Morada/Localidade"), .segunda = true, .larguraNaMargem = true}};
    return s;
}

} // namespace FichasViaturas::Seccoes
