/*
 * Turns a field and the inputs chosen in a dialog into an SQL condition with bound values, and
 * reloads a browse list with it. AppendColumns collects the fields, whose index in m_campos serves
 * as the key in the dialog's chooser. Choosing one switches the dialog to the matching input
 * frame, and after closing ShowPesquisa passes the inputs to Clausula. Pesquisar wraps this in the
 * access check, the connection and the reload. The fields must be appended before the first
 * showing, since the chooser's list is built once.
 */
#include "common/lookups/cPesquisa.h"

#include "common/EDiv.h"
#include "common/controls/Edatas.h"
#include "common/controls/SelOpta.h"
#include "common/controls/Valor.h"
#include "common/lookups/WPesqTabelas.h"
#include "common/lists/CListViewManager.h"
#include "common/utility/Tavik.h"
#include "core/ErrorBox.h"
#include "db/Openers.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

using DadosPesquisa::Condicao;

cPesquisa::cPesquisa() : m_dlg(std::make_unique<WPesqTabelas>())
{
    m_campos.push_back(CampoPesquisa{});
    // The dialog is the connection's context, so the connection ends with it. The handler captures
    // this object's address, which stays fixed because the class cannot be copied.
    QObject::connect(m_dlg->eselField, &SelOpta::SelClick, m_dlg.get(), [this] { escolheuCampo(); });
}

// Defined here because the unique_ptr needs the complete WPesqTabelas to delete it, and the header
// only declares that class.
cPesquisa::~cPesquisa() = default;

void cPesquisa::AppendColumns(const QString &ColumnName, const QString &FieldName, qint32 ColumnType, qint16 ColumnSize,
                              bool Zera, const QString &Lista)
{
    // The first call overwrites the blank entry made by the constructor; later calls add a new
    // one. An entry with an empty ColumnName is overwritten in the same way.
    if (!m_campos.back().ColumnName.isEmpty()) m_campos.push_back(CampoPesquisa{});
    m_campos.back() = CampoPesquisa{ColumnName, FieldName, ColumnType, ColumnSize, Zera, Lista};
}

void cPesquisa::definePreenche(std::function<QString(const QString &)> preenche)
{
    // Applies to the last entry, so it has to follow that field's AppendColumns directly.
    if (!m_campos.empty()) m_campos.back().Preenche = std::move(preenche);
}

void cPesquisa::escolheuCampo()
{
    WPesqTabelas &d = *m_dlg;
    bool ok = false;
    const int i = d.eselField->Chave().toInt(&ok);
    // Both match modes start disabled and are enabled again for text fields alone; the other kinds
    // do not use them.
    d.optContem->setEnabled(false);
    d.optIgual->setEnabled(false);
    if (!ok || i < 0 || size_t(i) >= m_campos.size()) return;
    const CampoPesquisa &c = m_campos[size_t(i)];
    switch (c.ColumnType) {
    case 0:
        d.optContem->setEnabled(true);
        d.optIgual->setEnabled(true);
        d.mostraFrame(d.fraText);
        // 32767 is QLineEdit's own default limit, so a size of 0 also lifts a shorter limit left
        // by a field chosen before.
        d.txtPesq->setMaxLength(c.ColumnSize > 0 ? c.ColumnSize : 32767);
        break;
    case 1: d.mostraFrame(d.fraValor); break;
    case 3: d.mostraFrame(d.fraData); break;
    case 4:
        d.mostraFrame(d.fraEsel);
        (void)d.eselPesq->setLista(c.Lista);
        break;
    default: break;
    }
}

