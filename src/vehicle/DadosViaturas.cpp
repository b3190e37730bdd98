/*
 * Holds the database work for vehicles: loading, cascade delete, header save, chart figures and
 * events. History rows point to a vehicle by its code while the record itself is addressed by
 * NumRegisto, so a delete first loads the row to learn its code. The delete and header save each
 * come in two forms: eliminaComHistorico and grava work inside a transaction the caller already
 * holds, while eliminaVarias and gravaCabecalho open and commit their own. The charts query the
 * database first and then fill a grid whose labels and values must stay the same length.
 */
#include "vehicle/DadosViaturas.h"

#include "core/ErrorBox.h"
#include "db/AuditLog.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Linha.h"
#include "db/Registos.h"
#include "db/Transacao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"
#include "vehicle/Auto.h"

#include <QSqlQuery>
#include <QVariant>

namespace DadosViaturas {

namespace {

// Null and empty text both come back as an empty string, so callers cannot tell them apart.
QString texto(const Execucao::Registo &r, const QString &coluna)
{
    const QVariant v = r.value(coluna);
    return v.isNull() ? QString() : v.toString();
}

// 23505 is PostgreSQL's code for a unique violation. The test relies on the error text starting
// with that code in square brackets.
bool violaUnico(const Error &e) { return e.text.startsWith(QLatin1String("[23505]")); }

} // namespace

// The values are 0xBBGGRR: 255 is 0x0000FF (red), 16711680 is 0xFF0000 (blue) and 65280 is
// 0x00FF00 (green).
std::optional<qint32> corDoEstado(const QString &tipoAbate)
{
    if (tipoAbate == QLatin1String("B")) return 255;
    if (tipoAbate == QLatin1String("L")) return 16711680;
    if (tipoAbate == QLatin1String("T")) return 65280;
    return std::nullopt;
}

QString Viatura::textoLog() const { return codigo + QStringLiteral(" - ") + descricao + QStringLiteral(" (") + matricula + u')'; }

namespace {

// Takes the prepared-statement holder rather than the connection, so elimina can reuse it across a
// run of vehicles; the public overload makes one for a single call.
Result<std::optional<Viatura>> carrega(Execucao::Preparadas &p, qint64 numRegisto, bool bloqueia)
{
    QString sql = QStringLiteral("SELECT NumRegisto, Codigo, Descricao, Matricula, TipoAbate, UnidadeParaAnalise "
                                 "FROM TabViaturas WHERE NumRegisto = ?");
    // The row lock lasts until the surrounding transaction ends, so it protects later statements
    // only when the caller has one open.
    if (bloqueia) sql += QStringLiteral(" FOR UPDATE");
    return Execucao::primeiro<Viatura>(p, sql, {numRegisto}, [](const Execucao::Registo &r) {
        Viatura v;
        v.numRegisto = r.value(QStringLiteral("NumRegisto")).toLongLong();
        v.codigo = texto(r, QStringLiteral("Codigo"));
        v.descricao = texto(r, QStringLiteral("Descricao"));
        v.matricula = texto(r, QStringLiteral("Matricula"));
        v.tipoAbate = texto(r, QStringLiteral("TipoAbate"));
        // A Null leaves the struct's default of 100 in place, the same unit a new vehicle is
        // given.
        if (const QVariant u = r.value(QStringLiteral("UnidadeParaAnalise")); !u.isNull()) v.unidadeParaAnalise = qint16(u.toInt());
        return v;
    });
}

} // namespace

Result<std::optional<Viatura>> carrega(DbConnection &cn, qint64 numRegisto, bool bloqueia)
{
    Execucao::Preparadas p(cn);
    return carrega(p, numRegisto, bloqueia);
}

Result<Resposta> apenasAlteraActivas(DbConnection &cn)
{
    const auto v = Execucao::primeiroValor(cn, QStringLiteral("SELECT ApenasAlteraViaturaActiva FROM ParamGeral ORDER BY NumRegisto LIMIT 1"));
    if (!v) return v.error();
    // Blanks around the stored value are ignored, so " 1 " also means yes; with no parameter row
    // the answer is no.
    return resposta(v->has_value() && v->value().trimmed() == QLatin1String("1"));
}

// eliminacao builds one DELETE per name from this list, so each table here needs a Viatura column
// holding the vehicle's code. TabEventos is not listed because it gets its own part there.
const QStringList &tabelasDaViatura()
{
    static const QStringList t{
        QStringLiteral("TabViaturasAbastecimentos"), QStringLiteral("TabViaturasAcidentes"),
        QStringLiteral("TabViaturasAluguer"),        QStringLiteral("TabViaturasCondutores"),
        QStringLiteral("TabViaturasContratos"),      QStringLiteral("TabViaturasImobilizacoes"),
        QStringLiteral("TabViaturasInspeccoes"),     QStringLiteral("TabViaturasLicencas"),
        QStringLiteral("TabViaturasPecas"),          QStringLiteral("TabViaturasReparacoes"),
        QStringLiteral("TabViaturasReparacoesLinhas"), QStringLiteral("TabViaturasResponsaveis"),
        QStringLiteral("TabViaturasSeguros"),        QStringLiteral("TabViaturasTiposServico"),
        QStringLiteral("TabViaturasTrabalho"),       QStringLiteral("MovProduto")};
    return t;
}

namespace {

// The whole history, the documents and the row in one statement, each of its parts against the
// rows as they stood before it (the documents are found by the repairs and accidents it deletes);
// no table of them has a trigger or a foreign key. The vehicle's code is bound once per part,
// the row's number last.
const QString &eliminacao()
{
    // Built once, on first use, and then shared: the text depends only on the fixed table list,
    // never on the vehicle.
    static const QString sql = [] {
        // Documents by their owners' own keys: a repair's key begins with its supplier's code,
        // which may equal this vehicle's code, so a prefix would take another vehicle's documents.
        // A repair key that another vehicle's repair shares keeps the documents filed under it alone.
        QStringList partes{
            QStringLiteral("DELETE FROM HistoricoDocumentos WHERE Tabela = 'VIATURA' AND Chave = ?"),
            QStringLiteral("DELETE FROM HistoricoDocumentos d USING TabViaturasReparacoes r "
                           "WHERE r.Viatura = ? AND r.Chave <> '' AND d.Tabela = 'REPARACOES' AND "
                           "(d.Chave = r.Viatura || r.Chave OR (d.Chave = r.Chave AND NOT EXISTS "
                           "(SELECT 1 FROM TabViaturasReparacoes o WHERE o.Chave = r.Chave AND o.Viatura <> r.Viatura)))"),
            QStringLiteral("DELETE FROM HistoricoDocumentos d USING TabViaturasAcidentes a "
                           "WHERE a.Viatura = ? AND d.Tabela = 'ACIDENTES' "
                           "AND d.Chave = a.Viatura || coalesce(a.Condutor, '') || coalesce(a.Data, '')"),
        };
        // Table names cannot be bound as parameters, so they are put into the text; they come only
        // from the constant list above.
        for (const QString &tabela : tabelasDaViatura()) partes << QStringLiteral("DELETE FROM %1 WHERE Viatura = ?").arg(tabela);
        partes << QStringLiteral("DELETE FROM TabEventos WHERE Viatura = ?");
        QStringList com;
        // Each part becomes a named WITH item: e0 to e2 for the documents, e3 to e18 for the 16
        // tables and e19 for the events. PostgreSQL runs data-changing WITH items to completion
        // even though the final DELETE does not refer to them.
        for (qsizetype i = 0; i < partes.size(); ++i) com << QStringLiteral("e%1 AS (%2)").arg(i).arg(partes[i]);
        return QStringLiteral("WITH %1 DELETE FROM TabViaturas WHERE NumRegisto = ?").arg(com.join(QStringLiteral(", ")));
    }();
    return sql;
}

// On `p`'s connection, so that a run of many prepares each statement once.
Result<std::optional<Viatura>> elimina(Execucao::Preparadas &p, qint64 numRegisto)
{
    // The row locked first: a second session deleting or saving the same vehicle waits here,
    // and the code used below is the one the row holds now.
    Result<std::optional<Viatura>> v = carrega(p, numRegisto, true);
    // A failed load and a row already gone both leave here before anything is deleted; the empty
    // optional tells the caller which it was.
    if (!v || !v->has_value()) return v;
    const QString &sql = eliminacao();
    // The count of '?' decides how many copies of the code are bound: 21 placeholders give 20
    // copies, then the row number takes the last. A new part must therefore hold exactly one '?',
    // meant for the code, and no literal question mark, or the values no longer line up.
    QVariantList valores(sql.count(u'?') - 1, v->value().codigo);
    valores << numRegisto;
    if (Result<QSqlQuery *> q = p.executa(sql, valores); !q) return q.error();
    // The copy loaded before the delete, which the caller still needs for its audit text.
    return v;
}

} // namespace

Result<std::optional<Viatura>> eliminaComHistorico(DbConnection &cn, qint64 numRegisto)
{
    Execucao::Preparadas p(cn);
    return elimina(p, numRegisto);
}

Status eliminaVarias(DbConnection &cn, const QList<qint64> &numeros, const Eliminacao &e)
{
    // Kept outside the loop so that the prepared statements outlive each vehicle's transaction.
    Execucao::Preparadas p(cn);
    for (int i = 0; i < numeros.size(); ++i) {
        // A cancel returns success, not an error: with three numbers and a stop at index 2, the
        // first two vehicles are already committed and stay deleted.
        if (e.continuar && !e.continuar(i)) return {};
        Transacao t(cn);
        if (!t) return t.status();
        Result<std::optional<Viatura>> v = elimina(p, numeros[i]);
        if (!v) return v.error();
        // A vehicle another session already removed gets no audit line here, but its transaction
        // is still committed and `feita` is still told, with an empty optional.
        if (v->has_value() && e.antesDoCommit) e.antesDoCommit(t, v->value());
        if (Status s = t.commit(); !s) return s;
        if (e.feita) e.feita(numeros[i], v.value());
    }
    return {};
}

Result<Resposta> existeCodigo(DbConnection &cn, const QString &codigo)
{
    // An early answer only: another session can take the code between this check and the save,
    // which is why grava also handles the unique index's refusal.
    const auto v = Execucao::primeiroValor(cn, QStringLiteral("SELECT Codigo FROM TabViaturas WHERE Codigo = ? LIMIT 1"),
                                           {codigo.trimmed()});
    if (!v) return v.error();
    return resposta(v->has_value());
}

Result<Gravacao> grava(DbConnection &cn, qint64 numRegisto, const Cabecalho &c, const QString &utilizador,
                       const QDateTime &agora)
{
    auto tabela = Catalogo::empresa().procura(QStringLiteral("TabViaturas"));
    if (!tabela) return tabela.error();
    Linha l;
    // These four columns are written by both the insert and the update; the branch below adds
    // those that only a new row receives.
    l.define(QStringLiteral("Descricao"), c.descricao);
    l.define(QStringLiteral("Matricula"), c.matricula);
    l.define(QStringLiteral("DataSys"), agora);
    l.define(QStringLiteral("Utilizador"), utilizador);

    if (numRegisto == 0) {
        // The code is set only on insert. History tables refer to the vehicle by it, so the update
        // path leaves it alone even when `c` carries a different one.
        l.define(QStringLiteral("Codigo"), c.codigo.trimmed());
        l.define(QStringLiteral("UnidadeParaAnalise"), 100);
        l.define(QStringLiteral("UnidadeContagem"), QStringLiteral("Km"));
        // The insert is a savepoint of the caller's transaction: a refusal by the unique index
        // (the code saved meanwhile elsewhere) leaves it usable for the caller's rollback.
        Result<std::optional<qint64>> n = Linhas::insere(cn, **tabela, l);
        if (!n) {
            // A taken code is an ordinary outcome for the user, so it is returned as a state;
            // other insert failures stay errors.
            if (violaUnico(n.error())) return Gravacao{Estado::JaExiste, 0};
            return n.error();
        }
        const qint64 novo = n->value_or(0);
        // The filter limits the clean-up to the row just inserted, and a failure here is returned
        // as an error of the whole save.
        if (Result<qint64> r = Registos::limpaNulos(cn, **tabela, {QStringLiteral("NumRegisto = ?"), {novo}}); !r)
            return r.error();
        return Gravacao{Estado::Gravada, novo};
    }

    // Locking before the update settles whether the row still exists and keeps another session
    // from deleting it between the two statements.
    Result<std::optional<Viatura>> actual = carrega(cn, numRegisto, true);
    if (!actual) return actual.error();
    if (!actual->has_value()) return Gravacao{Estado::Eliminada, numRegisto};
    if (Status s = Linhas::actualiza(cn, **tabela, Linhas::Chave::numero(numRegisto), l); !s) return s.error();
    return Gravacao{Estado::Gravada, numRegisto};
}

Result<Gravacao> gravaCabecalho(DbConnection &cn, qint64 numRegisto, const Cabecalho &c, const QString &utilizador,
                                const QDateTime &agora)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    Result<Gravacao> g = grava(cn, numRegisto, c, utilizador, agora);
    // Errors and refusals leave before the audit line is registered and before the commit. The
    // caller must look at `estado` as well as the error, since JaExiste and Eliminada arrive as
    // successful results.
    if (!g || g->estado != Estado::Gravada) return g;
    const QString registo = c.codigo.trimmed() + QStringLiteral(" - ") + c.descricao + QStringLiteral(" (") + c.matricula + u')';
    // The letter depends on the number passed in, not on the one returned: after an insert
    // g->numRegisto is already the new row's, so testing it would log "A" for a new vehicle.
    SPMod::GravaLogDepoisDoCommit(t, QStringLiteral("TB"), numRegisto == 0 ? QStringLiteral("N") : QStringLiteral("A"), registo,
                                  QStringLiteral("Tabela de Viaturas"));
    if (Status s = t.commit(); !s) return s.error();
    return g;
}

