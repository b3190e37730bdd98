// The vehicle sheet's engine: the gate, the period, the label printer in both layouts, the page
// frame of each, the heading, the contracts history, and the whole run on the test server.
#include "vehiclesheet/Apoio.h"

#include "print/PrintTestUtil.h"
#include "support/Caller.h"
#include "support/Golden.h"
#include "support/GlobalState.h"
#include "support/Programa.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "vehiclesheet/Folha.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace FicheiroFichaTest {

namespace {

using namespace FichasViaturas;
using PrintTest::TextoMm;
using namespace FichasApoio;

TEST(Fichas, TheGateFindsATickedCaptionContainingTheTextCaseSensitively)
{
    const QString porExecutar = u("Histórico de  Eventos - Por Executar");
    struct Caso {
        QStringList marcadas;
        QString texto;
        bool sim;
    } casos[] = {
        {{porExecutar}, u("Histórico de Eventos"), false}, // two blanks after "de"
        {{porExecutar}, porExecutar, true},
        {{u("Histórico de Eventos")}, porExecutar, false},
        {{u("Características do Livrete")}, u("Livrete"), true},
        {{u("Características do Livrete")}, u("livrete"), false},
        {{}, u("Contratos"), false},
        {{u("Histórico de Contratos")}, u("Contratos"), true},
    };
    for (const Caso &c : casos) EXPECT_EQ(Opcao_Seleccionada(com(c.marcadas), c.texto), c.sim) << c.texto.toStdString();
    // Each search text finds its own caption and no other.
    for (size_t i = 0; i < opcoes().size(); ++i)
        for (size_t j = 0; j < opcoes().size(); ++j)
            EXPECT_EQ(opcoes()[j].legenda.contains(opcoes()[i].pesquisa), i == j) << i << " " << j;
    EXPECT_EQ(opcoes().size(), 24u);
}

TEST(Fichas, ThePeriodBindsTheFilledDatesOnTheSectionsColumn)
{
    Pedido p{.janela = TestCaller::window()};
    EXPECT_EQ(Filtro_Datas_Historico(p, u("c.DataEmissao")).condicao, QString());
    p.dataInicial = u("2024-01-01");
    Periodo r = Filtro_Datas_Historico(p, u("c.DataEmissao"));
    EXPECT_EQ(r.condicao, u(" and c.DataEmissao >= ?"));
    EXPECT_EQ(r.valores, QVariantList{u("2024-01-01")});
    p.dataFinal = u("2024-03-31");
    r = Filtro_Datas_Historico(p, u("x.Data"));
    EXPECT_EQ(r.condicao, u(" and x.Data >= ? and x.Data <= ?"));
    EXPECT_EQ(r.valores, (QVariantList{u("2024-01-01"), u("2024-03-31")}));
    p.dataInicial.clear();
    EXPECT_EQ(Filtro_Datas_Historico(p, u("x.Data")).condicao, u(" and x.Data <= ?"));
}

TEST(Fichas, SectionKeysAreTheDesignsTexts)
{
    EXPECT_EQ(texto(Chave::Nenhuma), QString());
    EXPECT_EQ(texto(Chave::Responsaveis), u("Cab_Reponsaveis1")); // without the first "s"
    EXPECT_EQ(texto(Chave::Contratos), u("Cab_Contratos1"));
    EXPECT_EQ(texto(Chave::AbastecimentosMeses), u("Cab_AbastecimentosMESES1"));
    EXPECT_EQ(texto(Chave::EventosPorExecutar), u("Cab_Eventos_Por_Executar1"));
}

TEST(Fichas, APictureIsDecodedOnlyWhenItIsOneAndShrunkAsTheHolderShrinksIt)
{
    EXPECT_FALSE(decodifica(QByteArray()));
    EXPECT_FALSE(decodifica(QByteArray(2, '\0'))); // the removed-picture marker
    EXPECT_FALSE(decodifica(QByteArray("not a picture")));
    const std::optional<QImage> img = decodifica(FichasFixture::png(400, 300));
    ASSERT_TRUE(img);
    const QSizeF t = tamanho(*img, 279, 70);
    EXPECT_NEAR(t.width(), 93, 0.5);
    EXPECT_NEAR(t.height(), 70, 0.5);
    EXPECT_LE(t.height(), 70);
    EXPECT_NEAR(t.width() / t.height(), 4.0 / 3.0, 0.001);
    // A very wide picture is limited by the right edge.
    const QSizeF largo = tamanho(QImage(4000, 100, QImage::Format_RGB32), 200, 70);
    EXPECT_LE(largo.width(), 200);
    EXPECT_GT(largo.width(), 195);
    // A picture whose pixels would take more than the limit is refused, not decoded: a small PNG
    // whose header claims 20000 x 20000.
    QByteArray b = FichasFixture::png(4, 4);
    const auto poe = [&](int at, quint32 v) {
        for (int k = 0; k < 4; ++k) b[at + k] = char((v >> (24 - 8 * k)) & 0xFF);
    };
    poe(16, 20000);
    poe(20, 20000);
    quint32 crc = 0xFFFFFFFF; // the IHDR chunk's CRC over its type and data
    for (int k = 12; k < 29; ++k) {
        crc ^= quint8(b[k]);
        for (int j = 0; j < 8; ++j) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    poe(29, ~crc);
    EXPECT_FALSE(decodifica(b));
}

TEST_F(Fichas_, TheCompactLabelPrinterBreaksPastTheJumpLineAndFramesEveryLineOfAParagraph)
{
    Pagina a(false, 1);
    EXPECT_EQ(a.f->direita, 279);
    EXPECT_EQ(a.f->salto(), 192);
    int linha = 190;
    EXPECT_EQ(a.f->Imprime_Campo(linha, u("Rótulo"), u("Valor"), u("L"), true), 194);
    EXPECT_EQ(linha, 194);
    EXPECT_EQ(a.paginas(), 1);
    linha = 193;
    const int depois = a.f->Imprime_Campo(linha, u("Novo"), u("Página"), u("R"), false);
    EXPECT_EQ(a.paginas(), 2);
    const TextoMm novo = um(a.textos(1), u("Novo"));
    EXPECT_NEAR(novo.fundo, 20, 0.05); // the first line under the page header
    EXPECT_EQ(depois, 24);
    EXPECT_NEAR(um(a.textos(1), u("Página")).direita, PrintTest::ME + 279 - 1, 0.2);

    // "L" cuts the value within the right edge; "C" prints the label alone; an empty paragraph nothing.
    linha = 40;
    const QString longo = QString(u("palavra ")).repeated(60);
    a.f->Imprime_Campo(linha, u("Curto"), longo, u("L"), false);
    const TextoMm cortado = PrintTest::texto(a.doc().paginas[1], u("palavra"));
    EXPECT_TRUE(cortado.texto.endsWith(u("..."))) << cortado.texto.toStdString();
    EXPECT_LE(cortado.direita, PrintTest::ME + 279 + 0.05);
    linha = 60;
    EXPECT_EQ(a.f->Imprime_Campo(linha, u("Só o rótulo"), u("escondido"), u("C"), false), 64);
    EXPECT_EQ(conta(a.textos(1), u("escondido")), 0);
    linha = 70;
    EXPECT_EQ(a.f->Imprime_Campo(linha, u("Notas"), u("   "), u("M"), true), 70);
    EXPECT_EQ(conta(a.textos(1), u("Notas")), 0);

    // A paragraph of three lines: 4 mm apart, side rules beside each, the next line after the third + 4.
    const int linhasAntes = int(PrintTest::linhas(a.doc().paginas[1]).size());
    linha = 100;
    const QString tres = linhas(a.prt, 279 - 40, 2.5);
    EXPECT_EQ(a.f->Imprime_Campo(linha, u("Obs"), tres, u("M"), true), 112);
    EXPECT_EQ(int(PrintTest::linhas(a.doc().paginas[1]).size()) - linhasAntes, 6);
    QList<double> fundos;
    for (const TextoMm &t : a.textos(1))
        if (t.texto.startsWith(u("texto"))) fundos << t.fundo;
    ASSERT_EQ(fundos.size(), 3);
    EXPECT_NEAR(fundos[1] - fundos[0], 4, 0.05);
    EXPECT_NEAR(fundos[2], 108, 0.05);
    // Justified but the last: the first line reaches the right edge, the last does not.
    const QList<TextoMm> t = a.textos(1);
    double dir0 = 0, dir2 = 0;
    for (const TextoMm &x : t)
        if (x.texto.startsWith(u("texto"))) (x.fundo < 101 ? dir0 : dir2) = x.direita;
    EXPECT_NEAR(dir0, PrintTest::ME + 279, 1.5);
    EXPECT_LT(dir2, dir0 - 5);
}

TEST_F(Fichas_, TheCompactParagraphNeverLetsThePrinterBreakThePage)
{
    Pagina a(false, 1);
    int linha = 184;
    a.f->Imprime_Campo(linha, u("Obs"), linhas(a.prt, 279 - 40, 4.5), u("M"), true);
    // 184, 188, 192 on page 1; the fourth line would pass 192: the page changes with header and footer.
    ASSERT_EQ(a.paginas(), 2);
    bool rodape = false;
    for (const TextoMm &x : a.textos(0)) rodape = rodape || x.texto.startsWith(u("Processado por Computador"));
    EXPECT_TRUE(rodape);
    int n1 = 0;
    for (const TextoMm &x : a.textos(0)) n1 += x.texto.startsWith(u("texto")) ? 1 : 0;
    EXPECT_EQ(n1, 3);
    double primeira = 1e9;
    for (const TextoMm &x : a.textos(1))
        if (x.texto.startsWith(u("texto"))) primeira = std::min(primeira, x.fundo);
    EXPECT_NEAR(primeira, 20, 0.05);
}

TEST_F(Fichas_, TheItemisedFrameOnA4PortraitAndOnPrePrintedPaper)
{
    Pagina a(true, 0);
    EXPECT_EQ(a.f->direita, 200);
    EXPECT_NEAR(a.prt.JumpLine(), 279, 0.01);
    EXPECT_EQ(a.f->limite(), 282);
    EXPECT_EQ(a.f->primeiraLinha, 20);
    int linha = 277;
    EXPECT_EQ(a.f->Verifica_Salto_Pagina1(linha, 4), 277); // 281 stays
    EXPECT_EQ(a.paginas(), 1);
    linha = 278;
    EXPECT_EQ(a.f->Verifica_Salto_Pagina1(linha, 4), 20); // 282 breaks
    EXPECT_EQ(linha, 20);
    EXPECT_EQ(a.paginas(), 2);
    // The footer of page 1 was drawn by the page end.
    bool rodape = false;
    for (const TextoMm &t : a.textos(0)) rodape = rodape || t.texto.startsWith(u("Processado por Computador"));
    EXPECT_TRUE(rodape);

    // A paragraph in mode "M" flows onto the next page and the line follows it.
    linha = 270;
    const int depoisDoParagrafo = a.f->Imprime_Campo(linha, u("Obs"), linhas(a.prt, 160, 6), u("M"), false);
    ASSERT_EQ(a.paginas(), 3);
    double ultimo = 0;
    for (const TextoMm &t : a.textos(2))
        if (t.texto.contains(u("texto"))) ultimo = std::max(ultimo, t.fundo);
    EXPECT_NEAR(depoisDoParagrafo, ultimo + 4, 1.01);
    EXPECT_NEAR(um(a.textos(1), u("Obs")).fundo, 270, 0.05);

    Pagina pre(true, 0, true);
    EXPECT_EQ(pre.f->primeiraLinha, 25);
    EXPECT_TRUE(pre.textos(0).isEmpty());
    pre.f->chave = Chave::Contratos;
    linha = 279;
    pre.f->Verifica_Salto_Pagina1(linha, 4);
    // The continuation bar stands on line 25, the captions under it; no header or footer anywhere.
    EXPECT_NEAR(um(pre.textos(1), u("HISTÓRICO DE CONTRATOS (Continuação)")).fundo, 25, 0.05);
    EXPECT_NEAR(um(pre.textos(1), u("Dt Emissão")).fundo, 29, 0.05);
    EXPECT_EQ(linha, 33);
    EXPECT_TRUE(pre.textos(0).isEmpty());
}

TEST_F(Fichas_, TheVehiclesFollowTheFiltersAndTheChosenOrderAndTheirAnalysisUnit)
{
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, Marca, UnidadeParaAnalise) VALUES "
                    "('B', 'ZZ-00-01', 'Ávila', 'M1', 0), ('A', 'CC-00-02', 'Bravo', 'M2', 1), ('C', 'AA-00-03', 'Carro', 'M1', 100)"),
                  u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao) VALUES ('X', 'XX', 'Nunca')"),
                  u("UPDATE TabViaturas SET NumRegisto = 0 WHERE Codigo = 'X'")}); // NumRegisto 0: never listed
    struct Caso {
        const char *nome;
        Ordem ordem;
        QString marca;
        QStringList codigos;
    } casos[] = {
        {"by plate", Ordem::Matricula, QString(), {u("C"), u("A"), u("B")}},
        {"by code", Ordem::Codigo, QString(), {u("A"), u("B"), u("C")}},
        {"by description, Portuguese order", Ordem::Descricao, QString(), {u("B"), u("A"), u("C")}},
        {"by make", Ordem::Codigo, u("M1"), {u("B"), u("C")}},
    };
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    for (const Caso &c : casos) {
        Pedido p{.janela = TestCaller::window()};
        p.ordem = c.ordem;
        p.codigos[1] = c.marca;
        const Result<QList<Viatura>> v = le(cn, p);
        ASSERT_TRUE(v.ok()) << c.nome;
        QStringList codigos;
        for (const Viatura &x : *v) codigos << x.codigo;
        EXPECT_EQ(codigos, c.codigos) << c.nome;
        for (const Viatura &x : *v) EXPECT_EQ(x.unidadeAnalise, x.codigo == u("B") ? 100 : x.codigo == u("A") ? 1 : 100);
    }
}

