// The frame refuses what it cannot check, in release builds too: a window or a button without a
// name has no key in the rights, so its buttons refuse every click and the fault is logged.
#include "common/JanelaBase.h"
#include "support/CapturaLog.h"
#include "support/GlobalState.h"
#include "support/Text.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>


namespace FicheiroFrameRefusalsTest {

namespace {

class FrameRefusals : public TestState::Test {};

TEST_F(FrameRefusals, ANameMissingRefusesTheButtonAndLogsCritically)
{
    struct Caso {
        const char *janela, *botao;
    } casos[] = {{"", "cmdGravar"}, {"frmTeste", ""}, {"frmTeste", "  "}};
    for (const Caso &c : casos) {
        TestLog::Captura log;
        QWidget w;
        JanelaBase janela(&w, u(c.janela));
        auto *b = new QPushButton(u("&Gravar"), &w);
        b->setObjectName(u(c.botao));
        int corridas = 0;
        janela.liga(b, [&] { ++corridas; });
        EXPECT_GE(log.conta(QString(), QtCriticalMsg, u("marvolen.common")), 1) << c.janela << "/" << c.botao;
        messages.clear();
        b->click();
        EXPECT_EQ(corridas, 0) << c.janela << "/" << c.botao;
        EXPECT_EQ(messages.texts(), QStringList{JanelaBase::TextoAcessoNegado});
    }
    // No button at all: logged, nothing wired, nothing breaks.
    TestLog::Captura log;
    QWidget w;
    JanelaBase janela(&w, u("frmTeste"));
    janela.liga(nullptr, [] {});
    EXPECT_EQ(log.conta(u("no button"), QtCriticalMsg, u("marvolen.common")), 1);
}

} // namespace

} // namespace FicheiroFrameRefusalsTest

