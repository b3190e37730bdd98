#pragma once
// A master table as its windows and its data functions know it: one description per table makes
// the one browse window and the one record editor that table's windows, and tells the data
// functions its widths and fields. Nothing in it changes at run time. The window types are only
// named here: the data side carries a description without linking a window.
#include "core/PesquisaCodigo.h"
#include "core/Result.h"
#include "db/Condicao.h"
#include "db/Linha.h"
#include "reports/Listagens.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class CListViewManager;
class frmTabela;
class frmTabelaIns;
class DbConnection;

namespace Tabelas {

struct Descricao;
// Opens a record editor of its own, not of the family (suppliers), over its browse window `pai`,
// where frmTabelaIns::ShowIns would open the family's.
using AbreEditor = void (*)(QWidget *pai, CListViewManager *lista, const QString &modo, qint64 numRegisto, const Descricao &d);

// A column of the browse list: caption, width in twips, alignment (0 left, 1 right, 2 centre),
// display format of the list manager (0 text, 1 number) with its decimals, and the field.
struct ColunaLista {
    QString legenda;
    int largura = 0;
    int alinhamento = 0;
    int tipo = 0;
    int decimais = 0;
    QString campo;
};

// A field offered by the browse filter (kind text, size 0, not zero-filled, no option list).
struct CampoFiltro {
    QString legenda;
    QString campo;
};

// A further field of a table's editor, under the description, in tab order.
enum class TipoCampo {
    Texto,    // one line, `limite` characters at most (0: no limit)
    Notas,    // several lines; Enter moves on, Ctrl+Enter breaks the line
    Montante, // an amount with `decimais` places; Null reads 0
    SimNao,   // a check box stored "S" / "N" (exactly "S" reads checked)
    Codigo,   // a code with its "..." button, its label and its lookup
    Marca01,  // a check box stored 1 / 0 (smallint; 1 reads checked)
    Opcoes    // an option input over `lista` ("C:Consumível;P:Peça;"); a key not in it reads the first
};

struct Campo {
    TipoCampo tipo = TipoCampo::Texto;
    QString coluna;         // the table's column
    QString nome;           // the control's name (txtMorada, evalPreco, chkCiclica)
    QString legenda;        // the label's caption (a check box: its own)
    QString dica;           // tooltip of the label (and of the box)
    int largura = 0;        // the box in twips (0: as wide as the description)
    int altura = 0;         // 0: one line
    int limite = 0;
    int decimais = 0;               // Montante: -1 the company's price decimals
    bool mantemAoContinuar = false; // continue-adding keeps it (else it starts again empty, 0)
    bool selecciona = true;         // selects its whole text when it gets the focus
    // Codigo: the lookup, and what a quiet read of a stored code needs (its table, condition).
    PesquisaCodigo pesquisa;
    QString tabelaPesquisa;
    DadosPesquisa::Condicao condicao;
    QString lista;           // Opcoes: the option list
    bool obrigatorio = false; // a save with it blank only moves the focus there
    // A place of its own in twips (0: the next row of the column): the box's left and top, and
    // its label's left and width.
    int x = 0, y = 0, xLegenda = 0, larguraLegenda = 0;
};

struct Descricao;
// A table whose editor is one of its own (establishments): made over the browse window's list.
using FabricaEditor = std::function<frmTabelaIns *(const Descricao &, CListViewManager *, QWidget *)>;

// The listing window of the people's tables (drivers, establishments, categories): wider buttons.
inline constexpr Listagens::Forma ListagemBotoesLargos{.xImprimir = 2160, .xFechar = 3480, .larguraBotao = 1215};

struct Descricao {
    QString tabela;               // also the key of the next code and of the delete
    bool configuracao = false;    // the configuration database instead of the open company's
    QString janela, legenda;      // browse window: name (access keys) and caption
    QString editor, legendaEditor; // record editor: name and design caption
    QString menu;                 // the main menu's entry that opens the browse window
    QList<ColunaLista> colunas;
    QList<CampoFiltro> filtro;
    int larguraCodigo = 5;
    int larguraCaixaCodigo = 735; // the code box in twips ("&P" beside it)
    QString preenchimento = QStringLiteral("0");
    int larguraDescricao = 50;
    QString mensagemDuplicado;    // a new row's code exists already
    QString legendaAuditoria;     // the form caption of the audit entries of saves
    QString chaveGuarda;          // the delete guard's key (Referencias)
    QString listagem, legendaListagem; // the table's printed listing: window and caption
    Listagens::Forma formaListagem;    // and what sets it apart from the plain listing
    QList<Campo> campos;          // the editor's further fields
    // The editor's layout in twips: client width, where the boxes start, the description's width.
    int larguraJanela = 7350;
    int xCaixas = 1080;
    int larguraCaixaDescricao = 6135;
    FabricaEditor editorProprio;  // a subclass of the family's editor (establishments); empty: the family's
    AbreEditor abreEditor = nullptr; // an editor of its own in place of the family's (suppliers)
    // What the browse window's delete removes with a row, in the row's transaction and only when
    // the row went (a driver's occurrences); a failure keeps the row as well.
    std::function<Status(DbConnection &cn, const QString &codigo)> eliminaDependentes;
    // A table every company shares (the currencies) is written through the server's functions,
    // which hold no lock a session could keep: the row written (its number and code as stored;
    // nullopt when the row is gone), and the delete (Nao when the row was gone).
    struct Gravada {
        qint64 numRegisto = 0;
        QString codigo;
    };
    std::function<Result<std::optional<Gravada>>(DbConnection &cn, qint64 numRegisto, const Linha &linha)> gravaNoServidor;
    std::function<Result<Resposta>(DbConnection &cn, qint64 numRegisto)> eliminaNoServidor;
    // The list field whose text follows the code in the delete's question and audit text.
    QString campoTexto = QStringLiteral("Descricao");
    // A base query of its own (joins; ends in a blank), the column naming a row in it and the
    // list's order; the plain tables list every column of the table by code.
    QString consulta;
    QString chaveLista = QStringLiteral("NumRegisto");
    QString ordem = QStringLiteral(" Order By Codigo");
    // A code filled otherwise than to the width with `preenchimento` (the parts' company setting).
    std::function<QString(const QString &)> preencheCodigo;
    // What the browse window adds to itself once built (a button of the table's own).
    std::function<void(frmTabela &)> preparaJanela;

    // The list's base query: every column of the table the company's role may read (a driver's
    // password hash is none), unless it has one of its own.
    QString primeiraConsulta() const;
};

// The four columns and two filter fields every plain table shows.
QList<ColunaLista> colunasPadrao();
QList<CampoFiltro> filtroPadrao();

} // namespace Tabelas
