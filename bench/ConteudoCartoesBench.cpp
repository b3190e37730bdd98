// The card-file content window loading a file of 100,000 lines (checked, noted, coloured and
// sorted into fuel and repair lines) beside a bare read of the same lines; and the fuel
// integration of 10,000 lines (vehicle locked, mark, fill, stock exit, the exit's audit line)
// beside the same statements sent bare, the company's in one transaction on one connection and
// the audit lines on one connection to the configuration database: line by line, and set-based
// (the whole list in a few statements).
#include "BenchJanelas.h"
#include "BenchLigacao.h"

#include "fleetcards/DadosFicheirosFrota.h"
#include "fleetcards/windows/frmFicheirosFrotaMANUT.h"
#include "ui/ListView.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace {

using Bench::abre;
using Bench::corre;

// These counts must match the generate_series bounds in prepara. The loads and integrations below
// are checked against them, so changing one side alone turns the benchmarks into errors.
constexpr int LinhasConteudo = 100000;
constexpr int LinhasIntegradas = 10000;
// The Indice values of the two MovFile rows that prepara inserts. conta writes the 2 straight into
// its SQL, so it has to change along with FicheiroIntegracao.
constexpr qint64 FicheiroConteudo = 1, FicheiroIntegracao = 2;

// Filled by prepara once the configuration database exists, read by integra and Nua to connect to
// it, and read again by main's clean-up to drop it.
QString g_config;

// Nineteen columns, a number the bare read repeats as its loop bound. The ::text casts leave the
// formatting of numbers to the server.
const char *const ColunasLinha =
    "NumRegisto, Matricula, Data, Hora, CodigoProduto, DescricaoProduto, Cartao, Condutor, Kilometros::text, Integrado, Tipo::text, "
    "CodigoPosto, NomePosto, Quantidade::text, Preco::text, Desconto::text, ValorIva::text, Total::text, RegistoMexido";

// The window is built, loaded and destroyed inside the loop, so its construction and destruction
// count in the time along with the load.
void BM_ConteudoNaJanela(benchmark::State &st)
{
    for (auto _ : st) {
        frmFicheirosFrotaMANUT w;
        w.defineFicheiro(FicheiroConteudo);
        // The main list must hold the whole file, unknown plates and integrated lines included.
        // The fuel and repair lists need only be non-empty, which shows that the sorting ran.
        if (w.lvwTabela->rowCount() != LinhasConteudo || w.lvwAbastecimentos->rowCount() == 0 || w.lvwReparacoes->rowCount() == 0)
            st.SkipWithError("load failed");
    }
}

void BM_ConteudoLeituraNua(benchmark::State &st)
{
    // Opened before the loop, so connecting is not part of the measured read.
    DbConnection cn = abre(Bench::base());
    for (auto _ : st) {
        std::vector<QStringList> linhas;
        linhas.reserve(LinhasConteudo);
        QSqlQuery q = cn.query();
        // Forward-only spares QSqlQuery from keeping the rows already passed, which this loop
        // never goes back to.
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT %1 FROM MovFileLinhas WHERE Indice = %2 ORDER BY NumRegisto")
                        .arg(QLatin1String(ColunasLinha))
                        .arg(FicheiroConteudo)))
            st.SkipWithError("read failed");
        while (q.next()) {
            QStringList l;
            // Each value becomes a QString, so the bare read still pays for conversion and
            // allocation and not just for the transfer.
            for (int c = 0; c < 19; ++c) l << q.value(c).toString();
            linhas.push_back(std::move(l));
        }
        if (linhas.size() != size_t(LinhasConteudo)) st.SkipWithError("read failed");
        // Nothing else uses the rows, so without this the compiler would be free to drop work
        // whose result is unused.
        benchmark::DoNotOptimize(linhas.data());
    }
}

