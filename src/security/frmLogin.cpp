/*
 * Lets a person pick a registered server, checks the login and password there, and opens the
 * company selection when they are accepted. cmdOK_Click() drives the flow: it may turn to the
 * first-administrator or the password-change dialog, and a successful login leaves through
 * entra(). Server, authentication mode, user and password are shared with the rest of the program
 * through MainMod. eselServer_SelClick() resets the connection part of that state, and
 * cmdOK_Click() reads the registration again before it checks. The selector's keys are the
 * registration numbers, which the settings keep too.
 */
#include "security/frmLogin.h"

#include "common/EDiv.h"
#include "common/controls/SelOpta.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "core/Windows.h"
#include "db/Connection.h"
#include "db/LocalServer.h"
#include "db/Versao.h"
#include "security/data/LimpezaLogins.h"
#include "security/Login.h"
#include "security/ServidoresRegistados.h"
#include "security/ValidadorPasswords.h"
#include "security/frmAlteraPassword.h"
#include "security/frmLoginPrimeiraUtilizacao.h"
#include "security/frmLoginRegServers.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// For a program named X, "Servers" and "Name" give the key X/Servers/Name.
QString definicao(const char *seccao, const char *valor)
{
    return MainMod::ProgramName + u'/' + QLatin1String(seccao) + u'/' + QLatin1String(valor);
}

// Sets the busy flag for the length of the road, and clears it on every way out.
class Ocupado {
public:
    explicit Ocupado(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Ocupado() { m_flag = false; }
    // A copy would clear the flag when it was destroyed, while the first guard still counted on
    // it.
    Ocupado(const Ocupado &) = delete;
    Ocupado &operator=(const Ocupado &) = delete;

private:
    // Refers to the dialog's own member, so the dialog has to outlive the guard.
    bool &m_flag;
};

} // namespace

