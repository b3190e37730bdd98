#pragma once
// The find dialogs: WProcura moves a list's selection to the next row whose chosen column holds a
// phrase; frmProcurar moves a tree's selection to the next node whose text holds every term of
// a text joined by "+". Both compare in capitals and find the text anywhere in the entry.
#include "common/JanelaBase.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QGroupBox;
class QLineEdit;
class QPushButton;
class ListView;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Procura {
// Whether `termo` occurs in `texto`, both in capitals; an empty term occurs in any text that is
// not empty.
bool contem(const QString &texto, const QString &termo);
} // namespace Procura

class WProcura : public QDialog {
    Q_OBJECT
public:
    // Shows the shared dialog over the list with one column option per searchable column (at
    // most `intNumColunas`, and no more than the list has). A hit hides the dialog, which the
    // next call shows again as it was; "C&ancelar" and the close box end it.
    static QString ShowWprocura(ListView *lvwLista, int intNumColunas);
    // The shared dialog while it lives.
    static WProcura *instancia();

    // Searches from the 1-based row in the chosen direction; a hit selects the row and hides
    // the dialog.
    bool ProcuraItem(const QString &frase, int inicio);
    void Procurar();
    void Proximo();

    QLineEdit *txtPesq = nullptr;
    QGroupBox *Frame2 = nullptr;
    QList<QRadioButton *> optPesq; // 1-based options at [1..]; [0] is the hidden template
    QRadioButton *optCima = nullptr;
    QRadioButton *optBaixo = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QPushButton *cmdProximo = nullptr;
    QPushButton *cmdProcurar = nullptr;
    int colunaPesquisa() const { return m_coluna; }

private:
    explicit WProcura(QWidget *parent = nullptr);
    void preparaColunas(int n);
    JanelaBase m_janela;
    QPointer<ListView> m_lista;
    int m_coluna = 1;
};

class frmProcurar : public QDialog {
    Q_OBJECT
public:
    // Bound to the access-rights tree. The last text cancelled comes back in the box.
    explicit frmProcurar(QTreeWidget *arvore, QWidget *parent = nullptr);

    void Procurar();
    void ProcProximo();
    // The node found from lngPos on, or the first node after telling the user there is none.
    QTreeWidgetItem *ProcuraNo(const QString &texto);

    // Kept for the whole program, across closings.
    static QString gstrTexto;
    static qint32 lngPos;

    QLineEdit *txtTexto = nullptr;
    QRadioButton *optInicio = nullptr;
    QRadioButton *optApartir = nullptr;
    QPushButton *cmdProcurar = nullptr;
    QPushButton *cmdProcProx = nullptr;
    QPushButton *cmdCancelar = nullptr;

private:
    void encontra();
    QList<QTreeWidgetItem *> nos() const;
    JanelaBase m_janela;
    QPointer<QTreeWidget> m_arvore;
};
