// The password-rules window, as an administrator that is no superuser, and the signature of the
// backup files' password: the rules saved in one unit of work, the kept password never shown,
// enciphered beside a signature that its key's public half verifies.
#include "support/Administrador.h"
#include "db/Assinatura.h"
#include "security/data/CifraRegisto.h"
#include "security/data/ComplexidadePasswords.h"
#include "security/data/ContasUtilizadores.h"
#include "security/frmConfiguraComplexPwd.h"
#include "support/Shots.h"

#include "common/JanelaBase.h"
#include "common/controls/Inteiro.h"
#include "core/UserSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>


namespace FicheiroPasswordRulesEditorTest {

namespace {

using TestLogins::Login;
using TestLogins::nome;

// Drives the rules window through its fields and its save button, then reads the tables Entidade
// and LogGeral with SQL to see what was really written. The signature is checked apart from the
// window: a public key is rebuilt in OpenSSL from the default key's base64 parts, so verifying
// does not lean on the code that signs. Refusals are tried at each level: the window's validation,
// its check of rights, and the database server. A separate root connection prepares or changes
// rows and grants, and has to do so before the window that reads them is opened.
BIGNUM *numero(const QString &parte)
{
    const QByteArray b = QByteArray::fromBase64(MainMod::ChaveAssinaturaPadrao(parte).toLatin1());
    // The bytes are read as a big-endian number. With a null last argument a new BIGNUM is
    // allocated, which the caller must free.
    return BN_bin2bn(reinterpret_cast<const unsigned char *>(b.constData()), int(b.size()), nullptr);
}

// Whether the default key's public half (modulus and exponent only) verifies the signature.
bool verifica(const QString &texto, const QString &assinatura)
{
    BIGNUM *n = numero("Modulus"), *e = numero("Exponent");
    OSSL_PARAM_BLD *bld = OSSL_PARAM_BLD_new();
    // The builder holds the BIGNUM by reference until OSSL_PARAM_BLD_to_param, so `n` and `e` may
    // be freed only after that call.
    OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, n);
    OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, e);
    OSSL_PARAM *params = OSSL_PARAM_BLD_to_param(bld);
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    EVP_PKEY *k = nullptr;
    EVP_PKEY_fromdata_init(ctx);
    EVP_PKEY_fromdata(ctx, &k, EVP_PKEY_PUBLIC_KEY, params);
    EVP_MD_CTX *md = EVP_MD_CTX_new();
    const QByteArray dados = texto.toUtf8(), sig = QByteArray::fromBase64(assinatura.toLatin1());
    // `k` stays null if the key could not be built, and the test on it stops the chain before it
    // is used. OpenSSL returns 1 only for a match; 0 and negative errors both count as not
    // verified. The digest is taken over the UTF-8 bytes, and the padding is OpenSSL's default for
    // RSA, PKCS #1 v1.5.
    const bool ok = k && EVP_DigestVerifyInit_ex(md, nullptr, "SHA256", nullptr, nullptr, k, nullptr) == 1 &&
                    EVP_DigestVerify(md, reinterpret_cast<const unsigned char *>(sig.constData()), size_t(sig.size()),
                                     reinterpret_cast<const unsigned char *>(dados.constData()), size_t(dados.size())) == 1;
    EVP_MD_CTX_free(md);
    EVP_PKEY_free(k);
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(bld);
    BN_free(n);
    BN_free(e);
    return ok;
}

class Signature : public TestState::Test {};

