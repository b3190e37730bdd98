#pragma once
// The record editor of a master table: code and description of one row, added ("N"), altered
// ("A") or shown ("V") on behalf of the table's browse window, whose list it updates in place.
// The table's description names it (frmTabMarcasIns, ...) and gives its texts.
#include "common/JanelaEditor.h"
#include "masterdata/data/DadosTabelas.h"

#include <QList>
#include <QPointer>

class CListViewManager;
class DbConnection;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Tabelas {
struct Campo;
struct Descricao;
// Opens the table's database (the open company's, or the configuration one) for one action; a
// failure is shown and the answer is false.
bool liga(const Descricao &d, DbConnection &cn);
// The next code of the table into the code box, on an open connection; a failure is shown.
void propoeCodigo(const Descricao &d, QLineEdit *caixa, DbConnection &cn);
// The "&P" button: the same on a connection of its own, then the focus in the box.
void proximoCodigo(const Descricao &d, QLineEdit *caixa);
}

class frmTabelaIns : public JanelaEditor {
    Q_OBJECT
public:
    // `lista`, when given, is the browse window's list manager: a save adds or rewrites its row.
    frmTabelaIns(const Tabelas::Descricao &d, CListViewManager *lista, QWidget *parent = nullptr);
    ~frmTabelaIns() override;

    // The Part's entry: closes an editor of the same table still open, locks `pai` and shows the
    // editor over it, modeless. Returns at once.
    static frmTabelaIns *ShowIns(QWidget *pai, CListViewManager *lista, const QString &modo, qint64 numRegisto,
                                 const Tabelas::Descricao &d);

    const Tabelas::Descricao &descricao() const { return m_d; }
    // The control of a further field, by its column (any case); null for none.
    QWidget *campo(const QString &coluna) const;
    // The description label of a code field, by its column.
    QLabel *rotuloDe(const QString &coluna) const;

    QLabel *lblCodigo = nullptr;
    QLabel *lblDescricao = nullptr;
    QLineEdit *txtCodigo = nullptr;
    QToolButton *cmdProximoCodigo = nullptr;
    QLineEdit *txtDescricao = nullptr;
    QToolButton *cmdGravar = nullptr;
    QToolButton *cmdCancelar = nullptr;

protected:
    Status prepara() override;
    Status grava() override;
    void novoRegisto() override;

    // For an editor of its own: what it reads after the row (nullopt in mode "N"), and what it
    // writes inside the save's Transacao once the row is written.
    virtual Status preparaMais(DbConnection &, const std::optional<Tabelas::Registo> &) { return {}; }
    virtual Tabelas::DentroDaGravacao gravaMais() { return {}; }
    // The first free top, in twips, under the fields; the buttons go below `topo` and the window
    // takes its height from them.
    int topoLivre() const { return m_topoLivre; }
    void colocaBotoes(int topo);

private:
    void proximoCodigo();
    // The next code into the code box on an open connection; a failure is shown.
    void propoe(DbConnection &cn);
    void actualizaLista(DbConnection &cn, Tabelas::Modo modo);

    void criaCampos();
    void mostraCampos(DbConnection &cn, const Tabelas::Registo &r);
    Status leDescricoes(DbConnection &cn);
    Linha leCampos() const;

    struct Controlo {
        const Tabelas::Campo *campo = nullptr;
        QWidget *caixa = nullptr;
        QLabel *descricao = nullptr; // a code field's
    };
    static bool campoVazio(const Controlo &c);
    const Tabelas::Descricao &m_d;
    QPointer<CListViewManager> m_lista;
    QList<Controlo> m_controlos;
    QList<QWidget *> m_botoesPequenos;
    int m_topoLivre = 960;
};
