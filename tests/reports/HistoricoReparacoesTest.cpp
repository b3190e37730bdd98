// The repairs history: the internal/external selector, the landscape page with the counting unit
// of each page's first row, and the repairs' lines with a page break among them.
#include "reports/HistoricoSessao.h"

#include "db/Openers.h"
#include "reports/Formatos.h"
#include "reports/Historicos.h"

#include <QDate>

namespace FicheiroHistoricoReparacoesTest {

namespace {

using namespace Historico;
using PrintTest::ME;

// The tests find this code on the page by its leading WWW, since the text printed is a shortened
// one.
const QString CodigoLongo = u("WWWWWWWWWWWWWWW"); // 15 characters: in TNR 7 past the part's description at 130

// Holds repairs and their lines in two tables joined by vehicle and key. A repair prints as an
// 8-point row and its lines in 7 points under it, so the helpers sort the page's texts by size and
// the tests measure the distances between their bottoms. The same repairs are also read without
// printing, to check the conditions that the type selector gives.
class Reparacoes : public TestHistorico::Sessao {
protected:
    void SetUp() override
    {
        Sessao::SetUp();
        // The arg call belongs to the last statement alone, the one that takes the long code. The
        // three parts have the kinds P, S and C.
        empresa.exec({u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Oficina Silva')"),
                      u("INSERT INTO TabIntervencoes (Codigo, Descricao) VALUES ('I1', 'Mudança de óleo'), ('I2', 'Travões')"),
                      u("INSERT INTO TabPecas (Codigo, Descricao, Tipo) VALUES ('P1', 'Filtro', 'P'), ('MO', 'Mão de obra', 'S'), "
                        "('%1', 'Consumível', 'C')").arg(CodigoLongo)});
        // The two vehicles count in different units, so the caption of the reading's column shows
        // which row set it.
        viatura(u("V1"), u("AA-11-11"), u("Km"));
        viatura(u("V2"), u("BB-22-22"), u("H"));
    }
    // Both costs go in unquoted, so that NULL can be passed. The work number comes from the key
    // (K1 gives OB-K1), and the hour, supplier and reading are the same for each repair.
    void reparacao(const QString &viatura, const QString &data, const QString &chave, int interna, const QString &material,
                   const QString &servicos, const QString &descricao)
    {
        empresa.exec({u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, NumObra, Descricao, Data, Hora, DespesasMaterial, "
                        "DespesasServicos, NumKilometros, Interna, Chave) VALUES ('%1', 'F1', 'OB-%3', '%7', '%2', '09:00', %5, %6, 12345.5, %4, '%3')")
                          .arg(viatura, data, chave, QString::number(interna), material, servicos, descricao)});
    }
    // Nothing here checks that the repair, the intervention or the part exists, which lets a test
    // add lines with unknown codes or under another vehicle. The total goes in unquoted, to allow
    // NULL.
    void linha(const QString &viatura, const QString &chave, const QString &intervencao, const QString &peca, const QString &total,
               const QString &pecaDesc = u("Descrição da peça"))
    {
        empresa.exec({u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao, Peca, PecaDesc, Total) VALUES "
                        "('%1', '%2', '%3', '%4', '%6', %5)")
                          .arg(viatura, chave, intervencao, peca, total, pecaDesc)});
    }
    // Gives V1 two repairs, the first with four lines and the second with none, and V2 one repair
    // without costs but with a line of 7. K1's lines add up to 18 while its own costs are 10 and
    // 5, so a total taken from the lines would show up as wrong.
    void exemplo()
    {
        reparacao(u("V1"), u("2024-02-01"), u("K1"), 1, u("10"), u("5"), u("Revisão dos 10000"));
        reparacao(u("V1"), u("2024-02-03"), u("K2"), 0, u("1234.5"), u("NULL"), u("Pneus"));
        reparacao(u("V2"), u("2024-02-02"), u("K3"), 1, u("NULL"), u("NULL"), u("Sem valores"));
        linha(u("V1"), u("K1"), u("I1"), u("P1"), u("10"), u("Filtro de óleo"));
        linha(u("V1"), u("K1"), u("I2"), u("MO"), u("5"));
        linha(u("V1"), u("K1"), u("I1"), u("X9"), u("3"));   // a part without a row: the intervention alone
        linha(u("V1"), u("K1"), u("I9"), u(""), u("NULL")); // nothing known
        linha(u("V2"), u("K3"), u("I2"), CodigoLongo, u("7"));
        linha(u("V9"), u("K1"), u("I1"), u("P1"), u("99")); // another vehicle's key: not this repair's
    }
    // X asks for both kinds of repair, 1 for the internal ones and 0 for the external. The S in
    // the report's own filters is what has the lines read and printed.
    static FiltrosHistorico filtros(const QString &tipo = u("X"), bool linhas = true)
    {
        FiltrosHistorico f;
        f.extras = {tipo};
        f.legendasExtras = {QString()};
        f.proprios = {linhas ? u("S") : QString()};
        return f;
    }
    // Size 8 gives the repairs' rows with their captions and totals, size 7 the lines under them;
    // empty texts are dropped so that they don't count in the comparisons.
    static QList<PrintTest::TextoMm> textos(const Impressao::Documento &doc, int pagina, int tamanho)
    {
        QList<PrintTest::TextoMm> r;
        for (const PrintTest::TextoMm &t : PrintTest::textos(doc.paginas[pagina]))
            if (t.fonte.tamanho == tamanho && !t.texto.isEmpty()) r << t;
        return r;
    }
    // Compares the whole text and returns the first match in the order of the list, so a text that
    // occurs more than once gives its first place.
    static std::optional<PrintTest::TextoMm> em(const QList<PrintTest::TextoMm> &ts, const QString &texto)
    {
        for (const PrintTest::TextoMm &t : ts)
            if (t.texto == texto) return t;
        return std::nullopt;
    }
};

