// An accident with one document of 1, 10 or 50 MB (random bytes, which do not compress) saved
// through its editor ("&Gravar": the file read, the row, the document and the audit line in one
// save), reopened (the row, its photo and its document list) and reopened with the document
// viewed (its bytes read and written to the private view folder), beside a bare libpq insert
// of the same bytes as a binary parameter and a bare select of them as a binary result, on one
// connection; and an accident with a photo of 10 MB reopened beside a bare select of the photo.
#include "BenchEditores.h"
#include "BenchJanelas.h"
#include "BenchLigacao.h"
#include "core/MainMod.h"
#include "movements/AnexosEditor.h"
#include "movements/frmTabViaturas_AcidentesINS.h"
#include "common/controls/Edatas.h"
#include "ui/ListView.h"
#include "vehicle/windows/DocumentosGuardados.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

using Bench::abre;
using Bench::corre;
using Editor = frmTabViaturas_AcidentesINS;

const OrigemMovimento Origem{QStringLiteral("V1"), QStringLiteral("Carrinha"), QStringLiteral("11-AA-22"),
                             QStringLiteral("Ficha da Viatura - Acidentes / Ocorrências")};

QTemporaryDir *g_pasta = nullptr;
QString g_config;
// The documents' files and their bytes, by size in MB.
std::map<int, QString> g_ficheiros;
std::map<int, QByteArray> g_bytes;
// An accident saved with each size's document, for the reopenings.
std::map<int, qint64> g_acidente;
int g_dia = 0;
// An accident with a photo of FotoMB MB (random bytes: read, tried as a picture, not shown).
constexpr int FotoMB = 10;
qint64 g_comFoto = 0;

// A day of its own for every accident saved, so that no two share their documents' key.
QString proximoDia() { return QDate(2001, 1, 1).addDays(g_dia++).toString(QStringLiteral("yyyy-MM-dd")); }

// A new accident of V1 with the document of `mb` MB, as a user saves it after adding the file
// ("&Adicionar Documento" leaves this row), none for 0; its NumRegisto, 0 when not saved.
qint64 gravaNovo(int mb)
{
    Editor e;
    e.defineOrigem(Origem);
    e.defineRegisto(QStringLiteral("N"), 0);
    const QString ficheiro = g_ficheiros[mb];
    const JanelaEditor::Resultado r = Bench::trabalha(e, [&] {
        e.txtCondutor->setText(QStringLiteral("COND1"));
        e.edatData->setConteudoAMD(proximoDia());
        const QFileInfo info(ficheiro);
        if (mb > 0)
            e.lvwDocumentos->rows()->addRow({QString(), info.fileName(), info.lastModified().date().toString(QStringLiteral("dd-MM-yyyy")),
                                         info.absoluteFilePath(), QStringLiteral("N")},
                                        QString());
        e.cmdGravar->click();
    });
    return r == JanelaEditor::Resultado::Gravado ? e.numRegisto() : 0;
}

void BM_GravaAcidente(benchmark::State &st)
{
    const int mb = int(st.range(0));
    for (auto _ : st)
        if (gravaNovo(mb) == 0) st.SkipWithError("save failed");
    st.SetBytesProcessed(st.iterations() * qint64(mb) * 1024 * 1024);
}

// The editor opened in "A" on the accident and cancelled; with `consulta` its document viewed
// first (read whole, written read-only into the private folder, handed to the opener).
void reabre(benchmark::State &st, bool consulta)
{
    const int mb = int(st.range(0));
    const qint64 n = g_acidente[mb];
    if (n == 0) return st.SkipWithError("no accident");
    DocumentosGuardados::AbridorGravado abridor;
    for (auto _ : st) {
        Editor e;
        e.defineOrigem(Origem);
        e.defineRegisto(QStringLiteral("A"), n);
        int linhas = -1;
        const JanelaEditor::Resultado r = Bench::trabalha(e, [&] {
            linhas = e.lvwDocumentos->rowCount();
            if (consulta) {
                e.lvwDocumentos->setSelectedRow(0);
                e.cmdSeeDoc->click();
            }
            e.cmdCancelar->click();
        });
        if (r != JanelaEditor::Resultado::Cancelado || linhas != 1) st.SkipWithError("reopen failed");
        if (consulta) {
            st.PauseTiming();
            if (abridor.abertos.size() != 1 || QFileInfo(abridor.abertos.first()).size() != g_bytes[mb].size())
                st.SkipWithError("the document was not viewed whole");
            for (const QString &c : abridor.abertos) {
                QFile::setPermissions(c, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                QDir(QFileInfo(c).absolutePath()).removeRecursively();
            }
            abridor.abertos.clear();
            st.ResumeTiming();
        }
    }
    st.SetBytesProcessed(consulta ? st.iterations() * qint64(mb) * 1024 * 1024 : 0);
}

void BM_ReabreAcidente(benchmark::State &st) { reabre(st, false); }

// The accident with the photo opened in "A" (its row and its photo read) and cancelled.
void BM_ReabreAcidenteComFoto(benchmark::State &st)
{
    for (auto _ : st) {
        Editor e;
        e.defineOrigem(Origem);
        e.defineRegisto(QStringLiteral("A"), g_comFoto);
        if (Bench::trabalha(e, [&] { e.cmdCancelar->click(); }) != JanelaEditor::Resultado::Cancelado) st.SkipWithError("reopen failed");
    }
}

// The photo's bytes read as a binary result.
void BM_SelectFotoNua(benchmark::State &st)
{
    Bench::LigacaoNua nua;
    const QByteArray sql = "SELECT Foto FROM TabViaturasAcidentes WHERE NumRegisto = " + QByteArray::number(g_comFoto);
    for (auto _ : st) {
        PGresult *r = PQexecParams(nua.c, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 1);
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1 || PQgetlength(r, 0, 0) != FotoMB * 1024 * 1024)
            st.SkipWithError("read failed");
        PQclear(r);
    }
}
void BM_ReabreEConsultaDocumento(benchmark::State &st) { reabre(st, true); }

