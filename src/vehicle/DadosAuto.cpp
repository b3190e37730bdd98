/*
 * Answers a fleet program's questions about vehicles (costs, consumption, due events, revisions,
 * units per day) and parts (stock, prices, limits), and posts or deletes stock movements. The
 * functions keep no state beyond constant tables: each works on the connection it is given, turns
 * the server's values into Money or text, and returns a Result that carries the first error met.
 * Bound values go in a list whose order must match the placeholders of the SQL being assembled.
 * Writers of MovProduto open a Transacao, lock the linking key when there is one, change the rows
 * and commit last, so an early return leaves nothing committed.
 */
#include "vehicle/DadosAuto.h"
#include "core/Arredondamento.h"

#include "core/Clock.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "db/AuditLog.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Linha.h"
#include "db/Lista.h"
#include "db/Openers.h"
#include "db/Revisoes.h"
#include "db/TrabalhoHistorico.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"

#include <QDate>
#include <QSqlQuery>
#include <array>
#include <iterator>
#include <limits>

namespace DadosAuto {

namespace {

// " AND <coluna> >= ?" / " AND <coluna> <= ?" for the bounds given; the untrimmed texts are bound.
QString limites(const Periodo &p, const QString &coluna, QVariantList &valores)
{
    // The fragment starts with AND, so it must follow an existing WHERE condition, and the caller
    // must already have put the values of earlier placeholders in `valores`. With only an initial
    // date and the column Data it gives " AND Data >= ?" and one value; with both bounds blank it
    // gives empty text and binds nothing.
    QString sql;
    if (!p.inicial.trimmed().isEmpty()) {
        // A placeholder can stand only for a value, so the column name is spliced into the text;
        // the callers here pass fixed names.
        sql += QStringLiteral(" AND %1 >= ?").arg(coluna);
        valores << p.inicial;
    }
    if (!p.final_.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND %1 <= ?").arg(coluna);
        valores << p.final_;
    }
    return sql;
}

using Execucao::consulta;

// An amount read as text; Null is nullopt.
Result<std::optional<Money>> montante(const QVariant &v)
{
    // Null and unreadable text are kept apart: Null is a success holding an empty optional, while
    // text that Money::parse refuses is an error. A caller's `!m` therefore detects failure only,
    // and needs ouZero to turn a Null into 0.
    if (v.isNull()) return std::optional<Money>();
    const std::optional<Money> m = Money::parse(v.toString());
    if (!m) return Error(ErrorBox::Overflow, QStringLiteral("Valor fora do intervalo: %1").arg(v.toString()));
    return m;
}

// Reaches into the Result without testing it, so the caller must have returned on an error first.
Money ouZero(const Result<std::optional<Money>> &m) { return m->value_or(Money()); }

// A group's cost as the server summed it; past the amount range, the error naming its period and
// vehicle (by its plate, as the user knows it).
Result<Money> custoDoGrupo(const QVariant &t, const QString &periodo, const QString &viatura)
{
    // A group exists because it has movements, yet SQL's sum is Null when each of their amounts is
    // Null; that counts as a cost of 0.
    const std::optional<Money> m = t.isNull() ? std::optional<Money>(Money()) : Money::parse(t.toString());
    if (!m) return ErrorBox::foraDoIntervalo(t.toString(), QStringLiteral("O custo de %1 da viatura %2").arg(periodo, viatura));
    return *m;
}

// The amounts of the row's columns `nomes`, in that order, a Null as 0; the first unreadable is the error.
template <size_t N>
Result<std::array<Money, N>> montantes(const Execucao::Registo &r, const std::array<QString, N> &nomes)
{
    // Values are looked up by name, so each entry of `nomes` must match a column alias in the
    // SELECT that produced the row.
    std::array<Money, N> v;
    for (size_t i = 0; i < N; ++i) {
        const auto m = montante(r.value(nomes[i]));
        if (!m) return m.error();
        v[i] = ouZero(m);
    }
    return v;
}

// A whole number, halves to even; overflow outside 32 bits, naming `oQue` when given (rounded
// apart from the amount type, which a value at its ends would leave).
Result<qint32> inteiro32(Money m, const QString &oQue = {})
{
    // metadePar first rounds the raw amount to a multiple of one whole unit, so the division that
    // follows drops nothing: 2.5 gives 2 and 3.5 gives 4.
    const Arredondamento::i128 v = Arredondamento::metadePar(m.raw(), Arredondamento::Inteiro) / Arredondamento::Inteiro;
    // The range is tested on the wide value, before the cast, because a narrowed value could no
    // longer show that it had overflowed.
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return oQue.isEmpty() ? Error(ErrorBox::Overflow, QStringLiteral("Sobrecarga: %1").arg(m.toString()))
                              : ErrorBox::excedeMaximo(QStringLiteral("%1 (%2)").arg(oQue, m.toString()));
    return qint32(v);
}

// The first hash separates the kinds of work and the second is the key in lower case, so "AB1" and
// "ab1" share a lock. Two keys that happen to hash alike merely wait for each other. PostgreSQL
// releases the lock when the transaction ends, so there is no unlock call, and outside a
// transaction the lock would be gone as soon as the statement finished.
const QString BloqueiaChave = QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?), hashtext(lower(?)))");

// Serialises the work of one key for the rest of the transaction.
Status bloqueia(DbConnection &cn, const char *espaco, const QString &chave)
{
    return Execucao::executa(cn, BloqueiaChave, {QLatin1String(espaco), chave});
}
Status bloqueia(Execucao::Preparadas &p, const char *espaco, const QString &chave)
{
    // The same lock taken through the caller's prepared statements. The select returns nothing of
    // use, so just its error is passed on.
    Result<QSqlQuery *> q = p.executa(BloqueiaChave, {QLatin1String(espaco), chave});
    if (!q) return q.error();
    return {};
}

// A transaction that writes also on a blocked company's session, which starts read-only.
Status escrita(DbConnection &cn, const Transacao &t)
{
    // PostgreSQL lets a read-only transaction become read-write only at its top level and before
    // its first query. This must therefore be the first call after opening `t`, and a nested
    // transaction (depth above 1) is left in the mode of the outer one.
    if (!t) return t.status();
    if (t.profundidade() == 1) return Execucao::executa(cn, QStringLiteral("SET TRANSACTION READ WRITE"));
    return {};
}

} // namespace

Result<QString> unidadeContagem(DbConnection &cn, const QString &viatura)
{
    // A code may occur on several rows; the one with the lowest NumRegisto answers. An unknown
    // vehicle gives empty text, not an error.
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT UnidadeContagem FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"), {viatura});
    if (!v) return v.error();
    return v->value_or(QString());
}