TEST_F(Reparacoes, TheTypeSelectorBindsItsKeyAsANumberAndAmbasAddsNoCondition)
{
    exemplo();
    const Descricao &d = Historicos::reparacoes();
    struct Caso {
        QString chave;
        QStringList descricoes;
    };
    // K1 and K3 are internal and K2 is external. The order expected is by plate and then date: K2
    // of 3 February comes before K3 of 2 February because V1's plate is the lower one.
    for (const Caso &c : {Caso{u("X"), {u("Revisão dos 10000"), u("Pneus"), u("Sem valores")}},
                          Caso{u("1"), {u("Revisão dos 10000"), u("Sem valores")}}, Caso{u("0"), {u("Pneus")}}}) {
        const FiltrosHistorico f = filtros(c.chave);
        DbConnection cn;
        ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
        const Result<Lidas> r = le(cn, d, f);
        ASSERT_TRUE(r.ok());
        QStringList s;
        // The value at index 3 is the repair's description, so this check depends on the order of
        // the report's columns.
        for (const Linha &l : r->linhas) s << l.valores()[3].toString();
        EXPECT_EQ(s, c.descricoes) << c.chave.toStdString();
        const QList<Condicao> cs = condicoes(d, f);
        // X must leave the list of conditions empty. The other two keys give one condition, whose
        // value has to be an int although the filter carries it as text.
        if (c.chave == u"X") EXPECT_TRUE(cs.isEmpty());
        else {
            ASSERT_EQ(cs.size(), 1);
            EXPECT_EQ(cs[0].coluna, u("TabViaturasReparacoes.Interna"));
            EXPECT_EQ(cs[0].valor.typeId(), QMetaType::Int);
        }
    }
}