Condicao cPesquisa::ShowPesquisa(bool &ByRefCancel)
{
    WPesqTabelas &d = *m_dlg;
    if (m_listaTexto.isEmpty()) {
        // Gives "0:Código;1:Descrição;" for two fields, so the chosen key converts straight back
        // to an index.
        for (size_t i = 0; i < m_campos.size(); ++i)
            m_listaTexto += QString::number(i) + u':' + m_campos[i].ColumnName + u';';
        (void)d.eselField->setLista(m_listaTexto);
    }
    d.ShowMe();
    bool ok = false;
    const int i = d.eselField->Chave().toInt(&ok);
    ByRefCancel = d.Cancel();
    Condicao c;
    // Without a valid choice the condition stays empty and the cancel flag is not changed;
    // Pesquisar then reloads the list with its base condition alone.
    if (ok && i >= 0 && size_t(i) < m_campos.size()) {
        EntradasPesquisa e;
        e.contem = d.optContem->isChecked();
        e.texto = d.txtPesq->text();
        e.valorIni = d.evalPesqIni->valor();
        e.valorFim = d.evalPesqFim->valor();
        e.dataIni = d.edatPesqIni->ConteudoAMD();
        e.dataFim = d.edatPesqFim->ConteudoAMD();
        e.chave = d.eselPesq->Chave();
        Result<Condicao> r = Clausula(m_campos[size_t(i)], e);
        if (r) {
            c = *r;
        } else {
            ErrorBox::Erros(r.error());
            // A condition that could not be built counts as a cancel, so the caller does not
            // reload the list unfiltered.
            ByRefCancel = true;
        }
    }
    QApplication::processEvents();
    return c;
}

bool cPesquisa::Pesquisar(CListViewManager &lista, const QString &janela, bool configuracao, const Condicao &inicio)
{
    if (!Tavik.Acessos_bln(janela, QStringLiteral("cmdPesquisar"), false, true)) return false;
    bool cancelado = true;
    const Condicao c = ShowPesquisa(cancelado);
    bool carregada = false;
    if (!cancelado) {
        DbConnection cn;
        if (!(configuracao ? MainMod::AbreConnexaoConfig(cn) : MainMod::AbreConnexaoGeral(cn))) {
            MainMod::MostraErroConexao();
        } else {
            // The SQL parts and their values are joined in the same order, which keeps each
            // question mark with its value.
            lista.Load(cn, lista.FirstSQL() + inicio.sql + c.sql, true, inicio.valores + c.valores);
            carregada = true;
        }
    }
    // The focus returns to the list after a cancel or a failed connection too.
    if (lista.listView()) lista.listView()->setFocus(Qt::OtherFocusReason);
    return carregada;
}

Result<Condicao> cPesquisa::Clausula(const CampoPesquisa &campo, const EntradasPesquisa &e)
{
    Condicao c;
    const QString coluna = campo.FieldName.trimmed();
    // A column name cannot be bound as a value and goes into the SQL text itself, so it is checked
    // before use.
    if (!DadosPesquisa::colunaValida(coluna))
        return Error(0, QStringLiteral("Campo de pesquisa inválido: ") + campo.FieldName);
    // Adds a piece of SQL and its value together, so that marks and values stay in step.
    auto junta = [&](const QString &sql, const QVariant &valor) {
        c.sql += sql;
        c.valores << valor;
    };
    switch (campo.ColumnType) {
    case 0:
        if (e.contem) {
            junta(DadosPesquisa::condicaoLike(coluna), DadosPesquisa::padraoLike(e.texto, false));
        } else {
            // An own fill takes precedence over the zero fill, and both receive trimmed text;
            // without either, the text is compared exactly as typed.
            const QString texto = campo.Preenche ? campo.Preenche(e.texto.trimmed())
                                  : campo.Zera ? EDiv.Zerar(e.texto.trimmed(), campo.ColumnSize)
                                               : e.texto;
            junta(DadosPesquisa::condicaoIgual(coluna), texto);
        }
        break;
    case 1:
        // An amount of 0 means no limit on that side: 0 and 100 give only "<= ?" with 100, and two
        // zeros give no condition.
        if (e.valorIni != Money()) junta(QStringLiteral(" and ") + coluna + QStringLiteral(" >= ?"), e.valorIni.toSql());
        if (e.valorFim != Money()) junta(QStringLiteral(" and ") + coluna + QStringLiteral(" <= ?"), e.valorFim.toSql());
        break;
    case 3:
        if (!e.dataIni.isEmpty()) junta(QStringLiteral(" and ") + coluna + QStringLiteral(" >= ?"), e.dataIni);
        if (!e.dataFim.isEmpty()) junta(QStringLiteral(" and ") + coluna + QStringLiteral(" <= ?"), e.dataFim);
        break;
    // The option key is text, so the column is cast to text for the comparison, which also covers
    // numeric columns.
    case 4: junta(QStringLiteral(" and cast(") + coluna + QStringLiteral(" as varchar) = ?"), e.chave); break;
    default: break;
    }
    return c;
}
