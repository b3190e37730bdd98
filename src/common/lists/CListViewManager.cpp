/*
 * Fills a ListView from a query and keeps its sorting, selection and editing in step. m_columns
 * lists the shown columns first and their hidden sort keys after them, and a row's cells follow
 * that order; a header's tag names the cell its column sorts on. A load runs from carrega through
 * leValores and montaCelulas into the model, and the single-row updates take the same path through
 * fillItem. Columns have to be defined before formats, and both before rows are loaded. m_last
 * remembers the current bold row, and m_loading keeps the list's events from being handled while
 * rows are written.
 */
#include "common/lists/CListViewManager.h"

#include "core/HashRapido.h"

#include "common/EDiv.h"
#include "common/ValidateTime.h"
#include "common/controls/ControloEntrada.h"
#include "db/ListaDados.h"
#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "core/NumerosErro.h"
#include "db/Cambios.h"
#include "db/Openers.h"
#include "core/Money.h"
#include "ui/ListView.h"

#include <algorithm>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QSqlRecord>
#include <QSqlResult>
#include <libpq-fe.h>

namespace {

// Starts the caption of a sort key: prefix, the shown column's number from 1, "_" and its caption,
// so a third column "Valor" has the key "Quarn_ORD_3_Valor". recomputeHeaderTags finds keys by
// that whole text, so the places that build it must agree.
const QString Prefixo = QStringLiteral("Quarn_ORD_");

// The formats whose shown text does not sort as the value behind it; AssignFormats gives such a
// column a hidden key.
bool temChave(ColumnFormat formato) { return formato == ColumnFormat::Number || formato == ColumnFormat::Date || formato == ColumnFormat::OptionList || formato == ColumnFormat::Time; }

// A value as an amount: Money itself, a number, or a number's text.
std::optional<Money> comoValor(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>();
    if (v.typeId() == QMetaType::QString) return Money::parse(v.toString().trimmed());
    return Money::fromSql(v);
}

Error semMontante(const ColumnRecord &c, const QVariant &v)
{
    return Error(ErrorBox::TipoIncompativel,
                 QStringLiteral("Tipo incompatível: \"%1\" não é um valor (coluna \"%2\")").arg(v.toString(), c.Caption))
        .at();
}

// Goes by the type the value holds, not by what its text looks like: the number 12 passes, the
// text "12" does not. FindItem relies on this to keep numbers and texts apart.
bool numerico(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Money>()) return true;
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return true;
    default: return false;
    }
}

// The key of an amount, as EDiv.Zerar(m.toString(), 20) writes it, without the detours: the
// four-decimal text with "." and a leading "-", left-filled with "0" to 20 characters (never cut).
QString chaveMontante(Money m)
{
    // Filled from the end backwards. The longest text is 21 characters (sign, 15 whole digits,
    // point, 4 decimals), so 48 leaves room.
    char buf[48];
    const qint64 raw = m.raw();
    const bool negativo = raw < 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart and would
    // overflow as signed.
    quint64 v = negativo ? quint64(0) - quint64(raw) : quint64(raw);
    int p = sizeof buf;
    // The raw amount counts ten-thousandths, so its last four digits are the decimals. Raw -12500
    // becomes "-1.2500", and the finished key is "0000000000000-1.2500".
    for (int d = 0; d < 4; ++d, v /= 10) buf[--p] = char('0' + v % 10);
    buf[--p] = '.';
    // A do loop, so an amount below one still gets a whole digit: raw 5000 gives "0.5000".
    do {
        buf[--p] = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (negativo) buf[--p] = '-';
    const int tamanho = int(sizeof buf) - p;
    QString s(std::max(20, tamanho), QChar(u'0'));
    QChar *out = s.data() + (s.size() - tamanho);
    for (int i = 0; i < tamanho; ++i) out[i] = QLatin1Char(buf[p + i]);
    return s;
}

// The sort key of an amount: its four-decimal text with "." and no grouping, left-filled with
// "0" to 20 characters; a text that holds no amount keeps its own text, padded the same way.
QString chaveValor(const QVariant &v)
{
    if (const std::optional<Money> m = comoValor(v)) return chaveMontante(*m);
    return EDiv.Zerar(v.toString().trimmed(), 20);
}

// A Null number goes on as empty text and so still gets a padded key; in the other formats the key
// is the value's own text, empty for Null.
QString chaveDe(ColumnFormat formato, const QVariant &v)
{
    if (formato == ColumnFormat::Number) return chaveValor(v.isNull() ? QVariant(QString()) : v);
    return v.isNull() ? QString() : v.toString();
}

// What a cell shows for a value of its column.
QString mostra(const ColumnRecord &c, const QVariant &v)
{
    switch (c.FormatType) {
    case ColumnFormat::Number: {
        const Money m = v.isNull() ? Money() : comoValor(v).value_or(Money());
        return EDiv.FDNum(m, c.Decimals);
    }
    case ColumnFormat::Date: return v.isNull() ? QString() : EDiv.GData(v.toString());
    case ColumnFormat::OptionList: return v.isNull() ? QString() : EDiv.eselChave(v.toString(), c.DefValuesList);
    case ColumnFormat::Time: return v.isNull() ? QString() : ValidateTime::HHMMToHoraLocal(v.toString());
    default:
        if (v.isNull()) return QString();
        // A moment as the program shows dates, with its time (never the ISO form's "T").
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime m = v.toDateTime();
            return EDiv.GData(m.date()) + u' ' + m.time().toString(QStringLiteral("HH:mm"));
        }
        return v.toString();
    }
}

} // namespace

// Reads a flat list of caption, width and alignment, three entries to a column, so six entries
// give columns 0 and 1. On a bad list the user is told and nothing is returned, which lets the
// caller keep what it has.
std::optional<std::vector<ColumnRecord>> colunasDosTriplos(const QVariantList &aColumns)
{
    if (aColumns.size() % 3 != 0) {
        Msg::box(QStringLiteral("Erro Na Definição das Colunas"));
        return std::nullopt;
    }
    // Entry 2 is the first column's alignment, which has to be 0 (left). The size test comes first
    // because an empty list passes the check above.
    if (aColumns.size() >= 3 && aColumns[2].toInt() != 0) {
        Msg::box(QStringLiteral("A Primeira Coluna do ListView Tem Que Ser Alinhada à Esquerda!"), Msg::Buttons::Ok,
                 Msg::Icon::Exclamation, QStringLiteral("Atenção:"));
        return std::nullopt;
    }
    std::vector<ColumnRecord> colunas;
    for (qsizetype i = 0; i < aColumns.size(); i += 3) {
        ColumnRecord c;
        c.Caption = aColumns[i].toString();
        c.Width = aColumns[i + 1].toInt();
        c.Alignment = aColumns[i + 2].toInt();
        c.Position = c.SourceColumn = qint16(i / 3);
        c.InUse = true;
        colunas.push_back(c);
    }
    return colunas;
}

// Expects one triple (format, decimals, option list or currency) for each entry of `colunas`, and
// checks the count before changing anything. Sort keys already in the vector would count too, so
// it is meant for columns fresh from their definition.
bool aplicaFormatos(std::vector<ColumnRecord> &colunas, const QVariantList &aFormats, ColumnFormat ultimo)
{
    if (aFormats.size() % 3 != 0 || aFormats.size() / 3 != qsizetype(colunas.size())) {
        Msg::box(QStringLiteral("Erro Na Definição das Formatações!"), Msg::Buttons::Ok, Msg::Icon::Critical);
        return false;
    }
    for (size_t t = 0; t < colunas.size(); ++t) {
        bool ok = false;
        const int formato = aFormats[qsizetype(3 * t)].toInt(&ok);
        // A format code outside the range up to `ultimo` leaves the column's format as it was; its
        // decimals and list are still taken.
        if (ok && formato >= int(ColumnFormat::Text) && formato <= int(ultimo)) colunas[t].FormatType = ColumnFormat(formato);
        colunas[t].Decimals = qint16(aFormats[qsizetype(3 * t + 1)].toInt());
        colunas[t].DefValuesList = aFormats[qsizetype(3 * t + 2)].toString();
    }
    return true;
}

