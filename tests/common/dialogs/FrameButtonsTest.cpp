// A button pressed while the focus stays in a field (its mnemonic, Enter on the default button,
// a click on a button that takes no focus) acts on what the field accepted, as leaving the field
// would have made it; a field that refuses keeps the button from acting. One dialog with its
// frame and a field of each kind (FieldsWindow.h), on an offscreen screen; today is 7 March 2024.
#include "FieldsWindow.h"
#include "common/controls/Form.h"
#include "support/TempSettings.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "common/EDiv.h"
#include "common/JanelaBase.h"
#include "common/controls/Decimal.h"
#include "common/controls/EHoras.h"
#include "common/controls/Edatas.h"
#include "common/controls/Inteiro.h"
#include "common/controls/MesDia.h"
#include "common/controls/SelOpta.h"
#include "common/controls/Valor.h"
#include "common/dialogs/AoSair.h"
#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace FicheiroFrameButtonsTest {

namespace {

// How the button is pressed.
enum class Premido { Mnemonica, Enter, CliqueSemFoco, CliqueComFoco };

const char *nome(Premido p)
{
    switch (p) {
    case Premido::Mnemonica: return "mnemonic";
    case Premido::Enter: return "Enter on the default button";
    case Premido::CliqueSemFoco: return "click on a button that takes no focus";
    case Premido::CliqueComFoco: return "click on a button that takes the focus";
    }
    return "";
}

class FrameButtons : public ::testing::TestWithParam<Premido> {
protected:
    TempSettings settings;
    Regional regional;
    Clock::Fixed hoje{QDate(2024, 3, 7)};
    Msg::RecordingMessages msgs;
    QDialog dlg;
    TestFieldsWindow::Campos campos{&dlg};

    void SetUp() override
    {
        new JanelaBase(&dlg, u("frmBotoes"));
        dlg.setWindowTitle(u("Mapa de Valores"));
        campos.monta();
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }

    // Presses the button the way said; a mnemonic's click comes a moment later, as the user sees it.
    void prime(Premido p)
    {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        switch (p) {
        case Premido::Mnemonica: QTest::keyClick(foco, Qt::Key_I, Qt::AltModifier); break;
        case Premido::Enter: QTest::keyClick(foco, Qt::Key_Return); break;
        case Premido::CliqueSemFoco: QTest::mouseClick(campos.cmdExportar, Qt::LeftButton); break;
        case Premido::CliqueComFoco: QTest::mouseClick(campos.cmdImprimir, Qt::LeftButton); break;
        }
        if (p == Premido::Mnemonica) TestWait::until([this] { return campos.premidos > 0; }, 300);
        QCoreApplication::processEvents();
    }
};

TEST_P(FrameButtons, AButtonActsOnWhatEachKindOfFieldAcceptedAndARefusalStopsIt)
{
    const Premido p = GetParam();
    if (HasFatalFailure()) return;
    campos.confere(msgs, [this, p] { prime(p); }, nome(p), p != Premido::CliqueComFoco);

    // Nor does the second press of a double click get past a refused field.
    Edatas *edatData = campos.edatData;
    if (p == Premido::CliqueSemFoco) {
        campos.premidos = 0;
        campos.escreve({edatData, edatData->txtData(), {}}, u("32122026"));
        QTest::mouseDClick(campos.cmdExportar, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(campos.premidos, 0);
        EXPECT_EQ(QApplication::focusWidget(), edatData->txtData());
        edatData->txtData()->clear();
    }

    // Cancelling is no leave: "&Cancelar" by its mnemonic passes a refused date without a word.
    msgs.clear();
    campos.escreve({edatData, edatData->txtData(), {}}, u("32122026"));
    QTest::keyClick(edatData->txtData(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(TestWait::until([this] { return campos.cancelados == 1; }, 1000));
    EXPECT_TRUE(msgs.entries.isEmpty());
}

// In an MDI child the frame presses the default button on Enter itself, after the same check; the
// main window's own buttons are another window's, and a field of the child does not hold them up.
TEST(FrameButtonsMdi, EnterInAChildIsCheckedAndTheMainWindowsButtonsAreApart)
{
    TempSettings settings;
    Regional regional;
    Clock::Fixed hoje{QDate(2024, 3, 7)};
    Msg::RecordingMessages msgs;
    QMainWindow principal;
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    auto *barra = principal.addToolBar(u("Barra"));
    int daBarra = 0, premidos = 0;
    QString lido;
    QAction *sair = barra->addAction(u("Sair"));
    QObject::connect(sair, &QAction::triggered, [&] { ++daBarra; });
    auto *conteudo = new QWidget;
    new JanelaBase(conteudo, u("frmFilho"));
    auto *layout = new QVBoxLayout(conteudo);
    auto *ehorInicio = new EHoras(conteudo);
    layout->addWidget(ehorInicio);
    auto *cmdImprimir = new QPushButton(u("&Imprimir"), conteudo);
    cmdImprimir->setDefault(true);
    layout->addWidget(cmdImprimir);
    QObject::connect(cmdImprimir, &QPushButton::clicked, [&] {
        ++premidos;
        lido = ehorInicio->Hora();
    });
    area->addSubWindow(conteudo)->show();
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    QLineEdit *txt = ehorInicio->txtHora();

    txt->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(txt, u("930"));
    QTest::mouseClick(barra->widgetForAction(sair), Qt::LeftButton);
    EXPECT_EQ(daBarra, 1) << "the main window's button is no button of the child";
    EXPECT_TRUE(msgs.entries.isEmpty());

    QTest::keyClick(txt, Qt::Key_Return);
    EXPECT_EQ(premidos, 0);
    EXPECT_EQ(msgs.texts(), QStringList{u("Hora Inválida!")});
    EXPECT_EQ(QApplication::focusWidget(), txt);

    msgs.clear();
    QTest::keyClicks(txt, u("1230"));
    QTest::keyClick(txt, Qt::Key_Return);
    EXPECT_EQ(premidos, 1);
    EXPECT_EQ(lido, u("12:30"));
    EXPECT_TRUE(msgs.entries.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Premido, FrameButtons,
                         ::testing::Values(Premido::Mnemonica, Premido::Enter, Premido::CliqueSemFoco, Premido::CliqueComFoco));

} // namespace

} // namespace FicheiroFrameButtonsTest
