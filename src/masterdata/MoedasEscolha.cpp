#include "masterdata/MoedasEscolha.h"

#include "common/lookups/PesquisaTabelas.h"
#include "core/MainMod.h"
#include "ui/Dialogo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

frmCambio::frmCambio(QWidget *parent) : QDialog(parent), m_janela(this, QStringLiteral("frmCambio"))
{
    setWindowTitle(QStringLiteral("Moeda a aplicar"));
    Dialogo::fixaTamanho(this, 4335, 1485);
    txtCambio = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtCambio"), 960, 240, 375, 315);
    txtCambio->setMaxLength(1);
    txtCambio->setProperty("Tag", QStringLiteral("1"));
    cmdCambio = Dialogo::cria<QToolButton>(this, QStringLiteral("cmdCambio"), 1350, 240, 315, 315);
    cmdCambio->setText(QStringLiteral("..."));
    cmdCambio->setFocusPolicy(Qt::ClickFocus);
    lblCambio = Dialogo::cria<QLabel>(this, QStringLiteral("lblCambio"), 1740, 270, 2475, 285);
    m_janela.rotulo(QStringLiteral("Câmbio"), 120, 270, 795, 285, txtCambio);
    cmdContinuar = Dialogo::cria<QToolButton>(this, QStringLiteral("cmdContinuar"), 3240, 720, 975, 615);
    cmdContinuar->setText(QStringLiteral("&Continuar"));
    cmdContinuar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    cmdContinuar->setFocusPolicy(Qt::StrongFocus);
    cmdContinuar->setProperty("Tag", QStringLiteral("1"));
    CampoCodigo::liga(txtCambio, cmdCambio, lblCambio,
                      [](QLineEdit *c, QLabel *l, bool lista, const QString &p) { return PesquisaTabelas.Cambios(c, l, lista, p); });
    connect(cmdContinuar, &QAbstractButton::clicked, this, [this] { continua(); });
}

void frmCambio::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mostrada || JanelaBase::emRegisto()) return;
    m_mostrada = true;
    txtCambio->setText(MainMod::Cambio);
    if (!txtCambio->text().trimmed().isEmpty()) (void)PesquisaTabelas.Cambios(txtCambio, lblCambio, false, QString());
}

void frmCambio::continua()
{
    if (txtCambio->text().trimmed().isEmpty()) return txtCambio->setFocus(Qt::OtherFocusReason);
    MainMod::CambioAplicar = txtCambio->text();
    QApplication::processEvents();
    accept();
}
