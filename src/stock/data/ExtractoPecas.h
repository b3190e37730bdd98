#pragma once
// The in-and-out statement of parts without windows: the items that have movements under the
// filters, each item's movements, and the drawing on a started (landscape) printer object: one
// item per page, the stock the day before the period, every movement with the stock after it and
// the item's net entries and exits.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>

class cPrinter;
class DbConnection;

namespace ExtractoPecas {

struct Filtro {
    bool porDescricao = false;
    QString peca, fornecedor, marca, modelo;
    QString dataInicial, dataFinal;           // "yyyy-mm-dd", empty: no limit
    QString mostraInicial, mostraFinal;       // as the date fields show them
    QString legendaMarca = QStringLiteral("Todas"), legendaModelo = QStringLiteral("Todos");
};

struct Movimento {
    QString data, tipo, numero, observacao, fornecedor, fornecedorNome, guiaData, guiaNumero;
    Money quantidade, preco, total;
};

struct Item {
    QString codigo, tipo, descricao;
    Money anterior; // the stock the day before dataInicial, over every supplier (0 without it)
    QList<Movimento> movimentos;
};

// Every item with at least one movement under the filters, in the chosen order, with its
// movements (date and supplier conditions only) and its previous stock.
Result<QList<Item>> itens(DbConnection &cn, const Filtro &f);

// Draws on a started printer, its page-break line set; Interrompido when the user cancelled in the
// progress window (no closing footer then); an entry, exit or stock past the amount range is the
// error, naming the part.
enum class Desenho { Inteiro, Interrompido };
Result<Desenho> desenha(cPrinter &prt, const QString &titulo, const Filtro &f, const QList<Item> &itens);

} // namespace ExtractoPecas
