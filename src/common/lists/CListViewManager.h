#pragma once
// The list manager: binds one ListView to a query. It owns the column definitions (caption,
// width in twips, alignment, display format, field), loads the rows with every value formatted
// for display and a hidden sort key beside each typed column, keeps each row's record id in its
// tag and the current row drawn bold, sorts on any column, and reads, writes, adds, finds and
// removes rows and cells for the window.
//
// Row positions count from 1 in the list's current order; 0 stands for the selected row
// (CopyItem's positions start at 1). The queries are the program's own text with `?` values.
#include "core/Cambios.h"
#include "core/Result.h"
#include "ui/ListView.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class DbConnection;
class QSqlQuery;
struct pg_result;
class QWidget;

// A column's display format, by the numbers the column definitions have always used.
enum class ColumnFormat : qint32 { Text = 0, Number = 1, PlainText = 2, Date = 3, OptionList = 4, Time = 5 };

struct ColumnRecord {
    QString Caption;
    qint16 Position = 0;
    ColumnFormat FormatType = ColumnFormat::Text;
    qint16 Decimals = 0;
    qint16 SourceColumn = 0;
    QString DefValuesList;
    bool IsSortKey = false;
    bool InUse = false;
    qint32 Width = 0;
    QString FieldName;
    qint32 Alignment = 0;
};

// The column definitions as the lists and the lookup's list take them.
// Triples caption, width in twips, alignment: each column in use at its place. A count that is no
// multiple of three, or a first column not aligned left, is told and gives nullopt.
std::optional<std::vector<ColumnRecord>> colunasDosTriplos(const QVariantList &aColumns);
// Triples format, decimals, option list written into `colunas`, one per column; another count is
// told and gives false. A format that is not a number from Text to `ultimo` leaves the column's.
bool aplicaFormatos(std::vector<ColumnRecord> &colunas, const QVariantList &aFormats, ColumnFormat ultimo);
// A column's alignment (0 left, 1 right, 2 centre).
Qt::Alignment alinhamentoDaColuna(qint32 codigo);

class CListViewManager : public QObject {
    Q_OBJECT
public:
    explicit CListViewManager(QObject *parent = nullptr);
    ~CListViewManager() override;

