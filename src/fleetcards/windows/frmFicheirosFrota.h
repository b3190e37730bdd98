#pragma once
// "Histórico de Ficheiros Frota": the imported card files by situation, a file's content opened
// over it (frmFicheirosFrotaMANUT) and the delete of a file with all its lines.
#include "common/JanelaBase.h"

#include <QWidget>

class CListViewManager;
class ListView;
class QToolButton;
class SelOpta;

class frmFicheirosFrota : public QWidget {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmFicheirosFrota");
    static inline const QString Lista = QStringLiteral("T:Todas as Situações;N:Apenas Ficheiros Não Integrados;I:Apenas Ficheiros Integrados;");
    explicit frmFicheirosFrota(QWidget *parent = nullptr);
    ~frmFicheirosFrota() override;

    // Reloads the list for the chosen situation ("&Refresh").
    void Refresh();
    CListViewManager *gestor() const { return m_gestor; }

    SelOpta *eselEstado = nullptr;
    ListView *lvwTabela = nullptr;
    QToolButton *cmdAbrirConteudo = nullptr;
    QToolButton *cmdEliminarFicheiro = nullptr;
    QToolButton *cmdRefresh = nullptr;
    QToolButton *cmdFechar = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void abreConteudo();
    void eliminaFicheiro();

    JanelaBase m_janela;
    CListViewManager *m_gestor = nullptr;
};
