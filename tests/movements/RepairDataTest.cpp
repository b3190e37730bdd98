// The repairs in the database as two sessions meet them: the in-use lease (taken, refused with
// the holder's login, taken over from a killed session), the cascade delete (in use, gone, keys
// shared), the save's line marks with their stock exits, the key and its second, work-order
// numbers and their repeated check under the lock, a save while the vehicle is being deleted,
// a failure mid-save; the line value and totals; the immobilisation check.
#include "movements/data/DadosReparacoes.h"
#include "movements/RegrasReparacoes.h"

#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "db/Execucao.h"
#include "db/Openers.h"
#include "movements/JanelasDeMovimentos.h"
#include "vehicle/Auto.h"
#include "vehicle/DadosAuto.h"

#include <QDate>
#include <QTime>
#include <future>


namespace FicheiroRepairDataTest {

namespace {

using namespace DadosReparacoes;
using Estado = Arrendamento::Estado;

// Fixture for two-session tests. The helpers seed and read the tables with plain SQL on empresa,
// while the code under test runs on connections from liga(), so a transaction left open on empresa
// acts as a second user's.
class Reparacoes : public JanelasMovimentos {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the decimals and the number control set below are the
        // ones in force when a test starts.
        JanelasMovimentos::SetUp();
        MainMod::CasasDec = 2;
        MainMod::CasasDecPrecos = 3;
        MainMod::ControlaNumObra = 0;
        empresa.exec({u("INSERT INTO TabPecas (Codigo, Descricao, Tipo, Preco) VALUES ('P1', 'Filtro', 'P', 10), "
                        "('S1', 'Mão de obra', 'S', 20)")});
    }
    void TearDown() override
    {
        // MainMod holds these settings for the whole process. ObraGravadaDuasVezesAoMesmoTempo
        // sets this one to 1, and without the reset that value would leak into whatever runs next.
        MainMod::ControlaNumObra = 0;
        JanelasMovimentos::TearDown();
    }
    // Opens a new session at every call. The check is an EXPECT because gtest's ASSERT macros need
    // a function returning void; after a failure the test goes on with the connection as it is.
    static DbConnection liga()
    {
        DbConnection cn;
        const Status s = MainMod::LigaGeral(cn);
        EXPECT_TRUE(s) << (s ? "" : s.error().text.toStdString());
        return cn;
    }
    // Writes a repair directly, without the save's checks or locks, so tests can build states such
    // as shared keys. The row number is read back as the highest one, which holds as long as no
    // other session is inserting repairs.
    qint64 reparacao(const char *chave, const char *numObra = "", const char *fornecedor = "FORNECED01", int interna = 1,
                     const char *viatura = "V1")
    {
        empresa.exec({u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Data, Hora, NumObra, Chave, Interna, "
                        "ReparacaoEmUSO, Identifica) VALUES ('%1', '%2', '2024-03-05', '09:00', '%3', '%4', %5, '', '{x}')")
                          .arg(u(viatura), u(fornecedor), u(numObra), u(chave))
                          .arg(interna)});
        return empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturasReparacoes")).toLongLong();
    }
    // Stores a line at price 10 and, given an exit date, the matching journal row tied to it by
    // ChaveLiga. linha("K1", "P1", "2", "2024-03-05") gives a line and an exit both of total 20.
    // The number returned is the line's, not the exit's.
    qint64 linha(const char *chave, const char *peca, const char *quantidade, const char *saida = nullptr)
    {
        empresa.exec({u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao, Peca, Quantidade, Preco, Total) "
                        "VALUES ('V1', '%1', 'I1', '%2', %3, 10, %3 * 10)")
                          .arg(u(chave), u(peca), u(quantidade))});
        if (saida)
            empresa.exec({u("INSERT INTO MovProduto (Viatura, Data, TipoAfecta, PecaCodigo, Quantidade, Preco, Total, ChaveLiga) "
                            "VALUES ('V1', '%1', 'S+', '%2', %3, 10, %3 * 10, '%4')")
                              .arg(u(saida), u(peca), u(quantidade), u(chave))});
        return empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturasReparacoesLinhas")).toLongLong();
    }
    // Snapshot of the whole table, not of one repair, so stray rows show up too. Quantities are
    // cast to one decimal to give a fixed text: 2 reads "2.0". string_agg yields null over no
    // rows, hence the COALESCE.
    QString linhas()
    {
        return empresa.scalar(u("SELECT COALESCE(string_agg(Chave || '|' || Peca || '|' || Quantidade::numeric(9,1)::text, ' ' "
                                "ORDER BY NumRegisto), '') FROM TabViaturasReparacoesLinhas"));
    }
    // The same kind of snapshot for the stock journal, with the date added, since several tests
    // turn on which date an exit carries.
    QString saidasReparacao()
    {
        return empresa.scalar(u("SELECT COALESCE(string_agg(ChaveLiga || '|' || PecaCodigo || '|' || Quantidade::numeric(9,1)::text "
                                "|| '|' || Data, ' ' ORDER BY NumRegisto), '') FROM MovProduto"));
    }
    QString marca(qint64 n)
    {
        return empresa.scalar(u("SELECT COALESCE(ReparacaoEmUSO, '') FROM TabViaturasReparacoes WHERE NumRegisto = %1").arg(n));
    }
    // A line as the window would hand it to the save. Row number 0 stands for a line not stored
    // yet; pass the stored number to edit an existing one.
    static DadosReparacoes::Linha linhaNova(const char *peca, const char *quantidade, const char *accao = "Novo", qint64 numRegisto = 0)
    {
        DadosReparacoes::Linha l;
        l.numRegisto = numRegisto;
        l.intervencao = u("I1");
        l.peca = u(peca);
        l.quantidade = m(quantidade);
        l.preco = m("10");
        l.total = *Money::produto(l.quantidade, l.preco);
        l.accao = u(accao);
        return l;
    }
    // A save request with fixed supplier, date and time, so the resulting key can be written out
    // in the tests. hoje differs from the repair's date on purpose: an exit dated 2024-04-01 took
    // the day of the save, not the repair's. The key is not filled in; a test that needs it sets
    // it afterwards.
    static Gravacao gravacao(const char *modo, qint64 numRegisto, QList<DadosReparacoes::Linha> ls = {}, QTime agora = QTime(10, 11, 12))
    {
        Gravacao g;
        g.modo = u(modo);
        g.r.numRegisto = numRegisto;
        g.r.viatura = u("V1");
        g.r.fornecedor = u("FORNECED01");
        g.r.data = u("2024-03-05");
        g.r.hora = u("09:00");
        g.r.identifica = u("{id}");
        g.r.numObra = u("7");
        g.linhas = std::move(ls);
        g.hoje = u("2024-04-01");
        g.agora = agora;
        return g;
    }
    // Runs the save on its own session. An error marks the test as failed and returns a default
    // Resultado, so callers still check desfecho.
    static Resultado grava(const Gravacao &g)
    {
        DbConnection cn = liga();
        const Result<Resultado> r = DadosReparacoes::grava(cn, g);
        EXPECT_TRUE(r) << (r ? "" : r.error().text.toStdString());
        return r ? *r : Resultado{};
    }
    // The save on a session of its own in another thread, as a second user's.
    static std::future<Result<Resultado>> gravaNoutraSessao(Gravacao g)
    {
        // launch::async is needed: a deferred task would start only at get(), after the caller's
        // COMMIT, and would never be seen waiting. The request is moved into the lambda so the
        // thread owns its data.
        return std::async(std::launch::async, [g = std::move(g)] {
            DbConnection cn;
            if (Status s = MainMod::LigaGeral(cn); !s) return Result<Resultado>(s.error());
            return DadosReparacoes::grava(cn, g);
        });
    }
    // Waits until a session of the company's database waits for a lock.
    // (Asked on the configuration's connection: inside a transaction the statistics keep their first snapshot.)
    bool esperaBloqueio(const QString &base)
    {
        // Counts any waiting session of that database, not a particular one, so a test must have
        // just one save in flight for the answer to mean anything.
        return TestWait::until([&] {
            return config.scalar(u("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1' AND wait_event_type = 'Lock'").arg(base))
                       .toInt() > 0;
        });
    }
    // pg_stat_activity lists the sessions of the whole server, so esperaBloqueio needs this name
    // to look at the test's own database.
    QString base() { return empresa.scalar(u("SELECT current_database()")); }
};

