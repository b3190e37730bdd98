/*
 * Supplies the building blocks the sections are declared with: functions that yield a label or a
 * value at printing time, and descriptions of queries. The text functions run later, once for a
 * given row and vehicle, so they carry copies of what they were made with. The query helpers only
 * compose SQL text and run nothing. Fields and joins are made apart and meet through table
 * aliases, which both sides have to spell alike.
 */
#include "vehiclesheet/Campos.h"

#include "vehiclesheet/Folha.h"

namespace FichasViaturas::Campos {

// The text is captured by value, because the returned function outlives this call and a reference
// would dangle.
TextoDe fixo(const QString &texto)
{
    return [texto](const Linha &, const Viatura &) { return texto; };
}

TextoDe valor(const QString &campo, Tipo tipo, const QString &prefixo)
{
    return [=](const Linha &l, const Viatura &) {
        const QVariant v = l[campo];
        // A text keeps its line breaks: an itemised paragraph prints them, a one-line row drops them.
        if (tipo == Tipo::Texto) return prefixo + v.toString();
        // Other types go through the table cells' own formatting, with a column that has only its
        // type set, so a date or amount reads the same in a record as in a table.
        return prefixo + Folha::celula({.tipo = tipo}, v).texto;
    };
}

Campo campo(const QString &rotulo, const QString &nome, Tipo tipo, const QString &modoDiscriminado)
{
    return {.rotulo = fixo(rotulo), .valor = valor(nome, tipo), .modoDiscriminado = modoDiscriminado};
}

int ordinal(const QVariant &posicao)
{
    const QString t = posicao.toString().trimmed();
    // Counts the leading ASCII digits: "12A" gives 2 digits and so 12, while a sign or a letter in
    // front gives none and so 0.
    qsizetype n = 0;
    while (n < t.size() && t[n].isDigit() && t[n].unicode() < 128) ++n;
    bool ok = false;
    const int v = t.left(n).toInt(&ok);
    // The conversion fails for no digits and also for a number too large for an int; both give 0.
    return ok ? v : 0;
}

// Alias "a" and column "Data" give the field Data read from "a.Data". The names go into the SQL as
// they are, so they have to be valid column names; the order given is kept.
QList<Historico::Campo> daTabela(const QString &alias, const QStringList &colunas, const QStringList &montantes)
{
    QList<Historico::Campo> c;
    for (const QString &k : colunas) c.append({k, alias + u'.' + k, montantes.contains(k)});
    return c;
}

// In the vehicles' own table the vehicle is found by Codigo, and a single row is enough.
Historico::Leitura doRegisto(const QList<Historico::Campo> &campos, const QString &juncoes)
{
    return {.tabela = QStringLiteral("TabViaturas"), .alias = QStringLiteral("v"), .campos = campos, .juncoes = juncoes,
            .colunaViatura = QStringLiteral("Codigo"), .limite = 1};
}

Historico::Campo descricao(const QString &nome, const QString &alias)
{
    return {nome, QStringLiteral("COALESCE(%1.Descricao, '')").arg(alias)};
}

} // namespace FichasViaturas::Campos

#include "reports/Historico.h"

namespace FichasViaturas::Campos {

// The alias comes from the place in the list, from "m0" on, so `juncoesDe` needs the same list in
// the same order.
QList<Historico::Campo> camposDe(const QList<Mestre> &mestres)
{
    QList<Historico::Campo> c;
    for (int i = 0; i < mestres.size(); ++i) c << descricao(mestres[i].nome, QStringLiteral("m%1").arg(i));
    return c;
}

QString juncoesDe(const QList<Mestre> &mestres)
{
    QString s;
    for (int i = 0; i < mestres.size(); ++i)
        s += Historico::juncaoPrimeira(mestres[i].tabela, QStringLiteral("m%1").arg(i), QStringLiteral("v.") + mestres[i].coluna);
    return s;
}

} // namespace FichasViaturas::Campos

#include "vehicle/DadosListasViatura.h"

namespace FichasViaturas::Campos {

Historico::Leitura daLista(const DadosListasViatura::Lista &l)
{
    Historico::Leitura r{.tabela = l.tabela, .alias = QStringLiteral("t")};
    // A list without an order column still has the field Ordem, as a literal NULL, so readers of
    // the row find the name and `ordinal` gives 0.
    const QString ordem = l.colunaOrdem.isEmpty() ? QStringLiteral("NULL") : r.coluna(l.colunaOrdem);
    r.campos = {{QStringLiteral("Ordem"), ordem}, descricao(QStringLiteral("Descricao"), QStringLiteral("m"))};
    if (l.comResponsavel) r.campos += daTabela(r.alias, {QStringLiteral("ConsideradoResponsavel")});
    r.juncoes = Historico::juncaoPrimeira(l.mestre, QStringLiteral("m"), r.coluna(l.coluna));
    // Set only for a real column; otherwise the query's own `ordem` is left as it was.
    if (!l.colunaOrdem.isEmpty()) r.ordem = {ordem};
    return r;
}

Historico::Leitura dasPecas()
{
    return {.tabela = QStringLiteral("TabViaturasPecas"), .alias = QStringLiteral("t"),
            .campos = {descricao(QStringLiteral("Descricao"), QStringLiteral("m"))},
            .juncoes = Historico::juncaoPrimeira(QStringLiteral("TabPecas"), QStringLiteral("m"), QStringLiteral("t.Peca")),
            .ordem = {QStringLiteral("t.Peca")}};
}

} // namespace FichasViaturas::Campos