// Each round starts from the file not integrated, no fill, no exit and no audit line.
void repoe(DbConnection &cn, DbConnection &cfg)
{
    // Run by integra and by Nua before the lines are loaded, then again before each round with the
    // clock stopped. The benchmark before this one leaves its rows and marks behind, so the first
    // call matters as much as the later ones.
    corre(cn, QStringLiteral("TRUNCATE TabViaturasAbastecimentos, MovProduto"));
    corre(cn, QStringLiteral("UPDATE MovFileLinhas SET Integrado = 'N' WHERE Indice = ?"), {FicheiroIntegracao});
    // The UPDATE leaves a dead version of each row it touches, up to 10,000 a round. Without the
    // VACUUM later rounds would read through more and more of them. VACUUM cannot run inside a
    // transaction block, so cn must have none open here.
    corre(cn, QStringLiteral("VACUUM ANALYZE MovFileLinhas"));
    corre(cfg, QStringLiteral("TRUNCATE LogGeral"));
}

// What the last round left, to compare the two ways: fills, exits, audit lines.
void conta(benchmark::State &st, DbConnection &cn, DbConnection &cfg)
{
    // Gives -1 when the query fails, which keeps a failed count apart from an empty table's 0.
    auto n = [](DbConnection &c, const char *sql) {
        QSqlQuery q = c.query();
        return q.exec(QString::fromLatin1(sql)) && q.next() ? q.value(0).toDouble() : -1.0;
    };
    st.counters["abastecimentos"] = n(cn, "SELECT count(*) FROM TabViaturasAbastecimentos");
    st.counters["saidas"] = n(cn, "SELECT count(*) FROM MovProduto");
    st.counters["marcadas"] = n(cn, "SELECT count(*) FROM MovFileLinhas WHERE Indice = 2 AND Integrado = 'S'");
    // Counted over cfg because the audit lines go to the configuration database and not to the
    // company's.
    st.counters["auditoria"] = n(cfg, "SELECT count(*) FROM LogGeral");
}

// Keeps just the fuel lines of what carrega sorted. A failed load is printed and comes back as an
// empty list, which the callers catch by comparing the size with LinhasIntegradas.
QList<FicheirosFrota::LinhaAbastecimento> linhasDaIntegracao(DbConnection &cn)
{
    Result<FicheirosFrota::Conteudo> c = FicheirosFrota::carrega(cn, FicheiroIntegracao, MainMod::CasasDec, MainMod::CasasDecPrecos);
    if (!c) std::fprintf(stderr, "load failed: %s\n", qPrintable(c.error().text));
    return c ? c->abastecimentos : QList<FicheirosFrota::LinhaAbastecimento>();
}

using Integradora = Result<FicheirosFrota::Integracao> (*)(DbConnection &, const QList<FicheirosFrota::LinhaAbastecimento> &);

// Shared by the two library forms, which differ only in the function passed in. The connections
// and the list of lines are made once; each round resets the tables, then times that one call.
void integra(benchmark::State &st, Integradora integraLinhas)
{
    DbConnection cn = abre(Bench::base());
    DbConnection cfg = abre(g_config);
    repoe(cn, cfg);
    // Loaded after the reset and reused in all rounds. The rounds change the database rows, while
    // this list is passed as const and stays the same.
    const QList<FicheirosFrota::LinhaAbastecimento> linhas = linhasDaIntegracao(cn);
    if (linhas.size() != LinhasIntegradas) return st.SkipWithError("not every line is a fuel line");
    for (auto _ : st) {
        // The reset truncates, updates and vacuums, so the clock is stopped to keep that work out
        // of the integration's time.
        st.PauseTiming();
        repoe(cn, cfg);
        st.ResumeTiming();
        Result<FicheirosFrota::Integracao> r = integraLinhas(cn, linhas);
        // A run that succeeds but integrates fewer lines than expected counts as a failure too,
        // since its time would cover less work than the other forms do.
        if (!r || r->integradas != LinhasIntegradas) {
            st.SkipWithError(r ? "not every line integrated" : qPrintable(r.error().text));
            break;
        }
    }
    // The reset comes at the start of a round and not at its end, so the last round's rows are
    // still there to be counted. The break above also ends here, and the counters then show how
    // far the failed round got.
    conta(st, cn, cfg);
}

