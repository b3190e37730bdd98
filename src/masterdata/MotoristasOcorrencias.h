#pragma once
// "Ocorrências do Condutor": the modal dialog that enters one occurrence of a driver or changes
// the selected one, in the driver record's list only (the record's save writes the list).
#include "common/JanelaBase.h"

#include <QDialog>

class Edatas;
class ListView;
class QLineEdit;
class QToolButton;

class frmTabCondutoresInsOcoreencias : public QDialog {
    Q_OBJECT
public:
    explicit frmTabCondutoresInsOcoreencias(QWidget *parent = nullptr);

    // "N" adds a row to `lista`; any other action rewrites its selected row (nothing without
    // one). Only "&Gravar" with a date and a text changes the list: "&Cancelar", Esc and the
    // close box leave it as it was. A row's text is the date as shown, its first sub-item the
    // text, its hidden third cell the date as stored ("yyyy-mm-dd").
    static void AbrirRegisto(ListView *lista, const QString &accao, QWidget *pai = nullptr);

    Edatas *edatData = nullptr;
    QLineEdit *txtOcorrencia = nullptr;
    QToolButton *cmdGravar = nullptr;
    QToolButton *cmdCancelar = nullptr;

private:
    void grava();

    JanelaBase m_janela;
};
