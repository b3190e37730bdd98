#include "company/frmActualizaCampos.h"

#include "common/Janelas.h"
#include "company/data/DadosFirmas.h"
#include "company/frmSelEmpresas.h"
#include "core/Messages.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

frmActualizaCampos::frmActualizaCampos(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QString::fromUtf8("Actualização de Campos em Todas as Bases de Dados"));
    setAttribute(Qt::WA_DeleteOnClose);
    lblAviso = Dialogo::cria<QLabel>(this, QStringLiteral("lblAviso"), 240, 240, 6960, 285,
                                     QStringLiteral("Neste momento ninguem deve estar a operar no WMarvolen"));
    lblAviso->setAlignment(Qt::AlignCenter);
    lblEmpresa = Dialogo::cria<QLabel>(this, QStringLiteral("lblEmpresa"), 240, 720, 6960, 285);
    prgBar = Dialogo::cria<QProgressBar>(this, QStringLiteral("prgBar"), 240, 1080, 6960, 255);
    prgBar->setTextVisible(false);
    prgBar->hide();
    cmdExecutar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdExecutar"), 4380, 1560, 1335, 375, QStringLiteral("&Executar"));
    cmdFechar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdFechar"), 5865, 1560, 1335, 375, QStringLiteral("&Fechar"));
    for (QPushButton *b : {cmdExecutar, cmdFechar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    m_janela.defineCancelar(cmdFechar);
    connect(cmdExecutar, &QPushButton::clicked, this, &frmActualizaCampos::Executar);
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::close);
    Dialogo::fixaTamanho(this, 7440, 2175);
    if (JanelaBase::emRegisto()) return;
    Dialogo::centraNoEcra(this);
    if (frmSelEmpresas::carregada()) {
        const ListViewModel *m = frmSelEmpresas::instancia()->lvwEmpresas->rows();
        for (int r = 0; r < m->count(); ++r) empresas << m->text(r, frmSelEmpresas::ColunaCodigo);
    }
}

void frmActualizaCampos::registaJanela()
{
    Janelas::registaSeparada(QStringLiteral("frmActualizaCampos"), [](QWidget *) { return new frmActualizaCampos; });
}

void frmActualizaCampos::Executar()
{
    if (m_aCorrer) return;
    m_aCorrer = true;
    CursorEspera espera;
    cmdExecutar->setEnabled(false);
    cmdFechar->setEnabled(false);
    prgBar->setRange(0, int(empresas.size()) + 1);
    prgBar->setValue(0);
    prgBar->show();
    const auto mostra = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    ActualizaCampos::Observador obs;
    obs.antes = [this, mostra](const QString &nome) {
        lblEmpresa->setText(nome);
        lblEmpresa->repaint();
        mostra();
    };
    obs.passo = [this, mostra] {
        prgBar->setValue(prgBar->value() + 1);
        prgBar->repaint();
        mostra();
    };
    obs.semLigacao = [](const QString &texto) { Msg::information(texto); };
    m_resumo = ActualizaCampos::Executa(Firmas::Conexao(), empresas, obs);

    lblEmpresa->clear();
    prgBar->hide();
    cmdExecutar->setEnabled(true);
    cmdFechar->setEnabled(true);
    m_aCorrer = false;
    if (m_resumo.directorio) Msg::erro(*m_resumo.directorio);
    else if (m_resumo.completo()) Msg::information(m_resumo.texto());
    else Msg::exclamation(m_resumo.texto());
    cmdFechar->setFocus();
}
