// What is typed into an amount, decimal or integer field is what it stores, however the field was
// entered: by Tab (its whole text selected), by a click, or by Tab and then a click (the caret
// before the zero it shows), under either regional decimal separator.
#include "Form.h"

#include "common/controls/Decimal.h"
#include "common/controls/Inteiro.h"
#include "common/controls/Valor.h"

#include "support/Montantes.h"

#include <functional>

namespace FicheiroTypedNumbersTest {

namespace {

enum class Entrada { Tab, Clique, TabClique };

const char *nome(Entrada e)
{
    switch (e) {
    case Entrada::Tab: return "by Tab";
    case Entrada::Clique: return "by a click";
    case Entrada::TabClique: return "by Tab, then a click";
    }
    return "";
}

// The keys of a sequence: "," is the regional decimal separator, "<" Backspace, "^" Ctrl+A;
// any other character is typed as itself.
void teclas(QWidget *caixa, const char *sequencia)
{
    for (const char *c = sequencia; *c; ++c) {
        if (*c == '<') QTest::keyClick(caixa, Qt::Key_Backspace);
        else if (*c == '^') QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
        else if (*c == ',') QTest::keyClicks(caixa, MainMod::SeparadorDecimal);
        else QTest::keyClick(caixa, *c);
    }
}

class TypedNumbers : public ControlForm {
public:
    struct Caso {
        const char *teclas;
        const char *antes; // the value the field holds when entered
        const char *guardado;
    };

protected:
    QLineEdit *txtAntes = nullptr;
    void SetUp() override
    {
        txtAntes = add(new QLineEdit(&dlg));
        txtAntes->setObjectName(u8("txtAntes"));
    }
    // "," decimal with "." thousands, as in Portugal, and "." decimal with "," thousands.
    static void regional(bool virgula)
    {
        MainMod::SeparadorDecimal = virgula ? u8(",") : u8(".");
        MainMod::SeparadorMilhares = virgula ? u8(".") : u8(",");
    }
    // Into the field from the text box before it, and out of it by Tab.
    void entra(QLineEdit *caixa, Entrada e)
    {
        if (e != Entrada::Clique) {
            focus(txtAntes);
            key(Qt::Key_Tab);
            ASSERT_EQ(focused(), caixa);
        }
        if (e != Entrada::Tab) {
            if (e == Entrada::Clique) focus(txtOutro);
            QTest::mouseClick(caixa, Qt::LeftButton);
            QCoreApplication::processEvents();
            ASSERT_EQ(focused(), caixa);
        }
    }

    // Each sequence typed into the field entered each way, under each separator; `guarda` sets
    // the value before and reads the one stored after the field was left.
    void corre(QLineEdit *caixa, const QList<Caso> &casos, const std::function<void(const char *)> &poe,
               const std::function<QString()> &le)
    {
        for (bool virgula : {true, false}) {
            regional(virgula);
            for (Entrada e : {Entrada::Tab, Entrada::Clique, Entrada::TabClique}) {
                for (const Caso &c : casos) {
                    SCOPED_TRACE(std::string(c.teclas) + " " + nome(e) + (virgula ? ", decimal \",\"" : ", decimal \".\""));
                    focus(txtOutro);
                    poe(c.antes);
                    entra(caixa, e);
                    if (HasFatalFailure()) return;
                    teclas(caixa, c.teclas);
                    tab();
                    EXPECT_EQ(le(), u8(c.guardado)) << "the text left: " << caixa->text().toStdString();
                }
            }
        }
        EXPECT_TRUE(msgs.entries.isEmpty());
    }
};

// The sequences of a field with decimals: the value it holds before, and the one it stores.
const QList<TypedNumbers::Caso> ComDecimais = {
    {"45,5", "0", "45.5"},
    {"1,659", "0", "1.659"},
    {"18500,00", "0", "18500"},
    {"0,5", "0", "0.5"},
    {",5", "0", "0.5"},
    {"-45,5", "0", "-45.5"},
    {"^5000,50", "1234.5", "5000.5"},
    {"45,5<<,75", "0", "45.75"},
    {"45,5<<", "0", "45"},
};

TEST_F(TypedNumbers, AnAmountStoresWhatWasTyped)
{
    Valor *evalQuantidade = add(new Valor(&dlg));
    evalQuantidade->setObjectName(u8("evalQuantidade"));
    evalQuantidade->setDecimais(3);
    show();
    corre(evalQuantidade->Text1(), ComDecimais,
          [&](const char *v) { evalQuantidade->setValor(m(v)); },
          [&] { return evalQuantidade->valor().toString().remove(QRegularExpression(u8("\\.?0+$"))); });
}

TEST_F(TypedNumbers, AnOdometerReadingWithoutDecimalsStoresWhatWasTyped)
{
    Valor *evalNumKilometros = add(new Valor(&dlg));
    evalNumKilometros->setObjectName(u8("evalNumKilometros"));
    evalNumKilometros->setDecimais(0);
    show();
    corre(evalNumKilometros->Text1(), {{"45600", "0", "45600"}, {"^45600", "12000", "45600"}, {"4560<", "0", "456"}},
          [&](const char *v) { evalNumKilometros->setValor(m(v)); },
          [&] { return evalNumKilometros->valor().toString().remove(QRegularExpression(u8("\\.?0+$"))); });
}

TEST_F(TypedNumbers, ADecimalStoresWhatWasTyped)
{
    Decimal *deciValor = add(new Decimal(&dlg));
    deciValor->setObjectName(u8("deciValor"));
    deciValor->setDecimais(6);
    show();
    corre(deciValor->Text1(), ComDecimais,
          [&](const char *v) { deciValor->setValor(QString::fromLatin1(v).toDouble()); },
          [&] { return QString::number(deciValor->valor(), 'g', 15); });
}

TEST_F(TypedNumbers, AnIntegerStoresWhatWasTyped)
{
    Inteiro *eintDias = add(new Inteiro(&dlg));
    eintDias->setObjectName(u8("eintDias"));
    show();
    corre(eintDias->Text1(), {{"45", "0", "45"}, {"0", "0", "0"}, {"-45", "0", "-45"}, {"^5000", "12", "5000"}, {"456<", "0", "45"}},
          [&](const char *v) { eintDias->setValor(QString::fromLatin1(v).toInt()); },
          [&] { return QString::number(eintDias->valor()); });
}

// Ctrl+A selects the whole text, wherever the caret stood.
TEST_F(TypedNumbers, CtrlASelectsTheWholeText)
{
    Valor *evalPreco = add(new Valor(&dlg));
    Decimal *deciValor = add(new Decimal(&dlg));
    Inteiro *eintDias = add(new Inteiro(&dlg));
    show();
    evalPreco->setValor(m("1234.5"));
    deciValor->setValor(1234.5);
    eintDias->setValor(1234);
    for (QLineEdit *caixa : {evalPreco->Text1(), deciValor->Text1(), eintDias->Text1()}) {
        focus(caixa);
        caixa->setCursorPosition(1);
        QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(caixa->selectedText(), caixa->text()) << caixa->text().toStdString();
        EXPECT_FALSE(caixa->text().isEmpty());
    }
    EXPECT_TRUE(msgs.entries.isEmpty());
}

} // namespace

} // namespace FicheiroTypedNumbersTest
