// The fuel history by month: vehicle by vehicle under month headings, each fill with the previous
// and current readings (a new counter's pair in parentheses), the distance since the previous
// fill, the quantity and the average per the vehicle's units for analysis; a total per vehicle.
// The query holds the end date only: every earlier fill is read, so that the first printed fill
// measures from the last one before the start, and the start date decides what prints.
#include "reports/Historicos.h"

#include "core/DataCurta.h"
#include "core/ErrorBox.h"
#include "core/Meses.h"
#include "core/MainMod.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"
#include "reports/Medias.h"
#include "reports/Totais.h"


namespace Historicos {

using namespace Historico;

namespace {

const QString TNR = QStringLiteral("Times New Roman");

// The fields the drawing reads, found when the description is made.
struct Campos {
    Posicao codigo, matricula, descricao, unidadeParaAnalise, unidade, data, mes, ano, quantidade, numKilometros,
        numKilometrosAnterior, observacao;
    static Campos de(Descricao &d)
    {
        const auto c = [&d](const char *nome) { return campo(d, QString::fromLatin1(nome)); };
        return {c("Codigo"), c("Matricula"), c("Descricao"), c("UnidadeParaAnalise"), c("Unidade"), c("Data"), c("MES"), c("ANO"),
                c("Quantidade"), c("NumKilometros"), c("NumKilometrosAnterior"), c("Observacao")};
    }
};

std::optional<Money> valor(const Linha &l, Posicao i)
{
    const QVariant &v = l[i];
    return v.isValid() && !v.isNull() ? std::optional<Money>(v.value<Money>()) : std::nullopt;
}

QString texto(const Linha &l, Posicao i) { return l[i].toString(); }

// The vehicle's units for analysis: 100 when it holds 0 (or nothing).
int unidadesDe(const Linha &l, const Campos &k)
{
    const int u = l[k.unidadeParaAnalise].toInt();
    return u == 0 ? 100 : u;
}

// Quantity x units / distance to four decimals; 0 when the distance is 0, a value is missing or
// the quotient is beyond the amount range: the report prints a failed division's average as 0.
Money mediaDaLinha(const std::optional<Money> &quantidade, int unidades, const std::optional<Money> &distancia)
{
    if (!quantidade || !distancia || *distancia == Money()) return Money();
    return Money::quociente(Money::produto(*quantidade, Money::fromInt(unidades)), *distancia).value_or(Money());
}

// The vehicle's: divided in floating point first, then kept to four decimals; 0 for no distance.
Result<Money> mediaDaViatura(int unidades, Money quantidade, Money distancia, const QString &oQue)
{
    if (distancia == Money()) return Money();
    return Medias::porUnidades(quantidade, unidades, distancia, oQue);
}

struct Viatura {
    QString codigo, descricao, matricula, unidade;
    static Viatura de(const Linha &l, const Campos &k)
    {
        return {texto(l, k.codigo), texto(l, k.descricao), texto(l, k.matricula), texto(l, k.unidade)};
    }
    // A vehicle is its (code, plate) pair: "12" + "3AB" and "123" + "AB" are two.
    bool mesma(const Viatura &o) const { return codigo == o.codigo && matricula == o.matricula; }
};

// One fill as it prints: its readings, the readings before it, and the distance since the last.
struct Figura {
    bool imprime = false; // on or after the start date
    bool primeiro = false;
    std::optional<Money> km{}, quantidade{}, distancia{};
    Money kmAnterior{}, novo{}, anterior{}, novoAnterior{};
};
// A vehicle's total line.
struct Total {
    Money distancia, quantidade, media;
};
// Every figure the pages print, made and checked before anything prints: one a fill, in the
// rows' order, and one total a vehicle, in the order the vehicles come.
struct PorMeses {
    Lidas lidas;
    QList<Figura> figuras;
    QList<Total> totais;
};

Result<PorMeses> prepara(Lidas &&lidas, const FiltrosHistorico &f, const Campos &k)
{
    PorMeses r{std::move(lidas), {}, {}};
    r.figuras.reserve(r.lidas.linhas.size());
    Viatura viatura;
    int unidades = 100;
    Money anterior, novoAnterior;
    Total total;
    bool primeiro = true, comViatura = false;
    // Each total under its column's heading, the vehicle by the plate (a group the vehicle's
    // order-th, as the pages take them).
    Relatorio::Totais totais;
    qsizetype n = -1;
    const auto daViatura = [&] { return Relatorio::Grupo::viatura(viatura.matricula, QString::number(n)); };
    const auto totalKm = [&] { return (QStringLiteral("Total ") + viatura.unidade).trimmed(); };
    const QString abastecimento = QStringLiteral("Abastecimento");
    const auto fecha = [&]() -> Status {
        total.distancia = totais.ouZero(daViatura(), totalKm());
        total.quantidade = totais.ouZero(daViatura(), abastecimento);
        const Result<Money> media = mediaDaViatura(unidades, total.quantidade, total.distancia,
                                                   Relatorio::nomeDoTotal(daViatura(), QStringLiteral("Média %1 ").arg(unidades) + viatura.unidade));
        if (!media) return media.error();
        total.media = *media;
        r.totais << total;
        return {};
    };
    for (const Linha &l : std::as_const(r.lidas.linhas)) {
        const Viatura esta = Viatura::de(l, k);
        if (!comViatura || !esta.mesma(viatura)) {
            if (comViatura)
                if (Status s = fecha(); !s) return s.error();
            comViatura = true;
            viatura = esta;
            ++n;
            unidades = unidadesDe(l, k);
            anterior = novoAnterior = Money();
            total = {};
            primeiro = true;
        }
        Figura x{.imprime = texto(l, k.data) >= f.dataInicial, .primeiro = primeiro, .km = valor(l, k.numKilometros),
                 .quantidade = valor(l, k.quantidade), .kmAnterior = valor(l, k.numKilometrosAnterior).value_or(Money()),
                 .anterior = anterior, .novoAnterior = novoAnterior};
        const QString doAbastecimento = QStringLiteral(" do abastecimento de %1 da viatura %2").arg(Formatos::data(texto(l, k.data)).texto, esta.matricula);
        const Result<Money> novo = ErrorBox::cabe(Money::diferenca(x.km.value_or(Money()), x.kmAnterior), QStringLiteral("A leitura do contador novo") + doAbastecimento);
        if (!novo) return novo.error();
        x.novo = *novo;
        if (x.imprime) {
            if (x.km) {
                const Result<Money> desde = ErrorBox::cabe(Money::diferenca(*x.km, anterior), QStringLiteral("A distância") + doAbastecimento);
                if (!desde) return desde.error();
                x.distancia = *desde;
            }
            if (!primeiro) {
                totais.soma(daViatura(), totalKm(), x.distancia.value_or(Money()));
                totais.soma(daViatura(), abastecimento, x.quantidade.value_or(Money()));
                if (Status s = totais.estado(); !s) return s.error();
            }
        }
        // An empty reading keeps the previous one for the next fill.
        if (x.km) anterior = *x.km;
        if (x.kmAnterior <= Money()) novoAnterior = Money();
        else if (x.km) novoAnterior = *novo;
        primeiro = false;
        r.figuras << x;
    }
    if (comViatura)
        if (Status s = fecha(); !s) return s.error();
    return r;
}

Relatorio::Desenhado desenhaMeses(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, const PorMeses &m, const Campos &k)
{
    const QList<Linha> &linhas = m.lidas.linhas;
    const int casas = int(MainMod::CasasDecPrecos);
    const auto quantia = [casas](const std::optional<Money> &v) { return Formatos::montante(v, casas); };
    const bool quebraPorViatura = f.proprios.value(0) == u"S"; // chkQuebraPaginaViatura
    const double salto = prt.JumpLine();
    int unidades = 100;

    const auto cabecalhoViatura = [&](int y, const Viatura &v) {
        prt.PBox(y, 10, 180, 5, 1, 0);
        prt.PFont(TNR, 12, true);
        prt.c(u'[' + v.codigo + QStringLiteral("]  ") + v.descricao + QStringLiteral(" - ") + v.matricula, y + 5, 10, 190);
        prt.PFont(TNR, 8, true);
        prt.PLine(y + 7, 10, y + 7, 190, 1);
        const int t = y + 12;
        prt.L(QStringLiteral("Data"), t, 10);
        prt.r(QStringLiteral("L. Anterior"), t, 50);
        prt.r(QStringLiteral("L. Actual"), t, 75);
        prt.r(QStringLiteral("Total ") + v.unidade, t, 90);
        prt.r(QStringLiteral("Abastecimento"), t, 110);
        prt.r(QStringLiteral("Média ") + QString::number(unidades) + u' ' + v.unidade, t, 130);
        prt.L(QStringLiteral("Observações"), t, 130);
        prt.PLine(t, 10, t, 190, 1);
        return y + 17;
    };
    const auto cabecalhoPagina = [&](const Viatura &v) {
        int y = topo(prt, d, f, /*blocoEmCadaPagina=*/true);
        prt.PFont(TNR, 6);
        y += 2;
        prt.L(QStringLiteral("(*)  Registo não Considerado para Cálculos"), y, 10);
        return cabecalhoViatura(y + 2, v);
    };
    int y = 0;
    const auto novaPagina = [&](const Viatura &v) {
        Impressoes::RodapeListagem(prt, 10, 190);
        prt.PNP();
        y = cabecalhoPagina(v);
    };

    Viatura viatura;
    qsizetype naViatura = -1; // the vehicle under way, among m.totais
    QString ultimoMes;
    const auto totalViatura = [&] {
        const Total &t = m.totais[naViatura];
        prt.PLine(y - 4, 10, y - 4, 190, 1);
        y += 1;
        prt.PFont(TNR, 8, true);
        prt.r(QStringLiteral("Total da Viatura"), y, 50);
        prt.r(Formatos::numero(t.distancia), y, 90);
        prt.r(quantia(t.quantidade), y, 110);
        prt.r(quantia(t.media), y, 130);
        y += 4;
    };

    if (!linhas.isEmpty()) {
        unidades = unidadesDe(linhas.first(), k);
        viatura = Viatura::de(linhas.first(), k);
        y = cabecalhoPagina(viatura);
    }
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const Linha &l = linhas[i];
        const Figura &x = m.figuras[i];
        if (!prt.Wait()) return Relatorio::Desenhado::Interrompido;
        if (y >= salto - 6) novaPagina(viatura);
        const Viatura esta = Viatura::de(l, k);
        if (naViatura < 0 || !esta.mesma(viatura)) {
            if (naViatura >= 0) {
                totalViatura();
                unidades = unidadesDe(l, k);
                if (quebraPorViatura || y >= salto - 20) novaPagina(esta);
                else y = cabecalhoViatura(y, esta) + 5;
            }
            ++naViatura;
            viatura = esta;
            ultimoMes.clear();
        }
        if (!x.imprime) continue;
        const QString mes = texto(l, k.mes) + texto(l, k.ano);
        if (mes != ultimoMes) {
            ultimoMes = mes;
            prt.PFont(TNR, 8, true);
            prt.L(Meses::nome(texto(l, k.mes).toInt(), true) + QStringLiteral(" / ") + texto(l, k.ano), y, 10);
            y += 4;
        }
        prt.PFont(TNR, 8);
        const auto par = [](const Money &n, const Money &leitura) {
            return u'(' + Formatos::numero(n).texto + QStringLiteral(") ") + Formatos::numero(leitura).texto;
        };
        prt.L(Formatos::data(texto(l, k.data)), y, 10);
        prt.r(x.kmAnterior == Money() ? Formatos::numero(x.anterior) : Formatos::texto(par(x.novoAnterior, x.anterior)), y, 50);
        prt.r(!x.km ? Formatos::texto(QString()) : x.kmAnterior == Money() ? Formatos::numero(x.km) : Formatos::texto(par(x.novo, *x.km)), y, 75);
        if (x.primeiro) {
            for (int c : {90, 110, 130}) prt.r(QStringLiteral("(*)"), y, c);
        } else {
            prt.r(Formatos::numero(x.distancia), y, 90);
            prt.r(quantia(x.quantidade), y, 110);
            prt.r(quantia(mediaDaLinha(x.quantidade, unidades, x.distancia)), y, 130);
        }
        prt.L(celula({}, l[k.observacao]), y, 130, 60);
        y += 4;
    }
    if (naViatura >= 0) totalViatura();
    Impressoes::RodapeListagem(prt, 10, 190);
    return Relatorio::Desenhado::Inteiro;
}

Relatorio::Fim imprimeMeses(QObject &janela, const Descricao &d, const FiltrosHistorico &f, const Campos &k)
{
    return Relatorio::corre<PorMeses>(
        {.titulo = d.titulo, .janela = janela, .orientacao = d.pagina.orientacao, .saltoAntesDoFim = d.pagina.saltoAntesDoFim},
        [&](DbConnection &cn) -> Result<PorMeses> {
            Result<Lidas> lidas = le(cn, d, f);
            if (!lidas) return lidas.error();
            return prepara(std::move(lidas).value(), f, k);
        },
        [&](cPrinter &prt, const PorMeses &m) { return desenhaMeses(prt, d, f, m, k); },
        [](const PorMeses &m) { return m.lidas.linhas.isEmpty(); });
}

} // namespace

