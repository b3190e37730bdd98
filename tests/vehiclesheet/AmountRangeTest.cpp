// The summing sections' totals at the ends of the amount's range: a total that still fits prints;
// one that does not is error 6, named by its column's caption, the section and the plate, told
// before the destination question: nothing drawn, nothing recorded.
#include "vehiclesheet/Totais.h"
#include "support/Extremos.h"

#include <array>
#include <functional>

namespace FicheiroAmountRangeTest {

namespace {

using namespace FichasTotais;

class AmountRange : public Totais {
protected:
    void limpa()
    {
        empresa.exec({u("DELETE FROM TabViaturasAcidentes"), u("DELETE FROM TabViaturasInspeccoes"), u("DELETE FROM TabViaturasSeguros"),
                      u("DELETE FROM TabViaturasReparacoes"), u("DELETE FROM TabViaturasTrabalho"), u("DELETE FROM TabViaturasAbastecimentos"),
                      u("DELETE FROM TabViaturasContratos")});
    }
    int auditoria() { return config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G' AND Accao = 'P'")).toInt(); }
};

const char *const Acidente = "INSERT INTO TabViaturasAcidentes (Viatura, Data, Hora, Despesas) VALUES ('A', '%1', '10:00', %2)";
const char *const Inspeccao = "INSERT INTO TabViaturasInspeccoes (Viatura, Data, Hora, Valor) VALUES ('A', '%1', '10:00', %2)";
const char *const Seguro = "INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, CustoSeguro) VALUES ('A', '%1', %2)";
const char *const Reparacao =
    "INSERT INTO TabViaturasReparacoes (Viatura, Data, Hora, Fornecedor, DespesasMaterial, DespesasServicos) VALUES ('A', '%1', '09:00', 'F1', %2, 0)";
const char *const Trabalho = "INSERT INTO TabViaturasTrabalho (Viatura, Data, HoraIda, HoraVolta, Custo) VALUES ('A', '%1', '08:00', '09:00', %2)";
const char *const Abastecimento = "INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, NumKilometros) VALUES ('A', '%1', 1, %2, 0)";
const char *const Contrato = "INSERT INTO TabViaturasContratos (Viatura, Fornecedor, DataEmissao, DataValidade, Valor) VALUES ('A', 'F1', '%1', '2030-12-31', %2)";

TEST_F(AmountRange, EachSummingSectionsTotalThatFitsPrints)
{
    viatura(u("A"));
    const auto duas = [](const char *insercao, const char *a, const char *b) {
        return QStringList{QString::fromUtf8(insercao).arg(u("2024-01-01"), u(a)), QString::fromUtf8(insercao).arg(u("2024-02-01"), u(b))};
    };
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
    } casos[] = {
        {"accidents that fit", "Histórico de Acidentes / Ocorrências", duas(Acidente, "461168601842738.79", "461168601842738.79")},
        {"fills by month that fit", "Histórico de Abastecimentos - Meses", porMes("461168601842738.79")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        empresa.exec(c.semente);
        for (const Disposicao &d : {Disposicoes[0], Disposicoes[2]}) {
            SCOPED_TRACE(d.nome);
            messages.entries.clear();
            saida.doc.reset();
            EXPECT_EQ(FichasViaturas::imprime(pedido(u(c.seccao), d)), Relatorio::Fim::Impresso) << messages.texts().join(u'|').toStdString();
            EXPECT_TRUE(messages.entries.isEmpty());
        }
        limpa();
    }
}

// Each summing section's total one ten-thousandth past either end of the range, in the compact
// and the itemised layout, the fuel by month's litres too (a distance is the last reading less the
// first, which any two readings hold): the run asks
// nothing (no answer is scripted), draws nothing and records nothing.
TEST_F(AmountRange, EachSectionsTotalPastEitherEndIsRefusedBeforeTheQuestion)
{
    viatura(u("A"));
    using Par = std::array<const char *, 2>;
    const auto duas = [](const char *insercao) {
        return [insercao](const Par &v) {
            return QStringList{QString::fromUtf8(insercao).arg(u("2024-01-01"), u(v[0])), QString::fromUtf8(insercao).arg(u("2024-02-01"), u(v[1]))};
        };
    };
    const auto mes = [](int m, const QString &quantidade, const QString &leitura) {
        return u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, NumKilometros, NumKilometrosAnterior) "
                 "VALUES ('A', '2024-0%1-01', %2, %3, 0)")
            .arg(m)
            .arg(quantidade, leitura);
    };
    // By month a fill counts from the second, measured from the reading before it (far enough for
    // each fill's average to fit).
    const auto litros = [&](const Par &v) {
        return QStringList{mes(1, u("1"), u("1000000000000")), mes(2, u(v[0]), u("2000000000000")), mes(3, u(v[1]), u("3000000000000"))};
    };
    const struct Caso {
        const char *nome, *seccao;
        std::function<QStringList(const Par &)> semente;
        QString total;
    } casos[] = {
        {"accidents", "Histórico de Acidentes / Ocorrências", duas(Acidente), u("O total de «Despesas» (HISTÓRICO DE ACIDENTES / OCORRÊNCIAS) da viatura MT-A")},
        {"inspections", "Histórico de Inspecções", duas(Inspeccao), u("O total de «Valor» (HISTÓRICO DE INSPECÇÕES) da viatura MT-A")},
        {"insurances", "Histórico de Seguros", duas(Seguro), u("O total de «Custo» (HISTÓRICO DE SEGUROS) da viatura MT-A")},
        {"repairs", "Histórico de Reparações / Manutenções", duas(Reparacao), u("O total de «Material» (HISTÓRICO DE REPARAÇÕES / MANUTENÇÕES) da viatura MT-A")},
        {"works", "Histórico de Trabalhos Realizados", duas(Trabalho), u("O total de «Custo» (HISTÓRICO DE TRABALHOS REALIZADOS) da viatura MT-A")},
        {"running fills", "Histórico de Abastecimentos - Corrido", duas(Abastecimento), u("O total de «Valor» (HISTÓRICO DE ABASTECIMENTOS - CORRIDO) da viatura MT-A")},
        {"contracts", "Histórico de Contratos", duas(Contrato), u("O total de «Valor» (HISTÓRICO DE CONTRATOS) da viatura MT-A")},
        {"fills by month, litres", "Histórico de Abastecimentos - Meses", litros, u("O total de «Abastecimento» (HISTÓRICO DE ABASTECIMENTOS - MESES) da viatura MT-A")},
    };
    for (const Caso &c : casos)
        for (const TestExtremos::Fim &fim : TestExtremos::Fins) {
            SCOPED_TRACE(std::string(c.nome) + " past the " + fim.nome);
            empresa.exec(c.semente(fim.valores));
            for (const Disposicao &d : {Disposicoes[0], Disposicoes[2]}) {
                SCOPED_TRACE(d.nome);
                messages.entries.clear();
                saida.doc.reset();
                Pedido p = pedido(u(c.seccao), d);
                p.destino = Relatorio::Destino::Perguntar; // asked of nobody: the refusal comes first
                EXPECT_EQ(FichasViaturas::imprime(p), Relatorio::Fim::ErroLeitura);
                EXPECT_EQ(messages.texts(), QStringList{u("6\r") + c.total + u(fim.palavras)});
                EXPECT_FALSE(saida.doc) << "nothing drawn";
                EXPECT_EQ(auditoria(), 0) << "nothing recorded";
            }
            limpa();
        }
}

} // namespace

} // namespace FicheiroAmountRangeTest
