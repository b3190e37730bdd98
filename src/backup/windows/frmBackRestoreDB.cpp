/*
 * Replaces a company's database, or the configuration database, with the copy kept in a server
 * folder. ShowRestore prepares the window for a company code, and repor asks the confirmations and
 * starts the restore, handing over this window as its progress listener. The restore calls back
 * into etapa to show each stage and into cancelado to learn whether to stop. The flags m_aRepor
 * and m_cancelar link those calls to reject, which turns a close into a question while the restore
 * works. ShowRestore finally returns m_reposto.
 */
#include "backup/windows/frmBackRestoreDB.h"

#include "backup/CopiasServidor.h"
#include "backup/windows/frmDirTree.h"
#include "common/ActivaControlos.h"
#include "company/frmSelEmpresas.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/NumerosErro.h"
#include "db/Administracao.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The answer is a button position counted from 1: "Sim" is the second, so any other result counts
// as no.
bool sim(const QString &titulo) { return Msg::alert(titulo, {QStringLiteral("Não"), QStringLiteral("Sim")}) == 2; }

// What a configuration's copy changes in who may do what, asked before anything changes; "&Não"
// is the default, and a box closed without a button says no too.
bool confirmaMudancas(const MudancasConfiguracao::Mudancas &m)
{
    // This question comes up in the middle of the restore, under the wait cursor of repor. The
    // arrow is stacked over whatever cursor is set, and the restoreOverrideCursor below must take
    // off exactly that one.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    // The buttons are in the opposite order to those of the function sim, so here yes is 1.
    const bool sim = Msg::choice(MudancasConfiguracao::Texto(m), 2, QStringLiteral("&Sim"), QStringLiteral("&Não"), false) == 1;
    QGuiApplication::restoreOverrideCursor();
    return sim;
}

} // namespace

frmBackRestoreDB::frmBackRestoreDB(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Reposição da Informação Préviamente Segura"));
    lblEmpresa = Dialogo::cria<QLabel>(this, QStringLiteral("lblEmpresa"), 120, 120, 6960, 255);
    txtPathBackup = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtPathBackup"), 1740, 480, 4860, 315);
    m_janela.rotulo(QStringLiteral("Caminho (Server) :"), 120, 510, 1560, 255, txtPathBackup);
    cmdPath = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdPath"), 6660, 480, 420, 315, QStringLiteral("..."));
    optEmpresa = Dialogo::cria<QRadioButton>(this, QStringLiteral("optEmpresa"), 120, 960, 6960, 285,
                                             QStringLiteral("Reposição da Empresa Seleccionada"));
    optConfig = Dialogo::cria<QRadioButton>(this, QStringLiteral("optConfig"), 120, 1320, 6960, 285,
                                            QStringLiteral("Reposição da Informação Comum a Todas as Empresas"));
    fraEvolucao = m_evolucao.fra;
    lblEvolucao = m_evolucao.lbl;
    pgbEvolucao = m_evolucao.pgb;
    cmdRepor = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdRepor"), 4380, 2760, 1335, 375, QStringLiteral("&Repor"));
    cmdFechar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdFechar"), 5745, 2760, 1335, 375, QStringLiteral("&Fechar"));
    optEmpresa->setChecked(true);
    m_janela.ordem({txtPathBackup, optEmpresa, optConfig, cmdRepor, cmdFechar, cmdPath});
    m_janela.defineCancelar(cmdFechar);
    connect(cmdPath, &QPushButton::clicked, this, [this] {
        frmDirTree::escolhePara(txtPathBackup);
    });
    connect(cmdRepor, &QPushButton::clicked, this, [this] { repor(); });
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::reject);
    Dialogo::fixaTamanho(this, 7200, 3255);
}