Qt::Alignment alinhamentoDaColuna(qint32 codigo)
{
    switch (codigo) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// The state of one query, handed from the row readers to montaCelulas. It outlives the single row
// so that its buffers are reused and texts already made are found again.
struct CListViewManager::Campos {
    std::vector<int> colunas; // per entry of Fields: the query's column, -1 when it has none
    // The query's column that holds the record id, -1 when there is none.
    int id = -1;
    // Work space of one row, and the shown texts already made, per field.
    std::vector<QVariant> valores;
    // Per field, the amount read from the value; empty for Null, for text without an amount and
    // for fields of other formats.
    std::vector<std::optional<Money>> montantes;
    std::vector<QHash<TextoRapido, QString>> mostrados;
    // A row read straight from the server's result: a plain text field's bytes, decoded only into
    // its cell (n < 0: the field's value is in `valores`; p null: Null), and per field the texts of
    // dates, times and options already seen, by their bytes.
    struct Cru {
        // Points into the server result's own memory, so it holds only while the query keeps that
        // result.
        const char *p = nullptr;
        int n = -1;
    };
    std::vector<Cru> crus;
    // A date, time or option seen: its value and, once a cell showed it, the text shown. `vistoDe`
    // holds the row's own, per field (none: read through the driver), until the next row is read.
    struct Visto {
        QString valor;
        std::optional<QString> mostrado;
    };
    std::vector<QHash<BytesRapidos, Visto>> vistos;
    // These point into the tables of `vistos`. An insertion can move a table's entries, and a
    // field inserts at most once per row, so a pointer is good for the row it was set in and has
    // to be set again for the next.
    std::vector<Visto *> vistoDe;
    QStringDecoder utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless}; // a leading BOM dropped, as the driver does
    ListViewModel::CellWriter celulas;
    int idCampo = -1; // the entry of Fields that reads the record id, when one does
    // The exchange values, read once per query when an amount column names a currency to convert
    // from; a cell that cannot be converted stops the fill with its error.
    QList<MainMod::TaxaCambio> taxas;
    std::optional<Error> erro;
    QString idValor; // the record id read apart, when no field reads it
    QString tag() const;
};

CListViewManager::CListViewManager(QObject *parent) : QObject(parent)
{
    // A blank placeholder column, not in use, and below it an empty field name. AppendColumns
    // drops the one and overwrites the other when the first real column arrives.
    m_columns.push_back(ColumnRecord{});
    m_fields << QString();
}

CListViewManager::~CListViewManager()
{
    if (m_lvw) m_lvw->removeEventFilter(this);
}

// ---- Properties

void CListViewManager::setListView(ListView *lvw)
{
    // The view, its model and its header each send signals here, so all three are disconnected;
    // otherwise the old list would go on driving this manager.
    if (m_lvw) {
        m_lvw->removeEventFilter(this);
        disconnect(m_lvw, nullptr, this, nullptr);
        disconnect(m_lvw->rows(), nullptr, this, nullptr);
        disconnect(m_lvw->header(), nullptr, this, nullptr);
    }
    m_lvw = lvw;
    // The remembered row belongs to the previous list's model.
    m_last = QPersistentModelIndex();
    if (!lvw) return;
    lvw->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvw->setAllColumnsShowFocus(true);
    lvw->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvw->header()->setSectionsMovable(false);
    QPalette p = lvw->palette();
    // The inactive highlight takes the active colours, so the selected row looks the same when the
    // focus is elsewhere.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    lvw->setPalette(p);
    // Multiple selection is the default when no choice was made before the list was attached.
    setMultiSelect(m_multiSelectSet ? m_multiSelect : true);

    lvw->installEventFilter(this);
    // A click on a header reverses the sort direction, whichever column was sorted before;
    // OrderByField gives the direction itself.
    connect(lvw->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (m_loading || !m_events || !m_allowSorting) return;
        lvwColumnClick(section, true, 0);
    });
    connect(lvw, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (!m_loading && m_events) lvwItemClick(i.siblingAtColumn(0), false);
    });
    // A changed check box also makes its row the current one. The flag tells lvwItemClick to
    // deselect the former row itself.
    connect(lvw->rows(), &ListViewModel::rowCheckChanged, this, [this](int row) {
        if (!m_loading && m_events && m_lvw) lvwItemClick(m_lvw->indexOfRow(row), true);
    });
}

// The flag records that a name was chosen, which stops a load from putting "NumRegisto" in its
// place.
void CListViewManager::setIdField(const QString &f)
{
    m_idField = f;
    m_idFieldSet = true;
}

void CListViewManager::setFirstSQL(const QString &sql, const QVariantList &valores)
{
    m_firstSQL = sql;
    m_firstValues = valores;
}

void CListViewManager::setWithListViewEvents(bool on)
{
    m_events = on;
    m_eventsSet = true;
}

