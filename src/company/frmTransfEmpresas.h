#pragma once
// "Importação de Tabelas": whole tables of another company copied into the open company's
// database, each ticked table's rows replaced by the source's (VekDBase::Copia_Tabela, one
// transaction per table). Registered by name; no menu opens it.
#include "common/JanelaBase.h"

#include <QDialog>

class ListView;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

class frmTransfEmpresas : public QDialog {
    Q_OBJECT
public:
    explicit frmTransfEmpresas(QWidget *parent = nullptr);
    static void registaJanela();

    QComboBox *cmbFirmaOrigem;
    ListView *lvwTabelas;
    QPushButton *cmdInverteSelect, *cmdExecutar, *cmdFechar;
    QProgressBar *prgStatus;

    static inline const QString TextoNaoTransferida = QStringLiteral("Não foi possível Transferir a Tabela -> ");

    // The source's code chosen in the list; "" when none.
    QString origem() const;
    // A source chosen: its database must open, then the open company's, whose importable
    // tables fill the list. A failure is shown and the list stays as it was.
    void escolheOrigem();
    // "&Executar" once its gate let it through.
    void Executar();

private:
    void carrega();
    JanelaBase m_janela{this, QStringLiteral("frmTransfEmpresas")};
};
