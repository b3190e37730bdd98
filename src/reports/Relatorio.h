#pragma once
// The one run of every printout. A report is a description (what it is called, where its rows
// are read, how it is printed and recorded) and a builder (a reader that takes its rows whole and
// a drawing of them). The run does the rest, in this order, for every report:
//
//   1. the window's guard: a second request while this one runs is refused and does nothing;
//   2. the rows, read whole in one snapshot, and every figure the drawing prints made and checked
//      from them (an error ends the run with its box: nothing shown, no audit line); none to
//      print: "Não Existem Registos para Imprimir !" where asked;
//   3. the destination question "Para Onde Pretende Tirar a Listagem ?" (Cancelar ends it);
//   4. the document started with its orientation ("Erro de Impressora!" when it cannot be:
//      nothing shown, no audit line) and its page-break line;
//   5. the drawing (a cancel in the progress window keeps the pages drawn so far), the preview
//      or the paper, and the audit line (a failed write is shown).
//
//     Relatorio::Descricao d{.titulo = windowTitle(), .janela = *this};
//     Relatorio::corre<QList<Linha>>(d, [&](DbConnection &cn) { return leLinhas(cn, filtros); },
//                                    [&](cPrinter &prt, const QList<Linha> &l) { return desenha(prt, l); });
#include "core/Messages.h"
#include "core/Result.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

class cPrinter;
class DbConnection;
class QObject;

namespace Relatorio {

inline const QString TextoSemRegistos = QStringLiteral("Não Existem Registos para Imprimir !");
inline const QString TextoPergunta = QStringLiteral("Para Onde Pretende Tirar a Listagem ?");
inline const QString TextoErroImpressora = QStringLiteral("Erro de Impressora!");

// Where the rows are read.
enum class Base {
    Empresa, // the open company's database
    Config,  // the configuration database
    Nenhuma  // the reader needs no connection of the run's (rows the window already holds)
};

// How the rows are read: in one transaction.
enum class Leitura {
    SoLeitura,    // one snapshot (REPEATABLE READ, READ ONLY): a long report never mixes two states of the data
    ComPreparacao // READ COMMITTED, READ WRITE: the work rows the reader prepares under a lock it waits for, then reads
};

enum class Destino {
    Perguntar, // "&Ecrã" or "&Impressora", with Cancelar
    Ecra,      // the preview, not asked
    Impressora // the paper, not asked
};

struct Descricao {
    QString titulo;                  // the document's title (the window's caption)
    // The window that started the run, held for its whole length: every description names it.
    std::reference_wrapper<QObject> janela;
    Base base = Base::Empresa;
    // How a failed read is shown (the form the report's window has always used).
    Msg::Forma formaErro = Msg::Forma::NumeroLinha;
    Leitura leitura = Leitura::SoLeitura;
    Destino destino = Destino::Perguntar;
    // A report that asks for its destination in words of its own: 1 the screen, 2 the printer,
    // anything else ends the run. Empty: the question above.
    std::function<int()> perguntaDestino{};
    std::optional<int> orientacao{}; // 0 portrait, 1 landscape; none: the printer's own
    int saltoAntesDoFim = 15;        // the page-break line, this many mm above the page's foot
    // Told when the reader finds nothing to print; empty: the report prints all the same.
    QString semRegistos = TextoSemRegistos;
    QString tituloSemRegistos{};
    bool semRegistosInformacao = false; // an information box rather than a warning
    // The audit line of a printed report: module "G", action "P", the caption (the title when
    // empty), an empty record text, no movement date, value 0.
    bool audita = true;
    QString legendaAuditoria{};
    QString registoAuditoria{};
};

enum class Fim {
    EmCurso,       // the window already runs a report: nothing done
    SemLigacao,    // the database did not open: its opener's box has told it
    ErroLeitura,   // the rows could not be read: the error shown
    NadaAImprimir, // nothing to print
    Cancelado,     // no destination chosen
    FalhouInicio,  // the document could not start: "Erro de Impressora!"
    Interrompido,  // cancelled while drawing: the pages drawn so far shown, audit line written
    Impresso       // drawn whole, shown, audit line written
};

// What the reader found.
enum class Lido { Nada, Registos };
// How the drawing ended: whole, or cancelled by the user in the progress window.
enum class Desenhado { Inteiro, Interrompido };
inline Desenhado desenhado(bool inteiro) { return inteiro ? Desenhado::Inteiro : Desenhado::Interrompido; }

// The reader: the rows read whole, on the run's connection inside its snapshot, with every total,
// difference and average the drawing prints made once and checked, so that one no amount holds is
// told before the destination question and the drawing computes nothing that can fail.
using Leitor = std::function<Result<Lido>(DbConnection &)>;
// The drawing. An error is shown by the run, which then ends the document as a cancel does.
using Desenho = std::function<Result<Desenhado>(cPrinter &)>;

Fim corre(const Descricao &d, const Leitor &le, const Desenho &desenha);

// A drawing that cannot fail.
inline Desenho desenhoSimples(std::function<bool(cPrinter &)> f)
{
    return [f = std::move(f)](cPrinter &prt) -> Result<Desenhado> { return desenhado(f(prt)); };
}

// The typed form: `le` returns the rows, `vazio` tells whether there is nothing to print (their
// isEmpty() by default), `desenha` draws them.
template <class Linhas, class Le, class Desenha>
Fim corre(const Descricao &d, Le &&le, Desenha &&desenha, std::function<bool(const Linhas &)> vazio = {})
{
    std::optional<Linhas> linhas;
    return corre(
        d,
        [&](DbConnection &cn) -> Result<Lido> {
            Result<Linhas> r = le(cn);
            if (!r) return r.error();
            linhas = std::move(*r);
            bool nada = false;
            if (vazio) nada = vazio(*linhas);
            else if constexpr (requires { linhas->empty(); }) nada = linhas->empty();
            return nada ? Lido::Nada : Lido::Registos;
        },
        [&](cPrinter &prt) -> Result<Desenhado> {
            using R = decltype(desenha(prt, *linhas));
            if constexpr (std::is_same_v<R, bool>) return desenhado(desenha(prt, *linhas));
            else if constexpr (std::is_void_v<R>) {
                desenha(prt, *linhas);
                return Desenhado::Inteiro;
            } else return desenha(prt, *linhas);
        });
}


} // namespace Relatorio
