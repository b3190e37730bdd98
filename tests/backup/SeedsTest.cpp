// The seeds of the archive's fuzz targets: a table file and archives as the export writes them.
// Run by the fuzz tests (with MARVOLEN_SEMENTES naming the folder), not on its own.
#include "backup/TabelaXml.h"
#include "backup/Zip.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FicheiroSementesArquivoTest {

namespace {

QByteArray tabela()
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    TabelaXml::Escritor w(&b);
    QList<TabelaXml::Coluna> c(4);
    c[0].nome = QStringLiteral("NumRegisto");
    c[0].tipo = QStringLiteral("i8");
    c[1].nome = QStringLiteral("Codigo");
    c[2].nome = QStringLiteral("Valor");
    c[2].tipo = QStringLiteral("number");
    c[2].precisao = 19;
    c[2].escala = 4;
    c[3].nome = QStringLiteral("Foto");
    c[3].tipo = QStringLiteral("bin.base64");
    w.inicia(c);
    w.comecaLinha();
    w.valor(0, "1");
    w.valor(1, "A\x01\"<&");
    w.valor(2, "12.3400");
    w.valor(3, "\\x00ff");
    w.comecaLinha();
    w.valor(0, "2");
    (void)w.termina();
    return b.data();
}

TEST(DISABLED_Sementes, Escreve)
{
    const QString pasta = qEnvironmentVariable("MARVOLEN_SEMENTES");
    ASSERT_FALSE(pasta.isEmpty()) << "MARVOLEN_SEMENTES names the seeds' folder";
    ASSERT_TRUE(QDir().mkpath(pasta));
    QTemporaryDir t;
    const QString membro = t.filePath(QStringLiteral("m.xml"));
    {
        QFile f(membro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tabela());
    }
    QList<QPair<QString, QByteArray>> sementes{{QStringLiteral("archive_table-1"), tabela()}};
    for (const QString &pw : {QString(), QStringLiteral("pw")}) {
        const QString arq = t.filePath(QStringLiteral("a.zip"));
        ASSERT_TRUE(Zip::escreve(arq, {{QStringLiteral("Marvolen0001TabViaturas.xml"), membro}}, pw));
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        sementes.append({QStringLiteral("archive_members-%1").arg(sementes.size()), f.readAll()});
    }
    // The short zip64 input kept from a fuzz run, mutated from too.
    QFile curto(QStringLiteral(MARVOLEN_ACHADOS "/archive_members-zip64-curto"));
    ASSERT_TRUE(curto.open(QIODevice::ReadOnly));
    sementes.append({QStringLiteral("archive_members-%1").arg(sementes.size()), curto.readAll()});
    for (const auto &s : sementes) {
        QFile f(QDir(pasta).filePath(s.first));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(s.second), s.second.size());
    }
}

} // namespace

} // namespace FicheiroSementesArquivoTest