TEST_F(Fichas_, TheCountingUnitIsReadOncePerVehicleOnlyForASectionThatNamesIt)
{
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, UnidadeContagem) VALUES ('A', 'AA', 'Km'), ('B', 'BB', 'Horas')")});
    Seccao comUnidade = *seccao(Opcao::Contratos), outra = comUnidade;
    comUnidade.usaUnidade = true;
    outra.opcao = Opcao::Seguros; // ticked too, reading the same table: one unit read all the same
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    const Pedido p = com({u("Histórico de Contratos"), u("Histórico de Seguros")});
    int antes = leituras();
    Result<QList<Viatura>> v = le(cn, p, {comUnidade, outra});
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(leituras() - antes, 1 + 2 * (1 + 2));
    ASSERT_EQ(v->size(), 2);
    EXPECT_EQ((*v)[0].unidadeContagem, u("Km"));
    EXPECT_EQ((*v)[1].unidadeContagem, u("Horas"));
    EXPECT_EQ((*v)[0].seccoes.size(), 2);
    // Without such a section, no unit read.
    antes = leituras();
    v = le(cn, com({u("Histórico de Contratos")}));
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(leituras() - antes, 1 + 2);
    EXPECT_EQ((*v)[0].unidadeContagem, QString());
}

const QStringList CamposContratos{u("dataemissao"), u("datavalidade"), u("fornecedor"), u("valor")};