TEST_F(Signature, TheSameTextGivesTheSameSignatureWhichThePublicHalfVerifies)
{
    for (const QString &p : MainMod::PartesChaveAssinatura()) EXPECT_FALSE(MainMod::ChaveAssinaturaPadrao(p).isEmpty()) << p.toStdString();
    // Base64 turns every 3 bytes into 4 characters: a modulus of 128 bytes needs 43 groups, so 172
    // characters, and a prime of 64 bytes needs 22 groups, so 88.
    EXPECT_EQ(MainMod::ChaveAssinaturaPadrao("Modulus").size(), 172);
    EXPECT_EQ(MainMod::ChaveAssinaturaPadrao("P").size(), 88);
    const Result<QString> a = MainMod::AssinaTexto(u("Cópia#2026")), b = MainMod::AssinaTexto(u("Cópia#2026")), c = MainMod::AssinaTexto("Copia#2026");
    ASSERT_TRUE(a.ok() && b.ok() && c.ok());
    // Equal signatures are a requirement, not a detail: a kept signature is later compared with a
    // freshly made one, which a random padding would break.
    EXPECT_EQ(*a, *b);
    EXPECT_NE(*a, *c);
    EXPECT_TRUE(verifica(u("Cópia#2026"), *a));
    EXPECT_FALSE(verifica("Copia#2026", *a));

    // The key is the setting's: a part that is no number, or parts of two keys, are errors.
    UserSettings s;
    s.setValue(QStringLiteral("Cifra/ChaveAssinatura/D"), "***");
    EXPECT_FALSE(MainMod::AssinaTexto("x").ok());
    // This part decodes to a proper number but does not belong with the others, so the parts have
    // to be checked against each other and not just one by one.
    s.setValue(QStringLiteral("Cifra/ChaveAssinatura/D"), MainMod::ChaveAssinaturaPadrao("P"));
    const Result<QString> mista = MainMod::AssinaTexto("x");
    EXPECT_FALSE(mista.ok());
    // With the setting gone the default part counts again, and signing works as before.
    s.remove(QStringLiteral("Cifra/ChaveAssinatura/D"));
    EXPECT_TRUE(MainMod::AssinaTexto("x").ok());
}

class PasswordRulesEditor : public SessaoAdministrador {
protected:
    QPointer<frmConfiguraComplexPwd> abre()
    {
        // The QPointer turns null if the window is deleted, so a test can ask after a click
        // whether it still exists.
        QPointer<frmConfiguraComplexPwd> f = new frmConfiguraComplexPwd;
        f->show();
        return f;
    }
    // The order is length, then the four kinds as in the table's columns. All five are plain ints,
    // so a swapped pair would compile unnoticed.
    static void minimos(frmConfiguraComplexPwd *f, int comp, int mai, int min, int num, int esp)
    {
        f->eintPwd_CompMin->setValor(comp);
        f->eintPwd_NumMai->setValor(mai);
        f->eintPwd_NumMin->setValor(min);
        f->eintPwd_NumNum->setValor(num);
        f->eintPwd_NumEsp->setValor(esp);
    }
    // Gives the row count followed by the values, so "1 0 0 0 0 0 30 0" is one row, five minimums
    // of 0, an expiry of 30 and the flag off. The min() calls are there to stand beside count(*)
    // without grouping; with a single row they return its own values.
    QString entidade()
    {
        return valor("SELECT concat_ws(' ', count(*), min(Pwd_CompMin), min(Pwd_NumMai), min(Pwd_NumMin), min(Pwd_NumNum), min(Pwd_NumEsp), "
                     "min(Pwd_Expira), min(Pwd_ExpiraObriga)) FROM Entidade");
    }
    // Enciphered password, a bar, then the signature. In SQL a NULL on either side makes the whole
    // result NULL, so a plain "|" proves that both columns hold empty strings.
    QString guardada() { return valor("SELECT Pwd_SegurancaZip || '|' || Hsh_SegurancaZip FROM Entidade"); }
};

