// The inspections history: the result's first three letters, the address and place with " / ",
// the mandatory letter under its caption, the costs' totals from the server's rows.
#include "reports/HistoricoSessao.h"

#include "reports/Formatos.h"
#include "reports/Historicos.h"

#include <QDate>

namespace FicheiroHistoricoInspeccoesTest {

namespace {

using namespace Historico;
using PrintTest::ME;

// Works against the company database: the fixture seeds two suppliers and two vehicles, each test
// adds its inspections as rows, and the report is printed from them. The printed result is then
// checked twice, as placed texts of the document and as words read back from its PDF, with
// positions in millimetres from ME.
class Inspeccoes : public TestHistorico::Sessao {
protected:
    void SetUp() override
    {
        Sessao::SetUp();
        // F2's description is longer than its column, so it has to print cut and ending in dots.
        empresa.exec({u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Centro de Inspecções do Norte'), "
                        "('F2', 'Centro de inspecções com um nome muito comprido')")});
        viatura(u("V1"), u("AA-11-11"));
        viatura(u("V2"), u("BB-22-22"));
    }
    // The address, place, result and value go into the statement as they are, so the caller writes
    // the quotes or passes NULL; the other values are quoted here. One arg call with nine values
    // replaces the markers in a single pass, so a percent sign inside a value is not taken for a
    // marker.
    void inspeccao(const QString &viatura, const QString &data, const QString &hora, const QString &fornecedor, const QString &morada,
                   const QString &localidade, const QString &obrigatoria, const QString &resultado, const QString &valor)
    {
        empresa.exec({u("INSERT INTO TabViaturasInspeccoes (Viatura, Data, Hora, Fornecedor, Morada, Localidade, Obrigatoria, Resultado, Valor) "
                        "VALUES ('%1', '%2', '%3', '%4', %5, %6, '%7', %8, %9)")
                          .arg(viatura, data, hora, fornecedor, morada, localidade, obrigatoria, resultado, valor)});
    }
};

TEST_F(Inspeccoes, ResultsPrintTheirFirstThreeLettersAndTheAddressJoinsItsParts)
{
    // The 10:00 inspection goes in before the 09:00 one, and V2's date falls between V1's two, so
    // neither insertion order nor plain date order would give the expected rows.
    inspeccao(u("V1"), u("2024-02-01"), u("10:00"), u("F1"), u("'Rua A'"), u("'Porto'"), u("S"), u("'Aprovada'"), u("1234.5"));
    inspeccao(u("V1"), u("2024-02-01"), u("09:00"), u("F9"), u("''"), u("''"), u("N"), u("'Reprovada'"), u("10"));
    inspeccao(u("V1"), u("2024-02-03"), u("08:00"), u("F2"), u("NULL"), u("'Braga'"), u("S"), u("'Indefinido'"), u("NULL"));
    inspeccao(u("V2"), u("2024-02-02"), u("08:00"), u("F1"), u("'Rua B'"), u("NULL"), u("N"), u("''"), u("20.25"));
    const auto doc = imprime(Historicos::inspeccoes(), {});
    ASSERT_TRUE(doc);
    QStringList linhas;
    // Keeps the plain 8-point texts from the supplier's column on. A right-aligned text is named
    // by its right edge plus 1, because it ends 1 mm before its column's mark: a value ending at
    // 189 becomes @190. Others are named by their left edge.
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
        if (t.fonte.tamanho == 8 && !t.fonte.negrito && t.esquerda > ME + 54 && !t.texto.startsWith(u("Página")))
            linhas << t.texto + u'@' + QString::number(std::lround(t.alinhamento == 8 ? t.direita - ME + 1 : t.esquerda - ME));
    // By plate, date and hour: 09:00 before 10:00; a supplier without a row prints nothing.
    EXPECT_EQ(linhas, (QStringList{u(" / @110"), u("N@164"), u("Rep@170"), u("10.00@190"),
                                   u("Centro de Inspecções do Norte@55"), u("Rua A / Porto@110"), u("S@164"), u("Apr@170"), u("1,234.50@190"),
                                   u("Centro de inspecções com um nome ...@55"), u(" / Braga@110"), u("S@164"), u("Ind@170"),
                                   u("Centro de Inspecções do Norte@55"), u("Rua B / @110"), u("N@164"), u("20.25@190")}));
    const QString ficheiro = pdf(*doc, u("inspeccoes"));
    QStringList totais;
    for (const QString &l : TestHistorico::linhasPdf(ficheiro))
        if (l.startsWith(u("Total"))) totais << l;
    // Works out the totals apart from the report: sum skips V1's NULL value, so V1 gives 10 +
    // 1234.5 = 1244.5 and V2 gives 20.25. Ordering by vehicle code matches the printed order by
    // plate, as V1 has the AA plate and V2 the BB one.
    const QStringList somas = empresa.column(u("SELECT sum(Valor)::text FROM TabViaturasInspeccoes GROUP BY Viatura ORDER BY Viatura"));
    const QString geral = empresa.scalar(u("SELECT sum(Valor)::text FROM TabViaturasInspeccoes"));
    ASSERT_EQ(somas.size(), 2);
    EXPECT_EQ(totais, (QStringList{u("Total da Viatura ") + Formatos::montante(Money::parse(somas[0])).texto,
                                   u("Total da Viatura ") + Formatos::montante(Money::parse(somas[1])).texto,
                                   u("Total Geral ") + Formatos::montante(Money::parse(geral)).texto}));
    EXPECT_EQ(totais.last(), u("Total Geral 1,264.75"));
    const QList<TestHistorico::Palavra> ps = TestHistorico::palavrasPdf(ficheiro);
    for (const auto &[texto, x] : {std::pair{u("Obr."), 161}, std::pair{u("Res."), 170}, std::pair{u("Morada/Localidade"), 110},
                                   std::pair{u("Fornecedor"), 55}, std::pair{u("Hora"), 46}}) {
        const auto a = TestHistorico::achadas(ps, texto);
        ASSERT_FALSE(a.isEmpty()) << texto.toStdString();
        EXPECT_NEAR(a.first().x0, ME + x, 0.5) << texto.toStdString();
    }
    // Taking value(0) gives a default word when the total isn't found, rather than reading past
    // the end of an empty list.
    EXPECT_NEAR(TestHistorico::achadas(ps, u("1,264.75")).value(0).x1, ME + 189, 0.5);
    // Cut texts stay in their columns: the supplier's before the address, the address before 164.
    for (const TestHistorico::Palavra &p : ps)
        if (p.texto.endsWith(u("..."))) {
            EXPECT_LT(p.x1, ME + 110);
        }
}

TEST_F(Inspeccoes, Golden)
{
    const QString resultados[] = {u("'Aprovada'"), u("'Reprovada'"), u("'Indefinido'"), u("''"), u("NULL")};
    // Two rows belong to V9, which has no vehicle row, then 34 each to V1 and V2. Dates repeat
    // after 20 rows, but the hours run in cycles of nine, so no two of the 70 rows share both date
    // and hour and the order by date and hour has no ties.
    for (int i = 0; i < 70; ++i)
        inspeccao(i < 2 ? u("V9") : i < 36 ? u("V1") : u("V2"), QDate(2024, 1, 2).addDays(i * 3 % 60).toString(u("yyyy-MM-dd")),
                  u("%1:00").arg(8 + i % 9, 2, 10, QLatin1Char('0')), i % 3 ? u("F1") : u("F2"),
                  i % 7 == 0 ? u("'Avenida da República, número muito comprido, lote 12'") : u("'Rua %1'").arg(i), u("'Porto'"),
                  i % 2 ? u("S") : u("N"), resultados[i % 5], i % 8 == 0 ? u("NULL") : u("%1.5").arg(i * 13));
    dourados(Historicos::inspeccoes(), u("historico-inspeccoes"));
}

} // namespace

} // namespace FicheiroHistoricoInspeccoesTest
