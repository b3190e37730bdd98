#pragma once
// The suppliers' codes of one part ("Equivalências para Importação de Ficheiros Frota"), modal
// over the parts' browse window, and the dialog that adds or alters one of them ("Manutenção de
// Equivalências"). Their data buttons ask their keys; nothing is written to the audit log.
#include "common/JanelaBase.h"

#include <QDialog>

class CListViewManager;
class ListView;
class QLabel;
class QLineEdit;
class QToolButton;

class frmTabPecasEquivalenciasIns : public QDialog {
    Q_OBJECT
public:
    // `altera`: mode "A" on the row of `fornecedor` (the supplier cannot change); else a new one.
    frmTabPecasEquivalenciasIns(const QString &peca, bool altera, const QString &fornecedor = {},
                                const QString &equivalencia = {}, QWidget *parent = nullptr);

    QLineEdit *txtFornecedor = nullptr;
    QToolButton *cmdFornecedor = nullptr;
    QLabel *lblFornecedor = nullptr;
    QLineEdit *txtEquivalencia = nullptr;
    QToolButton *cmdGravar = nullptr;
    QToolButton *cmdFechar = nullptr;

private:
    void grava();

    JanelaBase m_janela;
    QString m_peca;
};

class frmTabPecasEquivalencias : public QDialog {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabPecasEquivalencias");
    explicit frmTabPecasEquivalencias(QWidget *parent = nullptr);
    ~frmTabPecasEquivalencias() override;

    // Shows the codes of `peca` modally over `pai`; returns when the window closes. Asked again
    // while it is open (an empty code: its own part), it only refills the list.
    static void Carregar(const QString &peca, QWidget *pai = nullptr);
    // The window that Carregar shows, while it is open.
    static frmTabPecasEquivalencias *aberta();

    // Refills the list from the database; a failure is shown and the list stays empty.
    void carrega();
    const QString &peca() const { return m_peca; }
    void definePeca(const QString &peca) { m_peca = peca; }
    CListViewManager *gestor() const { return m_gestor; }

    ListView *lvwEquivalencias = nullptr;
    QToolButton *cmdAdicionar = nullptr;
    QToolButton *cmdAlterar = nullptr;
    QToolButton *cmdEliminar = nullptr;
    QToolButton *cmdFechar = nullptr;

private:
    void abreDialogo(bool altera);
    void elimina();

    JanelaBase m_janela;
    CListViewManager *m_gestor = nullptr;
    QString m_peca;
};
