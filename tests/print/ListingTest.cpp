// A sample master-table listing drawn through the standard header and footers: the display list
// read back in millimetres, the same document as PDF read back with pdftotext, and the header
// and footer pictures with their sizes from the company's ParamGeral on the test server.
#include "PrintTestUtil.h"

#include "support/GlobalState.h"
#include "support/Programa.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "print/Impressoes.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace FicheiroListingTest {

using namespace PrintTest;

namespace {

using PrintTest::descricao;
using PrintTest::Titulo;

// A listing as every report window draws it, shown.
void listagem(cPrinter &prt, int linhas) { PrintTest::listagemDeMarcas(prt, linhas, true); }

class Listing : public TestState::Test {
protected:
    void SetUp() override
    {
        MainMod::DescEmpresa = u("Transportes do Norte, Lda");
        MainMod::NomeEntidade = u("Quarn Sistemas");
        MainMod::FormatoData = u("dd-MM-yyyy");
        MainMod::SeparadorHoras = u(":");
    }
    cPrinter prt;
};

TEST_F(Listing, ASampleListingPlacesHeaderRowsFootersAndPageStamps)
{
    QStringList eventos;
    prt.PageBegin = [&](qint32 &p) { eventos << u("begin %1").arg(p); };
    prt.PageEnd = [&](qint32 &p) { eventos << u("end %1").arg(p); };
    ASSERT_NO_FATAL_FAILURE(listagem(prt, 150));
    ASSERT_EQ(prt.documento()->contaPaginas(), 3);
    EXPECT_EQ(eventos, (QStringList{u("begin 1"), u("end 1"), u("begin 2"), u("end 2"), u("begin 3"), u("end 3")}));

    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const Impressao::Pagina &pg = pagina(prt, p);
        // Header: the company's name, 12 bold, on line 10 at column 10; the title on line 15.
        const TextoMm nome = texto(pg, MainMod::DescEmpresa);
        EXPECT_NEAR(nome.esquerda, ME + 10, 1e-3);
        EXPECT_NEAR(nome.fundo, 10, 1e-3);
        EXPECT_TRUE(nome.fonte.negrito);
        EXPECT_EQ(nome.fonte.tamanho, 12);
        EXPECT_NEAR(texto(pg, Titulo).fundo, 15, 1e-3);
        // Footer: rule on line 285 between the columns, inside the footer's own 5 mm margin.
        const QList<LinhaMm> l = linhas(pg);
        ASSERT_FALSE(l.isEmpty());
        EXPECT_NEAR(l.last().y1, 285, 1e-3);
        EXPECT_NEAR(l.last().x1, 5 + 10, 1e-3);
        EXPECT_NEAR(l.last().x2, 5 + 190, 1e-3);
        const TextoMm data = texto(pg, u("Data Emissão : "));
        EXPECT_EQ(data.texto, u("Data Emissão : 07-03-2024    Hora : 12:00:00"));
        EXPECT_NEAR(data.fundo, 289, 1e-3);
        EXPECT_NEAR(data.esquerda, 15, 1e-3);
        EXPECT_EQ(data.fonte.tamanho, 8);
        const TextoMm proc = texto(pg, u("Processado por"));
        EXPECT_EQ(proc.texto, u("Processado por Computador - Quarn Sistemas / WMarvolen"));
        EXPECT_NEAR(proc.fundo, 293, 1e-3);
        // The page stamp ends 1 mm left of the right margin, on line mY - 8.
        const TextoMm stamp = texto(pg, u("Página: "));
        EXPECT_EQ(stamp.texto, u("Página: %1 / 3").arg(p));
        EXPECT_NEAR(stamp.direita, ME + 196, 1e-3);
        EXPECT_NEAR(stamp.fundo, 289, 1e-3);
        // Rows start on line 27 at the same column on every page: the footer's margins do not
        // stay behind.
        const TextoMm primeira = textoIgual(pg, u("%1").arg((p - 1) * 64 + 1, 3, 10, QLatin1Char('0')));
        EXPECT_NEAR(primeira.fundo, 27, 1e-3);
        EXPECT_NEAR(primeira.esquerda, ME + 10, 1e-3);
    }
    // 64 rows a page: the last row of page 1 on line 279, below JumpLine 282 the next page.
    EXPECT_NEAR(textoIgual(pagina(prt, 1), u("064")).fundo, 27 + 63 * 4, 1e-3);
    EXPECT_NEAR(textoIgual(pagina(prt, 3), u("150")).fundo, 27 + 21 * 4, 1e-3);

