#pragma once
// "Fichas Individuais de Viaturas": the choice window of the individual vehicle sheet. Ten code
// filters, the order, the history dates, the 24 options and the print type; "&Imprimir" hands
// what it holds (a FichasViaturas::Pedido) to the compact or the itemised layout.
#include "common/JanelaBase.h"
#include "reports/Historico.h"
#include "vehiclesheet/Ficha.h"

#include <QWidget>
#include <array>

class Edatas;
class ListView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmImpFichasViaturas : public QWidget {
    Q_OBJECT
public:
    explicit frmImpFichasViaturas(QWidget *parent = nullptr);

    // The window under its name, an MDI child at the area's top left.
    static void registaJanela();

    // What the print reads.
    FichasViaturas::Pedido pedido() const;

    QRadioButton *optOrderMatricula, *optOrderCodigo, *optOrderDescricao;
    std::array<QLineEdit *, Historico::NumFiltros> codigos{};
    std::array<QPushButton *, Historico::NumFiltros> botoes{};
    std::array<QLabel *, Historico::NumFiltros> descricoes{};
    Edatas *edatDataInicial, *edatDataFinal;
    ListView *lvwImprimir;
    QGroupBox *Frame1;
    QRadioButton *optPaisagem, *optRetrato;
    QCheckBox *chkObsDiscri, *chkPreImpresso;
    QToolButton *cmdImprimir = nullptr, *cmdFechar = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void tipoDeImpressao();

    JanelaBase m_janela;
};
