#include "company/frmAAResponsavel.h"

#include "common/EDiv.h"
#include "common/Janelas.h"
#include "company/data/DadosEntidade.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "ui/Dialogo.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct Caixa {
    const char *rotulo, *nome;
    QLineEdit **caixa;
    int limite;
};

} // namespace

frmAAResponsavel::frmAAResponsavel(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QString::fromUtf8("Configurações da entidade responsável pelo processamento"));
    setAttribute(Qt::WA_DeleteOnClose);
    int y = 120;
    for (const Caixa &c : {Caixa{"Entidade", "txtEntidade", &txtEntidade, 50}, Caixa{"Morada", "txtMorada", &txtMorada, 50},
                           Caixa{"Local", "txtLocal", &txtLocal, 50}, Caixa{"Cod.Postal", "txtCodigoPostal", &txtCodigoPostal, 50},
                           Caixa{"Telef/Fax", "txtTelefones", &txtTelefones, 50},
                           Caixa{"Contribuinte", "txtContribuinte", &txtContribuinte, 50}}) {
        m_janela.rotulo(QString::fromUtf8(c.rotulo), 120, y + 45, 1335, 255);
        *c.caixa = Dialogo::cria<QLineEdit>(this, QString::fromLatin1(c.nome), 1500, y, 8100, 315);
        (*c.caixa)->setMaxLength(c.limite);
        y += 390;
    }
    auto *fraEmail = Dialogo::cria<QGroupBox>(this, QStringLiteral("fraEmail"), 120, y + 60, 4680, 1830,
                                              QString::fromUtf8("Dados para Transferência via email"));
    auto *fraFtp = Dialogo::cria<QGroupBox>(this, QStringLiteral("fraFtp"), 4920, y + 60, 4680, 1830,
                                            QString::fromUtf8("Dados para Transferências via FTP"));
    const auto quadro = [this](QGroupBox *q, std::initializer_list<Caixa> caixas) {
        int yy = 330;
        for (const Caixa &c : caixas) {
            m_janela.rotulo(QString::fromUtf8(c.rotulo), 120, yy + 45, 1500, 255, nullptr, q);
            *c.caixa = Dialogo::cria<QLineEdit>(q, QString::fromLatin1(c.nome), 1650, yy, 2880, 315);
            (*c.caixa)->setMaxLength(c.limite);
            yy += 375;
        }
    };
    quadro(fraEmail, {Caixa{"SMTP Server ", "txtSMTPServer", &txtSMTPServer, 50}, Caixa{"Login :", "txtSMTPLogin", &txtSMTPLogin, 50},
                      Caixa{"Password :", "txtSMTPPassword", &txtSMTPPassword, 50},
                      Caixa{"Email Origem", "txtEmailOrigem", &txtEmailOrigem, 50}});
    quadro(fraFtp, {Caixa{"Servidor FTP :", "txtFTPServer", &txtFTPServer, 30}, Caixa{"Login :", "txtFTPUser", &txtFTPUser, 40},
                    Caixa{"Password :", "txtFTPPwd", &txtFTPPwd, 40}, Caixa{"Caminho Base :", "txtFTPPath", &txtFTPPath, 40}});
    Dialogo::mascara(txtSMTPPassword);
    Dialogo::mascara(txtFTPPwd);
    const int yb = y + 2010;
    cmdGravar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdGravar"), 6780, yb, 1335, 375, QStringLiteral("&Gravar"));
    cmdFechar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdFechar"), 8265, yb, 1335, 375, QStringLiteral("&Fechar"));
    QList<JanelaBase::Elo> ordem;
    for (QLineEdit *c : {txtEntidade, txtMorada, txtLocal, txtCodigoPostal, txtTelefones, txtContribuinte, txtSMTPServer, txtSMTPLogin,
                         txtSMTPPassword, txtEmailOrigem, txtFTPServer, txtFTPUser, txtFTPPwd, txtFTPPath}) {
        c->installEventFilter(this);
        ordem << c;
    }
    ordem << JanelaBase::Elo(cmdGravar, JanelaBase::MantemTag) << JanelaBase::Elo(cmdFechar, JanelaBase::MantemTag);
    m_janela.ordem(ordem);
    for (QPushButton *b : {cmdGravar, cmdFechar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    m_janela.defineCancelar(cmdFechar);
    // The entity is the installation's, not the company's: a blocked company does not stop it.
    m_janela.liga(cmdGravar, false, [this] {
        if (Gravar()) cmdFechar->setFocus();
    });
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::close);
    Dialogo::fixaTamanho(this, 9720, yb + 495);
    if (JanelaBase::emRegisto()) return;
    Dialogo::centraNoEcra(this);
    carrega();
    txtEntidade->setFocus();
}

