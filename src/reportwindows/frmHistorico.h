#pragma once
// The history report window, made from a report's description (reports/Historico.h): the two
// orders with the chosen one in bold (none for a report of one order: the rows move up), the ten
// code rows with their lookups, the dates from 1 January to today, the report's own selectors
// and check boxes, "&Imprimir" and "&Fechar". Its print hands the filters it holds to the one
// history builder.
#include "common/JanelaBase.h"
#include "common/dialogs/CampoCodigo.h"
#include "core/PesquisaCodigo.h"
#include "reports/Historico.h"

#include <QList>
#include <QWidget>
#include <array>

class Edatas;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SelOpta;

class frmHistorico : public QWidget {
    Q_OBJECT
public:
    explicit frmHistorico(const Historico::Descricao &d, QWidget *parent = nullptr);

    // Every history report's window under its name, an MDI child at the area's top left.
    static void registaJanelas();
    // The lookup of one of the ten code filters (the cost analysis's filters are the same).
    static PesquisaCodigo pesquisa(Historico::Filtro f);

    // What the print reads: the boxes as typed, the labels, the dates, the order, the selectors.
    Historico::FiltrosHistorico filtros() const;

    QList<QRadioButton *> opcoesOrdem;
    std::array<QLineEdit *, Historico::NumFiltros> codigos{};
    std::array<QPushButton *, Historico::NumFiltros> botoes{};
    std::array<QLabel *, Historico::NumFiltros> descricoes{};
    Edatas *edatDataInicial = nullptr, *edatDataFinal = nullptr; // none in a report without dates
    QList<SelOpta *> extras;
    QList<QWidget *> proprios; // the description's own fields: QCheckBox or QLineEdit
    QList<QLineEdit *> codigosProprios; // the description's own code rows (its order), their boxes and labels
    QList<QLabel *> descricoesProprias;
    QToolButton *cmdImprimir = nullptr, *cmdFechar = nullptr;

private:
    void negrito();
    // At print a blank own box takes its partner's text (the boxes keep it).
    void completaParceiros();
    // A report that needs both dates refuses a box without one ("Data Invalida"), focus on it.
    bool datasLegiveis();
    // The lookup of an own code row by its name.
    PesquisaCodigo pesquisaPropria(const QString &nome) const;

    const Historico::Descricao &m_d;
    JanelaBase m_janela;
};