void BM_IntegraAbastecimentos(benchmark::State &st) { integra(st, &FicheirosFrota::integraAbastecimentos); }
void BM_IntegraAbastecimentosEmConjunto(benchmark::State &st) { integra(st, &FicheirosFrota::integraAbastecimentosEmConjunto); }

// A line's values as the bare forms send them, made beforehand.
struct Valores {
    // UTF-8 text ready to be passed as statement parameters. chave is the supplier followed by the
    // date, so F0 and 2026-03-05 make F02026-03-05; it goes into ChaveLiga and, in the set-based
    // form, also names the advisory lock.
    QByteArray matricula, numero, data, fornecedor, combustivel, quantidade, preco, valor, km, cartao, condutor, observacao, chave;
};

// One statement on a bare connection: its result (the caller clears it), null on failure.
PGresult *pede(PGconn *c, const char *sql, const std::vector<QByteArray> &valores)
{
    // These pointers borrow from valores. PQexecParams returns only when the statement is done, so
    // a list written in the call itself lives long enough. An empty QByteArray still gives a
    // non-null pointer, so it is sent as an empty string and not as NULL.
    std::vector<const char *> v;
    v.reserve(valores.size());
    for (const QByteArray &b : valores) v.push_back(b.constData());
    // No types are given, so the server infers them, which is why the statements cast parameters
    // such as $5::numeric. No lengths are given either: parameters travel as null-terminated text,
    // and the final 0 asks for text results.
    PGresult *r = PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK) return r;
    std::fprintf(stderr, "%s: %s", sql, PQerrorMessage(c));
    // A failed result is released here, so the caller gets null. PQclear accepts null, which lets
    // callers clear without testing first.
    PQclear(r);
    return nullptr;
}

// What the bare forms start from: the file not integrated, its lines' values made beforehand, a
// bare connection to the company and one to the configuration database.
struct Nua {
    // Members are initialised in the order they are declared and before the constructor's body, so
    // all four connections exist when repoe runs. g_config must already be set by then.
    DbConnection cn = abre(Bench::base()), cfg = abre(g_config);
    std::vector<Valores> vs;
    Bench::LigacaoNua nua, nuaConfig{g_config};
    const QByteArray utilizador = MainMod::UtilizadorActivo.toUtf8(), empresa = MainMod::CodEmpresa.toUtf8(),
                     descEmpresa = MainMod::DescEmpresa.toUtf8();
    Nua()
    {
        repoe(cn, cfg);
        // The values follow the field order of Valores. All the fields are QByteArray, so two
        // swapped entries would still compile and would put data in the wrong columns.
        for (const FicheirosFrota::LinhaAbastecimento &l : linhasDaIntegracao(cn))
            vs.push_back({l.matricula.toUtf8(), QByteArray::number(l.numRegisto), l.data.toUtf8(), l.fornecedor.toUtf8(),
                          l.combustivel.toUtf8(), l.quantidade.toString().toUtf8(), l.preco.toString().toUtf8(), l.total.toString().toUtf8(),
                          l.kilometros.toUtf8(), l.cartao.toUtf8(), l.condutor.toUtf8(), l.observacao.toUtf8(),
                          (l.fornecedor + l.data).toUtf8()});
    }
};

