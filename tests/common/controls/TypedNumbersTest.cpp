// What is typed into an amount, decimal or integer field is what it stores, however the field was
// entered: by Tab (its whole text selected), by a click, or by Tab and then a click (the caret
// before the zero it shows), under either regional decimal separator.
#include "Form.h"

#include "common/controls/Decimal.h"
#include "common/controls/Inteiro.h"
#include "common/controls/Valor.h"

#include "core/Regional.h"

#include "support/FormasRegionais.h"
#include "support/Montantes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <random>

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

// Fields named by their captions, as a window places them.
struct Campos {
    Valor *evalPreco;
    Decimal *deciValor;
    Inteiro *eintDias;
};

// Every text of the table, under each desktop shape, pasted into each number field (the amount,
// the rate, a whole number) and typed key by key into the amount and the rate: what the table
// says, or the refusal naming the field, which keeps what it held.
TEST_F(TypedNumbers, EveryTextReadsByOneRuleInEveryNumberField)
{
    Campos c{add(new Valor(&dlg)), add(new Decimal(&dlg)), add(new Inteiro(&dlg))};
    c.evalPreco->setDecimais(4);
    c.evalPreco->setComprimento(0);
    c.deciValor->setDecimais(8);
    c.deciValor->setComprimento(0);
    const std::pair<const char *, QWidget *> nomes[] = {{"Preço", c.evalPreco}, {"Câmbio", c.deciValor}, {"Dias", c.eintDias}};
    for (auto [legenda, campo] : nomes) add(new QLabel(u8(legenda), &dlg))->setBuddy(campo);
    show();
    auto recusa = [](const TestFormas::Texto &t, const char *campo) {
        return QStringList{u8("\"%1\" não é um número válido para «%2»!").arg(t.qtexto(), u8(campo))};
    };
    auto cola = [&](QLineEdit *caixa, const TestFormas::Texto &t) {
        focus(caixa);
        QGuiApplication::clipboard()->setText(t.qtexto());
        caixa->selectAll();
        caixa->paste();
    };
    for (int k = 0; k < TestFormas::NFormas; ++k) {
        TestFormas::Formas[k].aplica();
        for (const TestFormas::Texto &t : TestFormas::Textos) {
            SCOPED_TRACE(std::string(TestFormas::Formas[k].nome) + " \"" + t.texto + "\"");
            const char *lido = t.lido[k];
            c.evalPreco->setValor(m("7"));
            cola(c.evalPreco->Text1(), t);
            EXPECT_EQ(c.evalPreco->valor(), m(lido ? lido : "7"));
            EXPECT_EQ(msgs.texts(), lido ? QStringList() : recusa(t, "Preço"));
            msgs.clear();
            tab();

            c.deciValor->setValor(7);
            cola(c.deciValor->Text1(), t);
            EXPECT_EQ(Money::fromDouble(c.deciValor->valor()), m(lido ? lido : "7"));
            EXPECT_EQ(msgs.texts(), lido ? QStringList() : recusa(t, "Câmbio"));
            msgs.clear();
            tab();
            EXPECT_EQ(Money::fromDouble(c.deciValor->valor()), m(lido ? lido : "7")) << "kept when the field is left";

            // A whole number: a fraction is refused; above the limit, told and put back.
            c.eintDias->setValor(7);
            cola(c.eintDias->Text1(), t);
            const bool inteiro = lido && m(lido).raw() % 10000 == 0;
            const bool grande = inteiro && m(lido) > m("32000");
            EXPECT_EQ(c.eintDias->valor(), !inteiro ? 7 : grande ? 32000 : QString::fromLatin1(lido).toDouble());
            EXPECT_EQ(msgs.texts(), !inteiro ? recusa(t, "Dias")
                                    : grande ? QStringList{u8("Número demasiado Grande !\no Máximo é 32000")} : QStringList());
            msgs.clear();
            tab();

            if (!t.teclado[k]) continue;
            // Into an emptied field: a key dropped first moves the caret, and keeps no selection.
            for (QLineEdit *caixa : {c.evalPreco->Text1(), c.deciValor->Text1()}) {
                focus(caixa);
                caixa->selectAll();
                key(Qt::Key_Backspace);
                type(t.qtexto());
                tab();
            }
            EXPECT_EQ(c.evalPreco->valor(), m(t.teclado[k])) << "typed";
            EXPECT_EQ(Money::fromDouble(c.deciValor->valor()), m(t.teclado[k])) << "typed into the rate";
            EXPECT_TRUE(msgs.entries.isEmpty()) << msgs.texts().join(u'|').toStdString();
        }
    }
}

