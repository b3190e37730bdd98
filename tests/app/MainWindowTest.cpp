// The main window on the test server: the menu's gate (refused, allowed, per company, the
// configuration database unreachable), the notice of windows not in this version, one copy of a
// window, the timers on a manual clock (alert checks every N allowed ticks, no stacked boxes, a
// lost server told once, the fleet-card folders, the version watch), Log Off and closing.
#include "app/Janelas.h"
#include "app/Menu.h"
#include "app/frmImagemNova.h"
#include "common/EDiv.h"
#include "core/ErrorBox.h"
#include "app/frmPrincipal.h"
#include "backup/windows/frmImportaImagensOficiais.h"
#include "backup/windows/frmSegurancas.h"
#include "support/EmpresaAberta.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "core/Windows.h"
#include "db/CSql.h"
#include "db/Versao.h"
#include "masterdata/DescricaoTabela.h"
#include "masterdata/frmTabela.h"
#include "security/frmBloquear.h"
#include "ui/Twips.h"
#include "vehicle/Auto.h"

#include "ledger/frmMovProdutoIntegraMovFornece.h"
#include "stock/frmMovProdutoIns.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>


namespace FicheiroMainWindowTest {

namespace {

// Thrown by the exit handler that SetUp installs, in place of ending the process: the code after
// the exit call does not run, and the test catches it to read the exit code.
struct ProgramaTerminou {
    int codigo;
};

// The name under which the right to the alert window is kept in Acessos; the Consultar Eventos
// entry, the load and the events timer are all refused by a 0 row for it.
const QString JanelaAvisos = u("frmTabEventos_AVISOS");

// Puts recorders where the main window reaches outside itself: the alert opener, the services, the
// exit handler and the registry of windows. Data and rights that the load must see are written
// before abre(); later changes show what is read again at a click or a tick. The clock stands at
// 2024-03-07 09:00 and moves only when a test advances it.
class Principal : public EmpresaAberta {
protected:
    // Declared before w, so it outlives the window whose timers run on it.
    std::optional<Clock::Manual> relogio;
    std::unique_ptr<frmPrincipal> w;
    QStringList avisos;                      // alert window openings: "date hour"
    QList<int> lembretes;                    // backup reminders: 0 entry, 1 exit
    QStringList importadas;                  // fleet-card folders handed to the import
    int actualizacoes = 0;                   // program updates asked for
    QStringList abertas;                     // windows opened through the registry
    // Called inside the opener, after the opening is recorded, so it can tell the first opening
    // from later ones by the size of avisos.
    std::function<void()> duranteAviso;      // runs while the alert window is "open"
    // Empty means the window opened. A failed opening is still recorded in avisos.
    std::optional<Error> falhaAviso;         // what the alert window answers instead of opening
    CAuto::JanelaEventos anterior;

    // The base comes first because it opens the company database that the inserts need. The hooks
    // set here are global and capture this fixture, so TearDown has to take every one of them
    // back.
    void SetUp() override
    {
        EmpresaAberta::SetUp();
        relogio.emplace(QDateTime(QDate(2024, 3, 7), QTime(9, 0)));
        MainMod::EmpresaSeleccionada = u("Transportes do Norte, Lda");
        // The row keeps the parameters window from opening at load, and its EventosMinutos of 2
        // makes the timer raise alerts on every second allowed tick.
        sql(emp, u("INSERT INTO ParamGeral (CasasDec, CasasDecPrecos, EventosMinutos) VALUES (2, 2, 2)"));
        sql(emp, u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao) VALUES ('V1', '11-AA-22', 'Carrinha')"));
        anterior = CAuto::defineJanelaEventos([this](const QString &d, const QString &h) {
            avisos << d + u' ' + h;
            if (duranteAviso) duranteAviso();
            return falhaAviso ? Status(*falhaAviso) : Status();
        });
        // The order counts: the reminder (0 entry, 1 exit), the program update, then the
        // fleet-card import.
        frmPrincipal::servicos() = {[this](int saida) { lembretes << saida; }, [this] { ++actualizacoes; },
                                    [this](const QList<DadosPrincipal::PastaFrota> &ps) {
                                        for (const DadosPrincipal::PastaFrota &p : ps) importadas << p.codigo + u'=' + p.caminho;
                                    }};
        MainMod::setExitHandler([](int codigo) { throw ProgramaTerminou{codigo}; });
    }
    // The window goes first, while the hooks it may still call are in place; only then are they
    // cleared or put back. A lambda left behind would point into a destroyed fixture.
    void TearDown() override
    {
        w.reset();
        MainMod::setExitHandler({});
        frmPrincipal::servicos() = {};
        CAuto::defineJanelaEventos(anterior);
        for (const QString &n : registadas) Windows::remove(n);
        Janelas::defineArea(nullptr);
    }