// The same bytes inserted as a binary parameter, one statement on one connection.
void BM_InsertNu(benchmark::State &st)
{
    const int mb = int(st.range(0));
    const QByteArray &b = g_bytes[mb];
    Bench::LigacaoNua nua;
    const char *sql = "INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro, DataFicheiro, Caminho, Ficheiro) "
                      "VALUES ('NUA', 'V1COND12001-01-01', 'documento.pdf', '2024-01-01', '/tmp/documento.pdf', $1)";
    const char *valores[] = {b.constData()};
    const int tamanhos[] = {int(b.size())}, formatos[] = {1};
    for (auto _ : st) {
        PGresult *r = PQexecParams(nua.c, sql, 1, nullptr, valores, tamanhos, formatos, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) st.SkipWithError(PQerrorMessage(nua.c));
        PQclear(r);
    }
    st.SetBytesProcessed(st.iterations() * qint64(mb) * 1024 * 1024);
}

// Those bytes read back as a binary result, one statement on one connection.
void BM_SelectNu(benchmark::State &st)
{
    const int mb = int(st.range(0));
    Bench::LigacaoNua nua;
    const QByteArray numero = QByteArray::number(g_acidente[mb]);
    // The document saved with the accident of this size.
    const QByteArray sql = "SELECT d.Ficheiro FROM HistoricoDocumentos d JOIN TabViaturasAcidentes a ON d.Tabela = 'ACIDENTES' "
                           "AND d.Chave = a.Viatura || a.Condutor || a.Data WHERE a.NumRegisto = " +
                           numero;
    for (auto _ : st) {
        PGresult *r = PQexecParams(nua.c, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 1);
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1 || PQgetlength(r, 0, 0) != g_bytes[mb].size())
            st.SkipWithError("read failed");
        benchmark::DoNotOptimize(PQgetvalue(r, 0, 0));
        PQclear(r);
    }
    st.SetBytesProcessed(st.iterations() * qint64(mb) * 1024 * 1024);
}

bool prepara()
{
    if (!Bench::preparaEmpresaEConfiguracao("marvolen_bench_acidentes", g_config)) return false;
    DbConnection cn = abre(Bench::base());
    if (!corre(cn, {"INSERT INTO TabViaturas (Codigo, Descricao, Matricula) VALUES ('V1', 'Carrinha', '11-AA-22')",
                    "INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('COND1', 'Rui')"}))
        return false;
    g_pasta = new QTemporaryDir;
    QRandomGenerator gerador(39);
    for (int mb : {1, 10, 50}) {
        QByteArray b(qsizetype(mb) * 1024 * 1024, Qt::Uninitialized);
        gerador.fillRange(reinterpret_cast<quint32 *>(b.data()), b.size() / 4);
        const QString caminho = g_pasta->filePath(QStringLiteral("documento-%1MB.pdf").arg(mb));
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) return false;
        g_ficheiros[mb] = caminho;
        g_bytes[mb] = b;
        g_acidente[mb] = gravaNovo(mb);
        if (g_acidente[mb] == 0) return false;
    }
    g_comFoto = gravaNovo(0);
    Bench::LigacaoNua nua;
    const QByteArray numero = QByteArray::number(g_comFoto), &foto = g_bytes[FotoMB];
    const char *valores[] = {foto.constData(), numero.constData()};
    const int tamanhos[] = {int(foto.size()), 0}, formatos[] = {1, 0};
    PGresult *r = PQexecParams(nua.c, "UPDATE TabViaturasAcidentes SET Foto = $1 WHERE NumRegisto = $2::bigint", 2, nullptr, valores,
                               tamanhos, formatos, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK && QByteArray(PQcmdTuples(r)) == "1";
    PQclear(r);
    return ok;
}

} // namespace

BENCHMARK(BM_GravaAcidente)->Arg(0)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertNu)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReabreAcidente)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReabreAcidenteComFoto)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SelectFotoNua)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReabreEConsultaDocumento)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SelectNu)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return Bench::correComJanelas(argc, argv, prepara, [] {
        delete g_pasta;
        Bench::apagaBase(Bench::base());
        Bench::apagaBase(g_config);
    });
}
