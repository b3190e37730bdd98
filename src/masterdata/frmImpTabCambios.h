#pragma once
// "Listagem de Câmbios" (frmImpTabCambios): the currencies with both rates, by code or by
// abbreviation, to the preview or the printer.
#include "common/JanelaBase.h"

#include <QWidget>

class QRadioButton;
class QToolButton;

class frmImpTabCambios : public QWidget {
    Q_OBJECT
public:
    explicit frmImpTabCambios(QWidget *parent = nullptr);

    QRadioButton *optOrderCodigo, *optOrderAbreviatura;
    QToolButton *cmdImprimir, *cmdFechar;

private:
    void imprime();

    JanelaBase m_janela;
};