// ---- The lease

TEST_F(Reparacoes, ArrendamentoRecusaOutraSessaoEPassaDepoisDeMorta)
{
    const qint64 n = reparacao("K1");
    // The lease keeps the session handed to it, and ligacao() gives that session back. Each taker
    // therefore needs its own liga().
    Result<Arrendamento::Toma> a = Arrendamento::toma(liga(), n, u("ANA"));
    ASSERT_TRUE(a) << a.error().text.toStdString();
    ASSERT_EQ(a->estado, Estado::Tomado);
    EXPECT_EQ(marca(n), u("ANA"));

    // Another session, even of the same login, is kept out and told whose it is.
    Result<Arrendamento::Toma> b = Arrendamento::toma(liga(), n, u("RUI"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->estado, Estado::EmUso);
    EXPECT_EQ(b->login, u("ANA"));
    EXPECT_EQ(textoEmUso(b->login, u("Alterar")), u("Reparação em Uso pelo Utilizador ANA.\r\nNão pode Alterar."));

    // The holder's program dies: its session goes and the mark it left is taken over.
    const QString pid = *Execucao::valorUnico(a.value().arrendamento.ligacao(), u("SELECT pg_backend_pid()::text"));
    // pg_terminate_backend only sends the signal. The wait that follows lets the backend really
    // leave, since its session locks last until then and the next take could still find the repair
    // in use.
    empresa.exec({u("SELECT pg_terminate_backend(%1)").arg(pid)});
    ASSERT_TRUE(TestWait::until([&] {
        return empresa.scalar(u("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) == u("0");
    }));
    // The login is still written in the row, yet the take below succeeds: the text names the
    // holder, but it is the session's lock that keeps others out.
    EXPECT_EQ(marca(n), u("ANA"));
    Result<Arrendamento::Toma> c = Arrendamento::toma(liga(), n, u("RUI"));
    ASSERT_TRUE(c);
    ASSERT_EQ(c->estado, Estado::Tomado);
    EXPECT_EQ(marca(n), u("RUI"));
    // The dead lease's release fails quietly; the live one blanks the mark and frees the lock.
    EXPECT_FALSE(a.value().arrendamento.liberta());
    EXPECT_TRUE(c.value().arrendamento.liberta());
    EXPECT_EQ(marca(n), u(""));
    // Taking it once more shows that the release freed the lock as well as the mark; with the lock
    // still held this would come back as EmUso.
    Result<Arrendamento::Toma> d = Arrendamento::toma(liga(), n, u("ANA"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->estado, Estado::Tomado);
}

TEST_F(Reparacoes, ArrendamentoSemRegistoOuSemLigacao)
{
    const qint64 n = reparacao("K1");
    // A mark whose session is gone (no lock behind it) is taken over.
    empresa.exec({u("UPDATE TabViaturasReparacoes SET ReparacaoEmUSO = 'ANTIGO'")});
    {
        Result<Arrendamento::Toma> t = Arrendamento::toma(liga(), n, u("ANA"));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->estado, Estado::Tomado);
        EXPECT_EQ(marca(n), u("ANA"));
    } // the lease leaves with its scope
    EXPECT_EQ(marca(n), u(""));
    // No row has this number, as the table holds a single repair. A missing repair is an ordinary
    // outcome, Eliminado, whereas the unopened connection below is an error.
    Result<Arrendamento::Toma> gone = Arrendamento::toma(liga(), n + 100, u("ANA"));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->estado, Estado::Eliminado);
    EXPECT_FALSE(Arrendamento::toma(DbConnection(), n, u("ANA")));
    // Neither of the two failed takes may leave a login on the repair that does exist.
    EXPECT_EQ(marca(n), u(""));
}

// ---- The delete

TEST_F(Reparacoes, EliminaComDependentes)
{
    const qint64 r1 = reparacao("K1");
    reparacao("K2");
    reparacao("KS", "", "FORNECED01", 1, "V2"); // another vehicle's repair with key KS
    linha("K1", "P1", "2", "2024-03-05");
    linha("K2", "P1", "3", "2024-03-06");
    // Four documents around key K1: one under the key alone, one under vehicle plus key, one of
    // another repair and one with the same key but of another Tabela. The first two must go and
    // the last two must stay.
    empresa.exec({u("INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro) VALUES ('REPARACOES', 'K1', 'a.pdf'), "
                    "('REPARACOES', 'V1K1', 'b.pdf'), ('REPARACOES', 'K2', 'c.pdf'), ('VIATURA', 'K1', 'd.pdf')")});
    DbConnection cn = liga();
    Result<Resultado> r = elimina(cn, r1, {});
    ASSERT_TRUE(r) << r.error().text.toStdString();
    EXPECT_EQ(r->desfecho, Desfecho::Feito);
    EXPECT_EQ(linhas(), u("K2|P1|3.0"));
    EXPECT_EQ(saidasReparacao(), u("K2|P1|3.0|2024-03-06"));
    EXPECT_EQ(empresa.column(u("SELECT NomeFicheiro FROM HistoricoDocumentos ORDER BY NomeFicheiro")),
              (QStringList{u("c.pdf"), u("d.pdf")}));
    // Gone already: nothing more is deleted.
    r = elimina(cn, r1, {});
    ASSERT_TRUE(r);
    // The second delete succeeds as a call and reports through desfecho that there was nothing
    // left to delete.
    EXPECT_EQ(r->desfecho, Desfecho::Eliminado);
    EXPECT_EQ(linhas(), u("K2|P1|3.0"));
}

TEST_F(Reparacoes, EliminaChavePartilhadaOuEmUso)
{
    // Two repairs of other vehicles share a key: the documents under the key alone are theirs too.
    const qint64 a = reparacao("KS");
    reparacao("KS", "", "FORNECED01", 1, "V2");
    empresa.exec({u("INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro) VALUES ('REPARACOES', 'KS', 'a.pdf')")});
    DbConnection cn = liga();
    ASSERT_TRUE(elimina(cn, a, {}));
    // The document stays although the repair of V1 is gone, because V2 still has a repair with key
    // KS.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM HistoricoDocumentos")), u("1"));

    // A repair being altered elsewhere is refused, whole.
    const qint64 b = reparacao("K9");
    linha("K9", "P1", "1", "2024-03-05");
    // The result must stay alive in t during the delete: the lease ends with its scope, and a
    // temporary would free the repair before elimina looks at it.
    Result<Arrendamento::Toma> t = Arrendamento::toma(liga(), b, u("ANA"));
    ASSERT_TRUE(t && t->estado == Estado::Tomado);
    Result<Resultado> r = elimina(cn, b, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->desfecho, Desfecho::Recusado);
    EXPECT_EQ(r->mensagem, u("Reparação em Uso pelo Utilizador ANA.\r\nNão pode Eliminar."));
    // The refusal comes before anything is removed, so both the line and the repair itself are
    // still there.
    EXPECT_EQ(linhas(), u("K9|P1|1.0"));
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasReparacoes WHERE NumRegisto = %1").arg(b)), u("1"));
}

// ---- The save

TEST_F(Reparacoes, MarcasDasLinhas)
{
    // One edit of a repair that starts with a single stored line, P1 quantity 1, and the two
    // snapshots expected after the save.
    struct Caso {
        const char *nome;
        int interna;
        // The edited lines: peca, quantity, mark, and whether it is the stored line (which has an exit dated 2024-01-10).
        QList<std::tuple<const char *, const char *, const char *, bool>> edicao;
        const char *linhasDepois, *saidasDepois;
    };
    // The marks work in any letter case. An altered stored line keeps its exit's old date
    // (2024-01-10), while a new line's exit takes the day of the save (2024-04-01). A line never
    // stored goes in once when marked altered and not at all when marked deleted. An external
    // repair, interna 0, ends with no exits.
    const QList<Caso> casos{
        {"nova linha interna", 1, {{"P1", "1", "", true}, {"S1", "2", "Novo", false}}, "K|P1|1.0 K|S1|2.0",
         "K|P1|1.0|2024-01-10 K|S1|2.0|2024-04-01"},
        {"alterada guarda a data da saída", 1, {{"P1", "4", "Alterado", true}}, "K|P1|4.0", "K|P1|4.0|2024-01-10"},
        {"eliminada", 1, {{"P1", "1", "ELIMINADO", true}}, "", ""},
        {"nova e alterada entra uma vez", 1, {{"P1", "1", "", true}, {"S1", "3", "alterado", false}},
         "K|P1|1.0 K|S1|3.0", "K|P1|1.0|2024-01-10 K|S1|3.0|2024-04-01"},
        {"nova e eliminada não entra", 1, {{"P1", "1", "", true}, {"S1", "3", "Eliminado", false}}, "K|P1|1.0",
         "K|P1|1.0|2024-01-10"},
        // Labour typed with no item (no "Serviço" in the parts master): a line, no stock journal row.
        {"linha sem peça não move o stock", 1, {{"P1", "1", "", true}, {"", "2", "Novo", false}, {" ", "3", "Novo", false}},
         "K|P1|1.0 K||2.0 K| |3.0", "K|P1|1.0|2024-01-10"},
        {"externa não tem saídas", 0, {{"P1", "5", "Alterado", true}, {"S1", "1", "Novo", false}}, "K|P1|5.0 K|S1|1.0",
         ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, and the snapshots read whole tables, so the rows of the
        // previous case have to go first.
        empresa.exec({u("DELETE FROM TabViaturasReparacoes"), u("DELETE FROM TabViaturasReparacoesLinhas"),
                      u("DELETE FROM MovProduto")});
        const qint64 n = reparacao("K", "", "FORNECED01", c.interna);
        const qint64 guardada = linha("K", "P1", "1", c.interna ? "2024-01-10" : nullptr);
        QList<DadosReparacoes::Linha> ls;
        // The stored line carries its row number and the others carry 0, which is how the save
        // tells an edit of an existing row from an added one.
        for (const auto &[peca, quantidade, accao, e] : c.edicao) ls << linhaNova(peca, quantidade, accao, e ? guardada : 0);
        // The request has no key set, yet the expected lines stay under K: in mode A the save
        // works with the key of the stored repair.
        const Resultado r = grava(gravacao("A", n, ls));
        EXPECT_EQ(r.desfecho, Desfecho::Feito);
        EXPECT_EQ(linhas(), u(c.linhasDepois));
        EXPECT_EQ(saidasReparacao(), u(c.saidasDepois));
        // An altered line is a new row.
        if (QString::fromLatin1(std::get<2>(c.edicao.first())).toUpper() == u"ALTERADO") {
            // The stored row was the first one inserted in this case, so had it been updated in
            // place it would still hold the lowest number.
            EXPECT_NE(empresa.scalar(u("SELECT min(NumRegisto) FROM TabViaturasReparacoesLinhas")).toLongLong(), guardada);
        }
    }
}

// The stock journal never takes a row without a part, whoever posts it.
TEST_F(Reparacoes, APostingWithoutAPartIsRefused)
{
    DbConnection cn = liga();
    // Spaces alone count as no part, just like no text at all.
    for (const char *peca : {"", "  "}) {
        DadosAuto::MovimentoProduto mov;
        mov.strModo = u("N");
        mov.strViatura = u("V1");
        mov.strPData = u("2024-03-05");
        mov.strTipoAfecta = u("S+");
        mov.strPecaCodigo = u(peca);
        mov.curQuantidade = m("1");
        mov.strChaveLiga = u("K");
        const Result<qint64> n = Auto.LancaMovProduto_lng(mov, cn);
        ASSERT_FALSE(n) << peca;
        EXPECT_EQ(n.error().number, ErrorBox::ArgumentoInvalido);
    }
    // The refusal must come with no trace in the journal, not merely with an error.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovProduto")), u("0"));
}

// Follows the key over three saves. It is the supplier, the date and the time run together:
// FORNECED01, 2024-03-05 and 10:11:12 give FORNECED012024-03-05101112, and the time alone, 101112,
// is the complement.
TEST_F(Reparacoes, ChaveEComplementoEmDuasGravacoes)
{
    Resultado r = grava(gravacao("N", 0, {linhaNova("P1", "2")}, QTime(10, 11, 12)));
    ASSERT_EQ(r.desfecho, Desfecho::Feito);
    const qint64 n = r.numRegisto;
    auto cabecalho = [&] {
        // DataSys is compared as present or not, which prints as t, because its value depends on
        // the clock. concat_ws drops nulls, so a column left null would shorten the text and fail
        // the comparison.
        return empresa.scalar(u("SELECT concat_ws('|', NumRegisto, Chave, ComplementoChave, Data, Interna, Utilizador, "
                                "DataSys IS NOT NULL) FROM TabViaturasReparacoes"));
    };
    EXPECT_EQ(cabecalho(), u("%1|FORNECED012024-03-05101112|101112|2024-03-05|1|%2|t").arg(n).arg(MainMod::Utilizador));
    EXPECT_EQ(linhas(), u("FORNECED012024-03-05101112|P1|2.0"));
    // The exit bears the day of the save, 2024-04-01, while the repair is dated 2024-03-05.
    EXPECT_EQ(saidasReparacao(), u("FORNECED012024-03-05101112|P1|2.0|2024-04-01"));
    // Saved again later with another start date: the key stays, the time moves, the row is the same.
    Gravacao g = gravacao("A", n, {}, QTime(15, 0, 0));
    g.r.data = u("2024-03-09");
    g.r.chave = u("FORNECED012024-03-05101112");
    r = grava(g);
    EXPECT_EQ(r.numRegisto, n);
    // The key no longer matches the date and time beside it. Lines and exits are tied to it, so it
    // must not follow later edits of the header.
    EXPECT_EQ(cabecalho(), u("%1|FORNECED012024-03-05101112|150000|2024-03-09|1|%2|t").arg(n).arg(MainMod::Utilizador));

    // Another new repair of that supplier and date in the same second moves on a second.
    r = grava(gravacao("N", 0, {}, QTime(10, 11, 12)));
    // The first repair's complement is 150000 by now, so the clash is found on the stored key,
    // which still ends in 101112. The complement moves on with the key, to 101113.
    EXPECT_EQ(empresa.scalar(u("SELECT Chave || '|' || ComplementoChave FROM TabViaturasReparacoes WHERE NumRegisto = %1")
                                 .arg(r.numRegisto)),
              u("FORNECED012024-03-05101113|101113"));
}

TEST_F(Reparacoes, ChaveTomadaAoMesmoTempo)
{
    // Another session is saving the key right now: this save waits, then takes the next second.
    const QString bd = base();
    // The row is inserted but not committed, so the other session cannot see it; the advisory lock
    // is what makes it wait. The two hashed texts have to match those used by the save, or the
    // sessions would not meet on this lock. Being a transaction lock, it goes at the COMMIT.
    empresa.exec({u("BEGIN"), u("SELECT pg_advisory_xact_lock(hashtext('TabViaturasReparacoes.Chave'), "
                                "hashtext(lower('FORNECED012024-03-05101112')))"),
                  u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Data, Chave) "
                    "VALUES ('V2', 'FORNECED01', '2024-03-05', 'FORNECED012024-03-05101112')")});
    auto f = gravaNoutraSessao(gravacao("N", 0));
    // An EXPECT, so that the COMMIT below is reached even on failure. Leaving here would destroy
    // the future, whose destructor waits for a save still blocked by the open transaction.
    EXPECT_TRUE(esperaBloqueio(bd));
    empresa.exec({u("COMMIT")});
    const Result<Resultado> r = f.get();
    ASSERT_TRUE(r) << r.error().text.toStdString();
    // The row inserted first keeps the original second; the save, looking again once the lock is
    // free, takes the next one.
    EXPECT_EQ(empresa.column(u("SELECT Chave FROM TabViaturasReparacoes ORDER BY NumRegisto")),
              (QStringList{u("FORNECED012024-03-05101112"), u("FORNECED012024-03-05101113")}));
}

TEST_F(Reparacoes, NumerosDeObra)
{
    // The seeds mix a bare 12, a padded 12, a 30 of another supplier and X40, which is not a
    // number and must not push the proposals past it.
    reparacao("A", "12");
    reparacao("B", "0000000012", "FORNECED01");
    reparacao("C", "0000000030", "FORNECED02");
    reparacao("D", "X40");
    reparacao("E", "");
    DbConnection cn = liga();
    struct Proposta {
        qint16 controla;
        const char *fornecedor, *esperado;
    };
    // Under controls 0 and 1 the highest number of all suppliers counts: 30 gives 0000000031.
    // Under control 2 only the supplier's own do: 12 gives 0000000013 for FORNECED01, and a
    // supplier with no repairs starts at 1.
    for (const Proposta &p : {Proposta{0, "FORNECED01", "0000000031"}, Proposta{1, "FORNECED01", "0000000031"},
                              Proposta{2, "FORNECED01", "0000000013"}, Proposta{2, "FORNECED09", "0000000001"}}) {
        SCOPED_TRACE(p.controla);
        const Result<QString> n = proximaObra(cn, p.controla, u(p.fornecedor));
        ASSERT_TRUE(n) << n.error().text.toStdString();
        EXPECT_EQ(*n, u(p.esperado));
    }
    struct Teste {
        qint16 controla;
        const char *numero, *fornecedor;
        bool atribuida;
    };
    // Control 0 reports nothing as taken, 1 looks across all suppliers and 2 within one:
    // 0000000030 belongs to FORNECED02, so it is taken for FORNECED01 under 1 but free under 2.
    // Numbers are compared as text, so 012 is free although 12 and 0000000012 exist.
    const QList<Teste> testes{
        {0, "12", "FORNECED01", false},         {1, "12", "FORNECED02", true},
        {1, "0000000030", "FORNECED01", true},  {2, "0000000030", "FORNECED01", false},
        {2, "12", "FORNECED01", true},          {1, "012", "FORNECED01", false},
        {1, "", "FORNECED01", true},            {2, "", "FORNECED02", false},
    };
    for (const Teste &t : testes) {
        SCOPED_TRACE(std::string(t.numero) + " " + std::to_string(t.controla));
        const Result<Resposta> a = obraAtribuida(cn, t.controla, u(t.numero), u(t.fornecedor), 0);
        ASSERT_TRUE(a);
        EXPECT_EQ(*a, resposta(t.atribuida));
    }
    // The repair's own number is not another's.
    const qint64 propria = empresa.scalar(u("SELECT NumRegisto FROM TabViaturasReparacoes WHERE NumObra = '0000000030'")).toLongLong();
    // Same number and control as a taken case above, but the repair's own row is left out, so
    // saving it again unchanged is not a clash.
    EXPECT_EQ(*obraAtribuida(cn, 1, u("0000000030"), u("FORNECED02"), propria), Resposta::Nao);
}

TEST_F(Reparacoes, ObraGravadaDuasVezesAoMesmoTempo)
{
    MainMod::ControlaNumObra = 1;
    const QString bd = base();
    // The rival row has the number 7 that gravacao() uses, but another supplier, which still
    // clashes under control 1. It stays invisible until the COMMIT, so a check made before getting
    // the lock would find the number free.
    empresa.exec({u("BEGIN"), u("SELECT pg_advisory_xact_lock(hashtext('TabViaturasReparacoes.NumObra'), hashtext(lower('')))"),
                  u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Data, NumObra, Chave) "
                    "VALUES ('V1', 'FORNECED02', '2024-03-01', '7', 'OUTRA')")});
    Gravacao g = gravacao("N", 0);
    g.controlaNumObra = 1;
    auto f = gravaNoutraSessao(g);
    EXPECT_TRUE(esperaBloqueio(bd));
    empresa.exec({u("COMMIT")});
    const Result<Resultado> r = f.get();
    ASSERT_TRUE(r) << r.error().text.toStdString();
    // A clash is an outcome with a message for the user, not an error of the call.
    EXPECT_EQ(r->desfecho, Desfecho::Recusado);
    EXPECT_EQ(r->mensagem, u("O Número de Obra Seleccionado Já Foi Atribuido!"));
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasReparacoes")), u("1"));
}