Status gravaUnidadeAnalise(DbConnection &cn, const QString &codigo, qint16 unidade)
{
    return Execucao::executa(cn, QStringLiteral("UPDATE TabViaturas SET UnidadeParaAnalise = ? WHERE Codigo = ?"),
                             {int(unidade), codigo});
}

Result<ModeloGrafico> graficoAbastecimentos(DbConnection &cn, const QString &codigo, qint16 unidade)
{
    ModeloGrafico g;
    // The counting unit, such as "Km", appears in the title, the labels of overflow errors and
    // nowhere in the arithmetic.
    Result<QString> contagem = Auto.UnidadeContagem_str(codigo, &cn);
    if (!contagem) return contagem.error();
    g.titulo = QStringLiteral("Custo/Consumo a cada %1 %2").arg(unidade).arg(*contagem);
    g.dica = QStringLiteral("Click com o Botão da Direita do rato para alterar o tipo de Unidade.");
    g.series = {{QString(), QStringLiteral("Custo")}, {QString(), QStringLiteral("Consumo")}};

    // Dates are text with the year in the first four characters, so "2023-05-10" falls in 2023.
    // Grouping gives each year once and the ordering makes the categories run from oldest to
    // newest.
    const Result<QList<QString>> anos = Execucao::lista<QString>(
        cn, QStringLiteral("TabViaturasAbastecimentos"), {{QStringLiteral("AnoDaData"), QStringLiteral("substr(Data, 1, 4)")}},
        QStringLiteral(" WHERE Viatura = ? AND Data IS NOT NULL GROUP BY 1 ORDER BY 1"), {codigo},
        [](const Linha &l) { return l.texto(QStringLiteral("AnoDaData")); });
    if (!anos) return anos.error();

    // The figures come back per single counting unit and are scaled by this: at 0.12 per km and a
    // unit of 100, the chart shows 12.
    const Money porUnidade = Money::fromInt(unidade);
    for (const QString &ano : *anos) {
        const QString de = ano + QStringLiteral("-01-01"), ate = ano + QStringLiteral("-12-31");
        Result<Money> custo = Auto.CustoPorKm(codigo, de, ate, &cn);
        if (!custo) return custo.error();
        Result<Money> consumo = Auto.ConsumoPorKm(codigo, de, ate, &cn);
        if (!consumo) return consumo.error();
        const QString doAno = QStringLiteral(" a cada %1 %2 de %3").arg(unidade).arg(*contagem, ano);
        // The product is checked before it becomes a chart value, and a refusal ends the whole
        // chart. The text passed along identifies the figure, for example "O custo a cada 100 Km
        // de 2023".
        const Result<Money> c = ErrorBox::cabe(Money::produto(porUnidade, *custo), QStringLiteral("O custo") + doAno);
        if (!c) return c.error();
        const Result<Money> k = ErrorBox::cabe(Money::produto(porUnidade, *consumo), QStringLiteral("O consumo") + doAno);
        if (!k) return k.error();
        g.rotulos << QStringList{ano, c->toString() + QStringLiteral("€  /  ") + k->toString()};
        g.valores << QList<Money>{*c, *k};
    }
    // With no fills, one blank category of zeros keeps labels and values equal in length and gives
    // the chart something to draw.
    if (anos->isEmpty()) {
        g.rotulos << QStringList{QString(), QString()};
        g.valores << QList<Money>{Money(), Money()};
    }
    return g;
}

