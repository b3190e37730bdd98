#pragma once
// The SQL-administration class: connections to the program's PostgreSQL server.
#include "db/Connection.h"

#include <QString>

class CSql {
public:
    // Opens `cn` on `database` of `server`. With operating-system authentication
    // (MainMod::AutenticacaoWindows) the login and password are not used: the connection
    // goes to the server's socket as the current system user. `timeout` seconds is both the
    // connect time-out and the statement time-out (0: none). On failure the error goes to the
    // two out-arguments and the result is false; the connection stays unopened.
    bool CreateDBConnection(DbConnection &cn, const QString &server, const QString &database,
                            const QString &login, const QString &password, int timeout,
                            qint32 &erroNumero, QString &erroDescricao);

    // Major version of the server (15 for 15.18), 0 when it cannot be read.
    qint16 GetSQLServerVersion(DbConnection &cn);
};

// The program's shared instance.
extern CSql Sql;

// The name of the operating-system user, the login of operating-system authentication.
QString NomeUtilizadorSistema();
