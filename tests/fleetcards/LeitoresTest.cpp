// The two readers on files the tests make: positions, code page, line ends, the number reader,
// the cells of .xlsx (shared and inline strings, date styles, 1904) and .xls, and damaged files.
#include "Amostras.h"

#include "fleetcards/LeitorFolha.h"
#include "fleetcards/LeitorTexto.h"
#include "support/Text.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <zip.h>


namespace FicheiroLeitoresTest {

using namespace Cartoes;

namespace {

// Fields keep the padding of their fixed width, which is why the expected texts are filled up with
// spaces to 40, 16 or 30 characters.
TEST(Texto, TransactionLinesAreCutAtTheirPositionsAndNothingIsTrimmed)
{
    Amostras::Campos a;
    Amostras::Campos b;
    b.matricula = QStringLiteral("12-AB-34");
    b.quantidade = QStringLiteral("12.5");
    // Ten spaces keep the width of the date, so the fields after it stay at their positions.
    b.data = QStringLiteral("          ");
    QByteArray f = Amostras::ficheiroTexto({a, b});
    // A line with the two letters in lower case is no transaction line.
    f.insert(f.indexOf("00000000009"), Amostras::linhaTexto(a).replace(11, 2, "dc") + "\r\n");
    ASSERT_TRUE(Ficheiro_Texto_Valido(f));
    Result<QList<LinhaCartao>> r = leTexto(f, Amostras::regional());
    ASSERT_TRUE(r) << r.error().text.toStdString();
    // Three detail lines are in the file, but the one with "dc" is left out without an error.
    ASSERT_EQ(r->size(), 2);
    const LinhaCartao &l = r->at(0);
    EXPECT_EQ(l.linhaFicheiro, 2);
    EXPECT_EQ(l.Cartao, u("7077123456789012345"));
    EXPECT_EQ(l.Condutor, QStringLiteral("JOAO SILVA").leftJustified(40));
    EXPECT_EQ(l.Matricula, QStringLiteral("AA-00-BB        "));
    EXPECT_EQ(l.Data, u("2026-03-05"));
    EXPECT_EQ(l.Hora, u("08:15"));
    EXPECT_EQ(l.NumLinTransa, 1);
    EXPECT_EQ(l.CodigoPosto, u("0042"));
    // Windows-1252 bytes, one per position.
    EXPECT_EQ(l.NomePosto, u("ESTAÇÃO DE SERVIÇO").leftJustified(30));
    EXPECT_EQ(l.Kilometros, 123456);
    EXPECT_EQ(l.CodigoProduto, u("00001"));
    EXPECT_EQ(l.AbreviaturaProduto, u("GAS"));
    EXPECT_EQ(l.Quantidade, *Money::parse(u("40")));
    EXPECT_EQ(l.Preco, *Money::parse(u("1.5")));
    EXPECT_EQ(l.Desconto, *Money::parse(u("0.05")));
    EXPECT_EQ(l.Total, *Money::parse(u("60")));
    EXPECT_EQ(l.ValorIva, *Money::parse(u("13.8")));
    EXPECT_EQ(l.DescricaoProduto, QStringLiteral("GASOLEO").leftJustified(30));
    EXPECT_FALSE(l.dataInvalida);
    // A "." reads as a ",", and a blank date is empty without being an invalid one.
    EXPECT_EQ(r->at(1).Quantidade, *Money::parse(u("12.5")));
    EXPECT_EQ(r->at(1).Data, QString());
    EXPECT_FALSE(r->at(1).dataInvalida);
}

TEST(Texto, LinesEndAtCarriageReturnsAndAFileWithoutTransactionsIsNoCardFile)
{
    const QByteArray soCr = Amostras::ficheiroTexto({{}, {}, {}}, "\r");
    Result<QList<LinhaCartao>> r = leTexto(soCr, Amostras::regional());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 3);
    EXPECT_EQ(r->at(2).linhaFicheiro, 4);
    // The letters DC alone are not enough; they must stand at their position in the line.
    EXPECT_FALSE(Ficheiro_Texto_Valido("cabecalho\r\nDC no sitio errado\r\n"));
    EXPECT_FALSE(Ficheiro_Texto_Valido(QByteArray()));
}

TEST(Texto, AnImpossibleDateKeepsItsLineWithAnEmptyDate)
{
    Amostras::Campos c;
    // Dates are read day first, so this is day 5 of month 13. The flag tells such a date from a
    // blank one, as both give an empty Data.
    c.data = QStringLiteral("05-13-2026");
    Result<QList<LinhaCartao>> r = leTexto(Amostras::ficheiroTexto({c}), Amostras::regional());
    ASSERT_TRUE(r);
    ASSERT_EQ(r->size(), 1);
    EXPECT_TRUE(r->at(0).dataInvalida);
    EXPECT_EQ(r->at(0).Data, QString());
}

TEST(Texto, AFieldThatIsNoNumberRefusesTheFileNamingItsLine)
{
    // A line shorter than 212 characters has no line number within the transaction.
    QByteArray curta = Amostras::ficheiroTexto({{}});
    curta.append(Amostras::linhaTexto({}, 200) + "\r\n");
    Result<QList<LinhaCartao>> r = leTexto(curta, Amostras::regional());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().number, TipoIncompativel);
    EXPECT_TRUE(r.error().text.startsWith(u("linha 4, NumLinTransa"))) << r.error().text.toStdString();

