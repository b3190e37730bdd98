#pragma once
// The order-point map ("Mapa de Pontos de Encomenda", frmImpPontoEncomenda) and the inventory map
// ("Mapa de Inventário", frmImpInventario): one filter window, the inventory with its storage
// place and check boxes, printing to the preview or the printer (MapasStock draws them).
#include "common/JanelaBase.h"
#include "stock/MapasStock.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmImpMapaStock : public QWidget {
    Q_OBJECT
public:
    enum class Mapa { PontoEncomenda, Inventario };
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
    QToolButton *cmdImprimir = nullptr, *cmdFechar = nullptr;

private:
    void imprime();
    void negrito();

    Mapa m_mapa;
    JanelaBase m_janela;
};
