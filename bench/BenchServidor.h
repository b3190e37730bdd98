#pragma once
// The benchmarks' way to the test server: MARVOLEN_TEST_HOST, _PORT, _USER and _PASSWORD
// (tools/test-server), and a database of their own made at the start and dropped at the end.
#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/Connection.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

namespace BenchServidor {

inline QString servidor() { return qEnvironmentVariable("MARVOLEN_TEST_HOST") + u':' + qEnvironmentVariable("MARVOLEN_TEST_PORT"); }

inline DbConnection abre(const QString &base)
{
    DbConnection cn;
    qint32 n = 0;
    QString d;
    MainMod::AutenticacaoWindows = false;
    if (!Sql.CreateDBConnection(cn, servidor(), base, qEnvironmentVariable("MARVOLEN_TEST_USER"),
                                qEnvironmentVariable("MARVOLEN_TEST_PASSWORD"), 120, n, d))
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(base), qPrintable(d));
    return cn;
}

inline bool corre(DbConnection &cn, const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q = cn.query();
    Status s = execBound(q, sql, valores);
    if (!s) std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(s.error().text));
    return s.ok();
}

// A new database named after the program and its process; empty when the server is not set or
// the database cannot be made.
inline QString criaBase(const char *prefixo)
{
    if (qEnvironmentVariable("MARVOLEN_TEST_HOST").isEmpty()) {
        std::fprintf(stderr, "MARVOLEN_TEST_HOST is not set: source the env file of tools/test-server first\n");
        return {};
    }
    const QString base = QStringLiteral("%1_%2").arg(QLatin1String(prefixo)).arg(QCoreApplication::applicationPid());
    DbConnection pg = abre(QStringLiteral("postgres"));
    if (!pg.isOpen() || !corre(pg, QStringLiteral("CREATE DATABASE %1").arg(base))) return {};
    return base;
}

inline void apagaBase(const QString &base)
{
    if (base.isEmpty()) return;
    DbConnection pg = abre(QStringLiteral("postgres"));
    corre(pg, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base));
}

} // namespace BenchServidor