TEST_F(PasswordRulesEditor, WithoutARowItOpensWithZerosAndSavingMakesTheRow)
{
    QPointer<frmConfiguraComplexPwd> f = abre();
    EXPECT_EQ(f->windowTitle(), "Complexidade de Passwords");
    EXPECT_EQ(f->eintPwd_Expira->valor(), 0);
    EXPECT_EQ(f->eintPwd_Expira->Maximo(), 32000);
    EXPECT_EQ(f->eintPwd_NumEsp->Maximo(), 1000);
    EXPECT_FALSE(f->chkPwd_ExpiraObriga->isChecked());
    EXPECT_TRUE(f->lblMsg->text().startsWith("Para conformidade com o RGPD"));
    EXPECT_TRUE(f->lblMsg->text().endsWith(u("\nA password é comum a todas as bases de dados deste aplicativo, neste servidor.")));
    EXPECT_EQ(f->txtPwdSegZip->maxLength(), 40);
    // With every minimum at 0 a blank password is kept, with an empty signature.
    f->txtPwdSegZip->setText("   ");
    f->txtPwdSegZip1->setText("   ");
    f->eintPwd_Expira->setValor(30);
    f->cmdGravar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(" | ").toStdString();
    // A window already deleted and one merely closed both pass as gone.
    EXPECT_FALSE(f && f->isVisible());
    EXPECT_EQ(entidade(), "1 0 0 0 0 0 30 0");
    EXPECT_EQ(guardada(), "|");
    // The aggregate joins all log rows, so equality with one entry also proves that saving logged
    // exactly once.
    EXPECT_EQ(valor("SELECT string_agg(Utilizador || ' ' || Modulo || ' ' || Accao || ' ' || FormCaption, ',') FROM LogGeral"),
              admin.nome + " UT A Complexidade de Passwords");
}

TEST_F(PasswordRulesEditor, ANewPasswordIsKeptEncipheredAndSignedAndIsNeverShownAgain)
{
    DbConnection root = cfg.open();
    TestDb::exec(root, {"INSERT INTO Entidade (Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp, Pwd_Expira, Pwd_ExpiraObriga) "
                        "VALUES (8, 1, 1, 1, 1, 90, 1)"});
    QPointer<frmConfiguraComplexPwd> f = abre();
    EXPECT_EQ(f->eintPwd_CompMin->valor(), 8);
    EXPECT_EQ(f->eintPwd_Expira->valor(), 90);
    EXPECT_TRUE(f->chkPwd_ExpiraObriga->isChecked());
    // Meets the rules 8, 1, 1, 1, 1 of the row above: 12 characters, with 1 capital, 6 small
    // letters, 4 digits and 1 special character.
    f->txtPwdSegZip->setText("Arquivo#2026");
    EXPECT_EQ(f->txtPassValidacao->text(), "Forte");
    f->txtPwdSegZip1->setText("Arquivo#2026");
    TestShots::guarda(f, "password-rules-editor");
    f->cmdGravar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(" | ").toStdString();
    const QStringList partes = guardada().split(u'|');
    ASSERT_EQ(partes.size(), 2);
    QString chave;
    const Result<QString> claro = MainMod::DesencriptaBlowfish(partes[0], chave);
    ASSERT_TRUE(claro.ok());
    EXPECT_EQ(*claro, "Arquivo#2026");
    EXPECT_EQ(partes[1], *MainMod::AssinaTexto("Arquivo#2026")) << "the backup signs the deciphered password again and compares";

    // Opened again: the kept password is not in the box, and changing only the numbers leaves it as it was.
    const QString antes = guardada();
    f = abre();
    EXPECT_TRUE(f->txtPwdSegZip->text().isEmpty());
    EXPECT_FALSE(f->txtPwdSegZip->placeholderText().isEmpty());
    // The kept password is tested against the new rules too; its 12 characters still satisfy a
    // minimum of 10, so the save goes through with nothing typed.
    f->eintPwd_CompMin->setValor(10);
    f->cmdGravar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(entidade(), "1 10 1 1 1 1 90 1");
    EXPECT_EQ(guardada(), antes);
}

