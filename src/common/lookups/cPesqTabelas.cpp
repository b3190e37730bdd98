/*
 * Resolves a typed code to a table row and copies that row into the bound controls, directly or
 * through the search dialog. Pesq completes missing settings, tries the exact query, and opens the
 * dialog when nothing matched and the text starts with a search mark. m_objs, m_fields and
 * m_columns run in parallel by index, with hidden sort-key columns after the visible ones. Load
 * writes formatted cells and raw keys into the dialog's list, and ReadColumnValue turns the chosen
 * row back into values for preenche. The dialog pointer can become null while events are
 * processed, so it is tested again afterwards.
 */
#include "common/lookups/cPesqTabelas.h"

#include "common/EDiv.h"
#include "common/controls/Edatas.h"
#include "common/controls/Inteiro.h"
#include "common/controls/SelOpta.h"
#include "common/controls/Valor.h"
#include "db/ListaDados.h"
#include "common/lookups/frmWPesq.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/NumerosErro.h"
#include "db/Connection.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Formats whose cell shows a converted text. They get a hidden companion column with the raw
// value, used for sorting and for reading the value back.
bool temChave(ColumnFormat formato) { return formato == ColumnFormat::Number || formato == ColumnFormat::Date || formato == ColumnFormat::OptionList; }

// The value as an amount; a blank is 0, a text that holds no amount nullopt.
std::optional<Money> montanteDe(const QVariant &v)
{
    // The order matters: a blank is tested after the SQL conversion and before the parse, so it
    // becomes 0 instead of a failed parse.
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>();
    if (std::optional<Money> m = Money::fromSql(v)) return m;
    if (v.toString().trimmed().isEmpty()) return Money();
    return Money::parse(v.toString().trimmed());
}

// Lenient form for filling controls: unreadable text becomes 0. Load calls montanteDe itself
// because it has to tell such text from a real zero.
Money comoMontante(const QVariant &v) { return montanteDe(v).value_or(Money()); }

bool comecaPorPesquisa(const QString &t) { return t.startsWith(u'\\') || t.startsWith(u'/'); }

// A long fill lets the dialog's cancel button be seen this often.
constexpr int LinhasPorPausa = 256;

} // namespace

// Takes over the dialog and seeds the three parallel lists with one blank entry each. Pesq
// recognises the blank field and the blank column as "not configured" and puts its defaults there.
cPesqTabelas::cPesqTabelas()
{
    m_dlg = frmWPesq::instancia();
    m_dlg->LimpaTudo();
    m_dlg->cPesqTab = this;
    ListView *l = lista();
    connect(l->header(), &QHeaderView::sectionClicked, this, [this](int h) {
        // Load processes events while it fills the list, so a click can arrive halfway; sorting or
        // marking then would work on a partial list.
        if (!m_carregando) SortByColumn(h);
    });
    connect(l, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (!m_carregando) MarkCurrentItem(i.siblingAtColumn(0));
    });
    l->installEventFilter(this);
    m_objs << QPointer<QObject>();
    m_fields << QString();
    m_columns.push_back(ColumnRecord{});
}

cPesqTabelas::~cPesqTabelas()
{
    // Pesq returns without releasing the dialog after empty input, a found code or a failed query,
    // so the release has to happen here too.
    solta();
}

// May be called repeatedly: once m_dlg is null it does nothing. The list belongs to the dialog and
// outlives this engine, so the event filter and both sets of connections are taken off explicitly.
void cPesqTabelas::solta()
{
    if (!m_dlg) return;
    if (ListView *l = lista()) {
        l->removeEventFilter(this);
        disconnect(l, nullptr, this, nullptr);
        disconnect(l->header(), nullptr, this, nullptr);
    }
    // Another engine may already have registered itself with the dialog; its registration must not
    // be erased.
    if (m_dlg->cPesqTab == this) m_dlg->cPesqTab = nullptr;
    m_dlg = nullptr;
}

ListView *cPesqTabelas::lista() const { return m_dlg ? m_dlg->lvwTabela : nullptr; }

// 0 selects a text comparison and 1 a whole-number one. Other values leave the kind unchanged but
// still count as a choice, which stops Pesq from applying its default of 0.
void cPesqTabelas::setKeyFieldType(qint32 v)
{
    if (v == 0) m_keyNumeric = false;
    else if (v == 1) m_keyNumeric = true;
    m_keyTypeSet = true;
}