TEST_F(Reparacoes, GravacaoDuranteEliminacaoDaViatura)
{
    const QString bd = base();
    // The uncommitted delete keeps the vehicle's row locked. The save has to wait for it, and
    // after the COMMIT it finds the vehicle gone.
    empresa.exec({u("BEGIN"), u("DELETE FROM TabViaturas WHERE Codigo = 'V1'")});
    auto f = gravaNoutraSessao(gravacao("N", 0, {linhaNova("P1", "1")}));
    EXPECT_TRUE(esperaBloqueio(bd));
    empresa.exec({u("COMMIT")});
    const Result<Resultado> r = f.get();
    ASSERT_TRUE(r) << r.error().text.toStdString();
    EXPECT_EQ(r->desfecho, Desfecho::Eliminado);
    // The save must leave nothing behind: no repair, no line and no exit for a vehicle that no
    // longer exists.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasReparacoes")), u("0"));
    EXPECT_EQ(linhas(), u(""));
    EXPECT_EQ(saidasReparacao(), u(""));
}

TEST_F(Reparacoes, FalhaNaInsercaoDeixaTudoComoEstava)
{
    const qint64 n = reparacao("K");
    const qint64 guardada = linha("K", "P1", "1", "2024-01-10");
    empresa.exec({u("INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro) VALUES ('REPARACOES', 'K', 'a.pdf')")});
    const qint64 doc = empresa.scalar(u("SELECT NumRegisto FROM HistoricoDocumentos")).toLongLong();
    Result<Arrendamento::Toma> t = Arrendamento::toma(liga(), n, u("ANA"));
    ASSERT_TRUE(t && t->estado == Estado::Tomado);
    // The request touches everything a save can write: an altered line, two new ones, the
    // description, the photo, a stored document and a new one with its content. Whatever is not
    // undone shows in the checks below.
    Gravacao g = gravacao("A", n, {linhaNova("P1", "4", "Alterado", guardada), linhaNova("S1", "1"), linhaNova("S1", "2")});
    g.r.descricao = u("mudada");
    g.foto = {true, QByteArray("\x89PNG", 4)};
    g.documentos = {{doc, u("a.pdf"), u(""), u(""), u("E")}, {0, u("n.pdf"), u("2024-03-01"), u("/x/n.pdf"), u("N")}};
    g.conteudos = {QByteArray("novo")};
    // The hook lets step 0 pass and fails at step 1, so the save breaks off with part of its work
    // already done.
    g.passo = [](int i) { return i == 1 ? Status(Error(ErrorBox::ErroInterno, u("falha injectada"))) : Status(); };
    // Saves on the lease's own session, as the holder of the repair; the release below then also
    // shows that this session is still usable after the rollback.
    const Result<Resultado> r = DadosReparacoes::grava(t.value().arrendamento.ligacao(), g);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text, u("falha injectada"));
    EXPECT_TRUE(t.value().arrendamento.liberta());
    EXPECT_EQ(linhas(), u("K|P1|1.0"));
    EXPECT_EQ(saidasReparacao(), u("K|P1|1.0|2024-01-10"));
    // The description is not "mudada", the photo is still null, printed as t, and the mark has
    // been cleared by the release just before.
    EXPECT_EQ(empresa.scalar(u("SELECT concat_ws('|', COALESCE(Descricao, ''), Foto IS NULL, ReparacaoEmUSO) FROM TabViaturasReparacoes")),
              u("|t|"));
    EXPECT_EQ(empresa.column(u("SELECT NomeFicheiro FROM HistoricoDocumentos")), QStringList{u("a.pdf")});
}

