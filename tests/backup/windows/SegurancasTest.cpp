// The backup window as a working user on the test server: the reminder only when due (and its
// log row), each mode's tab, the schedule tab's hour box and its save, and the make-a-backup-now
// tab without a company.
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Golden.h"
#include "support/SaidaGuardada.h"
#include "support/Text.h"
#include "print/PrintTestUtil.h"

#include "backup/windows/frmSegurancas.h"
#include "common/controls/Edatas.h"
#include "common/controls/SelOpta.h"
#include "print/Saida.h"
#include "core/Clock.h"
#include "core/MainMod.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The message that closes a successful save. Its absence from the list of messages tells that
// nothing was saved.
const QString Configuracao = u("Configurações Gravadas!");

// Each window shown passes through the mostra hook, which counts it, notes its tab and then runs
// the test's accao. Tests set up the schedule row first, call ShowFormSegurancas, and then read
// the log or the row back from the configuration database.
class Segurancas : public TestSessao::ComEmpresa {
protected:
    int vistas = 0;
    // The tab on which the window opened, or -1 while none has been shown. It is read before accao
    // runs, so a test that changes tabs does not alter it.
    int separador = -1;
    std::function<void(frmSegurancas *)> accao;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        frmSegurancas::mostra = [this](frmSegurancas *f) {
            ++vistas;
            separador = f->SSTab1->currentIndex();
            if (accao) accao(f);
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture and must be gone before the session is taken down.
        frmSegurancas::mostra = {};
        ComEmpresa::TearDown();
    }
    // Leaves exactly one schedule row, whatever was there before. momento is 0 for entry, 1 for
    // exit and -1 for both; diaSemana is 0 for daily and 1 for chosen weekdays. Friday is the one
    // weekday ticked. The logins are a list in which each name ends with a semicolon.
    void horario(const QString &utilizadores, int momento, const QString &hora, int diaSemana = 0)
    {
        config.exec({u("DELETE FROM SegurancasConfigura"),
                     QStringLiteral("INSERT INTO SegurancasConfigura (Utilizadores, Entrada_Saida, Dia_Semana, Hora, Segunda, Terca, Quarta, "
                                    "Quinta, Sexta, Sabado, Domingo) VALUES ('%1', %2, %3, '%4', 0, 0, 0, 0, 1, 0, 0)")
                         .arg(utilizadores)
                         .arg(momento)
                         .arg(diaSemana)
                         .arg(hora)});
    }
    // One text for each log row in order of registration: user, action, destination and success.
    QStringList avisos() { return config.column(u("SELECT Utilizador || '|' || Accao || '|' || Destino || '|' || Sucesso FROM LogSegurancas ORDER BY NumRegisto")); }
    // The seven weekday flags run together from Monday to Sunday, so "0000100" is Friday alone.
    // Rows are joined with " / ", so a save that added a second row instead of replacing the first
    // would show; with no row the text is empty.
    QString linha() { return config.column(u("SELECT Entrada_Saida || '|' || Utilizadores || '|' || Dia_Semana || '|' || Hora || '|' || "
                                             "Segunda || Terca || Quarta || Quinta || Sexta || Sabado || Domingo "
                                             "FROM SegurancasConfigura ORDER BY NumRegisto")).join(u(" / ")); }
};

