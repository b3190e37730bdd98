#pragma once
// "Reposição da Informação Préviamente Segura": a company's database, or the configuration
// database, put back from its server backup file with Administracao::RepoeBaseDados, its stages
// shown in "Evolução :" as the copies' window shows its own, numbered and counted as the restore
// tells them. While a stage that can stop works, "&Fechar" (Esc, the close box) offers to cancel
// it, which leaves everything as it was; while the configuration's rows load (every table held)
// it is off and nothing is asked.
#include "backup/windows/Evolucao.h"
#include "common/JanelaBase.h"
#include "db/Administracao.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmBackRestoreDB : public QDialog, private Administracao::ProgressoReposicao {
    Q_OBJECT
public:
    explicit frmBackRestoreDB(QWidget *parent = nullptr);

    // True only after a restore that succeeded (the folder then recorded).
    static bool ShowRestore(const QString &codigo, const QString &nome);
    // Tests replace the modal show.
    static inline std::function<void(frmBackRestoreDB *)> mostra;

    QLabel *lblEmpresa;
    QLineEdit *txtPathBackup;
    QPushButton *cmdPath, *cmdRepor, *cmdFechar;
    QRadioButton *optEmpresa, *optConfig;
    QGroupBox *fraEvolucao;
    QLabel *lblEvolucao;
    QProgressBar *pgbEvolucao;

    // While a restore works, a close asks whether to cancel it.
    void reject() override;

private:
    void repor();
    void etapa(Administracao::Etapa e, int numero, int total, bool cancelavel) override;
    bool cancelado() override;

    QString m_codigo;
    bool m_reposto = false, m_aRepor = false, m_cancelar = false;
    JanelaBase m_janela{this, QStringLiteral("frmBackRestoreDB")};
    Evolucao m_evolucao{this, 120, 1740, 6960};
};
