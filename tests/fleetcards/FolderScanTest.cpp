// The scan of a supplier's folder: every regular file lying in it is seen, claimed and imported
// or told about once; nothing is read twice, nothing half-written is taken.
#include "Amostras.h"

#include "support/Text.h"
#include "core/ErrorBox.h"
#include "core/ReclamaFicheiro.h"
#include "crypto/Windows1252.h"
#include "fleetcards/PastaFrota.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>


namespace FicheiroFolderScanTest {

using namespace Cartoes;

namespace {

// Runs Importa_Pasta_Frota over a temporary directory and checks each scan by what it returns, by
// the names left in the folder and by the rows in MovFile and MovFileLinhas. The fixture keeps the
// folder, the Memoria and the clock for one test, so a second varre stands for the next tick of
// the same program. Files are written with cria, which also makes a new version when the name
// exists. Tests that need another clock, folder or workstation, or must act between reading and
// concluding, fill in a Pedido of their own and call the import directly. Contents must differ
// between files meant to be imported, because equal bytes count as one file already stored.
class Pasta : public EmpresaCartoes {
protected:
    Pasta() : EmpresaCartoes("pasta") {}
    QTemporaryDir dir;
    // Shared by the scans of one test: the silence of a second varre rests on what the first one
    // left here.
    Memoria memoria;
    // Set once when the fixture is made and passed to the import as its clock, so the one-minute
    // wait needs no sleeping. Being 120 seconds ahead, it also covers a file rewritten halfway
    // through a test.
    qint64 agora = QDateTime::currentMSecsSinceEpoch() + 120000; // every file made now is old enough

