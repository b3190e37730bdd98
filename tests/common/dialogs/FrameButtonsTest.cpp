// A button pressed while the focus stays in a field (its mnemonic, Enter on the default button,
// a click on a button that takes no focus) acts on what the field accepted, as leaving the field
// would have made it; a field that refuses keeps the button from acting. One window with its
// frame and a field of each kind, on an offscreen screen; today is 7 March 2024.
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

// One field of the window: what takes the focus, and what the window reads when the button acts.
struct Campo {
    QWidget *controlo;
    QWidget *entrada;
    std::function<QString()> lido;
};

class FrameButtons : public ::testing::TestWithParam<Premido> {
protected:
    TempSettings settings;
    Regional regional;
    Clock::Fixed hoje{QDate(2024, 3, 7)};
    Msg::RecordingMessages msgs;
    QDialog dlg;
    QVBoxLayout *layout = new QVBoxLayout(&dlg);
    QLabel *lblCalculado = new QLabel(&dlg);
    QLineEdit *txtOutro = nullptr;
    QPushButton *cmdImprimir = nullptr, *cmdCancelar = nullptr;
    QToolButton *cmdExportar = nullptr;
    // The window's own check refuses every field while this is set.
    bool recusar = false;
    int premidos = 0, cancelados = 0;
    QString lidoAoPremir;
    std::function<QString()> leitura;

    void SetUp() override
    {
        new JanelaBase(&dlg, u("frmBotoes"));
        dlg.setWindowTitle(u("Mapa de Valores"));
    }

    // A control of the window with the window's own check on it.
    template <typename T>
    T *controlo(const char *objeto)
    {
        auto *c = new T(&dlg);
        c->setObjectName(u(objeto));
        layout->addWidget(c);
        QObject::connect(c, &ControloEntrada::Validate, &dlg, [this](bool &cancel) { cancel = recusar; });
        return c;
    }

    // The fields, then a text box, "&Imprimir" (the default button, taking the focus),
    // "&Exportar" (a tool button that takes no focus) and "&Cancelar".
    void mostra()
    {
        layout->addWidget(lblCalculado);
        txtOutro = new QLineEdit(&dlg);
        layout->addWidget(txtOutro);
        cmdImprimir = new QPushButton(u("&Imprimir"), &dlg);
        cmdImprimir->setObjectName(u("cmdImprimir"));
        cmdImprimir->setDefault(true);
        cmdExportar = new QToolButton(&dlg);
        cmdExportar->setObjectName(u("cmdExportar"));
        cmdExportar->setText(u("&Exportar"));
        cmdExportar->setFocusPolicy(Qt::NoFocus);
        cmdCancelar = new QPushButton(u("&Cancelar"), &dlg);
        cmdCancelar->setObjectName(u("cmdCancelar"));
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{cmdImprimir, cmdExportar, cmdCancelar}) layout->addWidget(b);
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{cmdImprimir, cmdExportar})
            QObject::connect(b, &QAbstractButton::clicked, &dlg, [this] {
                ++premidos;
                lidoAoPremir = leitura ? leitura() : QString();
            });
        QObject::connect(cmdCancelar, &QAbstractButton::clicked, &dlg, [this] { ++cancelados; });
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }

    // The field with the focus and its whole text selected, then `escrito` typed into it.
    void escreve(const Campo &c, const QString &escrito)
    {
        c.entrada->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.entrada->hasFocus());
        if (auto *le = qobject_cast<QLineEdit *>(c.entrada)) le->selectAll();
        for (QChar ch : escrito) QTest::keyClick(c.entrada, char(ch.unicode()));
    }

    // Presses the button the way said; a mnemonic's click comes a moment later, as the user sees it.
    void prime(Premido p)
    {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        switch (p) {
        case Premido::Mnemonica: QTest::keyClick(foco, Qt::Key_I, Qt::AltModifier); break;
        case Premido::Enter: QTest::keyClick(foco, Qt::Key_Return); break;
        case Premido::CliqueSemFoco: QTest::mouseClick(cmdExportar, Qt::LeftButton); break;
        case Premido::CliqueComFoco: QTest::mouseClick(cmdImprimir, Qt::LeftButton); break;
        }
        if (p == Premido::Mnemonica) TestWait::until([this] { return premidos > 0; }, 300);
        QCoreApplication::processEvents();
    }
};

