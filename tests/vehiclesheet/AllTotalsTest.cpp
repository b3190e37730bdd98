// The seven summing histories ticked together over the fixture: each in the layout's order,
// one after the other across the pages.
#include "vehiclesheet/Totais.h"

namespace FicheiroAllTotalsTest {

namespace {

using namespace FichasTotais;

const QStringList Todas{u("Histórico de Abastecimentos - Corrido"), u("Histórico de Abastecimentos - Meses"),
                        u("Histórico de Trabalhos Realizados"),     u("Histórico de Seguros"),
                        u("Histórico de Inspecções"),              u("Histórico de Reparações / Manutenções"),
                        u("Histórico de Acidentes / Ocorrências")};

TEST_F(Totais, TheSevenTogetherInTheLayoutsOrder)
{
    FichasFixture::preenche(empresa);
    const QStringList titulos{u("HISTÓRICO DE TRABALHOS REALIZADOS"), u("HISTÓRICO DE SEGUROS"), u("HISTÓRICO DE INSPECÇÕES"),
                              u("HISTÓRICO DE ABASTECIMENTOS - CORRIDO"), u("HISTÓRICO DE ABASTECIMENTOS - MESES"),
                              u("HISTÓRICO DE REPARAÇÕES / MANUTENÇÕES"), u("HISTÓRICO DE ACIDENTES / OCORRÊNCIAS")};
    for (const Disposicao &d : Disposicoes) {
        SCOPED_TRACE(d.nome);
        const auto doc = imprime(pedido(Todas, d));
        ASSERT_TRUE(doc);
        // The first vehicle's bars in the order of the layouts, each once.
        QStringList vistos;
        for (const auto &p : doc->paginas) {
            bool outra = false;
            for (const TextoMm &t : PrintTest::textos(p)) {
                if (t.texto == u("MATRÍCULA   AA-00-02")) outra = true;
                if (!outra && titulos.contains(t.texto)) vistos << t.texto;
            }
            if (outra) break;
        }
        EXPECT_EQ(vistos, titulos);
    }
}

TEST_F(Totais, GoldenOutputOfTheSevenTogether) { dourados(Todas, u("totais")); }

} // namespace

} // namespace FicheiroAllTotalsTest