    // ---- Properties
    ListView *listView() const { return m_lvw; }
    // Binds the list (report view, whole rows, selection shown without focus, no column moves)
    // and takes over its clicks, checks, keys and header clicks.
    void setListView(ListView *lvw);
    QWidget *ParentForm() const { return m_parentForm; }
    void setParentForm(QWidget *w) { m_parentForm = w; }
    QString IdField() const { return m_idField; }
    void setIdField(const QString &f);
    QString FirstSQL() const { return m_firstSQL; }
    void setFirstSQL(const QString &sql, const QVariantList &valores = {});
    QString LastSQL() const { return m_lastSQL; }
    QVariantList LastValues() const { return m_lastValues; }
    // The current row (drawn bold); invalid when none, always when the list is empty.
    QModelIndex LastItemClicked() const { return m_last; }
    bool WithListViewEvents() const { return m_events; }
    void setWithListViewEvents(bool on);
    bool AllowSorting() const { return m_allowSorting; }
    void setAllowSorting(bool on) { m_allowSorting = on; }
    bool Bold() const { return m_bold; }
    void setBold(bool on) { m_bold = on; }
    bool MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool on);
    bool Cancel() const { return m_cancel; }
    // Set during a Load (by an ActualRecord handler) to stop it after the current row.
    void setCancel(bool on) { m_cancel = on; }
    bool loading() const { return m_loading; }

    const std::vector<ColumnRecord> &Columns() const { return m_columns; }
    const QStringList &Fields() const { return m_fields; }

    // ---- Columns, loading and display
    void AssignColumns(const QVariantList &aColumns);
    void AssignFormats(const QVariantList &aFormats);
    void AssignFields(const QStringList &aFields);
    void AppendColumns(const QString &ColumnCaption, qint32 ColumnWidth, qint32 ColumnAlign, ColumnFormat ColumnType,
                       qint16 DecimalPlaces, const QString &DefValuesList, const QString &FieldName);
    // The same with the format by its number.
    void AppendColumns(const QString &ColumnCaption, qint32 ColumnWidth, qint32 ColumnAlign, qint32 ColumnType,
                       qint16 DecimalPlaces, const QString &DefValuesList, const QString &FieldName)
    {
        AppendColumns(ColumnCaption, ColumnWidth, ColumnAlign, ColumnFormat(ColumnType), DecimalPlaces, DefValuesList, FieldName);
    }
    // Empties the list and fills it from the query (an empty text runs LastSQL again, or FirstSQL)
    // with its values bound; a failure is shown ("number - text"). A Load started while another
    // runs (from a handler of its events) does nothing.
    void Load(DbConnection &connConnection, const QString &strSqlStatement, bool blnKeepPosition,
              const QVariantList &valores = {});
    // The same without a message: the error comes back.
    Status carrega(DbConnection &connConnection, const QString &strSqlStatement, bool blnKeepPosition,
                   const QVariantList &valores = {});
    // Appends the query's first row and makes it current (ListItemClick); nothing for no row.
    Status AddItem(DbConnection &connActiva, const QString &strSQL, const QVariantList &valores = {});
    // Rewrites the selected row from the query's first row; its tag and check stay.
    Status UpdateSelectedItem(DbConnection &connActiva, const QString &strSQL, const QVariantList &valores = {});
    // After an editor's save: the opener's list gains the new row (`novo`) or rewrites its selected
    // one, read by `FirstSQL` where `chave` is `numRegisto`. The record is saved whatever happens
    // here: a failure is shown (a reload will show the row) and comes back.
    Status actualizaGravado(DbConnection &cn, bool novo, qint64 numRegisto, const QString &chave = QStringLiteral("NumRegisto"));
    void SetColumnHeaderCaptions();
    void lvwItemClick(const QModelIndex &lvwItem, bool FromItemCheck);

    // ---- Sorting. Headers are counted from 0 here (the Part's header k + 1 is column k).
    void lvwColumnClick(int ColumnHeader, bool SetOrder, qint32 SortOrder);
    void OrderByField(const QString &FieldName, qint32 Order);
    qint16 sortDirection() const { return m_direction; }

    // ---- Item access and editing
    QVariant GetColumnValue(const QString &Field, int &ItemIndex) const;
    // The same for a position that is not the caller's variable.
    QVariant GetColumnValue(const QString &Field, const int &ItemIndex = 0) const
    {
        int i = ItemIndex;
        return GetColumnValue(Field, i);
    }
    // Writes a cell (and its sort key); a value that holds no amount for an amount column is
    // error 13 and leaves the cell as it was.
    Status SetColumnValue(const QString &Field, QVariant &Value, int &ItemIndex);
    Status SetColumnValue(const QString &Field, const QVariant &Value, const int &ItemIndex = 0)
    {
        QVariant v = Value;
        int i = ItemIndex;
        return SetColumnValue(Field, v, i);
    }
    // 0 or less appends (returns its position); a position inserts an empty row there, the rows
    // below moving down whole (returns 0, the selected row).
    qint32 AddNewItem(int ItemIndex);
    void RemoveItemIndex(qint16 ItemIndex);
    void RemoveMarkedItems(const QString &MarkChar);
    // The browse windows' "&Eliminar" over the selected rows, in list order: `le(position)` gives a
    // row (its `codigo` and `descricao` name it in the question when it is the only one), the
    // user confirms, and `elimina(rows)` deletes them, answering the positions that leave the
    // list (`saem`) and the error that stopped it (`falha`), which comes back. Nothing when the
    // list is empty or the question is declined; with no row selected the question for several
    // is asked, unless `semSeleccaoNada`.
    template <typename Le, typename Elimina>
    Status eliminaSeleccionadas(Le le, Elimina elimina, bool semSeleccaoNada = false)
    {
        if (!m_lvw || m_lvw->rowCount() == 0) return {};
        QList<std::invoke_result_t<Le, int>> linhas;
        for (int p : posicoesSeleccionadas()) linhas << le(p);
        if (linhas.isEmpty() && semSeleccaoNada) return {};
        if (!confirmaEliminacao(linhas.size(), linhas.size() == 1 ? linhas[0].codigo : QString(),
                                linhas.size() == 1 ? linhas[0].descricao : QString()))
            return {};
        const auto r = elimina(linhas);
        retira(r.saem);
        if (r.falha) return *r.falha;
        return {};
    }
    // The selected rows' positions (from 1), in list order.
    QList<int> posicoesSeleccionadas() const;
    void RemoveItemID(qint32 IdNumber);
    void SetSelectedItem(int ItemIndex);
    qint32 GetCheckedCount() const;
    qint32 GetSelectedCount() const;
    qint16 FindItem(const QString &FieldName, const QVariant &Value, int InicialIndex) const;
    // `Color` as the program keeps colours (red in the low byte; a system colour with the high bit).
    void ChangeItemColor(qint32 Color, int &ItemIndex);
    void ChangeItemColor(qint32 Color, const int &ItemIndex = 0)
    {
        int i = ItemIndex;
        ChangeItemColor(Color, i);
    }

    // ---- Column layout, cloning and copying
    // A display position the list cannot take (beyond its columns) is the error.
    Status SetColumnOrder(const QString &FieldName, qint16 NewPos);
    void SetColumnVisible(const QString &FieldName, bool Value);
    // A second manager over `DestinListView` with these settings and columns; with CopyItems
    // the rows too, with their tags, checks and colours, and the same current row.
    void CloneMe(std::unique_ptr<CListViewManager> &classListViewManager, ListView *DestinListView, bool CopyItems) const;
    // Row `ItemIndex` (from 1) into `DestinListView`, whole (tag, check, colour): at `ToPosition`
    // (from 1), the rows from there moving down, or at the end for 0, a negative position or one
    // beyond the last row.
    void CopyItem(int ItemIndex, ListView *DestinListView, qint32 ToPosition) const;

