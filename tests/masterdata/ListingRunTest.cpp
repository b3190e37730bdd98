// The report run as the currency listing meets it: each way a run can end before, during and
// after its drawing, the second press while it draws, and the listing's golden page.
#include "Fixture.h"
#include "support/Golden.h"
#include "support/SaidaGuardada.h"
#include "support/TestDb.h"

#include "masterdata/frmImpTabCambios.h"
#include "print/Documento.h"
#include "print/Saida.h"
#include "print/cPrinter.h"

#include <QRadioButton>
#include <QToolButton>
#include <thread>

namespace FicheiroListingRunTest {

using Mestres::ComEmpresa;

namespace {

using Guardada = TestSaida::Guarda;

using TestSaida::Progresso;

// Holds the output and the progress that the runs are given here, so a test reads how a run ended
// from saida.vezes and saida.doc, with no window or printer involved.
class CorridaListagem : public ComEmpresa {
protected:
    Guardada saida;
    Progresso progresso;
    void SetUp() override
    {
        ComEmpresa::SetUp();
        Impressao::instalaSaida(&saida);
        Impressao::instalaProgresso(&progresso);
        // Codes rise from c00 to c69 while abbreviations fall from Z99 to Z30, so the two listing
        // orders are exact opposites. The leading Z is also what linhasDesenhadas counts rows by.
        for (int i = 0; i < 70; ++i)
            sql(raizCfg, u("INSERT INTO Cambios (Codigo, Abreviatura, UnidadeSingular, UnidadePlural, SubMultiploSingular, "
                           "SubMultiploPlural, Valor, Valor1, Utilizador) VALUES (?, ?, 'u', 'us', 's', 'ss', 1, 200.482, 'outro')"),
                {u("c%1").arg(i, 2, 10, QChar(u'0')), u("Z%1").arg(99 - i)});
    }
    void TearDown() override
    {
        // Both installed pointers lead to members of this fixture, so they are withdrawn while the
        // members still exist.
        Impressao::instalaProgresso(nullptr);
        Impressao::instalaSaida(nullptr);
        ComEmpresa::TearDown();
    }
    // Counts over the whole log, so a test with several runs has to compare against the count
    // before each one.
    int impressos() { return config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G' AND Accao = 'P'")).toInt(); }
    // Rows of currencies drawn, over every page.
    int linhasDesenhadas() const
    {
        int n = 0;
        for (const Impressao::Pagina &p : saida.doc->paginas)
            for (const Impressao::Elemento &e : p.elementos)
                if (const auto *t = std::get_if<Impressao::Texto>(&e); t && t->texto.startsWith(u("Z"))) ++n;
        return n;
    }
};

TEST_F(CorridaListagem, EachEndOfARunShowsRecordsAndTellsWhatItShould)
{
    frmImpTabCambios w;
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        std::vector<int> respostas; // the destination question's answers
        bool mostrado;
        int auditoria;
        QString mensagem;
    };
    const QString quem = MainMod::Utilizador;
    // The cases share one window and one database, so their order matters: the right revoked for
    // the audit case stays revoked until the next case grants it, and the delete that empties the
    // table comes last.
    std::vector<Caso> casos{
        {"destination cancelled", [] {}, {0}, false, 0, {}},
        {"the printer cannot start", [] {}, {2}, false, 0, u("Erro de Impressora!")},
        {"cancel at row 30", [&] { progresso.ate = 30; }, {1}, true, 1, {}},
        {"the audit write fails",
         [&] {
             sql(raizCfg, u("REVOKE EXECUTE ON FUNCTION InsertLog(text, text, text, text, text, text, numeric, text, text, text) "
                            "FROM marvolen_users, PUBLIC"));
         },
         {1}, true, 0, u("Não tem permissão para esta operação")},
        {"the session ends while reading",
         [&] {
             // Granted before BEGIN, so that the ROLLBACK after the click does not take the right
             // away again.
             sql(raizCfg, u("GRANT EXECUTE ON FUNCTION InsertLog(text, text, text, text, text, text, numeric, text, text, text) "
                            "TO marvolen_users"));
             sql(raizCfg, u("BEGIN"));
             // The lock makes the window's read wait, which leaves time to end its session in the
             // middle of it. 57P01 is PostgreSQL's code for a connection ended by an
             // administrator's command.
             sql(raizCfg, u("LOCK TABLE Cambios IN ACCESS EXCLUSIVE MODE"));
         },
         {}, false, 0, u("57P01")},
        {"nothing to print", [&] { sql(raizCfg, u("DELETE FROM Cambios")); }, {}, false, 0, u("Não Existem Registos para Imprimir !")},
    };
    int antes = 0;
    for (Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        for (int r : c.respostas) messages.answerChoice(r);
        saida.doc.reset();
        saida.vezes = 0;
        progresso.chamadas = 0;
        messages.clear();
        std::thread termina;
        // The click blocks this thread while the read waits, so the session has to be ended from
        // another one.
        if (QString::fromUtf8(c.nome).contains(u("session ends"))) termina = std::thread([quem] { TestDb::terminaQuandoEspera(quem); });
        w.cmdImprimir->click();
        if (termina.joinable()) {
            termina.join();
            // Frees the table; otherwise the window's read in the next case would wait on the
            // lock.
            sql(raizCfg, u("ROLLBACK"));
        }
        EXPECT_EQ(saida.vezes, c.mostrado ? 1 : 0);
        EXPECT_EQ(impressos() - antes, c.auditoria);
        antes = impressos();
        QStringList textos = messages.texts();
        textos.removeAll(u("Para Onde Pretende Tirar a Listagem ?"));
        // The questions taken out must number the answers given, so a case without answers also
        // proves that the run ended before asking for a destination.
        EXPECT_EQ(messages.texts().size() - textos.size(), qsizetype(c.respostas.size()));
        const QString mostrado = textos.join(u("|"));
        if (c.mensagem.isEmpty()) EXPECT_TRUE(textos.isEmpty()) << mostrado.toStdString();
        else EXPECT_TRUE(mostrado.contains(c.mensagem)) << mostrado.toStdString();
        if (QString::fromUtf8(c.nome).contains(u("row 30"))) {
            // The pages drawn so far are kept: the 29 rows the progress let through.
            ASSERT_TRUE(saida.doc);
            EXPECT_EQ(linhasDesenhadas(), 29);
            // Puts the limit far above the 70 rows, so the later cases are not cancelled by it.
            progresso.ate = 1 << 30;
        }
    }
}

TEST_F(CorridaListagem, ASecondPressWhileItDrawsPrintsNothingMore)
{
    frmImpTabCambios w;
    // The click comes from inside the running draw. A second run would show as a second document
    // handed over or a second audit entry.
    progresso.durante = [&] { w.cmdImprimir->click(); };
    messages.answerChoice(1);
    w.cmdImprimir->click();
    EXPECT_EQ(saida.vezes, 1);
    ASSERT_TRUE(saida.doc);
    EXPECT_EQ(linhasDesenhadas(), 70);
    EXPECT_EQ(impressos(), 1);
}

TEST_F(CorridaListagem, TheListingsPagesAreItsGoldenOnes)
{
    frmImpTabCambios w;
    w.optOrderAbreviatura->setChecked(true);
    messages.answerChoice(1);
    w.cmdImprimir->click();
    ASSERT_TRUE(saida.doc);
    TestGolden::confere(*saida.doc, u("listagem-cambios"));
}

} // namespace

} // namespace FicheiroListingRunTest
