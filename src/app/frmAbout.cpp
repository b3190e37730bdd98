#include "app/frmAbout.h"

#include "core/MainMod.h"
#include "db/Versao.h"
#include "ui/Dialogo.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

QString frmAbout::TextoTitulo(const QString &versaoSql)
{
    const QString geracao = versaoSql.trimmed().isEmpty() ? QStringLiteral("2000") : versaoSql;
    return QStringLiteral("WMarvolen 2000 -  SQL Prov. - ") + geracao;
}

QString frmAbout::TextoVersao(int maior, int menor, int revisao)
{
    return QStringLiteral("Versão %1.%2.%3").arg(maior).arg(menor).arg(revisao);
}

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_janela(this, QStringLiteral("frmAbout"))
{
    setModal(true);
    setWindowTitle(QStringLiteral("Informações ") + MainMod::ProgramName);
    lblTitle = Dialogo::cria<QLabel>(this, QStringLiteral("lblTitle"), 240, 240, 5280, 480);
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblTitle->setFont(f);
    lblVersion = Dialogo::cria<QLabel>(this, QStringLiteral("lblVersion"), 240, 780, 5280, 300);
    Line1_0 = Dialogo::cria<QFrame>(this, QStringLiteral("Line1_0"), 240, 1200, 5280, 30);
    lblCR = Dialogo::cria<QLabel>(this, QStringLiteral("lblCR"), 240, 1320, 5280, 600);
    lblCR->setWordWrap(true);
    Line1_1 = Dialogo::cria<QFrame>(this, QStringLiteral("Line1_1"), 240, 2040, 5280, 30);
    for (QFrame *l : {Line1_0, Line1_1}) {
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
    }
    cmdOK = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdOK"), 4200, 2220, 1320, 375, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    if (JanelaBase::emRegisto()) return;
    const MainMod::NumerosVersao v = MainMod::VersaoPrograma();
    lblVersion->setText(TextoVersao(v.maior, v.menor, v.revisao));
    lblTitle->setText(TextoTitulo(MainMod::VersaoSQL));
    // The program carries no legal notice in its version information.
    lblCR->clear();
    Dialogo::fixaTamanho(this, 5760, 2820);
}

void frmAbout::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Dialogo::centraNoEcra(this);
}
