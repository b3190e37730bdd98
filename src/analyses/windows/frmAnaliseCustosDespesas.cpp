/*
 * Shows one vehicle's expenses for one month in a modal dialog and prints them. Abrir_Despesas()
 * builds the window, has preenche() read the lines and opens it only if that succeeds. The lines
 * stay in m_despesas, from which both the list and the printout are made.
 */
#include "analyses/windows/frmAnaliseCustosDespesas.h"

#include "common/utility/Tavik.h"
#include "db/Connection.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"
#include "reports/Relatorio.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QToolButton>

frmAnaliseCustosDespesas::frmAnaliseCustosDespesas(QWidget *parent)
    : QDialog(parent), m_janela(this, QStringLiteral("frmAnaliseCustosDespesas"))
{
    setWindowTitle(QStringLiteral("Despesas do Mês Seleccionado"));
    lvwDespesas = Dialogo::cria<ListView>(this, QStringLiteral("lvwDespesas"), 120, 120, 9960, 4455);
    JanelaBase::semEsc(lvwDespesas); // Esc in the list is discarded
    const auto b = m_janela.botoesImpressao(7905, 9105, 4695, 975, [this] { imprime(); });
    cmdImprimir = b.imprimir;
    cmdFechar = b.fechar;
    m_janela.ordem({lvwDespesas, cmdImprimir, cmdFechar});
    Dialogo::fixaTamanho(this, 10200, 5430);
    if (JanelaBase::emRegisto()) return;
    (void)Tavik.Cria_lvwLISTA(lvwDespesas, QStringLiteral("Data,1000,,Data/Descrição,4100/Fornecedor,3000/Custos,1400,D/"));
}

// Nothing is replaced until the read has succeeded: on false, the title, the list and m_despesas
// are as they were.
bool frmAnaliseCustosDespesas::preenche(const QString &codigo, const QString &ano, const QString &mes)
{
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return false;
    const Result<AnaliseDespesas::Despesas> d = AnaliseDespesas::le(cn, codigo, ano, mes);
    if (!d) {
        Msg::erro(d.error());
        return false;
    }
    m_despesas = *d;
    setWindowTitle(m_despesas.legenda);
    lvwDespesas->rows()->clearRows();
    for (const AnaliseDespesas::Linha &l : std::as_const(m_despesas.linhas))
        lvwDespesas->addRow(Formatos::data(l.data).texto, {l.descricao, l.fornecedor, Formatos::montante(l.valor).texto});
    return true;
}

void frmAnaliseCustosDespesas::Abrir_Despesas(const QString &codigo, const QString &ano, const QString &mes, QWidget *parent)
{
    // The dialog lives on the stack: exec() returns when it is closed, and it is destroyed with
    // its figures on leaving this function.
    frmAnaliseCustosDespesas w(parent);
    if (!w.preenche(codigo, ano, mes)) return;
    Dialogo::centraNoEcra(&w);
    w.exec();
}

void frmAnaliseCustosDespesas::imprime()
{
    // With no lines, the print button does nothing and shows no message.
    if (m_despesas.linhas.isEmpty()) return;
    // The total summed and checked by the run's reader, before the destination question.
    Relatorio::corre<AnaliseDespesas::Listagem>(
        {.titulo = windowTitle(), .janela = *this, .base = Relatorio::Base::Nenhuma},
        [&](DbConnection &) { return AnaliseDespesas::prepara(m_despesas); },
        [](cPrinter &prt, const AnaliseDespesas::Listagem &l) { return AnaliseDespesas::desenha(prt, l); },
        [](const AnaliseDespesas::Listagem &) { return false; });
}