Valores contratoLinha(const QString &emissao, const char *valor, const QString &fornecedor = u("Fornecedor"))
{
    return {emissao, u("2030-12-31"), fornecedor, QVariant::fromValue(*Money::parse(QString::fromLatin1(valor)))};
}

// A row's value by its field's name in any case, each row its own, the same name asked row
// after row; a name the query has not, or a row shorter than the names, gives a Null.
TEST(Fichas, ARowGivesItsValuesByTheFieldsNameInAnyCase)
{
    const Seccao &s = *seccao(Opcao::Contratos);
    const LidaSeccao l{&s, CamposContratos, {contratoLinha(u("2024-01-05"), "7", u("Primeiro")),
                                            contratoLinha(u("2024-02-06"), "8", u("Segundo")), {u("2024-03-07")}}};
    const struct {
        int linha;
        const char *campo;
        QVariant esperado;
    } casos[] = {
        {0, "fornecedor", u("Primeiro")},  {0, "Fornecedor", u("Primeiro")},  {1, "FORNECEDOR", u("Segundo")},
        {1, "fornecedor", u("Segundo")},   {0, "DataEmissao", u("2024-01-05")}, {1, "dataemissao", u("2024-02-06")},
        {0, "Fornecedo", QVariant()},      {1, "Fornecedores", QVariant()},   {0, "", QVariant()},
        {2, "DataEmissao", u("2024-03-07")}, {2, "Fornecedor", QVariant()},   {1, "valor", QVariant::fromValue(*Money::parse(u("8")))},
    };
    // Twice over: the second time every name has been asked before.
    for (int volta = 0; volta < 2; ++volta)
        for (const auto &c : casos) {
            SCOPED_TRACE(std::to_string(volta) + " " + std::to_string(c.linha) + " " + c.campo);
            const Linha r{l, l.linhas[c.linha], c.linha};
            const QVariant v = r[QString::fromLatin1(c.campo)];
            EXPECT_EQ(v.isValid(), c.esperado.isValid());
            if (c.esperado.userType() == qMetaTypeId<Money>()) EXPECT_EQ(v.value<Money>(), c.esperado.value<Money>());
            else EXPECT_EQ(v, c.esperado);
        }
    // The first name the query has not is kept for the run to end with; a row merely short is not one.
    ASSERT_TRUE(l.emFalta);
    EXPECT_EQ(*l.emFalta, u("Fornecedo"));
    const LidaSeccao curta{&s, CamposContratos, {{u("2024-03-07")}}};
    EXPECT_FALSE(Linha(curta, curta.linhas[0], 0)[u("Valor")].isValid());
    EXPECT_FALSE(curta.emFalta);
}

