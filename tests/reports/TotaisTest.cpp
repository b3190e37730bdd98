// Totals one ten-thousandth past either end of the amount's range, through the whole run as
// "&Imprimir" starts it: the total is named as the page heads its column and the vehicle by its
// plate, the error comes before the destination question, nothing is drawn and nothing recorded.
#include "HistoricoSessao.h"
#include "support/Extremos.h"

#include "reports/Historicos.h"
#include "reports/ResumoConsumos.h"

#include <array>
#include <functional>

namespace FicheiroTotaisTest {

namespace {

using namespace Historico;

using Par = std::array<const char *, 2>;
using TestExtremos::Fim;
using TestExtremos::Fins;

class Totais : public TestHistorico::Sessao {
protected:
    void SetUp() override
    {
        Sessao::SetUp();
        viatura(u("V1"), u("11-AA-22"));
        empresa.exec({u("INSERT INTO TabCombustiveis (Codigo, Descricao) VALUES ('GO', 'Gasóleo')"),
                      u("INSERT INTO TabItinerarios (Codigo, Descricao, TotalKilometros) VALUES ('I0', 'Nenhum', 0)")});
    }
    // The run with nothing scripted: a destination question would be asked of nobody and fail.
    QString corre(const Descricao &d, const FiltrosHistorico &f = {})
    {
        saida.doc.reset();
        messages.clear();
        const Relatorio::Fim fim = Historico::imprime(TestCaller::window(), d, f);
        EXPECT_EQ(fim, Relatorio::Fim::ErroLeitura);
        EXPECT_FALSE(saida.doc) << "nothing drawn";
        EXPECT_EQ(auditoria(), 0) << "nothing recorded";
        return messages.texts().join(u'|');
    }
    void limpa()
    {
        empresa.exec({u("DELETE FROM TabViaturasAcidentes"), u("DELETE FROM TabViaturasSeguros"), u("DELETE FROM TabViaturasTrabalho"),
                      u("DELETE FROM TabViaturasReparacoes"), u("DELETE FROM TabViaturasAbastecimentos"), u("DELETE FROM TabItinerarios WHERE Codigo <> 'I0'")});
    }
};

// Two rows of the vehicle from the statement `insercao` with its %1 the date and %2 the value.
QStringList duas(const char *insercao, const Par &valores)
{
    return {u(insercao).arg(u("2024-02-01"), u(valores[0])), u(insercao).arg(u("2024-02-02"), u(valores[1]))};
}

TEST_F(Totais, EachHistorysTotalPastEitherEndIsNamedByItsHeadingBeforeTheQuestion)
{
    const char *const Acidente = "INSERT INTO TabViaturasAcidentes (Viatura, Data, Hora, Despesas) VALUES ('V1', '%1', '10:00', %2)";
    const char *const Seguro = "INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, CustoSeguro) VALUES ('V1', '%1', %2)";
    const char *const Trabalho = "INSERT INTO TabViaturasTrabalho (Viatura, Data, HoraIda, NumKilometros) VALUES ('V1', '%1', '08:00', %2)";
    const char *const Material =
        "INSERT INTO TabViaturasReparacoes (Viatura, Data, Hora, DespesasMaterial, DespesasServicos) VALUES ('V1', '%1', '09:00', %2, 0)";
    const char *const Abastecimento =
        "INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, NumKilometros, Combustivel) VALUES ('V1', '%1', 1, %2, 0, 'GO')";
    // The driven distances at two decimals, each itinerary's the rest of the half: the driven
    // distances' total and the itineraries' fit, their differences' does not.
    const auto itinerarios = [](const Par &valores) {
        QStringList s;
        for (int i = 0; i < 2; ++i) {
            const QString v = u(valores[i]), km = v.left(v.size() - 2);
            s << u("INSERT INTO TabItinerarios (Codigo, Descricao, TotalKilometros) VALUES ('I%1', 'Volta', %2 - (%3))").arg(i + 1).arg(km, v)
              << u("INSERT INTO TabViaturasTrabalho (Viatura, Data, HoraIda, Itinerario, NumKilometros) VALUES ('V1', '2024-02-0%1', '08:00', 'I%1', %2)")
                     .arg(i + 1)
                     .arg(km);
        }
        return s;
    };
    // The repair's total alone passes: material on one, services on the other.
    const auto totais = [](const Par &valores) {
        return QStringList{u("INSERT INTO TabViaturasReparacoes (Viatura, Data, Hora, DespesasMaterial, DespesasServicos) "
                             "VALUES ('V1', '2024-02-01', '09:00', %1, 0)")
                               .arg(u(valores[0])),
                           u("INSERT INTO TabViaturasReparacoes (Viatura, Data, Hora, DespesasMaterial, DespesasServicos) "
                             "VALUES ('V1', '2024-02-02', '09:00', 0, %1)")
                               .arg(u(valores[1]))};
    };
    FiltrosHistorico porData;
    porData.ordem = 1;
    const struct Caso {
        const char *nome;
        const Descricao &d;
        std::function<QStringList(const Par &)> semente;
        QString total;
        FiltrosHistorico f{};
    } casos[] = {
        {"accidents", Historicos::acidentes(), [&](const auto &v) { return duas(Acidente, v); }, u("O total de «Despesa» da viatura 11-AA-22")},
        {"accidents by date", Historicos::acidentes(), [&](const auto &v) { return duas(Acidente, v); }, u("O total geral de «Despesa»"), porData},
        {"insurances", Historicos::seguros(), [&](const auto &v) { return duas(Seguro, v); }, u("O total de «Valor» da viatura 11-AA-22")},
        {"works done", Historicos::trabalhos(), [&](const auto &v) { return duas(Trabalho, v); }, u("O total de «Total» da viatura 11-AA-22")},
        {"itinerary comparison", Historicos::itinerarios(), itinerarios, u("O total de «Dif. Km» da viatura 11-AA-22")},
        {"repairs' material", Historicos::reparacoes(), [&](const auto &v) { return duas(Material, v); },
         u("O total de «Material» da viatura 11-AA-22")},
        {"repairs' total", Historicos::reparacoes(), totais, u("O total de «Total» da viatura 11-AA-22")},
        {"fuel fills", Historicos::abastecimentos(), [&](const auto &v) { return duas(Abastecimento, v); },
         u("O total de «Valor» da viatura 11-AA-22")},
    };
    for (const Caso &c : casos)
        for (const Fim &fim : Fins) {
            SCOPED_TRACE(std::string(c.nome) + " past the " + fim.nome);
            empresa.exec(c.semente(fim.valores));
            EXPECT_EQ(corre(c.d, c.f), u("6\r") + c.total + u(fim.palavras));
            limpa();
        }
}

// The fuel history by month totals the fills after each vehicle's first: the litres, the
// distance and the average of the vehicle's total line, each as its column is headed.
TEST_F(Totais, TheFuelHistoryByMonthChecksItsTotalsBeforeTheQuestion)
{
    const auto abast = [](const char *data, const QString &quantidade, const QString &km) {
        return u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, NumKilometros, NumKilometrosAnterior, Combustivel) "
                 "VALUES ('V1', '%1', %2, %3, 0, 'GO')")
            .arg(u(data), quantidade, km);
    };
    const auto litros = [&](const Par &v) {
        return QStringList{abast("2024-01-01", u("1"), u("0")), abast("2024-02-01", u(v[0]), u("10")), abast("2024-03-01", u(v[1]), u("20"))};
    };
    // Readings that climb (or fall) by half the range twice: each distance fits, their sum does not.
    const auto distancias = [&](const Par &v) {
        const bool desce = u(v[0]).startsWith(u'-');
        return QStringList{abast("2024-01-01", u("1"), desce ? u("461168601842738.7904") : u("-461168601842738.7904")),
                           abast("2024-02-01", u("1"), u("0")), abast("2024-03-01", u("1"), desce ? u("-461168601842738.7905") : u("461168601842738.7904"))};
    };
    // A litre over a ten-thousandth of a km, for 100 km: the average no amount holds.
    const auto media = [&](const Par &v) {
        const bool negativa = u(v[0]).startsWith(u'-');
        return QStringList{abast("2024-01-01", u("1"), u("0")), abast("2024-02-01", negativa ? u("-92233720368548") : u("92233720368548"), u("0.0001"))};
    };
    const struct Caso {
        const char *nome;
        std::function<QStringList(const Par &)> semente;
        QString total;
    } casos[] = {
        {"the litres", litros, u("O total de «Abastecimento» da viatura 11-AA-22")},
        {"the distance", distancias, u("O total de «Total Km» da viatura 11-AA-22")},
        {"the average", media, u("O total de «Média 100 Km» da viatura 11-AA-22")},
    };
    for (const Caso &c : casos)
        for (const Fim &fim : Fins) {
            SCOPED_TRACE(std::string(c.nome) + " past the " + fim.nome);
            empresa.exec(c.semente(fim.valores));
            EXPECT_EQ(corre(Historicos::abastecimentosMeses()), u("6\r") + c.total + u(fim.palavras));
            limpa();
        }
}

