#pragma once
// A master table as its windows know it: one description per table makes the one browse window
// and the one record editor that table's windows. Nothing in it changes at run time.
#include <QList>
#include <QString>

class CListViewManager;
class QWidget;

namespace Tabelas {

struct Descricao;
// Opens a table's own record editor over its browse window `pai`, as frmTabelaIns::ShowIns does.
using AbreEditor = void (*)(QWidget *pai, CListViewManager *lista, QString &modo, qint64 numRegisto, const Descricao &d);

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

struct Descricao {
    QString tabela;               // also the key of the next code and of the delete
    bool configuracao = false;    // the configuration database instead of the open company's
    QString janela, legenda;      // browse window: name (access keys) and caption
    QString editor, legendaEditor; // record editor: name and design caption
    QString menu;                 // the main menu's entry that opens the browse window
    QList<ColunaLista> colunas;
    QList<CampoFiltro> filtro;
    int larguraCodigo = 5;
    QString preenchimento = QStringLiteral("0");
    int larguraDescricao = 50;
    QString mensagemDuplicado;    // a new row's code exists already
    QString legendaAuditoria;     // the form caption of the audit entries of saves
    QString chaveGuarda;          // the delete guard's key (Referencias)
    QString listagem, legendaListagem; // the table's printed listing: window and caption
    AbreEditor editorProprio = nullptr; // a record editor of its own (the suppliers); null: frmTabelaIns

    // The list's base query: every column of the table.
    QString primeiraConsulta() const { return QStringLiteral("Select * from ") + tabela; }
};

// The four columns and two filter fields every plain table shows.
QList<ColunaLista> colunasPadrao();
QList<CampoFiltro> filtroPadrao();

// Every master table described here: the plain ones in the main menu's order, then those whose
// record editor is their own.
const QList<Descricao> &descricoes();
// The description whose browse or editor window is `janela` (any case); null for none.
const Descricao *procura(const QString &janela);

} // namespace Tabelas
