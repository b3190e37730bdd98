// The fuel-fill history: one line per fill with the stored reading, the quantities and amounts
// totalled per plate and overall. The fuel filter takes the fill's own fuel, and the reading's
// caption the counting unit of each page's first row.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

// Gives the description alone and reads no rows. With neither `impressao` nor `pagina.desenho`
// set, the run is the shared `imprime` and the pages are drawn by the frame's `desenha`.
const Descricao &abastecimentos()
{
    // Built on the first call and kept for the program's life, so callers may hold the reference.
    // It is const afterwards: whatever varies per run comes in through the filters.
    static const Descricao d = [] {
        const QString t = QStringLiteral("TabViaturasAbastecimentos.");
        Descricao r;
        r.janela = QStringLiteral("frmImpMovAbastecimentos");
        r.titulo = QStringLiteral("Histórico de Abastecimentos");
        r.consulta.tabela = QStringLiteral("TabViaturasAbastecimentos");
        r.consulta.colunaData = QStringLiteral("Data");
        // Cells, captions and `somas` below find these fields by name, so a renamed field must
        // change there too or `confere` refuses the report. The trailing `true` reads the column
        // as Money, which the summed fields need.
        r.consulta.campos = {{QStringLiteral("Matricula"), QStringLiteral("TabViaturas.Matricula")},
                             {QStringLiteral("Data"), t + QStringLiteral("Data")},
                             {QStringLiteral("Quantidade"), t + QStringLiteral("Quantidade"), true},
                             {QStringLiteral("Preco"), t + QStringLiteral("Preco"), true},
                             {QStringLiteral("Valor"), t + QStringLiteral("Valor"), true},
                             {QStringLiteral("NumKilometros"), t + QStringLiteral("NumKilometros"), true},
                             {QStringLiteral("Observacao"), t + QStringLiteral("Observacao")},
                             // The joined vehicle's unit: the same row the unit's lookup reads, in the run's snapshot.
                             {QStringLiteral("Unidade"), QStringLiteral("COALESCE(TabViaturas.UnidadeContagem, '')")}};
        // The reading ends at 130 and the note starts there, so the two share an x without
        // overlapping; 130 + 60 brings the note to the page's right limit of 190.
        const QList<Coluna> comuns{{.campo = QStringLiteral("Quantidade"), .x = 70, .tipo = Tipo::Preco},
                                   {.campo = QStringLiteral("Preco"), .x = 90, .tipo = Tipo::Preco},
                                   {.campo = QStringLiteral("Valor"), .x = 110, .tipo = Tipo::Montante},
                                   {.campo = QStringLiteral("NumKilometros"), .x = 130, .tipo = Tipo::Numero, .direita = true},
                                   {.campo = QStringLiteral("Observacao"), .x = 130, .largura = 60}};
        // The space that ends "Registo " separates it from the unit appended after it: a unit "Km"
        // gives "Registo Km".
        const QList<Legenda> legendas{{QStringLiteral("Quantidade"), 70, true},
                                      {QStringLiteral("Preço"), 90, true},
                                      {QStringLiteral("Valor"), 110, true},
                                      {QStringLiteral("Registo "), 130, true, QStringLiteral("Unidade")},
                                      {QStringLiteral("Observações"), 130}};
        // The two orders swap plate and date between 10 and 30, and captions and cells must swap
        // together. The lists are typed because a bare braced list cannot be an operand of `+`.
        r.ordens = {ordemViatura({QStringLiteral("TabViaturas.Matricula"), t + QStringLiteral("Data")},
                                 QList<Legenda>{{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Data"), 30}} + legendas,
                                 QList<Coluna>{{QStringLiteral("Matricula"), 10}, {QStringLiteral("Data"), 30, 0, Tipo::Data}} + comuns),
                    ordemData({t + QStringLiteral("Data")},
                              QList<Legenda>{{QStringLiteral("Data"), 10}, {QStringLiteral("Matrícula"), 30}} + legendas,
                              QList<Coluna>{{QStringLiteral("Data"), 10, 0, Tipo::Data}, {QStringLiteral("Matricula"), 30}} + comuns)};
        r.pagina.banda.tamanho = 10;
        r.pagina.totais.somas = {QStringLiteral("Quantidade"), QStringLiteral("Valor")};
        r.pagina.quebraAntes = 5;
        // Total captions end at 49, left of the quantity total that ends at 70; the default 170
        // would put them right of both sums.
        r.pagina.totais.xLegenda = 50;
        r.consulta.colunasFiltro = {{Filtro::Combustivel, t + QStringLiteral("Combustivel")}};
        r.ecra.dicas = {{Filtro::Combustivel, QStringLiteral("De acordo com os respectivos movimentos de Abastecimentos")}};
        r.ecra.xDataFinal = 5760;
        return r;
    }();
    return d;
}

} // namespace Historicos