Result<Money> porUnidade(DbConnection &cn, const QString &viatura, const Periodo &p, const QString &coluna)
{
    // `coluna` becomes part of the SQL text below, so a name other than these two is refused
    // before a statement is built.
    if (coluna.compare(u"Quantidade", Qt::CaseInsensitive) != 0 && coluna.compare(u"Valor", Qt::CaseInsensitive) != 0)
        return Execucao::falha(QStringLiteral("Coluna inválida: %1").arg(coluna));
    QVariantList valores{viatura};
    // `selecao` appears three times in the statement (the sum, the first fill and the last fill)
    // and carries its own placeholders each time. That is why `valores` is passed three times
    // over; a placeholder added here stays in step by itself.
    const QString selecao = QStringLiteral("FROM TabViaturasAbastecimentos WHERE Viatura = ?") + limites(p, QStringLiteral("Data"), valores);
    // Fills of one date: the first entered is the first, the last entered the last.
    using Valores = std::array<Money, 4>;
    // The one-row `u` keeps a result row even for a vehicle without fills, whose Nulls then read
    // as 0. Example for Quantidade: fills of 40, 30 and 50 at readings 1000, 1500 and 2000 give
    // (120 - 40) / (2000 - 1000) = 0.08 per unit of distance. The first fill's amount is taken off
    // because the measured distance only starts at its reading.
    const Result<std::optional<Valores>> q = Execucao::primeiro<Valores>(
        cn,
        QStringLiteral("SELECT (SELECT sum(%1) %2)::text AS Soma, f.q::text AS PrimeiraQuantidade, f.k::text AS PrimeiroKm, "
                       "l.k::text AS UltimoKm FROM "
                       "(SELECT 1) u "
                       "LEFT JOIN (SELECT %1 AS q, NumKilometros AS k %2 ORDER BY Data ASC NULLS FIRST, NumRegisto LIMIT 1) f ON true "
                       "LEFT JOIN (SELECT NumKilometros AS k %2 ORDER BY Data DESC NULLS LAST, NumRegisto DESC LIMIT 1) l ON true")
            .arg(coluna, selecao),
        valores + valores + valores, [](const Execucao::Registo &r) {
            return montantes(r, std::array{QStringLiteral("Soma"), QStringLiteral("PrimeiraQuantidade"), QStringLiteral("PrimeiroKm"),
                                           QStringLiteral("UltimoKm")});
        });
    if (!q) return q.error();
    if (!*q) return Money();
    const Valores &v = **q;
    // v holds, in the order of the names above, the sum, the first fill's amount, the first
    // reading and the last reading. A difference that leaves the amount range becomes an error
    // naming the column and the vehicle.
    const Result<Money> usado =
        ErrorBox::cabe(Money::diferenca(v[0], v[1]), QStringLiteral("A soma de %1 (menos a do primeiro abastecimento) da viatura %2").arg(coluna, viatura));
    if (!usado) return usado.error();
    const Result<Money> distancia =
        ErrorBox::cabe(Money::diferenca(v[3], v[2]), QStringLiteral("A distância entre a primeira e a última leitura da viatura %1").arg(viatura));
    if (!distancia) return distancia.error();
    // No fills, a single fill and equal first and last readings all arrive here with a distance of
    // 0, and the answer is 0 instead of a division by zero.
    if (*distancia == Money()) return Money();
    // A quotient past the range is the design's skipped step: 0.
    return Money::quociente(*usado, *distancia).value_or(Money());
}

Result<Money> custosTotais(DbConnection &cn, const QString &viatura, const Periodo &p, const QString &nome)
{
    // Built once, on the first call. `montante` may be a whole SQL expression, as for repairs, and
    // insurance has its own date column. The five sources must stay the same as those in
    // movimentosComCusto, or this total and the grouped costs would disagree.
    static const struct {
        const char *tabela;
        QString montante;
        const char *data;
        QString oQue;
    } fontes[] = {
        {"TabViaturasAbastecimentos", QStringLiteral("Valor"), "Data", QStringLiteral("O custo dos abastecimentos")},
        {"TabViaturasAcidentes", QStringLiteral("Despesas"), "Data", QStringLiteral("O custo dos acidentes")},
        {"TabViaturasInspeccoes", QStringLiteral("Valor"), "Data", QStringLiteral("O custo das inspecções")},
        {"TabViaturasReparacoes", TrabalhoHistorico::custoReparacao(""), "Data", QStringLiteral("O custo das reparações")},
        {"TabViaturasSeguros", QStringLiteral("CustoSeguro"), "DataSeguro", QStringLiteral("O custo dos seguros")},
    };
    constexpr size_t N = std::size(fontes);
    // Each sum under its table's name.
    std::array<QString, N> nomes;
    QStringList somas;
    QVariantList valores;
    for (size_t i = 0; i < N; ++i) {
        const auto &f = fontes[i];
        nomes[i] = QLatin1String(f.tabela);
        // The vehicle is bound before limites runs, because "Viatura = ?" stands ahead of the date
        // conditions in each subselect. With both bounds given, each table adds three values,
        // fifteen in total.
        valores << viatura;
        // %2 is used twice, as the table to read and as the alias of its sum, so the lambda below
        // can fetch each sum by its table's name.
        somas << QStringLiteral("(SELECT sum(%1) FROM %2 WHERE Viatura = ?%3)::text AS %2")
                     .arg(f.montante, nomes[i], limites(p, QLatin1String(f.data), valores));
    }
    // A sum the server makes past the amount range comes as a number the amount type cannot read.
    const QString daViatura = QStringLiteral(" da viatura ") + (nome.isEmpty() ? viatura : nome);
    const Result<std::optional<std::array<Money, N>>> q = Execucao::primeiro<std::array<Money, N>>(
        cn, QStringLiteral("SELECT ") + somas.join(QStringLiteral(", ")), valores,
        [&](const Execucao::Registo &r) -> Result<std::array<Money, N>> {
            std::array<Money, N> v;
            for (size_t i = 0; i < N; ++i) {
                const QVariant s = r.value(nomes[i]);
                // Does the reading of montantes again in place, because the error here has to say
                // which of the five sources went out of range; fontes[i] and nomes[i] share one
                // index for that.
                const std::optional<Money> m = s.isNull() ? std::optional<Money>(Money()) : Money::parse(s.toString());
                if (!m) return ErrorBox::foraDoIntervalo(s.toString(), fontes[i].oQue + daViatura);
                v[i] = *m;
            }
            return v;
        });
    if (!q) return q.error();
    // The five sums are added in a Conta and judged once at the end, where cabe turns a total that
    // does not fit into an error naming the vehicle.
    Money::Conta total;
    if (*q)
        for (const Money &m : **q) total += m;
    return ErrorBox::cabe(total, QStringLiteral("O custo total") + daViatura);
}

Result<QString> primeiraData(DbConnection &cn, const QString &viatura)
{
    QVariantList valores;
    // Empty dates are left out because empty text sorts before each real date and would otherwise
    // be the minimum.
    QString sql = QStringLiteral("SELECT min(Data) FROM TabViaturasAbastecimentos WHERE Data <> ''");
    // A blank vehicle asks for the earliest fill of the whole fleet.
    if (!viatura.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Viatura = ?");
        valores << viatura;
    }
    Result<std::optional<QString>> v = Execucao::primeiroValor(cn, sql, valores);
    if (!v) return v.error();
    const QString d = v->value_or(QString());
    // Dates are yyyy-MM-dd texts, so comparing them as text compares them in time. 9999-12-31 or
    // later is treated as no date at all, and the caller sees the same empty text as for a vehicle
    // without fills. figurasFrota applies the same cut and has to change together with this line.
    return d.isEmpty() || d >= QLatin1String("9999-12-31") ? QString() : d;
}

// ---- Work tables

Status preparaTransa(DbConnection &cn, const QString &utilizador, const QList<Escolha> &selecao, const Periodo &p)
{
    return TrabalhoHistorico::prepara(cn, utilizador, selecao, p.inicial, p.final_);
}

namespace {

// Every movement of the five kinds the cost total adds: vehicle, date (d) and amount (v).
QString movimentosComCusto()
{
    // The first SELECT gives the union its column names, so the order Viatura, date, amount must
    // hold in each branch. UNION ALL keeps equal rows: two fills of one vehicle with the same date
    // and amount both count, where UNION would merge them.
    return QStringLiteral("SELECT Viatura, Data AS d, Valor AS v FROM TabViaturasAbastecimentos "
                          "UNION ALL SELECT Viatura, Data, Despesas FROM TabViaturasAcidentes "
                          "UNION ALL SELECT Viatura, Data, Valor FROM TabViaturasInspeccoes "
                          "UNION ALL SELECT Viatura, Data, %1 FROM TabViaturasReparacoes "
                          "UNION ALL SELECT Viatura, DataSeguro, CustoSeguro FROM TabViaturasSeguros")
        .arg(TrabalhoHistorico::custoReparacao(""));
}

// A movement's date within the first and the last day of the year it begins with, as texts.
QString noSeuAno() { return QStringLiteral("d >= left(d, 4) || '-01-01' AND d <= left(d, 4) || '-12-31'"); }

} // namespace