    // Load runs before the window is shown, so alerts and messages of the load are already
    // recorded on return. To open a second time, reset w first, or the new window would be built
    // while the old one still lives.
    void abre()
    {
        w = std::make_unique<frmPrincipal>();
        w->resize(1000, 700);
        w->carrega();
        w->show();
    }
    // A window the test stands in for, recorded when opened.
    QStringList registadas;
    void regista(const QString &nome)
    {
        registadas << nome;
        Windows::registra(nome, [this, nome] { abertas << nome; });
    }
    // The event is not yet carried out, does not inhibit messages and belongs to the vehicle SetUp
    // inserted, so only the alert date and hour decide whether it is due. Against the starting
    // clock, 2024-03-07 08:00 is due at once.
    void evento(const char *codigo, const char *aviso, const char *hora)
    {
        sql(emp, u("INSERT INTO TabEventos (Codigo, Assunto, Aviso_Data, Aviso_Hora, Execucao_Data, Execucao_Hora, "
                   "Executado, InibirMensagens, Viatura) VALUES (?, 'Revisão', ?, ?, '2024-03-20', '10:00', 'N', 'N', 'V1')"),
            {u(codigo), u(aviso), u(hora)});
    }
    // Writes a rights row for joao, keyed by the program's name followed by the window's. The
    // default value 0 refuses; another value, such as the 5 used below, writes a row that still
    // lets the user in.
    void recusa(const QString &janela, const QString &codigo = u("0001"), int valor = 0)
    {
        DbConnection cfg = config.open();
        sql(cfg, u("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES ('joao', ?, ?, ?)"),
            {codigo, MainMod::ProgramName + janela, valor});
    }
    // Triggers the action without going through the menu on screen. If the action is missing, the
    // fatal failure leaves only this helper and the test goes on with its next line.
    void clica(const char *controlo)
    {
        QAction *a = w->accao(u(controlo));
        ASSERT_TRUE(a) << controlo;
        a->trigger();
    }
    // Ticks falling inside the span are run on the way: minutos(4) with an interval of 2 raises
    // two alerts, not one. The product is taken in 64 bits because an int of milliseconds
    // overflows after 35791 minutes.
    void minutos(int n) { relogio->avanca(qint64(n) * 60000); }
};

// ---- The menu's gate

TEST_F(Principal, TheGateRefusesARowOfZeroAndAllowsNoRowOrAnyOtherValue)
{
    regista(u("frmTabMarcas"));
    regista(u("frmTabModelos"));
    regista(u("frmTabCores"));
    recusa(u("frmTabMarcas"));
    recusa(u("frmTabCores"), u("0001"), 5);
    abre();
    // Drops whatever the load said, so that the count below is of the three clicks alone.
    messages.clear();
    clica("mnuTabMarcas");
    clica("mnuTabModelos");
    clica("mnuTabCores");
    // Marcas has a row of 0 and is refused, Modelos has no row, Cores has a row of 5: two openings
    // and one refusal.
    EXPECT_EQ(abertas, QStringList({u("frmTabModelos"), u("frmTabCores")}));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, Menu::TextoAcessoNegado);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
}

TEST_F(Principal, RightsArePerCompany)
{
    regista(u("frmTabMarcas"));
    recusa(u("frmTabMarcas"), u("0002"));
    abre();
    messages.clear();
    clica("mnuTabMarcas");
    EXPECT_EQ(abertas, QStringList({u("frmTabMarcas")}));
    // The company changes under the open window. The same entry is now refused, so the gate is
    // asked at the click with the current company, not once at load.
    MainMod::CodEmpresa = u("0002");
    clica("mnuTabMarcas");
    EXPECT_EQ(abertas.size(), 1);
    EXPECT_EQ(messages.texts(), QStringList({Menu::TextoAcessoNegado}));
}

// The official images' window from the main window: the right to the window asked first, then the
// window shown modal.
TEST_F(Principal, TheOfficialImagesEntryAsksTheRightThenShowsItsWindowModal)
{
    frmImportaImagensOficiais::registaJanela();
    registadas << frmImportaImagensOficiais::Nome;
    QStringList mostradas;
    // A modal window holds clica until it closes. The zero timer is queued before the click, fires
    // in the modal window's own event loop, notes name and title and closes it; without it the
    // click would never return.
    auto olha = [&] {
        QTimer::singleShot(0, [&] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                mostradas << m->objectName() + u'=' + m->windowTitle();
                m->close();
            }
        });
    };
    recusa(frmImportaImagensOficiais::Nome);
    abre();
    messages.clear();
    olha();
    clica("mnuImportOfi");
    // No modal loop ran for the refused entry, so the queued timer fires here and finds nothing.
    // Left pending, it would fire during the second half of the test.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mostradas.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{Menu::TextoAcessoNegado});
    messages.clear();
    DbConnection cfg = config.open();
    // With the row gone there is no refusal, since a missing row allows.
    sql(cfg, u("DELETE FROM Acessos"));
    olha();
    clica("mnuImportOfi");
    EXPECT_EQ(mostradas, QStringList{u("frmImportaImagensOficiais=Importação dos Documentos Oficiais")});
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    Janelas::remove(frmImportaImagensOficiais::Nome);
    EXPECT_EQ(Menu::procura(u("mnuImportOfi"))->modo, Menu::Modo::Modal);
}

TEST_F(Principal, AnEntryWhoseWindowIsNotInThisVersionSaysSoByName)
{
    abre();
    messages.clear();
    clica("mnuTabFornecedores");
    clica("mnuImpMovAcidentes");
    // Neither window was registered. The notice is built from the menu entry, so the two texts
    // differ by the entry's name.
    EXPECT_EQ(messages.texts(), QStringList({Menu::TextoNaoDisponivel(*Menu::procura(u("mnuTabFornecedores"))),
                                             Menu::TextoNaoDisponivel(*Menu::procura(u("mnuImpMovAcidentes")))}));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Information);
}

