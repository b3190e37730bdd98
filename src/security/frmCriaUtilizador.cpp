/*
 * Builds the account dialog, fills it for a new or an existing account, and stores what was typed.
 * ShowUtilizador() fixes the mode and the login before executa(), because prepara() and grava()
 * both branch on alterar(). prepara() reads the password rules, then the companies and, in mode A,
 * the account. grava() runs the checks that need no database first and connects only once they
 * pass. falhou() turns a database error into a message plus a refusal.
 */
#include "security/frmCriaUtilizador.h"

#include "common/EDiv.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "security/data/ContasUtilizadores.h"
#include "security/data/Utilizadores.h"
#include "security/ValidadorPasswords.h"
#include "ui/CursorEspera.h"
#include "db/Papeis.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

void mostraErro(const Error &e) { Msg::erro(e, Msg::Forma::NumeroTraco); }

} // namespace

frmCriaUtilizador::frmCriaUtilizador(QWidget *parent) : JanelaEditor(QStringLiteral("frmCriaUtilizador"), parent)
{
    setWindowTitle(QStringLiteral("Utilizadores"));
    defineContinuaAdicionar(false);
    auto rotulo = [this](const QString &texto, int y) { return janela().rotulo(texto, 120, y + 30, 1575, 255); };
    // One row per text box; caixa points at the member that receives the new box, so one loop
    // fills all three. A maximo of 0 means no length limit and no masking: the login row has 0,
    // the two password rows 40.
    struct Caixa {
        const char *rotulo, *nome;
        QLineEdit **caixa;
        int y, maximo;
    };
    for (const Caixa &c : {Caixa{"Login", "txtLogin", &txtLogin, 120, 0}, Caixa{"Password", "txtPassword", &txtPassword, 540, 40},
                           Caixa{"Conf. Password", "txtPasswordC", &txtPasswordC, 960, 40}}) {
        QLabel *l = rotulo(QString::fromUtf8(c.rotulo), c.y);
        *c.caixa = Dialogo::cria<QLineEdit>(this, QString::fromLatin1(c.nome), 1800, c.y, 3000, 315);
        (*c.caixa)->setProperty("Tag", QStringLiteral("1"));
        if (c.maximo) {
            (*c.caixa)->setMaxLength(c.maximo);
            Dialogo::mascara(*c.caixa);
        }
        l->setBuddy(*c.caixa);
    }
    txtLogin->setPlaceholderText(Papeis::RegraLogin);
    txtLogin->setToolTip(Papeis::RegraLoginCompleta);
    txtPassValidacao = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtPassValidacao"), 4920, 540, 1935, 315);
    txtPassValidacao->setReadOnly(true);
    txtPassValidacao->setFocusPolicy(Qt::NoFocus);
    lblDescPwd = Dialogo::cria<QLabel>(this, QStringLiteral("lblDescPwd"), 1800, 1320, 5055, 615);
    lblDescPwd->setWordWrap(true);
    lblDescPwd->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chkAdmin = Dialogo::cria<QCheckBox>(this, QStringLiteral("chkAdmin"), 120, 2010, 6735, 285,
                                        QStringLiteral("Utilizador com acesso a tarefas administrativas"));
    chkAlteraPwd = Dialogo::cria<QCheckBox>(this, QStringLiteral("chkAlteraPwd"), 120, 2340, 6735, 285,
                                            QString::fromUtf8("Obriga à alteração da Password na próxima entrada na Aplicação"));
    optTodas = Dialogo::cria<QRadioButton>(this, QStringLiteral("optTodas"), 120, 2730, 6735, 285,
                                           QStringLiteral("Este Utilizador Acede a &todas as Empresas"));
    optAlgumas = Dialogo::cria<QRadioButton>(this, QStringLiteral("optAlgumas"), 120, 3060, 6735, 285,
                                             QString::fromUtf8("&Só acede às Empresas :"));
    // Set before toggled is connected below, so escolheEmpresas() does not run for it; the frame
    // is therefore disabled by hand.
    optTodas->setChecked(true);
    fraAlgumas = Dialogo::cria<QGroupBox>(this, QStringLiteral("fraAlgumas"), 120, 3390, 6735, 3030);
    lvwEmpresas = Dialogo::cria<ListView>(fraAlgumas, QStringLiteral("lvwEmpresas"), 120, 240, 6495, 2190);
    cmdTodos = Dialogo::cria<QPushButton>(fraAlgumas, QStringLiteral("cmdTodos"), 120, 2520, 1935, 375, QStringLiteral("&Selecionar Todas"));
    cmdAnula = Dialogo::cria<QPushButton>(fraAlgumas, QStringLiteral("cmdAnula"), 2160, 2520, 1935, 375, QString::fromUtf8("&Anula Selecção"));
    fraAlgumas->setEnabled(false);
    cmdOK = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdOK"), 3960, 6540, 1395, 375, QStringLiteral("&OK"));
    cmdCancelar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancelar"), 5460, 6540, 1395, 375, QStringLiteral("&Cancelar"));
    defineGravar(cmdOK, false);
    defineCancelar(cmdCancelar);
    connect(txtPassword, &QLineEdit::textChanged, this, &frmCriaUtilizador::avalia);
    // The two options share a parent and so exclude each other. optTodas toggles on a switch in
    // either direction, and one connection is enough.
    connect(optTodas, &QRadioButton::toggled, this, &frmCriaUtilizador::escolheEmpresas);
    connect(cmdTodos, &QPushButton::clicked, this, [this] { marcaEmpresas(true); });
    connect(cmdAnula, &QPushButton::clicked, this, [this] { marcaEmpresas(false); });
    connect(lvwEmpresas->rows(), &ListViewModel::rowCheckChanged, this, [this](int row) { lvwEmpresas->setSelectedRow(row); });
    Dialogo::fixaTamanho(this, 6975, 7035);
}

