#pragma once
// A window's content with a field of each kind (date, time, amount, decimal, integer, option list,
// month, a plain hour box), each with the window's own check on it, and the buttons a window
// presses while the focus stays in a field: "&Imprimir" (the default button, taking the focus),
// "&Exportar" (a tool button that takes no focus) and "&Cancelar". The table of what each field
// is typed and what the window then reads is run by `confere`, for a dialog or an inner window of
// the main window alike. Today is 7 March 2024.
#include "support/Text.h"
#include "support/Wait.h"

#include "core/MainMod.h"
#include "common/EDiv.h"
#include "common/controls/Decimal.h"
#include "common/controls/EHoras.h"
#include "common/controls/Edatas.h"
#include "common/controls/Inteiro.h"
#include "common/controls/MesDia.h"
#include "common/controls/SelOpta.h"
#include "common/controls/Valor.h"
#include "common/dialogs/AoSair.h"
#include "core/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace TestFieldsWindow {

// One field of the window: what takes the focus, and what the window reads when the button acts.
struct Campo {
    QWidget *controlo;
    QWidget *entrada;
    std::function<QString()> lido;
};

struct Caso {
    const char *campo;
    Campo c;
    const char *escrito;
    const char *lido;     // what the window reads when the button acts; nullptr: the button does not act
    const char *mensagem; // the one message the field shows, or nullptr
    bool numero = false;  // `lido` is a number as shown: "." stands for the regional decimal in force
};

class Campos {
public:
    QWidget *janela;
    QVBoxLayout *layout;
    QLabel *lblCalculado;
    QLineEdit *txtOutro = nullptr, *txtHora = nullptr;
    QPushButton *cmdImprimir = nullptr, *cmdCancelar = nullptr;
    QToolButton *cmdExportar = nullptr;
    Edatas *edatData = nullptr;
    // The window's own check refuses every field while this is set.
    bool recusar = false;
    int premidos = 0, cancelados = 0;
    QString lidoAoPremir;
    std::function<QString()> leitura;
    QList<Caso> casos;

    explicit Campos(QWidget *w) : janela(w), layout(new QVBoxLayout(w)), lblCalculado(new QLabel(w)) {}

