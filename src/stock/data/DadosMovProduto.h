#pragma once
// The stock journal as its manual windows see it (no widgets): one movement read, the save of
// the movement editor and the delete of the browse window. Every row is written by
// Auto.LancaMovProduto_lng; nothing here counts or writes the stock another way.
#include "core/Money.h"
#include "core/Result.h"
#include "vehicle/DadosAuto.h"

#include <QList>
#include <QString>
#include <optional>

class DbConnection;

namespace MovProduto {

// The browse window's base query; a condition is appended to it directly.
inline const QString Consulta = QStringLiteral("Select * from MovProduto  ");
// The audit caption of a delete and of the browse window.
inline const QString LegendaJanela = QStringLiteral("Movimentos de Consumíveis/Peças/Acessórios/...");

struct Movimento {
    qint64 numRegisto = 0;
    QString data, tipoAfecta, numero, pecaCodigo, pecaDescricao, fornecedor, observacao, chaveLiga;
    Money quantidade, preco, ivaTaxa, ivaValor, total;
};
// The row of `numRegisto`; nullopt when there is none.
Result<std::optional<Movimento>> le(DbConnection &cn, qint64 numRegisto);

// The refusal of `accao` ("Alterar", "Eliminar") on a row another module posted, its Numero `numero`.
inline QString textoLigado(const QString &accao, const QString &numero)
{
    return QStringLiteral("Não pode ") + accao + QStringLiteral(" este lançamento porque é Proveniente de ") + numero + u'!';
}

struct Gravacao {
    qint64 numRegisto = 0;         // the row's; 0 when nothing was written
    std::optional<QString> ligado; // a rewrite refused: the row's Numero, a posting linked it since it was opened
};
// The editor's save: the row and the part's price (a purchase of a part that asks for it) in one
// Transacao on `cn`, written by Auto.LancaMovProduto_lng; its audit line once that commits. A
// rewrite reads the row's ChaveLiga FOR UPDATE first and writes nothing when a posting linked it
// meanwhile, so its link key is never blanked. NumRegisto 0 and no `ligado`: the row to rewrite
// is gone (already told).
Result<Gravacao> grava(DbConnection &cn, DadosAuto::MovimentoProduto &mov);

// Whether a new entry goes to the supplier-ledger posting: ParamGeral.IntegraMovProdutoWTelvoria
// of the first row, read as text, is "1".
Result<Resposta> integraFornecedor(DbConnection &cn);

// What a delete did with one row.
enum class Eliminacao {
    Eliminado,   // deleted, audit line written after the commit
    JaNaoExistia, // another user deleted it first: nothing written, the list row goes
    Ligado       // posted by another module (ChaveLiga): kept
};
// Deletes one movement in a Transacao of its own: its ChaveLiga read FOR UPDATE first, so that no
// posting relinks it meanwhile; a linked row is kept. The audit line ("MV", "E", `registo`,
// LegendaJanela) follows the commit.
Result<Eliminacao> elimina(DbConnection &cn, qint64 numRegisto, const QString &registo);

// The link key of a row, read now (alter's refusal); nullopt when the row is gone.
Result<std::optional<QString>> chaveLiga(DbConnection &cn, qint64 numRegisto);

} // namespace MovProduto
