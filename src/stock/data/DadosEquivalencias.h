#pragma once
// The suppliers' codes of a part (TabPecasEquivalencias): one code per part and supplier, under
// which that supplier's fleet-card files name the part. No audit line: the table carries no stamps.
#include "core/Result.h"

#include <QList>
#include <QString>

class DbConnection;

namespace Equivalencias {

inline constexpr int LarguraCodigo = 20;

struct Equivalencia {
    qint64 numRegisto = 0;
    QString fornecedor, descricaoFornecedor, equivalencia;
};

// The list's query: a part's codes by supplier, the supplier's name (empty when it is gone).
QString consulta();

// Saves the code of `peca` for `fornecedor` in one Transacao: the part's row is locked first, so
// two saves of one pair wait for each other; the pair's row is rewritten, or added when there is
// none. The code is kept as typed (blanks around it included); a code of blanks only, a blank
// supplier or a code wider than 20 is refused.
Status grava(DbConnection &cn, const QString &peca, const QString &fornecedor, const QString &equivalencia);
// Deletes one row by its number; a row already gone deletes nothing.
Status elimina(DbConnection &cn, qint64 numRegisto);

} // namespace Equivalencias
