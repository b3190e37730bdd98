#include "db/MudancasConfiguracao.h"

#include "core/MainMod.h"
#include "db/Acessos.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Papeis.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QVariant>
#include <algorithm>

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
    return coluna(cn, QStringLiteral("SELECT DISTINCT LoginName::text AS valor FROM public.UserManagement WHERE LoginName IS NOT NULL"));
}

Result<QStringList> codigos(DbConnection &cn)
{
    return coluna(cn, QStringLiteral("SELECT DISTINCT Codigo::text AS valor FROM public.Empresas WHERE Codigo IS NOT NULL"));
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

// What the copy's rows give `nomes`: each login's one account (a copy with two is refused before).
Result<QMap<QString, Conta>> depois(DbConnection &copia, const QStringList &nomes, const QMap<QString, QString> &empresas,
                                    const QStringList &codigosCopia)
{
    QMap<QString, Conta> r;
    for (const QString &l : nomes) r[l];
    const Status u = Execucao::percorre(
        copia,
        SqlStatement{QStringLiteral("SELECT LoginName::text AS login, coalesce(AdminTasks, 0) = 1 AS administrador, coalesce(AllDatabases, 0) = 1 AS todas "
                                    "FROM public.UserManagement WHERE LoginName IS NOT NULL"),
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
        // A row names its company by the code, the key it holds of Empresas.
        SqlStatement{QStringLiteral("SELECT d.LoginName::text AS login, e.Codigo::text AS codigo FROM public.UserDatabases d "
                                    "JOIN public.Empresas e ON e.Codigo = d.Db_Name WHERE d.LoginName IS NOT NULL"),
                     {}},
        {}, [&](const Linha &linha) -> Status {
            const QString l = linha.texto(QStringLiteral("login")), papel = papelDe(linha.texto(QStringLiteral("codigo")));
            if (r.contains(l) && empresas.contains(papel)) r[l].empresas.insert(papel);
            return {};
        });
    if (!d) return d.error();
    return r;
}

// The entity's settings that say where data goes and who may come in, by caption, as texts only compared.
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
        {"Password dos arquivos de segurança", {QStringLiteral("pwd_segurancazip")}},
        {"Assinatura dos arquivos de segurança", {QStringLiteral("hsh_segurancazip")}},
        {"Validade das passwords", {QStringLiteral("pwd_expira"), QStringLiteral("pwd_expiraobriga")}},
        {"Mínimos das passwords (comprimento, maiúsculas, minúsculas, algarismos ou especiais)",
         {QStringLiteral("pwd_compmin"), QStringLiteral("pwd_nummai"), QStringLiteral("pwd_nummin"), QStringLiteral("pwd_numnum"),
          QStringLiteral("pwd_numesp")}},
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
        SqlStatement{QStringLiteral("SELECT s.Empresa::text AS empresa, s.Produto::text AS produto, "
                                    "(to_jsonb(s) - 'numregisto')::text AS valores FROM public.SegredosLigacao s"),
                     {}},
        {}, [&](const Linha &l) -> Status {
            r.insert(QStringLiteral("Ligação ao %1 da empresa %2").arg(Dado(l.texto(QStringLiteral("produto"))), Dado(l.texto(QStringLiteral("empresa")))),
                     l.texto(QStringLiteral("valores")));
            return {};
        });
    if (!s) return s.error();
    return r;
}

const QString LoginVazio = QStringLiteral("(login vazio)");
const QString CodigoVazio = QStringLiteral("código vazio");

QString comEmpresa(const QString &login, const QString &codigo)
{
    return QStringLiteral("%1 (%2)").arg(Dado(login, LoginVazio), Dado(codigo, CodigoVazio));
}

// The columns of a table of the database, in lower case; none when it has not the table.
Result<QStringList> colunasDe(DbConnection &cn, const QString &tabela)
{
    return coluna(cn,
                  QStringLiteral("SELECT a.attname::text AS valor FROM pg_catalog.pg_attribute a WHERE a.attrelid = to_regclass(?) "
                                 "AND a.attnum > 0 AND NOT a.attisdropped"),
                  {QStringLiteral("public.") + tabela.toLower()});
}