TEST_F(Segurancas, TheReminderShowsAndLogsOnlyWhenDue)
{
    // A Friday, at the very hour of the schedules below that have one.
    const QDateTime sexta(QDate(2026, 12, 18), QTime(9, 0));
    // momento is what the caller asks for, entradaSaida what the row stores. The schedule is due
    // when the two agree or the row holds -1, the hour has come (09:00 is due, 08:59 is not) and
    // the login is in the list. The first case stores the login in capitals and still matches; the
    // last puts an "x" before it and must not, so names are compared whole.
    const struct {
        const char *caso;
        QString utilizadores;
        int momento, entradaSaida;
        QString hora;
        QDateTime agora;
        bool devido;
    } casos[] = {
        {"entry, at the hour", login.nome.toUpper() + u(";"), 0, 0, u("09:00"), sexta, true},
        {"entry, a minute early", login.nome + u(";"), 0, 0, u("09:00"), sexta.addSecs(-60), false},
        {"exit of an entry schedule", login.nome + u(";"), 1, 0, u(""), sexta, false},
        {"exit, both", login.nome + u(";"), 1, -1, u(""), sexta, true},
        {"someone else", u("x") + login.nome + u(";"), 0, 0, u(""), sexta, false},
    };
    // The log is not emptied between cases, so its expected size grows by one with each reminder
    // that is due.
    int esperados = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        horario(c.utilizadores, c.entradaSaida, c.hora);
        // Holds the program's clock at the case's moment until the end of this turn of the loop.
        Clock::Fixed relogio(c.agora);
        // vistas also runs on from case to case, so the difference tells whether this call showed
        // a window.
        const int antes = vistas;
        frmSegurancas::ShowFormSegurancas(3, CodEmpresa, c.momento);
        EXPECT_EQ(vistas - antes, c.devido ? 1 : 0);
        if (c.devido) {
            ++esperados;
            EXPECT_EQ(separador, 2);
        }
        EXPECT_EQ(avisos().size(), esperados);
        // Whether or not the reminder was due, no window may remain once the call returns.
        EXPECT_EQ(frmSegurancas::existente(), nullptr);
    }
    // A reminder is logged as action 0, with the company in the destination and -1 as success,
    // which sets it apart from backups and restores that ended well (1) or badly (0).
    EXPECT_EQ(avisos().value(0), login.nome + u("|0|Aviso p/ empresa 0001|-1"));
    // No row: never due.
    config.exec({u("DELETE FROM SegurancasConfigura")});
    frmSegurancas::ShowFormSegurancas(3, CodEmpresa, 0);
    EXPECT_EQ(avisos().size(), esperados);
}

TEST_F(Segurancas, TheReminderOffersOnlyItsTabWithTheReminderText)
{
    // Daily and without an hour, this schedule is due at any moment, so the test needs no fixed
    // clock.
    horario(login.nome + u(";"), 0, u(""));
    accao = [](frmSegurancas *f) {
        f->show();
        EXPECT_FALSE(f->SSTab1->isTabEnabled(0));
        EXPECT_FALSE(f->SSTab1->isTabEnabled(1));
        EXPECT_TRUE(f->fraPag[2]->isEnabled());
        // The reminder text comes before the usual advice. Opened in another mode, the same label
        // holds the advice alone, as the next test checks.
        EXPECT_EQ(f->lblMsg->text(), frmSegurancas::Lembrete + u("\n") + frmSegurancas::Conselho);
        TestShots::guarda(f, u("frmSegurancas_lembrete"));
    };
    frmSegurancas::ShowFormSegurancas(3, CodEmpresa, 0);
    EXPECT_EQ(vistas, 1);
}

TEST_F(Segurancas, EachModeOpensOnItsTabAndWithoutACompanyNothingIsMade)
{
    tornaAdministrador(); // the selection's menu is the administrators'
    // Mode 1 opens on tab 0 and mode 2 on tab 1. The loop leaves at 3 without calling anything, as
    // that mode shows its window only when a reminder is due.
    for (int modo : {1, 2, 3 + 0}) {
        if (modo == 3) break;
        frmSegurancas::ShowFormSegurancas(modo, CodEmpresa, 0);
        EXPECT_EQ(separador, modo - 1);
    }
    // Set after the loop, so the two showings above were counted without being acted on.
    accao = [](frmSegurancas *f) {
        f->show();
        f->SSTab1->setCurrentIndex(2);
        EXPECT_FALSE(f->fraPag[0]->isEnabled());
        EXPECT_TRUE(f->fraPag[2]->isEnabled());
        EXPECT_EQ(f->lblMsg->text(), frmSegurancas::Conselho);
        TestShots::guarda(f, u("frmSegurancas_efectuar"));
        f->SSTab1->setCurrentIndex(1);
        TestShots::guarda(f, u("frmSegurancas_registo"));
        f->SSTab1->setCurrentIndex(2);
        f->cmdProcessar->click();
    };
    // An empty company code: the window still opens and its tabs can be visited, but cmdProcessar
    // must answer with the message alone and leave the log empty.
    frmSegurancas::ShowFormSegurancas(1, QString(), 0);
    EXPECT_EQ(messages.texts(), QStringList{u("Não existe empresa seleccionada!")});
    EXPECT_TRUE(avisos().isEmpty());
}

