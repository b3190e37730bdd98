// The rental editor on a company with 100,000 rentals of 1,000 vehicles (20,000 entities,
// 4,500 second entities, 2,000 works and procedures, 40 sections, 10-digit process numbers and
// 500 old "_n" ones): a new rental opened (the process-number proposal, the remembered texts,
// the earlier-counter total, the counting unit, the five lists) and saved (the texts kept, the
// number counted, then under the lock the count again, the previous rental found and its
// return reading filled in, the row inserted, the audit line), an opening alone, and an altered
// rental saved; beside bare libpq queries of the same values and the save's statements in one
// transaction, on one connection.
#include "BenchEditores.h"
#include "BenchJanelas.h"
#include "BenchLigacao.h"
#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "core/Clock.h"
#include "core/MainMod.h"
#include "movements/frmTabViaturas_AluguerINS.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using Bench::abre;
using Bench::corre;
using Editor = frmTabViaturas_AluguerINS;

constexpr int Alugueres = 100000;
const OrigemMovimento Origem{QStringLiteral("V1"), QStringLiteral("Carrinha"), QStringLiteral("11-AA-22"),
                             QStringLiteral("Ficha da Viatura - Aluguer / Empréstimos")};
QString g_config;
qint64 g_alterado = 0;

// Fills a new rental's required fields as a user does (an entity of the lists, a return the
// same day, so that the next new rental back-fills this one) and presses "&Gravar".
void preencheEGrava(Editor &e)
{
    e.cmbEntidade->setEditText(QStringLiteral("Entidade 17"));
    e.edatDataEntrada->setConteudoAMD(e.edatDataSaida->ConteudoAMD());
    e.txtHoraEntrada->setText(QStringLiteral("23:00"));
    e.evalKmSaida->setValor(Money::fromInt(1000));
    e.txtLocalEntrega->setText(QStringLiteral("Parque"));
    e.cmdGravar->click();
}

void BM_EditorNovoAbreEGrava(benchmark::State &st)
{
    if (!Bench::ligacoesEmEspera()) st.SkipWithError("no connection");
    qint64 antes = 0;
    for (auto _ : st) {
        Editor e;
        e.defineOrigem(Origem);
        e.defineRegisto(QStringLiteral("N"), 0);
        int entidades = 0;
        const JanelaEditor::Resultado r = Bench::trabalha(e, [&] {
            entidades = e.cmbEntidade->count();
            preencheEGrava(e);
        });
        if (r != JanelaEditor::Resultado::Gravado || entidades < 24500 || e.numRegisto() <= antes) st.SkipWithError("save failed");
        antes = e.numRegisto();
    }
}

void BM_EditorNovoAbre(benchmark::State &st)
{
    if (!Bench::ligacoesEmEspera()) st.SkipWithError("no connection");
    for (auto _ : st) {
        Editor e;
        e.defineOrigem(Origem);
        e.defineRegisto(QStringLiteral("N"), 0);
        QString numero;
        const JanelaEditor::Resultado r = Bench::trabalha(e, [&] {
            numero = e.txtNumProcesso->text();
            e.cmdCancelar->click();
        });
        if (r != JanelaEditor::Resultado::Cancelado || numero.size() != 10) st.SkipWithError("opening failed");
    }
}

// An earlier rental of V1 opened in "A" and saved unchanged (it gets a new NumRegisto each time).
void BM_EditorAlteraAbreEGrava(benchmark::State &st)
{
    if (!Bench::ligacoesEmEspera()) st.SkipWithError("no connection");
    for (auto _ : st) {
        Editor e;
        e.defineOrigem(Origem);
        e.defineRegisto(QStringLiteral("A"), g_alterado);
        const JanelaEditor::Resultado r = Bench::trabalha(e, [&] { e.cmdGravar->click(); });
        if (r != JanelaEditor::Resultado::Gravado) st.SkipWithError("save failed");
        g_alterado = e.numRegisto();
    }
}

// ---- The same values through libpq alone

