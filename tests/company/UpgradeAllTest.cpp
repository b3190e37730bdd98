// The upgrade of every company database: each database's own outcome, told in the summary, and
// never "Actualização Efectuada!" after a database failed or the run stopped early.
#include "Empresas.h"

#include "company/ActualizaTodas.h"
#include "company/frmSelEmpresas.h"
#include "ui/ListView.h"

#include <QAction>
#include <QCollator>
#include <QMenu>
#include <QPushButton>


namespace FicheiroUpgradeAllTest {

namespace {

// Below the program's own version, so a database stamped with it is due for an upgrade;
// "999999999999" plays the opposite part, a database newer than the program.
const QString Antiga = QStringLiteral("000000010000");

// Drives the upgrade through the company window's own menu entry and judges it three ways: the
// messages shown, the summary object the window keeps, and the version read back from each
// database.
class ActualizarTodas : public ComEmpresas {
protected:
    void SetUp() override
    {
        ComEmpresas::SetUp();
        utilizador("ana", 1, 1);
    }
    void TearDown() override
    {
        // The window is reached through a shared instance, so it is deleted here for the next test
        // to start with a new one. The check on carregada() avoids asking for an instance when
        // none is loaded.
        if (frmSelEmpresas::carregada()) delete frmSelEmpresas::instancia();
        ComEmpresas::TearDown();
    }
    frmSelEmpresas *janela() { return frmSelEmpresas::instancia(); }
    // Runs the menu entry with the two choices answered.
    void corre(int confirma, int qual)
    {
        // Answers are queued before the trigger because the questions come up while it runs. Only
        // 2 at "Confirma?" leads to the second question, so only then is a second answer queued.
        // There 1 takes the selected company, 2 takes all, and 0 is a closed box.
        messages.answerAlert(confirma);
        if (confirma == 2) messages.answerAlert(qual);
        janela()->entrada("mnuacttodas")->trigger();
    }
    static inline const QString Aviso =
        u("Esta rotina efectua operações de sistema nas bases de dados , pelo que não devem estar outros utilizadores a usa-las!");
};

TEST_F(ActualizarTodas, EveryDatabaseSaysWhatBecameOfItAndAStopIsNoSuccess)
{
    // In code order: upgraded, no database, newer (the run stops), never reached.
    const QString a = empresa("A", Antiga);
    const QString c = empresa("C", "999999999999");
    const QString d = empresa("D", Antiga);
    const QString b = a + u'b'; // sorts between a and c, no database
    registo(b, "B");
    QStringList lista{a, b, c, d};
    // Sorted with the list's own collator, as a plain string comparison could order the codes
    // differently and the check on the window's order would fail for no reason.
    std::sort(lista.begin(), lista.end(), [](const QString &x, const QString &y) { return ListViewModel::collator().compare(x, y) < 0; });
    (void)janela();
    QStringList ordem;
    for (int i = 0; i < janela()->lvwEmpresas->rowCount(); ++i) ordem << janela()->lvwEmpresas->rows()->text(i, 0);
    ASSERT_EQ(ordem, lista);
    const int posC = int(ordem.indexOf(c));

    corre(2, 2);
    const QStringList m = mostrado();
    // Guards the indexes below: the warning, the two questions and at least the summary.
    ASSERT_GE(m.size(), 4) << m.join(" | ").toStdString();
    EXPECT_EQ(m[0], Aviso);
    EXPECT_EQ(m[1], "Confirma?");
    EXPECT_EQ(m[2], "Actualizar?");
    EXPECT_FALSE(m.contains(u("Actualização Efectuada!"))) << m.join(" | ").toStdString();
    EXPECT_TRUE(m.contains(u("Não pode Actualizar a Empresa %1 porque têm o aplicativo desactualizado!\rSaia por favor e actualize o programa!").arg(c)));
    const QString resumo = m.last();
    EXPECT_EQ(messages.entries.last().icon, Msg::Icon::Exclamation);
    EXPECT_TRUE(resumo.startsWith(u("A Actualização não foi concluída em todas as bases de dados!"))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(u("%1-A: actualizada").arg(a))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(u("%1-C: versão mais recente que o aplicativo, não alterada").arg(c))) << resumo.toStdString();

    const ActualizaTodas::Resumo &r = janela()->ultimaActualizacao();
    EXPECT_TRUE(r.parou);
    EXPECT_EQ(r.configuracao.resultado, ActualizaTodas::Resultado::Actualizada) << r.configuracao.detalhe.toStdString();
    EXPECT_EQ(r.empresa(a)->resultado, ActualizaTodas::Resultado::Actualizada) << r.empresa(a)->detalhe.toStdString();
    EXPECT_EQ(r.empresa(c)->resultado, ActualizaTodas::Resultado::MaisRecente);
    // Stays true although the run stopped, because one company had been upgraded by then.
    EXPECT_TRUE(janela()->ActualizouEmpresas);
    EXPECT_EQ(versaoDe(a), MainMod::TextoVersao());
    EXPECT_EQ(versaoDe(c), "999999999999");
    // What came before the stop ran; what came after it did not.
    ASSERT_LT(ordem.indexOf(b), posC);
    for (int i = 0; i < ordem.size(); ++i) {
        // The position is tested first, since whatever follows the newer database is unprocessed
        // whichever it is. With the order a, b, c, d, posC is 2 and the results are Actualizada,
        // SemLigacao, MaisRecente, NaoProcessada.
        const ActualizaTodas::Resultado esperado = i > posC          ? ActualizaTodas::Resultado::NaoProcessada
                                                   : ordem[i] == b ? ActualizaTodas::Resultado::SemLigacao
                                                   : ordem[i] == c ? ActualizaTodas::Resultado::MaisRecente
                                                                   : ActualizaTodas::Resultado::Actualizada;
        EXPECT_EQ(r.empresa(ordem[i])->resultado, esperado) << ordem[i].toStdString();
    }
    ASSERT_GT(ordem.indexOf(d), posC);
    EXPECT_EQ(versaoDe(d), Antiga);
    EXPECT_TRUE(resumo.contains(u("%1-D: não processada").arg(d))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(u("%1-B: não foi possível abrir a base de dados").arg(b))) << resumo.toStdString();
    // The database that did not open was told when it happened, as its error.
    EXPECT_TRUE(std::any_of(messages.entries.begin(), messages.entries.end(), [](const auto &e) {
        // toLongLong() gives 0 for text that is not a number, so this accepts only a critical box
        // whose first line is a nonzero error number.
        return e.icon == Msg::Icon::Critical && e.text.contains(u'\r') && e.text.section(u'\r', 0, 0).toLongLong() != 0;
    }));
    // The window is usable again, its list reloaded with the new versions.
    EXPECT_TRUE(janela()->cmdSelecionar->isEnabled());
    EXPECT_TRUE(janela()->mnuUtilitarios->isEnabled());
    // Column 5 shows just the last three characters of the version.
    EXPECT_EQ(janela()->lvwEmpresas->rows()->text(int(ordem.indexOf(a)), 5), MainMod::TextoVersao().right(3));
}

TEST_F(ActualizarTodas, TheSelectedCompanyAloneAndASuccessSaysSo)
{
    const QString um = empresa("Um", Antiga);
    const QString dois = empresa("Dois", Antiga);
    (void)janela();
    // Picks the second row, so a run that simply took the first company would fail. Which of the
    // two stands there depends on the sorting, hence the code is read back from the list.
    janela()->lvwEmpresas->setSelectedRow(1);
    const QString seleccionada = janela()->lvwEmpresas->rows()->text(1, 0);
    const QString outra = seleccionada == um ? dois : um;
    corre(2, 1);
    EXPECT_EQ(mostrado().last(), u("Actualização Efectuada!"));
    EXPECT_EQ(messages.entries.last().icon, Msg::Icon::Information);
    EXPECT_EQ(versaoDe(seleccionada), MainMod::TextoVersao());
    EXPECT_EQ(versaoDe(outra), Antiga);
    EXPECT_TRUE(janela()->ActualizouEmpresas);
    // The summary holds only the chosen company; the other is absent, not listed as unprocessed.
    EXPECT_EQ(janela()->ultimaActualizacao().empresas.size(), 1);
}

TEST_F(ActualizarTodas, NoOrAClosedChoiceChangesNothing)
{
    const QString um = empresa("Um", Antiga);
    (void)janela();
    // The second argument goes unused here, as "Actualizar?" is never asked after a refusal.
    corre(1, 0);
    EXPECT_EQ(mostrado(), (QStringList{Aviso, "Confirma?"}));
    messages.clear();
    corre(2, 0);
    EXPECT_EQ(mostrado(), (QStringList{Aviso, "Confirma?", "Actualizar?"}));
    EXPECT_EQ(versaoDe(um), Antiga);
    EXPECT_FALSE(janela()->ActualizouEmpresas);
}

TEST_F(ActualizarTodas, AnEmptyListUpgradesTheConfigurationOnlyAndUpgradedNoCompany)
{
    (void)janela();
    corre(2, 1);
    EXPECT_EQ(mostrado().last(), u("Actualização Efectuada!"));
    // The flag speaks of companies only: upgrading the configuration is a success but does not set
    // it.
    EXPECT_FALSE(janela()->ActualizouEmpresas);
    EXPECT_TRUE(janela()->ultimaActualizacao().empresas.isEmpty());
}

TEST_F(ActualizarTodas, AConfigurationStampedByANewerProgramStopsTheRunBeforeAnyCompany)
{
    const QString um = empresa("Um", Antiga);
    (void)janela();
    // Stamped once the window is already open, so it is the run itself that meets the newer
    // version.
    sql(cfg, QStringLiteral("UPDATE Actualiza SET Versao = '999999999999'"));
    corre(2, 2);
    const QStringList m = mostrado();
    EXPECT_FALSE(m.contains(u("Actualização Efectuada!"))) << m.join(" | ").toStdString();
    const ActualizaTodas::Resumo &r = janela()->ultimaActualizacao();
    EXPECT_TRUE(r.parou);
    EXPECT_EQ(r.configuracao.resultado, ActualizaTodas::Resultado::MaisRecente);
    // A company the run never reached still has its entry in the summary, so a stop at the
    // configuration accounts for it too.
    EXPECT_EQ(r.empresa(um)->resultado, ActualizaTodas::Resultado::NaoProcessada);
    EXPECT_EQ(versaoDe(um), Antiga);
    EXPECT_FALSE(janela()->ActualizouEmpresas);
}

} // namespace

} // namespace FicheiroUpgradeAllTest

