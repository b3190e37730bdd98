/*
 * Builds the immobilisation history section as data plus one row hook: the query, a column set per
 * layout and the code for a single row. Nothing is drawn here; the hook runs later on the Folha it
 * is handed and passes back the line where the next row starts.
 */
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Folha.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

Seccao imobilizacoes()
{
    Seccao s{.opcao = Opcao::Imobilizacoes, .chave = Chave::Imobilizacoes, .titulo = QStringLiteral("HISTÓRICO DE IMOBILIZAÇÕES")};
    const QString i = QStringLiteral("i");
    s.consulta = {.tabela = QStringLiteral("TabViaturasImobilizacoes"), .alias = i, .colunaData = QStringLiteral("Data"),
                  .campos = Campos::daTabela(i, {QStringLiteral("TipoParagem"), QStringLiteral("Data"), QStringLiteral("DataInicioIntervencao"),
                                                 QStringLiteral("DiasParaIntervencao"), QStringLiteral("Descricao")}),
                  .ordem = {QStringLiteral("i.Data")}};
    const QList<Coluna> datas{
        {.campo = QStringLiteral("TipoParagem"), .x = 11, .legenda = QStringLiteral("Tipo")},
        {.campo = QStringLiteral("Data"), .x = 20, .tipo = Tipo::Data, .legenda = QStringLiteral("Data")},
        {.campo = QStringLiteral("DataInicioIntervencao"), .x = 38, .tipo = Tipo::Data, .legenda = QStringLiteral("Dt Ini. Int.")},
        {.campo = QStringLiteral("DiasParaIntervencao"), .x = 60, .tipo = Tipo::Numero, .direita = true, .legenda = QStringLiteral("Dias")},
    };
    // Compact: the description cut on the row; itemised: the whole of it as a paragraph beside the row.
    s.colunas[size_t(Arranjo::Compacto)] =
        datas + QList<Coluna>{{.campo = QStringLiteral("Descricao"), .x = 62, .largura = 130, .legenda = QStringLiteral("Descrição")}};
    // Caption only: with no campo set, the text comes from the hook's paragraph, which has to
    // start at the same x 62.
    const QList<Coluna> discriminada = datas + QList<Coluna>{{.x = 62, .legenda = QStringLiteral("Descrição")}};
    s.colunas[size_t(Arranjo::Paisagem)] = discriminada;
    s.colunas[size_t(Arranjo::Retrato)] = discriminada;
    s.linha = [](Folha &f, const Seccao &esta, const Viatura &, const Linha &l, int y) {
        f.ladosDaLinha(y);
        f.linhaDaTabela(esta, l, y);
        if (f.discriminada) y = f.paragrafo(l[QStringLiteral("Descricao")].toString(), y, 62);
        return y + 4;
    };
    return s;
}

} // namespace FichasViaturas::Seccoes