TEST_F(PasswordRulesEditor, RefusalsSaveNothing)
{
    DbConnection root = cfg.open();
    QString chave;
    // Keeps "fraca", of 5 characters, enciphered in the row, so that a later minimum of 6 has a
    // kept password to fail.
    TestDb::exec(root, {QStringLiteral("INSERT INTO Entidade (Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp, Pwd_Expira, "
                                       "Pwd_ExpiraObriga, Pwd_SegurancaZip) VALUES (0, 0, 0, 0, 0, 90, 0, '%1')")
                            .arg(MainMod::EncriptaBlowfish("fraca", chave))});
    // `mensagem` is compared with the end of the message only, and `titulo` is compared only when
    // it is not empty.
    struct Caso {
        const char *nome;
        int minimos[5];
        QString password, confirmacao, mensagem, titulo;
    };
    // The order matters: the second case needs the kept password, which the third wipes. The first
    // sums 10 + 10 + 10 + 11 = 41, one over the limit; the length is not part of the sum. The last
    // pair differs only in the case of the first letter.
    const QList<Caso> casos{
        {"the sum of the kinds is over 40", {0, 10, 10, 10, 11}, "", "",
         u("Para validação de critérios de complexidade de passwords, a soma dos requisitos não pode ser superior a 40 caracteres!"), ""},
        {"the kept password fails the new rules", {6, 0, 0, 0, 0}, "", "", u("comprimento mínimo de 6 caracter(es)."), u("Validação de Passwords:")},
        {"an empty password under rules", {1, 0, 0, 0, 0}, "", "", u("deve indicar uma password considerada forte!"), u("Validação de Passwords:")},
        {"the confirmation differs", {0, 0, 0, 0, 0}, "Outra#2026", "outra#2026", u("A password e a confirmação não condizem!"), ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        // Has to run before the window opens, since an empty box alone would fall back on the kept
        // password.
        if (QString(c.nome) == "an empty password under rules") TestDb::exec(root, {"UPDATE Entidade SET Pwd_SegurancaZip = ''"});
        QPointer<frmConfiguraComplexPwd> f = abre();
        minimos(f, c.minimos[0], c.minimos[1], c.minimos[2], c.minimos[3], c.minimos[4]);
        f->txtPwdSegZip->setText(c.password);
        f->txtPwdSegZip1->setText(c.confirmacao);
        f->cmdGravar->click();
        // Stops the test if the refused save closed and deleted the window, as the lines below use
        // it.
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->isVisible());
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_TRUE(messages.entries[0].text.endsWith(c.mensagem)) << messages.entries[0].text.toStdString();
        if (!c.titulo.isEmpty()) {
            EXPECT_EQ(messages.entries[0].title, c.titulo);
        }
        // Drops the refused values with the window, so the next case opens on the row as stored.
        delete f.data();
    }
    EXPECT_EQ(valor("SELECT count(*) FROM LogGeral"), "0");
    EXPECT_EQ(valor("SELECT Pwd_CompMin || ' ' || Pwd_NumEsp FROM Entidade"), "0 0");
    // A sum of exactly 40 passes that test, whatever the length.
    messages.clear();
    QPointer<frmConfiguraComplexPwd> f = abre();
    minimos(f, 0, 10, 10, 10, 10);
    // Ten of each kind make 40 characters, which also just fits the box's maximum length.
    const QString longa = "AAAAAAAAAAaaaaaaaaaa0000000000##########";
    f->txtPwdSegZip->setText(longa);
    f->txtPwdSegZip1->setText(longa);
    f->cmdGravar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(valor("SELECT Pwd_NumMai + Pwd_NumMin + Pwd_NumNum + Pwd_NumEsp FROM Entidade"), "40");
}

