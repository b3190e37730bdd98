/*
 * Supplies the default list columns and filter fields of the master tables and builds the base
 * query of a browse list. A query set in the description wins over the built one.
 */
#include "masterdata/data/Descricao.h"

#include "db/Catalogo.h"
#include "db/Papeis.h"

#include <QStringList>

namespace Tabelas {

QList<ColunaLista> colunasPadrao()
{
    return {{QStringLiteral("Código"), 1100, 0, 0, 0, QStringLiteral("codigo")},
            {QStringLiteral("Descrição"), 2900, 0, 0, 0, QStringLiteral("Descricao")},
            {QStringLiteral("Utilizador"), 1000, 2, 0, 0, QStringLiteral("utilizador")},
            {QStringLiteral("Data Sistema"), 2000, 0, 0, 0, QStringLiteral("datasys")}};
}

QList<CampoFiltro> filtroPadrao()
{
    return {{QStringLiteral("Código"), QStringLiteral("Codigo")}, {QStringLiteral("Descrição"), QStringLiteral("Descricao")}};
}

QString Descricao::primeiraConsulta() const
{
    if (!consulta.isEmpty()) return consulta;
    // With no hidden columns the catalogue is not consulted and the query selects every column.
    const QStringList fora = Papeis::ColunasEscondidas(tabela);
    const Catalogo::Tabela *t = fora.isEmpty() ? nullptr : Catalogo::empresa().tabela(tabela);
    if (!t) return QStringLiteral("Select * from ") + tabela;
    QStringList legiveis;
    // Names are lowered before the comparison, so fora must hold them in lower case. For columns
    // A, B and C with "b" hidden, the list becomes "A, C".
    for (const Catalogo::Coluna &c : t->colunas)
        if (!fora.contains(c.nome.toLower())) legiveis << c.nome;
    return QStringLiteral("Select %1 from %2").arg(legiveis.join(QStringLiteral(", ")), tabela);
}

} // namespace Tabelas
