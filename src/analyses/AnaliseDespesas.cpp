/*
 * Refills the user's work rows for one vehicle and month, reads them back as expense lines and
 * prints them with their total. le does the refill and the read on one connection inside one
 * transaction; prepara sums the lines into a Listagem, which only points at the Despesas, so these
 * must outlive it; desenha draws from that Listagem. Both the sum and the printed rows pass
 * through comoMostrado, which is why the printed column adds up to the printed TOTAL.
 */
#include "analyses/AnaliseDespesas.h"

#include "core/Arredondamento.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/NumerosErro.h"
#include "core/Textos.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"
#include "db/Transacao.h"
#include "print/Impressoes.h"
#include "analyses/Cabecalho.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"
#include "reports/Totais.h"
#include "vehicle/Auto.h"


namespace AnaliseDespesas {

Mes limites(const QString &ano, const QString &mes)
{
    // Year "2024" and month "3" give "2024-03-01" and "2024-03-31"; the zero in front of the month
    // keeps the texts comparable with stored dates.
    const QString base = ano + u'-' + Textos::zerar(mes, 2) + u'-';
    return {base + QStringLiteral("01"), base + QStringLiteral("31")};
}

Result<Despesas> le(DbConnection &cn, const QString &codigo, const QString &ano, const QString &mes)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    // Has to come before the first query: PostgreSQL refuses to turn a read-only transaction into
    // a read-write one once a query has run in it.
    if (Status s = Execucao::executa(cn, QStringLiteral("SET TRANSACTION READ WRITE")); !s) return s.error();
    Despesas d;
    const Result<std::optional<std::pair<QString, QString>>> v = Execucao::primeiro<std::pair<QString, QString>>(
        cn, QStringLiteral("SELECT Descricao, Matricula FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"), {codigo},
        [](const Execucao::Registo &r) {
            return std::pair{r.value(QStringLiteral("Descricao")).toString(), r.value(QStringLiteral("Matricula")).toString()};
        });
    if (!v) return v.error();
    // A code without a vehicle is no error at this point: description and plate stay empty and the
    // caption ends in "()".
    const auto [descricao, matricula] = v->value_or(std::pair<QString, QString>());
    d.legenda = QStringLiteral("Despesas da Viatura ") + descricao + QStringLiteral(" (") + matricula + u')';
    d.matricula = matricula;
    const Mes m = limites(ano, mes);
    // Passing &cn keeps the refill in this transaction, so the read below sees the new rows before
    // they are committed.
    if (Status s = Auto.PreparaTransa({{QStringLiteral("Codigo"), codigo}}, m.primeiro, m.ultimo, &cn); !s) return s.error();
    // The vehicle must still be there; EXISTS rather than a join, so a code entered twice in
    // TabViaturas does not list its lines twice.
    Result<QList<Linha>> linhas = Execucao::lista<Linha>(
        cn, QStringLiteral("TransaViaturas"),
        {QStringLiteral("Data"), QStringLiteral("Descricao"), QStringLiteral("Fornecedor"), {QStringLiteral("Texto"), QStringLiteral("t.Valor::text")}},
        QStringLiteral(" t WHERE t.Utilizador = ? AND EXISTS (SELECT 1 FROM TabViaturas v WHERE v.Codigo = t.Viatura) "
                       "ORDER BY t.Data, t.NumRegisto"),
        {MainMod::Utilizador}, [&matricula](const ::Linha &l) -> Result<Linha> {
            // The amount is fetched as text so that one too large for Money can still be quoted in
            // the error. A NULL amount is let through and counts as zero.
            const QVariant texto = l.valor(QStringLiteral("Texto"));
            const std::optional<Money> valor = Money::fromSql(texto);
            // Past the amount's range: named by the column's caption, the line's date and the plate.
            if (!valor && !texto.isNull())
                return ErrorBox::foraDoIntervalo(texto.toString(), QStringLiteral("O valor de «Custos» de %1 da viatura %2")
                                                                       .arg(Formatos::data(l.texto(QStringLiteral("Data"))).texto, matricula));
            return Linha{l.texto(QStringLiteral("Data")), l.texto(QStringLiteral("Descricao")), l.texto(QStringLiteral("Fornecedor")),
                         valor.value_or(Money())};
        });
    if (!linhas) return linhas.error();
    d.linhas = std::move(linhas).value();
    if (Status s = t.commit(); !s) return s.error();
    return d;
}

Money comoMostrado(Money valor)
{
    using namespace Arredondamento;
    // The rounding step follows CasasDec: with two decimals 2.345 becomes 2.35 and -2.345 becomes
    // -2.35.
    return Money::fromRaw(verifica(metadeLongeDeZero(valor.raw(), unidade(int(MainMod::CasasDec)))));
}

double cabecalho(cPrinter &prt, const QString &legenda)
{
    return Analises::cabecalhoColunas(prt, legenda,
                                      {{QStringLiteral("Data"), 10}, {QStringLiteral("Descrição"), 25}, {QStringLiteral("Entidade"), 120}},
                                      QStringLiteral("Custos"));
}

Result<Listagem> prepara(const Despesas &d)
{
    // Under the column's heading, the vehicle by its plate.
    Relatorio::Totais t;
    const Relatorio::Grupo viatura = Relatorio::Grupo::viatura(d.matricula);
    const QString custos = QStringLiteral("Custos");
    // Adds the rounded amounts, not the exact ones: two lines of 1.005 at two decimals show 1.01
    // each and give 2.02, where rounding the exact sum would print 2.01.
    for (const Linha &l : d.linhas) t.soma(viatura, custos, comoMostrado(l.valor));
    if (Status s = t.estado(); !s) return s.error();
    // A month without lines has no sum in t, and ouZero turns that into a total of zero.
    return Listagem{&d, t.ouZero(viatura, custos)};
}

Relatorio::Desenhado desenha(cPrinter &prt, const Listagem &listagem)
{
    const Despesas &d = *listagem.despesas;
    double y = cabecalho(prt, d.legenda);
    prt.PFont(QStringLiteral("Times New Roman"), 8);
    for (const Linha &l : d.linhas) {
        if (!prt.Wait()) return Relatorio::Desenhado::Interrompido;
        // The 25 mm left free also hold the TOTAL line, which is drawn after the loop without a
        // page check of its own.
        if (y > prt.JumpLine() - 25) {
            Impressoes::RodapeListagem(prt, 10, 190);
            prt.PNP();
            y = cabecalho(prt, d.legenda);
            // The page head leaves its own bold font selected, so the row font must be set again
            // after each head.
            prt.PFont(QStringLiteral("Times New Roman"), 8);
        }
        prt.L(Formatos::data(l.data), y, 10);
        prt.L(l.descricao, y, 25, 95);
        prt.L(l.fornecedor, y, 120, 50);
        prt.r(Formatos::montante(comoMostrado(l.valor)), y, 190);
        y += 4;
    }
    prt.PFont(QStringLiteral("Times New Roman"), 8, true);
    prt.L(QStringLiteral("TOTAL"), y, 120, 50);
    prt.r(Formatos::montante(listagem.total, -1, true), y, 190);
    Impressoes::RodapeListagem(prt, 10, 190);
    return Relatorio::Desenhado::Inteiro;
}

} // namespace AnaliseDespesas
