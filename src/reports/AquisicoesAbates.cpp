// The acquisitions and write-offs report: vehicles of the register acquired in a period, or that
// left it in a period written off, transferred or disposed of (alone or together), one line each
// with the plate, code, description and the date, value, reading, counterparty and note of the
// acquisition or of the exit; a grand total of the values. Landscape; the report type decides the
// title, the period's column, the order by date and every value.
#include "reports/Historicos.h"

#include "print/cPrinter.h"

namespace Historicos {

using namespace Historico;

// Its own names: the library builds its files as one unit.
namespace Aquisicoes {

struct Tipo_ {
    const char *chave, *titulo, *abates; // the exit kinds, "," between; none: every vehicle
};
const Tipo_ Tipos[] = {{"PR", "Relatório de Aquisições", ""},
                       {"AB", "Relatório de Abates", "B"},
                       {"TR", "Relatório de Transferências", "T"},
                       {"AL", "Relatório de Alienações", "L"},
                       {"ABAL", "Relatório de Abates / Alienações", "B,L"},
                       {"ABTRAL", "Relatório de Abates / Transferências / Alienações", "B,L,T"}};

const Tipo_ &tipo(const QString &chave)
{
    for (const Tipo_ &t : Tipos)
        if (chave == QLatin1String(t.chave)) return t;
    return Tipos[0];
}

// The window's description with the type's title, period column, fields and order by date.
Descricao doTipo(const Descricao &base, const QString &chave)
{
    const Tipo_ &t = tipo(chave);
    const bool aquisicao = QByteArray(t.abates).isEmpty();
    const QString v = QStringLiteral("TabViaturas.");
    Descricao d = base;
    d.impressao = {};
    d.titulo = QString::fromUtf8(t.titulo);
    d.consulta.colunaData = aquisicao ? QStringLiteral("DataAquisicao") : QStringLiteral("DataAbate");
    d.consulta.campos = {{QStringLiteral("Matricula"), v + QStringLiteral("Matricula")},
                         {QStringLiteral("Codigo"), v + QStringLiteral("Codigo")},
                         {QStringLiteral("Descricao"), v + QStringLiteral("Descricao")},
                         {QStringLiteral("Data"), v + d.consulta.colunaData},
                         {QStringLiteral("Valor"), v + (aquisicao ? QStringLiteral("ValorAquisicao") : QStringLiteral("ValorAbate")), true},
                         {QStringLiteral("Leitura"), v + (aquisicao ? QStringLiteral("TotalUnidades") : QStringLiteral("TotalUnidadesAbate")), true},
                         {QStringLiteral("Entidade"), aquisicao ? QStringLiteral("COALESCE(Fornecedor.Descricao, '')") : v + QStringLiteral("EntidadeAbate")},
                         {QStringLiteral("Observacao"), v + (aquisicao ? QStringLiteral("ObservacaoAquisicao") : QStringLiteral("ObservacaoAbate"))}};
    d.consulta.juncoes = aquisicao ? juncaoPrimeira(QStringLiteral("TabFornecedores"), QStringLiteral("Fornecedor"), v + QStringLiteral("FornecedorAquisicao"))
                          : QString();
    if (!aquisicao) {
        const QString abates = QString::fromLatin1(t.abates);
        d.consulta.condicoesProprias = [abates](const FiltrosHistorico &) {
            return QList<Condicao>{{QStringLiteral("TabViaturas.TipoAbate = ANY (string_to_array(?, ','))"), QString(), abates}};
        };
    }
    d.ordens.first().chaves = {v + d.consulta.colunaData};
    return d;
}

Relatorio::Fim imprime(QObject &janela, const Descricao &base, const FiltrosHistorico &f)
{
    const Descricao d = doTipo(base, f.extras.value(0));
    // The window's caption names the preview and the audit line; the type's title is printed.
    return Relatorio::corre<Lidas>(
        {.titulo = base.titulo, .janela = janela, .orientacao = d.pagina.orientacao}, [&](DbConnection &cn) { return le(cn, d, f); },
        [&](cPrinter &prt, const Lidas &lidas) { return desenha(prt, d, f, lidas); });
}

} // namespace Aquisicoes

const Descricao &aquisicoesAbates()
{
    static const Descricao d = [] {
        Descricao r;
        r.janela = QStringLiteral("frmImpAquisicoesAbates");
        r.titulo = QStringLiteral("Relatório de Aquisições / Abates");
        r.consulta.tabela = QStringLiteral("TabViaturas");
        r.consulta.soViaturas = true;
        r.consulta.colunaData = QStringLiteral("DataAquisicao"); // the window's dates; the type sets the column
        const QList<Legenda> legendas{{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Código"), 35},
                                      {QStringLiteral("Descrição"), 55}, {QStringLiteral("Data"), 120},
                                      {QStringLiteral("Valor"), 153, true},  {QStringLiteral("Leitura"), 170, true},
                                      {QStringLiteral("Entidade"), 170},     {QStringLiteral("Observação"), 220}};
        // The code is cut at 30 mm though the description starts 20 mm on.
        const QList<Coluna> colunas{{QStringLiteral("Matricula"), 10, 25},
                                    {QStringLiteral("Codigo"), 35, 30},
                                    {QStringLiteral("Descricao"), 55, 65},
                                    {QStringLiteral("Data"), 120, 0, Tipo::Data},
                                    {.campo = QStringLiteral("Valor"), .x = 153, .tipo = Tipo::Preco, .regionais = true},
                                    {.campo = QStringLiteral("Leitura"), .x = 170, .tipo = Tipo::Numero, .direita = true},
                                    {QStringLiteral("Entidade"), 170, 50},
                                    {QStringLiteral("Observacao"), 220, 50}};
        const auto ordem = [&](const char *nome, const char *legenda, const char *chave) {
            return Ordem{QString::fromLatin1(nome), QString::fromUtf8(legenda), {QStringLiteral("TabViaturas.") + QString::fromLatin1(chave)},
                         false, legendas, colunas};
        };
        r.ordens = {ordem("optOrderData", "Ordenado por Data", "DataAquisicao"), ordem("optOrderMatricula", "Ordenado por Matrícula", "Matricula"),
                    ordem("optOrderCodigo", "Ordenado por Código", "Codigo"), ordem("optOrderDescricao", "Ordenado por Descrição", "Descricao")};
        r.pagina.totais.somas = {QStringLiteral("Valor")};
        r.pagina.totais.xLegenda = 120;
        r.pagina.totais.legendaEsquerda = true;
        r.pagina.banda.tamanho = 10;
        r.pagina.tituloSimples = true;
        r.pagina.direita = 270;
        r.pagina.orientacao = 1;
        // Two rows of two options, none bold; Esc dropped on the second.
        OrdensEmLinha l;
        l.y = 120;
        l.passo = 3720;
        l.largura = 3255;
        l.porLinha = 2;
        l.topos = {840, 1200, 1560, 1920, 2280, 2640, 3120, 3480, 3840, 4200};
        l.xImprimir = 5280;
        l.xFechar = 6840;
        l.yBotoes = 5640;
        l.larguraBotao = 1455;
        l.alturaBotao = 615;
        l.alturaJanela = 6450;
        r.ecra.emLinha = l;
        r.ecra.opcaoSemEsc = 1;
        r.ecra.topoDatas = 5160;
        r.extras = {{QStringLiteral("eselTipoRelatorio"), QStringLiteral("Tipo Relatório"),
                     QStringLiteral("PR:Aquisições de Viaturas;AB:Abates de Viaturas;TR:Transferências de Viaturas;AL:Alienações de "
                                    "Viaturas;ABAL:Abates e Alienações de Viaturas;ABTRAL:Abates, Transferências e Alienações de Viaturas;"),
                     QString(), QString()}};
        r.ecra.extrasAntesDasDatas = true;
        r.impressao = Aquisicoes::imprime;
        // Read as it stands, the window's description is its first type's: its cells and totals name fields.
        const Descricao primeiro = Aquisicoes::doTipo(r, QString());
        r.consulta.campos = primeiro.consulta.campos;
        r.consulta.juncoes = primeiro.consulta.juncoes;
        return r;
    }();
    return d;
}

} // namespace Historicos