// A table's rows, each as its record number and a digest of the columns in `comuns`: the record
// number by the digests of its rows (a number a file gives twice counts twice).
Result<QHash<QString, QStringList>> digestos(DbConnection &cn, const QString &tabela, const QStringList &sem)
{
    QHash<QString, QStringList> r;
    const Status s = Execucao::percorre(
        cn,
        SqlStatement{QStringLiteral("SELECT t.numregisto::text AS k, md5((to_jsonb(t) - ?::text[])::text) AS h FROM public.%1 t").arg(tabela),
                     {literalArray(sem)}},
        {}, [&](const Linha &l) -> Status {
            r[l.texto(QStringLiteral("k"))].append(l.texto(QStringLiteral("h")));
            return {};
        },
        Execucao::Via::Libpq);
    if (!s) return s.error();
    return r;
}

// One digest of a whole table (its count and rows in number order): equal tables need no row read.
Result<QString> digestoTabela(DbConnection &cn, const QString &tabela, const QStringList &sem)
{
    return Execucao::valorUnico(cn, QStringLiteral("SELECT count(*)::text || ':' || coalesce(md5(string_agg(md5((to_jsonb(t) - ?::text[])::text), ',' "
                                                   "ORDER BY t.numregisto, md5((to_jsonb(t) - ?::text[])::text))), '') FROM public.%1 t")
                                        .arg(tabela),
                                {literalArray(sem), literalArray(sem)});
}

// The rows of `tabela` the copy adds, removes and changes, compared on the columns both have (a
// column one lacks takes the program's default on load).
Result<Linhas> linhas(DbConnection &viva, DbConnection &copia, const QString &tabela)
{
    Linhas r{tabela};
    const Result<QStringList> cv = colunasDe(viva, tabela), cc = colunasDe(copia, tabela);
    if (!cv) return cv.error();
    if (!cc) return cc.error();
    if (cc->isEmpty()) {
        // Not in the copy at all: every row goes.
        const Result<QString> n = Execucao::valorUnico(viva, QStringLiteral("SELECT count(*) FROM public.%1").arg(tabela));
        if (!n) return n.error();
        r.retira = n->toLongLong();
        return r;
    }
    QStringList semViva, semCopia;
    for (const QString &c : *cv)
        if (!cc->contains(c)) semViva << c;
    for (const QString &c : *cc)
        if (!cv->contains(c)) semCopia << c;
    const Result<QString> tv = digestoTabela(viva, tabela, semViva), tc = digestoTabela(copia, tabela, semCopia);
    if (!tv) return tv.error();
    if (!tc) return tc.error();
    if (*tv == *tc) return r;
    const Result<QHash<QString, QStringList>> dv = digestos(viva, tabela, semViva), dc = digestos(copia, tabela, semCopia);
    if (!dv) return dv.error();
    if (!dc) return dc.error();
    QSet<QString> chaves;
    for (auto i = dv->cbegin(); i != dv->cend(); ++i) chaves.insert(i.key());
    for (auto i = dc->cbegin(); i != dc->cend(); ++i) chaves.insert(i.key());
    for (const QString &k : chaves) {
        QStringList a = dv->value(k), b = dc->value(k);
        qint64 iguais = 0;
        for (const QString &h : a)
            if (b.removeOne(h)) ++iguais;
        const qint64 ra = a.size() - iguais, rb = b.size(), mudadas = std::min(ra, rb);
        r.muda += mudadas;
        r.retira += ra - mudadas;
        r.acrescenta += rb - mudadas;
    }
    return r;
}

// Whether each key of each user and company allows, as TemDireito reads it: a row of it, none 0.
// By user and company the keys allowed.
using Quem = std::pair<QString, QString>;
Result<QMap<Quem, QSet<QString>>> direitos(DbConnection &cn)
{
    QMap<Quem, QSet<QString>> r;
    const Status s = Execucao::percorre(
        cn,
        SqlStatement{QStringLiteral("SELECT a.Utilizador::text AS utilizador, a.Empresa::text AS empresa, lower(a.Chave::text) AS chave FROM public.Acessos a "
                                    "WHERE a.Utilizador IS NOT NULL AND a.Empresa IS NOT NULL AND a.Chave IS NOT NULL "
                                    "GROUP BY 1, 2, 3 HAVING bool_and(coalesce(a.Value, 1) <> 0)"),
                     {}},
        {}, [&](const Linha &l) -> Status {
            r[Quem(l.texto(QStringLiteral("utilizador")), l.texto(QStringLiteral("empresa")))].insert(l.texto(QStringLiteral("chave")));
            return {};
        },
        Execucao::Via::Libpq);
    if (!s) return s.error();
    return r;
}

