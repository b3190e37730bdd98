// The inspections history: the value total, the mandatory mark beside its caption, and the
// contacts kept clear of the result, cut in the compact layout and wrapped when itemised.
#include "vehiclesheet/Totais.h"

namespace FicheiroInspeccoesTest {

namespace {

using namespace FichasTotais;

class Inspeccoes : public Totais {
protected:
    void inspeccao(const QString &data, const QString &hora, const QString &valor, const QString &contactos,
                   const QString &resultado = u("Aprovada"))
    {
        empresa.exec({u("INSERT INTO TabViaturasInspeccoes (Viatura, Data, Hora, Obrigatoria, Fornecedor, Morada, Localidade, Contactos, "
                        "Resultado, Valor) VALUES ('A', '%1', '%2', 'S', 'F1', 'Rua Direita 1', 'Braga', '%3', '%4', %5)")
                          .arg(data, hora, contactos, resultado, valor)});
    }
    static QString contactos(int palavras)
    {
        QString s;
        for (int i = 0; i < palavras; ++i) s += u("tel%1 ").arg(910000000 + i);
        return s.trimmed();
    }
};

TEST_F(Inspeccoes, TheValueTotalTheMandatoryMarkAndContactsThatNeverReachTheResult)
{
    viatura(u("A"));
    empresa.exec({u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Centro de Inspecções')")});
    inspeccao(u("2024-04-02"), u("15:00"), u("1234.5"), contactos(12), u("Reprovada"));
    inspeccao(u("2024-04-02"), u("09:00"), u("100"), u("252 000 000"));
    const double totais[] = {250, 250, 105};
    for (size_t k = 0; k < 3; ++k) {
        const Disposicao &d = Disposicoes[k];
        SCOPED_TRACE(d.nome);
        const auto doc = imprime(pedido(u("Histórico de Inspecções"), d));
        ASSERT_TRUE(doc);
        EXPECT_NEAR(um(*doc, u("TOTAL")).direita, d.margem - 1 + totais[k], 0.3);
        EXPECT_EQ(todos(*doc, u("1,334.50")).size(), 1);
        EXPECT_EQ(todos(*doc, soma(u("Valor"), u("TabViaturasInspeccoes"), u("A"))).size(), 1);
        const QList<TextoMm> s = todos(*doc, u("S"));
        ASSERT_EQ(s.size(), 2);
        EXPECT_NEAR(s[0].esquerda - um(*doc, u("Obrig.")).esquerda, 2, 0.05);
        // Same day: by hour.
        EXPECT_LT(todos(*doc, u("252 000 000")).value(0).fundo, um(*doc, u("Reprovada")).fundo);
        // No part of the contacts stands at or past the result column (landscape) or outside its
        // 60 mm under the result (portrait).
        const double resultado = um(*doc, u("Resultado")).esquerda;
        for (const auto &p : doc->paginas)
            for (const TextoMm &t : PrintTest::textos(p))
                if (t.texto.contains(u("tel91"))) {
                    if (d.orientacao == 1) EXPECT_LT(t.direita, resultado) << t.texto.toStdString();
                    else EXPECT_LE(t.direita, resultado + 60 + 0.05) << t.texto.toStdString();
                }
        if (!d.discriminadas) {
            const TextoMm c = PrintTest::texto(doc->paginas[0], u("tel910000000"));
            EXPECT_TRUE(c.texto.endsWith(u("...")));
            EXPECT_LE(c.direita - c.esquerda, 50 + 0.05);
        } else {
            // Wrapped: every number printed, the next row or the total 4 mm under the paragraph's end.
            double fim = 0;
            int n = 0;
            for (const TextoMm &t : PrintTest::textos(doc->paginas[0]))
                if (t.texto.contains(u("tel91"))) {
                    fim = std::max(fim, t.fundo);
                    n += int(t.texto.count(u("tel91")));
                }
            EXPECT_EQ(n, 12);
            EXPECT_NEAR(um(*doc, u("TOTAL")).fundo, fim + 4, 0.5); // a wrapped line's box ends a little above its line
        }
    }
}

TEST_F(Inspeccoes, ALongResultStopsShortOfTheValueInLandscape)
{
    // Twenty wide capitals run past the value at the right edge when printed whole.
    viatura(u("A"));
    const QString longo = QString(u'W').repeated(20);
    inspeccao(u("2024-04-02"), u("15:00"), u("1234.5"), u("252"), longo);
    inspeccao(u("2024-04-03"), u("15:00"), u("100"), u("252"));
    for (const Disposicao &d : Disposicoes) {
        SCOPED_TRACE(d.nome);
        const auto doc = imprime(pedido(u("Histórico de Inspecções"), d));
        ASSERT_TRUE(doc);
        const TextoMm valor = PrintTest::texto(doc->paginas[0], u("1,234.50"));
        const TextoMm resultado = PrintTest::texto(doc->paginas[0], u("WWW"));
        EXPECT_NEAR(resultado.esquerda, d.margem + (d.orientacao == 1 ? 239 : 125), 0.05);
        if (d.orientacao == 1) {
            EXPECT_TRUE(resultado.texto.endsWith(u("..."))) << resultado.texto.toStdString();
            EXPECT_LE(resultado.direita, valor.direita + 1 - 16 + 0.05); // a right-aligned text ends 1 mm short of its x
            EXPECT_LT(resultado.direita, valor.esquerda - 2);
        } else {
            EXPECT_EQ(resultado.texto, longo); // the portrait row has the room
            EXPECT_LT(resultado.direita, valor.esquerda);
        }
    }
}

TEST_F(Inspeccoes, ContactsFlowingOntoTheNextPageGoOnUnderTheContinuedBar)
{
    viatura(u("A"));
    for (const Disposicao &d : {Disposicoes[1], Disposicoes[2]}) {
        SCOPED_TRACE(d.nome);
        // Rows enough for the long contacts to begin low on the first page.
        empresa.exec({u("DELETE FROM TabViaturasInspeccoes")});
        const int antes = d.orientacao == 1 ? 30 : 25;
        for (int i = 0; i < antes; ++i) inspeccao(u("2024-05-01"), u("08:%1").arg(i, 2, 10, QChar(u'0')), u("1"), u("252"));
        inspeccao(u("2024-05-02"), u("08:00"), u("1"), contactos(200));
        inspeccao(u("2024-05-03"), u("08:00"), u("1"), u("253"));
        const auto doc = imprime(pedido(u("Histórico de Inspecções"), d));
        ASSERT_TRUE(doc);
        // The paragraph's last number on a later page than its first, under the continued bar.
        int primeira = -1, ultima = -1;
        double fim = 0;
        for (size_t p = 0; p < doc->paginas.size(); ++p)
            for (const TextoMm &t : PrintTest::textos(doc->paginas[p])) {
                if (t.texto.contains(u("tel910000000"))) primeira = int(p);
                if (t.texto.contains(u("tel910000199"))) {
                    ultima = int(p);
                    fim = t.fundo;
                }
            }
        ASSERT_GE(primeira, 0);
        ASSERT_GT(ultima, primeira);
        const QList<TextoMm> t = PrintTest::textos(doc->paginas[size_t(ultima)]);
        EXPECT_EQ(conta(t, u("HISTÓRICO DE INSPECÇÕES (Continuação)")), 1);
        const double barra = PrintTest::texto(doc->paginas[size_t(ultima)], u("HISTÓRICO DE INSPECÇÕES (Continuação)")).fundo;
        for (const TextoMm &x : t)
            if (x.texto.contains(u("tel91"))) {
                EXPECT_GT(x.fundo, barra + 4);
            }
        // The next inspection 4 mm under the paragraph's end, and the total over all the rows.
        EXPECT_NEAR(PrintTest::texto(doc->paginas[size_t(ultima)], u("253")).fundo, fim + (d.orientacao == 0 ? 8 : 4), 0.5); // portrait: its second line
        EXPECT_EQ(todos(*doc, Folha::celula({.tipo = Tipo::Montante}, QVariant::fromValue(Money::fromInt(antes + 2))).texto).size(), 1);
    }
}

TEST_F(Inspeccoes, GoldenOutputOfEachArrangement)
{
    dourados(u("Histórico de Inspecções"), u("inspeccoes"));
}

} // namespace

} // namespace FicheiroInspeccoesTest
