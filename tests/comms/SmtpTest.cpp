// Mail through the SMTP client and the mail window, received by the run's sink.
#include "SinkUtil.h"

#include "support/GlobalState.h"
#include "support/Text.h"

#include "comms/clients/Smtp.h"
#include "comms/frmSendMail.h"
#include "core/UserSettings.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>


namespace FicheiroSmtpTest {

namespace {

// Mail goes out through frmSendMail::SendMail to the sink named by the environment, and
// Sink::procura then reads back what arrived, so envelope, headers, body and attachments are
// compared as received. The recipient's address is the key that ties a sent message to its stored
// copy. The sink offers no STARTTLS, so a test that expects delivery first calls semTls(true). The
// failure cases check the returned Status, the messages shown and the absence of a stored copy.
// The address-list test needs neither fixture nor sink.
class Mail : public TestState::Test {
protected:
    QTemporaryDir dir;
    // A new fixture is built for each test, so each gets its own address and messages kept from
    // earlier tests cannot match. Sink::procura compares whole envelope lines, so putting a prefix
    // in front gives yet another distinct address.
    QString destino = u("d-") + QUuid::createUuid().toString(QUuid::Id128) + u("@exemplo.pt");
    void SetUp() override { ASSERT_TRUE(Sink::existe()) << "the test command starts the SMTP sink"; }
    static void semTls(bool sim) { UserSettings().setValue(QString::fromLatin1(Smtp::PermiteSemTlsDefinicao), sim); }
    // The open is checked with EXPECT because ASSERT macros need a function returning void. The
    // QFile closes on return, so the bytes are on disk before SendMail looks for them.
    QString ficheiro(const QString &nome, const QByteArray &bytes)
    {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    static QByteArray aleatorio(int n)
    {
        // The result has n + 10 bytes. The explicit length keeps the inner NUL and also takes in
        // the literal's closing one: nine written characters plus that terminator.
        QByteArray b(n, '\0');
        for (char &c : b) c = char(QRandomGenerator::global()->bounded(256));
        return b + QByteArray("\r\n.\r\n\0end", 10); // the end of DATA inside a file stays data
    }
};

TEST_F(Mail, TheWindowSendsTheMatchingFilesByteForByte)
{
    semTls(true);
    const QByteArray pdf = aleatorio(200000), outro = aleatorio(1000);
    ficheiro(u("Viaturas  01 2008.pdf"), pdf);
    ficheiro(u("resto.txt"), outro);
    const Status s = frmSendMail::SendMail(Sink::servidor(), destino + u(", segundo@exemplo.pt"), u("  frota@exemplo.pt "),
                                           u("Exportação: Viaturas  01 2008"), u("  Segue em anexo.  "),
                                           u("copia@exemplo.pt"), dir.path(), u("*.pdf"), QString(), QString());
    ASSERT_TRUE(s) << s.error().text.toStdString() << s.error().detail.toStdString();
    EXPECT_TRUE(messages.entries.isEmpty());
    const auto r = Sink::procura(destino);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->envelope, (QStringList{u("frota@exemplo.pt"), destino, u("segundo@exemplo.pt"), u("copia@exemplo.pt")}));
    EXPECT_EQ(r->mensagem[u("subject")].toString(), u("Exportação: Viaturas  01 2008"));
    EXPECT_EQ(r->mensagem[u("cc")].toString(), u("copia@exemplo.pt"));
    // The body keeps its outer blanks, unlike the sender, which arrives trimmed. Only the start is
    // compared, so a line end after the text does not matter.
    EXPECT_TRUE(r->mensagem[u("body")].toString().startsWith(u("  Segue em anexo.  ")));
    const QJsonArray anexos = r->mensagem[u("attachments")].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0][u("name")].toString(), u("Viaturas  01 2008.pdf"));
    EXPECT_EQ(QByteArray::fromBase64(anexos[0][u("base64")].toString().toLatin1()), pdf);
}

TEST_F(Mail, AnEmptyOrUnmatchedPatternSendsWithoutAttachments)
{
    semTls(true);
    ficheiro(u("a.txt"), "x");
    for (const QString &padrao : {u("   "), u("*.pdf")}) {
        // The pattern lengths are 3 and 5, giving "p3" and "p5" before destino. Without that, the
        // second pass could find the first pass's message.
        const QString para = u("p") + QString::number(padrao.size()) + destino;
        ASSERT_TRUE(frmSendMail::SendMail(Sink::servidor(), para, u("frota@exemplo.pt"), u("  "), u(" "), QString(),
                                          dir.path(), padrao, QString(), QString()));
        const auto r = Sink::procura(para);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensagem[u("attachments")].toArray().size(), 0);
        EXPECT_EQ(r->mensagem[u("subject")].toString(), u(""));
    }
}

// Each refusal is shown once, nothing reaches the sink, and the failure comes back.
TEST_F(Mail, FailuresAreShownAndReturned)
{
    struct Caso {
        const char *nome;
        bool semTls;
        QString servidor, de;
        QStringList anexos;
        qint32 numero;
        const char *mensagem;
    } casos[] = {
        // No STARTTLS offered and no setting that allows plain text: no fallback.
        {"tls", false, Sink::servidor(), u("frota@exemplo.pt"), {}, Smtp::Ligacao, "Não foi possível conectar ao servidor!"},
        {"blank sender", true, Sink::servidor(), u("   "), {}, Smtp::SemOrigem, "Tem que introduzir um email origem!."},
        {"no server", true, u("127.0.0.1:1"), u("frota@exemplo.pt"), {}, Smtp::Ligacao, "Não foi possível conectar ao servidor!"},
        {"attachment gone", true, Sink::servidor(), u("frota@exemplo.pt"), {dir.filePath(u("nao-existe.pdf"))}, Smtp::Anexo,
         "Não foi possível anexar o ficheiro "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        semTls(c.semTls);
        messages.clear();
        // The case name without blanks makes the address unique to its row, as in "blanksender"
        // before destino.
        const QString para = QString::fromLatin1(c.nome).remove(u' ') + destino;
        const Status s = frmSendMail::SendMail({c.servidor, para, c.de, u("Assunto"), QString(), QString(), c.anexos,
                                               u("utilizador"), u("segredo-smtp")});
        ASSERT_FALSE(s);
        EXPECT_EQ(s.error().number, c.numero);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].startsWith(QString::fromUtf8(c.mensagem))) << messages.texts()[0].toStdString();
        EXPECT_FALSE(s.error().detail.contains(u("segredo-smtp")));
        EXPECT_FALSE(Sink::procura(para));
    }
}

TEST(MailAddresses, ListsAreTrimmedAndEmptyOnesLeftOut)
{
    // Commas and semicolons both separate. The empty pieces from ";;" and from the last comma are
    // dropped, leaving three addresses in their written order.
    EXPECT_EQ(Smtp::enderecos(u(" a@x.pt ,b@y.pt;; c@z.pt ,")), (QStringList{u("a@x.pt"), u("b@y.pt"), u("c@z.pt")}));
    EXPECT_TRUE(Smtp::enderecos(u("  ")).isEmpty());
}

} // namespace

} // namespace FicheiroSmtpTest

