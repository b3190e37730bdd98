#pragma once
// The stock maps without windows: the rows of the order-point map and of the inventory map, read
// with every item's stock in one grouped query of the journal (the sum Auto.Existencia_cur takes
// item by item), and their drawing on a started printer object in the design's millimetres.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

class cPrinter;
class DbConnection;

namespace MapasStock {

// The filters of a map as its window holds them (texts as typed; blank is no filter).
struct Filtro {
    bool porDescricao = false;
    QString peca, marca, modelo;
    QString armazem, cacifo, prateleira; // inventory only
    bool apenasComExistencia = false;    // inventory only
    bool incluirServicos = false;        // inventory only
    // The make and model as the filter block prints them ("Todas", "Todos" or the description).
    QString legendaMarca = QStringLiteral("Todas"), legendaModelo = QStringLiteral("Todos");
};

struct Item {
    QString codigo, descricao, armazem, cacifo, prateleira;
    std::optional<Money> pontoEncomenda, stockMaximo; // nullopt: Null
    Money stock; // over all dates, as Auto.Existencia_cur gives it
    // The order-point map's quantity to order (the maximum less the stock), made and checked
    // when read; none for an item the map does not list.
    std::optional<Money> encomenda{};
};

// The parts other than services (a Null type is no service but is no type either: left out, as
// a comparison with Null keeps no row), by the filters, in the map's order, each with its stock
// and, where the map lists it, its quantity to order; one that an amount cannot hold is error 6
// ("O valor de «A Encomendar» da peça P1 excede o valor máximo!"), before anything prints.
Result<QList<Item>> itensPontoEncomenda(DbConnection &cn, const Filtro &f);
// The parts by the filters (services and Null types only with incluirServicos), each with its stock.
Result<QList<Item>> itensInventario(DbConnection &cn, const Filtro &f);

// Whether the order-point map lists an item: stock at or below the order point and below the
// maximum; a Null limit lists nothing.
bool aEncomendar(const Item &i);

// Draw the whole map on a started printer, its page-break line set; false when the user
// cancelled in the progress window (the last page then has no footer).
bool desenhaPontoEncomenda(cPrinter &prt, const QString &titulo, const Filtro &f, const QList<Item> &itens);
bool desenhaInventario(cPrinter &prt, const QString &titulo, const Filtro &f, const QList<Item> &itens);

} // namespace MapasStock
