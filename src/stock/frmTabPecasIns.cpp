#include "stock/frmTabPecasIns.h"

#include "masterdata/DescricaoTabela.h"

#include <QLineEdit>
#include <QToolButton>

frmTabPecasIns::frmTabPecasIns(const Tabelas::Descricao &d, CListViewManager *lista, QWidget *parent)
    : frmTabelaIns(d, lista, parent)
{
    QList<QWidget *> ordem{txtCodigo};
    QWidget *diversos = campo(QStringLiteral("Diversos"));
    ordem << diversos << txtDescricao;
    for (const Tabelas::Campo &c : d.campos)
        if (QWidget *w = campo(c.coluna); w && w != diversos) ordem << w;
    ordem << cmdGravar << cmdCancelar;
    for (qsizetype i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}