    // Paths stay bytes because one test uses a name that is no UTF-8; turned into a QString and
    // back, that byte would not survive.
    QByteArray caminho(const QByteArray &nome) const { return QFile::encodeName(dir.path()) + '/' + nome; }
    // Writes through the system calls so that the name reaches the disk byte for byte. O_TRUNC
    // makes a second call with the same name a new version of that file. An ASSERT that fails here
    // leaves only cria: the calling test goes on.
    void cria(const QByteArray &nome, const QByteArray &bytes) const
    {
        const QByteArray c = caminho(nome);
        const int fd = ::open(c.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << c.constData();
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }
    // Lists pipes, links and hidden files too, so a claim left behind shows up as well as a
    // forgotten file. The order is by name, which the expected lists must follow.
    QList<QByteArray> nomes() const
    {
        QList<QByteArray> out;
        QDir d(dir.path());
        for (const QString &n : d.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) out << QFile::encodeName(n);
        return out;
    }
    Pedido pedido() const
    {
        Pedido p;
        // The slash at the end is given here and left out by the test of the missing folder, so
        // the import gets both forms.
        p.pasta = dir.path() + u'/';
        // The claims test depends on this name: claims marked POSTO-1 are this workstation's own,
        // those marked POSTO-2 are another's.
        p.posto = QStringLiteral("POSTO-1");
        p.utilizador = QStringLiteral("joao");
        p.regional = Amostras::regional();
        p.agoraMs = agora;
        return p;
    }
    QList<Ocorrencia> varre() { return Importa_Pasta_Frota(emp, pedido(), memoria); }
    QString um(const QString &s) { return TestDb::scalar(emp, s); }
};

// Keeps the order of the occurrences, so one comparison checks how many there were, of what kind
// and in which order.
QList<Ocorrencia::Tipo> tipos(const QList<Ocorrencia> &os)
{
    QList<Ocorrencia::Tipo> out;
    for (const Ocorrencia &o : os) out << o.tipo;
    return out;
}

TEST_F(Pasta, CardFilesAreImportedAndRemovedOthersStayAndAreNotReadAgain)
{
    cria("a_repsol.txt", Amostras::ficheiroTexto({{}, {}}));
    cria("b_galp.xlsx", Amostras::xlsx({Amostras::linhaFolha(1)}));
    cria("c_leia-me.txt", "nada\r\n");
    // A Latin-1 name, which is no UTF-8, and a name the claim's suffix would push past 255 bytes.
    cria("d_cart\xe3o.txt", Amostras::ficheiroTexto({{}}, "\r"));
    // The name has 2 + 240 + 4 = 246 bytes, which the file system takes. A claim adds the
    // workstation, the pid and the milliseconds, at least 7 + 1 + 1 + 1 + 13 = 23 bytes even
    // without the mark, and 269 is past 255.
    const QByteArray longo = "e_" + QByteArray(240, 'x') + ".txt";
    Amostras::Campos outro;
    // A card of its own keeps these bytes apart from those of the other files; equal bytes would
    // give JaGuardado and not Importado.
    outro.cartao = QStringLiteral("5555");
    cria(longo, Amostras::ficheiroTexto({outro}));
    // Both names end in .txt, so only the kind of the entry can keep them out. Opening a pipe for
    // reading blocks until somebody writes to it, so a scan that tried would hang here.
    ASSERT_EQ(::mkfifo(caminho("f_pipe.txt").constData(), 0600), 0);
    ASSERT_EQ(::symlink(caminho("c_leia-me.txt").constData(), caminho("g_link.txt").constData()), 0);

    const QList<Ocorrencia> os = varre();
    EXPECT_EQ(tipos(os), QList<Ocorrencia::Tipo>(4, Ocorrencia::Tipo::Importado));
    EXPECT_EQ(nomes(), QList<QByteArray>({"c_leia-me.txt", "f_pipe.txt", "g_link.txt"}));
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("4"));
    // The workbook, second by name, has the second number: files are numbered in the order of
    // their names.
    EXPECT_EQ(um(u("SELECT string_agg(Tipo::text, ',' ORDER BY Indice) FROM MovFile")), u("0,1,0,0"));
    // The underscore matches one character whatever it is, so the test does not fix how the byte
    // E3 was turned into text.
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile WHERE NomeFicheiro LIKE '%cart_o.txt'")), u("1"));
    // The name no reader took is not read again: nothing happens at the next tick.
    EXPECT_TRUE(varre().isEmpty());
    // Only c_leia-me.txt is remembered. The pipe and the link leave no entry, nor do the files
    // that were imported and removed.
    EXPECT_EQ(memoria.vistos.size(), 1);
}

// The bad file lies between two good ones, so the third occurrence shows that a failure does not
// end the scan.
TEST_F(Pasta, AFailedFileIsToldOnceStaysAndIsTriedAgainWhenItChanges)
{
    cria("a.txt", Amostras::ficheiroTexto({{}}));
    QByteArray mau = Amostras::ficheiroTexto({{}});
    mau.append(Amostras::linhaTexto({}, 195) + "\r\n");
    cria("b.txt", mau);
    cria("c.txt", Amostras::ficheiroTexto({Amostras::Campos{.cartao = QStringLiteral("777")}}));
    const QList<Ocorrencia> os = varre();
    ASSERT_EQ(os.size(), 3);
    EXPECT_EQ(tipos(os), QList<Ocorrencia::Tipo>({Ocorrencia::Tipo::Importado, Ocorrencia::Tipo::Falhou, Ocorrencia::Tipo::Importado}));
    // The text opens with the full path and a colon. The search starts past the folder's part, at
    // its length plus 3, so a colon inside the temporary path cannot be taken for the one after
    // the name.
    EXPECT_EQ(texto(os[1]).left(texto(os[1]).indexOf(u':', dir.path().size() + 3) + 1), QFile::decodeName(caminho("b.txt")) + u':');
    EXPECT_TRUE(texto(os[1]).contains(u("linha 4, NumLinTransa"))) << texto(os[1]).toStdString();
    EXPECT_EQ(nomes(), QList<QByteArray>{"b.txt"});
    EXPECT_TRUE(varre().isEmpty());
    // Mended by the provider: a new version is read.
    cria("b.txt", Amostras::ficheiroTexto({Amostras::Campos{.cartao = QStringLiteral("888")}}));
    // Card 888 also matters: a b.txt mended into the bytes of a.txt would come back as JaGuardado.
    EXPECT_EQ(tipos(varre()), QList<Ocorrencia::Tipo>{Ocorrencia::Tipo::Importado});
    EXPECT_TRUE(nomes().isEmpty());
}

TEST_F(Pasta, ADamagedFileIsToldInTheUsersWordsAndStays)
{
    // Two lines of five each lost a byte at 300: no comparison among lines tells them.
    const QByteArray inteira = Amostras::linhaTexto({});
    const QByteArray damaged = QByteArray(inteira).remove(299, 1);
    QByteArray f = "00000000000HDREPSOL\r\n";
    for (const QByteArray &l : {damaged, inteira, damaged, inteira, inteira}) f += l + "\r\n";
    cria("repsol-0312.txt", f);
    const QList<Ocorrencia> os = varre();
    ASSERT_EQ(os.size(), 1);
    EXPECT_EQ(os[0].tipo, Ocorrencia::Tipo::Falhou);
    // The box names the file alone, without its folder, and adds what the user can expect next;
    // texto, used in the other tests, gives the whole path.
    EXPECT_EQ(caixa(os[0]), u("O ficheiro de cartões frota \"repsol-0312.txt\" está danificado e não entrou:\r\n"
                              "linha 2, Total: Não é um número.\r\n\r\n"
                              "O ficheiro fica na pasta. Quando o fornecedor o mandar de novo, inteiro, a nova versão é lida."));
    EXPECT_EQ(nomes(), QList<QByteArray>{"repsol-0312.txt"});
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("0"));
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFileLinhas")), u("0"));
    // What is no refusal of the file's content keeps the program's failure box.
    Ocorrencia pasta;
    // Built by hand, as no scan is needed: the error is about rights on the folder and not about a
    // file's content, and that is what must choose the other box.
    pasta.tipo = Ocorrencia::Tipo::Falhou;
    pasta.ficheiro = dir.path();
    pasta.erro = Error(ErrorBox::PermissaoNegada, u("Permissão negada"));
    EXPECT_TRUE(caixa(pasta).startsWith(u("Ocorreu um Falha!\r\n70 -> "))) << caixa(pasta).toStdString();
}

TEST_F(Pasta, ALineCutShortOrBrokenByACarriageReturnStoresNothing)
{
    // Among padded lines, one ended at 224 and one a stray CR broke at 285; among trimmed lines, the
    // rest of one a CR broke inside its VAT, after a head that reads as a trimmed line.
    const QByteArray inteira = Amostras::linhaTexto({}), aparada = Amostras::linhaTexto({}).left(429);
    const auto ficheiro = [](const QByteArray &a, const QByteArray &meio) { return "00000000000HDREPSOL\r\n" + a + "\r\n" + meio + "\r\n" + a + "\r\n"; };
    const struct {
        QByteArray nome, bytes;
        const char *linha;
    } casos[] = {
        {"a.txt", ficheiro(inteira, inteira.left(224)), "linha 3, Quantidade em falta, a linha acaba no carácter 224"},
        {"b.txt", ficheiro(inteira, QByteArray(inteira).insert(284, '\r')), "linha 3, Quantidade cortado pelo fim da linha no carácter 284"},
        {"c.txt", ficheiro(aparada, QByteArray(aparada).insert(365, '\r')), "linha 4, pedaço de uma linha partida por um CR"},
    };
    for (const auto &c : casos) cria(c.nome, c.bytes);
    const QList<Ocorrencia> os = varre();
    // Fatal on purpose, because the loop below indexes three occurrences.
    ASSERT_EQ(tipos(os), QList<Ocorrencia::Tipo>(3, Ocorrencia::Tipo::Falhou));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(os[i].ficheiro.endsWith(QString::fromLatin1(casos[i].nome))) << os[i].ficheiro.toStdString();
        EXPECT_TRUE(caixa(os[i]).contains(u("está danificado e não entrou:\r\n") + u(casos[i].linha))) << caixa(os[i]).toStdString();
    }
    EXPECT_EQ(nomes(), (QList<QByteArray>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("0"));
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFileLinhas")), u("0"));
}

TEST_F(Pasta, AFileCutInTransferStaysUntilItArrivesWhole)
{
    const QByteArray inteiro = Amostras::ficheiroTexto({{}, {}});
    // Cut in its second transaction line, before the amounts: nothing tells it from a line but its missing end.
    const QByteArray cortado = inteiro.left(inteiro.indexOf("\r\n") + 2 + 462 + 300);
    cria("a.txt", cortado);
    const QList<Ocorrencia> os = varre();
    EXPECT_EQ(tipos(os), QList<Ocorrencia::Tipo>{Ocorrencia::Tipo::Falhou});
    ASSERT_EQ(os.size(), 1);
    EXPECT_TRUE(texto(os[0]).contains(u("linha 3, última linha sem fim de linha, acaba no carácter 300"))) << texto(os[0]).toStdString();
    EXPECT_EQ(nomes(), QList<QByteArray>{"a.txt"});
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("0"));
    cria("a.txt", inteiro);
    EXPECT_EQ(tipos(varre()), QList<Ocorrencia::Tipo>{Ocorrencia::Tipo::Importado});
    // Two lines and not three: the good first line of the cut copy was not stored when that copy
    // failed.
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFileLinhas")), u("2"));
}

