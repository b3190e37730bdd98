// The posting window offscreen as a working user, over the company's link to a stand-in of the
// business-management database: the opening's refusals, what it fills in, the VAT mode and its
// totals, the keys, the remembered types and a posting from the window.
#include "Telvoria.h"
#include "support/GlobalState.h"
#include "support/Sessao.h"
#include "support/Shots.h"

#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "core/MainMod.h"
#include "core/UserSettings.h"
#include "ledger/data/DadosIntegracao.h"
#include "ledger/frmMovProdutoIntegraMovFornece.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace FicheiroPostingWindowTest {

namespace {

// Fixture for the window tests: it seeds two databases, the company's own and the WTelvoria one it
// links to, then opens the window against them. Each test calls abre to get a prepared window,
// drives its fields directly or through sai, and reads back the widgets, the recorded messages and
// the stored rows. The tests rely on the seeded numbers, so a change in SetUp moves the expected
// values further down.
class JanelaIntegracao : public TestSessao::ComEmpresa {
protected:
    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::FormatoData = u("dd-MM-yyyy");
        MainMod::SeparadorData = u("-");
        DbConnection t = telvoria.dono();
        // Login and code differ on purpose: the program's current user is stored as code 07, and
        // it is the code that the rights rows use and that a posting must carry. The supplier
        // carries the same Contribuinte as the company's one but another code and description, so
        // the tests can tell which record the window shows. Codes 05 and 06 share the rate 23 and
        // differ only in Compravenda. The last numbers of the types are deliberately uneven:
        // padded, not numeric, and a bare 7.
        TestDb::exec(t, {u("INSERT INTO Utilizador (Codigo, Login) VALUES ('07', '%1'), ('99', 'outro')").arg(MainMod::Utilizador),
                         "INSERT INTO Acessos (Utilizador, Chave, Form, Ctrl, Value) VALUES ('07', 'WTelvoria', '', '', 1), "
                         "('07', 'WTelvoriafrmMovFornece', 'frmMovFornece', 'cmdAdicionar', 1), "
                         "('07', 'WTelvoriafrmMovFornece', 'frmMovFornece', 'cmdGravar', NULL)",
                         "INSERT INTO Fornece (Codigo, Descricao, Contribuinte, CondPag, Pais) VALUES "
                         "('0000000123', 'Auto Peças SA', '501234567', 30, 'PT')",
                         "INSERT INTO TabIva (Codigo, Descricao, Taxa, Compravenda) VALUES ('05', 'Taxa normal', 23, 'C'), "
                         "('06', 'Venda', 23, 'V'), ('02', 'Isento', 0, 'C')",
                         "INSERT INTO TabTipoMov (Codigo, Descricao, Modulo, AfectaFor, AfectaIVA, AfectaCaixa, AfectaBan, "
                         "ControloHash, CopiaDocumentoOriginal, UltNumero) VALUES "
                         "('FCO', 'Factura', 'FO', 'C+', '1', 'NA', 'NA', 0, 0, '00000041'), "
                         "('NCO', 'Nota sem IVA', 'FO', 'S+', '0', 'NA', 'NA', 0, 0, 'x'), "
                         "('DEV', 'Devolução', 'FO', 'C-', '1', 'NA', 'NA', 0, 0, '7')",
                         "INSERT INTO ParamGeral (CambioDef, ValCambioDef) VALUES ('EUR', '1')",
                         "INSERT INTO Actualiza (Versao) VALUES ('000400000350')"});
        // The dereference of cifra below needs this check: a failed encryption ends SetUp here
        // instead of reading a value that is not there.
        const Result<QString> cifra = MainMod::EncriptaPassword(telvoria.senha);
        ASSERT_TRUE(cifra.ok());
        empresa.exec({u("INSERT INTO ParamGeral (WTelvoria_Servidor, WTelvoria_Autentica, WTelvoria_Login, WTelvoria_BaseDados) "
                        "VALUES ('%1', 'SQL', '%2', '%3')")
                          .arg(TestDb::server(), telvoria.login.nome, telvoria.bd.name()),
                      "INSERT INTO TabFornecedores (Codigo, Descricao, Contribuinte) VALUES ('00001', 'Auto Peças', '501234567')"});
        // The password goes into the configuration database tied to this server, database and
        // login, and not into ParamGeral. A test that later points ParamGeral at another database
        // therefore finds no password for it.
        TestLogins::guardaSegredoLigacao(config.cn(), CodEmpresa, u("WTelvoria"), *cifra, TestDb::server(), telvoria.bd.name(),
                                         telvoria.login.nome);
    }
    // The window prepared as Abrir prepares it; null when the opening refused.
    frmMovProdutoIntegraMovFornece *abre(const QString &afecta = u("E+"), Money taxa = Money::fromInt(23))
    {
        // The window is owned by hand only until prepare succeeds. After that janela owns it and
        // the caller gets a borrowed pointer, valid until the next reset or the next successful
        // abre.
        auto *f = new frmMovProdutoIntegraMovFornece;
        if (!f->prepara(u("00001"), u("15-01-2024"), Money::fromInt(100), taxa, u("Compra de pneus"), afecta)) {
            delete f;
            return nullptr;
        }
        janela.reset(f);
        f->show();
        // Qt reports a focus widget only for the active window, so the focus checks in the tests
        // depend on this.
        QApplication::setActiveWindow(f);
        return f;
    }
    // Leaves a field as a user does, with a Tab key press, so the checks the window makes on
    // leaving it run. Setting the text alone is not relied on for that.
    void sai(QWidget *campo)
    {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    std::unique_ptr<frmMovProdutoIntegraMovFornece> janela;
    Telvoria::Base telvoria;
};

TEST_F(JanelaIntegracao, OpensFilledFromTheEntryInVatMode)
{
    // The remembered type is kept per stock type, which is the suffix of the key. It is stored in
    // lower case here and must still find FCO.
    UserSettings().setValue(u("frmMovProdutoIntegraMovFornece/Tipo_E+"), u("fco"));
    frmMovProdutoIntegraMovFornece *f = abre();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->lblUtilizador->text(), MainMod::Utilizador);
    EXPECT_EQ(f->codigoUtilizador(), u("07"));
    EXPECT_EQ(f->txtFornecedor->text(), u("0000000123"));
    EXPECT_EQ(f->lblFornecedor->text(), u("Auto Peças SA"));
    EXPECT_EQ(f->lblTipo->text(), u("Factura"));
    // The last number stored for FCO is 00000041, so the window proposes the next one with its
    // eight digits kept.
    EXPECT_EQ(f->txtNumero->text(), u("00000042"));
    EXPECT_EQ(f->edatData->Conteudo(), u("15-01-2024"));
    EXPECT_EQ(f->edatDataFor->Conteudo(), u("15-01-2024"));
    EXPECT_EQ(f->txtObserva->toPlainText(), u("Compra de pneus"));
    EXPECT_TRUE(f->chkComIVA->isChecked());
    // The box is not shown to the user, yet its checked state still tells which mode the window is
    // in.
    EXPECT_FALSE(f->chkComIVA->isVisible());
    EXPECT_TRUE(f->txtTabIVA[3]->isEnabled());
    EXPECT_FALSE(f->evalTotal_Incidencia->isEnabled());
    // Rate 23 matches both 05 and 06; the purchase code has to win over the sales one.
    EXPECT_EQ(f->txtTabIVA[0]->text(), u("05"));
    EXPECT_EQ(f->lblTabIVA[0]->text(), u("Taxa normal"));
    // With the decimal separator of the settings in force (the C ones hold none until an access
    // check reads them: "." is theirs).
    const QString dec = MainMod::SeparadorDecimal.isEmpty() ? u(".") : MainMod::SeparadorDecimal;
    EXPECT_EQ(f->lblTaxaIVA[0]->text(), u("23") + dec + u("00 "));
    EXPECT_EQ(f->evalIVA[0]->valor(), Money::fromInt(23));
    // 100 at 23% gives 23 of VAT, hence 123 on the line and in the document total.
    EXPECT_EQ(f->evalTotal[0]->valor(), Money::fromInt(123));
    EXPECT_EQ(f->evalTotal_Total->valor(), Money::fromInt(123));
    TestShots::guarda(f, u("frmMovProdutoIntegraMovFornece"));