Result<QList<CustoAgrupado>> custosAgrupados(DbConnection &cn, const QList<Escolha> &selecao, Agrupamento a,
                                             const Periodo &p)
{
    QVariantList valores;
    // condicoesSelecao runs first because its placeholders sit in the opening WITH part. After
    // them the statement expects the prefix length, the first-day suffix, the last-day suffix and
    // finally the period bounds, which is the order in which `valores` is filled below.
    const Result<QString> condicoes = condicoesSelecao(selecao, valores);
    if (!condicoes) return condicoes.error();
    // The group is the first 4 characters of the date for a year or the first 7 for a month. For
    // months, "2024-02-15" falls in group "2024-02" with bounds "2024-02-01" and "2024-02-31"; as
    // the bounds are mere texts, a day 31 in February does no harm. A date of just "2024" sorts
    // before its first bound and is left out.
    const bool ano = a == Agrupamento::Ano;
    // A date counts in its group when it lies between the group's first and last day as texts,
    // exactly the bounds custosTotais is given for that year or month.
    valores << QString::number(ano ? 4 : 7) << (ano ? QStringLiteral("-01-01") : QStringLiteral("-01"))
            << (ano ? QStringLiteral("-12-31") : QStringLiteral("-31"));
    const QString limite = limites(p, QStringLiteral("c.d"), valores);
    // `v` folds the rows that share a code into one, with the plate of the lowest NumRegisto;
    // joining the raw table would count each movement once per duplicate row. The join is an inner
    // one, so a vehicle without movements in the period yields no group.
    return Execucao::lista<CustoAgrupado>(
        cn,
        SqlStatement{QStringLiteral("WITH v AS (SELECT Codigo, (array_agg(Matricula ORDER BY NumRegisto))[1] AS Matricula FROM TabViaturas "
                                    "WHERE NumRegisto > 0%1 GROUP BY Codigo) "
                                    "SELECT v.Codigo, v.Matricula, c.g, sum(c.v)::text AS Total FROM v "
                                    "JOIN (SELECT Viatura, d, v, left(d, ?::int) AS g FROM (%2) u) c ON c.Viatura = v.Codigo "
                                    "WHERE c.d >= c.g || ? AND c.d <= c.g || ?%3 GROUP BY v.Codigo, v.Matricula, c.g ORDER BY v.Codigo, c.g")
                         .arg(*condicoes, movimentosComCusto(), limite),
                     valores},
        {}, [](const Linha &l) -> Result<CustoAgrupado> {
            const QString codigo = l.texto(QStringLiteral("Codigo")), g = l.texto(QStringLiteral("g"));
            // The plate serves the error message alone; the result is keyed by code and group.
            const Result<Money> m = custoDoGrupo(l.valor(QStringLiteral("Total")), g, l.texto(QStringLiteral("Matricula")));
            if (!m) return m.error();
            return CustoAgrupado{codigo, g, *m};
        });
}

Result<std::optional<std::pair<int, int>>> anosDeCustos(DbConnection &cn)
{
    using Anos = std::optional<std::pair<int, int>>;
    // The first and the last year; none when there is no movement of a four-digit year.
    const Result<std::optional<Anos>> q = Execucao::primeiro<Anos>(
        cn,
        QStringLiteral("SELECT min(left(d, 4)) AS Primeiro, max(left(d, 4)) AS Ultimo FROM (%1) u WHERE d ~ '^[0-9]{4}' AND %2")
            .arg(movimentosComCusto(), noSeuAno()),
        {}, [](const Execucao::Registo &r) -> Anos {
            // An aggregate without GROUP BY returns one row even when nothing matches, with Null
            // in both columns, so "no years" has to be recognised inside the row. Hence the two
            // levels of optional: the outer for the row, the inner for the years. Text min and max
            // order the years properly because each has four digits.
            const QVariant primeiro = r.value(QStringLiteral("Primeiro")), ultimo = r.value(QStringLiteral("Ultimo"));
            if (primeiro.isNull()) return std::nullopt;
            return std::pair{primeiro.toInt(), ultimo.toInt()};
        });
    if (!q) return q.error();
    return q->value_or(Anos());
}

Result<CustosAnuais> custosAnuais(DbConnection &cn, const QList<Escolha> &selecao)
{
    // The selection's values are the only ones bound: the movements and the year test contain no
    // placeholders.
    QVariantList valores;
    const Result<QString> condicoes = condicoesSelecao(selecao, valores);
    if (!condicoes) return condicoes.error();
    // Every movement grouped once by vehicle and year; the fleet's range is that of the
    // four-digit years among those groups. A group of such a year lies within the range's bounds
    // as a whole, so the selected vehicles' groups need no second pass.
    CustosAnuais c;
    // Lets the range be read from the first row alone. Example: the fleet has costs from 2019 to
    // 2024 and the selected vehicle only in 2022; `anos` becomes (2019, 2024) while `grupos` holds
    // the one entry for 2022.
    bool primeira = true;
    const Status s = Execucao::percorre(
        cn,
        SqlStatement{QStringLiteral("WITH g AS (SELECT Viatura, left(d, 4) AS y, sum(v) AS t FROM (%1) u WHERE %2 GROUP BY 1, 2), "
                                    "r AS (SELECT min(y) AS p, max(y) AS u FROM g WHERE y ~ '^[0-9]{4}'), "
                                    "v AS (SELECT Codigo, (array_agg(Matricula ORDER BY NumRegisto))[1] AS Matricula FROM TabViaturas "
                                    "WHERE NumRegisto > 0%3 GROUP BY Codigo) "
                                    "SELECT r.p, r.u, x.Codigo, x.Matricula, x.y, x.t::text AS t FROM r LEFT JOIN "
                                    "(SELECT v.Codigo, v.Matricula, g.y, sum(g.t) AS t FROM v JOIN g ON g.Viatura = v.Codigo "
                                    "WHERE g.y ~ '^[0-9]{4}' GROUP BY v.Codigo, v.Matricula, g.y) x ON true")
                         .arg(movimentosComCusto(), noSeuAno(), *condicoes),
                     valores},
        {}, [&](const Linha &l) -> Status {
            // The fleet's range, the same on every row (one row with no group when none).
            if (primeira && !l.nulo(QStringLiteral("p")))
                c.anos = std::pair{l.valor(QStringLiteral("p")).toInt(), l.valor(QStringLiteral("u")).toInt()};
            primeira = false;
            // `r` has exactly one row and is left-joined, so when the selection has no groups a
            // single row still arrives, carrying the range and a Null code. It adds no group.
            if (l.nulo(QStringLiteral("Codigo"))) return {};
            const QString codigo = l.texto(QStringLiteral("Codigo")), y = l.texto(QStringLiteral("y"));
            const Result<Money> m = custoDoGrupo(l.valor(QStringLiteral("t")), y, l.texto(QStringLiteral("Matricula")));
            if (!m) return m.error();
            // The statement has no ORDER BY, so the order of `grupos` is whatever the server
            // sends; a caller that needs an order must sort.
            c.grupos.append({codigo, y, *m});
            return {};
        });
    if (!s) return s.error();
    return c;
}

