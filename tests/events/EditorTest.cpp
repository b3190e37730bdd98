// The event editor, offscreen, as the working user: what each caller passes, what the user types
// and what the database and the caller's list keep.
#include "Fixture.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "common/controls/Edatas.h"
#include "common/lists/CListViewManager.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "events/data/DadosEventos.h"
#include "events/JanelaDia.h"
#include "events/frmTabEventosIns.h"
#include "ui/ListView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>


namespace FicheiroEditorTest {

using TesteEventos::ComViaturas;

namespace {

using Chamada = frmTabEventosIns::Abertura;

// ShowIns returns only when the editor has closed, so a test cannot act on it in plain sequence.
// The steps are handed over beforehand and run from timers inside the editor's own event loop.
class Editor : public ComViaturas {
protected:
    // Opens the editor over `pai` with `c` and runs `passos` on it, one after the other, each once
    // the editor is up again (after a save that goes on, the same editor).
    qint64 abre(Chamada &c, const QList<std::function<void(frmTabEventosIns &)>> &passos, QWidget *pai = nullptr,
                CListViewManager *lista = nullptr)
    {
        // The queue and the function are held by shared pointers because a timer already queued
        // can fire after abre has returned, when plain locals would be gone.
        auto resto = std::make_shared<QList<std::function<void(frmTabEventosIns &)>>>(passos);
        auto seguinte = std::make_shared<std::function<void()>>();
        *seguinte = [resto, seguinte] {
            frmTabEventosIns *e = frmTabEventosIns::aberto();
            // The chain stops here without a new timer when the editor is closed or hidden or no
            // step is left. A step list that does not end by closing the editor would leave
            // ShowIns waiting.
            if (!e || !e->isVisible() || resto->isEmpty()) return;
            // The step leaves the queue before it runs, so it cannot be run a second time.
            const auto passo = resto->takeFirst();
            passo(*e);
            // Going back to the event loop lets the click finish its work first. The editor is
            // then looked up again, so a save that closed it ends the chain.
            QTimer::singleShot(0, *seguinte);
        };
        // Queued before ShowIns is entered, since nothing after that call runs until the editor
        // has gone.
        QTimer::singleShot(0, *seguinte);
        const frmTabEventosIns::Fim fim = frmTabEventosIns::ShowIns(pai ? pai : &chamador, lista, c);
        c = fim.aberta; // the opening as the editor took it
        // Record number of the last row saved, or 0 when nothing was.
        const qint64 r = fim.ultimo;
        resto->clear(); // an editor that never opened leaves its steps for nobody
        return r;
    }
    // Fills what a save requires except the code, which stays as proposed. The same date goes into
    // warning and execution.
    static void preenche(frmTabEventosIns &e, const QString &assunto, const QString &data = u("2024-05-05"))
    {
        e.txtViatura->setText(u("0000000001"));
        e.edatDataAviso->setConteudoAMD(data);
        e.edatDataExecuta->setConteudoAMD(data);
        e.txtAssunto->setText(assunto);
    }
    // One string for each row, oldest first. concat_ws skips NULL but keeps empty strings, so a
    // column stored as NULL would shorten the line instead of showing two bars together.
    QStringList linhas()
    {
        return empresa.column(u("SELECT concat_ws('|', Codigo, Viatura, Assunto, Descricao, Aviso_Data, Aviso_Hora, "
                                "Execucao_Data, Execucao_Hora, InibirMensagens, Executado, Identifica, Utilizador) "
                                "FROM TabEventos ORDER BY NumRegisto"));
    }
    QString mostrado() const { return messages.texts().join(u'|'); }
};

TEST_F(Editor, ANewEventIsStoredWholeWithTheCallersVariablesNormalised)
{
    // With this off a single save closes the editor, so one step is enough and no cancel is
    // needed.
    MainMod::ContinuaAdicionar = false;
    Chamada c;
    // A lower-case mode and a blank hour go in; the checks after abre expect N and 00:00 in the
    // caller's own variable.
    c.modo = u("n");
    c.hora = u("  ");
    QString codigo, titulo, dia;
    // Title, code and weekday are copied into locals because the editor has closed by the time
    // they are compared.
    const qint64 n = abre(c, {[&](frmTabEventosIns &e) {
                              titulo = e.windowTitle();
                              codigo = e.txtCodigo->text();
                              EXPECT_EQ(e.txtHoraAviso->text(), u("00:00"));
                              EXPECT_EQ(e.txtCodigo->maxLength(), 10);
                              preenche(e, u("Revisão"));
                              e.txtDescricao->setPlainText(u("Linha 1\nLinha 2"));
                              e.chkInibirMensagens->setChecked(true);
                              // 5 May 2024 is a Sunday, hence Domingo in the label.
                              e.Actualizar_Dia_Semana();
                              dia = e.lblDataExtensa_Aviso->text();
                              TestShots::guarda(&e, u("evento_editor"));
                              // The click comes last, since the save closes the editor and the
                              // picture and readings need it open.
                              e.cmdGravar->click();
                          }});
    EXPECT_EQ(c.modo, u("N"));
    EXPECT_EQ(c.hora, u("00:00"));
    EXPECT_EQ(titulo, u("Histórico de Eventos Programados - Entrada de Registos :"));
    EXPECT_EQ(codigo, u("1"));
    EXPECT_EQ(dia, u("Domingo"));
    // The code shown as 1 is stored padded with zeros to ten digits. S and N are the two check
    // boxes, and the two bars together are the empty Identifica before the user's name.
    EXPECT_EQ(linhas(), QStringList{u("0000000001|0000000001|Revisão|Linha 1\nLinha 2|2024-05-05|00:00|2024-05-05|00:00|S|N||") +
                                    login.nome});
    EXPECT_EQ(n, empresa.scalar(u("SELECT NumRegisto FROM TabEventos")).toLongLong());
    EXPECT_EQ(auditoria(), QStringList{u("MV|N|0000000001 - Revisão|Tabela de Eventos")});
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_F(Editor, TheProposalIsTheHighestCodeOfDigitsPlusOne)
{
    struct Caso {
        QStringList codigos;
        const char *proposta;
    };
    // An empty table proposes 1. The code with a letter is passed over, so 5 gives 6, and 41 gives
    // 42 although 9 was stored after it: the highest counts, not the latest.
    for (const Caso &k : {Caso{{}, "1"}, Caso{{u("0000000005"), u("00000000A1")}, "6"}, Caso{{u("0000000041"), u("0000000009")}, "42"}}) {
        empresa.exec({u("DELETE FROM TabEventos")});
        for (const QString &cod : k.codigos) evento(cod, u("0000000001"), u("x"));
        Chamada c;
        QString proposta;
        abre(c, {[&](frmTabEventosIns &e) {
                 proposta = e.txtCodigo->text();
                 // The proposal is overwritten first; otherwise a button that did nothing would
                 // also pass.
                 e.txtCodigo->setText(u("77"));
                 e.cmdProximoCodigo->click();
                 EXPECT_EQ(e.txtCodigo->text(), proposta) << "the button proposes again";
                 e.cmdCancelar->click();
             }});
        EXPECT_EQ(proposta, u(k.proposta)) << k.codigos.join(u',').toStdString();
    }
}

TEST_F(Editor, RequiredFieldsTakeTheFocusInTabOrderWithoutAMessage)
{
    Chamada c;
    c.data = QString(); // an empty date leaves both empty
    QStringList focados;
    abre(c, {[&](frmTabEventosIns &e) {
                 EXPECT_TRUE(e.edatDataAviso->ConteudoAMD().isEmpty());
                 const auto tenta = [&] {
                     e.cmdGravar->click();
                     // The focus may sit on a part inside a composite control such as a date
                     // field. Climbing to the editor's direct child gives the name of the control
                     // as a whole.
                     QWidget *f = e.focusWidget();
                     while (f && f->parentWidget() != &e) f = f->parentWidget();
                     focados << (f ? f->objectName() : u("?"));
                 };
                 // Each attempt has one more field filled than the one before, so the refusal
                 // moves on by one: code, vehicle, warning date, execution date, subject.
                 e.txtCodigo->clear();
                 tenta();
                 e.txtCodigo->setText(u("3"));
                 tenta();
                 e.txtViatura->setText(u("0000000001"));
                 tenta();
                 e.edatDataAviso->setConteudoAMD(u("2024-05-05"));
                 tenta();
                 e.edatDataExecuta->setConteudoAMD(u("2024-05-06"));
                 // Three blanks count as no subject, so the last attempt is refused as well.
                 e.txtAssunto->setText(u("   "));
                 tenta();
                 e.cmdCancelar->click();
             }});
    EXPECT_EQ(focados, (QStringList{u("txtCodigo"), u("txtViatura"), u("edatDataAviso"), u("edatDataExecuta"), u("txtAssunto")}));
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_F(Editor, ACodeTakenIsRefusedByTheCheckAndByTheUniqueIndex)
{
    evento(u("0000000012"), u("0000000002"), u("Antigo"));
    Chamada c;
    bool codigoFocado = false;
    abre(c, {[&](frmTabEventosIns &e) {
                 preenche(e, u("Novo"));
                 // The stored code is 0000000012, so typing 12 is found to be taken only if it is
                 // padded before it is compared.
                 e.txtCodigo->setText(u("12"));
                 e.cmdGravar->click();
                 codigoFocado = e.focusWidget() == e.txtCodigo;
                 // A refused save leaves the editor open, and cancelling is what lets abre return.
                 e.cmdCancelar->click();
             }});
    EXPECT_EQ(mostrado(), u("Código de Evento já Existente !"));
    EXPECT_TRUE(codigoFocado);
    EXPECT_EQ(linhas().size(), 1);
    // A second connection storing the code between the check and the write: the index refuses it.
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    // The row goes straight to grava, past the editor's own check, with the code already padded as
    // it is stored.
    DadosEventos::Evento ev;
    ev.codigo = u("0000000012");
    ev.viatura = u("0000000001");
    ev.assunto = u("Corrida");
    ev.avisoData = ev.execucaoData = u("2024-05-05");
    ev.avisoHora = ev.execucaoHora = u("00:00");
    const Result<std::optional<qint64>> r = DadosEventos::grava(cn, u("N"), 0, ev);
    ASSERT_FALSE(r);
    // The error must be recognisable as a duplicate, not just as any failed write.
    EXPECT_TRUE(eDuplicado(r.error())) << r.error().text.toStdString();
    EXPECT_EQ(auditoria(), QStringList()) << "no audit line for what was not kept";
}

TEST_F(Editor, AlterRereadsTheRowAndViewLocksEverythingButCancel)
{
    const qint64 n = evento(u("0000000007"), u("0000000002"), u("Inspecção"), u("ID-1"));
    Chamada c;
    c.modo = u("A");
    c.numRegisto = n;
    c.identifica = u("outro"); // the row's own stands
    const qint64 r = abre(c, {[&](frmTabEventosIns &e) {
                              EXPECT_FALSE(e.txtCodigo->isEnabled());
                              EXPECT_FALSE(e.cmdProximoCodigo->isEnabled());
                              EXPECT_TRUE(e.txtViatura->isEnabled());
                              EXPECT_EQ(e.lblViatura->text(), u("Carrinha Ford"));
                              EXPECT_EQ(e.txtHoraExecuta->text(), u("09:30"));
                              e.chkExecutado->setChecked(true);
                              // Nine hours and sixty minutes carry over, so 0960 is stored as
                              // 10:00.
                              e.txtHoraAviso->setText(u("0960"));
                              e.cmdGravar->click();
                          }});
    EXPECT_EQ(r, n);
    // Identifica remains ID-1 although the caller passed another value, and the last field is now
    // the user who saved.
    EXPECT_EQ(linhas(), QStringList{u("0000000007|0000000002|Inspecção|Texto|2024-05-06|10:00|2024-05-10|09:30|N|S|ID-1|") + login.nome});
    EXPECT_EQ(auditoria(), QStringList{u("MV|A|0000000007 - Inspecção|Tabela de Eventos")});

    // The same Chamada still holds the record number, so the row just altered is opened again,
    // this time to view it and with the mode in lower case.
    c.modo = u("v");
    QStringList activos;
    abre(c, {[&](frmTabEventosIns &e) {
             EXPECT_EQ(e.windowTitle(), u("Histórico de Eventos Programados - Consulta de Registo :"));
             // Only named direct children count: the parts inside composite controls, the labels
             // and the unnamed widgets are passed over. Whatever is still enabled after that is
             // listed.
             for (QWidget *w : e.findChildren<QWidget *>())
                 if (w->isEnabled() && !w->objectName().isEmpty() && !w->objectName().startsWith(u("lbl")) &&
                     w->parentWidget() == &e && !qobject_cast<QLabel *>(w))
                     activos << w->objectName();
             e.cmdCancelar->click();
         }});
    EXPECT_EQ(activos, QStringList{u("cmdCancelar")});
}

TEST_F(Editor, ARowGoneIsToldAtOpeningAndAtTheSave)
{
    const qint64 n = evento(u("0000000001"), u("0000000001"), u("Apagado"));
    empresa.exec({u("DELETE FROM TabEventos")});
    for (const char *modo : {"A", "V"}) {
        Chamada c;
        c.modo = u(modo);
        c.numRegisto = n;
        bool abriu = false;
        // The step should not run at all. It cancels only so that an editor opened by mistake
        // makes the test fail instead of leaving it waiting.
        EXPECT_EQ(abre(c, {[&](frmTabEventosIns &e) { abriu = true; e.cmdCancelar->click(); }}), 0);
        EXPECT_FALSE(abriu) << modo;
    }
    EXPECT_EQ(mostrado(), u("Esse Registo Foi Eliminado por outro Utilizador !|Esse Registo Foi Eliminado por outro Utilizador !"));
    // Emptied so that the checks below see only what the save reports.
    messages.entries.clear();

    // Deleted by another user while it is being altered: told, nothing written, the editor closes.
    const qint64 m = evento(u("0000000002"), u("0000000001"), u("Em uso"));
    Chamada c;
    c.modo = u("A");
    c.numRegisto = m;
    const qint64 r = abre(c, {[&](frmTabEventosIns &e) {
                              // Deleted from within the step, after the editor has read the row,
                              // so it is the save that finds it gone and not the opening.
                              empresa.exec({u("DELETE FROM TabEventos")});
                              e.txtAssunto->setText(u("Alterado"));
                              // No cancel follows: abre returns only because the editor closes by
                              // itself after telling the user.
                              e.cmdGravar->click();
                          }});
    EXPECT_EQ(r, 0);
    EXPECT_EQ(mostrado(), u("Esse Registo foi Eliminado por Outro Utilizador !")) << linhas().join(u';').toStdString();
    EXPECT_EQ(messages.entries.first().icon, Msg::Icon::Critical);
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(Editor, GoingOnAddsRowsToTheListUnlessTheEventCarriesAMovement)
{
    // With this on, a save of a new event leaves the editor up for the next one, which is why a
    // later step has to cancel.
    MainMod::ContinuaAdicionar = true;
    ListView lvw(&chamador);
    CListViewManager lista;
    lista.setListView(&lvw);
    lista.AppendColumns(u("Código"), 1200, 0, 0, 0, {}, u("codigo"));
    lista.AppendColumns(u("Matrícula"), 1200, 0, 0, 0, {}, u("Matricula"));
    lista.AppendColumns(u("Assunto"), 3000, 0, 0, 0, {}, u("assunto"));
    // The join brings in the plate, which the Matrícula column shows and the event row does not
    // hold; it holds only the vehicle's code.
    lista.setFirstSQL(u("Select TabEventos.*,TabViaturas.Matricula from TabEventos inner join TabViaturas on "
                        "TabViaturas.Codigo=TabEventos.Viatura "));
    Chamada c;
    QStringList depois;
    const qint64 r = abre(c,
                          {[&](frmTabEventosIns &e) {
                               preenche(e, u("Primeiro"));
                               e.chkExecutado->setChecked(true);
                               e.cmdGravar->click();
                           },
                           [&](frmTabEventosIns &e) {
                               // After the first save the code moves on to 2 and the vehicle
                               // stays, while subject and date are empty, the hour is back to
                               // 00:00 and the executed box is cleared.
                               depois << e.txtCodigo->text() << e.txtViatura->text() << e.txtAssunto->text()
                                      << e.edatDataAviso->ConteudoAMD() << e.txtHoraAviso->text()
                                      << (e.chkExecutado->isChecked() ? u("S") : u("N"));
                               preenche(e, u("Segundo"));
                               e.cmdGravar->click();
                           },
                           [&](frmTabEventosIns &e) { e.cmdCancelar->click(); }},
                          nullptr, &lista);
    EXPECT_EQ(depois, (QStringList{u("2"), u("0000000001"), QString(), QString(), u("00:00"), u("N")}));
    EXPECT_EQ(lvw.rowCount(), 2);
    // Rows and columns count from 0, so (1, 2) is the subject of the second event and (1, 1) its
    // plate.
    EXPECT_EQ(lvw.rows()->text(1, 2), u("Segundo"));
    EXPECT_EQ(lvw.rows()->text(1, 1), u("11-AA-22"));
    EXPECT_EQ(r, empresa.scalar(u("SELECT max(NumRegisto) FROM TabEventos")).toLongLong());

    // From a movement editor: its Identifica is kept and one save closes.
    Chamada m;
    m.identifica = u("{GUID-ALUGUER}");
    m.viatura = u("0000000002");
    m.data = u("2024-06-01");
    m.hora = u("18:15");
    m.assunto = u("Entrada da Viatura (Aluguer)");
    // Goes in with carriage returns and is stored with line feeds alone, as the last check of this
    // test shows.
    m.descricao = u("Entidade\r\nRua\r\nLocal");
    int passos = 0;
    const qint64 r2 = abre(m, {[&](frmTabEventosIns &e) {
                               // Going on is still switched on, yet an event with an Identifica
                               // closes after its save. The second step would raise the count to 2
                               // and cancel if the editor were still up.
                               ++passos;
                               EXPECT_EQ(e.lblViatura->text(), u("Carrinha Ford"));
                               e.cmdGravar->click();
                           },
                           [&](frmTabEventosIns &e) { ++passos; e.cmdCancelar->click(); }});
    EXPECT_EQ(passos, 1) << "closed after one save";
    EXPECT_EQ(r2, empresa.scalar(u("SELECT NumRegisto FROM TabEventos WHERE Identifica = '{GUID-ALUGUER}'")).toLongLong());
    // The caller gives one date and one hour, and both are stored for the warning and for the
    // execution.
    EXPECT_EQ(linhas().last(), u("0000000003|0000000002|Entrada da Viatura (Aluguer)|Entidade\nRua\nLocal|2024-06-01|18:15|2024-06-01|18:15|N|N|{GUID-ALUGUER}|") + login.nome);
}

// The calendar's day window, as a recording stand-in.
class DiaGravador : public QWidget, public JanelaDia {
public:
    QStringList chamadas;
    void AddItemToListView(qint16 Tipo, const QString &HoraIni, const QString &HoraFim, const QString &Descricao,
                           const QString &Viat_Cod, const QString &Viat_Desc, qint32 NumRegisto, const QString &Modo) override
    {
        // The arguments are joined in the order of the parameters, so one string stands for one
        // whole call.
        chamadas << QStringList{QString::number(Tipo), HoraIni, HoraFim, Descricao, Viat_Cod, Viat_Desc,
                                QString::number(NumRegisto), Modo}.join(u'|');
    }
};

TEST_F(Editor, TheDayWindowGetsEachSavedRowAndKeepsItsDay)
{
    MainMod::ContinuaAdicionar = true;
    DiaGravador dia;
    // No list is passed in this test; the saved rows reach the window through AddItemToListView,
    // and chamadas keeps them.
    dia.setObjectName(JanelaDia::Nome);
    dia.setWindowTitle(u("Consulta do dia"));
    dia.show();
    Chamada c;
    c.viatura = u("0000000001");
    c.data = u("2024-05-07");
    QStringList bloqueados, segundo;
    abre(c,
         {[&](frmTabEventosIns &e) {
              // Vehicle, its button and the warning date are fixed by the day window; the names of
              // those that are disabled are gathered for the check after the editor closes.
              for (QWidget *w : QList<QWidget *>{e.txtViatura, e.cmdViatura, e.edatDataAviso})
                  if (!w->isEnabled()) bloqueados << w->objectName();
              e.txtAssunto->setText(u("Lavagem"));
              e.cmdGravar->click();
          },
          [&](frmTabEventosIns &e) {
              segundo << e.edatDataAviso->ConteudoAMD() << e.edatDataExecuta->ConteudoAMD();
              // The execution date was emptied after the first save and is required, so it is
              // entered again. It differs from the warning date, which stays on the window's day.
              e.edatDataExecuta->setConteudoAMD(u("2024-05-08"));
              e.txtAssunto->setText(u("Pneus"));
              e.cmdGravar->click();
          },
          [&](frmTabEventosIns &e) { e.cmdCancelar->click(); }},
         &dia);
    EXPECT_EQ(bloqueados, (QStringList{u("txtViatura"), u("cmdViatura"), u("edatDataAviso")}));
    EXPECT_EQ(segundo, (QStringList{u("2024-05-07"), QString()})) << "the day stays the warning date";
    const QStringList n = empresa.column(u("SELECT NumRegisto FROM TabEventos ORDER BY NumRegisto"));
    // Asserted, not just expected, because n[0] and n[1] are indexed below.
    ASSERT_EQ(n.size(), 2);
    // The leading 1 is the type of an event, followed by the warning and execution hours. The
    // record numbers are read from the table because the database assigns them.
    EXPECT_EQ(dia.chamadas, (QStringList{u("1|00:00|00:00|Lavagem|0000000001|Camião Volvo|") + n[0] + u("|N"),
                                         u("1|00:00|00:00|Pneus|0000000001|Camião Volvo|") + n[1] + u("|N")}));

    // Altering from the day window rewrites its row.
    dia.chamadas.clear();
    Chamada a;
    a.modo = u("A");
    a.numRegisto = n[1].toLongLong();
    // One step suffices although going on is still switched on: saving an alteration closes the
    // editor. The window gets one call with mode A and the new execution hour.
    abre(a, {[&](frmTabEventosIns &e) {
             e.txtHoraExecuta->setText(u("17:00"));
             e.cmdGravar->click();
         }},
         &dia);
    EXPECT_EQ(dia.chamadas, QStringList{u("1|00:00|17:00|Pneus|0000000001|Camião Volvo|") + n[1] + u("|A")});
}

TEST_F(Editor, TheSaveAsksItsOwnKey)
{
    // Only the right to save is withdrawn, so the editor still opens and can be filled; the
    // refusal comes at the click.
    recusaDireito(frmTabEventosIns::Nome, u("cmdGravar"));
    MainMod::ContinuaAdicionar = false;
    Chamada c;
    abre(c, {[&](frmTabEventosIns &e) {
             preenche(e, u("Sem direito"));
             e.cmdGravar->click();
             // The refused save keeps the editor open, so it has to be cancelled for abre to
             // return.
             e.cmdCancelar->click();
         }});
    EXPECT_EQ(mostrado(), u("Acesso Negado !"));
    EXPECT_TRUE(linhas().isEmpty());
}

} // namespace

} // namespace FicheiroEditorTest