TEST_F(Reparacoes, EachRepairsLinesStandUnderItSplitIntoMaterialAndLabour)
{
    exemplo();
    const auto doc = imprime(Historicos::reparacoes(), filtros());
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paginas.size(), 1u);
    // Both lists keep the page's order, which is what lets the checks below compare a whole row as
    // one list.
    const auto oito = textos(*doc, 0, 8), sete = textos(*doc, 0, 7);
    // The first repair: 10 + 5 = 15, the reading as stored, the unit of the page's first row.
    const std::optional<PrintTest::TextoMm> r1 = em(oito, u("Revisão dos 10000"));
    ASSERT_TRUE(r1);
    // The bottom of the first repair's row is the reference for the rest: its lines, the rule and
    // the next repair are measured from it.
    const double y = r1->fundo;
    // Gathers the texts whose bottom lies within 0.01 mm of the given height, each with its
    // column: the right edge plus 1 for right-aligned texts, the left edge for the others.
    const auto naLinha = [&](const QList<PrintTest::TextoMm> &ts, double linha) {
        QStringList r;
        for (const PrintTest::TextoMm &t : ts)
            if (std::abs(t.fundo - linha) < 0.01) r << t.texto + u'@' + QString::number(std::lround(t.alinhamento == 8 ? t.direita - ME + 1 : t.esquerda - ME));
        return r;
    };
    EXPECT_EQ(naLinha(oito, y), (QStringList{u("AA-11-11@10"), u("01-02-2024@30"), u("09:00@46"), u("Revisão dos 10000@55"), u("Oficina Silva@110"),
                                            u("OB-K1@170"), u("10.00@210"), u("5.00@230"), u("15.00@250"),
                                            Formatos::numero(Money::parse(u("12345.5"))).texto + u("@270")}));
    // V1 stands first on the page, so its unit is the caption's, although V2, which counts in H,
    // is on the same page.
    EXPECT_TRUE(em(PrintTest::textos(doc->paginas[0]), u("Reg. de Km")));
    // Its lines: 3 mm apart from 3 mm under the row; labour at 230, material at 210; a part
    // without a row, or no part, prints the intervention alone.
    EXPECT_EQ(naLinha(sete, y + 3), (QStringList{u("Mudança de óleo@55"), u("P1@110"), u("Filtro de óleo@130"), u("10.00@210")}));
    EXPECT_EQ(naLinha(sete, y + 6), (QStringList{u("Travões@55"), u("MO@110"), u("Descrição da peça@130"), u("5.00@230")}));
    // The unknown part X9 drops the line's total of 3 as well, not just the part's code and
    // description.
    EXPECT_EQ(naLinha(sete, y + 9), QStringList{u("Mudança de óleo@55")});
    // The line with nothing known prints no text but keeps its 3 mm: the next repair is expected 5
    // mm under y + 12, not under y + 9.
    EXPECT_EQ(naLinha(sete, y + 12), QStringList{});
    EXPECT_TRUE(naLinha(sete, y + 15).isEmpty());
    // The rule under the repair's row, and the next repair 5 mm under its last line.
    bool regra = false;
    // The rule shares the row's bottom and runs from 10 to 270, the right end of the last column.
    for (const PrintTest::LinhaMm &l : PrintTest::linhas(doc->paginas[0]))
        regra = regra || (std::abs(l.y1 - y) < 0.01 && std::abs(l.x1 - ME - 10) < 0.01 && std::abs(l.x2 - ME - 270) < 0.01);
    EXPECT_TRUE(regra);
    const std::optional<PrintTest::TextoMm> r2 = em(oito, u("Pneus"));
    ASSERT_TRUE(r2);
    EXPECT_NEAR(r2->fundo, y + 12 + 5, 0.01);
    // Skips the six texts from the plate to the work number. The NULL labour prints nothing at
    // 230, yet the sum at 250 still shows the material's 1,234.50, so a missing cost counts as
    // zero there.
    EXPECT_EQ(naLinha(oito, r2->fundo).mid(6), (QStringList{u("1,234.50@210"), u("1,234.50@250"), Formatos::numero(Money::parse(u("12345.5"))).texto + u("@270")}));
    // A repair without lines: the next row 4 mm lower. The long code stops before the description.
    const std::optional<PrintTest::TextoMm> r3 = em(oito, u("Sem valores"));
    ASSERT_TRUE(r3);
    const QList<PrintTest::TextoMm> codigo = [&] {
        QList<PrintTest::TextoMm> r;
        for (const PrintTest::TextoMm &t : sete)
            if (t.texto.startsWith(u("WWW"))) r << t;
        return r;
    }();
    // Exactly one match is needed before the first is read. It also shows that the code printed
    // once, cut, and not a second time in full.
    ASSERT_EQ(codigo.size(), 1);
    EXPECT_TRUE(codigo[0].texto.endsWith(u("...")));
    EXPECT_LE(codigo[0].direita, ME + 130 + 0.01);
    // Totals left-aligned at 170; recomputed from the server's rows.
    const QStringList somas = empresa.column(
        u("SELECT concat_ws('|', sum(DespesasMaterial), sum(DespesasServicos), sum(COALESCE(DespesasMaterial, 0) + COALESCE(DespesasServicos, 0))) "
          "FROM TabViaturasReparacoes GROUP BY Viatura ORDER BY Viatura"));
    // V2's costs are NULL, and concat_ws leaves NULLs out, so its text would have one field
    // instead of three. For that reason V2's zeros are written out below and only V1's sums are
    // split. The COALESCE in the query keeps K2 in V1's sum: 15 + 1234.5 = 1249.5.
    ASSERT_EQ(somas.size(), 2);
    const auto formata = [](const QString &s) {
        QStringList r;
        for (const QString &v : s.split(u'|')) r << Formatos::montante(Money::parse(v)).texto;
        return r;
    };
    EXPECT_EQ(formata(somas[0]), (QStringList{u("1,244.50"), u("5.00"), u("1,249.50")}));
    // Bold 8-point texts are the totals, captions and amounts together, in the order of the page.
    QList<PrintTest::TextoMm> totais;
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
        if (t.fonte.negrito && t.fonte.tamanho == 8) totais << t;
    QStringList impressos;
    for (const PrintTest::TextoMm &t : totais) impressos << t.texto;
    // V2 adds nothing, so the grand total repeats V1's three amounts; the line of 7 under V2's
    // repair must not show in either.
    EXPECT_EQ(impressos, (QStringList{u("Total da Viatura")} + formata(somas[0]) + QStringList{u("Total da Viatura"), u("0.00"), u("0.00"), u("0.00"),
                                                                                                u("Total Geral")} +
                          formata(somas[0])));
    EXPECT_NEAR(totais[0].esquerda, ME + 170, 0.01);
    EXPECT_NEAR(totais.last().direita, ME + 249, 0.01);
    EXPECT_EQ(auditoria(), 1);
    // The PDF's words where the page puts them (a landscape page).
    const QList<TestHistorico::Palavra> ps = TestHistorico::palavrasPdf(pdf(*doc, u("reparacoes")));
    for (const auto &[texto, x] : {std::pair{u("Km"), 270}, std::pair{u("Material"), 210}, std::pair{u("Obra"), 230}}) {
        const auto a = TestHistorico::achadas(ps, texto); // "Nº Obra", then "M. de Obra"
        ASSERT_FALSE(a.isEmpty()) << texto.toStdString();
        EXPECT_NEAR(a.last().x1, ME + x - 1, 0.5) << texto.toStdString();
    }
    EXPECT_NEAR(TestHistorico::achadas(ps, u("Nº")).value(0).x0, ME + 170, 0.5);
    for (const TestHistorico::Palavra &p : ps)
        if (p.texto.startsWith(u("WWW"))) {
            EXPECT_LE(p.x1, ME + 130);
        }

    // Without the check box no line is read: rows 4 mm apart.
    const auto sem = imprime(Historicos::reparacoes(), filtros(u("X"), false));
    ASSERT_TRUE(sem);
    // With no lines the second repair stands 4 mm under the first, where above it stood 17 mm
    // lower: four lines of 3 mm and the gap of 5.
    EXPECT_TRUE(textos(*sem, 0, 7).isEmpty());
    EXPECT_NEAR(em(textos(*sem, 0, 8), u("Pneus"))->fundo - em(textos(*sem, 0, 8), u("Revisão dos 10000"))->fundo, 4, 0.01);
}