const Descricao &abastecimentosMeses()
{
    static const Descricao d = [] {
        const QString t = QStringLiteral("TabViaturasAbastecimentos.");
        Descricao r;
        r.janela = QStringLiteral("frmImpMovAbastecimentosMeses");
        r.titulo = QStringLiteral("Histórico de Abastecimentos por Meses");
        r.consulta.tabela = QStringLiteral("TabViaturasAbastecimentos");
        r.consulta.colunaData = QStringLiteral("Data");
        r.consulta.campos = {{QStringLiteral("Codigo"), QStringLiteral("TabViaturas.Codigo")},
                             {QStringLiteral("Matricula"), QStringLiteral("COALESCE(TabViaturas.Matricula, '')")},
                             {QStringLiteral("Descricao"), QStringLiteral("COALESCE(TabViaturas.Descricao, '')")},
                             {QStringLiteral("UnidadeParaAnalise"), QStringLiteral("TabViaturas.UnidadeParaAnalise")},
                             // The joined vehicle's counting unit: the row the unit's lookup reads, in the run's snapshot.
                             {QStringLiteral("Unidade"), QStringLiteral("COALESCE(TabViaturas.UnidadeContagem, '')")},
                             {QStringLiteral("Data"), t + QStringLiteral("Data")},
                             {QStringLiteral("MES"), QStringLiteral("substring(") + t + QStringLiteral("Data FROM 6 FOR 2)")},
                             {QStringLiteral("ANO"), QStringLiteral("substring(") + t + QStringLiteral("Data FROM 1 FOR 4)")},
                             {QStringLiteral("Quantidade"), t + QStringLiteral("Quantidade"), true},
                             {QStringLiteral("NumKilometros"), t + QStringLiteral("NumKilometros"), true},
                             {QStringLiteral("NumKilometrosAnterior"), t + QStringLiteral("NumKilometrosAnterior"), true},
                             {QStringLiteral("Observacao"), t + QStringLiteral("Observacao")},
                             {QStringLiteral("CombustivelDescricao"), QStringLiteral("Combustiveis.Descricao")}};
        // A fill whose fuel has no row is left out, also as a previous reading; a repeated code counts once.
        r.consulta.juncoes = QStringLiteral(" INNER JOIN LATERAL (SELECT c.Descricao FROM TabCombustiveis c WHERE c.Codigo = "
                                   "TabViaturasAbastecimentos.Combustivel ORDER BY c.NumRegisto LIMIT 1) Combustiveis ON true");
        // One order, no option to choose it.
        Ordem o;
        o.chaves = {QStringLiteral("TabViaturas.Codigo"), QStringLiteral("TabViaturas.Matricula"), t + QStringLiteral("Data")};
        r.ordens = {o};
        r.consulta.colunasFiltro = {{Filtro::Combustivel, t + QStringLiteral("Combustivel")}};
        r.ecra.dicas = {{Filtro::Combustivel, QStringLiteral("De acordo com os respectivos movimentos de Abastecimentos")}};
        // The page-break check box under the dates; the buttons and the window end lower for it.
        r.proprios = {{.tipo = Proprio::Tipo::Marca, .nome = QStringLiteral("chkQuebraPaginaViatura"),
                       .legenda = QStringLiteral("Quebra de Página por Viatura"), .x = 1320, .y = 4440, .largura = 6975, .altura = 255,
                       .depoisDe = Proprio::DepoisDasDatas}};
        r.ecra.topoBotoes = 4800;
        r.ecra.alturaJanela = 5565;
        r.consulta.inicioNoDesenho = true;
        // Its own run: every figure it prints made and checked before the destination question.
        r.impressao = [k = Campos::de(r)](QObject &janela, const Descricao &esta, const FiltrosHistorico &f) {
            return imprimeMeses(janela, esta, f, k);
        };
        return r;
    }();
    return d;
}

} // namespace Historicos
