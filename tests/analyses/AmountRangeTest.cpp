// The cost analysis at the ends of the amount's range, as a working user reaches it: the yearly
// read and the month's expense listing give or print what still fits; what does not is error 6,
// named in Portuguese with what it could not hold (the listing keeps the rows drawn before, as
// every drawing that fails does).
#include "analyses/AnaliseCustos.h"
#include "analyses/AnaliseDespesas.h"
#include "core/MainMod.h"
#include "db/Openers.h"
#include "print/Documento.h"
#include "reports/Relatorio.h"
#include "support/Caller.h"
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
    // The month's expenses read and printed as the window prints them: "impresso", or the box shown.
    QString despesas(DbConnection &cn, const char *ano, const char *mes)
    {
        const Result<AnaliseDespesas::Despesas> d = AnaliseDespesas::le(cn, u("V1"), u(ano), u(mes));
        if (!d) return erro(d.error());
        saida.doc.reset();
        messages.clear();
        const Relatorio::Fim fim =
            Relatorio::corre({.titulo = u("Despesas"), .janela = TestCaller::window(), .base = Relatorio::Base::Nenhuma,
                              .destino = Relatorio::Destino::Ecra, .semRegistos = {}},
                             {}, [&](cPrinter &prt) { return AnaliseDespesas::desenha(prt, *d); });
        if (fim == Relatorio::Fim::Impresso) return QStringLiteral("impresso");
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
         [&] { return anual(cn); }, u("6: O custo de 2015 da viatura V1 excede o valor máximo!")},
        {"a month's expenses that fit",
         {abastecimento("2015-01-10", "461168601842738.79"), abastecimento("2015-01-11", "461168601842738.79")},
         [&] { return despesas(cn, "2015", "1"); }, u("impresso")},
        {"a month's expenses of 5 x 10^14", {abastecimento("2015-01-10", "500000000000000"), abastecimento("2015-01-11", "500000000000000")},
         [&] { return despesas(cn, "2015", "1"); },
         u("6: O total das despesas da Viatura Carro Um (AA-01-01) excede o valor máximo!")},
        {"a month's expenses of -5 x 10^14", {abastecimento("2015-01-10", "-500000000000000"), abastecimento("2015-01-11", "-500000000000000")},
         [&] { return despesas(cn, "2015", "1"); },
         u("6: O total das despesas da Viatura Carro Um (AA-01-01) é inferior ao valor mínimo!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        empresa.exec(c.semente);
        EXPECT_EQ(c.corre(), c.esperado);
        messages.clear();
        empresa.exec({u("DELETE FROM TabViaturasAbastecimentos")});
    }
}

} // namespace

} // namespace FicheiroAmountRangeTest