// A field a section draws that its read did not select ends the sheet, in either layout, with the
// read's error: never a printed empty column or a 0 total.
TEST_F(Fichas_, AFieldTheSectionsReadDidNotSelectEndsTheSheetWithTheReadsError)
{
    Viatura v;
    v.codigo = u("A");
    v.seccoes = {LidaSeccao{seccao(Opcao::Contratos), {u("dataemissao"), u("datavalidade"), u("fornecedor")},
                            {{u("2024-01-05"), u("2030-12-31"), u("Fornecedor")}}}};
    for (const bool discriminada : {false, true}) {
        SCOPED_TRACE(discriminada ? "itemised" : "compact");
        v.seccoes[0].emFalta.reset();
        Pagina a(discriminada, 0);
        const Result<Relatorio::Desenhado> r =
            discriminada ? Imprime_Fichas_Discriminadas(a.prt, a.pedido, {v}) : Imprime_Fichas(a.prt, a.pedido, {v});
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().text, u("A leitura não tem a coluna Valor"));
    }
    // With the field read, the same section prints.
    v.seccoes = {LidaSeccao{seccao(Opcao::Contratos), CamposContratos, {contratoLinha(u("2024-01-05"), "7")}}};
    Pagina a(false, 0);
    const Result<Relatorio::Desenhado> r = Imprime_Fichas(a.prt, a.pedido, {v});
    ASSERT_TRUE(r) << r.error().text.toStdString();
    EXPECT_EQ(*r, Relatorio::Desenhado::Inteiro);
}

TEST_F(Fichas_, CompactContractsStartOnTheSamePageOnlyWith20mmLeftAndContinueWithTheirHeader)
{
    const Seccao &s = *seccao(Opcao::Contratos);
    Viatura v;
    v.codigo = u("V1");
    LidaSeccao l{&s, CamposContratos, {contratoLinha(u("2024-01-01"), "1234.5"), contratoLinha(u("2024-01-02"), "100")}};
    {
        Pagina a(false, 1);
        EXPECT_EQ(*a.historico(170, s, v, l), 172 + 8 + 8 + 4);
        EXPECT_EQ(a.paginas(), 1);
        EXPECT_NEAR(um(a.textos(0), u("HISTÓRICO DE CONTRATOS")).fundo, 172, 0.05);
        EXPECT_NEAR(um(a.textos(0), u("1,334.50")).fundo, 188, 0.05);
        EXPECT_NEAR(um(a.textos(0), u("TOTAL")).direita, PrintTest::ME + 170 - 1, 0.2);
    }
    {
        Pagina a(false, 1);
        a.historico(171, s, v, l);
        ASSERT_EQ(a.paginas(), 2);
        EXPECT_EQ(conta(a.textos(0), u("HISTÓRICO DE CONTRATOS")), 0);
        EXPECT_NEAR(um(a.textos(1), u("HISTÓRICO DE CONTRATOS")).fundo, 20, 0.05);
        EXPECT_EQ(conta(a.textos(1), u("Continuação")), 0);
    }
    {
        // Rows stand up to line 187; the row due at 188 continues on a new page, totals over both.
        Pagina a(false, 1);
        LidaSeccao muitas{&s, CamposContratos, {}};
        for (int i = 0; i < 8; ++i) muitas.linhas << contratoLinha(u("2024-02-0%1").arg(i + 1), "10");
        a.historico(155, s, v, muitas); // bar 157, captions 161, rows 165 ... 185, 189 breaks
        ASSERT_EQ(a.paginas(), 2);
        EXPECT_NEAR(um(a.textos(0), u("Continua ...")).fundo, 189, 0.05);
        EXPECT_NEAR(um(a.textos(1), u("Continuação")).fundo, 20, 0.05);
        EXPECT_NEAR(um(a.textos(1), u("HISTÓRICO DE CONTRATOS")).fundo, 20, 0.05);
        EXPECT_NEAR(um(a.textos(1), u("80.00")).fundo, 36, 0.05);
        EXPECT_EQ(conta(a.textos(0), u("02-02-2024")) + conta(a.textos(1), u("02-02-2024")), 1);
    }
}

