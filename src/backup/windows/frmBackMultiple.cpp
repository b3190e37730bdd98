/*
 * Backs up the configuration database and then company databases, one after another, into a single
 * folder of the server. ShowBackups builds the window, stores the name prefix and calls carrega,
 * which must succeed before the window is shown. The user's choice between every company and the
 * ticked ones is applied to the controls by opcao and read by efectuar, which makes the copies.
 * After a run without failures efectuar records the folder in the configuration and closes the
 * window; after a failure the window stays open.
 */
#include "backup/windows/frmBackMultiple.h"

#include "backup/CopiasServidor.h"
#include "backup/windows/frmDirTree.h"
#include "common/ActivaControlos.h"
#include "common/EDiv.h"
#include "common/lists/CListViewManager.h"
#include "company/frmSelEmpresas.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Administracao.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

frmBackMultiple::frmBackMultiple(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Backups das Empresas:"));
    txtPathBackup = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtPathBackup"), 1740, 120, 4860, 315);
    txtPathBackup->setReadOnly(true);
    txtPathBackup->setBackgroundRole(QPalette::Button);
    m_janela.rotulo(QStringLiteral("Caminho (Server) :"), 120, 150, 1560, 255, txtPathBackup);
    cmdPath = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdPath"), 6660, 120, 420, 315, QStringLiteral("..."));
    optBackTodas = Dialogo::cria<QRadioButton>(this, QStringLiteral("optBackTodas"), 120, 600, 6960, 285,
                                               QStringLiteral("Efectua Backups de Todas as Empresas"));
    optBackAlgumas = Dialogo::cria<QRadioButton>(this, QStringLiteral("optBackAlgumas"), 120, 960, 6960, 285,
                                                 QStringLiteral("Efectua Backups das Empresas Seleccionadas"));
    fraEmpresas = Dialogo::cria<QGroupBox>(this, QStringLiteral("fraEmpresas"), 120, 1260, 6960, 3180);
    lvwEmpresas = Dialogo::cria<ListView>(fraEmpresas, QStringLiteral("lvwEmpresas"), 120, 120, 6720, 2460);
    lvwEmpresas->setCheckBoxes(true);
    cmdInverteSeleccao = Dialogo::cria<QPushButton>(fraEmpresas, QStringLiteral("cmdInverteSeleccao"), 4920, 2670, 1920, 375,
                                                    QStringLiteral("&Inverter Selecção"));
    auto *nota = Dialogo::cria<QLabel>(this, QStringLiteral("Label1_0"), 120, 4500, 6960, 255,
                                       QStringLiteral("O Backup da Informação Comum a Todas as Empresas é Efectuado Automaticamente"));
    (void)nota;
    // The progress controls belong to m_evolucao, a member built before this body runs, so these
    // public pointers are only second names for them.
    fraEvolucao = m_evolucao.fra;
    lblEvolucao = m_evolucao.lbl;
    pgbEvolucao = m_evolucao.pgb;
    cmdEfectuar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdEfectuar"), 4380, 5880, 1335, 375, QStringLiteral("&Efectuar"));
    cmdFechar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdFechar"), 5745, 5880, 1335, 375, QStringLiteral("&Fechar"));
    m_janela.ordem({optBackTodas, optBackAlgumas, lvwEmpresas, cmdInverteSeleccao, cmdEfectuar, cmdFechar});
    m_janela.defineCancelar(cmdFechar);
    JanelaBase::semEsc(optBackTodas);
    JanelaBase::semEsc(optBackAlgumas);
    // One connection serves both options: they share a parent, so Qt keeps them exclusive and
    // ticking either one toggles optBackTodas. By then optBackAlgumas already has its new state,
    // which is what opcao reads.
    connect(optBackTodas, &QRadioButton::toggled, this, [this] { opcao(); });
    connect(cmdInverteSeleccao, &QPushButton::clicked, this, [this] {
        EDiv.InverteSelecao(lvwEmpresas);
        lvwEmpresas->setFocus();
    });
    connect(cmdPath, &QPushButton::clicked, this, [this] {
        frmDirTree::escolhePara(txtPathBackup);
        (optBackTodas->isChecked() ? optBackTodas : optBackAlgumas)->setFocus();
    });
    connect(cmdEfectuar, &QPushButton::clicked, this, [this] { efectuar(); });
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::reject);
    Dialogo::fixaTamanho(this, 7200, 6375);
    optBackTodas->setChecked(true);
    opcao();
}

// Defined here because the header only declares CListViewManager, and the unique_ptr needs the
// complete type to delete it.
frmBackMultiple::~frmBackMultiple() = default;

void frmBackMultiple::opcao()
{
    const bool algumas = optBackAlgumas->isChecked();
    // Disabling the frame also disables the list inside it, so the ticks can be changed only while
    // the selected companies are to be copied.
    fraEmpresas->setEnabled(algumas);
    cmdInverteSeleccao->setEnabled(algumas);
}

