#pragma once
// The frame of a plain listing printed from a window's list: the screen-or-printer question, a
// new printer object titled with the window's caption, the page-break line 15 mm above the page
// foot, the window's drawing, the preview or the paper, and the audit line ("G", "P").
//
//     if (!janela.autoriza("cmdImprimir")) return;
//     Listagem::imprime(windowTitle(), [&](cPrinter &prt) {
//         int y = Listagem::cabecalho(prt, windowTitle(), {{10, "Data"}, {30, "Hora"}});
//         for (...) { if (!prt.Wait()) return false; if (y >= prt.JumpLine()) { ...PNP... } ... }
//         Impressoes::RodapeListagem(prt, 10, 190);
//         return true;
//     });
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class cPrinter;

namespace Listagem {

static inline const QString Pergunta = QStringLiteral("Para Onde Pretende Tirar a Listagem ?");
static inline const QString ErroImpressora = QStringLiteral("Erro de Impressora!");

enum class Fim {
    Cancelado,     // no destination chosen: nothing printed, no audit line
    FalhouInicio,  // the document could not start: the printer's error shown, no audit line
    Impresso       // drawn (whole, or up to a cancel in the progress window), shown, audit line
};

// `desenha` draws the whole document and answers false when the user cancelled the drawing.
// `orientacao` 1 is landscape; none: the printer's own. The audit line carries `legendaAuditoria`,
// the title when empty.
Fim imprime(const QString &titulo, const std::function<bool(cPrinter &)> &desenha, std::optional<int> orientacao = {},
            const QString &legendaAuditoria = {});

// The page head: the company's listing header between 10 and 190 mm from line 1, the caption at
// its line h (Times New Roman 12), a rule at h + 2, the column titles at h + 7 (10 bold) on a
// rule; the line of the first row, h + 12.
int cabecalho(cPrinter &prt, const QString &titulo, const QList<std::pair<int, QString>> &colunas);

// Before a row at `linha`: at or past the page-break line, the footer, a new page and the head
// again; the row's line.
int quebra(cPrinter &prt, int linha, const std::function<int()> &cabecalhoDaPagina);

} // namespace Listagem
