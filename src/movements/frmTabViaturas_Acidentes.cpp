/*
 * Shows a vehicle's accidents in a table panel and prints the participation form of the selected
 * one. The base panel is given the table, the column layout and two functions, one reading the
 * rows and one opening the editor on a row. Deleting is handed to the accident data code, while
 * printing runs from its own button through the report runner, which reads the accident afresh
 * instead of using the list's cells.
 */
#include "movements/frmTabViaturas_Acidentes.h"

#include "core/DataCurta.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "movements/data/DadosAcidentes.h"
#include "movements/data/ParticipacaoAcidente.h"
#include "movements/frmTabViaturas_AcidentesINS.h"
#include "print/cPrinter.h"
#include "reports/ImpressaoEmCurso.h"
#include "reports/Relatorio.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

Result<QList<PainelDeTabela::Linha>> acidentes(DbConnection &cn, const QString &viatura)
{
    const Result<QList<DadosAcidentes::LinhaLista>> l = DadosAcidentes::lista(cn, viatura);
    if (!l) return l.error();
    QList<PainelDeTabela::Linha> r;
    // Driver code and name share one cell; the values after the number follow the column layout
    // given in the constructor, so the two change together.
    for (const DadosAcidentes::LinhaLista &a : *l)
        r.append({a.numRegisto, {a.condutor + u' ' + a.condutorNome, MainMod::DataCurta(a.data), a.hora, a.zona}, false});
    return r;
}

// The panel's own calls: no day window, no day.
void abreAcidente(PainelMovimento &p, const QString &modo, qint64 n)
{
    PainelDeTabela::abreModal<frmTabViaturas_AcidentesINS>(p, modo, n);
}

} // namespace

frmTabViaturas_Acidentes::frmTabViaturas_Acidentes()
    : PainelDeTabela(Nome, Titulo,
                     {DadosAcidentes::Tabela, QStringLiteral("Nº Registo,0/Condutor,4400/Data,1000,C/Hora,800,C/Zona,3000"),
                      acidentes, abreAcidente})
{
    cmdImprimirDOC = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdImprimirDOC"), XImprimir, TopoBotoes, 1215, 615,
                                                QStringLiteral("&Imprimir Doc."));
    cmdImprimirDOC->setProperty("Tag", QStringLiteral("1"));
    // Its key is the print buttons' shared "cmdImprimir", asked after the empty-list test.
    janela().ligaComPortaoProprio(cmdImprimirDOC, [this] { ImprimirDOC(); });
    // Placed 600 units past the panel's width and hidden: it holds the pixmap and is not meant to
    // be seen.
    imgImagem = Dialogo::cria<QLabel>(this, QStringLiteral("imgImagem"), Largura + 600, 0, 16500, 3420);
    imgImagem->hide();
    defineOrdem({lvwTabela, cmdAdicionar, cmdAlterar, cmdEliminar, cmdImprimirDOC});
}

void frmTabViaturas_Acidentes::ImprimirDOC()
{
    if (ImpressaoEmCurso::emCurso(this)) return;
    if (lvwTabela->rowCount() == 0) return;
    if (!JanelaBase::portao(nome(), QStringLiteral("cmdImprimir"), false, true)) return;
    const qint64 n = seleccionado();
    // The outlines are built at the first print; later prints find the pixmap in the label and
    // skip the work.
    if (imgImagem->pixmap().isNull()) imgImagem->setPixmap(QPixmap::fromImage(ParticipacaoAcidente::contornos()));
    // Always the preview; an accident gone meanwhile prints the header alone; a form, not a
    // listing: no audit line.
    const Relatorio::Fim fim = Relatorio::corre<std::optional<ParticipacaoAcidente::Dados>>(
        {.titulo = ParticipacaoAcidente::Titulo, .janela = *this, .formaErro = Msg::Forma::Falha, .destino = Relatorio::Destino::Ecra,
         .semRegistos = {}, .audita = false},
        [&](DbConnection &cn) { return ParticipacaoAcidente::le(cn, n); },
        [&](cPrinter &prt, const std::optional<ParticipacaoAcidente::Dados> &d) { ParticipacaoAcidente::desenha(prt, d); });
    // After a read error or a missing connection the focus is left where it is; any other ending
    // goes back to the list.
    if (fim != Relatorio::Fim::ErroLeitura && fim != Relatorio::Fim::SemLigacao) lvwTabela->setFocus();
}

Result<DadosMovimentos::Resultado> frmTabViaturas_Acidentes::elimina(DbConnection &cn, qint64 numRegisto,
                                                                    const DadosMovimentos::Auditoria &auditoria)
{
    return DadosAcidentes::elimina(cn, numRegisto, auditoria);
}