signals:
    void RecordCount(qint32 lngNumRegs);
    void ActualRecord(qint32 lngRecordNumber);
    void KeyDelete();
    void ListItemClick(const QModelIndex &Item, const QModelIndex &PreviousItem);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // "Pretende Eliminar o Registo 'codigo - descricao?" for one row, else the question for several.
    static bool confirmaEliminacao(qsizetype linhas, const QString &codigo, const QString &descricao);
    // The rows at those positions out of the list, one highlighted row left.
    void retira(const QList<int> &posicoes);
    struct Campos; // a query's column numbers for the fields
    // The exchange values the amount columns that name a currency convert with; none needed, none read.
    Result<QList<MainMod::TaxaCambio>> taxasDeCambio() const;
    int visibleCount() const;
    int fillItem(const QSqlQuery &q, Campos &campos, int rewriteRow);
    // A row's values into `campos`, from the query at its row or from its result's row `linha`;
    // then its cells (false with campos.erro when an amount cannot be converted). Safe to run on
    // several rows at once, each with its own `campos`.
    void leValores(const QSqlQuery &q, Campos &campos) const;
    void leValores(const pg_result *r, int linha, Campos &campos) const;
    bool montaCelulas(Campos &campos) const;
    // The query's result when its values can be read as the driver gives them, straight from
    // the result's text; null when not.
    const pg_result *resultadoDirecto(const QSqlQuery &q, const Campos &campos) const;
    void setItemBold(int row, bool on);
    int rowOfPosition(int &ItemIndex) const; // -1 for none
    int fieldColumn(const QString &name, bool *isId) const;
    int findField(const QString &prepared) const; // by upper-cased name, untrimmed
    void selectAfterRemoval(int position);
    void recomputeHeaderTags();

    QPointer<ListView> m_lvw;
    QWidget *m_parentForm = nullptr;
    std::vector<ColumnRecord> m_columns;
    QStringList m_fields;
    QString m_idField;
    QString m_firstSQL, m_lastSQL;
    QVariantList m_firstValues, m_lastValues;
    QPersistentModelIndex m_last;
    bool m_events = true, m_allowSorting = true, m_bold = true, m_multiSelect = true, m_cancel = false;
    bool m_idFieldSet = false, m_eventsSet = false, m_multiSelectSet = false;
    bool m_loading = false;
    qint16 m_direction = 0;
};
