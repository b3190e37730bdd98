// The general vehicle history: each print rebuilds the login's work rows and reads them in one
// transaction, so a failed preparation prints nothing and two prints of one login at once each
// list their own rows; a blocked company prints all the same; the page as the reader sees it.
#include "reports/HistoricoSessao.h"

#include "db/CSql.h"
#include "db/Execucao.h"
#include "db/Openers.h"
#include "db/Transacao.h"
#include "reports/Formatos.h"
#include "reports/Historicos.h"
#include "support/Caller.h"
#include "support/Wait.h"

#include <QDate>
#include <atomic>
#include <thread>

namespace FicheiroHistoricoGeralTest {

namespace {

using namespace Historico;
using PrintTest::ME;

// Given to supplier F2. It is too wide for the printed entity column, so the page has to shorten
// it while the work row keeps it whole.
const QString Longo = u("Fornecedor de peças e serviços com um nome muito comprido, Lda.");

// Starts from vehicles V1 and V3, with old work rows for both the session's login and a second
// login, 'outro'. A test can therefore tell rows that were replaced from rows that were left
// alone.
class Geral : public TestHistorico::Sessao {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the inserts below go through empresa and the stale
        // work row is written under login.nome.
        Sessao::SetUp();
        // Driver C9 is left out here although an accident below names it, which gives the print a
        // driver code that finds no description.
        empresa.exec({u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Galp'), ('F2', '%1')").arg(Longo),
                      u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Ana Maria')"),
                      u("INSERT INTO TabSeguros (Codigo, Descricao) VALUES ('S1', 'Seguradora Um')")});
        viatura(u("V1"), u("AA-11-11"));
        viatura(u("V3"), u("CC-33-33"));
        // One day of V1 in every kind, written against their order; an insurance that began
        // before the period and runs into it; a fill of V3.
        empresa.exec({u("INSERT INTO TabViaturasSeguros (Viatura, Seguradora, DataSeguro, DataValidade, CustoSeguro) VALUES "
                        "('V1', 'S1', '2024-03-05', '2025-03-05', 1234.5), ('V1', 'S1', '2024-02-20', '2024-03-10', 99)"),
                      u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Data, Hora, DespesasMaterial, DespesasServicos) VALUES "
                        "('V1', 'F1', '2024-03-05', '09:00', 10, 5)"),
                      u("INSERT INTO TabViaturasInspeccoes (Viatura, Fornecedor, Data, Hora, Valor) VALUES ('V1', 'F2', '2024-03-05', '10:00', 35)"),
                      u("INSERT INTO TabViaturasAcidentes (Viatura, Condutor, Data, Hora, Despesas) VALUES ('V1', 'C9', '2024-03-05', '08:00', 100)"),
                      u("INSERT INTO TabViaturasAbastecimentos (Viatura, Fornecedor, Data, Valor) VALUES ('V1', 'F1', '2024-03-05', 20), "
                        "('V3', 'F1', '2024-03-04', 40)"),
                      u("INSERT INTO TransaViaturas (Utilizador, Viatura, Data, Descricao, Valor) VALUES ('outro', 'V1', '2024-03-05', 'alheia', 1), "
                        "('%1', 'V1', '2024-03-05', 'velha', 1)").arg(login.nome)});
    }
    // The period is the whole of March 2024. The insurance begun on 2024-02-20 therefore stays off
    // the list although it is still valid on the 1st; its 99 would otherwise show in the totals.
    static FiltrosHistorico de(const QString &viatura)
    {
        FiltrosHistorico f;
        f.codigos[0] = viatura;
        f.dataInicial = u("2024-03-01");
        f.dataFinal = u("2024-03-31");
        return f;
    }
    // concat_ws skips nulls, so a row without Fornecedor gives three parts, not four:
    // 'V1|alheia|1.0000'. Valor comes back with four decimals, and NumRegisto fixes the order that
    // the expected lists rely on.
    QStringList trabalho(const QString &utilizador)
    {
        return empresa.column(u("SELECT concat_ws('|', Viatura, Descricao, Fornecedor, Valor) FROM TransaViaturas WHERE Utilizador = '%1' "
                                "ORDER BY NumRegisto").arg(utilizador));
    }
    // The cells of a column of page 1, in line order.
    static QStringList coluna(const Impressao::Documento &doc, double x)
    {
        QStringList r;
        // A cell belongs to the column when its left edge lies within 0.01 mm of ME + x, so this
        // finds left-aligned columns and not right-aligned amounts. Size 8 without bold keeps the
        // detail cells and leaves out text in other styles.
        for (const PrintTest::TextoMm &t : PrintTest::textos(doc.paginas[0]))
            if (std::abs(t.esquerda - (ME + x)) < 0.01 && t.fonte.tamanho == 8 && !t.fonte.negrito) r << t.texto;
        return r;
    }
};