// Returns false only when the configuration cannot be opened, and the window is then not shown.
bool frmBackMultiple::carrega()
{
    m_empresas = std::make_unique<CListViewManager>();
    m_empresas->setListView(lvwEmpresas);
    m_empresas->setParentForm(this);
    m_empresas->setMultiSelect(false);
    // The code must stay in column 0: efectuar builds the database names from that column's text.
    m_empresas->AppendColumns(QStringLiteral("Código"), 880, 0, ColumnFormat::Text, 0, QString(), QStringLiteral("Codigo"));
    m_empresas->AppendColumns(QStringLiteral("Descrição"), 4900, 0, ColumnFormat::Text, 0, QString(), QStringLiteral("Descricao"));
    m_empresas->setFirstSQL(QStringLiteral("Select Codigo, Descricao, NumRegisto from Empresas "));
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        MainMod::MostraErroConexao();
        return false;
    }
    // A folder that cannot be read is reported but does not stop the loading; the box is then left
    // empty.
    const Result<QString> pasta = CopiasServidor::lePasta(cfg);
    if (pasta) txtPathBackup->setText(*pasta);
    else Msg::erro(pasta.error(), Msg::Forma::NumeroTraco);
    m_empresas->Load(cfg, m_empresas->FirstSQL() + QStringLiteral(" Order By Codigo"), true);
    // Every company ticked, as the list is opened.
    for (int r = 0; r < lvwEmpresas->rowCount(); ++r) lvwEmpresas->rows()->setChecked(r, true);
    return true;
}

void frmBackMultiple::efectuar()
{
    Msg::information(QStringLiteral("Enquanto Efectuar Esta Operação, Aconselha-se a Paragem no Trabalho com o Aplicativo por Todos os Utilizadores."),
                     QStringLiteral("Informação Importante:"));
    // The answer is the button's position counted from 1, so 2 is "Sim" and anything else leaves
    // without copying.
    if (Msg::alert(QStringLiteral("Confirma a Operação?"), {QStringLiteral("Não"), QStringLiteral("Sim")}) != 2) return;
    if (!frmSelEmpresas::confirmaAdministrador()) return;
    const bool todas = optBackTodas->isChecked();
    QStringList codigos;
    // With every company chosen the ticks are ignored. With the other option and nothing ticked
    // the list stays empty, and the configuration alone is copied.
    for (int r = 0; r < lvwEmpresas->rowCount(); ++r)
        if (todas || lvwEmpresas->rows()->isChecked(r)) codigos << lvwEmpresas->rows()->text(r, 0).trimmed();
    const QString pasta = txtPathBackup->text();
    m_evolucao.limpa();
    // One step more than the companies, for the configuration: three companies give a maximum of
    // 4.
    pgbEvolucao->setMaximum(int(codigos.size()) + 1);

    // Declared outside the block so that the result outlives it, while the wait cursor ends before
    // a message is shown.
    Status falha;
    {
        Tabelas::ActivaControlos(this, false);
        CursorEspera espera;
        // The configuration first, then the companies in code order; the first failure stops the run.
        QStringList bases{MainMod::ConfigDatabase};
        for (const QString &c : codigos) bases << m_prefixo + c;
        for (const QString &base : bases) {
            // The step number comes from the bar itself, so the count depends on mostra moving the
            // bar forward at each call.
            m_evolucao.mostra(base, pgbEvolucao->value() + 1, pgbEvolucao->maximum());
            falha = Administracao::CopiaBaseDados(MainMod::Servidor, base, MainMod::UID, MainMod::PWD, pasta);
            if (!falha) break;
        }
        Tabelas::ActivaControlos(this, true);
        // Must follow the general enabling, which knows nothing of the option chosen; otherwise
        // the list could be left enabled while every company is to be copied.
        opcao();
    }
    // Copies finished before the failure are left in the folder, and the folder is not recorded.
    if (!falha) {
        Msg::erro(falha.error(), Msg::Forma::NumeroTraco);
        return;
    }
    // Opened only once all the copies are made. A failure from here on concerns the record of the
    // folder, not the copies.
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        MainMod::MostraErroConexao();
        return;
    }
    if (Status s = CopiasServidor::gravaPasta(cfg, pasta); !s) {
        // The copies are made; a folder that could not be kept is told, not passed over.
        Msg::erro(s.error(), Msg::Forma::NumeroTraco);
        return;
    }
    Msg::information(QStringLiteral("Operação Terminada!"));
    accept();
}

void frmBackMultiple::ShowBackups(const QString &prefixo)
{
    frmBackMultiple f;
    // The prefix has to be in place before the window is shown, since efectuar puts it before each
    // company code.
    f.m_prefixo = prefixo;
    Dialogo::centraNoEcra(&f);
    if (!f.carrega()) return;
    if (mostra) mostra(&f);
    else f.exec();
}