void frmBackRestoreDB::repor()
{
    Msg::exclamation(QStringLiteral("Lembramos Que Qualquer Reposição da informação Existente, implicará a PERDA de Todos os Dados "
                                    "Introduzidos depois da Segurança Ter Sido Efectuada!"),
                     QStringLiteral("Atenção:"));
    // The second question appears only after a "Sim" to the first, and either refusal leaves
    // everything untouched.
    if (!sim(QStringLiteral("Confirma a Reposição")) || !sim(QStringLiteral("Tem a Certeza que quer Repor?"))) return;
    // The company's database name is the product prefix followed by the code. An empty code never
    // gets to use this name, because ShowRestore then leaves only the configuration option
    // available.
    QString alvo = MainMod::ProductPrefix + m_codigo;
    if (optConfig->isChecked()) {
        Msg::exclamation(QStringLiteral("A Reposição da Informação Comum a Todas as Empresas é uma Operação Delicada!\r"
                                        "Tenha em Atenção que esta Informação é Partilhada por Várias Empresas ao Mesmo Tempo: \r"
                                        "Pode gerar problemas a nível de Inconsistência da Empresa!"),
                         QStringLiteral("ATENÇÃO:"));
        if (!sim(QStringLiteral("Pretende Mesmo Continuar?"))) return;
        alvo = MainMod::ConfigDatabase;
    }
    // Asked after the confirmations and before any control is disabled, so a refusal needs nothing
    // put back.
    if (!frmSelEmpresas::confirmaAdministrador()) return;
    const QString pasta = txtPathBackup->text();
    Status s;
    {
        CursorEspera espera;
        Tabelas::ActivaControlos(this, false);
        // Has to come after the general disabling, which would otherwise turn this button off too.
        cmdFechar->setEnabled(true); // the cancel, while it can stop the restore
        // Set before the call so that a close during the restore reaches the question in reject
        // instead of closing the window.
        m_aRepor = true;
        // Clears a "Sim" left from an earlier stopped attempt, which would otherwise stop this one
        // at its first check.
        m_cancelar = false;
        // A missing database is made by the restore; one in use is refused.
        s = Administracao::RepoeBaseDados(MainMod::Servidor, alvo, MainMod::UID, MainMod::PWD, pasta, confirmaMudancas, this);
        // From here a close really closes the window again.
        m_aRepor = false;
        Tabelas::ActivaControlos(this, true);
        // The general enabling also brings back the company option, which has no database to name
        // when there is no code.
        if (m_codigo.isEmpty()) optEmpresa->setEnabled(false);
        m_evolucao.limpa();
    }
    if (!s) {
        // A stop or a "Não" to the changes: the restore's own words say that nothing was restored.
        if (s.error().number == ErrorBox::Cancelado) Msg::information(s.error().text);
        else Msg::erro(s.error());
        return;
    }
    // The data is already replaced at this point. The folder is written afterwards so that, when
    // the configuration itself was restored, the record goes into the restored database. If this
    // part fails, m_reposto stays false and the window stays open.
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        MainMod::MostraErroConexao();
        return;
    }
    if (Status g = CopiasServidor::gravaPasta(cfg, pasta); !g) {
        Msg::erro(g.error());
        return;
    }
    Msg::information(QStringLiteral("Os Dados Foram Repostos!"));
    m_reposto = true;
    accept();
}

// The number and the count are the restore's (Administracao::Etapas); a stage that can no longer
// stop turns "&Fechar" off, so that no question is asked while it holds the configuration.
void frmBackRestoreDB::etapa(Administracao::Etapa e, int numero, int total, bool cancelavel)
{
    cmdFechar->setEnabled(cancelavel);
    m_evolucao.mostra(Administracao::TextoEtapa(e), numero, total);
}

// Handling events here lets clicks run inside the restore's own call. That is why repor disables
// the other controls first: an enabled "&Repor" could start a second restore within this one.
bool frmBackRestoreDB::cancelado()
{
    // The clicks waiting are taken now: "&Fechar" asks, and a "Sim" stops the restore here.
    QCoreApplication::processEvents();
    return m_cancelar;
}

void frmBackRestoreDB::reject()
{
    // With no restore at work this is an ordinary close.
    if (!m_aRepor) return QDialog::reject();
    // Once a stop is accepted, or while the stage cannot stop, the request is dropped without a
    // question.
    if (m_cancelar || !cmdFechar->isEnabled()) return;
    // A "Sim" only sets the flag. The window stays open until the restore sees it through
    // cancelado and returns to repor.
    m_cancelar = sim(QStringLiteral("Pretende Cancelar a Reposição?"));
}

bool frmBackRestoreDB::ShowRestore(const QString &codigo, const QString &nome)
{
    frmBackRestoreDB f;
    f.m_codigo = codigo.trimmed();
    // Without a company code only the configuration can be restored, so that option is ticked and
    // the other disabled.
    if (f.m_codigo.isEmpty()) {
        f.optConfig->setChecked(true);
        f.optEmpresa->setEnabled(false);
    }
    Dialogo::centraNoEcra(&f);
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        MainMod::MostraErroConexao();
        return false;
    }
    const Result<QString> pasta = CopiasServidor::lePasta(cfg);
    // Closed before the window opens: a restore refuses a database in use, and this connection
    // would hold the configuration.
    cfg.close();
    if (pasta) f.txtPathBackup->setText(*pasta);
    else Msg::erro(pasta.error());
    f.lblEmpresa->setText(f.m_codigo + QStringLiteral(" - ") + nome.trimmed());
    if (mostra) mostra(&f);
    else f.exec();
    return f.m_reposto;
}
