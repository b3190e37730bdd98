#pragma once
// The code-lookup engine: one fresh object per lookup. It checks a code typed into a code box
// against a table (zero-filled, compared as a bound value), fills the controls bound to the
// table's fields or empties them with the not-found hint, and opens the record search dialog
// (frmWPesq) for a text beginning with "\" (description) or "/" (code), or for the "..." button.
// It also owns the dialog's result list: Load fills it, a header click sorts it, a click marks
// the current row, ReadColumnValue reads the chosen row back.
//
// Calling order: AssignObjects, AssignColumns, AssignFormats, AssignFields, the properties, one
// Pesq, ValidateState.
#include "common/lists/CListViewManager.h"
#include "common/data/DadosPesquisa.h"
#include "common/lookups/frmWPesq.h"
#include "core/Result.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <vector>

class DbConnection;
class ListView;

class cPesqTabelas : public QObject {
    Q_OBJECT
public:
    cPesqTabelas();
    ~cPesqTabelas() override;

    // Returns the failure of a query the server refused (the controls filled so far stay).
    Status Pesq(const QString &strKey, const QString &strTabela, DbConnection &connActiva, bool blnZerar,
                qint16 intNumZeros, bool forBrowse, const DadosPesquisa::Condicao &strAndWhere,
                const QString &strOrderBy, bool blnKeepFocus, const QString &strMessage);

    // Triples caption, width in twips, alignment (0 left, 1 right, 2 centre).
    void AssignColumns(const QVariantList &aColumns);
    // Triples format (0 Text .. 4 OptionList), decimals, option list, one per column.
    void AssignFormats(const QVariantList &aFormats);
    void AssignFields(const QStringList &aFields);
    // Object i receives field i: QLineEdit, QLabel, Valor, Edatas, SelOpta, Inteiro, QCheckBox.
    void AssignObjects(const QList<QObject *> &aObjs);

    // Empties the dialog's list and fills it from the query, with the count, progress and
    // cancel of the dialog. A failed query leaves the list empty and comes back.
    Status Load(DbConnection &connConnection, const QString &strSqlStatement, const QVariantList &valores = {});
    bool aCarregar() const { return m_carregando; }

    void setKeyFieldType(qint32 v);
    void setJoins(const QString &v) { m_joins = v; }
    QString SQLStatement() const { return m_sql; }
    void setSQLStatement(const QString &v) { m_sql = v; }
    bool ValidateState() const { return m_validateState; }
    void setCodPostFlag(bool v) { m_codPost = v; }
    QVariant IdFieldValue() const { return m_idFieldValue; }
    bool ShowMsg() const { return m_showMsg; }
    void setShowMsg(bool v) { m_showMsg = v; }
    QString IdField() const { return m_idField; }
    void setIdField(const QString &v);
    bool DoesRowCount() const { return m_doesRowCount; }
    void setDoesRowCount(bool v) { m_doesRowCount = v; }
    QString KeyFieldName() const { return m_keyFieldName; }
    void setKeyFieldName(const QString &v) { m_keyFieldName = v; }
    bool IdFieldIsString() const { return m_idFieldIsString; }
    void setIdFieldIsString(bool v) { m_idFieldIsString = v; }

    // The value of `campo` in row `indice` of the result list (0 the selected row, n the n-th).
    QVariant ReadColumnValue(const QString &campo, int indice) const;
    const std::vector<ColumnRecord> &Columns() const { return m_columns; }
    const QStringList &Fields() const { return m_fields; }
    QModelIndex linhaActual() const { return m_actual; }
    qint16 sortDirection() const { return m_direction; }
    // The dialog this engine holds (null once released).
    frmWPesq *dialogo() const { return m_dlg; }
    // Sorts as a click on header `coluna` does.
    void SortByColumn(int coluna);
    void MarkCurrentItem(const QModelIndex &item);
    // Lets go of the dialog and its list (the dialog calls it when another engine takes it).
    void solta();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ListView *lista() const;
    void ClearObjects();
    void FocusFirstTextBox();
    void preenche(const std::function<QVariant(int)> &valor);
    void ResetColumnCaptions();
    QString BuildSelect() const;
    QString BuildColumnList() const;
    bool colunasIniciais() const;

    QPointer<frmWPesq> m_dlg;
    QList<QPointer<QObject>> m_objs;
    QStringList m_fields;
    std::vector<ColumnRecord> m_columns;
    QString m_idField, m_keyFieldName, m_sql, m_joins;
    bool m_idFieldSet = false, m_idFieldIsString = false, m_keyTypeSet = false, m_keyNumeric = true;
    bool m_codPost = false, m_showMsg = true, m_doesRowCount = true, m_validateState = false;
    bool m_carregando = false;
    QVariant m_idFieldValue;
    QPersistentModelIndex m_actual;
    qint16 m_direction = 0;
};
