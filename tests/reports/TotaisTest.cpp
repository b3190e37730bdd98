// Totals one ten-thousandth past either end of the amount's range, through the whole run as
// "&Imprimir" starts it: the total is named as the page heads its column and the vehicle by its
// plate, the error comes before the destination question, nothing is drawn and nothing recorded.
#include "HistoricoSessao.h"
#include "support/Extremos.h"

#include "reports/Historicos.h"
#include "reports/ResumoConsumos.h"
#include "reports/Totais.h"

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

// The accumulator every report sums through: a total by group and heading, Null adding nothing;
// the first failure the one answer, named by the heading and the group, nothing added after it.
TEST(Acumulador, TotalsByGroupAndHeadingAndTheFirstFailureIsTheAnswer)
{
    using Relatorio::Grupo;
    const Grupo a = Grupo::viatura(u("11-AA-22")), b = Grupo::viatura(u("22-BB-33")), geral = Grupo::geral();
    const auto m = [](const char *t) { return *Money::parse(u(t)); };
    {
        Relatorio::Totais t;
        t.soma(a, u("Despesa"), m("1.5"));
        t.soma(a, u("Despesa"), std::nullopt);
        t.soma(b, u("Despesa"), m("2"));
        t.soma(a, u("Valor"), m("7"));
        t.soma(geral, u("Despesa"), m("3.5"));
        t.lido(b, u("Existe"), QVariant(u("12.2500")));
        t.lido(b, u("Nada"), QVariant());
        t.define(a, u("Km"), Money::diferenca(m("10"), m("4")));
        EXPECT_TRUE(t.estado());
        const struct {
            Grupo g;
            const char *legenda;
            std::optional<Money> total;
        } casos[] = {{a, "Despesa", m("1.5")}, {b, "Despesa", m("2")},     {a, "Valor", m("7")}, {geral, "Despesa", m("3.5")},
                     {b, "Existe", m("12.25")}, {b, "Nada", std::nullopt}, {a, "Km", m("6")},    {b, "Valor", std::nullopt},
                     // The overall total is apart from a group of the same key.
                     {Grupo{QString(), QString()}, "Despesa", std::nullopt}};
        for (const auto &c : casos) EXPECT_EQ(t.total(c.g, u(c.legenda)), c.total) << c.legenda << " " << c.g.nome.toStdString();
    }
    const Money quaseMaximo = Money::fromRaw(Money::max().raw() - 1), quaseMinimo = Money::fromRaw(Money::min().raw() + 1);
    const struct {
        const char *nome;
        std::function<void(Relatorio::Totais &)> soma;
        int numero;
        const char *texto;
    } falhas[] = {
        {"a group's total past the top, then the overall one",
         [&](Relatorio::Totais &t) {
             t.soma(a, u("Despesa"), quaseMaximo);
             t.soma(a, u("Despesa"), m("0.0002"));
             t.soma(geral, u("Despesa"), Money::min());
             t.soma(geral, u("Despesa"), m("-1"));
         },
         6, "O total de «Despesa» da viatura 11-AA-22 excede o valor máximo!"},
        {"the overall total past the foot",
         [&](Relatorio::Totais &t) {
             t.soma(geral, u(" Despesa "), quaseMinimo);
             t.soma(geral, u(" Despesa "), m("-0.0002"));
         },
         6, "O total geral de «Despesa» é inferior ao valor mínimo!"},
        {"a server's sum past the top", [&](Relatorio::Totais &t) { t.lido(Grupo::peca(u("X01")), u("Existe"), QVariant(u("922337203685477.5808"))); }, 6,
         "O total de «Existe» da peça X01 excede o valor máximo!"},
        {"a server's sum past the foot", [&](Relatorio::Totais &t) { t.lido(Grupo::peca(u("X01")), u("Existe"), QVariant(u("-999999999999999.0000"))); },
         6, "O total de «Existe» da peça X01 é inferior ao valor mínimo!"},
        {"a text that is no number", [&](Relatorio::Totais &t) { t.lido(Grupo::peca(u("X01")), u("Existe"), QVariant(u("12,5"))); }, 13,
         "O total de «Existe» da peça X01 não é um número"},
        {"a row's figure, before a later total",
         [&](Relatorio::Totais &t) {
             EXPECT_FALSE(t.figura(u("Unidades"), u(" de Março de 2024 da viatura 11-AA-22"), Money::soma(Money::max(), m("1"))));
             t.soma(a, u("Despesa"), Money::max());
             t.soma(a, u("Despesa"), Money::max());
         },
         6, "O valor de «Unidades» de Março de 2024 da viatura 11-AA-22 excede o valor máximo!"},
        {"a total made otherwise, divided by zero", [&](Relatorio::Totais &t) { t.define(a, u("Média"), Money::quociente(m("1"), Money())); }, 11,
         "O total de «Média» da viatura 11-AA-22: divisão por zero!"},
    };
    for (const auto &f : falhas) {
        SCOPED_TRACE(f.nome);
        Relatorio::Totais t;
        f.soma(t);
        ASSERT_TRUE(t.falhou());
        const Status e = t.estado();
        ASSERT_FALSE(e);
        EXPECT_EQ(e.error().number, f.numero);
        EXPECT_EQ(e.error().text, u(f.texto));
        // Nothing is added after it, and no total stands in for the failed one.
        t.soma(b, u("Valor"), m("1"));
        EXPECT_EQ(t.total(b, u("Valor")), std::nullopt);
        EXPECT_EQ(t.estado().error().text, u(f.texto));
    }
}

} // namespace

} // namespace FicheiroTotaisTest
