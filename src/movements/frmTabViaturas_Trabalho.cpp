/*
 * Fills the list of a vehicle's works done, marks the open ones and refuses to alter them. The
 * editor is reached through a function held in one slot shared by all these panels, which the
 * editor's side installs with defineEditor, so this code does not depend on the editor. The column
 * string, the cells in enche and ColunaEstado describe the same order and must change together.
 */
#include "movements/frmTabViaturas_Trabalho.h"

#include "common/utility/Tavik.h"
#include "core/DataCurta.h"
#include "core/Messages.h"
#include "core/Windows.h"
#include "movements/data/TextoMontante.h"
#include "ui/ListView.h"

namespace {

// A static inside the function exists from its first use, so an editor can be installed at any
// point of the start-up.
frmTabViaturas_Trabalho::Editor &editor()
{
    static frmTabViaturas_Trabalho::Editor e;
    return e;
}

// The state column, counted from 0.
constexpr int ColunaEstado = 11;

} // namespace

frmTabViaturas_Trabalho::frmTabViaturas_Trabalho() : PainelMovimento(Nome, Titulo) {}

// Handing back the replaced editor lets a caller restore it later.
frmTabViaturas_Trabalho::Editor frmTabViaturas_Trabalho::defineEditor(Editor e) { return std::exchange(editor(), std::move(e)); }

// The vehicle's unit ends up in one heading: "Km" gives "Nº Km".
QString frmTabViaturas_Trabalho::colunas(const QString &unidade) const
{
    return QStringLiteral("Nº Registo,0/Data Início,1000,C,Data/Data Fim,1000,C,Data/H.Ida,800,C/H.Volta,800,C/Condutor,1800/"
                          "T.Serviço,1800/Itinerário,1800/L.Saída,1200,D,Valor/L.Entrada,1200,D,Valor/Nº ") +
           unidade + QStringLiteral(",1200,D,Valor/Estado,800,C/");
}

Status frmTabViaturas_Trabalho::enche(DbConnection &cn, const QString &viatura)
{
    const Result<QList<DadosMovimentos::LinhaTrabalho>> linhas = DadosMovimentos::trabalhos(cn, viatura);
    if (!linhas) return linhas.error();
    for (const DadosMovimentos::LinhaTrabalho &l : *linhas) {
        // The record number is both the hidden first cell and the row's key.
        const int r = lvwTabela->rows()->addRow(
            {QString::number(l.numRegisto), MainMod::DataCurta(l.data), MainMod::DataCurta(l.dataFinal), l.horaIda, l.horaVolta,
             l.condutor, l.tipoServico, l.itinerario, TextoMontante::simples(l.kmSaida), TextoMontante::simples(l.kmEntrada),
             TextoMontante::simples(l.numKilometros), l.estado},
            QString::number(l.numRegisto));
        // An open trip, recorded by the trip register.
        if (l.estado != u"F") Tavik.lvw_Cor_Lista(lvwTabela, 255, r + 1);
    }
    return {};
}

// Judges by the state shown in the list, without asking the database again.
bool frmTabViaturas_Trabalho::podeAlterar(int linha)
{
    if (lvwTabela->rows()->text(linha, ColunaEstado) == u"F") return true;
    Msg::exclamation(TextoAberto);
    return false;
}

void frmTabViaturas_Trabalho::abreEditor(const QString &modo, qint64 numRegisto)
{
    if (editor()) return editor()(*this, modo, numRegisto);
    Msg::information(Windows::textoNaoDisponivel(QStringLiteral("Trabalhos Realizados"), JanelaEditor));
}

Result<DadosMovimentos::Resultado> frmTabViaturas_Trabalho::elimina(DbConnection &cn, qint64 numRegisto,
                                                                   const DadosMovimentos::Auditoria &auditoria)
{
    return DadosMovimentos::eliminaTrabalho(cn, numRegisto, auditoria);
}
