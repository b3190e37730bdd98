#pragma once
// "(local)": the program's own PostgreSQL server in the user's data folder, created on first
// use and started when it is not running, so that one person on one machine needs nothing else.
#include "core/Result.h"

#include <QString>

namespace LocalServer {

inline const QString Superuser = QStringLiteral("marvolen_super");

struct Info {
    QString baseDir;      // everything of the server lives here
    QString dataDir;
    QString socketDir;
    int port = 0;         // loopback port
    QString passwordFile; // the superuser's generated password, readable by the user alone
    QString superuserPassword() const;
};

// The folder: $MARVOLEN_LOCAL_DIR when set; for root /var/lib/marvolen/local (PostgreSQL
// runs as the unprivileged "postgres" account there); else the user's data folder.
QString baseDir();

// Creates the server on first use, starts it when it is not running, and makes sure the
// configuration database exists. Progress and failures come back as an error.
Result<Info> ensureRunning();
// Stops it (tests, uninstall).
Status stop();

// Where Debian keeps the server programs.
QString serverProgram(const QString &name);

} // namespace LocalServer
