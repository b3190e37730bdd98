// The rental and loan editor as a user works it: a new rental's proposals and an altered one's
// readings, the required fields on their pages, the process number (proposed, filled, refused
// as a duplicate, also when two saves race), the previous rental's return reading filled in by
// the save, a failing insert undoing it, the revision check after a save and after a cancel,
// and the field reactions (return date, entity data, work start, distance, hours, pages, Esc,
// look-ups, the linked event).
#include "movements/frmTabViaturas_AluguerINS.h"

#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "core/MainMod.h"
#include "events/frmTabEventosIns.h"
#include "movements/data/DadosAlugueres.h"
#include "movements/JanelasDatadas.h"
#include "support/Shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <atomic>
#include <thread>


namespace FicheiroRentalsTest {

namespace {

using Aluguer = frmTabViaturas_AluguerINS;
// Caption handed to each editor as its origin. The audit lines carry it as FormCaption, so the
// save test builds its expected lines from this same constant.
const char *const Painel = "Ficha da Viatura - Aluguer / Empréstimos";
// The columns a rental row is compared by.
const char *const Leituras = "DataSaida, DataEntrada, trim_scale(COALESCE(KmSaida, 0))::text, trim_scale(COALESCE(KmEntrada, 0))::text, "
                             "trim_scale(COALESCE(NumKilometros, 0))::text, trim_scale(COALESCE(NumKilometrosAnterior, 0))::text";

// Shared ground of the rental tests. V1, supplied by the base fixture, is the vehicle being
// rented; V2, added here, is the other vehicle, used to show which rules look across vehicles and
// which stay within one. Windows for a due revision are replaced by a list, so no test has to
// close one.
class Alugueres : public JanelasDatadas {
protected:
    // Vehicle codes the revision hook was called with, in call order; one entry for each window
    // that would have opened.
    QStringList revisoes;
    // Handler that was in place before SetUp, handed back by defineRevisoes and restored in
    // TearDown.
    EditorMovimento::Revisoes revisoesAntes;

    void SetUp() override
    {
        // Runs first, because the rows below go into the company database the base fixture sets
        // up.
        JanelasDatadas::SetUp();
        // Number settings are global state, so they are fixed here; the duration test relies on
        // the comma when it expects "2.5" to be shown as "2,5".
        MainMod::CasasDec = 2;
        MainMod::SeparadorDecimal = u(",");
        // Codes are five digits long: the look-up test types "1" and expects the description of
        // '00001'. V2 counts in Km with an earlier total of 0, so its readings need no offset.
        empresa.exec({u("INSERT INTO TabDepartamentos (Codigo, Descricao) VALUES ('00001', 'Obras Municipais')"),
                      u("INSERT INTO TabResponsaveis (Codigo, Descricao) VALUES ('00001', 'Ana Lopes')"),
                      u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula, UnidadeContagem, TotalUnidadesAnterior) "
                        "VALUES ('V2', 'Ligeiro', '33-BB-44', 'Km', 0)")});
        // The hook captures this fixture, so it must not outlive the test; TearDown takes it out
        // again.
        revisoesAntes = EditorMovimento::defineRevisoes([this](QWidget *, const QString &v) { revisoes << v; });
    }
    void TearDown() override
    {
        // Put back before anything else is torn down, since the installed hook writes into a
        // member of this object.
        EditorMovimento::defineRevisoes(revisoesAntes);
        // On a failure the messages shown to the user are added to the report, as an unexpected
        // refusal often explains the failed check. They are read before the base teardown runs.
        if (HasFailure()) ADD_FAILURE() << "shown: " << messages.texts().join(u" / ").toStdString();
        JanelasDatadas::TearDown();
    }
    // Builds an editor without showing it. Mode "N" goes with record 0 for a new rental, "A" with
    // the record number of a stored one. The window opens later through ShowIns, so a test can
    // still change the database in between.
    std::unique_ptr<Aluguer> editor(const char *modo, qint64 n)
    {
        auto e = std::make_unique<Aluguer>();
        e->defineOrigem(origem(Painel));
        e->defineRegisto(u(modo), n);
        return e;
    }
    // Opens through ShowIns (the revision check included) and runs the steps as it shows.
    static JanelaEditor::Resultado mostra(Aluguer &e, QList<std::function<void()>> passos)
    {
        // Starts as NaoAberto, so a run in which ShowIns is not reached cannot pass for a save or
        // a cancel.
        JanelaEditor::Resultado r = JanelaEditor::Resultado::NaoAberto;
        // ShowIns holds control until the editor closes, so the steps have to run from inside it.
        // That is why the checks sit in lambdas and one of them ends with a click on save or
        // cancel.
        corre(e, std::move(passos), [&] { r = e.ShowIns(); });
        return r;
    }
    // Adds a stored rental and returns its record number, the one editor("A", n) takes. Both
    // arguments are SQL text, so string values bring their own quotes and must match the columns
    // in number and order.
    qint64 aluguer(const QString &colunas, const QString &valores) { return linha("TabViaturasAluguer", colunas, valores); }
    // Moves the focus from one field to another to set off the reaction to leaving the first. Both
    // fields must be on a visible page, as a hidden widget cannot take the focus.
    static void sai(QWidget *de, QWidget *para)
    {
        // Focus events reach only the active window, so the editor is activated before the first
        // setFocus.
        QApplication::setActiveWindow(de->window());
        de->setFocus();
        // Lets the first field really gain the focus; without this there might be nothing to lose
        // in the next step.
        QApplication::processEvents();
        para->setFocus();
        QApplication::processEvents();
    }
    // True when the field or a widget inside it has the focus. Date and combo fields may hand the
    // focus to an inner edit box, so comparing with the field alone would miss them. The window's
    // own focusWidget is asked, which also works while the window is not active.
    static bool temFoco(QWidget *campo)
    {
        QWidget *f = campo->window()->focusWidget();
        return f == campo || (f && campo->isAncestorOf(f));
    }
    // The fields every save needs, on a new rental.
    static void preenche(Aluguer &e, const char *saida = "2024-03-12", const char *entrada = "2024-03-20")
    {
        // The process number is required too but is not set here, because a new editor already
        // proposes one. The default dates are eight days apart, departing on the 12th and
        // returning on the 20th.
        e.edatDataSaida->setConteudoAMD(u(saida));
        e.txtHoraSaida->setText(u("09:00"));
        e.cmbEntidade->setEditText(u("Câmara Municipal"));
        e.edatDataEntrada->setConteudoAMD(u(entrada));
        e.txtHoraEntrada->setText(u("18:00"));
    }
    // Module|action|caption|record|value of each audit line, once `n` are written.
    QStringList auditoriaComValor(int n)
    {
        // Waits for the count instead of reading at once, so lines that arrive after the save has
        // returned are still seen.
        EXPECT_TRUE(TestWait::until([&] { return linhasDeAuditoria() >= n; }));
        // concat_ws leaves out nulls, so a null column would shorten the line instead of showing
        // as an empty part. trim_scale turns 0.00 into 0, which keeps the expected text
        // independent of the column's scale.
        return config.column(u("SELECT concat_ws('|', Modulo, Accao, FormCaption, Conteudo, trim_scale(Valor)::text) FROM LogGeral ORDER BY NumRegisto"));
    }
    // Text remembered for one field of the editor, the key being the field's name. It reads the
    // row with an empty user, the one the proposals are taken from.
    QString lembrado(const char *chave)
    {
        return empresa.scalar(u("SELECT Conteudo FROM UtilConfig_Div WHERE Utilizador = '' AND NomeForm = 'frmTabViaturas_AluguerINS' "
                                "AND Chave = '%1'").arg(u(chave)));
    }
};

