// The fuel-fill editor as a user works it: the defaults, the refusals that only move the focus,
// the 30-day control and its override, the equal-reading key, a save with its stock exit and
// audit lines, a row deleted meanwhile, the title bar's close.
#include "movements/frmTabViaturas_AbastecimentosINS.h"

#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "movements/JanelasDeMovimentos.h"
#include "core/MainMod.h"
#include "support/GlobalState.h"
#include "support/Shots.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>


namespace FicheiroFuelEditorTest {

namespace {

using Editor = frmTabViaturas_AbastecimentosINS;
// The origin handed to the editor in the fixture comes back as the panel name in the audit line of
// a saved fill, which NovoGravaComSaidaEAuditoria spells out again. Changing one text means
// changing the other.
const char *const Painel = "Ficha da Viatura - Abastecimentos";

class EditorAbastecimento : public JanelasMovimentos {
protected:
    // The decimals are set after the base's set-up, so nothing done there can replace them. They
    // are globals, and the comma test changes CasasDecPrecos, so every test of this fixture starts
    // again from 3 and 2.
    void SetUp() override
    {
        JanelasMovimentos::SetUp();
        MainMod::CasasDecPrecos = 3;
        MainMod::CasasDec = 2;
    }
    void TearDown() override
    {
        // The boxes that were shown are added to a test that has already failed, which often tells
        // why a save was refused. They are read before the base's tear-down, while the fixture
        // still stands.
        if (HasFailure()) ADD_FAILURE() << "shown: " << messages.texts().join(u" / ").toStdString();
        JanelasMovimentos::TearDown();
    }
    // Gives an editor prepared but not yet run. Mode "N" goes with the default 0 for a new fill,
    // mode "A" with the number of a stored row. The caller runs it and owns it, so its fields can
    // still be read after the window closes.
    std::unique_ptr<Editor> editor(const char *modo, qint64 n = 0)
    {
        auto e = std::make_unique<Editor>();
        e->defineOrigem(origem(Painel));
        e->defineRegisto(u(modo), n);
        return e;
    }
    // Leaves the fuel and the price alone, so a save after it also relies on the editor's defaults
    // for them. The texts are set directly, without moving the focus, so what the editor does on
    // leaving a field is not exercised here.
    static void preenche(Editor &e, const char *data, const char *quantidade, const char *km)
    {
        e.txtFornecedor->setText(u("FORNECED01"));
        e.txtCondutor->setText(u("COND1"));
        e.edatData->setConteudoAMD(u(data));
        e.evalQuantidade->setValor(m(quantidade));
        // The value has to agree with the default price of 1.5: a quantity of 40 gives 60. The
        // product is dereferenced unchecked, which suits the small figures used in these tests.
        e.evalValor->setValor(*Money::produto(m(quantidade), m("1.5")));
        e.evalNumKilometros->setValor(m(km));
    }
};

TEST_F(EditorAbastecimento, NovoGravaComSaidaEAuditoria)
{
    auto e = editor("N");
    const JanelaEditor::Resultado r = executa(*e, {[&] {
        EXPECT_EQ(e->windowTitle(), u("Manutenção de Registos - Abastecimentos"));
        // Read before anything is filled in: the fuel, its description, the price and the counting
        // unit are already there when a new fill opens.
        EXPECT_EQ(e->txtCombustivel->text(), u("GASOL"));
        EXPECT_EQ(e->lblCombustivel->text(), u("Gasóleo"));
        EXPECT_EQ(e->evalPreco->valor(), m("1.5"));
        EXPECT_EQ(e->lblUnidadeContagem->text(), u("Km"));
        EXPECT_TRUE(e->txtCombustivel->isEnabled());
        preenche(*e, "2024-03-01", "40", "1000");
        TestShots::guarda(e.get(), u("editor-abastecimento"));
        e->cmdGravar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Gravado);
    EXPECT_EQ(abastecimentos(), u("2024-03-01|FORNECED01|40.0000|1000.0000"));
    // The stock exit is identified by the supplier's code with the date joined straight on,
    // FORNECED01 and 2024-03-01, and carries the quantity of the fill.
    EXPECT_EQ(saidas(), u("FORNECED012024-03-01|40.0000"));
    // One save writes two audit lines, the stock movement's standing first in this list and the
    // fill's second.
    EXPECT_EQ(auditoria(2), (QStringList{u("MV|N|Movimentos de Peças|GAS - Gasóleo a granel - S+"),
                                         u("MV|N|Ficha da Viatura - Abastecimentos|V1 - Carrinha (11-AA-22)")}));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
}

TEST_F(EditorAbastecimento, CamposEmFaltaSoMovemOFoco)
{
    // Each case starts from a complete fill, blanks one thing and names the field that must take
    // the focus. Both functions take the editor as an argument because each round builds its own.
    const struct {
        const char *nome;
        std::function<void(Editor &)> limpa;
        std::function<QWidget *(Editor &)> campo;
    } casos[] = {
        {"combustível", [](Editor &e) { e.txtCombustivel->clear(); }, [](Editor &e) -> QWidget * { return e.txtCombustivel; }},
        {"fornecedor", [](Editor &e) { e.txtFornecedor->clear(); }, [](Editor &e) -> QWidget * { return e.txtFornecedor; }},
        {"condutor", [](Editor &e) { e.txtCondutor->clear(); }, [](Editor &e) -> QWidget * { return e.txtCondutor; }},
        {"data", [](Editor &e) { e.edatData->setConteudoAMD(QString()); }, [](Editor &e) -> QWidget * { return e.edatData; }},
        {"zeros",
         [](Editor &e) {
             // All three figures are zero at once, yet the focus is expected on the quantity: of
             // the three, it is the one the user is sent to first.
             e.evalQuantidade->setValor(Money());
             e.evalValor->setValor(Money());
             e.evalNumKilometros->setValor(Money());
         },
         [](Editor &e) -> QWidget * { return e.evalQuantidade; }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = editor("N");
        QWidget *focado = nullptr;
        const JanelaEditor::Resultado r = executa(*e, {[&] {
                                                           preenche(*e, "2024-03-01", "40", "1000");
                                                           c.limpa(*e);
                                                           e->cmdGravar->click();
                                                       },
                                                       [&] {
                                                           // The focus is read in a step of its own, after the
                                                           // refused save has returned and while the window is
                                                           // still open. Cancelling then ends the run, as a
                                                           // refusal leaves the editor waiting.
                                                           focado = e->focusWidget();
                                                           e->cmdCancelar->click();
                                                       }});
        EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
        QWidget *campo = c.campo(*e);
        // Some of these fields are composite controls, where the focus may sit on an inner widget,
        // so a descendant counts too. The null test keeps a missing focus a plain failure.
        EXPECT_TRUE(focado == campo || (focado && campo->isAncestorOf(focado)));
    }
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
    EXPECT_EQ(abastecimentos(), u(""));
}

TEST_F(EditorAbastecimento, TrintaDiasEAutorizacao)
{
    // The readings in this test rise from 900 to 1000 to 1100, so the equal-reading check stays
    // out of it and the dates alone decide.
    abastecimento("2024-01-01", "10", "900");
    recusaDireito(u("frmTabViaturas_AbastecimentosINS"), u("cmdMaisDeUmMes"));
    auto e = editor("N");
    const QString refusa = u("Não pode efectuar este registo porque o último lançamento foi em 01-01-2024.\n[Controlo de 30 Dias]");
    JanelaEditor::Resultado r = executa(*e, {[&] {
                                                 // From 1 January to 1 February is 31 days, one more
                                                 // than the control allows.
                                                 preenche(*e, "2024-02-01", "40", "1000");
                                                 e->cmdGravar->click();
                                             },
                                             [&] {
                                                 // Without the right, the key shows its own refusal
                                                 // and leaves the flag unset, so the 30-day control
                                                 // still applies to this editor.
                                                 e->cmdMaisDeUmMes->click(); // refused
                                                 EXPECT_FALSE(e->ignora30Dias());
                                                 e->cmdCancelar->click();
                                             }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    EXPECT_EQ(messages.texts(), (QStringList{refusa, u("Acesso Negado !")}));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    empresa.exec({u("DELETE FROM TabViaturasAbastecimentos WHERE false")});
    // Removing the denial lets the override key work in the last part. The messages are cleared as
    // well, so the final check covers just the two saves that must pass without a box.
    config.exec({u("DELETE FROM Acessos")});
    messages.clear();
    e = editor("N");
    r = executa(*e, {[&] {
        preenche(*e, "2024-01-31", "40", "1000"); // exactly 30 days
        e->cmdGravar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Gravado);
    e = editor("N");
    r = executa(*e, {[&] {
        // The last fill is now the one of 31 January, 44 days earlier, so this save passes only
        // because the override was pressed in this same editor.
        preenche(*e, "2024-03-15", "40", "1100");
        e->cmdMaisDeUmMes->click();
        EXPECT_TRUE(e->ignora30Dias());
        e->cmdGravar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Gravado);
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
}

TEST_F(EditorAbastecimento, LeituraIgualPelaChave)
{
    abastecimento("2024-03-01", "10", "1000");
    // The denied round goes first and stores nothing, so the permitted round meets the same last
    // reading of 1000. The dump at the end therefore holds one new row, not two.
    for (const bool permitido : {false, true}) {
        SCOPED_TRACE(permitido);
        config.exec({u("DELETE FROM Acessos")});
        if (!permitido) recusaDireito(u("frmTabViaturas_AbastecimentosINS"), u("cmdContaGemIgualUltRecolha"));
        messages.clear();
        auto e = editor("N");
        QList<std::function<void()>> passos{[&] {
            preenche(*e, "2024-03-02", "40", "1000");
            e->cmdGravar->click();
        }};
        // Only the refused save leaves the window open and needs a cancel; the permitted one
        // closes it by saving.
        if (!permitido) passos << [&] { e->cmdCancelar->click(); };
        const JanelaEditor::Resultado r = executa(*e, passos);
        // Both outcomes show exactly one box with the critical icon, so the text and the result
        // tell them apart. The assertion stops the test before an empty list could be indexed.
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
        if (permitido) {
            EXPECT_EQ(r, JanelaEditor::Resultado::Gravado);
            EXPECT_TRUE(messages.entries[0].text.startsWith(u("Atenção que efectuou um registo com a contagem igual à última recolha!")));
        } else {
            EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
            EXPECT_TRUE(messages.entries[0].text.startsWith(u("Não efectuar o registo com a contagem igual à última recolha!")));
        }
    }
    EXPECT_EQ(abastecimentos(), u("2024-03-01|FORNECED01|10.0000|1000.0000 2024-03-02|FORNECED01|40.0000|1000.0000"));
}

// Each box as it is shown, with the company's sessions then idle inside a transaction, and a step
// run at the first box.
class CaixasVigiadas : public Msg::RecordingMessages {
public:
    CaixasVigiadas(TestSessao::Base &empresa, std::function<void()> noPrimeiro) : m_empresa(empresa), m_noPrimeiro(std::move(noPrimeiro)) {}
    Msg::Answer box(const QString &text, Msg::Buttons buttons, Msg::Icon icon, const QString &title) override
    {
        // Counted before the box is recorded, at the moment a user would be looking at it. The
        // asking session is left out by its pid, and the trailing wildcard also takes in sessions
        // whose open transaction has already failed.
        emTransaccao << m_empresa.scalar(u("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                           "AND pid <> pg_backend_pid() AND state LIKE 'idle in transaction%'"));
        // The step is taken out of the member before it runs, so it happens once, even if it
        // should raise a box itself.
        if (m_noPrimeiro) std::exchange(m_noPrimeiro, {})();
        return RecordingMessages::box(text, buttons, icon, title);
    }
    QStringList emTransaccao;

private:
    TestSessao::Base &m_empresa;
    std::function<void()> m_noPrimeiro;
};

// The save asks the equal-reading key again under the vehicle's lock. The check passes before
// the save (its warning shown) and then fails inside it: its error is shown once the save's
// transaction has ended, never while it holds the vehicle, and the refusal follows.
TEST_F(EditorAbastecimento, TheSaveShowsNoBoxWhileItsTransactionIsOpen)
{
    abastecimento("2024-03-01", "10", "1000");
    // The first box is the warning of the check made before the save. Renaming the rights table at
    // that moment lets that check pass and makes the repeated one inside the save fail.
    CaixasVigiadas caixas(empresa, [&] { config.exec({u("ALTER TABLE Acessos RENAME TO AcessosFora")}); });
    auto e = editor("N");
    const JanelaEditor::Resultado r = executa(*e, {[&] {
                                                       preenche(*e, "2024-03-02", "40", "1000");
                                                       e->cmdGravar->click();
                                                   },
                                                   [&] { e->cmdCancelar->click(); }});
    // The table gets its name back before any assertion, since a failed ASSERT would leave the
    // test at once with the table still renamed.
    config.exec({u("ALTER TABLE AcessosFora RENAME TO Acessos")});
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    const QStringList textos = caixas.texts();
    ASSERT_EQ(textos.size(), 3) << textos.join(u(" / ")).toStdString();
    EXPECT_TRUE(textos[0].startsWith(u("Atenção que efectuou um registo com a contagem igual à última recolha!")));
    // 42P01 is PostgreSQL's code for an undefined table, which ties this box to the renamed
    // Acessos. The key that could not be read then counts as refused, hence the third box.
    EXPECT_TRUE(textos[1].contains(u("42P01"))) << textos[1].toStdString();
    EXPECT_TRUE(textos[2].startsWith(u("Não efectuar o registo com a contagem igual à última recolha!")));
    EXPECT_EQ(caixas.emTransaccao, (QStringList{u("0"), u("0"), u("0")}));
    EXPECT_EQ(abastecimentos(), u("2024-03-01|FORNECED01|10.0000|1000.0000"));
}

TEST_F(EditorAbastecimento, AlteraMoveASaidaECartao)
{
    const qint64 n = abastecimento("2024-03-01", "10", "1000");
    auto e = editor("A", n);
    const JanelaEditor::Resultado r = executa(*e, {[&] {
        // In an alteration the fuel is locked, unlike in a new fill, while the supplier and the
        // quantity can still change.
        EXPECT_FALSE(e->txtCombustivel->isEnabled());
        EXPECT_EQ(e->evalQuantidade->valor(), m("10"));
        EXPECT_EQ(e->evalNumKilometros->valor(), m("1000"));
        EXPECT_EQ(e->lblFornecedor->text(), u("Bomba A"));
        e->txtFornecedor->setText(u("FORNECED02"));
        e->evalQuantidade->setValor(m("12"));
        e->cmdGravar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Gravado);
    EXPECT_EQ(abastecimentos(), u("2024-03-01|FORNECED02|12.0000|1000.0000"));
    // A single exit remains, under the new supplier's key and with 12 instead of 10: the old one
    // was moved, not left beside a second.
    EXPECT_EQ(saidas(), u("FORNECED022024-03-01|12.0000"));
    // After the save the editor holds another row number, so whoever kept the old one must ask
    // numRegisto() again.
    EXPECT_NE(e->numRegisto(), n);
}

TEST_F(EditorAbastecimento, CartaoPeloTipoDoFornecedor)
{
    auto e = editor("N");
    executa(*e, {[&] {
        e->txtFornecedor->setText(u("FORNECED01"));
        e->txtCondutor->setText(u("COND1"));
        e->activateWindow();
        // Qt delivers focus changes only within the active window, so the window is activated and
        // the events processed before the focus moves. Without this, leaving the driver would not
        // fill in the name and the card.
        QApplication::setActiveWindow(e.get());
        e->txtCondutor->setFocus();
        QApplication::processEvents();
        e->txtNumCartao->setFocus(); // leaving the driver validates it
        QApplication::processEvents();
        EXPECT_EQ(e->lblCondutor->text(), u("Rui"));
        EXPECT_EQ(e->txtNumCartao->text(), u("GALP-1"));
        e->cmdCancelar->click();
    }});
}

TEST_F(EditorAbastecimento, EliminadoEntretantoFechaSemGravar)
{
    const qint64 n = abastecimento("2024-03-01", "10", "1000");
    auto e = editor("A", n);
    const JanelaEditor::Resultado r = executa(*e, {[&] {
        // Deleted once the editor has loaded the row, so the loss is found by the save. No step
        // cancels: the editor closes by itself after telling the user.
        empresa.exec({u("DELETE FROM TabViaturasAbastecimentos")});
        e->evalQuantidade->setValor(m("12"));
        e->cmdGravar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo foi Eliminado por Outro Utilizador !")});
    EXPECT_EQ(abastecimentos(), u(""));
    // The direct delete touched only the fill, so its exit is still there with the original 10;
    // the 12 typed in the editor reached neither table.
    EXPECT_EQ(saidas(), u("FORNECED012024-03-01|10.0000"));
    // Opening a row that is gone: not opened.
    messages.clear();
    auto f = editor("A", n);
    EXPECT_EQ(f->executa(), JanelaEditor::Resultado::NaoAberto);
    EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo Foi Eliminado por outro Utilizador !")});
}

TEST_F(EditorAbastecimento, FechoPelaBarraNaoGrava)
{
    auto e = editor("N");
    const JanelaEditor::Resultado r = executa(*e, {[&] {
        preenche(*e, "2024-03-01", "40", "1000");
        e->close();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    EXPECT_EQ(abastecimentos(), u(""));
    EXPECT_TRUE(auditoria(0).isEmpty());
}

TEST_F(EditorAbastecimento, Calculadora)
{
    auto e = editor("N");
    executa(*e, {[&] {
        e->evalPreco->setValor(m("1.5"));
        // A zero quantity is the figure the key works out, from the value and the price: 60 / 1.5
        // = 40. The focus then goes on to the kilometres.
        e->evalQuantidade->setValor(Money());
        e->evalValor->setValor(m("60"));
        e->cmdCalcular->click();
        EXPECT_EQ(e->evalQuantidade->valor(), m("40"));
        EXPECT_EQ(e->focusWidget() == e->evalNumKilometros || e->evalNumKilometros->isAncestorOf(e->focusWidget()), true);
        e->cmdCancelar->click();
    }});
}

// Under a decimal comma (the Portuguese settings), leaving "Combustível" in a new fill gives the
// fuel's own price at the price decimals, over a price typed before; a stored fill keeps its own.
TEST_F(EditorAbastecimento, PrecoDoCombustivelComVirgulaDecimal)
{
    TestState::separadores(u(","), QString(QChar(0x00A0)));
    const qint64 n = abastecimento("2024-03-01", "10", "1000");
    // The new price reaches every fuel, including that of the fill just stored at 1.5, which must
    // not follow it.
    empresa.exec({u("UPDATE TabCombustiveis SET Preco = 1.659")});
    // The rounding is in the value itself and not just in the text: 1.659 becomes 1.66 at two
    // decimals and 2, without a comma, at none. With the fuel left empty, the typed 3.4 stays.
    const struct {
        int casas;
        const char *combustivel, *mostrado, *valor;
    } casos[] = {
        {3, "SCHUM", "1,659", "1.659"},
        {2, "SCHUM", "1,66", "1.66"},
        {0, "SCHUM", "2", "2"},
        {2, "", "3,40", "3.4"}, // no fuel, no price of one
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.casas) + " " + c.combustivel);
        MainMod::CasasDecPrecos = c.casas;
        auto e = editor("N");
        QString mostrado;
        Money valor;
        executa(*e, {[&] {
            e->evalPreco->setValor(m("3.4"));
            QApplication::setActiveWindow(e.get());
            e->txtCombustivel->setFocus();
            QApplication::processEvents();
            e->txtCombustivel->setText(u(c.combustivel));
            e->txtFornecedor->setFocus();
            QApplication::processEvents();
            // Text and value are taken while the window is open and before the cancel, then
            // compared once the run is over.
            mostrado = e->evalPreco->Text1()->text();
            valor = e->evalPreco->valor();
            e->cmdCancelar->click();
        }});
        EXPECT_EQ(mostrado, u(c.mostrado));
        EXPECT_EQ(valor, m(c.valor));
    }
    // Two decimals are set here explicitly, so the expected "1,50" does not depend on which case
    // the table ends with.
    MainMod::CasasDecPrecos = 2;
    auto e = editor("A", n);
    executa(*e, {[&] {
        EXPECT_EQ(e->evalPreco->Text1()->text(), u("1,50"));
        e->cmdCancelar->click();
    }});
}

} // namespace

} // namespace FicheiroFuelEditorTest