Status insereTransa(DbConnection &cn, const QString &utilizador, const QString &viatura, const QString &data,
                    const QString &descricao, const QString &fornecedor, const Money &valor)
{
    // Adds one row to the user's work table and leaves the rows already there alone. The ::numeric
    // cast gives the amount's placeholder its type.
    return Execucao::executa(cn,
                             QStringLiteral("INSERT INTO TransaViaturas (Utilizador, Viatura, Data, Descricao, Fornecedor, Valor) "
                                            "VALUES (?, ?, ?, ?, ?, ?::numeric)"),
                             {utilizador, viatura, data, descricao, fornecedor, valor.toSql()});
}

Status insereNaTabela(DbConnection &cn, const QString &tabela, const QStringList &campos, const QVariantList &valores)
{
    // The catalogue is asked first, so an unknown table name ends in an error before a row is put
    // together.
    Result<const Catalogo::Tabela *> t = Catalogo::empresa().procura(tabela);
    if (!t) return t.error();
    Linha l;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        // A blank name skips its value as well, keeping the two lists aligned: names A, blank, C
        // with values 1, 2, 3 store A = 1 and C = 3. The test comes before the bounds check, so a
        // trailing blank name needs no value.
        if (campos[i].trimmed().isEmpty()) continue;
        // A named field without a value is an error whose position counts from 1. Surplus values
        // at the end are ignored.
        if (i >= valores.size())
            return Error(ErrorBox::IndiceForaDoIntervalo, QStringLiteral("Subscrito fora do intervalo: valor %1").arg(i + 1));
        l.define(campos[i].trimmed(), valores[i]);
    }
    // The new row's number is dropped; callers learn only whether the insert succeeded.
    Result<std::optional<qint64>> n = Linhas::insere(cn, **t, l);
    if (!n) return n.error();
    return {};
}

Status preparaPrevisoes(DbConnection &cn, const QString &utilizador, const std::function<Status(DbConnection &)> &escreve)
{
    // Clearing and refilling happen in one transaction, so other sessions see the user's old rows
    // or the new ones, never a half-filled table. escrita comes first because the lock is already
    // a query. The lock makes a second run for the same user wait until this one has ended.
    Transacao t(cn);
    if (Status s = escrita(cn, t); !s) return s;
    if (Status s = bloqueia(cn, "transaprevisoes", utilizador); !s) return s;
    if (Status s = Execucao::executa(cn, QStringLiteral("DELETE FROM TransaPrevisoes WHERE Utilizador = ?"), {utilizador}); !s)
        return s;
    // An empty function is allowed and simply clears the user's rows. A failure inside it returns
    // before the commit, so the deletion is not committed either.
    if (escreve)
        if (Status s = escreve(cn); !s) return s;
    return t.commit();
}

// ---- Events

Result<QList<QSqlRecord>> eventosDevidos(DbConnection &cn, const QString &data, const QString &hora)
{
    // Three cases: without a date the open events are listed with no time condition; with a date
    // alone the day decides; with a date and an hour the moment of the warning decides.
    QString condicao;
    QVariantList valores;
    if (!data.trimmed().isEmpty()) {
        if (hora.trimmed().isEmpty()) {
            // The day must lie between the warning and the execution, both included. An event with
            // warning 2024-05-01 and execution 2024-05-10 is listed on 2024-05-05 but not on
            // 2024-05-11.
            condicao = QStringLiteral(" AND e.Aviso_Data <= ? AND e.Execucao_Data >= ?");
            valores << data << data;
        } else {
            // Ten characters of date, then five of hour: an empty hour sorts before any hour.
            condicao = QStringLiteral(" AND e.Aviso_Data || e.Aviso_Hora <= ?");
            // Date and hour are compared as one text, matching the concatenation in the SQL:
            // "2024-05-01" and "08:30" give "2024-05-0108:30", which is past a warning at
            // "2024-05-0108:00". This works only with a date of full length.
            valores << data + hora;
        }
    }
    // The inner join drops an event whose vehicle code has no row in TabViaturas. A Null in
    // Executado or InibirMensagens also excludes the event, since a comparison with Null is not
    // true. NumRegisto settles ties so that equal moments keep a fixed order.
    Result<QSqlQuery> q = consulta(
        cn,
        QStringLiteral("SELECT e.*, v.Matricula, v.Descricao AS ViaturaDescricao FROM TabEventos e "
                       "JOIN TabViaturas v ON v.Codigo = e.Viatura "
                       "WHERE e.Executado::text <> 'S' AND e.InibirMensagens::text = 'N'%1 "
                       "ORDER BY e.Execucao_Data ASC NULLS FIRST, e.Execucao_Hora ASC NULLS FIRST, e.NumRegisto")
            .arg(condicao),
        valores);
    if (!q) return q.error();
    // The records are copied out because the query ends with this function.
    QList<QSqlRecord> linhas;
    while (q.value().next()) linhas << q.value().record();
    return linhas;
}

// ---- Stock

Result<Money> existencia(DbConnection &cn, const QString &peca, const Periodo &p)
{
    // The part fills the first placeholder; limites appends the dates after it.
    QVariantList valores{peca};
    const QString filtro = limites(p, QStringLiteral("Data"), valores);
    // 'E+' and 'S-' raise the stock, 'E-' and 'S+' lower it, and other types count on neither
    // side. Postings of E+ 10, S- 1, S+ 4 and E- 2 give 11 - 6 = 5. A side without rows sums to
    // Null and is read as 0.
    const Result<std::optional<std::array<Money, 2>>> q = Execucao::primeiro<std::array<Money, 2>>(
        cn,
        QStringLiteral("SELECT sum(Quantidade) FILTER (WHERE TipoAfecta::text IN ('E+', 'S-'))::text AS Entradas, "
                       "sum(Quantidade) FILTER (WHERE TipoAfecta::text IN ('E-', 'S+'))::text AS Saidas "
                       "FROM MovProduto WHERE PecaCodigo = ?%1")
            .arg(filtro),
        valores, [](const Execucao::Registo &r) { return montantes(r, std::array{QStringLiteral("Entradas"), QStringLiteral("Saidas")}); });
    if (!q) return q.error();
    if (!*q) return Money();
    // The result may be negative, when more has gone out than came in; just a value beyond the
    // amount range is an error.
    return ErrorBox::cabe(Money::diferenca((**q)[0], (**q)[1]), QStringLiteral("A existência (entradas menos saídas) da peça %1").arg(peca));
}

Result<Money> precoPeca(DbConnection &cn, const QString &peca)
{
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT Preco::text FROM TabPecas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"), {peca});
    if (!v) return v.error();
    // A missing part is handed on as a Null variant, so it ends as price 0 just like a part
    // without a price, while an unreadable price stays an error.
    const auto m = montante(v->has_value() ? QVariant(**v) : QVariant());
    if (!m) return m.error();
    return ouZero(m);
}

Result<QString> localizacaoPeca(DbConnection &cn, const QString &peca)
{
    // One table drives both the SELECT and the text, so a column and its label cannot drift apart
    // and the order here is the order shown.
    static const struct {
        const char *coluna;
        const char *rotulo;
    } partes[] = {{"Armazem", "Armazém - "}, {"Cacifo", "Cacifo - "}, {"Prateleira", "Prateleira - "}};
    QStringList colunas;
    for (const auto &p : partes) colunas << QLatin1String(p.coluna);
    const Result<std::optional<QString>> q = Execucao::primeiro<QString>(
        cn, QStringLiteral("SELECT %1 FROM TabPecas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1").arg(colunas.join(u", ")), {peca},
        [](const Execucao::Registo &r) {
            QString texto;
            for (const auto &p : partes) {
                const QString v = r.value(QLatin1String(p.coluna)).toString().trimmed();
                // Blank places are left out together with their label. Warehouse "A1" and shelf
                // "3" give "Armazém - A1", ten spaces, then "Prateleira - 3"; the padding after
                // the last part is removed by the trim below. fromUtf8 is needed because one label
                // has an accented letter.
                if (!v.isEmpty()) texto += QString::fromUtf8(p.rotulo) + v + QString(10, u' ');
            }
            return texto.trimmed();
        });
    if (!q) return q.error();
    return q->value_or(QString());
}

