#pragma once
// "Manutenção de Utilizadores": the program's accounts, to add, alter or delete. Deleting removes
// the account, its companies, its access rights and its server login in one transaction.
#include "common/JanelaBase.h"

#include <QDialog>
#include <functional>

class ListView;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;

class frmUtilizadores : public QDialog {
    Q_OBJECT
public:
    explicit frmUtilizadores(QWidget *parent = nullptr);

    // Shows the list modally.
    static void mostra(QWidget *parent = nullptr);

    ListView *lvwUtilizadores = nullptr;
    QPushButton *cmdAdicionar = nullptr;
    QPushButton *cmdAlterar = nullptr;
    QPushButton *cmdEliminar = nullptr;
    QPushButton *cmdFechar = nullptr;
    QStatusBar *staBar = nullptr;
    QLabel *painel1 = nullptr;
    QLabel *painel2 = nullptr;
    QMenu *mnuOpcoes = nullptr;

    // Reads the list again; false when it could not be read (told, the list left empty).
    bool carrega();
    void Adicionar();
    void Alterar();
    void Eliminar();

    // Opens the user editor (tests put their own in its place; an empty one puts the real one back).
    using Editor = std::function<void(const QString &login, qint16 alterar, QWidget *parent)>;
    static void defineEditor(Editor editor);

private:
    QString seleccionado() const;
    void actualizaBarra();
    JanelaBase m_janela;
};