frmLogin::frmLogin(QWidget *parent) : QDialog(parent), m_janela(this, QStringLiteral("frmLogin"))
{
    setWindowTitle(MainMod::ProgramName);
    // Pairs with mostra(), which creates the dialog with new and keeps no pointer: closing it also
    // frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *menu = new QMenuBar(this);
    mnuConfigurar = menu->addAction(QStringLiteral("Registo de Servidores"));
    mnuConfigurar->setObjectName(QStringLiteral("mnuConfigurar"));
    auto *corpo = new QWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menu);
    layout->addWidget(corpo);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    fraLogin = Dialogo::cria<QFrame>(corpo, QStringLiteral("fraLogin"), 120, 60, 5280, 2895);
    fraLogin->setFrameShape(QFrame::StyledPanel);
    auto rotulo = [this](const QString &texto, int y) {
        return m_janela.rotulo(texto, 120, y + 30, 1215, 255, nullptr, fraLogin);
    };
    rotulo(QStringLiteral("SQL Server :"), 180);
    eselServer = Dialogo::cria<SelOpta>(fraLogin, QStringLiteral("eselServer"), 1440, 180, 3720, 315);
    QLabel *lblLogin = rotulo(QStringLiteral("&Login :"), 600);
    txtLogin = Dialogo::cria<QLineEdit>(fraLogin, QStringLiteral("txtLogin"), 1440, 600, 3720, 315);
    lblLogin->setBuddy(txtLogin);
    QLabel *lblPassword = rotulo(QStringLiteral("&Password :"), 1020);
    txtPassword = Dialogo::cria<QLineEdit>(fraLogin, QStringLiteral("txtPassword"), 1440, 1020, 3720, 315);
    lblPassword->setBuddy(txtPassword);
    Dialogo::mascara(txtPassword);
    txtPassValidacao = Dialogo::cria<QLineEdit>(fraLogin, QStringLiteral("txtPassValidacao"), 1440, 1440, 1935, 315);
    txtPassValidacao->setText(QStringLiteral("Fraca"));
    txtPassValidacao->setReadOnly(true);
    txtPassValidacao->setFocusPolicy(Qt::NoFocus);
    cmdAlterarPwd =
        Dialogo::cria<QPushButton>(fraLogin, QStringLiteral("cmdAlterarPwd"), 3480, 1410, 1680, 375, QStringLiteral("&Alterar Pwd."));
    lblDescPwd = Dialogo::cria<QLabel>(fraLogin, QStringLiteral("lblDescPwd"), 120, 1860, 5040, 975);
    lblDescPwd->setWordWrap(true);
    lblDescPwd->setFrameShape(QFrame::NoFrame);
    for (QLineEdit *t : {txtLogin, txtPassword}) t->setProperty("Tag", QStringLiteral("1"));

    fraBotoes = Dialogo::cria<QFrame>(corpo, QStringLiteral("fraBotoes"), 120, 3015, 5280, 615);
    cmdOK = Dialogo::cria<QPushButton>(fraBotoes, QStringLiteral("cmdOK"), 2340, 120, 1335, 375, QStringLiteral("&OK"));
    cmdCancelar = Dialogo::cria<QPushButton>(fraBotoes, QStringLiteral("cmdCancelar"), 3825, 120, 1335, 375, QStringLiteral("&Fechar"));
    cmdOK->setDefault(true);
    // Neither button takes over as default when focused, so Enter still goes to OK.
    for (QPushButton *b : {cmdAlterarPwd, cmdCancelar}) b->setAutoDefault(false);
    corpo->setFixedSize(Dialogo::emPixels(corpo, 0, 0, 5520, 3690).size());

    m_janela.ordem({eselServer, txtLogin, txtPassword, cmdOK, cmdCancelar, cmdAlterarPwd}, JanelaBase::MantemTag);
    // Both the selector and its inner combo are watched, because a key event goes to whichever of
    // them has the focus.
    eselServer->installEventFilter(this);
    if (eselServer->Combo1()) eselServer->Combo1()->installEventFilter(this);
    connect(eselServer, &SelOpta::SelClick, this, &frmLogin::eselServer_SelClick);
    connect(txtPassword, &QLineEdit::textChanged, this, &frmLogin::mostraForca);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdAlterarPwd, &QPushButton::clicked, this, &frmLogin::cmdAlterarPwd_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, [] { MainMod::TerminaPrograma(0); });
    connect(mnuConfigurar, &QAction::triggered, this, &frmLogin::mnuConfigurar_Click);
    if (JanelaBase::emRegisto()) return;

    UserSettings s;
    const QString nome = definicao("Servers", "Name");
    // When this is false the setting is read as a registration number, the key of the list. Both
    // branches fill the list before choosing a key from it.
    if (!MainMod::MigraServidorAnterior()) {
        CarregaServidores();
        eselServer->setChave(s.value(nome).toString());
    } else {
        CarregaServidores();
        // The earlier version kept the server's name where its number now goes.
        const QString antigo = s.value(nome).toString();
        // Names are compared in the form the list uses, with ":" and ";" turned into blanks: a
        // registration "pc:1433" matches an earlier "pc 1433". On a match the setting is rewritten
        // as the number, the form entra() saves; without one nothing is selected here.
        for (const MainMod::ServidorRegistado &r : MainMod::ServidoresRegistados())
            if (!antigo.isEmpty() && QString(r.servidor).replace(u':', u' ').replace(u';', u' ') == antigo) {
                s.setValue(nome, QString::number(r.numero));
                eselServer->setChave(QString::number(r.numero));
                break;
            }
    }
    txtLogin->setText(s.value(definicao("Servers", "Login")).toString());
    // Called directly so that MainMod and the fields follow the restored server, whether or not
    // setting the key raised SelClick.
    eselServer_SelClick();
    MainMod::CancelaLimpezaLogins();
}

void frmLogin::mostra()
{
    auto *w = new frmLogin;
    w->show();
}

void frmLogin::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    EDiv.CenterForm(this);
    // A window can be shown more than once, but the registration is offered only the first time.
    // The call is queued so that this event finishes before the modal dialog opens.
    if (!m_activada) {
        m_activada = true;
        // Nothing registered yet: the registration comes first, as the menu opens it.
        if (eselServer->quantas() == 0) QMetaObject::invokeMethod(this, &frmLogin::mnuConfigurar_Click, Qt::QueuedConnection);
    }
    if (txtLogin->isEnabled()) txtLogin->setFocus(Qt::ActiveWindowFocusReason);
}

