#pragma once
// The suppliers (TabFornecedores): their table's description, the save and the other data
// functions (no widgets); one supplier and its reads are in masterdata/data/DadosFornecedores.h,
// below the sheet that prints it. Besides code and name a supplier carries
// its tax number, address, contacts and notes, and the settings of the fleet-card files it
// delivers: the folder they arrive in, the kind of file and what the carried price is made of.
#include "core/Result.h"
#include "masterdata/DescricaoTabela.h"
#include "masterdata/data/DadosFornecedores.h"
#include "masterdata/data/DadosTabelas.h"

#include <QString>
#include <optional>

class DbConnection;

namespace Fornecedores {

// The kinds of fleet-card file: none (the empty key), the Repsol file, the Galp file.
inline const QString ListaTiposFicheiro = QStringLiteral(":Sem Efeito;0:Repsol;1:Galp;");

// The description as descricoes() keeps it, and the one kept there.
Tabelas::Descricao constroiDescricao();
const Tabelas::Descricao &descricao();

// Saves the supplier as the master tables save (Tabelas::grava: one Transacao, the duplicate
// test, the row locked in mode Altera, the audit entry after the commit), its further columns
// as given. A text wider than its column is refused. The row's NumRegisto.
Result<qint64> grava(DbConnection &cn, Tabelas::Modo modo, qint64 numRegisto, const Fornecedor &f);

// What the price carried into the fuel fills is made of: the line's price, less its discount,
// plus its VAT. PrecoFrota keeps them as three "0"/"1" characters in that order.
struct Precos {
    bool preco = true, desconto = false, iva = false;
};
// Each flag starts as above and is set by a "1" at its place; any other character, or a text too
// short to reach it, leaves it so.
Precos precosDe(const QString &precoFrota);
QString precoFrotaDe(const Precos &p);

// The folder as it is kept: trimmed, empty when blank, and ending in a separator ("/" is added
// unless it ends in "/" or "\").
QString pastaFrota(const QString &texto);
// Whether `texto` is kept whole in the widest folder kept (LarguraPasta).
bool pastaCabe(const QString &texto);
// The refusal of a text wider than its column.
QString textoComprido(const QString &coluna, int largura);

} // namespace Fornecedores
