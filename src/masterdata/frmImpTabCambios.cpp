#include "masterdata/frmImpTabCambios.h"

#include "core/Messages.h"
#include "masterdata/data/MoedasListagem.h"
#include "reports/Relatorio.h"
#include "ui/Dialogo.h"

#include <QRadioButton>
#include <QToolButton>

frmImpTabCambios::frmImpTabCambios(QWidget *parent) : QWidget(parent), m_janela(this, QStringLiteral("frmImpTabCambios"))
{
    setWindowTitle(QStringLiteral("Listagem de Câmbios"));
    Dialogo::fixaTamanho(this, 4500, 1950);
    optOrderCodigo = Dialogo::cria<QRadioButton>(this, QStringLiteral("optOrderCodigo"), 240, 180, 3000, 285);
    optOrderAbreviatura = Dialogo::cria<QRadioButton>(this, QStringLiteral("optOrderAbreviatura"), 240, 540, 3000, 285);
    optOrderCodigo->setText(QStringLiteral("Ordenado por Código"));
    optOrderAbreviatura->setText(QStringLiteral("Ordenado por Abreviatura"));
    optOrderCodigo->setChecked(true);
    const auto [imprimir, fechar] = m_janela.botoesImpressao(2280, 3360, 1140, 975, [this] { imprime(); });
    cmdImprimir = imprimir;
    cmdFechar = fechar;
    for (QWidget *w : std::initializer_list<QWidget *>{optOrderCodigo, optOrderAbreviatura, cmdImprimir, cmdFechar}) w->setProperty("Tag", QStringLiteral("1"));
    JanelaBase::semEsc(optOrderCodigo);
}

void frmImpTabCambios::imprime()
{
    const bool porAbreviatura = optOrderAbreviatura->isChecked();
    const QString titulo = windowTitle();
    Relatorio::corre<QList<Moedas::LinhaListagem>>(
        {.titulo = titulo, .janela = *this, .base = Relatorio::Base::Config, .formaErro = Msg::Forma::Falha},
        [&](DbConnection &cn) { return Moedas::linhasListagem(cn, porAbreviatura); },
        [&](cPrinter &prt, const QList<Moedas::LinhaListagem> &l) { return Moedas::desenhaListagem(prt, titulo, l); });
}
