#include "common/ListView.h"

ListView::ListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
}

void ListView::showCheckBox(QTreeWidgetItem *item, bool on)
{
    if (on) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        if (!item->data(0, Qt::CheckStateRole).isValid()) item->setCheckState(0, Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setData(0, Qt::CheckStateRole, QVariant());
    }
}

void ListView::setCheckBoxes(bool on)
{
    m_checkBoxes = on;
    for (int i = 0; i < topLevelItemCount(); ++i) showCheckBox(topLevelItem(i), on);
}

void ListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QTreeWidget::rowsInserted(parent, start, end);
    if (!m_checkBoxes || parent.isValid()) return;
    for (int r = start; r <= end; ++r)
        if (QTreeWidgetItem *item = topLevelItem(r)) showCheckBox(item, true);
}

QTreeWidgetItem *ListView::addRow(const QString &text, const QStringList &subItems, const QString &tag)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    for (int i = 0; i < subItems.size(); ++i) item->setText(i + 1, subItems[i]);
    for (int c = 0; c < columnCount(); ++c) item->setTextAlignment(c, Qt::Alignment(headerItem()->textAlignment(c)));
    setTag(item, tag);
    addTopLevelItem(item);
    return item;
}

QString ListView::tag(const QTreeWidgetItem *item) { return item ? item->data(0, TagRole).toString() : QString(); }

void ListView::setTag(QTreeWidgetItem *item, const QString &tag)
{
    if (item) item->setData(0, TagRole, tag);
}

bool ListView::isChecked(const QTreeWidgetItem *item) { return item && item->checkState(0) == Qt::Checked; }

void ListView::setChecked(QTreeWidgetItem *item, bool on) const
{
    if (item && m_checkBoxes) item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}
