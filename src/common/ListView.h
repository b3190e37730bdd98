#pragma once
// The list of the browse windows, pickers and panels: a QTreeWidget in report view (rows and
// columns, no tree, whole rows selected, no editing in place), with a text tag per row and,
// when asked, a check box on every row.
#include <QTreeWidget>

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int TagRole = Qt::UserRole;

    explicit ListView(QWidget *parent = nullptr);

    bool checkBoxes() const { return m_checkBoxes; }
    // Every row, and every row added later, shows (or stops showing) its check box.
    void setCheckBoxes(bool on);

    // A row at the end: the first column's text, then one text per further column; each cell
    // takes its column's alignment.
    QTreeWidgetItem *addRow(const QString &text, const QStringList &subItems = {}, const QString &tag = {});

    static QString tag(const QTreeWidgetItem *item);
    static void setTag(QTreeWidgetItem *item, const QString &tag);
    static bool isChecked(const QTreeWidgetItem *item);
    // No effect on a list without check boxes.
    void setChecked(QTreeWidgetItem *item, bool on) const;

protected:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;

private:
    static void showCheckBox(QTreeWidgetItem *item, bool on);
    bool m_checkBoxes = false;
};