MovimentoProduto saidaDeStock(const QString &numero, const QString &viatura, const QString &data, const PecaSaida &peca,
                              const QString &observacao, const QString &chaveLiga)
{
    // Only fills in the record, and nothing reaches the database until it is passed to
    // lancaMovProduto or lancaMovProdutos. Mode "N" and type "S+" satisfy the checks of both. The
    // IVA, supplier and guide fields are not set here.
    MovimentoProduto m;
    m.strModo = QStringLiteral("N");
    m.strViatura = viatura;
    m.strPData = data;
    m.strTipoAfecta = QStringLiteral("S+");
    m.strNumero = numero;
    m.strPecaCodigo = peca.codigo;
    m.strPecaDescricao = peca.descricao;
    m.curQuantidade = peca.quantidade;
    m.curPreco = peca.preco;
    m.curTotal = peca.total;
    m.strObservacao = observacao;
    m.strChaveLiga = chaveLiga;
    return m;
}

Result<Money> precoUnitario(const MovimentoProduto &m)
{
    // With no quantity the IVA cannot be shared out per unit, so the plain price stands. Otherwise
    // price 10, IVA 4.60 and quantity 2 give 10 + 2.30 = 12.30.
    if (m.curQuantidade == Money()) return m.curPreco;
    return ErrorBox::cabe(Money::soma(m.curPreco, Money::quociente(m.curIvaValor, m.curQuantidade)),
                          QStringLiteral("O preço unitário com IVA da peça ") + m.strPecaCodigo);
}

namespace {
// A posting's audit line.
SPMod::EntradaLog entradaDoMovimento(const MovimentoProduto &m)
{
    // Takes the description as it stands in `m`, so it must be called after a missing description
    // has been filled in.
    return {QStringLiteral("MV"), m.strModo, m.strPecaCodigo + QStringLiteral(" - ") + m.strPecaDescricao + QStringLiteral(" - ") + m.strTipoAfecta,
            QStringLiteral("Movimentos de Peças"), m.strPData, m.curTotal};
}

// The row of a posting as MovProduto stores it.
Linha linhaDoMovimento(const MovimentoProduto &m, const Money &preco)
{
    // The price is a separate argument because the stored Preco is the result of precoUnitario,
    // IVA included, and not m.curPreco.
    Linha l;
    l.define(QStringLiteral("Viatura"), m.strViatura);
    l.define(QStringLiteral("Data"), m.strPData);
    l.define(QStringLiteral("TipoAfecta"), m.strTipoAfecta);
    l.define(QStringLiteral("Numero"), m.strNumero);
    l.define(QStringLiteral("Fornecedor"), m.strFornecedorCompra);
    l.define(QStringLiteral("PecaCodigo"), m.strPecaCodigo);
    l.define(QStringLiteral("PecaDescricao"), m.strPecaDescricao);
    l.define(QStringLiteral("Quantidade"), QVariant::fromValue(m.curQuantidade));
    l.define(QStringLiteral("Preco"), QVariant::fromValue(preco));
    l.define(QStringLiteral("IvaTaxa"), QVariant::fromValue(m.curIvaTaxa));
    l.define(QStringLiteral("IvaValor"), QVariant::fromValue(m.curIvaValor));
    l.define(QStringLiteral("Total"), QVariant::fromValue(m.curTotal));
    l.define(QStringLiteral("Observacao"), m.strObservacao);
    l.define(QStringLiteral("ChaveLiga"), m.strChaveLiga);
    l.define(QStringLiteral("GuiaData"), m.strPGuiaData);
    l.define(QStringLiteral("GuiaNumero"), m.strGuiaNumero);
    // The time and the active user are taken when the row is built, so rewriting a posting also
    // replaces the earlier stamp and user.
    l.define(QStringLiteral("DataSys"), Clock::now());
    l.define(QStringLiteral("Utilizador"), MainMod::UtilizadorActivo);
    return l;
}
} // namespace

Result<std::optional<qint64>> lancaMovProduto(DbConnection &cn, MovimentoProduto &m)
{
    // These prepared statements live for this one posting; a caller with several postings can use
    // the other overload and share one set.
    Execucao::Preparadas p(cn);
    return lancaMovProduto(p, m);
}

Result<std::optional<qint64>> lancaMovProduto(Execucao::Preparadas &p, MovimentoProduto &m)
{
    DbConnection &cn = p.ligacao();
    // "N" inserts a new row and "A" rewrites the row numbered lngNumRegisto. A different mode is
    // refused before the transaction opens.
    const bool novo = m.strModo == u"N", altera = m.strModo == u"A";
    if (!novo && !altera) return Error(ErrorBox::ArgumentoInvalido, QStringLiteral("Modo inválido: \"%1\"").arg(m.strModo));
    // The stock journal is of parts: a row without one would count in no stock and match any blank code.
    if (m.strPecaCodigo.trimmed().isEmpty()) return Error(ErrorBox::ArgumentoInvalido, QStringLiteral("Movimento sem peça"));
    Result<const Catalogo::Tabela *> tabela = Catalogo::empresa().procura(QStringLiteral("MovProduto"));
    if (!tabela) return tabela.error();
    // Worked out ahead of the transaction, so a price outside the amount range fails before locks
    // are taken.
    const Result<Money> preco = precoUnitario(m);
    if (!preco) return preco.error();

    Transacao t(cn);
    if (!t) return t.status().error();
    // Postings of one source record and its deletion take turns.
    if (!m.strChaveLiga.trimmed().isEmpty())
        if (Status s = bloqueia(p, "movproduto", m.strChaveLiga); !s) return s.error();
    // The looked-up description is written back into the caller's `m`. It has to happen before
    // linhaDoMovimento and entradaDoMovimento, which both copy it.
    if (m.strPecaDescricao.trimmed().isEmpty()) {
        Result<QString> d = MainMod::DevolveCampo(QStringLiteral("TabPecas"), QStringLiteral("Descricao"),
                                                  QStringLiteral("Codigo"), m.strPecaCodigo, cn);
        if (!d) return d.error();
        m.strPecaDescricao = *d;
    }
    const Linha l = linhaDoMovimento(m, *preco);

    qint64 numero = 0;
    if (novo) {
        // This posting's own savepoint undoes a refused insert.
        Result<std::optional<qint64>> n = Linhas::insereNaTransacao(p, **tabela, l);
        if (!n) return n.error();
        // The caller is promised the number of the new row, so an insert that yields none is
        // treated as a failure.
        if (!*n) return Execucao::falha(QStringLiteral("MovProduto sem NumRegisto"));
        numero = **n;
    } else {
        // The row stays locked until the end of the transaction: a second rewrite waits for this one.
        Result<std::optional<QString>> existe = Execucao::primeiroValor(
            cn, QStringLiteral("SELECT NumRegisto FROM MovProduto WHERE NumRegisto = ? FOR UPDATE"), {m.lngNumRegisto});
        if (!existe) return existe.error();
        // A row that no longer exists is reported as an empty optional, not as an error, and the
        // function leaves without a commit or an audit line. Callers must test both the Result and
        // the optional.
        if (!existe->has_value()) return std::optional<qint64>();
        if (Status s = Linhas::actualiza(cn, **tabela, Linhas::Chave::numero(m.lngNumRegisto), l); !s) return s.error();
        numero = m.lngNumRegisto;
    }
    // Only "E+" can change the part's own price, and only when the part's ActualizaPreco is
    // exactly "S". The price stored is the one with IVA, the same as in the posting. It applies to
    // rewrites as well as inserts and belongs to the same transaction, so posting and price stand
    // or fall together.
    if (m.strTipoAfecta == u"E+") {
        Result<QString> actualiza = MainMod::DevolveCampo(QStringLiteral("TabPecas"), QStringLiteral("ActualizaPreco"),
                                                          QStringLiteral("Codigo"), m.strPecaCodigo, cn);
        if (!actualiza) return actualiza.error();
        if (*actualiza == u"S")
            if (Status s = Execucao::executa(cn, QStringLiteral("UPDATE TabPecas SET Preco = ?::numeric WHERE Codigo = ?"),
                                             {preco->toSql(), m.strPecaCodigo});
                !s)
                return s.error();
    }
    const SPMod::EntradaLog e = entradaDoMovimento(m);
    // Registered on `t` after the last change and before the commit; the error exits above leave
    // without having registered an audit line.
    SPMod::GravaLogDepoisDoCommit(t, e.modulo, e.accao, e.registo, e.formCaption, e.dataMov, e.valor);
    if (Status s = t.commit(); !s) return s.error();
    return std::optional<qint64>(numero);
}

