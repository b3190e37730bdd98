#include "company/data/DadosTransfEmpresas.h"

#include "db/Connection.h"
#include "db/Execucao.h"

#include <QSqlQuery>

namespace TransfEmpresas {

Result<QList<Origem>> Origens(DbConnection &cfg, const QString &codEmpresa)
{
    Result<QSqlQuery> q = Execucao::consulta(cfg, QStringLiteral("SELECT Codigo, Descricao FROM Empresas WHERE Codigo <> ? ORDER BY Codigo"),
                                             {codEmpresa});
    if (!q) return q.error();
    QList<Origem> origens;
    for (QSqlQuery &l = q.value(); l.next();) origens << Origem{l.value(0).toString(), l.value(1).toString()};
    return origens;
}

const QList<Tabela> &Descricoes()
{
    static const QList<Tabela> d{{QStringLiteral("TabViaturas"), QStringLiteral("Tabela de Fichas de Viaturas")}};
    return d;
}

Result<QList<Tabela>> Tabelas(DbConnection &empresa)
{
    Result<QSqlQuery> q = Execucao::consulta(empresa, QStringLiteral("SELECT table_name::text FROM information_schema.tables "
                                                                     "WHERE table_schema = 'public' AND table_type = 'BASE TABLE' "
                                                                     "ORDER BY table_name"));
    if (!q) return q.error();
    QList<Tabela> tabelas;
    for (QSqlQuery &l = q.value(); l.next();) {
        const QString nome = l.value(0).toString().trimmed();
        for (const Tabela &t : Descricoes())
            if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) tabelas << t;
    }
    return tabelas;
}

} // namespace TransfEmpresas