    Amostras::Campos grande;
    grande.total = QStringLiteral("99999999999");
    grande.quantidade = QStringLiteral("9999999999");
    // Fields full of nines are still within the amount range and must not be taken for an
    // overflow.
    ASSERT_TRUE(leTexto(Amostras::ficheiroTexto({grande}), Amostras::regional()));
}

TEST(Texto, TheNumberReader)
{
    // Both "," and "." are decimal marks and reading stops at a second one, so "1.234,56" gives
    // 1.234. Spaces are passed over, and any other character ends the number: "12abc34" gives 12
    // and "abc" gives 0. Beyond four decimals a half goes to the even digit: 0,00005 becomes
    // 0.0000 and 0,00015 becomes 0.0002.
    const struct {
        const char *texto;
        const char *valor; // nullptr: beyond the amount range
    } casos[] = {
        {"12,5", "12.5"},       {"12.5", "12.5"},     {" 1 234,5 ", "1234.5"}, {"-3,25", "-3.25"},
        {"+7", "7"},            {"15%", "15"},        {"1.234,56", "1.234"},   {"", "0"},
        {"abc", "0"},           {"12abc34", "12"},    {",5", "0.5"},           {"1,23456", "1.2346"},
        {"0,00005", "0.0000"},  {"0,00015", "0.0002"}, {"7-", "7"},            {"99999999999999999999", nullptr},
    };
    for (const auto &c : casos) {
        const std::optional<Money> m = Converte_Valor(QString::fromUtf8(c.texto));
        if (!c.valor) {
            EXPECT_FALSE(m) << c.texto;
            continue;
        }
        ASSERT_TRUE(m) << c.texto;
        EXPECT_EQ(*m, *Money::parse(QString::fromLatin1(c.valor))) << c.texto;
    }
}

TEST(Texto, ALargeFileIsReadWhole)
{
    QList<Amostras::Campos> muitas(5000);
    const QByteArray f = Amostras::ficheiroTexto(muitas);
    // Makes sure that the sample really exceeds 2 MiB; with shorter lines the test would pass
    // without trying a large file.
    ASSERT_GT(f.size(), 1024 * 1024 * 2);
    Result<QList<LinhaCartao>> r = leTexto(f, Amostras::regional());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 5000);
}

// ---- Spreadsheets

void esperaLinhasDaFolha(const QByteArray &bytes, const char *qual)
{
    // One function checks the output of four writers, so a failure has to name the one it was
    // reading.
    SCOPED_TRACE(qual);
    Result<Folha> f = leFolha(bytes);
    ASSERT_TRUE(f) << f.error().text.toStdString();
    // Row 4's column A is empty: nothing from there on is read.
    ASSERT_EQ(f->linhas.size(), 2);
    Result<QList<LinhaCartao>> r = linhasDaFolha(*f, Amostras::regional());
    ASSERT_TRUE(r) << r.error().text.toStdString();
    const LinhaCartao &l = r->at(0);
    EXPECT_EQ(l.linhaFicheiro, 2);
    EXPECT_EQ(l.NumLinTransa, 1);
    EXPECT_EQ(l.Cartao, u("CARTAO-1"));
    EXPECT_EQ(l.Data, u("2026-03-05"));
    EXPECT_EQ(l.Hora, u("08:15"));
    EXPECT_EQ(l.NomePosto, u("POSTO AVENIDA"));
    EXPECT_EQ(l.CodigoProduto, u("GASOLEO SIMPLES"));
    // The sheet gives one text for the product, which serves as code and description. It has no
    // station code or abbreviation, and those two stay empty.
    EXPECT_EQ(l.DescricaoProduto, l.CodigoProduto);
    EXPECT_EQ(l.CodigoPosto, QString());
    EXPECT_EQ(l.AbreviaturaProduto, QString());
    EXPECT_EQ(l.Kilometros, 123456);
    EXPECT_EQ(l.Condutor, u("CONDUTOR 1"));
    EXPECT_EQ(l.Quantidade, Money::fromInt(40));
    EXPECT_EQ(l.Total, Money::fromInt(100));
    // The price is the total over the quantity, 100 / 40 = 2.5, which is why a quantity of 0 is
    // refused in a later test.
    EXPECT_EQ(l.Preco, *Money::parse(u("2.5")));
    EXPECT_EQ(l.ValorIva, Money::fromInt(23));
    EXPECT_EQ(l.Desconto, *Money::parse(u("0.5")));
    EXPECT_EQ(r->at(1).Cartao, u("CARTAO-0"));
}