Status frmCriaUtilizador::falhou(const Error &e)
{
    mostraErro(e);
    return recusa();
}

// Any non-zero alterar selects mode A: 1 and -1 both give "A", 0 gives "N". Mode and login are set
// before executa(), as prepara() depends on both.
JanelaEditor::Resultado frmCriaUtilizador::ShowUtilizador(const QString &login, qint16 alterar, QWidget *parent)
{
    frmCriaUtilizador f(parent);
    f.defineRegisto(alterar != 0 ? QStringLiteral("A") : QStringLiteral("N"));
    f.defineLogin(login);
    return f.executa();
}

Status frmCriaUtilizador::prepara()
{
    if (JanelaBase::emRegisto()) return recusa();
    const bool alteracao = alterar();
    // Rules that cannot be read are told; the check then refuses every new password.
    if (Status s = MainMod::LeRegrasPassword(); !s) mostraErro(s.error());
    // Runs after the rules are read, so the strength box and its description start from the
    // current rules.
    avalia();
    // In mode A the login identifies the stored account, so it is shown but locked. A new account
    // starts with the must-change box ticked and locked, so it is stored with 1; in mode A the box
    // is free and takes the stored value below.
    txtLogin->setText(alteracao ? m_login.trimmed() : QString());
    txtLogin->setEnabled(!alteracao);
    chkAlteraPwd->setChecked(!alteracao);
    chkAlteraPwd->setEnabled(alteracao);
    EDiv.CreateListViewCol(lvwEmpresas, {QStringLiteral("Codigo"), 1000, 0, QStringLiteral("Nome da Empresa"), 4000, 0});
    lvwEmpresas->setCheckBoxes(true);

    DbConnection cn;
    if (!JanelaBase::ligaConfig(cn)) return recusa();
    // The companies are listed before the account is read, because its ticks are set on rows that
    // must already exist.
    const Result<QList<ContasUtilizadores::Empresa>> empresas = ContasUtilizadores::Empresas(cn);
    if (!empresas) return falhou(empresas.error());
    // The code goes in column 0, where the matching below and grava() read it back.
    for (const ContasUtilizadores::Empresa &e : *empresas) lvwEmpresas->addRow(e.codigo, {e.descricao});
    if (!alteracao) return {};
    const Result<ContasUtilizadores::Lida> conta = ContasUtilizadores::Le(cn, m_login);
    if (!conta) return falhou(conta.error());
    if (!conta->existe) return registoEliminado();
    chkAlteraPwd->setChecked(conta->alteraPwd == 1);
    // Checking optAlgumas unchecks optTodas, and that signal enables the frame through
    // escolheEmpresas(). Row codes are trimmed and matched without regard to case, so a row "ab1 "
    // is ticked by a stored "AB1".
    if (conta->allDatabases == 0) {
        optAlgumas->setChecked(true);
        for (int r = 0; r < lvwEmpresas->rowCount(); ++r)
            if (conta->empresas.contains(lvwEmpresas->rows()->text(r, 0).trimmed(), Qt::CaseInsensitive)) lvwEmpresas->rows()->setChecked(r, true);
    }
    chkAdmin->setChecked(conta->adminTasks == 1);
    return {};
}

