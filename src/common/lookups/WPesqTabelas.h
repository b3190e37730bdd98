#pragma once
// "Pesquisa :": the browse filter's dialog. A field chooser, and under it the one input of the
// chosen field's kind: a text ("Que Contenha" / "Igual a"), a value range, a date range or an
// option. "&Procurar" and "&Cancelar" hide it; so does the close box, as a cancel.
#include "common/JanelaBase.h"

#include <QDialog>

class Edatas;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SelOpta;
class Valor;

class WPesqTabelas : public QDialog {
    Q_OBJECT
public:
    explicit WPesqTabelas(QWidget *parent = nullptr);

    // Centres over ParentForm (or the screen) and shows modally.
    void ShowMe();
    bool Cancel() const { return m_cancel; }
    void setParentForm(QWidget *w) { m_parentForm = w; }

    SelOpta *eselField = nullptr, *eselPesq = nullptr;
    QFrame *fraOpt = nullptr, *fraText = nullptr, *fraData = nullptr, *fraEsel = nullptr, *fraValor = nullptr;
    QRadioButton *optContem = nullptr, *optIgual = nullptr;
    QLineEdit *txtPesq = nullptr;
    Edatas *edatPesqIni = nullptr, *edatPesqFim = nullptr;
    Valor *evalPesqIni = nullptr, *evalPesqFim = nullptr;
    QPushButton *cmdProcurar = nullptr, *cmdCancelar = nullptr;

    // Only the frame of `tipo` shows, under the chooser; the others are disabled and moved away.
    void mostraFrame(QFrame *frame);

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    void fecha(bool cancelado);

    JanelaBase m_janela;
    QWidget *m_parentForm = nullptr;
    bool m_cancel = false;
};