TEST_F(Principal, WithoutTheConfigurationDatabaseGatedEntriesFailButInfoAndLockStillOpen)
{
    regista(u("frmTabMarcas"));
    regista(u("frmAbout"));
    regista(u("frmBloquear"));
    abre();
    messages.clear();
    // Spoilt only after the load, which needs the database; the gate's connection at the click is
    // the one that fails.
    MainMod::PWD = u("errada");
    messages.answerAlert(0); // the opener's offer to try again: declined
    clica("mnuTabMarcas");
    expectLigacaoFalhada(PickerConfig);
    messages.clear();
    // These two entries open without asking the rights, so they need no connection and leave no
    // message.
    clica("Informa");
    clica("mnuBloquearPrograma");
    EXPECT_EQ(abertas, QStringList({u("frmAbout"), u("frmBloquear")}));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Principal, AWindowAlreadyOpenComesToTheFrontAndNoSecondCopyOpens)
{
    // registaFilha does not pass through regista(), so the names are noted by hand for TearDown.
    registadas << u("frmTabMarcas") << u("frmTabModelos");
    int feitas = 0;
    // Gives a maker for the registry that counts how often it is asked for a window. The object
    // name tells the windows apart when the active one is checked.
    auto fabrica = [&](const char *nome) {
        return [&feitas, nome](QWidget *) {
            ++feitas;
            auto *x = new QWidget;
            x->setObjectName(u(nome));
            x->resize(300, 200);
            return x;
        };
    };
    abre();
    Janelas::registaFilha(u("frmTabMarcas"), fabrica("frmTabMarcas"));
    Janelas::registaFilha(u("frmTabModelos"), fabrica("frmTabModelos"));
    clica("mnuTabMarcas");
    clica("mnuTabModelos");
    ASSERT_EQ(feitas, 2);
    EXPECT_EQ(w->area()->activeSubWindow()->widget()->objectName(), u("frmTabModelos"));
    // Modelos is in front at this point. The click must raise the existing Marcas, so the maker's
    // count stays at 2.
    clica("mnuTabMarcas");
    EXPECT_EQ(feitas, 2);
    EXPECT_EQ(w->area()->activeSubWindow()->widget()->objectName(), u("frmTabMarcas"));
    // The background and the two windows: no copy.
    EXPECT_EQ(w->area()->subWindowList().size(), 3);
    // Closed, it is made afresh at the next opening.
    w->area()->activeSubWindow()->close();
    // The closed window is deleted by a posted event; sending those events now lets the registry
    // see it gone before the next click.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clica("mnuTabMarcas");
    EXPECT_EQ(feitas, 3);
}