TEST_F(Geral, OneDayOfEveryKindPrintsInKindOrderWithTheLoginsNewRowsAndTheTotalOfTheServersRows)
{
    const auto doc = imprime(Historicos::geral(), de(u("V1")));
    ASSERT_TRUE(doc);
    // The kind decides the order, not the hour or the order of insertion: the 10:00 inspection
    // comes before the 09:00 repair, and the insurance, inserted first, comes last.
    EXPECT_EQ(coluna(*doc, 50), (QStringList{u("Abastecimento"), u("Acidente"), u("Inspecção"), u("Reparação"), u("Seguro")}));
    const QStringList entidades = coluna(*doc, 110);
    // Must stop the test on a wrong count, since the next lines index into the list.
    ASSERT_EQ(entidades.size(), 5);
    EXPECT_EQ(entidades[1], u("Condutor : ")); // a driver without a row
    // Removing the three dots must leave a true beginning of the name, so the text was cut at its
    // end and not altered.
    EXPECT_TRUE(entidades[2].endsWith(u("...")) && Longo.startsWith(entidades[2].chopped(3))) << entidades[2].toStdString();
    // The shortened name may not run past 170 mm from the margin, even with its dots.
    EXPECT_LE(PrintTest::texto(doc->paginas[0], entidades[2]).direita, ME + 170 + 0.01);
    EXPECT_EQ(coluna(*doc, 10), QStringList(5, u("AA-11-11")));
    // The work rows are the login's new ones, whole; another login's stay.
    EXPECT_EQ(trabalho(login.nome), (QStringList{u("V1|Abastecimento|Galp|20.0000"), u("V1|Acidente|Condutor : |100.0000"),
                                                 u("V1|Inspecção|") + Longo + u("|35.0000"), u("V1|Reparação|Galp|15.0000"),
                                                 u("V1|Seguro|Seguradora Um|1234.5000")}));
    EXPECT_EQ(trabalho(u("outro")), QStringList{u("V1|alheia|1.0000")});

    // The PDF as its reader has it: rows, the totals of the server's own sum, the columns.
    const QString ficheiro = pdf(*doc, u("geral"));
    // The expected total is taken from the stored work rows after the print, so the page is
    // compared with the database's own sum.
    const QString soma = empresa.scalar(u("SELECT sum(Valor)::text FROM TransaViaturas WHERE Utilizador = '%1'").arg(login.nome));
    const QString total = Formatos::montante(Money::parse(soma)).texto;
    // 20 + 100 + 35 + (10 + 5) + 1234.50 = 1404.50. The repair counts material and services
    // together.
    EXPECT_EQ(total, u("1,404.50"));
    QStringList linhas;
    // Keeps the five detail lines and the two totals, seven in all. With a single vehicle, its
    // total and the grand total are the same amount.
    for (const QString &l : TestHistorico::linhasPdf(ficheiro))
        if (l.startsWith(u("AA-11-11")) || l.startsWith(u("Total"))) linhas << l;
    ASSERT_EQ(linhas.size(), 7) << linhas.join(u(" / ")).toStdString();
    EXPECT_EQ(linhas[0], u("AA-11-11 05-03-2024 Abastecimento Galp 20.00"));
    EXPECT_EQ(linhas[4], u("AA-11-11 05-03-2024 Seguro Seguradora Um 1,234.50"));
    EXPECT_EQ(linhas[5], u("Total da Viatura ") + total);
    EXPECT_EQ(linhas[6], u("Total Geral ") + total);
    const QList<TestHistorico::Palavra> ps = TestHistorico::palavrasPdf(ficheiro);
    // x is in millimetres from the margin ME. With direita set, the right edge is measured
    // instead, and it sits 1 mm inside the column: 190 gives ME + 189. An x of 0 asks only that
    // the word be present.
    const struct {
        QString texto;
        int x;
        bool direita;
    } lugares[] = {{u("Matrícula"), 10, false}, {u("Data"), 30, false}, {u("Descrição"), 50, false}, {u("Entidade"), 110, false},
                   {u("Valor"), 190, true},     {u("1,234.50"), 190, true}, {u("Total"), 0, false}};
    for (const auto &l : lugares) {
        const QList<TestHistorico::Palavra> a = TestHistorico::achadas(ps, l.texto);
        ASSERT_FALSE(a.isEmpty()) << l.texto.toStdString();
        if (l.x == 0) continue;
        EXPECT_NEAR(l.direita ? a.first().x1 : a.first().x0, ME + l.x - (l.direita ? 1 : 0), 0.5) << l.texto.toStdString();
    }
    // Both totals must end on the same right edge as the amounts above them.
    for (const TestHistorico::Palavra &p : TestHistorico::achadas(ps, total)) EXPECT_NEAR(p.x1, ME + 189, 0.5);
    // "Total da Viatura" and "Total Geral" end at 169 (the title's "Geral" is the first).
    EXPECT_NEAR(TestHistorico::achadas(ps, u("Viatura")).last().x1, ME + 169, 0.5);
    EXPECT_NEAR(TestHistorico::achadas(ps, u("Geral")).last().x1, ME + 169, 0.5);

    // By date: the plate at 26, no vehicle total.
    FiltrosHistorico f = de(u(""));
    // Order 1 sorts by date, so V3's fill of 4 March comes ahead of V1's five rows of 5 March.
    f.ordem = 1;
    const auto porData = imprime(Historicos::geral(), f);
    ASSERT_TRUE(porData);
    EXPECT_EQ(coluna(*porData, 26), (QStringList{u("CC-33-33")} + QStringList(5, u("AA-11-11"))));
    for (const PrintTest::TextoMm &t : PrintTest::textos(porData->paginas[0])) EXPECT_NE(t.texto, u("Total da Viatura"));
    // The 1,404.50 of V1 plus V3's fill of 40.
    EXPECT_EQ(PrintTest::textoIgual(porData->paginas[0], u("1,444.50")).texto, u("1,444.50"));
    // Two completed prints leave two audit entries.
    EXPECT_EQ(auditoria(), 2);
}

