// The seeds of the fuzz targets, written by the same generators as the tests' samples. Run by
// the fuzz tests (with MARVOLEN_SEMENTES naming the folder), not on its own.
#include "Amostras.h"

#include <QDir>
#include <QFile>


namespace FicheiroSeedsTest {

namespace {

TEST(DISABLED_Sementes, Escreve)
{
    const QString pasta = qEnvironmentVariable("MARVOLEN_SEMENTES");
    ASSERT_FALSE(pasta.isEmpty()) << "MARVOLEN_SEMENTES names the seeds' folder";
    ASSERT_TRUE(QDir().mkpath(pasta));
    Amostras::Campos invalida;
    invalida.data = QStringLiteral("31-02-2026");
    const QList<Amostras::Linha> linhas{Amostras::linhaFolha(1), Amostras::linhaFolha(2)};
    // The refusals of a damaged line: one cut inside Total at its separator, one that lost a byte
    // among whole ones, the last line cut without its end, and among trimmed lines the rest of one
    // a stray CR broke.
    const QByteArray inteira = Amostras::linhaTexto({});
    const QByteArray tres = Amostras::ficheiroTexto({{}, {}, {}});
    QByteArray cortadaNoTotal = tres, umByteAMenos = tres;
    cortadaNoTotal.replace(cortadaNoTotal.indexOf(inteira), inteira.size(), inteira.left(356));
    umByteAMenos.remove(umByteAMenos.indexOf(inteira) + 150, 1);
    const QByteArray aparada = inteira.left(429);
    const QByteArray partida = "00000000000HDREPSOL\r\n" + aparada + "\r\n" + QByteArray(aparada).insert(365, '\r') + "\r\n" + aparada + "\r\n";
    const struct {
        const char *nome;
        QByteArray bytes;
    } sementes[] = {{"cardfile_text-1", Amostras::ficheiroTexto({{}, invalida})},
                    {"cardfile_text-2", Amostras::ficheiroTexto({{}}, "\r")},
                    {"cardfile_text-3", cortadaNoTotal},
                    {"cardfile_text-4", umByteAMenos},
                    {"cardfile_text-5", tres.left(tres.indexOf(inteira) + 2 * (inteira.size() + 2) + 300)},
                    {"cardfile_text-6", partida},
                    {"cardfile_xlsx-1", Amostras::xlsx(linhas)},
                    {"cardfile_xlsx-2", Amostras::xlsx(linhas, true)},
                    {"cardfile_xlsx-3", Amostras::xlsx1904(linhas)},
                    {"cardfile_xls-1", Amostras::xls(linhas)}};
    for (const auto &s : sementes) {
        QFile f(QDir(pasta).filePath(QString::fromLatin1(s.nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(s.bytes), s.bytes.size());
    }
}

} // namespace

} // namespace FicheiroSeedsTest