TEST_F(Principal, ShortcutsOpenTheirEntriesAndTheHiddenPasswordEntryTakesNone)
{
    regista(u("frmTabViaturas"));
    regista(u("frmAlteraPassword"));
    regista(u("frmBloquear"));
    abre();
    // Shortcuts reach the window only while it is active, so the keys must wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    messages.clear();
    QTest::keyClick(w.get(), Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(w.get(), Qt::Key_B, Qt::ControlModifier);
    // Three keys, two openings: Ctrl+P belongs to the hidden password entry, and Qt does not fire
    // the shortcut of an invisible action.
    EXPECT_EQ(abertas, QStringList({u("frmTabViaturas"), u("frmBloquear")}));
    EXPECT_FALSE(w->accao(u("mnuAlterarPassword"))->isVisible());
}

TEST_F(Principal, TheUpgradeEntryIsOnlyForAdministratorsAndTheVehicleDataMenuIsHidden)
{
    abre();
    EXPECT_FALSE(w->accao(u("ActualizaDBase"))->isVisible());
    EXPECT_FALSE(w->menu(u("MenuFichaViatura"))->menuAction()->isVisible());
    // The administrator right is given between two windows, so the second one shows it from its
    // own load.
    w.reset();
    DbConnection cfg = config.open();
    state.grantAdministrator(cfg);
    abre();
    EXPECT_TRUE(w->accao(u("ActualizaDBase"))->isVisible());
}

TEST_F(Principal, ConsultarEventosRaisesTheDueAlertsAndSaysNothingWhenNoneIsDue)
{
    abre();
    avisos.clear();
    messages.clear();
    clica("mnuConsultaEventos");
    EXPECT_TRUE(avisos.isEmpty());
    evento("E1", "2024-03-07", "08:00");
    clica("mnuConsultaEventos");
    // The opener gets the clock's present moment, 09:00, not the 08:00 at which the alert fell
    // due.
    EXPECT_EQ(avisos, QStringList({u("2024-03-07 09:00")}));
    EXPECT_TRUE(messages.entries.isEmpty());
    // Asked from the menu, a refusal is told to the user. The load and the timer stay silent with
    // the same row.
    recusa(JanelaAvisos);
    clica("mnuConsultaEventos");
    EXPECT_EQ(avisos.size(), 1);
    EXPECT_EQ(messages.texts(), QStringList({Menu::TextoAcessoNegado}));
}

// ---- Load and timers

TEST_F(Principal, LoadShowsTheCompanyAndUserAndTheClockFillsItsPanelsAfterOneSecond)
{
    abre();
    EXPECT_EQ(w->windowTitle(), u("WMarvolen"));
    EXPECT_EQ(w->pnlEmpresa->text(), u("Transportes do Norte, Lda"));
    EXPECT_EQ(w->pnlUtilizador->text(), u("joao"));
    EXPECT_EQ(MainMod::DescEmpresa, u("Transportes do Norte, Lda"));
    EXPECT_TRUE(w->pnlData->text().isEmpty());
    EXPECT_TRUE(w->pnlCodEmpresa->text().isEmpty());
    // One millisecond short of the first tick the panels are still empty; the next millisecond
    // completes the second and fills them.
    relogio->avanca(999);
    EXPECT_TRUE(w->pnlData->text().isEmpty());
    relogio->avanca(1);
    EXPECT_EQ(w->pnlData->text(), u("07-03-2024"));
    EXPECT_EQ(w->pnlCodEmpresa->text(), u("Cód. Emp. 0001"));
    EXPECT_EQ(lembretes, QList<int>({0}));
    EXPECT_EQ(MainMod::EventosMinutos, 2);
}

TEST_F(Principal, LoadOpensTheParametersWindowOnlyWhenTheCompanyHasNoParameterRow)
{
    regista(u("frmParamGeral"));
    abre();
    EXPECT_TRUE(abertas.isEmpty());
    w.reset();
    sql(emp, u("DELETE FROM ParamGeral"));
    abre();
    EXPECT_EQ(abertas, QStringList{u("frmParamGeral")});
}

TEST_F(Principal, AlertsComeAtLoadThenEveryNthAllowedTick)
{
    evento("E1", "2024-03-07", "08:00");
    abre();
    EXPECT_EQ(avisos, QStringList({u("2024-03-07 09:00")}));
    // The first tick takes the counter to 1. The second reaches the interval of 2, raises the
    // alert at 09:02 and puts it back to 0. Four more minutes give two more alerts, four in all
    // with the one at load. The event is still not carried out, so it stays due throughout.
    minutos(1);
    EXPECT_EQ(avisos.size(), 1);
    EXPECT_EQ(MainMod::ContadorEventos, 1);
    minutos(1);
    EXPECT_EQ(avisos, QStringList({u("2024-03-07 09:00"), u("2024-03-07 09:02")}));
    EXPECT_EQ(MainMod::ContadorEventos, 0);
    minutos(4);
    EXPECT_EQ(avisos.size(), 4);
    // An interval of 0: every tick.
    MainMod::EventosMinutos = 0;
    minutos(3);
    EXPECT_EQ(avisos.size(), 7);
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Principal, WithoutTheAlertRightNoAlertAtLoadOrFromTheTimerAndTheCounterStays)
{
    evento("E1", "2024-03-07", "08:00");
    recusa(JanelaAvisos);
    // One short of the interval of 2, so the first allowed tick would raise an alert. Ten refused
    // ticks leave it at 1: a refused tick is not counted.
    MainMod::ContadorEventos = 1;
    abre();
    minutos(10);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(MainMod::ContadorEventos, 1);
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Principal, AnUnreadableAlertRightIsToldOnceNotTakenForNoRight)
{
    evento("E1", "2024-03-07", "08:00");
    MainMod::EventosMinutos = 1;
    DbConnection cfg = config.open();
    // The server can still be reached but the rights query fails with PostgreSQL's 42P01,
    // undefined table. That must be told as an error and not pass for a silent refusal.
    sql(cfg, u("ALTER TABLE Acessos RENAME TO AcessosFora"));
    abre();
    EXPECT_TRUE(avisos.isEmpty());
    ASSERT_EQ(messages.entries.size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(messages.entries[0].text.contains(u("42P01"))) << messages.entries[0].text.toStdString();
    minutos(5); // the timer finds the same failure: already told
    EXPECT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(avisos.isEmpty());
    sql(cfg, u("ALTER TABLE AcessosFora RENAME TO Acessos"));
    // At the interval of 2 read from ParamGeral, two ticks make one alert. The recovery itself
    // brings no message.
    minutos(2);
    EXPECT_EQ(avisos.size(), 1);
    EXPECT_EQ(messages.entries.size(), 1);
}

// The alert window stays open five minutes (a nested event loop): the events timer does not
// open a second one on top of it.
TEST_F(Principal, AnAlertStillOpenIsNotStackedByTheNextTicks)
{
    evento("E1", "2024-03-07", "08:00");
    MainMod::EventosMinutos = 1;
    abre();
    avisos.clear();
    // Set again after the load, which takes the interval from ParamGeral and so put 2 in its
    // place.
    MainMod::EventosMinutos = 1;
    int dentro = 0, maximo = 0;
    duranteAviso = [&] {
        ++dentro;
        maximo = std::max(maximo, dentro);
        // The first opening moves the clock five minutes before it returns, as a nested event loop
        // would. Later openings leave the clock alone.
        if (avisos.size() == 1) minutos(5);
        --dentro;
    };
    minutos(1);
    EXPECT_EQ(avisos.size(), 1);
    EXPECT_EQ(maximo, 1);
    // The five ticks that fell while the alert was open were skipped, not saved up; the next
    // minute raises just one more.
    EXPECT_EQ(w->tmrEventos.ignorados(), 5);
    minutos(1);
    EXPECT_EQ(avisos.size(), 2);
}

TEST_F(Principal, AnAlertWindowThatFailsIsToldOnceNotAtEveryTick)
{
    evento("E1", "2024-03-07", "08:00");
    MainMod::EventosMinutos = 0;
    abre();
    messages.clear();
    falhaAviso = Error{ErrorBox::ErroInterno, u("A janela de avisos não está disponível")};
    // Several ticks fail in these five minutes, yet one message is left.
    minutos(5);
    ASSERT_EQ(messages.entries.size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.entries[0].text.contains(u("A janela de avisos não está disponível")));
    // Once it opens again, a later failure is told again.
    falhaAviso.reset();
    minutos(1);
    falhaAviso = Error{ErrorBox::ErroInterno, u("A janela de avisos não está disponível")};
    minutos(2);
    EXPECT_EQ(messages.entries.size(), 2);
}

TEST_F(Principal, ALostServerIsToldOnceUntilATickReachesItAgain)
{
    abre();
    messages.clear();
    const QString password = MainMod::PWD;
    MainMod::PWD = u("errada");
    // The timers share one notice of a lost server, so their repeated failures over five minutes
    // add up to a single message.
    minutos(5); // every timer fails: events, fleet cards, version watch
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(messages.entries[0].text.contains(u("password authentication failed"))) << messages.entries[0].text.toStdString();
    MainMod::PWD = password;
    // A tick that reaches the server says nothing, but it makes the next loss count as new: the
    // wrong password below brings the second message.
    minutos(1);
    EXPECT_EQ(messages.entries.size(), 1);
    MainMod::PWD = u("errada");
    minutos(3);
    EXPECT_EQ(messages.entries.size(), 2);
}

TEST_F(Principal, TheFleetCardTimerHandsEachSuppliersFolderInCodeOrder)
{
    // Inserted out of code order, with an empty folder and a NULL one. Only 0001 and 0003 are
    // handed over, in that order.
    sql(emp, u("INSERT INTO TabFornecedores (Codigo, Descricao, CaminhoFrota) VALUES "
               "('0003', 'Repsol', '/srv/frota/repsol'), ('0001', 'Galp', '/srv/frota/galp'), "
               "('0002', 'BP', ''), ('0004', 'Cepsa', NULL)"));
    abre();
    minutos(1);
    EXPECT_EQ(importadas, QStringList({u("0001=/srv/frota/galp"), u("0003=/srv/frota/repsol")}));
    // The folders are handed over again at every minute, so two runs of two make four.
    minutos(1);
    EXPECT_EQ(importadas.size(), 4);
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Principal, ADatabaseUpgradedByANewerProgramEndsItWithinThirtySeconds)
{
    abre();
    w->showMinimized();
    // With the stamp unchanged the version watch does nothing, which shows that the ending below
    // comes from the new stamp.
    minutos(1);
    EXPECT_EQ(actualizacoes, 0);
    sql(emp, u("UPDATE Actualiza SET Versao = '999999999999'"));
    messages.clear();
    try {
        // The exit handler throws out of the timer's tick and through this call. Reaching the line
        // after it means the program was not ended.
        relogio->avanca(30000);
        FAIL() << "the program went on";
    } catch (const ProgramaTerminou &t) {
        EXPECT_EQ(t.codigo, 0);
    }
    EXPECT_EQ(messages.texts(), QStringList({frmPrincipal::TextoVersaoSuperior}));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(actualizacoes, 1);
    // The minimised window was restored, so the message does not belong to a window the user
    // cannot see.
    EXPECT_FALSE(w->isMinimized());
}

// ---- Log Off and closing

TEST_F(Principal, LogOffGoesBackToTheCompanySelectionAfterTheExitReminder)
{
    regista(u("frmSelEmpresas"));
    abre();
    clica("LogOff");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(abertas, QStringList({u("frmSelEmpresas")}));
    EXPECT_EQ(lembretes, QList<int>({0, 1}));
    // Log Off hides the window without destroying it, so its timers have to be stopped; otherwise
    // they would go on raising alerts behind the company selection.
    EXPECT_FALSE(w->tmrEventos.activo());
    EXPECT_FALSE(w->tmrHora.activo());
}

// The program's reminder: the backup window at entry and at exit, shown and logged only when the
// schedule names the user for that moment.
TEST_F(Principal, TheBackupReminderComesAtEntryAndExitOnlyWhenDue)
{
    App::registaJanelas();
    registadas << u("WMenu") << u("frmPrincipal") << u("frmAbout") << u("frmBloquear") << u("frmAlteraPassword");
    // Registered after the program's own windows, so that the recorder is the one in force for
    // this name.
    regista(u("frmSelEmpresas"));
    QList<int> vistas;
    // Takes the place of showing the window and notes the tab it would open on.
    frmSegurancas::mostra = [&](frmSegurancas *f) { vistas << f->SSTab1->currentIndex(); };
    DbConnection cfg = config.open();
    const auto lembretesRegistados = [&] {
        return TestDb::column(cfg, u("SELECT Utilizador || '|' || Destino FROM LogSegurancas WHERE Accao = 0 ORDER BY NumRegisto"));
    };
    // At exit only, from 09:00: nothing at entry, the window and its row at exit.
    sql(cfg, u("INSERT INTO SegurancasConfigura (Utilizadores, Entrada_Saida, Dia_Semana, Hora) VALUES ('ana;JOAO;', 1, 0, '09:00')"));
    abre();
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_TRUE(lembretesRegistados().isEmpty());
    clica("LogOff");
    EXPECT_EQ(vistas, QList<int>{2});
    EXPECT_EQ(lembretesRegistados(), QStringList{u("joao|Aviso p/ empresa 0001")});
    // At entry for someone else: nothing, and no row.
    sql(cfg, u("UPDATE SegurancasConfigura SET Entrada_Saida = 0, Utilizadores = 'joaox;'"));
    w.reset();
    abre();
    EXPECT_EQ(vistas, QList<int>{2});
    EXPECT_EQ(lembretesRegistados().size(), 1);
    // The hook refers to a local list of this test and must not outlive it.
    frmSegurancas::mostra = {};
}

TEST_F(Principal, LogOffOfAProgramStartedWithALoginEndsItWithoutTheReminder)
{
    regista(u("frmSelEmpresas"));
    regista(u("frmTabViaturas"));
    // Set before the load. With it, Log Off ends the program where it would otherwise go back to
    // the company selection.
    MainMod::LoginArgumento = u("joao");
    abre();
    auto *viaturas = new QWidget(w.get(), Qt::Window);
    viaturas->setObjectName(u("frmTabViaturas")); // would refuse the close: Log Off does not ask
    try {
        // Called directly, so the exit handler's exception comes straight to this try.
        w->LogOff_Click();
        FAIL() << "the program went on";
    } catch (const ProgramaTerminou &t) {
        EXPECT_EQ(t.codigo, 0);
    }
    // The entry reminder alone; closing the same program, in the next test, does add the exit one.
    EXPECT_EQ(lembretes, QList<int>({0}));
    EXPECT_TRUE(abertas.isEmpty());
}

TEST_F(Principal, ClosingAProgramStartedWithALoginShowsTheReminderThenEndsIt)
{
    regista(u("frmSelEmpresas"));
    MainMod::LoginArgumento = u("joao");
    abre();
    // The reminder is recorded before the exit handler throws, and the company selection is not
    // opened.
    EXPECT_THROW(w->QueryUnload(), ProgramaTerminou);
    EXPECT_EQ(lembretes, QList<int>({0, 1}));
    EXPECT_TRUE(abertas.isEmpty());
}

TEST_F(Principal, WhileTheVehicleListIsOpenTheWindowRefusesToClose)
{
    regista(u("frmSelEmpresas"));
    abre();
    auto *viaturas = new QWidget;
    // The open vehicle list is recognised by this object name; a plain widget is enough to stand
    // for it.
    viaturas->setObjectName(u("frmTabViaturas"));
    QMdiSubWindow *sub = w->area()->addSubWindow(viaturas);
    sub->show();
    messages.clear();
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(sub->isVisible());
    // The exit reminder comes before the check for the vehicle list, so it has been shown even
    // though the close is then refused.
    EXPECT_EQ(lembretes, QList<int>({0, 1}));
    EXPECT_EQ(messages.texts(), QStringList({frmPrincipal::TextoFecheViaturas}));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Information);
    EXPECT_TRUE(abertas.isEmpty());
    // After a refused close the program goes on, so its timers must still run.
    EXPECT_TRUE(w->tmrEventos.activo());
}

TEST_F(Principal, UpgradeAnsweredNoChangesNothing)
{
    DbConnection cfg = config.open();
    state.grantAdministrator(cfg);
    abre();
    messages.clear();
    // Answers count from 1 in the order of the options: 1 is "Não", and 0 picks neither. Both
    // leave just the question, with no end-of-upgrade message.
    for (int resposta : {1, 0}) {
        messages.answerAlert(resposta);
        clica("ActualizaDBase");
    }
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[0].title, frmPrincipal::PerguntaActualiza);
    EXPECT_EQ(messages.entries[0].options, QStringList({u("Não"), u("Sim")}));
}

