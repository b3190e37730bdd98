#pragma once
// "Informações WMarvolen": the program, its version and the provider generation, closed with OK.
#include "common/JanelaBase.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    // "WMarvolen 2000 -  SQL Prov. - " and the generation ("2000" when blank).
    static QString TextoTitulo(const QString &versaoSql);
    // "Versão 4.0.131": each number plain, without leading zeros.
    static QString TextoVersao(int maior, int menor, int revisao);

    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblCR = nullptr;
    QPushButton *cmdOK = nullptr;
    QFrame *Line1_0 = nullptr;
    QFrame *Line1_1 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    JanelaBase m_janela;
};
