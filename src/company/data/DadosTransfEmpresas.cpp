#include "company/data/DadosTransfEmpresas.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"

#include <QSqlQuery>

namespace TransfEmpresas {

Result<QList<Origem>> Origens(DbConnection &cfg, const QString &codEmpresa)
{
    return Execucao::lista<Origem>(
        cfg, SqlStatement{QStringLiteral("SELECT Codigo, Descricao FROM Empresas WHERE Codigo <> ? ORDER BY Codigo"), {codEmpresa}}, {},
        [](const Linha &l) { return Origem{l.texto(QStringLiteral("Codigo")), l.texto(QStringLiteral("Descricao"))}; });
}

const QList<Tabela> &Descricoes()
{
    static const QList<Tabela> d{{QStringLiteral("TabViaturas"), QStringLiteral("Tabela de Fichas de Viaturas")}};
    return d;
}

Result<QList<Tabela>> Tabelas(DbConnection &empresa)
{
    QList<Tabela> tabelas;
    const Status s = Execucao::percorre(empresa,
                                        SqlStatement{QStringLiteral("SELECT table_name::text AS nome FROM information_schema.tables "
                                                                    "WHERE table_schema = 'public' AND table_type = 'BASE TABLE' "
                                                                    "ORDER BY table_name"),
                                                     {}},
                                        {}, [&tabelas](const Linha &l) -> Status {
                                            const QString nome = l.texto(QStringLiteral("nome")).trimmed();
                                            for (const Tabela &t : Descricoes())
                                                if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) tabelas << t;
                                            return {};
                                        });
    if (!s) return s.error();
    return tabelas;
}

} // namespace TransfEmpresas
