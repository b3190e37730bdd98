// The time field and the calendar picker.
#include "Form.h"

#include "common/controls/EHoras.h"
#include "common/controls/frmCalendario.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QTableView>
#include <QTimer>
#include <functional>


namespace FicheiroTimePickerTest {

namespace {

// Exercises the time field with real key presses and clicks, and the calendar picker through its
// blocking static call. TimeControl puts the field on the form before showing it, then compares
// the text, Hora(), tempo(), the focus and the recorded messages. The picker tests hand their
// steps to pick, which queues them before the dialog opens, because control comes back only when
// the dialog closes. What a step sees inside the dialog is copied to a local of the test and
// checked afterwards.
class TimeControl : public ControlForm {
protected:
    EHoras *ehorInicio = nullptr;
    void SetUp() override
    {
        ehorInicio = add(new EHoras(&dlg));
        ehorInicio->setObjectName(u8("ehorInicio"));
        show();
    }
    QLineEdit *txt() const { return ehorInicio->txtHora(); }
};

TEST_F(TimeControl, TypedTimesCompletedOrRefused)
{
    // An empty `shown` marks a refused text. Digits split after the second one: "123" is 12 and 3,
    // so 12:03, while "930" would be hour 93.
    struct Case { const char *typed, *shown; } cases[] = {
        {"9", "09:00"}, {"123", "12:03"}, {"1230", "12:30"}, {"12345", "12:45"}, {"9:5", "09:05"},
        {"930", ""}, {"25", ""}, {"24:00", ""}, {"5:70", ""}, {"123456", ""},
        {"12:30:45", ""}, // the second separator cannot be typed: 12:3045 is refused
    };
    for (const Case &c : cases) {
        msgs.clear();
        focus(ehorInicio);
        // An accepted case leaves its time in the field, so the selection lets the next text
        // replace it.
        txt()->selectAll();
        type(u8(c.typed));
        tab();
        EXPECT_EQ(txt()->text(), u8(c.shown)) << c.typed;
        if (*c.shown) {
            EXPECT_TRUE(msgs.entries.isEmpty()) << c.typed;
            EXPECT_EQ(focused(), txtOutro);
            EXPECT_EQ(ehorInicio->Hora(), u8(c.shown));
        } else {
            // A refusal shows one message, empties the field and brings the focus back from the
            // Tab.
            EXPECT_EQ(msgs.texts(), QStringList{u8("Hora Inválida!")}) << c.typed;
            EXPECT_EQ(focused(), txt()) << c.typed;
            EXPECT_EQ(ehorInicio->Hora(), u8(""));
        }
    }
    // The last case was refused, so typing starts in an empty field. Letters and the second colon
    // are dropped as they are typed, with no Tab needed.
    focus(ehorInicio);
    type(u8("1a2b:3:4"));
    EXPECT_EQ(txt()->text(), u8("12:34"));
}

TEST_F(TimeControl, SpinButtonsStepOneMinute)
{
    auto *sobe = ehorInicio->findChild<QWidget *>(u8("Sobe"));
    auto *desce = ehorInicio->findChild<QWidget *>(u8("Desce"));
    // Steps wrap at midnight in both directions. From an empty field either button gives 00:00,
    // not 00:01 or 23:59.
    struct Case { const char *from; QWidget *button; const char *to; } cases[] = {
        {"23:59", sobe, "00:00"}, {"00:00", desce, "23:59"}, {"12:30", sobe, "12:31"}, {"", sobe, "00:00"}, {"", desce, "00:00"},
    };
    for (const Case &c : cases) {
        ehorInicio->setHora(u8(c.from));
        click(c.button);
        EXPECT_EQ(ehorInicio->Hora(), u8(c.to)) << c.from;
    }
    focus(ehorInicio);
    ehorInicio->setHora(u8("10:00"));
    key(Qt::Key_Up);
    EXPECT_EQ(ehorInicio->Hora(), u8("10:00")) << "the arrow keys do not step the time";

    ehorInicio->setHora(u8("9:5"));
    EXPECT_EQ(txt()->text(), u8("09:05"));
    EXPECT_EQ(ehorInicio->tempo(), QTime(9, 5));
    // Without a separator setHora empties the field, although the same digits typed by hand would
    // be completed.
    ehorInicio->setHora(u8("0905"));
    EXPECT_EQ(txt()->text(), u8(""));
    // Text put straight into the box skips setHora, so the readers must reject it themselves:
    // Hora() gives an empty string and tempo() no value.
    txt()->setText(u8("0905"));
    EXPECT_EQ(ehorInicio->Hora(), u8(""));
    EXPECT_EQ(ehorInicio->tempo(), std::nullopt);
    EXPECT_TRUE(msgs.entries.isEmpty());
}

// Runs `act` on the picker once it is shown, and returns what Calendario answered.
QString pick(const QString &preset, const QString &caption, std::function<void(frmCalendario &)> act)
{
    bool ran = false;
    // The timer fires inside the dialog's own event loop. Capturing by reference works because
    // pick is still on the stack then.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmCalendario *>(QApplication::activeModalWidget());
        if (!w) return;
        ran = true;
        act(*w);
        // A failed step must not leave the test waiting on the window.
        if (w->isVisible()) QTimer::singleShot(200, w, [w] { w->reject(); });
    });
    const QString r = frmCalendario::Calendario(preset, caption);
    EXPECT_TRUE(ran) << "the picker was shown modally";
    return r;
}

