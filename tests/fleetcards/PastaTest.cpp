// The scan of a supplier's folder: every regular file lying in it is seen, claimed and imported
// or told about once; nothing is read twice, nothing half-written is taken.
#include "Amostras.h"

#include "support/Text.h"
#include "fleetcards/PastaFrota.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>


namespace FicheiroPastaTest {

using namespace Cartoes;

namespace {

// Drops real files into a temporary folder, runs the folder scan on it and checks three things:
// the outcomes returned, the names still in the folder and the rows in MovFile. Within a test,
// successive scans share `memoria`, so a later one knows what an earlier one met. The scan's clock
// is the `agora` field, which lets a test decide how old its files look.
class Pasta : public EmpresaCartoes {
protected:
    Pasta() : EmpresaCartoes("pasta") {}
    QTemporaryDir dir;
    Memoria memoria;
    // Taken once per test, 120 s ahead of the real clock; the age test sets it back to the
    // present.
    qint64 agora = QDateTime::currentMSecsSinceEpoch() + 120000; // every file made now is old enough

    QByteArray caminho(const QByteArray &nome) const { return QFile::encodeName(dir.path()) + '/' + nome; }
    // Writes through the C calls because a name here is raw bytes and need not be valid UTF-8. An
    // existing file is truncated and rewritten. A failed ASSERT leaves only this helper; the test
    // goes on.
    void cria(const QByteArray &nome, const QByteArray &bytes) const
    {
        const QByteArray c = caminho(nome);
        const int fd = ::open(c.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << c.constData();
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }
    QList<QByteArray> nomes() const
    {
        QList<QByteArray> out;
        QDir d(dir.path());
        // System is needed to list the pipe, and Hidden shows any dot file a scan might leave
        // behind.
        for (const QString &n : d.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) out << QFile::encodeName(n);
        return out;
    }
    Pedido pedido() const
    {
        Pedido p;
        p.pasta = dir.path() + u'/';
        p.posto = QStringLiteral("POSTO-1");
        p.utilizador = QStringLiteral("joao");
        p.regional = Amostras::regional();
        p.agoraMs = agora;
        return p;
    }
    QList<Ocorrencia> varre() { return Importa_Pasta_Frota(emp, pedido(), memoria); }
    QString um(const QString &s) { return TestDb::scalar(emp, s); }
};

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
    // 2 + 240 + 4 = 246 bytes, a legal name by itself.
    const QByteArray longo = "e_" + QByteArray(240, 'x') + ".txt";
    Amostras::Campos outro;
    // A card of its own keeps these bytes unlike the other files'; equal contents would come back
    // as JaGuardado.
    outro.cartao = QStringLiteral("5555");
    cria(longo, Amostras::ficheiroTexto({outro}));
    // Opening a pipe to read blocks until a writer comes, so a scan that tried would hang here.
    ASSERT_EQ(::mkfifo(caminho("f_pipe.txt").constData(), 0600), 0);
    ASSERT_EQ(::symlink(caminho("c_leia-me.txt").constData(), caminho("g_link.txt").constData()), 0);

