#pragma once
// One run of schema steps on one connection. Every step is idempotent (IF NOT EXISTS, ADD
// COLUMN IF NOT EXISTS, CREATE OR REPLACE), so a step that fails is a real failure: it is
// recorded and the run goes on; the caller stamps a version only when none failed. A failure
// that lost the connection, or that failed the transaction the run works in (the configuration's
// run is one), ends the run: it is the last one recorded, and every later step fails at once
// without running.
#include "core/Result.h"
#include "db/Connection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Catalogo {
class Esquema;
}

class SchemaRun {
public:
    explicit SchemaRun(DbConnection &cn) : m_cn(&cn) {}
    // A run that executes nothing: the shaping steps (tables, columns, types, keys, indexes)
    // shape `esquema` instead, as the server would; the statements of the data steps are not
    // run, and their queries get nothing. The catalogue is built so, from the same steps.
    explicit SchemaRun(Catalogo::Esquema &esquema);
    ~SchemaRun();
    SchemaRun(SchemaRun &&) noexcept;

    // Without a server (the catalogue's run) a closed connection: what queries it fails.
    DbConnection &connection()
    {
        preenche();
        return *m_cn;
    }
    bool recording() const { return m_esquema != nullptr; }

    // A statement run as it stands (autocommit), its values bound in order.
    bool exec(const QString &sql, const QVariantList &values = {});
    // A data step's statement: the tables of `le` whose rows a fill or an earlier data step of this
    // run changed get their statistics taken first (ANALYZE), so that it is planned on the rows as
    // they are now (a join planned on statistics from before a fill of 200,000 rows ran for
    // minutes); the rows it changes in `muda` count as changed for the next.
    bool execDados(const QString &sql, const QStringList &le, const QString &muda = QString(), const QVariantList &values = {});
    // CREATE TABLE IF NOT EXISTS table (columns).
    bool createTable(const QString &table, const QString &columns);
    // A table in the standard form: only the identity NumRegisto and its primary key PK_<table>.
    bool createStandardTable(const QString &table);
    // ADD COLUMN IF NOT EXISTS; then, with `fill`, writes it into every row where the column is Null,
    // before the run's next statement: the fills of one table that come one after another are one
    // UPDATE, which reads its rows once.
    bool addColumn(const QString &table, const QString &column, const QString &type,
                   const std::optional<QVariant> &fill = std::nullopt);
    // Changes a column's type (USING column::newtype).
    bool alterColumnType(const QString &table, const QString &column, const QString &type);
    // Changes a column to a type definition that may end in "null" or "not null", which then
    // also sets the column's nullability, all in one statement.
    bool alterColumn(const QString &table, const QString &column, const QString &definition);
    // Writes the value of a server-side expression (LOCALTIMESTAMP(0)...) into every row where
    // the column is Null.
    bool fillNulls(const QString &table, const QString &column, const QString &expression);
    // A statement that locks `table` whole (ALTER TABLE, ALTER POLICY: every reader of it would
    // queue behind its wait), in short tries (LocksTabelas::emTentativas) for EsperaAlteracao at
    // most; past it the step fails in the program's words.
    bool execSemFila(const QString &table, const QString &sql);
    // The column's default made `expression`, written as the server writes it back (pg_get_expr:
    // "LOCALTIMESTAMP(0)", "90"); nothing is run when it is that already, else execSemFila.
    bool columnDefault(const QString &table, const QString &column, const QString &expression);
    static constexpr std::chrono::milliseconds EsperaAlteracao{15000};
    // For tests: a shorter wait (EsperaAlteracao puts it back).
    static void defineEsperaAlteracao(std::chrono::milliseconds espera);
    // The wait in force (EsperaAlteracao, or the tests' own).
    static std::chrono::milliseconds esperaAlteracao();
    // For tests: what runs just before each statement a run sends (a session ended there from
    // another connection); none with {}.
    static void defineAntesDeInstrucao(std::function<void(const QString &sql)> accao);
    // The primary key on `columns` named `name`, unless the table has a primary key already.
    bool primaryKey(const QString &table, const QString &name, const QString &columns = QStringLiteral("NumRegisto"));
    // An index named <table>_<name> (index names are unique per database). A unique index is
    // created only where the table holds no duplicates, judged as the index judges them (a row
    // with a Null in its key repeats nothing); otherwise it is left out, noted and kept in `omitidos`.
    // A key that is an expression (a file's digest) tells nobody which rows repeat it: `nomeacao`
    // says in words what repeats and the column whose values name those rows.
    struct Nomeacao {
        QString oque, coluna;
    };
    bool index(const QString &table, const QString &name, const QString &columns, bool unique, const Nomeacao &nomeacao = {});

