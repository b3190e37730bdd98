#pragma once
// The work-order sheet of a repair, landscape: the header block (vehicle, work-order number,
// description, supplier, driver, start and end, reading) on every page, then either the repair's
// lines with "Total Geral" (filled model) or the block the workshop fills in by hand (blank
// model). Read whole from the company database first, drawn into the printer object; no widgets.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

class DbConnection;
class cPrinter;

namespace FolhaObra {

inline const QString PerguntaModelo = QStringLiteral("Modelo de Impressão?");
inline const QString BotaoPreenchido = QStringLiteral("Preenchido");
inline const QString BotaoEmBranco = QStringLiteral("Em Branco");
// The audit line's caption (the document itself is titled with the panel's caption).
inline const QString TituloAuditoria = QStringLiteral("Impressão da Obra");

enum class Modelo { Preenchido = 1, EmBranco = 2 };

struct Linha {
    QString guiaData, guiaNumero, intervencao, tecnico, tipo, peca, pecaDesc; // descriptions, "" for a code without a row
    Money quantidade, preco, total;
};
struct Dados {
    QString viatura, viaturaDescricao, matricula, unidade, numObra, descricao, fornecedor, condutor;
    QString data, hora, dataFim, horaFim; // stored forms
    Money numKilometros;
    QList<Linha> linhas; // by intervention, then NumRegisto
    Money total;         // the sum of the lines' totals
};
// The repair `numRegisto` with its lines and the descriptions of its codes; nullopt when it is
// gone. Nothing is written.
Result<std::optional<Dados>> le(DbConnection &cn, qint64 numRegisto);

// The header block on the current page under the listing header; the line of the page's body
// (H + 71 for the filled model, H + 66 for the blank one), 0 with nothing drawn for no repair.
int cabeca(cPrinter &prt, const std::optional<Dados> &d, Modelo modelo);

enum class Fim { Completo, Cancelado };
// The whole sheet on the started document, the footer on the last page. Rows 4 mm apart; a row
// at the page-break line goes to a new page after the footer, under the header block again. A
// cancel in the progress window (cPrinter::Wait) stops where it is: no footer, no total.
Fim desenha(cPrinter &prt, const std::optional<Dados> &d, Modelo modelo);

} // namespace FolhaObra