TEST_F(Reparacoes, ABreakAmongTheLinesRepeatsTheHeadForTheRepairsVehicleAndTheLinesGoOn)
{
    reparacao(u("V1"), u("2024-02-01"), u("K1"), 1, u("1"), u("1"), u("Primeira"));
    // Sixty lines at 3 mm take 180 mm, more than one page leaves above the break line at 195 once
    // the head and rows are placed. The break must therefore fall among this repair's lines.
    reparacao(u("V2"), u("2024-02-02"), u("K3"), 1, u("1"), u("1"), u("Muitas linhas"));
    for (int i = 0; i < 60; ++i) linha(u("V2"), u("K3"), u("I1"), u("P1"), QString::number(i + 1), u("Linha %1").arg(i + 1));
    FiltrosHistorico f = filtros();
    f.ordem = 1; // by date: each page's unit is its first row's
    const auto doc = imprime(Historicos::reparacoes(), f);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paginas.size(), 2u);
    EXPECT_TRUE(em(PrintTest::textos(doc->paginas[0]), u("Reg. de Km")));
    EXPECT_TRUE(em(PrintTest::textos(doc->paginas[1]), u("Reg. de H")));
    // Page 1 ends above the break line (the foot less 15); page 2 goes on with the next line.
    double ultima = 0;
    // The lowest line on page 1 tells where the break fell, so the test doesn't depend on how many
    // lines the head leaves room for. If it is "Linha 45", page 2 must begin with "Linha 46".
    QString ultimaLinha;
    for (const PrintTest::TextoMm &t : textos(*doc, 0, 7))
        if (t.texto.startsWith(u("Linha")) && t.fundo > ultima) {
            ultima = t.fundo;
            ultimaLinha = t.texto;
        }
    // The number starts after the six characters of "Linha ".
    const int n = ultimaLinha.mid(6).toInt();
    EXPECT_GT(n, 40);
    const std::optional<PrintTest::TextoMm> seguinte = em(textos(*doc, 1, 7), u("Linha %1").arg(n + 1));
    ASSERT_TRUE(seguinte);
    const std::optional<PrintTest::TextoMm> banda = em(PrintTest::textos(doc->paginas[1]), u("Reg. de H"));
    // Nothing may stand between the repeated head and the next line: the repair's own row isn't
    // printed again.
    EXPECT_NEAR(seguinte->fundo, banda->fundo + 5, 0.01); // the head's first line
    EXPECT_LT(ultima, 210 - 15 + 0.01);
}

