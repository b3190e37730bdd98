// Creates a database and runs the schema routine on it, the way the program does for a new
// configuration or company database.
//   marvolen-schema --server HOST:PORT --login USER (--config | --company) NAME [--template]
// The password comes from $MARVOLEN_PASSWORD. --template marks the result as a template to copy.
#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/VekDBase.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: marvolen-schema --server HOST:PORT --login USER (--config | --company) NAME [--template]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString server, login, name;
    bool config = false, company = false, asTemplate = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        auto next = [&](QString &out) { if (i + 1 >= args.size()) return false; out = args[++i]; return true; };
        if (a == u"--server") { if (!next(server)) return usage(); }
        else if (a == u"--login") { if (!next(login)) return usage(); }
        else if (a == u"--config") { config = true; if (!next(name)) return usage(); }
        else if (a == u"--company") { company = true; if (!next(name)) return usage(); }
        else if (a == u"--template") asTemplate = true;
        else return usage();
    }
    if (server.isEmpty() || login.isEmpty() || name.isEmpty() || config == company) return usage();

    MainMod::Servidor = server;
    MainMod::UID = login;
    MainMod::PWD = qEnvironmentVariable("MARVOLEN_PASSWORD");
    MainMod::AutenticacaoWindows = false;

    if (Status s = Sql.CreateDatabase(name, QString(), QString(), 0, 0); !s) {
        std::fprintf(stderr, "marvolen-schema: %s\n", qPrintable(s.error().text));
        return 1;
    }
    {
        DbConnection cn;
        if (Status s = Sql.CreateDBConnection(cn, server, name, login, MainMod::PWD, 120, Autenticacao::Senha); !s) {
            std::fprintf(stderr, "marvolen-schema: %s\n", qPrintable(s.error().text));
            return 1;
        }
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, config, name, false);
        std::printf("%s\n", qPrintable(QString(r.texto()).replace(u'\r', u'\n')));
        if (!r.ok()) return 1;
    }
    if (asTemplate) {
        DbConnection cn;
        if (!Sql.CreateDBConnection(cn, server, QStringLiteral("postgres"), login, MainMod::PWD, 120, Autenticacao::Senha)) return 1;
        QSqlQuery q = cn.query();
        if (!q.exec(QStringLiteral("ALTER DATABASE %1 IS_TEMPLATE true").arg(name.toLower()))) return 1;
    }
    return 0;
}