TEST_F(Reparacoes, ImobilizacaoCobreADataDaLinha)
{
    // For V1 there is a closed period, an open one, and one with no start of works. The V2 row is
    // open since 2023-01-01 and would cover every date tried if the vehicle were ignored.
    empresa.exec({u("INSERT INTO TabViaturasImobilizacoes (Viatura, Data, DataInicioIntervencao, DataEntrega) VALUES "
                    "('V1', '2024-01-01', '2024-01-05', '2024-01-10'), ('V1', '2024-02-01', '', ''), "
                    "('V1', '2023-06-01', NULL, '2023-06-03'), ('V2', '2023-01-01', '2023-01-01', '')")});
    DbConnection cn = liga();
    // The period runs from the start of works, not from Data: 2024-01-04 lies after the 2024-01-01
    // of the row but before the works of 2024-01-05, so it is not covered. Both ends count as
    // inside.
    const QList<std::pair<const char *, bool>> casos{
        {"2024-01-04", false}, {"2024-01-05", true}, {"2024-01-10", true}, {"2024-01-11", false},
        {"2024-01-31", false}, {"2024-02-01", true}, {"2030-12-31", true}, // open since its start
        {"2023-05-31", false}, {"2023-06-01", true}, {"2023-06-03", true}, // no start of works: its date
    };
    for (const auto &[data, coberta] : casos) {
        SCOPED_TRACE(data);
        const Result<Resposta> r = imobilizada(cn, u("V1"), u(data));
        ASSERT_TRUE(r) << r.error().text.toStdString();
        EXPECT_EQ(*r, resposta(coberta));
    }
    // A vehicle with no rows gets a plain Nao, not an error.
    EXPECT_EQ(*imobilizada(cn, u("V3"), u("2024-02-05")), Resposta::Nao);
}