TEST_F(Reparacoes, Golden)
{
    for (int i = 0; i < 40; ++i) {
        // The key carries the loop's number, so each repair has a key of its own and its lines
        // can't fall under another. The first twenty go to V1 and the rest to V2.
        const QString v = i < 20 ? u("V1") : u("V2"), chave = u("K%1").arg(i);
        reparacao(v, QDate(2024, 1, 2).addDays(i * 7 % 60).toString(u("yyyy-MM-dd")), chave, i % 2,
                  i % 9 == 0 ? u("NULL") : u("%1.25").arg(i * 31), u("%1").arg(i * 3),
                  i % 6 == 0 ? u("Reparação com uma descrição muito comprida que passa a largura da coluna") : u("Reparação %1").arg(i));
        // Repairs take 0, 1 or 2 lines in turn: the first is an intervention with the part P1, the
        // second one with the labour MO. Repair 5, for instance, has two lines, of 5 and 6.
        for (int k = 0; k < i % 3; ++k) linha(v, chave, k ? u("I2") : u("I1"), k ? u("MO") : u("P1"), u("%1").arg(k + i));
    }
    FiltrosHistorico f = comoAbre(Historicos::reparacoes());
    // Asks for the repairs' lines, on top of the filters that comoAbre gives.
    f.proprios = {u("S")};
    dourados(Historicos::reparacoes(), u("historico-reparacoes"), f);
}

} // namespace

} // namespace FicheiroHistoricoReparacoesTest