// Kept even when no list is attached; setListView applies it later.
void CListViewManager::setMultiSelect(bool on)
{
    m_multiSelect = on;
    m_multiSelectSet = true;
    if (m_lvw) m_lvw->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// ---- Columns

int CListViewManager::visibleCount() const
{
    int n = 0;
    for (const ColumnRecord &c : m_columns)
        if (c.InUse && !c.IsSortKey) ++n;
    return n;
}

// The definition is checked before anything is cleared, so a rejected one leaves the present
// columns and rows standing. Sort keys go with the old columns, and AssignFormats has to be called
// again to make new ones.
void CListViewManager::AssignColumns(const QVariantList &aColumns)
{
    if (!m_lvw) return;
    m_lvw->header()->setSectionsMovable(false);
    const std::optional<std::vector<ColumnRecord>> colunas = colunasDosTriplos(aColumns);
    if (!colunas) return;
    m_columns.clear();
    m_lvw->rows()->clearRows();
    m_lvw->clearColumns();
    m_last = QPersistentModelIndex();
    for (ColumnRecord c : *colunas) {
        const int h = m_lvw->addColumn(c.Caption, c.Width, alinhamentoDaColuna(c.Alignment));
        c.Position = c.SourceColumn = qint16(h);
        // Until a key exists, the header sorts on its own cell.
        m_lvw->rows()->setHeaderTag(h, h);
        m_columns.push_back(c);
    }
}

// Gives the columns their formats, then appends a hidden key for each format that needs one. With
// a text, a number and a date column the keys become entries 3 and 4, and the tags of headers 1
// and 2 point to them. No header is added for a key, so its cells lie past the shown ones.
void CListViewManager::AssignFormats(const QVariantList &aFormats)
{
    if (!m_lvw) return;
    if (!aplicaFormatos(m_columns, aFormats, ColumnFormat::Time)) return;
    // Taken before the loop, which lengthens m_columns as it goes; keys must not be given keys of
    // their own.
    const size_t visiveis = m_columns.size();
    for (size_t j = 0; j < visiveis; ++j) {
        if (!temChave(m_columns[j].FormatType)) continue;
        if (m_columns.empty() || m_columns.back().InUse) m_columns.push_back(ColumnRecord{});
        // Bound only after the push above, since growing the vector may move its entries.
        ColumnRecord &k = m_columns.back();
        k.Caption = Prefixo + QString::number(j + 1) + u'_' + m_columns[j].Caption;
        k.FormatType = m_columns[j].FormatType;
        k.DefValuesList = m_columns[j].DefValuesList;
        k.SourceColumn = qint16(j);
        k.IsSortKey = k.InUse = true;
        k.Width = k.Alignment = k.Decimals = 0;
        m_lvw->rows()->setHeaderTag(int(j), int(m_columns.size() - 1));
    }
}

// Fields and columns are matched by position: entry i feeds shown column i. Fields past the last
// column are read but not shown, which suits a record id.
void CListViewManager::AssignFields(const QStringList &aFields) { m_fields = aFields; }

void CListViewManager::AppendColumns(const QString &ColumnCaption, qint32 ColumnWidth, qint32 ColumnAlign,
                                     ColumnFormat ColumnType, qint16 DecimalPlaces, const QString &DefValuesList,
                                     const QString &FieldName)
{
    if (!m_lvw) return;
    m_lvw->header()->setSectionsMovable(false);
    // Takes the " (Asc.)" or " (Des.)" mark off the headers. recomputeHeaderTags compares header
    // texts with key captions and would miss the key of a marked column.
    SetColumnHeaderCaptions();
    if (!FieldName.isEmpty()) {
        // An empty last name, such as the constructor's placeholder, is replaced, so the first
        // real field lands at position 0 beside its column.
        if (!m_fields.isEmpty() && m_fields.last().isEmpty())
            m_fields.last() = FieldName;
        else
            m_fields << FieldName;
    }
    // The new column has to go after the last shown one and before the first key, so the list is
    // split and joined again. This also drops the placeholder that is not in use.
    std::vector<ColumnRecord> visiveis, chaves;
    for (const ColumnRecord &c : m_columns) {
        if (!c.InUse) continue;
        (c.IsSortKey ? chaves : visiveis).push_back(c);
    }
    ColumnRecord c;
    c.Caption = ColumnCaption;
    c.Width = ColumnWidth;
    c.Alignment = ColumnAlign;
    c.FormatType = ColumnType;
    c.Decimals = DecimalPlaces;
    c.DefValuesList = DefValuesList;
    c.FieldName = FieldName;
    c.Position = c.SourceColumn = qint16(visiveis.size());
    c.InUse = true;
    visiveis.push_back(c);
    if (ColumnType != ColumnFormat::Text && ColumnType != ColumnFormat::PlainText) {
        ColumnRecord k = c;
        // The header is not added yet, so the count plus one is the new column's own number: with
        // two headers present it is 3. Adding the header first would shift it.
        k.Caption = Prefixo + QString::number(m_lvw->headerCount() + 1) + u'_' + ColumnCaption;
        k.Width = 0;
        k.IsSortKey = true;
        chaves.push_back(k);
    }
    m_lvw->addColumn(ColumnCaption, ColumnWidth, alinhamentoDaColuna(ColumnAlign));
    m_columns = std::move(visiveis);
    m_columns.insert(m_columns.end(), chaves.begin(), chaves.end());
    // Each key already there has moved one place down, so the tags set earlier no longer fit.
    recomputeHeaderTags();
}

// A header with no matching key keeps its own number and sorts on its shown text. Headers must
// carry their bare captions when this runs.
void CListViewManager::recomputeHeaderTags()
{
    ListViewModel *linhas = m_lvw->rows();
    for (int h = 0; h < linhas->headerCount(); ++h) {
        int tag = h;
        const QString nome = Prefixo + QString::number(h + 1) + u'_' + linhas->headerText(h);
        for (size_t r = 0; r < m_columns.size(); ++r)
            if (m_columns[r].Caption == nome) {
                tag = int(r);
                break;
            }
        linhas->setHeaderTag(h, tag);
    }
}

// Puts back the captions without a sort mark. Header h and m_columns[h] agree because the shown
// columns come first.
void CListViewManager::SetColumnHeaderCaptions()
{
    if (!m_lvw) return;
    ListViewModel *linhas = m_lvw->rows();
    for (int h = 0; h < linhas->headerCount() && h < int(m_columns.size()); ++h)
        linhas->setHeaderText(h, m_columns[size_t(h)].Caption);
}

// ---- Loading

Result<QList<MainMod::TaxaCambio>> CListViewManager::taxasDeCambio() const
{
    // Read once for the query, and only when a column converts; a rate that cannot serve (0, Null)
    // is told before any row is shown, not as a list of zeros.
    QStringList moedas;
    // In a number column DefValuesList names the currency its amounts are in; columns that need no
    // conversion are passed over.
    for (const ColumnRecord &c : m_columns)
        if (c.InUse && !c.IsSortKey && c.FormatType == ColumnFormat::Number && !c.DefValuesList.trimmed().isEmpty()
            && !MainMod::CambioSemConversao(c.DefValuesList, QString()))
            moedas << c.DefValuesList;
    // Nothing to convert, so the configuration database is not even opened.
    if (moedas.isEmpty()) return QList<MainMod::TaxaCambio>{};
    DbConnection cfg;
    if (Status s = MainMod::LigaConfig(cfg); !s) return s.error();
    Result<QList<MainMod::TaxaCambio>> taxas = MainMod::LeTaxasCambio(cfg);
    if (!taxas) return taxas;
    // Converts a zero amount from each currency just to learn whether its rate serves; the
    // converted amount is thrown away.
    for (const QString &moeda : moedas)
        if (const Result<Money> r = MainMod::ConverteCambio(Money(), moeda, QStringLiteral("-"), {}, {}, {}, *taxas); !r)
            return r.error();
    return taxas;
}

// Reads the current row through the driver, which must already stand on a row. A field the query
// lacks stays an invalid value and shows as an empty or zero cell.
void CListViewManager::leValores(const QSqlQuery &q, Campos &campos) const
{
    const qsizetype nCampos = std::min<qsizetype>(m_fields.size(), qsizetype(campos.colunas.size()));
    campos.valores.assign(size_t(nCampos), QVariant());
    // Emptied so that montaCelulas finds no raw bytes or seen entries for this row and takes its
    // texts from `valores`.
    campos.crus.clear();
    campos.vistoDe.clear();
    for (qsizetype f = 0; f < nCampos; ++f)
        if (const int coluna = campos.colunas[size_t(f)]; coluna >= 0) campos.valores[size_t(f)] = q.value(coluna);
    if (campos.idCampo < 0 && campos.id >= 0) campos.idValor = q.value(campos.id).toString();
}

// Turns the row held in `campos` into cells, one for each entry of m_columns. On failure it
// returns false with campos.erro set, and the cells written so far must not be used.
bool CListViewManager::montaCelulas(Campos &campos) const
{
    const qsizetype nCampos = qsizetype(campos.valores.size());
    // An amount parsed once for its cell and its key.
    campos.montantes.assign(size_t(nCampos), std::nullopt);
    for (qsizetype f = 0; f < nCampos; ++f)
        if (size_t(f) < m_columns.size() && m_columns[size_t(f)].FormatType == ColumnFormat::Number && !campos.valores[size_t(f)].isNull())
            campos.montantes[size_t(f)] = comoValor(campos.valores[size_t(f)]);
    ListViewModel::CellWriter &celulas = campos.celulas;
    celulas.clear();
    // One text shared by the whole row. Each branch below may only append to it, since endCell
    // marks where a cell stops; an assignment would wipe the cells before it.
    QString &texto = celulas.text();
    static const QVariant nenhum;
    // The sort keys come after the shown columns, so the cells are written in order.
    for (size_t k = 0; k < m_columns.size(); ++k) {
        const ColumnRecord &c = m_columns[k];
        const qsizetype i = qsizetype(k);
        // A column not in use appends nothing but still reaches endCell, as does one without a
        // field. Leaving its cell out would shift the later cells away from their columns.
        if (!c.InUse) {
        } else if (c.IsSortKey) {
            // A key reads the field of the column it belongs to, not one at its own position.
            const qsizetype f = c.SourceColumn;
            if (f < nCampos) {
                if (c.FormatType == ColumnFormat::Number && campos.montantes[size_t(f)])
                    texto += chaveMontante(*campos.montantes[size_t(f)]);
                else
                    texto += chaveDe(c.FormatType, campos.valores[size_t(f)]);
            }
        } else if (i >= m_fields.size()) {
        } else if (c.FormatType == ColumnFormat::Number) {
            const QVariant &v = i < nCampos ? campos.valores[size_t(i)] : nenhum;
            // A value that holds no amount stops the load: shown as 0,00 it would read as one.
            if (i < nCampos && !campos.montantes[size_t(i)] && !v.isNull() && !v.toString().trimmed().isEmpty()) {
                campos.erro = semMontante(c, v);
                return false;
            }
            // Null and blank text passed the test above and count as zero. m is a copy, so the
            // conversion below leaves the amount used for the sort key as it was read.
            Money m = i < nCampos ? campos.montantes[size_t(i)].value_or(Money()) : Money();
            if (!c.DefValuesList.trimmed().isEmpty()) {
                const Result<Money> convertido = MainMod::ConverteCambio(m, c.DefValuesList, QStringLiteral("-"), {}, {}, {}, campos.taxas);
                if (!convertido) {
                    campos.erro = convertido.error();
                    return false;
                }
                m = *convertido;
            }
            EDiv.FDNumEm(texto, m, c.Decimals);
        } else if (c.FormatType == ColumnFormat::Date || c.FormatType == ColumnFormat::OptionList || c.FormatType == ColumnFormat::Time) {
            // Few distinct dates, times and options in a long list, each slow to show (a date read,
            // an option list split): each shown text made once per load.
            const QVariant &v = i < nCampos ? campos.valores[size_t(i)] : nenhum;
            if (i < qsizetype(campos.vistoDe.size()) && campos.vistoDe[size_t(i)]) {
                Campos::Visto &visto = *campos.vistoDe[size_t(i)];
                // Made when the first cell needs it and kept in the table's entry, so later rows
                // with the same bytes reuse it.
                if (!visto.mostrado) visto.mostrado = mostra(c, v);
                texto += *visto.mostrado;
                // The jump to the next column passes by the shared endCell at the loop's end, so
                // the cell is closed here.
                celulas.endCell();
                continue;
            }
            // Rows read through the driver come this way, and so does a Null in a row read
            // directly, which has no seen entry.
            const QString valor = v.isNull() ? QString() : v.toString();
            QHash<TextoRapido, QString> &vistos = campos.mostrados[size_t(i)];
            auto it = vistos.constFind(TextoRapido{valor});
            if (it == vistos.constEnd()) it = vistos.insert(TextoRapido{valor}, mostra(c, v));
            texto += *it;
        } else if (i < qsizetype(campos.crus.size()) && campos.crus[size_t(i)].n >= 0) {
            const Campos::Cru &cru = campos.crus[size_t(i)];
            const qsizetype antes = texto.size();
            // Room is made for the longest possible decoding and the unused part is cut off
            // afterwards: the five bytes of "ção" end as three characters. A Null has length 0 and
            // adds nothing.
            texto.resize(antes + campos.utf8.requiredSpace(cru.n));
            QChar *fim = campos.utf8.appendToBuffer(texto.data() + antes, QByteArrayView(cru.p, cru.n));
            texto.truncate(fim - texto.constData());
        } else {
            texto += mostra(c, i < nCampos ? campos.valores[size_t(i)] : nenhum);
        }
        celulas.endCell();
    }
    return true;
}

// The record id as text. It comes from the field that reads it, otherwise from the value read
// apart, and is empty when the query has no id column.
QString CListViewManager::Campos::tag() const
{
    if (idCampo >= 0 && idCampo < qsizetype(valores.size())) return valores[size_t(idCampo)].toString();
    return id >= 0 ? idValor : QString();
}

// With a row number it rewrites that row's cells and passes no tag along; with -1 it appends a row
// tagged with its record id. It returns the row, or -1 when the cells could not be made, the
// reason then being in campos.erro.
int CListViewManager::fillItem(const QSqlQuery &q, Campos &campos, int rewriteRow)
{
    ListViewModel *linhas = m_lvw->rows();
    leValores(q, campos);
    if (!montaCelulas(campos)) return -1;
    if (rewriteRow >= 0) {
        linhas->setWrittenCells(rewriteRow, campos.celulas);
        return rewriteRow;
    }
    return linhas->addWrittenRow(campos.celulas, campos.tag(), true);
}

namespace {

// Qt's driver gives these types as values of their own (booleans, floating point, dates and
// times, binary) whose text differs from the server's; every other value it gives as the
// server's text, numbers read with high precision too.
bool textoComoQt(Oid tipo)
{
    // PostgreSQL type numbers, as PQftype reports them. A type listed here sends the whole query
    // through the driver.
    switch (tipo) {
    case 16: case 17: case 24: case 26: case 28: case 29: case 700: case 701: case 702: case 703: case 1082:
    case 1083: case 1114: case 1184: case 1266:
        return false;
    default: return true;
    }
}

} // namespace

// Gives the server result behind the query, or null when the rows must be read through the driver.
// The query goes on owning it: it must not be cleared here and must not outlive the query.
const PGresult *CListViewManager::resultadoDirecto(const QSqlQuery &q, const Campos &campos) const
{
    // A forward-only query does not hold its rows together, and another precision policy would
    // have the driver turn numbers into other types than text.
    if (q.isForwardOnly() || q.numericalPrecisionPolicy() != QSql::HighPrecision || !q.result()) return nullptr;
    const QVariant h = q.result()->handle();
    // The type's name is libpq's struct name, or its typedef's where the driver declared that one.
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_result*") != 0 && qstrcmp(h.typeName(), "PGresult*") != 0)) return nullptr;
    // The handle carries the pointer itself, so the data is a pointer to a pointer. The type name
    // checked above is what makes this cast valid.
    const PGresult *r = *static_cast<PGresult *const *>(h.constData());
    // The row count has to agree with the query's, since the load then goes by index up to that
    // size.
    if (!r || PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != q.size()) return nullptr;
    for (const int coluna : campos.colunas)
        if (coluna >= 0 && (coluna >= PQnfields(r) || !textoComoQt(PQftype(r, coluna)))) return nullptr;
    if (campos.id >= 0 && (campos.id >= PQnfields(r) || !textoComoQt(PQftype(r, campos.id)))) return nullptr;
    return r;
}

// Reads row `linha` straight from the server's result in one of three ways: plain text stays as
// bytes, dates, times and options come from the table of values seen, and the rest becomes text in
// `valores`.
void CListViewManager::leValores(const PGresult *r, int linha, Campos &campos) const
{
    const auto texto = [&](int coluna) {
        return PQgetisnull(r, linha, coluna) ? QVariant() : QVariant(QString::fromUtf8(PQgetvalue(r, linha, coluna)));
    };
    const qsizetype nCampos = std::min<qsizetype>(m_fields.size(), qsizetype(campos.colunas.size()));
    campos.valores.assign(size_t(nCampos), QVariant());
    campos.crus.assign(size_t(nCampos), Campos::Cru{});
    campos.vistos.resize(size_t(nCampos));
    campos.vistoDe.assign(size_t(nCampos), nullptr);
    for (qsizetype f = 0; f < nCampos; ++f) {
        const int coluna = campos.colunas[size_t(f)];
        if (coluna < 0) continue;
        const ColumnFormat formato = size_t(f) < m_columns.size() ? m_columns[size_t(f)].FormatType : ColumnFormat::Text;
        const bool nulo = PQgetisnull(r, linha, coluna);
        // The field that reads the record id is left out, because tag() looks for it in `valores`
        // and would find nothing there.
        if (size_t(f) < m_columns.size() && f != campos.idCampo && (formato == ColumnFormat::Text || formato == ColumnFormat::PlainText)) {
            // Length 0 marks a Null as already dealt with; -1 would send montaCelulas to
            // `valores`.
            campos.crus[size_t(f)] = nulo ? Campos::Cru{nullptr, 0} : Campos::Cru{PQgetvalue(r, linha, coluna), PQgetlength(r, linha, coluna)};
        } else if (!nulo && (formato == ColumnFormat::Date || formato == ColumnFormat::OptionList || formato == ColumnFormat::Time)) {
            QHash<BytesRapidos, Campos::Visto> &vistos = campos.vistos[size_t(f)];
            // Wraps the server's bytes without copying, so looking up a value already seen
            // allocates nothing.
            const QByteArray bytes = QByteArray::fromRawData(PQgetvalue(r, linha, coluna), PQgetlength(r, linha, coluna));
            auto it = vistos.find(BytesRapidos{bytes});
            // The key put into the table is a real copy, so the table does not depend on the
            // server's memory.
            if (it == vistos.end()) it = vistos.insert(BytesRapidos{QByteArray(bytes.constData(), bytes.size())}, {QString::fromUtf8(bytes), {}});
            campos.valores[size_t(f)] = it->valor;
            campos.vistoDe[size_t(f)] = &*it;
        } else {
            campos.valores[size_t(f)] = texto(coluna);
        }
    }
    if (campos.idCampo < 0 && campos.id >= 0) campos.idValor = texto(campos.id).toString();
}

namespace {
// The query's column for each field and for the record id, found once per query.
template <typename C> C camposDe(const QSqlQuery &q, const QStringList &fields, const QString &idField)
{
    C c;
    const QSqlRecord r = q.record();
    // An empty name, or one the query does not return, gives -1, and its column is then filled
    // without a value.
    for (const QString &f : fields) c.colunas.push_back(f.isEmpty() ? -1 : r.indexOf(f.trimmed()));
    c.id = idField.isEmpty() ? -1 : r.indexOf(idField.trimmed());
    c.mostrados.resize(c.colunas.size());
    // The first field reading the same column as the record id supplies the tag, which saves
    // reading that column twice.
    for (size_t f = 0; f < c.colunas.size(); ++f)
        if (c.id >= 0 && c.colunas[f] == c.id) {
            c.idCampo = int(f);
            break;
        }
    return c;
}
} // namespace

void CListViewManager::Load(DbConnection &connConnection, const QString &strSqlStatement, bool blnKeepPosition,
                            const QVariantList &valores)
{
    // A second call during a load, for instance from a slot of its progress signals, is ignored.
    if (m_loading) return;
    const Status s = carrega(connConnection, strSqlStatement, blnKeepPosition, valores);
    if (!s) Msg::erro(s.error(), Msg::Forma::NumeroTraco);
}

// Loads the list and returns the error without showing it; Load adds the message. A blank
// statement repeats the last one, or failing that the first one, with the values stored beside it,
// and `valores` is then ignored.
Status CListViewManager::carrega(DbConnection &connConnection, const QString &strSqlStatement, bool blnKeepPosition,
                                 const QVariantList &valores)
{
    if (!m_lvw || m_loading) return {};
    m_loading = true;
    ListViewModel *linhas = m_lvw->rows();
    int ultima = -1;
    bool emCarga = false;
    // Runs on each way out: it closes a bulk insert still open, remembers the last row and lets
    // events and later loads through again. m_lvw is tested because a slot may have taken the list
    // away meanwhile.
    const auto fim = qScopeGuard([&] {
        if (emCarga && m_lvw) linhas->endBulk();
        if (ultima >= 0 && m_lvw) m_last = m_lvw->indexOfRow(ultima);
        m_loading = false;
        m_cancel = false;
    });

    // Read before the rows go, counted from 1, and 1 when nothing was selected. With row 4
    // selected it is 5, and the end of the load selects row 4 again, or row 2 if only three rows
    // came back.
    const int posicao = linhas->count() > 0 ? std::max(m_lvw->selectedRow() + 1, 1) : 1;
    linhas->clearRows();
    m_last = QPersistentModelIndex();

    QString sql = strSqlStatement.trimmed();
    QVariantList vals = valores;
    if (!sql.isEmpty()) {
        // The first statement loaded also becomes the base statement, unless one was set already.
        if (m_firstSQL.trimmed().isEmpty()) setFirstSQL(sql, vals);
        m_lastSQL = sql;
        m_lastValues = vals;
    } else if (!m_lastSQL.isEmpty()) {
        sql = m_lastSQL;
        vals = m_lastValues;
    } else {
        sql = m_firstSQL;
        vals = m_firstValues;
    }
    // With no statement at all, the list stays empty and that is no error.
    if (sql.trimmed().isEmpty()) return {};

    Result<QList<MainMod::TaxaCambio>> taxas = taxasDeCambio();
    if (!taxas) return taxas.error();
    Result<QSqlQuery> r = ListaDados::consulta(connConnection, sql, vals);
    if (!r) return r.error();
    QSqlQuery q = std::move(r).value();
    // Sent before the first row, so a listener can size its progress display; ActualRecord then
    // follows for each row kept.
    emit RecordCount(qint32(q.size()));

    // The default name of the record id, used when the owner chose none. It has to be set before
    // the fields are matched with the query's columns.
    if (!m_idFieldSet) setIdField(QStringLiteral("NumRegisto"));
    Campos campos = camposDe<Campos>(q, m_fields, m_idField);
    campos.taxas = std::move(taxas).value();
    if (q.size() > 0) {
        linhas->reserve(q.size());
        // The tables of the dates, times and options seen get their room at once (growing, they
        // were hashed again and again): as many as the rows, up to a bound.
        const qsizetype lugares = std::min<qsizetype>(q.size(), 1 << 14);
        campos.vistos.resize(campos.colunas.size());
        for (size_t f = 0; f < campos.colunas.size() && f < m_columns.size(); ++f) {
            const ColumnFormat formato = m_columns[f].FormatType;
            if (formato != ColumnFormat::Date && formato != ColumnFormat::OptionList && formato != ColumnFormat::Time) continue;
            campos.vistos[f].reserve(lugares);
        }
    }
    linhas->beginBulk();
    emCarga = true;
    qint32 contagem = 0;
    // The rows are read straight from the query's result where each value reads there as the
    // driver would give it, without the driver's walk of it (a long list's load is mostly that).
    const PGresult *directo = resultadoDirecto(q, campos);
    const int n = directo ? q.size() : -1;
    // Direct reading counts through the rows; otherwise the driver is asked for the next one until
    // it has no more.
    for (int i = 0; directo ? i < n : q.next(); ++i) {
        if (directo)
            leValores(directo, i, campos);
        else
            leValores(q, campos);
        if (!montaCelulas(campos)) {
            // A load that fails shows none of its rows.
            linhas->endBulk();
            emCarga = false;
            linhas->clearRows();
            return *campos.erro;
        }
        ultima = linhas->addWrittenRow(campos.celulas, campos.tag(), true);
        // The row just added stays, and so do those before it: a cancelled load ends as a shorter
        // list, with a row selected as usual.
        if (m_cancel) break;
        emit ActualRecord(++contagem);
        // A slot of ActualRecord may have removed the list, and then there is no model left to
        // write to.
        if (!m_lvw) return {};
    }
    // The driver's loop also ends when reading fails, so that is told apart from the end of the
    // rows. Direct reading has its rows in memory.
    if (!directo)
        if (Status s = ListaDados::erroDeLeitura(q, sql); !s) return s;
    linhas->endBulk();
    emCarga = false;

    if (linhas->count() > 0) {
        m_lvw->setSelectedRow(blnKeepPosition ? std::min(posicao, linhas->count()) - 1 : 0);
        setItemBold(m_lvw->selectedRow(), true);
        // The guard stores this row in m_last, so the bold row and the remembered one agree.
        ultima = m_lvw->selectedRow();
    }
    // The rows are now in the query's order, so a sort mark left on a header would be untrue.
    SetColumnHeaderCaptions();
    return {};
}

// Appends the first row the query returns and makes it the current one. When the query returns
// none, nothing is added and the former row is made current again.
Status CListViewManager::AddItem(DbConnection &connActiva, const QString &strSQL, const QVariantList &valores)
{
    if (!m_lvw) return {};
    Result<QList<MainMod::TaxaCambio>> taxas = taxasDeCambio();
    if (!taxas) return taxas.error();
    // The old row loses its bold before m_last moves on; afterwards it could no longer be found.
    if (m_last.isValid()) setItemBold(m_last.row(), false);
    Result<QSqlQuery> r = ListaDados::consulta(connActiva, strSQL, valores);
    if (!r) return r.error();
    QSqlQuery q = std::move(r).value();
    if (q.next()) {
        if (!m_idFieldSet) setIdField(QStringLiteral("NumRegisto"));
        Campos campos = camposDe<Campos>(q, m_fields, m_idField);
        campos.taxas = std::move(taxas).value();
        const int linha = fillItem(q, campos, -1);
        if (campos.erro) return *campos.erro;
        m_last = m_lvw->indexOfRow(linha);
    }
    if (Status s = ListaDados::erroDeLeitura(q, strSQL); !s) return s;
    if (m_lvw->rowCount() == 0) {
        m_last = QPersistentModelIndex();
        return {};
    }
    if (m_last.isValid()) {
        m_lvw->setSelectedRow(m_last.row());
        setItemBold(m_last.row(), true);
    }
    const QModelIndex actual = m_lvw->indexOfRow(m_lvw->selectedRow());
    emit ListItemClick(actual, m_last);
    return {};
}

// Rereads one saved record into the list. The condition is added to the end of FirstSQL, so that
// statement has to stop before any Where or Order By, and `chave` has to be a column's name:
// "Select * From T" becomes "Select * From T Where NumRegisto = ?". An error is shown here and
// also returned, so the caller need not show it again.
Status CListViewManager::actualizaGravado(DbConnection &cn, bool novo, qint64 numRegisto, const QString &chave)
{
    const QString sql = FirstSQL() + QStringLiteral(" Where ") + chave + QStringLiteral(" = ?");
    const Status s = novo ? AddItem(cn, sql, {numRegisto}) : UpdateSelectedItem(cn, sql, {numRegisto});
    if (!s) ErrorBox::Erros(s.error());
    return s;
}

// Rewrites the selected row from the first row of the query; its place and its tag stay. Without a
// selection or a returned row, no cells change.
Status CListViewManager::UpdateSelectedItem(DbConnection &connActiva, const QString &strSQL, const QVariantList &valores)
{
    if (!m_lvw) return {};
    Result<QList<MainMod::TaxaCambio>> taxas = taxasDeCambio();
    if (!taxas) return taxas.error();
    Result<QSqlQuery> r = ListaDados::consulta(connActiva, strSQL, valores);
    if (!r) return r.error();
    QSqlQuery q = std::move(r).value();
    const int linha = m_lvw->selectedRow();
    if (q.next() && linha >= 0) {
        Campos campos = camposDe<Campos>(q, m_fields, m_idField);
        campos.taxas = std::move(taxas).value();
        fillItem(q, campos, linha);
        if (campos.erro) return *campos.erro;
    }
    if (Status s = ListaDados::erroDeLeitura(q, strSQL); !s) return s;
    // The bold cell and m_last are brought back to the selected row even when the query returned
    // nothing.
    if (linha >= 0) {
        setItemBold(linha, true);
        m_last = m_lvw->indexOfRow(linha);
    } else {
        m_last = QPersistentModelIndex();
    }
    return {};
}

// A row has one bold cell, or none with -1. It is the first column shown at the moment, so a
// change in the column order needs a new call.
void CListViewManager::setItemBold(int row, bool on)
{
    if (!m_lvw || row < 0 || !m_bold || m_lvw->rowCount() == 0) return;
    ListViewModel *linhas = m_lvw->rows();
    if (!on) {
        linhas->setBoldCell(row, -1);
        return;
    }
    const int primeira = m_lvw->firstShownColumn();
    linhas->setBoldCell(row, primeira < 0 ? 0 : primeira);
}

// Makes a row the current one: it tells listeners, moves the bold and then remembers the row. A
// click on the row that is already current sends no signal.
void CListViewManager::lvwItemClick(const QModelIndex &lvwItem, bool FromItemCheck)
{
    if (!m_lvw || !lvwItem.isValid()) return;
    const QModelIndex item = lvwItem.siblingAtColumn(0);
    // A copy, because m_last moves on below. The signal goes out while m_last still names the old
    // row.
    const QModelIndex anterior = m_last;
    if (!anterior.isValid() || anterior.row() != item.row()) emit ListItemClick(item, anterior);
    if (m_last.isValid()) {
        setItemBold(m_last.row(), false);
        // Ticking a box on another row leaves the old row selected, so it is deselected here; an
        // ordinary click leaves the selection to the view.
        if (FromItemCheck && m_last.row() != item.row())
            m_lvw->selectionModel()->select(m_last, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    setItemBold(item.row(), true);
    m_last = item;
    m_lvw->selectionModel()->setCurrentIndex(item, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool CListViewManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_lvw || m_loading) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Brings the highlight back to the current row when the list gains the focus.
        if (m_lvw->rowCount() > 0 && m_lvw->selectedRow() >= 0) {
            const int linha = m_lvw->selectedRow();
            m_lvw->selectionModel()->select(m_lvw->indexOfRow(linha), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        break;
    case QEvent::KeyPress: {
        if (!m_events) break;
        if (!m_multiSelectSet) setMultiSelect(true);
        const auto *k = static_cast<QKeyEvent *>(event);
        // Ctrl+T selects the whole list. The key is swallowed even in single selection, so the
        // view does not take it as a search letter.
        if (k->key() == Qt::Key_T && (k->modifiers() & Qt::ControlModifier)) {
            if (m_multiSelect && m_lvw->rowCount() > 0) m_lvw->selectAll();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Sent when the key is released, and not for auto-repeat, so holding Delete down asks
        // once.
        if (m_events && k->key() == Qt::Key_Delete && !k->isAutoRepeat()) emit KeyDelete();
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

// ---- Sorting

void CListViewManager::lvwColumnClick(int ColumnHeader, bool SetOrder, qint32 SortOrder)
{
    if (!m_lvw) return;
    // Takes the mark off the column sorted before; a new one is set at the end.
    SetColumnHeaderCaptions();
    ListViewModel *linhas = m_lvw->rows();
    if (linhas->count() == 0 || ColumnHeader < 0 || ColumnHeader >= linhas->headerCount()) return;
    int chave = linhas->headerTag(ColumnHeader).toInt();
    // Options sort by the text the user sees, not by the stored key.
    if (size_t(ColumnHeader) < m_columns.size() && m_columns[size_t(ColumnHeader)].FormatType == ColumnFormat::OptionList)
        chave = ColumnHeader;
    // A header click flips between 0 (ascending) and 1 (descending); a caller that passes SetOrder
    // false names the direction itself.
    m_direction = SetOrder ? qint16(1 - m_direction) : qint16(SortOrder);
    const bool descendente = m_direction != 0;

    // A number's key needs a comparison as an amount: in "0000000000000-1.2500" the sign stands
    // after the padding, and text order would put -1 before -2.
    SortKind tipo = SortKind::Text;
    if (chave >= 0 && size_t(chave) < m_columns.size() && m_columns[size_t(chave)].IsSortKey)
        tipo = m_columns[size_t(chave)].FormatType == ColumnFormat::Number ? SortKind::Amount : SortKind::Plain;
    linhas->sortOnCell(chave, descendente ? Qt::DescendingOrder : Qt::AscendingOrder, tipo);

    if (size_t(ColumnHeader) < m_columns.size())
        linhas->setHeaderText(ColumnHeader, m_columns[size_t(ColumnHeader)].Caption +
                                                (descendente ? QStringLiteral(" (Des.)") : QStringLiteral(" (Asc.)")));
    if (m_lvw->selectedRow() >= 0) m_lvw->scrollTo(m_lvw->indexOfRow(m_lvw->selectedRow()));
}

// The field's place in m_fields serves as the header's number, so the two lists must run in the
// same order. An unknown name does nothing.
void CListViewManager::OrderByField(const QString &FieldName, qint32 Order)
{
    const QString nome = FieldName.trimmed().toLower();
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].trimmed().toLower() == nome) {
            lvwColumnClick(int(i), false, Order);
            return;
        }
}

// ---- Item access and editing

int CListViewManager::rowOfPosition(int &ItemIndex) const
{
    // Turns a position counted from 1 into a row: 3 is row 2, and 0 is the selected row. A
    // negative position becomes 0 in the caller's variable too. The result is -1 past the end or
    // when nothing is selected.
    if (!m_lvw || m_lvw->rowCount() == 0) return -1;
    if (ItemIndex < 0) ItemIndex = 0;
    if (ItemIndex > m_lvw->rowCount()) return -1;
    return ItemIndex == 0 ? m_lvw->selectedRow() : ItemIndex - 1;
}

// The name must arrive in upper case; the callers see to that.
int CListViewManager::findField(const QString &prepared) const
{
    for (qsizetype k = 0; k < m_fields.size(); ++k)
        if (m_fields[k].toUpper() == prepared) return int(k);
    return -1;
}

int CListViewManager::fieldColumn(const QString &name, bool *isId) const
{
    const QString nome = name.trimmed().toUpper();
    *isId = nome == m_idField.trimmed().toUpper();
    // The record id comes first: a name that is also a shown field is still answered from the
    // row's tag.
    if (*isId) return -1;
    for (qsizetype k = 0; k < m_fields.size(); ++k)
        if (m_fields[k].trimmed().toUpper() == nome) return int(k);
    return -1;
}

// Gives an invalid value when the row or the field is not there. Dates, times and options come
// from the key cell, which holds the stored value and not its shown form.
QVariant CListViewManager::GetColumnValue(const QString &Field, int &ItemIndex) const
{
    const int linha = rowOfPosition(ItemIndex);
    if (linha < 0) return {};
    const ListViewModel *linhas = m_lvw->rows();
    bool id = false;
    const int k = fieldColumn(Field, &id);
    if (id) return linhas->tag(linha);
    if (k < 0 || size_t(k) >= m_columns.size()) return {};
    const int s = k < linhas->headerCount() ? linhas->headerTag(k).toInt() : k;
    switch (m_columns[size_t(k)].FormatType) {
    // Read back from the shown text, so the amount has the column's decimals: 1.2345 in a column
    // of two comes back with two.
    case ColumnFormat::Number: return QVariant::fromValue(EDiv.StrToCurr(linhas->text(linha, k)));
    case ColumnFormat::Date:
    case ColumnFormat::OptionList:
    case ColumnFormat::Time: return linhas->text(linha, s);
    default: return linhas->text(linha, k);
    }
}

// Writes the shown cell and the key cell together; changing one alone would make the column sort
// or read back by the old value. No exchange conversion is done here, unlike in a load.
Status CListViewManager::SetColumnValue(const QString &Field, QVariant &Value, int &ItemIndex)
{
    const int linha = rowOfPosition(ItemIndex);
    if (linha < 0) return {};
    ListViewModel *linhas = m_lvw->rows();
    bool id = false;
    const int k = fieldColumn(Field, &id);
    if (id) {
        linhas->setTag(linha, Value.toString());
        return {};
    }
    if (k < 0 || size_t(k) >= m_columns.size()) return {};
    const ColumnRecord &c = m_columns[size_t(k)];
    const int s = k < linhas->headerCount() ? linhas->headerTag(k).toInt() : k;
    // The caller's variable changes too: Null becomes zero in a number column and empty text
    // elsewhere.
    if (Value.isNull()) Value = c.FormatType == ColumnFormat::Number ? QVariant::fromValue(Money()) : QVariant(QString());
    const QString texto = Value.toString();
    switch (c.FormatType) {
    case ColumnFormat::Number: {
        const std::optional<Money> lido = comoValor(Value);
        // Returns before either cell is touched, so the row keeps its former amount.
        if (!lido && !texto.trimmed().isEmpty()) return semMontante(c, Value);
        const Money m = lido.value_or(Money());
        linhas->setText(linha, k, EDiv.FDNum(m, c.Decimals));
        linhas->setText(linha, s, chaveMontante(m));
        break;
    }
    case ColumnFormat::Date:
    case ColumnFormat::Time:
    case ColumnFormat::OptionList:
        linhas->setText(linha, k, texto.isEmpty() && c.FormatType == ColumnFormat::OptionList ? QString() : mostra(c, texto));
        linhas->setText(linha, s, texto);
        break;
    default: linhas->setText(linha, k, texto);
    }
    return {};
}

// Selects the row that moved into the removed one's place, or the last row when the end was
// removed: after row 4 of five goes, min(4, 3) selects row 3.
void CListViewManager::selectAfterRemoval(int position)
{
    const int n = m_lvw->rowCount();
    if (n == 0) {
        m_last = QPersistentModelIndex();
        return;
    }
    const int linha = std::min(position, n - 1);
    if (m_last.isValid()) setItemBold(m_last.row(), false);
    m_lvw->setSelectedRow(linha);
    setItemBold(linha, true);
    m_last = m_lvw->indexOfRow(linha);
}

// Adds a blank row and makes it current. Position 0 or below appends it and returns its position;
// any other inserts it before that row and returns 0.
qint32 CListViewManager::AddNewItem(int ItemIndex)
{
    if (!m_lvw) return 0;
    ListViewModel *linhas = m_lvw->rows();
    QStringList vazias;
    // Blank cells for the sort keys as well, so SetColumnValue finds both cells it writes.
    vazias.resize(qsizetype(std::max<size_t>(m_columns.size(), 1)));
    if (ItemIndex <= 0) {
        const int linha = linhas->addRow(vazias, QString(), true);
        if (m_last.isValid()) setItemBold(m_last.row(), false);
        m_lvw->setSelectedRow(linha);
        m_last = m_lvw->indexOfRow(linha);
        setItemBold(linha, true);
        return linha + 1;
    }
    // Past the end this selects the last row: position 9 in a list of three puts the new row at 2
    // and the old last row at 3. It also sends ListItemClick for the row found.
    SetSelectedItem(ItemIndex);
    const int p = m_lvw->selectedRow();
    if (p < 0) return 0;
    if (m_last.isValid()) setItemBold(m_last.row(), false);
    linhas->insertRow(p, vazias, QString(), true);
    m_lvw->setSelectedRow(p);
    m_last = m_lvw->indexOfRow(p);
    setItemBold(p, true);
    return 0;
}

void CListViewManager::RemoveItemIndex(qint16 ItemIndex)
{
    if (!m_lvw || m_lvw->rowCount() == 0 || ItemIndex < 0 || ItemIndex > m_lvw->rowCount()) return;
    const int linha = ItemIndex == 0 ? m_lvw->selectedRow() : ItemIndex - 1;
    if (linha < 0) return;
    m_lvw->rows()->removeRowAt(linha);
    selectAfterRemoval(linha);
}

QList<int> CListViewManager::posicoesSeleccionadas() const
{
    QList<int> r;
    if (!m_lvw) return r;
    QList<int> seleccionadas = m_lvw->selectedRows();
    std::sort(seleccionadas.begin(), seleccionadas.end());
    for (int row : seleccionadas) r << row + 1;
    return r;
}

// The code and description appear only in the question about a single record; for several they are
// not used.
bool CListViewManager::confirmaEliminacao(qsizetype linhas, const QString &codigo, const QString &descricao)
{
    const QString pergunta =
        linhas == 1 ? QStringLiteral("Pretende Eliminar o Registo '") + codigo + QStringLiteral(" - ") + descricao + u'?'
                    : QStringLiteral("Seleccionou Vários Registos\rTem a Certeza que quer eliminar?");
    return Msg::confirmDelete(pergunta, QStringLiteral("Confirmar Eliminação :"));
}

void CListViewManager::retira(const QList<int> &posicoes)
{
    // A tag no record id takes.
    const QString marca = QStringLiteral("X");
    // The rows are marked first and removed afterwards, because removing one at a time would shift
    // the positions still to come.
    for (int p : posicoes) m_lvw->rows()->setTag(p - 1, marca);
    RemoveMarkedItems(marca);
}

void CListViewManager::RemoveMarkedItems(const QString &MarkChar)
{
    if (!m_lvw || m_lvw->rowCount() == 0) return;
    ListViewModel *linhas = m_lvw->rows();
    const int p = m_lvw->selectedRow();
    if (p >= 0) {
        // Bold and selection are cleared before rows disappear, and selectAfterRemoval sets them
        // anew at the same position.
        setItemBold(p, false);
        m_lvw->selectionModel()->clearSelection();
    }
    // From the bottom up, so a removal does not shift the rows still to be looked at.
    for (int i = linhas->count() - 1; i >= 0; --i)
        if (linhas->tag(i) == MarkChar) linhas->removeRowAt(i);
    if (p >= 0) {
        selectAfterRemoval(p);
    } else if (linhas->count() == 0) {
        m_last = QPersistentModelIndex();
    }
}

// Removes the first row with that id and stops. A tag that is not a whole number is skipped, so a
// new row's empty tag does not count as 0.
void CListViewManager::RemoveItemID(qint32 IdNumber)
{
    if (!m_lvw) return;
    ListViewModel *linhas = m_lvw->rows();
    for (int i = 0; i < linhas->count(); ++i) {
        bool ok = false;
        const qlonglong id = linhas->tag(i).trimmed().toLongLong(&ok);
        if (ok && id == IdNumber) {
            linhas->removeRowAt(i);
            selectAfterRemoval(i);
            return;
        }
    }
}

// Positions count from 1; past the end means the last row, and 0 or less keeps the current
// selection, scrolling to it and making it bold.
void CListViewManager::SetSelectedItem(int ItemIndex)
{
    if (!m_lvw) return;
    if (m_lvw->rowCount() == 0) {
        m_last = QPersistentModelIndex();
        return;
    }
    if (m_last.isValid()) setItemBold(m_last.row(), false);
    if (ItemIndex > m_lvw->rowCount())
        m_lvw->setSelectedRow(m_lvw->rowCount() - 1);
    else if (ItemIndex >= 1)
        m_lvw->setSelectedRow(ItemIndex - 1);
    const int linha = m_lvw->selectedRow();
    if (linha >= 0) {
        m_lvw->scrollTo(m_lvw->indexOfRow(linha));
        setItemBold(linha, true);
    }
    m_last = m_lvw->indexOfRow(linha);
    // The former row is given as an empty index, unlike in a click by the user.
    emit ListItemClick(m_last, QModelIndex());
}

qint32 CListViewManager::GetCheckedCount() const
{
    if (!m_lvw || !m_lvw->checkBoxes()) return 0;
    qint32 n = 0;
    for (int i = 0; i < m_lvw->rowCount(); ++i)
        if (m_lvw->rows()->isChecked(i)) ++n;
    return n;
}

qint32 CListViewManager::GetSelectedCount() const { return m_lvw ? qint32(m_lvw->selectedRows().size()) : 0; }

// Gives the position of the first matching row, 0 when the selected row matches, or -1. A start of
// 0 or less tries the selected row first and then searches from the top.
qint16 CListViewManager::FindItem(const QString &FieldName, const QVariant &Value, int InicialIndex) const
{
    if (!m_lvw || m_lvw->rowCount() == 0) return -1;
    bool id = false;
    const int k = fieldColumn(FieldName, &id);
    const bool coluna = !id && k >= 0 && size_t(k) < m_columns.size();
    const bool valorNumero = numerico(Value);
    // The position is taken by value, as GetColumnValue may write to it.
    auto igual = [&](int posicao) {
        const QVariant lido = GetColumnValue(FieldName, posicao);
        // A value that cannot be read matches zero or empty text.
        if (!lido.isValid()) return valorNumero ? comoValor(Value) == Money() : Value.toString().isEmpty();
        // A number column matches numbers only: searching it for the text "12" finds nothing.
        if (coluna && m_columns[size_t(k)].FormatType == ColumnFormat::Number) return valorNumero && comoValor(Value) == lido.value<Money>();
        if (id && valorNumero) {
            bool ok = false;
            const qlonglong n = lido.toString().trimmed().toLongLong(&ok);
            // The tag is text, so it is read as a whole number before the comparison; "0012"
            // matches 12.
            return ok && comoValor(Value) == Money::fromInt(n);
        }
        return !valorNumero && lido.toString() == Value.toString();
    };
    if (InicialIndex <= 0) {
        if (m_lvw->selectedRow() >= 0 && igual(0)) return 0;
        InicialIndex = 1;
    }
    // Stops at 32767, the highest position the return type can hold.
    for (int p = InicialIndex; p <= m_lvw->rowCount() && p <= 32767; ++p)
        if (igual(p)) return qint16(p);
    return -1;
}

// A negative position means the first row, and 0 or one past the end the selected row. The
// position used is written back to the caller, so 0 with row 4 selected comes back as 5.
void CListViewManager::ChangeItemColor(qint32 Color, int &ItemIndex)
{
    if (!m_lvw || m_lvw->rowCount() == 0) return;
    int linha;
    if (ItemIndex < 0) {
        ItemIndex = 1;
        linha = 0;
    } else if (ItemIndex == 0 || ItemIndex > m_lvw->rowCount()) {
        linha = m_lvw->selectedRow();
        if (linha < 0) return;
        ItemIndex = linha + 1;
    } else {
        linha = ItemIndex - 1;
    }
    m_lvw->rows()->setColor(linha, ControloEntrada::cor(Color));
}

// ---- Column layout, cloning and copying

Status CListViewManager::SetColumnOrder(const QString &FieldName, qint16 NewPos)
{
    if (!m_lvw) return {};
    const int k = findField(FieldName.trimmed().toUpper());
    if (k < 0 || k >= m_lvw->headerCount()) return {};
    QHeaderView *h = m_lvw->header();
    Status s;
    // NewPos counts from 1 in the order on screen, -1 returns the column to the place it was
    // defined at, and 0 moves nothing.
    if (NewPos > 0) {
        if (NewPos > m_lvw->headerCount())
            s = Error(ErrorBox::ValorPropriedadeInvalido, QStringLiteral("Valor de propriedade inválido"));
        else
            h->moveSection(h->visualIndex(k), NewPos - 1);
    } else if (NewPos == -1) {
        h->moveSection(h->visualIndex(k), m_columns[size_t(k)].Position);
    }
    // Another column may now be the first one shown, and the bold cell has to follow it.
    setItemBold(m_lvw->selectedRow(), true);
    m_lvw->viewport()->update();
    return s;
}

void CListViewManager::SetColumnVisible(const QString &FieldName, bool Value)
{
    if (!m_lvw) return;
    const int k = findField(FieldName.toUpper());
    if (k < 0 || k >= m_lvw->headerCount()) return;
    // A hidden column merely has width 0; its cells and its place stay, so field positions hold
    // and its defined width can be given back.
    m_lvw->setColumnWidthTwips(k, Value ? m_columns[size_t(k)].Width : 0);
    m_lvw->viewport()->update();
}

// Builds a new manager with the same settings and columns, and copies the rows on request. Without
// a destination list the caller gets an empty manager. One already held by the pointer is
// destroyed.
void CListViewManager::CloneMe(std::unique_ptr<CListViewManager> &classListViewManager, ListView *DestinListView,
                               bool CopyItems) const
{
    classListViewManager = std::make_unique<CListViewManager>();
    CListViewManager &novo = *classListViewManager;
    if (!DestinListView) return;
    DestinListView->rows()->clearRows();
    DestinListView->clearColumns();
    // The list must be attached before the columns are appended, since AppendColumns does nothing
    // without one.
    novo.setListView(DestinListView);
    novo.setAllowSorting(m_allowSorting);
    novo.setFirstSQL(m_firstSQL, m_firstValues);
    if (m_idFieldSet) novo.setIdField(m_idField);
    novo.setMultiSelect(m_multiSelect);
    novo.setParentForm(m_parentForm);
    novo.setWithListViewEvents(m_eventsSet ? m_events : true);
    for (size_t k = 0; k < m_columns.size(); ++k) {
        const ColumnRecord &c = m_columns[k];
        // Keys are left out because AppendColumns makes a new one with its column.
        if (c.IsSortKey || !c.InUse) continue;
        novo.AppendColumns(c.Caption, c.Width, c.Alignment, c.FormatType, c.Decimals, c.DefValuesList,
                           qsizetype(k) < m_fields.size() ? m_fields[qsizetype(k)] : QString());
    }
    if (!CopyItems || !m_lvw || m_lvw->rowCount() == 0) return;
    DestinListView->setCheckBoxes(m_lvw->checkBoxes());
    ListViewModel *destino = DestinListView->rows();
    destino->beginBulk();
    for (int i = 0; i < m_lvw->rowCount(); ++i) {
        const int r = destino->addRow({});
        destino->copyRowState(*m_lvw->rows(), i, r);
        // The bold came along with the copied state; SetSelectedItem below sets it on the current
        // row alone.
        destino->setBoldCell(r, -1);
    }
    destino->endBulk();
    if (m_last.isValid()) novo.SetSelectedItem(m_last.row() + 1);
}

// Copies one row before position ToPosition of the destination, or to its end for 0 or a position
// out of range. Cells are copied as they lie, so both lists need the same columns.
void CListViewManager::CopyItem(int ItemIndex, ListView *DestinListView, qint32 ToPosition) const
{
    if (!m_lvw || !DestinListView || ItemIndex <= 0 || ItemIndex > m_lvw->rowCount()) return;
    ListViewModel *destino = DestinListView->rows();
    if (ToPosition > destino->count() || ToPosition < 0) ToPosition = 0;
    const int r = ToPosition == 0 ? destino->count() : ToPosition - 1;
    int origem = ItemIndex - 1;
    destino->insertRow(r, {});
    // Inserting into the same list at or above the source pushes the source down by one. Copying
    // position 3 to position 1 has to read row 3, no longer row 2.
    if (destino == m_lvw->rows() && r <= origem) ++origem;
    destino->copyRowState(*m_lvw->rows(), origem, r);
    destino->setBoldCell(r, -1);
}
