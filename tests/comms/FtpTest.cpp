// The FTP client against the run's peers, and its listing parsers on tables of lines.
#include "FtpUtil.h"

#include "support/GlobalState.h"
#include "support/Text.h"

#include "comms/clients/Ftp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace FicheiroFtpTest {

namespace {


// Keeps the order of the listing, so one comparison checks which entries were kept and where they
// stand; the tests then index the list by those positions.
QStringList nomes(const QList<Ftp::Entrada> &l)
{
    QStringList r;
    for (const Ftp::Entrada &e : l) r << e.nome;
    return r;
}

// ---- the parsers ----

TEST(FtpListagem, MlsdFactsGiveNameSizeDateAndKind)
{
    // The lines mix the cases a parser can trip on: the folder itself and its parent, fact names
    // in other letter cases, a fraction of a second, a name holding "; ", a line with no facts,
    // and a last line ended by a bare line feed.
    const QByteArray texto =
        "type=cdir;sizd=4096;modify=20261219094820;UNIX.mode=0777; .\r\n"
        "type=pdir;sizd=4096;modify=20261219094816; ..\r\n"
        "type=file;size=6;modify=20261219094820;UNIX.mode=0644;unique=fe00gb0004f; Marvolen0001.Zip\r\n"
        "Type=Dir;Modify=20250102030405;Perm=el; Arquivos antigos\r\n"
        "type=file;size=5368709120;modify=20260105123456.123; grande; com ; e espaços.zip\r\n"
        "type=file;modify=bad; sem tamanho\r\n"
        "type=OS.unix=slink:/etc;size=3; ligacao\r\n"
        "semfactos\r\n"
        "type=file;size=-4;  dois espacos\n";
    const QList<Ftp::Entrada> l = Ftp::interpretaMlsd(texto);
    // ASSERT, because the indexes below would run past a shorter list. The name starts after the
    // one space that ends the facts, so later semicolons belong to it, and of two spaces the
    // second stays: " dois espacos".
    ASSERT_EQ(nomes(l), (QStringList{u("Marvolen0001.Zip"), u("Arquivos antigos"), u("grande; com ; e espaços.zip"),
                                     u("sem tamanho"), u("ligacao"), u(" dois espacos")}));
    EXPECT_EQ(l[0].tamanho, 6);
    EXPECT_FALSE(l[0].pasta);
    // 20261219094820 is shown to the minute; the 20 seconds are dropped.
    EXPECT_EQ(l[0].data, u("19/12/2026 09:48"));
    EXPECT_TRUE(l[1].pasta);
    EXPECT_EQ(l[1].data, u("02/01/2025 03:04"));
    // 5368709120 is 5 GiB, more than 32 bits can hold, so the size must stay 64-bit from the text
    // to the entry.
    EXPECT_EQ(l[2].tamanho, Q_INT64_C(5368709120));
    EXPECT_EQ(l[2].data, u("05/01/2026 12:34"));
    // A missing size and an unreadable date do not cost the entry: it stays, with 0 and an empty
    // date.
    EXPECT_EQ(l[3].tamanho, 0);
    EXPECT_EQ(l[3].data, QString());
    // A link, even one to a folder, is listed as a file.
    EXPECT_FALSE(l[4].pasta);
    EXPECT_EQ(l[5].tamanho, 0); // a negative size is no size
}

TEST(FtpListagem, UnixListLinesInTheirYearAndTimeForms)
{
    struct Caso {
        const char *linha;
        const char *nome;
        qint64 tamanho;
        const char *data;
        bool pasta;
    };
    // The day is passed in, so the guessed years do not depend on the clock. Seen from 10 January
    // 2026, "Jan 05 12:34" is of 2026, while "Dec 31 23:59" would lie ahead and so becomes 2025.
    const QDate hoje(2026, 1, 10);
    // The forms differ in columns: a year in place of the time gives a date without a time, and
    // the group may be missing. A link's name ends before " -> ". After the date one space is
    // taken off and the rest is the name, even when it looks like another date.
    const Caso casos[] = {
        {"-rw-r--r--    1 ftp      ftp        123456 Jan 05 12:34 Marvolen0001.Zip", "Marvolen0001.Zip", 123456,
         "05/01/2026 12:34", false},
        // a time-form date after today is of the year before
        {"-rw-r--r--    1 ftp      ftp            10 Dec 31 23:59 fim de ano.zip", "fim de ano.zip", 10, "31/12/2025 23:59",
         false},
        {"-rw-r--r--    1 0        root   6442450944 Mar  3  2019 seis giga.bin", "seis giga.bin", Q_INT64_C(6442450944),
         "03/03/2019", false},
        {"drwxr-xr-x    2 owner    group        4096 Feb 29  2024 Pasta", "Pasta", 4096, "29/02/2024", true},
        {"-rw-r--r-- 1 owner 77 Jan  9 08:00 sem grupo.txt", "sem grupo.txt", 77, "09/01/2026 08:00", false},
        {"lrwxrwxrwx    1 ftp      ftp            11 Jan 02 10:00 atalho -> /etc/passwd", "atalho", 11, "02/01/2026 10:00",
         false},
        {"-rw-r--r--    1 ftp      ftp             1 Jan 02 10:00  dois espacos antes", " dois espacos antes", 1,
         "02/01/2026 10:00", false},
        {"-rw-r--r--    1 ftp      ftp             1 Jan 02 10:00 Jan 02 10:00 nome", "Jan 02 10:00 nome", 1,
         "02/01/2026 10:00", false},
    };
    for (const Caso &c : casos) {
        const QList<Ftp::Entrada> l = Ftp::interpretaList(QByteArray(c.linha) + "\r\n", hoje);
        // Stops the test before l[0] is read from an empty list.
        ASSERT_EQ(l.size(), 1) << c.linha;
        EXPECT_EQ(l[0].nome, u(c.nome)) << c.linha;
        EXPECT_EQ(l[0].tamanho, c.tamanho) << c.linha;
        EXPECT_EQ(l[0].data, u(c.data)) << c.linha;
        EXPECT_EQ(l[0].pasta, c.pasta) << c.linha;
    }
    // lines that are no entry
    for (const char *l : {"total 12", "", "crw-rw-rw- 1 root root 1, 3 Jan 1 2020 null", "-rw-r--r-- 1 a b x Jan 02 10:00 y",
                          "-rw-r--r-- 1 a b 5 Foo 02 10:00 y", "-rw-r--r-- 1 a b 5 Jan 32 10:00 y", "-rw-r--r-- 1 a b 5 Jan 02 10:00"})
        EXPECT_TRUE(Ftp::interpretaList(QByteArray(l), hoje).isEmpty()) << l;
}

TEST(FtpListagem, NamesThatCouldLeaveTheFolderAreLeftOut)
{
    struct Caso {
        const char *nome;
        bool seguro;
    };
    // Two dots in a row are refused anywhere in the name, even in "a..b", while single dots pass.
    // Both kinds of slash are refused, whichever system the server runs. The last literal is split
    // in two so that the digit 1 is not read as part of the hex escape before it.
    const Caso casos[] = {
        {"Marvolen0001.Zip", true}, {"com espaço e ç.zip", true}, {".oculto", true}, {"a.b.c", true},
        {".", false}, {"..", false}, {"../x", false}, {"a/b", false}, {"/etc", false}, {"a\\b", false},
        {"..\\..\\win.ini", false}, {"a..b", false}, {"x\ty", false}, {"x\ry", false}, {"fim\n", false},
        {"\x7f", false}, {"", false}, {"c\xc2\x85" "1", false}, // U+0085, a C1 control
    };
    for (const Caso &c : casos) EXPECT_EQ(Ftp::nomeSeguro(u(c.nome)), c.seguro) << c.nome;
    // and the parsers drop them, whatever the form
    const QByteArray mlsd = "type=file;size=1; ..\r\ntype=file;size=1; a\\b\r\ntype=file;size=1; x\x01y\r\n"
                            "type=dir; ..\\..\r\ntype=file;size=1; bom\r\n";
    // Only the good last line is left, which also shows that a refused name drops its own entry
    // and does not end the parsing.
    EXPECT_EQ(nomes(Ftp::interpretaMlsd(mlsd)), QStringList{u("bom")});
    const QByteArray list = "-rw-r--r-- 1 a b 1 Jan 02 10:00 ..\r\n-rw-r--r-- 1 a b 1 Jan 02 10:00 x\x1by\r\n"
                            "drwxr-xr-x 1 a b 1 Jan 02 10:00 .\r\n-rw-r--r-- 1 a b 1 Jan 02 10:00 bom\r\n";
    EXPECT_EQ(nomes(Ftp::interpretaList(list, QDate(2026, 1, 10))), QStringList{u("bom")});
}

// ---- against the peers ----

class FtpPares : public TestState::Test {
protected:
    QTemporaryDir dir;
    // Filled by the reply event and kept from one call to the next, so a test that looks at a
    // single attempt must clear it first.
    QList<QPair<int, QString>> respostas;
    QList<qint64> progresso;
    QList<int> erros;
    // Lets a test step in during a transfer, from inside the progress event. It is empty unless a
    // test sets it, and calling an empty std::function throws, hence the check before the call.
    std::function<void(qint64)> aoProgresso;
    // Declared after the lists and the hook its events write to. Members are destroyed in reverse
    // order, so those still exist if the client reports something while it is being destroyed.
    Ftp::Cliente cliente{Ftp::Eventos{
        [this](qint64 n) {
            progresso << n;
            if (aoProgresso) aoProgresso(n);
        },
        [this](int c, const QString &t) { respostas.append({c, t}); },
        [this](int c, const QString &) { erros << c; }}};

