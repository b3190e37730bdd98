#pragma once
// "Seguranças da Base de Dados": the backup schedule, the history tab and the make-a-backup-now
// tab, with the reminder the main window asks for at entry and exit.
#include "backup/Agendamento.h"
#include "common/JanelaBase.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <memory>

class CListViewManager;
class Edatas;
class ListView;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;
class SelOpta;

class frmSegurancas : public QDialog {
    Q_OBJECT
public:
    explicit frmSegurancas(QWidget *parent = nullptr);
    ~frmSegurancas() override;

    // 3: the reminder at `entradaSaida` (0 entry, 1 exit), shown only when due; any other n:
    // the window on tab n - 1. Returns when the window is gone.
    static void ShowFormSegurancas(int paramChamada, const QString &codEmpresa, int entradaSaida);
    // The window while ShowFormSegurancas runs (tests work it from a box's answer).
    static frmSegurancas *existente();
    // Tests replace the modal show (the window is then worked and closed by them).
    static inline std::function<void(frmSegurancas *)> mostra;

    // Whether a backup is due now for the application user; a failed read is shown and is not due.
    int VerificaAgendamento(int momento);

    QString codEmpresa;

    QTabWidget *SSTab1;
    QGroupBox *fraPag[3];
    // Tab 0
    SelOpta *eselEntrada_Saida;
    ListView *lvwUtilizadores;
    QRadioButton *optDia_Semana[2];
    QGroupBox *fraSemana, *fraHoras;
    QCheckBox *chkSegunda, *chkTerca, *chkQuarta, *chkQuinta, *chkSexta, *chkSabado, *chkDomingo;
    QLineEdit *txtHora;
    QPushButton *cmdGravar;
    // Tab 1
    Edatas *edatDataInicial, *edatDataFinal;
    SelOpta *eselAccao, *eselUtil;
    QPushButton *cmdProcurar, *cmdImprimir;
    ListView *lvwLog;
    // Tab 2
    QGroupBox *fraInfo;
    QLabel *lblMsg, *lblDir;
    QComboBox *Drive1;
    QTreeView *Dir1;
    QPushButton *cmdRede, *cmdProcessar;
    QPushButton *cmdFechar;

    static const QString Conselho, Lembrete, ListaAccoes, ListaSucesso;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carrega(bool lembrete);
    void procurar();
    void imprimir();
    void mudaSeparador(int anterior, int novo);
    void defineDrive(const QString &drive);
    void definePasta(const QString &pasta);
    void gravar();
    void rede();
    void efectuar();
    void guardaDefinicoes();

    std::array<QCheckBox *, 7> dias() const;
    std::unique_ptr<CListViewManager> m_utilizadores, m_log;
    QFileSystemModel *m_pastas;
    int m_separador = 0;
    // The stored moment when it is neither entry nor exit (-1, both): kept unless the user chooses.
    std::optional<int> m_momentoGuardado;
    bool m_momentoEscolhido = false;
    bool m_guardou = false;
    JanelaBase m_janela{this, QStringLiteral("frmSegurancas")};
};