void frmAAResponsavel::registaJanela()
{
    Janelas::registaModal(QStringLiteral("frmAAResponsavel"), [](QWidget *pai) { return new frmAAResponsavel(pai); });
}

bool frmAAResponsavel::eventFilter(QObject *obj, QEvent *e)
{
    // The whole text is selected when a box gets the focus.
    if (e->type() == QEvent::FocusIn)
        if (auto *c = qobject_cast<QLineEdit *>(obj)) EDiv.Sel(c);
    return QDialog::eventFilter(obj, e);
}

void frmAAResponsavel::carrega()
{
    const DadosEntidade::Servidores padrao = DadosEntidade::ServidoresPadrao();
    txtSMTPServer->setText(padrao.smtp);
    txtFTPServer->setText(padrao.ftp);
    DbConnection cn;
    if (!JanelaBase::ligaConfig(cn)) return;
    const Result<DadosEntidade::Lida> r = DadosEntidade::Le(cn);
    if (!r) {
        // What could not be read is never saved over with the boxes' initial contents.
        Msg::erro(r.error());
        cmdGravar->setEnabled(false);
        return;
    }
    QLineEdit *const caixas[DadosEntidade::NumCampos] = {txtEntidade, txtMorada,     txtLocal,       txtCodigoPostal,
                                                         txtTelefones, txtContribuinte, txtSMTPServer, txtSMTPLogin,
                                                         txtEmailOrigem, txtFTPServer, txtFTPUser,    txtFTPPath};
    for (int i = 0; i < DadosEntidade::NumCampos; ++i)
        if (r->campos[size_t(i)]) caixas[i]->setText(*r->campos[size_t(i)]);
    m_smtpGuardada = r->smtpGuardada;
    m_ftpGuardada = r->ftpGuardada;
    txtSMTPPassword->setText(m_smtpGuardada ? Mascara : QString());
    txtFTPPwd->setText(m_ftpGuardada ? Mascara : QString());
}

bool frmAAResponsavel::Gravar()
{
    DadosEntidade::Gravar g;
    QLineEdit *const caixas[DadosEntidade::NumCampos] = {txtEntidade, txtMorada,     txtLocal,       txtCodigoPostal,
                                                         txtTelefones, txtContribuinte, txtSMTPServer, txtSMTPLogin,
                                                         txtEmailOrigem, txtFTPServer, txtFTPUser,    txtFTPPath};
    for (int i = 0; i < DadosEntidade::NumCampos; ++i) g.campos[size_t(i)] = caixas[i]->text();
    if (!(m_smtpGuardada && txtSMTPPassword->text() == Mascara)) g.smtpPassword = txtSMTPPassword->text();
    if (!(m_ftpGuardada && txtFTPPwd->text() == Mascara)) g.ftpPassword = txtFTPPwd->text();
    DbConnection cn;
    if (!JanelaBase::ligaConfig(cn)) return false;
    if (Status s = DadosEntidade::Grava(cn, MainMod::CodEmpresa, g); !s) {
        Msg::erro(s.error());
        return false;
    }
    // The server drops a kept password whose server or login changed: the boxes show what it keeps.
    const Result<DadosEntidade::Lida> lida = DadosEntidade::Le(cn);
    if (!lida) {
        Msg::erro(lida.error());
        return true;
    }
    const bool smtpApagada = m_smtpGuardada && !g.smtpPassword && !lida->smtpGuardada;
    const bool ftpApagada = m_ftpGuardada && !g.ftpPassword && !lida->ftpGuardada;
    m_smtpGuardada = lida->smtpGuardada;
    m_ftpGuardada = lida->ftpGuardada;
    txtSMTPPassword->setText(m_smtpGuardada ? Mascara : QString());
    txtFTPPwd->setText(m_ftpGuardada ? Mascara : QString());
    if (smtpApagada) Msg::information(TextoSmtpApagada);
    if (ftpApagada) Msg::information(TextoFtpApagada);
    return true;
}