// "Sim": the company's database, then the configuration database; a blocked company is blocked again.
TEST_F(Principal, UpgradeOfABlockedCompanyLeavesItBlocked)
{
    DbConnection cfg = config.open();
    state.grantAdministrator(cfg);
    cfg.close();
    abre();
    // Written before the block, since a read-only database would refuse the update.
    sql(emp, u("UPDATE Actualiza SET Versao = '000000000001'")); // an older program's stamp
    ASSERT_TRUE(Sql.SetReadOnly(empresa.name(), true).ok());
    messages.clear();
    messages.answerAlert(2);
    clica("ActualizaDBase");
    EXPECT_EQ(messages.texts(), QStringList({frmPrincipal::PerguntaActualiza, u("Fim de Actualização")}));
    EXPECT_EQ(messages.entries.last().icon, Msg::Icon::Information);
    DbConnection c = empresa.open();
    // Blocked again, while the stamp below is the program's own: the upgrade had to lift the
    // block, write and restore it.
    EXPECT_TRUE(Sql.CheckForReadOnly(c, empresa.name()));
    EXPECT_EQ(TestDb::scalar(c, u("SELECT Versao FROM Actualiza")), MainMod::TextoVersao());
    // The block is lifted so that the database can be written to again after this test.
    ASSERT_TRUE(Sql.SetReadOnly(empresa.name(), false).ok());
}