// V3's one movement is dated 4 March, so starting the period on the 5th leaves nothing to list.
// The preparation still commits its delete, unlike in the failed run below.
TEST_F(Geral, NoMovementTellsSoAndTheLoginsEarlierRowsAreGoneAllTheSame)
{
    FiltrosHistorico f = de(u("V3"));
    f.dataInicial = u("2024-03-05");
    EXPECT_EQ(Historico::imprime(TestCaller::window(), Historicos::geral(), f), Relatorio::Fim::NadaAImprimir);
    EXPECT_EQ(messages.texts(), QStringList{Relatorio::TextoSemRegistos});
    EXPECT_EQ(trabalho(login.nome), QStringList{});
    EXPECT_EQ(trabalho(u("outro")).size(), 1);
}

TEST_F(Geral, AFailedPreparationEndsTheRunWithItsBoxBeforeTheQuestionAndKeepsTheEarlierRows)
{
    // Without the INSERT right the preparation can still delete the login's old rows and fails
    // when writing the new ones, which is the point where a partial change could be left behind.
    empresa.exec({u("REVOKE INSERT ON TransaViaturas FROM ") + papelEmpresa()});
    EXPECT_EQ(Historico::imprime(TestCaller::window(), Historicos::geral(), de(u("V1"))), Relatorio::Fim::ErroLeitura);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].kind, Msg::RecordingMessages::Entry::Box); // no destination question
    // 42501 is PostgreSQL's SQLSTATE for insufficient privilege, so the box carries the server's
    // own error.
    EXPECT_TRUE(messages.entries[0].text.contains(u("42501"))) << messages.entries[0].text.toStdString();
    EXPECT_EQ(saida.vezes, 0);
    EXPECT_EQ(auditoria(), 0);
    EXPECT_EQ(trabalho(login.nome), QStringList{u("V1|velha|1.0000")}); // the delete went back with the rest
}