// The wait is silent and must not mark the file as seen, since the same unchanged version has to
// be imported later.
TEST_F(Pasta, AFileChangedInTheLastMinuteWaitsForALaterTick)
{
    cria("a.txt", Amostras::ficheiroTexto({{}}));
    // Puts the real time in place of the fixture's early clock, so the file is only moments old.
    agora = QDateTime::currentMSecsSinceEpoch();
    EXPECT_TRUE(varre().isEmpty());
    EXPECT_EQ(nomes(), QList<QByteArray>{"a.txt"});
    // Moves only the clock, by just over a minute; the file and its time stay as they were.
    agora += 61000;
    EXPECT_EQ(tipos(varre()), QList<Ocorrencia::Tipo>{Ocorrencia::Tipo::Importado});
}

// The content decides, not the name: the copy is recognised under another name, reported as
// JaGuardado and still removed from the folder.
TEST_F(Pasta, AFileStoredBeforeLeavesTheFolderWithoutASecondCopy)
{
    const QByteArray f = Amostras::ficheiroTexto({{}});
    cria("a.txt", f);
    ASSERT_EQ(tipos(varre()), QList<Ocorrencia::Tipo>{Ocorrencia::Tipo::Importado});
    cria("a-outra-vez.txt", f);
    EXPECT_EQ(tipos(varre()), QList<Ocorrencia::Tipo>{Ocorrencia::Tipo::JaGuardado});
    EXPECT_TRUE(nomes().isEmpty());
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("1"));
}

