// Large values and many rows: Qt's bound values against the libpq path of db/Libpq.h, each beside
// the bare libpq operation on the same data. Reaches the server of MARVOLEN_TEST_HOST, _PORT, _USER
// and _PASSWORD (tools/test-server), in a database of its own that it drops at the end.
#include "BenchLigacao.h"
#include "db/Libpq.h"
#include "db/Transacao.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <libpq-fe.h>

namespace {

// A multiple of 4, because prepara fills the buffer in whole 32-bit words, and small enough for
// the int lengths libpq takes: 46 * 1024 * 1024 = 48,234,496 bytes.
constexpr qsizetype TamanhoFicheiro = 46 * 1024 * 1024;
constexpr int Linhas = 100000;
// Must divide Linhas exactly: the batch loop reads Lote rows from each start without testing for
// the end of the list. Here 100,000 / 100 gives 1,000 statements.
constexpr int Lote = 100;

using Bench::abre;
using Bench::corre;
using Bench::LigacaoNua;

QByteArray g_ficheiro;
// Each row holds its values in the column order n, matricula, dia, litros, valor, nota; the loads
// bind or copy them by position.
QList<QVariantList> g_linhas;
QByteArray g_textoCopia; // the same rows in COPY's text form, for the bare baseline

// Peak memory above what the process held when the benchmark began, in MB.
class Memoria {
public:
    // Writing 5 to clear_refs makes Linux lower the peak (VmHWM) to what the process holds now.
    // The inner block closes the file before m_inicio is read; otherwise the start value could
    // still be the peak of an earlier benchmark.
    Memoria()
    {
        {
            // The peak is reset when the file is closed.
            QFile f(QStringLiteral("/proc/self/clear_refs"));
            if (f.open(QIODevice::WriteOnly)) f.write("5");
        }
        m_inicio = le("VmHWM:");
    }
    // Both readings are in kB: a start of 204,800 and a peak of 256,000 give 51,200 / 1024 = 50
    // MB.
    double picoMB() const { return double(le("VmHWM:") - m_inicio) / 1024.0; }

private:
    // Takes the number from a line such as "VmHWM:   204800 kB": the label is cut, the blanks
    // trimmed and the first word converted. Gives 0 when the file cannot be opened or has no such
    // line.
    static qint64 le(const char *campo)
    {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray &l : f.readAll().split('\n'))
            if (l.startsWith(campo)) return l.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }
    qint64 m_inicio = 0;
};

// Called after the timed loop, so that the peak covers all passes. The argument bytes is the
// amount for one pass; the row loads leave it at 0 and report no byte rate.
void termina(benchmark::State &st, const Memoria &m, qint64 bytes = 0)
{
    st.counters["memoria_MB"] = m.picoMB();
    if (bytes) st.SetBytesProcessed(bytes * st.iterations());
}

// ---- One 46 MB file in a bytea column

void BM_FicheiroEscritaQt(benchmark::State &st)
{
    // Opened before Memoria is built, so that what the connection itself takes is part of the
    // starting level and not of the result.
    DbConnection cn = abre(Bench::base());
    Memoria m;
    for (auto _ : st)
        if (!corre(cn, "UPDATE ficheiros SET dados = ? WHERE codigo = 1", {g_ficheiro})) st.SkipWithError("Qt write failed");
    termina(st, m, TamanhoFicheiro);
}

void BM_FicheiroEscritaLibpq(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    Memoria m;
    for (auto _ : st)
        if (!Libpq::gravaColuna(cn, "ficheiros", "dados", g_ficheiro, "codigo = ?", {1})) st.SkipWithError("write failed");
    termina(st, m, TamanhoFicheiro);
}

void BM_FicheiroEscritaNua(benchmark::State &st)
{
    LigacaoNua nua;
    Memoria m;
    const char *valores[] = {g_ficheiro.constData()};
    // Format 1 sends the parameter as binary: libpq then takes its length from tamanhos, and zero
    // bytes inside the file do not end it. The value points straight into g_ficheiro, with no
    // escaped copy.
    const int tamanhos[] = {int(g_ficheiro.size())}, formatos[] = {1};
    for (auto _ : st) {
        PGresult *r = PQexecParams(nua.c, "UPDATE ficheiros SET dados = $1 WHERE codigo = 1", 1, nullptr, valores,
                                   tamanhos, formatos, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) st.SkipWithError("bare write failed");
        PQclear(r);
    }
    termina(st, m, TamanhoFicheiro);
}

void BM_FicheiroLeituraQt(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    Memoria m;
    for (auto _ : st) {
        QSqlQuery q = cn.query();
        // Has to come before exec; it tells Qt that the rows are read once, in order, and need not
        // be kept for going back.
        q.setForwardOnly(true);
        if (!q.exec("SELECT dados FROM ficheiros WHERE codigo = 1") || !q.next()) st.SkipWithError("Qt read failed");
        const QByteArray b = q.value(0).toByteArray();
        if (b.size() != TamanhoFicheiro) st.SkipWithError("Qt read the wrong size");
    }
    termina(st, m, TamanhoFicheiro);
}

