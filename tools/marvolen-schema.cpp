// Creates a database and runs the schema routine on it, the way the program does for a new
// configuration or company database.
//   marvolen-schema --server HOST:PORT --login USER (--config | --company) NAME [--template]
// The password comes from $MARVOLEN_PASSWORD. --template marks the result as a template to copy.
#include "core/MainMod.h"
#include "core/NumerosC.h"
#include "db/CSql.h"
#include "db/Papeis.h"
#include "db/VekDBase.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <optional>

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
    NumerosC::fixa();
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

    auto falha = [](const Status &s) {
        std::fprintf(stderr, "marvolen-schema: %s\n", qPrintable(s.error().text));
        return 1;
    };
    // A superuser does only the roles and the login functions; the database is made and built by
    // a login of the moment (declared after the superuser's connection, which drops it).
    DbConnection su;
    if (Status s = Sql.CreateDBConnection(su, server, QStringLiteral("postgres"), login, MainMod::PWD, 120, Autenticacao::Senha); !s)
        return falha(s);
    const Result<Resposta> superutilizador = Papeis::SuperutilizadorSoCatalogo(su);
    if (!superutilizador) return falha(superutilizador.error());
    std::optional<Papeis::Delegado> delegado;
    if (*superutilizador == Resposta::Sim) {
        delegado.emplace(su, server);
        if (!delegado->estado()) return falha(delegado->estado());
    }

    if (Status s = Sql.CreateDatabase(name, QString(), QString(), 0, 0); !s) return falha(s);
    if (delegado) {
        if (Status s = delegado->prepara(name, config); !s) return falha(s);
        if (config) {
            DbConnection suConfig;
            Status s = Sql.CreateDBConnection(suConfig, server, name, login, qEnvironmentVariable("MARVOLEN_PASSWORD"), 120, Autenticacao::Senha);
            if (s) s = Papeis::EsquemaLogins(suConfig);
            if (!s) return falha(s);
        }
    }
    {
        DbConnection cn;
        if (Status s = Sql.CreateDBConnection(cn, server, name, MainMod::UID, MainMod::PWD, 120, Autenticacao::Senha); !s) return falha(s);
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, config, name, false);
        std::printf("%s\n", qPrintable(QString(r.texto()).replace(u'\r', u'\n')));
        if (!r.ok()) return 1;
    }
    if (asTemplate) {
        QSqlQuery q = su.query();
        if (!q.exec(QStringLiteral("ALTER DATABASE %1 IS_TEMPLATE true").arg(name.toLower()))) return 1;
    }
    if (delegado)
        if (Status s = delegado->termina(); !s) return falha(s);
    return 0;
}