// Returning true swallows the key; otherwise it could reach QDialog, where Esc rejects the dialog.
bool frmLogin::eventFilter(QObject *obj, QEvent *e)
{
    // Esc in the server selector does nothing.
    if ((obj == eselServer || obj == eselServer->Combo1()) && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
        return true;
    return QDialog::eventFilter(obj, e);
}

void frmLogin::CarregaServidores()
{
    // Each server becomes "number:name;", so a separator inside a name would break the entry and
    // is replaced by a blank. Number 3 with the server "pc:1433" gives "3:pc 1433;".
    QString lista;
    for (const MainMod::ServidorRegistado &r : MainMod::ServidoresRegistados())
        lista += QString::number(r.numero) + u':' + QString(r.servidor).replace(u':', u' ').replace(u';', u' ') + u';';
    if (Status s = eselServer->setLista(lista); !s) ErrorBox::Erros(s.error());
}

void frmLogin::eselServer_SelClick()
{
    if (eselServer->quantas() == 0) return;
    // The address comes from the registration, not from the list text, where ":" and ";" may have
    // been replaced.
    const MainMod::ServidorRegistado r = MainMod::LeServidorRegistado(eselServer->Chave().toInt());
    MainMod::AutenticacaoWindows = r.modoAuth == 1;
    // Nothing of an earlier choice or try stays: the next check runs on this server alone.
    MainMod::Servidor = r.servidor;
    MainMod::UID.clear();
    MainMod::PWD.clear();
    for (QWidget *w : std::initializer_list<QWidget *>{txtLogin, txtPassword, cmdAlterarPwd}) w->setEnabled(true);
    mostraForca();
}

// Runs on each change of the password and after a server choice. The score and mensagem are
// dropped, so a weak password is not refused here; AvaliaLogin() decides at login.
void frmLogin::mostraForca()
{
    QString mensagem;
    (void)MainMod::ValidaPassword(txtLogin->text(), txtPassword, txtPassValidacao, lblDescPwd, mensagem, false, false);
}

void frmLogin::cmdOK_Click()
{
    // Message boxes and dialogs below run their own event loops, so this slot could be entered
    // again before it ends. The test must come before the guard is made: a second guard would
    // clear the flag on its way out while the first call was still running.
    if (m_ocupado) return;
    Ocupado ocupado(m_ocupado);
    if (eselServer->quantas() == 0) {
        Msg::critical(QStringLiteral("Não existem servidores configurados!"));
        return;
    }
    const MainMod::ServidorRegistado r = MainMod::LeServidorRegistado(eselServer->Chave().toInt());
    // Set again because the registration may have been edited through the menu since the server
    // was chosen.
    MainMod::AutenticacaoWindows = r.modoAuth == 1;
    // The program's own server knows its superuser: whether it has accounts can be told at once.
    if (ServerAddress::parse(r.servidor).value_or(ServerAddress{}).local && !MainMod::AutenticacaoWindows) {
        // Reached only when the address parses as local and the server does not use Windows
        // authentication; an address that cannot be parsed counts as not local and goes on to the
        // login check.
        Result<LocalServer::Info> local = LocalServer::ensureRunning();
        // A local server that cannot be started becomes the error of tem, so the one test below
        // covers both failures.
        const Result<Resposta> tem = local ? Seguranca::TemContas(r.servidor, LocalServer::Superuser, local->superuserPassword())
                                           : Result<Resposta>(local.error());
        if (!tem) {
            Msg::erro(tem.error());
            return;
        }
        if (*tem == Resposta::Nao) {
            // This click ends here whatever the dialog's outcome; a new administrator still has to
            // log in with OK.
            primeiraUtilizacao(r.servidor, true);
            return;
        }
    }
    // Declared outside the block, with a placeholder error, so that the wait cursor is gone before
    // any message appears.
    Result<Seguranca::Entrada> e = Error{};
    {
        CursorEspera espera;
        e = Seguranca::AvaliaLogin(r.servidor, txtLogin->text(), txtPassword->text());
    }
    if (!e) {
        switch (e.error().number) {
        case Seguranca::ErroPrimeiraUtilizacao:
            // With false, the superuser's login and password are taken from what was typed.
            primeiraUtilizacao(r.servidor, false);
            break;
        case Seguranca::ErroLoginIncorrecto:
            Msg::critical(e.error().text);
            // A server never used by the program knows only its own superuser: say what to type.
            lblDescPwd->setText(TextoPrimeiraVez);
            EDiv.Sel(txtLogin);
            break;
        case Seguranca::ErroAguarde:
            Msg::exclamation(e.error().text, QStringLiteral("Atenção:"));
            break;
        default:
            Msg::critical(e.error().text);
        }
        return;
    }
    // The login as AvaliaLogin() returned it replaces the typed one; entra() saves and shares this
    // text.
    txtLogin->setText(e->login);
    // A required change returns without entering, so the person presses OK again afterwards.
    // Advice can be declined: answer 1, "Sim", opens the change window, and any other answer goes
    // on to entra().
    switch (e->passo) {
    case Seguranca::Entrada::Passo::MudaPassword:
        if (!e->mensagem.isEmpty()) Msg::exclamation(e->mensagem);
        mudaPassword(true);
        return;
    case Seguranca::Entrada::Passo::Aconselha:
        Msg::information(e->mensagem);
        if (EDiv.Alert(QStringLiteral("Pretende alterá-la agora?"), {QStringLiteral("Sim"), QStringLiteral("Não")}) == 1) {
            mudaPassword(true);
            return;
        }
        break;
    case Seguranca::Entrada::Passo::Entra:
        break;
    }
    entra();
}

void frmLogin::entra()
{
    // Saved before the configuration test, so the next start offers this server and login even if
    // that test stops the entry.
    UserSettings s;
    s.setValue(definicao("Servers", "Name"), eselServer->Chave());
    s.setValue(definicao("Servers", "Login"), txtLogin->text());
    // EntraComAConfiguracao() takes no arguments, so what it needs of this login has to be in
    // MainMod first.
    MainMod::Utilizador = txtLogin->text();
    MainMod::Password = txtPassword->text();
    // A configuration older or newer than the program stops a working user at its words.
    if (!MainMod::EntraComAConfiguracao()) return;
    MainMod::LimpaLogins();
    if (!Windows::abre(QStringLiteral("frmSelEmpresas"))) Msg::critical(QStringLiteral("A janela de selecção de empresas não está disponível."));
    m_saindo = true;
    // Qt defers the deletion asked for by WA_DeleteOnClose to the event loop, so the guard in
    // cmdOK_Click() can still clear its flag as the calls unwind.
    close();
}

void frmLogin::cmdAlterarPwd_Click() { mudaPassword(false); }

// conferida is true when cmdOK_Click() has just had the password accepted, and false from the
// button, where the check still has to be made here.
void frmLogin::mudaPassword(bool conferida)
{
    if (!conferida) {
        if (eselServer->quantas() == 0) {
            Msg::critical(QStringLiteral("Não existem servidores configurados!"));
            return;
        }
        // The change window works on the person's own connection: the server must accept the
        // current password first, with the same answer and slow-down as the login.
        const MainMod::ServidorRegistado r = MainMod::LeServidorRegistado(eselServer->Chave().toInt());
        MainMod::AutenticacaoWindows = r.modoAuth == 1;
        // Only an error stops the change. The step in the answer is not looked at, since a
        // password change follows in any case.
        const Result<Seguranca::Entrada> e = Seguranca::AvaliaLogin(r.servidor, txtLogin->text(), txtPassword->text());
        if (!e) {
            Msg::critical(e.error().text);
            if (e.error().number == Seguranca::ErroLoginIncorrecto) EDiv.Sel(txtLogin);
            return;
        }
        txtLogin->setText(e->login);
    }
    // The dialog is a child of this window and exec() runs an event loop, so it could be destroyed
    // meanwhile; the QPointer would then be null and the delete harmless.
    QPointer<frmAlteraPassword> dlg = new frmAlteraPassword(this);
    dlg->exec();
    delete dlg.data();
    // Clears UID and PWD in MainMod and refreshes the strength display, so the next login starts
    // from the selected server alone.
    eselServer_SelClick();
}

// Returns false when the person declines, the local server gives an error or the dialog is
// cancelled, and true only once it was accepted.
bool frmLogin::primeiraUtilizacao(const QString &servidor, bool local)
{
    if (Msg::box(QStringLiteral("Este servidor ainda não tem a base de dados de configuração nem utilizadores do programa.\r"
                                "Pretende criar agora o primeiro administrador?"),
                 Msg::Buttons::YesNo, Msg::Icon::Question) != Msg::Answer::Yes)
        return false;
    // What was typed serves for a remote server; for the local one both values are replaced below
    // by its own superuser's.
    QString superLogin = txtLogin->text(), superPassword = txtPassword->text();
    if (local) {
        const Result<LocalServer::Info> info = LocalServer::ensureRunning();
        if (!info) {
            Msg::erro(info.error());
            return false;
        }
        superLogin = LocalServer::Superuser;
        superPassword = info->superuserPassword();
    }
    frmLoginPrimeiraUtilizacao dlg(servidor, superLogin, superPassword, local, this);
    if (dlg.exec() != QDialog::Accepted) return false;
    // Creating the administrator does not log in. The login is filled in trimmed and in lower
    // case, so " Ana " becomes "ana", and the password is left for the person to type.
    txtLogin->setText(dlg.txtLogin->text().trimmed().toLower());
    txtPassword->clear();
    Msg::information(QStringLiteral("O primeiro administrador foi criado.\rEntre agora com o login e a password que escolheu."));
    txtPassword->setFocus();
    return true;
}

void frmLogin::mnuConfigurar_Click()
{
    // Taken before the list is rebuilt, so that the choice can be put back. An empty key, as on
    // the first registration, is not restored.
    const QString antes = eselServer->Chave();
    {
        frmLoginRegServers dlg(this);
        dlg.exec();
    }
    CarregaServidores();
    if (!antes.isEmpty()) eselServer->setChave(antes);
}
