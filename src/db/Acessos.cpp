#include "db/Acessos.h"

#include "core/Messages.h"
#include "db/Connection.h"
#include "db/Catalogo.h"
#include "db/ContaDoLogin.h"
#include "db/ContaRetida.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Papeis.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"

#include <QSqlQuery>

namespace Acessos {

namespace {

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// The column `coluna` of the first row `de` gives ("FROM ..."): nullopt when there is none.
Result<std::optional<QVariant>> primeiro(DbConnection &cn, const QString &coluna, const QString &de, const QVariantList &valores)
{
    return Execucao::primeiro<QVariant>(cn, QStringLiteral("SELECT %1 %2").arg(coluna, de), valores,
                                        [&coluna](const Execucao::Registo &r) { return r.value(coluna); });
}

using Execucao::consulta;
using Execucao::ColunaLista;

// The user's rows, the login compared as stored (the column is citext: 'xx' would be the base
// set's 'XX'); its `?` is bound twice, with the login in its form (conta).
const QString DaConta = ContaDoLogin::Igual(QStringLiteral("Utilizador"));
// A login as given (typed, or the context's) in its form; the base set's own name as it is.
QString conta(const QString &utilizador) { return utilizador == UtilizadorBase ? utilizador : Papeis::NomeLogin(utilizador); }

Result<const Catalogo::Tabela *> acessos() { return Catalogo::configuracao().procura(QStringLiteral("Acessos")); }

// A row's key and texts, read by name.
QList<ColunaLista> colunasLinha()
{
    return {QStringLiteral("Chave"), QStringLiteral("Chave1"), QStringLiteral("Form"), QStringLiteral("Ctrl"), QStringLiteral("Caption"),
            QStringLiteral("CtrlCap")};
}
Linha linha(const ::Linha &l)
{
    return {l.texto(QStringLiteral("Chave")), l.texto(QStringLiteral("Chave1")), l.texto(QStringLiteral("Form")),
            l.texto(QStringLiteral("Ctrl")), l.texto(QStringLiteral("Caption")), l.texto(QStringLiteral("CtrlCap"))};
}

Status corre(DbConnection &cn, const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q = cn.query();
    return execBound(q, sql, valores);
}

const QString ActualizaCaptions =
    QStringLiteral("UPDATE Acessos SET Caption = ?, CtrlCap = ? WHERE Chave = ? AND %1 AND Empresa = ?").arg(DaConta);

// A window or button row: its captions refreshed when it exists, else added with `valorNovo`.
Status regista(DbConnection &cn, const QString &utilizador, const QString &empresa, const std::optional<int> &valorNovo,
               const Linha &l, bool botao)
{
    const QString u = conta(utilizador);
    Result<QSqlQuery> q = botao ? consulta(cn, ActualizaCaptions, {l.caption, l.ctrlCap, l.chave, u, u, empresa})
                                : consulta(cn, QStringLiteral("UPDATE Acessos SET Caption = ? WHERE Chave = ? AND %1 AND Empresa = ?").arg(DaConta),
                                          {l.caption, l.chave, u, u, empresa});
    if (!q) return q.error();
    if (q->numRowsAffected() > 0 || !valorNovo) return {};
    return Insere(cn, utilizador, empresa, *valorNovo, l);
}

} // namespace

Result<Resposta> Administrador(DbConnection &cn, const QString &login)
{
    // The administrators' role decides, as it does for the server's functions: a row a restore
    // brought cannot make anyone an administrator. The row's odd flag is still told.
    const Result<std::optional<QList<QVariant>>> v = Execucao::primeiro<QList<QVariant>>(
        cn,
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = ? "
                       "AND pg_catalog.pg_has_role(r.oid, ?, 'MEMBER')) AS papel, "
                       "(SELECT u.AdminTasks FROM UserManagement u WHERE %1 ORDER BY u.NumRegisto LIMIT 1) AS flag")
            .arg(ContaDoLogin::Condicao(QStringLiteral("u"))),
        {Papeis::NomeLogin(login), Papeis::Admin, Papeis::NomeLogin(login)},
        [](const Execucao::Registo &r) { return QList<QVariant>{r.value(QStringLiteral("papel")), r.value(QStringLiteral("flag"))}; });
    if (!v) return v.error();
    if (!*v) return Resposta::Nao;
    const QVariant flag = (**v)[1];
    if (!flag.isNull() && flag.toInt() != 0 && flag.toInt() != 1) Msg::box(QStringLiteral("Esta Função só deve ser utilizada com valores de 1 e 0"));
    return resposta((**v)[0].toBool());
}

Result<std::optional<QVariant>> Valor(DbConnection &cn, const QString &utilizador, const QString &chave, const QString &empresa)
{
    return primeiro(cn, QStringLiteral("Value"),
                    QStringLiteral("FROM Acessos WHERE %1 AND Chave = ? AND Empresa = ? ORDER BY NumRegisto LIMIT 1").arg(DaConta),
                    {conta(utilizador), conta(utilizador), chave, empresa});
}

Result<QString> EmpresaPrincipal(DbConnection &cn)
{
    // Several marked: the last one counts.
    const auto v = primeiro(cn, QStringLiteral("Codigo"), QStringLiteral("FROM Empresas WHERE AcessoPrincipal = ? ORDER BY NumRegisto DESC LIMIT 1"),
                            {1});
    if (!v) return v.error();
    return v->has_value() ? texto(**v) : QString();
}