TEST_P(FrameButtons, AButtonActsOnWhatEachKindOfFieldAcceptedAndARefusalStopsIt)
{
    const Premido p = GetParam();
    Edatas *edatData = controlo<Edatas>("edatData");
    EHoras *ehorInicio = controlo<EHoras>("ehorInicio");
    Valor *evalPreco = controlo<Valor>("evalPreco");
    Decimal *deciValor = controlo<Decimal>("deciValor");
    Inteiro *eintDias = controlo<Inteiro>("eintDias");
    SelOpta *eselMes = controlo<SelOpta>("eselMes");
    ComboMes *ecbmMes = controlo<ComboMes>("ecbmMes");
    auto *txtHora = new QLineEdit(&dlg);
    txtHora->setObjectName(u("txtHora"));
    layout->addWidget(txtHora);
    AoSair::verifica(txtHora, [txtHora] { return EDiv.FormataHora(txtHora); });

    // What the windows do as a field is left: a total recomputed, a caption written.
    QObject::connect(evalPreco, &Valor::evalLostFocus, &dlg, [this, evalPreco] { lblCalculado->setText(evalPreco->Text1()->text()); });
    ASSERT_TRUE(eselMes->setLista(u("01:Janeiro;02:Fevereiro;03:Março;04:Abril;05:Maio;06:Junho;07:Julho;08:Agosto;"
                                    "09:Setembro;10:Outubro;11:Novembro;12:Dezembro;")));
    QObject::connect(eselMes, &ControloEntrada::LostFocus, &dlg,
                     [this, eselMes] { lblCalculado->setText(u("Custos de ") + eselMes->Texto()); });
    QObject::connect(ecbmMes, &ControloEntrada::LostFocus, &dlg, [this, ecbmMes] { lblCalculado->setText(ecbmMes->DMes()); });
    eintDias->setMinimo(5);
    eintDias->setMaximo(100);
    mostra();
    if (HasFatalFailure()) return;

    const auto calculado = [this] { return lblCalculado->text(); };
    struct Caso {
        const char *campo;
        Campo c;
        const char *escrito;
        const char *lido;     // what the window reads when the button acts; nullptr: the button does not act
        const char *mensagem; // the one message the field shows, or nullptr
    };
    const Caso casos[] = {
        {"date", {edatData, edatData->txtData(), [=] { return edatData->ConteudoAMD(); }}, "01122026", "2026-12-01", nullptr},
        {"date refused", {edatData, edatData->txtData(), [=] { return edatData->ConteudoAMD(); }}, "32122026", nullptr,
         "Data Inválida de Acordo com o formato de data existente no  Painel de Control (dd-MM-yyyy)"},
        {"time", {ehorInicio, ehorInicio->txtHora(), [=] { return ehorInicio->Hora(); }}, "1230", "12:30", nullptr},
        {"time refused", {ehorInicio, ehorInicio->txtHora(), [=] { return ehorInicio->Hora(); }}, "930", nullptr,
         "Hora Inválida!"},
        {"amount", {evalPreco, evalPreco->Text1(), calculado}, "12.5", "12.50", nullptr},
        {"decimal", {deciValor, deciValor->Text1(), [=] { return deciValor->Texto(); }}, "1.50", "1.5", nullptr},
        {"integer below its minimum", {eintDias, eintDias->Text1(), [=] { return QString::number(eintDias->valor()); }}, "2", "5",
         "Número demasiado Pequeno !\no Mínimo é 5"},
        {"option list", {eselMes, eselMes->Combo1(), calculado}, "d", "Custos de Dezembro", nullptr},
        {"month", {ecbmMes, ecbmMes->Combo1(), calculado}, "f", "Fevereiro", nullptr},
        {"hour box", {txtHora, txtHora, [=] { return txtHora->text(); }}, "1230", "12:30", nullptr},
        {"hour box refused", {txtHora, txtHora, [=] { return txtHora->text(); }}, "2599", nullptr, "Hora Inválida!"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.campo) + ", " + nome(p));
        msgs.clear();
        lblCalculado->clear();
        premidos = 0;
        lidoAoPremir.clear();
        leitura = k.c.lido;
        escreve(k.c, u(k.escrito));
        prime(p);
        if (k.lido) {
            EXPECT_EQ(premidos, 1);
            EXPECT_EQ(lidoAoPremir, u(k.lido));
        } else {
            EXPECT_EQ(premidos, 0) << "a refused field keeps the button from acting";
            EXPECT_EQ(QApplication::focusWidget(), k.c.entrada) << "the focus stays in the refused field";
        }
        EXPECT_EQ(msgs.texts(), k.mensagem ? QStringList{u(k.mensagem)} : QStringList()) << "the check ran once";
        // A button pressed with the focus in the field leaves it there, to be edited again.
        if (p != Premido::CliqueComFoco) {
            EXPECT_EQ(QApplication::focusWidget(), k.c.entrada);
        }
        // The user takes the refused text away before going on.
        if (auto *le = qobject_cast<QLineEdit *>(k.c.entrada); le && !k.lido) le->clear();
    }
    // The window's own check refuses too, for every control.
    for (const Caso &k : casos) {
        if (!k.lido || !qobject_cast<ControloEntrada *>(k.c.controlo)) continue;
        SCOPED_TRACE(std::string(k.campo) + " refused by the window, " + nome(p));
        msgs.clear();
        premidos = 0;
        leitura = k.c.lido;
        escreve(k.c, u(k.escrito));
        recusar = true;
        prime(p);
        recusar = false;
        EXPECT_EQ(premidos, 0);
        EXPECT_EQ(QApplication::focusWidget(), k.c.entrada);
    }

    // Nor does the second press of a double click get past a refused field.
    if (p == Premido::CliqueSemFoco) {
        premidos = 0;
        escreve({edatData, edatData->txtData(), {}}, u("32122026"));
        QTest::mouseDClick(cmdExportar, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(premidos, 0);
        EXPECT_EQ(QApplication::focusWidget(), edatData->txtData());
        edatData->txtData()->clear();
    }

    // Cancelling is no leave: "&Cancelar" by its mnemonic passes a refused date without a word.
    msgs.clear();
    escreve({edatData, edatData->txtData(), {}}, u("32122026"));
    QTest::keyClick(edatData->txtData(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(TestWait::until([this] { return cancelados == 1; }, 1000));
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