Status lancaMovProdutos(DbConnection &cn, const QList<MovimentoProduto> &movimentos)
{
    if (movimentos.isEmpty()) return {};
    Result<const Catalogo::Tabela *> tabela = Catalogo::empresa().procura(QStringLiteral("MovProduto"));
    if (!tabela) return tabela.error();
    QList<Linha> linhas;
    QList<SPMod::EntradaLog> entradas;
    QStringList chaves;
    linhas.reserve(movimentos.size());
    entradas.reserve(movimentos.size());
    for (const MovimentoProduto &m : movimentos) {
        // A batch takes new postings only, because it does nothing but insert rows; "E+" is
        // excluded because the update of the part's price is done in lancaMovProduto alone. One
        // unsuitable entry refuses the whole batch before a transaction is opened.
        if (m.strModo != u"N" || m.strTipoAfecta == u"E+")
            return Error(ErrorBox::ArgumentoInvalido, QStringLiteral("Lançamento em conjunto inválido: \"%1\" %2").arg(m.strModo, m.strTipoAfecta));
        const Result<Money> preco = precoUnitario(m);
        if (!preco) return preco.error();
        linhas.append(linhaDoMovimento(m, *preco));
        entradas.append(entradaDoMovimento(m));
        // The keys are gathered so that they can be locked together in sorted order. Without that,
        // a batch with keys a, b and another with b, a could each hold one lock and wait for the
        // other for ever. Postings without a key take no lock.
        if (!m.strChaveLiga.trimmed().isEmpty()) chaves << m.strChaveLiga;
    }
    Transacao t(cn);
    if (!t) return t.status();
    // Each source record's key, as one posting takes it, in one order for every run.
    if (!chaves.isEmpty())
        if (Status s = Execucao::executa(cn, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?), hashtext(lower(k))) "
                                                            "FROM (SELECT DISTINCT k FROM unnest(?::text[]) k) c ORDER BY lower(k), k"),
                                         {QStringLiteral("movproduto"), Execucao::literalArray(chaves)});
            !s)
            return s;
    // All rows go over in one call, and an error returns before the audit lines are registered.
    Result<qint64> n = Linhas::copiaNaTransacao(cn, **tabela, linhas);
    if (!n) return n.error();
    SPMod::GravaLogsDepoisDoCommit(t, std::move(entradas));
    return t.commit();
}

Result<qint64> eliminaPorChaveLiga(DbConnection &cn, const QString &chaveLiga)
{
    // Blank is refused because the DELETE matches on the key alone, and an empty key would match
    // each posting stored with an empty key.
    if (chaveLiga.trimmed().isEmpty())
        return Error(ErrorBox::ArgumentoInvalido, QStringLiteral("Chave de ligação vazia"));
    Transacao t(cn);
    if (!t) return t.status().error();
    // Locking before deleting makes a posting of the same key that is under way finish first, so
    // its rows are there to be deleted.
    if (Status s = bloqueia(cn, "movproduto", chaveLiga); !s) return s.error();
    QSqlQuery q = cn.query();
    // Removes the postings of this key whatever their vehicle, part or type; eliminaSaida is the
    // narrower choice.
    if (Status s = execBound(q, QStringLiteral("DELETE FROM MovProduto WHERE ChaveLiga = ?"), {chaveLiga}); !s)
        return s.error();
    const qint64 n = q.numRowsAffected();
    if (Status s = t.commit(); !s) return s.error();
    // 0 means that no posting had this key; it is not an error.
    return n;
}

Result<qint64> eliminaSaida(DbConnection &cn, const SaidaProduto &s, bool semOutraFonte)
{
    if (s.chaveLiga.trimmed().isEmpty()) return Error(ErrorBox::ArgumentoInvalido, QStringLiteral("Chave de ligação vazia"));
    Transacao t(cn);
    if (!t) return t.status().error();
    if (Status b = bloqueia(cn, "movproduto", s.chaveLiga); !b) return b.error();
    QSqlQuery q = cn.query();
    // The subselect picks a single row, the one with the lowest NumRegisto. If a source holds two
    // equal lines, both posted, removing one line takes away one posting and leaves the other.
    if (Status e = execBound(q,
                             QStringLiteral("DELETE FROM MovProduto WHERE NumRegisto = (SELECT NumRegisto FROM MovProduto "
                                            "WHERE Viatura = ? AND PecaCodigo = ? AND TipoAfecta::text = 'S+' AND ChaveLiga = ? "
                                            "AND Quantidade = ?::numeric AND Total = ?::numeric ORDER BY NumRegisto LIMIT 1)"),
                             {s.viatura, s.peca, s.chaveLiga, s.quantidade.toSql(), s.total.toSql()});
        !e)
        return e.error();
    qint64 n = q.numRowsAffected();
    // Fallback for a posting whose quantity or total no longer equals the one given. It drops both
    // from the match and deletes every 'S+' posting of that vehicle, part and key, so it may run
    // only when the caller states through `semOutraFonte` that nothing else posted under them. The
    // returned count can then exceed 1.
    if (n == 0 && semOutraFonte) {
        QSqlQuery todas = cn.query();
        if (Status e = execBound(todas,
                                 QStringLiteral("DELETE FROM MovProduto WHERE Viatura = ? AND PecaCodigo = ? "
                                                "AND TipoAfecta::text = 'S+' AND ChaveLiga = ?"),
                                 {s.viatura, s.peca, s.chaveLiga});
            !e)
            return e.error();
        n = todas.numRowsAffected();
    }
    if (Status c = t.commit(); !c) return c.error();
    return n;
}

Result<std::optional<QString>> eliminaSaidaDaLinha(DbConnection &cn, const QString &viatura, const QString &chaveLiga,
                                                   const QString &peca, const Money &quantidade, const Money &preco)
{
    if (chaveLiga.trimmed().isEmpty()) return Error(ErrorBox::ArgumentoInvalido, QStringLiteral("Chave de ligação vazia"));
    Transacao t(cn);
    if (!t) return t.status().error();
    if (Status b = bloqueia(cn, "movproduto", chaveLiga); !b) return b.error();
    // Deletes one posting and returns its date. COALESCE turns a Null date into empty text, so an
    // empty optional can mean only that no posting matched. Unlike eliminaSaida it matches on
    // Preco, which postings store with IVA included, so `preco` must be that unit price.
    Result<std::optional<QString>> data = Execucao::primeiroValor(
        cn,
        QStringLiteral("DELETE FROM MovProduto WHERE NumRegisto = (SELECT NumRegisto FROM MovProduto "
                       "WHERE Viatura = ? AND TipoAfecta::text = 'S+' AND ChaveLiga = ? AND PecaCodigo = ? "
                       "AND Quantidade = ?::numeric AND Preco = ?::numeric ORDER BY NumRegisto LIMIT 1) "
                       "RETURNING COALESCE(Data, '')"),
        {viatura, chaveLiga, peca, quantidade.toSql(), preco.toSql()});
    if (!data) return data.error();
    if (Status c = t.commit(); !c) return c.error();
    return *data;
}

