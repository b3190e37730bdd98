// The one report run: its snapshot, the page head's parameters read once per document, the
// window's guard against a second run, and the destination given by the report.
#include "support/Caller.h"
#include "support/Sessao.h"
#include "support/SaidaGuardada.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Execucao.h"
#include "print/Documento.h"
#include "print/Impressoes.h"
#include "print/Saida.h"
#include "print/cPrinter.h"
#include "reports/ImpressaoEmCurso.h"
#include "reports/Relatorio.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace FicheiroRelatorioTest {

namespace {

using Guardada = TestSaida::Guarda;

// Each test here runs Relatorio::corre on a fresh company with the output captured in `saida`.
// `saida.vezes` and `auditoria()` are read together: a run that prints adds one to both, a refused
// one to neither.
class Corrida : public TestSessao::ComEmpresa {
protected:
    Guardada saida;
    void SetUp() override
    {
        TestSessao::ComEmpresa::SetUp();
        Impressao::instalaSaida(&saida);
    }
    // The installed pointer leads to a member of this fixture, so it is taken out before the
    // fixture is destroyed.
    void TearDown() override { Impressao::instalaSaida(nullptr); }
    int auditoria() { return config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G' AND Accao = 'P'")).toInt(); }
};

TEST_F(Corrida, TheRowsAreReadInOneSnapshotReadOnlyUnlessTheReportPreparesWorkRows)
{
    // The table is made on the test's connection but filled on the one `corre` hands to the
    // reading, so the company's role is given rights on it first.
    empresa.exec({u("CREATE TABLE trabalho_relatorio (Utilizador text)"), u("GRANT ALL ON trabalho_relatorio TO ") + papelEmpresa()});
    struct Caso {
        Relatorio::Leitura leitura;
        QString soLeitura, isolamento;
    };
    for (const Caso &c : {Caso{Relatorio::Leitura::SoLeitura, u("on"), u("repeatable read")},
                          Caso{Relatorio::Leitura::ComPreparacao, u("off"), u("read committed")}}) {
        QString isolamento, leitura;
        Status preparacao;
        const Relatorio::Fim fim = Relatorio::corre(
            {.titulo = u("Histórico"), .janela = TestCaller::window(), .leitura = c.leitura, .destino = Relatorio::Destino::Ecra},
            [&](DbConnection &cn) -> Result<Relatorio::Lido> {
                // Both settings are asked on `cn`, inside the reading, so they describe the
                // transaction the rows are read in. Another connection would answer for its own.
                const Result<QString> i = Execucao::valorUnico(cn, u("SELECT current_setting('transaction_isolation')"));
                const Result<QString> r = Execucao::valorUnico(cn, u("SELECT current_setting('transaction_read_only')"));
                if (!i || !r) return Execucao::falha(u("sem definições"));
                isolamento = *i;
                leitura = *r;
                // PostgreSQL refuses an INSERT in a read-only transaction, so only the preparing
                // case writes. In the other, `preparacao` keeps its initial state, which the check
                // after the run takes as ok. That leaves one row in the table after the two runs.
                if (c.leitura == Relatorio::Leitura::ComPreparacao)
                    preparacao = Execucao::executa(cn, u("INSERT INTO trabalho_relatorio VALUES (?)"), {MainMod::Utilizador});
                return Relatorio::Lido::Registos;
            },
            Relatorio::desenhoSimples([](cPrinter &prt) {
                prt.L(u("linha"), 20, 10);
                return true;
            }));
        EXPECT_EQ(fim, Relatorio::Fim::Impresso);
        EXPECT_EQ(isolamento, c.isolamento);
        EXPECT_EQ(leitura, c.soLeitura);
        EXPECT_TRUE(preparacao.ok()) << preparacao.error().text.toStdString();
    }
    // The work rows were kept, and each run was shown and recorded without a question.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM trabalho_relatorio")), u("1"));
    EXPECT_EQ(saida.vezes, 2);
    EXPECT_EQ(auditoria(), 2);
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u("|")).toStdString();
}

TEST_F(Corrida, AThirtyPageReportReadsTheHeadsParametersOnce)
{
    empresa.exec({u("INSERT INTO ParamGeral (ImpLinha1Cab, Logo_Largura, Logo_Altura, Logo_Largura_ROD, Logo_Altura_ROD) "
                    "VALUES ('Transportes do Norte', 30, 10, 20, 5)")});
    MainMod::ImpImgCab = 1;
    MainMod::ImpImgRod = 1;
    // The counter is not set back between tests, so only the difference over this run counts.
    const int antes = Impressoes::leiturasDeParametros();
    const Relatorio::Fim fim = Relatorio::corre(
        {.titulo = u("Histórico"), .janela = TestCaller::window(), .destino = Relatorio::Destino::Ecra}, {}, Relatorio::desenhoSimples([](cPrinter &prt) {
            for (int p = 1; p <= 30; ++p) {
                // Page 1 is already open when the drawing starts. Breaking from the second turn on
                // makes 29 breaks and 30 pages; a break on the first turn would make 31.
                if (p > 1) prt.PNP();
                Impressoes::CabecalhoListagem(prt, 1, 10, 190, 1);
                Impressoes::RodapeListagem(prt, 10, 190);
            }
            return true;
        }));
    // The switches are globals and go back to 0 before the ASSERT lines, because a failed ASSERT
    // leaves the test at once and would leave them on for the tests after it.
    MainMod::ImpImgCab = 0;
    MainMod::ImpImgRod = 0;
    ASSERT_EQ(fim, Relatorio::Fim::Impresso);
    ASSERT_TRUE(saida.doc);
    EXPECT_EQ(saida.doc->contaPaginas(), 30);
    // 30 heads and 30 feet are drawn, yet the parameters are read once.
    EXPECT_EQ(Impressoes::leiturasDeParametros() - antes, 1);
    // Every page has the company's header line all the same.
    int cabecalhos = 0;
    for (const Impressao::Pagina &p : saida.doc->paginas)
        for (const Impressao::Elemento &e : p.elementos)
            if (const auto *t = std::get_if<Impressao::Texto>(&e); t && t->texto == u("Transportes do Norte")) ++cabecalhos;
    EXPECT_EQ(cabecalhos, 30);
}

TEST_F(Corrida, ASecondRunOfTheSameWindowWhileTheFirstDrawsDoesNothing)
{
    QWidget janela;
    // Starts as Impresso, so that the EmCurso expected below can come only from the inner run.
    Relatorio::Fim segunda = Relatorio::Fim::Impresso;
    const Relatorio::Fim primeira = Relatorio::corre(
        {.titulo = u("Histórico"), .janela = janela, .destino = Relatorio::Destino::Ecra}, {},
        Relatorio::desenhoSimples([&](cPrinter &prt) {
            prt.L(u("primeira"), 20, 10);
            // What a second press of the button does while the progress window turns the events.
            segunda = Relatorio::corre({.titulo = u("Histórico"), .janela = janela, .destino = Relatorio::Destino::Ecra}, {},
                                       Relatorio::desenhoSimples([](cPrinter &p) {
                                           p.L(u("segunda"), 20, 10);
                                           return true;
                                       }));
            return true;
        }));
    EXPECT_EQ(primeira, Relatorio::Fim::Impresso);
    EXPECT_EQ(segunda, Relatorio::Fim::EmCurso);
    // One document and one log row for two calls: the refused run neither showed nor recorded
    // anything.
    EXPECT_EQ(saida.vezes, 1);
    EXPECT_EQ(auditoria(), 1);
    // Once it ended, the window may print again.
    EXPECT_FALSE(ImpressaoEmCurso::emCurso(&janela));
}

TEST(Guarda, AReportBeingDrawnRefusesASecondRequestAndCannotBeClosed)
{
    QWidget janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    {
        ImpressaoEmCurso primeira(janela);
        ASSERT_FALSE(primeira.recusada());
        // Made while `primeira` still holds the window. A refused guard is still an object, and
        // the caller has to ask `recusada()`.
        ImpressaoEmCurso segunda(janela);
        EXPECT_TRUE(segunda.recusada());
        // QWidget::close() answers false when the close event is not accepted, and the window
        // stays visible.
        EXPECT_FALSE(janela.close());
        EXPECT_TRUE(janela.isVisible());
    }
    EXPECT_FALSE(ImpressaoEmCurso::emCurso(&janela));
    ImpressaoEmCurso outra(janela);
    EXPECT_FALSE(outra.recusada());
    // Hidden and not closed, since `outra` is still alive here and would refuse the close.
    janela.hide();
}

TEST(Guarda, AReportBeingDrawnInAnMdiChildKeepsItsSubWindow)
{
    QMdiArea area;
    // Not deleted here: the sub-window takes the widget as its child, and `area` owns the
    // sub-window.
    auto *conteudo = new QWidget;
    QMdiSubWindow *sub = area.addSubWindow(conteudo);
    area.show();
    sub->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    {
        // The guard gets the inner widget while the close is asked of the sub-window around it, so
        // the refusal has to work one level up, both for `close()` and for `closeAllSubWindows()`.
        ImpressaoEmCurso emCurso(*conteudo);
        EXPECT_FALSE(sub->close());
        EXPECT_TRUE(sub->isVisible());
        area.closeAllSubWindows();
        EXPECT_EQ(area.subWindowList().size(), 1);
    }
    // The guard ended with the block above, so the same call now succeeds.
    EXPECT_TRUE(sub->close());
    area.hide();
}

} // namespace

} // namespace FicheiroRelatorioTest
