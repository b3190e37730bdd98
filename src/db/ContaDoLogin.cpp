#include "db/ContaDoLogin.h"

#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/MudancasConfiguracao.h"

#include <algorithm>
#include <QStringDecoder>

namespace ContaDoLogin {

namespace {

// Every space the server login may not begin or end with (QChar::isSpace's: the separators and the
// control characters that space), one list for the program and the database.
constexpr char16_t Espacos[] = u"\t\n\v\f\r \u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A"
                               u"\u2028\u2029\u202F\u205F\u3000";

// The one form of a login, as the server's login functions check it (Papeis): these characters,
// at most this many (the server's names take 63 bytes), not beginning as these.
bool deLogin(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'; }
constexpr char CaracteresSql[] = "a-z0-9_";
constexpr qsizetype Maximo = 63;
constexpr const char *Reservados[] = {"pg_", "marvolen_"};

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
    // Only the capitals a login may be written with: another script's (the Kelvin sign's is a
    // "k") would make a look-alike of a login, and the server's lower() is its locale's.
    if (minusculas)
        for (QChar &c : r)
            if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return r;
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

QString Limpo(const QString &login) { return forma(login, true); }

bool Reservado(const QString &login)
{
    const QString f = forma(login, true);
    for (const char *r : Reservados)
        if (f.startsWith(QLatin1String(r))) return true;
    return false;
}

bool NaForma(const QString &nome)
{
    if (nome.isEmpty() || nome.size() > Maximo || !std::all_of(nome.cbegin(), nome.cend(), deLogin)) return false;
    for (const char *r : Reservados)
        if (nome.startsWith(QLatin1String(r))) return false;
    return true;
}

QString FormaDoLogin(const QString &login)
{
    const QString f = forma(login, true);
    return NaForma(f) ? f : QString();
}

QString FormaDoCodigo(const QString &codigo) { return forma(codigo, false); }

QString CondicaoForma(const QString &expressao)
{
    QStringList reservados;
    for (const char *r : Reservados) reservados << QLatin1String(r);
    return QStringLiteral("(%1 ~ '^[%2]{1,%3}$' AND %1 !~ '^(%4)')")
        .arg(expressao, QLatin1String(CaracteresSql), QString::number(Maximo), reservados.join(u'|'));
}

QString FormaSql(const QString &expressao, bool login)
{
    if (login) return QStringLiteral("public.FormaDoLogin((%1)::text)").arg(expressao);
    return QStringLiteral("public.FormaDoNome((%1)::text, false)").arg(expressao);
}

QStringList FuncoesForma()
{
    // The spaces and controls around it, then the controls inside: as forma() does; a login is
    // then what is left only when that is in the form.
    return {QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.FormaDoNome(p_nome text, p_login boolean)
RETURNS text LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog, pg_temp AS $$
SELECT CASE WHEN p_login THEN translate(t, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') ELSE t END
FROM regexp_replace(p_nome, '^[%1]+|[%1]+$|[%2]', '', 'g') t
$$)SQL").arg(classe(true), classe(false)),
            QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.FormaDoLogin(p_nome text)
RETURNS text LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog, pg_temp AS $$
SELECT CASE WHEN %1 THEN f ELSE '' END FROM public.FormaDoNome(p_nome, true) f
$$)SQL").arg(CondicaoForma(QStringLiteral("f")))};
}

QString Igual(const QString &coluna, const QString &valor)
{
    return QStringLiteral("(%1 = (%2)::public.citext AND %1::text = (%2)::text)").arg(coluna, valor);
}

QString ComoGuardado(const QString &expressao) { return QStringLiteral("pg_catalog.convert_to((%1)::text, 'UTF8')").arg(expressao); }

QString Guardado(const QVariant &valor)
{
    if (valor.isNull()) return {};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(valor.toByteArray());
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
        SqlStatement{QStringLiteral("SELECT f.forma, f.login FROM (SELECT %1 AS forma, %2 AS login, u.NumRegisto, "
                                    "count(*) OVER (PARTITION BY %1) AS n FROM public.UserManagement u WHERE u.LoginName IS NOT NULL) f "
                                    "WHERE f.n > 1 AND f.forma <> '' ORDER BY f.forma, f.NumRegisto")
                         .arg(FormaSql(QStringLiteral("u.LoginName"), true), ComoGuardado(QStringLiteral("u.LoginName"))),
                     {}},
        {}, [](const Linha &l) { return Conta{l.texto(QStringLiteral("forma")), Guardado(l.valor(QStringLiteral("login")))}; });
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

Result<QStringList> SemLogin(DbConnection &cn, bool vazias)
{
    const QString nome = QStringLiteral("public.FormaDoNome(u.LoginName::text, true)");
    const Result<QList<QString>> r = Execucao::lista<QString>(
        cn,
        SqlStatement{QStringLiteral("SELECT %1 AS login FROM public.UserManagement u WHERE u.LoginName IS NOT NULL AND %2 = '' AND %3 "
                                    "ORDER BY u.NumRegisto")
                         .arg(ComoGuardado(QStringLiteral("u.LoginName")), FormaSql(QStringLiteral("u.LoginName"), true),
                              nome + (vazias ? QStringLiteral(" = ''") : QStringLiteral(" <> ''"))),
                     {}},
        {}, [](const Linha &l) { return Mostra(Guardado(l.valor(QStringLiteral("login")))); });
    if (!r) return r.error();
    return QStringList(*r);
}

QString TextoSemLogin(const QStringList &contas)
{
    return QStringLiteral("Estas contas têm um login que o servidor não aceita (só letras minúsculas sem acentos, algarismos e _, até 63, "
                          "sem começar por pg_ nem marvolen_): %1")
        .arg(contas.join(QStringLiteral(", ")));
}

} // namespace ContaDoLogin