TEST_F(Pasta, AMissingFolderIsSilentAndAnUnreadableOneIsTold)
{
    Pedido p = pedido();
    p.pasta = dir.path() + QStringLiteral("/nao-existe");
    EXPECT_TRUE(Importa_Pasta_Frota(emp, p, memoria).isEmpty());
    // Root passes over the permission bits, so mode 0000 would hide nothing from it. The missing
    // folder is checked before this, so that half runs for root too.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    ASSERT_EQ(::mkdir(caminho("fechada").constData(), 0000), 0);
    p.pasta = QFile::decodeName(caminho("fechada"));
    // The result is kept first and the rights are given back before the assertions, so they are
    // restored even when one fails.
    const QList<Ocorrencia> os = Importa_Pasta_Frota(emp, p, memoria);
    ::chmod(caminho("fechada").constData(), 0700);
    ASSERT_EQ(os.size(), 1);
    EXPECT_EQ(os[0].tipo, Ocorrencia::Tipo::Falhou);
}

TEST_F(Pasta, TwoWorkstationsScanningOneFolderImportEachFileOnce)
{
    // Cards 1000 to 1029 make all thirty files different, so JaGuardado cannot hide a file that
    // was taken twice.
    for (int i = 0; i < 30; ++i)
        cria(QByteArray("f") + QByteArray::number(i) + ".txt",
             Amostras::ficheiroTexto({Amostras::Campos{.cartao = QString::number(1000 + i)}}));
    QMutex m;
    QList<Ocorrencia> todas;
    std::vector<std::thread> ts;
    for (int posto = 0; posto < 3; ++posto)
        ts.emplace_back([&, posto] {
            // A Qt database connection belongs to the thread that opened it, so each thread opens
            // its own. The Memoria is separate as well: the threads meet only in the folder and in
            // the database, as workstations would.
            DbConnection cn = empresa.open();
            Memoria mem;
            Pedido p = pedido();
            p.posto = QStringLiteral("POSTO-%1").arg(posto);
            const QList<Ocorrencia> os = Importa_Pasta_Frota(cn, p, mem);
            // Guards the shared list alone. The scan has run before the lock, so the three really
            // compete for the files.
            QMutexLocker l(&m);
            todas << os;
        });
    for (std::thread &t : ts) t.join();
    // Exactly thirty in total: a file imported twice, or a lost race reported as a failure, would
    // add an occurrence. The threads' order does not matter because all the types are equal.
    EXPECT_EQ(tipos(todas), QList<Ocorrencia::Tipo>(30, Ocorrencia::Tipo::Importado));
    EXPECT_TRUE(nomes().isEmpty());
    EXPECT_EQ(um(u("SELECT count(*) || '/' || count(DISTINCT Indice) FROM MovFile")), u("30/30"));
}

