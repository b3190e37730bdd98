#pragma once
// The browse window of a master table: the table's rows in code order, with add, alter and view
// through the table's record editor, the filter, a reload, the delete of the selected rows and
// close. The table's description names it (frmTabMarcas, ...) and gives its texts; it is a child
// of the main window, one per table.
#include "common/JanelaBase.h"
#include "common/lookups/cPesquisa.h"

#include <QWidget>

class CListViewManager;
class DbConnection;
class ListView;
class QFrame;
class QToolButton;
class frmTabelaIns;

namespace Tabelas {
struct Descricao;
}

class frmTabela : public QWidget {
    Q_OBJECT
public:
    explicit frmTabela(const Tabelas::Descricao &d, QWidget *parent = nullptr);
    ~frmTabela() override;

    // Registers the browse window of every description under its name, a child of the main window
    // at its area's top left corner.
    static void registaJanelas();

    const Tabelas::Descricao &descricao() const { return m_d; }
    CListViewManager *gestor() const { return m_gestor; }
    cPesquisa &filtro() { return m_filtro; }
    // The editor this window opened that is still open, or null.
    frmTabelaIns *editor() const;

    QFrame *fraList = nullptr;
    ListView *lvwTabela = nullptr;
    QToolButton *cmdAdicionar = nullptr;
    QToolButton *cmdAlterar = nullptr;
    QToolButton *cmdVer = nullptr;
    QToolButton *cmdPesquisar = nullptr;
    QToolButton *cmdRefresh = nullptr;
    QToolButton *cmdEliminar = nullptr;
    QToolButton *cmdFechar = nullptr;

private:
    void carrega(DbConnection &cn);
    void abreEditor(const QString &modo);
    void refresh();
    void elimina();

    const Tabelas::Descricao &m_d;
    JanelaBase m_janela;
    CListViewManager *m_gestor = nullptr;
    cPesquisa m_filtro;
};
