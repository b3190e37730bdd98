#pragma once
// Card files made by the tests themselves: fixed-width text lines at their positions, and
// workbooks written with libxlsxwriter, openpyxl (a 1904 workbook) and xlwt (.xls).
#include "fleetcards/LinhaCartao.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <map>

#include "support/GlobalState.h"
#include "support/TestDb.h"

namespace Amostras {

// A transaction line with the fields at their positions (1-based start => text), "DC" at 12.
struct Campos {
    QString cartao = QStringLiteral("7077123456789012345");
    QString condutor = QStringLiteral("JOAO SILVA");
    QString matricula = QStringLiteral("AA-00-BB");
    QString data = QStringLiteral("05-03-2026");
    QString hora = QStringLiteral("08:15");
    QString numLin = QStringLiteral(" 1");
    QString codPosto = QStringLiteral("0042");
    QString nomePosto = QStringLiteral("ESTAÇÃO DE SERVIÇO");
    QString km = QStringLiteral("123456");
    QString codProduto = QStringLiteral("00001");
    QString abrev = QStringLiteral("GAS");
    QString quantidade = QStringLiteral("40,00");
    QString preco = QStringLiteral("1,5000");
    QString desconto = QStringLiteral("0,05%");
    QString total = QStringLiteral("60,00");
    QString iva = QStringLiteral("13,80");
    QString descricao = QStringLiteral("GASOLEO");
};
QByteArray linhaTexto(const Campos &c, int comprimento = 460);
// A file: a header line, the transaction lines, a trailer; `fim` ends each line ("\r\n" or "\r").
QByteArray ficheiroTexto(const QList<Campos> &linhas, const QByteArray &fim = "\r\n");

// A row of a card sheet by column letter: numbers as double, texts as QString, dates as QDate,
// times as QTime, moments as QDateTime.
using Linha = std::map<char, QVariant>;
Linha linhaFolha(int numero, double quantidade = 40, double total = 100, double taxa = 23);
// An .xlsx through libxlsxwriter; with `inline_` its constant-memory mode (inline strings).
QByteArray xlsx(const QList<Linha> &linhas, bool inline_ = false);
// The same rows through Python: openpyxl with the 1904 date system, or xlwt for .xls.
QByteArray xlsx1904(const QList<Linha> &linhas);
QByteArray xls(const QList<Linha> &linhas);

inline Cartoes::Regional regional() { return Cartoes::regionalFixo(); }

} // namespace Amostras

// A fresh company database of the run's template, `emp` open on it.
class EmpresaCartoes : public TestState::Test {
protected:
    explicit EmpresaCartoes(const char *prefixo) : empresa(QString::fromLatin1(prefixo), TestDb::companyTemplate()) {}
    TestDb::FreshDatabase empresa;
    DbConnection emp;
    void SetUp() override { emp = empresa.open(); }
    void sql(const QString &s) { TestDb::exec(emp, {s}); }
};