// The third row lacks column A and the fourth is complete, so a reader that merely skipped the gap
// would return three rows instead of two.
QList<Amostras::Linha> tresLinhasComBuraco()
{
    QList<Amostras::Linha> linhas{Amostras::linhaFolha(1), Amostras::linhaFolha(2)};
    Amostras::Linha semA = Amostras::linhaFolha(3);
    semA.erase('A');
    linhas << semA << Amostras::linhaFolha(4);
    return linhas;
}

TEST(Folha, EachWriterGivesTheSameCells)
{
    esperaLinhasDaFolha(Amostras::xlsx(tresLinhasComBuraco()), "xlsx, shared strings");
    esperaLinhasDaFolha(Amostras::xlsx(tresLinhasComBuraco(), true), "xlsx, inline strings");
    // A workbook with the 1904 date system stores the same day as a number 1462 lower. Ignoring
    // its flag would move each date by four years and a day.
    esperaLinhasDaFolha(Amostras::xlsx1904(tresLinhasComBuraco()), "xlsx, 1904 dates");
    esperaLinhasDaFolha(Amostras::xls(tresLinhasComBuraco()), "xls");
}

TEST(Folha, TheNameRuleAndAWorkbookWithoutDataRows)
{
    // The rule looks at the last letters without regard to case and does not ask for a dot, so
    // "dxls" counts as a sheet, while "e.xlsm" does not.
    const struct {
        const char *nome;
        bool folha;
    } nomes[] = {{"a.xls", true}, {"A.XLSX", true}, {"b.Xlsx", true}, {"c.csv", false}, {"dxls", true}, {"e.xlsm", false}};
    for (const auto &n : nomes) EXPECT_EQ(nomeDeFolha(QString::fromLatin1(n.nome)), n.folha) << n.nome;
    // The very first data row has no column A, so reading ends there and the full row after it is
    // ignored. The result is an empty sheet, not an error.
    Amostras::Linha vazia = Amostras::linhaFolha(1);
    vazia.erase('A');
    Result<Folha> f = leFolha(Amostras::xlsx({vazia, Amostras::linhaFolha(2)}));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->linhas.isEmpty());
}

TEST(Folha, CellsThatCannotBeConvertedRefuseTheFile)
{
    Amostras::Linha zero = Amostras::linhaFolha(1, 0);
    Amostras::Linha texto = Amostras::linhaFolha(2);
    texto['G'] = QStringLiteral("quarenta");
    Amostras::Linha comVirgula = Amostras::linhaFolha(3);
    // Text in a number cell is accepted when it reads as a number with the regional settings,
    // unlike "quarenta".
    comVirgula['G'] = QStringLiteral("12,5");
    Amostras::Linha grande = Amostras::linhaFolha(4);
    // 40000 is a proper number, but too large for the field that column A fills, so the error is
    // an overflow and not a type mismatch.
    grande['A'] = 40000.0;
    const struct {
        Amostras::Linha linha;
        qint32 numero; // 0: read
        const char *onde;
    } casos[] = {{zero, DivisaoPorZero, "linha 2, coluna G"},
                 {texto, TipoIncompativel, "linha 2, coluna G"},
                 {comVirgula, 0, ""},
                 {grande, Overflow, "linha 2, coluna A"}};
    for (const auto &c : casos) {
        Result<Folha> f = leFolha(Amostras::xlsx({c.linha}));
        // Reading the cells succeeds in all four cases; the refusal comes from the next stage,
        // which gives the columns their types and can therefore name row and column.
        ASSERT_TRUE(f);
        Result<QList<LinhaCartao>> r = linhasDaFolha(*f, Amostras::regional());
        if (c.numero == 0) {
            ASSERT_TRUE(r) << r.error().text.toStdString();
            EXPECT_EQ(r->at(0).Quantidade, *Money::parse(u("12.5")));
            continue;
        }
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().number, c.numero) << c.onde;
        EXPECT_TRUE(r.error().text.startsWith(QString::fromLatin1(c.onde))) << r.error().text.toStdString();
    }
}