// ---- The arithmetic

TEST(RegrasReparacoes, ValorDaLinha)
{
    struct Caso {
        const char *quantidade, *preco;
        std::optional<const char *> iva;
        int casas;
        const char *valor;
    };
    // A quantity or price that is not positive makes the line worth 0. Otherwise the product is
    // rounded first, the tax is taken on that rounded amount, and the sum is rounded again: 3 x 10
    // with 23 gives 30 + 6.9 = 36.9.
    const QList<Caso> casos{
        {"3", "10", std::nullopt, 2, "30"},    {"3", "10", "23", 2, "36.9"},  {"-3", "10", std::nullopt, 2, "0"},
        {"5", "0", "23", 2, "0"},              {"5", "-1", std::nullopt, 2, "0"}, {"1.005", "1", std::nullopt, 2, "1.01"},
        {"3", "3.335", "23", 2, "12.31"}, // 10.005 -> 10.01 (halves up), then 10.01 + 2.3023
        {"1", "0.3333", std::nullopt, 3, "0.333"},
        // Every half goes up, as the amount control rounds what it shows (half to even would give
        // the other neighbour).
        {"1.5", "35.75", std::nullopt, 2, "53.63"}, // 53.625
        {"1.5", "35.75", "0", 2, "53.63"},
        {"1", "0.125", std::nullopt, 2, "0.13"},
        {"1", "10", "0.25", 2, "10.03"},            // 10 + 0.025
        {"5", "1", "-0.3", 2, "4.99"},              // 5 - 0.015: a negative share, still up
        {"1", "2.5", std::nullopt, 0, "3"},
        {"1", "1.0005", std::nullopt, 3, "1.001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.quantidade) + " x " + c.preco);
        // No rate and a rate of 0 are passed differently, and the two 1.5 x 35.75 cases show that
        // they give the same value.
        const std::optional<Money> iva = c.iva ? std::optional<Money>(m(*c.iva)) : std::nullopt;
        EXPECT_EQ(RegrasReparacoes::valor(m(c.quantidade), m(c.preco), iva, c.casas).value(), m(c.valor));
    }
}

// The totals' halves go up too, negative sums toward the larger value.
TEST(RegrasReparacoes, TotaisComMetades)
{
    // Negative lines (a credit stored by another program) among them.
    struct Soma {
        QList<RegrasReparacoes::LinhaTotal> linhas;
        const char *material, *servicos;
    };
    // A half goes up even below zero: -10.015 becomes -10.01, not -10.02. With mixed signs, 20 -
    // 9.995 = 10.005 gives 10.01 and -1.015 + 2 = 0.985 gives 0.99.
    const QList<Soma> somas{
        {{{u(""), u("P"), m("-10.015")}, {u(""), u("S"), m("-0.135")}}, "-10.01", "-0.13"},
        {{{u(""), u("P"), m("10.015")}, {u(""), u("S"), m("0.125")}}, "10.02", "0.13"},
        {{{u(""), u("P"), m("20")}, {u(""), u("P"), m("-9.995")}, {u(""), u("S"), m("-1.015")}, {u(""), u("S"), m("2")}}, "10.01", "0.99"},
    };
    for (const Soma &s : somas) {
        SCOPED_TRACE(s.material);
        const RegrasReparacoes::Totais t = RegrasReparacoes::totais(s.linhas, 2).value();
        EXPECT_EQ(t.material, m(s.material));
        EXPECT_EQ(t.servicos, m(s.servicos));
    }
}

TEST(RegrasReparacoes, Totais)
{
    // Lines marked as deleted, in any letter case, are left out, here the 99 and the 7. Whatever
    // is not exactly "S" counts as material, including the line with no type.
    const QList<RegrasReparacoes::LinhaTotal> ls{
        {u(""), u("S"), m("10.005")},   {u("Novo"), u("S"), m("10.005")}, {u("eliminado"), u("S"), m("99")},
        {u("Alterado"), u("P"), m("1.2345")}, {u(""), u(""), m("2.0005")}, {u("ELIMINADO"), u("P"), m("7")},
        {u(""), u("s"), m("1")}, // only an exact "S" is a service
    };
    const RegrasReparacoes::Totais dois = RegrasReparacoes::totais(ls, 2).value(), tres = RegrasReparacoes::totais(ls, 3).value();
    // The sum is rounded, not the lines: 10.005 + 10.005 is 20.01, whereas rounding each line
    // first would give 20.02.
    EXPECT_EQ(dois.servicos, m("20.01"));
    // 1.2345 + 2.0005 + 1 = 4.235, which goes up to 4.24 at two decimals and stays whole at three.
    EXPECT_EQ(dois.material, m("4.24"));
    EXPECT_EQ(tres.servicos, m("20.01"));
    EXPECT_EQ(tres.material, m("4.235"));
}

} // namespace

} // namespace FicheiroRepairDataTest

