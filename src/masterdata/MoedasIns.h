#pragma once
// The currency record (frmTabCambiosIns): one row of Cambios of the configuration database, with
// its abbreviation, symbol, unit names and the two rates.
#include "common/JanelaEditor.h"

#include <QPointer>

class CListViewManager;
class DbConnection;
class Decimal;
class Edatas;
class QLineEdit;
class QToolButton;

class frmTabCambiosIns : public JanelaEditor {
    Q_OBJECT
public:
    explicit frmTabCambiosIns(CListViewManager *lista, QWidget *parent = nullptr);

    static frmTabCambiosIns *ShowIns(QWidget *pai, CListViewManager *lista, const QString &modo, qint64 numRegisto);

    QLineEdit *txtCodigo, *txtAbreviatura, *txtSimbolo, *txtUnidadeSing, *txtSubMultiploSing, *txtUnidadePlur, *txtSubMultiploPlur;
    Decimal *deciValor, *deciValor1;
    Edatas *edatActualiza;
    QToolButton *cmdUltimo, *cmdGravar, *cmdCancelar;

protected:
    Status prepara() override;
    Status grava() override;
    void novoRegisto() override;

private:
    void propoe(DbConnection &cn);

    QPointer<CListViewManager> m_lista;
};
