// The cost analysis, the global analysis and the value map at the ends of the amount's range, as
// a working user reaches them: the yearly read and the month's expense listing give or print what
// still fits; what does not is error 6, named in Portuguese with what it could not hold and the
// vehicle by its plate (the listing and the value map tell it before the destination question
// and draw nothing).
#include "analyses/AnaliseCustos.h"
#include "analyses/AnaliseDespesas.h"
#include "analyses/AnaliseGlobal.h"
#include "analyses/MapaImpressao.h"
#include "core/MainMod.h"
#include "db/Openers.h"
#include "print/Documento.h"
#include "reports/Relatorio.h"
#include "support/Caller.h"
#include "support/Extremos.h"
#include "support/SaidaGuardada.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include <functional>
#include <gtest/gtest.h>

namespace FicheiroAmountRangeTest {

namespace {

class AmountRange : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::CasasDec = 2;
        Impressao::instalaSaida(&saida);
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, DataAquisicao, UnidadeContagem) VALUES "
                        "('V1', 'AA-01-01', 'Carro Um', '2014-03-01', 'Km')")});
    }
    void TearDown() override { Impressao::instalaSaida(nullptr); }
    static QString erro(const Error &e) { return QStringLiteral("%1: %2").arg(e.number).arg(e.text); }
    // The year read: the vehicle's total over its years, or the error.
    static QString anual(DbConnection &cn)
    {
        const Result<AnaliseCustos::Anual> a = AnaliseCustos::leAnual(cn, {});
        if (!a) return erro(a.error());
        return a->viaturas.isEmpty() ? QStringLiteral("nada") : a->viaturas.first().total.toString();
    }
    // The month's expenses read and printed as the window prints them: "impresso", or the box shown
    // before the destination question (scripted by nobody) with nothing drawn.
    QString despesas(DbConnection &cn, const char *ano, const char *mes)
    {
        const Result<AnaliseDespesas::Despesas> d = AnaliseDespesas::le(cn, u("V1"), u(ano), u(mes));
        if (!d) return erro(d.error());
        saida.doc.reset();
        messages.clear();
        bool perguntado = false;
        const Relatorio::Fim fim = Relatorio::corre<AnaliseDespesas::Listagem>(
            {.titulo = u("Despesas"), .janela = TestCaller::window(), .base = Relatorio::Base::Nenhuma,
             .perguntaDestino = [&] { perguntado = true; return 1; }, .semRegistos = {}},
            [&](DbConnection &) { return AnaliseDespesas::prepara(*d); },
            [](cPrinter &prt, const AnaliseDespesas::Listagem &l) { return AnaliseDespesas::desenha(prt, l); },
            [](const AnaliseDespesas::Listagem &) { return false; });
        if (fim == Relatorio::Fim::Impresso) return perguntado && saida.doc ? QStringLiteral("impresso") : QStringLiteral("impresso sem a pergunta");
        EXPECT_FALSE(perguntado) << "the error comes before the question";
        EXPECT_FALSE(saida.doc) << "nothing drawn";
        return messages.texts().join(u'|').replace(u'\r', QStringLiteral(": "));
    }
    static QString abastecimento(const char *data, const char *valor)
    {
        return u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Valor, NumKilometros) VALUES ('V1', '%1', %2, 0)").arg(u(data), u(valor));
    }
};

