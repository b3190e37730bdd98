#include "security/frmUtilizadores.h"

#include "common/EDiv.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "db/ContaDoLogin.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "security/data/ContasUtilizadores.h"
#include "security/frmCriaUtilizador.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

namespace {

void editorPadrao(const QString &login, qint16 alterar, QWidget *parent) { frmCriaUtilizador::ShowUtilizador(login, alterar, parent); }

frmUtilizadores::Editor &editor()
{
    static frmUtilizadores::Editor e = editorPadrao;
    return e;
}

// The account in use: its login as stored is the session's.
bool emUso(const QString &login) { return login == Papeis::NomeLogin(MainMod::Utilizador); }

// The row's tag tells whether the account opens every company ("1"), some ("0") or has no value ("").
QString textoDoIcone(const QString &tag)
{
    if (tag == u"1") return QStringLiteral("Todas as BD");
    if (tag == u"0") return QStringLiteral("Algumas BD");
    return {};
}

} // namespace

void frmUtilizadores::defineEditor(Editor e) { editor() = e ? std::move(e) : Editor(editorPadrao); }

frmUtilizadores::frmUtilizadores(QWidget *parent) : QDialog(parent), m_janela(this, QStringLiteral("frmUtilizadores"))
{
    setWindowTitle(QString::fromUtf8("Manutenção de Utilizadores"));
    setAttribute(Qt::WA_DeleteOnClose);
    lvwUtilizadores = Dialogo::cria<ListView>(this, QStringLiteral("lvwUtilizadores"), 120, 120, 5655, 4215);
    lvwUtilizadores->setContextMenuPolicy(Qt::CustomContextMenu);
    JanelaBase::semEsc(lvwUtilizadores);
    cmdAdicionar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdAdicionar"), 5895, 120, 1455, 375, QStringLiteral("&Adicionar"));
    cmdAlterar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdAlterar"), 5895, 555, 1455, 375, QStringLiteral("A&lterar"));
    cmdEliminar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdEliminar"), 5895, 990, 1455, 375, QStringLiteral("&Eliminar"));
    cmdFechar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdFechar"), 5895, 3960, 1455, 375, QStringLiteral("&Fechar"));
    staBar = Dialogo::cria<QStatusBar>(this, QStringLiteral("staBar"), 0, 4455, 7470, 315);
    staBar->setSizeGripEnabled(false);
    painel1 = new QLabel(staBar);
    painel2 = new QLabel(staBar);
    staBar->addWidget(painel1, 1);
    staBar->addWidget(painel2, 1);
    mnuOpcoes = new QMenu(QStringLiteral("Opcoes"), this);
    mnuOpcoes->setObjectName(QStringLiteral("mnuOpcoes"));
    connect(mnuOpcoes->addAction(QStringLiteral("Adicionar")), &QAction::triggered, this, &frmUtilizadores::Adicionar);
    connect(mnuOpcoes->addAction(QStringLiteral("Alterar")), &QAction::triggered, this, &frmUtilizadores::Alterar);
    connect(mnuOpcoes->addAction(QStringLiteral("Eliminar")), &QAction::triggered, this, &frmUtilizadores::Eliminar);
    connect(lvwUtilizadores, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { mnuOpcoes->popup(lvwUtilizadores->viewport()->mapToGlobal(p)); });
    connect(lvwUtilizadores, &QAbstractItemView::doubleClicked, this, &frmUtilizadores::Alterar);
    connect(lvwUtilizadores, &QAbstractItemView::clicked, this, &frmUtilizadores::actualizaBarra);
    connect(cmdAdicionar, &QPushButton::clicked, this, &frmUtilizadores::Adicionar);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmUtilizadores::Alterar);
    connect(cmdEliminar, &QPushButton::clicked, this, &frmUtilizadores::Eliminar);
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::close);
    m_janela.defineCancelar(cmdFechar);
    Dialogo::fixaTamanho(this, 7470, 4770);
    if (JanelaBase::emRegisto()) return;
    carrega();
}

void frmUtilizadores::mostra(QWidget *parent)
{
    auto *f = new frmUtilizadores(parent);
    f->exec();
}

bool frmUtilizadores::carrega()
{
    lvwUtilizadores->rows()->clearRows();
    lvwUtilizadores->clearColumns();
    lvwUtilizadores->addColumn(QStringLiteral("Login"), 5325);
    DbConnection cn;
    if (!JanelaBase::ligaConfig(cn)) return false;
    const Result<QList<ContasUtilizadores::Resumo>> contas = ContasUtilizadores::Lista(cn);
    if (!contas) {
        Msg::erro(contas.error());
        return false;
    }
    const QIcon todas = style()->standardIcon(QStyle::SP_DriveNetIcon), algumas = style()->standardIcon(QStyle::SP_DirIcon);
    for (const ContasUtilizadores::Resumo &c : *contas) {
        const QString tag = c.allDatabases ? QString::number(*c.allDatabases) : QString();
        // Written out, so that no two accounts look alike; the login as stored in a hidden cell.
        const int r = lvwUtilizadores->addRow(ContaDoLogin::Mostra(c.login), {c.login}, tag);
        if (tag == u"1") lvwUtilizadores->rows()->setIcon(r, todas);
        else if (tag == u"0") lvwUtilizadores->rows()->setIcon(r, algumas);
    }
    if (lvwUtilizadores->rowCount() > 0) lvwUtilizadores->setSelectedRow(0);
    actualizaBarra();
    return true;
}

QString frmUtilizadores::seleccionado() const
{
    const int r = lvwUtilizadores->selectedRow();
    return r < 0 ? QString() : lvwUtilizadores->rows()->text(r, 1);
}

void frmUtilizadores::actualizaBarra()
{
    const int r = lvwUtilizadores->selectedRow();
    if (r < 0) return;
    painel1->setText(lvwUtilizadores->rows()->text(r, 0));
    // A row without the flag leaves the panel as it was.
    const QString texto = textoDoIcone(lvwUtilizadores->rows()->tag(r));
    if (!texto.isEmpty()) painel2->setText(texto);
}

void frmUtilizadores::Adicionar()
{
    editor()(QString(), 0, this);
    carrega();
    lvwUtilizadores->setFocus();
}

void frmUtilizadores::Alterar()
{
    const QString login = seleccionado();
    if (login.isEmpty()) return;
    if (emUso(login)) {
        Msg::exclamation(QStringLiteral("Não Pode Alterar a Conta em Uso."), QString::fromUtf8("Atenção:"));
    } else {
        editor()(login, -1, this);
        carrega();
    }
    lvwUtilizadores->setFocus();
}

void frmUtilizadores::Eliminar()
{
    const QString login = seleccionado();
    if (login.isEmpty()) return;
    if (login.trimmed().toUpper() == u"SA") {
        Msg::critical(QStringLiteral("Não pode eliminar esta Conta!"));
        return;
    }
    if (emUso(login)) {
        Msg::critical(QStringLiteral("Não pode eliminar a conta em uso !"));
        return;
    }
    if (!Msg::confirmDelete(QStringLiteral("Eliminar o Utilizador ") + ContaDoLogin::Mostra(login), QString::fromUtf8("Confirmar Eliminação :")))
        return;
    {
        DbConnection cn;
        if (!JanelaBase::ligaConfig(cn)) return;
        Status s;
        {
            CursorEspera espera;
            s = ContasUtilizadores::Elimina(cn, login);
        }
        if (!s) Msg::erro(s.error()); // nothing was deleted
    }
    painel2->clear();
    carrega();
    lvwUtilizadores->setFocus();
}