// Each arrangement names its columns by the query's fields, in its own order, and a hook draws
// a row the table cannot say.
TEST_F(Fichas_, AnArrangementTakesItsFieldsByNameAndAHookDrawsItsOwnRow)
{
    Seccao s = *seccao(Opcao::Contratos);
    s.colunas[size_t(Arranjo::Retrato)] = {
        {.campo = u("Valor"), .x = 60, .tipo = Tipo::Montante, .direita = true, .legenda = u("Valor"), .total = 2},
        {.campo = u("DataEmissao"), .x = 70, .tipo = Tipo::Data, .legenda = u("Emitido")}};
    s.totais[size_t(Arranjo::Retrato)] = {{.indice = 2, .x = 60}};
    Viatura v;
    LidaSeccao l{&s, CamposContratos, {contratoLinha(u("2024-01-05"), "7")}};
    {
        Pagina a(true, 0);
        a.historico(100, s, v, l);
        EXPECT_NEAR(um(a.textos(0), u("05-01-2024")).esquerda, 5 + 70, 0.05);
        EXPECT_NEAR(um(a.textos(0), u("Emitido")).esquerda, 5 + 70, 0.05);
        EXPECT_EQ(conta(a.textos(0), u("7.00")), 2); // the row and its total, both ending at 60
        EXPECT_EQ(conta(a.textos(0), u("Fornecedor")), 0);
    }
    {
        // The landscape arrangement is empty: it takes the compact one.
        Pagina a(true, 1);
        a.historico(100, s, v, l);
        EXPECT_EQ(conta(a.textos(0), u("Fornecedor")), 2);
    }
    s.linha = [](Folha &f, const Seccao &, const Viatura &, const Linha &linha, int y) {
        f.prt.L(u("Emitido em ") + Folha::celula({.tipo = Tipo::Data}, linha[u("DATAEMISSAO")]).texto, y, 11);
        return y + 8;
    };
    Pagina a(true, 0);
    EXPECT_EQ(*a.historico(100, s, v, l), 102 + 8 + 8 + 4);
    EXPECT_EQ(conta(a.textos(0), u("Emitido em 05-01-2024")), 1);
}

TEST_F(Fichas_, ItemisedContractsRepeatTheirBarAndCaptionsAndNoPageOpensWithABarAlone)
{
    const Seccao &s = *seccao(Opcao::Contratos);
    Viatura v;
    LidaSeccao l{&s, CamposContratos, {}};
    for (int i = 0; i < 6; ++i) l.linhas << contratoLinha(u("2024-03-0%1").arg(i + 1), "10");
    Pagina a(true, 0);
    // Bar 257, captions 261, rows 265 ... 277; the fifth row (281 + 4 reaches 282) under the repeated bar.
    const int fim = *a.historico(255, s, v, l);
    ASSERT_EQ(a.paginas(), 2);
    EXPECT_NEAR(um(a.textos(0), u("HISTÓRICO DE CONTRATOS")).fundo, 257, 0.05);
    EXPECT_NEAR(um(a.textos(0), u("04-03-2024")).fundo, 277, 0.05);
    EXPECT_NEAR(um(a.textos(1), u("HISTÓRICO DE CONTRATOS (Continuação)")).fundo, 20, 0.05);
    EXPECT_NEAR(um(a.textos(1), u("Dt Emissão")).fundo, 24, 0.05);
    EXPECT_NEAR(um(a.textos(1), u("05-03-2024")).fundo, 28, 0.05);
    EXPECT_NEAR(um(a.textos(1), u("TOTAL")).fundo, 36, 0.05);
    EXPECT_EQ(fim, 40);
    EXPECT_EQ(a.f->chave, Chave::Nenhuma);

    // The last row fills the page: the total follows under the repeated bar, never a bar alone.
    Pagina b(true, 0);
    LidaSeccao tres{&s, CamposContratos, {contratoLinha(u("2024-03-01"), "1"), contratoLinha(u("2024-03-02"), "2"), contratoLinha(u("2024-03-03"), "3")}};
    b.historico(257, s, v, tres); // bar 259, captions 263, rows 267, 271, 275; the total (279 + 4) breaks
    ASSERT_EQ(b.paginas(), 2);
    EXPECT_NEAR(um(b.textos(1), u("TOTAL")).fundo, 28, 0.05);
    EXPECT_NEAR(um(b.textos(1), u("6.00")).fundo, 28, 0.05);
    // The section's rule closes the rows on page 1.
    bool regra = false;
    for (const PrintTest::LinhaMm &r : PrintTest::linhas(b.doc().paginas[0]))
        regra = regra || (std::abs(r.y1 - 275) < 0.05 && std::abs(r.y2 - 275) < 0.05);
    EXPECT_TRUE(regra);

    // A key that is set after the section would give pages with only the bar: it is cleared.
    int linha = 281;
    b.f->Verifica_Salto_Pagina1(linha, 4);
    EXPECT_EQ(conta(b.textos(2), u("HISTÓRICO DE CONTRATOS (Continuação)")), 0);
}

