#include "security/frmLoginRegServers.h"

#include "common/EDiv.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/CSql.h"
#include "security/ServidoresRegistados.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString Modos = QStringLiteral("0:SQL Server;1:Windows;");
enum Coluna { ColServidor, ColModo, ColLogin, ColPassword, ColIdx };

} // namespace

frmLoginRegServers::frmLoginRegServers(QWidget *parent) : QDialog(parent), m_janela(this, QStringLiteral("frmLoginRegServers"))
{
    setWindowTitle(QStringLiteral("Registo de Servidores SQL"));
    lvwServers = Dialogo::cria<ListView>(this, QStringLiteral("lvwServers"), 120, 120, 5940, 3015);
    lvwServers->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwServers->addColumn(QStringLiteral("Servidor"), 2900);
    lvwServers->addColumn(QStringLiteral("Modo Aut."), 1500);
    lvwServers->addColumn(QStringLiteral("Login"), 1500);
    lvwServers->addColumn(QStringLiteral("Password"), 0);
    lvwServers->addColumn(QStringLiteral("Idx"), 0);
    struct Botao {
        const char *nome, *texto;
        QPushButton **botao;
        int x;
    };
    for (const Botao &b : {Botao{"cmdAdicionar", "&Adicionar", &cmdAdicionar, 120}, Botao{"cmdAlterar", "A&lterar", &cmdAlterar, 1590},
                           Botao{"cmdEliminar", "&Eliminar", &cmdEliminar, 3060}, Botao{"cmdFechar", "&Fechar", &cmdFechar, 4725}}) {
        *b.botao = Dialogo::cria<QPushButton>(this, QString::fromLatin1(b.nome), b.x, 3255, 1335, 375, QString::fromUtf8(b.texto));
        (*b.botao)->setAutoDefault(false);
    }

    // The edit panel lies over the list while a server is added or altered.
    fraServer = Dialogo::cria<QGroupBox>(this, QStringLiteral("fraServer"), 120, 120, 5940, 3015);
    fraServer->setAutoFillBackground(true);
    auto *lblServer = new QLabel(QStringLiteral("SQL Server :"), fraServer);
    Dialogo::coloca(lblServer, 240, 300, 1215, 255);
    txtServer = Dialogo::cria<QLineEdit>(fraServer, QStringLiteral("txtServer"), 1560, 270, 4200, 315);
    optWindowsAthentication =
        Dialogo::cria<QRadioButton>(fraServer, QStringLiteral("optWindowsAthentication"), 240, 780, 3600, 255, QStringLiteral("Autenticação Windows"));
    optSQLAuthentication = Dialogo::cria<QRadioButton>(fraServer, QStringLiteral("optSQLAuthentication"), 240, 1110, 3600, 255,
                                                       QStringLiteral("Autenticação SQL Server"));
    optSQLAuthentication->setChecked(true);
    fraLogin = Dialogo::cria<QGroupBox>(fraServer, QStringLiteral("fraLogin"), 120, 1440, 5700, 975);
    auto *lblLogin = new QLabel(QStringLiteral("Login :"), fraLogin);
    Dialogo::coloca(lblLogin, 120, 180, 1215, 255);
    txtLogin = Dialogo::cria<QLineEdit>(fraLogin, QStringLiteral("txtLogin"), 1440, 150, 4140, 315);
    auto *lblPassword = new QLabel(QStringLiteral("Password :"), fraLogin);
    Dialogo::coloca(lblPassword, 120, 570, 1215, 255);
    txtPassword = Dialogo::cria<QLineEdit>(fraLogin, QStringLiteral("txtPassword"), 1440, 540, 4140, 315);
    Dialogo::mascara(txtPassword);
    cmdGravar = Dialogo::cria<QPushButton>(fraServer, QStringLiteral("cmdGravar"), 3000, 2520, 1335, 375, QStringLiteral("&Gravar"));
    cmdCancelar = Dialogo::cria<QPushButton>(fraServer, QStringLiteral("cmdCancelar"), 4425, 2520, 1335, 375, QStringLiteral("&Cancelar"));
    for (QPushButton *b : {cmdGravar, cmdCancelar}) b->setAutoDefault(false);
    for (QLineEdit *t : {txtServer, txtLogin, txtPassword}) t->setProperty("Tag", QStringLiteral("1"));

    connect(cmdAdicionar, &QPushButton::clicked, this, &frmLoginRegServers::adiciona);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmLoginRegServers::altera);
    connect(cmdEliminar, &QPushButton::clicked, this, &frmLoginRegServers::elimina);
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdGravar, &QPushButton::clicked, this, &frmLoginRegServers::grava);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmLoginRegServers::cancela);
    connect(optWindowsAthentication, &QRadioButton::toggled, this, &frmLoginRegServers::modoMudou);
    Dialogo::fixaTamanho(this, 6180, 3750);
    if (JanelaBase::emRegisto()) return;
    carrega();
    Activa_Edicao(false);
}

void frmLoginRegServers::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    EDiv.CenterForm(this);
    lvwServers->setFocus(Qt::ActiveWindowFocusReason);
}

void frmLoginRegServers::carrega()
{
    lvwServers->rows()->clearRows();
    for (const MainMod::ServidorRegistado &s : MainMod::ServidoresRegistados())
        lvwServers->addRow(s.servidor, {EDiv.eselChave(QString::number(s.modoAuth), Modos), s.login, QString(), QString::number(s.numero)},
                           QString::number(s.modoAuth));
    if (lvwServers->rowCount() > 0) lvwServers->setSelectedRow(0);
}

