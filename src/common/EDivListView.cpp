#include "common/EDiv.h"

#include "common/ListView.h"
#include "core/Messages.h"
#include "ui/Twips.h"

#include <QHeaderView>

namespace {

Qt::Alignment alinhamento(int codigo)
{
    switch (codigo) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

void CEDiv::RowListview(QTreeWidget *lista)
{
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setAllColumnsShowFocus(true);
}

void CEDiv::CreateListViewCol(QTreeWidget *lstView, const QVariantList &aData)
{
    if (!lstView) return;
    struct Coluna { QString titulo; int largura; int alinhamento; };
    QList<Coluna> colunas;
    for (qsizetype i = 0; i + 2 < aData.size(); i += 3) {
        bool okLargura = false, okAlinhamento = false;
        const int largura = aData[i + 1].toInt(&okLargura);
        const int alinh = aData[i + 2].toInt(&okAlinhamento);
        if (!okLargura || largura < 0 || !okAlinhamento || alinh < 0 || alinh > 2) continue;
        colunas.append({aData[i].toString(), largura, alinh});
    }

    lstView->setSortingEnabled(false);
    lstView->setRootIsDecorated(false);
    lstView->setItemsExpandable(false);
    lstView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RowListview(lstView);

    lstView->setColumnCount(int(colunas.size()));
    QTreeWidgetItem *cabecalho = lstView->headerItem();
    for (int c = 0; c < colunas.size(); ++c) {
        const Coluna &col = colunas[c];
        cabecalho->setText(c, col.titulo);
        cabecalho->setTextAlignment(c, alinhamento(col.alinhamento));
        lstView->setColumnHidden(c, col.largura == 0);
        if (col.largura > 0) lstView->setColumnWidth(c, Twips::paraPixelsX(col.largura, lstView));
    }
}

bool CEDiv::IsTodosChecked(ListView *lvwListView)
{
    if (!lvwListView->checkBoxes()) {
        Msg::box(QStringLiteral("O Listview não tem CheckBoxes!"), Msg::Buttons::Ok, Msg::Icon::Critical);
        return false;
    }
    for (int i = 0; i < lvwListView->topLevelItemCount(); ++i)
        if (!ListView::isChecked(lvwListView->topLevelItem(i))) return false;
    return true;
}

void CEDiv::CheckListView(ListView *lvwList, bool blnValue)
{
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) lvwList->setChecked(lvwList->topLevelItem(i), blnValue);
}

void CEDiv::InverteSelecao(ListView *lvwList)
{
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvwList->topLevelItem(i);
        lvwList->setChecked(item, !ListView::isChecked(item));
    }
}

void CEDiv::MoveListViewItem(ListView *lvwListView, QTreeWidgetItem *Item, int UpDown)
{
    if (!Item || lvwListView->topLevelItemCount() == 0) return;
    const int linha = lvwListView->indexOfTopLevelItem(Item);
    if (linha < 0) return;
    int outra = -1;
    if (UpDown == 2 && linha > 0) outra = linha - 1;
    if (UpDown == 1 && linha < lvwListView->topLevelItemCount() - 1) outra = linha + 1;
    if (outra < 0) return;
    QTreeWidgetItem *vizinho = lvwListView->topLevelItem(outra);

    for (int c = 0; c < lvwListView->columnCount(); ++c) {
        const QString texto = Item->text(c);
        Item->setText(c, vizinho->text(c));
        vizinho->setText(c, texto);
    }
    const QString tag = ListView::tag(Item);
    ListView::setTag(Item, ListView::tag(vizinho));
    ListView::setTag(vizinho, tag);
    const QIcon icone = Item->icon(0);
    Item->setIcon(0, vizinho->icon(0));
    vizinho->setIcon(0, icone);
    if (lvwListView->checkBoxes()) {
        const bool marcada = ListView::isChecked(Item);
        lvwListView->setChecked(Item, ListView::isChecked(vizinho));
        lvwListView->setChecked(vizinho, marcada);
    }
    lvwListView->setCurrentItem(vizinho);
}

void CEDiv::RemoveItemsFromListView(QTreeWidget *lvwListView, const QString &strTagToRemove)
{
    for (int i = lvwListView->topLevelItemCount() - 1; i >= 0; --i)
        if (ListView::tag(lvwListView->topLevelItem(i)) == strTagToRemove) delete lvwListView->takeTopLevelItem(i);
}
