// The claim of a file in a folder several workstations scan: one claimer wins, the others find
// it gone; the winner removes it when the import kept it or gives its name back when it failed.
#include "core/ReclamaFicheiro.h"
#include "core/ErrorBox.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>


namespace FicheiroClaimTest {

namespace {

class ReclamaFicheiroTest : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString cria(const QString &nome, const QByteArray &conteudo = "linha 1\n")
    {
        const QString c = pasta.filePath(nome);
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return c;
    }
    QStringList nomes() const { return QDir(pasta.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(ReclamaFicheiroTest, TheFirstClaimWinsTheSecondFindsItGone)
{
    const QString c = cria(QStringLiteral("galp_0312.txt"));
    auto a = ReclamaFicheiro::reclama(c, QStringLiteral("POSTO-A"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->has_value());
    auto b = ReclamaFicheiro::reclama(c, QStringLiteral("POSTO-B"));
    ASSERT_TRUE(b) << b.error().text.toStdString();
    EXPECT_FALSE(b->has_value());
    // The claimed file is read under its new name, with its contents, and no listing offers it.
    QFile f(a.value()->reclamado());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("linha 1\n"));
    EXPECT_TRUE(a.value()->reclamado().contains(QStringLiteral("POSTO-A")));
    EXPECT_EQ(*ReclamaFicheiro::livres(pasta.path()), QStringList());
    ASSERT_TRUE(a.value()->conclui());
    EXPECT_TRUE(nomes().isEmpty());
}

TEST_F(ReclamaFicheiroTest, AReleasedClaimGivesTheNameBackForTheNextScan)
{
    const QString c = cria(QStringLiteral("repsol.xls"));
    {
        auto a = ReclamaFicheiro::reclama(c, QStringLiteral("POSTO-A"));
        ASSERT_TRUE(a && a->has_value());
        ASSERT_TRUE(a.value()->liberta());
    }
    EXPECT_EQ(nomes(), QStringList({QStringLiteral("repsol.xls")}));
    // A claim left without a word (the import threw, returned early) is released by its end.
    {
        auto a = ReclamaFicheiro::reclama(c, QStringLiteral("POSTO-A"));
        ASSERT_TRUE(a && a->has_value());
        EXPECT_NE(nomes(), QStringList({QStringLiteral("repsol.xls")}));
    }
    EXPECT_EQ(nomes(), QStringList({QStringLiteral("repsol.xls")}));
    EXPECT_EQ(*ReclamaFicheiro::livres(pasta.path()), QStringList({QStringLiteral("repsol.xls")}));
}

TEST_F(ReclamaFicheiroTest, AReleaseNeverOverwritesANewFileOfTheSameName)
{
    const QString c = cria(QStringLiteral("bp.txt"), "antigo");
    auto a = ReclamaFicheiro::reclama(c, QStringLiteral("POSTO-A"));
    ASSERT_TRUE(a && a->has_value());
    cria(QStringLiteral("bp.txt"), "novo");
    const Status s = a.value()->liberta();
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().number, ErrorBox::FicheiroJaExiste);
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("novo"));
    EXPECT_EQ(nomes().size(), 2); // the old one stays claimed
}

TEST_F(ReclamaFicheiroTest, AnImportedFileWhoseRemovalFailsIsNeverHandedBack)
{
    const QString c = cria(QStringLiteral("galp.csv"));
    {
        auto a = ReclamaFicheiro::reclama(c, QStringLiteral("POSTO-A"));
        ASSERT_TRUE(a && a->has_value());
        // Something the removal cannot take stands where the claimed file was.
        const QString reclamado = a.value()->reclamado();
        ASSERT_TRUE(QFile::remove(reclamado));
        ASSERT_TRUE(QDir().mkpath(reclamado + QStringLiteral("/x")));
        EXPECT_FALSE(a.value()->conclui());
    }
    EXPECT_FALSE(QFileInfo::exists(c));
    EXPECT_TRUE(ReclamaFicheiro::livres(pasta.path())->isEmpty());
}

TEST_F(ReclamaFicheiroTest, AMissingFolderIsPathNotFound)
{
    const Result<QStringList> r = ReclamaFicheiro::livres(pasta.filePath(QStringLiteral("nao_existe")));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().number, ErrorBox::CaminhoNaoEncontrado);
    // A file that is not there was claimed by no one here: nothing to do.
    const auto g = ReclamaFicheiro::reclama(pasta.filePath(QStringLiteral("sumiu.txt")), QStringLiteral("A"));
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->has_value());
}

// Eight claimers at once over forty files, as workstations scanning one shared folder: every
// file is claimed exactly once.
TEST_F(ReclamaFicheiroTest, ManyClaimersAtOnceTakeEachFileExactlyOnce)
{
    for (int i = 0; i < 40; ++i) cria(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    QAtomicInt ganhos, erros;
    QList<QThread *> postos;
    for (int p = 0; p < 8; ++p) {
        postos << QThread::create([&, p] {
            const Result<QStringList> ficheiros = ReclamaFicheiro::livres(pasta.path());
            if (!ficheiros) return (void)erros.fetchAndAddRelaxed(1);
            for (const QString &n : *ficheiros) {
                auto r = ReclamaFicheiro::reclama(pasta.filePath(n), QStringLiteral("P%1").arg(p));
                if (!r) erros.fetchAndAddRelaxed(1);
                else if (r->has_value() && r.value()->conclui()) ganhos.fetchAndAddRelaxed(1);
            }
        });
    }
    for (QThread *t : postos) t->start();
    for (QThread *t : postos) {
        t->wait();
        delete t;
    }
    EXPECT_EQ(ganhos.loadRelaxed(), 40);
    EXPECT_EQ(erros.loadRelaxed(), 0);
    EXPECT_TRUE(nomes().isEmpty());
}

} // namespace

} // namespace FicheiroClaimTest