// Each key of the catalogue (the base set the rights window's rows are copied from) by the name
// the rights window shows it under: the program's key, a window's caption, a button's caption
// after its window's. By key in lower case.
Result<QHash<QString, QString>> legendasDoCatalogo(DbConnection &cn)
{
    const Result<QList<Acessos::Registo>> base = Acessos::DoUtilizador(cn, Acessos::UtilizadorBase, Acessos::EmpresaBase);
    if (!base) return base.error();
    QHash<QString, QString> r;
    for (const Acessos::Registo &b : *base) {
        const Acessos::Linha &l = b.linha;
        QString legenda = l.form.isEmpty() ? l.chave.trimmed() : l.caption.trimmed();
        if (!l.form.isEmpty() && !l.ctrl.isEmpty()) legenda = QStringLiteral("%1: %2").arg(legenda, Acessos::LegendaBotao(l.ctrlCap));
        if (!legenda.isEmpty() && !r.contains(l.chave.toLower())) r.insert(l.chave.toLower(), legenda);
    }
    return r;
}

// The keys of `chaves` by their names, sorted.
QStringList nomeados(const QSet<QString> &chaves, const QHash<QString, QString> &legendas)
{
    QStringList r;
    for (const QString &c : chaves) {
        const auto l = legendas.constFind(c.toLower());
        r << (l != legendas.cend() ? *l : QStringLiteral("%1 (chave fora do catálogo de acessos)").arg(Dado(c)));
    }
    r.sort(Qt::CaseInsensitive);
    return r;
}

// Every user and company that gains (or loses) keys, with those keys by name.
void comparaDireitos(const QMap<Quem, QSet<QString>> &antes, const QMap<Quem, QSet<QString>> &apos, const QHash<QString, QString> &legendas,
                     QList<Direitos> &ganham, QList<Direitos> &perdem)
{
    QSet<Quem> todos;
    for (auto i = antes.cbegin(); i != antes.cend(); ++i) todos.insert(i.key());
    for (auto i = apos.cbegin(); i != apos.cend(); ++i) todos.insert(i.key());
    QList<Quem> ordem(todos.cbegin(), todos.cend());
    std::sort(ordem.begin(), ordem.end());
    for (const Quem &k : ordem) {
        const QSet<QString> a = antes.value(k), d = apos.value(k);
        const QSet<QString> dados = QSet<QString>(d).subtract(a), tirados = QSet<QString>(a).subtract(d);
        if (!dados.isEmpty()) ganham << Direitos{k.first, k.second, nomeados(dados, legendas)};
        if (!tirados.isEmpty()) perdem << Direitos{k.first, k.second, nomeados(tirados, legendas)};
    }
}

// What reads as nothing, or as a blank, on the screen.
bool invisivel(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing: return true;
    case QChar::Separator_Space: return c != U' ';
    default: break;
    }
    // Letters and signs drawn empty.
    for (const char32_t vazia : {U'\u115f', U'\u1160', U'\u3164', U'\uffa0', U'\u2800'})
        if (c == vazia) return true;
    return false;
}

QString escrito(char32_t c)
{
    return c > 0xffff ? QStringLiteral("\\U%1").arg(uint(c), 8, 16, QChar(u'0')) : QStringLiteral("\\u%1").arg(uint(c), 4, 16, QChar(u'0'));
}

} // namespace

QString Dado(const QString &texto, const QString &vazio)
{
    if (texto.isEmpty()) return vazio;
    const QList<uint> pontos = texto.toUcs4();
    QStringList partes;
    for (qsizetype i = 0; i < pontos.size(); ++i) {
        const char32_t c = pontos[i];
        if (c == U'\\') partes << QStringLiteral("\\\\");
        else if (c == U'\n') partes << QStringLiteral("\\n");
        else if (c == U'\r') partes << QStringLiteral("\\r");
        else if (c == U'\t') partes << QStringLiteral("\\t");
        // A blank that cannot be seen or counted: at either end, or after another.
        else if (c == U' ' && (i == 0 || i == pontos.size() - 1 || pontos[i - 1] == U' ')) partes << escrito(c);
        else if (invisivel(c)) partes << escrito(c);
        else partes << QString::fromUcs4(&c, 1);
    }
    QString r = partes.join(QString());
    constexpr qsizetype Maximo = 80;
    if (r.size() > Maximo) {
        // Cut between two characters, never inside one written out.
        r.clear();
        for (const QString &p : std::as_const(partes)) {
            if (r.size() + p.size() > Maximo - 1) break;
            r += p;
        }
        return r + QChar(0x2026);
    }
    if (r == vazio) r = escrito(r.front().unicode()) + r.mid(1);
    return r;
}