TEST_F(Segurancas, TheHourBoxCompletesOrRefusesWhenLeft)
{
    tornaAdministrador();
    // What is typed and what remains when the box is left. Without a separator the first two
    // digits are the hour: "123" gives 12:03, "12345" gives 12:45, and "930" would be hour 93 and
    // is refused. A single "9" is a whole hour. Refused text is cleared with a message, while an
    // empty box is left as it is without one.
    const struct {
        const char *digitado, *fica;
    } casos[] = {{"9", "09:00"},  {"123", "12:03"}, {"1230", "12:30"}, {"12345", "12:45"},
                 {"7:5", "07:05"}, {"930", ""},      {"24:00", ""},    {"", ""}};
    accao = [&](frmSegurancas *f) {
        f->show();
        // Focus changes take effect in the active window, and the hour is checked when the box
        // loses the focus.
        QApplication::setActiveWindow(f);
        for (const auto &c : casos) {
            SCOPED_TRACE(c.digitado);
            f->txtHora->setFocus();
            f->txtHora->clear();
            QTest::keyClicks(f->txtHora, QString::fromLatin1(c.digitado));
            // Takes the focus out of the box without pressing the button, so the hour is checked
            // and nothing is saved.
            f->cmdGravar->setFocus();
            EXPECT_EQ(f->txtHora->text(), QString::fromLatin1(c.fica));
        }
        // The typing filter: digits and the first separator only.
        f->txtHora->setFocus();
        f->txtHora->clear();
        // The letters and the second colon are dropped as they are typed, which leaves "1:2". The
        // text is read while the box still has the focus, before it could be completed to a full
        // hour.
        QTest::keyClicks(f->txtHora, u("1a:2:b"));
        EXPECT_EQ(f->txtHora->text(), u("1:2"));
        f->txtHora->clear();
    };
    frmSegurancas::ShowFormSegurancas(1, CodEmpresa, 0);
    // One message for "930" and one for "24:00"; the six other cases pass in silence.
    EXPECT_EQ(messages.texts(), QStringList({u("Hora Inválida!"), u("Hora Inválida!")}));
}

TEST_F(Segurancas, AnUnchangedSaveKeepsTheRowAndTicksWholeLogins)
{
    tornaAdministrador();
    // "user" is the beginning of "userx", so a search for the name inside the stored text would
    // tick it wrongly. Just the two logins stored whole may be ticked, "ANA" matching "ana" in
    // spite of its capitals.
    config.exec({u("INSERT INTO UserManagement (LoginName) VALUES ('user'), ('userx'), ('ana')")});
    horario(u("userx;ANA;"), -1, u("09:30"), 1);
    accao = [&](frmSegurancas *f) {
        f->show();
        QStringList marcados;
        for (int r = 0; r < f->lvwUtilizadores->rowCount(); ++r)
            if (f->lvwUtilizadores->rows()->isChecked(r)) marcados << f->lvwUtilizadores->rows()->text(r, 0);
        EXPECT_EQ(marcados, (QStringList{u("ana"), u("userx")}));
        // A stored -1 has no choice of its own here and shows as "0", the entry. The save below
        // must nevertheless write -1 back, because the user did not touch the field.
        EXPECT_EQ(f->eselEntrada_Saida->Chave(), u("0"));
        EXPECT_TRUE(f->optDia_Semana[1]->isChecked());
        EXPECT_TRUE(f->fraSemana->isVisible());
        EXPECT_TRUE(f->chkSexta->isChecked());
        EXPECT_EQ(f->txtHora->text(), u("09:30"));
        TestShots::guarda(f, u("frmSegurancas_configuracao"));
        f->cmdGravar->click();
    };
    frmSegurancas::ShowFormSegurancas(1, CodEmpresa, 0);
    EXPECT_EQ(messages.texts(), QStringList{Configuracao});
    // The list of users is rewritten from the ticked rows, so it takes their order and spelling:
    // "userx;ANA;" becomes "ana;userx;". The rest of the row comes back as it was.
    EXPECT_EQ(linha(), u("-1|ana;userx;|1|09:30|0000100"));

    // A chosen moment replaces the stored -1; another weekday value shows and saves as daily.
    horario(u("user;"), -1, u(""), 7);
    messages.entries.clear();
    accao = [&](frmSegurancas *f) {
        f->show();
        EXPECT_TRUE(f->optDia_Semana[0]->isChecked());
        EXPECT_FALSE(f->fraSemana->isVisible());
        f->eselEntrada_Saida->setChave(u("1"));
        f->cmdGravar->click();
    };
    frmSegurancas::ShowFormSegurancas(1, CodEmpresa, 0);
    // Friday's flag survives although the weekday box was hidden, and the empty hour stays empty.
    EXPECT_EQ(linha(), u("1|user;|0||0000100"));
}

