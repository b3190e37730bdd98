#pragma once
// The private test server of the run (tools/test-server) and fresh databases on it.
#include "db/Connection.h"

#include <QString>
#include <QStringList>

namespace TestDb {

// "127.0.0.1:port" of the run's server; fails the current test when the run has none.
QString server();
QString user();
QString password();
QString socketDir();

// Points the context at the test server as its superuser (Servidor, UID, PWD).
void useSuperuser();

// An open connection as the superuser; fails the test when it cannot open.
DbConnection open(const QString &database);

// Runs statements one by one, failing the test at the first that fails.
void exec(DbConnection &cn, const QStringList &statements);

// A database made for one test, dropped when the object goes.
class FreshDatabase {
public:
    explicit FreshDatabase(const QString &prefix = QStringLiteral("t"));
    ~FreshDatabase();
    FreshDatabase(const FreshDatabase &) = delete;
    FreshDatabase &operator=(const FreshDatabase &) = delete;
    const QString &name() const { return m_name; }
    DbConnection open() const { return TestDb::open(m_name); }

private:
    QString m_name;
};

// Drops a database if it exists, ending its sessions.
void dropDatabase(const QString &name);

} // namespace TestDb
