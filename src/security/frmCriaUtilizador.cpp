#include "security/frmCriaUtilizador.h"

#include "common/EDiv.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "security/ContasUtilizadores.h"
#include "security/Utilizadores.h"
#include "security/ValidadorPasswords.h"
#include "ui/CursorEspera.h"
#include "db/Papeis.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

void mostraErro(const Error &e) { Msg::erro(e, Msg::Forma::NumeroTraco); }

} // namespace

frmCriaUtilizador::frmCriaUtilizador(QWidget *parent) : QDialog(parent), m_janela(this, QStringLiteral("frmCriaUtilizador"))
{
    setWindowTitle(QStringLiteral("Utilizadores"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto rotulo = [this](const QString &texto, int y) {
        auto *l = new QLabel(texto, this);
        Dialogo::coloca(l, 120, y + 30, 1575, 255);
        return l;
    };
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
    optTodas->setChecked(true);
    fraAlgumas = Dialogo::cria<QGroupBox>(this, QStringLiteral("fraAlgumas"), 120, 3390, 6735, 3030);
    lvwEmpresas = Dialogo::cria<ListView>(fraAlgumas, QStringLiteral("lvwEmpresas"), 120, 240, 6495, 2190);
    cmdTodos = Dialogo::cria<QPushButton>(fraAlgumas, QStringLiteral("cmdTodos"), 120, 2520, 1935, 375, QStringLiteral("&Selecionar Todas"));
    cmdAnula = Dialogo::cria<QPushButton>(fraAlgumas, QStringLiteral("cmdAnula"), 2160, 2520, 1935, 375, QString::fromUtf8("&Anula Selecção"));
    fraAlgumas->setEnabled(false);
    cmdOK = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdOK"), 3960, 6540, 1395, 375, QStringLiteral("&OK"));
    cmdCancelar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancelar"), 5460, 6540, 1395, 375, QStringLiteral("&Cancelar"));
    for (QPushButton *b : {cmdTodos, cmdAnula, cmdOK, cmdCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    m_janela.defineCancelar(cmdCancelar);
    txtLogin->installEventFilter(this);
    connect(txtPassword, &QLineEdit::textChanged, this, &frmCriaUtilizador::avalia);
    connect(optTodas, &QRadioButton::toggled, this, &frmCriaUtilizador::escolheEmpresas);
    connect(cmdTodos, &QPushButton::clicked, this, [this] { marcaEmpresas(true); });
    connect(cmdAnula, &QPushButton::clicked, this, [this] { marcaEmpresas(false); });
    connect(lvwEmpresas->rows(), &ListViewModel::rowCheckChanged, this, [this](int row) { lvwEmpresas->setSelectedRow(row); });
    connect(cmdOK, &QPushButton::clicked, this, &frmCriaUtilizador::OK);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::close);
    Dialogo::fixaTamanho(this, 6975, 7035);
}

bool frmCriaUtilizador::eventFilter(QObject *obj, QEvent *e)
{
    // Esc in the login box does nothing.
    if (obj == txtLogin && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) return true;
    return QDialog::eventFilter(obj, e);
}

void frmCriaUtilizador::ShowUtilizador(const QString &login, qint16 alterar, QWidget *parent)
{
    auto *f = new frmCriaUtilizador(parent);
    if (!f->prepara(login, alterar)) {
        delete f;
        return;
    }
    f->exec();
}

bool frmCriaUtilizador::prepara(const QString &login, qint16 alterar)
{
    m_alterar = alterar != 0;
    if (JanelaBase::emRegisto()) return false;
    // Rules that cannot be read are told; the check then refuses every new password.
    if (Status s = MainMod::LeRegrasPassword(); !s) mostraErro(s.error());
    avalia();
    txtLogin->setText(m_alterar ? login.trimmed() : QString());
    txtLogin->setEnabled(!m_alterar);
    chkAlteraPwd->setChecked(!m_alterar);
    chkAlteraPwd->setEnabled(m_alterar);
    EDiv.CreateListViewCol(lvwEmpresas, {QStringLiteral("Codigo"), 1000, 0, QStringLiteral("Nome da Empresa"), 4000, 0});
    lvwEmpresas->setCheckBoxes(true);

    DbConnection cn;
    if (!MainMod::AbreConnexaoConfig(cn)) {
        MainMod::MostraErroConexao();
        return false;
    }
    const Result<QList<ContasUtilizadores::Empresa>> empresas = ContasUtilizadores::Empresas(cn);
    if (!empresas) {
        mostraErro(empresas.error());
        return false;
    }
    for (const ContasUtilizadores::Empresa &e : *empresas) lvwEmpresas->addRow(e.codigo, {e.descricao});
    if (!m_alterar) return true;
    const Result<ContasUtilizadores::Lida> conta = ContasUtilizadores::Le(cn, login);
    if (!conta) {
        mostraErro(conta.error());
        return false;
    }
    if (!conta->existe) {
        chkAdmin->setChecked(false);
        return true;
    }
    chkAlteraPwd->setChecked(conta->alteraPwd == 1);
    if (conta->allDatabases == 0) {
        optAlgumas->setChecked(true);
        for (int r = 0; r < lvwEmpresas->rowCount(); ++r)
            if (conta->empresas.contains(lvwEmpresas->rows()->text(r, 0).trimmed(), Qt::CaseInsensitive)) lvwEmpresas->rows()->setChecked(r, true);
    }
    chkAdmin->setChecked(conta->adminTasks == 1);
    return true;
}

void frmCriaUtilizador::avalia()
{
    QString mensagem;
    (void)MainMod::ValidaPassword(txtLogin->text(), txtPassword, txtPassValidacao, lblDescPwd, mensagem, true, false);
}

void frmCriaUtilizador::escolheEmpresas()
{
    const bool algumas = optAlgumas->isChecked();
    fraAlgumas->setEnabled(algumas);
    if (algumas && isVisible()) lvwEmpresas->setFocus();
}

void frmCriaUtilizador::marcaEmpresas(bool ligado)
{
    for (int r = 0; r < lvwEmpresas->rowCount(); ++r) lvwEmpresas->rows()->setChecked(r, ligado);
}

void frmCriaUtilizador::jaExiste()
{
    Msg::critical(QString::fromUtf8("Utilizador já existente!"));
    txtLogin->setFocus();
}

void frmCriaUtilizador::OK()
{
    const QString login = txtLogin->text().trimmed();
    if (login.isEmpty()) {
        txtLogin->setFocus();
        return;
    }
    // The password is kept exactly as typed; the confirmation is compared without surrounding blanks.
    const QString password = txtPassword->text();
    const bool nova = !password.isEmpty();
    if (!m_alterar && !nova) {
        Msg::exclamation(QString::fromUtf8("A password não pode ser vazia !"), QString::fromUtf8("Atenção:"));
        EDiv.Sel(txtPassword);
        return;
    }
    if (nova) {
        if (password != txtPasswordC->text()) {
            Msg::exclamation(QStringLiteral("As Passwords não condizem!"), QString::fromUtf8("Atenção:"));
            txtPasswordC->clear();
            EDiv.Sel(txtPassword);
            return;
        }
        QString mensagem;
        if (MainMod::ValidaPassword(login, txtPassword, nullptr, nullptr, mensagem, false, true) < 5) {
            Msg::exclamation(mensagem);
            EDiv.Sel(txtPassword);
            return;
        }
    }
    DbConnection cn;
    if (!MainMod::AbreConnexaoConfig(cn)) {
        MainMod::MostraErroConexao();
        return;
    }
    if (!m_alterar) {
        const Result<Resposta> existe = ContasUtilizadores::Existe(cn, login);
        if (!existe) {
            mostraErro(existe.error());
            return;
        }
        if (*existe == Resposta::Sim) return jaExiste();
    }
    QStringList empresas;
    if (!optTodas->isChecked())
        for (int r = 0; r < lvwEmpresas->rowCount(); ++r)
            if (lvwEmpresas->rows()->isChecked(r)) empresas << lvwEmpresas->rows()->text(r, 0).trimmed();
    Utilizadores::Conta conta{login, nova ? std::optional<QString>(password) : std::nullopt, chkAdmin->isChecked() ? 1 : 0,
                              optTodas->isChecked() ? 1 : 0, chkAlteraPwd->isChecked() ? 1 : 0};
    Status s;
    {
        CursorEspera espera;
        s = ContasUtilizadores::Grava(cn, conta, empresas);
    }
    if (!s) {
        // Nothing was kept; the dialog stays as typed. Made by another administrator meanwhile:
        // the same message as before.
        if (!m_alterar && eDuplicado(s.error())) return jaExiste();
        mostraErro(s.error());
        return;
    }
    accept();
}
