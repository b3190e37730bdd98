#include "app/StartWindow.h"

#include "ui/Icons.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "core/Routines.h"
#include "db/LocalServer.h"
#include "db/Openers.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

StartWindow::StartWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInicio"));
    setWindowTitle(QStringLiteral("Marvolen"));
    auto *layout = new QVBoxLayout(this);
    lblEstado = new QLabel(this);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    lblEstado->setTextFormat(Qt::PlainText);
    lblEstado->setWordWrap(true);
    layout->addWidget(lblEstado);
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("cmdFechar"));
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(fechar, 0, Qt::AlignRight);
    MainMod::IconesBotoes(this);
    resize(480, 160);
}

bool StartWindow::Liga()
{
    DbConnection cn;
    if (!MainMod::AbreConnexaoConfig(cn)) {
        MainMod::MostraErroConexao();
        lblEstado->setText(QStringLiteral("Não foi possível ligar ao servidor %1.").arg(MainMod::Servidor));
        return false;
    }
    const QString versao = MainMod::DetectaVersaoSQL(MainMod::Servidor, MainMod::UID, MainMod::PWD);
    MainMod::VersaoSQL = versao;
    lblEstado->setText(QStringLiteral("Ligado ao servidor %1 (%2).\nBase de dados de configuração: %3.")
                           .arg(MainMod::Servidor, versao, MainMod::ConfigDatabase));
    return true;
}

namespace App {

bool PreparaContexto(const QString &servidor)
{
    MainMod::AcertaLocale();
    MainMod::CriaListaAnos();
    MainMod::Servidor = servidor.isEmpty() ? QStringLiteral("(local)") : servidor;
    if (MainMod::Servidor == u"(local)" && MainMod::UID.isEmpty()) {
        auto local = LocalServer::ensureRunning();
        if (!local) {
            Msg::critical(QString::number(local.error().number) + u'\r' + local.error().text);
            return false;
        }
        MainMod::UID = LocalServer::Superuser;
        MainMod::PWD = local->superuserPassword();
    }
    return true;
}

} // namespace App
