#pragma once
// Large values and many rows, sent straight on the connection's libpq handle: binary bytea
// parameters and results, and COPY for bulk loads. Qt's driver pastes every bound value into the
// statement's text (a bytea grows to several times its size on the way), and has no COPY.
//
// These calls run in the same session as the connection's Qt queries, so they take part in an
// open Transacao like any other statement. As with Qt's own queries, a forward-only query still
// being read on the same connection loses its remaining rows.
//
//     Libpq::gravaColuna(cn, "Imagens", "Imagem", bytes, "Codigo = ?", {codigo});
//     Result<std::optional<QByteArray>> r = Libpq::leColuna(cn, "Imagens", "Imagem", "Codigo = ?", {codigo});
//     Libpq::copia(cn, "Abastecimentos", {"Matricula", "Data", "Litros"}, fonte, progresso);
#include "core/Result.h"

#include "core/NumerosErro.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class DbConnection;
struct pg_result; // libpq's PGresult

namespace Libpq {

// Error numbers of the failures that do not come from the server.
enum Numero : qint32 {
    ArgumentoInvalido = ErrorBox::ArgumentoInvalido, // a name that is not the program's, a value count that does not match
    Interrompido = ErrorBox::Cancelado,              // the caller cancelled
    SemRegisto = ErrorBox::SemRegistoActual,         // no row under the condition
};

// Runs a statement with "?" placeholders. QByteArray values go as binary bytea parameters, the
// others as text whose type the server infers from where each stands, as for Qt's bound values.
// A Null QVariant, or a null QString/QByteArray/date, is SQL Null. Answers the rows affected.
Result<qint64> executa(const DbConnection &cn, const QString &sql, const QVariantList &valores = {});

// Whether the connection's session is gone (the server ended it or went away), so that nothing
// more can run on it; a connection that is not open counts as gone.
bool perdida(const DbConnection &cn);
// Whether the session's transaction has failed: until its rollback every statement is refused.
bool transaccaoFalhada(const DbConnection &cn);

// The SCRAM verifier of a login's password, computed here on the client with a fresh salt, so
// that the clear password never travels to the server or stands in a statement.
Result<QString> verificadorScram(const DbConnection &cn, const QString &login, const QString &password);

// The first column of the first row, read in binary: the bytes as stored, nullopt for a Null,
// SemRegisto when there is no row.
Result<std::optional<QByteArray>> leBytes(const DbConnection &cn, const QString &sql,
                                          const QVariantList &valores = {});

// Writes `bytes` (nullopt: Null) into tabela.coluna of the first row where `condicao` holds (its
// "?" bound to `valores`; empty: any row). SemRegisto when there is no such row.
Status gravaColuna(const DbConnection &cn, const QString &tabela, const QString &coluna,
                   const std::optional<QByteArray> &bytes, const QString &condicao = QString(),
                   const QVariantList &valores = {});
// Reads tabela.coluna of the first row where `condicao` holds, as leBytes.
Result<std::optional<QByteArray>> leColuna(const DbConnection &cn, const QString &tabela, const QString &coluna,
                                           const QString &condicao = QString(), const QVariantList &valores = {});

// ---- Many rows read

// A query's rows as the server's texts, held until the last copy goes: a long list reads its
// values' bytes here with no QVariant or string per value (Qt's walk of a result makes both).
class Linhas {
public:
    int quantas() const;
    int colunas() const;
    bool nulo(int linha, int coluna) const;
    // The value's bytes (UTF-8 for texts; empty for a Null), valid while this holds the rows.
    QByteArrayView valor(int linha, int coluna) const;

private:
    friend Result<Linhas> consulta(const DbConnection &cn, const QString &sql, const QVariantList &valores);
    std::shared_ptr<::pg_result> m_r;
};
// Runs a query with "?" placeholders bound as executa binds them; every column in text form. A
// statement that gives no rows is an error, once it has run.
Result<Linhas> consulta(const DbConnection &cn, const QString &sql, const QVariantList &valores = {});
// ---- Rows read as they come

// One row of a result as libpq holds it: each value the server's text in UTF-8, as Qt's driver reads
// texts and numbers (a date, a time, a boolean or a floating point value differs from what the
// driver would give). Valid only inside the call it is handed to.
class LinhaLida {
public:
    explicit LinhaLida(const pg_result *r) : m_r(r) {}
    int colunas() const;
    QString nome(int coluna) const; // the column's name as the server gives it (lower case unless quoted)
    unsigned tipo(int coluna) const; // the server's type number of the column (pg_type)
    bool nulo(int coluna) const;
    // The value's bytes; empty for a Null.
    QByteArrayView bytes(int coluna) const;
    // The value as a text; "" (not a null QString) for a Null.
    QString texto(int coluna) const;
    // The value as Qt's driver gives it with high precision: a text as QString, a smallint or
    // integer as int, a bigint as qlonglong when negative and qulonglong otherwise, a boolean as
    // bool, a numeric as its text; a Null as an invalid QVariant. nullopt for the kinds the
    // driver turns into values of its own that this does not make (floating point, dates, times,
    // binary, object ids).
    std::optional<QVariant> comoQt(int coluna) const;

private:
    const pg_result *m_r;
};
// Runs a query and hands its rows to `cada` one at a time as the server sends them (libpq's
// single-row mode): no result is held whole. An error of `cada` stops the handing (the rows
// still coming are read and dropped) and is answered; so is the server's, which may come after
// some rows were handed. Answers the rows handed.
using CadaLinhaLida = std::function<Status(const LinhaLida &)>;
Result<qint64> percorre(const DbConnection &cn, const QString &sql, const QVariantList &valores, const CadaLinhaLida &cada);

// ---- Bulk loads

enum class Proxima { Linha, Fim };
// Fills `linha` with the next row's values, one per column in order; Fim when there are no more.
// An error stops the load.
using FonteLinhas = std::function<Result<Proxima>(QVariantList &linha)>;

enum class Seguir { Continua, Cancela };
// Told the rows sent so far, every `cada` rows and once at the end; Cancela stops the load.
using ProgressoCopia = std::function<Seguir(qint64 linhas)>;

// Loads rows into tabela(colunas) with one COPY: values go as data, never as SQL text, Nulls as
// Null. The whole load is one statement, so a refused row (a duplicate key, a bad date), an error of
// the source or a cancel keeps none of the rows; inside a Transacao that transaction is then failed,
// as after any refused statement. Answers the rows loaded.
Result<qint64> copia(const DbConnection &cn, const QString &tabela, const QStringList &colunas,
                     const FonteLinhas &fonte, const ProgressoCopia &progresso = {}, qint64 cada = 1000);
// The same from rows held in memory.
Result<qint64> copia(const DbConnection &cn, const QString &tabela, const QStringList &colunas,
                     const QList<QVariantList> &linhas, const ProgressoCopia &progresso = {}, qint64 cada = 1000);

// Rows already in COPY's text form (tabs between values, \N for Null, escapes as COPY writes
// them) sent as they come, in any cut of their bytes: begun with the table and its columns, then
// fed, then ended (`desiste` keeps none of them). Values go as data, never as SQL text.
class CopiaTexto {
public:
    explicit CopiaTexto(const DbConnection &cn) : m_cn(cn) {}
    Status comeca(const QString &tabela, const QStringList &colunas);
    // Dividing a row between two calls is allowed: the server reads one stream.
    Status envia(QByteArrayView dados);
    // Answers the rows the server kept.
    Result<qint64> termina(bool desiste = false);

private:
    const DbConnection &m_cn;
    QByteArray m_sql;
};

} // namespace Libpq
