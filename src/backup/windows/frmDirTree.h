#pragma once
// "Directórios do Servidor": a folder of the machine where the backups are written and read,
// browsed through the directory source (backup/Directorios.h): the drives with their free
// megabytes, each drive's first-level folders, deeper ones when a folder is selected.
#include "common/JanelaBase.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class frmDirTree : public QDialog {
    Q_OBJECT
public:
    explicit frmDirTree(QWidget *parent = nullptr);

    // The folder chosen with "/" at its end; Cancelar gives `pastaActual` back while a node is
    // selected and "" while none is; the close box gives "".
    static QString ShowDirTree(const QString &servidor, const QString &pastaActual);
    // The picker for a folder box of the context's server: a folder chosen replaces the box's text.
    static void escolhePara(QLineEdit *caixa);
    // Tests stand in for the picker (server, current folder) -> result.
    static inline std::function<QString(const QString &, const QString &)> substituto;

    QTreeWidget *tvwTree;
    QStatusBar *StatusBar1;
    QPushButton *cmdOK, *cmdCancel;

    // The node whose key is `chave`, case ignored; null for none.
    QTreeWidgetItem *ProcuraNo(const QString &chave) const;
    static QString chave(const QTreeWidgetItem *no);
    // The node selected; null for none.
    QTreeWidgetItem *seleccionado() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void CarregaUnidades(const QString &servidor);
    void SeleccionaCaminho(const QString &pasta);
    bool ExistePasta(const QString &pasta);
    void selecciona(QTreeWidgetItem *no);
    void lista(QTreeWidgetItem *no);
    void MostraCaminho();
    void ok();

    QTreeWidgetItem *m_raiz = nullptr;
    bool m_escolhido = false;
    JanelaBase m_janela{this, QStringLiteral("frmDirTree")};
};