class Picker : public ControlForm {};

TEST_F(Picker, SelectOrCancel)
{
    auto selecionar = [](frmCalendario &w) { w.cmdSelecionar->click(); };
    auto cancela = [](frmCalendario &w) { w.cmdCancelar->click(); };
    EXPECT_EQ(pick(u8("05-03-2024"), QString(), selecionar), u8("05-03-2024"));
    EXPECT_EQ(pick(u8("05-03-2024"), QString(), cancela), u8("05-03-2024"));
    // Selecting converts a yyyy-MM-dd preset to dd-MM-yyyy.
    EXPECT_EQ(pick(u8("2024-12-25"), QString(), selecionar), u8("25-12-2024")) << "a stored preset";
    EXPECT_EQ(pick(QString(), QString(), selecionar), u8("07-03-2024"));
    EXPECT_EQ(pick(QString(), QString(), cancela), u8("2024-03-07")) << "cancelled: today, stored form";

    QString titulo;
    // A caption of blanks counts as none, so the default title appears.
    pick(u8("05-03-2024"), u8("  "), [&](frmCalendario &w) { titulo = w.windowTitle(); w.close(); });
    EXPECT_EQ(titulo, u8("Calendário"));
    pick(u8("05-03-2024"), u8("Data de Aviso"), [&](frmCalendario &w) { titulo = w.windowTitle(); w.close(); });
    EXPECT_EQ(titulo, u8("Data de Aviso"));
}

// A day clicked in the next month, then Enter on "&Selecionar", which the click focused; Esc
// closes nothing.
TEST_F(Picker, ClickADayThenEnter)
{
    bool abertaDepoisDeEsc = false;
    const QString r = pick(u8("05-03-2024"), QString(), [&](frmCalendario &w) {
        // A failed ASSERT leaves just this lambda; pick then closes the dialog and the checks
        // after it still run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QWidget *f = QApplication::focusWidget();
        QTest::keyClick(f ? f : &w, Qt::Key_Escape);
        abertaDepoisDeEsc = w.isVisible();
        // Turning the page does not change the selected date, so the result depends on the click
        // below.
        w.MthCalendario->setCurrentPage(2024, 4);
        auto *view = w.MthCalendario->findChild<QTableView *>();
        ASSERT_NE(view, nullptr);
        QModelIndex dia20;
        // The grid also shows the last days of March. The first 1 marks the start of April, and a
        // 20 counts only from there on.
        bool noMes = false;
        for (int linha = 0; linha < view->model()->rowCount() && !dia20.isValid(); ++linha)
            for (int c = 0; c < view->model()->columnCount(); ++c) {
                const QModelIndex i = view->model()->index(linha, c);
                const int d = i.data().toInt();
                if (d == 1) noMes = true;
                if (noMes && d == 20) { dia20 = i; break; }
            }
        ASSERT_TRUE(dia20.isValid());
        // visualRect is in viewport coordinates, so the click must go to the viewport and not to
        // the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(dia20).center());
        ASSERT_EQ(QApplication::focusWidget(), w.cmdSelecionar);
        QTest::keyClick(w.cmdSelecionar, Qt::Key_Return);
    });
    EXPECT_TRUE(abertaDepoisDeEsc);
    EXPECT_EQ(r, u8("20-04-2024"));
}

} // namespace

} // namespace FicheiroTimePickerTest