// ValidaPassword() is handed the strength box and the description label; its result and mensagem
// are dropped, since a refusal belongs to grava().
void frmCriaUtilizador::avalia()
{
    QString mensagem;
    (void)MainMod::ValidaPassword(txtLogin->text(), txtPassword, txtPassValidacao, lblDescPwd, mensagem, true, false);
}

void frmCriaUtilizador::escolheEmpresas()
{
    const bool algumas = optAlgumas->isChecked();
    fraAlgumas->setEnabled(algumas);
    // prepara() can lead here before the window is shown, so the focus moves only when it is
    // visible.
    if (algumas && isVisible()) lvwEmpresas->setFocus();
}

void frmCriaUtilizador::marcaEmpresas(bool ligado)
{
    for (int r = 0; r < lvwEmpresas->rowCount(); ++r) lvwEmpresas->rows()->setChecked(r, ligado);
}

Status frmCriaUtilizador::grava()
{
    const QString atencao = QString::fromUtf8("Atenção:");
    const QString login = txtLogin->text().trimmed();
    if (login.isEmpty()) return recusa(txtLogin);
    // Only a new login is held to the rule; in mode A it is locked, and an account whose login
    // breaks the rule can still be altered.
    if (!alterar())
        if (const QString porque = Papeis::RecusaLogin(login); !porque.isEmpty()) return recusa(txtLogin, porque, false, atencao);
    // The password is kept exactly as typed; the confirmation is compared without surrounding blanks.
    const QString password = txtPassword->text();
    // In mode A an empty box makes nova false, which skips both the confirmation and the password
    // rules.
    const bool nova = !password.isEmpty();
    const bool alteracao = alterar();
    if (!alteracao && !nova) return recusa(txtPassword, QString::fromUtf8("A password não pode ser vazia !"), false, atencao);
    if (nova) {
        if (password != txtPasswordC->text()) {
            txtPasswordC->clear();
            return recusa(txtPassword, QStringLiteral("As Passwords não condizem!"), false, atencao);
        }
        QString mensagem;
        // Neither display widget is passed: this call is made for the score and mensagem. A score
        // of 4 is refused with mensagem, 5 goes on to the database.
        if (MainMod::ValidaPassword(login, txtPassword, nullptr, nullptr, mensagem, false, true) < 5)
            return recusa(txtPassword, mensagem, false, QString());
    }
    DbConnection cn;
    if (!JanelaBase::ligaConfig(cn)) return recusa();
    const QString jaExiste = QString::fromUtf8("Utilizador já existente!");
    if (!alteracao) {
        // Reports a taken login without attempting to store. Another session can still store it
        // between this answer and Grava(), so the duplicate test after saving is needed too.
        const Result<Resposta> existe = ContasUtilizadores::Existe(cn, login);
        if (!existe) return falhou(existe.error());
        if (*existe == Resposta::Sim) return recusa(txtLogin, jaExiste, true, QString());
    }
    QStringList empresas;
    // With optTodas checked the list stays empty, even if rows are still ticked from an earlier
    // choice.
    if (!optTodas->isChecked())
        for (int r = 0; r < lvwEmpresas->rowCount(); ++r)
            if (lvwEmpresas->rows()->isChecked(r)) empresas << lvwEmpresas->rows()->text(r, 0).trimmed();
    // std::nullopt stands for an unchanged password; it cannot occur in mode N, where an empty
    // password was refused above. The flags are stored as 1 or 0, the form prepara() tests.
    Utilizadores::Conta conta{login, nova ? std::optional<QString>(password) : std::nullopt, chkAdmin->isChecked() ? 1 : 0,
                              optTodas->isChecked() ? 1 : 0, chkAlteraPwd->isChecked() ? 1 : 0,
                              alteracao ? Utilizadores::Conta::Gravacao::Existente : Utilizadores::Conta::Gravacao::Nova};
    // Declared outside the block so the result outlives the wait cursor, which is gone before any
    // message appears.
    Status s;
    {
        CursorEspera espera;
        s = ContasUtilizadores::Grava(cn, conta, empresas);
    }
    if (s) return {};
    // Nothing was kept; the dialog stays as typed. An account stored meanwhile by another session
    // (its row or its server login) is the same refusal as the one found above.
    if (!alteracao && eDuplicado(s.error()))
        return recusa(txtLogin, jaExiste, true, QString());
    // Passed back unchanged and with no message here, so the caller can tell a vanished account
    // from an ordinary failure.
    if (s.error().number == ErroRegistoEliminado) return s;
    return falhou(s.error());
}