// The master tables through the program's registrations: each entry opens its browse window once,
// a child at the area's top left.
TEST_F(Principal, TheTablesEntriesOpenTheirBrowseWindowsOnce)
{
    App::registaJanelas();
    registadas << u("WMenu") << u("frmPrincipal") << u("frmAbout") << u("frmBloquear") << u("frmAlteraPassword");
    // The table windows come from the program's registrations, so their names are added here for
    // TearDown.
    for (const Tabelas::Descricao &d : Tabelas::descricoes()) registadas << d.janela;
    abre();
    messages.clear();
    QMdiArea *area = w->findChild<QMdiArea *>();
    ASSERT_NE(area, nullptr);
    for (const Tabelas::Descricao &d : Tabelas::descricoes()) {
        // Clicked twice on purpose: the second click must find the window of the first.
        clica(d.menu.toLatin1().constData());
        clica(d.menu.toLatin1().constData());
        auto *f = qobject_cast<frmTabela *>(Janelas::aberta(d.janela));
        ASSERT_NE(f, nullptr) << d.janela.toStdString();
        // The addresses are compared, so the window has to keep a reference to the entry in the
        // list; an equal copy would fail.
        EXPECT_EQ(&f->descricao(), &d);
        EXPECT_EQ(f->windowTitle(), d.legenda);
        auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->pos(), QPoint(0, 0));
    }
    int tabelas = 0;
    // The background is also a subwindow of the area but not a frmTabela, so the cast leaves it
    // out of the count.
    for (QMdiSubWindow *sub : area->subWindowList()) tabelas += qobject_cast<frmTabela *>(sub->widget()) != nullptr;
    EXPECT_EQ(tabelas, Tabelas::descricoes().size()) << "one window per table";
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    area->closeAllSubWindows();
}