TEST_F(Segurancas, SavingWithNobodyTickedAsksFirst)
{
    tornaAdministrador();
    // No schedule row exists yet, so these are the window's starting values: daily, and on entry.
    accao = [&](frmSegurancas *f) {
        f->show();
        EXPECT_TRUE(f->optDia_Semana[0]->isChecked());
        EXPECT_EQ(f->eselEntrada_Saida->Chave(), u("0"));
        // The answer is set before the click because the question is asked and answered during it.
        // Answer 1 gives up the save, so no row appears; answer 2 goes on and writes it.
        messages.answerAlert(1);
        f->cmdGravar->click();
        EXPECT_EQ(linha(), QString());
        messages.answerAlert(2);
        f->cmdGravar->click();
    };
    frmSegurancas::ShowFormSegurancas(1, CodEmpresa, 0);
    const QString aviso = u("Não indicou utilizadores.\rSe continuar desta forma, não serão propostas seguranças!");
    // Both attempts give the warning and the question, but the closing message comes just once,
    // from the second.
    EXPECT_EQ(messages.texts(), QStringList({aviso, u("Pretende continuar?"), aviso, u("Pretende continuar?"), Configuracao}));
    EXPECT_EQ(linha(), u("0||0||0000000"));
}

class Historico : public Segurancas {
protected:
    // Optional so that the clock is fixed in SetUp, after the session is ready, and not when the
    // fixture is built. It is released with the fixture.
    std::optional<Clock::Fixed> relogio;
    TestSaida::Guarda saida;
    TestSaida::Progresso progresso;

    void SetUp() override
    {
        Segurancas::SetUp();
        tornaAdministrador();
        relogio.emplace(QDateTime(QDate(2026, 12, 18), QTime(10, 30)));
        Impressao::instalaSaida(&saida);
        Impressao::instalaProgresso(&progresso);
    }
    void TearDown() override
    {
        // The printing code holds pointers to members of this fixture, so they are withdrawn
        // before those members are destroyed.
        Impressao::instalaSaida(nullptr);
        Impressao::instalaProgresso(nullptr);
        Segurancas::TearDown();
    }
    // accaoLog is 0 for a reminder, 1 for a backup and 2 for a restore; sucesso is -1 for a
    // reminder, 1 for success and 0 for failure. The history list shows the action and the outcome
    // as words, with no outcome for a reminder.
    void regista(const char *quando, const char *quem, int accaoLog, const QString &destino, int sucesso, const QString &posto = u("POSTO1"))
    {
        config.exec({QStringLiteral("INSERT INTO LogSegurancas (DataSys, Utilizador, Accao, Posto, Destino, Sucesso) VALUES ('%1', '%2', %3, '%4', '%5', %6)")
                         .arg(QString::fromLatin1(quando), QString::fromLatin1(quem))
                         .arg(accaoLog)
                         .arg(posto, destino)
                         .arg(sucesso)});
    }
    // Reads one column from top to bottom as the list shows it, so comparing the result checks the
    // order of the rows as well as their content.
    static QStringList coluna(frmSegurancas *f, int c)
    {
        QStringList r;
        for (int i = 0; i < f->lvwLog->rowCount(); ++i) r << f->lvwLog->rows()->text(i, c);
        return r;
    }
};