TEST_F(Pasta, AWorkbookThatCrashesFreexlIsToldOnceAndStaysTheScanGoesOn)
{
    // The macro has to be a string literal, since it is joined to the file name when compiling.
    QFile achado(QStringLiteral(MARVOLEN_ACHADOS "/cardfile_xls-freexl-segv"));
    ASSERT_TRUE(achado.open(QIODevice::ReadOnly));
    const QByteArray mau = achado.readAll();
    cria("a_galp.xls", mau);
    // Sorted after the bad workbook, so its import shows that both the scan and the calling
    // process outlived the reader's crash.
    cria("b_galp.xls", Amostras::xls({Amostras::linhaFolha(1)}));
    const QList<Ocorrencia> os = varre();
    ASSERT_EQ(tipos(os), QList<Ocorrencia::Tipo>({Ocorrencia::Tipo::Falhou, Ocorrencia::Tipo::Importado}));
    EXPECT_EQ(os[0].erro.number, FicheiroIlegivel);
    EXPECT_TRUE(texto(os[0]).contains(u("o leitor de .xls parou"))) << texto(os[0]).toStdString();
    EXPECT_EQ(nomes(), QList<QByteArray>{"a_galp.xls"});
    EXPECT_TRUE(varre().isEmpty());
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("1"));
}

// A claim as another process of a workstation left it: <name><mark><workstation>-<pid>-<ms>.
QByteArray reclamado(const QByteArray &nome, const char *posto, qint64 pid, qint64 ms)
{
    return nome + ReclamaFicheiro::Marca.toUtf8() + posto + '-' + QByteArray::number(pid) + '-' + QByteArray::number(ms);
}