struct Nua : Bench::LigacaoNua {
    // The rows' first column as texts.
    QStringList coluna(const char *sql, std::initializer_list<const char *> valores = {})
    {
        std::vector<const char *> v(valores);
        PGresult *r = PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
        QStringList l;
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "%s: %s", sql, PQerrorMessage(c));
            falhou = true;
        } else {
            const int n = PQntuples(r);
            l.reserve(n);
            for (int i = 0; i < n; ++i) l << QString::fromUtf8(PQgetvalue(r, i, 0), PQgetlength(r, i, 0));
        }
        PQclear(r);
        return l;
    }
    bool falhou = false;
};

// What the opening of a new rental reads: the highest numeric process number, the four texts
// kept, the vehicle's earlier total and unit, the entities of both columns once, the works,
// procedures and sections.
void abreNu(Nua &n, benchmark::State &st)
{
    const QStringList proximo = n.coluna("SELECT max(CAST(btrim(NumProcesso::text) AS numeric)) + 1 FROM TabViaturasAluguer "
                                           "WHERE btrim(NumProcesso::text) ~ '^[0-9]+$'");
    const QStringList lembrados =
        n.coluna("SELECT Conteudo FROM UtilConfig_Div WHERE Utilizador = '' AND NomeForm = 'frmTabViaturas_AluguerINS'");
    const QStringList viatura =
        n.coluna("SELECT COALESCE(TotalUnidadesAnterior, 0)::text || '|' || COALESCE(UnidadeContagem, '') FROM TabViaturas WHERE Codigo = $1",
                 {"V1"});
    const QStringList entidades =
        n.coluna("SELECT v FROM (SELECT DISTINCT Entidade AS v FROM TabViaturasAluguer WHERE Entidade IS NOT NULL UNION "
                 "SELECT DISTINCT Ent2_Entidade FROM TabViaturasAluguer WHERE Ent2_Entidade IS NOT NULL) u ORDER BY lower(v::text)");
    const QStringList obras = n.coluna("SELECT DISTINCT ObraDescricao FROM TabViaturasAluguer WHERE ObraDescricao IS NOT NULL ORDER BY 1");
    const QStringList procedimentos =
        n.coluna("SELECT DISTINCT ProcedimentoDescricao FROM TabViaturasAluguer WHERE ProcedimentoDescricao IS NOT NULL ORDER BY 1");
    const QStringList seccoes = n.coluna("SELECT DISTINCT SeccaoRepara FROM TabViaturasAluguer WHERE SeccaoRepara IS NOT NULL ORDER BY 1");
    if (n.falhou || proximo.size() != 1 || entidades.size() < 24500 || obras.size() < 2000 || seccoes.size() < 40)
    {
        std::fprintf(stderr, "read %lld numbers, %lld entities, %lld works, %lld sections\n", (long long)proximo.size(),
                     (long long)entidades.size(), (long long)obras.size(), (long long)seccoes.size());
        st.SkipWithError("bare read failed");
    }
    benchmark::DoNotOptimize(lembrados.size() + viatura.size() + procedimentos.size());
}

