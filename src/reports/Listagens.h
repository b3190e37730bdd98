#pragma once
// The master-table listings: one builder over the members. A member is a table's listing window
// (its name, caption and table, as the table's description gives them) with what sets it apart:
// the further column, its window's size and buttons, which the table's description holds. Rows: the code and the description, by code
// or by description, 4 mm apart under the plain listing head (print/Listagem.h); the layer's own
// page, no orientation passed.
//
//     const Listagens::Membro m = Listagens::membro(u"frmImpTabMarcas", u"Listagem de Marcas", u"TabMarcas");
//     // a table whose listing differs says how in its description (Tabelas::Descricao::formaListagem)
//     Listagens::imprime(*this, m, porDescricao);   // the one report run (reports/Relatorio.h)
#include "core/Result.h"
#include "print/TextoValor.h"
#include "reports/Relatorio.h"

#include <QList>
#include <QString>

class cPrinter;
class DbConnection;
class QObject;

namespace Listagens {

// The column beside the code and the description.
enum class Coluna {
    Nenhuma,
    Categoria,  // the person's professional category: its code at 150, its description at 160
    Consumivel, // the fuel's part: "code-description" at 150, cut at 40 mm
    Km,         // the itinerary's total, a plain number right-aligned at 190
    Tipo        // the part's type letter at 182
};

// What sets one table's listing apart from the plain one.
struct Forma {
    Coluna coluna = Coluna::Nenhuma;
    // The window in twips: client area, the buttons' lefts and width.
    int largura = 4830, altura = 1965;
    int xImprimir = 2400, xFechar = 3600, larguraBotao = 1095;
};

struct Membro : Forma {
    QString janela, legenda, tabela;
};

// The member of the listing window `janela`, over its table's caption, table and form.
Membro membro(const QString &janela, const QString &legenda, const QString &tabela, const Forma &forma = {});

// One row: code, description, and the further column's cell(s) as they print; the third with
// what it holds (the itinerary's total is a number cell).
struct Linha {
    QString codigo, descricao;
    Impressao::TextoValor terceira;
    QString quarta; // Null: empty
};

// The query: the member's table (the program's own, known to the catalogue), its join, the order.
Result<QString> consulta(const Membro &m, bool porDescricao);
Result<QList<Linha>> le(DbConnection &cn, const Membro &m, bool porDescricao);

// The page head; the line of the first row.
int cabecalho(cPrinter &prt, const Membro &m);
// The rows on a started document; false when cancelled at Wait().
bool desenha(cPrinter &prt, const Membro &m, const QList<Linha> &linhas);

Relatorio::Fim imprime(QObject &janela, const Membro &m, bool porDescricao);

} // namespace Listagens
