#pragma once
// The one list of the program: a view in report form (rows and columns, no tree, whole rows
// selected, no editing in place) over a row model of its own. A row holds its cell texts packed
// in one string (the visible cells, then any hidden cells beyond the headers, such as sort keys),
// its tag, its check state, its colour, the cell drawn bold and an icon. Texts sort with one
// pt-PT collator, case ignored; plain keys (stored dates, times) by their characters; amounts by
// value.
#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QStringList>
#include <QTreeView>

#include <optional>
#include <vector>

class QCollator;

// How the cells of one index compare when the list is sorted on it.
enum class SortKind {
    Text,   // the pt-PT collator, case ignored
    Plain,  // character by character (stored "yyyy-mm-dd" dates, "hh:mm" times, raw keys)
    Amount  // by the amount the text holds ("-5.0000", "0000000000001234.5000"); other texts after
};

class ListViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListViewModel(QObject *parent = nullptr);

    // ---- Columns (headers). Rows may hold more cells than there are headers.
    int headerCount() const { return int(m_columns.size()); }
    void clearColumns();
    int addColumn(const QString &caption, Qt::Alignment alignment = Qt::AlignLeft);
    void removeColumnsFrom(int first);
    QString headerText(int c) const;
    void setHeaderText(int c, const QString &text);
    Qt::Alignment columnAlignment(int c) const;
    // A value the program keeps with a header (the list manager's sort index).
    QVariant headerTag(int c) const;
    void setHeaderTag(int c, const QVariant &tag);
    // The header's key ("Data_Dt Início"), as a declaration string gives it.
    QString headerKey(int c) const;
    void setHeaderKey(int c, const QString &key);

    bool checkBoxes() const { return m_checkBoxes; }
    void setCheckBoxes(bool on);
    // Every row this many pixels high (0: as the font and style give it).
    void setRowHeight(int pixels);

    // ---- Rows, counted from 0 in the list's current order.
    int count() const { return int(m_rows.size()); }
    // Room for this many rows in all, before a long load.
    void reserve(int rows) { m_rows.reserve(size_t(std::max(rows, 0))); }
    int addRow(const QStringList &cells, const QString &tag = {}, bool checked = false);
    // A row's cells written one after another into one buffer that a long load reuses, so that
    // it makes no string per cell: clear(), then per cell its text appended to text() and
    // endCell(); addWrittenRow takes it whole.
    class CellWriter {
    public:
        void clear()
        {
            m_text.truncate(0);
            m_ends.clear();
        }
        QString &text() { return m_text; }
        void endCell() { m_ends.push_back(quint32(m_text.size())); }

    private:
        friend class ListViewModel;
        QString m_text;
        std::vector<quint32> m_ends;
    };
    int addWrittenRow(const CellWriter &cells, const QString &tag = {}, bool checked = false);
    void setWrittenCells(int row, const CellWriter &cells);
    // A new row at `row` (0 to count()); the rows from there move down whole.
    void insertRow(int row, const QStringList &cells, const QString &tag = {}, bool checked = false);
    void removeRowAt(int row);
    void clearRows();

    int cellCount(int row) const;
    QString text(int row, int cell) const;
    // Writing beyond the row's last cell adds empty cells up to it.
    void setText(int row, int cell, const QString &text);
    QStringList cells(int row) const;
    void setCells(int row, const QStringList &cells);

    QString tag(int row) const;
    void setTag(int row, const QString &tag);
    bool isChecked(int row) const;
    void setChecked(int row, bool on);
    std::optional<QColor> color(int row) const;
    void setColor(int row, const std::optional<QColor> &colour);
    // The cell drawn bold, -1 for none.
    int boldCell(int row) const;
    void setBoldCell(int row, int cell);
    QIcon icon(int row) const;
    void setIcon(int row, const QIcon &icon);

    // Every state of row `from` (texts, tag, check, colour, bold, icon) into row `to`.
    void copyRowState(const ListViewModel &from, int fromRow, int toRow);

    // Sorts the rows on one cell index (a header's or a hidden one); equal cells keep their order.
    // Selection, current row and every persistent index follow their rows.
    void sortOnCell(int cell, Qt::SortOrder order, SortKind kind);

    // Rows added between these two are announced to the views once, at the end (a long load);
    // any other change announces them first.
    void beginBulk() { ++m_bulk; }
    void endBulk();

    // The collator of every list.
    static QCollator &collator();

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The user ticked or cleared a row's box in the view.
    void rowCheckChanged(int row);

private:
    struct Column {
        QString caption;
        Qt::Alignment alignment;
        QVariant tag;
        QString key;
    };
    struct Row {
        // Per cell two characters with the end of its text (32 bits), then the texts.
        QString packed;
        QString tag;
        QIcon icon;
        QRgb colour = 0;
        quint16 cells = 0;
        qint16 bold = -1;
        bool hasColour = false;
        bool checked = false;
    };
    static Row makeRow(const QStringList &cells, const QString &tag, bool checked);
    static QStringView cellOf(const Row &r, int cell);
    static void pack(Row &r, const QStringList &cells);
    static void pack(Row &r, const CellWriter &cells);
    static QStringList unpack(const Row &r);
    void announce();
    void rowChanged(int row, int firstColumn = 0, int lastColumn = -1, const QList<int> &roles = {});

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    int m_announced = 0;
    int m_bulk = 0;
    int m_rowHeight = 0;
    bool m_checkBoxes = false;
};

class ListView : public QTreeView {
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

    ListViewModel *rows() const { return m_model; }

    // Columns: caption, width in twips (0 hides the column, which still carries its values),
    // alignment. `clearColumns` removes the headers and leaves the rows.
    void clearColumns();
    int addColumn(const QString &caption, int widthTwips, Qt::Alignment alignment = Qt::AlignLeft);
    int headerCount() const { return m_model->headerCount(); }
    void setColumnWidthTwips(int c, int twips);

    bool checkBoxes() const { return m_model->checkBoxes(); }
    // Every row, and every row added later, shows (or stops showing) its check box.
    void setCheckBoxes(bool on) { m_model->setCheckBoxes(on); }

    // A row at the end, its first cell `text`, then `subItems`; returns its number (from 0).
    int addRow(const QString &text, const QStringList &subItems = {}, const QString &tag = {});
    int rowCount() const { return m_model->count(); }

    // The current row when it is selected, else the first selected row; -1 for none.
    int selectedRow() const;
    // Makes `row` the current and only selected row and scrolls it into view; -1 clears both.
    void setSelectedRow(int row);
    QList<int> selectedRows() const;
    int currentRow() const;
    // The header shown leftmost (its display position 0).
    int firstShownColumn() const;

    static int rowOf(const QModelIndex &index) { return index.isValid() ? index.row() : -1; }
    QModelIndex indexOfRow(int row) const { return m_model->index(row, 0); }

private:
    ListViewModel *m_model;
};