TEST_F(Fichas_, AParagraphFlowingPastTheJumpLineContinuesUnderItsBarWithTheFullHeader)
{
    Pagina a(true, 0);
    a.f->chave = Chave::Contratos;
    const QString longo = QString(u("palavra ")).repeated(400);
    const int fim = a.prt.m(longo, 250, 40, {}, 85, 9);
    ASSERT_GE(a.paginas(), 2);
    const Impressao::Pagina &p2 = a.doc().paginas[1];
    // The header's rule reaches mX though the paragraph's column is 85 mm.
    bool regraInteira = false;
    for (const PrintTest::LinhaMm &r : PrintTest::linhas(p2))
        regraInteira = regraInteira || (std::abs(r.x1 - 15) < 0.05 && std::abs(r.x2 - 205) < 0.05 && std::abs(r.y1 - 15) < 0.05);
    EXPECT_TRUE(regraInteira);
    const TextoMm barra = um(PrintTest::textos(p2), u("HISTÓRICO DE CONTRATOS (Continuação)"));
    EXPECT_NEAR(barra.fundo, 20, 0.05);
    double topo = 1e9, esquerda = 1e9, direita = 0;
    for (const TextoMm &t : PrintTest::textos(p2))
        if (t.texto.contains(u("palavra"))) {
            topo = std::min(topo, t.topo);
            esquerda = std::min(esquerda, t.esquerda);
            direita = std::max(direita, t.direita);
        }
    EXPECT_GE(topo, 28 - 0.05); // under the captions
    EXPECT_NEAR(esquerda, 45, 0.2);
    EXPECT_LE(direita, 130 + 0.2);
    // The footer of page 1 at the rows' left edge.
    for (const TextoMm &t : PrintTest::textos(a.doc().paginas[0]))
        if (t.texto.startsWith(u("Processado"))) {
            EXPECT_NEAR(t.esquerda, 15, 0.05);
        }
    EXPECT_GT(fim, 20);
}

