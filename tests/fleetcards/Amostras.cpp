/*
 * Builds card files as bytes, so a reader can be tested on input whose values are known
 * beforehand. Text files are assembled in memory; workbooks are written to a temporary folder,
 * read back by leTudo and returned, and the folder goes when the function ends. xlsx hands the
 * rows to libxlsxwriter directly, while xlsx1904 and xls go through python, which pipes them as
 * JSON to a script joined from the shared Celulas part and one for the library. A failed step is
 * recorded as a gtest expectation and the function still returns what it read.
 */
#include "Amostras.h"

#include "crypto/Windows1252.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace Amostras {

QByteArray linhaTexto(const Campos &c, int comprimento)
{
    QString l(comprimento, u' ');
    // Positions count from 1, hence inicio - 1. leftJustified with truncation gives exactly
    // largura characters, so a long value cannot push the later fields: "1,5000" at 288 fills 288
    // to 295 with two blanks behind it.
    const auto poe = [&](int inicio, int largura, const QString &t) { l.replace(inicio - 1, largura, t.leftJustified(largura, u' ', true)); };
    poe(1, 11, QStringLiteral("00000000001"));
    poe(12, 2, QStringLiteral("DC"));
    poe(117, 19, c.cartao);
    poe(136, 40, c.condutor);
    poe(176, 16, c.matricula);
    poe(196, 10, c.data);
    poe(206, 5, c.hora);
    poe(211, 2, c.numLin);
    poe(213, 4, c.codPosto);
    poe(217, 30, c.nomePosto);
    poe(264, 6, c.km);
    poe(270, 5, c.codProduto);
    poe(275, 3, c.abrev);
    poe(278, 10, c.quantidade);
    poe(288, 8, c.preco);
    poe(325, 7, c.desconto);
    poe(354, 11, c.total);
    poe(365, 11, c.iva);
    poe(423, 30, c.descricao);
    // A replace that reaches past the end of a short line makes it longer: with comprimento 360,
    // the 11 characters put at 354 run to 364. The cut restores the length asked for. Windows-1252
    // takes one byte per character, so the positions hold in the bytes too.
    return Windows1252::fromText(l.left(comprimento));
}

QByteArray ficheiroTexto(const QList<Campos> &linhas, const QByteArray &fim)
{
    QByteArray out = "00000000000HDREPSOL CARTOES FROTA" + fim;
    for (const Campos &c : linhas) out += linhaTexto(c) + fim;
    // The trailer counts the transaction lines without the header: two lines give
    // "00000000009TR2".
    out += "00000000009TR" + QByteArray::number(linhas.size()) + fim;
    return out;
}

// Only A, B and L follow numero. Two cards alternate: rows 1 and 3 share CARTAO-1, row 2 has
// CARTAO-0. There is no H, so that column stays empty.
Linha linhaFolha(int numero, double quantidade, double total, double taxa)
{
    return {{'A', double(numero)},
            {'B', QStringLiteral("CARTAO-%1").arg(numero % 2)},
            {'C', QDate(2026, 3, 5)},
            {'D', QTime(8, 15, 30)},
            {'E', QStringLiteral("não lido")},
            {'F', QStringLiteral("POSTO AVENIDA")},
            {'G', quantidade},
            {'I', total},
            {'J', QStringLiteral("GASOLEO SIMPLES")},
            {'K', 123456.0},
            {'L', QStringLiteral("CONDUTOR %1").arg(numero)},
            {'M', 0.5},
            {'N', taxa}};
}

namespace {
QByteArray leTudo(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

QJsonArray comoJson(const QList<Linha> &linhas)
{
    QJsonArray out;
    for (const Linha &l : linhas) {
        QJsonObject o;
        for (const auto &[col, v] : l) {
            QJsonObject c;
            // JSON has no date or time type, so the key of the inner object carries the type: d,
            // t, n or s. The Python function value tests the same keys.
            if (v.typeId() == QMetaType::QDate) c[QStringLiteral("d")] = v.toDate().toString(Qt::ISODate);
            else if (v.typeId() == QMetaType::QTime) c[QStringLiteral("t")] = v.toTime().toString(QStringLiteral("HH:mm:ss"));
            else if (v.typeId() == QMetaType::Double) c[QStringLiteral("n")] = v.toDouble();
            else c[QStringLiteral("s")] = v.toString();
            o[QString(QChar(col))] = c;
        }
        out << o;
    }
    return out;
}

QByteArray python(const QString &programa, const QList<Linha> &linhas, const QString &nome)
{
    // Must live until leTudo has read the result, as its destructor removes the folder.
    QTemporaryDir d;
    const QString destino = d.filePath(nome);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), programa, destino});
    p.waitForStarted();
    p.write(QJsonDocument(comoJson(linhas)).toJson());
    // json.load reads to the end of the input, so without this the script would wait until the
    // timeout.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return leTudo(destino);
}

