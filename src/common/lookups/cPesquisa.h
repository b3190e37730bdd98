#pragma once
// The browse filter: a browse window declares the fields its list may be filtered by, and on
// "&Pesquisar" shows the dialog and appends the condition it returns (empty or beginning with
// " and ", its values bound) to its base query after " Where NumRegisto > 0".
#include "common/data/DadosPesquisa.h"
#include "core/Money.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CListViewManager;
class QWidget;
class WPesqTabelas;

// One filterable field. Kinds: 0 text, 1 value range, 3 date range, 4 option list.
struct CampoPesquisa {
    QString ColumnName;
    QString FieldName; // "Codigo" or "Tabela.Codigo"
    qint32 ColumnType = 0;
    qint16 ColumnSize = 0; // the text's length and the zero fill's width; 0 no limit
    bool Zera = false;
    QString Lista;
    // The exact search's fill of the typed text in place of the zeros (a code the company fills).
    std::function<QString(const QString &)> Preenche = {};
};

// What the dialog holds when it closes.
struct EntradasPesquisa {
    bool contem = true; // "Que Contenha", else "Igual a"
    QString texto;
    Money valorIni, valorFim;
    QString dataIni, dataFim; // "yyyy-mm-dd" or empty
    QString chave;
};

class cPesquisa {
public:
    cPesquisa();
    ~cPesquisa();
    cPesquisa(const cPesquisa &) = delete;
    cPesquisa &operator=(const cPesquisa &) = delete;

    QWidget *ParentForm() const { return m_parentForm; }
    void setParentForm(QWidget *w) { m_parentForm = w; }

    void AppendColumns(const QString &ColumnName, const QString &FieldName, qint32 ColumnType, qint16 ColumnSize = 0,
                       bool Zera = false, const QString &Lista = QString());
    // The field appended last fills an exact search's text with `preenche`.
    void definePreenche(std::function<QString(const QString &)> preenche);
    // Shows the dialog and returns the condition of the chosen field; `ByRefCancel` is true when
    // the user cancelled (the condition is still returned).
    DadosPesquisa::Condicao ShowPesquisa(bool &ByRefCancel);

    // The "&Pesquisar" button of browse window `janela`: its access key (cmdPesquisar), the dialog,
    // then `lista` reloaded, keeping its position, from its FirstSQL (which carries no condition
    // of its own), `inicio` and the chosen condition, on a connection of its own (the
    // configuration database with `configuracao`). False when refused, cancelled or not loaded.
    bool Pesquisar(CListViewManager &lista, const QString &janela, bool configuracao = false,
                   const DadosPesquisa::Condicao &inicio = {QStringLiteral(" Where NumRegisto > 0"), {}});

    // The condition of `campo` for the inputs: empty, or " and ..." with `?` values. A field
    // name that is no column expression is an error.
    static Result<DadosPesquisa::Condicao> Clausula(const CampoPesquisa &campo, const EntradasPesquisa &e);

    const std::vector<CampoPesquisa> &campos() const { return m_campos; }
    WPesqTabelas *dialogo() const { return m_dlg.get(); }

private:
    void escolheuCampo();

    std::vector<CampoPesquisa> m_campos;
    QString m_listaTexto;
    std::unique_ptr<WPesqTabelas> m_dlg;
    QWidget *m_parentForm = nullptr;
};
