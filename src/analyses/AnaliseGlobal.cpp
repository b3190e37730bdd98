/*
 * Turns a set of vehicle codes into fleet figures, derives elapsed times and averages from them,
 * and prints these beside the list of vehicles. Figures flow one way: calcula fills Figuras,
 * resultados turns them into three row lists with tempos supplying the time divisors, and desenha
 * draws those lists from an Impressao. The database is read only in viaturas and calcula, on the
 * connection passed in. The first failure ends calcula or resultados with its error, so a caller
 * gets either complete figures or none.
 */
#include "analyses/AnaliseGlobal.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"
#include "print/Impressoes.h"
#include "analyses/Cabecalho.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"
#include "reports/Totais.h"
#include "vehicle/DadosAuto.h"
#include "core/ErrorBox.h"
#include "vehicle/Auto.h"

#include <QDate>
#include <cmath>

namespace AnaliseGlobal {

Result<QList<std::pair<QString, QString>>> viaturas(DbConnection &cn)
{
    return Execucao::lista<std::pair<QString, QString>>(
        cn, QStringLiteral("TabViaturas"), {QStringLiteral("Codigo"), QStringLiteral("Matricula"), QStringLiteral("Descricao")},
        QStringLiteral(" ORDER BY Codigo, NumRegisto"), {}, [](const Linha &l) {
            return std::pair{l.texto(QStringLiteral("Codigo")),
                             l.texto(QStringLiteral("Matricula")) + QStringLiteral(" - ") + l.texto(QStringLiteral("Descricao"))};
        });
}

Result<Figuras> calcula(DbConnection &cn, const QStringList &codigos)
{
    Figuras f;
    // The fleet's sums under the captions the results give them; the vehicle at which one fails
    // is named by its plate.
    Relatorio::Totais t;
    const QString custoTotal = QStringLiteral("Custo Total");
    // The plate serves the error message only. The cost sum is fed under this group for each
    // vehicle and read back at the end under Grupo::geral(), so both have to mean the same overall
    // sum.
    const auto ate = [](const QString &matricula) { return Relatorio::Grupo{QString(), QStringLiteral(" até à viatura ") + matricula, true}; };
    for (const QString &codigo : codigos) {
        // The counting unit, and the plate that names the vehicle to the user.
        const Result<std::optional<std::pair<QString, QString>>> viatura = Execucao::primeiro<std::pair<QString, QString>>(
            cn, QStringLiteral("SELECT UnidadeContagem, Matricula FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"), {codigo},
            [](const Execucao::Registo &r) {
                return std::pair{r.value(QStringLiteral("UnidadeContagem")).toString(), r.value(QStringLiteral("Matricula")).toString()};
            });
        if (!viatura) return viatura.error();
        // Skipped before unidade is set, so a missing last code leaves the unit of the vehicle
        // before it.
        if (!*viatura) continue;
        f.unidade = (*viatura)->first;
        const QString &matricula = (*viatura)->second;
        const Result<Money> leitura = Auto.Ultimo_Registo_KM_cur(codigo, {}, false, &cn);
        if (!leitura) return leitura.error();
        const Result<qint32> inicial = Auto.Km_Inicial_Aquisicao_lng(codigo, &cn);
        if (!inicial) return inicial.error();
        // Without a reading nothing was run: its acquisition units are no negative distance.
        if (*leitura != Money()) {
            const QString rodagem = f.unidade + QStringLiteral(" de Rodagem");
            // A reading of 52000 with 50000 at acquisition adds 2000. The caption contains the
            // vehicle's unit and may change from one vehicle to the next, so the running distance
            // lives in f.distancia and is put under the current caption with define; a plain sum
            // per caption would start again with each new unit.
            t.define(ate(matricula), rodagem, Money::soma(f.distancia, Money::diferenca(*leitura, Money::fromInt(*inicial))));
            if (Status e = t.estado(); !e) return e.error();
            // Dereferenced only after the status check above, which has already returned if the
            // new distance could not be held.
            f.distancia = *t.total(ate(matricula), rodagem);
        }
        const Result<QString> primeira = Auto.Primeira_PData_Movimento_str(codigo, &cn);
        if (!primeira) return primeira.error();
        // "yyyy-mm-dd" texts sort like the dates they stand for. An empty text sorts before every
        // date, so it has to be excluded on both sides or it would win as the earliest.
        if (!primeira->isEmpty() && (f.primeira.isEmpty() || *primeira < f.primeira)) f.primeira = *primeira;
        const Result<QString> ultima = Auto.Ultima_PData_Movimento_str(codigo, &cn);
        if (!ultima) return ultima.error();
        if (!ultima->isEmpty() && (f.ultima.isEmpty() || *ultima > f.ultima)) f.ultima = *ultima;
        // The vehicle's own costs, named by its plate.
        const Result<Money> custo = DadosAuto::custosTotais(cn, codigo, {}, matricula);
        if (!custo) return custo.error();
        t.soma(ate(matricula), custoTotal, *custo);
        if (Status e = t.estado(); !e) return e.error();
    }
    // Without any vehicle found there is no sum, and the cost is zero.
    f.custo = t.ouZero(Relatorio::Grupo::geral(), custoTotal);
    return f;
}

Tempos tempos(const QString &primeira, const QString &ultima)
{
    const QDate f = QDate::fromString(primeira, QStringLiteral("yyyy-MM-dd"));
    const QDate l = QDate::fromString(ultima, QStringLiteral("yyyy-MM-dd"));
    // The zeros returned here later act as divisors of 0, so the averages over time get no value.
    if (!f.isValid() || !l.isValid()) return {};
    Tempos t;
    // Only year and month count, not the day: 2023-11-20 to 2024-02-03 gives 12 - 9 + 1 = 4
    // months.
    t.meses = qint64(l.year() - f.year()) * 12 + (l.month() - f.month()) + 1;
    // Rounds down for negative spans too, where C++ division would cut towards zero: -1 month
    // gives -1 year and -13 give -2. From 0 to 11 months the result is 0 years.
    t.anos = t.meses >= 0 ? t.meses / 12 : -((-t.meses + 11) / 12);
    const qint64 dias = f.daysTo(l);
    // The same rounding down, then plus one: 75 days apart is 10 whole weeks and gives 11, while
    // -1 day gives -1 + 1 = 0.
    t.semanas = (dias >= 0 ? dias / 7 : -((-dias + 6) / 7)) + 1;
    // Two equal dates count as one day.
    t.dias = dias + 1;
    return t;
}

::Impressao::TextoValor Resultado::texto() const { return valor ? Formatos::montante(*valor, decimais) : ::Impressao::TextoValor(); }

namespace {

// A floating-point quotient kept to four decimals; none for a divisor of 0. At the range's ends a
// double cannot hold what an amount holds (the maximum over one month is past it as a double): the
// exact quotient stands in there, and one no amount holds is the error, named by its caption.
Result<std::optional<Money>> quociente(const QString &rotulo, Money a, Money b, int factor = 1)
{
    if (b == Money()) return std::optional<Money>();
    // The factor is applied before the value is cut to four decimals: a cost of 1 over 3 units
    // times 1000 gives 333.3333, whereas scaling the already cut 0.3333 would give 333.3.
    if (const std::optional<Money> q = Money::fromDouble(a.toDouble() / b.toDouble() * factor)) return q;
    const Result<Money> exacto = ErrorBox::cabe(Money::produto(Money::quociente(a, b), Money::fromInt(factor)), Relatorio::nomeDoValor(rotulo, {}));
    if (!exacto) return exacto.error();
    return std::optional<Money>(*exacto);
}

} // namespace

Result<Resultados> resultados(const Figuras &f)
{
    Resultados r;
    // Also guarantees that the distance is above 0 where it serves as a divisor further down.
    if (f.distancia <= Money()) return r;
    const Tempos t = tempos(f.primeira, f.ultima);
    const Money y = Money::fromInt(t.anos), m = Money::fromInt(t.meses), w = Money::fromInt(t.semanas),
                d = Money::fromInt(t.dias);
    r.tempos = {{QStringLiteral("Anos Decorridos"), y, 0},
                {QStringLiteral("Meses Decorridos"), m, 0},
                {QStringLiteral("Semanas Decorridas"), w, 0},
                {QStringLiteral("Dias Decorridos"), d, 0}};
    const QString &u = f.unidade;
    const Money km = f.distancia, c = f.custo;
    // Each entry refers to a list inside r, so the loop below appends straight to the result. A
    // span under twelve months has 0 years; its "por Ano" rows still appear, but without a value.
    const struct {
        QList<Resultado> &lista;
        QString rotulo;
        Money valor, divisor;
        int factor, decimais;
    } quocientes[] = {
        {r.unidades, u + QStringLiteral(" por Ano"), km, y, 1, 1},
        {r.unidades, u + QStringLiteral(" por Mês"), km, m, 1, 1},
        {r.unidades, u + QStringLiteral(" por Semana"), km, w, 1, 1},
        {r.unidades, u + QStringLiteral(" por Dia"), km, d, 1, 1},
        {r.custos, QStringLiteral("Custo por Ano"), c, y, 1, -1},
        {r.custos, QStringLiteral("Custo por Mês"), c, m, 1, -1},
        {r.custos, QStringLiteral("Custo por Semana"), c, w, 1, -1},
        {r.custos, QStringLiteral("Custo por Dia"), c, d, 1, -1},
        {r.custos, QStringLiteral("Custo por ") + u, c, km, 1, -1},
        {r.custos, QStringLiteral("Custo a Cada 100 ") + u, c, km, 100, -1},
        {r.custos, QStringLiteral("Custo a Cada 1000 ") + u, c, km, 1000, -1},
    };
    // These assignments replace the whole list, so they must run before the loop appends the
    // averages; they also put the total on top of each block.
    r.unidades = {{u + QStringLiteral(" de Rodagem"), km, 1}};
    r.custos = {{QStringLiteral("Custo Total"), c, -1}};
    for (const auto &q : quocientes) {
        const Result<std::optional<Money>> v = quociente(q.rotulo, q.valor, q.divisor, q.factor);
        if (!v) return v.error();
        q.lista.append({q.rotulo, *v, q.decimais});
    }
    return r;
}

double cabecalho(cPrinter &prt, const QString &legenda)
{
    return Analises::cabecalhoColunas(
        prt, legenda,
        {{QStringLiteral("Código"), 10}, {QStringLiteral("Matrícula / Descrição"), 27}, {QStringLiteral("Análises"), 120}},
        QStringLiteral("Valores"));
}

bool desenha(cPrinter &prt, const Impressao &i)
{
    const QString tnr = QStringLiteral("Times New Roman");
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    double y = cabecalho(prt, i.legenda);
    // Two separate heights: y runs down the vehicle list, r down the results column, and both
    // start at the first row line.
    double r = y;
    prt.PFont(tnr, 8);
    for (const auto &[codigo, viatura] : i.viaturas) {
        if (!prt.Wait()) return false;
        // The 6 mm kept free hold "Continua ...": with the page-break line at 270, a row due at
        // 264 moves to the next page and the notice stands at 265.
        if (y >= prt.JumpLine() - 6) {
            prt.PFont(tnr, 8, true);
            prt.L(QStringLiteral("Continua ..."), y + 1, 10);
            prt.PFont(tnr, 8);
            Impressoes::RodapeListagem(prt, 10, 190);
            prt.PNP();
            // r restarts together with y; otherwise the results would begin at a height measured
            // on an earlier page.
            y = r = cabecalho(prt, i.legenda);
            prt.PFont(tnr, 8);
        }
        prt.L(codigo, y, 10);
        // The width of 93 from column 27 ends at 120, where the results column begins.
        prt.L(viatura, y, 27, 93);
        y += 4;
    }
    prt.PFont(tnr, 8, true);
    const QList<Resultado> *blocos[] = {&i.resultados.tempos, &i.resultados.unidades, &i.resultados.custos};
    // No page check is needed for the lists resultados builds: at most 17 rows and three gaps of 4
    // mm, 80 mm from the first row line.
    for (const QList<Resultado> *bloco : blocos) {
        if (bloco->isEmpty()) continue;
        for (const Resultado &l : *bloco) {
            prt.L(l.rotulo, r, 120);
            prt.r(l.texto(), r, 190);
            r += 4;
        }
        r += 4;
    }
    Impressoes::RodapeListagem(prt, 10, 190);
    return true;
}

} // namespace AnaliseGlobal
