/*
 * Shows times, units and costs for the ticked vehicles taken together. The constructor fills the
 * vehicle list once; after that each change of a tick runs calcula(), which reads the figures
 * again for all ticked vehicles, stores them in m_resultados and has mostra() redraw the three
 * lists. imprime() prints the stored results, so page and screen share the same figures.
 */
#include "analyses/windows/frmAnaliseGlobal.h"

#include "common/utility/Tavik.h"
#include "db/Connection.h"
#include "print/cPrinter.h"
#include "reports/Relatorio.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QToolButton>

frmAnaliseGlobal::frmAnaliseGlobal(QWidget *parent) : QWidget(parent), m_janela(this, QStringLiteral("frmAnaliseGlobal"))
{
    setWindowTitle(QStringLiteral("Análise Global"));
    lvwViaturas = Dialogo::cria<ListView>(this, QStringLiteral("lvwViaturas"), 120, 120, 6960, 6735);
    lvwViaturas->setCheckBoxes(true);
    lvwAnaliseTempos = Dialogo::cria<ListView>(this, QStringLiteral("lvwAnaliseTempos"), 7200, 120, 5295, 1695);
    lvwAnaliseUnidades = Dialogo::cria<ListView>(this, QStringLiteral("lvwAnaliseUnidades"), 7200, 1920, 5295, 1935);
    lvwAnaliseCustos = Dialogo::cria<ListView>(this, QStringLiteral("lvwAnaliseCustos"), 7200, 3960, 5295, 2895);
    for (ListView *l : {lvwViaturas, lvwAnaliseTempos, lvwAnaliseUnidades, lvwAnaliseCustos}) JanelaBase::semEsc(l);
    const auto b = m_janela.botoesImpressao(10320, 11520, 6975, 975, [this] { imprime(); });
    cmdImprimir = b.imprimir;
    cmdFechar = b.fechar;
    m_janela.ordem({lvwViaturas, cmdImprimir, cmdFechar});
    Dialogo::fixaTamanho(this, 12615, 7710);
    connect(lvwViaturas->rows(), &ListViewModel::rowCheckChanged, this, [this](int linha) { calcula(linha); });
    // Header sections count from 0 and the sort is given a number one higher: a click on
    // "Viatura", section 2, passes 3.
    connect(lvwViaturas->header(), &QHeaderView::sectionClicked, this, [this](int c) { Tavik.OrdenaLista(lvwViaturas, c + 1); });
    if (JanelaBase::emRegisto()) return;
    (void)Tavik.Cria_lvwLISTA(lvwViaturas, QStringLiteral("Controlo,330/Código,1200/Viatura,5000/"));
    (void)Tavik.Cria_lvwLISTA(lvwAnaliseTempos, QStringLiteral("TEMPOS,3000/Valor,1900,D/"));
    (void)Tavik.Cria_lvwLISTA(lvwAnaliseUnidades, QStringLiteral("UNIDADES,3000/Valor,1900,D/"));
    (void)Tavik.Cria_lvwLISTA(lvwAnaliseCustos, QStringLiteral("CUSTOS,3000/Valor,1900,D/"));
    DbConnection cn;
    // A failure here or in the read below leaves the vehicle list empty, and imprime() then
    // returns at once.
    if (!JanelaBase::ligaEmpresa(cn)) return;
    const Result<QList<std::pair<QString, QString>>> v = AnaliseGlobal::viaturas(cn);
    if (!v) {
        Msg::erro(v.error());
        return;
    }
    for (const auto &[codigo, viatura] : *v) lvwViaturas->addRow(QString(), {codigo, viatura});
}

// Works out the whole selection afresh and does not add or subtract one vehicle; the row that
// changed serves only to move the selection to it.
void frmAnaliseGlobal::calcula(int linha)
{
    lvwViaturas->setSelectedRow(linha);
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return; // the lists unchanged
    QStringList codigos;
    // Column 0 holds the tick box and an empty text, so the code is in column 1 and the name in
    // column 2.
    for (int r = 0; r < lvwViaturas->rowCount(); ++r)
        if (lvwViaturas->rows()->isChecked(r)) codigos << lvwViaturas->rows()->text(r, 1);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<AnaliseGlobal::Figuras> f = AnaliseGlobal::calcula(cn, codigos);
    // The normal cursor comes back before the result is looked at, so an error message does not
    // appear under the wait cursor.
    QGuiApplication::restoreOverrideCursor();
    // A failed read passes its error into r, so the single test below covers both steps.
    const Result<AnaliseGlobal::Resultados> r = f ? AnaliseGlobal::resultados(*f) : Result<AnaliseGlobal::Resultados>(f.error());
    m_resultados = r ? *r : AnaliseGlobal::Resultados();
    mostra();
    if (!r) Msg::erro(r.error()); // no figures rather than figures without that vehicle's
}

void frmAnaliseGlobal::mostra()
{
    const std::pair<ListView *, const QList<AnaliseGlobal::Resultado> *> listas[] = {
        {lvwAnaliseTempos, &m_resultados.tempos}, {lvwAnaliseUnidades, &m_resultados.unidades}, {lvwAnaliseCustos, &m_resultados.custos}};
    for (const auto &[lista, linhas] : listas) {
        // Each list is cleared even when its results are empty, which is how a failed calculation
        // blanks all three.
        lista->rows()->clearRows();
        for (const AnaliseGlobal::Resultado &l : *linhas) lista->addRow(l.rotulo, {l.texto().texto});
    }
}

void frmAnaliseGlobal::imprime()
{
    if (lvwViaturas->rowCount() == 0) return;
    // A copy of the stored results, completed with the ticked vehicles in the list's present
    // order. Only an empty vehicle list stops the printing; with nothing ticked it goes on with no
    // vehicles named.
    AnaliseGlobal::Impressao i{windowTitle(), {}, m_resultados};
    for (int r = 0; r < lvwViaturas->rowCount(); ++r)
        if (lvwViaturas->rows()->isChecked(r)) i.viaturas.append({lvwViaturas->rows()->text(r, 1), lvwViaturas->rows()->text(r, 2)});
    Relatorio::corre<AnaliseGlobal::Impressao>(
        {.titulo = windowTitle(), .janela = *this, .base = Relatorio::Base::Nenhuma, .semRegistos = {}},
        [&](DbConnection &) -> Result<AnaliseGlobal::Impressao> { return i; },
        [](cPrinter &prt, const AnaliseGlobal::Impressao &imp) { return AnaliseGlobal::desenha(prt, imp); },
        [](const AnaliseGlobal::Impressao &) { return false; });
}