// Words of one page of the PDF with their boxes in mm (left, top, bottom).
struct Palavra {
    QString texto;
    double x, y, fundo;
};
QList<Palavra> palavras(const QString &pdf, int pagina)
{
    const QString xml = TestPrograma::corre(u("pdftotext"), {u("-bbox"), u("-f"), QString::number(pagina), u("-l"),
                                                            QString::number(pagina), pdf, u("-")});
    static const QRegularExpression re(u("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Palavra> r;
    const double mm = 25.4 / 72;
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        r.append({m.captured(4), m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm, m.captured(3).toDouble() * mm});
    }
    return r;
}
double xDe(const QList<Palavra> &p, const QString &w)
{
    for (const Palavra &x : p)
        if (x.texto == w) return x.x;
    ADD_FAILURE() << "no word " << w.toStdString();
    return 0;
}

TEST_F(Fichas_, TheWholeItemisedRunKeepsTheLeftEdgesOnEveryPageAndReadsInOneSnapshot)
{
    FichasFixture::preenche(empresa);
    for (int i = 0; i < 70; ++i) contrato(u("V1"), u("2024-05-%1").arg(i % 28 + 1, 2, 10, QChar(u'0')), u("1"));
    Pedido p = com({u("Histórico de Contratos")});
    p.discriminadas = true;
    p.orientacao = 0;
    p.ordem = Ordem::Codigo;
    const int antes = leituras(), audit = auditoria();
    const auto doc = imprime(p);
    ASSERT_TRUE(doc);
    // The vehicles, then one statement per vehicle for its one ticked section.
    EXPECT_EQ(leituras() - antes, 1 + 3);
    EXPECT_EQ(auditoria() - audit, 1);
    ASSERT_GE(doc->paginas.size(), 3u);
    const QString pdf = pasta.path() + u("/fichas.pdf");
    ASSERT_TRUE(Impressao::escrevePdf(*doc, pdf).ok());
    if (const QString shots = qEnvironmentVariable("MARVOLEN_SHOTS"); !shots.isEmpty()) {
        QFile::remove(shots + u("/fichas-discriminadas.pdf"));
        QFile::copy(pdf, shots + u("/fichas-discriminadas.pdf"));
    }
    // Page 1 (V1's first), page 2 (its continuation) and V2's first page: header, bar, row and
    // footer start at the same left edge, 5 + 10 mm (header and footer) and 5 + 11 mm (bar caption, row).
    int paginaV2 = 0;
    for (size_t i = 0; i < doc->paginas.size(); ++i)
        for (const TextoMm &t : PrintTest::textos(doc->paginas[i]))
            if (t.texto.startsWith(u("MATRÍCULA   AA-00-02")) && !paginaV2) paginaV2 = int(i) + 1;
    ASSERT_GT(paginaV2, 2);
    for (int pg : {1, 2, paginaV2}) {
        const QList<Palavra> w = palavras(pdf, pg);
        EXPECT_NEAR(xDe(w, u("Processado")), 15, 0.5) << pg;
        EXPECT_NEAR(xDe(w, u("Data")), 15, 0.5) << pg;
        double dt = 0;
        for (const Palavra &x : w)
            if (x.texto == u("Dt")) { dt = x.x; break; }
        EXPECT_NEAR(dt, 16, 0.5) << pg;
        // The header's rule from the rows' left edge to mX.
        bool regra = false;
        for (const PrintTest::LinhaMm &r : PrintTest::linhas(doc->paginas[size_t(pg - 1)]))
            regra = regra || (std::abs(r.x1 - 15) < 0.05 && std::abs(r.x2 - 205) < 0.05 && std::abs(r.y1 - 15) < 0.05);
        EXPECT_TRUE(regra) << pg;
    }
    // Page 2 continues V1's contracts under the continuation bar.
    const QString layout = TestPrograma::corre(u("pdftotext"), {u("-layout"), u("-f"), u("2"), u("-l"), u("2"), pdf, u("-")});
    EXPECT_TRUE(layout.contains(u("HISTÓRICO DE CONTRATOS (Continuação)"))) << layout.toStdString();
    EXPECT_LT(layout.indexOf(u("(Continuação)")), layout.indexOf(u("Dt Emissão")));
    // Every page is numbered.
    EXPECT_TRUE(PrintTest::texto(doc->paginas.back(), u("Página: ")).texto.endsWith(u("/ %1").arg(doc->paginas.size())));
}

TEST_F(Fichas_, ThreeVehiclesWithThePictureOnlyPrintAPageEachAndOnlyARealPictureTakesSpace)
{
    FichasFixture::preenche(empresa);
    const int antes = leituras(), audit = auditoria();
    const auto doc = imprime(com({opcoes()[0].legenda}));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paginas.size(), 3u);
    EXPECT_EQ(leituras() - antes, 1 + 3); // the vehicles, then each one's picture
    EXPECT_EQ(auditoria() - audit, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PrintTest::texto(doc->paginas[size_t(i)], u("Página: ")).texto, u("Página: %1 / 3").arg(i + 1));
    // V1's 400 x 300 picture: about 93 x 70 mm, centred between 0 and 279, the plate 10 mm under it.
    int imagens = 0;
    for (const Impressao::Elemento &e : doc->paginas[0].elementos)
        if (const auto *img = std::get_if<Impressao::Imagem>(&e)) {
            ++imagens;
            EXPECT_NEAR(PrintTest::mm(img->rect.width()), 93, 0.5);
            EXPECT_NEAR(PrintTest::mm(img->rect.height()), 70, 0.5);
            EXPECT_NEAR(PrintTest::mm(img->rect.left() + img->rect.width() / 2), PrintTest::ME + 279 / 2.0, 0.5);
            EXPECT_NEAR(PrintTest::mm(img->rect.top()), 20, 0.05);
        }
    EXPECT_EQ(imagens, 1);
    EXPECT_NEAR(PrintTest::texto(doc->paginas[0], u("MATRÍCULA")).fundo, 100, 0.05);
    // The removed picture and the bad blob: no picture, no rules, the plate on the first line.
    for (int i : {1, 2}) {
        EXPECT_NEAR(PrintTest::texto(doc->paginas[size_t(i)], u("MATRÍCULA")).fundo, 20, 0.05) << i;
        for (const Impressao::Elemento &e : doc->paginas[size_t(i)].elementos) EXPECT_FALSE(std::get_if<Impressao::Imagem>(&e));
    }
    const QString texto = PrintTest::textoPdf(doc, pasta.path(), u("fichas-compactas"));
    EXPECT_GE(texto.indexOf(u("AA-00-01")), 0) << texto.toStdString();
    EXPECT_LT(texto.indexOf(u("AA-00-01")), texto.indexOf(u("(V1)")));
    EXPECT_LT(texto.indexOf(u("(V1)")), texto.indexOf(u("AA-00-02")));
}

TEST_F(Fichas_, EveryEndOfARunBeforeTheDrawingShowsNothingAndWritesNoAuditLine)
{
    FichasFixture::preenche(empresa);
    struct Caso {
        const char *nome;
        std::function<void(Pedido &)> prepara;
        Relatorio::Fim fim;
        QString mensagem;
    };
    const Caso casos[] = {
        {"no vehicle", [](Pedido &p) { p.codigos[0] = u("ZZ"); p.destino = Relatorio::Destino::Ecra; },
         Relatorio::Fim::NadaAImprimir, Relatorio::TextoSemRegistos},
        {"destination cancelled", [this](Pedido &) { messages.answerChoice(0); }, Relatorio::Fim::Cancelado, QString()},
        {"paper without a printer", [](Pedido &p) { p.destino = Relatorio::Destino::Impressora; }, Relatorio::Fim::FalhouInicio,
         Relatorio::TextoErroImpressora},
        {"a failing section query", [this](Pedido &p) {
             empresa.exec({u("ALTER TABLE TabFornecedores RENAME TO TabFornecedoresFora")});
             p.destino = Relatorio::Destino::Ecra;
         }, Relatorio::Fim::ErroLeitura, u("42P01")},
    };
    for (const Caso &c : casos) {
        Pedido p = com({opcoes()[0].legenda, u("Histórico de Contratos")});
        c.prepara(p);
        messages.clear();
        saida.doc.reset();
        const int audit = auditoria();
        EXPECT_EQ(FichasViaturas::imprime(p), c.fim) << c.nome;
        EXPECT_FALSE(saida.doc) << c.nome;
        EXPECT_EQ(auditoria(), audit) << c.nome;
        EXPECT_TRUE(messages.texts().join(u'|').contains(c.mensagem)) << c.nome << messages.texts().join(u'|').toStdString();
    }
}

