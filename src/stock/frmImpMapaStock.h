#pragma once
// The order-point map ("Mapa de Pontos de Encomenda", frmImpPontoEncomenda), the inventory map
// ("Mapa de Inventário", frmImpInventario) and the in-and-out statement ("Mapa de Entradas e Saídas
// de Peças", frmImpExtracto): one filter window, the inventory with its storage place and check
// boxes, the statement with its supplier and period, printing to the preview or the printer
// (MapasStock and ExtractoPecas draw them).
#include "common/JanelaBase.h"
#include "stock/data/MapasStock.h"

#include <QWidget>

class Edatas;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmImpMapaStock : public QWidget {
    Q_OBJECT
public:
    enum class Mapa { PontoEncomenda, Inventario, Extracto };
    explicit frmImpMapaStock(Mapa mapa, QWidget *parent = nullptr);

    static void registaJanelas();
    static QString nome(Mapa mapa);

    // The filters as the controls hold them.
    MapasStock::Filtro filtro() const;

    QRadioButton *optOrderCodigo = nullptr, *optOrderDescricao = nullptr;
    QLineEdit *txtPeca = nullptr, *txtMarca = nullptr, *txtModelo = nullptr;
    QPushButton *cmdPeca = nullptr, *cmdMarca = nullptr, *cmdModelo = nullptr;
    QLabel *lblPeca = nullptr, *lblMarca = nullptr, *lblModelo = nullptr;
    QLineEdit *txtArmazem = nullptr, *txtCacifo = nullptr, *txtPrateleira = nullptr; // inventory
    QCheckBox *chkApenasComExistencia = nullptr, *chkIncluirServicos = nullptr;       // inventory
    QLineEdit *txtFornecedor = nullptr;                                                // statement
    QPushButton *cmdFornecedor = nullptr;
    QLabel *lblFornecedor = nullptr;
    Edatas *edatDataInicial = nullptr, *edatDataFinal = nullptr;
    QToolButton *cmdImprimir = nullptr, *cmdFechar = nullptr;

private:
    void imprime();
    void imprimeExtracto();
    void negrito();

    Mapa m_mapa;
    JanelaBase m_janela;
};