Result<std::optional<Limites>> limitesPeca(DbConnection &cn, const QString &peca)
{
    // Pairs each column with the member that receives it. The list builds the SELECT and fills the
    // result, so a new limit needs one entry here.
    static const struct {
        const char *coluna;
        Money Limites::*membro;
    } quantidades[] = {{"PontoEncomenda", &Limites::pontoEncomenda}, {"StockMinimo", &Limites::stockMinimo}, {"StockMaximo", &Limites::stockMaximo}};
    QStringList selecao{QStringLiteral("Descricao")};
    for (const auto &c : quantidades) selecao << QStringLiteral("%1::text AS %1").arg(QLatin1String(c.coluna));
    // An unknown part gives an empty optional, whereas a known part with Null limits gives zeros.
    return Execucao::primeiro<Limites>(
        cn, QStringLiteral("SELECT %1 FROM TabPecas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1").arg(selecao.join(u", ")), {peca},
        [](const Execucao::Registo &r) -> Result<Limites> {
            Limites l;
            l.descricao = r.value(QStringLiteral("Descricao")).toString();
            for (const auto &c : quantidades) {
                const auto m = montante(r.value(QLatin1String(c.coluna)));
                if (!m) return m.error();
                l.*c.membro = ouZero(m);
            }
            return l;
        });
}

// ---- Fleet cards

Result<QString> equivalencia(DbConnection &cn, const QString &tabelaOrigem, const QString &chave, const QString &tipo)
{
    if (chave.trimmed().isEmpty()) return QString();
    // Starts as a success so that it can be declared here; both lookups below replace it, and an
    // unknown source table returns empty text before it is read.
    Result<std::optional<QString>> v = std::optional<QString>(QString());
    // For vehicles the key is the plate itself, so this only confirms that it exists: the plate
    // comes back if found, empty text if not. `tipo` plays no part in this branch.
    if (tabelaOrigem.compare(u"TabViaturas", Qt::CaseInsensitive) == 0)
        v = Execucao::primeiroValor(
            cn, QStringLiteral("SELECT Matricula FROM TabViaturas WHERE Matricula = ? ORDER BY NumRegisto LIMIT 1"), {chave});
    else if (tabelaOrigem.compare(u"TabPecasEquivalencias", Qt::CaseInsensitive) == 0)
        // Every supplier of the file kind, by code; the codes compared without their blanks.
        v = Execucao::primeiroValor(cn,
                                    QStringLiteral("SELECT e.Peca FROM TabFornecedores f JOIN TabPecasEquivalencias e "
                                                   "ON btrim(e.Fornecedor) = btrim(f.Codigo) "
                                                   "WHERE f.TipoFicheiro = ? AND btrim(e.Equivalencia) = btrim(?) "
                                                   "ORDER BY f.Codigo, f.NumRegisto, e.NumRegisto LIMIT 1"),
                                    {tipo, chave});
    else
        return QString();
    if (!v) return v.error();
    return v->value_or(QString());
}

Result<Money> precoFrota(DbConnection &cn, const Money &quantidade, const Money &preco, const Money &desconto,
                         const Money &iva, const QString &fornecedor)
{
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT PrecoFrota FROM TabFornecedores WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"), {fornecedor});
    if (!v) return v.error();
    // A supplier that is not found has empty flags, for which the overload below returns 0.
    return precoFrota(v->value_or(QString()), quantidade, preco, desconto, iva);
}

Result<Money> precoFrota(const QString &flags, const Money &quantidade, const Money &preco, const Money &desconto, const Money &iva,
                         const QString &oQue)
{
    Money::Conta r;
    if (flags.trimmed().isEmpty()) return Money();
    // The flags are read by position: 0 adds the price, 1 takes off the discount per unit, 2 adds
    // the IVA per unit. A text too short for a position counts as unmarked. With "101", price
    // 1.50, discount 2, IVA 3 and quantity 10, the result is 1.50 + 0.30 = 1.80, and the discount
    // is ignored.
    const auto marcado = [&](int i) { return flags.size() > i && flags[i] == u'1'; };
    // A zero quantity has no share per unit.
    const auto porUnidade = [&](Money m) { return quantidade == Money() ? Money::Conta() : Money::quociente(m, quantidade); };
    if (marcado(0)) r += preco;
    if (marcado(1)) r -= porUnidade(desconto);
    if (marcado(2)) r += porUnidade(iva);
    return ErrorBox::cabe(r, oQue);
}

// ---- Posting date

