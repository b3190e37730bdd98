#include "db/MudancasConfiguracao.h"

#include "core/MainMod.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Papeis.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QVariant>

namespace MudancasConfiguracao {

namespace {

using Execucao::literalArray;

// Who may do what, as the roles say it (now) or as the rows say it (after the restore).
struct Conta {
    bool administrador = false;
    QSet<QString> empresas; // the companies' read-write roles
};

// The rows of a query's one column, named "valor", as texts.
Result<QStringList> coluna(DbConnection &cn, const QString &sql, const QVariantList &valores = {})
{
    const Result<QList<QString>> r =
        Execucao::lista<QString>(cn, SqlStatement{sql, valores}, {}, [](const Linha &l) { return l.texto(QStringLiteral("valor")); });
    if (!r) return r.error();
    return QStringList(*r);
}

QStringList ordenada(QStringList l)
{
    l.removeDuplicates();
    l.sort();
    return l;
}

// The logins of a configuration's accounts, as the server names them.
Result<QStringList> logins(DbConnection &cn)
{
    return coluna(cn, QStringLiteral("SELECT DISTINCT lower(btrim(LoginName::text)) AS valor FROM public.UserManagement WHERE LoginName IS NOT NULL"));
}

Result<QStringList> codigos(DbConnection &cn)
{
    return coluna(cn, QStringLiteral("SELECT DISTINCT btrim(Codigo::text) AS valor FROM public.Empresas WHERE btrim(coalesce(Codigo::text, '')) <> ''"));
}

QString papelDe(const QString &codigo) { return Papeis::Escrita(MainMod::ProductPrefix + codigo); }

// The server's roles of `nomes` (program logins) for the companies `empresas` (code by role).
Result<QMap<QString, Conta>> agora(DbConnection &cn, const QStringList &nomes, const QMap<QString, QString> &empresas)
{
    QMap<QString, Conta> r;
    for (const QString &l : nomes) r[l];
    const Result<QStringList> administradores =
        coluna(cn, QStringLiteral("SELECT r.rolname AS valor FROM pg_catalog.pg_roles r WHERE r.rolname = ANY (?::text[]) "
                                  "AND pg_catalog.pg_has_role(r.oid, ?, 'MEMBER')"),
               {literalArray(nomes), Papeis::Admin});
    if (!administradores) return administradores.error();
    for (const QString &l : *administradores) r[l].administrador = true;
    // Held directly: what the program gives and takes.
    const Status e = Execucao::percorre(
        cn,
        SqlStatement{QStringLiteral("SELECT u.rolname AS login, p.rolname AS papel FROM pg_catalog.pg_auth_members m "
                                    "JOIN pg_catalog.pg_roles p ON p.oid = m.roleid JOIN pg_catalog.pg_roles u ON u.oid = m.member "
                                    "WHERE u.rolname = ANY (?::text[]) AND p.rolname = ANY (?::text[])"),
                     {literalArray(nomes), literalArray(empresas.keys())}},
        {}, [&](const Linha &l) -> Status {
            r[l.texto(QStringLiteral("login"))].empresas.insert(l.texto(QStringLiteral("papel")));
            return {};
        });
    if (!e) return e.error();
    return r;
}

// What the copy's rows give `nomes`: the first account row of each login decides.
Result<QMap<QString, Conta>> depois(DbConnection &copia, const QStringList &nomes, const QMap<QString, QString> &empresas,
                                    const QStringList &codigosCopia)
{
    QMap<QString, Conta> r;
    for (const QString &l : nomes) r[l];
    const Status u = Execucao::percorre(
        copia,
        SqlStatement{QStringLiteral("SELECT DISTINCT ON (lower(btrim(LoginName::text))) lower(btrim(LoginName::text)) AS login, "
                                    "coalesce(AdminTasks, 0) = 1 AS administrador, coalesce(AllDatabases, 0) = 1 AS todas FROM public.UserManagement "
                                    "WHERE LoginName IS NOT NULL ORDER BY lower(btrim(LoginName::text)), NumRegisto"),
                     {}},
        {}, [&](const Linha &linha) -> Status {
            const QString l = linha.texto(QStringLiteral("login"));
            if (!r.contains(l)) return {};
            r[l].administrador = linha.valor(QStringLiteral("administrador")).toBool();
            if (linha.valor(QStringLiteral("todas")).toBool())
                for (const QString &c : codigosCopia)
                    if (empresas.contains(papelDe(c))) r[l].empresas.insert(papelDe(c));
            return {};
        });
    if (!u) return u.error();
    const Status d = Execucao::percorre(
        copia,
        SqlStatement{QStringLiteral("SELECT lower(btrim(LoginName::text)) AS login, lower(btrim(Db_Name::text)) AS base FROM public.UserDatabases "
                                    "WHERE LoginName IS NOT NULL AND Db_Name IS NOT NULL"),
                     {}},
        {}, [&](const Linha &linha) -> Status {
            const QString l = linha.texto(QStringLiteral("login")), papel = Papeis::Escrita(linha.texto(QStringLiteral("base")));
            if (r.contains(l) && empresas.contains(papel)) r[l].empresas.insert(papel);
            return {};
        });
    if (!d) return d.error();
    return r;
}

// The links' servers and passwords of a configuration, by caption, as texts only compared.
struct Grupo {
    const char *legenda;
    QStringList colunas;
};
const QList<Grupo> &grupos()
{
    static const QList<Grupo> g{
        {"Servidor de FTP (servidor, utilizador ou pasta)", {QStringLiteral("ftpserver"), QStringLiteral("ftpuser"), QStringLiteral("ftppath")}},
        {"Password de FTP", {QStringLiteral("ftppwd")}},
        {"Servidor de correio (servidor, login ou origem)",
         {QStringLiteral("smtpserver"), QStringLiteral("smtplogin"), QStringLiteral("emailorigem")}},
        {"Password de correio", {QStringLiteral("smtppassword")}},
    };
    return g;
}

QString textoJson(const QJsonValue &v) { return v.isNull() || v.isUndefined() ? QString() : v.toVariant().toString(); }

Result<QMap<QString, QString>> ligacoes(DbConnection &cn)
{
    QMap<QString, QString> r;
    // Read whole as one value: an older copy lacks some columns, which count as empty.
    const Result<std::optional<QString>> e =
        Execucao::primeiroValor(cn, QStringLiteral("SELECT to_jsonb(e)::text FROM public.Entidade e ORDER BY e.NumRegisto LIMIT 1"));
    if (!e) return e.error();
    const QJsonObject entidade = QJsonDocument::fromJson(e->value_or(QString()).toUtf8()).object();
    for (const Grupo &g : grupos()) {
        QStringList valores;
        for (const QString &c : g.colunas) valores << textoJson(entidade.value(c));
        r.insert(QString::fromUtf8(g.legenda), valores.join(QChar(0)));
    }
    const Result<QString> ha = Execucao::valorUnico(cn, QStringLiteral("SELECT to_regclass('public.segredosligacao') IS NOT NULL"));
    if (!ha) return ha.error();
    if (*ha != u"true") return r;
    const Status s = Execucao::percorre(
        cn,
        SqlStatement{QStringLiteral("SELECT btrim(s.Empresa::text) AS empresa, s.Produto::text AS produto, "
                                    "(to_jsonb(s) - 'numregisto')::text AS valores FROM public.SegredosLigacao s"),
                     {}},
        {}, [&](const Linha &l) -> Status {
            r.insert(QStringLiteral("Ligação ao %1 da empresa %2").arg(l.texto(QStringLiteral("produto")), l.texto(QStringLiteral("empresa"))),
                     l.texto(QStringLiteral("valores")));
            return {};
        });
    if (!s) return s.error();
    return r;
}

QString comEmpresa(const QString &login, const QString &codigo) { return QStringLiteral("%1 (%2)").arg(login, codigo); }

} // namespace

bool Mudancas::vazia() const
{
    return passamAAdministrador.isEmpty() && deixamDeSerAdministrador.isEmpty() && ganhamEmpresa.isEmpty() && perdemEmpresa.isEmpty() &&
           semConta.isEmpty() && ligacoes.isEmpty();
}

QString Texto(const Mudancas &m)
{
    if (m.vazia())
        return QStringLiteral("A cópia não muda quem pode fazer o quê, nem os servidores das ligações.\nConfirma a reposição?");
    QStringList linhas{QStringLiteral("A reposição muda quem pode fazer o quê:")};
    const std::pair<const char *, const QStringList *> partes[]{
        {"Passam a administradores: ", &m.passamAAdministrador},
        {"Deixam de ser administradores: ", &m.deixamDeSerAdministrador},
        {"Passam a abrir a empresa: ", &m.ganhamEmpresa},
        {"Deixam de abrir a empresa: ", &m.perdemEmpresa},
        {"Não estão na cópia (perdem a conta e as empresas): ", &m.semConta},
        {"Mudam: ", &m.ligacoes},
    };
    for (const auto &[titulo, lista] : partes)
        if (!lista->isEmpty()) linhas << QString::fromUtf8(titulo) + lista->join(QStringLiteral(", "));
    linhas << QStringLiteral("Confirma a reposição?");
    // Asked in the choice box, whose label breaks lines at a line feed only.
    return linhas.join(u'\n');
}

Result<Plano> Planeia(DbConnection &viva, DbConnection &copia)
{
    const Result<QStringList> daViva = logins(viva), daCopia = logins(copia);
    if (!daViva) return daViva.error();
    if (!daCopia) return daCopia.error();
    // Only the program's logins have roles to change; a row of any other name has none.
    const Result<QStringList> nomes = coluna(
        viva, QStringLiteral("SELECT r.rolname AS valor FROM pg_catalog.pg_roles r WHERE r.rolname = ANY (?::text[]) AND r.rolcanlogin "
                             "AND NOT r.rolsuper AND NOT r.rolcreaterole AND pg_catalog.pg_has_role(r.oid, ?, 'MEMBER') ORDER BY 1"),
        {literalArray(*daViva + *daCopia), Papeis::Utilizadores});
    if (!nomes) return nomes.error();
    const Result<QStringList> codViva = codigos(viva), codCopia = codigos(copia);
    if (!codViva) return codViva.error();
    if (!codCopia) return codCopia.error();
    QMap<QString, QString> candidatas; // role -> code
    for (const QString &c : *codViva + *codCopia) candidatas.insert(papelDe(c), c);
    const Result<QStringList> existem = coluna(viva, QStringLiteral("SELECT rolname AS valor FROM pg_catalog.pg_roles WHERE rolname = ANY (?::text[])"),
                                               {literalArray(candidatas.keys())});
    if (!existem) return existem.error();
    QMap<QString, QString> empresas;
    for (const QString &p : *existem) empresas.insert(p, candidatas.value(p));

    const Result<QMap<QString, Conta>> antes = agora(viva, *nomes, empresas);
    if (!antes) return antes.error();
    const Result<QMap<QString, Conta>> apos = depois(copia, *nomes, empresas, *codCopia);
    if (!apos) return apos.error();
    const QSet<QString> naCopia(daCopia->cbegin(), daCopia->cend());

    const Result<QString> proprio = Execucao::valorUnico(viva, QStringLiteral("SELECT lower(session_user::text)"));
    if (!proprio) return proprio.error();
    Plano p;
    for (const QString &l : *nomes) {
        const Conta &a = antes->value(l), &d = apos->value(l);
        if (!naCopia.contains(l)) p.mudancas.semConta << l;
        // The one who restores stays an administrator, whatever the copy says: the rest of the
        // restore is his to finish, and no file locks the installation's administrators out.
        if (a.administrador != d.administrador && !(a.administrador && l == *proprio)) {
            (d.administrador ? p.mudancas.passamAAdministrador : p.mudancas.deixamDeSerAdministrador) << l;
            p.papeis << Papel{l, Papeis::Admin, d.administrador};
        }
        for (auto i = empresas.cbegin(); i != empresas.cend(); ++i) {
            const bool tinha = a.empresas.contains(i.key()), tera = d.empresas.contains(i.key());
            if (tinha == tera) continue;
            (tera ? p.mudancas.ganhamEmpresa : p.mudancas.perdemEmpresa) << comEmpresa(l, i.value());
            p.papeis << Papel{l, i.key(), tera};
        }
    }
    const Result<QMap<QString, QString>> ligViva = ligacoes(viva), ligCopia = ligacoes(copia);
    if (!ligViva) return ligViva.error();
    if (!ligCopia) return ligCopia.error();
    QStringList legendas = ligViva->keys() + ligCopia->keys();
    for (const QString &k : legendas)
        if (ligViva->value(k) != ligCopia->value(k)) p.mudancas.ligacoes << k;
    p.mudancas.ligacoes = ordenada(p.mudancas.ligacoes);
    for (QStringList *l : {&p.mudancas.passamAAdministrador, &p.mudancas.deixamDeSerAdministrador, &p.mudancas.ganhamEmpresa,
                           &p.mudancas.perdemEmpresa, &p.mudancas.semConta})
        *l = ordenada(*l);

    return p;
}

Status Aplica(DbConnection &viva, const Plano &plano)
{
    if (plano.papeis.isEmpty()) return {};
    Papeis::Assume admin(viva, Papeis::Admin);
    if (!admin.estado()) return admin.estado();
    for (const Papel &p : plano.papeis)
        if (Status s = Papeis::ConcedePapel(viva, p.login, p.papel, p.concede); !s) return s;
    return admin.termina();
}

} // namespace MudancasConfiguracao
