#pragma once
// "Procurar": finds a text in the document of a preview over a range of pages, shows each hit
// in turn, scrolls it into view and, when asked, frames it in red on its page for good.
#include "common/JanelaBase.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WVSPrint;

class WVSFind : public QDialog {
    Q_OBJECT
public:
    explicit WVSFind(WVSPrint &preview);

    // Shows the dialog modally over `preview` for pages `primeira` to `ultima`.
    static void ShowProcurar(WVSPrint &preview, int primeira, int ultima);

    // One press of "&Procurar".
    void Procurar();

    QLabel *Label1, *Label2, *Label3;
    QLineEdit *txtTexto, *txtPagIni, *txtPagFim;
    QCheckBox *chkDifMn, *chkMarca;
    QPushButton *cmdProcurar, *cmdCancelar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    JanelaBase m_janela{this, QStringLiteral("WVSFind")};
    WVSPrint &m_preview;
    double m_posicao = 0; // twips: the next hit starts at or below it
    int m_ultimaPagina = 1;
};