// Gathers the series, then the years, then the sums, and joins them in memory. The grid is laid
// out in full with zeros first, so an intervention without cost in some year still has a cell
// there.
Result<ModeloGrafico> graficoReparacoes(DbConnection &cn, const QString &codigo)
{
    ModeloGrafico g;
    g.titulo = QStringLiteral("Custos de Reparação / Manutenção");

    // One series per intervention of the vehicle's lines (none is one too), with its first description.
    const Result<QList<ModeloGrafico::Serie>> series = Execucao::lista<ModeloGrafico::Serie>(
        cn, QStringLiteral("TabViaturasReparacoesLinhas"),
        {{QStringLiteral("SerieCodigo"), QStringLiteral("coalesce(l.Intervencao, '')")},
         {QStringLiteral("SerieDescricao"), QStringLiteral("coalesce(min(i.Descricao), '')")}},
        QStringLiteral(" l LEFT JOIN TabIntervencoes i ON i.Codigo = coalesce(l.Intervencao, '') WHERE l.Viatura = ? GROUP BY 1 ORDER BY 1"),
        {codigo}, [](const Linha &l) {
            // The left join keeps lines whose intervention has no master row; their legend is the
            // code followed by " - " and nothing more. Lines without an intervention share the
            // empty code.
            const QString c = l.texto(QStringLiteral("SerieCodigo"));
            return ModeloGrafico::Serie{c, c + QStringLiteral(" - ") + l.texto(QStringLiteral("SerieDescricao"))};
        });
    if (!series) return series.error();
    g.series << *series;

    // A line counts in the year its key carries (characters 11 to 14), which may not be its
    // header's: those years are categories too.
    const Result<QStringList> lidos = Execucao::lista<QString>(
        cn,
        SqlStatement{QStringLiteral("SELECT substr(Data, 1, 4) AS Ano FROM TabViaturasReparacoes WHERE Viatura = ? AND Data IS NOT NULL "
                                    "UNION SELECT substr(Chave, 11, 4) FROM TabViaturasReparacoesLinhas WHERE Viatura = ? AND length(Chave) >= 14 "
                                    "ORDER BY 1"),
                     {codigo, codigo}},
        {}, [](const Linha &l) { return l.texto(QStringLiteral("Ano")); });
    // UNION drops duplicates, so a year found both in a repair's date and in a line's key makes
    // one category. Keys shorter than 14 characters are skipped because they cannot hold a full
    // four-character year.
    if (!lidos) return lidos.error();
    const QStringList &anos = *lidos;

    struct Soma {
        QString serie, ano;
        Money total;
    };
    // Series and year use the same expressions as the two queries above; if one changed alone,
    // sums would no longer find their cell.
    const Result<QList<Soma>> somas = Execucao::lista<Soma>(
        cn, QStringLiteral("TabViaturasReparacoesLinhas"),
        {{QStringLiteral("SerieCodigo"), QStringLiteral("coalesce(Intervencao, '')")},
         {QStringLiteral("AnoDaChave"), QStringLiteral("substr(Chave, 11, 4)")},
         {QStringLiteral("SomaTotal"), QStringLiteral("sum(Total)")}},
        QStringLiteral(" WHERE Viatura = ? AND length(Chave) >= 14 GROUP BY 1, 2"), {codigo}, [](const Linha &l) -> Result<Soma> {
            // Lines without a total sum to Null, which is 0; a sum beyond an amount is an error.
            Soma soma{l.texto(QStringLiteral("SerieCodigo")), l.texto(QStringLiteral("AnoDaChave")), Money()};
            if (l.nulo(QStringLiteral("SomaTotal"))) return soma;
            const std::optional<Money> m = l.montante(QStringLiteral("SomaTotal"));
            if (!m) return Error(ErrorBox::Overflow, QStringLiteral("Valor fora do intervalo: %1").arg(l.texto(QStringLiteral("SomaTotal"))));
            soma.total = *m;
            return soma;
        });
    if (!somas) return somas.error();

    // A vehicle with no repair lines still gets one unnamed series, so every row of values has at
    // least one column.
    if (g.series.isEmpty()) g.series << ModeloGrafico::Serie{};
    for (const QString &ano : anos) {
        g.rotulos << QStringList{ano, QString()};
        g.valores << QList<Money>(g.series.size(), Money());
    }
    if (anos.isEmpty()) {
        g.rotulos << QStringList{QString(), QString()};
        g.valores << QList<Money>(g.series.size(), Money());
    }
    // Places each sum by position: with years 2022 and 2023 and series "" and "A", the sum for "A"
    // in 2023 goes to valores[1][1]. Cells without a sum keep their zero.
    for (const Soma &r : *somas) {
        const int ano = int(anos.indexOf(r.ano));
        int serie = -1;
        for (int i = 0; i < g.series.size(); ++i)
            if (g.series[i].codigo.compare(r.serie, Qt::CaseInsensitive) == 0) serie = i;
        // Both indexes are -1 when not found. The queries run one after another, so a line added
        // in between by another session can bring a year or series not in the lists; its sum is
        // then left out.
        if (ano >= 0 && serie >= 0) g.valores[ano][serie] = r.total;
    }
    return g;
}

Result<QList<Evento>> eventos(DbConnection &cn, const QString &codigo)
{
    // Codigo here is the event's own code; the vehicle's is matched through Viatura. NumRegisto as
    // second key keeps events sharing a code in a steady order.
    return Execucao::lista<Evento>(
        cn, QStringLiteral("TabEventos"),
        {QStringLiteral("NumRegisto"), QStringLiteral("Codigo"), QStringLiteral("Execucao_Data"), QStringLiteral("Execucao_Hora"),
         QStringLiteral("Assunto"), QStringLiteral("Executado")},
        QStringLiteral(" WHERE Viatura = ? ORDER BY Codigo, NumRegisto"), {codigo}, [](const Linha &l) {
            return Evento{l.valor(QStringLiteral("NumRegisto")).toLongLong(), l.texto(QStringLiteral("Codigo")),
                          l.texto(QStringLiteral("Execucao_Data")), l.texto(QStringLiteral("Execucao_Hora")),
                          l.texto(QStringLiteral("Assunto")), l.texto(QStringLiteral("Executado"))};
        });
}

} // namespace DadosViaturas