    // A typed VAT stays when the value changes; cleared, it is computed again.
    f->evalIVA[0]->setValor(Money::fromInt(20));
    f->evalValor[0]->setValor(Money::fromInt(200));
    f->Totais();
    EXPECT_EQ(f->evalIVA[0]->valor(), Money::fromInt(20));
    // A zero amount is what counts as cleared: Totais then computes the VAT from the line, 200 at
    // 23% being 46.
    f->evalIVA[0]->setValor(Money());
    f->Totais();
    EXPECT_EQ(f->evalIVA[0]->valor(), Money::fromInt(46));
    EXPECT_EQ(f->evalTotal_Incidencia->valor(), Money::fromInt(200));
    // A line whose code is cleared loses its amounts.
    f->txtTabIVA[0]->clear();
    f->Totais();
    EXPECT_EQ(f->evalTotal_Total->valor(), Money());

    // Another type without VAT: the lines keep their amounts, disabled; the totals are typed.
    f->txtTipo->setText(u("NCO"));
    // NCO has AfectaIVA at 0, which is what takes the window out of VAT mode once the field is
    // left.
    sai(f->txtTipo);
    EXPECT_FALSE(f->chkComIVA->isChecked());
    EXPECT_FALSE(f->txtTabIVA[0]->isEnabled());
    EXPECT_TRUE(f->evalTotal_Incidencia->isEnabled());
    // The last number stored for NCO is x; as it is not numeric, counting starts at 1.
    EXPECT_EQ(f->txtNumero->text(), u("00000001"));
    f->close();
    // Closing remembers the type last accepted, under the stock type the window was opened with;
    // the key of the other stock type must stay absent.
    EXPECT_EQ(UserSettings().value(u("frmMovProdutoIntegraMovFornece/Tipo_E+")).toString(), u("NCO"));
    EXPECT_FALSE(UserSettings().contains(u("frmMovProdutoIntegraMovFornece/Tipo_E-")));
}

