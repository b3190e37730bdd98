#pragma once
// The data side of the import of tables from another company: the companies a table may come
// from and the tables that may be imported. The copy itself is VekDBase::Copia_Tabela. No widgets.
#include "core/Result.h"

#include <QList>
#include <QString>

class DbConnection;

namespace TransfEmpresas {

struct Origem {
    QString codigo, descricao;
};
// Every company but `codEmpresa` (the open one), by code.
Result<QList<Origem>> Origens(DbConnection &cfg, const QString &codEmpresa);

struct Tabela {
    QString nome, descricao;
};
// The tables that may be imported, with their descriptions.
const QList<Tabela> &Descricoes();
// The tables of the company database `empresa` that have a description, by name; each named as
// Descricoes() spells it.
Result<QList<Tabela>> Tabelas(DbConnection &empresa);

} // namespace TransfEmpresas
