#pragma once
// Prints any query as a listing of its own: the columns side by side on each record's line, the
// remaining ones as detail lines under it (caption and value), its own page header and footer,
// preview or paper, and the audit-log line of a print.
//
//     cImprimeTabelas t;
//     t.SQLStatement("SELECT Codigo, Descricao FROM TabMarcas WHERE Codigo >= ? ORDER BY Codigo", {desde});
//     t.AssignColumnsFields({"Codigo", "Descricao"});
//     t.AssignColumnDef({"Código", 20, 0, "Descrição", 80, 0});
//     t.AssignColumnXPos({0, 25});
//     t.AssignColumnsFormats({0, 0, 0, 0});
//     t.NumColunasHoriz(2);
//     t.ImprimeTabela(cn);
#include "print/cPrinter.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class DbConnection;

class cImprimeTabelas {
public:
    cImprimeTabelas();
    ~cImprimeTabelas();

    void AssignColumnXPos(const QVariantList &ACol);
    void AssignColumnsFormats(const QVariantList &ACol);
    void AssignColumnsFields(const QVariantList &ACol);
    // Caption, width and alignment of each column, in groups of three.
    void AssignColumnDef(const QVariantList &ACol);
    void SetFiltrosCab(const QStringList &aFiltros);

    const QString &Empresa() const { return m_empresa; }
    void Empresa(const QString &v) { m_empresa = v; }
    const QString &Titulo() const { return m_titulo; }
    void Titulo(const QString &v) { m_titulo = v; }
    // The listing's query, the program's own text with "?" for each of `valores` (bound, so a
    // filter's values never become part of the text).
    const QString &SQLStatement() const { return m_sql; }
    const QVariantList &ValoresSQL() const { return m_valores; }
    void SQLStatement(const QString &v, const QVariantList &valores = {})
    {
        m_sql = v;
        m_valores = valores;
    }
    void PosXObsCap(float v) { m_posXObsCap = v; }
    void PosXObsField(float v) { m_posXObsField = v; }
    float LinhaInicialCab() const { return float(m_linhaInicialCab); }
    void LinhaInicialCab(float v);
    float LinhaInicialImpressao() const { return float(m_linhaInicialImpressao); }
    void LinhaInicialImpressao(float v);
    float EncrementoLinha() const { return float(m_encrementoLinha); }
    void EncrementoLinha(float v);
    qint16 ColFilterLeft() const { return m_colFilterLeft; }
    void ColFilterLeft(qint16 v) { m_colFilterLeft = v; }
    qint16 ColFilterRight() const { return m_colFilterRight; }
    void ColFilterRight(qint16 v) { m_colFilterRight = v; }
    void NumColunasHoriz(qint16 v) { m_ultimaColunaHoriz = qint16(v - 1); }

    // Prints the listing of SQLStatement on `connActiva`; with `Discriminada` the detail lines.
    void ImprimeTabela(DbConnection &connActiva, bool Discriminada = false);

    // Raised per record after its lines: the connection, the record, the current line (which a
    // handler may move on).
    std::function<void(DbConnection &, const QSqlRecord &, qint16 &LinhaActual)> BeforeMoveNext;

    // The printer of the listing in progress (none outside ImprimeTabela).
    cPrinter *mvclsPrint() const { return m_print.get(); }

private:
    qint16 ImprimeCabecalho();
    qint16 VerificaQuebraPagina(qint16 &linha);
    void ImprimeRodape(bool regua, const QString &data);
    Result<QString> texto(const QSqlRecord &r, int coluna) const;
    void imprimeCelula(const QString &s, int coluna, double linha, bool comLargura);

    qint16 m_ultimaColunaHoriz = 0;
    qint16 m_encrementoLinha = 4, m_linhaInicialImpressao = 25, m_linhaInicialCab = 20;
    QString m_sql, m_empresa, m_titulo;
    QVariantList m_valores;
    float m_posXObsCap = 0, m_posXObsField = 30;
    QList<float> m_columnXPos;
    QVariantList m_columnFormats{QVariant()};
    QStringList m_columnFields;
    QStringList m_columnCaptions{QString()};
    QList<float> m_columnWidths;
    QList<qint16> m_columnAligns{0};
    QStringList m_filtrosCab{QString()};
    qint16 m_colFilterLeft = 0, m_colFilterRight = 0;
    qint16 m_linhaActual = 0;
    std::unique_ptr<cPrinter> m_print;
};