TEST_F(JanelaIntegracao, TheOpeningsRefusals)
{
    DbConnection t = telvoria.dono();
    // Each case starts from the full rights and takes something away. The first one also shows
    // that a NULL Value on cmdGravar grants the button, while the last shows that 0 denies it.
    const struct {
        const char *caso;
        QStringList sql;
        bool abre;
    } casos[] = {
        {"todos os direitos", {}, true},
        {"sem a linha do programa", {u("DELETE FROM Acessos WHERE Chave = 'WTelvoria'")}, false},
        {"programa negado", {u("UPDATE Acessos SET Value = 0 WHERE Chave = 'WTelvoria'")}, false},
        {"sem os botões", {u("DELETE FROM Acessos WHERE Ctrl <> ''")}, false},
        {"gravar negado", {u("UPDATE Acessos SET Value = 0 WHERE Ctrl = 'cmdGravar'")}, false},
    };
    for (const auto &c : casos) {
        // The rights are rebuilt on every pass, so a row deleted or denied by one case does not
        // leak into the next.
        TestDb::exec(t, {"DELETE FROM Acessos",
                         "INSERT INTO Acessos (Utilizador, Chave, Form, Ctrl, Value) VALUES ('07', 'WTelvoria', '', '', 1), "
                         "('07', 'WTelvoriafrmMovFornece', 'frmMovFornece', 'cmdAdicionar', 1), "
                         "('07', 'WTelvoriafrmMovFornece', 'frmMovFornece', 'cmdGravar', NULL)"});
        if (!c.sql.isEmpty()) TestDb::exec(t, c.sql);
        EXPECT_EQ(abre() != nullptr, c.abre) << c.caso;
        janela.reset();
        // A refusal for lack of rights is silent; only the window's absence shows it.
        EXPECT_TRUE(messages.entries.isEmpty()) << c.caso;
    }
    // The exempt user needs no rows at all.
    TestDb::exec(t, {"DELETE FROM Acessos"});
    // The setting holds the user's code, not the login.
    UserSettings().setValue(QLatin1String(DadosIntegracao::DefinicaoUtilizadorIsento), u("07"));
    EXPECT_TRUE(abre());
    janela.reset();

    // A login the product does not know is told, in two lines.
    TestDb::exec(t, {"DELETE FROM Utilizador WHERE Codigo = '07'"});
    // The exemption for 07 is still set here, and the opening is refused all the same: a login
    // without a user row has no code to be exempt by.
    EXPECT_FALSE(abre());
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("O utilizador %1 não existe no WTelvoria.\r\nNão pode integrar.").arg(MainMod::Utilizador));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    messages.entries.clear();

}