QString Legenda(const QString &tabela)
{
    static const QHash<QString, QString> legendas{
        {QStringLiteral("acessos"), QStringLiteral("Direitos dos utilizadores")},
        {QStringLiteral("admins"), QStringLiteral("Administradores")},
        {QStringLiteral("cambios"), QStringLiteral("Câmbios")},
        {QStringLiteral("empresas"), QStringLiteral("Empresas")},
        {QStringLiteral("entidade"), QStringLiteral("Entidade processadora")},
        {QStringLiteral("segredosligacao"), QStringLiteral("Passwords das ligações das empresas")},
        {QStringLiteral("segurancasconfigura"), QStringLiteral("Horários das cópias de segurança")},
        {QStringLiteral("userdatabases"), QStringLiteral("Empresas de cada utilizador")},
        {QStringLiteral("usermanagement"), QStringLiteral("Contas dos utilizadores")},
        {QStringLiteral("usersempresas"), QStringLiteral("Utilizadores de cada empresa")},
        {QStringLiteral("actualiza"), QStringLiteral("Versão da configuração")},
    };
    return legendas.value(tabela.toLower(), tabela);
}

bool Mudancas::vazia() const
{
    return deixadas.isEmpty() && formas.isEmpty() && tabelas.isEmpty() && passamAAdministrador.isEmpty() && deixamDeSerAdministrador.isEmpty() && ganhamEmpresa.isEmpty() &&
           perdemEmpresa.isEmpty() && contasNovas.isEmpty() && semConta.isEmpty() && ganhamDireitos.isEmpty() && perdemDireitos.isEmpty() &&
           ligacoes.isEmpty();
}

QString Texto(const Mudancas &m)
{
    if (m.vazia())
        return QStringLiteral("A cópia não muda quem pode fazer o quê, nem os servidores das ligações.\nConfirma a reposição?");
    const QString Nome = QStringLiteral("    "), Direito = QStringLiteral("        ");
    QStringList linhas{QStringLiteral("A cópia não é igual à configuração de agora. A reposição muda:")};
    // What bringing an older copy into form did to it comes first: the rest is said of its rows so.
    const std::pair<const char *, const QStringList *> forma[]{
        {"Não são repostas (uma pessoa tem de escolher):", &m.deixadas},
        {"Postas na forma de hoje de um login ou de um código:", &m.formas},
    };
    for (const auto &[titulo, lista] : forma) {
        if (lista->isEmpty()) continue;
        linhas << QString::fromUtf8(titulo);
        for (const QString &t : *lista)
            for (const QString &l : t.split(u'\n')) linhas << Nome + l;
    }
    if (!m.tabelas.isEmpty()) {
        linhas << QStringLiteral("Registos:");
        for (const Linhas &t : m.tabelas) {
            QStringList quantos;
            const std::pair<qint64, const char *> partes[]{{t.acrescenta, "%1 a mais"}, {t.retira, "%1 a menos"}, {t.muda, "%1 alterado(s)"}};
            for (const auto &[n, texto] : partes)
                if (n > 0) quantos << QString::fromUtf8(texto).arg(n);
            linhas << Nome + QStringLiteral("%1: %2").arg(Legenda(t.tabela), quantos.join(QStringLiteral(", ")));
        }
    }
    // The logins as the rows and roles give them are written here; the pairs came written.
    struct Parte {
        const char *titulo;
        const QStringList *lista;
        bool logins;
    };
    const Parte partes[]{
        {"Passam a administradores:", &m.passamAAdministrador, true},
        {"Deixam de ser administradores:", &m.deixamDeSerAdministrador, true},
        {"Passam a abrir a empresa:", &m.ganhamEmpresa, false},
        {"Deixam de abrir a empresa:", &m.perdemEmpresa, false},
        {"Contas que a cópia acrescenta:", &m.contasNovas, true},
        {"Não estão na cópia (perdem a conta, o login e as empresas):", &m.semConta, true},
    };
    // Every name on a line of its own: what the file holds never reads as the question's words.
    for (const Parte &p : partes) {
        if (p.lista->isEmpty()) continue;
        linhas << QString::fromUtf8(p.titulo);
        for (const QString &n : *p.lista) linhas << Nome + (p.logins ? Dado(n, LoginVazio) : n);
    }
    const std::pair<const char *, const QList<Direitos> *> direitos[]{
        {"Ganham direitos (utilizador, empresa: quantos):", &m.ganhamDireitos},
        {"Perdem direitos (utilizador, empresa: quantos):", &m.perdemDireitos},
    };
    for (const auto &[titulo, lista] : direitos) {
        if (lista->isEmpty()) continue;
        linhas << QString::fromUtf8(titulo);
        for (const Direitos &d : *lista) {
            linhas << Nome + QStringLiteral("%1: %2").arg(comEmpresa(d.login, d.empresa)).arg(d.legendas.size());
            for (const QString &l : d.legendas.mid(0, DireitosPorUtilizador)) linhas << Direito + l;
            if (d.legendas.size() > DireitosPorUtilizador)
                linhas << Direito + QStringLiteral("… e mais %1").arg(d.legendas.size() - DireitosPorUtilizador);
        }
    }
    if (!m.ligacoes.isEmpty()) {
        linhas << QStringLiteral("Mudam:");
        for (const QString &n : m.ligacoes) linhas << Nome + n;
    }
    linhas << QStringLiteral("Confirma a reposição?");
    // Asked in the choice box, which shows the indented lines under their headings.
    return linhas.join(u'\n');
}

