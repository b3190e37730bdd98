#pragma once
// The private test server of the run (tools/test-server) and fresh databases on it.
#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>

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
// Runs `f` on the superuser's session on "postgres" that keeps the tests' databases and logins: on
// the main thread one session for the whole process (each copy, drop and login opened its own
// before: a backend forked and authenticated every time), on another thread one of its own.
void naManutencao(const std::function<void(DbConnection &)> &f);
// The Qt name of that session on the main thread ("" while none is open).
QString nomeDaManutencao();

// Runs statements one by one, failing the test at the first that fails.
void exec(DbConnection &cn, const QStringList &statements);

// The first column of the first row as text ("" for Null or no row), and the first column of
// every row ("<null>" for Null); a failing query fails the test.
QString scalar(DbConnection &cn, const QString &sql);
QStringList column(DbConnection &cn, const QString &sql);

// How many sessions wait for a lock `cn`'s session holds, directly or queued behind one that
// does. The server's lock views show every database's waits, the other tests' too: a test that
// waits for its own sessions counts them this way.
int esperamPor(DbConnection &cn);

// The templates the test command makes once per run (tools/run-tests): a configuration database
// and a company database, each as the schema routine leaves a new one. Fails the test when unset.
QString configTemplate(); // $MARVOLEN_TPL_CONFIG
QString companyTemplate(); // $MARVOLEN_TPL_COMPANY

// A database made for one test, dropped when the object goes: empty, or a copy of `templateDb`.
class FreshDatabase {
public:
    explicit FreshDatabase(const QString &prefix = QStringLiteral("t"), const QString &templateDb = QString());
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
// Drops what a restore of database `name` stopped halfway leaves: its "_reposta" and "_anterior".
void dropRestoreLeftovers(const QString &name);
// Drops a login if it exists, ending its sessions.
void dropLogin(const QString &name);
// The login's session that waits on a lock ended by the server's administrator (for up to ten
// seconds it waits for one to wait): run on a thread of its own while the test's code reads.
void terminaQuandoEspera(const QString &login);

// A configuration database of the test (a fresh copy of the configuration template) that code
// opening the configuration through the context finds: MainMod::ConfigDatabase names it while
// this lives. Each test has its own, so tests run side by side.
class SharedConfig {
public:
    SharedConfig();
    ~SharedConfig();
    SharedConfig(const SharedConfig &) = delete;
    SharedConfig &operator=(const SharedConfig &) = delete;
    QString name() const { return m_db.name(); }
    DbConnection open() const { return TestDb::open(name()); }

private:
    QString m_anterior;
    FreshDatabase m_db;
};

} // namespace TestDb