    // Long descriptions are cut to their 100 mm with "...", the capture keeps them whole.
    const TextoMm longa = textos(pagina(prt, 1)).at(5 + 9 * 3 + 1); // header 5 texts, row 10's description
    EXPECT_TRUE(longa.texto.endsWith(u("...")));
    EXPECT_LE(longa.direita - longa.esquerda, 100 + 1e-3);
    EXPECT_TRUE(descricao(10).startsWith(longa.texto.chopped(3)));
    int inteiras = 0;
    for (const Impressao::EntradaCaptura &c : prt.captura()) inteiras += c.texto == descricao(10);
    EXPECT_EQ(inteiras, 1);
    // Amounts end 1 mm left of column 190.
    EXPECT_NEAR(textoIgual(pagina(prt, 1), u("10,50")).direita, ME + 189, 1e-3);
}

using TestPrograma::corre;

TEST_F(Listing, TheSameListingAsPdfReadsBackInOrderWithTheLiberationFonts)
{
    ASSERT_NO_FATAL_FAILURE(listagem(prt, 150));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u("listagem.pdf"));
    ASSERT_TRUE(Impressao::escrevePdf(*prt.documento(), pdf));
    // To look at it: MARVOLEN_PRINT_OUT=<folder> keeps a copy (pdftoppm -png turns it into pages).
    if (const QString fora = qEnvironmentVariable("MARVOLEN_PRINT_OUT"); !fora.isEmpty())
        QFile::copy(pdf, fora + u("/listagem.pdf"));

    const QString texto = corre(u("pdftotext"), {u("-layout"), pdf, u("-")});
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 3);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        QStringList linhas = paginas[p].split(u'\n', Qt::SkipEmptyParts);
        for (QString &l : linhas) l = l.simplified();
        linhas.removeAll(QString());
        ASSERT_GE(linhas.size(), 10);
        EXPECT_EQ(linhas[0], MainMod::DescEmpresa);
        EXPECT_EQ(linhas[1], Titulo);
        EXPECT_EQ(linhas[2], u("Código Descrição Valor"));
        const int n = (p - 1 + 1) * 64 + 1;
        EXPECT_EQ(linhas[3], u("%1 %2 %3,50").arg(n, 3, 10, QLatin1Char('0')).arg(descricao(n)).arg(n * 10));
        EXPECT_EQ(linhas.last(), u("Processado por Computador - Quarn Sistemas / WMarvolen"));
        EXPECT_TRUE(linhas[linhas.size() - 2].startsWith(u("Data Emissão : 07-03-2024 Hora : 12:00:00")));
        EXPECT_TRUE(linhas[linhas.size() - 2].endsWith(u("Página: %1 / 3").arg(p + 1)));
    }
    EXPECT_TRUE(texto.contains(u("Marca com uma descrição muito comprida")));
    EXPECT_FALSE(texto.contains(descricao(10)));

    // The PDF puts the texts where the list says: the company name at 16 mm, 10 mm down.
    const QString caixas = corre(u("pdftotext"), {u("-bbox"), u("-f"), u("1"), u("-l"), u("1"), pdf, u("-")});
    const QRegularExpressionMatch m = QRegularExpression(
        u("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">Transportes</word>")).match(caixas);
    ASSERT_TRUE(m.hasMatch()) << caixas.left(800).toStdString();
    EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, ME + 10, 0.3);
    // ... and an amount ends 1 mm left of column 190.
    const QRegularExpressionMatch v = QRegularExpression(
        u("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">10,50</word>")).match(caixas);
    ASSERT_TRUE(v.hasMatch());
    EXPECT_NEAR(v.captured(1).toDouble() * 25.4 / 72, ME + 189, 0.3);
    EXPECT_NEAR(v.captured(2).toDouble() * 25.4 / 72, 27, 1.0); // the box ends on line 27

    const QString fontes = corre(u("pdffonts"), {pdf});
    EXPECT_TRUE(fontes.contains(u("LiberationSerif-Bold"))) << fontes.toStdString();
    EXPECT_TRUE(fontes.contains(u("LiberationSerif "))) << fontes.toStdString();
}

TEST_F(Listing, HeaderWithoutPictureAndThePlainPageFooter)
{
    ASSERT_EQ(prt.Init(), 0);
    EXPECT_EQ(Impressoes::CabecalhoListagem(prt, 30, 0, 270), 35);
    EXPECT_EQ(Impressoes::CabecalhoLogotipo(prt, 1, 50), 15);
    const QList<TextoMm> t = textos(pagina(prt, 1));
    ASSERT_EQ(t.size(), 2);
    EXPECT_NEAR(t[0].fundo, 30, 1e-3);
    EXPECT_NEAR(t[0].esquerda, ME + 10, 1e-3);
    EXPECT_NEAR(t[1].fundo, 10, 1e-3);
    EXPECT_NEAR(t[1].esquerda, ME + 10, 1e-3);

    cPrinter pe;
    ASSERT_EQ(pe.Init(), 0);
    pe.PFont(u("Arial"), 11);
    ImpMod::RodapePagina(pe, true, QString());
    ImpMod::RodapePagina(pe, false, u("31/12/2023"));
    const Impressao::Pagina &pg = pagina(pe, 1);
    const QList<LinhaMm> l = linhas(pg);
    ASSERT_EQ(l.size(), 1);
    EXPECT_NEAR(l[0].y1, 297 - 12, 1e-3);
    EXPECT_NEAR(l[0].x2 - l[0].x1, 197, 1e-3);
    const QList<TextoMm> r = textos(pg);
    ASSERT_EQ(r.size(), 4); // no page stamp: Show stamps the pages
    EXPECT_EQ(r[0].texto, u("Data Emissão : 07-03-2024"));
    EXPECT_EQ(r[0].fonte.nome, u("Arial"));
    EXPECT_EQ(r[0].fonte.tamanho, 9);
    EXPECT_NEAR(r[0].fundo, 290, 1e-3);
    EXPECT_EQ(r[1].texto, u("Hora : 12:00:00"));
    EXPECT_NEAR(r[1].esquerda, ME + 40, 1e-3);
    EXPECT_EQ(r[2].texto, u("Data Emissão : 31/12/2023"));
}

// The company's pictures and their sizes from ParamGeral on a company database.
class ListingPictures : public Listing {
protected:
    TestDb::FreshDatabase db{u("prt"), TestDb::companyTemplate()};
    DbConnection cn = db.open();
    void SetUp() override
    {
        Listing::SetUp();
        state.login();
        state.openCompany(u("0001"), db.name(), MainMod::DescEmpresa);
        TestDb::exec(cn, {u("DELETE FROM ParamGeral"),
                          u("INSERT INTO ParamGeral (ImpLinha1Cab, ImpLinha2Cab, ImpLinha3Cab, ImpLinha4Cab, Logo_Largura, "
                            "Logo_Altura, Logo_Largura_ROD, Logo_Altura_ROD) VALUES ('Transportes do Norte', "
                            "'Rua Direita 1', '4000 Porto', 'NIF 500000000', 40, 20, 30, 10)")});
        MainMod::ImpImgCab = 1;
        MainMod::ImpImgRod = 1;
        MainMod::ImagemCab = QImage(40, 20, QImage::Format_RGB32);
        MainMod::ImagemCab.fill(Qt::red);
        MainMod::ImagemROD = QImage(30, 10, QImage::Format_RGB32);
        MainMod::ImagemROD.fill(Qt::blue);
        ASSERT_EQ(prt.Init(), 0);
    }
    QList<Impressao::Imagem> imagens() const
    {
        QList<Impressao::Imagem> r;
        for (const Impressao::Elemento &e : pagina(prt, 1).elementos)
            if (const auto *i = std::get_if<Impressao::Imagem>(&e)) r << *i;
        return r;
    }
};

TEST_F(ListingPictures, HeaderPictureCentredWithItsFourLines)
{
    EXPECT_EQ(Impressoes::CabecalhoListagem(prt, 1, 10, 190), 43);
    EXPECT_EQ(Impressoes::CabecalhoListagem(prt, 100, 0, 185), 142);
    const QList<Impressao::Imagem> im = imagens();
    ASSERT_EQ(im.size(), 2);
    EXPECT_NEAR(mm(im[0].rect.left()), ME + 80, 1e-3);
    EXPECT_NEAR(mm(im[0].rect.right()), ME + 120, 1e-3);
    EXPECT_NEAR(mm(im[0].rect.top()), 1, 1e-3);
    EXPECT_NEAR(mm(im[0].rect.height()), 20, 1e-3);
    EXPECT_EQ(im[0].imagem.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_NEAR(mm(im[1].rect.left()), ME + 72.5, 1e-3); // not rounded to whole millimetres
    const QList<TextoMm> t = textos(pagina(prt, 1));
    ASSERT_EQ(t.size(), 8);
    const char *esperado[] = {"Transportes do Norte", "Rua Direita 1", "4000 Porto", "NIF 500000000"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t[i].texto, u(esperado[i]));
        EXPECT_NEAR(t[i].fundo, 31 + 4 * i, 1e-3);
        EXPECT_NEAR((t[i].esquerda + t[i].direita) / 2, ME + 100, 1e-3);
        EXPECT_EQ(t[i].fonte.tamanho, i == 0 ? 10 : 8);
        EXPECT_TRUE(t[i].fonte.negrito);
    }
    // A 10 mm box ending on line 31: the first line begins right under the picture.
    EXPECT_NEAR(t[0].topo, 21, 1e-3);
    EXPECT_EQ(t[0].alinhamento, 1);
}

TEST_F(ListingPictures, LogoAloneAndFooterPicture)
{
    TestDb::exec(cn, {u("UPDATE ParamGeral SET Logo_Altura = 25")});
    EXPECT_EQ(Impressoes::CabecalhoLogotipo(prt, 10, 5), 35);
    Impressoes::RodapeListagem(prt, 10, 190);
    const QList<Impressao::Imagem> im = imagens();
    ASSERT_EQ(im.size(), 2);
    EXPECT_NEAR(mm(im[0].rect.left()), ME + 5, 1e-3);
    EXPECT_NEAR(mm(im[0].rect.top()), 10, 1e-3);
    EXPECT_NEAR(mm(im[1].rect.left()), ME + 10, 1e-3);
    EXPECT_NEAR(mm(im[1].rect.top()), 285, 1e-3);
    EXPECT_NEAR(mm(im[1].rect.width()), 30, 1e-3);
    EXPECT_EQ(im[1].imagem.pixelColor(0, 0), QColor(Qt::blue));
    const TextoMm data = texto(pagina(prt, 1), u("Data Emissão"));
    EXPECT_NEAR(data.esquerda, ME + 43, 1e-3);
    EXPECT_NEAR(data.fundo, 289, 1e-3);
    EXPECT_NEAR(linhas(pagina(prt, 1)).first().y1, 285, 1e-3);
}

TEST_F(ListingPictures, NoParameterRowPrintsNothingAndKeepsTheLine)
{
    TestDb::exec(cn, {u("DELETE FROM ParamGeral")});
    EXPECT_EQ(Impressoes::CabecalhoListagem(prt, 7, 10, 190), 7);
    EXPECT_EQ(Impressoes::CabecalhoLogotipo(prt, 8, 5), 8);
    Impressoes::RodapeListagem(prt, 10, 190);
    EXPECT_TRUE(pagina(prt, 1).elementos.empty());
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(ListingPictures, AFailedConnectionShowsItsErrorAndLeavesThePageWithoutFooter)
{
    MainMod::BaseDadosEmpresa = u("marvolen_nao_existe");
    messages.answerAlert(1); // "Continuar a tentar": it still fails
    messages.answerAlert(0); // the alert closed
    Impressoes::RodapeListagem(prt, 10, 190);
    EXPECT_TRUE(pagina(prt, 1).elementos.empty());
    ASSERT_EQ(messages.entries.size(), 3);
    EXPECT_EQ(messages.entries[0].title, u("Ocorreu um erro ao tentar abrir uma conecção (Geral)"));
    EXPECT_EQ(messages.entries[2].icon, Msg::Icon::Critical);
    ASSERT_NE(MainMod::ErroNumero, 0);
    EXPECT_EQ(messages.entries[2].text, QString::number(MainMod::ErroNumero) + u'\r' + MainMod::ErroDescricao);
    EXPECT_EQ(messages.entries[2].title, u("WMarvolen"));
}

} // namespace

} // namespace FicheiroListingTest