TEST_F(Historico, TheFiltersNarrowTheList)
{
    // The rows sit on the edges of the default period, 2026-11-18 to 2026-12-18: this one ends a
    // second before it, the next starts with it, and the last belongs to the day after it. They
    // are not inserted in order of date, so the newest-first order must come from the date.
    regista("2026-11-17 23:59:59", "ana", 1, u("/copias/a.zip"), 1); // 31 days back
    regista("2026-11-18 00:00:00", "mariana", 2, u("/copias/b.zip"), 0);
    regista("2026-12-10 23:59:59", "rui", 0, u("Aviso p/ empresa 0001"), -1);
    regista("2026-12-10 00:00:00", "ana", 1, u("/copias/c.zip"), 1);
    regista("2026-12-19 00:00:00", "ana", 1, u("/copias/amanha.zip"), 1);
    accao = [&](frmSegurancas *f) {
        // Opened on the last 30 days up to today, newest first.
        EXPECT_EQ(f->edatDataInicial->data(), QDate(2026, 11, 18));
        EXPECT_EQ(f->edatDataFinal->data(), QDate(2026, 12, 18));
        EXPECT_EQ(coluna(f, 3), (QStringList{u("rui"), u("ana"), u("mariana")}));
        EXPECT_EQ(coluna(f, 1), (QStringList{u("23:59"), u("00:00"), u("00:00")}));
        EXPECT_EQ(coluna(f, 2), (QStringList{u("Aviso"), u("Segurança"), u("Reposição")}));
        EXPECT_EQ(coluna(f, 6), (QStringList{u(""), u("Bem Sucedido"), u("Mal Sucedido")}));
        EXPECT_EQ(coluna(f, 5).value(0), u("Aviso p/ empresa 0001"));
        // Dates are given as year, month and day, and an empty text means no limit. The last day
        // counts to its end, so 23:59:59 on 2026-12-10 is included. The user filter looks for the
        // text anywhere in the login, so "ana" also brings the row of "mariana".
        const struct {
            const char *caso, *inicio, *fim, *accaoFiltro, *utilizador;
            QStringList destinos;
        } casos[] = {
            {"one whole day", "2026-12-10", "2026-12-10", "", "", {u("Aviso p/ empresa 0001"), u("/copias/c.zip")}},
            {"no start", "", "2026-12-10", "", "", {u("Aviso p/ empresa 0001"), u("/copias/c.zip"), u("/copias/b.zip"), u("/copias/a.zip")}},
            {"no bounds, backups", "", "", "1", "", {u("/copias/amanha.zip"), u("/copias/c.zip"), u("/copias/a.zip")}},
            {"a login holds another", "", "", "", "ana", {u("/copias/amanha.zip"), u("/copias/c.zip"), u("/copias/b.zip"), u("/copias/a.zip")}},
            {"restores of ana", "", "", "2", "ana", {u("/copias/b.zip")}},
            {"nothing", "2026-12-01", "2026-12-05", "", "", {}},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.caso);
            f->edatDataInicial->setConteudoAMD(QString::fromLatin1(c.inicio));
            f->edatDataFinal->setConteudoAMD(QString::fromLatin1(c.fim));
            f->eselAccao->setChave(QString::fromLatin1(c.accaoFiltro));
            f->eselUtil->setChave(QString::fromLatin1(c.utilizador));
            f->cmdProcurar->click();
            EXPECT_EQ(coluna(f, 5), c.destinos);
        }
        // The last case left the list empty, so printing must stop at the message and never reach
        // the output.
        f->cmdImprimir->click();
        EXPECT_EQ(saida.vezes, 0);
    };
    // accao has only been stored so far. It runs when the window opens below, by which time these
    // logins and the log rows are in place.
    config.exec({u("INSERT INTO UserManagement (LoginName) VALUES ('ana'), ('mariana'), ('rui')")});
    frmSegurancas::ShowFormSegurancas(2, CodEmpresa, 0);
    EXPECT_EQ(messages.texts(), QStringList{u("Não existem registos a imprimir na grelha!")});
}