// What the save of a new rental writes and reads, in one transaction: the four texts kept, the
// lock and the count of the number, the vehicle locked, the previous rental found and
// back-filled, the row inserted; then the audit line.
void gravaNu(Nua &n, Bench::LigacaoNua &cfg, const QByteArray &numero, const QByteArray &dia, benchmark::State &st)
{
    bool ok = n.executa("BEGIN");
    for (const char *chave : {"txtCombustivelEntrega", "txtCombustivelDevolucao", "txtLocalEntrega", "txtLocalDevolucao"})
        ok = ok && n.executa("UPDATE UtilConfig_Div SET Conteudo = $1, DataSys = LOCALTIMESTAMP "
                             "WHERE Utilizador = '' AND NomeForm = 'frmTabViaturas_AluguerINS' AND Chave = $2",
                             {"Parque", chave});
    ok = ok && n.executa("SELECT pg_advisory_xact_lock(hashtext('TabViaturasAluguer.NumProcesso'))");
    const QStringList conta = n.coluna("SELECT count(*) FROM TabViaturasAluguer WHERE NumProcesso = $1", {numero.constData()});
    ok = ok && n.executa("SELECT 1 FROM TabViaturas WHERE Codigo = $1 FOR UPDATE", {"V1"});
    const QStringList anterior = n.coluna("SELECT NumRegisto || '|' || COALESCE(KmEntrada, 0) FROM TabViaturasAluguer "
                                          "WHERE Viatura = $1 AND DataEntrada <= $2 ORDER BY DataEntrada DESC, NumRegisto DESC LIMIT 1",
                                          {"V1", dia.constData()});
    if (!anterior.isEmpty())
        ok = ok && n.executa("UPDATE TabViaturasAluguer SET KmEntrada = 1000, NumKilometros = 1000 - COALESCE(KmSaida, 0) "
                             "WHERE NumRegisto = $1 AND KmEntrada = 0",
                             {anterior.first().section(u'|', 0, 0).toUtf8().constData()});
    ok = ok && n.executa(
                   "INSERT INTO TabViaturasAluguer (Identifica, Viatura, DataSaida, HoraSaida, Valor, Observacao, RequisaoNumero, "
                   "RequisicaoData, RequisicaoDepartamento, ObraDescricao, ObraDataInicial, DuracaoQuantidade, Duracao, "
                   "ProcedimentoNumero, ProcedimentoDescricao, ProcedimentoData, ObservacaoEntrada, DataEntrada, HoraEntrada, "
                   "KmSaida, KmEntrada, NumKilometrosAnterior, NumKilometros, ComCombustivel, Contabilizacao, ComCondutor, "
                   "NumProcesso, LocalEntrega, Entidade, Morada, Localidade, Contactos, CartCid, CartCidEmi, CartCidNasce, "
                   "CartaCond, CartaCondEmi, CartaCondVal, Ent2_Entidade, Ent2_Morada, Ent2_Localidade, Ent2_Contactos, "
                   "Ent2_CartCid, Ent2_CartCidEmi, Ent2_CartCidNasce, Ent2_CartaCond, Ent2_CartaCondEmi, Ent2_CartaCondVal, "
                   "Responsavel, ViatRepara, SeccaoRepara, LocalDevolucao, CombustivelEntrega, CombustivelDevolucao, "
                   "ViaturaEntregue, Utilizador, DataSys) VALUES ($1, $2, $3, '09:00', 0, '', '', '', '', '', '', 0, '', '', '', '', "
                   "'', $3, '23:00', 1000, 0, 0, -1000, 0, 'Não Definido', 0, $4, 'Parque', 'Entidade 17', '', '', '', '', '', '', "
                   "'', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', 0, $5, LOCALTIMESTAMP)",
                   {"a2b9c8d7-0000-4000-8000-000000000001", "V1", dia.constData(), numero.constData(), "bench"});
    ok = ok && n.executa("COMMIT");
    ok = ok && cfg.executa("SELECT InsertLog('', '', 'MV', 'N', 'V1 - Carrinha (11-AA-22)', 'Ficha da Viatura - Aluguer / Empréstimos', "
                           "CAST(0 AS numeric), 'bench', '', '')");
    if (!ok || n.falhou || conta != QStringList{QStringLiteral("0")}) st.SkipWithError("bare save failed");
}

void BM_NuasAbre(benchmark::State &st)
{
    Nua n;
    for (auto _ : st) abreNu(n, st);
}

// A bare connection to the configuration database (a bare connection opens the one base() names).
std::unique_ptr<Bench::LigacaoNua> nuaDaConfiguracao()
{
    const QString empresa = Bench::base();
    Bench::base() = g_config;
    auto c = std::make_unique<Bench::LigacaoNua>();
    Bench::base() = empresa;
    return c;
}

void BM_NuasAbreEGrava(benchmark::State &st)
{
    Nua n;
    const std::unique_ptr<Bench::LigacaoNua> cfg = nuaDaConfiguracao();
    const QByteArray dia = Clock::today().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    qint64 numero = 9000000000;
    for (auto _ : st) {
        abreNu(n, st);
        gravaNu(n, *cfg, QByteArray::number(numero++), dia, st);
    }
}

