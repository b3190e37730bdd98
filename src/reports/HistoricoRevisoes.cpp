/*
 * Lists repair lines that carry a next-revision reading beside their vehicle's latest reading, and
 * prints those that meet the chosen condition. The description supplies the window, filters and
 * captions, and its print function reads the lines through le() and then draws them with
 * desenha(). The condition is not part of the SQL: consta() applies it while drawing, so lines can
 * be read and still none printed. Both le() and desenha() fetch the description themselves, so
 * filters and headings come from the same object.
 */
#include "reports/HistoricoRevisoes.h"

#include "core/Arredondamento.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Revisoes.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"

#include <QSqlError>
#include <QSqlQuery>

namespace HistoricoRevisoes {

namespace {

using namespace Historico;

const QString TNR = QStringLiteral("Times New Roman");
// Initialised at program start like TNR, so descricao() must not be called from another file's
// static initialiser, which could run before it.
const QString L = QStringLiteral("TabViaturasReparacoesLinhas");

// Goes through celula() with a default column, so that these texts follow the same cell rules as
// the column-driven histories.
QString texto(const QString &s) { return celula(Coluna{}, s).texto; }

Relatorio::Fim imprimeRevisoes(QObject &janela, const Descricao &d, const FiltrosHistorico &f)
{
    return Relatorio::corre<QList<Linha>>(
        {.titulo = d.titulo, .janela = janela, .orientacao = 0}, [&](DbConnection &cn) { return le(cn, f); },
        [&](cPrinter &prt, const QList<Linha> &linhas) { return desenha(prt, f, linhas); });
}

// The condition key as the selector holds it.
QString condicao(const FiltrosHistorico &f) { return f.extras.value(0); }

} // namespace

const Descricao &descricao()
{
    static const Descricao d = [] {
        Descricao r;
        r.janela = QStringLiteral("frmImpMovRevisoes");
        r.titulo = QStringLiteral("Histórico de Revisões");
        r.consulta.tabela = L;
        Ordem o;
        // Captions only, without columns, because desenha() places each value itself. The
        // positions must match its calls: 10, 27, 60, 78, 105, 155, 170, 170 and 177. The unit
        // starts at 170, where the next revision ends.
        o.legendas = {{QStringLiteral("Viatura"), 10},          {QStringLiteral("Descrição"), 27},   {QStringLiteral("Matrícula"), 60},
                      {QStringLiteral("Intervenção"), 78},      {QStringLiteral("Produto"), 105},    {QStringLiteral("Reg.Actual "), 155, true},
                      {QStringLiteral("Pr.Revisão"), 170, true}, {QStringLiteral("Uni"), 170},        {QStringLiteral("Previsão"), 177}};
        r.ordens = {o};
        r.pagina.banda.tamanho = 8;
        r.ecra.dicas = {{Filtro::Combustivel, QStringLiteral("De acordo com os respectivos movimentos de Abastecimentos")}};
        // The organisational rows show their "all" caption again when emptied.
        r.ecra.padroes = {{Filtro::Estabelecimento, QStringLiteral("Todos")},
                          {Filtro::Departamento, QStringLiteral("Todos")},
                          {Filtro::Seccao, QStringLiteral("Todas")},
                          {Filtro::CentroCusto, QStringLiteral("Todos")}};
        // Both codes filter columns of the repair line, not of the vehicle.
        r.codigosProprios = {{.nome = QStringLiteral("Intervencao"), .legenda = QStringLiteral("Intervenção"),
                              .pesquisa = QStringLiteral("Intervencoes"), .rotulo = QStringLiteral("Todas"),
                              .padrao = QStringLiteral("Todas"), .coluna = L + QStringLiteral(".Intervencao"),
                              .linhaBloco = QStringLiteral("Intervenção: ")},
                             {.nome = QStringLiteral("Peca"), .legenda = QStringLiteral("Cons./Peç./..."), .pesquisa = QStringLiteral("Pecas"),
                              .rotulo = QStringLiteral("Todos"), .padrao = QStringLiteral("Todos"), .coluna = L + QStringLiteral(".Peca"),
                              .linhaBloco = QStringLiteral("Cons./Peças: "), .dica = QStringLiteral("Consumível/Peça/Acessório/Serviço")}};
        // The key before each colon is what consta() compares, so DT, UD and TD must be spelled
        // the same in both places.
        r.extras = {{QStringLiteral("eselCondicoes"), QStringLiteral("Condições"),
                     QStringLiteral("DT:Apresentar Viaturas com revisões dentro da tolerância;UD:Viaturas que ultrapassaram o limite "
                                    "definido para revisão;TD:Todas as condições;"),
                     QString(), QString(), QStringLiteral("TD")}};
        r.impressao = imprimeRevisoes;
        return r;
    }();
    return d;
}

// Raw amounts count ten-thousandths. 12.5 is 125000, rounds to 130000 and gives 13; 12.4999 is
// 124999, rounds to 120000 and gives 12.
std::int64_t inteiro(const Money &m) { return std::int64_t(Arredondamento::metadeParaCima(m.raw(), 10000) / 10000); }

// With the next revision at 10000 and a tolerance of 500, a reading of 10001 prints under UD and
// TD, one from 9500 to 10000 under DT and TD, and 9499 under none, TD included.
bool consta(const Linha &l, const QString &cond)
{
    const std::int64_t r = inteiro(l.leitura);
    // Tested after rounding: 0.4 becomes 0 and is left out, 0.5 becomes 1 and goes on.
    if (r < 1) return false;
    // Without a tolerance there is nothing to compare, so the line prints whatever the condition.
    if (!l.tolerancia) return true;
    const Money R = Money::fromInt(r), T = Money::fromInt(inteiro(*l.tolerancia));
    if (R > l.proxima) return cond == u"UD" || cond == u"TD";
    // Within the tolerance: a limit below the amount range is passed by every reading.
    const Money::Conta limite = Money::diferenca(l.proxima, T);
    // The subtraction can fail at the edge of the amount range. Falling below the minimum counts
    // as within the tolerance; another failure leaves the line out.
    if (limite ? R >= *limite : limite.falha() == Money::Conta::Falha::AbaixoDoMinimo) return cond == u"DT" || cond == u"TD";
    return false;
}

Result<QList<Linha>> le(DbConnection &cn, const FiltrosHistorico &f)
{
    const Descricao &d = descricao();
    const Revisoes::Expressao leitura = Revisoes::ultimaLeitura(Revisoes::Alvo::deColuna(L + QStringLiteral(".Viatura")), QString(), false);
    // The repair must exist (once, however many rows share its key); Null or blank exit kinds are active.
    QString sql = QStringLiteral(
                      "SELECT %1.Viatura, COALESCE(TabViaturas.Descricao, '') AS Descricao, COALESCE(TabViaturas.Matricula, '') AS Matricula, "
                      "COALESCE((SELECT i.Descricao FROM TabIntervencoes i WHERE i.Codigo = %1.Intervencao ORDER BY i.NumRegisto LIMIT 1), '') "
                      "AS Intervencao, COALESCE(%1.PecaDesc, '') AS PecaDesc, COALESCE(TabViaturas.UnidadeContagem, '') AS Unidade, "
                      "COALESCE(%1.DataProximaRevisao, '') AS DataProxima, (%2)::text AS Leitura, %1.ProximaRevisao::text AS Proxima, "
                      "(SELECT COALESCE(p.RevisaoDuaracaoTolerancia, 0)::text FROM TabPecas p WHERE p.Codigo = %1.Peca AND "
                      "p.ControloRevisao = 1 ORDER BY p.NumRegisto LIMIT 1) AS Tolerancia "
                      "FROM %1 INNER JOIN TabViaturas ON TabViaturas.Codigo = %1.Viatura "
                      "WHERE %1.ProximaRevisao > 0 AND btrim(COALESCE(TabViaturas.TipoAbate, '')) = '' "
                      "AND EXISTS (SELECT 1 FROM TabViaturasReparacoes r WHERE r.Chave = %1.Chave)")
                      .arg(L, leitura.sql);
    // The reading's expression stands in the SELECT list, ahead of the filters, so its values must
    // come first.
    QVariantList valores = leitura.valores;
    QList<Execucao::Condicao> onde;
    for (const Condicao &c : condicoes(d, f)) onde << c.condicao();
    // Appends the filters' values to valores as it joins their texts. With no filter the text is
    // empty and no AND is added.
    if (const QString e = Execucao::juntaCondicoes(onde, valores); !e.isEmpty()) sql += QStringLiteral(" AND ") + e;
    // NumRegisto settles the order of lines with the same vehicle and intervention.
    sql += QStringLiteral(" ORDER BY %1.Viatura, %1.Intervencao, %1.NumRegisto").arg(L);
    return Execucao::lista<Linha>(cn, SqlStatement{sql, valores}, {}, [](const ::Linha &r) -> Result<Linha> {
        // The two amounts start as placeholders and are filled below once their texts have been
        // read.
        Linha l{r.texto(QStringLiteral("Viatura")), r.texto(QStringLiteral("Descricao")), r.texto(QStringLiteral("Matricula")), r.texto(QStringLiteral("Intervencao")), r.texto(QStringLiteral("PecaDesc")),
                r.texto(QStringLiteral("Unidade")), r.texto(QStringLiteral("DataProxima")), Money(), Money(), std::nullopt};
        const QString leituraTexto = r.texto(QStringLiteral("Leitura")), proximaTexto = r.texto(QStringLiteral("Proxima"));
        const std::optional<Money> leituraLida = Money::parse(leituraTexto), proxima = Money::parse(proximaTexto);
        // A reading that cannot be read ends the run: it never counts as no reading.
        if (!leituraLida) return Execucao::falha(QStringLiteral("Leitura ilegível na viatura %1: %2").arg(l.viatura, leituraTexto));
        if (!proxima) return Execucao::falha(QStringLiteral("Próxima revisão ilegível na viatura %1: %2").arg(l.viatura, proximaTexto));
        l.leitura = *leituraLida;
        l.proxima = *proxima;
        // Null means no part under revision control was found, which is not the same as 0. With a
        // tolerance of 0 and the next revision at 10000, only a reading of exactly 10000 falls
        // under DT.
        if (!r.nulo(QStringLiteral("Tolerancia"))) {
            const std::optional<Money> t = Money::parse(r.texto(QStringLiteral("Tolerancia")));
            if (!t) return Execucao::falha(QStringLiteral("Tolerância ilegível na viatura %1: %2").arg(l.viatura, r.texto(QStringLiteral("Tolerancia"))));
            l.tolerancia = *t;
        }
        return l;
    });
}

bool desenha(cPrinter &prt, const FiltrosHistorico &f, const QList<Linha> &linhas)
{
    const Descricao &d = descricao();
    const QString cond = condicao(f);
    const double salto = prt.JumpLine() - 5;
    int y = cabecalho(prt, d, f);
    for (const Linha &l : linhas) {
        // Asked before each line, printed or not; a false answer ends the drawing without a footer
        // and is passed on as false.
        if (!prt.Wait()) return false;
        // The page test comes first: a page may begin for a line that then does not print.
        if (y >= salto) {
            // The footer belongs to the page being left, so it goes before the page change;
            // cabecalho() then returns the first y of the new page.
            Impressoes::RodapeListagem(prt, 10, 190);
            prt.PNP();
            y = cabecalho(prt, d, f);
        }
        // Skipped before y moves, so lines left out leave no gap.
        if (!consta(l, cond)) continue;
        prt.PFont(TNR, 8);
        prt.L(texto(l.viatura), y, 10);
        prt.L(texto(l.descricao), y, 27, 33);
        prt.L(texto(l.matricula), y, 60);
        prt.L(texto(l.intervencao), y, 78, 27);
        prt.L(texto(l.produto), y, 105, 35);
        // Prints the same rounded reading that consta() compared.
        prt.r(Formatos::montante(Money::fromInt(inteiro(l.leitura)), 0), y, 155);
        prt.r(Formatos::montante(l.proxima, 0), y, 170);
        prt.L(texto(l.unidade), y, 170);
        prt.L(Formatos::data(l.previsao), y, 177);
        y += 4;
    }
    // Closes the last page, even when no line was printed on it.
    Impressoes::RodapeListagem(prt, 10, 190);
    return true;
}

} // namespace HistoricoRevisoes
