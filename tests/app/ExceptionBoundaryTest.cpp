// What a slot raises stops at the application and is shown with its runtime number.
#include "common/EDiv.h"
#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Regional.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>


namespace FicheiroExceptionBoundaryTest {

namespace {

// A real mouse click runs each throwing slot, so the exception leaves through Qt's event delivery,
// and an escape would end the test at the click. The message recorder and the untouched counter
// then show that the slot was cut short and the error told once.
TEST(ExceptionBoundary, ASlotThatThrowsIsShownOnceAndTheWindowGoesOn)
{
    // The table pairs a slot with the number and raw text expected from it, which ErrorBox::Texto
    // joins into the shown message. A thrown int carries no text, so 42 comes out as 51 with a
    // fixed wording.
    struct Case { const char *what; std::function<void()> slot; qint32 number; const char *text; };
    const Case cases[] = {
        {"whole number outside the amounts", [] { (void)Money::fromInt(INT64_MAX); }, 6, "Money: amount out of range"},
        {"domain error", [] { throw std::domain_error("division by zero"); }, 11, "division by zero"},
        {"number read from text", [] { (void)MainMod::ConverteNumero(QStringLiteral("9e30"), QStringLiteral("."), QStringLiteral(",")); },
         6, "ConverteNumero: number outside the amount range"},
        {"month outside the year", [] { (void)EDiv.MesesStr(13); }, 9, "MesesStr: month outside 1-12"},
        {"anything else", [] { throw 42; }, 51, "Excepção desconhecida"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Made afresh for each case, so the counts below start from zero.
        Msg::RecordingMessages msgs;
        QWidget w;
        auto *cmdCalcular = new QPushButton(QStringLiteral("Calcular"), &w);
        auto *cmdOutro = new QPushButton(QStringLiteral("Outro"), &w);
        cmdOutro->move(0, 40);
        int reached = 0, other = 0;
        QObject::connect(cmdCalcular, &QPushButton::clicked, [&] {
            c.slot();
            // Runs only if the slot returns, so zero proves the throw.
            ++reached;
        });
        QObject::connect(cmdOutro, &QPushButton::clicked, [&] { ++other; });
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

        QTest::mouseClick(cmdCalcular, Qt::LeftButton);
        EXPECT_EQ(reached, 0) << "the slot stopped where it threw";
        // Fatal, because the next lines read entry 0.
        ASSERT_EQ(msgs.entries.size(), 1);
        EXPECT_EQ(msgs.entries[0].text, ErrorBox::Texto(c.number, QString::fromUtf8(c.text)));
        EXPECT_EQ(msgs.entries[0].icon, Msg::Icon::Critical);

        // The event loop and the window carry on: the same button raises again, another works.
        QTest::mouseClick(cmdCalcular, Qt::LeftButton);
        EXPECT_EQ(msgs.entries.size(), 2);
        QTest::mouseClick(cmdOutro, Qt::LeftButton);
        EXPECT_EQ(other, 1);
        EXPECT_EQ(msgs.entries.size(), 2);
    }
}

} // namespace

} // namespace FicheiroExceptionBoundaryTest