TEST_F(Geral, TheLoginsRowsAreItsOwnInWhateverCaseTheLoginWasWritten)
{
    // Logins compare without regard to case, as the work table's citext column does.
    const QString outraGrafia = login.nome.toUpper() != login.nome ? login.nome.toUpper() : login.nome.toLower();
    // A login without letters has no second spelling, and the test would then prove nothing.
    ASSERT_NE(outraGrafia, login.nome);
    ASSERT_EQ(MainMod::Utilizador, login.nome);
    // Clears the fixture's rows first, so the read below can find exactly one row for this login.
    // Its date, 7 March, lies inside the period.
    empresa.exec({u("DELETE FROM TransaViaturas"),
                  u("INSERT INTO TransaViaturas (Utilizador, Viatura, Data, Descricao, Valor) VALUES ('%1', 'V1', '2024-03-07', 'grafia', 2), "
                    "('outro', 'V1', '2024-03-07', 'alheia', 1)").arg(outraGrafia)});
    // Calls the read alone, with no preparation before it; otherwise the hand-written row would be
    // replaced before it could be seen.
    const auto lidas = le(empresa.cn(), Historicos::geral(), de(u("V1")));
    ASSERT_TRUE(lidas) << lidas.error().text.toStdString();
    ASSERT_EQ(lidas->linhas.size(), 1);
    EXPECT_TRUE(lidas->linhas.first().valores().contains(QVariant(u("grafia"))));
    // The print replaces them.
    ASSERT_TRUE(imprime(Historicos::geral(), de(u("V1"))));
    // The query matches both spellings, so a delete that missed the other one would leave six rows
    // here.
    EXPECT_EQ(trabalho(login.nome).size(), 5);
    EXPECT_EQ(trabalho(u("outro")), QStringList{u("V1|alheia|1.0000")});
}

TEST_F(Geral, ABlockedCompanyPrintsTheSameTextAndReplacesItsWorkRows)
{
    // Printed while the company is still open, to serve as the reference for the blocked print.
    const auto aberta = imprime(Historicos::geral(), de(u("V1")));
    ASSERT_TRUE(aberta);
    ASSERT_TRUE(Sql.SetReadOnly(empresa.cn(), true).ok());
    // An extra row between the two prints: were the second print not to replace the work rows, six
    // would remain and the text would differ.
    empresa.exec({u("INSERT INTO TransaViaturas (Utilizador, Viatura, Data, Descricao, Valor) VALUES ('%1', 'V1', '2024-03-06', 'velha', 1)")
                      .arg(login.nome)});
    {
        // A new connection shows that the block reaches sessions opened from now on. Without this
        // check the comparison below could pass on a company that was still open.
        DbConnection cn;
        ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
        EXPECT_EQ(TestDb::scalar(cn, u("SHOW default_transaction_read_only")), u("on"));
    }
    const auto bloqueada = imprime(Historicos::geral(), de(u("V1")));
    ASSERT_TRUE(bloqueada);
    EXPECT_EQ(TestGolden::lista(*bloqueada), TestGolden::lista(*aberta));
    EXPECT_EQ(trabalho(login.nome).size(), 5);
    EXPECT_EQ(auditoria(), 2);
}