// A new stock entry goes to the supplier-ledger posting the program installs: without a link to the
// business-management product it opens nothing and tells that the entry, saved all the same, was not
// posted.
TEST_F(Principal, ANewStockEntryIsHandedToTheSupplierLedgerPosting)
{
    App::registaJanelas();
    registadas << u("WMenu") << u("frmPrincipal") << u("frmAbout") << u("frmBloquear") << u("frmAlteraPassword")
               << frmMovProdutoIntegraMovFornece::Nome;
    // Setting an empty function hands back the one installed by the registrations, which the test
    // can then call without opening the stock window.
    const frmMovProdutoIns::Integra instalada = frmMovProdutoIns::defineIntegracao({});
    ASSERT_TRUE(instalada);
    messages.clear();
    instalada(nullptr, {u("00001"), u("15-01-2024"), Money::fromInt(100), Money::fromInt(23), QString(), u("E+")});
    ASSERT_EQ(messages.entries.size(), 1) << messages.texts().join(u'|').toStdString();
    // Only the start is compared: a carriage return and the reason follow the fixed text.
    EXPECT_TRUE(messages.entries[0].text.startsWith(frmMovProdutoIntegraMovFornece::TextoNaoIntegrado + u'\r'))
        << messages.entries[0].text.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The lock screen through the program's registrations: no gate, modal; its "&Fechar" closes the main
// window (back to the company selection) before it lets go.
TEST_F(Principal, TheLockScreenOpensWithoutTheGateAndFecharClosesTheMainWindow)
{
    App::registaJanelas();
    registadas << u("WMenu") << u("frmPrincipal") << u("frmAbout") << u("frmBloquear") << u("frmAlteraPassword");
    regista(u("frmSelEmpresas"));
    regista(u("frmLogin"));
    // A row that would refuse a gated window; the lock screen must open in spite of it.
    recusa(u("frmBloquear"));
    abre();
    messages.clear();
    QString servidor, login;
    bool modal = false;
    // Queued before the click because the lock screen is modal and clica returns only once it
    // closes. The values are copied out here, while the window exists, and checked afterwards.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<frmBloquear *>(QApplication::activeModalWidget());
        if (!f) return;
        modal = f->isModal();
        servidor = f->txtServer->text();
        login = f->txtLogin->text();
        f->cmdCancelar->click();
    });
    clica("mnuBloquearPrograma");
    EXPECT_TRUE(modal);
    EXPECT_EQ(servidor, MainMod::Servidor);
    EXPECT_FALSE(servidor.isEmpty());
    EXPECT_EQ(login, u("joao"));
    EXPECT_FALSE(w->isVisible());
    // The order matters: the main window closes to the company selection first, then the login
    // window opens.
    EXPECT_EQ(abertas, QStringList({u("frmSelEmpresas"), u("frmLogin")}));
    EXPECT_TRUE(messages.entries.isEmpty());
}

// ---- The background