// The summary's litres of a month are the server's sum: past the range they are named as the
// page heads them, with the month and the plate; the litres of two vehicles are the summary's
// total (the make's, with the make break), also checked before the question.
TEST_F(Totais, TheConsumptionSummarysLitresAndTotalsPastEitherEndAreNamedByTheirHeading)
{
    viatura(u("V2"), u("22-BB-33"));
    FiltrosHistorico porMarca;
    porMarca.proprios = {u("S"), QString(), QString()};
    const struct Caso {
        const char *nome;
        const char *segunda; // the vehicle of the second fill
        QString oQue;
        FiltrosHistorico f{};
    } casos[] = {
        {"a month's litres", "V1", u("O total de «Abastecim.» de Fevereiro de 2024 da viatura 11-AA-22")},
        {"the litres of two vehicles", "V2", u("O total geral de «Abastecim.»")},
        {"the litres of two vehicles of one make", "V2", u("O total de «Abastecim.» da marca M1"), porMarca},
    };
    for (const Caso &c : casos)
        for (const Fim &fim : Fins) {
            SCOPED_TRACE(std::string(c.nome) + " past the " + fim.nome);
            for (int i = 0; i < 2; ++i)
                empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, NumKilometros, Combustivel) "
                                "VALUES ('%1', '2024-02-0%2', %3, 0, 'GO')")
                                  .arg(i == 0 ? u("V1") : u(c.segunda))
                                  .arg(i + 1)
                                  .arg(u(fim.valores[size_t(i)]))});
            EXPECT_EQ(corre(ResumoConsumos::descricao(), c.f), u("6\r") + c.oQue + u(fim.palavras));
            limpa();
        }
}

} // namespace

} // namespace FicheiroTotaisTest
