#include "movements/frmTabViaturas_Aluguer.h"

#include "common/EDiv.h"
#include "core/DataCurta.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "movements/data/AcordoEmprestimo.h"
#include "movements/data/DadosAlugueres.h"
#include "movements/data/TextoMontante.h"
#include "movements/frmTabViaturas_AluguerINS.h"
#include "reports/ImpressaoEmCurso.h"
#include "reports/Relatorio.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QPushButton>

namespace {

Result<QList<PainelDeTabela::Linha>> linhasAlugueres(DbConnection &cn, const QString &viatura)
{
    const Result<QList<DadosAlugueres::LinhaLista>> l = DadosAlugueres::lista(cn, viatura);
    if (!l) return l.error();
    QList<PainelDeTabela::Linha> r;
    for (const DadosAlugueres::LinhaLista &a : *l)
        r.append({a.numRegisto,
                  {MainMod::DataCurta(a.dataSaida), a.horaSaida, a.entidade, MainMod::DataCurta(a.dataEntrada), a.horaEntrada,
                   // Grouped with "," and a "." decimal point, whatever the program's separators.
                   a.valor ? TextoMontante::agrupado(EDiv.FDNum(*a.valor, MainMod::CasasDec, QStringLiteral("SSM"), QStringLiteral(".")),
                                                     QStringLiteral(","), QStringLiteral("."))
                           : QString(),
                   a.numProcesso},
                  false});
    return r;
}

void abreAluguer(PainelMovimento &painel, const QString &modo, qint64 numRegisto)
{
    frmTabViaturas_AluguerINS e(&painel);
    e.defineOrigem(painel.origem());
    e.defineRegisto(modo, numRegisto);
    e.ShowIns();
}

} // namespace

frmTabViaturas_Aluguer::frmTabViaturas_Aluguer()
    : PainelDeTabela(Nome, Titulo,
                     {DadosAlugueres::Tabela,
                      QStringLiteral("Nº Registo,0/Dt Início,1000,C,Data/Hr Início,1000,C/Entidade,4100/Dt Fim,1000,C,Data/"
                                     "Hr Fim,1000,C/Valor,1000,D,Valor/Nº. Processo,1500,C/"),
                      linhasAlugueres, abreAluguer})
{
    cmdImprimir = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdImprimir"), XImprimir, TopoBotoes, 1215, 615,
                                             QStringLiteral("&Imprimir"));
    cmdImprimir->setProperty("Tag", QStringLiteral("1"));
    // The agreement changes nothing: the right alone, so a blocked company prints too; never
    // disabled, also while the record is only viewed.
    janela().ligaComPortaoProprio(cmdImprimir, [this] { Imprimir(); });
    defineOrdem({lvwTabela, cmdAdicionar, cmdAlterar, cmdEliminar, cmdImprimir});
}

void frmTabViaturas_Aluguer::Imprimir()
{
    if (ImpressaoEmCurso::emCurso(this)) return;
    if (lvwTabela->rowCount() == 0) {
        lvwTabela->setFocus();
        return;
    }
    const qint64 n = seleccionado();
    if (n == 0 || !janela().autoriza(QStringLiteral("cmdImprimir"))) return;
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    // Read here, not by the run: a rental gone meanwhile prints nothing and tells nothing,
    // where the run would tell that there is nothing to print.
    const Result<std::optional<AcordoEmprestimo::Dados>> d = AcordoEmprestimo::le(cn, n);
    cn.close();
    if (!d) return Msg::erro(d.error(), Msg::Forma::NumeroLinha);
    if (!*d) return;
    // Always the preview, portrait; the agreement writes no audit line.
    Relatorio::corre({.titulo = windowTitle(), .janela = *this, .base = Relatorio::Base::Nenhuma, .destino = Relatorio::Destino::Ecra,
                      .orientacao = 0, .audita = false},
                     {}, Relatorio::desenhoSimples([&](cPrinter &prt) {
                         AcordoEmprestimo::desenha(prt, **d);
                         return true;
                     }));
}