// The statements the run sends, with the values made beforehand: per line the vehicle locked,
// the mark, the fill and its exit, in one transaction; then the exits' audit lines.
void BM_IntegraAbastecimentosNua(benchmark::State &st)
{
    Nua n;
    if (n.vs.size() != size_t(LinhasIntegradas)) return st.SkipWithError("not every line is a fuel line");
    DbConnection &cn = n.cn, &cfg = n.cfg;
    const std::vector<Valores> &vs = n.vs;
    Bench::LigacaoNua &nua = n.nua, &nuaConfig = n.nuaConfig;
    const QByteArray &utilizador = n.utilizador, &empresa = n.empresa, &descEmpresa = n.descEmpresa;
    for (auto _ : st) {
        st.PauseTiming();
        repoe(cn, cfg);
        st.ResumeTiming();
        // One transaction covers all 10,000 lines, so the vehicle locks pile up until the COMMIT
        // and the company's rows are written together or not at all.
        bool ok = nua.executa("BEGIN");
        for (const Valores &v : vs) {
            if (!ok) break;
            // Plates are compared trimmed and in lower case, so 'm-000002 ' finds 'M-000002'. If
            // several vehicles share a plate, the one with the lowest NumRegisto is taken. FOR
            // UPDATE holds it until the COMMIT; a vehicle met again on a later line is already
            // held by this transaction and causes no wait.
            PGresult *r = pede(nua.c,
                               "SELECT Codigo, TotalUnidadesAnterior::text FROM TabViaturas WHERE lower(btrim(Matricula::text)) = "
                               "lower(btrim($1)) ORDER BY NumRegisto LIMIT 1 FOR UPDATE",
                               {v.matricula});
            // A plate without a vehicle fails the whole round and is not skipped.
            if (!r || PQntuples(r) != 1) {
                ok = false;
                PQclear(r);
                break;
            }
            // PQgetvalue points into r, so both values are copied before r is cleared. A NULL
            // counter is taken as 0.
            const QByteArray viatura = PQgetvalue(r, 0, 0);
            const QByteArray anterior = PQgetisnull(r, 0, 1) ? QByteArray("0") : QByteArray(PQgetvalue(r, 0, 1));
            PQclear(r);
            // IS DISTINCT FROM also matches a NULL mark. A line already marked changes no row, and
            // the check for exactly one changed row then fails the round, so a line cannot be
            // filled twice.
            r = pede(nua.c, "UPDATE MovFileLinhas SET Integrado = 'S' WHERE NumRegisto = $1 AND Integrado::text IS DISTINCT FROM 'S'",
                     {v.numero});
            ok = r && QByteArray(PQcmdTuples(r)) == "1";
            PQclear(r);
            // The server adds the previous counter and the line's kilometres: 20 before and 1001
            // on the line store 1021 in NumKilometros and 20 in NumKilometrosAnterior.
            r = pede(nua.c,
                     "INSERT INTO TabViaturasAbastecimentos (Combustivel, Viatura, Data, Fornecedor, Quantidade, Condutor, NumCartao, "
                     "Preco, Valor, NumKilometros, NumKilometrosAnterior, Observacao) VALUES ($1, $2, $3, $4, $5::numeric, $6, $7, "
                     "$8::numeric, $9::numeric, $10::numeric + $11::numeric, $10::numeric, $12)",
                     {v.combustivel, viatura, v.data, v.fornecedor, v.quantidade, v.condutor, v.cartao, v.preco, v.valor, anterior,
                      v.km, v.observacao});
            // Keeps an earlier failure: if the mark went wrong, a fill that succeeds does not turn
            // ok back to true, and the loop stops at the next line.
            ok = ok && r;
            PQclear(r);
            // $1 serves both as a column value and inside a concatenation; the casts give it one
            // type in both places.
            r = pede(nua.c,
                     "INSERT INTO MovProduto (Viatura, Data, TipoAfecta, Numero, Fornecedor, PecaCodigo, PecaDescricao, Quantidade, "
                     "Preco, IvaTaxa, IvaValor, Total, Observacao, ChaveLiga, GuiaData, GuiaNumero, DataSys, Utilizador) VALUES "
                     "($1::text, $2, 'S+', 'Abastecimento', $3, 'GAS', 'Gasóleo a granel', $4::numeric, $5::numeric, 0, 0, $6::numeric, "
                     "'Abastecimento da Viatura ' || $1::text, $7, '', '', LOCALTIMESTAMP(0), $8)",
                     {viatura, v.data, v.fornecedor, v.quantidade, v.preco, v.valor, v.chave, utilizador});
            ok = ok && r;
            PQclear(r);
        }
        // When a line has failed no COMMIT is sent, and conta, reading over another connection,
        // sees none of the round's company rows.
        ok = ok && nua.executa("COMMIT");
        // Sent after the COMMIT and over the other connection, with no BEGIN, so each audit line
        // is a transaction of its own. A failure here ends the run with the company's rows already
        // committed.
        for (const Valores &v : vs) {
            if (!ok) break;
            PGresult *r = pede(nuaConfig.c, "SELECT InsertLog($1, $2, 'MV', 'N', 'GAS - Gasóleo a granel - S+', 'Movimentos de Peças', "
                                            "CAST($3 AS numeric), $4, $5, '')",
                               {empresa, descEmpresa, v.valor, utilizador, v.data});
            ok = r;
            PQclear(r);
        }
        if (!ok) {
            st.SkipWithError("bare integration failed");
            break;
        }
    }
    conta(st, cn, cfg);
}

