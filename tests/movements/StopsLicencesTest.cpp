// The immobilisation and licence editors as a user works them: the delivery date computed only
// in mode "N", the required fields in their order (focus only), the replacing save (a new
// NumRegisto, the same Identifica, a blank one repaired at opening also on cancel, two sessions
// leaving the later, a row gone at opening or at the save told), the events they open, the
// audit line's value, and the day window's openings with their callbacks and the read-only view.
#include "movements/frmTabViaturas_ImobilizacoesINS.h"
#include "movements/frmTabViaturas_LicencasINS.h"

#include "common/controls/Edatas.h"
#include "common/controls/Inteiro.h"
#include "common/controls/Valor.h"
#include "core/MainMod.h"
#include "events/frmTabEventosIns.h"
#include "movements/DiaGravado.h"
#include "movements/JanelasDatadas.h"
#include "support/Shots.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>


namespace FicheiroStopsLicencesTest {

namespace {

using Imobilizacao = frmTabViaturas_ImobilizacoesINS;
using Licenca = frmTabViaturas_LicencasINS;
// Both captions are handed to the editors as the open panel and come back as the third field of
// the audit line. With no panel open, that field carries the editor's own window title instead, as
// the day window test shows.
const char *const PainelImobilizacoes = "Ficha da Viatura - Imobilizações";
const char *const PainelLicencas = "Ficha da Viatura - Licenças";

// Fixture for both editors. It adds to JanelasDatadas only the focus helpers and a reading of the
// audit that includes the value. Substituem builds on it for the cases in which the two editors
// must behave alike.
class ParagensLicencas : public JanelasDatadas {
protected:
    void SetUp() override
    {
        JanelasDatadas::SetUp();
        MainMod::CasasDec = 2;
    }
    void TearDown() override
    {
        // Adds the message texts shown so far to a test that has already failed, so it never turns
        // a passing test into a failing one. It reads them before the base class takes its state
        // down.
        if (HasFailure()) ADD_FAILURE() << "shown: " << messages.texts().join(u" / ").toStdString();
        JanelasDatadas::TearDown();
    }
    // Leaves one field for another as a user would. The window is made active first because Qt
    // gives a widget real focus only in an active window. The events are processed after each
    // move, so that whatever the editor does on leaving `de` has happened when this returns.
    static void sai(QWidget *de, QWidget *para)
    {
        QApplication::setActiveWindow(de->window());
        de->setFocus();
        QApplication::processEvents();
        para->setFocus();
        QApplication::processEvents();
    }
    static bool temFoco(QWidget *janela, QWidget *campo)
    {
        // Asks the window, not the application, for its focus widget, so the answer holds even
        // when the window isn't the active one. A date or number control may keep the focus in an
        // inner child, hence the ancestor test. No focus at all gives false.
        QWidget *f = janela->focusWidget();
        return f == campo || (f && campo->isAncestorOf(f));
    }
    QStringList auditoriaComValor(int n)
    {
        // Waits for at least `n` audit lines before reading them. A wait that runs out marks the
        // test as failed but still returns the lines found, so the comparison that follows shows
        // what was there.
        EXPECT_TRUE(TestWait::until([&] { return linhasDeAuditoria() >= n; }));
        // trim_scale drops trailing zeros, so an amount of 1234.50 reads as 1234.5. concat_ws
        // skips nulls, so a null column would shorten the line instead of leaving an empty place
        // between bars.
        return config.column(u("SELECT concat_ws('|', Modulo, Accao, FormCaption, Conteudo, trim_scale(Valor)::text) "
                               "FROM LogGeral ORDER BY NumRegisto"));
    }
};

TEST_F(ParagensLicencas, DataDeEntregaSoEmModoNovo)
{
    // The stored row is consistent in itself: 25 February plus 3 days is 28 February. The "A" case
    // then types 10 days, which would give 2009-03-07, and expects the stored 2009-02-28 to stay.
    const qint64 guardada = linha("TabViaturasImobilizacoes", u("Data, TipoParagem, Descricao, DataInicioIntervencao, DiasParaIntervencao, DataEntrega"),
                                  u("'2009-02-20', 'A', 'Caixa', '2009-02-25', 3, '2009-02-28'"));
    const struct {
        const char *modo, *inicio;
        int dias;
        // Expected delivery date in year-month-day text; empty when the field must stay blank.
        const char *entrega;
    } casos[] = {
        {"N", "2009-02-25", 10, "2009-03-07"}, // across the month's end
        {"N", "2008-12-30", 3, "2009-01-02"},  // and the year's
        {"N", "2009-02-25", 0, ""},             // no days: unchanged
        {"N", "", 10, ""},                      // no start: unchanged
        {"A", "2009-02-25", 10, "2009-02-28"},  // an altered row never computes
    };
    for (const auto &c : casos) {
        // Names the mode, start and days in any failure, since all the cases share the same
        // expectation line.
        SCOPED_TRACE(std::string(c.modo) + " " + c.inicio + " " + std::to_string(c.dias));
        const bool novo = u(c.modo) == u"N";
        // A new row opens with number 0; an altered one opens with the number of the stored row.
        auto e = editor<Imobilizacao>(c.modo, novo ? 0 : guardada, PainelImobilizacoes);
        executa(*e, {[&] {
            // Start and days are both set before the days field is left, because leaving it is
            // what brings on the computation. In the first case 2009-02-25 plus 10 days passes the
            // 28th and ends on 2009-03-07.
            e->edatDataInicioIntervencao->setConteudoAMD(u(c.inicio));
            e->eintDiasIntervencao->setValor(c.dias);
            sai(e->eintDiasIntervencao, e->edatDataEntrega);
            EXPECT_EQ(e->edatDataEntrega->ConteudoAMD(), u(c.entrega));
            e->cmdCancelar->click();
        }});
    }
    // Each case ends in a cancel, so the row inserted at the start is still the only one.
    EXPECT_EQ(contagem("TabViaturasImobilizacoes"), 1);
}

// Each refused save must leave the window open with the focus on the first field in want. The test
// fills that field and saves again, until nothing is left to ask for.
TEST_F(ParagensLicencas, CamposEmFaltaPelaOrdem)
{
    auto i = editor<Imobilizacao>("N", 0, PainelImobilizacoes);
    const JanelaEditor::Resultado ri = executa(*i, {[&] {
        EXPECT_TRUE(i->optPrevista->isChecked());
        EXPECT_EQ(i->windowTitle(), u("Manutenção de Registos"));
        EXPECT_FALSE(i->lblDescViatura->isVisible());
        TestShots::guarda(i.get(), u("editor-imobilizacao"));
        i->cmdGravar->click();
        EXPECT_TRUE(temFoco(i.get(), i->edatData));
        i->edatData->setConteudoAMD(u("2024-03-01"));
        // Spaces alone count as an empty description.
        i->txtDescricao->setPlainText(u("   "));
        i->cmdGravar->click();
        EXPECT_TRUE(temFoco(i.get(), i->txtDescricao));
        i->txtDescricao->setPlainText(u("Embraiagem"));
        i->cmdGravar->click();
    }});
    EXPECT_EQ(ri, JanelaEditor::Resultado::Gravado);
    // "Paragem Prevista" unless "Avaria" was chosen.
    EXPECT_EQ(linhas("TabViaturasImobilizacoes", "TipoParagem, Descricao, Data, COALESCE(DataInicioIntervencao, 'nulo'), "
                                                 "DiasParaIntervencao, COALESCE(DataEntrega, 'nulo'), length(Identifica)"),
              QStringList{u("P|Embraiagem|2024-03-01||0||38")});

    auto l = editor<Licenca>("N", 0, PainelLicencas);
    const JanelaEditor::Resultado rl = executa(*l, {[&] {
        // Seven durations are offered, from "1 Mês" to "3 Anos", and none is chosen at opening.
        // The duration isn't among the required fields below.
        EXPECT_EQ(l->cmbDuracao->count(), 7);
        EXPECT_EQ(l->cmbDuracao->itemText(0), u("1 Mês"));
        EXPECT_EQ(l->cmbDuracao->itemText(6), u("3 Anos"));
        EXPECT_EQ(l->cmbDuracao->currentText(), u(""));
        TestShots::guarda(l.get(), u("editor-licenca"));
        // The order of this list is the order under test. Each pair holds the field that must take
        // the focus on a refused save and the action that fills it.
        const QList<std::pair<QWidget *, std::function<void()>>> passos{
            {l->txtLicencaNumero, [&] { l->txtLicencaNumero->setText(u("LIC-1")); }},
            {l->txtLicencaTipo, [&] { l->txtLicencaTipo->setText(u("Alvará")); }},
            {l->edatDataEmissao, [&] { l->edatDataEmissao->setConteudoAMD(u("2024-01-10")); }},
            {l->edatDataValidade, [&] { l->edatDataValidade->setConteudoAMD(u("2026-01-09")); }},
        };
        for (const auto &[campo, preenche] : passos) {
            // Saves before filling, so each turn proves that the earlier fields are accepted and
            // this one is still required. The save after the loop is the first with all four
            // filled.
            l->cmdGravar->click();
            EXPECT_TRUE(temFoco(l.get(), campo)) << campo->objectName().toStdString();
            preenche();
        }
        // A duration typed by hand is kept as typed, whatever the dates say.
        l->cmbDuracao->setEditText(u("18 meses e meio"));
        l->evalValor->setValor(m("1234.5"));
        l->cmdGravar->click();
    }});
    EXPECT_EQ(rl, JanelaEditor::Resultado::Gravado);
    EXPECT_EQ(linhas("TabViaturasLicencas", "LicencaNumero, LicencaTipo, DataEmissao, DataValidade, Duracao, trim_scale(Valor)::text, "
                                            "length(Identifica)"),
              QStringList{u("LIC-1|Alvará|2024-01-10|2026-01-09|18 meses e meio|1234.5|38")});
    // The audit value is the licence's amount; an immobilisation's is 0.
    EXPECT_EQ(auditoriaComValor(2), (QStringList{u("MV|N|%1|V1 - Carrinha (11-AA-22)|0").arg(u(PainelImobilizacoes)),
                                                 u("MV|N|%1|V1 - Carrinha (11-AA-22)|1234.5").arg(u(PainelLicencas))}));
}

TEST_F(ParagensLicencas, EventosLigadosPeloIdentifica)
{
    // No hour passed: the event window shows midnight.
    auto i = editor<Imobilizacao>("N", 0, PainelImobilizacoes);
    // Filled inside the steps and compared after each window has closed; the second editor
    // overwrites what the first left.
    QStringList visto;
    executa(*i, {[&] {
        i->edatDataEntrega->setConteudoAMD(u("2024-04-02"));
        i->txtDescricao->setPlainText(u("Motor"));
        // The texts come back as title, vehicle, date, hour and description. The immobilisation
        // passes its delivery date and description; the licence passes its validity date and type.
        visto = evento(i->cmdEvento);
        EXPECT_TRUE(temFoco(i.get(), i->edatDataEntrega));
        i->cmdCancelar->click();
    }});
    EXPECT_EQ(visto, (QStringList{u("Entrada da Viatura (Imobilizações)"), u("V1"), u("2024-04-02"), u("00:00"), u("Motor")}));
    auto l = editor<Licenca>("N", 0, PainelLicencas);
    executa(*l, {[&] {
        l->txtLicencaTipo->setText(u("Alvará"));
        l->edatDataValidade->setConteudoAMD(u("2026-01-09"));
        visto = evento(l->cmdEvento);
        // Unlike the immobilisation, which returns to the delivery date, the licence puts the
        // focus back on its number.
        EXPECT_TRUE(temFoco(l.get(), l->txtLicencaNumero));
        l->cmdCancelar->click();
    }});
    EXPECT_EQ(visto, (QStringList{u("Fim de Validade da Licença"), u("V1"), u("2026-01-09"), u("00:00"), u("Alvará")}));
    // Both editors were cancelled, so opening an event must not have saved the row it belongs to.
    EXPECT_EQ(contagem("TabViaturasImobilizacoes") + contagem("TabViaturasLicencas"), 0);
}

// ---- The replacing save, for both

class Substituem : public SubstituemSobre<ParagensLicencas> {
public:
    // Returns either editor as its base type, so that one signature serves both sections. The
    // sections' lambdas reach it by casting the fixture to Substituem, which holds only because
    // they are called with `*this` from Substituem tests.
    template <class E>
    std::unique_ptr<EditorMovimento> abre(const char *modo, qint64 n, const char *painel)
    {
        return editor<E>(modo, n, painel);
    }

protected:
    // One entry for each editor: name, table, the columns and values of a row stored beforehand,
    // the panel, how to open the editor, how to write a text in it, and the column where that text
    // is read back. The values must match the columns in order, and "velha" must sit in the column
    // named last.
    QList<Seccao> seccoes()
    {
        return {
            {"imobilização", "TabViaturasImobilizacoes", "Data, TipoParagem, Descricao", "'2024-03-01', 'A', 'velha'",
             PainelImobilizacoes,
             [](ParagensLicencas &t, const char *mo, qint64 n) { return static_cast<Substituem &>(t).abre<Imobilizacao>(mo, n, PainelImobilizacoes); },
             [](EditorMovimento &em, const QString &texto) {
                 auto &e = static_cast<Imobilizacao &>(em);
                 // Fills the required date only when blank. A new row can then be saved, while an
                 // altered row keeps its stored date and differs only in the text.
                 if (e.edatData->Conteudo().isEmpty()) e.edatData->setConteudoAMD(u("2024-03-01"));
                 e.txtDescricao->setPlainText(texto);
             },
             "Descricao"},
            {"licença", "TabViaturasLicencas", "LicencaNumero, LicencaTipo, DataEmissao, DataValidade",
             "'L1', 'velha', '2024-01-01', '2025-01-01'", PainelLicencas,
             [](ParagensLicencas &t, const char *mo, qint64 n) { return static_cast<Substituem &>(t).abre<Licenca>(mo, n, PainelLicencas); },
             [](EditorMovimento &em, const QString &texto) {
                 auto &e = static_cast<Licenca &>(em);
                 // The same rule for the licence's three other required fields. "L1" is also the
                 // number that the altering test expects to see.
                 if (e.txtLicencaNumero->text().isEmpty()) e.txtLicencaNumero->setText(u("L1"));
                 if (e.edatDataEmissao->Conteudo().isEmpty()) e.edatDataEmissao->setConteudoAMD(u("2024-01-01"));
                 if (e.edatDataValidade->Conteudo().isEmpty()) e.edatDataValidade->setConteudoAMD(u("2025-01-01"));
                 e.txtLicencaTipo->setText(texto);
             },
             "LicencaTipo"},
        };
    }
};

TEST_F(Substituem, NovoNumeroMesmoIdentificaENumeroFixo)
{
    for (const Seccao &s : seccoes()) {
        SCOPED_TRACE(s.nome);
        auto e = s.editor(*this, "N", 0);
        // Stops the test if the first save fails, since the steps below need its row and its
        // numbers.
        ASSERT_EQ(grava(s, *e, u("primeira")), JanelaEditor::Resultado::Gravado);
        const QString id = e->identifica();
        EXPECT_EQ(id.size(), 38);
        EXPECT_EQ(estado(s), id + u("|primeira"));
        // After a save the editor holds the number of the row it wrote, so this opens the row just
        // created.
        auto a = s.editor(*this, "A", e->numRegisto());
        const JanelaEditor::Resultado r = executa(*a, {[&] {
            // The licence number is shown, fixed.
            if (auto *l = dynamic_cast<Licenca *>(a.get())) {
                EXPECT_EQ(l->txtLicencaNumero->text(), u("L1"));
                EXPECT_FALSE(l->txtLicencaNumero->isEnabled());
            }
            s.escreve(*a, u("segunda"));
            // The editor is held as its base type here, so the button is found by its object name,
            // which is the same in both editors.
            a->findChild<QPushButton *>(u("cmdGravar"))->click();
        }});
        ASSERT_EQ(r, JanelaEditor::Resultado::Gravado);
        EXPECT_EQ(a->identifica(), id);
        EXPECT_NE(a->numRegisto(), e->numRegisto());
        EXPECT_EQ(estado(s), id + u("|segunda"));
        // The query has no condition: it relies on the table holding a single row, the one that
        // replaced the first.
        EXPECT_EQ(empresa.scalar(u("SELECT NumRegisto FROM %1").arg(u(s.tabela))).toLongLong(), a->numRegisto());
    }
    // Two saves for each of the two sections make four audit lines, and half of them are
    // alterations.
    EXPECT_EQ(auditoria(4).filter(u("|A|")).size(), 2);
}

TEST_F(Substituem, IdentificaEmBrancoReparadoAoAbrirTambemAoCancelar)
{
    for (const Seccao &s : seccoes()) {
        SCOPED_TRACE(s.nome);
        // Stores a row whose Identifica is only spaces.
        const qint64 n = guardada(s, "  ");
        auto e = s.editor(*this, "A", n);
        EXPECT_EQ(executa(*e, {[&] { e->findChild<QPushButton *>(u("cmdCancelar"))->click(); }}), JanelaEditor::Resultado::Cancelado);
        EXPECT_EQ(e->identifica().size(), 38);
        // The repaired Identifica is already in the table although the editor was cancelled, and
        // the text is untouched.
        EXPECT_EQ(estado(s), e->identifica() + u("|velha"));
        // Opens with the same `n`: the repair changed the row in place and didn't renumber it. The
        // save below must then keep the Identifica given by the first opening, not make another.
        auto a = s.editor(*this, "A", n);
        ASSERT_EQ(grava(s, *a, u("nova")), JanelaEditor::Resultado::Gravado);
        EXPECT_EQ(estado(s), e->identifica() + u("|nova"));
    }
    // One line for each section's save; neither the repair nor the cancel is audited.
    EXPECT_EQ(linhasDeAuditoria(), 2);
}

TEST_F(Substituem, DuasSessoesDeixamAUltimaEUmaLinhaEliminadaETomada)
{
    for (const Seccao &s : seccoes()) {
        SCOPED_TRACE(s.nome);
        const qint64 n = guardada(s, "{ID-DUAS}");
        auto primeira = s.editor(*this, "A", n);
        auto segunda = s.editor(*this, "A", n);
        // Starts as not opened, so the check below fails if the nested save never runs.
        JanelaEditor::Resultado r2 = JanelaEditor::Resultado::NaoAberto;
        const JanelaEditor::Resultado r1 = executa(*primeira, {[&] {
            // The second session saves while the first is still open. That save replaces the row
            // under a new number, so `n` is gone when the first one saves. The Identifica is what
            // both sessions still share, and the first save must replace the second's row instead
            // of adding another.
            r2 = grava(s, *segunda, u("da segunda"));
            s.escreve(*primeira, u("da primeira"));
            primeira->findChild<QPushButton *>(u("cmdGravar"))->click();
        }});
        EXPECT_EQ(r2, JanelaEditor::Resultado::Gravado);
        EXPECT_EQ(r1, JanelaEditor::Resultado::Gravado);
        // One row, the later save's.
        EXPECT_EQ(estado(s), u("{ID-DUAS}|da primeira"));
        auto terceira = s.editor(*this, "A", primeira->numRegisto());
        messages.clear();
        const JanelaEditor::Resultado r3 = executa(*terceira, {[&] {
            // Deletes the row while the third editor is open, so that its save finds nothing to
            // replace and must not bring the row back.
            empresa.exec({u("DELETE FROM %1").arg(u(s.tabela))});
            s.escreve(*terceira, u("da terceira"));
            terceira->findChild<QPushButton *>(u("cmdGravar"))->click();
        }});
        EXPECT_EQ(r3, JanelaEditor::Resultado::Cancelado);
        // The message at the save and the one at opening differ in their capitals, and the
        // comparison is exact, so the two can't be merged without changing this test.
        EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo foi Eliminado por Outro Utilizador !")});
        EXPECT_EQ(contagem(s.tabela), 0);
        // Gone when it opens: told, no editor, nothing added.
        messages.clear();
        auto quarta = s.editor(*this, "A", n);
        // Run without steps, because no window should appear for them to act on.
        EXPECT_EQ(quarta->executa(), JanelaEditor::Resultado::NaoAberto);
        EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo Foi Eliminado por outro Utilizador !")});
        EXPECT_EQ(contagem(s.tabela), 0);
    }
    // Two successful saves for each section; the refused save and the refused opening add no line.
    EXPECT_EQ(linhasDeAuditoria(), 4);
}

// ---- The day window's openings

TEST_F(ParagensLicencas, DiaDoCalendarioNovoAlterarEVer)
{
    // Receives the editor's callbacks: `numeros` collects the row numbers and `chamadas` the texts
    // passed, one of each for every save.
    DiaGravado dia;
    QWidget pai;
    JanelaEditor::Resultado r = JanelaEditor::Resultado::NaoAberto;
    Imobilizacao *aberto = nullptr;
    QTimer vigia;
    // One step for each ShowIns call below, in the same order: new, alter, view.
    QList<std::function<void(Imobilizacao &)>> passos{
        [&](Imobilizacao &e) {
            // The day is fixed; the vehicle is named.
            EXPECT_EQ(e.edatData->ConteudoAMD(), u("2024-05-06"));
            EXPECT_FALSE(e.edatData->isEnabled());
            EXPECT_TRUE(e.lblDescViatura->isVisible());
            // The label shows the vehicle without its plate, whereas the audit line below includes
            // it.
            EXPECT_EQ(e.lblDescViatura->text(), u("V1 - Carrinha"));
            e.txtDescricao->setPlainText(u("Travões"));
            e.cmdGravar->click();
        },
        [&](Imobilizacao &e) {
            // The fixed day applies to a new row only: when altering, the date can be edited even
            // though the day is passed again.
            EXPECT_TRUE(e.edatData->isEnabled());
            e.txtDescricao->setPlainText(u("Travões e discos"));
            e.cmdGravar->click();
        },
        [&](Imobilizacao &e) {
            // The view is read-only: every field disabled but "&Cancelar".
            for (QWidget *w : QList<QWidget *>{e.edatData, e.edatDataInicioIntervencao, e.eintDiasIntervencao, e.edatDataEntrega,
                                               e.optPrevista, e.optAvaria, e.txtDescricao, e.cmdGravar})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(e.cmdCancelar->isEnabled());
            TestShots::guarda(&e, u("editor-imobilizacao-ver"));
            e.cmdGravar->click(); // does nothing
            e.cmdCancelar->click();
        },
    };
    // ShowIns returns only when its window closes, so the steps have to run from a timer while it
    // is open. A tick that finds another window, or none, leaves the list alone and tries again at
    // the next one.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        aberto = qobject_cast<Imobilizacao *>(QApplication::activeModalWidget());
        if (!aberto || passos.isEmpty()) return;
        // Stopped while a step runs: should the step process events, another tick would otherwise
        // take the next step on the same window. The restart keeps the 5 ms interval.
        vigia.stop();
        passos.takeFirst()(*aberto);
        vigia.start();
    });
    vigia.start(5);
    r = Imobilizacao::ShowIns(&pai, u("N"), u("V1"), 0, &dia, u("2024-05-06"));
    EXPECT_EQ(r, JanelaEditor::Resultado::Gravado);
    // Checked with ASSERT because the number is indexed on the next line.
    ASSERT_EQ(dia.numeros.size(), 1);
    const qint64 n = dia.numeros[0];
    EXPECT_EQ(empresa.scalar(u("SELECT NumRegisto FROM TabViaturasImobilizacoes")).toLongLong(), n);
    r = Imobilizacao::ShowIns(&pai, u("A"), u("V1"), n, &dia, u("2024-05-06"));
    EXPECT_EQ(r, JanelaEditor::Resultado::Gravado);
    ASSERT_EQ(dia.numeros.size(), 2);
    // The replaced row's new number goes back to the day window.
    EXPECT_EQ(empresa.scalar(u("SELECT NumRegisto FROM TabViaturasImobilizacoes")).toLongLong(), dia.numeros[1]);
    EXPECT_NE(dia.numeros[1], n);
    // The view ends as cancelled and calls nothing back, so `chamadas` below still holds two
    // entries.
    r = Imobilizacao::ShowIns(&pai, u("V"), u("V1"), dia.numeros[1], &dia, u("2024-05-06"));
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    vigia.stop();
    // An empty list proves that all three windows opened and were worked.
    EXPECT_TRUE(passos.isEmpty());
    EXPECT_EQ(dia.chamadas, (QStringList{u("4|||Travões|V1|Carrinha|#|N"), u("4|||Travões e discos|V1|Carrinha|#|A")}));
    // No panel open: the editor's own caption and the vehicle read at opening.
    EXPECT_EQ(auditoriaComValor(2), (QStringList{u("MV|N|Manutenção de Registos|V1 - Carrinha (11-AA-22)|0"),
                                                 u("MV|A|Manutenção de Registos|V1 - Carrinha (11-AA-22)|0")}));
}

} // namespace

} // namespace FicheiroStopsLicencesTest

