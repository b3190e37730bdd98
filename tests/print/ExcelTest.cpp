// The spreadsheet capture and its .xlsx export, read back by openpyxl.
#include "PrintTestUtil.h"

#include "support/CapturaLog.h"
#include "support/Golden.h"
#include "support/GlobalState.h"
#include "support/Text.h"

#include "common/SystemServices.h"
#include "core/MainMod.h"
#include "print/Captura.h"
#include "print/Exportacao.h"
#include "print/Saida.h"
#include "print/preview/WVSPrint.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace FicheiroExcelTest {

namespace {

class Excel : public TestState::Test {
protected:
    QTemporaryDir dir;
    QByteArray tmpdir;
    void SetUp() override
    {
        // The exports write in the temporary folder under the report's title, which other test
        // processes may use at the same moment: this test's own folder, so it finds only its files.
        tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
        MainMod::SeparadorDecimal = u(",");
        MainMod::SeparadorMilhares = u(".");
        MainMod::SeparadorData = u("-");
    }
    void TearDown() override
    {
        if (tmpdir.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", tmpdir);
    }
    // A date and an amount as a report's cell formats give them: the text and what it holds.
    static Impressao::TextoValor data(const QString &t)
    {
        return Impressao::TextoValor(t, {Impressao::ValorImpresso::Tipo::Data, 0, 0, QDate::fromString(t, u("dd-MM-yyyy"))});
    }
    static Impressao::TextoValor montante(const QString &t, double v, int decimais = 2)
    {
        return Impressao::TextoValor(t, {Impressao::ValorImpresso::Tipo::Montante, v, decimais, {}});
    }
    // A two-page report: a header above line 25, rows, a footer from line 270.
    void relatorio(cPrinter &prt)
    {
        ASSERT_EQ(prt.Init(nullptr, u("Custos: 2010"), 1), 0);
        prt.setInicialLine(25);
        prt.setJumpLine(270);
        for (int p = 1; p <= 2; ++p) {
            if (p > 1) prt.PNP();
            prt.PFont(u("Arial"), 12, true);
            prt.L(u("Transportes do Norte"), 10, 10);
            prt.PFont(u("Arial"), 10);
            prt.PLine(20, 0, 20, 190);
            for (int i = 0; i < 3; ++i) {
                const double y = 30 + 5 * i;
                prt.L(u("%1").arg(p * 10 + i), y, 10);             // a code: text
                prt.L(data(u("31-05-201%1").arg(i)), y, 30);        // a date
                prt.c(u("Gasóleo"), y, 60, 90);
                prt.r(montante(u("1.234,5%1").arg(i), 1234.5 + i / 100.0), y, 150); // an amount
                prt.r(u("n/d"), y, 180);
            }
            prt.L(u("Rodapé %1").arg(p), 280, 10);
        }
        prt.VSPrinter()->terminaDocumento();
        ASSERT_TRUE(prt.GravaExportExcel());
    }
    // The workbook's cells, row by row: [[value, type], ...] with empty cells left out.
    QJsonArray celulas(const QString &xlsx)
    {
        QJsonArray linhas;
        for (const QJsonValue &l : livro(xlsx)[u("linhas")].toArray()) {
            QJsonArray linha;
            for (const QJsonValue &c : l.toArray()) linha.append(QJsonArray{c.toArray()[0], c.toArray()[1]});
            linhas.append(linha);
        }
        return linhas;
    }
    static QJsonArray celula(const char *valor, const char *tipo) { return {QString::fromUtf8(valor), QString::fromUtf8(tipo)}; }
    // The workbook as openpyxl reads it: the sheet names and the first sheet's non-empty cells row
    // by row as [value, type, number format].
    QJsonObject livro(const QString &xlsx)
    {
        const QString script = u(
            "import json,sys,openpyxl\n"
            "wb=openpyxl.load_workbook(sys.argv[1])\n"
            "ws=wb.worksheets[0]\n"
            "print(json.dumps({'folhas':wb.sheetnames,'linhas':[[[str(c.value.date()) if hasattr(c.value,'date') else c.value,"
            "type(c.value).__name__,c.number_format] for c in r if c.value is not None] for r in ws.iter_rows()]}))\n");
        QProcess py;
        // Debian's interpreter, where python3-openpyxl installs.
        py.start(u("/usr/bin/python3"), {u("-c"), script, xlsx});
        EXPECT_TRUE(py.waitForFinished(30000));
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    }
    // The workbook the clean export of the preview of `prt` wrote in the temporary folder.
    QString exportaLimpo(cPrinter &prt)
    {
        WVSPrint w;
        w.setWindowTitle(prt.DocTitle());
        w.CPrint(&prt);
        messages.answerAlert(1);
        const QString nome = Impressao::LimpaNomeFicheiro(prt.DocTitle()).trimmed();
        for (const QFileInfo &f : QDir::temp().entryInfoList({nome + u("_*.xlsx")}, QDir::Files)) QFile::remove(f.filePath());
        w.ExportExcelLimpo();
        EXPECT_EQ(messages.texts(), QStringList{u("Pretende abrir o ficheiro exportado?")});
        messages.clear();
        return QDir::temp().entryInfoList({nome + u("_*.xlsx")}, QDir::Files).value(0).filePath();
    }
};

TEST_F(Excel, TypesTheValuesAsTheCaptureSays)
{
    struct Caso {
        const char *valor;
        int alinhamento;
        const char *tipo;
    } casos[] = {
        {"1.234,56", 2, "Currency"}, {"1.234,56", 0, "String"}, {"-12", 2, "Currency"}, {"abc", 2, "String"},
        {"31-05-2010", 0, "Date"},   {"31-05-2010", 2, "String"}, {"2010-05-31", 1, "Date"}, {"2010/05/31", 0, "String"},
        {"31-02-2010", 0, "String"}, {"", 0, "String"},           {"1e5", 2, "String"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Impressao::TipoDadoExport(QString::fromUtf8(c.valor), c.alinhamento), QString::fromLatin1(c.tipo))
            << c.valor << " " << c.alinhamento;
}

// A cell is what the report drew: an amount printed "1,200.01" whatever the regional separators is
// the number 1200.01, a printed text that only looks like a number stays a text; a text ending at
// a column's x and one starting there are two cells, each under its own heading.
TEST_F(Excel, CellsAreWhatTheReportDrewUnderEitherSeparator)
{
    const QString esperado = u("folha 'Aquisições'\n"
                               "1 | A 'Data' | B 'Valor' | C 'Leitura' | D 'Entidade' | E 'Nota'\n"
                               "2 | A data 2024-01-02 | B num 1200.01 [#,##0.00] | C num 12000 [0] | D 'Fornecedor Um' | E '450.50'\n"
                               "3 | B num -0.5 [#,##0.00] | C num 12500.5 [0.0] | D 'Fornecedor Dois'\n");
    for (const char *decimal : {",", "."}) {
        SCOPED_TRACE(decimal);
        MainMod::SeparadorDecimal = u(decimal);
        MainMod::SeparadorMilhares = MainMod::SeparadorDecimal == u(",") ? u(".") : u(",");
        cPrinter prt;
        ASSERT_EQ(prt.Init(nullptr, u("Aquisições"), 1), 0);
        prt.PFont(u("Times New Roman"), 10, true);
        prt.L(u("Data"), 20, 10);
        prt.r(u("Valor"), 20, 153);
        prt.r(u("Leitura"), 20, 170);
        prt.L(u("Entidade"), 20, 170);
        prt.r(u("Nota"), 20, 190);
        prt.PFont(u("Times New Roman"), 8);
        prt.L(data(u("02-01-2024")), 25, 10);
        prt.r(montante(u("1,200.01"), 1200.01), 25, 153);
        prt.r(Impressao::TextoValor(u("12000"), {Impressao::ValorImpresso::Tipo::Numero, 12000, 0, {}}), 25, 170);
        prt.L(u("Fornecedor Um"), 25, 170, 50.0);
        prt.r(u("450.50"), 25, 190);
        prt.r(montante(u("-0.50"), -0.5), 29, 153);
        prt.r(Impressao::TextoValor(u("12500") + MainMod::SeparadorDecimal + u("5"), {Impressao::ValorImpresso::Tipo::Numero, 12500.5, 1, {}}),
              29, 170);
        prt.L(u("Fornecedor Dois"), 29, 170, 50.0);
        prt.VSPrinter()->terminaDocumento();
        ASSERT_TRUE(prt.GravaExportExcel());
        const QString xlsx = dir.filePath(u("aquisicoes.xlsx"));
        ASSERT_TRUE(Impressao::Converte(prt.GetFilenameExportExcel(), xlsx, false, {}, prt.DocTitle()));
        EXPECT_EQ(TestGolden::livros({xlsx}).section(u'\n', 1), esperado);
    }
}

TEST_F(Excel, TheCaptureFileHoldsEveryRecordAndGoesWithThePreview)
{
    cPrinter prt;
    ASSERT_NO_FATAL_FAILURE(relatorio(prt));
    const QString caminho = prt.GetFilenameExportExcel();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QFile(caminho).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    QDomDocument d;
    ASSERT_TRUE(d.setContent(&f));
    const QDomElement raiz = d.documentElement();
    EXPECT_EQ(raiz.tagName(), u("ExportExcel"));
    const QDomNodeList rs = raiz.elementsByTagName(u("R"));
    ASSERT_EQ(rs.size(), 2 * (1 + 1 + 15 + 1));
    const auto campo = [&](int i, const char *n) { return rs.at(i).firstChildElement(QString::fromLatin1(n)).text(); };
    EXPECT_EQ(campo(0, "Idx"), u("0"));
    EXPECT_EQ(campo(0, "FontBold"), u("True"));
    EXPECT_EQ(campo(0, "PI"), u("25"));
    EXPECT_EQ(campo(0, "PE"), u("270"));
    // The line: X2 and Y2 after Tp, an empty value.
    EXPECT_EQ(campo(1, "Tp"), u("2"));
    EXPECT_EQ(campo(1, "value"), u(""));
    EXPECT_EQ(rs.at(1).firstChildElement(u("Tp")).nextSiblingElement().tagName(), u("X2"));
    EXPECT_TRUE(rs.at(0).firstChildElement(u("X2")).isNull());
    EXPECT_EQ(campo(5, "datatype"), u("Currency"));
    EXPECT_EQ(campo(2, "SortL"), u("00010030,00"));
    EXPECT_EQ(campo(20, "SortL"), u("00020030,00")); // the same place on page 2 sorts after
    EXPECT_EQ(campo(4, "SortC"), u("0060,00"));
    EXPECT_EQ(campo(int(rs.size()) - 1, "Idx"), QString::number(rs.size() - 1));
    f.close();

    // Show writes it, the preview holds it, and it goes when the preview has closed.
    struct Mostra : Impressao::Saida {
        QString visto;
        bool existia = false;
        bool haImpressora() override { return false; }
        void mostra(cPrinter &p, bool, int, bool) override
        {
            visto = p.GetFilenameExportExcel();
            existia = QFile::exists(visto);
        }
        Status imprime(const Impressao::Documento &, bool) override { return {}; }
    } saida;
    Impressao::instalaSaida(&saida);
    cPrinter outro;
    ASSERT_EQ(outro.Init(nullptr, u("Outro"), 1), 0);
    outro.L(u("x"), 10, 10);
    outro.Show();
    Impressao::instalaSaida(nullptr);
    EXPECT_TRUE(saida.existia);
    EXPECT_NE(saida.visto, caminho); // one file per document
    EXPECT_FALSE(QFile::exists(saida.visto));
}

TEST_F(Excel, ExportedWorkbookReadsBackWithItsCellsAndTypes)
{
    cPrinter prt;
    ASSERT_NO_FATAL_FAILURE(relatorio(prt));
    WVSPrint w;
    w.setWindowTitle(prt.DocTitle());
    w.CPrint(&prt);
    SystemServices::RecordingFilePicker picker;
    const QString alvo = dir.filePath(u("custos.xlsx"));
    QFile velho(alvo);
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("not a workbook");
    velho.close();
    picker.answer(alvo);
    messages.answerAlert(1); // "Não": do not open it
    w.ExportExcel();
    EXPECT_EQ(messages.texts(), (QStringList{u("Exportação Terminada!\r") + alvo, u("Pretende abrir o ficheiro exportado?")}));
    EXPECT_EQ(messages.entries[1].options, (QStringList{u("Não"), u("Sim")}));
    const QJsonArray linhas = celulas(alvo);
    ASSERT_EQ(linhas.size(), 10) << QJsonDocument(linhas).toJson().toStdString();
    EXPECT_EQ(linhas[0].toArray(), QJsonArray{celula("Transportes do Norte", "str")});
    const QJsonArray primeira{celula("10", "str"), celula("2010-05-31", "datetime"), celula("Gasóleo", "str"),
                              QJsonArray{1234.5, u("float")}, celula("n/d", "str")};
    EXPECT_EQ(linhas[1].toArray(), primeira);
    EXPECT_EQ(linhas[3].toArray()[3].toArray()[0].toDouble(), 1234.52);
    EXPECT_EQ(linhas[4].toArray(), QJsonArray{celula("Rodapé 1", "str")});
    EXPECT_EQ(linhas[6].toArray()[0].toArray()[0].toString(), u("20"));
    // The save dialog proposes the report's name in the documents folder, among workbooks.
    ASSERT_EQ(picker.requests.size(), 1);
    EXPECT_EQ(picker.requests[0].filter, u("Ficheiros Excel (*.xlsx)"));
    EXPECT_EQ(picker.requests[0].proposed, Impressao::PastaDocumentos() + u("Custos  2010.xlsx"));
    // One sheet named after the report; amounts with the company's decimals, dates as dates.
    const QJsonObject l = livro(alvo);
    EXPECT_EQ(l[u("folhas")].toArray(), QJsonArray{u("Custos 2010")});
    const QJsonArray celulas1 = l[u("linhas")].toArray()[1].toArray();
    EXPECT_EQ(celulas1[1].toArray()[2].toString(), u("dd-mm-yyyy"));
    EXPECT_EQ(celulas1[3].toArray()[2].toString(), u("#,##0.00"));
    EXPECT_EQ(celulas1[0].toArray()[2].toString(), u("General"));
}

TEST_F(Excel, TheCleanExportLeavesOutHeaderAndFooter)
{
    cPrinter prt;
    ASSERT_NO_FATAL_FAILURE(relatorio(prt));
    WVSPrint w;
    w.setWindowTitle(prt.DocTitle());
    w.CPrint(&prt);
    messages.answerAlert(1);
    w.ExportExcelLimpo();
    ASSERT_EQ(messages.entries.size(), 1);
    const QString feito = QDir::temp().entryInfoList({u("Custos  2010_*.xlsx")}, QDir::Files, QDir::Time).value(0).filePath();
    ASSERT_FALSE(feito.isEmpty());
    const QJsonArray linhas = celulas(feito);
    QFile::remove(feito);
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas[0].toArray()[0].toArray()[0].toString(), u("10"));
    EXPECT_EQ(linhas[5].toArray()[0].toArray()[0].toString(), u("22"));
}

TEST_F(Excel, ControlCharactersOfAWordProcessorReachTheWorkbook)
{
    // A line break of a word processor (U+000B) and a character XML 1.0 cannot carry (U+0001).
    cPrinter prt;
    ASSERT_EQ(prt.Init(nullptr, u("Notas"), 1), 0);
    prt.PFont(u("Arial"), 10);
    prt.L(u("Linha\vseguinte"), 30, 10);
    prt.L(u("A\x01" "B\x0c" "C"), 40, 10);
    prt.VSPrinter()->terminaDocumento();
    ASSERT_TRUE(prt.GravaExportExcel());
    const QString xlsx = dir.filePath(u("notas.xlsx"));
    const Status s = Impressao::Converte(prt.GetFilenameExportExcel(), xlsx);
    ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
    const QJsonArray linhas = celulas(xlsx);
    ASSERT_EQ(linhas.size(), 2) << QJsonDocument(linhas).toJson().toStdString();
    EXPECT_EQ(linhas[0].toArray(), QJsonArray{celula("Linha\nseguinte", "str")});
    EXPECT_EQ(linhas[1].toArray(), QJsonArray{celula("A\u2401B\nC", "str")});
}

// A standard listing (header, title, column captions on their rule, rows, the standard footer at
// every break) sets no first line: its clean workbook starts with its first row all the same,
// and ends with its last, whether or not the report set JumpLine.
TEST_F(Excel, TheCleanWorkbookOfAStandardListingIsItsRowsAlone)
{
    MainMod::DescEmpresa = u("Transportes do Norte, Lda");
    MainMod::NomeEntidade = u("Quarn Sistemas");
    MainMod::CasasDec = 2;
    for (const bool salto : {true, false}) {
        SCOPED_TRACE(salto);
        cPrinter prt;
        ASSERT_NO_FATAL_FAILURE(PrintTest::listagemDeMarcas(prt, 150, false, salto));
        ASSERT_EQ(prt.documento()->contaPaginas(), 3);
        EXPECT_EQ(prt.InicialLine(), 0);
        const QString feito = exportaLimpo(prt);
        ASSERT_FALSE(feito.isEmpty());
        const QJsonObject l = livro(feito);
        QFile::remove(feito);
        EXPECT_EQ(l[u("folhas")].toArray(), QJsonArray{u("Listagem de Marcas")});
        const QJsonArray linhas = l[u("linhas")].toArray();
        ASSERT_EQ(linhas.size(), 150) << QJsonDocument(linhas).toJson().toStdString();
        const QJsonArray primeira = linhas[0].toArray();
        ASSERT_EQ(primeira.size(), 3);
        EXPECT_EQ(primeira[0].toArray()[0].toString(), u("001"));
        EXPECT_EQ(primeira[1].toArray()[0].toString(), u("Marca nº 1"));
        EXPECT_EQ(primeira[2].toArray()[0].toDouble(), 10.5);
        EXPECT_EQ(primeira[2].toArray()[2].toString(), u("#,##0.00"));
        EXPECT_EQ(linhas[149].toArray()[0].toArray()[0].toString(), u("150"));
        for (const QJsonValue &v : linhas) {
            const QString t = v.toArray()[0].toArray()[0].toVariant().toString();
            EXPECT_FALSE(t.isEmpty() || t == u("Código") || t.startsWith(u("Transportes")) || t.startsWith(u("Listagem")) ||
                         t.startsWith(u("Data Emissão")) || t.startsWith(u("Processado")) || t.startsWith(u("Página")))
                << t.toStdString();
        }
    }
}

// A capture of the converter's own: a rule between two rows of the body is no page head when the
// page starts with its own (rows are kept on both sides), and a page without any rule keeps
// everything.
TEST_F(Excel, TheCleanExportCutsOnlyAtTheRuleUnderTheCaptions)
{
    cPrinter prt;
    ASSERT_EQ(prt.Init(nullptr, u("Grupos"), 1), 0);
    prt.PFont(u("Arial"), 10);
    prt.L(u("Cabeçalho"), 10, 10);
    prt.PLine(12, 10, 12, 190);
    prt.L(u("Coluna"), 17, 10);
    prt.PLine(17, 10, 17, 190);
    prt.L(u("a"), 25, 10);
    prt.L(u("b"), 30, 10);
    prt.L(u("c"), 35, 10);
    prt.PLine(37, 10, 37, 190); // a group's rule
    prt.L(u("d"), 45, 10);
    prt.PLine(46, 10, 46, 15); // a check box's side is no rule
    prt.L(u("e"), 55, 10);
    prt.PNP();
    prt.L(u("sem régua"), 10, 10);
    prt.L(u("f"), 20, 10);
    prt.VSPrinter()->terminaDocumento();
    ASSERT_TRUE(prt.GravaExportExcel());
    const QString xlsx = dir.filePath(u("grupos.xlsx"));
    ASSERT_TRUE(Impressao::Converte(prt.GetFilenameExportExcel(), xlsx, true, {}, u("Grupos: [1/2]")));
    const QJsonObject l = livro(xlsx);
    EXPECT_EQ(l[u("folhas")].toArray(), QJsonArray{u("Grupos 1 2")});
    QStringList vistos;
    for (const QJsonValue &v : l[u("linhas")].toArray()) vistos << v.toArray()[0].toArray()[0].toString();
    EXPECT_EQ(vistos, (QStringList{u("a"), u("b"), u("c"), u("d"), u("e"), u("sem régua"), u("f")}));
}

TEST_F(Excel, AFailedConversionShowsOnlyTheError)
{
    cPrinter prt;
    ASSERT_NO_FATAL_FAILURE(relatorio(prt));
    QFile f(prt.GetFilenameExportExcel());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<ExportExcel><R><PosX>1</Po"); // cut short
    f.close();
    WVSPrint w;
    w.CPrint(&prt);
    SystemServices::RecordingFilePicker picker;
    const QString alvo = dir.filePath(u("cortado.xlsx"));
    picker.answer(alvo);
    w.ExportExcel();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(u("Ocorreu um erro ao tentar converter a listagem!\r31037 - ")));
    EXPECT_FALSE(QFile::exists(alvo));
    // A cancelled save dialog exports nothing and says nothing.
    picker.answer(QString());
    w.ExportExcel();
    EXPECT_EQ(messages.entries.size(), 1);
}

// The preview's hold on the capture, as SaidaQt gives it to the window.
struct GuardaCaptura : Impressao::Saida {
    std::shared_ptr<Impressao::FicheiroCaptura> captura;
    bool haImpressora() override { return false; }
    void mostra(cPrinter &p, bool, int, bool) override { captura = p.ficheiroCaptura(); }
    Status imprime(const Impressao::Documento &, bool) override { return {}; }
};

// The capture is written when an export asks for it, not by every preview; a capture that
// cannot be written is told by the export that needed it.
TEST_F(Excel, TheCaptureIsWrittenForTheExportThatAsksAndItsFailureIsTold)
{
    const QByteArray tmp = qgetenv("TMPDIR");
    const auto mostra = [&](const QString &pasta) {
        GuardaCaptura guarda;
        Impressao::instalaSaida(&guarda);
        qputenv("TMPDIR", QFile::encodeName(pasta));
        cPrinter prt;
        EXPECT_EQ(prt.Init(nullptr, u("Lista"), 1), 0);
        prt.setPrintPageNumbers(false);
        prt.L(u("Gasóleo"), 30, 10);
        prt.r(montante(u("12,50"), 12.5), 30, 100);
        prt.Show();
        qputenv("TMPDIR", tmp);
        Impressao::instalaSaida(nullptr);
        return guarda.captura;
    };
    const QString pasta = dir.filePath(u("tmp"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const auto captura = mostra(pasta);
    ASSERT_TRUE(captura);
    EXPECT_TRUE(QDir(pasta).isEmpty()); // shown, not exported: no file
    WVSPrint w;
    w.guardaCaptura(captura);
    SystemServices::RecordingFilePicker picker;
    const QString alvo = dir.filePath(u("lista.xlsx"));
    picker.answer(alvo);
    messages.answerAlert(1);
    w.ExportExcel();
    EXPECT_EQ(messages.texts().value(0), u("Exportação Terminada!\r") + alvo);
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(celulas(alvo), (QJsonArray{QJsonArray{celula("Gasóleo", "str"), QJsonArray{12.5, u("float")}}}));

    // A temporary "folder" that is a file: the export says that the capture could not be written.
    const QString ficheiro = dir.filePath(u("ficheiro"));
    {
        QFile f(ficheiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto semPasta = mostra(ficheiro);
    ASSERT_TRUE(semPasta);
    WVSPrint outra;
    outra.guardaCaptura(semPasta);
    const QString outroAlvo = dir.filePath(u("nada.xlsx"));
    picker.answer(outroAlvo);
    messages.entries.clear();
    outra.ExportExcel();
    EXPECT_EQ(messages.texts(), QStringList{u("Ocorreu um erro ao tentar converter a listagem!\r75 - "
                                              "Não foi possível escrever o ficheiro de exportação!")});
    EXPECT_FALSE(QFile::exists(outroAlvo));
}

} // namespace

namespace {

// A stopped export leaves no file behind, for the workbook and for the PDF.
TEST_F(Excel, AStoppedExportLeavesNoFile)
{
    cPrinter prt;
    ASSERT_NO_FATAL_FAILURE(relatorio(prt));
    const QString xlsx = dir.filePath(u("parado.xlsx")), pdf = dir.filePath(u("parado.pdf"));
    int chamadas = 0;
    const Status s = Impressao::Converte(prt.GetFilenameExportExcel(), xlsx, false, [&](qint64 feito, qint64) {
        ++chamadas;
        return feito < 5;
    });
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().number, 18);
    EXPECT_EQ(chamadas, 6);
    EXPECT_FALSE(QFile::exists(xlsx));
    const Status p = Impressao::escrevePdf(*prt.documento(), pdf, [](int pagina, int total) {
        EXPECT_EQ(total, 2);
        return pagina < 2;
    });
    ASSERT_FALSE(p);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(messages.entries.isEmpty());
}

} // namespace

} // namespace FicheiroExcelTest