TEST_F(Geral, TwoPrintsOfOneLoginAtOnceEachListTheirOwnRows)
{
    // The other print of the login (another workstation) has prepared V3 and read it, and
    // commits only once this one waits for the login's lock.
    std::atomic<bool> preparada = false;
    // Filled by the other thread and read here only after join, so it needs no lock of its own.
    QStringList outras;
    std::thread outra([&] {
        DbConnection cn;
        if (!MainMod::LigaGeral(cn)) return;
        {
            Transacao t(cn);
            // PostgreSQL accepts a change of isolation level only before the transaction's first
            // query, so this has to precede the preparation.
            EXPECT_TRUE(Execucao::executa(cn, u("SET TRANSACTION ISOLATION LEVEL READ COMMITTED, READ WRITE")).ok());
            EXPECT_TRUE(Historicos::geral().consulta.preparacao(cn, de(u("V3"))).ok());
            // Read on the same connection and before the commit, so the rows prepared above are
            // visible to it though not yet to others.
            const Result<Lidas> r = le(cn, Historicos::geral(), de(u("V3")));
            if (r)
                for (const Linha &l : r->linhas) outras << l.valores()[0].toString() + u'|' + l.valores()[2].toString();
            // Set after the read and before the commit, so the main thread starts its print while
            // this transaction is still open.
            preparada = true;
            // The watcher needs its own connection: within the open transaction of cn, repeated
            // reads of pg_stat_activity would return the first snapshot again.
            DbConnection vigia = TestDb::open(empresa.nome());
            // One session waiting on a lock in this database is the main thread's print.
            // Committing earlier would let the two prints run one after the other, and the test
            // would not exercise the overlap.
            EXPECT_TRUE(TestWait::until([&] {
                return TestDb::scalar(vigia, u("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                               "AND wait_event_type = 'Lock'")) == u("1");
            }));
            EXPECT_TRUE(t.commit().ok());
        }
    });
    ASSERT_TRUE(TestWait::until([&] { return preparada.load(); }));
    const auto doc = imprime(Historicos::geral(), de(u("V1")));
    // The join comes before outras is read and before the main assertions, so none of them can
    // leave the test with the thread still running.
    outra.join();
    EXPECT_EQ(outras, QStringList{u("CC-33-33|Abastecimento")});
    ASSERT_TRUE(doc);
    EXPECT_EQ(coluna(*doc, 10), QStringList(5, u("AA-11-11")));
    // Five rows means that the second print also removed the V3 row committed by the first; six
    // would mean it was left over.
    EXPECT_EQ(trabalho(login.nome).size(), 5);
}

TEST_F(Geral, Golden)
{
    viatura(u("V2"), u(""));
    viatura(u("V4"), u("CC-33-33")); // the same plate as V3: one group
    const QString vs[] = {u("V1"), u("V2"), u("V3"), u("V4")};
    // Vehicles repeat every 4 steps and kinds every 5, so the 64 movements cover all 20 pairs of
    // vehicle and kind at least three times.
    for (int i = 0; i < 64; ++i) {
        // The dates step by 5 days and wrap at 60, giving 12 different days from 2 January to 26
        // February; i = 13 gives 65 % 60 = 5, so 7 January. The repeats make several movements
        // share a day.
        const QString v = vs[i % 4], dia = QDate(2024, 1, 2).addDays(i * 5 % 60).toString(u("yyyy-MM-dd"));
        // Cents are padded to two digits: i = 7 gives 161.07, and i = 0 gives a movement of 0.00.
        const QString valor = u("%1.%2").arg(i * 23).arg(i % 100, 2, 10, QLatin1Char('0'));
        switch (i % 5) {
        case 0:
            empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Fornecedor, Data, Valor) VALUES ('%1', '%2', '%3', %4)")
                              .arg(v, i % 3 ? u("F1") : u("F2"), dia, valor)});
            break;
        // Accidents whose i is a multiple of 3 name C9, the driver without a description.
        case 1:
            empresa.exec({u("INSERT INTO TabViaturasAcidentes (Viatura, Condutor, Data, Hora, Despesas) VALUES ('%1', '%2', '%3', '12:00', %4)")
                              .arg(v, i % 3 ? u("C1") : u("C9"), dia, valor)});
            break;
        case 2:
            empresa.exec({u("INSERT INTO TabViaturasInspeccoes (Viatura, Fornecedor, Data, Hora, Valor) VALUES ('%1', 'F1', '%2', '11:00', %3)")
                              .arg(v, dia, valor)});
            break;
        // The fixed 1 for services makes the repair's amount differ from valor: i = 3 gives 69.03
        // + 1 = 70.03.
        case 3:
            empresa.exec({u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Data, Hora, DespesasMaterial, DespesasServicos) "
                            "VALUES ('%1', 'F2', '%2', '10:00', %3, 1)")
                              .arg(v, dia, valor)});
            break;
        // Leaves DataValidade out, unlike the fixture's insurances.
        default:
            empresa.exec({u("INSERT INTO TabViaturasSeguros (Viatura, Seguradora, DataSeguro, CustoSeguro) VALUES ('%1', 'S1', '%2', %3)")
                              .arg(v, dia, valor)});
        }
    }
    FiltrosHistorico f = comoAbre(Historicos::geral());
    // The period takes in the generated movements and also the fixture's own, including the
    // insurance of 20 February that the March tests leave out.
    f.dataInicial = u("2024-01-01");
    f.dataFinal = u("2024-03-07");
    dourados(Historicos::geral(), u("historico-geral"), f);
}

} // namespace

} // namespace FicheiroHistoricoGeralTest
