#include "db/ContaDoLogin.h"

#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/MudancasConfiguracao.h"

namespace ContaDoLogin {

namespace {

// Every space the server login may not begin or end with (QChar::isSpace's: the separators and the
// control characters that space), one list for the program and the database.
constexpr char16_t Espacos[] = u"\t\n\v\f\r \u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A"
                               u"\u2028\u2029\u202F\u205F\u3000";

bool controlo(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f); }
bool espaco(QChar c) { return QStringView(Espacos).contains(c); }

QString forma(const QString &nome, bool minusculas)
{
    qsizetype i = 0, j = nome.size();
    while (i < j && (espaco(nome[i]) || controlo(nome[i]))) ++i;
    while (j > i && (espaco(nome[j - 1]) || controlo(nome[j - 1]))) --j;
    QString r;
    r.reserve(j - i);
    for (qsizetype k = i; k < j; ++k)
        if (!controlo(nome[k])) r += nome[k];
    return minusculas ? r.toLower() : r;
}

QString escape(char16_t c) { return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0')); }

// A bracket expression's body for PostgreSQL's regular expressions: the spaces, with the controls or
// not.
QString classe(bool comEspacos)
{
    QString r = escape(0x01) + u'-' + escape(0x1f) + escape(0x7f) + u'-' + escape(0x9f);
    if (comEspacos)
        for (const char16_t *c = Espacos; *c; ++c) r += escape(*c);
    return r;
}

} // namespace

QString FormaDoLogin(const QString &login) { return forma(login, true); }

QString FormaDoCodigo(const QString &codigo) { return forma(codigo, false); }

QString FormaSql(const QString &expressao, bool minusculas)
{
    return QStringLiteral("public.FormaDoNome((%1)::text, %2)").arg(expressao, minusculas ? QStringLiteral("true") : QStringLiteral("false"));
}

QString FuncaoForma()
{
    // The spaces and controls around it, then the controls inside: as forma() does.
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.FormaDoNome(p_nome text, p_login boolean)
RETURNS text LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog, pg_temp AS $$
SELECT CASE WHEN p_login THEN lower(t) ELSE t END FROM regexp_replace(p_nome, '^[%1]+|[%1]+$|[%2]', '', 'g') t
$$)SQL").arg(classe(true), classe(false));
}

QString Condicao(const QString &alias, const QString &login)
{
    const QString coluna = alias.isEmpty() ? QStringLiteral("LoginName") : alias + QStringLiteral(".LoginName");
    return QStringLiteral("%1::text = (%2)::text").arg(coluna, login);
}

QString Mostra(const QString &nome)
{
    // One way of writing a name out, the configuration question's.
    return u'\'' + MudancasConfiguracao::Dado(nome, QString()) + u'\'';
}

Result<QStringList> Repetidas(DbConnection &cn)
{
    struct Conta {
        QString forma, login;
    };
    const Result<QList<Conta>> r = Execucao::lista<Conta>(
        cn,
        SqlStatement{QStringLiteral("SELECT f.forma, f.login FROM (SELECT %1 AS forma, u.LoginName::text AS login, u.NumRegisto, "
                                    "count(*) OVER (PARTITION BY %1) AS n FROM public.UserManagement u WHERE u.LoginName IS NOT NULL) f "
                                    "WHERE f.n > 1 ORDER BY f.forma, f.NumRegisto")
                         .arg(FormaSql(QStringLiteral("u.LoginName"), true)),
                     {}},
        {}, [](const Linha &l) { return Conta{l.texto(QStringLiteral("forma")), l.texto(QStringLiteral("login"))}; });
    if (!r) return r.error();
    QStringList grupos, grupo;
    QString atual;
    for (const Conta &c : *r) {
        if (!grupo.isEmpty() && c.forma != atual) {
            grupos << grupo.join(QStringLiteral(" e "));
            grupo.clear();
        }
        atual = c.forma;
        grupo << Mostra(c.login);
    }
    if (!grupo.isEmpty()) grupos << grupo.join(QStringLiteral(" e "));
    return grupos;
}

QString TextoRepetidas(const QStringList &repetidas)
{
    return QStringLiteral("Estas contas têm o mesmo login (sem contar espaços e maiúsculas), e um login só tem uma conta:\n%1")
        .arg(repetidas.join(u'\n'));
}

} // namespace ContaDoLogin