    // A fatal failure in SetUp keeps the test body from running, so without the peers a test fails
    // here with this message and not with a connection error further on.
    void SetUp() override { ASSERT_TRUE(Pares::existem()) << "the test command starts the FTP peers"; }
    // Gives the client its server and login, then connects; the result is the client's code, 0 for
    // success. The TLS settings have to be written before this call.
    int liga(const QString &servidor, const QString &login = Pares::login(), const QString &password = Pares::password())
    {
        cliente.defineServidor(servidor);
        cliente.defineLogin(login);
        cliente.definePassword(password);
        return cliente.liga();
    }
    QString local(const QString &nome) const { return dir.filePath(nome); }
    // The marker keeps a file that is not there apart from an empty one.
    static QByteArray le(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The ASSERT leaves only this helper, not the test that called it. The file is flushed and
    // closed when f goes out of scope, before the client opens it.
    static void escreve(const QString &caminho, const QByteArray &b)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    bool respostaCom(const QString &texto) const
    {
        for (const auto &r : respostas)
            if (r.second.contains(texto, Qt::CaseInsensitive)) return true;
        return false;
    }
    // Looks through the replies gathered since the last clear, in whatever order they came.
    bool codigo(int c) const
    {
        for (const auto &r : respostas)
            if (r.first == c) return true;
        return false;
    }
};

TEST_F(FtpPares, OverTlsFilesTravelUnchangedBothWaysOnOneConnection)
{
    Pares::comTls();
    const Pares::Pasta pasta("MARVOLEN_TEST_FTP_DIR");
    ASSERT_EQ(liga(Pares::ftps()), 0) << cliente.ultimoErroTexto().toStdString();
    // 1 while connected and idle; after desliga() it is 0.
    EXPECT_EQ(cliente.estado(), 1);
    EXPECT_TRUE(codigo(234)) << "AUTH TLS answered";
    EXPECT_TRUE(codigo(230)) << "logged in";
    EXPECT_EQ(cliente.mudaPasta(pasta.remoto()), 0);
    EXPECT_EQ(cliente.pastaRemota(), pasta.remoto());

    // line ends and zeros travel unchanged
    const QByteArray bytes = Pares::aleatorio(700000) + QByteArray("\r\n\0\r\nfim", 8);
    // The tail is built with its length, 8, since the zero inside it would otherwise end the text
    // early. A transfer in text mode could change its line ends.
    escreve(local(u("Marvolen0001.Zip")), bytes);
    ASSERT_EQ(cliente.envia(local(u("Marvolen0001.Zip")), pasta.remoto(u("Marvolen0001.Zip"))), 0)
        << cliente.ultimoErroTexto().toStdString();
    EXPECT_EQ(cliente.bytesTransferidos(), bytes.size());
    // Read straight from the peer's folder on disk, so the upload is checked without relying on
    // the client's own download.
    EXPECT_EQ(pasta.le(u("Marvolen0001.Zip")), bytes);
    ASSERT_FALSE(progresso.isEmpty());
    EXPECT_EQ(progresso.last(), bytes.size());

    QList<Ftp::Entrada> l;
    ASSERT_EQ(cliente.lista(pasta.remoto(), l), 0);
    ASSERT_EQ(nomes(l), QStringList{u("Marvolen0001.Zip")});
    EXPECT_EQ(l[0].tamanho, bytes.size());

    // relative to the folder the connection is in
    ASSERT_EQ(cliente.recebe(local(u("copia.zip")), u("Marvolen0001.Zip")), 0) << cliente.ultimoErroTexto().toStdString();
    EXPECT_EQ(le(local(u("copia.zip"))), bytes);
    EXPECT_EQ(cliente.bytesTransferidos(), bytes.size());
    // The fetch writes to a ".part" file beside the target; after a success only the target may be
    // left.
    EXPECT_FALSE(QFile::exists(local(u("copia.zip.part"))));
    EXPECT_TRUE(erros.isEmpty());

    // the one login of the session: the connection was kept between the calls
    int logins = 0;
    // 230 is the reply to a successful login. A client that connected anew for the folder change,
    // upload, listing or download would have collected more than one.
    for (const auto &r : respostas) logins += r.first == 230 ? 1 : 0;
    EXPECT_EQ(logins, 1);
    for (const auto &r : respostas) EXPECT_FALSE(r.second.contains(Pares::password())) << r.second.toStdString();
    cliente.desliga();
    EXPECT_EQ(cliente.estado(), 0);
}

TEST_F(FtpPares, AWrongPasswordGivesTheLoginTextAndNoConnection)
{
    Pares::semTls();
    // The server's own 530 arrives as a reply, while the caller gets the client's code 25741. The
    // error event must fire once, not once for each layer that sees the failure.
    EXPECT_EQ(liga(Pares::simples(), Pares::login(), u("errada")), 25741);
    EXPECT_EQ(cliente.ultimoErro(), 25741);
    EXPECT_EQ(cliente.ultimoErroTexto(), u("Login ou Password inválidos!"));
    EXPECT_EQ(cliente.estado(), 0);
    EXPECT_TRUE(codigo(530));
    EXPECT_EQ(erros, QList<int>{25741});
    for (const auto &r : respostas) EXPECT_FALSE(r.second.contains(u("errada"))) << r.second.toStdString();
    QList<Ftp::Entrada> l;
    EXPECT_EQ(cliente.lista(u("/"), l), 25710); // nothing runs on a connection that failed
}

TEST_F(FtpPares, AServerWithoutTlsOrWithAnUntrustedCertificateNeverSeesTheLogin)
{
    // A login of this test's own, to find its sessions in the peers' command log.
    const QString utilizador = u("recusado") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // The port is kept beside the address because the command log is searched by port.
    struct Caso {
        QString servidor, porta, ca;
    };
    // The first server offers no TLS at all; the second does, but its certificate is not signed by
    // a CA of the file given. Both must end in the same code, 25728.
    const Caso casos[] = {
        {Pares::simples(), Pares::env("MARVOLEN_TEST_FTP_PLAIN_PORT"), Pares::env("MARVOLEN_TEST_FTP_CA")},
        {Pares::naoConfiavel(), Pares::env("MARVOLEN_TEST_FTP_UNTRUSTED_PORT"), u("/etc/ssl/certs/ca-certificates.crt")},
    };
    for (const Caso &c : casos) {
        Pares::comTls(c.ca);
        // Without this a 331 from an earlier attempt would count against the present one.
        respostas.clear();
        EXPECT_EQ(liga(c.servidor, utilizador, u("segredo")), 25728) << c.servidor.toStdString();
        EXPECT_FALSE(codigo(331)) << c.servidor.toStdString();
        // The server's side of the same claim: its log holds no session in which this user name
        // was given.
        EXPECT_TRUE(Pares::sessoesDe(c.porta, utilizador).isEmpty()) << c.servidor.toStdString();
    }
    // pure-ftpd, with a CA that did not sign its certificate: no "331 User ... OK" came back
    Pares::comTls(u("/etc/ssl/certs/ca-certificates.crt"));
    respostas.clear();
    EXPECT_EQ(liga(Pares::ftps()), 25728);
    // 234 shows that the server agreed to TLS, so the refusal came after it, at the certificate,
    // and before the user name was sent.
    EXPECT_TRUE(codigo(234));
    EXPECT_FALSE(codigo(331));
    EXPECT_FALSE(codigo(230));
    // the log does show a login that was allowed through in the clear
    Pares::semTls();
    // The control for the empty logs above: the same user name over plain FTP does appear, so an
    // empty result means that nothing was sent and not that the search finds nothing. The server
    // does not know this user, hence 25741.
    EXPECT_EQ(liga(Pares::simples(), utilizador, u("segredo")), 25741);
    EXPECT_EQ(Pares::sessoesDe(Pares::env("MARVOLEN_TEST_FTP_PLAIN_PORT"), utilizador).filter(u("PASS")).size(), 1);
}

TEST_F(FtpPares, AFailedOrCancelledFetchKeepsTheLocalFile)
{
    Pares::semTls();
    const Pares::Pasta pasta("MARVOLEN_TEST_FTP_PLAIN_DIR");
    // 16 MiB, so that progress is reported well before the end and the cancel falls inside the
    // transfer.
    const QByteArray grande = Pares::aleatorio(16 * 1024 * 1024);
    pasta.escreve(u("grande.zip"), grande);
    ASSERT_EQ(liga(Pares::simples()), 0) << cliente.ultimoErroTexto().toStdString();
    const QString alvo = local(u("Marvolen0001.Zip"));
    escreve(alvo, "o arquivo de ontem");

    // The file is missing on the server, so the local one must keep its old content and no partial
    // file may be left.
    EXPECT_EQ(cliente.recebe(alvo, pasta.remoto(u("nao-existe.zip"))), 25751);
    EXPECT_EQ(le(alvo), "o arquivo de ontem");
    EXPECT_FALSE(QFile::exists(alvo + u(".part")));

    aoProgresso = [&](qint64 n) {
        // Both bounds matter: at 0 nothing has arrived yet, and at the full size there would be
        // nothing left to cancel. The condition can hold for several reports, so cancela() may be
        // called more than once in one fetch.
        if (n > 0 && n < grande.size()) cliente.cancela();
    };
    // A cancel has a code of its own, 25731, apart from the transfer errors.
    EXPECT_EQ(cliente.recebe(alvo, pasta.remoto(u("grande.zip"))), 25731);
    EXPECT_EQ(cliente.ultimoErroTexto(), u("Operação cancelada"));
    EXPECT_LT(cliente.bytesTransferidos(), grande.size());
    EXPECT_EQ(le(alvo), "o arquivo de ontem");
    EXPECT_FALSE(QFile::exists(alvo + u(".part")));

    // the client goes on after a cancel, and a whole fetch replaces the file
    aoProgresso = nullptr;
    // The hook had to be emptied first, or it would cancel this fetch too. The same connection is
    // used again, with no new login.
    ASSERT_EQ(cliente.recebe(alvo, pasta.remoto(u("grande.zip"))), 0) << cliente.ultimoErroTexto().toStdString();
    EXPECT_EQ(le(alvo), grande);
    EXPECT_EQ(cliente.bytesTransferidos(), grande.size());
}

TEST_F(FtpPares, WithoutMlsdTheUnixListingIsReadAndHostileNamesAreSkipped)
{
    Pares::semTls();
    const Pares::Pasta pasta("MARVOLEN_TEST_FTP_PLAIN_DIR");
    // Of the five files and one folder made here, two files and the folder may be listed. "..." is
    // left out because it contains two dots in a row, the others for their backslash and control
    // character.
    pasta.escreve(u("Marvolen0001.Zip"), "abc");
    pasta.escreve(u("com espaços.zip"), "12345");
    pasta.escreve(u("a\\b.zip"), "x");
    pasta.escreve(u("x\x01y.zip"), "x");
    pasta.escreve(u("..."), "x");
    QDir().mkpath(pasta.local + u("/Sub pasta"));
    // Both servers show the same folder, one without MLSD and one with it, and must give the same
    // entries. The second turn connects the same client to another server.
    for (const QString &servidor : {Pares::soList(), Pares::simples()}) {
        ASSERT_EQ(liga(servidor), 0) << servidor.toStdString();
        QList<Ftp::Entrada> l;
        ASSERT_EQ(cliente.lista(pasta.remoto(), l), 0) << servidor.toStdString();
        // Servers need not list in a fixed order. QString compares by character code, so capitals
        // come first: "Sub pasta" stands before "com espaços.zip".
        std::sort(l.begin(), l.end(), [](const Ftp::Entrada &a, const Ftp::Entrada &b) { return a.nome < b.nome; });
        ASSERT_EQ(nomes(l), (QStringList{u("Marvolen0001.Zip"), u("Sub pasta"), u("com espaços.zip")})) << servidor.toStdString();
        EXPECT_EQ(l[0].tamanho, 3);
        EXPECT_FALSE(l[0].pasta);
        EXPECT_TRUE(l[1].pasta);
        EXPECT_EQ(l[2].tamanho, 5);
        EXPECT_FALSE(l[0].data.isEmpty());
        // a folder that is not there leaves the connection where it was
        EXPECT_NE(cliente.mudaPasta(pasta.remoto(u("nao-ha"))), 0);
        EXPECT_EQ(cliente.mudaPasta(pasta.remoto(u("Sub pasta"))), 0);
        EXPECT_EQ(cliente.pastaRemota(), pasta.remoto(u("Sub pasta")));
        // Tried again from inside "Sub pasta": a refused change must leave pastaRemota() on the
        // folder reached before, not on the one asked for.
        EXPECT_EQ(cliente.mudaPasta(pasta.remoto(u("nao-ha"))), 25751);
        EXPECT_EQ(cliente.pastaRemota(), pasta.remoto(u("Sub pasta")));
    }
    // The replies were not cleared between the two turns, so the refusal from the first is still
    // in the list.
    EXPECT_TRUE(codigo(500)) << "the LIST-only peer refused MLSD";
}

TEST_F(FtpPares, NoServerAndASilentServerGiveTheirCodes)
{
    Pares::semTls();
    // a listening socket that accepts (the kernel does) and never greets
    const int mudo = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(mudo, 0);
    // The port stays 0, which lets the system pick a free one; getsockname() then reads back which
    // it was, so runs side by side do not collide.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ASSERT_EQ(::bind(mudo, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(mudo, 4), 0);
    ASSERT_EQ(::getsockname(mudo, reinterpret_cast<sockaddr *>(&a), &n), 0);
    const QString servidor = u("127.0.0.1:") + QString::number(ntohs(a.sin_port));
    // Keeps the wait for the greeting short; the test has to sit through it in full.
    cliente.defineTempoLimite(1);
    EXPECT_EQ(liga(servidor), 25722);
    EXPECT_EQ(cliente.ultimoErroTexto(), u("Timeout"));
    ::close(mudo);
    // The same address with its socket closed: the connection is now refused at once, and that
    // must give another code than a server which accepts and stays silent.
    EXPECT_EQ(liga(servidor), 25710);
    EXPECT_EQ(cliente.ultimoErroTexto(), u("Impossivel conectar com o servidor"));
    EXPECT_EQ(cliente.estado(), 0);
}

} // namespace

} // namespace FicheiroFtpTest