    const QList<Ocorrencia> os = varre();
    // The four are a, b, d and e; the text, the pipe and the link yield no outcome at all.
    EXPECT_EQ(tipos(os), QList<Ocorrencia::Tipo>(4, Ocorrencia::Tipo::Importado));
    EXPECT_EQ(nomes(), QList<QByteArray>({"c_leia-me.txt", "f_pipe.txt", "g_link.txt"}));
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile")), u("4"));
    EXPECT_EQ(um(u("SELECT string_agg(Tipo::text, ',' ORDER BY Indice) FROM MovFile")), u("0,1,0,0"));
    // In LIKE, `_` matches any one character, so the test does not depend on how the byte E3 was
    // decoded.
    EXPECT_EQ(um(u("SELECT count(*) FROM MovFile WHERE NomeFicheiro LIKE '%cart_o.txt'")), u("1"));
    // The name no reader took is not read again: nothing happens at the next tick.
    EXPECT_TRUE(varre().isEmpty());
    // Only c_leia-me.txt is remembered; the pipe and the link are not.
    EXPECT_EQ(memoria.vistos.size(), 1);
}

TEST_F(Pasta, AFailedFileIsToldOnceStaysAndIsTriedAgainWhenItChanges)
{
    cria("a.txt", Amostras::ficheiroTexto({{}}));
    QByteArray mau = Amostras::ficheiroTexto({{}});
    mau.append(Amostras::linhaTexto({}, 200) + "\r\n");
    cria("b.txt", mau);
    cria("c.txt", Amostras::ficheiroTexto({Amostras::Campos{.cartao = QStringLiteral("777")}}));
    const QList<Ocorrencia> os = varre();
    ASSERT_EQ(os.size(), 3);
    // The failure of b.txt does not stop the scan: c.txt, after it, is still imported.
    EXPECT_EQ(tipos(os), QList<Ocorrencia::Tipo>({Ocorrencia::Tipo::Importado, Ocorrencia::Tipo::Falhou, Ocorrencia::Tipo::Importado}));
    // The search for the colon starts past the folder's path, so a colon in that path cannot end
    // the prefix early.
    EXPECT_EQ(texto(os[1]).left(texto(os[1]).indexOf(u':', dir.path().size() + 3) + 1), QFile::decodeName(caminho("b.txt")) + u':');
    EXPECT_TRUE(texto(os[1]).contains(u("linha 4, NumLinTransa"))) << texto(os[1]).toStdString();
    EXPECT_EQ(nomes(), QList<QByteArray>{"b.txt"});
    EXPECT_TRUE(varre().isEmpty());
    // Mended by the provider: a new version is read.
    cria("b.txt", Amostras::ficheiroTexto({Amostras::Campos{.cartao = QStringLiteral("888")}}));
    EXPECT_EQ(tipos(varre()), QList<Ocorrencia::Tipo>{Ocorrencia::Tipo::Importado});
    EXPECT_TRUE(nomes().isEmpty());
}

TEST_F(Pasta, AFileChangedInTheLastMinuteWaitsForALaterTick)
{
    cria("a.txt", Amostras::ficheiroTexto({{}}));
    agora = QDateTime::currentMSecsSinceEpoch();
    EXPECT_TRUE(varre().isEmpty());
    EXPECT_EQ(nomes(), QList<QByteArray>{"a.txt"});
    // 61 s on, the file is just over a minute old; the earlier scan must not have marked it as
    // seen.
    agora += 61000;
    EXPECT_EQ(tipos(varre()), QList<Ocorrencia::Tipo>{Ocorrencia::Tipo::Importado});
}

TEST_F(Pasta, AFileStoredBeforeLeavesTheFolderWithoutASecondCopy)
{
    const QByteArray f = Amostras::ficheiroTexto({{}});
    cria("a.txt", f);
    ASSERT_EQ(tipos(varre()), QList<Ocorrencia::Tipo>{Ocorrencia::Tipo::Importado});
    // Same bytes under another name: the match is on content.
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
    // Root ignores permission bits, so mode 0000 would refuse nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    ASSERT_EQ(::mkdir(caminho("fechada").constData(), 0000), 0);
    p.pasta = QFile::decodeName(caminho("fechada"));
    const QList<Ocorrencia> os = Importa_Pasta_Frota(emp, p, memoria);
    ::chmod(caminho("fechada").constData(), 0700);
    // Checked only after the mode is restored, since a failing ASSERT returns at once and would
    // leave the folder locked.
    ASSERT_EQ(os.size(), 1);
    EXPECT_EQ(os[0].tipo, Ocorrencia::Tipo::Falhou);
}

TEST_F(Pasta, TwoWorkstationsScanningOneFolderImportEachFileOnce)
{
    // Cards 1000 to 1029 make thirty different contents, so none can pass for a copy of another.
    for (int i = 0; i < 30; ++i)
        cria(QByteArray("f") + QByteArray::number(i) + ".txt",
             Amostras::ficheiroTexto({Amostras::Campos{.cartao = QString::number(1000 + i)}}));
    QMutex m;
    QList<Ocorrencia> todas;
    std::vector<std::thread> ts;
    for (int posto = 0; posto < 3; ++posto)
        ts.emplace_back([&, posto] {
            // Each thread has its own connection and memory, as separate workstations would; they
            // share only the folder and the database.
            DbConnection cn = empresa.open();
            Memoria mem;
            Pedido p = pedido();
            p.posto = QStringLiteral("POSTO-%1").arg(posto);
            const QList<Ocorrencia> os = Importa_Pasta_Frota(cn, p, mem);
            QMutexLocker l(&m);
            todas << os;
        });
    for (std::thread &t : ts) t.join();
    // Exactly thirty outcomes over all the scans: one that loses a file to another reports nothing
    // for it.
    EXPECT_EQ(tipos(todas), QList<Ocorrencia::Tipo>(30, Ocorrencia::Tipo::Importado));
    EXPECT_TRUE(nomes().isEmpty());
    EXPECT_EQ(um(u("SELECT count(*) || '/' || count(DISTINCT Indice) FROM MovFile")), u("30/30"));
}

} // namespace

} // namespace FicheiroPastaTest