// A list's values as one array literal (none of them holds a quote or a backslash).
QByteArray arrayDe(const std::vector<QByteArray> &vs)
{
    QByteArray a("{");
    // The size is 1 while only the brace is there, so the first value gets no comma: 40 and 41
    // give {"40","41"}. The quotes keep an empty value as an empty element and protect commas and
    // spaces. An empty list gives {}.
    for (const QByteArray &v : vs) a += (a.size() > 1 ? ",\"" : "\"") + v + '"';
    return a + '}';
}

// Rows of tab-separated text into a table by COPY (none of the values holds a tab, a newline or a backslash).
bool copiaNua(PGconn *c, const char *copy, const QByteArray &dados)
{
    PGresult *r = PQexec(c, copy);
    // The status is read before the clear, because r cannot be used after it. Any status other
    // than COPY_IN means the server is not waiting for rows.
    const bool aberto = PQresultStatus(r) == PGRES_COPY_IN;
    PQclear(r);
    // The rows go in one call whose length is an int, so dados must stay under 2 GB. A return of 1
    // means the data was accepted for sending, not that the server took the rows.
    if (!aberto || PQputCopyData(c, dados.constData(), int(dados.size())) != 1 || PQputCopyEnd(c, nullptr) != 1) return false;
    bool ok = true;
    // A bad value in the rows is reported only here. Reading on until null is also required by
    // libpq before the connection can take another command.
    while ((r = PQgetResult(c))) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "%s: %s", copy, PQerrorMessage(c));
            ok = false;
        }
        PQclear(r);
    }
    return ok;
}

