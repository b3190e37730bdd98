#pragma once
// What the company-database steps share: column types, table and column helpers, and
// the table groups that CompanySchema::Passos runs step by step.
#include "db/SchemaRun.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace CompanySchema::Detail {

// Column types of the company tables.
inline const QString Texto = QStringLiteral("citext");                       // texts compare without case
inline const QString DataTexto = QStringLiteral("varchar(10) COLLATE \"C\""); // "yyyy-mm-dd", compared byte by byte
inline const QString HoraTexto = QStringLiteral("varchar(5) COLLATE \"C\"");  // "hh:mm"
inline const QString Valor = QStringLiteral("numeric(19,4)");                 // amounts, quantities, readings
inline const QString DataHora = QStringLiteral("timestamp(0)");
inline const QString Binario = QStringLiteral("bytea");
inline const QString Inteiro16 = QStringLiteral("smallint");
inline const QString Inteiro32 = QStringLiteral("integer");
inline const QString Inteiro64 = QStringLiteral("bigint");

// The value "empty text" for fills (a null QString would bind as Null).
QVariant vazio();

struct Coluna {
    QString nome;
    QString tipo;
};

// Who wrote a row last, and when: the closing columns of most tables.
inline const Coluna Utilizador{QStringLiteral("Utilizador"), Texto};
inline const Coluna DataSys{QStringLiteral("DataSys"), DataHora};

// A column added by an upgrade, with the value written where it is Null (none: no fill).
struct Adicao {
    QString nome;
    QString tipo;
    std::optional<QVariant> valor;
};

// CREATE TABLE IF NOT EXISTS: NumRegisto first, then `colunas`; with `chave`, the primary key
// of that name is declared in the statement.
void criaTabela(SchemaRun &run, const QString &tabela, const QList<Coluna> &colunas, const QString &chave = QString());
// A table of the table primitive: NumRegisto with its key PK_<table>, then the columns added
// one by one, without fills.
void criaTabelaSimples(SchemaRun &run, const QString &tabela, const QList<Coluna> &colunas);
// Columns added in order, without fills.
void acrescenta(SchemaRun &run, const QString &tabela, const QList<Coluna> &colunas);
// Columns added in order, each followed by its fill.
void adiciona(SchemaRun &run, const QString &tabela, const QList<Adicao> &colunas);
// Changes the column to `tipo` (a type as the server names it, "citext", "text",
// "character varying(256)") only when it has another type, so that an up-to-date table is
// not locked for nothing.
void alteraTipo(SchemaRun &run, const QString &tabela, const QString &coluna, const QString &tipo);
// A query whose failure is recorded in the run; nullopt when it failed, or when the run has no
// server (the catalogue's run: the data steps then have nothing to do).
std::optional<QSqlQuery> consulta(SchemaRun &run, const QString &sql, const QVariantList &valores = {});

// The table groups. Each runs, for step `passo` (1 to 22), what that step does to its tables;
// steps that read other groups' columns (the data steps) run after all groups of the step.
void passoTrabalho(SchemaRun &run, int passo);    // work tables, per-user settings, version row
void passoParametros(SchemaRun &run, int passo);  // ParamGeral
void passoViaturas(SchemaRun &run, int passo);    // vehicle record, its lists, stored documents
void passoReparacoes(SchemaRun &run, int passo);  // repairs, repair lines, events
void passoMovimentos(SchemaRun &run, int passo);  // fuel fills, works, accidents ... rentals
void passoMestres(SchemaRun &run, int passo);     // master tables, drivers, suppliers, holidays
void passoStock(SchemaRun &run, int passo);       // parts, equivalences, stock journal
inline constexpr int UltimoPasso = 22;

// Data steps.
void preencheCombustivel(SchemaRun &run);        // fuel of old fuel fills from their vehicle
void preencheCodigosPecas(SchemaRun &run);       // part codes filled with "0" to 15 characters
void libertaReparacoes(SchemaRun &run);          // repairs marked in use, when nobody else is connected
void constroiChavesReparacoes(SchemaRun &run);   // key of repairs saved before the key existed
void actualizaRevisoes(SchemaRun &run, bool mostraProgresso); // forecast dates of next revisions
void preencheDescricaoPecas(SchemaRun &run);     // description of the part on repair lines
void preencheNumProcesso(SchemaRun &run);        // process number of old rentals
void hashPasswordsCondutores(SchemaRun &run);    // drivers' passwords kept in clear become their hash
// The fleet-card file tables.
void criaTabelasMovFile(SchemaRun &run);
// Columns that the program's windows need beyond the steps above.
void acrescentos(SchemaRun &run);
// Indexes of the vehicle computations (journal by part and date, movements by vehicle and date,
// work tables by user).
void indicesCalculos(SchemaRun &run);

// Forecast of the date of a repair line's next revision: the repair's date `d0` and reading
// `k0`, the vehicle's highest reading `ultimaLeitura` and its latest movement date `d1`
// (empty: none), the reading of the revision `proxima`. The readings are whole numbers
// already. nullopt when it cannot be computed (a date that is not a date, a reading out of
// range); the line then keeps the date it has.
std::optional<QDate> previsaoRevisao(const QString &d0, std::int64_t k0, std::int64_t ultimaLeitura,
                                     const QString &d1, std::int64_t proxima);

} // namespace CompanySchema::Detail
