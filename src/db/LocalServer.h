#pragma once
// "(local)": the program's own PostgreSQL server in the user's data folder, created on first
// use and started when it is not running, so that one person on one machine needs nothing else.
#include "core/Result.h"

#include <QString>

namespace LocalServer {

inline const QString Superuser = QStringLiteral("marvolen_super");
// How long the server makes a refused password wait, for every client (auth_delay).
inline constexpr int PausaRecusaMs = 1000;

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

// Where the server of baseDir() lives and listens, read from its folder once per process (and
// again only when baseDir() changes or ensureRunning() sets it up); port 0 while it has none.
// Nothing is started: a connection tries this first and calls ensureRunning() when it fails.
Info sitio();

// Creates the server on first use, starts it when it is not running, and makes sure the
// configuration database exists. Progress and failures come back as an error.
Result<Info> ensureRunning();

// What the resolution has cost this process: server programs run (initdb, pg_ctl) and reads of
// the server's folder.
struct Contagem {
    int programas = 0;
    int leituras = 0;
};
Contagem contagem();
// Stops it (tests, uninstall).
Status stop();

// Where Debian keeps the server programs.
QString serverProgram(const QString &name);

} // namespace LocalServer