TEST_F(Fichas_, CancelAtTheSecondVehicleShowsTheFirstAndWritesTheAuditLine)
{
    FichasFixture::preenche(empresa);
    for (bool discriminadas : {false, true}) {
        progresso.chamadas = 0;
        progresso.ate = 2;
        Pedido p = com({opcoes()[0].legenda});
        p.discriminadas = discriminadas;
        const int audit = auditoria();
        const auto doc = imprime(p, Relatorio::Fim::Interrompido);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->paginas.size(), discriminadas ? 2u : 1u) << discriminadas; // the itemised has begun V2's page
        EXPECT_EQ(auditoria() - audit, 1);
        int v2 = 0;
        for (const auto &pg : doc->paginas)
            for (const TextoMm &t : PrintTest::textos(pg)) v2 += t.texto.contains(u("AA-00-02")) ? 1 : 0;
        EXPECT_EQ(v2, 0);
    }
}

TEST_F(Fichas_, ContractsOfThePeriodByIssueDateWithTheFirstSuppliersNameAndNullsEmpty)
{
    viaturaSimples(u("A"));
    empresa.exec({u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Primeiro'), "
                    "('LONGO', '%1')").arg(QString(u("Fornecedor de nome muito comprido ")).repeated(4))});
    contrato(u("A"), u("2023-12-31"), u("1"));
    contrato(u("A"), u("2024-01-01"), u("100"), u("LONGO"));
    contrato(u("A"), u("2024-03-31"), u("250.5"), u("APAGADO"));
    contrato(u("A"), u("2024-04-01"), u("1"));
    empresa.exec({u("INSERT INTO TabViaturasContratos (Viatura) VALUES ('A')")}); // all Null but the vehicle
    Pedido p = com({u("Histórico de Contratos")});
    p.dataInicial = u("2024-01-01");
    p.dataFinal = u("2024-03-31");
    const auto doc = imprime(p);
    ASSERT_TRUE(doc);
    const QList<TextoMm> t = PrintTest::textos(doc->paginas[0]);
    EXPECT_EQ(conta(t, u("31-12-2023")) + conta(t, u("01-04-2024")), 0);
    EXPECT_EQ(conta(t, u("350.50")), 1);
    const TextoMm longo = PrintTest::texto(doc->paginas[0], u("Fornecedor de nome"));
    EXPECT_TRUE(longo.texto.endsWith(u("...")));
    EXPECT_LE(longo.direita - longo.esquerda, 100 + 0.05);
    // No dates: every contract, the Null row printing empty and adding nothing.
    p.dataInicial.clear();
    p.dataFinal.clear();
    const QList<TextoMm> todos = PrintTest::textos(imprime(p)->paginas[0]);
    EXPECT_EQ(conta(todos, u("352.50")), 1);
    EXPECT_EQ(conta(todos, u("Primeiro")), 2);
    // A vehicle without contracts in the period prints nothing of the section.
    p.dataInicial = u("2025-01-01");
    EXPECT_EQ(conta(PrintTest::textos(imprime(p)->paginas[0]), u("HISTÓRICO DE CONTRATOS")), 0);
}

TEST_F(Fichas_, TheHeadersCompanyParametersAreReadOncePerRun)
{
    FichasFixture::preenche(empresa);
    for (int i = 0; i < 200; ++i) contrato(u("V1"), u("2024-05-01"), u("1"));
    empresa.exec({u("INSERT INTO ParamGeral (ImpLinha1Cab, Logo_Largura, Logo_Altura, Logo_Largura_ROD, Logo_Altura_ROD) "
                    "VALUES ('Transportes do Norte', 30, 10, 20, 5)")});
    MainMod::ImpImgCab = 1;
    MainMod::ImpImgRod = 1;
    for (bool discriminadas : {false, true}) {
        Pedido p = com({u("Histórico de Contratos")});
        p.discriminadas = discriminadas;
        const int antes = Impressoes::leiturasDeParametros();
        const auto doc = imprime(p);
        ASSERT_TRUE(doc);
        EXPECT_GE(doc->paginas.size(), 5u);
        EXPECT_EQ(Impressoes::leiturasDeParametros() - antes, 1) << discriminadas;
    }
    MainMod::ImpImgCab = 0;
    MainMod::ImpImgRod = 0;
}

// The whole sheet over the fixture in each arrangement, with the picture and the contracts.
TEST_F(Fichas_, GoldenOutputOfEachArrangement)
{
    FichasFixture::preenche(empresa);
    for (int i = 0; i < 50; ++i) contrato(u("V2"), u("2024-06-%1").arg(i % 28 + 1, 2, 10, QChar(u'0')), u("%1.25").arg(i));
    struct Caso {
        bool discriminadas;
        int orientacao;
        const char *nome;
    } casos[] = {{false, 1, "fichas-compacta"}, {true, 1, "fichas-discriminada-paisagem"}, {true, 0, "fichas-discriminada-retrato"}};
    for (const Caso &c : casos) {
        Pedido p = com({opcoes()[0].legenda, u("Histórico de Contratos")});
        p.discriminadas = c.discriminadas;
        p.orientacao = c.orientacao;
        const auto doc = imprime(p);
        ASSERT_TRUE(doc) << c.nome;
        TestGolden::confere(*doc, QString::fromLatin1(c.nome));
    }
}

} // namespace

} // namespace FicheiroFichaTest
