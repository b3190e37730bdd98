#pragma once
// "Acessos ao Programa do Utilizador ( login )": one login's rights in one company as a tree of
// check boxes (the program, its windows, their buttons); a tick allows, a cleared box refuses.
// Saving writes every node's tick in one transaction, the audit line after the commit.
#include "common/JanelaBase.h"

#include <QDialog>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmAcessos : public QDialog {
    Q_OBJECT
public:
    explicit frmAcessos(QWidget *parent = nullptr);

    // Opens the editor for the login in the company, modally; true when it was shown.
    static bool ShowForm(const QString &login, const QString &empresa, QWidget *parent = nullptr);
    // Names the login and company, sets the caption and builds the tree (what ShowForm does before it shows).
    bool prepara(const QString &login, const QString &empresa);
    // Builds the tree from the database; false (the tree as it was) when nothing could be read.
    bool LoadAcessos();

    // Node data: the row's key and its NumRegisto.
    static constexpr int PapelChave = Qt::UserRole;
    static constexpr int PapelRegisto = Qt::UserRole + 1;

    QTreeWidget *TreeView1 = nullptr;
    QPushButton *cmdGravar = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QPushButton *cmdProcurar = nullptr;
    QMenuBar *barra = nullptr;
    QMenu *mnuMenu = nullptr;
    QAction *actop = nullptr, *ligto = nullptr, *desligto = nullptr, *LigaDesliga = nullptr, *LigaDesligatodos = nullptr,
            *expandir = nullptr, *fechaexp = nullptr;

    void Gravar();
    void ActualizarOpcoes();
    void Procurar();

private:
    QList<QTreeWidgetItem *> nos() const;
    void marcaTodos(bool ligado);
    void inverteTodos();
    void inverteItemESubitems();
    JanelaBase m_janela;
    QString m_login, m_empresa;
};