// Reads the JSON rows and gives each cell its Python value.
const char *Celulas = R"(
import json, sys, datetime
rows = json.load(sys.stdin)
def value(c):
    if 'd' in c: return datetime.datetime.strptime(c['d'], '%Y-%m-%d')
    if 't' in c: return datetime.datetime.strptime(c['t'], '%H:%M:%S').time()
    if 'n' in c: return c['n']
    return c['s']
)";
} // namespace

QByteArray xlsx(const QList<Linha> &linhas, bool inline_)
{
    QTemporaryDir d;
    const QByteArray caminho = QFile::encodeName(d.filePath(QStringLiteral("cartoes.xlsx")));
    lxw_workbook_options op{};
    // In constant-memory mode a row is flushed once a later one begins, so rows must be written in
    // ascending order; r only grows.
    op.constant_memory = inline_ ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *wb = workbook_new_opt(caminho.constData(), &op);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Movimentos");
    lxw_format *fd = workbook_add_format(wb);
    format_set_num_format(fd, "dd/mm/yyyy");
    lxw_format *fh = workbook_add_format(wb);
    format_set_num_format(fh, "hh:mm:ss");
    worksheet_write_string(ws, 0, 0, "Linha", nullptr);
    worksheet_write_string(ws, 0, 1, "Cartão", nullptr);
    lxw_row_t r = 1;
    for (const Linha &l : linhas) {
        for (const auto &[col, v] : l) {
            // Columns count from 0 here: 'C' becomes 2.
            const lxw_col_t c = lxw_col_t(col - 'A');
            if (v.typeId() == QMetaType::QDate) {
                const QDate dt = v.toDate();
                lxw_datetime x{dt.year(), dt.month(), dt.day(), 0, 0, 0};
                worksheet_write_datetime(ws, r, c, &x, fd);
            } else if (v.typeId() == QMetaType::QTime) {
                const QTime t = v.toTime();
                // With no date the cell holds just the fraction of the day: 08:15:30 is 29730 /
                // 86400, about 0.3441.
                lxw_datetime x{0, 0, 0, t.hour(), t.minute(), double(t.second())};
                worksheet_write_datetime(ws, r, c, &x, fh);
            } else if (v.typeId() == QMetaType::Double) {
                worksheet_write_number(ws, r, c, v.toDouble(), nullptr);
            } else {
                worksheet_write_string(ws, r, c, v.toString().toUtf8().constData(), nullptr);
            }
        }
        ++r;
    }
    // Closing is what writes the file and frees the workbook with its formats, so it comes before
    // the read.
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return leTudo(QFile::decodeName(caminho));
}

// openpyxl counts rows and columns from 1: the first data row is 2, below the captions, and 'A'
// (65) - 64 is column 1. The number format is set after the value, since assigning a date or time
// gives the cell a format of its own.
QByteArray xlsx1904(const QList<Linha> &linhas)
{
    return python(QString::fromLatin1(Celulas) + QStringLiteral(R"(
import openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904
wb = openpyxl.Workbook()
wb.epoch = CALENDAR_MAC_1904
ws = wb.active
ws.append(['Linha', 'Cartao'])
for i, row in enumerate(rows):
    for col, c in row.items():
        cell = ws.cell(row=i + 2, column=ord(col) - 64, value=value(c))
        if 'd' in c: cell.number_format = 'dd/mm/yyyy'
        if 't' in c: cell.number_format = 'hh:mm:ss'
wb.save(sys.argv[1])
)"),
                  linhas, QStringLiteral("cartoes.xlsx"));
}

// xlwt counts from 0, unlike openpyxl: the first data row is 1 and 'A' - 65 is column 0. The
// format must go in with the write call, as a style argument.
QByteArray xls(const QList<Linha> &linhas)
{
    return python(QString::fromLatin1(Celulas) + QStringLiteral(R"(
import xlwt
wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('Movimentos')
fd = xlwt.easyxf(num_format_str='dd/mm/yyyy')
fh = xlwt.easyxf(num_format_str='hh:mm:ss')
ws.write(0, 0, 'Linha')
for i, row in enumerate(rows):
    for col, c in row.items():
        v = value(c)
        if 'd' in c: ws.write(i + 1, ord(col) - 65, v, fd)
        elif 't' in c: ws.write(i + 1, ord(col) - 65, v, fh)
        else: ws.write(i + 1, ord(col) - 65, v)
wb.save(sys.argv[1])
)"),
                  linhas, QStringLiteral("cartoes.xls"));
}


} // namespace Amostras