    // The fields, their cases, then a text box and the three buttons.
    void monta()
    {
        edatData = controlo<Edatas>("edatData");
        EHoras *ehorInicio = controlo<EHoras>("ehorInicio");
        Valor *evalPreco = controlo<Valor>("evalPreco");
        Decimal *deciValor = controlo<Decimal>("deciValor");
        Inteiro *eintDias = controlo<Inteiro>("eintDias");
        SelOpta *eselMes = controlo<SelOpta>("eselMes");
        ComboMes *ecbmMes = controlo<ComboMes>("ecbmMes");
        txtHora = new QLineEdit(janela);
        txtHora->setObjectName(u("txtHora"));
        layout->addWidget(txtHora);
        QLineEdit *hora = txtHora;
        AoSair::verifica(txtHora, [hora] { return EDiv.FormataHora(hora); });

        // What the windows do as a field is left: a total recomputed, a caption written.
        QObject::connect(evalPreco, &Valor::evalLostFocus, janela, [this, evalPreco] { lblCalculado->setText(evalPreco->Text1()->text()); });
        EXPECT_TRUE(eselMes->setLista(u("01:Janeiro;02:Fevereiro;03:Março;04:Abril;05:Maio;06:Junho;07:Julho;08:Agosto;"
                                        "09:Setembro;10:Outubro;11:Novembro;12:Dezembro;")));
        QObject::connect(eselMes, &ControloEntrada::LostFocus, janela,
                         [this, eselMes] { lblCalculado->setText(u("Custos de ") + eselMes->Texto()); });
        QObject::connect(ecbmMes, &ControloEntrada::LostFocus, janela, [this, ecbmMes] { lblCalculado->setText(ecbmMes->DMes()); });
        eintDias->setMinimo(5);
        eintDias->setMaximo(100);

        const auto calculado = [this] { return lblCalculado->text(); };
        Edatas *data = edatData;
        casos = {
            {"date", {data, data->txtData(), [=] { return data->ConteudoAMD(); }}, "01122026", "2026-12-01", nullptr},
            {"date refused", {data, data->txtData(), [=] { return data->ConteudoAMD(); }}, "32122026", nullptr,
             "Data Inválida de Acordo com o formato de data existente no  Painel de Control (dd-MM-yyyy)"},
            {"time", {ehorInicio, ehorInicio->txtHora(), [=] { return ehorInicio->Hora(); }}, "1230", "12:30", nullptr},
            {"time refused", {ehorInicio, ehorInicio->txtHora(), [=] { return ehorInicio->Hora(); }}, "930", nullptr,
             "Hora Inválida!"},
            {"amount", {evalPreco, evalPreco->Text1(), calculado}, "12.5", "12.50", nullptr, true},
            {"decimal", {deciValor, deciValor->Text1(), [=] { return deciValor->Texto(); }}, "1.50", "1.5", nullptr, true},
            {"integer below its minimum", {eintDias, eintDias->Text1(), [=] { return QString::number(eintDias->valor()); }}, "2", "5",
             "Número demasiado Pequeno !\no Mínimo é 5"},
            {"option list", {eselMes, eselMes->Combo1(), calculado}, "d", "Custos de Dezembro", nullptr},
            {"month", {ecbmMes, ecbmMes->Combo1(), calculado}, "f", "Fevereiro", nullptr},
            {"hour box", {hora, hora, [=] { return hora->text(); }}, "1230", "12:30", nullptr},
            {"hour box refused", {hora, hora, [=] { return hora->text(); }}, "2599", nullptr, "Hora Inválida!"},
        };

        layout->addWidget(lblCalculado);
        txtOutro = new QLineEdit(janela);
        layout->addWidget(txtOutro);
        cmdImprimir = new QPushButton(u("&Imprimir"), janela);
        cmdImprimir->setObjectName(u("cmdImprimir"));
        cmdImprimir->setDefault(true);
        cmdExportar = new QToolButton(janela);
        cmdExportar->setObjectName(u("cmdExportar"));
        cmdExportar->setText(u("&Exportar"));
        cmdExportar->setFocusPolicy(Qt::NoFocus);
        cmdCancelar = new QPushButton(u("&Cancelar"), janela);
        cmdCancelar->setObjectName(u("cmdCancelar"));
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{cmdImprimir, cmdExportar, cmdCancelar}) layout->addWidget(b);
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{cmdImprimir, cmdExportar})
            QObject::connect(b, &QAbstractButton::clicked, janela, [this] {
                ++premidos;
                lidoAoPremir = leitura ? leitura() : QString();
            });
        QObject::connect(cmdCancelar, &QAbstractButton::clicked, janela, [this] { ++cancelados; });
    }

    // The field with the focus and its whole text selected, then `escrito` typed into it.
    static void escreve(const Campo &c, const QString &escrito)
    {
        c.entrada->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.entrada->hasFocus());
        if (auto *le = qobject_cast<QLineEdit *>(c.entrada)) le->selectAll();
        for (QChar ch : escrito) QTest::keyClick(c.entrada, char(ch.unicode()));
    }

    // Every case typed and its button pressed by `prime` (`como` says how), then each control
    // refused by the window's own check. `focoFica`: the press leaves the focus in the field.
    void confere(Msg::RecordingMessages &msgs, const std::function<void()> &prime, const std::string &como, bool focoFica)
    {
        for (const Caso &k : casos) {
            SCOPED_TRACE(std::string(k.campo) + ", " + como);
            msgs.clear();
            lblCalculado->clear();
            premidos = 0;
            lidoAoPremir.clear();
            leitura = k.c.lido;
            escreve(k.c, u(k.escrito));
            prime();
            if (k.lido) {
                EXPECT_EQ(premidos, 1);
                QString lido = u(k.lido);
                if (k.numero && !MainMod::SeparadorDecimal.isEmpty()) lido.replace(u'.', MainMod::SeparadorDecimal);
                EXPECT_EQ(lidoAoPremir, lido);
            } else {
                EXPECT_EQ(premidos, 0) << "a refused field keeps the button from acting";
                EXPECT_EQ(QApplication::focusWidget(), k.c.entrada) << "the focus stays in the refused field";
            }
            EXPECT_EQ(msgs.texts(), k.mensagem ? QStringList{u(k.mensagem)} : QStringList()) << "the check ran once";
            // A button pressed with the focus in the field leaves it there, to be edited again.
            if (focoFica) {
                EXPECT_EQ(QApplication::focusWidget(), k.c.entrada);
            }
            // The user takes the refused text away before going on.
            if (auto *le = qobject_cast<QLineEdit *>(k.c.entrada); le && !k.lido) le->clear();
        }
        // The window's own check refuses too, for every control.
        for (const Caso &k : casos) {
            if (!k.lido || !qobject_cast<ControloEntrada *>(k.c.controlo)) continue;
            SCOPED_TRACE(std::string(k.campo) + " refused by the window, " + como);
            msgs.clear();
            premidos = 0;
            leitura = k.c.lido;
            escreve(k.c, u(k.escrito));
            recusar = true;
            prime();
            recusar = false;
            EXPECT_EQ(premidos, 0);
            EXPECT_EQ(QApplication::focusWidget(), k.c.entrada);
        }
    }

private:
    // A control of the window with the window's own check on it.
    template <typename T>
    T *controlo(const char *objeto)
    {
        auto *c = new T(janela);
        c->setObjectName(u(objeto));
        layout->addWidget(c);
        QObject::connect(c, &ControloEntrada::Validate, janela, [this](bool &cancel) { cancel = recusar; });
        return c;
    }
};

} // namespace TestFieldsWindow
