/*
 * Builds the section that prints a vehicle's accident records, from the query and the column
 * arrangements to the drawing of each row. `acidentes` only fills a `Seccao` and hands it back by
 * value; its `linha` points to `desenhaAcidente`, which draws one record at a given y and returns
 * the y for the next. Field names tie the parts together: the names the columns and the drawer ask
 * a row for have to be fields of the query.
 */
#include "print/cPrinter.h"
#include "reports/Historico.h"
#include "vehiclesheet/Folha.h"
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

namespace {

// Itemised: the row, then each text that is not blank under its label, wrapped to the right
// edge; one empty line before the next record.
int desenhaAcidente(Folha &f, const Seccao &s, const Viatura &, const Linha &l, int y)
{
    f.ladosDaLinha(y);
    // The row's drawing may move y, so the texts below continue from the returned value and not
    // from the one passed in.
    y = f.linhaDaTabela(s, l, y);
    if (!f.discriminada) return y + 4;
    // Field name and printed label of each text, in printing order. The field names are plain
    // ASCII, while the labels hold accents and so are decoded as UTF-8.
    static const std::pair<const char *, const char *> textos[] = {
        {"Descricao", "DESCRIÇÃO :"}, {"Zona", "ZONA :"}, {"Seguradoras", "SEGURADORAS :"}};
    for (const auto &[campo, rotulo] : textos) {
        const QString t = l[QString::fromLatin1(campo)].toString();
        if (t.trimmed().isEmpty()) continue;
        // y moves to the text's own line before the page check, so the check concerns the line
        // about to be printed. The font is set after it, for each text anew.
        y += 4;
        f.Verifica_Salto_Pagina1(y, 4);
        f.prt.PFont(Fonte, 8);
        y = f.paragrafo(QString::fromUtf8(rotulo) + t, y, 11);
    }
    // From a last line at 100 the next record starts at 108: 4 for that line and 4 for the empty
    // one.
    return y + 8;
}

} // namespace

Seccao acidentes()
{
    Seccao s{.opcao = Opcao::Acidentes, .chave = Chave::Acidentes, .titulo = QStringLiteral("HISTÓRICO DE ACIDENTES / OCORRÊNCIAS")};
    const QString a = QStringLiteral("a");
    // Despesas stands in both lists of the last `daTabela` call: the first selects it, the second
    // has it read as an amount. The alias "c" has to be the same in the driver's field and in its
    // join.
    s.consulta = {.tabela = QStringLiteral("TabViaturasAcidentes"), .alias = a, .colunaData = QStringLiteral("Data"),
                  .campos = Campos::daTabela(a, {QStringLiteral("Data"), QStringLiteral("Hora")}) +
                            QList<Historico::Campo>{Campos::descricao(QStringLiteral("Condutor"), QStringLiteral("c"))} +
                            Campos::daTabela(a, {QStringLiteral("Descricao"), QStringLiteral("Zona"), QStringLiteral("Seguradoras"), QStringLiteral("Despesas")},
                                     {QStringLiteral("Despesas")}),
                  .juncoes = Historico::juncaoPrimeira(QStringLiteral("TabCondutores"), QStringLiteral("c"), QStringLiteral("a.Condutor")),
                  .ordem = {QStringLiteral("a.Data"), QStringLiteral("a.Hora")}};
    // The compact cut columns stop 1 mm before the next one, so a cut text's dots never touch it.
    const auto linhaCom = [](int condutor) {
        // Only the driver's width differs between the arrangements. In the compact one 37 + 32
        // ends at 69, before the description at 70.
        return QList<Coluna>{
            {.campo = QStringLiteral("Data"), .x = 11, .tipo = Tipo::Data, .legenda = QStringLiteral("Data")},
            {.campo = QStringLiteral("Hora"), .x = 27, .legenda = QStringLiteral("Hora")},
            {.campo = QStringLiteral("Condutor"), .x = 37, .largura = condutor, .legenda = QStringLiteral("Condutor")},
            {.campo = QStringLiteral("Despesas"), .x = 0, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Despesas"),
             .naMargem = true, .total = 1},
        };
    };
    const QList<Coluna> linha = linhaCom(33);
    const QList<Coluna> compacta = linhaCom(32);
    // The three texts go between the first three columns and Despesas, which `mid(3)` puts back as
    // the last column.
    s.colunas[size_t(Arranjo::Compacto)] = compacta.mid(0, 3) + QList<Coluna>{
        {.campo = QStringLiteral("Descricao"), .x = 70, .largura = 59, .legenda = QStringLiteral("Descrição")},
        {.campo = QStringLiteral("Zona"), .x = 130, .largura = 59, .legenda = QStringLiteral("Zona")},
        {.campo = QStringLiteral("Seguradoras"), .x = 190, .largura = 59, .legenda = QStringLiteral("Seguradoras")},
    } + compacta.mid(3);
    s.colunas[size_t(Arranjo::Paisagem)] = linha;
    // Portrait: the texts' captions on a second line; the texts themselves stand under the row.
    s.colunas[size_t(Arranjo::Retrato)] = linha;
    s.colunas[size_t(Arranjo::Retrato)] << Coluna{.x = 11, .legenda = QStringLiteral("Zona"), .segunda = true}
                                        << Coluna{.x = 110, .legenda = QStringLiteral("Seguradoras"), .segunda = true};
    s.linha = desenhaAcidente;
    // Index 1 is the `total` number given to the Despesas column, so the two change together.
    s.totais[size_t(Arranjo::Compacto)] = {{.indice = 1, .x = 0, .naMargem = true}};
    // One x for each arrangement, in the order of the values of `Arranjo`.
    s.xTotal = {250, 0, -30};
    return s;
}

} // namespace FichasViaturas::Seccoes
