// A provider's card file of 100,000 lines read and stored whole (the file as one binary value,
// the lines by COPY, one transaction), beside a bare libpq transaction that inserts the same bytes
// and copies rows made beforehand; and a workbook of 100,000 rows read and stored.
#include "fleetcards/ImportaCartoes.h"
#include "fleetcards/LeitorFolha.h"
#include "fleetcards/LeitorTexto.h"

#include "BenchLigacao.h"

#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace {

using Bench::abre;
using Bench::corre;

// Measures whole imports of a text file and of a workbook through Cartoes::importa, with a bare
// transaction as the yardstick for the text one. The files are generated in memory by texto and
// folha, with this number of data lines, and the two import benchmarks demand the same number back
// as stored. Each iteration ends by emptying both tables with the timer paused, so the next one
// starts from the same state. The database is made and dropped by correPrograma, after prepara has
// added the one vehicle.
constexpr int Linhas = 100000;


// The text file: 100,000 transaction lines and a trailer that makes each copy's bytes its own.
QByteArray texto(int copia)
{
    // A fixed-width record of 460 characters: whatever no field below covers stays blank.
    QByteArray modelo(460, ' ');
    const struct {
        int pos;
        const char *v;
    } campos[] = {{12, "DC"},         {117, "7077123456789012345"}, {136, "JOAO SILVA"}, {176, "AA-00-BB"},
                  {196, "05-03-2026"}, {206, "08:15"},              {211, " 1"},         {217, "POSTO AVENIDA"},
                  {264, "123456"},     {270, "00001"},              {278, "40,00"},      {288, "1,5000"},
                  {354, "60,00"},      {365, "13,80"},              {423, "GASOLEO"}};
    // Positions count from 1, hence the -1: the field at 12 fills bytes 11 and 12. Each
    // replacement takes out as many bytes as it puts in, so the later fields keep their columns.
    for (const auto &c : campos) modelo.replace(c.pos - 1, qsizetype(qstrlen(c.v)), c.v);
    QByteArray out;
    // 462 is the record with its CR and LF; the 64 spare bytes hold the trailer, so appending does
    // not reallocate.
    out.reserve(qsizetype(Linhas) * 462 + 64);
    for (int i = 0; i < Linhas; ++i) out += modelo + "\r\n";
    return out + "TRAILER " + QByteArray::number(copia) + "\r\n";
}

void limpa(DbConnection &cn) { corre(cn, QStringLiteral("TRUNCATE MovFile, MovFileLinhas")); }

void BM_ImportaTexto(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    int copia = 0;
    for (auto _ : st) {
        st.PauseTiming();
        // Building some 46 MB of text is kept out of the time. The counter goes up first, so the
        // trailers read 1, 2, 3 and so on.
        const QByteArray f = texto(++copia);
        st.ResumeTiming();
        Result<std::optional<Cartoes::Guardado>> g =
            Cartoes::importa(cn, f, QStringLiteral("/pasta/repsol.txt"), QStringLiteral("2026-03-06"), QStringLiteral("bench"), Cartoes::regionalFixo());
        // Three outcomes count as failure: an error, an empty optional (nothing stored) and a line
        // count other than 100,000. The trailer must therefore not be counted as a line.
        if (!g || !g->has_value() || (*g)->linhas != Linhas) st.SkipWithError(g ? "not stored" : qPrintable(g.error().text));
        st.PauseTiming();
        limpa(cn);
        st.ResumeTiming();
    }
}

// The same bytes inserted as one binary parameter and the same rows copied from text made
// beforehand, in one transaction: what the server takes, with no reading and no checks.
void BM_ImportaTextoNu(benchmark::State &st)
{
    Bench::LigacaoNua nua;
    const QByteArray f = texto(0);
    QByteArray linhas;
    // One tab-separated row holds 23 values in the order of the COPY column list below, and its
    // first value, 1, is the Indice given to the file's row. A column added there needs a value
    // here too.
    for (int i = 0; i < Linhas; ++i)
        linhas += "1\t7077123456789012345\tJOAO SILVA\tAA-00-BB        \t2026-03-05\t08:15\t1\t    \tPOSTO AVENIDA\t123456\t00001\t   \t"
                  "GASOLEO\t40.0000\t1.5000\t0.0000\t13.8000\t60.0000\tN\tN\t0\t2026-03-06 10:00:00\tbench\n";
    for (auto _ : st) {
        bool ok = nua.executa("BEGIN");
        const char *v[] = {f.constData()};
        const int tam[] = {int(f.size())};
        // Format 1 sends the raw bytes with the length in tam. As a text parameter the length
        // would be ignored and the server would have to parse the content.
        const int bin[] = {1};
        PGresult *r = PQexecParams(nua.c,
                                   "INSERT INTO MovFile (Tipo, Indice, Ficheiro, NomeFicheiro, DataFicheiro, DataSys, Utilizador) "
                                   "VALUES (0, 1, $1, '/pasta/repsol.txt', '2026-03-06', LOCALTIMESTAMP(0), 'bench')",
                                   1, nullptr, v, tam, bin, 0);
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        r = PQexec(nua.c, "COPY MovFileLinhas (Indice, Cartao, Condutor, Matricula, Data, Hora, NumLinTransa, CodigoPosto, "
                          "NomePosto, Kilometros, CodigoProduto, AbreviaturaProduto, DescricaoProduto, Quantidade, Preco, "
                          "Desconto, ValorIva, Total, Integrado, RegistoMexido, Tipo, DataSys, Utilizador) FROM STDIN");
        ok = ok && PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        ok = ok && PQputCopyData(nua.c, linhas.constData(), int(linhas.size())) == 1 && PQputCopyEnd(nua.c, nullptr) == 1;
        // The outcome of a COPY arrives only after the end marker: rows the server refuses show up
        // here, not in PQputCopyData. The closing null result is not fetched; the next statement's
        // execution discards it.
        r = PQgetResult(nua.c);
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        ok = ok && nua.executa("COMMIT");
        if (!ok) st.SkipWithError("bare import failed");
        st.PauseTiming();
        nua.executa("TRUNCATE MovFile, MovFileLinhas");
        st.ResumeTiming();
    }
}