void BM_FicheiroLeituraLibpq(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    Memoria m;
    for (auto _ : st) {
        Result<std::optional<QByteArray>> r = Libpq::leColuna(cn, "ficheiros", "dados", "codigo = ?", {1});
        // The order matters: the error is tested first, then the empty optional, and only then is
        // the value touched.
        if (!r || !r->has_value() || r->value().size() != TamanhoFicheiro) st.SkipWithError("read failed");
    }
    termina(st, m, TamanhoFicheiro);
}

void BM_FicheiroLeituraNua(benchmark::State &st)
{
    LigacaoNua nua;
    Memoria m;
    for (auto _ : st) {
        // The last argument asks for a binary result, so PQgetlength counts the file's own bytes.
        // In hex text the same value would be 2 * 48,234,496 + 2 characters long and the size test
        // would fail.
        PGresult *r = PQexecParams(nua.c, "SELECT dados FROM ficheiros WHERE codigo = 1", 0, nullptr, nullptr, nullptr,
                                   nullptr, 1);
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQgetlength(r, 0, 0) != TamanhoFicheiro)
            st.SkipWithError("bare read failed");
        PQclear(r);
    }
    termina(st, m, TamanhoFicheiro);
}

// ---- 100,000 rows into a table, each load in one transaction

template <typename Carga>
void carregaLinhas(benchmark::State &st, DbConnection &cn, Carga carga)
{
    Memoria m;
    for (auto _ : st) {
        // The table is emptied outside the timing. Every pass inserts the same n from 1 to
        // 100,000, so rows left from the previous pass would break the primary key.
        st.PauseTiming();
        corre(cn, "TRUNCATE linhas");
        st.ResumeTiming();
        if (!carga()) st.SkipWithError("load failed");
    }
    termina(st, m);
    // The total over all passes, 300,000 rows for three, which the library divides by the time.
    st.counters["linhas/s"] = benchmark::Counter(double(Linhas) * double(st.iterations()), benchmark::Counter::kIsRate);
}

const QString InsereUma = QStringLiteral("INSERT INTO linhas (n, matricula, dia, litros, valor, nota) VALUES (?, ?, ?, ?, ?, ?)");

void BM_LinhasQtUmaAUma(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    carregaLinhas(st, cn, [&] {
        Transacao t(cn);
        QSqlQuery q = cn.query();
        // Prepared once for each pass, then executed 100,000 times with new values.
        if (!q.prepare(InsereUma)) return false;
        for (const QVariantList &l : g_linhas) {
            for (int i = 0; i < l.size(); ++i) q.bindValue(i, l[i]);
            if (!q.exec()) return false;
        }
        return t.commit().ok();
    });
}

void BM_LinhasQtLotes(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    QStringList grupos;
    for (int i = 0; i < Lote; ++i) grupos << QStringLiteral("(?, ?, ?, ?, ?, ?)");
    const QString sql = QStringLiteral("INSERT INTO linhas (n, matricula, dia, litros, valor, nota) VALUES ") + grupos.join(u',');
    carregaLinhas(st, cn, [&] {
        Transacao t(cn);
        QSqlQuery q = cn.query();
        if (!q.prepare(sql)) return false;
        for (int inicio = 0; inicio < g_linhas.size(); inicio += Lote) {
            // k runs on across the rows of a batch: the first row takes places 0 to 5, the second
            // 6 to 11, and the last nota is place 599.
            int k = 0;
            for (int r = inicio; r < inicio + Lote; ++r)
                for (const QVariant &v : g_linhas[r]) q.bindValue(k++, v);
            if (!q.exec()) return false;
        }
        return t.commit().ok();
    });
}

void BM_LinhasCopia(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    carregaLinhas(st, cn, [&] {
        Result<qint64> r = Libpq::copia(cn, "linhas", {"n", "matricula", "dia", "litros", "valor", "nota"}, g_linhas);
        // Success needs the full row count as well as the absence of an error.
        return r.ok() && *r == Linhas;
    });
}