TEST_F(Historico, ThePrintoutIsItsGoldenOne)
{
    // Long enough to need several lines in its column, with no spaces at which to break it.
    const QString longo = u("/srv/copias/") + QString(u'x').repeated(60) + u("/") + QString(u'y').repeated(60) + u("/MarvolenEmpresa0001.zip");
    // Row i lists i-th, newest first: the long path's lines cross the first page's break.
    const QDateTime primeiro(QDate(2026, 12, 17), QTime(23, 50));
    // Ten minutes apart, the 70 rows run from 23:50 back to 12:20 on the same day, inside the
    // default period. Actions go round 0, 1, 2. Rows 3 and 5 carry a user and a workstation too
    // long for their columns, and row 57 the long path, so changing the count or the positions
    // changes the golden documents.
    for (int i = 0; i < 70; ++i) {
        const QByteArray quando = primeiro.addSecs(-600 * i).toString(u("yyyy-MM-dd HH:mm:ss")).toLatin1();
        regista(quando.constData(), i == 3 ? "utilizador_com_um_nome_muito_comprido_demais" : "ana", i % 3,
                i == 57 ? longo : i % 3 == 0 ? u("Aviso p/ empresa 0001") : QStringLiteral("/copias/arquivo%1.zip").arg(i), i % 3 == 0 ? -1 : i % 2,
                i == 5 ? u("POSTO_DE_TRABALHO_COM_NOME_COMPRIDO_DEMAIS") : u("POSTO1"));
    }
    QTemporaryDir pasta;
    QString pdf;
    accao = [&](frmSegurancas *f) {
        ASSERT_EQ(f->lvwLog->rowCount(), 70);
        // The server's name goes into the printout's title, so it is set before printing.
        MainMod::Servidor = u("SERVIDOR");
        // A filter changed after the search prints as it stands.
        f->eselAccao->setChave(u("1"));
        messages.answerAlert(1);
        f->cmdImprimir->click();
        ASSERT_EQ(saida.vezes, 1);
        TestGolden::confere(*saida.doc, u("historico-segurancas"));
        // The text is taken out while the first document is at hand, since the later printing
        // replaces it, and is checked after the window has closed.
        pdf = PrintTest::textoPdf(saida.doc, pasta.path(), u("historico-segurancas"));
        // The destination question closed: nothing printed.
        messages.answerAlert(0);
        f->cmdImprimir->click();
        EXPECT_EQ(saida.vezes, 1);
        // Cancelled after three rows: those rows only, the page still whole.
        progresso.ate = 4;
        messages.answerAlert(1);
        f->cmdImprimir->click();
        ASSERT_EQ(saida.vezes, 2);
        TestGolden::confere(*saida.doc, u("historico-segurancas-cancelado"));
    };
    frmSegurancas::ShowFormSegurancas(2, CodEmpresa, 0);
    const QStringList linhas = pdf.split(u'\n');
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(pdf.contains(u("Histórico de cópias de segurança / reposições efectuadas (SERVIDOR)")));
    // Names too long for their column are cut and end in three dots: 24 characters remain of the
    // user and 17 of the workstation.
    EXPECT_TRUE(pdf.contains(u("utilizador_com_um_nome_m...")));
    EXPECT_TRUE(pdf.contains(u("POSTO_DE_TRABALHO...")));
    // The 70 rows and the lines of the long path take two pages, and the page number shows the
    // total as well.
    EXPECT_TRUE(pdf.contains(u("Página: 2 / 2")));
    EXPECT_TRUE(pdf.contains(u("Data Emissão : 18-12-2026")));
}

} // namespace