void cPesqTabelas::setIdField(const QString &v)
{
    m_idField = v;
    // Recorded separately from the text, so that an id field deliberately set to empty is not
    // replaced by "NumRegisto".
    m_idFieldSet = true;
}

// ---- Configuration

void cPesqTabelas::AssignObjects(const QList<QObject *> &aObjs)
{
    m_objs.clear();
    for (QObject *o : aObjs) m_objs << QPointer<QObject>(o);
}

void cPesqTabelas::AssignFields(const QStringList &aFields) { m_fields = aFields; }

void cPesqTabelas::AssignColumns(const QVariantList &aColumns)
{
    const std::optional<std::vector<ColumnRecord>> colunas = colunasDosTriplos(aColumns);
    // The old columns and list contents stay untouched when the triples cannot be turned into
    // columns.
    if (!colunas) return;
    m_columns.clear();
    ListView *l = lista();
    if (l) {
        l->rows()->clearRows();
        l->clearColumns();
    }
    m_actual = QPersistentModelIndex();
    for (const ColumnRecord &c : *colunas) {
        if (l) {
            l->addColumn(c.Caption, c.Width, alinhamentoDaColuna(c.Alignment));
            // A header's tag names the model column its sort uses. It starts as the column itself;
            // AssignFormats redirects it for columns that get a sort key.
            l->rows()->setHeaderTag(c.Position, c.Position);
        }
        m_columns.push_back(c);
    }
}

// Needs the columns in place first, since the formats are applied to them and the sort keys are
// copied from them. With column 0 a Number and column 1 a Text, one key column is added at index 2
// and the tag of header 0 changes from 0 to 2.
void cPesqTabelas::AssignFormats(const QVariantList &aFormats)
{
    // The lookup's list has no time format: 5 leaves the column as it was.
    if (!aplicaFormatos(m_columns, aFormats, ColumnFormat::OptionList)) return;
    // Taken before the loop because the loop appends to the same vector; the new key columns must
    // not get keys of their own.
    const size_t visiveis = m_columns.size();
    ListView *l = lista();
    for (size_t j = 0; j < visiveis; ++j) {
        if (!temChave(m_columns[j].FormatType)) continue;
        ColumnRecord k;
        k.Caption = QStringLiteral("ORD_") + m_columns[j].Caption;
        k.FormatType = m_columns[j].FormatType;
        k.DefValuesList = m_columns[j].DefValuesList;
        // Tells Load which field feeds this column, as the key's own index has no counterpart in
        // m_fields.
        k.SourceColumn = m_columns[j].Position;
        k.IsSortKey = k.InUse = true;
        m_columns.push_back(k);
        if (l) l->rows()->setHeaderTag(int(j), int(m_columns.size() - 1));
    }
}

bool cPesqTabelas::colunasIniciais() const { return m_columns.size() == 1 && m_columns[0].Caption.isEmpty(); }

// The id field goes last, after the listed fields: Codigo and Descricao with NumRegisto give
// "Select Codigo, Descricao, NumRegisto".
QString cPesqTabelas::BuildSelect() const
{
    QString s = QStringLiteral("Select ") + m_fields.join(QStringLiteral(", "));
    if (!m_idField.isEmpty()) s += QStringLiteral(", ") + m_idField;
    return s;
}

// Builds the dialog's field chooser as "field:caption;" pairs, for example
// "Codigo:Código;Descricao:Descrição;". The first pair uses the key field name when one is set.
QString cPesqTabelas::BuildColumnList() const
{
    QString s;
    if (!m_fields.isEmpty() && !m_columns.empty())
        s += (m_keyFieldName.isEmpty() ? m_fields[0] : m_keyFieldName) + u':' + m_columns[0].Caption + u';';
    for (qsizetype i = 1; i < m_fields.size(); ++i) {
        // Sort keys sit behind the visible columns, so the first one ends the list.
        if (size_t(i) >= m_columns.size() || m_columns[size_t(i)].IsSortKey) break;
        // A later column without a caption is fetched and displayed, but not offered as a search
        // field.
        if (m_columns[size_t(i)].Caption.trimmed().isEmpty()) continue;
        s += m_fields[i] + u':' + m_columns[size_t(i)].Caption + u';';
    }
    return s;
}