bool prepara()
{
    if (!Bench::preparaEmpresaEConfiguracao("marvolen_bench_alugueres", g_config)) return false;
    DbConnection cn = abre(Bench::base());
    if (!corre(cn, {
            "INSERT INTO TabViaturas (Codigo, Descricao, Matricula, UnidadeContagem, TotalUnidadesAnterior) "
            "SELECT 'V' || i, 'Viatura ' || i, lpad(i::text, 6, '0'), 'Km', 0 FROM generate_series(1, 1000) i",
            "INSERT INTO TabDepartamentos (Codigo, Descricao) VALUES ('00001', 'Obras')",
            // Rentals of 1,000 vehicles, a hundred each, over 27 years; every tenth without a second entity.
            "INSERT INTO TabViaturasAluguer (Viatura, DataSaida, HoraSaida, DataEntrada, HoraEntrada, Valor, Entidade, Morada, "
            "Localidade, Contactos, Observacao, Utilizador, DataSys, KmSaida, KmEntrada, NumKilometros, ObservacaoEntrada, "
            "NumKilometrosAnterior, Identifica, RequisaoNumero, ObraDescricao, ObraDataInicial, DuracaoQuantidade, Duracao, "
            "ProcedimentoNumero, ProcedimentoDescricao, ProcedimentoData, ComCombustivel, RequisicaoData, RequisicaoDepartamento, "
            "Contabilizacao, ComCondutor, NumProcesso, LocalEntrega, Ent2_Entidade, Responsavel, ViatRepara, SeccaoRepara, "
            "LocalDevolucao, CombustivelEntrega, CombustivelDevolucao, ViaturaEntregue) "
            "SELECT 'V' || (1 + i % 1000), to_char(DATE '1998-01-01' + i / 10, 'YYYY-MM-DD'), '09:00', "
            "to_char(DATE '1998-01-01' + i / 10 + 3, 'YYYY-MM-DD'), '18:00', 100 + i % 50, 'Entidade ' || (i % 20000), "
            "'Rua ' || (i % 20000), 'Porto', '', '', 'bench', LOCALTIMESTAMP, i * 10, i * 10 + 300, 300, '', 0, md5(i::text), "
            "'R' || i, 'Obra ' || (i % 2000), to_char(DATE '1998-01-01' + i % 2000, 'YYYY-MM-DD'), 3, 'Dias', 'P' || i, "
            "'Procedimento ' || (i % 2000), '', 0, '', '00001', 'Dia', 0, "
            "CASE WHEN i <= 500 THEN '_' || i ELSE lpad(i::text, 10, '0') END, 'Parque', "
            "CASE WHEN i % 10 = 0 THEN '' ELSE 'Outra ' || (i % 5000) END, '', '', 'Secção ' || (i % 40), 'Parque', '', '', 1 "
            "FROM generate_series(1, 100000) i",
            "INSERT INTO UtilConfig_Div (Utilizador, NomeForm, Chave, Conteudo, TipoConteudo, DataSys) "
            "SELECT '', 'frmTabViaturas_AluguerINS', c, 'Parque', 'String', LOCALTIMESTAMP FROM unnest(ARRAY['txtCombustivelEntrega', "
            "'txtCombustivelDevolucao', 'txtLocalEntrega', 'txtLocalDevolucao']) c",
            // A settled table, as a company's is: otherwise autovacuum visits the 100,000 new rows
            // under the first benchmark, and until it has, every index-only scan reads the table too.
            "VACUUM ANALYZE",
        }))
        return false;
    QSqlQuery q = cn.query();
    if (!q.exec(QStringLiteral("SELECT max(NumRegisto) FROM TabViaturasAluguer WHERE Viatura = 'V1'")) || !q.next()) return false;
    g_alterado = q.value(0).toLongLong();
    return g_alterado != 0;
}

} // namespace

BENCHMARK(BM_EditorNovoAbreEGrava)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NuasAbreEGrava)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorNovoAbre)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NuasAbre)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorAlteraAbreEGrava)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return Bench::correComJanelas(argc, argv, prepara, [] {
        Bench::apagaBase(Bench::base());
        Bench::apagaBase(g_config);
    });
}
