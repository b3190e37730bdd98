/*
 * Builds and runs the single SELECT behind the map and turns its rows into lines indexed by
 * catalogue position. The select list, the joins and the bound values are put together separately,
 * yet they must agree on the order of the placeholders: those of the select list, then the two
 * fill joins, then the period sums. Amounts travel as text and are parsed into Money; one that
 * does not parse is flagged and reported only when it is asked for. The row order matters as well,
 * since the printout finds its breaks by comparing neighbouring lines.
 */
#include "analyses/MapaConsulta.h"

#include "core/ErrorBox.h"
#include "core/NumerosErro.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/TrabalhoHistorico.h"
#include "analyses/MapaConfiguravel.h"

#include <QSqlQuery>

namespace MapaConf {

namespace {

// Every bound value in statement order: each `?` of a fragment takes the period's start or end.
enum class Limite { Inicio, Fim };
// One select expression for a catalogue key. limites must hold one item for each placeholder in
// sql, in the order they appear, because consulta binds values from it without looking at the
// text.
struct Expressao {
    QString chave;
    QString sql;
    QList<Limite> limites;
};

// A period sum, from its table's grouped join (juncoes).
QString soma(const char *alias, const char *coluna)
{
    // The zero covers vehicles with no movement in the period, for which the left join gives Null.
    // The cast to text lets the decimal value reach Money::parse without passing through a
    // floating-point type.
    return QStringLiteral("COALESCE(%1.%2, 0)::text").arg(QLatin1String(alias), QLatin1String(coluna));
}

// Each movement table summed once over the period, by vehicle: its alias, date column and sums.
struct Somas {
    const char *alias, *tabela, *data;
    QString somas;
};
// The aliases and the names after AS are what expressoes() refers to, so both places change
// together. In the repairs total each part has its own COALESCE because a sum with Null is Null: a
// repair with material 100 and no labour value would otherwise add nothing instead of 100.
const QList<Somas> &somas()
{
    static const QList<Somas> s{
        {"sg", "TabViaturasSeguros", "DataSeguro", QStringLiteral("sum(CustoSeguro) AS v")},
        {"ct", "TabViaturasContratos", "DataEmissao", QStringLiteral("sum(Valor) AS v")},
        {"li", "TabViaturasLicencas", "DataEmissao", QStringLiteral("sum(Valor) AS v")},
        {"ip", "TabViaturasInspeccoes", "Data", QStringLiteral("sum(Valor) AS v")},
        {"ab", "TabViaturasAbastecimentos", "Data", QStringLiteral("sum(Quantidade) AS q, sum(Valor) AS v")},
        {"rp", "TabViaturasReparacoes", "Data",
         QStringLiteral("sum(DespesasMaterial) AS m, sum(DespesasServicos) AS s, "
                        "sum(COALESCE(DespesasMaterial, 0) + COALESCE(DespesasServicos, 0)) AS t")},
    };
    return s;
}

// The list must keep the catalogue's relative order, because consulta walks both in step. It has
// 49 expressions for 51 entries; Despesas_Total and Despesas_TotalG are missing on purpose, as the
// printout computes them.
const QList<Expressao> &expressoes()
{
    static const QList<Expressao> e = [] {
        QList<Expressao> l{
            {QStringLiteral("Codigo"), QStringLiteral("v.Codigo"), {}},
            {QStringLiteral("Descricao"), QStringLiteral("v.Descricao"), {}},
            {QStringLiteral("Matricula"), QStringLiteral("v.Matricula"), {}},
            {QStringLiteral("NumCartaoGalp"), QStringLiteral("COALESCE(v.NumCartaoGalp, '')"), {}},
            {QStringLiteral("NumCartaoRepsol"), QStringLiteral("COALESCE(v.NumCartaoRepsol, '')"), {}},
        };
        // A code, its master's description (empty when missing) and the two joined; the composite
        // is absent with an absent code.
        const char *const mestres[][3] = {{"Marca", "ma", "TabMarcas"},          {"Modelo", "mo", "TabModelos"},
                                          {"Categoria", "ca", "TabCategorias"}};
        // Adds three entries in the order code, description, composite, as the catalogue has them.
        // Code 12 with no master row gives "12", an empty description and "12 - "; with a Null
        // code the concatenation is Null as a whole.
        const auto mestre = [&](const char *codigo, const char *alias) {
            const QString c = QLatin1String(codigo);
            l.append({c, QStringLiteral("v.") + c, {}});
            l.append({c + QStringLiteral("Desc"), QStringLiteral("COALESCE(%1.Descricao, '')").arg(QLatin1String(alias)), {}});
            l.append({c + QStringLiteral("Comp"), QStringLiteral("v.%1 || ' - ' || COALESCE(%2.Descricao, '')").arg(c, QLatin1String(alias)), {}});
        };
        for (const auto &m : mestres) mestre(m[0], m[1]);
        for (const char *c : {"DataMatricula", "NumeroMotor", "NumeroChassis", "PneusFrente", "PneusRetaguarda", "Tara", "PesoBruto",
                              "NumeroPortas", "Cilindrada", "VeiculoUsoPessoal", "VeiculoServicosGerais", "VeiculoRepresentacao"})
            l.append({QLatin1String(c), QStringLiteral("v.") + QLatin1String(c), {}});
        const char *const organizacao[][2] = {
            {"Estabelecimento", "es"}, {"Departamento", "de"}, {"Seccao", "se"}, {"CentroCusto", "cc"}};
        for (const auto &m : organizacao) mestre(m[0], m[1]);
        l.append({QStringLiteral("Seguros_Val"), soma("sg", "v"), {}});
        // The only expression with a bound value of its own. It has no lower bound, so a policy
        // dated before the period is still shown, even where the period's insurance sum is 0.
        l.append({QStringLiteral("Seguros_NumApolice"),
                  QStringLiteral("COALESCE((SELECT NumApolice FROM TabViaturasSeguros m WHERE m.Viatura = v.Codigo AND m.DataSeguro <= ? "
                                 "ORDER BY m.DataSeguro DESC, m.NumRegisto DESC LIMIT 1), '')"),
                  {Limite::Fim}});
        l.append({QStringLiteral("Contratos_Val"), soma("ct", "v"), {}});
        l.append({QStringLiteral("Licencas_Val"), soma("li", "v"), {}});
        l.append({QStringLiteral("Inspeccoes_Val"), soma("ip", "v"), {}});
        l.append({QStringLiteral("Abastecimentos_Quant"), soma("ab", "q"), {}});
        l.append({QStringLiteral("Abastecimentos_Val"), soma("ab", "v"), {}});
        // ri.n tells whether there is a fill up to the start, independently of its reading.
        // Readings of 52000 at the end and 50000 at the start give 2000; with no start fill and a
        // previous reading of 51500 on the end fill, the result is 500. A vehicle without fills
        // gives 0.
        l.append({QStringLiteral("Abastecimentos_NumKm"),
                  QStringLiteral("(CASE WHEN ri.n IS NOT NULL THEN COALESCE(rf.k, 0) - COALESCE(ri.k, 0) "
                                 "ELSE COALESCE(rf.k, 0) - COALESCE(rf.p, 0) END)::text"),
                  {}});
        l.append({QStringLiteral("Reparacoes_Material"), soma("rp", "m"), {}});
        l.append({QStringLiteral("Reparacoes_Servicos"), soma("rp", "s"), {}});
        l.append({QStringLiteral("Reparacoes_Total"), soma("rp", "t"), {}});
        return l;
    }();
    return e;
}

// Left joins keep vehicles that have no matching rows. The placeholders come in a fixed order, end
// then start for the two fills, then start and end for each entry of somas(), and consulta binds
// in that same order.
QString juncoes()
{
    QString j;
    const char *const mestres[][3] = {{"Marca", "ma", "TabMarcas"},
                                      {"Modelo", "mo", "TabModelos"},
                                      {"Categoria", "ca", "TabCategorias"},
                                      {"Estabelecimento", "es", "TabEstabelecimentos"},
                                      {"Departamento", "de", "TabDepartamentos"},
                                      {"Seccao", "se", "TabSeccoes"},
                                      {"CentroCusto", "cc", "TabCentrosCusto"}};
    // DISTINCT ON keeps one row per code, the one with the lowest NumRegisto. A code repeated in a
    // master table would otherwise print its vehicles more than once.
    for (const auto &m : mestres)
        j += QStringLiteral(" LEFT JOIN (SELECT DISTINCT ON (Codigo) Codigo AS c, Descricao FROM %1 ORDER BY Codigo, NumRegisto) %3 "
                            "ON %3.c = v.%2")
                 .arg(QLatin1String(m[2]), QLatin1String(m[0]), QLatin1String(m[1]));
    // The latest fill up to the end, and up to the start.
    j += QStringLiteral(" LEFT JOIN LATERAL (SELECT NumKilometros AS k, NumKilometrosAnterior AS p FROM TabViaturasAbastecimentos "
                        "WHERE Viatura = v.Codigo AND Data <= ? ORDER BY Data DESC, NumRegisto DESC LIMIT 1) rf ON true"
                        " LEFT JOIN LATERAL (SELECT NumRegisto AS n, NumKilometros AS k FROM TabViaturasAbastecimentos "
                        "WHERE Viatura = v.Codigo AND Data <= ? ORDER BY Data DESC, NumRegisto DESC LIMIT 1) ri ON true");
    // Each table's period sums in one grouped pass (a start and an end bound each).
    for (const Somas &x : somas())
        j += QStringLiteral(" LEFT JOIN (SELECT Viatura, %1 FROM %2 WHERE %3 >= ? AND %3 <= ? GROUP BY Viatura) %4 ON %4.Viatura = v.Codigo")
                 .arg(x.somas, QLatin1String(x.tabela), QLatin1String(x.data), QLatin1String(x.alias));
    return j;
}

} // namespace

// A Null column, an unknown key and a line with no values all give an empty string; a caller that
// must tell Null apart has to look at textos.
QString LinhaMapa::texto(const QString &chave) const
{
    const std::optional<int> i = indice(chave);
    return i ? textos.value(*i).value_or(QString()) : QString();
}

// Gives zero for a column that is not an amount and also for one out of range. Code that needs to
// notice the latter must call valor instead.
Money LinhaMapa::montante(const QString &chave) const
{
    const std::optional<int> i = indice(chave);
    return i ? montantes.value(*i) : Money();
}

Result<Money> LinhaMapa::valor(const QString &chave, const QString &oQue) const
{
    const std::optional<int> i = indice(chave);
    // The flag is tested first because the stored Money of such a column is still zero and would
    // pass for a real amount. The error carries the text as the server sent it.
    if (i && foraDoIntervalo.value(*i)) return ErrorBox::foraDoIntervalo(textos.value(*i).value_or(QString()), oQue);
    return montante(chave);
}

Result<QList<LinhaMapa>> consulta(DbConnection &cn, const Pedido &p)
{
    // The select list follows the catalogue: one expression per entry, the two printout-computed ones Null.
    QList<Execucao::ColunaLista> colunas;
    Execucao::Origem o;
    const QList<Expressao> &e = expressoes();
    int k = 0;
    for (const Entrada &c : catalogo()) {
        // k advances only on a match, so an entry without an expression gets a Null column and the
        // walk goes on. The select list thus keeps one column per entry, which the reading below
        // relies on.
        if (k < e.size() && c.chave == e[k].chave) {
            colunas.append(Execucao::ColunaLista(c.chave, e[k].sql));
            for (Limite l : e[k].limites) o.valores << (l == Limite::Inicio ? p.inicio : p.fim);
            ++k;
        } else {
            colunas.append(Execucao::ColunaLista(c.chave, QStringLiteral("NULL::text")));
        }
    }
    // An expression out of catalogue order would stop k there and turn the entries after it into
    // Null. The check makes that an error instead of a map with empty columns.
    if (k != e.size()) return Error(ErrorBox::ArgumentoInvalido, QStringLiteral("Catálogo do mapa incoerente"));
    o.valores << p.fim << p.inicio; // the two fill joins
    // With six sums this adds 12 values to the two for the fills and the one for the policy, 15 in
    // all ahead of the filters.
    for (qsizetype i = 0; i < somas().size(); ++i) o.valores << p.inicio << p.fim;
    const Result<QList<Execucao::Condicao>> condicoes = TrabalhoHistorico::condicoes(p.selecao);
    if (!condicoes) return condicoes.error();
    o.de = QStringLiteral("TabViaturas v") + juncoes();
    o.onde = *condicoes;
    // The breaks come before the code so that vehicles of one group are neighbours; the printout
    // starts a group whenever the key changes and would otherwise split it.
    QString ordem;
    if (p.quebraEstabelecimento) ordem += QStringLiteral("v.Estabelecimento, ");
    if (p.quebraDepartamento) ordem += QStringLiteral("v.Departamento, ");
    if (p.quebraSeccao) ordem += QStringLiteral("v.Seccao, ");
    if (p.quebraCategoria) ordem += QStringLiteral("v.Categoria, ");
    o.depois = QStringLiteral(" ORDER BY %1v.Codigo, v.NumRegisto").arg(ordem);
    QList<bool> montante;
    for (const Entrada &c : catalogo()) montante << camposValor().contains(c.chave);
    return Execucao::lista<LinhaMapa>(cn, colunas, o, [&](const ::Linha &lida) -> Result<LinhaMapa> {
        LinhaMapa l;
        // Each pass appends to all three lists, amount or not, which keeps them the same length
        // and aligned with the catalogue.
        for (int i = 0; i < colunas.size(); ++i) {
            const QVariant &v = lida.valores()[i].second;
            l.textos << (v.isNull() ? std::nullopt : std::optional<QString>(v.toString()));
            Money m;
            bool fora = false;
            if (montante[i] && !v.isNull()) {
                // A sum past the range is told by the printout, which knows the column's caption.
                const std::optional<Money> lido = Money::parse(v.toString());
                if (lido) m = *lido;
                else fora = true;
            }
            l.montantes << m;
            l.foraDoIntervalo << fora;
        }
        return l;
    });
}

} // namespace MapaConf
