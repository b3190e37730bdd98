// The posting's unit price: the VAT share per unit rounded half to even, never through a double.
#include "vehicle/DadosAuto.h"

#include "support/Text.h"
#include "support/Montantes.h"

#include <gtest/gtest.h>


namespace FicheiroRulesTest {

namespace {

TEST(Rules, UnitPriceCarriesTheVatSharePerUnit)
{
    const struct {
        const char *quantidade, *preco, *iva, *esperado;
    } casos[] = {
        {"4", "10", "9.2", "12.3"},
        {"3", "1", "1", "1.3333"},      // 0.33333... to four decimals
        {"0", "7.5", "3", "7.5"},       // no quantity: no share, no division
        {"2", "1", "0.0001", "1.0000"}, // 0.00005: half to even, down
        {"2", "1", "0.0003", "1.0002"}, // 0.00015: half to even, up
        {"-2", "1", "1", "0.5"},        // a negative quantity divides as it is
    };
    for (const auto &c : casos) {
        DadosAuto::MovimentoProduto mov;
        mov.curQuantidade = m(c.quantidade);
        mov.curPreco = m(c.preco);
        mov.curIvaValor = m(c.iva);
        EXPECT_EQ(DadosAuto::precoUnitario(mov).value(), m(c.esperado)) << c.quantidade << " " << c.preco << " " << c.iva;
    }
}

} // namespace

} // namespace FicheiroRulesTest

