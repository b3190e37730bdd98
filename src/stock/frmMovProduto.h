#pragma once
// The stock movements browse ("Movimentos de Consumíveis/Peças/Acessórios/..."): the journal of
// the company's last days (ParamGeral.DataRegistosEntrada), the filter, the movement editor in
// its three modes and the delete. A movement another module posted (ChaveLiga) is only viewed here.
#include "common/JanelaBase.h"
#include "common/lookups/cPesquisa.h"

#include <QWidget>

class CListViewManager;
class DbConnection;
class ListView;
class QFrame;
class QToolButton;

class frmMovProduto : public QWidget {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmMovProduto");
    explicit frmMovProduto(QWidget *parent = nullptr);
    ~frmMovProduto() override;

    static void registaJanelas();

    CListViewManager *gestor() const { return m_gestor; }
    cPesquisa &filtro() { return m_filtro; }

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
    void refresh();
    void altera();
    void ver();
    void elimina();
    qint64 seleccionado() const;

    JanelaBase m_janela;
    CListViewManager *m_gestor = nullptr;
    cPesquisa m_filtro;
};