// The parts of a zip, and a zip made of parts (deflated), through libzip.
QList<std::pair<QByteArray, QByteArray>> partes(const QByteArray &zipBytes)
{
    QList<std::pair<QByteArray, QByteArray>> out;
    zip_error_t e;
    zip_error_init(&e);
    // The 0 tells libzip not to free the buffer. It is not copied either, so zipBytes must stay
    // alive until the archive is discarded.
    zip_source_t *src = zip_source_buffer_create(zipBytes.constData(), zip_uint64_t(zipBytes.size()), 0, &e);
    zip_t *z = zip_open_from_source(src, ZIP_RDONLY, &e);
    EXPECT_NE(z, nullptr);
    for (zip_int64_t i = 0; z && i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        QByteArray b(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, b.data(), st.size);
        zip_fclose(f);
        out.append({QByteArray(st.name), b});
    }
    // Closes the archive without writing anything back, and releases the source with it.
    if (z) zip_discard(z);
    return out;
}

// The archive is built on disk and read back whole before the function returns, because the
// temporary directory and the file in it are removed at the end of the scope.
QByteArray zipDe(const QList<std::pair<QByteArray, QByteArray>> &ps)
{
    QTemporaryDir d;
    const QByteArray caminho = QFile::encodeName(d.filePath(QStringLiteral("z.zip")));
    int erro = 0;
    zip_t *z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    EXPECT_NE(z, nullptr);
    for (const auto &[nome, b] : ps) {
        zip_source_t *s = zip_source_buffer(z, b.constData(), zip_uint64_t(b.size()), 0);
        EXPECT_GE(zip_file_add(z, nome.constData(), s, ZIP_FL_OVERWRITE), 0);
    }
    // libzip reads and compresses the buffers only here, so the contents of ps have to remain in
    // place until this call.
    EXPECT_EQ(zip_close(z), 0);
    QFile f(QFile::decodeName(caminho));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Swaps the content of one named part and keeps the others, so the workbook differs from a good
// one in that part alone. A name that is not in the archive changes nothing.
QByteArray comParte(const QByteArray &xlsx, const QByteArray &nome, const QByteArray &conteudo)
{
    QList<std::pair<QByteArray, QByteArray>> ps = partes(xlsx);
    for (auto &p : ps)
        if (p.first == nome) p.second = conteudo;
    return zipDe(ps);
}

TEST(Folha, DamagedWorkbooksAreRefusedNotRead)
{
    const QByteArray bom = Amostras::xlsx({Amostras::linhaFolha(1)});
    const QByteArray xlsBom = Amostras::xls({Amostras::linhaFolha(1)});
    QByteArray virado = bom;
    // Inverts 64 bytes a third of the way in, leaving the start and the end of the archive as they
    // were.
    for (qsizetype i = bom.size() / 3; i < bom.size() / 3 + 64; ++i) virado[i] = char(~virado[i]);
    // Each case gets past a different check: the halved archive and the bare header still begin
    // like a zip, and 600 bytes of the .xls keep its 512-byte header. The 257 MiB of spaces shrink
    // to a small part in the zip, so the file's own size gives no warning.
    const struct {
        QByteArray bytes;
        const char *qual;
    } casos[] = {{bom.left(bom.size() / 2), "cut xlsx"}, {virado, "flipped bytes"},
                 {xlsBom.left(600), "cut xls"},          {QByteArray("PK\x03\x04 nada"), "zip header only"},
                 {QByteArray("texto qualquer"), "neither"},
                 // An entity declared in a DTD could make a small part huge.
                 {comParte(bom, "xl/workbook.xml",
                           "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaa\">]><workbook><sheets>&a;</sheets></workbook>"),
                  "DTD"},
                 // A part that inflates past the limit: counted while inflating, never held whole.
                 {comParte(bom, "xl/sharedStrings.xml", QByteArray(257 * 1024 * 1024, ' ')), "zip bomb"}};
    for (const auto &c : casos) {
        Result<Folha> f = leFolha(c.bytes);
        EXPECT_FALSE(f) << c.qual;
        // The error exists only when the read failed. The expectation above does not stop the
        // test, so the remaining cases still run after one that was wrongly accepted.
        if (!f) {
            EXPECT_EQ(f.error().number, FicheiroIlegivel) << c.qual;
        }
    }
}

} // namespace

} // namespace FicheiroLeitoresTest