// The set-based statements sent bare: the plates' vehicles locked, the marks, the fills and the
// exits by COPY, the exits' key locked, then the audit lines in one statement.
void BM_IntegraAbastecimentosEmConjuntoNua(benchmark::State &st)
{
    Nua n;
    if (n.vs.size() != size_t(LinhasIntegradas)) return st.SkipWithError("not every line is a fuel line");
    DbConnection &cn = n.cn, &cfg = n.cfg;
    const std::vector<Valores> &vs = n.vs;
    // Built once before the loop, so this preparation is not timed. Numbers, values and dates keep
    // one entry a line in the lines' order, which lets the audit statement pair values and dates
    // by position.
    std::vector<QByteArray> matriculas, numeros, valoresLog, datasLog;
    for (const Valores &v : vs) {
        // Each plate is asked for once: the 10,000 lines come down to 2,000 plates, five lines to
        // a vehicle.
        if (std::find(matriculas.begin(), matriculas.end(), v.matricula) == matriculas.end()) matriculas.push_back(v.matricula);
        numeros.push_back(v.numero);
        valoresLog.push_back(v.valor);
        datasLog.push_back(v.data);
    }
    // One key stands for the whole list because prepara writes a single supplier and a single
    // date. Lines with other dates would need a lock for each key. front() relies on the size
    // check above, which rules out an empty list.
    const QByteArray arrayMatriculas = arrayDe(matriculas), arrayNumeros = arrayDe(numeros), arrayValores = arrayDe(valoresLog),
                     arrayDatas = arrayDe(datasLog), chave = vs.front().chave;
    Bench::LigacaoNua &nua = n.nua, &nuaConfig = n.nuaConfig;
    const QByteArray &utilizador = n.utilizador, &empresa = n.empresa, &descEmpresa = n.descEmpresa;
    for (auto _ : st) {
        st.PauseTiming();
        repoe(cn, cfg);
        st.ResumeTiming();
        bool ok = nua.executa("BEGIN");
        // p pairs each plate as written with its trimmed lower-case form, and f picks the lowest
        // NumRegisto for that form. The outer join then locks the vehicles, since PostgreSQL does
        // not allow FOR UPDATE beside DISTINCT. Ordering by NumRegisto asks for the locks in one
        // steady order.
        PGresult *r = ok ? pede(nua.c,
                                "WITH p AS (SELECT m, lower(btrim(m)) k FROM unnest($1::text[]) m), "
                                "f AS (SELECT DISTINCT ON (lower(btrim(Matricula::text))) NumRegisto, lower(btrim(Matricula::text)) k "
                                "FROM TabViaturas WHERE lower(btrim(Matricula::text)) IN (SELECT k FROM p) ORDER BY 2, NumRegisto) "
                                "SELECT p.m, v.Codigo, v.TotalUnidadesAnterior::text FROM p JOIN f ON f.k = p.k "
                                "JOIN TabViaturas v ON v.NumRegisto = f.NumRegisto ORDER BY v.NumRegisto FOR UPDATE OF v",
                                {arrayMatriculas})
                         : nullptr;
        // Keyed by the plate as the line writes it, returned as p.m, so the lookup below needs no
        // trimming or change of case.
        QHash<QByteArray, std::pair<QByteArray, qint64>> viaturas;
        for (int i = 0; r && i < PQntuples(r); ++i)
            viaturas.insert(PQgetvalue(r, i, 0), {PQgetvalue(r, i, 1), PQgetisnull(r, i, 2) ? 0 : QByteArray(PQgetvalue(r, i, 2)).toLongLong()});
        // One row is expected for each plate asked for; fewer means a plate with no vehicle. From
        // here on, a failure leaves r null and the later statements are not sent.
        ok = r && PQntuples(r) == int(matriculas.size());
        PQclear(r);
        r = ok ? pede(nua.c, "UPDATE MovFileLinhas SET Integrado = 'S' WHERE NumRegisto = ANY($1::bigint[]) "
                             "AND Integrado::text IS DISTINCT FROM 'S' RETURNING NumRegisto",
                      {arrayNumeros})
               : nullptr;
        // RETURNING gives a row for each line changed, so a line already marked makes the count
        // fall short and fails the round.
        ok = r && PQntuples(r) == LinhasIntegradas;
        PQclear(r);
        QByteArray abastecimentos, saidas;
        // Building the COPY text belongs to this form's work, so it stays inside the timed part.
        for (const Valores &v : vs) {
            // value returns a copy, and binding it to a const reference keeps that copy alive for
            // the rest of the loop body.
            const auto &[viatura, anterior] = viaturas.value(v.matricula);
            // Fields follow the column list of the COPY below. COPY takes values and not
            // expressions, so the kilometres are added here, where the line-by-line form leaves
            // the sum to the INSERT.
            abastecimentos += v.combustivel + '\t' + viatura + '\t' + v.data + '\t' + v.fornecedor + '\t' + v.quantidade + '\t' + v.condutor +
                              '\t' + v.cartao + '\t' + v.preco + '\t' + v.valor + '\t' + QByteArray::number(anterior + v.km.toLongLong()) + '\t' +
                              QByteArray::number(anterior) + '\t' + v.observacao + '\n';
            // The word now takes the place of LOCALTIMESTAMP(0); PostgreSQL's date and time input
            // reads it as the time of the current transaction. The empty fields before it are
            // GuiaData and GuiaNumero, which COPY's text format stores as empty strings, not NULL.
            saidas += viatura + '\t' + v.data + "\tS+\tAbastecimento\t" + v.fornecedor + "\tGAS\tGasóleo a granel\t" + v.quantidade + '\t' +
                      v.preco + "\t0\t0\t" + v.valor + "\tAbastecimento da Viatura " + viatura + '\t' + v.chave + "\t\t\tnow\t" +
                      utilizador + '\n';
        }
        ok = ok && copiaNua(nua.c,
                            "COPY TabViaturasAbastecimentos (Combustivel, Viatura, Data, Fornecedor, Quantidade, Condutor, NumCartao, Preco, "
                            "Valor, NumKilometros, NumKilometrosAnterior, Observacao) FROM STDIN",
                            abastecimentos);
        // A lock tied to the transaction: the COMMIT releases it, so there is no unlock to send.
        // It is taken before the exits are written.
        ok = ok && nua.executa("SELECT pg_advisory_xact_lock(hashtext('movproduto'), hashtext(lower($1)))", {chave.constData()});
        ok = ok && copiaNua(nua.c,
                            "COPY MovProduto (Viatura, Data, TipoAfecta, Numero, Fornecedor, PecaCodigo, PecaDescricao, Quantidade, Preco, "
                            "IvaTaxa, IvaValor, Total, Observacao, ChaveLiga, GuiaData, GuiaNumero, DataSys, Utilizador) FROM STDIN",
                            saidas);
        ok = ok && nua.executa("COMMIT");
        // unnest pairs the two arrays by position, so they must be equally long. The ordinality
        // column keeps the audit lines in the order of the list. Being a single statement, it
        // fails or succeeds as a whole.
        r = ok ? pede(nuaConfig.c,
                      "SELECT InsertLog($1, $2, 'MV', 'N', 'GAS - Gasóleo a granel - S+', 'Movimentos de Peças', CAST(e.v AS numeric), $3, e.d, '') "
                      "FROM unnest($4::text[], $5::text[]) WITH ORDINALITY AS e(v, d, n) ORDER BY e.n",
                      {empresa, descEmpresa, utilizador, arrayValores, arrayDatas})
               : nullptr;
        ok = r;
        PQclear(r);
        if (!ok) {
            st.SkipWithError("bare set-based integration failed");
            break;
        }
    }
    conta(st, cn, cfg);
}