// A link that does not connect: the entry is saved already, so the window does not open and the user
// is told that it was not posted, and why (the link's own error, number and text).
TEST_F(JanelaIntegracao, ALinkThatDoesNotConnectIsToldAsAPostingNotMade)
{
    const QString semServidor = u("127.0.0.1:1");
    const struct {
        const char *caso;
        QString sql;
        QString contem; // in the link's error
    } casos[] = {
        {"nenhum servidor a escutar", u("UPDATE ParamGeral SET WTelvoria_Servidor = '%1'").arg(semServidor), u("127.0.0.1")},
        // The password is lent only for the database it was kept for.
        {"outra base de dados",
         u("UPDATE ParamGeral SET WTelvoria_Servidor = '%1', WTelvoria_BaseDados = 'nao_existe_telvoria'").arg(TestDb::server()),
         u("password")},
        {"sem ligação definida", u("DELETE FROM ParamGeral"), u("autenticação")},
    };
    // The cases change the same ParamGeral row one after the other, so their order matters: the
    // second sets the server right again before naming another database, and the third removes the
    // row altogether.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        empresa.exec({c.sql});
        messages.clear();
        EXPECT_FALSE(abre());
        ASSERT_EQ(messages.entries.size(), 1) << messages.texts().join(u'|').toStdString();
        const Msg::RecordingMessages::Entry &m = messages.entries[0];
        // The message is the fixed text, then the error number, then the error text. Splitting on
        // the carriage return may leave a line feed at the start of a piece, which toInt ignores
        // and trimmed removes.
        const QStringList linhas = m.text.split(u'\r');
        ASSERT_GE(linhas.size(), 3) << m.text.toStdString();
        EXPECT_EQ(linhas[0], frmMovProdutoIntegraMovFornece::TextoNaoIntegrado);
        bool numero = false;
        // toInt gives 0 both for a real zero and for text that is no number, so the flag it fills
        // is checked as well.
        EXPECT_NE(linhas[1].toInt(&numero), 0);
        EXPECT_TRUE(numero) << linhas[1].toStdString();
        EXPECT_FALSE(linhas.mid(2).join(u' ').trimmed().isEmpty());
        if (!c.contem.isEmpty()) {
            EXPECT_TRUE(m.text.contains(c.contem)) << m.text.toStdString();
        }
        EXPECT_EQ(m.icon, Msg::Icon::Exclamation);
        // No dialog may stay open behind the refusal.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(JanelaIntegracao, KeysPaddingAndTheTypesOfEachStockType)
{
    // DEV lowers the supplier's account (C-), which suits the stock type E-; its last number 7
    // becomes 00000008.
    UserSettings().setValue(u("frmMovProdutoIntegraMovFornece/Tipo_E-"), u("DEV"));
    frmMovProdutoIntegraMovFornece *f = abre(u("E-"), Money::fromInt(6));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->lblTipo->text(), u("Devolução"));
    EXPECT_EQ(f->txtNumero->text(), u("00000008"));
    // No purchase VAT of that rate: line 1 empty, totals 0 in VAT mode.
    EXPECT_EQ(f->txtTabIVA[0]->text(), QString());
    // The entry's value of 100 does not count here, because a line without a VAT code carries no
    // amounts.
    EXPECT_EQ(f->evalTotal_Incidencia->valor(), Money());
    // An entry type is no return type.
    f->txtTipo->setText(u("FCO"));
    // The refused type is emptied, the focus stays in the field and one message is given.
    sai(f->txtTipo);
    EXPECT_EQ(f->txtTipo->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f->txtTipo);
    ASSERT_EQ(messages.entries.size(), 1);
    messages.entries.clear();

    f->txtNumero->setText(u("123"));
    sai(f->txtNumero);
    EXPECT_EQ(f->txtNumero->text(), u("00000123"));

    // Escape goes back one field; on the supplier there is nothing before it, so the focus stays
    // and the window must not close.
    f->txtFornecedor->setFocus();
    QTest::keyClick(f->txtFornecedor, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f->txtFornecedor);
    EXPECT_TRUE(f->isVisible());
    // A valid return type is put back first, so that leaving the field is not held up by the
    // refusal tried above.
    f->txtTipo->setText(u("DEV"));
    f->txtTipo->setFocus();
    QTest::keyClick(f->txtTipo, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f->txtFornecedor);
    QTest::keyClick(f->txtFornecedor, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->txtTipo);
}