TEST_F(AmountRange, TheCostAnalysisAtTheEndsOfTheRange)
{
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn));
    const QString segunda = u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao) VALUES ('V2', 'BB-02-02', 'Carro Dois')");
    const auto daSegunda = [](const char *valor) {
        return u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Valor, NumKilometros) VALUES ('V2', '2015-02-10', %1, 0)").arg(u(valor));
    };
    const auto global = [](DbConnection &c) {
        const Result<AnaliseGlobal::Figuras> f = AnaliseGlobal::calcula(c, {u("V1"), u("V2")});
        return f ? f->custo.toString() : erro(f.error());
    };
    const struct Caso {
        const char *nome;
        QStringList semente;
        std::function<QString()> corre;
        QString esperado;
    } casos[] = {
        {"two years that fit", {abastecimento("2015-01-10", "461168601842738.7903"), abastecimento("2016-01-10", "461168601842738.7904")},
         [&] { return anual(cn); }, u("922337203685477.5807")},
        {"two years of 5 x 10^14", {abastecimento("2015-01-10", "500000000000000"), abastecimento("2016-01-10", "500000000000000")},
         [&] { return anual(cn); }, u("6: O custo total da viatura AA-01-01 - Carro Um excede o valor máximo!")},
        {"two years of -5 x 10^14", {abastecimento("2015-01-10", "-500000000000000"), abastecimento("2016-01-10", "-500000000000000")},
         [&] { return anual(cn); }, u("6: O custo total da viatura AA-01-01 - Carro Um é inferior ao valor mínimo!")},
        {"one year the server sums past the range", {abastecimento("2015-01-10", "500000000000000"), abastecimento("2015-02-10", "500000000000000")},
         [&] { return anual(cn); }, u("6: O custo de 2015 da viatura AA-01-01 excede o valor máximo!")},
        {"a month's expenses that fit",
         {abastecimento("2015-01-10", "461168601842738.79"), abastecimento("2015-01-11", "461168601842738.79")},
         [&] { return despesas(cn, "2015", "1"); }, u("impresso")},
        {"a month's expenses of 5 x 10^14", {abastecimento("2015-01-10", "500000000000000"), abastecimento("2015-01-11", "500000000000000")},
         [&] { return despesas(cn, "2015", "1"); },
         u("6: O total de «Custos» da viatura AA-01-01 excede o valor máximo!")},
        {"a month's expenses of -5 x 10^14", {abastecimento("2015-01-10", "-500000000000000"), abastecimento("2015-01-11", "-500000000000000")},
         [&] { return despesas(cn, "2015", "1"); },
         u("6: O total de «Custos» da viatura AA-01-01 é inferior ao valor mínimo!")},
        {"a month's expense past the range", {abastecimento("2015-01-10", "999999999999999")}, [&] { return despesas(cn, "2015", "1"); },
         u("6: O valor de «Custos» de 10-01-2015 da viatura AA-01-01 excede o valor máximo!")},
        {"a month's expense below the range", {abastecimento("2015-01-10", "-999999999999999")}, [&] { return despesas(cn, "2015", "1"); },
         u("6: O valor de «Custos» de 10-01-2015 da viatura AA-01-01 é inferior ao valor mínimo!")},
        // The global analysis adds the ticked vehicles' costs under its "Custo Total": the vehicle
        // the sum fails at is named by its plate, as is one whose own costs pass the range.
        {"two vehicles' costs one ten-thousandth past the top", {segunda, abastecimento("2015-01-10", "461168601842738.7904"), daSegunda("461168601842738.7904")},
         [&] { return global(cn); }, u("6: O total geral de «Custo Total» até à viatura BB-02-02 excede o valor máximo!")},
        {"two vehicles' costs one ten-thousandth past the foot", {segunda, abastecimento("2015-01-10", "-461168601842738.7904"), daSegunda("-461168601842738.7905")},
         [&] { return global(cn); }, u("6: O total geral de «Custo Total» até à viatura BB-02-02 é inferior ao valor mínimo!")},
        {"one vehicle's fill and accident one ten-thousandth past the top",
         {segunda, daSegunda("461168601842738.7904"), u("INSERT INTO TabViaturasAcidentes (Viatura, Data, Hora, Despesas) VALUES ('V2', '2015-03-01', '10:00', 461168601842738.7904)")},
         [&] { return global(cn); }, u("6: O custo total da viatura BB-02-02 excede o valor máximo!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        empresa.exec(c.semente);
        EXPECT_EQ(c.corre(), c.esperado);
        messages.clear();
        empresa.exec({u("DELETE FROM TabViaturasAbastecimentos"), u("DELETE FROM TabViaturasAcidentes"), u("DELETE FROM TabViaturas WHERE Codigo = 'V2'")});
    }
}

// The value map as its window runs it: the query, then the run (its reader preparing the rows; the
// question scripted by nobody) and the drawing; the insurances' column under a caption of the user's.
class MapaTotais : public AmountRange {
protected:
    void SetUp() override
    {
        AmountRange::SetUp();
        empresa.exec({u("INSERT INTO TabEstabelecimentos (Codigo, Descricao) VALUES ('E1', 'Lisboa')"),
                      u("UPDATE TabViaturas SET Estabelecimento = 'E1'"),
                      u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, Estabelecimento) VALUES ('V2', 'MT-2', 'Dois', 'E1')")});
    }
    static MapaConf::Mapa mapa(bool quebra)
    {
        MapaConf::Mapa m{u("Empresa"), u("Frota"), 8, {}};
        for (const char *c : {"Codigo", "Matricula", "Seguros_Val", "Abastecimentos_Val"}) {
            MapaConf::Coluna col = MapaConf::colunasDoCatalogo()[*MapaConf::indice(u(c))];
            col.marcada = true;
            if (col.campo == u"Seguros_Val") col.descricaoColuna = u("Seguros ");
            m.colunas << col;
        }
        m.quebraEstabelecimento = quebra;
        return m;
    }
    QString corre(const MapaConf::Mapa &m)
    {
        saida.doc.reset();
        messages.clear();
        DbConnection cn;
        EXPECT_TRUE(MainMod::LigaGeral(cn));
        const MapaConf::Pedido p{u("2024-01-01"), u("2024-12-31"), {}, m.quebraEstabelecimento};
        const Result<QList<MapaConf::LinhaMapa>> linhas = MapaConf::consulta(cn, p);
        EXPECT_TRUE(linhas.ok()) << (linhas ? "" : linhas.error().text.toStdString());
        if (!linhas) return {};
        const Relatorio::Fim fim = Relatorio::corre<MapaConf::Folha>(
            {.titulo = u("Mapa"), .janela = TestCaller::window(), .base = Relatorio::Base::Nenhuma, .semRegistos = {}, .audita = false},
            [&](DbConnection &) { return MapaConf::prepara(m, *linhas); },
            [&](cPrinter &prt, const MapaConf::Folha &f) { return MapaConf::desenha(prt, m, f); });
        EXPECT_EQ(fim, Relatorio::Fim::ErroLeitura);
        EXPECT_FALSE(saida.doc) << "nothing drawn";
        // The reader's error, in the run's box: no destination question before it.
        EXPECT_EQ(messages.texts().size(), 1);
        return messages.texts().join(u'|').replace(u'\r', QStringLiteral(": "));
    }
    void seguro(const char *viatura, const char *data, const char *custo)
    {
        empresa.exec({u("INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, CustoSeguro) VALUES ('%1', '%2', %3)").arg(u(viatura), u(data), u(custo))});
    }
};

// The value, the break total and the grand total one ten-thousandth past either end, named by
// the column's caption and the vehicle by its plate, before the destination question.
TEST_F(MapaTotais, AValueOrATotalPastEitherEndIsNamedByItsCaptionBeforeTheQuestion)
{
    const struct Caso {
        const char *nome;
        bool quebra;
        bool mesmaViatura; // both insurances of one vehicle: the server's sum is the vehicle's value
        QString oQue;
    } casos[] = {
        {"a vehicle's value the server sums", false, true, u("O valor de «Seguros» da viatura AA-01-01")},
        {"the grand total without a break", false, false, u("O total geral de «Seguros»")},
        {"the break's total", true, false, u("O total de «Seguros» da quebra")},
    };
    for (const Caso &c : casos)
        for (const TestExtremos::Fim &fim : TestExtremos::Fins) {
            SCOPED_TRACE(std::string(c.nome) + " past the " + fim.nome);
            seguro("V1", "2024-03-01", fim.valores[0]);
            seguro(c.mesmaViatura ? "V1" : "V2", "2024-03-02", fim.valores[1]);
            EXPECT_EQ(corre(mapa(c.quebra)), u("6: ") + c.oQue + u(fim.palavras));
            empresa.exec({u("DELETE FROM TabViaturasSeguros")});
        }
    EXPECT_TRUE(config.column(u("SELECT Accao FROM LogGeral")).isEmpty());
}

} // namespace

} // namespace FicheiroAmountRangeTest
