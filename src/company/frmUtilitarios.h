#pragma once
// "Utilitários Diversos": two repairs of the open company's vehicle data, each behind its own
// access key: the stock exits that fuel fills are missing (one exit and its audit line at a
// time, a pause after each that keeps the program painting, stoppable between fills), and the
// renumbering of the drivers' and responsibles' order of every vehicle.
#include "common/JanelaBase.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class frmProcessando;

class frmUtilitarios : public QDialog {
    Q_OBJECT
public:
    explicit frmUtilitarios(QWidget *parent = nullptr);
    ~frmUtilitarios() override;
    static void registaJanela();

    QPushButton *cmdAcertaAbastecimentos_MovProduto, *cmdAcertaOrdemRespCond, *cmdFechar;
    QProgressBar *prgBarra;

    // The handlers, as the buttons run them (after their keys).
    void AcertaAbastecimentos();
    void AcertaOrdem();

    // The pause after each exit posted (one second); tests shorten it.
    static void definePausa(int milissegundos);

private:
    // The company connection, or its message and the window closed.
    bool liga(DbConnection &cn);
    void terminaProgresso();

    JanelaBase m_janela{this, QStringLiteral("frmUtilitarios")};
    frmProcessando *m_progresso = nullptr;
    bool m_ocupado = false;
};
