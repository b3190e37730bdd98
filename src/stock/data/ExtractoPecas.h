#pragma once
// The in-and-out statement of parts without windows: the items that have movements under the
// filters, each item's movements, and the drawing on a started (landscape) printer object: one
// item per page, the stock the day before the period, every movement with the stock after it and
// the item's net entries and exits.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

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
    // What its row prints, made when read: the quantity on its side ("E+"/"E-" entries, "S+"/"S-"
    // exits, a return counted against its side; none on the other) and the stock after it.
    std::optional<Money> entrada{}, saida{};
    Money existencia{};
};

struct Item {
    QString codigo, tipo, descricao;
    Money anterior; // the stock the day before dataInicial, over every supplier (0 without it)
    QList<Movimento> movimentos;
    Money entradas{}, saidas{}; // the TOTAL line, summed when read
};

// Every item with at least one movement under the filters, in the chosen order, with its
// movements (date and supplier conditions only), its previous stock and every figure the
// statement prints: one no amount holds is error 6 named by its column's heading and the part
// ("O total de «Entradas» da peça X01 excede o valor máximo!"), before anything prints.
Result<QList<Item>> itens(DbConnection &cn, const Filtro &f);

// Draws on a started printer, its page-break line set, what `itens` made; Interrompido when the
// user cancelled in the progress window (no closing footer then).
enum class Desenho { Inteiro, Interrompido };
Desenho desenha(cPrinter &prt, const QString &titulo, const Filtro &f, const QList<Item> &itens);

} // namespace ExtractoPecas
