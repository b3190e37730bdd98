#pragma once
// The parts master (TabPecas): consumables, parts, accessories and services, as a table of the
// master-table frame with what sets it apart: the joined base query, ten columns, nineteen
// further fields, codes filled by the company's setting, a make and a model required, the
// button of the suppliers' codes and the delete of those codes with the part.
#include "core/Result.h"
#include "masterdata/DescricaoTabela.h"

class DbConnection;

namespace Pecas {

inline const QString Tabela = QStringLiteral("TabPecas");
inline const QString ListaTipos = QStringLiteral("C:Consumível;P:Peça;A:Acessório;S:Serviço;");
inline const QString BaseQuery =
    QStringLiteral("Select TabPecas.*,TabMarcas.Descricao as MarcaD,TabModelos.Descricao as ModeloD from TabPecas inner Join "
                   "TabMarcas on TabMarcas.Codigo=TabPecas.Marca inner Join TabModelos on TabModelos.Codigo=TabPecas.Modelo ");

Tabelas::Descricao constroiDescricao();
const Tabelas::Descricao &descricao();

// The suppliers' codes of a part go with it.
Status eliminaEquivalencias(DbConnection &cn, const QString &peca);

// The parts' browse window under its name, a child of the main window.
void registaJanelas();

} // namespace Pecas
