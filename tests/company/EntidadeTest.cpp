// The processing entity's window offscreen, as a working user on the test server: the initial
// state and the installation's default servers, one row however often it is saved, the password
// masks and ciphers, secrets unreadable to the user, and the save's right checked by the server.
#include "support/Logins.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "common/JanelaBase.h"
#include "core/Passwords.h"
#include "company/data/DadosEntidade.h"
#include "company/frmAAResponsavel.h"
#include "core/MainMod.h"
#include "db/Connection.h"
#include "db/Execucao.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>


namespace FicheiroEntidadeTest {

namespace {

class Entidade : public TestSessao::ComEmpresa {
protected:
    void SetUp() override
    {
        ComEmpresa::SetUp();
        // The server asks whether the login holds the company it saves for: a code of this test
        // alone, with its read-write role.
        codigo = QStringLiteral("e%1").arg(QCoreApplication::applicationPid());
        DbConnection servidor = TestDb::open(u("postgres"));
        TestDb::exec(servidor, {QStringLiteral("DROP ROLE IF EXISTS marvolen_rw_%1").arg(codigo),
                                QStringLiteral("CREATE ROLE marvolen_rw_%1 NOLOGIN").arg(codigo),
                                QStringLiteral("GRANT marvolen_rw_%1 TO %2").arg(codigo, login.nome)});
        MainMod::CodEmpresa = codigo;
        config.exec({u("DELETE FROM Entidade"), QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', 'Entidade')").arg(codigo)});
        TestLogins::daDireitos(config.cn(), login.nome, codigo);
        QSettings s(QSettings::IniFormat, QSettings::SystemScope, MainMod::ProductPrefix, MainMod::ProductPrefix);
        s.setValue(u("Entidade/SMTPServer"), u("smtp.instalacao.pt"));
        s.setValue(u("Entidade/FtpServer"), u("ftp.instalacao.pt"));
    }
    QString coluna(const char *c)
    {
        return config.scalar(QStringLiteral("SELECT coalesce(%1::text, '<null>') FROM Entidade ORDER BY NumRegisto LIMIT 1")
                                 .arg(QLatin1String(c)));
    }
    int linhas() { return config.scalar(u("SELECT count(*) FROM Entidade")).toInt(); }
    void TearDown() override
    {
        DbConnection servidor = TestDb::open(u("postgres"));
        TestDb::exec(servidor, {QStringLiteral("DROP ROLE IF EXISTS marvolen_rw_%1").arg(codigo)});
        ComEmpresa::TearDown();
    }
    void recusa(const QString &botao)
    {
        config.exec({QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES ('%1', '%2', '%3', 0)")
                         .arg(login.nome, codigo, MainMod::ProgramName + u("frmAAResponsavel") + botao)});
    }
    QString codigo;
};

TEST_F(Entidade, EmptyTableShowsTheDefaultServersAndEverySaveKeepsOneRow)
{
    frmAAResponsavel f;
    f.show();
    TestShots::guarda(&f, u("frmAAResponsavel"));
    for (QLineEdit *c : {f.txtEntidade, f.txtMorada, f.txtLocal, f.txtCodigoPostal, f.txtTelefones, f.txtContribuinte, f.txtSMTPLogin,
                         f.txtSMTPPassword, f.txtEmailOrigem, f.txtFTPUser, f.txtFTPPwd, f.txtFTPPath})
        EXPECT_TRUE(c->text().isEmpty()) << c->objectName().toStdString();
    EXPECT_EQ(f.txtSMTPServer->text(), u("smtp.instalacao.pt"));
    EXPECT_EQ(f.txtFTPServer->text(), u("ftp.instalacao.pt"));
    EXPECT_EQ(f.txtSMTPPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.txtFTPPwd->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.txtFTPUser->maxLength(), 40);
    EXPECT_EQ(f.txtFTPServer->maxLength(), 30);

    // Texts as typed (blanks, case, an apostrophe: every value is bound).
    f.txtEntidade->setText(u(" Frotas d'Ouro, Lda "));
    f.txtFTPUser->setText(QString(40, u'u'));
    f.cmdGravar->click();
    EXPECT_TRUE(messages.entries.empty());
    ASSERT_EQ(linhas(), 1);
    EXPECT_EQ(coluna("NomeEntidade"), u(" Frotas d'Ouro, Lda "));
    EXPECT_EQ(coluna("FtpUser"), QString(40, u'u'));
    EXPECT_EQ(coluna("SMTPServer"), u("smtp.instalacao.pt"));
    EXPECT_EQ(coluna("Utilizador"), login.nome);
    EXPECT_NE(coluna("DataSys"), u("<null>"));
    // An empty password box is enciphered like any other value.
    EXPECT_EQ(*MainMod::DesencriptaPassword(coluna("SMTPPassword")), QString());
    // The columns the window does not own keep their defaults.
    EXPECT_EQ(coluna("Pwd_Expira"), u("90"));

    const QString numero = config.scalar(u("SELECT NumRegisto FROM Entidade"));
    f.txtMorada->setText(u("Rua Nova"));
    ASSERT_TRUE(f.Gravar());
    ASSERT_EQ(linhas(), 1);
    EXPECT_EQ(config.scalar(u("SELECT NumRegisto FROM Entidade")), numero);
    EXPECT_EQ(coluna("Morada"), u("Rua Nova"));
}

TEST_F(Entidade, StoredRowShowsNullServersAsTheDefaultsAndPasswordsAsAMask)
{
    const Result<QString> cifra = MainMod::EncriptaPassword(u("segredo-smtp"));
    ASSERT_TRUE(cifra.ok());
    config.exec({QStringLiteral("INSERT INTO Entidade (NomeEntidade, Local, SMTPServer, FtpServer, SMTPPassword, FtpPWD, Pwd_Expira) "
                                "VALUES ('Ent', NULL, NULL, NULL, '%1', '', 30)")
                     .arg(*cifra)});
    frmAAResponsavel f;
    EXPECT_EQ(f.txtEntidade->text(), u("Ent"));
    EXPECT_TRUE(f.txtLocal->text().isEmpty());
    EXPECT_EQ(f.txtSMTPServer->text(), u("smtp.instalacao.pt"));
    EXPECT_EQ(f.txtFTPServer->text(), u("ftp.instalacao.pt"));
    // The mask, never the password; an empty stored one shows nothing.
    EXPECT_EQ(f.txtSMTPPassword->text(), frmAAResponsavel::Mascara);
    EXPECT_TRUE(f.txtFTPPwd->text().isEmpty());

    // Untouched mask: the stored cipher stays as it was.
    ASSERT_TRUE(f.Gravar());
    EXPECT_EQ(coluna("SMTPPassword"), *cifra);
    EXPECT_EQ(coluna("SMTPServer"), u("smtp.instalacao.pt"));
    EXPECT_EQ(coluna("Pwd_Expira"), u("30"));
    f.txtFTPPwd->setText(u("segredo-ftp"));
    ASSERT_TRUE(f.Gravar());
    EXPECT_NE(coluna("FtpPWD"), u("segredo-ftp"));
    EXPECT_EQ(*MainMod::DesencriptaPassword(coluna("FtpPWD")), u("segredo-ftp"));
    EXPECT_EQ(frmAAResponsavel().txtFTPPwd->text(), frmAAResponsavel::Mascara);

    // The working login reads neither secret itself.
    DbConnection cn;
    ASSERT_TRUE(JanelaBase::ligaConfig(cn));
    EXPECT_FALSE(Execucao::consulta(cn, u("SELECT SMTPPassword FROM Entidade")).ok());
    EXPECT_FALSE(Execucao::consulta(cn, u("SELECT FtpPWD FROM Entidade")).ok());
    EXPECT_FALSE(Execucao::executa(cn, u("UPDATE Entidade SET NomeEntidade = 'x'")).ok());
}

// A kept password goes with its server and login: a change of either without a new password
// drops it, and the window says which; a new password typed with the change is kept.
TEST_F(Entidade, AChangedServerOrLoginWithoutANewPasswordDropsTheKeptOneAndSaysSo)
{
    const Result<QString> smtp = MainMod::EncriptaPassword(u("segredo-smtp")), ftp = MainMod::EncriptaPassword(u("segredo-ftp"));
    ASSERT_TRUE(smtp.ok() && ftp.ok());
    config.exec({QStringLiteral("INSERT INTO Entidade (NomeEntidade, SMTPServer, SMTPLogin, SMTPPassword, FtpServer, FtpUser, FtpPWD) "
                                "VALUES ('Ent', 'smtp.a.pt', 'frota', '%1', 'ftp.a.pt', 'envio', '%2')")
                     .arg(*smtp, *ftp)});
    frmAAResponsavel f;
    // The same server in another case is no change.
    f.txtSMTPServer->setText(u("SMTP.A.PT"));
    ASSERT_TRUE(f.Gravar());
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u" / ").toStdString();
    EXPECT_EQ(coluna("SMTPPassword"), *smtp);

    f.txtSMTPServer->setText(u("smtp.outro.pt"));
    f.txtFTPUser->setText(u("outro"));
    ASSERT_TRUE(f.Gravar());
    EXPECT_EQ(messages.texts(), (QStringList{frmAAResponsavel::TextoSmtpApagada, frmAAResponsavel::TextoFtpApagada}));
    EXPECT_EQ(coluna("SMTPPassword") + coluna("FtpPWD"), QString()) << "Null and empty";
    EXPECT_TRUE(f.txtSMTPPassword->text().isEmpty());
    EXPECT_TRUE(f.txtFTPPwd->text().isEmpty());

    // A new password typed with the change stays, and nothing is said.
    messages.entries.clear();
    f.txtFTPPwd->setText(u("nova-ftp"));
    f.txtFTPServer->setText(u("ftp.outro.pt"));
    ASSERT_TRUE(f.Gravar());
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u" / ").toStdString();
    EXPECT_EQ(*MainMod::DesencriptaPassword(coluna("FtpPWD")), u("nova-ftp"));
    EXPECT_EQ(f.txtFTPPwd->text(), frmAAResponsavel::Mascara);
}

TEST_F(Entidade, ARefusedSaveWritesNothingEvenPastTheWindow)
{
    for (const char *botao : {"cmdGravar", ""}) {
        SCOPED_TRACE(botao);
        config.exec({u("DELETE FROM Acessos")});
        recusa(QString::fromLatin1(botao));
        frmAAResponsavel f;
        f.txtEntidade->setText(u("Outra"));
        if (*botao) {
            f.cmdGravar->click();
            ASSERT_EQ(messages.entries.size(), 1u);
            EXPECT_EQ(messages.entries[0].text, u("Acesso Negado !"));
            messages.entries.clear();
        }
        // The server refuses the same save made without the window's check.
        DbConnection cn;
        ASSERT_TRUE(JanelaBase::ligaConfig(cn));
        DadosEntidade::Gravar g;
        g.campos[DadosEntidade::Nome] = u("Outra");
        g.smtpPassword = u("x");
        EXPECT_FALSE(DadosEntidade::Grava(cn, MainMod::CodEmpresa, g).ok());
        // Nor may a user write for a company he does not hold.
        config.exec({u("DELETE FROM Acessos")});
        EXPECT_FALSE(DadosEntidade::Grava(cn, u("9999"), g).ok());
        EXPECT_EQ(linhas(), 0);
    }
}

} // namespace

} // namespace FicheiroEntidadeTest

