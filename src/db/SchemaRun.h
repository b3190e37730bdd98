#pragma once
// One run of schema steps on one connection. Every step is idempotent (IF NOT EXISTS, ADD
// COLUMN IF NOT EXISTS, CREATE OR REPLACE), so a step that fails is a real failure: it is
// recorded and the run goes on; the caller stamps a version only when none failed.
#include "core/Result.h"
#include "db/Connection.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class SchemaRun {
public:
    explicit SchemaRun(DbConnection &cn) : m_cn(cn) {}

    DbConnection &connection() { return m_cn; }

    // A statement run as it stands (autocommit), its values bound in order.
    bool exec(const QString &sql, const QVariantList &values = {});
    // CREATE TABLE IF NOT EXISTS table (columns).
    bool createTable(const QString &table, const QString &columns);
    // A table in the standard form: only the identity NumRegisto and its primary key PK_<table>.
    bool createStandardTable(const QString &table);
    // ADD COLUMN IF NOT EXISTS; then, with `fill`, writes it into every row where the column is Null.
    bool addColumn(const QString &table, const QString &column, const QString &type,
                   const std::optional<QVariant> &fill = std::nullopt);
    // Changes a column's type (USING column::newtype).
    bool alterColumnType(const QString &table, const QString &column, const QString &type);
    // The primary key on `columns` named `name`, unless the table has a primary key already.
    bool primaryKey(const QString &table, const QString &name, const QString &columns = QStringLiteral("NumRegisto"));
    // An index named <table>_<name> (index names are unique per database). A unique index is
    // created only where the table holds no duplicates; otherwise it is left out and noted.
    bool index(const QString &table, const QString &name, const QString &columns, bool unique);

    bool exists(const QString &table) const;
    bool columnExists(const QString &table, const QString &column) const;

    // Failed steps, in order: what was attempted and the server's error.
    struct Failure {
        QString step;
        Error error;
    };
    const QList<Failure> &failures() const { return m_failures; }
    bool ok() const { return m_failures.isEmpty(); }
    // Things left out on purpose (a unique index over duplicates, a padding collision...).
    QStringList notes;
    void fail(const QString &step, const Error &e) { m_failures.append({step, e}); }

    // The name an index of `table` gets in this database.
    static QString indexName(const QString &table, const QString &name);

private:
    DbConnection &m_cn;
    QList<Failure> m_failures;
};