TEST_F(Principal, TheBackgroundNeverComesInFrontOfAWorkingWindow)
{
    abre();
    auto *trabalho = new QWidget;
    trabalho->setObjectName(u("frmTrabalho"));
    QMdiSubWindow *sub = w->area()->addSubWindow(trabalho);
    sub->resize(300, 200);
    sub->show();
    frmImagemNova *fundo = w->fundo();
    ASSERT_TRUE(fundo);
    // In stacking order the last subwindow is the topmost.
    auto naFrente = [&] { return w->area()->subWindowList(QMdiArea::StackingOrder).last(); };
    EXPECT_EQ(naFrente(), sub);
    // The background is made active from code, then by a click on its picture. Events are
    // processed each time before the check, so that a restacking left in the queue has taken
    // place.
    w->area()->setActiveSubWindow(fundo->subJanela());
    QCoreApplication::processEvents();
    EXPECT_EQ(naFrente(), sub);
    QTest::mouseClick(fundo->imgImagem, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(naFrente(), sub);
    EXPECT_TRUE(fundo->imgImagem->isVisible());
    EXPECT_EQ(fundo->palette().color(QPalette::Window), QColor(Qt::black));
}

// The main window's frame opens at the top left of the available screen, title bar and close box
// inside it, and a window larger than that area is made to fit.
TEST_F(Principal, TheWindowOpensWhollyInsideTheAvailableScreen)
{
    abre();
    const QRect area = w->screen()->availableGeometry();
    EXPECT_EQ(w->frameGeometry().topLeft(), area.topLeft());
    // Off the top left corner and larger than the screen at once, so that both position and size
    // need correcting. The checks use the frame, which includes the title bar and borders that
    // resize() leaves out.
    w->move(area.left() - 50, area.top() - 40);
    w->resize(area.width() + 300, area.height() + 200);
    w->colocaNoEcra();
    EXPECT_EQ(w->frameGeometry().topLeft(), area.topLeft());
    EXPECT_LE(w->frameGeometry().width(), area.width());
    EXPECT_LE(w->frameGeometry().height(), area.height());
}

// Alt+I in a child window with an "&Imprimir" (the stock map "Mapa de Inventário" is one) presses
// that button, not the main menu's "&Info..."; with no such button in reach, the menu takes it.
TEST_F(Principal, AltAndALetterPressTheActiveChildsButtonBeforeTheMainMenusEntry)
{
    regista(u("frmAbout"));
    abre();
    auto *filha = new QWidget;
    auto *txt = new QLineEdit(filha);
    auto *imprimir = new QPushButton(u("&Imprimir"), filha);
    imprimir->move(0, 40);
    int premido = 0;
    QObject::connect(imprimir, &QPushButton::clicked, [&] { ++premido; });
    QMdiSubWindow *sub = w->area()->addSubWindow(filha);
    sub->show();
    w->area()->setActiveSubWindow(sub);
    // The key goes to the text field, as it would for a user typing in the child window.
    txt->setFocus();
    QTest::keyClick(txt, Qt::Key_I, Qt::AltModifier);
    // The click may come after the key event has been handled, so it is waited for. The events
    // processed next would reveal a second press.
    EXPECT_TRUE(TestWait::until([&] { return premido > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(premido, 1);
    EXPECT_TRUE(abertas.isEmpty()) << abertas.join(u", ").toStdString();
    EXPECT_TRUE(txt->text().isEmpty());

    // A disabled button cannot take the letter, so the same key now reaches the menu and opens
    // frmAbout.
    imprimir->setEnabled(false);
    QTest::keyClick(txt, Qt::Key_I, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(premido, 1);
    EXPECT_EQ(abertas, QStringList{u("frmAbout")});
    // Deletes the child too, while the counter its button's lambda refers to is still alive.
    delete sub;
}

// A place saved half above the screen (its middle still on it) comes back with the title bar in
// reach, and so does one beyond the right and bottom edges.
TEST_F(Principal, ASavedPlaceAboveTheScreenOpensWithTheTitleBarInReach)
{
    abre();
    const QRect area = w->screen()->availableGeometry();
    // With a size of 760 by 480, the first place has its middle at 60 right of and 39 below the
    // screen's corner, so it is on screen while the title bar is 201 above it. The second starts
    // inside but runs past the right and bottom edges.
    for (const QPoint fora : {QPoint(area.left() - 320, area.top() - 201), QPoint(area.right() - 200, area.bottom() - 150)}) {
        w->showNormal();
        w->setGeometry(QRect(fora, QSize(760, 480)));
        EDiv.SaveWindowPos(w.get());
        w.reset();
        // The load puts the saved place back over the size that abre() gave the window, so the
        // saved one is what is measured.
        abre();
        const QRect f = w->frameGeometry();
        EXPECT_TRUE(area.contains(f)) << f.x() << ',' << f.y() << ' ' << f.width() << 'x' << f.height();
        // Its size kept, as far as twips round it.
        EXPECT_NEAR(f.width(), 760, 5);
        EXPECT_NEAR(f.height(), 480, 5);
    }
}

// The background follows every resize; the main window does not shrink below 11000 by 7000 twips.
TEST_F(Principal, TheBackgroundFollowsTheMainWindowsSize)
{
    abre();
    frmImagemNova *fundo = w->fundo();
    w->resize(1200, 900);
    QCoreApplication::processEvents();
    // The expected size comes from the same calculation in twips, converted with this window's own
    // scale, so the test holds at other screen resolutions.
    const frmImagemNova::Ajuste a = frmImagemNova::calcula(Twips::dePixelsX(1200, w.get()), Twips::dePixelsY(900, w.get()));
    EXPECT_EQ(fundo->subJanela()->size(), QSize(Twips::paraPixelsX(a.janela.width(), w.get()),
                                                Twips::paraPixelsY(a.janela.height(), w.get())));
    EXPECT_EQ(fundo->imgImagem->width(), Twips::paraPixelsX(frmImagemNova::LarguraGrande, w.get()));
    // Far below the minimum: the window stops at 11000 by 7000 twips and the background changes to
    // its small picture.
    w->resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(Twips::paraPixelsX(11000, w.get()), Twips::paraPixelsY(7000, w.get())));
    EXPECT_EQ(fundo->imgImagem->width(), Twips::paraPixelsX(frmImagemNova::LarguraPequena, w.get()));
}

// The picture the README shows: the main window with the Tabelas menu open.
TEST_F(Principal, AMenuOpenOnTheMainWindowLooksRight)
{
    abre();
    w->resize(1100, 720);
    // Lets the clock tick once, so that the date and company panels are filled in the picture.
    relogio->avanca(1000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QMenu *m = w->menu(u("Tabelas"));
    w->menuBar()->setActiveAction(m->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
    EXPECT_TRUE(m->isVisible());
    QCoreApplication::processEvents();
    const QString pasta = qEnvironmentVariable("MARVOLEN_SHOTS");
    // The checks above run every time; the picture is written only when the variable names a
    // folder.
    if (pasta.isEmpty()) return;
    QImage img = w->grab().toImage();
    QPainter p(&img);
    // The open menu is a window of its own and is missing from the main window's grab, so it is
    // painted on at its place, converted from screen coordinates.
    p.drawPixmap(w->mapFromGlobal(m->mapToGlobal(QPoint(0, 0))), m->grab());
    p.end();
    EXPECT_TRUE(img.save(pasta + u("/main-window.png")));
}

} // namespace

} // namespace FicheiroMainWindowTest