TEST_F(Pasta, ClaimsLeftByEndedProcessesOfThisWorkstationComeBack)
{
    // A process that has ended: its number is free (unless given again since, to a later process).
    const pid_t filho = ::fork();
    // The child leaves by _exit so that it does not flush buffers or run exit handlers copied from
    // the test process.
    if (filho == 0) ::_exit(0);
    ASSERT_GT(filho, 0);
    // Waiting is needed, not just tidy: an ended child that nobody waited for keeps its number and
    // would still look present.
    ASSERT_EQ(::waitpid(filho, nullptr, 0), filho);
    // The real time and not agora, which runs two minutes ahead: the claims must carry a time that
    // fits the processes named in them.
    const qint64 agoraMs = QDateTime::currentMSecsSinceEpoch();
    const struct {
        QByteArray nome;
        QByteArray claim;
        bool devolvido;
    } casos[] = {
        {"a.txt", reclamado("a.txt", "POSTO-1", filho, agoraMs), true},
        // Process 1 runs, but started long after this claim: another process under the number.
        {"b.txt", reclamado("b.txt", "POSTO-1", 1, 1000), true},
        // A running process's claim (this one's, made now), and another workstation's.
        {"c.txt", reclamado("c.txt", "POSTO-1", ::getpid(), agoraMs), false},
        {"d.txt", reclamado("d.txt", "POSTO-2", filho, agoraMs), false},
    };
    int n = 0;
    for (const auto &c : casos) cria(c.claim, Amostras::ficheiroTexto({Amostras::Campos{.cartao = QString::number(900 + n++)}}));
    // A claim whose name was taken again by a newer file stays, told once.
    cria("e.txt", "nova\r\n");
    const QByteArray ocupado = reclamado("e.txt", "POSTO-1", filho, agoraMs);
    cria(ocupado, Amostras::ficheiroTexto({Amostras::Campos{.cartao = QStringLiteral("999")}}));

    QList<Ocorrencia> os = varre();
    // The refused claim comes first, before a.txt and b.txt, so claims are given back before the
    // folder's files are imported. The claims of c.txt and d.txt stay without a word.
    ASSERT_EQ(tipos(os), QList<Ocorrencia::Tipo>({Ocorrencia::Tipo::Falhou, Ocorrencia::Tipo::Importado, Ocorrencia::Tipo::Importado}));
    EXPECT_EQ(os[0].erro.number, ErrorBox::FicheiroJaExiste);
    EXPECT_TRUE(os[1].ficheiro.endsWith(u("/a.txt")));
    EXPECT_TRUE(os[2].ficheiro.endsWith(u("/b.txt")));
    QList<QByteArray> ficam;
    for (const auto &c : casos)
        if (!c.devolvido) ficam << c.claim;
    ficam << "e.txt" << ocupado;
    // Sorted again because the two names added last do not stand where nomes puts them.
    std::sort(ficam.begin(), ficam.end());
    EXPECT_EQ(nomes(), ficam);
    EXPECT_TRUE(varre().isEmpty());
}

// The hook depoisDeLer gets the path of the file just read and changes it there, before the scan
// concludes. The import must then store nothing, report nothing and put the file back under its
// own name.
TEST_F(Pasta, AFileThatChangesWhileItIsReadIsGivenBackNotConcluded)
{
    const QByteArray inteiro = Amostras::ficheiroTexto({{}, {}, {}});
    const struct {
        const char *qual;
        std::function<void(const QByteArray &)> muda;
        // Null means that the content is not compared, as in the rewritten case.
        QByteArray final; // the file once it rests
    } casos[] = {
        {"cut", [](const QByteArray &c) { ASSERT_EQ(::truncate(c.constData(), 700), 0); }, inteiro.left(700)},
        {"grown",
         [&](const QByteArray &c) {
             const int fd = ::open(c.constData(), O_WRONLY | O_APPEND);
             ASSERT_GE(fd, 0);
             const QByteArray mais = Amostras::linhaTexto(Amostras::Campos{.cartao = QStringLiteral("4444")}) + "\r\n";
             ASSERT_EQ(::write(fd, mais.constData(), size_t(mais.size())), ssize_t(mais.size()));
             ::close(fd);
         },
         inteiro + Amostras::linhaTexto(Amostras::Campos{.cartao = QStringLiteral("4444")}) + "\r\n"},
        // Rewritten in place to the same size: its time tells.
        {"rewritten", [&](const QByteArray &c) {
             QByteArray outro = inteiro;
             // Four digits for four digits keep the size equal, and the file is opened without
             // O_TRUNC, so size alone could not show the change.
             outro.replace(outro.indexOf("7077"), 4, "8088");
             const int fd = ::open(c.constData(), O_WRONLY);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::write(fd, outro.constData(), size_t(outro.size())), ssize_t(outro.size()));
             ::close(fd);
         },
         QByteArray()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.qual);
        cria("a.txt", inteiro);
        ::utimensat(AT_FDCWD, caminho("a.txt").constData(), nullptr, 0);
        Pedido p = pedido();
        int lidos = 0;
        p.depoisDeLer = [&](const QByteArray &r) {
            ++lidos;
            c.muda(r);
        };
        EXPECT_TRUE(Importa_Pasta_Frota(emp, p, memoria).isEmpty());
        // Without this count the empty result would prove little: a file that was never read gives
        // the same.
        EXPECT_EQ(lidos, 1);
        EXPECT_EQ(nomes(), QList<QByteArray>{"a.txt"});
        EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("0"));
        if (!c.final.isNull()) {
            QFile f(QFile::decodeName(caminho("a.txt")));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.final);
        }
        ASSERT_EQ(::unlink(caminho("a.txt").constData()), 0);
    }
    // Once it rests, a later tick reads it whole.
    QByteArray grande = inteiro;
    cria("b.txt", grande);
    Pedido p = pedido();
    bool mudou = false;
    p.depoisDeLer = [&](const QByteArray &r) {
        // Only the first reading is disturbed; the second scan uses the same Pedido and must find
        // the file at rest.
        if (mudou) return;
        mudou = true;
        const int fd = ::open(r.constData(), O_WRONLY | O_APPEND);
        ASSERT_EQ(::write(fd, "\r\n", 2), 2);
        ::close(fd);
    };
    EXPECT_TRUE(Importa_Pasta_Frota(emp, p, memoria).isEmpty());
    p.agoraMs += 61000;
    const QList<Ocorrencia> os = Importa_Pasta_Frota(emp, p, memoria);
    ASSERT_EQ(tipos(os), QList<Ocorrencia::Tipo>{Ocorrencia::Tipo::Importado});
    // The two bytes added after the first reading are in the stored copy, so the file was read
    // again and the earlier bytes were not kept.
    EXPECT_EQ(um(u("SELECT length(Ficheiro) FROM MovFile")), QString::number(grande.size() + 2));
}