bool prepara()
{
    if (Bench::criaBase("marvolen_bench_cartoes_conteudo").isEmpty()) return false;
    DbConnection cn = abre(Bench::base());
    if (!Bench::preparaEmpresa(cn)) return false;
    Bench::contextoDaEmpresa(Bench::base());
    // The stock exits write their audit lines to a configuration database of the run's own.
    g_config = Bench::criaConfig("marvolen_bench_cartoes_conteudo_cfg");
    if (g_config.isEmpty()) return false;
    // Nua copies the company code into its audit parameters, and linhasDaIntegracao passes both
    // numbers of decimals to carrega, so they must be set before any benchmark runs.
    MainMod::CodEmpresa = QStringLiteral("0001");
    MainMod::CasasDec = 2;
    MainMod::CasasDecPrecos = 3;
    // 2,000 vehicles; a file of 100,000 lines (every 50th of an unknown plate, every 5th a
    // repair, every 7th integrated already), and one of 10,000 fuel lines over the vehicles.
    return corre(cn, {
        "INSERT INTO TabViaturas (Codigo, Descricao, Matricula, TotalUnidadesAnterior) SELECT 'V' || lpad(i::text, 5, '0'), "
        "'Viatura ' || i, 'M-' || lpad(i::text, 6, '0'), i * 10 FROM generate_series(1, 2000) i",
        "INSERT INTO TabFornecedores (Codigo, Descricao, TipoFicheiro, PrecoFrota) VALUES ('F0', 'Repsol', '0', '111')",
        "INSERT INTO TabPecas (Codigo, Descricao, Tipo) VALUES ('GAS', 'Gasóleo a granel', 'C'), ('LAV', 'Lavagem', 'S')",
        "INSERT INTO TabCombustiveis (Codigo, Descricao, Peca) VALUES ('G', 'Gasóleo', 'GAS')",
        "INSERT INTO TabPecasEquivalencias (Peca, Fornecedor, Equivalencia) VALUES ('GAS', 'F0', '00001'), ('LAV', 'F0', '00002')",
        "INSERT INTO TabCondutores (Codigo, Descricao, NumCartaoRepsol, IDCondutorRepsol) SELECT lpad(i::text, 5, '0'), "
        "'Condutor ' || i, 'CARTAO-' || i, 'ID-' || i FROM generate_series(1, 200) i",
        "INSERT INTO MovFile (Tipo, Indice, NomeFicheiro, DataFicheiro) VALUES (0, 1, '/pasta/grande.txt', '2026-03-06'), "
        "(0, 2, '/pasta/combustivel.txt', '2026-03-06')",
        "INSERT INTO MovFileLinhas (Indice, Cartao, Condutor, Matricula, Data, Hora, NumLinTransa, CodigoPosto, NomePosto, Kilometros, "
        "CodigoProduto, AbreviaturaProduto, DescricaoProduto, Quantidade, Preco, Desconto, ValorIva, Total, Integrado, "
        "RegistoMexido, Tipo) SELECT 1, 'CARTAO-' || (i % 250), 'ID-' || (i % 300), "
        "CASE WHEN i % 50 = 0 THEN 'ZZ-' || i ELSE 'M-' || lpad((1 + i % 2000)::text, 6, '0') || '  ' END, '2026-03-05', '08:15', 1, "
        "'0042', 'POSTO AVENIDA', 1000 + i, CASE WHEN i % 5 = 0 THEN '00002' ELSE '00001' END, 'GAS', 'GASOLEO', 40, 1.5, 2, 13.8, "
        "60, CASE WHEN i % 7 = 0 THEN 'S' ELSE 'N' END, CASE WHEN i % 11 = 0 THEN 'S' ELSE 'N' END, 0 "
        "FROM generate_series(1, 100000) i",
        "INSERT INTO MovFileLinhas (Indice, Cartao, Condutor, Matricula, Data, Hora, NumLinTransa, CodigoPosto, NomePosto, Kilometros, "
        "CodigoProduto, AbreviaturaProduto, DescricaoProduto, Quantidade, Preco, Desconto, ValorIva, Total, Integrado, "
        "RegistoMexido, Tipo) SELECT 2, 'CARTAO-' || (i % 250), 'ID-' || (i % 300), 'M-' || lpad((1 + i % 2000)::text, 6, '0'), "
        "'2026-03-05', '08:15', 1, '0042', 'POSTO AVENIDA', 1000 + i, '00001', 'GAS', 'GASOLEO', 40, 1.4567, 0, 0, 58.27, 'N', "
        "'N', 0 FROM generate_series(1, 10000) i",
        "ANALYZE",
    });
}

} // namespace

// Fixed iteration counts stop the library from choosing its own number of rounds, so the forms are
// run equally often.
BENCHMARK(BM_ConteudoNaJanela)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ConteudoLeituraNua)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IntegraAbastecimentos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IntegraAbastecimentosNua)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IntegraAbastecimentosEmConjunto)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IntegraAbastecimentosEmConjuntoNua)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // The clean-up captures nothing: it reads g_config when it runs, after prepara has filled it
    // in.
    return Bench::correComJanelas(argc, argv, prepara, [] {
        Bench::apagaBase(Bench::base());
        Bench::apagaBase(g_config);
    });
}