// ---- Bound controls

void cPesqTabelas::ClearObjects()
{
    // An entry whose control has been destroyed is a null pointer, fails each cast and is skipped.
    // Kinds without a branch here keep their value.
    for (const QPointer<QObject> &o : m_objs) {
        if (auto *t = qobject_cast<QLineEdit *>(o)) t->clear();
        else if (auto *lb = qobject_cast<QLabel *>(o)) lb->clear();
        else if (auto *v = qobject_cast<Valor *>(o)) v->setValor(Money());
        else if (auto *d = qobject_cast<Edatas *>(o)) d->setConteudoAMD(QString());
    }
}

void cPesqTabelas::FocusFirstTextBox()
{
    for (const QPointer<QObject> &o : m_objs)
        if (auto *t = qobject_cast<QLineEdit *>(o)) {
            // The search ends at the first text box even if it is hidden or disabled; the focus
            // then stays where it is and does not move to a later box.
            if (t->isVisible() && t->isEnabled()) t->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// Shared by the exact lookup and the dialog: `valor` supplies the value for object i, and the
// column with the same index supplies its format. Objects beyond the last column are treated as
// plain text.
void cPesqTabelas::preenche(const std::function<QVariant(int)> &valor)
{
    for (qsizetype i = 0; i < m_objs.size(); ++i) {
        QObject *o = m_objs[i];
        if (!o) continue;
        const QVariant v = valor(int(i));
        if (v.isNull()) continue; // a Null leaves the control as it was
        const ColumnRecord c = size_t(i) < m_columns.size() ? m_columns[size_t(i)] : ColumnRecord{};
        // An amount read back from the list is a Money: its own text, not an empty conversion.
        const QString texto = v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toString() : v.toString();
        if (auto *t = qobject_cast<QLineEdit *>(o)) {
            // Option lists arrive as the stored key and are turned into their label here, so
            // `valor` has to deliver raw keys and not displayed text.
            t->setText(c.FormatType == ColumnFormat::OptionList ? EDiv.eselChave(texto, c.DefValuesList) : texto);
        } else if (auto *lb = qobject_cast<QLabel *>(o)) {
            lb->setText(c.FormatType == ColumnFormat::OptionList ? EDiv.eselChave(texto, c.DefValuesList)
                        : c.FormatType == ColumnFormat::Date     ? EDiv.GData(texto)
                                                   : texto);
        } else if (auto *vl = qobject_cast<Valor *>(o)) {
            vl->setValor(comoMontante(v));
        } else if (auto *d = qobject_cast<Edatas *>(o)) {
            d->setConteudoAMD(texto);
        } else if (auto *s = qobject_cast<SelOpta *>(o)) {
            s->setChave(texto);
        } else if (auto *n = qobject_cast<Inteiro *>(o)) {
            n->setValor(v.toInt());
        } else if (auto *k = qobject_cast<QCheckBox *>(o)) {
            // Qt's check states run from 0 to 2, so a stored -1 becomes unchecked and a 5 becomes
            // checked.
            k->setCheckState(Qt::CheckState(std::clamp(v.toInt(), 0, 2)));
        }
    }
}

// ---- The lookup

Status cPesqTabelas::Pesq(const QString &strKey, const QString &strTabela, DbConnection &connActiva, bool blnZerar,
                          qint16 intNumZeros, bool forBrowse, const DadosPesquisa::Condicao &strAndWhere,
                          const QString &strOrderBy, bool blnKeepFocus, const QString &strMessage)
{
    QString t = strKey.trimmed();
    m_validateState = false;
    if (t.isEmpty() && !forBrowse) {
        // Emptied; the focus goes where the user sent it (taking it back would trap the user
        // in an empty field as it is left).
        ClearObjects();
        return {};
    }
    // These defaults must be settled before m_sql is built, because BuildSelect reads both the
    // fields and the id field.
    if (!m_idFieldSet && m_idField.isEmpty()) m_idField = QStringLiteral("NumRegisto");
    if (!m_keyTypeSet) setKeyFieldType(0);
    if (colunasIniciais()) {
        AssignColumns({QStringLiteral("Código"), 1000, 0, QStringLiteral("Descrição"), 5100, 0});
        AssignFormats({0, 0, QString(), 0, 0, QString()});
    }
    if (m_fields.size() == 1 && m_fields[0].isEmpty()) m_fields = {QStringLiteral("Codigo"), QStringLiteral("Descricao")};
    // A statement set beforehand is used as it is; strTabela and the joins then do not enter its
    // text.
    if (m_sql.isEmpty()) m_sql = BuildSelect() + QStringLiteral(" From ") + strTabela + m_joins;
    QString ordem = strOrderBy.trimmed().isEmpty() ? QString() : QStringLiteral(" Order By ") + strOrderBy;
    QString codigo = t;
    if (!m_codPost && blnZerar) codigo = EDiv.Zerar(t, intNumZeros);
    const bool soPrincipio = frmWPesq::leDefinicao("SearchPrincipio", "0,");

    if (forBrowse) {
        t.clear();
    } else {
        // The exact lookup: the code is a bound value.
        const QString chave = m_keyFieldName.isEmpty() ? strTabela + u'.' + m_fields.value(0) : m_keyFieldName;
        QVariant valor = codigo;
        bool comparavel = true;
        if (m_keyNumeric) {
            bool ok = false;
            const qlonglong n = codigo.toLongLong(&ok);
            // With a numeric key, text that is no whole number cannot match, so "12a" or "\abc"
            // skips the query and is handled as not found.
            comparavel = ok;
            valor = n;
        }
        if (comparavel) {
            // The values must follow the order of the question marks: the key's mark comes first,
            // then those of strAndWhere.
            QVariantList valores{valor};
            valores += strAndWhere.valores;
            const Result<std::optional<QSqlRecord>> r = DadosPesquisa::primeiraLinha(
                connActiva, m_sql + QStringLiteral(" Where ") + chave + QStringLiteral(" = ?") + strAndWhere.sql, valores);
            if (!r) return r.error();
            if (*r) {
                const QSqlRecord &linha = **r;
                // The names are checked for each bound object before the first control is written,
                // so a missing field does not leave the controls half filled.
                for (qsizetype i = 0; i < m_objs.size(); ++i)
                    if (linha.indexOf(m_fields.value(i).trimmed()) < 0)
                        return Error(ErrorBox::CampoInexistente, QStringLiteral("O campo não existe na linha: ") + m_fields.value(i));
                preenche([&](int i) { return linha.value(m_fields.value(i).trimmed()); });
                return {};
            }
        }
        // Tested only after the exact query, so a stored code that itself begins with a search
        // mark is still found when the key is text.
        if (!comecaPorPesquisa(t)) {
            ClearObjects();
            if (m_showMsg) {
                QString texto = strMessage.isEmpty() ? QString() : strMessage + u'\r';
                texto += QStringLiteral("Use '\\' ou '/' no Campo para Pesquisar!");
                Msg::box(texto, Msg::Buttons::Ok, Msg::Icon::Information, QStringLiteral("Registo Inexistente:"));
            }
            if (blnKeepFocus) {
                FocusFirstTextBox();
                m_validateState = true;
            }
            solta();
            return {};
        }
    }

    // The record search dialog.
    frmWPesq *dlg = m_dlg;
    if (!dlg) return {};
    (void)dlg->eselColuna->setLista(BuildColumnList());
    DadosPesquisa::Condicao inicio;
    // The fixed condition and the typed one are handed over separately, each with its own values,
    // so the typed part does not disturb the fixed part.
    inicio.sql = QStringLiteral(" Where ") + strTabela + u'.' + m_idField +
                 (m_idFieldIsString ? QStringLiteral(" <> '' ") : QStringLiteral(" > 0 ")) + strAndWhere.sql;
    inicio.valores = strAndWhere.valores;
    DadosPesquisa::Condicao chave;
    QString texto;
    if (!t.isEmpty()) {
        // The mark is dropped and selects the field: "\abc" searches the second field for "abc",
        // "/12" the first field for "12". With a single field both marks search that one.
        texto = t.mid(1);
        const QString campo = t.startsWith(u'\\') && m_fields.size() >= 2 ? m_fields[1] : m_fields.value(0);
        // A lone mark has nothing to search for: the dialog opens on the chosen field without a
        // key condition.
        if (t.size() >= 2) {
            const QString coluna =
                campo == m_fields.value(0) && !m_keyFieldName.isEmpty() ? m_keyFieldName : strTabela + u'.' + campo;
            chave.sql = DadosPesquisa::condicaoLike(coluna);
            chave.valores = {DadosPesquisa::padraoLike(texto, soPrincipio)};
        }
        dlg->eselColuna->setChave(campo);
        if (ordem.isEmpty()) ordem = QStringLiteral(" Order By ") + strTabela + u'.' + campo;
    } else if (m_fields.size() >= 2) {
        dlg->eselColuna->setChave(m_fields[1]);
        if (ordem.isEmpty()) ordem = QStringLiteral(" Order By ") + strTabela + u'.' + m_fields[1];
    } else {
        ordem = QStringLiteral(" Order By ") + strTabela + u'.' + m_fields.value(0);
    }
    dlg->txtKey->setText(texto);
    dlg->connActiva = &connActiva;
    dlg->strSelect = m_sql;
    dlg->strWhereIni = inicio;
    dlg->strWhereKey = chave;
    dlg->strOrder = ordem;
    dlg->strTable = strTabela;
    dlg->mostra();

    // The chosen row is read from the dialog's list, so this must come before solta, after which
    // ReadColumnValue returns nothing.
    if (!dlg->Cancel) {
        const QVariant id = ReadColumnValue(m_idField, 0);
        if (!id.toString().isEmpty() && !m_idFieldIsString) m_idFieldValue = id;
        preenche([&](int i) {
            // An invalid value would make preenche skip the control. An empty string does not
            // count as null there, so the control's old content is replaced.
            const QVariant v = ReadColumnValue(m_fields.value(i), 0);
            return v.isValid() ? v : QVariant(QString());
        });
    } else {
        m_idFieldValue = 0;
        auto *caixa = m_objs.isEmpty() ? nullptr : qobject_cast<QLineEdit *>(m_objs[0]);
        // After a cancel, the controls are emptied only if the first box still holds search text
        // such as "\abc"; an ordinary code and its description stay.
        if (caixa && !caixa->text().trimmed().isEmpty() && comecaPorPesquisa(caixa->text())) ClearObjects();
        m_validateState = true;
    }
    solta();
    frmWPesq::descarrega();
    FocusFirstTextBox();
    return {};
}

// ---- The result list

Status cPesqTabelas::Load(DbConnection &connConnection, const QString &strSqlStatement, const QVariantList &valores)
{
    ListView *l = lista();
    // Events processed during a fill could start a second Load on the same list; it returns at
    // once with success.
    if (!l || m_carregando) return {};
    m_carregando = true;
    ListViewModel *linhas = l->rows();
    // Runs on each way out, including the early return after the dialog was released, hence its
    // own test of m_dlg.
    const auto fim = qScopeGuard([&] {
        if (m_dlg) {
            m_dlg->cmdCancelPesq->setEnabled(false);
            m_dlg->CanceledPesq = false;
        }
        m_carregando = false;
    });
    linhas->clearRows();
    m_actual = QPersistentModelIndex();

    Result<QSqlQuery> r = ListaDados::consulta(connConnection, strSqlStatement, valores);
    // QSqlQuery::size gives -1 when the driver cannot tell the row count; it is shown as 0.
    const int total = r ? std::max(r->size(), 0) : 0;
    if (m_doesRowCount) {
        // The maximum is at least 1, because a QProgressBar with the range 0 to 0 shows a busy
        // indicator.
        m_dlg->prgEvo->setMaximum(std::max(total, 1));
        m_dlg->prgEvo->setValue(0);
        m_dlg->staInfo2->setText(QStringLiteral("Nº. de Registos: ") + QString::number(total));
    } else {
        m_dlg->prgEvo->setMaximum(1);
        m_dlg->prgEvo->setValue(1);
        m_dlg->staInfo2->clear();
    }
    Status s;
    if (!r) {
        s = r.error();
    } else {
        QSqlQuery q = std::move(r).value();
        const QSqlRecord registo = q.record();
        std::vector<int> colunas;
        // Result positions parallel to m_fields; -1 marks a blank field or one absent from the
        // result, and its cells stay empty.
        for (const QString &f : m_fields) colunas.push_back(f.isEmpty() ? -1 : registo.indexOf(f.trimmed()));
        if (!m_idFieldSet && m_idField.isEmpty()) m_idField = QStringLiteral("NumRegisto");
        const int id = m_idField.isEmpty() ? -1 : registo.indexOf(m_idField.trimmed());

        m_dlg->cmdCancelPesq->setEnabled(true);
        m_dlg->repaint();
        QApplication::processEvents();
        QStringList celulas;
        std::optional<Error> semValor;
        int contagem = 0;
        linhas->beginBulk();
        // The dialog may have been released by the events processed at the end of the previous
        // round, so it is tested before each row.
        while (m_dlg && q.next()) {
            celulas.fill(QString(), qsizetype(m_columns.size()));
            celulas.resize(qsizetype(m_columns.size()));
            for (size_t k = 0; k < m_columns.size(); ++k) {
                const ColumnRecord &c = m_columns[k];
                // A visible column k shows field k; a sort key reads the field of the column it
                // stands for.
                const size_t fonte = c.IsSortKey ? size_t(c.SourceColumn) : k;
                if (!c.InUse || fonte >= colunas.size() || colunas[fonte] < 0) continue;
                const QVariant v = q.value(colunas[fonte]);
                const QString texto = v.isNull() ? QString() : v.toString();
                QString &celula = celulas[qsizetype(k)];
                if (c.IsSortKey) {
                    // Keys keep the raw value. Numbers are filled with zeros to a common width of
                    // 20, and dates and option keys are stored unconverted for ReadColumnValue.
                    celula = c.FormatType == ColumnFormat::Number ? EDiv.Zerar(texto, 20) : texto;
                } else if (!v.isNull()) {
                    switch (c.FormatType) {
                    case ColumnFormat::Number: {
                        // A value that holds no amount is no 0,00: the search fails with it.
                        const std::optional<Money> m = montanteDe(v);
                        // The remaining cells of the row are still built, so with several bad
                        // cells the last one is reported. The row itself is not added.
                        if (!m)
                            semValor = Error(ErrorBox::TipoIncompativel,
                                             QStringLiteral("Tipo incompatível: \"%1\" não é um valor (coluna \"%2\")").arg(texto, c.Caption));
                        else
                            celula = EDiv.FDNum(*m, c.Decimals);
                        break;
                    }
                    case ColumnFormat::Date: celula = EDiv.GData(texto); break;
                    case ColumnFormat::OptionList: celula = EDiv.eselChave(texto, c.DefValuesList); break;
                    default: celula = texto;
                    }
                }
            }
            if (semValor) break;
            // The id travels as the row's tag and not as a cell, which is how ReadColumnValue
            // finds it without a column.
            linhas->addRow(celulas, id >= 0 ? q.value(id).toString() : QString());
            // Cancelling keeps the rows read so far, including this one, and is not an error.
            if (m_dlg->CanceledPesq) break;
            ++contagem;
            if (m_doesRowCount) m_dlg->prgEvo->setValue(std::min(contagem, m_dlg->prgEvo->maximum()));
            if (contagem % LinhasPorPausa == 0) {
                // The batch is closed before events run and reopened afterwards, so no event is
                // handled inside an open batch. This happens at rows 256, 512 and so on.
                linhas->endBulk();
                QApplication::processEvents();
                linhas->beginBulk();
            }
        }
        linhas->endBulk();
        if (!m_dlg) return {};
        if (semValor) {
            linhas->clearRows();
            s = *semValor;
        } else {
            // next() returns false both at the end of the rows and on a read failure, so the query
            // has to be asked which it was.
            s = ListaDados::erroDeLeitura(q, strSqlStatement);
        }
    }
    // A first row is selected at once, so reading the selected row gives a result even if the user
    // never clicks.
    if (linhas->count() > 0) {
        l->setSelectedRow(0);
        linhas->setBoldCell(0, 0);
        m_actual = l->indexOfRow(0);
    }
    // The new rows come in query order, so a sort mark left on a header would be wrong.
    ResetColumnCaptions();
    return s;
}

void cPesqTabelas::ResetColumnCaptions()
{
    ListView *l = lista();
    if (!l) return;
    for (int h = 0; h < l->headerCount() && size_t(h) < m_columns.size(); ++h)
        l->rows()->setHeaderText(h, m_columns[size_t(h)].Caption);
}

void cPesqTabelas::SortByColumn(int coluna)
{
    ListView *l = lista();
    ResetColumnCaptions();
    if (!l || l->rowCount() == 0 || coluna < 0 || coluna >= l->headerCount()) return;
    ListViewModel *linhas = l->rows();
    // For a column with a sort key the tag leads to the hidden column, so dates sort by stored
    // value and not by displayed text.
    const int k = linhas->headerTag(coluna).toInt();
    // One direction is shared by the whole list: it starts at 0, so the first sort is descending,
    // the next ascending, even if another header is clicked.
    m_direction = qint16(1 - m_direction);
    const bool descendente = m_direction == 1;
    SortKind tipo = SortKind::Text;
    if (k >= 0 && size_t(k) < m_columns.size() && m_columns[size_t(k)].IsSortKey)
        tipo = m_columns[size_t(k)].FormatType == ColumnFormat::Number ? SortKind::Amount : SortKind::Plain;
    linhas->sortOnCell(k, descendente ? Qt::DescendingOrder : Qt::AscendingOrder, tipo);
    if (size_t(coluna) < m_columns.size())
        linhas->setHeaderText(coluna, m_columns[size_t(coluna)].Caption +
                                          (descendente ? QStringLiteral(" (Des.)") : QStringLiteral(" (Asc.)")));
    if (l->selectedRow() >= 0) l->scrollTo(l->indexOfRow(l->selectedRow()));
}

void cPesqTabelas::MarkCurrentItem(const QModelIndex &item)
{
    ListView *l = lista();
    if (!l || !item.isValid()) return;
    // Load and AssignColumns reset m_actual, so there may be no earlier row to take the bold from.
    if (m_actual.isValid()) l->rows()->setBoldCell(m_actual.row(), -1);
    l->rows()->setBoldCell(item.row(), 0);
    m_actual = item.siblingAtColumn(0);
    l->setSelectedRow(item.row());
}

bool cPesqTabelas::eventFilter(QObject *watched, QEvent *event)
{
    ListView *l = lista();
    // Selects the current row again when the list gains the focus. The event is passed on, so the
    // list's own focus handling still runs.
    if (l && watched == l && event->type() == QEvent::FocusIn && l->rowCount() > 0 && l->selectedRow() >= 0)
        l->selectionModel()->select(l->indexOfRow(l->selectedRow()), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return QObject::eventFilter(watched, event);
}

QVariant cPesqTabelas::ReadColumnValue(const QString &campo, int indice) const
{
    ListView *l = lista();
    if (!l || l->rowCount() == 0) return {};
    if (indice < 0) indice = 0;
    // Index n means row n - 1: with three rows, 3 reads the last row and 4 gives an invalid value.
    // Negative indexes were turned into 0, the selected row.
    if (indice > l->rowCount()) return {};
    const int linha = indice == 0 ? l->selectedRow() : indice - 1;
    if (linha < 0) return {};
    const ListViewModel *linhas = l->rows();
    const QString nome = campo.trimmed().toUpper();
    // The id is tested before the field search because it comes from the row's tag and needs no
    // column.
    if (nome == m_idField.trimmed().toUpper()) return linhas->tag(linha);
    int k = -1;
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].trimmed().toUpper() == nome) {
            k = int(i);
            break;
        }
    if (k < 0 || size_t(k) >= m_columns.size()) return {};
    switch (m_columns[size_t(k)].FormatType) {
    // The amount is parsed from the formatted cell, not from the database value.
    case ColumnFormat::Number: return QVariant::fromValue(EDiv.StrToCurr(linhas->text(linha, k)));
    case ColumnFormat::Date:
    // The visible cell holds the converted text, so the raw value is taken from the key column
    // named by the header's tag; preenche converts it again as each control needs.
    case ColumnFormat::OptionList: return linhas->text(linha, k < linhas->headerCount() ? linhas->headerTag(k).toInt() : k);
    default: return linhas->text(linha, k);
    }
}