TEST_F(Pasta, CardFilesNoReaderTakesAreToldOncePerVersionOthersStaySilent)
{
    const QString cartoes = Windows1252::toText(Amostras::ficheiroTexto({{}}));
    // FF FE marks little-endian UTF-16. The text follows as it lies in memory, two bytes a unit,
    // which agrees with the mark on a little-endian machine.
    const QByteArray utf16 = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(cartoes.utf16()), cartoes.size() * 2);
    QByteArray soLf = Amostras::ficheiroTexto({{}});
    soLf.replace("\r\n", "\n");
    Amostras::Campos acentos;
    // The text is decoded from Windows-1252 before it is encoded again, so each accented letter
    // takes more than one byte, as in a file saved in the wrong encoding.
    const QByteArray utf8 = "00000000000HDREPSOL\r\n" + Windows1252::toText(Amostras::linhaTexto(acentos)).toUtf8() + "\r\n";
    cria("a_utf16.txt", utf16);
    cria("b_lf.txt", soLf);
    cria("c_utf8.txt", utf8);
    cria("d_leia-me.txt", "nada\r\n");
    const QList<Ocorrencia> os = varre();
    ASSERT_EQ(tipos(os), QList<Ocorrencia::Tipo>(3, Ocorrencia::Tipo::Falhou));
    EXPECT_TRUE(texto(os[0]).endsWith(u("nenhum leitor lê: texto em UTF-16"))) << texto(os[0]).toStdString();
    EXPECT_TRUE(texto(os[1]).contains(u("nenhum leitor lê: linhas terminadas só por LF"))) << texto(os[1]).toStdString();
    EXPECT_TRUE(texto(os[2]).contains(u("linha 2, texto em UTF-8"))) << texto(os[2]).toStdString();
    EXPECT_EQ(nomes(), QList<QByteArray>({"a_utf16.txt", "b_lf.txt", "c_utf8.txt", "d_leia-me.txt"}));
    EXPECT_TRUE(varre().isEmpty());
    // A new version is told again.
    cria("a_utf16.txt", utf16 + QByteArray("\r\0\n\0", 4));
    EXPECT_EQ(tipos(varre()), QList<Ocorrencia::Tipo>{Ocorrencia::Tipo::Falhou});
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("0"));
}

} // namespace

} // namespace FicheiroFolderScanTest