Result<ControloData> controloData(DbConnection &cn, const QString &data)
{
    // The day comes from the database server's clock, so workstations with different clocks are
    // judged by one date. The local clock steps in only when the query brings no value.
    Result<std::optional<QString>> hoje = Execucao::primeiroValor(cn, QStringLiteral("SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')"));
    if (!hoje) return hoje.error();
    ControloData c;
    c.dataServidor = hoje->value_or(Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
    Result<QString> controlo = MainMod::DevolveCampo(QStringLiteral("ParamGeral"), QStringLiteral("ControloDataAvancada"),
                                                     QString(), QString(), cn);
    if (!controlo) return controlo.error();
    // Refused only when the setting is exactly "N" and the date is later than the server's day;
    // today itself passes, as does a later date under another setting. The comparison is of texts,
    // so `data` must be in yyyy-MM-dd form.
    c.permitido = !(*controlo == u"N" && data > c.dataServidor);
    return c;
}

// ---- Revisions

namespace {

Result<qint32> kmInicialDe(const QVariant &totalUnidades)
{
    // kmInicial and figurasFrota both come through here, so a Null acquisition reading is 0 and
    // rounding is the same in both.
    const auto m = montante(totalUnidades);
    if (!m) return m.error();
    return inteiro32(ouZero(m), QStringLiteral("A leitura de aquisição da viatura (Total de Unidades)"));
}

// Units per day from the first fuel fill's date, the latest movement date, the highest reading
// and the acquisition reading.
Result<Money> kmPorDiaDe(const QString &primeira, const QString &ultima, const Money &leitura, qint32 inicial)
{
    std::int64_t dias = 0;
    // A missing date leaves `dias` at 0, which gives an average of 0 further down. A date that is
    // present but cannot be read is an error instead.
    if (!primeira.trimmed().isEmpty() && !ultima.trimmed().isEmpty()) {
        const QDate d0 = QDate::fromString(primeira.trimmed(), QStringLiteral("yyyy-MM-dd"));
        const QDate d1 = QDate::fromString(ultima.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (!d0.isValid() || !d1.isValid())
            return Error(ErrorBox::TipoIncompativel, QStringLiteral("Tipo incompatível: %1 / %2").arg(primeira, ultima));
        dias = d0.daysTo(d1);
    }
    // Checked before the return for zero days, so a reading beyond 32 bits is reported even for a
    // vehicle that has no average yet.
    const Result<qint32> lida = inteiro32(leitura, QStringLiteral("A última leitura da viatura"));
    if (!lida) return lida.error();
    if (dias == 0) return Money();
    // Widened to 64 bits before subtracting, because the difference of two 32-bit values may not
    // fit in 32. Example: acquired at 10000, read at 16000, 300 days apart, gives 6000 / 300 = 20
    // units a day.
    const Money usadas = Money::fromInt(std::int64_t(*lida) - inicial);
    return ErrorBox::cabe(Money::quociente(usadas, Money::fromInt(dias)), QStringLiteral("A média de unidades por dia da viatura"));
}

} // namespace

Result<qint32> kmInicial(DbConnection &cn, const QString &viatura)
{
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT TotalUnidades::text FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"), {viatura});
    if (!v) return v.error();
    return kmInicialDe(v->has_value() ? QVariant(**v) : QVariant());
}

Result<Money> kmPorDia(DbConnection &cn, const QString &viatura)
{
    // Gathers for one vehicle the four figures that figurasFrota collects for the fleet, and both
    // leave the arithmetic to kmPorDiaDe. A change to how one of these figures is found must be
    // made in both places.
    const Result<QString> primeira = primeiraData(cn, viatura);
    if (!primeira) return primeira.error();
    const Result<QString> ultima = Revisoes::UltimaDataMovimento(cn, viatura);
    if (!ultima) return ultima.error();
    const Result<Money> leitura = Revisoes::UltimaLeitura(cn, viatura);
    if (!leitura) return leitura.error();
    const Result<qint32> inicial = kmInicial(cn, viatura);
    if (!inicial) return inicial.error();
    return kmPorDiaDe(*primeira, *ultima, *leitura, *inicial);
}

Result<QHash<QString, FigurasViatura>> figurasFrota(DbConnection &cn)
{
    // Revisoes::ultimaDataMovimento and Revisoes::ultimaLeitura of every vehicle at once: each
    // table grouped by vehicle once, not looked up again for each of them (a fleet of 2,000 made
    // 14,000 lookups).
    const Result<const Catalogo::Tabela *> viaturas = Execucao::tabelaDaEmpresa(QStringLiteral("TabViaturas"));
    if (!viaturas) return viaturas.error();
    // Keyed by vehicle code. Each joined table is grouped down to one row per vehicle before the
    // join, so fills and repairs do not multiply each other. The latest date is the later of the
    // last fill and the acquisition; the reading is the highest among fills, work, repairs and
    // rentals, never below 0.
    QHash<QString, FigurasViatura> figuras;
    // Each column named by its table: the joined groups have names of the vehicle's.
    const Status lida = Execucao::percorre(
        cn, **viaturas,
        {{QStringLiteral("ViaturaCodigo"), QStringLiteral("v.Codigo")},
         {QStringLiteral("KmInicial"), QStringLiteral("v.TotalUnidades::text")},
         {QStringLiteral("PrimeiraData"), QStringLiteral("a.Primeira")},
         {QStringLiteral("UltimaData"),
          QStringLiteral("CASE WHEN COALESCE(q.d, '') > COALESCE(a.Ultima, '') THEN q.d ELSE COALESCE(a.Ultima, '') END")},
         {QStringLiteral("KmLido"),
          QStringLiteral("GREATEST(0, COALESCE(a.Km, 0), COALESCE(t.Km, 0), COALESCE(r.Km, 0), COALESCE(g.Km, 0))::text")}},
        QStringLiteral(" v "
                       "LEFT JOIN (SELECT Viatura, min(Data) FILTER (WHERE Data <> '') AS Primeira, max(Data) AS Ultima, "
                       "max(NumKilometros) AS Km FROM TabViaturasAbastecimentos GROUP BY Viatura) a ON a.Viatura = v.Codigo "
                       "LEFT JOIN (SELECT Codigo, max(DataAquisicao) AS d FROM TabViaturas WHERE DataAquisicao <> '' GROUP BY Codigo) q "
                       "ON q.Codigo = v.Codigo "
                       "LEFT JOIN (SELECT Viatura, max(KmEntrada) AS Km FROM TabViaturasTrabalho GROUP BY Viatura) t ON t.Viatura = v.Codigo "
                       "LEFT JOIN (SELECT Viatura, max(NumKilometros) AS Km FROM TabViaturasReparacoes GROUP BY Viatura) r "
                       "ON r.Viatura = v.Codigo "
                       "LEFT JOIN (SELECT Viatura, CASE WHEN COALESCE(max(KmEntrada), 0) = 0 THEN COALESCE(max(KmSaida), 0) "
                       "ELSE max(KmEntrada) END AS Km FROM TabViaturasAluguer GROUP BY Viatura) g ON g.Viatura = v.Codigo "
                       "ORDER BY v.NumRegisto"),
        {}, [&figuras](const Linha &r) -> Status {
            const QString codigo = r.texto(QStringLiteral("ViaturaCodigo"));
            // Rows come in NumRegisto order, so for a repeated code the first row wins, as with
            // the LIMIT 1 in kmInicial.
            if (figuras.contains(codigo)) return {};
            const Result<qint32> inicial = kmInicialDe(r.valor(QStringLiteral("KmInicial")));
            // An unreadable or oversized figure of one vehicle ends the whole run with an error;
            // no partial table is returned.
            if (!inicial) return inicial.error();
            QString primeira = r.texto(QStringLiteral("PrimeiraData"));
            // The same cut-off as in primeiraData: such a date counts as none, and the average
            // becomes 0.
            if (primeira >= QLatin1String("9999-12-31")) primeira.clear();
            const auto km = montante(r.valor(QStringLiteral("KmLido")));
            if (!km) return km.error();
            const Result<Money> porDia = kmPorDiaDe(primeira, r.texto(QStringLiteral("UltimaData")), ouZero(km), *inicial);
            if (!porDia) return porDia.error();
            figuras.insert(codigo, {*inicial, *porDia});
            return {};
        });
    if (!lida) return lida.error();
    return figuras;
}

Result<Resposta> verRevisao(DbConnection &cn, const QString &viatura, qint64 &km)
{
    // `km` is both input and output: 0 asks for the vehicle's latest reading, which is rounded to
    // a whole number and handed back to the caller. Another value is used as given and stays
    // unchanged.
    if (km == 0 && !viatura.trimmed().isEmpty()) {
        const Result<Money> leitura = Revisoes::UltimaLeitura(cn, viatura);
        if (!leitura) return leitura.error();
        const Result<qint32> inteira = inteiro32(*leitura);
        if (!inteira) return inteira.error();
        km = *inteira;
    }
    const Money leitura = Money::fromInt(km);
    struct Revisao {
        QVariant proxima, tolerancia;
    };
    // Into amounts one row at a time below: the first revision due answers, and no later row is read.
    const Result<QList<Revisao>> revisoes = Execucao::lista<Revisao>(
        cn, QStringLiteral("TabViaturasReparacoesLinhas"),
        {{QStringLiteral("Proxima"), QStringLiteral("l.ProximaRevisao::text")}, {QStringLiteral("Tolerancia"), QStringLiteral("p.t::text")}},
        QStringLiteral(" l JOIN LATERAL (SELECT RevisaoDuaracaoTolerancia AS t FROM TabPecas WHERE Codigo = l.Peca "
                       "AND ControloRevisao = 1 ORDER BY NumRegisto LIMIT 1) p ON true "
                       "WHERE l.Viatura = ? AND l.ProximaRevisao > 0 AND l.ProximaRevisao >= ?::numeric ORDER BY l.NumRegisto"),
        {viatura, leitura.toSql()},
        [](const Linha &l) { return Revisao{l.valor(QStringLiteral("Proxima")), l.valor(QStringLiteral("Tolerancia"))}; });
    if (!revisoes) return revisoes.error();
    for (const Revisao &r : *revisoes) {
        const auto proxima = montante(r.proxima);
        if (!proxima) return proxima.error();
        const auto tolerancia = montante(r.tolerancia);
        if (!tolerancia) return tolerancia.error();
        const Result<qint32> t = inteiro32(ouZero(tolerancia));
        if (!t) return t.error();
        // A limit past the range's top is reached by no reading.
        const Money::Conta limite = Money::soma(ouZero(proxima), Money::fromInt(*t));
        if (limite && leitura >= *limite) return Resposta::Sim;
    }
    return Resposta::Nao;
}

} // namespace DadosAuto