QByteArray folha()
{
    QTemporaryDir d;
    const QByteArray caminho = QFile::encodeName(d.filePath(QStringLiteral("galp.xlsx")));
    lxw_workbook_options op{};
    // In this mode the library writes a row out once a later one begins, which keeps memory flat
    // but obliges the cells to be written in row order, header first.
    op.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(caminho.constData(), &op);
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *fd = workbook_add_format(wb);
    format_set_num_format(fd, "dd/mm/yyyy");
    worksheet_write_string(ws, 0, 0, "Linha", nullptr);
    for (lxw_row_t r = 1; r <= lxw_row_t(Linhas); ++r) {
        // A workbook stores a date as a plain number; only the cell format fd marks it as a date.
        // The time in column 3 is written as text.
        lxw_datetime dt{2026, 3, 5, 0, 0, 0};
        worksheet_write_number(ws, r, 0, double(r % 30000), nullptr);
        // Odd rows carry the card of the vehicle that prepara inserts, even rows one that no
        // vehicle there has, so both cases occur 50,000 times.
        worksheet_write_string(ws, r, 1, r % 2 ? "CARTAO-1" : "CARTAO-2", nullptr);
        worksheet_write_datetime(ws, r, 2, &dt, fd);
        worksheet_write_string(ws, r, 3, "08:15:30", nullptr);
        worksheet_write_string(ws, r, 5, "POSTO AVENIDA", nullptr);
        worksheet_write_number(ws, r, 6, 40, nullptr);
        worksheet_write_number(ws, r, 8, 100, nullptr);
        worksheet_write_string(ws, r, 9, "GASOLEO SIMPLES", nullptr);
        worksheet_write_number(ws, r, 10, 123456, nullptr);
        worksheet_write_number(ws, r, 13, 23, nullptr);
    }
    // Closing writes the file and frees the workbook with its sheet and format. The bytes must
    // then be read before d goes out of scope and removes the folder.
    workbook_close(wb);
    QFile f(QFile::decodeName(caminho));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void BM_ImportaFolha(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    // Made once, since generating it is slow; the same bytes are imported in each iteration, after
    // limpa has removed the previous import.
    const QByteArray f = folha();
    for (auto _ : st) {
        Result<std::optional<Cartoes::Guardado>> g =
            Cartoes::importa(cn, f, QStringLiteral("/pasta/galp.xlsx"), QStringLiteral("2026-03-06"), QStringLiteral("bench"), Cartoes::regionalFixo());
        // The header row must not be counted: the sheet has 100,001 rows, and 100,000 stored lines
        // are expected.
        if (!g || !g->has_value() || (*g)->linhas != Linhas) st.SkipWithError(g ? "not stored" : qPrintable(g.error().text));
        st.PauseTiming();
        limpa(cn);
        st.ResumeTiming();
    }
    st.counters["MB"] = double(f.size()) / 1e6;
}

bool prepara(DbConnection &cn)
{
    // The vehicle is inserted only once the schema exists; a failure of either step makes
    // correPrograma skip the benchmarks and return 1.
    return Bench::preparaEmpresa(cn) && corre(cn, QStringLiteral("INSERT INTO TabViaturas (Codigo, Matricula, NumCartaoGalp) VALUES ('00001', '11-AA-22', 'CARTAO-1')"));
}

} // namespace

BENCHMARK(BM_ImportaTexto)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportaTextoNu)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportaFolha)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return Bench::correPrograma(argc, argv, "marvolen_bench_cartoes", prepara); }
