#pragma once
// "Backups das Empresas:": copies of the configuration database and of every or the ticked
// company databases, each with Administracao::CopiaBaseDados into the folder of Configura.PathBackup.
#include "backup/windows/Evolucao.h"
#include "common/JanelaBase.h"

#include <QDialog>
#include <functional>
#include <memory>

class CListViewManager;
class ListView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmBackMultiple : public QDialog {
    Q_OBJECT
public:
    explicit frmBackMultiple(QWidget *parent = nullptr);
    ~frmBackMultiple() override;

    // Opens modally for the databases named `prefixo` + code; returns when it closes.
    static void ShowBackups(const QString &prefixo);
    // Tests replace the modal show (they work the window and close it).
    static inline std::function<void(frmBackMultiple *)> mostra;

    QRadioButton *optBackTodas, *optBackAlgumas;
    QGroupBox *fraEmpresas, *fraEvolucao;
    ListView *lvwEmpresas;
    QPushButton *cmdInverteSeleccao, *cmdEfectuar, *cmdFechar, *cmdPath;
    QLineEdit *txtPathBackup;
    QLabel *lblEvolucao;
    QProgressBar *pgbEvolucao;

private:
    bool carrega();
    void opcao();
    void efectuar();

    QString m_prefixo;
    std::unique_ptr<CListViewManager> m_empresas;
    Evolucao m_evolucao{this, 120, 4860, 6960};
    JanelaBase m_janela{this, QStringLiteral("frmBackMultiple")};
};