TEST_F(JanelaIntegracao, IntegrarChecksThenPostsAndCloses)
{
    UserSettings().setValue(u("frmMovProdutoIntegraMovFornece/Tipo_E+"), u("FCO"));
    frmMovProdutoIntegraMovFornece *f = abre();
    ASSERT_TRUE(f);
    // The first blank field takes the focus; nothing is said.
    f->cmdIntegrar->click();
    // The opening fills the other required fields, which leaves the supplier's document number as
    // the first blank.
    EXPECT_EQ(QApplication::focusWidget(), f->txtNumeroFor);
    EXPECT_TRUE(messages.entries.isEmpty());
    f->txtNumeroFor->setText(u("F-1"));
    f->txtTabIVA[0]->clear();
    // With the code gone, Totais drops the line's amounts. That is why typing the code again is
    // not enough further down, and the posting then stops for having no value.
    f->Totais();
    f->cmdIntegrar->click();
    EXPECT_EQ(QApplication::focusWidget(), f->txtTabIVA[0]);
    f->txtTabIVA[0]->setText(u("5"));
    sai(f->txtTabIVA[0]);
    EXPECT_EQ(f->txtTabIVA[0]->text(), u("05"));
    f->cmdIntegrar->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Documento sem valor (Incidência)"));
    messages.entries.clear();
    f->evalValor[0]->setValor(Money::fromInt(100));
    // Zero VAT makes Totais compute it anew, 23 on the 100 just set.
    f->evalIVA[0]->setValor(Money());
    f->Totais();
    f->cmdIntegrar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(f->isVisible());
    DbConnection t = telvoria.dono();
    // The year comes from the date 15-01-2024, the user is stored by code, and the total is read
    // back with the column's four decimals.
    EXPECT_EQ(TestDb::scalar(t, u("SELECT Tipo || '/' || Numero || '/' || Ano || '/' || TotalDoc || '/' || Utilizador || '/' || NumeroFor "
                                  "FROM MovFornece")),
              u("FCO/00000042/2024/123.0000/07/F-1"));
    // Posting moves the type's counter from 41 to the number just used.
    EXPECT_EQ(TestDb::scalar(t, u("SELECT UltNumero FROM TabTipoMov WHERE Codigo = 'FCO'")), u("00000042"));
    EXPECT_EQ(TestDb::scalar(t, u("SELECT count(*) FROM MovFornece WHERE Hash_Quarn IS NOT NULL")), u("1"));
}

// The rate a VAT code's lookup gives is the stored amount whatever the separators: "." as the
// thousands separator must not make "23.0000" 230000, on the line or in the posting.
TEST_F(JanelaIntegracao, TheLookedUpRateUnderEitherSeparators)
{
    UserSettings().setValue(u("frmMovProdutoIntegraMovFornece/Tipo_E+"), u("FCO"));
    const struct {
        const char *decimal, *milhares, *mostrada;
    } casos[] = {{",", ".", "23,00 "}, {".", ",", "23.00 "}, {",", "\u00A0", "23,00 "}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.milhares);
        // The separators are set before the window opens, so the opening, the lookup and the
        // posting all run under them.
        TestState::separadores(u(c.decimal), u(c.milhares));
        DbConnection t = telvoria.dono();
        // Earlier postings are removed and the counters put back, so each pass posts a single
        // document and the final query finds one row instead of a list.
        TestDb::exec(t, {"DELETE FROM MovFornece", "DELETE FROM DadosTransporte", "UPDATE TabTipoMov SET UltNumero = '00000041'"});
        frmMovProdutoIntegraMovFornece *f = abre();
        ASSERT_TRUE(f);
        f->txtNumeroFor->setText(u("F-1"));
        // The opening has already filled the code, so it is cleared and typed again to make the
        // rate come from the lookup made on leaving the field.
        f->txtTabIVA[0]->clear();
        f->Totais();
        f->txtTabIVA[0]->setText(u("5"));
        sai(f->txtTabIVA[0]);
        EXPECT_EQ(f->lblTaxaIVA[0]->text(), u(c.mostrada));
        f->evalValor[0]->setValor(Money::fromInt(100));
        f->evalIVA[0]->setValor(Money());
        f->Totais();
        // With the rate misread as 230000, the VAT on 100 would be 230000 instead of 23.
        EXPECT_EQ(f->evalIVA[0]->valor(), Money::fromInt(23));
        EXPECT_EQ(f->evalTotal_Total->valor(), Money::fromInt(123));
        f->cmdIntegrar->click();
        EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
        messages.entries.clear();
        // The rows are joined into one text, so a missing posting shows as a dash and a double one
        // as two entries; either fails the comparison.
        EXPECT_EQ(TestDb::scalar(t, u("SELECT coalesce(string_agg(TaxIva1::text || '/' || TotalDoc::text, ','), '-') FROM MovFornece")),
                  u("23.0000/123.0000"));
        janela.reset();
    }
}

} // namespace

} // namespace FicheiroPostingWindowTest