Result<Plano> Planeia(DbConnection &viva, DbConnection &copia, const QStringList &tabelas)
{
    Plano p;
    for (const QString &t : tabelas) {
        const Result<Linhas> l = linhas(viva, copia, t);
        if (!l) return l.error();
        if (l->acrescenta || l->retira || l->muda) p.mudancas.tabelas << *l;
    }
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
    for (const QString &r : *existem) empresas.insert(r, candidatas.value(r));

    const Result<QMap<QString, Conta>> antes = agora(viva, *nomes, empresas);
    if (!antes) return antes.error();
    const Result<QMap<QString, Conta>> apos = depois(copia, *nomes, empresas, *codCopia);
    if (!apos) return apos.error();
    const QSet<QString> naCopia(daCopia->cbegin(), daCopia->cend());

    const Result<QString> proprio = Execucao::valorUnico(viva, QStringLiteral("SELECT session_user::text"));
    if (!proprio) return proprio.error();
    const QSet<QString> naViva(daViva->cbegin(), daViva->cend());
    for (const QString &l : *daCopia)
        if (!naViva.contains(l)) p.mudancas.contasNovas << l;
    for (const QString &l : *nomes) {
        const Conta &a = antes->value(l), &d = apos->value(l);
        // Its login goes with the account, and with it every role.
        if (!naCopia.contains(l)) {
            p.mudancas.semConta << l;
            continue;
        }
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
    const Result<QMap<Quem, QSet<QString>>> dirViva = direitos(viva), dirCopia = direitos(copia);
    if (!dirViva) return dirViva.error();
    if (!dirCopia) return dirCopia.error();
    // Named as this installation's rights window names them, never by the file's captions.
    const Result<QHash<QString, QString>> catalogo = legendasDoCatalogo(viva);
    if (!catalogo) return catalogo.error();
    comparaDireitos(*dirViva, *dirCopia, *catalogo, p.mudancas.ganhamDireitos, p.mudancas.perdemDireitos);
    for (QStringList *l : {&p.mudancas.passamAAdministrador, &p.mudancas.deixamDeSerAdministrador, &p.mudancas.ganhamEmpresa,
                           &p.mudancas.perdemEmpresa, &p.mudancas.contasNovas, &p.mudancas.semConta, &p.mudancas.ligacoes})
        *l = ordenada(*l);

    return p;
}

Status Aplica(DbConnection &viva, const Plano &plano)
{
    if (plano.papeis.isEmpty() && plano.mudancas.semConta.isEmpty()) return {};
    Papeis::Assume admin(viva, Papeis::Admin);
    if (!admin.estado()) return admin.estado();
    for (const Papel &p : plano.papeis)
        if (Status s = Papeis::ConcedePapel(viva, p.login, p.papel, p.concede); !s) return s;
    for (const QString &l : plano.mudancas.semConta)
        if (Status s = Papeis::EliminaLogin(viva, l); !s) return s;
    return admin.termina();
}

} // namespace MudancasConfiguracao
