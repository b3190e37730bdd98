// The general parameters window offscreen, as a working user on the test server: what it shows
// for each stored form, what a save writes, the password masks, the loan conditions' markup and
// the pictures.
#include "support/Logins.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "core/Passwords.h"
#include "common/SystemServices.h"
#include "common/controls/Inteiro.h"
#include "common/controls/SelOpta.h"
#include "company/frmParamGeral.h"
#include "core/MainMod.h"
#include "common/utility/Tavik.h"
#include "db/Openers.h"
#include "print/EscritorRtf.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>


namespace FicheiroParamGeralTest {

namespace {

// Tests work on two databases: config holds the currencies and the link passwords, empresa holds
// the ParamGeral row. The helpers read and write that row in SQL, past the window, so a test sees
// what was really stored and can leave forms the window itself would not write.
class ParamGeral : public TestSessao::ComEmpresa {
protected:
    // Leaves every test with a currency it can name and no parameters row. A test that wants a
    // stored row adds it with linha() before building the window, since the boxes are filled on
    // construction.
    void SetUp() override
    {
        // First, because the config and empresa used below belong to the base fixture.
        ComEmpresa::SetUp();
        // The code E is what the tests type or store as Cambio. The window shows it as EUR in
        // lblCambio, and a save with a blank currency is refused.
        config.exec({u("INSERT INTO Cambios (Codigo, Abreviatura) VALUES ('E', 'EUR')")});
        // With the table emptied, linhas() counts just the rows that the test or its saves
        // inserted.
        empresa.exec({u("DELETE FROM ParamGeral")});
    }
    // The one row's column as text ("<null>" for a Null).
    QString coluna(const char *c)
    {
        // The cast lets every type compare as text, so a stored 2 reads "2". The coalesce keeps a
        // Null apart from an empty text: '' comes back as "", Null as "<null>". The column name is
        // pasted into the SQL as it stands.
        return empresa.scalar(QStringLiteral("SELECT coalesce(%1::text, '<null>') FROM ParamGeral ORDER BY NumRegisto LIMIT 1")
                                  .arg(QLatin1String(c)));
    }
    int linhas() { return empresa.scalar(u("SELECT count(*) FROM ParamGeral")).toInt(); }
    // A row as another session leaves it.
    void linha(const QString &colunas, const QString &valores)
    {
        // Both texts go into the statement as SQL, so the caller writes the quotes around each
        // text value and doubles those inside it. A column left out takes the table's default; a
        // Null must be written out as NULL.
        empresa.exec({QStringLiteral("INSERT INTO ParamGeral (%1) VALUES (%2)").arg(colunas, valores)});
    }
};

TEST_F(ParamGeral, EmptyTableOpensInItsInitialStateAndSaveInsertsTheEncodings)
{
    frmParamGeral f;
    f.show();
    TestShots::guarda(&f, u("frmParamGeral"));
    // Page 0 was captured by the line before, so the loop takes pages 1 to 5.
    for (int i = 1; i < 6; ++i) {
        f.tabPaginas->setCurrentIndex(i);
        TestShots::guarda(&f, QStringLiteral("frmParamGeral-%1").arg(i));
    }
    f.tabPaginas->setCurrentIndex(0);
    EXPECT_EQ(f.tabPaginas->currentIndex(), 0);
    EXPECT_EQ(f.tabPaginas->count(), 6);
    EXPECT_EQ(f.tabPaginas->tabText(5), u("Ligação ao WKrimbo / Outras ( &6 )"));
    EXPECT_EQ(f.txtCodigo->text(), MainMod::CodEmpresa);
    EXPECT_TRUE(f.chkZerarViatura->isChecked());
    // Ticked but locked. The insert below still leaves S in ZerarViatura, while saving over a
    // stored Null leaves the Null (StoredFormsShowAndSaveBack).
    EXPECT_FALSE(f.chkZerarViatura->isEnabled());
    EXPECT_FALSE(f.chkZerarPeca->isChecked());
    EXPECT_EQ(f.eintCasasDecimais->valor(), 2);
    EXPECT_EQ(f.eintCasasDecimaisPrecos->valor(), 2);
    EXPECT_EQ(f.eintEventosMinutos->valor(), 60);
    EXPECT_EQ(f.eintLogo_Largura->valor(), 10);
    EXPECT_EQ(f.eintLogo_Altura_ROD->valor(), 8);
    EXPECT_EQ(f.eselDataRegistosEntrada->Texto(), u("Todos"));
    EXPECT_EQ(f.eselDataRegistosEntrada->quantas(), 9);
    // The button's index is the number stored: button 0 saves "0" in ControlaNumObra, button 2
    // saves "2".
    EXPECT_TRUE(f.optControlaNumObra[0]->isChecked());
    EXPECT_TRUE(f.optWTelvoria_ASQL->isChecked());
    EXPECT_TRUE(f.optWKrimbo_ASQL->isChecked());
    EXPECT_TRUE(f.txtWTelvoria_Password->text().isEmpty());

    // The one field that has to be typed: without a currency Gravar() returns false, while the
    // name is already filled.
    f.txtCambio->setText(u("E"));
    ASSERT_TRUE(f.Gravar());
    EXPECT_TRUE(messages.entries.empty());
    // The row's tick boxes have two encodings: ZerarPeca and MostraFiltrosCab store S or N,
    // ImpImgCab and ControlaImobilNasRepara store 1 or 0. A reader of these columns must use the
    // right one.
    EXPECT_EQ(linhas(), 1);
    for (const auto &[c, esperado] : std::vector<std::pair<const char *, const char *>>{
             {"ZerarViatura", "S"}, {"ZerarPeca", "N"}, {"ContinuaAdicionar", "N"}, {"MostraFiltrosCab", "N"},
             {"ControloDataAvancada", "N"}, {"ControlaImobilNasRepara", "0"}, {"ApenasAlteraViaturaActiva", "0"},
             {"ImpImgCab", "0"}, {"ImpImgROD", "0"}, {"ControlaNumObra", "0"}, {"WTelvoria_Autentica", "SQL"},
             {"WKrimbo_Autentica", "SQL"}, {"DataRegistosEntrada", "0"}, {"CasasDec", "2"}, {"CasasDecPrecos", "2"},
             {"EventosMinutos", "60"}, {"Logo_Largura", "10"}, {"Logo_Altura", "10"}, {"Logo_Largura_ROD", "8"},
             {"Logo_Altura_ROD", "8"}, {"Cambio", "E"}, {"Utilizador", MainMod::Utilizador.toUtf8().constData()}})
        EXPECT_EQ(coluna(c), QString::fromUtf8(esperado)) << c;
    // The context took the new row at once.
    EXPECT_EQ(MainMod::CasasDec, 2);
    EXPECT_EQ(MainMod::EventosMinutos, 60);
    // A second save rewrites the one row.
    f.txtSede->setText(u("Lisboa"));
    ASSERT_TRUE(f.Gravar());
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(coluna("Sede"), u("Lisboa"));
}

// Until the first save the program works with what the window shows and that save would store,
// and the save changes none of them: the values of the company before it are the values after it.
TEST_F(ParamGeral, WithoutARowTheContextWorksWithWhatTheWindowWouldSave)
{
    // Values that differ from an empty window's, 4 decimals against 2 and S against N. If the load
    // below left them alone when there is no row, the comparison with the window would fail.
    MainMod::CasasDec = 4; // as another company left them
    MainMod::CasasDecPrecos = 4;
    MainMod::ContinuaAdicionar = true;
    MainMod::MostraFiltrosCab = u("S");
    // Runs with the table empty, after the leftovers are planted and before anything is read, so
    // the values compared are the ones it sets for a company without a row.
    ASSERT_TRUE(MainMod::CarregaParamGeral());
    frmParamGeral f;
    f.show();
    // What the program works with, then what the window shows and saves.
    const auto emVigor = [&] {
        // Reads the globals anew at each call, so the same list can be taken before and after the
        // save. Flags become "0" or "1", MostraFiltrosCab is already S or N, and the two
        // zero-filling rules are seen through what they make of "7".
        return QStringList{QString::number(MainMod::CasasDec), QString::number(MainMod::CasasDecPrecos),
                           QString::number(MainMod::EventosMinutos), QString::number(MainMod::ContinuaAdicionar),
                           MainMod::MostraFiltrosCab, QString::number(MainMod::ImpImgCab), QString::number(MainMod::ImpImgRod),
                           QString::number(MainMod::ControlaNumObra), Tavik.Zerar_Viatura_str(u("7")), Tavik.Zerar_Peca_str(u("7"))};
    };
    const QStringList antes = emVigor();
    const QString sete = u("7");
    // The same order as emVigor(), taken from the boxes. A ticked vehicle box means "7" is filled
    // to ten characters, "0000000007"; the parts box would fill to fifteen, but unticked it leaves
    // "7". The "?" equals no number, so the test fails if another work rule is chosen.
    EXPECT_EQ(antes, (QStringList{QString::number(f.eintCasasDecimais->valor()), QString::number(f.eintCasasDecimaisPrecos->valor()),
                                  QString::number(f.eintEventosMinutos->valor()), QString::number(f.chkContinuaAdicionar->isChecked()),
                                  f.chkMostraFiltrosCab->isChecked() ? u("S") : u("N"), QString::number(f.chkImpImgCab->isChecked()),
                                  QString::number(f.chkImpImgROD->isChecked()), f.optControlaNumObra[0]->isChecked() ? u("0") : u("?"),
                                  f.chkZerarViatura->isChecked() ? sete.rightJustified(10, u'0') : sete,
                                  f.chkZerarPeca->isChecked() ? sete.rightJustified(15, u'0') : sete}));
    f.txtCambio->setText(u("E"));
    ASSERT_TRUE(f.Gravar());
    EXPECT_EQ(linhas(), 1);
    // The save has now stored a row and refreshed the context from it, so equality here means the
    // first save changes nothing in how the program works.
    EXPECT_EQ(emVigor(), antes);
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u" / ").toStdString();
}

TEST_F(ParamGeral, StoredFormsShowAndSaveBack)
{
    // One row with a Null, numbers outside their bounds and codes the window does not know. Each
    // must come up as something the window can show, and the save then stores that: 6 decimals
    // become 4, 0 minutes become 1, a logo width of 500 becomes 180.
    linha(u("Cambio, CasasDec, CasasDecPrecos, EventosMinutos, ZerarViatura, ZerarPeca, DataRegistosEntrada, WTelvoria_Autentica, "
            "WKrimbo_Autentica, ControlaNumObra, ImpImgCab, ControlaImobilNasRepara, Logo_Largura, Logo_Altura_ROD, Sede"),
          u("'E', NULL, 6, 0, NULL, 'S', '15', 'WIN', 'XYZ', 2, '1', NULL, 500, 3, 'Sede com acentuação'"));
    // The NULL was written out so that no column default could replace it. Without this check,
    // finding a Null after the save would prove little.
    ASSERT_EQ(empresa.scalar(u("SELECT (ZerarViatura IS NULL)::text FROM ParamGeral")), u("true"));
    frmParamGeral f;
    EXPECT_EQ(f.eintCasasDecimais->valor(), 2);       // Null
    EXPECT_EQ(f.eintCasasDecimaisPrecos->valor(), 4); // above the bound
    EXPECT_EQ(f.eintEventosMinutos->valor(), 1);      // below it
    EXPECT_EQ(f.eintLogo_Largura->valor(), 180);
    // The stored 3 comes up as 8, the value an empty table gives too.
    EXPECT_EQ(f.eintLogo_Altura_ROD->valor(), 8);
    EXPECT_TRUE(f.chkZerarViatura->isChecked());
    EXPECT_TRUE(f.chkZerarPeca->isChecked());
    EXPECT_EQ(f.eselDataRegistosEntrada->Texto(), u("Todos"));
    // WIN selects Windows authentication, which needs no login, so both boxes are disabled. The
    // unknown XYZ of the other link falls back to SQL and is saved as SQL.
    EXPECT_TRUE(f.optWTelvoria_AWindows->isChecked());
    EXPECT_FALSE(f.txtWTelvoria_Login->isEnabled());
    EXPECT_FALSE(f.txtWTelvoria_Password->isEnabled());
    EXPECT_TRUE(f.optWKrimbo_ASQL->isChecked());
    EXPECT_TRUE(f.optControlaNumObra[2]->isChecked());
    EXPECT_TRUE(f.chkImpImgCab->isChecked());
    EXPECT_FALSE(f.chkControlaImobilNasRepara->isChecked());
    EXPECT_EQ(f.txtSede->text(), u("Sede com acentuação"));
    EXPECT_EQ(f.lblCambio->text(), u("EUR"));
    // No box was touched, so the differences checked below come from the window's own corrections.
    ASSERT_TRUE(f.Gravar());
    EXPECT_EQ(coluna("CasasDec"), u("2"));
    EXPECT_EQ(coluna("CasasDecPrecos"), u("4"));
    EXPECT_EQ(coluna("EventosMinutos"), u("1"));
    EXPECT_EQ(empresa.scalar(u("SELECT (ZerarViatura IS NULL)::text FROM ParamGeral")), u("true")); // the disabled box writes nothing
    EXPECT_EQ(coluna("DataRegistosEntrada"), u("0"));
    EXPECT_EQ(coluna("WTelvoria_Autentica"), u("WIN"));
    EXPECT_EQ(coluna("WKrimbo_Autentica"), u("SQL"));
    EXPECT_EQ(coluna("ControlaNumObra"), u("2"));
    EXPECT_EQ(coluna("Sede"), u("Sede com acentuação"));
    EXPECT_EQ(coluna("Logo_Largura"), u("180"));
}

TEST_F(ParamGeral, OutOfRangeWorkRuleAndKnownDaysAndZerarViaturaN)
{
    // 7 matches no work rule button, so button 0 is ticked and 0 is saved. The 90 and the N are
    // valid and must come back unchanged.
    linha(u("Cambio, ControlaNumObra, DataRegistosEntrada, ZerarViatura"), u("'E', 7, '90', 'N'"));
    frmParamGeral f;
    EXPECT_TRUE(f.optControlaNumObra[0]->isChecked());
    EXPECT_EQ(f.eselDataRegistosEntrada->Texto(), u("Últimos 90 Dias"));
    EXPECT_FALSE(f.chkZerarViatura->isChecked());
    ASSERT_TRUE(f.Gravar());
    EXPECT_EQ(coluna("ControlaNumObra"), u("0"));
    EXPECT_EQ(coluna("DataRegistosEntrada"), u("90"));
    EXPECT_EQ(coluna("ZerarViatura"), u("N"));
}

TEST_F(ParamGeral, BlankNameOrCurrencyStopsTheSave)
{
    frmParamGeral f;
    f.show();
    // Filled first, so that the name is the only thing wrong at the first attempt.
    f.txtCambio->setText(u("E"));
    // Spaces alone count as blank.
    f.txtNome->setText(u("   "));
    // Moved off page 0 so that finding it current afterwards shows the refused save went back to
    // the name's page.
    f.tabPaginas->setCurrentIndex(3);
    EXPECT_FALSE(f.Gravar());
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, u("Não definiu a Designação da Empresa"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(f.tabPaginas->currentIndex(), 0);
    // Emptied so that the second attempt is judged by its own messages.
    messages.entries.clear();
    f.txtNome->setText(u("Empresa"));
    f.txtCambio->setText(u(" "));
    f.tabPaginas->setCurrentIndex(4);
    EXPECT_FALSE(f.Gravar());
    // Unlike the name, a blank currency adds no entry to the recorded messages; the false result
    // and the move from page 4 to page 1 are what show the refusal.
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(f.tabPaginas->currentIndex(), 1);
    EXPECT_EQ(linhas(), 0);
}

TEST_F(ParamGeral, RefusedSaveButtonWritesNothing)
{
    recusaDireito(u("frmParamGeral"), u("cmdGravar"));
    frmParamGeral f;
    f.txtCambio->setText(u("E"));
    // Goes through the button, where the window checks the right. Calling Gravar() directly passes
    // that check and reaches the server's own, which the link password test below relies on.
    f.cmdGravar->click();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, u("Acesso Negado !"));
    EXPECT_EQ(linhas(), 0);
}

TEST_F(ParamGeral, PasswordsShowAMaskAndAnUntouchedMaskKeepsTheStoredValue)
{
    const Result<QString> cifra = MainMod::EncriptaPassword(u("segredo-antigo"));
    ASSERT_TRUE(cifra.ok());
    linha(u("Cambio"), u("'E'"));
    // The password is kept in the configuration database under the company's code and the
    // product's name, not in ParamGeral. The empty server, database and login agree with a row
    // that has none, so the target counts as unchanged.
    TestLogins::guardaSegredoLigacao(config.cn(), CodEmpresa, u("WTelvoria"), *cifra, QString(), QString(), QString());
    // Gives the enciphered text as stored, or "-" when the product has no password.
    const auto segredo = [&](const char *produto) { return TestLogins::segredoLigacao(config.cn(), CodEmpresa, u(produto)); };
    frmParamGeral f;
    EXPECT_EQ(f.txtWTelvoria_Password->text(), frmParamGeral::Mascara);
    EXPECT_TRUE(f.txtWKrimbo_Password->text().isEmpty());
    ASSERT_TRUE(f.Gravar());
    // The very same stored text: had the save taken the mask for a typed password, it would have
    // enciphered the mask over the real one.
    EXPECT_EQ(segredo("WTelvoria"), *cifra);
    EXPECT_EQ(segredo("WKrimbo"), u("-"));
    // A new one is stored enciphered, never in clear, and never in the company's row.
    f.txtWTelvoria_Password->setText(u("novo"));
    f.txtWKrimbo_Password->setText(u("outro"));
    ASSERT_TRUE(f.Gravar());
    const QString wt = segredo("WTelvoria"), wk = segredo("WKrimbo");
    EXPECT_NE(wt, u("novo"));
    EXPECT_EQ(*MainMod::DesencriptaPassword(wt), u("novo"));
    EXPECT_EQ(*MainMod::DesencriptaPassword(wk), u("outro"));
    // Two empty texts. A Null in either column would read "<null>" and fail here too.
    EXPECT_EQ(coluna("WTelvoria_Password") + coluna("WKrimbo_Password"), QString());
    // The typed password does not stay in the box: after the save it shows the mask again, so
    // another save of the same window keeps what was stored.
    EXPECT_EQ(f.txtWTelvoria_Password->text(), frmParamGeral::Mascara);
    // Emptied: no password kept, and none shown when the window opens again.
    f.txtWKrimbo_Password->clear();
    ASSERT_TRUE(f.Gravar());
    EXPECT_EQ(segredo("WKrimbo"), u("-"));
    // A new window, because the old one's box is empty anyway from having been cleared.
    EXPECT_TRUE(frmParamGeral().txtWKrimbo_Password->text().isEmpty());
    frmParamGeral outra;
    EXPECT_EQ(outra.txtWTelvoria_Password->text(), frmParamGeral::Mascara);
}

// The server writes a link's password only with the parameters' save right: past the window's
// own check, its refusal is shown and leaves the rest of the save unwritten too.
TEST_F(ParamGeral, ALinkPasswordTheServerRefusesWritesNothingOfTheSave)
{
    // The row exists beforehand, so the changed login would be an update and "antes" shows whether
    // it happened.
    linha(u("Cambio, WKrimbo_Login"), u("'E', 'antes'"));
    recusaDireito(u("frmParamGeral"), u("cmdGravar"));
    {
        frmParamGeral f;
        f.txtWKrimbo_Login->setText(u("depois"));
        f.txtWKrimbo_Password->setText(u("nova"));
        // Called directly, not through the button, so the refusal comes from the server.
        EXPECT_FALSE(f.Gravar());
        ASSERT_EQ(messages.entries.size(), 1u);
        EXPECT_TRUE(messages.entries[0].text.contains(u("Acesso Negado!"))) << messages.entries[0].text.toStdString();
    }
    // The password and the login live in different databases, so both are looked at: a save that
    // wrote one side before the refusal would show in one of these two checks.
    EXPECT_EQ(TestLogins::segredoLigacao(config.cn(), CodEmpresa, u("WKrimbo")), u("-"));
    EXPECT_EQ(coluna("WKrimbo_Login"), u("antes"));
}

// A kept link password belongs to the server, database and login it was typed for: a save that
// changes any of them without a new password drops it and says so; a new password is kept for the
// new target; an unchanged target (spaces and case aside) keeps it.
TEST_F(ParamGeral, ALinkPasswordGoesWhenItsTargetChangesWithoutANewOne)
{
    const Result<QString> cifraK = MainMod::EncriptaPassword(u("senha-k")), cifraT = MainMod::EncriptaPassword(u("senha-t"));
    ASSERT_TRUE(cifraK.ok() && cifraT.ok());
    // One change made in the window and its outcome for both links, so that a case also shows the
    // link it did not touch being left alone.
    struct Caso {
        const char *nome;
        std::function<void(frmParamGeral &)> muda;
        const char *krimbo, *telvoria; // the kept passwords after the save, in clear; "-" none
        QStringList mensagens;
    };
    const QString apagadaK = u("Mudou o Servidor, a Base de Dados ou o Login do WKrimbo: a Password foi apagada!");
    const QString apagadaT = u("Mudou o Servidor, a Base de Dados ou o Login do WTelvoria: a Password foi apagada!");
    // " SRV.K " still names srv.k, so its password stays. When both logins change, the WTelvoria
    // message is expected before the WKrimbo one, since the texts are compared in order.
    const Caso casos[] = {
        {"nada", [](frmParamGeral &) {}, "senha-k", "senha-t", {}},
        {"espaços e maiúsculas", [](frmParamGeral &f) { f.txtWKrimbo_Servidor->setText(u(" SRV.K ")); }, "senha-k", "senha-t", {}},
        {"servidor", [](frmParamGeral &f) { f.txtWKrimbo_Servidor->setText(u("srv.outro")); }, "-", "senha-t", {apagadaK}},
        {"base de dados", [](frmParamGeral &f) { f.txtWTelvoria_BaseDados->setText(u("outra")); }, "senha-k", "-", {apagadaT}},
        {"login de ambos",
         [](frmParamGeral &f) {
             f.txtWKrimbo_Login->setText(u("outro"));
             f.txtWTelvoria_Login->setText(u("outro"));
         },
         "-", "-", {apagadaT, apagadaK}},
        {"servidor com password nova",
         [](frmParamGeral &f) {
             f.txtWKrimbo_Servidor->setText(u("srv.novo"));
             f.txtWKrimbo_Password->setText(u("nova-k"));
         },
         "nova-k", "senha-t", {}},
    };
    // The "-" for no password is passed on as it is, because it is not an enciphered text;
    // anything else is deciphered to compare with the case's clear text.
    const auto guardada = [&](const char *produto) {
        const QString s = TestLogins::segredoLigacao(config.cn(), CodEmpresa, u(produto));
        return s == u"-" ? s : MainMod::DesencriptaPassword(s).value();
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from the same row and the same two passwords, since the cases before
        // may have dropped or replaced them.
        empresa.exec({u("DELETE FROM ParamGeral"),
                      u("INSERT INTO ParamGeral (Cambio, WKrimbo_Servidor, WKrimbo_BaseDados, WKrimbo_Login, WTelvoria_Servidor, "
                        "WTelvoria_BaseDados, WTelvoria_Login) VALUES ('E', 'srv.k', 'bd_k', 'frota', 'srv.t', 'bd_t', 'frota')")});
        // The target stored with the password is the row's own, srv.k, bd_k and frota. The case
        // that changes nothing depends on the two agreeing.
        TestLogins::guardaSegredoLigacao(config.cn(), CodEmpresa, u("WKrimbo"), *cifraK, u("srv.k"), u("bd_k"), u("frota"));
        TestLogins::guardaSegredoLigacao(config.cn(), CodEmpresa, u("WTelvoria"), *cifraT, u("srv.t"), u("bd_t"), u("frota"));
        messages.entries.clear();
        frmParamGeral f;
        // The mask must be there before the change: left untouched, it is what tells the save that
        // no new password was typed.
        ASSERT_EQ(f.txtWKrimbo_Password->text(), frmParamGeral::Mascara);
        c.muda(f);
        ASSERT_TRUE(f.Gravar()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(messages.texts(), c.mensagens);
        EXPECT_EQ(guardada("WKrimbo"), u(c.krimbo));
        EXPECT_EQ(guardada("WTelvoria"), u(c.telvoria));
        // The boxes show what is kept now, and so does the window opened again.
        EXPECT_EQ(f.txtWKrimbo_Password->text(), qstrcmp(c.krimbo, "-") == 0 ? QString() : frmParamGeral::Mascara);
        EXPECT_EQ(f.txtWTelvoria_Password->text(), qstrcmp(c.telvoria, "-") == 0 ? QString() : frmParamGeral::Mascara);
        frmParamGeral outra;
        EXPECT_EQ(outra.txtWKrimbo_Password->text(), f.txtWKrimbo_Password->text());
        EXPECT_EQ(outra.txtWTelvoria_Password->text(), f.txtWTelvoria_Password->text());
    }
}

TEST_F(ParamGeral, LoanConditionsStayRichTextThePrinterReads)
{
    const QString rtf = u("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                          "\\pard\\qc\\f0\\fs24 Condi\\u231?\\u245?es {\\b negrito}\\par\\pard\\ql {\\cf1 vermelho}}");
    // replace() changes the text it is called on, so it works on a copy and rtf stays as written
    // for the comparison below.
    linha(u("Cambio, CondicoesEmprestimo"), QStringLiteral("'E', '%1'").arg(QString(rtf).replace(u'\'', u("''"))));
    frmParamGeral f;
    EXPECT_EQ(f.rtfCondicoesEmprestimo->toPlainText(), u("Condições negrito\nvermelho"));
    ASSERT_TRUE(f.Gravar());
    const QString guardado = coluna("CondicoesEmprestimo");
    EXPECT_TRUE(Impressao::eRtf(guardado));
    // The saved markup may be worded differently from the original, so both are parsed by the
    // printer's reader and compared by what would be printed.
    const Impressao::TextoRtf antes = Impressao::leRtf(rtf), depois = Impressao::leRtf(guardado);
    EXPECT_EQ(depois.texto, antes.texto);
    // The reader gives one format per character of the text. This has to stop the test on a
    // mismatch, because the loop indexes both lists by the first one's size.
    ASSERT_EQ(depois.formatos.size(), antes.formatos.size());
    for (size_t i = 0; i < antes.formatos.size(); ++i) {
        if (antes.texto[qsizetype(i)] == u'\r' || antes.texto[qsizetype(i)] == u'\n') continue; // a break prints nothing
        EXPECT_EQ(depois.formatos[i].negrito, antes.formatos[i].negrito) << i;
        EXPECT_EQ(depois.formatos[i].cor, antes.formatos[i].cor) << i;
        EXPECT_EQ(depois.formatos[i].alinhamento, antes.formatos[i].alinhamento) << i;
        EXPECT_EQ(depois.formatos[i].tamanho, antes.formatos[i].tamanho) << i;
        EXPECT_EQ(depois.formatos[i].fonte, antes.formatos[i].fonte) << i;
    }
}

TEST_F(ParamGeral, PicturesAreCheckedWhenChosenAndStoredAtEverySave)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(u("logo.png")), txt = dir.filePath(u("nota.txt"));
    QImage img(40, 20, QImage::Format_RGB32);
    // A new QImage's pixels are undefined until filled.
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(png));
    QFile t(txt);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("não é imagem");
    // Closing flushes the text to disk, so the window finds the content when it opens the file by
    // name.
    t.close();
    SystemServices::RecordingFilePicker picker;
    frmParamGeral f;
    f.txtCambio->setText(u("E"));
    // The answer is set before each click, as the button asks for a file at once.
    picker.answer(txt);
    f.cmdImagemCAB->click();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, u("O Ficheiro Indicado não é Válido!"));
    // The refused file must leave the preview empty as well as give the message.
    EXPECT_TRUE(f.imgCAB->pixmap().isNull());
    picker.answer(png);
    f.cmdImagemCAB->click();
    EXPECT_FALSE(f.imgCAB->pixmap().isNull());
    picker.answer(png);
    f.cmdImagemAssina->click();
    picker.answer(QString()); // cancelled: nothing changes
    f.cmdImagemROD->click();
    ASSERT_TRUE(f.Gravar());
    QFile p(png);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    // The expected value is the file's own bytes: the picture must be stored as it was read, not
    // encoded again. Both toHex() and PostgreSQL's encode write lower case, so the texts compare
    // directly.
    const QString hex = QString::fromLatin1(p.readAll().toHex());
    EXPECT_EQ(empresa.scalar(u("SELECT encode(ImagemCab, 'hex') FROM ParamGeral")), hex);
    EXPECT_EQ(empresa.scalar(u("SELECT encode(ImagemAssina, 'hex') FROM ParamGeral")), hex);
    // The cancelled choice leaves the column Null, not an empty picture.
    EXPECT_EQ(empresa.scalar(u("SELECT (ImagemROD IS NULL)::text FROM ParamGeral")), u("true"));
    // Reopened: the preview shows it, and a save without a choice keeps it.
    frmParamGeral outra;
    EXPECT_FALSE(outra.imgCAB->pixmap().isNull());
    // No file is chosen in this window, so the bytes it saves have to be the ones it loaded.
    ASSERT_TRUE(outra.Gravar());
    EXPECT_EQ(empresa.scalar(u("SELECT encode(ImagemCab, 'hex') FROM ParamGeral")), hex);
    EXPECT_EQ(picker.unexpected(), 0);
}

} // namespace

} // namespace FicheiroParamGeralTest