// The program reads back every number it shows: random values in each number field under the
// desktop shape the run is in (the suite runs in every shape CI runs), the text shown pasted into
// a field of the same kind gives the same value.
TEST_F(TypedNumbers, EveryNumberShownReadsBackPasted)
{
    MainMod::AcertaLocale(); // the run's own settings, not the form's
    Valor *mostra = add(new Valor(&dlg)), *evalPreco = add(new Valor(&dlg));
    Decimal *deciMostra = add(new Decimal(&dlg)), *deciValor = add(new Decimal(&dlg));
    Inteiro *eintMostra = add(new Inteiro(&dlg)), *eintDias = add(new Inteiro(&dlg));
    for (EntradaNumero *e : std::initializer_list<EntradaNumero *>{mostra, evalPreco, deciMostra, deciValor}) e->setComprimento(0);
    show();
    std::mt19937_64 gerador(97);
    auto cola = [&](QLineEdit *caixa, const QString &texto) {
        focus(caixa);
        QGuiApplication::clipboard()->setText(texto);
        caixa->selectAll();
        caixa->paste();
        tab();
    };
    for (int i = 0; i < 40; ++i) {
        // An amount of up to 15 whole digits with 0 to 4 decimals.
        const int casas = int(gerador() % 5);
        qint64 unidade = 1;
        for (int d = casas; d < 4; ++d) unidade *= 10;
        const qint64 bruto = qint64(gerador() % 9223372036854775ULL) * (gerador() % 2 ? 1 : -1) / unidade * unidade;
        const qint64 digitos = qint64(gerador() % 16); // short and long numbers alike
        qint64 escala = 1;
        for (qint64 d = 0; d < 15 - digitos; ++d) escala *= 10;
        mostra->setDecimais(casas);
        evalPreco->setDecimais(casas);
        mostra->setValor(Money::fromRaw(bruto / escala / unidade * unidade));
        evalPreco->setValor(Money());
        const QString visto = mostra->Text1()->text();
        cola(evalPreco->Text1(), visto);
        EXPECT_EQ(evalPreco->valor(), mostra->valor()) << "amount shown as " << visto.toStdString();

        const double rate = double(qint64(gerador() % 100000000000ULL) - 50000000000LL) / std::pow(10.0, double(gerador() % 11));
        deciMostra->setDecimais(8);
        deciValor->setDecimais(8);
        deciMostra->setValor(rate);
        deciValor->setValor(0);
        const QString taxa = deciMostra->Text1()->text();
        cola(deciValor->Text1(), taxa);
        EXPECT_EQ(deciValor->valor(), deciMostra->valor()) << "rate shown as " << taxa.toStdString();

        eintMostra->setValor(int(gerador() % 64001) - 32000);
        eintDias->setValor(0);
        const QString inteiro = eintMostra->Text1()->text();
        cola(eintDias->Text1(), inteiro);
        EXPECT_EQ(eintDias->valor(), eintMostra->valor()) << "whole number shown as " << inteiro.toStdString();
    }
    EXPECT_TRUE(msgs.entries.isEmpty()) << msgs.texts().join(u'|').toStdString();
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