TEST_F(Alugueres, NovoAbreComAsPropostas)
{
    // The 500 must come back as the earlier total of the new rental. Two remembered texts have an
    // empty user and one belongs to 'outro', so a proposal that ignored the user column would show
    // in the delivery fuel.
    empresa.exec({u("UPDATE TabViaturas SET TotalUnidadesAnterior = 500 WHERE Codigo = 'V1'"),
                  u("INSERT INTO UtilConfig_Div (Utilizador, NomeForm, Chave, Conteudo, TipoConteudo) VALUES "
                    "('', 'frmTabViaturas_AluguerINS', 'txtLocalEntrega', 'Armazém Central', 'String'), "
                    "('', 'frmTabViaturas_AluguerINS', 'txtCombustivelDevolucao', '1/2', 'String'), "
                    "('outro', 'frmTabViaturas_AluguerINS', 'txtCombustivelEntrega', 'de outro utilizador', 'String')")});
    // The highest all-digit number of any vehicle, beside an old "_17"; names of both entity columns once each.
    aluguer(u("NumProcesso, Entidade, Ent2_Entidade, ObraDescricao"), u("'0000000125', 'Bombeiros', 'Escola', 'Ponte'"));
    // Together with the row above, 'Escola' is now in both entity columns and 'Ponte' is stored
    // twice, yet the lists must show each of them once.
    linha("TabViaturasAluguer", u("NumProcesso, Entidade, ObraDescricao"), u("'_17', 'Escola', 'Ponte'"));
    empresa.exec({u("UPDATE TabViaturasAluguer SET Viatura = 'V2' WHERE NumProcesso = '_17'")});
    auto e = editor("N", 0);
    const JanelaEditor::Resultado r = mostra(*e, {[&] {
        EXPECT_EQ(e->windowTitle(), u("Manutenção de Registos"));
        EXPECT_EQ(e->tabPagina->tabText(0), u("Início ( &1 )"));
        // 0000000125 plus one, kept at ten digits with leading zeros. "_17" has a character that
        // is no digit and does not count.
        EXPECT_EQ(e->txtNumProcesso->text(), u("0000000126"));
        EXPECT_TRUE(e->txtNumProcesso->isEnabled());
        EXPECT_EQ(e->edatDataSaida->ConteudoAMD(), u("2024-03-07"));
        EXPECT_EQ(e->txtHoraSaida->text(), u("12:00"));
        EXPECT_EQ(e->txtLocalEntrega->text(), u("Armazém Central"));
        EXPECT_EQ(e->txtCombustivelDevolucao->text(), u("1/2"));
        // Stays empty: the only text stored for this field belongs to another user.
        EXPECT_EQ(e->txtCombustivelEntrega->text(), u(""));
        // The return gets no proposal, unlike the departure: an empty date, a time of 00:00, a
        // quantity of 0 and no unit chosen.
        EXPECT_EQ(e->edatDataEntrada->Conteudo(), u(""));
        EXPECT_EQ(e->txtHoraEntrada->text(), u("00:00"));
        EXPECT_EQ(e->txtDuracaoQuantidade->text(), u("0"));
        EXPECT_EQ(e->cmbDuracao->currentIndex(), -1);
        EXPECT_EQ(e->cmbContabilizacao->currentText(), u("Não Definido"));
        for (QCheckBox *c : {e->chkComCondutor, e->chkComCombustivel, e->chkViaturaEntregue}) EXPECT_FALSE(c->isChecked());
        EXPECT_EQ(e->evalKmSaida->valor(), Money());
        EXPECT_EQ(e->evalKmEntrada->valor(), Money());
        // The vehicle's earlier total is held apart from the two readings, which start at zero.
        EXPECT_EQ(e->evalNumKilometrosAnterior->valor(), m("500"));
        EXPECT_EQ(e->lblUnidadeSaida->text(), u("Leitura Inicial - Km"));
        EXPECT_EQ(e->lblUnidadeEntrada->text(), u("Leitura Final - Km"));
        EXPECT_EQ(e->lblUnidadeTotal->text(), u("Início - Fim : de Km"));
        // Both entity boxes offer the same list, merged from the two columns and sorted, and both
        // start with no name chosen.
        for (QComboBox *c : {e->cmbEntidade, e->cmbEnt2_Entidade}) {
            QStringList itens;
            for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
            EXPECT_EQ(itens, (QStringList{u("Bombeiros"), u("Escola")}));
            EXPECT_EQ(c->currentText(), u(""));
        }
        EXPECT_EQ(e->cmbObraDescricao->count(), 1);
        // 38 characters are a GUID of 36 with its braces. It exists before any save, which lets an
        // event be linked to a rental not yet stored.
        EXPECT_EQ(e->identifica().size(), 38);
        TestShots::guarda(e.get(), u("editor-aluguer-inicio"));
        e->tabPagina->setCurrentIndex(1);
        // Lets the second page be laid out and painted before its picture is taken.
        QApplication::processEvents();
        TestShots::guarda(e.get(), u("editor-aluguer-fim"));
        e->cmdCancelar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    // The two rows are those inserted above: cancelling adds no rental and leaves no audit line.
    EXPECT_EQ(contagem("TabViaturasAluguer"), 2);
    EXPECT_EQ(linhasDeAuditoria(), 0);
}

TEST_F(Alugueres, PropostaSemNumerosEUnidadeVazia)
{
    // With no unit the labels are still built, and end right after the dash or the "de" with its
    // space.
    empresa.exec({u("UPDATE TabViaturas SET UnidadeContagem = '' WHERE Codigo = 'V1'")});
    // Neither '_3' nor 'AB12' is made of digits alone, so there is no highest number to go on from
    // and the proposal starts at 1.
    aluguer(u("NumProcesso"), u("'_3'"));
    aluguer(u("NumProcesso"), u("'AB12'"));
    auto e = editor("N", 0);
    mostra(*e, {[&] {
        EXPECT_EQ(e->txtNumProcesso->text(), u("0000000001"));
        EXPECT_EQ(e->lblUnidadeSaida->text(), u("Leitura Inicial - "));
        EXPECT_EQ(e->lblUnidadeTotal->text(), u("Início - Fim : de "));
        // The "..." button proposes again, after a number was typed.
        e->txtNumProcesso->setText(u("77"));
        e->cmdNumProcesso->click();
        EXPECT_EQ(e->txtNumProcesso->text(), u("0000000001"));
        e->cmdCancelar->click();
    }});
}

// The editor's lists: a name once whatever its case and whichever column holds it, no Null, in
// the Portuguese order that ignores case and accents (the sort on the lowered text is citext's).
TEST_F(Alugueres, ListasComCadaValorUmaVezEmOrdemPortuguesa)
{
    // The rows mix case, accents, nulls and the two entity columns: 'bombeiros' is second entity
    // here and 'Bombeiros' the main one in the next row, and 'ponte' and 'oficina' come back with
    // the other case.
    aluguer(u("Entidade, Ent2_Entidade, ObraDescricao, ProcedimentoDescricao, SeccaoRepara"),
            u("'Évora Sul', 'bombeiros', 'ponte', 'Concurso', 'Oficina'"));
    aluguer(u("Entidade, Ent2_Entidade, ObraDescricao, ProcedimentoDescricao, SeccaoRepara"),
            u("'Bombeiros', NULL, 'Ponte', NULL, 'oficina'"));
    aluguer(u("Entidade, Ent2_Entidade, ObraDescricao, ProcedimentoDescricao, SeccaoRepara"),
            u("'Ávila', 'Escola', 'Águeda', 'ajuste directo', 'Bate-chapa'"));
    // A lower-case name that must come last, and a second 'Escola'. The columns left out here must
    // add no empty entry to the other lists.
    linha("TabViaturasAluguer", u("Entidade, Ent2_Entidade"), u("'zeca', 'Escola'"));
    // Asked from the data layer directly, since the order and the merging are decided there and no
    // window is needed.
    const Result<DadosAlugueres::Listas> l = DadosAlugueres::listas(emp);
    ASSERT_TRUE(l) << l.error().text.toStdString();
    // Lowers both spellings to one, because either 'Ponte' or 'ponte' may be the one returned. The
    // order is left as it came.
    auto casefold = [](QStringList v) {
        for (QString &s : v) s = s.toLower();
        return v;
    };
    // Which spelling of a name stands for it is the database's choice.
    EXPECT_EQ(casefold(l->entidades), (QStringList{u("ávila"), u("bombeiros"), u("escola"), u("évora sul"), u("zeca")}));
    EXPECT_EQ(casefold(l->obras), (QStringList{u("águeda"), u("ponte")}));
    // Compared without lowering, as each procedure is stored in a single spelling. 'ajuste
    // directo' before 'Concurso' shows that case does not count: by character code the capital C
    // would come first.
    EXPECT_EQ(l->procedimentos, (QStringList{u("ajuste directo"), u("Concurso")}));
    EXPECT_EQ(casefold(l->seccoes), (QStringList{u("bate-chapa"), u("oficina")}));
    // One of the lists failing is an error, never an empty list.
    DbConnection fechada;
    EXPECT_FALSE(DadosAlugueres::listas(fechada));
}

TEST_F(Alugueres, GuardadoMostraAsLeiturasMenosOContadorAnterior)
{
    // Stored readings include the earlier total of 500. The row also has a unit outside the list,
    // a process number with an underscore and an Identifica of two spaces, each checked below.
    const qint64 n = aluguer(u("DataSaida, HoraSaida, DataEntrada, HoraEntrada, Entidade, KmSaida, KmEntrada, NumKilometros, "
                               "NumKilometrosAnterior, NumProcesso, Duracao, DuracaoQuantidade, Contabilizacao, "
                               "RequisicaoDepartamento, ComCondutor, ViaturaEntregue, Identifica, Ent2_Entidade, Ent2_CartCid"),
                             u("'2024-03-01', '08:15', '2024-03-05', '17:30', 'Escola', 650, 800, 150, 500, '_17', 'Semanas', 3, "
                               "'Por obra', '00001', 1, 1, '  ', 'Bombeiros', 'CC-2'"));
    auto e = editor("A", n);
    QString id;
    const JanelaEditor::Resultado r = mostra(*e, {[&] {
        // The editor shows readings without the offset: 650 - 500 = 150 at departure and 800 - 500
        // = 300 at return. The distance stays at 150, because the offset cancels out in the
        // difference.
        EXPECT_EQ(e->evalKmSaida->valor(), m("150"));
        EXPECT_EQ(e->evalKmEntrada->valor(), m("300"));
        EXPECT_EQ(e->evalNumKilometrosAnterior->valor(), m("500"));
        EXPECT_EQ(e->evalNumKilometros->valor(), m("150"));
        EXPECT_EQ(e->txtNumProcesso->text(), u("_17"));
        // The number of a stored rental cannot be changed: both the field and the button that
        // proposes one are off.
        EXPECT_FALSE(e->txtNumProcesso->isEnabled());
        EXPECT_FALSE(e->cmdNumProcesso->isEnabled());
        // A unit not in the list leaves it unselected; the stored return stays, not a proposal.
        EXPECT_EQ(e->cmbDuracao->currentIndex(), -1);
        EXPECT_EQ(e->txtDuracaoQuantidade->text(), u("3"));
        EXPECT_EQ(e->edatDataEntrada->ConteudoAMD(), u("2024-03-05"));
        EXPECT_EQ(e->cmbContabilizacao->currentText(), u("Por obra"));
        // The stored code '00001' is already resolved to its description at opening, without the
        // field being left.
        EXPECT_EQ(e->lblRequisicaoDepartamento->text(), u("Obras Municipais"));
        EXPECT_TRUE(e->chkComCondutor->isChecked());
        EXPECT_TRUE(e->chkViaturaEntregue->isChecked());
        EXPECT_FALSE(e->chkComCombustivel->isChecked());
        EXPECT_EQ(e->cmbEnt2_Entidade->currentText(), u("Bombeiros"));
        EXPECT_EQ(e->entidades[1].txtCartCid->text(), u("CC-2"));
        // Copied out while the editor is open, to be compared with the table after the cancel.
        id = e->identifica();
        e->cmdCancelar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    // A blank Identifica got its GUID at opening, kept after the cancel.
    EXPECT_EQ(id.size(), 38);
    EXPECT_EQ(empresa.scalar(u("SELECT Identifica FROM TabViaturasAluguer")), id);

    // Gone meanwhile: told, and no editor opens (no empty one whose save would add a second rental).
    empresa.exec({u("DELETE FROM TabViaturasAluguer")});
    // Opens the record number that was just deleted. ShowIns is called without steps, because no
    // window is expected to show.
    auto f = editor("A", n);
    EXPECT_EQ(f->ShowIns(), JanelaEditor::Resultado::NaoAberto);
    EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo Foi Eliminado por outro Utilizador !")});
    EXPECT_EQ(contagem("TabViaturasAluguer"), 0);
}

TEST_F(Alugueres, CamposEmFaltaPelaOrdemNaSuaPagina)
{
    // One case for each required field: how to empty it, the page it sits on and the field that
    // must get the focus. The lambdas capture nothing, so they convert to the plain function
    // pointers of this table.
    const struct {
        const char *caso;
        void (*esvazia)(Aluguer &);
        int pagina;
        QWidget *(*campo)(Aluguer &);
    } casos[] = {
        {"sem data de saída", [](Aluguer &e) { e.edatDataSaida->setConteudoAMD(QString()); }, 0,
         [](Aluguer &e) -> QWidget * { return e.edatDataSaida; }},
        {"sem hora de saída", [](Aluguer &e) { e.txtHoraSaida->setText(u(" ")); }, 0, [](Aluguer &e) -> QWidget * { return e.txtHoraSaida; }},
        {"sem entidade", [](Aluguer &e) { e.cmbEntidade->setEditText(QString()); }, 0, [](Aluguer &e) -> QWidget * { return e.cmbEntidade; }},
        {"sem data de entrada", [](Aluguer &e) { e.edatDataEntrada->setConteudoAMD(QString()); }, 1,
         [](Aluguer &e) -> QWidget * { return e.edatDataEntrada; }},
        {"sem hora de entrada", [](Aluguer &e) { e.txtHoraEntrada->setText(QString()); }, 1,
         [](Aluguer &e) -> QWidget * { return e.txtHoraEntrada; }},
        {"sem número de processo", [](Aluguer &e) { e.txtNumProcesso->setText(u("  ")); }, 0,
         [](Aluguer &e) -> QWidget * { return e.txtNumProcesso; }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto e = editor("N", 0);
        // These start at values no case accepts, so a second step that does not run fails the
        // checks after the loop body's run.
        bool focado = false;
        int pagina = -1;
        const JanelaEditor::Resultado r = mostra(*e, {[&] {
                                                          preenche(*e);
                                                          // Each case writes its own name here, so the text
                                                          // found in the table at the end tells which of the
                                                          // cases got as far as storing it.
                                                          e->txtLocalEntrega->setText(u(c.caso));
                                                          // Started on the other page, which the refusal leaves.
                                                          e->tabPagina->setCurrentIndex(1 - c.pagina);
                                                          // One field is emptied after all were filled, so the
                                                          // refusal can come from that field alone.
                                                          c.esvazia(*e);
                                                          e->cmdGravar->click();
                                                      },
                                                      [&] {
                                                          // Page and focus are read in a step of their own,
                                                          // once the refused save has returned and the editor
                                                          // is still open.
                                                          pagina = e->tabPagina->currentIndex();
                                                          focado = temFoco(c.campo(*e));
                                                          e->cmdCancelar->click();
                                                      }});
        EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
        EXPECT_EQ(pagina, c.pagina);
        EXPECT_TRUE(focado);
    }
    // A missing field is pointed out by page and focus alone; no message is shown and nothing is
    // stored.
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_EQ(contagem("TabViaturasAluguer"), 0);
    // The texts are kept only once the required fields pass: here by the missing number alone.
    EXPECT_EQ(lembrado("txtLocalEntrega"), u("sem número de processo"));
}

TEST_F(Alugueres, GravaOAluguerInteiroEAlteraOMesmo)
{
    // An offset of 1000 makes the typed readings differ from the stored ones: 500 becomes 1500 and
    // 800 becomes 1800 in the row checked below.
    empresa.exec({u("UPDATE TabViaturas SET TotalUnidadesAnterior = 1000 WHERE Codigo = 'V1'")});
    auto e = editor("N", 0);
    QString id;
    JanelaEditor::Resultado r = mostra(*e, {[&] {
        preenche(*e);
        e->txtLocalEntrega->setText(u("Estaleiro"));
        e->txtCombustivelEntrega->setText(u("Cheio"));
        e->txtLocalDevolucao->setText(u("Oficina"));
        e->txtCombustivelDevolucao->setText(u("1/4"));
        e->evalValor->setValor(m("250.5"));
        e->entidades[0].txtMorada->setText(u("Praça da República"));
        e->entidades[0].edatCartCidEmi->setConteudoAMD(u("2020-05-01"));
        e->cmbEnt2_Entidade->setEditText(u("Motorista Substituto"));
        e->txtResponsavel->setText(u("00001"));
        e->txtRequisicaoDepartamento->setText(u("00001"));
        e->cmbSeccaoRepara->setEditText(u("Mecânica"));
        e->txtDuracaoQuantidade->setText(u("8"));
        // Choosing the first unit, Dias, works out the return from the quantity of 8: the 12th
        // plus 8 days is 2024-03-20, the very date already filled in, so the expected row holds
        // either way.
        e->cmbDuracao->setCurrentIndex(0);
        e->chkComCombustivel->setChecked(true);
        e->chkViaturaEntregue->setChecked(true);
        // Longer than what is stored: the row below keeps the first 20 characters, "Uma
        // contabilização d".
        e->cmbContabilizacao->setEditText(u("Uma contabilização de mais de vinte"));
        e->evalKmSaida->setValor(m("500"));
        e->evalKmEntrada->setValor(m("800"));
        // Values set from code leave no field, so the distance is asked for here: 800 - 500 = 300.
        e->Distancia();
        id = e->identifica();
        e->cmdGravar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Gravado);
    // Compares the whole stored row, joined by bars in the order of the columns. Checkboxes are
    // stored as 1 and 0, and the last two values are the current user and the GUID read from the
    // editor.
    EXPECT_EQ(linhas("TabViaturasAluguer",
                     "Viatura, DataSaida, HoraSaida, DataEntrada, HoraEntrada, trim_scale(Valor)::text, Entidade, Morada, CartCidEmi, "
                     "Ent2_Entidade, Responsavel, RequisicaoDepartamento, SeccaoRepara, trim_scale(DuracaoQuantidade)::text, Duracao, "
                     "ComCombustivel, ComCondutor, ViaturaEntregue, Contabilizacao, trim_scale(KmSaida)::text, trim_scale(KmEntrada)::text, "
                     "trim_scale(NumKilometros)::text, trim_scale(NumKilometrosAnterior)::text, NumProcesso, LocalEntrega, "
                     "CombustivelEntrega, LocalDevolucao, CombustivelDevolucao, Utilizador, Identifica"),
              QStringList{u("V1|2024-03-12|09:00|2024-03-20|18:00|250.5|Câmara Municipal|Praça da República|2020-05-01|"
                            "Motorista Substituto|00001|00001|Mecânica|8|Dias|1|0|1|Uma contabilização d|1500|1800|300|1000|0000000001|"
                            "Estaleiro|Cheio|Oficina|1/4|%1|%2")
                                .arg(MainMod::Utilizador, id)});
    // The save also keeps the delivery and return texts as proposals for the next rental.
    EXPECT_EQ(lembrado("txtCombustivelEntrega"), u("Cheio"));
    EXPECT_EQ(lembrado("txtLocalDevolucao"), u("Oficina"));
    // Record number before the alteration, needed to open the rental and, later, to show that the
    // number has changed.
    const qint64 n = empresa.scalar(u("SELECT NumRegisto FROM TabViaturasAluguer")).toLongLong();

    // Altered: another number, the same Identifica; "A" checks no process number.
    aluguer(u("NumProcesso, DataEntrada"), u("'0000000009', '2025-01-01'"));
    // Gives this rental the number of the row just added, a duplicate that a new rental would be
    // refused for.
    empresa.exec({u("UPDATE TabViaturasAluguer SET NumProcesso = '0000000009' WHERE NumRegisto = %1").arg(n)});
    auto f = editor("A", n);
    r = mostra(*f, {[&] {
        // 1500 in the table less the 1000 offset. Saving adds the offset once more, so the final
        // 1500 shows it is neither lost nor counted twice.
        EXPECT_EQ(f->evalKmSaida->valor(), m("500"));
        f->txtObservacao->setPlainText(u("Devolvida com riscos"));
        f->cmdGravar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Gravado);
    // An alteration replaces the row instead of updating it, so the record number grows while
    // Identifica stays. Whatever must find the same rental again has to go by Identifica.
    EXPECT_EQ(empresa.column(u("SELECT concat_ws('|', (NumRegisto > %1)::text, NumProcesso, Observacao, trim_scale(KmSaida)::text) "
                               "FROM TabViaturasAluguer WHERE Identifica = '%2'").arg(n).arg(id)),
              QStringList{u("true|0000000009|Devolvida com riscos|1500")});
    // One line for each save, with N or A as the action. The value column is expected to be 0 in
    // both, although the rental itself has a value of 250.5.
    EXPECT_EQ(auditoriaComValor(2), (QStringList{u("MV|N|%1|V1 - Carrinha (11-AA-22)|0").arg(u(Painel)),
                                                 u("MV|A|%1|V1 - Carrinha (11-AA-22)|0").arg(u(Painel))}));
    EXPECT_TRUE(revisoes.isEmpty());
}

TEST_F(Alugueres, NumeroDeProcessoJaExistente)
{
    linha("TabViaturasAluguer", u("NumProcesso"), u("'0000000042'"));
    // The number belongs to a rental of V2 while the editor is on V1: process numbers are unique
    // across all vehicles.
    empresa.exec({u("UPDATE TabViaturasAluguer SET Viatura = 'V2'")});
    auto e = editor("N", 0);
    bool focado = false;
    const JanelaEditor::Resultado r = mostra(*e, {[&] {
                                                      preenche(*e);
                                                      e->txtLocalEntrega->setText(u("Porta 3"));
                                                      e->tabPagina->setCurrentIndex(1);
                                                      // Typed short and not left before saving, so the
                                                      // save itself must bring it to ten digits; compared
                                                      // as "42" it would not match the stored 0000000042.
                                                      e->txtNumProcesso->setText(u("42"));
                                                      e->cmdGravar->click();
                                                  },
                                                  [&] {
                                                      // The refusal shows one message, goes back to the
                                                      // first page and puts the focus in the number, now
                                                      // shown in its full form.
                                                      EXPECT_EQ(messages.texts(), QStringList{u("Número de processo Já existente!")});
                                                      EXPECT_EQ(e->tabPagina->currentIndex(), 0);
                                                      focado = temFoco(e->txtNumProcesso);
                                                      EXPECT_EQ(e->txtNumProcesso->text(), u("0000000042"));
                                                      e->cmdCancelar->click();
                                                  }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    EXPECT_TRUE(focado);
    // The one row is the rental of V2 inserted at the start.
    EXPECT_EQ(contagem("TabViaturasAluguer"), 1);
    // Kept all the same.
    EXPECT_EQ(lembrado("txtLocalEntrega"), u("Porta 3"));
}

TEST_F(Alugueres, NumeroGravadoEntretantoPorOutroUtilizador)
{
    // Another user's save holds the rentals' lock when this one starts and stores the proposed
    // number once this save waits for it: the check of "&Gravar" passed, the save's refuses.
    // It begins once the editor shows, its number proposed.
    const QString base = empresa.nome();
    // Set by the other thread and read by this one while both run, hence atomic.
    std::atomic<bool> pronto = false;
    // Plays the other user in a thread and on a connection of its own, since the click on save
    // blocks this thread until the lock is released.
    auto outroUtilizador = [&] {
        DbConnection cn = TestDb::open(base);
        // A transaction lock lasts until the COMMIT below. The key must be the very text the save
        // hashes, or the two would not wait for each other.
        TestDb::exec(cn, {u("BEGIN"), u("SELECT pg_advisory_xact_lock(hashtext('TabViaturasAluguer.NumProcesso'))")});
        pronto = true;
        // One session waiting for this connection means the save has reached the lock, so its
        // earlier check ran while the number was still free.
        EXPECT_TRUE(TestWait::until([&] { return TestDb::esperamPor(cn) == 1; }));
        // The row becomes visible and the lock is freed by the same COMMIT, so the waiting save
        // finds the number taken as soon as it goes on.
        TestDb::exec(cn, {u("INSERT INTO TabViaturasAluguer (Viatura, NumProcesso) VALUES ('V2', '0000000001')"), u("COMMIT")});
    };
    // Declared outside the step that starts it, so that it can be joined after the editor has
    // closed.
    std::thread outro;
    auto e = editor("N", 0);
    const JanelaEditor::Resultado r = mostra(*e, {[&] {
                                                      preenche(*e);
                                                      // Must equal the number the other thread inserts;
                                                      // with a different proposal the two would not
                                                      // collide.
                                                      EXPECT_EQ(e->txtNumProcesso->text(), u("0000000001"));
                                                      outro = std::thread(outroUtilizador);
                                                      // The save may start only when the other session
                                                      // holds the lock, otherwise it could finish first.
                                                      EXPECT_TRUE(TestWait::until([&] { return pronto.load(); }));
                                                      e->cmdGravar->click();
                                                  },
                                                  [&] {
                                                      EXPECT_EQ(messages.texts(), QStringList{u("Número de processo Já existente!")});
                                                      EXPECT_EQ(e->tabPagina->currentIndex(), 0);
                                                      EXPECT_TRUE(temFoco(e->txtNumProcesso));
                                                      e->cmdCancelar->click();
                                                  }});
    // If the step did not run there is no thread to join, and join would throw. A thread that did
    // start must be joined, because destroying it while joinable ends the program.
    if (outro.joinable()) outro.join();
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    // The other user's rental is the only one stored, and the refused save leaves no audit line.
    EXPECT_EQ(linhas("TabViaturasAluguer", "Viatura, NumProcesso"), QStringList{u("V2|0000000001")});
    EXPECT_EQ(linhasDeAuditoria(), 0);
}

TEST_F(Alugueres, DuasSessoesComOMesmoNumeroNovo)
{
    // A third session holds the rentals' lock while both saves start, so both pass every check
    // before either writes.
    DbConnection guarda = TestDb::open(empresa.nome());
    // Keeps both saves back at the same point until this connection commits.
    TestDb::exec(guarda, {u("BEGIN"), u("SELECT pg_advisory_xact_lock(hashtext('TabViaturasAluguer.NumProcesso'))")});
    const QString base = empresa.nome();
    // Both slots start as errors, so a thread that stores no result is caught by the ASSERT below.
    Result<DadosMovimentos::Resultado> resultados[2] = {Error(0, QString()), Error(0, QString())};
    // Runs a save without the editor. Each thread has its own connection and writes to its own
    // slot, so the results need no lock.
    auto grava = [&](int i, const char *viatura) {
        DbConnection cn = TestDb::open(base);
        Linha l;
        l.define(u("Viatura"), u(viatura));
        l.define(u("NumProcesso"), u("0000000200"));
        l.define(u("DataSaida"), u("2024-03-12"));
        // The number, vehicle and departure are given again beside the row; the save's extra step
        // works from these and not from the row's columns.
        DadosAlugueres::Gravacao g;
        g.novo = true;
        g.numProcesso = u("0000000200");
        g.viatura = u(viatura);
        g.dataSaida = u("2024-03-12");
        // Record 0 stands for a new rental, with no earlier row to replace.
        resultados[i] = DadosMovimentos::substitui(cn, DadosAlugueres::Tabela, 0, l, {}, DadosAlugueres::passo(g));
    };
    std::thread a(grava, 0, "V1"), b(grava, 1, "V2");
    // Two waiting sessions prove that both threads are inside their save. Releasing the lock
    // earlier could let one finish before the other starts, and the race would not be tested.
    EXPECT_TRUE(TestWait::until([&] { return TestDb::esperamPor(guarda) == 2; }));
    TestDb::exec(guarda, {u("COMMIT")});
    // The results are read only after both joins, when no thread can still be writing them.
    a.join();
    b.join();
    QStringList desfechos;
    for (const auto &r : resultados) {
        ASSERT_TRUE(r) << r.error().text.toStdString();
        // A refused number is a normal outcome with its message, not an error, which is why the
        // ASSERT above passes for the loser too.
        desfechos << (r->desfecho == DadosMovimentos::Desfecho::Feito ? u("feito") : r->mensagem);
    }
    // Either thread may win, so the outcomes are sorted. The capital N of the message comes before
    // the small f of "feito".
    desfechos.sort();
    EXPECT_EQ(desfechos, (QStringList{u("Número de processo Já existente!"), u("feito")}));
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasAluguer WHERE NumProcesso = '0000000200'")), u("1"));
}

// A new rental departing on 2024-03-12 with a reading of 500 gives that reading to the vehicle's
// latest rental returned by that day, if it has no return reading and the same earlier total. Its
// distance is then worked out: in the first case 500 - 300 = 200, while the older rental keeps its
// zeros.
TEST_F(Alugueres, LeituraDeEntradaDoAluguerAnterior)
{
    const QString colunas = u("DataSaida, DataEntrada, KmSaida, KmEntrada, NumKilometrosAnterior, NumProcesso");
    // The cases walk the limits of the rule. A return on the departure day still counts (500 - 450
    // = 50), one a day later does not, an existing 150 is not overwritten, and with an offset of
    // 1000 the stored reading is 1500 and the distance 1500 - 1300 = 200.
    const struct {
        const char *caso;
        QStringList antes;       // rows of V1: "saída, entrada, KmSaida, KmEntrada, anterior"
        const char *anterior;    // the vehicle's TotalUnidadesAnterior
        QStringList depois;      // the earlier rows afterwards (Leituras)
    } casos[] = {
        {"o mais recente de dois",
         {u("'2024-02-20', '2024-03-01', 100, 0, 0"), u("'2024-03-05', '2024-03-10', 300, 0, 0")},
         "0",
         {u("2024-02-20|2024-03-01|100|0|0|0"), u("2024-03-05|2024-03-10|300|500|200|0")}},
        {"devolvido no próprio dia", {u("'2024-03-11', '2024-03-12', 450, 0, 0")}, "0", {u("2024-03-11|2024-03-12|450|500|50|0")}},
        {"já com leitura", {u("'2024-03-05', '2024-03-10', 100, 150, 0")}, "0", {u("2024-03-05|2024-03-10|100|150|0|0")}},
        {"devolvido depois", {u("'2024-03-05', '2024-03-13', 100, 0, 0")}, "0", {u("2024-03-05|2024-03-13|100|0|0|0")}},
        // The stored form: reading plus offset, as every reader of KmEntrada takes it.
        {"o mesmo contador anterior", {u("'2024-03-05', '2024-03-10', 1300, 0, 1000")}, "1000",
         {u("2024-03-05|2024-03-10|1300|1500|200|1000")}},
        {"outro contador", {u("'2024-03-05', '2024-03-10', 300, 0, 0")}, "1000", {u("2024-03-05|2024-03-10|300|0|0|0")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases share one database, so the earlier rentals are cleared first. The update has
        // no condition: both vehicles get the same earlier total.
        empresa.exec({u("DELETE FROM TabViaturasAluguer"), u("UPDATE TabViaturas SET TotalUnidadesAnterior = %1").arg(u(c.anterior))});
        int k = 0;
        // Numbers 91, 92 and so on mark the earlier rentals. The new one is proposed as ten digits
        // starting with 0, so the LIKE '9%' below leaves it out.
        for (const QString &v : c.antes) aluguer(colunas, v + u(", '9%1'").arg(++k));
        // Another vehicle's rental, returned just before: never touched.
        empresa.exec({u("INSERT INTO TabViaturasAluguer (Viatura, DataSaida, DataEntrada, KmSaida, KmEntrada, NumProcesso) "
                        "VALUES ('V2', '2024-03-11', '2024-03-11', 70, 0, '8')")});
        auto e = editor("N", 0);
        const JanelaEditor::Resultado r = mostra(*e, {[&] {
            preenche(*e);
            // The departure reading as typed, without the offset; it is what the earlier rental
            // receives.
            e->evalKmSaida->setValor(m("500"));
            e->cmdGravar->click();
        }});
        ASSERT_EQ(r, JanelaEditor::Resultado::Gravado);
        EXPECT_EQ(empresa.column(u("SELECT concat_ws('|', %1) FROM TabViaturasAluguer WHERE Viatura = 'V1' AND NumProcesso LIKE '9%' "
                                   "ORDER BY DataSaida").arg(u(Leituras))),
                  c.depois);
        // V2's rental has no return reading either and came back on the 11th, the day before, so a
        // search that forgot the vehicle would have filled it.
        EXPECT_EQ(empresa.scalar(u("SELECT trim_scale(KmEntrada)::text FROM TabViaturasAluguer WHERE Viatura = 'V2'")), u("0"));
    }
}

TEST_F(Alugueres, AlteradoEncontraSeASiProprio)
{
    // An older rental without a return reading, there to show that the search does not go on to it
    // when the edited row is the latest.
    aluguer(u("DataSaida, DataEntrada, KmSaida, KmEntrada, NumProcesso"), u("'2024-02-01', '2024-02-10', 100, 0, '1'"));
    const qint64 n = aluguer(u("DataSaida, HoraSaida, Entidade, DataEntrada, HoraEntrada, KmSaida, KmEntrada, NumProcesso, Identifica"),
                             u("'2024-03-01', '09:00', 'Escola', '2024-03-05', '18:00', 200, 0, '2', '{ID-A}'"));
    auto e = editor("A", n);
    mostra(*e, {[&] {
        // Departing after its own stored return: the search finds the edited row, then replaced.
        e->edatDataSaida->setConteudoAMD(u("2024-03-06"));
        e->edatDataEntrada->setConteudoAMD(u("2024-03-09"));
        e->evalKmSaida->setValor(m("250"));
        e->cmdGravar->click();
    }});
    // Rental 1 keeps its zero. Rental 2 is stored with what the editor held, a departure of 250
    // and no return reading, so the 250 was not written into its own return.
    EXPECT_EQ(empresa.column(u("SELECT concat_ws('|', NumProcesso, %1) FROM TabViaturasAluguer ORDER BY NumProcesso").arg(u(Leituras))),
              (QStringList{u("1|2024-02-01|2024-02-10|100|0|0|0"), u("2|2024-03-06|2024-03-09|250|0|0|0")}));
}

TEST_F(Alugueres, InsercaoRecusadaNaoDeixaLeituraNemAuditoria)
{
    // This rental qualifies to receive the 500, so the save has something to undo when its insert
    // fails.
    aluguer(u("DataSaida, DataEntrada, KmSaida, KmEntrada, NumProcesso"), u("'2024-03-01', '2024-03-10', 100, 0, '1'"));
    // Created after the row above, as the trigger refuses every insert into the table from then
    // on.
    empresa.exec({u("CREATE FUNCTION recusa_insercao() RETURNS trigger LANGUAGE plpgsql AS "
                    "$$BEGIN RAISE EXCEPTION 'inserção recusada'; END$$"),
                  u("CREATE TRIGGER recusa BEFORE INSERT ON TabViaturasAluguer FOR EACH ROW EXECUTE FUNCTION recusa_insercao()")});
    auto e = editor("N", 0);
    mostra(*e, {[&] {
        preenche(*e);
        e->evalKmSaida->setValor(m("500"));
        e->cmdGravar->click();
    }});
    ASSERT_EQ(messages.entries.size(), 1);
    // The text raised by the database reaches the user inside the single message.
    EXPECT_TRUE(messages.entries[0].text.contains(u("inserção recusada"))) << messages.entries[0].text.toStdString();
    // Still 0: the earlier rental's reading and the insert stand or fall together.
    EXPECT_EQ(empresa.column(u("SELECT trim_scale(KmEntrada)::text FROM TabViaturasAluguer")), QStringList{u("0")});
    EXPECT_EQ(linhasDeAuditoria(), 0);
    // A failed save asks for no revision.
    EXPECT_TRUE(revisoes.isEmpty());
}

// A reading the editor needs that cannot be read is told, and the editor does not open: a new
// rental would store a previous reading of zero, and every rental its readings without a unit.
TEST_F(Alugueres, LeituraQueFalhaEDitaENaoAbreOEditor)
{
    // A renamed column makes one particular reading fail while the rest of the database still
    // works.
    const struct {
        const char *coluna;
        const char *modo;
    } casos[] = {{"TotalUnidadesAnterior", "N"}, {"UnidadeContagem", "N"}, {"UnidadeContagem", "A"}};
    const qint64 n = aluguer(u("DataSaida, DataEntrada, NumProcesso"), u("'2024-03-01', '2024-03-10', '0000000001'"));
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.modo);
        messages.clear();
        auto e = editor(c.modo, *c.modo == 'N' ? 0 : n);
        // Done after the editor object is built and before it is shown, so the failure comes in
        // the opening. Both %1 marks are replaced by the same name, giving for example
        // UnidadeContagemFora.
        empresa.exec({u("ALTER TABLE TabViaturas RENAME COLUMN %1 TO %1Fora").arg(u(c.coluna))});
        // No step: an editor that opens fails the run and is closed.
        const JanelaEditor::Resultado r = mostra(*e, {});
        // Undone before any check, so that an ASSERT that ends the test or the next case finds the
        // table whole.
        empresa.exec({u("ALTER TABLE TabViaturas RENAME COLUMN %1Fora TO %1").arg(u(c.coluna))});
        EXPECT_EQ(r, JanelaEditor::Resultado::NaoAberto);
        ASSERT_EQ(messages.entries.size(), 1) << messages.texts().join(u" / ").toStdString();
        // Case is ignored because PostgreSQL folds unquoted names to lower case in its error text.
        EXPECT_TRUE(messages.entries[0].text.contains(u(c.coluna), Qt::CaseInsensitive)) << messages.entries[0].text.toStdString();
        // The one rental is that inserted above; neither mode has added or removed a row.
        EXPECT_EQ(contagem("TabViaturasAluguer"), 1);
        EXPECT_EQ(linhasDeAuditoria(), 0);
    }
}

TEST_F(Alugueres, RevisaoDevidaDepoisDeGravarOuCancelar)
{
    // The revision is set for 20000 with a tolerance of -500, so it falls due from 19500, and the
    // last refuelling at 19750 is past that. Without the tolerance it would not be due yet.
    empresa.exec({u("INSERT INTO TabPecas (Codigo, ControloRevisao, RevisaoDuaracaoTolerancia) VALUES ('P1', 1, -500)"),
                  u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Peca, ProximaRevisao) VALUES ('V1', 'K1', 'P1', 20000)"),
                  u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, NumKilometros) VALUES ('V1', '2024-03-01', 19750)")});
    auto e = editor("N", 0);
    // The check follows a cancel as well, although nothing was saved.
    EXPECT_EQ(mostra(*e, {[&] { e->cmdCancelar->click(); }}), JanelaEditor::Resultado::Cancelado);
    EXPECT_EQ(revisoes, QStringList{u("V1")});
    e = editor("N", 0);
    EXPECT_EQ(mostra(*e, {[&] {
                  preenche(*e);
                  e->cmdGravar->click();
              }}),
              JanelaEditor::Resultado::Gravado);
    // The second entry comes from the save; the first is still the one from the cancel.
    EXPECT_EQ(revisoes, (QStringList{u("V1"), u("V1")}));
    // Not due: nothing opens.
    empresa.exec({u("UPDATE TabViaturasReparacoesLinhas SET ProximaRevisao = 90000")});
    e = editor("N", 0);
    mostra(*e, {[&] { e->cmdCancelar->click(); }});
    // Still the two entries from before.
    EXPECT_EQ(revisoes.size(), 2);
}

TEST_F(Alugueres, DataDeEntradaDaDuracao)
{
    // Departure, quantity and unit, then the return expected and the quantity as shown afterwards.
    // A day missing in the target month falls back to its last: 31 January plus a month is 29
    // February 2024, and 29 February plus a year is 28 February 2025. Zero, negative or unreadable
    // quantities and an empty departure give no return.
    const struct {
        const char *saida, *quantidade, *unidade, *entrada, *mostrada;
    } casos[] = {
        {"2024-01-31", "1", "Meses", "2024-02-29", "1"}, {"2024-02-29", "1", "Anos", "2025-02-28", "1"},
        {"2024-12-31", "1", "Dias", "2025-01-01", "1"},  {"2025-03-10", "1", "Dias", "2025-03-11", "1"},
        {"2024-03-10", "0", "Dias", "", "0"},            {"2024-03-10", "-2", "Dias", "", "-2"},
        {"2024-03-10", "abc", "Dias", "", "0"},          {"", "5", "Dias", "", "5"},
        // A fractional quantity counts in whole units, halves to the even one.
        {"2024-03-10", "2.5", "Dias", "2024-03-12", "2,5"}, {"2024-03-10", "3.5", "Dias", "2024-03-14", "3,5"},
        {"2024-03-10", "0.4", "Meses", "", "0,4"},       {"2024-03-10", "2,6", "Meses", "2024-06-10", "2,6"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.saida) + " " + c.quantidade + " " + c.unidade);
        // A fresh editor for each case, so a return worked out by one case cannot be taken for the
        // next one's.
        auto e = editor("N", 0);
        mostra(*e, {[&] {
            e->edatDataSaida->setConteudoAMD(u(c.saida));
            // The duration fields are on the second page, which must be showing for them to take
            // the focus.
            e->tabPagina->setCurrentIndex(1);
            // Chosen while the quantity is still 0, so this change proposes nothing and the return
            // seen below comes from leaving the quantity.
            e->cmbDuracao->setCurrentText(u(c.unidade));
            e->txtDuracaoQuantidade->setText(u(c.quantidade));
            sai(e->txtDuracaoQuantidade, e->txtProcedimentoNumero);
            // Dot and comma are both read as the decimal sign, and the text is rewritten with the
            // comma set in SetUp. The fraction stays visible even though 2.5 counts as 2 days and
            // 2,6 as 3 months.
            EXPECT_EQ(e->txtDuracaoQuantidade->text(), u(c.mostrada));
            EXPECT_EQ(e->edatDataEntrada->ConteudoAMD(), u(c.entrada));
            e->cmdCancelar->click();
        }});
    }
    // A return typed by hand goes as soon as the unit is touched again.
    auto e = editor("N", 0);
    mostra(*e, {[&] {
        e->edatDataSaida->setConteudoAMD(u("2024-03-10"));
        e->txtDuracaoQuantidade->setText(u("2"));
        e->cmbDuracao->setCurrentText(u("Dias"));
        // Changing the unit is enough, without leaving a field: the 10th plus 2 days.
        EXPECT_EQ(e->edatDataEntrada->ConteudoAMD(), u("2024-03-12"));
        e->edatDataEntrada->setConteudoAMD(u("2024-04-30"));
        e->cmbDuracao->setCurrentText(u("Meses"));
        // The quantity is still 2, so the hand-typed 30 April gives way to 10 March plus 2 months.
        EXPECT_EQ(e->edatDataEntrada->ConteudoAMD(), u("2024-05-10"));
        e->cmdCancelar->click();
    }});
}

TEST_F(Alugueres, EntidadeDaSuaUltimaLocacao)
{
    const QString colunas = u("Entidade, Morada, Localidade, CartCid, CartCidEmi, Ent2_Entidade, Ent2_Morada, Ent2_CartCid, Ent2_CartCidEmi");
    // The oldest record, with 'Escola Básica' as main entity. The next row names it again as
    // second entity with other data and, being later, is the one that counts.
    const qint64 antiga = aluguer(colunas, u("'Escola Básica', 'Rua Velha', 'Porto', 'CC-1', '2019-01-01', '', '', '', ''"));
    aluguer(colunas, u("'Bombeiros', 'Av. Nova', 'Braga', 'CC-9', '2021-02-02', 'Escola Básica', 'Rua da Escola', 'CC-5', '2022-03-03'"));
    // A rental without an entity name. Leaving an empty box must not match it and bring in 'Sem
    // nome'.
    aluguer(colunas, u("'', 'Sem nome', 'Lugar', '', '', '', '', '', ''"));
    // The name typed, the entity page it is typed on, and what the page must show afterwards. The
    // name takes its stored spelling when found, and data of the second entity can fill the main
    // page and the other way round.
    const struct {
        const char *caso, *modo, *nome;
        int pagina;
        const char *mostrado, *morada, *cartao, *emissao;
    } casos[] = {
        // Its latest rental had it as second entity, whichever box is left.
        {"segunda entidade na principal", "N", "escola básica", 0, "Escola Básica", "Rua da Escola", "CC-5", "2022-03-03"},
        {"principal noutra letra", "N", "BOMBEIROS", 1, "Bombeiros", "Av. Nova", "CC-9", "2021-02-02"},
        {"desconhecida", "N", "Outra", 0, "Outra", "typed", "", ""},
        {"vazia", "N", "", 0, "", "typed", "", ""},
        {"alteração", "A", "Bombeiros", 0, "Bombeiros", "typed", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Mode "A" opens the oldest rental: in an altered rental a known name must not replace the
        // data already there.
        auto e = editor(c.modo, *c.modo == 'A' ? antiga : 0);
        mostra(*e, {[&] {
            Aluguer::PaginaEntidade &p = e->entidades[c.pagina];
            e->ssTabEntidade->setCurrentIndex(c.pagina);
            // A marker: if "typed" is still there afterwards, nothing was filled in.
            p.txtMorada->setText(u("typed"));
            p.txtCartCid->clear();
            p.edatCartCidEmi->setConteudoAMD(QString());
            p.cmbEntidade->setEditText(u(c.nome));
            // The look-up runs when the name is left, so the focus goes to another field of the
            // same entity page.
            sai(p.cmbEntidade, p.txtLocalidade);
            EXPECT_EQ(p.cmbEntidade->currentText(), u(c.mostrado));
            EXPECT_EQ(p.txtMorada->text(), u(c.morada));
            EXPECT_EQ(p.txtCartCid->text(), u(c.cartao));
            EXPECT_EQ(p.edatCartCidEmi->ConteudoAMD(), u(c.emissao));
            e->cmdCancelar->click();
        }});
    }
    // The older rental altered and saved last now gives the data.
    empresa.exec({u("UPDATE TabViaturasAluguer SET NumRegisto = 1000, Morada = 'Rua Alterada' WHERE NumRegisto = %1").arg(antiga)});
    auto e = editor("N", 0);
    mostra(*e, {[&] {
        e->cmbEntidade->setEditText(u("Escola Básica"));
        // The record number decides which rental is the latest. At 1000 the old row comes out on
        // top, so its main entity columns, CC-1 included, are used instead of the CC-5 seen
        // before.
        sai(e->cmbEntidade, e->entidades[0].txtLocalidade);
        EXPECT_EQ(e->entidades[0].txtMorada->text(), u("Rua Alterada"));
        EXPECT_EQ(e->entidades[0].txtCartCid->text(), u("CC-1"));
        e->cmdCancelar->click();
    }});
}

TEST_F(Alugueres, ProcessoObraDistanciaEHoras)
{
    // The work's start date that the editor is to find again by the work's name.
    aluguer(u("ObraDescricao, ObraDataInicial"), u("'Ponte da Barca', '2023-11-02'"));
    auto e = editor("N", 0);
    mostra(*e, {[&] {
        // On leaving, the number loses its outer blanks and is filled with zeros to ten
        // characters, letters included. An empty one stays empty rather than becoming ten zeros.
        const struct {
            const char *escrito, *fica;
        } numeros[] = {{" 42 ", "0000000042"}, {"AB", "00000000AB"}, {"", ""}};
        for (const auto &n : numeros) {
            e->txtNumProcesso->setText(u(n.escrito));
            sai(e->txtNumProcesso, e->txtLocalEntrega);
            EXPECT_EQ(e->txtNumProcesso->text(), u(n.fica)) << n.escrito;
        }
        // The distance is the final reading less the initial one, negative while the return is
        // still 0: 0 - 1200.5, then 1350 - 1200.5 = 149.5.
        const struct {
            const char *saida, *entrada, *distancia;
        } leituras[] = {{"1200.5", "0", "-1200.5"}, {"1200.5", "1350", "149.5"}};
        for (const auto &l : leituras) {
            e->evalKmSaida->setValor(m(l.saida));
            e->evalKmEntrada->setValor(m(l.entrada));
            sai(e->evalKmSaida, e->txtCombustivelEntrega);
            EXPECT_EQ(e->evalNumKilometros->valor(), m(l.distancia));
        }
        // The work and the return time are on the second page, so it has to be showing before
        // their fields can be left.
        e->tabPagina->setCurrentIndex(1);
        // The start date of an earlier rental of the work, only while empty.
        e->cmbObraDescricao->setEditText(u("Ponte da Barca"));
        sai(e->cmbObraDescricao, e->txtProcedimentoNumero);
        EXPECT_EQ(e->edatObraDataInicial->ConteudoAMD(), u("2023-11-02"));
        e->edatObraDataInicial->setConteudoAMD(u("2024-01-01"));
        sai(e->cmbObraDescricao, e->txtProcedimentoNumero);
        EXPECT_EQ(e->edatObraDataInicial->ConteudoAMD(), u("2024-01-01"));
        // Short parts are filled to two digits on leaving; an hour of 25 is refused with a message
        // and the focus goes back to the field.
        e->txtHoraEntrada->setText(u("7:5"));
        sai(e->txtHoraEntrada, e->txtLocalDevolucao);
        EXPECT_EQ(e->txtHoraEntrada->text(), u("07:05"));
        e->txtHoraEntrada->setText(u("25:00"));
        sai(e->txtHoraEntrada, e->txtLocalDevolucao);
        // The full list is compared, so this also shows that no step before it gave a message.
        EXPECT_EQ(messages.texts(), QStringList{u("Hora Inválida!")});
        EXPECT_TRUE(temFoco(e->txtHoraEntrada));
        e->cmdCancelar->click();
    }});
}

TEST_F(Alugueres, PaginasEscapeEPesquisas)
{
    auto e = editor("N", 0);
    mostra(*e, {[&] {
        // Without an active window the page changes would move no real keyboard focus, and the key
        // presses below need a focus widget.
        QApplication::setActiveWindow(e.get());
        e->tabPagina->setCurrentIndex(1);
        QApplication::processEvents();
        // Each page change puts the focus in a set field of the new page: the requisition number
        // on the second page, the entity on the first.
        EXPECT_TRUE(temFoco(e->txtRequisaoNumero));
        e->tabPagina->setCurrentIndex(0);
        QApplication::processEvents();
        EXPECT_TRUE(temFoco(e->cmbEntidade));
        e->ssTabEntidade->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_TRUE(temFoco(e->cmbEnt2_Entidade));
        // The frame of the entity page that is not showing is disabled, and the two swap when the
        // page changes.
        EXPECT_FALSE(e->fraPagEntidade[0]->isEnabled());
        EXPECT_TRUE(e->fraPagEntidade[1]->isEnabled());
        e->ssTabEntidade->setCurrentIndex(0);
        QApplication::processEvents();
        EXPECT_FALSE(e->fraPagEntidade[1]->isEnabled());
        // Esc in the departure date does nothing; in another field it goes back one.
        e->edatDataSaida->setFocus();
        QApplication::processEvents();
        // Sent to the widget that really has the focus, which may be an inner part of the date
        // field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(e->isVisible());
        EXPECT_TRUE(temFoco(e->edatDataSaida));
        e->txtLocalEntrega->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(temFoco(e->txtNumProcesso));
        // An unknown department keeps the focus through the leave check; an unknown responsible is told by its lookup.
        e->tabPagina->setCurrentIndex(1);
        // "1" is enough to find the department stored as '00001'.
        e->txtRequisicaoDepartamento->setText(u("1"));
        sai(e->txtRequisicaoDepartamento, e->txtViatRepara);
        EXPECT_EQ(e->lblRequisicaoDepartamento->text(), u("Obras Municipais"));
        e->txtRequisicaoDepartamento->setText(u("9"));
        sai(e->txtRequisicaoDepartamento, e->txtViatRepara);
        EXPECT_TRUE(temFoco(e->txtRequisicaoDepartamento));
        // The department has given at least one message by now. The count is kept so that the
        // responsible's own message can be told apart from it.
        const qsizetype ditos = messages.entries.size();
        EXPECT_GE(ditos, 1);
        e->tabPagina->setCurrentIndex(0);
        e->txtResponsavel->setText(u("1"));
        sai(e->txtResponsavel, e->evalKmSaida);
        EXPECT_EQ(e->lblResponsavel->text(), u("Ana Lopes"));
        e->txtResponsavel->setText(u("9"));
        sai(e->txtResponsavel, e->evalKmSaida);
        EXPECT_GT(messages.entries.size(), ditos);
        // The name found for the earlier code is cleared and does not stay beside an unknown one.
        EXPECT_EQ(e->lblResponsavel->text(), u(""));
        e->cmdCancelar->click();
    }});
}

TEST_F(Alugueres, EventoLigadoPeloIdentifica)
{
    auto e = editor("N", 0);
    QStringList visto;
    QString id;
    mostra(*e, {[&] {
        // The event window takes its proposals from what is typed here, though none of it has been
        // saved.
        e->edatDataEntrada->setConteudoAMD(u("2024-03-20"));
        e->txtHoraEntrada->setText(u("18:30"));
        e->cmbEntidade->setEditText(u("Câmara"));
        e->entidades[0].txtMorada->setText(u("Praça 1"));
        e->entidades[0].txtLocalidade->setText(u("Braga"));
        id = e->identifica();
        // The event window is modal, so the click below returns only when it closes. The timer
        // keeps running inside that window's loop and does the reading and closing.
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            frmTabEventosIns *ev = frmTabEventosIns::aberto();
            // Waits until the window exists and is the active modal one, and does nothing after
            // the first reading, so the values are collected once.
            if (!ev || QApplication::activeModalWidget() != ev || !visto.isEmpty()) return;
            visto << ev->txtAssunto->text() << ev->txtViatura->text() << ev->edatDataAviso->ConteudoAMD() << ev->txtHoraAviso->text()
                  << ev->txtDescricao->toPlainText().remove(u'\r');
            // Closes the event window without saving; the click on the event button can then
            // return.
            ev->reject();
        });
        vigia.start(5);
        e->cmdEvento->click();
        // Back in the rental, the focus goes to the save button.
        EXPECT_TRUE(temFoco(e->cmdGravar));
        e->cmdCancelar->click();
    }});
    // The subject is the vehicle's return, the warning date and time are those of the return, and
    // the description has the entity's name, address and town on a line each.
    EXPECT_EQ(visto, (QStringList{u("Entrada da Viatura (Aluguer)"), u("V1"), u("2024-03-20"), u("18:30"), u("Câmara\nPraça 1\nBraga")}));
    EXPECT_EQ(id.size(), 38);
    // The event could be opened for a rental that is not in the table, and opening it did not
    // store the rental.
    EXPECT_EQ(contagem("TabViaturasAluguer"), 0);
}

} // namespace

} // namespace FicheiroRentalsTest