void frmLoginRegServers::Activa_Edicao(bool editando)
{
    fraServer->setVisible(editando);
    fraServer->setEnabled(editando);
    if (editando) fraServer->raise();
    for (QWidget *w : std::initializer_list<QWidget *>{lvwServers, cmdAdicionar, cmdAlterar, cmdEliminar, cmdFechar}) w->setEnabled(!editando);
    if (!editando) m_modo.clear();
}

void frmLoginRegServers::modoMudou() { EDiv.EnableFrame(this, fraLogin, optSQLAuthentication->isChecked(), true); }

void frmLoginRegServers::adiciona()
{
    // A 101st server would not be kept: refused here, before anything is typed.
    if (lvwServers->rowCount() >= MainMod::MaxServidoresRegistados) {
        Msg::exclamation(MainMod::TextoMaxServidores());
        lvwServers->setFocus();
        return;
    }
    Activa_Edicao(true);
    m_modo = QStringLiteral("N");
    txtServer->setEnabled(true);
    for (QLineEdit *t : {txtServer, txtLogin, txtPassword}) t->clear();
    modoMudou();
    txtServer->setFocus();
}

void frmLoginRegServers::altera()
{
    const int linha = lvwServers->selectedRow();
    if (linha < 0) {
        lvwServers->setFocus();
        return;
    }
    Activa_Edicao(true);
    m_modo = QStringLiteral("A");
    txtServer->setEnabled(false);
    for (QLineEdit *t : {txtServer, txtLogin, txtPassword}) t->clear();
    const MainMod::ServidorRegistado s = MainMod::LeServidorRegistado(lvwServers->rows()->text(linha, ColIdx).toInt());
    txtServer->setText(s.servidor);
    (s.modoAuth != 0 ? optWindowsAthentication : optSQLAuthentication)->setChecked(true);
    txtLogin->setText(s.login);
    modoMudou();
    txtLogin->setFocus();
}

void frmLoginRegServers::grava()
{
    const QString servidor = txtServer->text().trimmed();
    const QString login = txtLogin->text();
    const int modoAuth = optWindowsAthentication->isChecked() ? 1 : 0;
    MainMod::AutenticacaoWindows = modoAuth == 1;
    if (servidor.isEmpty()) {
        Msg::exclamation(QStringLiteral("Não pode continuar sem indicar o Servidor de SQL!"), QStringLiteral("Atenção:"));
        txtServer->setFocus();
        return;
    }
    if (m_modo == u"N") {
        if (lvwServers->rowCount() >= MainMod::MaxServidoresRegistados) {
            Msg::exclamation(MainMod::TextoMaxServidores());
            return;
        }
        for (int i = 0; i < lvwServers->rowCount(); ++i)
            if (lvwServers->rows()->text(i, ColServidor).trimmed().toLower() == servidor.toLower()) {
                Msg::exclamation(QStringLiteral("O servidor indicado já foi registado!"));
                txtServer->setFocus();
                return;
            }
    }
    if (modoAuth == 0 && login.isEmpty()) {
        Msg::exclamation(QStringLiteral("Não pode continuar sem indicar o Login!"), QStringLiteral("Atenção:"));
        txtLogin->setFocus();
        return;
    }
    Status teste;
    {
        // The typed password proves the credentials here and goes no further.
        CursorEspera espera;
        DbConnection cn;
        teste = Sql.CreateDBConnection(cn, servidor, QStringLiteral("postgres"), login, txtPassword->text(), 30,
                                       modoAuth == 1 ? Autenticacao::Sistema : Autenticacao::Senha);
    }
    if (!teste) {
        Msg::critical(QStringLiteral("Não foi possível validar as credenciais introduzidas.\r%1 - %2").arg(teste.error().number).arg(teste.error().text));
        txtServer->setFocus();
        return;
    }
    txtPassword->clear();
    int linha = lvwServers->selectedRow();
    if (m_modo == u"N" || linha < 0) {
        linha = lvwServers->addRow(QString(), {QString(), QString(), QString(), QString()});
        lvwServers->setSelectedRow(linha);
    }
    lvwServers->rows()->setCells(linha, {servidor, EDiv.eselChave(QString::number(modoAuth), Modos), login, QString(),
                                         lvwServers->rows()->text(linha, ColIdx)});
    lvwServers->rows()->setTag(linha, QString::number(modoAuth));
    Grava_Servidores();
    Activa_Edicao(false);
    lvwServers->setFocus();
}

void frmLoginRegServers::Grava_Servidores()
{
    for (int n = 1; n <= MainMod::MaxServidoresRegistados; ++n) {
        if (n <= lvwServers->rowCount()) {
            const int linha = n - 1;
            // The row's tag is its mode (the list shows the mode's caption).
            MainMod::GravaServidorRegistado(n, lvwServers->rows()->text(linha, ColServidor), lvwServers->rows()->tag(linha).toInt(),
                                            lvwServers->rows()->text(linha, ColLogin));
            lvwServers->rows()->setText(linha, ColIdx, QString::number(n));
        } else {
            MainMod::GravaServidorRegistado(n, QString(), 0, QString());
        }
    }
}

void frmLoginRegServers::elimina()
{
    const int linha = lvwServers->selectedRow();
    if (linha < 0) {
        lvwServers->setFocus();
        return;
    }
    if (Msg::confirmDelete(QStringLiteral("Eliminação do Registo do Servidor ") + lvwServers->rows()->text(linha, ColServidor),
                           QStringLiteral("Confirmar Eliminação :"))) {
        lvwServers->rows()->removeRowAt(linha);
        Grava_Servidores();
    }
    lvwServers->setFocus();
}

void frmLoginRegServers::cancela()
{
    Activa_Edicao(false);
    lvwServers->setFocus();
}