Result<qint16> Independente(DbConnection &cn, const QString &empresa)
{
    const auto v = primeiro(cn, QStringLiteral("AcessoIndependente"),
                            QStringLiteral("FROM Empresas WHERE Codigo = ? ORDER BY NumRegisto DESC LIMIT 1"), {empresa});
    if (!v) return v.error();
    return qint16(v->has_value() ? (**v).toInt() : 0);
}

Status Insere(DbConnection &cn, const QString &utilizador, const QString &empresa, const QVariant &valor, const Linha &l)
{
    // The row added by another session at the same moment (two first entries, two registrations)
    // is the same row: it stays, and this one is not an error.
    return corre(cn, QStringLiteral("INSERT INTO Acessos (Utilizador, Chave, Value, Chave1, Form, Ctrl, Caption, CtrlCap, Empresa) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                 {conta(utilizador), l.chave, valor, l.chave1, l.form, l.ctrl, l.caption, l.ctrlCap, empresa});
}

Status CriaAplicacao(DbConnection &cn, const QString &utilizador, const QString &empresa, const QString &aplicacao)
{
    const auto v = Valor(cn, utilizador, aplicacao, empresa);
    if (!v) return v.error();
    if (v->has_value()) return {};
    return Insere(cn, utilizador, empresa, 0, {aplicacao, aplicacao, QString(), QString(), QString(), QString()});
}

Status RegistaJanela(DbConnection &cn, const QString &utilizador, const QString &empresa, const Linha &janela,
                     std::optional<int> valorJanela, const QList<Linha> &botoes)
{
    Transacao t(cn);
    if (!t) return t.status();
    if (Status s = regista(cn, utilizador, empresa, valorJanela, janela, false); !s) return s;
    for (const Linha &b : botoes)
        if (Status s = regista(cn, utilizador, empresa, 1, b, true); !s) return s;
    return t.commit();
}

Result<Copia> CopiaBase(DbConnection &cn, const QString &utilizador, const QString &empresa, bool soSeNaoExiste)
{
    // The server's function decides what this session may copy; a savepoint of the caller's unit of work.
    Transacao tr(cn);
    if (!tr) return tr.status().error();
    // The copy takes the login's account row first: another session's copy or change of it held
    // open is told by whose.
    QString resposta;
    if (Status s = ContaRetida::espera(cn, ContaDoLogin::FormaDoLogin(utilizador), [&]() -> Status {
            const Result<QString> r =
                Execucao::valorUnico(cn, QStringLiteral("SELECT CopiaAcessosBase(?, ?, ?)"), {utilizador, empresa, soSeNaoExiste});
            if (!r) return r.error();
            resposta = *r;
            return {};
        });
        !s)
        return s.error();
    if (Status s = tr.commit(); !s) return s.error();
    return resposta == u"sembase" ? Copia::SemBase : Copia::Feita;
}

Result<QList<Registo>> DoUtilizador(DbConnection &cn, const QString &utilizador, const QString &empresa)
{
    const Result<const Catalogo::Tabela *> t = acessos();
    if (!t) return t.error();
    QList<ColunaLista> colunas = colunasLinha();
    colunas << QStringLiteral("NumRegisto") << QStringLiteral("Value");
    return Execucao::lista<Registo>(cn, **t, colunas,
                                    QStringLiteral(" WHERE %1 AND Empresa = ? ORDER BY Form NULLS FIRST, Chave, NumRegisto").arg(DaConta),
                                    {conta(utilizador), conta(utilizador), empresa}, [](const ::Linha &l) {
                                        return Registo{l.valor(QStringLiteral("NumRegisto")).toLongLong(), linha(l), l.valor(QStringLiteral("Value"))};
                                    });
}

Status DefineValor(DbConnection &cn, const QString &utilizador, const QString &empresa, const QString &chave, int valor)
{
    return corre(cn, QStringLiteral("UPDATE Acessos SET Value = ? WHERE Chave = ? AND %1 AND Empresa = ?").arg(DaConta),
                 {valor, chave, conta(utilizador), conta(utilizador), empresa});
}

Status Apaga(DbConnection &cn, const QString &utilizador, const QString &empresa)
{
    return corre(cn, QStringLiteral("DELETE FROM Acessos WHERE %1 AND Empresa = ?").arg(DaConta), {conta(utilizador), conta(utilizador), empresa});
}

Status ApagaEmpresa(DbConnection &cn, const QString &empresa)
{
    return corre(cn, QStringLiteral("DELETE FROM Acessos WHERE Empresa = ?"), {empresa});
}

Status ApagaTudo(DbConnection &cn) { return corre(cn, QStringLiteral("DELETE FROM Acessos")); }

Status ApagaUtilizador(DbConnection &cn, const QString &utilizador)
{
    return corre(cn, QStringLiteral("DELETE FROM Acessos WHERE ") + DaConta, {utilizador, utilizador});
}

QString LegendaBotao(const QString &ctrlCap) { return QString(ctrlCap).remove(u'&').trimmed(); }

} // namespace Acessos
