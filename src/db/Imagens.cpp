#include "db/Imagens.h"

#include "db/Connection.h"

#include <QSqlQuery>

namespace Imagens {

namespace {

Status nomesValidos(const QString &tabela, const QString &coluna)
{
    if (nomeSqlValido(tabela) && nomeSqlValido(coluna)) return {};
    return Error{ArgumentoInvalido, QStringLiteral("Nome de tabela ou coluna inválido: %1.%2").arg(tabela, coluna)}.at();
}

QString comCondicao(const QString &sql, const QString &condicao)
{
    return condicao.trimmed().isEmpty() ? sql : sql + QStringLiteral(" WHERE ") + condicao;
}

} // namespace

Result<std::optional<QByteArray>> Le(const DbConnection &cn, const QString &tabela, const QString &coluna,
                                     const QString &condicao, const QVariantList &valores)
{
    if (Status s = nomesValidos(tabela, coluna); !s) return s.error();
    QSqlQuery q = cn.query();
    q.setForwardOnly(true);
    if (Status s = execBound(q, comCondicao(QStringLiteral("SELECT %1 FROM %2").arg(coluna, tabela), condicao), valores); !s)
        return s.error();
    if (!q.next()) return std::optional<QByteArray>();
    return std::optional<QByteArray>(q.value(0).toByteArray());
}

Status Grava(const DbConnection &cn, const QString &tabela, const QString &coluna, const QString &condicao,
             const QVariantList &valores, const QByteArray &bytes)
{
    if (Status s = nomesValidos(tabela, coluna); !s) return s;
    // Only the first row under the condition, as the row the caller named.
    const QString sql = QStringLiteral("UPDATE %2 SET %1 = ? WHERE ctid = (%3 LIMIT 1)")
                            .arg(coluna, tabela, comCondicao(QStringLiteral("SELECT ctid FROM %1").arg(tabela), condicao));
    QVariantList todos{bytes};
    todos += valores;
    QSqlQuery q = cn.query();
    if (Status s = execBound(q, sql, todos); !s) return s;
    if (q.numRowsAffected() < 1)
        return Error{SemRegistoActual, QStringLiteral("Não existe o registo onde guardar a imagem."), sql}.at();
    return {};
}

} // namespace Imagens
