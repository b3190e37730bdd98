#include "analyses/AnaliseGlobal.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"
#include "print/Impressoes.h"
#include "analyses/Cabecalho.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"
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
    for (const QString &codigo : codigos) {
        // The counting unit, and the plate that names the vehicle to the user.
        const Result<std::optional<std::pair<QString, QString>>> viatura = Execucao::primeiro<std::pair<QString, QString>>(
            cn, QStringLiteral("SELECT UnidadeContagem, Matricula FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"), {codigo},
            [](const Execucao::Registo &r) {
                return std::pair{r.value(QStringLiteral("UnidadeContagem")).toString(), r.value(QStringLiteral("Matricula")).toString()};
            });
        if (!viatura) return viatura.error();
        if (!*viatura) continue;
        f.unidade = (*viatura)->first;
        const Result<Money> leitura = Auto.Ultimo_Registo_KM_cur(codigo, {}, false, &cn);
        if (!leitura) return leitura.error();
        const Result<qint32> inicial = Auto.Km_Inicial_Aquisicao_lng(codigo, &cn);
        if (!inicial) return inicial.error();
        // Without a reading nothing was run: its acquisition units are no negative distance.
        const QString daViatura = QStringLiteral(" da viatura ") + (*viatura)->second;
        if (*leitura != Money()) {
            const Result<Money> d = ErrorBox::cabe(Money::soma(f.distancia, Money::diferenca(*leitura, Money::fromInt(*inicial))),
                                                   QStringLiteral("A distância percorrida somada até") + daViatura);
            if (!d) return d.error();
            f.distancia = *d;
        }
        const Result<QString> primeira = Auto.Primeira_PData_Movimento_str(codigo, &cn);
        if (!primeira) return primeira.error();
        if (!primeira->isEmpty() && (f.primeira.isEmpty() || *primeira < f.primeira)) f.primeira = *primeira;
        const Result<QString> ultima = Auto.Ultima_PData_Movimento_str(codigo, &cn);
        if (!ultima) return ultima.error();
        if (!ultima->isEmpty() && (f.ultima.isEmpty() || *ultima > f.ultima)) f.ultima = *ultima;
        const Result<Money> custo = Auto.Custos_Totais_cur(codigo, {}, {}, &cn);
        if (!custo) return custo.error();
        const Result<Money> c = ErrorBox::cabe(Money::soma(f.custo, *custo), QStringLiteral("O custo total somado até") + daViatura);
        if (!c) return c.error();
        f.custo = *c;
    }
    return f;
}

Tempos tempos(const QString &primeira, const QString &ultima)
{
    const QDate f = QDate::fromString(primeira, QStringLiteral("yyyy-MM-dd"));
    const QDate l = QDate::fromString(ultima, QStringLiteral("yyyy-MM-dd"));
    if (!f.isValid() || !l.isValid()) return {};
    Tempos t;
    t.meses = qint64(l.year() - f.year()) * 12 + (l.month() - f.month()) + 1;
    t.anos = t.meses >= 0 ? t.meses / 12 : -((-t.meses + 11) / 12);
    const qint64 dias = f.daysTo(l);
    t.semanas = (dias >= 0 ? dias / 7 : -((-dias + 6) / 7)) + 1;
    t.dias = dias + 1;
    return t;
}

::Impressao::TextoValor Resultado::texto() const { return valor ? Formatos::montante(*valor, decimais) : ::Impressao::TextoValor(); }

namespace {

// A floating-point quotient kept to four decimals; none for a divisor of 0.
std::optional<Money> quociente(Money a, Money b, double factor = 1)
{
    if (b == Money()) return std::nullopt;
    return Money::fromDouble(a.toDouble() / b.toDouble() * factor);
}

} // namespace

Resultados resultados(const Figuras &f)
{
    Resultados r;
    if (f.distancia <= Money()) return r;
    const Tempos t = tempos(f.primeira, f.ultima);
    const Money y = Money::fromInt(t.anos), m = Money::fromInt(t.meses), w = Money::fromInt(t.semanas),
                d = Money::fromInt(t.dias);
    r.tempos = {{QStringLiteral("Anos Decorridos"), y, 0},
                {QStringLiteral("Meses Decorridos"), m, 0},
                {QStringLiteral("Semanas Decorridas"), w, 0},
                {QStringLiteral("Dias Decorridos"), d, 0}};
    const QString &u = f.unidade;
    const Money km = f.distancia;
    r.unidades = {{u + QStringLiteral(" de Rodagem"), km, 1},
                  {u + QStringLiteral(" por Ano"), quociente(km, y), 1},
                  {u + QStringLiteral(" por Mês"), quociente(km, m), 1},
                  {u + QStringLiteral(" por Semana"), quociente(km, w), 1},
                  {u + QStringLiteral(" por Dia"), quociente(km, d), 1}};
    const Money c = f.custo;
    r.custos = {{QStringLiteral("Custo Total"), c, -1},
                {QStringLiteral("Custo por Ano"), quociente(c, y), -1},
                {QStringLiteral("Custo por Mês"), quociente(c, m), -1},
                {QStringLiteral("Custo por Semana"), quociente(c, w), -1},
                {QStringLiteral("Custo por Dia"), quociente(c, d), -1},
                {QStringLiteral("Custo por ") + u, quociente(c, km), -1},
                {QStringLiteral("Custo a Cada 100 ") + u, quociente(c, km, 100), -1},
                {QStringLiteral("Custo a Cada 1000 ") + u, quociente(c, km, 1000), -1}};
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
    double r = y;
    prt.PFont(tnr, 8);
    for (const auto &[codigo, viatura] : i.viaturas) {
        if (!prt.Wait()) return false;
        if (y >= prt.JumpLine() - 6) {
            prt.PFont(tnr, 8, true);
            prt.L(QStringLiteral("Continua ..."), y + 1, 10);
            prt.PFont(tnr, 8);
            Impressoes::RodapeListagem(prt, 10, 190);
            prt.PNP();
            y = r = cabecalho(prt, i.legenda);
            prt.PFont(tnr, 8);
        }
        prt.L(codigo, y, 10);
        prt.L(viatura, y, 27, 93);
        y += 4;
    }
    prt.PFont(tnr, 8, true);
    const QList<Resultado> *blocos[] = {&i.resultados.tempos, &i.resultados.unidades, &i.resultados.custos};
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
