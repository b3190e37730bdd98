#include "db/Execucao.h"

#include "core/MainMod.h"
#include "db/CSql.h"

#include <QSqlQuery>
#include <QVariant>

namespace Execucao {

Error falha(const QString &texto) { return {qint32(0x80004005), texto}; }

Status executa(DbConnection &cn, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = cn.query();
    return execBound(q, sql, valores);
}

QString valor(DbConnection &cn, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = cn.query();
    if (!execBound(q, sql, valores).ok() || !q.next()) return QString();
    return q.value(0).toString();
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
    qint32 numero = 0;
    QString descricao;
    if (Sql.CreateDBConnection(cn, MainMod::Servidor, baseDados, MainMod::UID, MainMod::PWD, timeout, numero, descricao)) return {};
    return Error{numero, descricao};
}

} // namespace Execucao
