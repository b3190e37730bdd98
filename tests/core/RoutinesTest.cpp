/*
 * Checks helper routines by what they leave behind: a return value, a global of MainMod such as
 * ListaAnos, or the entries of a recorder that stands in for the message service while it lives.
 * The error functions are followed from an errno or Qt file error to a number, and from a number
 * to the text of a box. No state fixture is used, so each test sets up what it reads instead of
 * counting on another.
 */
#include "core/CErros.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Routines.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>


namespace FicheiroRoutinesTest {

using namespace MainMod;

namespace {

TEST(HorasSobrepostas, ComparesTheTexts)
{
    // Both ends count, so periods that merely touch at 10:00 overlap. Since texts are compared,
    // hours need two digits: "8:00" sorts after "09:30" and the fifth case gives no overlap.
    struct Case { const char *a1, *e1, *a2, *e2; bool overlap; } cases[] = {
        {"08:00", "10:00", "10:00", "12:00", true},  {"08:00", "10:00", "10:01", "12:00", false},
        {"09:00", "09:30", "08:00", "12:00", true},  {"08:00", "12:00", "09:00", "09:30", true},
        {"8:00", "10:00", "09:00", "09:30", false},  {"10:00", "12:00", "08:00", "09:59", false},
        {"10:00", "12:00", "08:00", "10:00", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HorasSobrepostas(c.a1, c.e1, c.a2, c.e2), c.overlap) << c.a1 << "-" << c.e1 << " / " << c.a2 << "-" << c.e2;
}

TEST(RegraPrimeiraSemana, IsOneExactlyInTheWeek53Years)
{
    const QList<int> week53 = {1901, 1907, 1913, 1918, 1924, 1929, 1935, 1941, 1946, 1952, 1957, 1963,
                               1969, 1974, 1980, 1985, 1991, 1997, 2002, 2008, 2013, 2019, 2025, 2030};
    // Covers 1900 to 2030, so a year missing from the list must give 3; checking the listed years
    // alone would not show that.
    for (int y = 1900; y <= 2030; ++y)
        EXPECT_EQ(RegraPrimeiraSemana(y), week53.contains(y) ? 1 : 3) << y;
}

TEST(CriaListaAnos, ReachesTwentyYearsAheadAndNeverShortOf2030)
{
    // 2000 + 20 is only 2020, so the list runs on to 2030: 131 entries from 1900, each closed by a
    // semicolon.
    CriaListaAnos(2000);
    EXPECT_TRUE(ListaAnos.startsWith("1900:1900;1901:1901;"));
    EXPECT_TRUE(ListaAnos.endsWith("2029:2029;2030:2030;"));
    EXPECT_EQ(ListaAnos.count(u';'), 131);
    // From 2026 the twenty years pass 2030 and decide the end, 2046.
    CriaListaAnos(2026);
    EXPECT_TRUE(ListaAnos.endsWith("2045:2045;2046:2046;"));
    EXPECT_FALSE(ListaAnos.contains("2047"));
    CriaListaAnos();
    EXPECT_TRUE(ListaAnos.contains(QStringLiteral("%1:%1;").arg(QDate::currentDate().year() + 20)));
}

TEST(ErrorBox, TextDependsOnTheNumberAlone)
{
    // 76 has a text of its own with a blank line; the others share the general one. It comes again
    // at the end to show that the calls between leave no trace.
    struct Case { qint32 n; const char *desc, *text; } cases[] = {
        {76, "Path not found", "Caminho Inválido!\r\n\r\n76 -> Path not found"},
        {0, "x", "Ocorreu um Falha!\r\n0 -> x"},
        {-2147217900, "Syntax", "Ocorreu um Falha!\r\n-2147217900 -> Syntax"},
        {5, "", "Ocorreu um Falha!\r\n5 -> "},
        {76, "Path not found", "Caminho Inválido!\r\n\r\n76 -> Path not found"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ErrorBox::Texto(c.n, QString::fromUtf8(c.desc)), QString::fromUtf8(c.text));
}

TEST(ErrorBox, ShowsOneCriticalBoxWithTheApplicationTitle)
{
    Msg::RecordingMessages rec;
    ErrorBox::Erros(53, QStringLiteral("File not found"));
    ASSERT_EQ(rec.entries.size(), 1);
    EXPECT_EQ(rec.entries[0].text, "Ocorreu um Falha!\r\n53 -> File not found");
    EXPECT_EQ(rec.entries[0].title, "WMarvolen");
    EXPECT_EQ(rec.entries[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(rec.entries[0].buttons, Msg::Buttons::Ok);
}

TEST(ErrorBox, AMissingFolderIs76AndAMissingFile53)
{
    QTemporaryDir tmp;
    // The folder "nope" is never created, whereas the other path's folder exists: the same ENOENT
    // becomes 76 or 53 by that difference, which is why the path is passed along.
    const QString inMissingFolder = tmp.path() + "/nope/file.txt";
    const QString missingFile = tmp.path() + "/file.txt";
    EXPECT_EQ(ErrorBox::deErrno(ENOENT, inMissingFolder).number, 76);
    EXPECT_EQ(ErrorBox::deErrno(ENOENT, missingFile).number, 53);
    EXPECT_EQ(ErrorBox::deErrno(EACCES, missingFile).number, 70);
    EXPECT_EQ(ErrorBox::deErrno(ENOSPC, missingFile).number, 61);

    // A real failed open supplies the Qt error and text, so this route must reach the same numbers
    // as the errno one.
    QFile f(inMissingFolder);
    EXPECT_FALSE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(ErrorBox::deFicheiro(f.error(), inMissingFolder, f.errorString()).number, 76);
    QFile g(missingFile);
    EXPECT_FALSE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(ErrorBox::deFicheiro(g.error(), missingFile, g.errorString()).number, 53);
}

TEST(CErros, ShowsEveryTextInOneBox)
{
    Msg::RecordingMessages rec;
    CErros e;
    EXPECT_EQ(e.Count, 0);
    EXPECT_FALSE(e.ShowErros()); // no collection yet: nothing shown
    EXPECT_TRUE(rec.entries.isEmpty());

    // Creates the collection, so it has to come before the first append through colErros.
    e.CleanErros();
    // Count is independent of the list: set to 5 with two texts, it changes neither what is shown
    // nor itself.
    e.Count = 5;
    e.colErros->append("Primeiro");
    e.colErros->append("Segundo");
    EXPECT_TRUE(e.ShowErros());
    ASSERT_EQ(rec.entries.size(), 1);
    // Each text is followed by a carriage return, the last one included.
    EXPECT_EQ(rec.entries[0].text, "Primeiro\rSegundo\r");
    EXPECT_EQ(rec.entries[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(e.Count, 5);
    EXPECT_EQ(e.colErros->size(), 2);

    e.CleanErros();
    EXPECT_EQ(e.Count, 0);
    EXPECT_TRUE(e.colErros->isEmpty());
    // An empty collection still shows a box, with no text, and answers true; only a collection
    // never created gives false.
    EXPECT_TRUE(e.ShowErros());
    EXPECT_EQ(rec.entries.last().text, "");
}

TEST(Context, CompanySelectionResetsEveryCompanyValue)
{
    // Values unlike the defaults come first, so that the checks after the selection can tell a
    // reset from a variable nobody touched.
    CasasDec = 3;
    ContinuaAdicionar = true;
    ControlaNumObra = 2;
    AnoAberto = "2020";
    ImagemCab = QImage(4, 4, QImage::Format_RGB32);
    NomeEntidade = "A";
    SeleccionaEmpresa("0002", "Empresa B");
    EXPECT_EQ(CasasDec, 0);
    EXPECT_FALSE(ContinuaAdicionar);
    EXPECT_EQ(ControlaNumObra, 0);
    EXPECT_TRUE(AnoAberto.isEmpty());
    EXPECT_TRUE(ImagemCab.isNull());
    // The database name is derived from the company code: "Marvolen" followed by "0002".
    EXPECT_EQ(BaseDadosEmpresa, "Marvolen0002");
    EXPECT_EQ(CodEmpresa, "0002");
    EXPECT_EQ(EmpresaSeleccionada, "Empresa B");
}

} // namespace

} // namespace FicheiroRoutinesTest

