#include "db/Execucao.h"

#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/Reserva.h"

#include <QSqlQuery>
#include <QVariant>

namespace Execucao {

Error falha(const QString &texto, const std::source_location &loc) { return Error{qint32(0x80004005), texto}.at(loc); }

Status executa(DbConnection &cn, const QString &sql, const QVariantList &valores, const std::source_location &loc)
{
    QSqlQuery q = cn.query();
    return execBound(q, sql, valores, loc);
}

Result<QSqlQuery> consulta(DbConnection &cn, const QString &sql, const QVariantList &valores, const std::source_location &loc)
{
    QSqlQuery q = cn.query();
    if (Status s = execBound(q, sql, valores, loc); !s) return s.error();
    return q;
}

Result<std::optional<QString>> primeiroValor(DbConnection &cn, const QString &sql, const QVariantList &valores,
                                             const std::source_location &loc)
{
    QSqlQuery q = cn.query();
    if (Status s = execBound(q, sql, valores, loc); !s) return s.error();
    if (!q.next() || q.isNull(0)) return std::optional<QString>();
    return std::optional<QString>(q.value(0).toString());
}

Result<QString> valorUnico(DbConnection &cn, const QString &sql, const QVariantList &valores, const std::source_location &loc)
{
    auto r = primeiroValor(cn, sql, valores, loc);
    if (!r) return r.error();
    if (!r->has_value()) return Error{qint32(0x80004005), QStringLiteral("A consulta não devolveu nenhum valor"), sql}.at(loc);
    return **r;
}

bool devolve(const Status &s, qint32 &erroNumero, QString &erroDescricao)
{
    if (s) return true;
    erroNumero = s.error().number;
    erroDescricao = s.error().text;
    return false;
}

Status abre(DbConnection &cn, const QString &baseDados, int timeout)
{
    // The session's own credentials: the idle reserve may serve this open.
    const Reserva::Permite reserva;
    return Sql.CreateDBConnection(cn, MainMod::Servidor, baseDados, MainMod::UID, MainMod::PWD, timeout, AutenticacaoDoContexto());
}

} // namespace Execucao
