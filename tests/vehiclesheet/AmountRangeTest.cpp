// The summing sections' totals at the ends of the amount's range: a total that still fits prints;
// one that does not ends the sheet with error 6, named in Portuguese with what it could not hold.
#include "vehiclesheet/Totais.h"

namespace FicheiroAmountRangeTest {

namespace {

using namespace FichasTotais;

class AmountRange : public Totais {};

TEST_F(AmountRange, EachSummingSectionsTotalAtTheEndsOfTheRange)
{
    viatura(u("A"));
    const auto duas = [](const char *insercao, const char *a, const char *b) {
        return QStringList{QString::fromUtf8(insercao).arg(u("2024-01-01"), u(a)), QString::fromUtf8(insercao).arg(u("2024-02-01"), u(b))};
    };
    const char *const Acidente = "INSERT INTO TabViaturasAcidentes (Viatura, Data, Hora, Despesas) VALUES ('A', '%1', '10:00', %2)";
    const char *const Inspeccao = "INSERT INTO TabViaturasInspeccoes (Viatura, Data, Hora, Valor) VALUES ('A', '%1', '10:00', %2)";
    const char *const Seguro = "INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, CustoSeguro) VALUES ('A', '%1', %2)";
    const char *const Reparacao =
        "INSERT INTO TabViaturasReparacoes (Viatura, Data, Hora, Fornecedor, DespesasMaterial, DespesasServicos) VALUES ('A', '%1', '09:00', 'F1', %2, 0)";
    const char *const Trabalho = "INSERT INTO TabViaturasTrabalho (Viatura, Data, HoraIda, HoraVolta, Custo) VALUES ('A', '%1', '08:00', '09:00', %2)";
    const char *const Abastecimento = "INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, NumKilometros) VALUES ('A', '%1', 1, %2, 0)";
    // By month a fill counts from the second, measured from the reading before it (far enough for
    // the averages to fit).
    const auto porMes = [](const char *quantidade) {
        QStringList r;
        int mes = 0;
        for (const char *q : {"1", quantidade, quantidade}) {
            ++mes;
            r << u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, NumKilometros, NumKilometrosAnterior) "
                   "VALUES ('A', '2024-0%1-01', %2, %3, 0)")
                     .arg(mes)
                     .arg(u(q))
                     .arg(u("%1000000000000").arg(mes));
        }
        return r;
    };
    const struct Caso {
        const char *nome, *seccao;
        QStringList semente;
        QString esperado; // "" when the sheet prints
    } casos[] = {
        {"accidents that fit", "Histórico de Acidentes / Ocorrências", duas(Acidente, "461168601842738.79", "461168601842738.79"), {}},
        {"accidents of 5 x 10^14", "Histórico de Acidentes / Ocorrências", duas(Acidente, "500000000000000", "500000000000000"),
         u("O total de «Despesas» (HISTÓRICO DE ACIDENTES / OCORRÊNCIAS) da viatura MT-A excede o valor máximo!")},
        {"accidents of -5 x 10^14", "Histórico de Acidentes / Ocorrências", duas(Acidente, "-500000000000000", "-500000000000000"),
         u("O total de «Despesas» (HISTÓRICO DE ACIDENTES / OCORRÊNCIAS) da viatura MT-A é inferior ao valor mínimo!")},
        {"inspections of 5 x 10^14", "Histórico de Inspecções", duas(Inspeccao, "500000000000000", "500000000000000"),
         u("O total de «Valor» (HISTÓRICO DE INSPECÇÕES) da viatura MT-A excede o valor máximo!")},
        {"insurances of -5 x 10^14", "Histórico de Seguros", duas(Seguro, "-500000000000000", "-500000000000000"),
         u("O total de «Custo» (HISTÓRICO DE SEGUROS) da viatura MT-A é inferior ao valor mínimo!")},
        {"repairs of 5 x 10^14", "Histórico de Reparações / Manutenções", duas(Reparacao, "500000000000000", "500000000000000"),
         u("O total de «Material» (HISTÓRICO DE REPARAÇÕES / MANUTENÇÕES) da viatura MT-A excede o valor máximo!")},
        {"works of 5 x 10^14", "Histórico de Trabalhos Realizados", duas(Trabalho, "500000000000000", "500000000000000"),
         u("O total de «Custo» (HISTÓRICO DE TRABALHOS REALIZADOS) da viatura MT-A excede o valor máximo!")},
        {"fills of -5 x 10^14", "Histórico de Abastecimentos - Corrido", duas(Abastecimento, "-500000000000000", "-500000000000000"),
         u("O total de «Valor» (HISTÓRICO DE ABASTECIMENTOS - CORRIDO) da viatura MT-A é inferior ao valor mínimo!")},
        {"fills by month that fit", "Histórico de Abastecimentos - Meses", porMes("461168601842738.79"), {}},
        {"fills by month of 5 x 10^14 L", "Histórico de Abastecimentos - Meses", porMes("500000000000000"),
         u("O total de «Abastecimento» (HISTÓRICO DE ABASTECIMENTOS - MESES) da viatura MT-A excede o valor máximo!")},
        {"fills by month of -5 x 10^14 L", "Histórico de Abastecimentos - Meses", porMes("-500000000000000"),
         u("O total de «Abastecimento» (HISTÓRICO DE ABASTECIMENTOS - MESES) da viatura MT-A é inferior ao valor mínimo!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        empresa.exec(c.semente);
        for (const Disposicao &d : {Disposicoes[0], Disposicoes[2]}) {
            SCOPED_TRACE(d.nome);
            messages.entries.clear();
            saida.doc.reset();
            const Relatorio::Fim fim = FichasViaturas::imprime(pedido(u(c.seccao), d));
            if (c.esperado.isEmpty()) {
                EXPECT_EQ(fim, Relatorio::Fim::Impresso) << messages.texts().join(u'|').toStdString();
                EXPECT_TRUE(messages.entries.isEmpty());
                continue;
            }
            EXPECT_EQ(fim, Relatorio::Fim::Interrompido);
            EXPECT_EQ(messages.texts(), QStringList{u("6\r") + c.esperado});
        }
        empresa.exec({u("DELETE FROM TabViaturasAcidentes"), u("DELETE FROM TabViaturasInspeccoes"), u("DELETE FROM TabViaturasSeguros"),
                      u("DELETE FROM TabViaturasReparacoes"), u("DELETE FROM TabViaturasTrabalho"), u("DELETE FROM TabViaturasAbastecimentos")});
    }
}

} // namespace

} // namespace FicheiroAmountRangeTest