void BM_LinhasNuaUmaAUma(benchmark::State &st)
{
    // This connection only empties the table between passes; the rows go in through nua, whose
    // session also keeps the prepared statement "insere" for every pass.
    DbConnection cn = abre(Bench::base());
    LigacaoNua nua;
    PQclear(PQprepare(nua.c, "insere", "INSERT INTO linhas (n, matricula, dia, litros, valor, nota) VALUES ($1, $2, $3, $4, $5, $6)",
                      6, nullptr));
    // The texts made beforehand: the bare loop pays only for the statements.
    std::vector<std::array<QByteArray, 6>> textos;
    for (const QVariantList &l : g_linhas)
        textos.push_back({l[0].toString().toUtf8(), l[1].toString().toUtf8(), l[2].toDate().toString(Qt::ISODate).toUtf8(),
                          l[3].toString().toUtf8(), l[4].toString().toUtf8(), l[5].toString().toUtf8()});
    carregaLinhas(st, cn, [&] {
        if (!nua.executa("BEGIN")) return false;
        for (const auto &t : textos) {
            // The pointers stay valid because textos owns the arrays; QByteArray ends its data
            // with a zero byte, as text parameters without lengths need.
            const char *v[6] = {t[0], t[1], t[2], t[3], t[4], t[5]};
            PGresult *r = PQexecPrepared(nua.c, "insere", 6, v, nullptr, nullptr, 0);
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            if (!ok) return false;
        }
        return nua.executa("COMMIT");
    });
}

void BM_LinhasCopiaNua(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    LigacaoNua nua;
    carregaLinhas(st, cn, [&] {
        PGresult *r = PQexec(nua.c, "COPY linhas (n, matricula, dia, litros, valor, nota) FROM STDIN");
        const bool copiando = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        if (!copiando) return false;
        // Pieces of 256 KiB may end in the middle of a row, since the server joins the stream
        // again. The last piece is whatever remains.
        for (qsizetype i = 0; i < g_textoCopia.size(); i += 256 * 1024)
            PQputCopyData(nua.c, g_textoCopia.constData() + i, int(qMin<qsizetype>(256 * 1024, g_textoCopia.size() - i)));
        PQputCopyEnd(nua.c, nullptr);
        bool ok = true;
        // The outcome of the COPY, a duplicate key for instance, arrives only here. Results must
        // be read until null before the connection accepts another command.
        while (PGresult *fim = PQgetResult(nua.c)) {
            ok = ok && PQresultStatus(fim) == PGRES_COMMAND_OK;
            PQclear(fim);
        }
        return ok;
    });
}

bool prepara(DbConnection &cn)
{
    // Row 1 exists from the start with no data, so each file write is an UPDATE of that same row.
    if (!corre(cn, "CREATE TABLE ficheiros (codigo int PRIMARY KEY, dados bytea)") ||
        !corre(cn, "INSERT INTO ficheiros VALUES (1, NULL)") ||
        !corre(cn, "CREATE TABLE linhas (n int PRIMARY KEY, matricula text, dia date, litros numeric(19,4), "
                   "valor numeric(19,4), nota text)"))
        return false;
    // Random bytes do not compress: the server stores the whole file, as for a photograph.
    g_ficheiro.resize(TamanhoFicheiro);
    // The fixed seed gives the same bytes on every run.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(g_ficheiro.data()), TamanhoFicheiro / 4);
    const QDate inicio(2020, 1, 1);
    for (int i = 1; i <= Linhas; ++i) {
        const QString matricula = QStringLiteral("%1-%2-AB").arg(i % 100, 2, 10, QChar(u'0')).arg(i % 97, 2, 10, QChar(u'0'));
        // Four decimals, as numeric(19,4) stores, so nothing is rounded. For i = 12345, litros is
        // 20 + 45 and 2345, "65.2345", and valor is 30 + 15 and 86415 % 10000, "45.6415".
        const QString litros = QStringLiteral("%1.%2").arg(20 + i % 60).arg(i % 10000, 4, 10, QChar(u'0'));
        const QString valor = QStringLiteral("%1.%2").arg(30 + i % 90).arg(i * 7 % 10000, 4, 10, QChar(u'0'));
        const QString nota = QStringLiteral("Abastecimento nº %1 em Évora").arg(i);
        g_linhas.append({i, matricula, inicio.addDays(i % 1500), litros, valor, nota});
        // Must hold the same values in the same order as g_linhas, or the bare COPY would load
        // other data. No value contains a tab, a line break or a backslash, so none needs
        // escaping.
        g_textoCopia += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                            .arg(i)
                            .arg(matricula, inicio.addDays(i % 1500).toString(Qt::ISODate), litros, valor, nota)
                            .toUtf8();
    }
    // The file is written once before the reads are timed.
    return Libpq::gravaColuna(cn, "ficheiros", "dados", g_ficheiro, "codigo = ?", {1}).ok();
}

} // namespace

// The reads can run first because prepara has already stored the file. Fixed iteration counts keep
// the library from choosing its own number of passes.
BENCHMARK(BM_FicheiroLeituraQt)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FicheiroLeituraLibpq)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FicheiroLeituraNua)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FicheiroEscritaQt)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FicheiroEscritaLibpq)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FicheiroEscritaNua)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinhasQtUmaAUma)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LinhasQtLotes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinhasNuaUmaAUma)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinhasCopia)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinhasCopiaNua)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return Bench::correPrograma(argc, argv, "marvolen_bench", prepara); }