TEST_F(PasswordRulesEditor, AWorkingUserReadsTheRulesNeverTheSecretAndWritesNothing)
{
    Login rui{nome("rui")};
    {
        // The account and the rules are written while the administrator is still the session's
        // user; the switch to the new login comes after this connection is closed.
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        ASSERT_TRUE(ContasUtilizadores::Grava(cn, {rui.nome, QString("Primeira#1x"), 0, 1, 0}, {}).ok());
        ASSERT_TRUE(ComplexidadePasswords::Grava(cn, {{3, 0, 0, 0, 0}, 90, false}, QString("Segredo#99")).ok());
    }
    DbConnection root = cfg.open();
    // Clears whatever the preparation logged, so the count of 0 further down speaks only for this
    // user's attempts.
    TestDb::exec(root, {"DELETE FROM LogGeral"});
    // From here on, windows and configuration connections work under this login, while `root`
    // stays a separate connection for checking and changing the data.
    MainMod::UID = MainMod::Utilizador = MainMod::UtilizadorActivo = rui.nome;
    MainMod::PWD = MainMod::Password = "Primeira#1x";
    MainMod::CodEmpresa = "0001";
    // Allowed by its right: the rules that bind him show, the backup files' secret is not read.
    QPointer<frmConfiguraComplexPwd> f = abre();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(f->eintPwd_CompMin->valor(), 3);
    EXPECT_EQ(f->eintPwd_Expira->valor(), 90);
    EXPECT_FALSE(f->txtPwdSegZip->isEnabled());
    EXPECT_FALSE(f->txtPwdSegZip1->isEnabled());
    EXPECT_TRUE(f->txtPwdSegZip->text().isEmpty());
    // Allowed by the base rights but not by the database: the save is refused as a right is,
    // before the rules are checked (these would fail them) and before a write is tried.
    minimos(f, 0, 10, 10, 10, 11);
    f->eintPwd_Expira->setValor(5);
    f->cmdGravar->click();
    ASSERT_EQ(messages.entries.size(), 1);
    // The minimums add up to 41, which would bring the message about the limit of 40. Getting the
    // denial as the only message shows that the right is checked first.
    EXPECT_EQ(messages.entries[0].text, JanelaBase::TextoAcessoNegado);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(valor("SELECT Pwd_Expira FROM Entidade"), "90");
    EXPECT_EQ(valor("SELECT count(*) FROM LogGeral"), "0");
    delete f.data();
    // The server refuses the write itself all the same, in the program's words.
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        // Calls the save directly, past the window's own check, so that the server's grants are
        // what refuses it.
        const Status s = ComplexidadePasswords::Grava(cn, {{0, 0, 0, 0, 0}, 5, false}, std::nullopt);
        ASSERT_FALSE(s.ok());
        EXPECT_TRUE(s.error().text.contains(u("Não tem permissão para esta operação nesta base de dados!"))) << s.error().text.toStdString();
        EXPECT_FALSE(s.error().text.contains("permission denied")) << s.error().text.toStdString();
    }
    EXPECT_EQ(valor("SELECT Pwd_Expira FROM Entidade"), "90");

    // Rules that cannot be read are told and show no values; nothing can be saved over them.
    messages.clear();
    // Without the right to one column, a query that names it fails as a whole; 42501 is
    // PostgreSQL's code for insufficient privilege.
    TestDb::exec(root, {"REVOKE SELECT (Pwd_Expira) ON Entidade FROM marvolen_users"});
    QPointer<frmConfiguraComplexPwd> g = abre();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.contains("42501")) << messages.entries[0].text.toStdString();
    // The boxes must be empty and not 0, because a 0 would read as a real rule and could be saved
    // over the stored one.
    EXPECT_TRUE(g->eintPwd_CompMin->Text1()->text().isEmpty());
    EXPECT_TRUE(g->eintPwd_Expira->Text1()->text().isEmpty());
    EXPECT_FALSE(g->eintPwd_Expira->isEnabled());
    EXPECT_FALSE(g->cmdGravar->isEnabled());
    delete g.data();
}

} // namespace

} // namespace FicheiroPasswordRulesEditorTest