    bool exists(const QString &table) const;
    bool columnExists(const QString &table, const QString &column) const;

    // Failed steps, in order: what was attempted and the server's error.
    struct Failure {
        QString step;
        Error error;
    };
    const QList<Failure> &failures() const
    {
        preenche();
        return m_failures;
    }
    bool ok() const { return failures().isEmpty(); }
    // Things left out on purpose (a unique index over duplicates, a padding collision...).
    QStringList notes;
    // A unique index left out because rows repeat its key: which rows, for whoever must mend them.
    struct Omitido {
        QString tabela, indice, colunas;
        QString oque; // what repeats, in words, where the key's columns do not say it
        QStringList repeticoes; // the first repeated keys, each as its values and its rows
        qint64 grupos = 0;      // how many keys repeat in all
        // "Codigo 'A' (registos 1, 2); ...", with how many more past the ones named.
        QString texto() const;
        // What repeats: the words given, else the key's columns.
        QString chave() const { return oque.isEmpty() ? colunas : oque; }
    };
    QList<Omitido> omitidos;
    void fail(const QString &step, const Error &e);
    // The connection was lost, or the run's transaction failed: nothing more runs.
    bool lost() const { return m_lost; }

    // The name an index of `table` gets in this database.
    static QString indexName(const QString &table, const QString &name);
    // The record number of every table: a bigint identity that imports may set themselves.
    static inline const QString IdentityColumn = QStringLiteral("NumRegisto bigint GENERATED BY DEFAULT AS IDENTITY NOT NULL");
    // ALTER TABLE for alterColumn; empty when a name is not one of the program's.
    static QString alterColumnSql(const QString &table, const QString &column, const QString &definition);

private:
    // The tables with a primary key, the indexes, tables and columns the server had when first asked, so that
    // the run's hundreds of steps over existing ones do not each ask again.
    struct Vistos {
        QSet<QString> chaves, indices, publicos; // publicos: the indexes of public
        QSet<QString> relacoes, colunas;          // of public: every name of pg_class, and "table.column"
        QSet<QString> gatilhos;                   // of public: the tables with triggers of their own
    };
    const Vistos &vistos();
    std::optional<Vistos> m_vistos;
    // The rows that repeat a key of `columns` as a unique index would judge them; none: nullopt.
    Result<std::optional<Omitido>> repeticoes(const QString &table, const QString &columns, const Nomeacao &nomeacao);
    // Whether the query gives a row; one round trip.
    Result<Resposta> temLinha(const QString &sql, const QVariantList &values) const;

    // The Null fills not yet written, in order; written, a table's together, before anything
    // else reaches the connection (a fill is a scan of the whole table).
    struct Preenchimento {
        QString tabela, coluna;
        QVariant valor;
    };
    mutable QList<Preenchimento> m_preenchimentos;
    void preenche() const;

    // exec's statement; the rows it changed, nullopt when it failed.
    std::optional<qint64> corre(const QString &sql, const QVariantList &values = {});
    // The tables (in lower case) whose rows this run changed since their statistics were last taken.
    QSet<QString> m_mudadas;
    void mudou(const QString &table, std::optional<qint64> linhas);

    // The result of a shaping step that the run follows without a server.
    bool recorded(const QString &step, const Status &s);

    std::unique_ptr<DbConnection> m_closed;
    DbConnection *m_cn;
    Catalogo::Esquema *m_esquema = nullptr;
    QList<Failure> m_failures;
    bool m_lost = false;
};
