// The vehicle list's and record's data: colours, the cascade delete of vehicles with their whole
// history, the header save between sessions, the code proposal and the summary charts' figures.
#include "vehicle/DadosViaturas.h"

#include "core/ErrorBox.h"
#include "db/Catalogo.h"
#include "db/Linha.h"
#include "db/Transacao.h"
#include "vehicle/EmpresaAuto.h"

#include <QSqlRecord>


namespace FicheiroVehicleDataTest {

using namespace DadosViaturas;

namespace {

// Fixture for the vehicle tests, built on the base with "vdt". Its helpers write rows with plain
// SQL, so the functions under test meet data they did not prepare. The counts expected further
// down rest on what historia() inserts: 18 history rows and 4 documents for a vehicle.
class DadosDeViaturas : public EmpresaAuto {
protected:
    DadosDeViaturas() : EmpresaAuto("vdt") {}

    // Inserts a vehicle and returns its record number, which the delete and save functions take
    // instead of the code. The plate is the code after "AA-". The code is pasted into the query
    // text, so it must not hold a quote.
    qint64 viatura(const QString &codigo, const QString &descricao = u("Carrinha"), const QString &tipoAbate = QString())
    {
        sql(emp, u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula, TipoAbate) VALUES (?, ?, ?, ?)"),
            {codigo, descricao, u("AA-") + codigo, tipoAbate});
        return TestDb::scalar(emp, u("SELECT NumRegisto FROM TabViaturas WHERE Codigo = '%1'").arg(codigo)).toLongLong();
    }
    // One row in every history table, two events, and a document of each kind, for `c`.
    void historia(const QString &c)
    {
        // One row in each of the 16 tables plus the two events below makes the 18 that
        // historiaDe() counts. The two updates after this fill the columns from which document
        // keys are composed.
        for (const QString &t : tabelasDaViatura()) sql(emp, u("INSERT INTO %1 (Viatura) VALUES (?)").arg(t), {c});
        sql(emp, u("UPDATE TabViaturasReparacoes SET Chave = ? WHERE Viatura = ?"), {chaveReparacao(c), c});
        // An accident has no key of its own: its documents are found by vehicle code, driver and
        // date joined together, so these values must agree with the ACIDENTES document below.
        sql(emp, u("UPDATE TabViaturasAcidentes SET Condutor = 'C0001', Data = '2011-06-01' WHERE Viatura = ?"), {c});
        sql(emp, u("INSERT INTO TabEventos (Codigo, Viatura) VALUES (?, ?), (?, ?)"), {c + u("E1"), c, c + u("E2"), c});
        documento(u("VIATURA"), c);
        documento(u("REPARACOES"), chaveReparacao(c));
        // Repair documents come under two forms of key, the repair's key alone and the same key
        // after the vehicle code. The cascade has to recognise both.
        documento(u("REPARACOES"), c + chaveReparacao(c));
        documento(u("ACIDENTES"), c + u("C00012011-06-01"));
    }
    // A repair's key: supplier, date and the time of its first save.
    static QString chaveReparacao(const QString &c) { return u("F00012011-05-03") + c.right(6); }
    void documento(const QString &tabela, const QString &chave)
    {
        sql(emp, u("INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro) VALUES (?, ?, 'f.pdf')"), {tabela, chave});
    }
    qint64 linhas(const QString &tabela, const QString &c)
    {
        return TestDb::scalar(emp, u("SELECT count(*) FROM %1 WHERE Viatura = '%2'").arg(tabela, c)).toLongLong();
    }
    // Counts over the same list of tables that the delete is tested on, with the events added
    // because they are not in that list.
    qint64 historiaDe(const QString &c)
    {
        qint64 n = linhas(u("TabEventos"), c);
        for (const QString &t : tabelasDaViatura()) n += linhas(t, c);
        return n;
    }
    // Lists the documents in the order they were inserted, which the expected lists rely on.
    QStringList documentos()
    {
        return TestDb::column(emp, u("SELECT Tabela || ':' || Chave FROM HistoricoDocumentos ORDER BY NumRegisto"));
    }
    QStringList codigos() { return TestDb::column(emp, u("SELECT Codigo FROM TabViaturas ORDER BY Codigo")); }

    // Runs a save the way a caller has to: grava() works inside a transaction opened by the
    // caller, and only the state Gravada is committed. In any other state the transaction is
    // dropped on return. A failed save is reported and gives a default Gravacao.
    Gravacao gravaEm(DbConnection &cn, qint64 num, const Cabecalho &c)
    {
        Transacao t(cn);
        EXPECT_TRUE(t);
        Result<Gravacao> g = grava(cn, num, c, u("joao"), QDateTime(QDate(2024, 3, 7), QTime(12, 0)));
        EXPECT_TRUE(g) << g.error().text.toStdString();
        if (g && g->estado == Estado::Gravada) {
            EXPECT_TRUE(t.commit());
        }
        return g ? *g : Gravacao{};
    }
    void abastece(const char *data, const char *quantidade, const char *valor, const char *km, const char *v = "V1")
    {
        sql(emp, u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, NumKilometros) VALUES (?, ?, ?, ?, ?)"),
            {u(v), u(data), u(quantidade), u(valor), u(km)});
    }
};

TEST_F(DadosDeViaturas, RowColoursByStateExactly)
{
    // An unknown state gives no colour at all, not a colour of zero, and a lower-case b counts as
    // unknown.
    const struct {
        const char *estado;
        std::optional<qint32> cor;
    } casos[] = {{"B", 255}, {"L", 16711680}, {"T", 65280}, {"b", std::nullopt}, {"", std::nullopt}, {" ", std::nullopt},
                 {"X", std::nullopt}};
    for (const auto &c : casos) EXPECT_EQ(corDoEstado(u(c.estado)), c.cor) << c.estado;
}

TEST_F(DadosDeViaturas, EveryHistoryTableHasAVehicleColumn)
{
    // The counts of 18 and 20 history rows in the other tests rest on this number, so a table
    // added to the list changes them too.
    ASSERT_EQ(tabelasDaViatura().size(), 16);
    for (const QString &t : tabelasDaViatura()) {
        auto tabela = Catalogo::empresa().procura(t);
        ASSERT_TRUE(tabela) << t.toStdString();
        // PostgreSQL keeps unquoted names in lower case, so the table name is lowered before it is
        // compared with the catalogue.
        const QStringList cols = TestDb::column(emp, u("SELECT column_name FROM information_schema.columns "
                                                      "WHERE table_name = lower('%1') AND column_name = 'viatura'").arg(t));
        EXPECT_EQ(cols.size(), 1) << t.toStdString();
    }
}

TEST_F(DadosDeViaturas, TheCascadeTakesTheVehicleAndItsOwnHistoryOnly)
{
    const qint64 v1 = viatura(u("0000000001"));
    viatura(u("0000000002"));
    historia(u("0000000001"));
    historia(u("0000000002"));
    // A supplier whose code is the vehicle's: its repair documents of another vehicle share the
    // first ten characters of their key with the vehicle's code.
    sql(emp, u("INSERT INTO TabViaturasReparacoes (Viatura, Chave) VALUES ('0000000002', '00000000012011-07-01080000')"));
    documento(u("REPARACOES"), u("00000000012011-07-01080000"));
    // This key starts with the first vehicle's code but is one character longer. It must stay,
    // which shows that vehicle documents are matched by the whole key and not by its beginning.
    documento(u("VIATURA"), u("00000000012"));
    // A repair of the second vehicle under the same key as one of the first's keeps its documents.
    sql(emp, u("INSERT INTO TabViaturasReparacoes (Viatura, Chave) VALUES ('0000000002', ?)"), {chaveReparacao(u("0000000001"))});
    const QStringList antes = documentos();

    Transacao t(emp);
    // The vehicle, its history and its documents go within the caller's transaction, so nothing is
    // final until the commit below. The value returned is the vehicle as it was read, or none if
    // the row no longer exists.
    Result<std::optional<Viatura>> r = eliminaComHistorico(emp, v1);
    ASSERT_TRUE(r) << r.error().text.toStdString();
    ASSERT_TRUE(r->has_value());
    // The text for the log is made from the deleted vehicle: code, description, and the plate in
    // brackets.
    EXPECT_EQ(r->value().textoLog(), u("0000000001 - Carrinha (AA-0000000001)"));
    ASSERT_TRUE(t.commit());

    EXPECT_EQ(codigos(), QStringList{u("0000000002")});
    EXPECT_EQ(historiaDe(u("0000000001")), 0);
    // The 18 rows of historia() and the two repairs inserted above, all untouched.
    EXPECT_EQ(historiaDe(u("0000000002")), 20);
    EXPECT_EQ(antes.size(), 10);
    // Of the ten documents three go: the first vehicle's own, the repair one that carries its
    // code, and the accident one. The repair document under the bare key stays because the second
    // vehicle has a repair with that key.
    EXPECT_EQ(documentos(), (QStringList{u("REPARACOES:F00012011-05-03000001"), u("VIATURA:0000000002"), u("REPARACOES:F00012011-05-03000002"),
                                         u("REPARACOES:0000000002F00012011-05-03000002"),
                                         u("ACIDENTES:0000000002C00012011-06-01"), u("REPARACOES:00000000012011-07-01080000"),
                                         u("VIATURA:00000000012")}));
}

TEST_F(DadosDeViaturas, ADocumentWhoseKeyIsTheCodeGoesWhateverItsLength)
{
    // The codes are one and ten characters long. Both rounds use the same repair key, so a repair
    // left behind by the first round would keep the document alive in the second.
    for (const char *codigo : {"A", "ABCDEFGHIJ"}) {
        const qint64 n = viatura(u(codigo));
        documento(u("VIATURA"), u(codigo));
        sql(emp, u("INSERT INTO TabViaturasReparacoes (Viatura, Chave) VALUES (?, 'SUP2011-01-01000000')"), {u(codigo)});
        documento(u("REPARACOES"), u("SUP2011-01-01000000"));
        Transacao t(emp);
        ASSERT_TRUE(eliminaComHistorico(emp, n));
        ASSERT_TRUE(t.commit());
        EXPECT_TRUE(documentos().isEmpty()) << codigo << ": " << documentos().join(u' ').toStdString();
    }
}

TEST_F(DadosDeViaturas, SeveralVehiclesEachInItsOwnTransaction)
{
    QList<qint64> n;
    for (const char *c : {"V1", "V2", "V3"}) {
        n << viatura(u(c));
        historia(u(c));
    }
    // The second cannot lose its licences: it fails half-way and must be left whole.
    sql(emp, u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
               "IF OLD.Viatura = 'V2' THEN RAISE EXCEPTION 'licença protegida'; END IF; RETURN OLD; END $$"));
    // The trigger raises its error once the delete of V2 reaches the licences, with the
    // transaction already under way. For other vehicles it returns OLD, without which a BEFORE
    // DELETE trigger would silently skip the row.
    sql(emp, u("CREATE TRIGGER recusa BEFORE DELETE ON TabViaturasLicencas FOR EACH ROW EXECUTE FUNCTION recusa()"));

    QStringList auditadas;
    QList<qint64> feitas;
    Eliminacao e;
    // Called while the vehicle's transaction is still open, so the audit is only registered here
    // and runs after the commit. The code is copied into the inner function because v is a
    // reference that need not last until then.
    e.antesDoCommit = [&](Transacao &t, const Viatura &v) {
        t.depoisDoCommit([&auditadas, c = v.codigo] { auditadas << c; });
    };
    e.feita = [&](qint64 num, const std::optional<Viatura> &v) {
        EXPECT_TRUE(v.has_value());
        feitas << num;
    };
    // Each vehicle is committed before the next begins, and the first failure ends the run. V1
    // therefore stays deleted, V2 is rolled back whole and V3 is never tried.
    const Status s = eliminaVarias(emp, n, e);
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.error().text.contains(u("licença protegida"))) << s.error().text.toStdString();
    EXPECT_EQ(auditadas, QStringList{u("V1")});
    EXPECT_EQ(feitas, QList<qint64>{n[0]});
    EXPECT_EQ(codigos(), (QStringList{u("V2"), u("V3")}));
    EXPECT_EQ(historiaDe(u("V2")), 18);
    EXPECT_EQ(historiaDe(u("V3")), 18);
    // Each of the two vehicles left keeps its four documents.
    EXPECT_EQ(TestDb::scalar(emp, u("SELECT count(*) FROM HistoricoDocumentos")), u("8"));

    // Cancelled before the second: only the first goes.
    sql(emp, u("DROP TRIGGER recusa ON TabViaturasLicencas"));
    auditadas.clear();
    feitas.clear();
    // Asked before each vehicle with the number already done: 0 lets V2 go, 1 stops the run before
    // V3. Stopping this way still counts as success, so the status alone doesn't tell whether the
    // whole list was done.
    e.continuar = [](int feitasAte) { return feitasAte < 1; };
    ASSERT_TRUE(eliminaVarias(emp, {n[1], n[2]}, e));
    EXPECT_EQ(auditadas, QStringList{u("V2")});
    EXPECT_EQ(codigos(), QStringList{u("V3")});
}

TEST_F(DadosDeViaturas, OneRunDeletesEachVehicleWithItsOwnHistory)
{
    // One run prepares its statements once: each vehicle after the first must still take its
    // own history, not the first one's, and leave the vehicle outside the run whole.
    QList<qint64> n;
    for (const char *c : {"V1", "V2", "V3", "V4"}) {
        n << viatura(u(c));
        historia(u(c));
    }
    QStringList auditadas;
    Eliminacao e;
    e.antesDoCommit = [&](Transacao &t, const Viatura &v) {
        t.depoisDoCommit([&auditadas, c = v.codigo] { auditadas << c; });
    };
    // The list is out of record order, and the audit below must follow the list, not the numbers.
    ASSERT_TRUE(eliminaVarias(emp, {n[2], n[0], n[1]}, e));
    EXPECT_EQ(auditadas, (QStringList{u("V3"), u("V1"), u("V2")}));
    EXPECT_EQ(codigos(), QStringList{u("V4")});
    for (const char *c : {"V1", "V2", "V3"}) EXPECT_EQ(historiaDe(u(c)), 0) << c;
    EXPECT_EQ(historiaDe(u("V4")), 18);
    EXPECT_EQ(documentos(), (QStringList{u("VIATURA:V4"), u("REPARACOES:F00012011-05-03V4"), u("REPARACOES:V4F00012011-05-03V4"),
                                         u("ACIDENTES:V4C00012011-06-01")}));
}

TEST_F(DadosDeViaturas, AVehicleDeletedMeanwhileIsGoneWithoutAnAuditLine)
{
    const qint64 n = viatura(u("V1"));
    sql(emp, u("DELETE FROM TabViaturas"));
    int auditorias = 0;
    // Two levels of optional tell two things apart: an empty outer one means that feita was never
    // called, an empty inner one that it was called for a vehicle no longer there.
    std::optional<std::optional<Viatura>> resultado;
    Eliminacao e;
    e.antesDoCommit = [&](Transacao &, const Viatura &) { ++auditorias; };
    e.feita = [&](qint64, const std::optional<Viatura> &v) { resultado = v; };
    // A vehicle already gone is not a failure. The run succeeds and reports it through feita, but
    // antesDoCommit is skipped, so nothing is audited.
    ASSERT_TRUE(eliminaVarias(emp, {n}, e));
    EXPECT_EQ(auditorias, 0);
    ASSERT_TRUE(resultado.has_value());
    EXPECT_FALSE(resultado->has_value());
}

TEST_F(DadosDeViaturas, TheDeleteWaitsForASaveOfTheSameVehicle)
{
    const qint64 n = viatura(u("V1"));
    Transacao t(emp);
    // The third argument makes the read lock the row, and the lock lasts until the commit of t.
    // The delete in the other session has to wait for it.
    ASSERT_TRUE(carrega(emp, n, true)); // a save holds the row
    std::optional<Viatura> eliminada;
    std::thread outro = sessao([&](DbConnection &cn) {
        Transacao t2(cn);
        Result<std::optional<Viatura>> r = eliminaComHistorico(cn, n);
        ASSERT_TRUE(r);
        if (r->has_value()) eliminada = r->value();
        ASSERT_TRUE(t2.commit());
    });
    esperaBloqueio(1);
    // The change is made only after the other session is known to be waiting. The Linha sets just
    // the description, the value that the delete must then report.
    ASSERT_TRUE(Linhas::actualiza(emp, **Catalogo::empresa().procura(u("TabViaturas")), Linhas::Chave::numero(n),
                                  [] { Linha l; l.define(u("Descricao"), u("Nova")); return l; }()));
    ASSERT_TRUE(t.commit());
    // The thread writes eliminada without a lock of its own, so it may be read only after the
    // join.
    outro.join();
    // The delete read the row after the save: its audit text names the saved description.
    ASSERT_TRUE(eliminada.has_value());
    EXPECT_EQ(eliminada->descricao, u("Nova"));
    EXPECT_TRUE(codigos().isEmpty());
}

TEST_F(DadosDeViaturas, ANewVehicleStartsWithItsUnitsAndNoNulls)
{
    // A record number of 0 asks for a new vehicle. The code is given with blanks around it and
    // stored without them.
    const Gravacao g = gravaEm(emp, 0, {u(" 42 "), u("Carrinha"), u("11-AA-22")});
    ASSERT_EQ(g.estado, Estado::Gravada);
    ASSERT_GT(g.numRegisto, 0);
    QSqlQuery q = emp.query();
    ASSERT_TRUE(q.exec(u("SELECT Codigo, UnidadeParaAnalise, UnidadeContagem, ValorAquisicao, Marca, Utilizador, DataSys, "
                         "Imagem IS NULL FROM TabViaturas WHERE NumRegisto = %1").arg(g.numRegisto)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u("42"));
    EXPECT_EQ(q.value(1).toInt(), 100);
    EXPECT_EQ(q.value(2).toString(), u("Km"));
    EXPECT_EQ(q.value(3).toString(), u("0.0000"));
    // A null value also converts to an empty string, so the test for NULL has to come before the
    // comparison of the text.
    EXPECT_FALSE(q.isNull(4));
    EXPECT_EQ(q.value(4).toString(), QString());
    EXPECT_EQ(q.value(5).toString(), u("joao"));
    EXPECT_EQ(q.value(6).toDateTime(), QDateTime(QDate(2024, 3, 7), QTime(12, 0)));
    EXPECT_TRUE(q.value(7).toBool());
    // The code compares without its blanks and letter case.
    EXPECT_EQ(*existeCodigo(emp, u("42 ")), Resposta::Sim);
    // A code already in use comes back as a state, not as an error, and gravaEm() then commits
    // nothing.
    EXPECT_EQ(gravaEm(emp, 0, {u("42"), u("Outra"), QString()}).estado, Estado::JaExiste);
    EXPECT_EQ(codigos(), QStringList{u("42")});
}

TEST_F(DadosDeViaturas, TheProposalIsTheNumericMaximumPlusOne)
{
    EXPECT_EQ(*MainMod::ProximoCodigo(u("Codigo"), u("TabViaturas"), emp), u("1"));
    // Compared as text, 9 would stand above 10 and the proposal would repeat a code in use. As
    // numbers the maximum is 10 and the proposal 11, and a code such as ABC takes no part.
    viatura(u("9"));
    viatura(u("10"));
    viatura(u("ABC"));
    EXPECT_EQ(*MainMod::ProximoCodigo(u("Codigo"), u("TabViaturas"), emp), u("11"));
    viatura(u("0000000041"));
    // Leading zeros count for nothing in the maximum and are not carried into the proposal:
    // 0000000041 gives 42.
    EXPECT_EQ(*MainMod::ProximoCodigo(u("Codigo"), u("TabViaturas"), emp), u("42"));
}

TEST_F(DadosDeViaturas, TwoSessionsOnOneVehicle)
{
    const qint64 n = viatura(u("V1"), u("Original"));
    // Both edit; the later save waits for the first and writes its header whole.
    Transacao t(emp);
    // The first save is left uncommitted so that the second, on the same record number, has to
    // wait for it.
    ASSERT_EQ(grava(emp, n, {u("V1"), u("Primeira"), u("P-1")}, u("joao"), QDateTime::currentDateTime())->estado,
              Estado::Gravada);
    std::thread outro = sessao([&](DbConnection &cn) {
        Transacao t2(cn);
        Result<Gravacao> g = grava(cn, n, {u("V1"), u("Segunda"), u("P-2")}, u("maria"), QDateTime::currentDateTime());
        ASSERT_TRUE(g);
        EXPECT_EQ(g->estado, Estado::Gravada);
        ASSERT_TRUE(t2.commit());
    });
    esperaBloqueio(1);
    ASSERT_TRUE(t.commit());
    outro.join();
    // Description, plate and user all come from the later save, with nothing left of the first.
    EXPECT_EQ(TestDb::scalar(emp, u("SELECT Descricao || '|' || Matricula || '|' || Utilizador FROM TabViaturas")),
              u("Segunda|P-2|maria"));

    // One deletes while the other saves: the save finds it gone and writes nothing.
    Transacao t3(emp);
    ASSERT_TRUE(eliminaComHistorico(emp, n));
    // Left empty until the thread has its answer, so a thread that stops early can't pass for one
    // that found the vehicle deleted.
    std::optional<Estado> estado;
    std::thread terceiro = sessao([&](DbConnection &cn) {
        Transacao t4(cn);
        Result<Gravacao> g = grava(cn, n, {u("V1"), u("Terceira"), QString()}, u("maria"), QDateTime::currentDateTime());
        ASSERT_TRUE(g);
        estado = g->estado;
    });
    // The save is already waiting on the row when the delete commits. It has to look again
    // afterwards and must not bring the vehicle back as a new row.
    esperaBloqueio(1);
    ASSERT_TRUE(t3.commit());
    terceiro.join();
    EXPECT_EQ(estado, Estado::Eliminada);
    EXPECT_TRUE(codigos().isEmpty());
}

TEST_F(DadosDeViaturas, TwoSessionsCreateOneCodeAndOneWins)
{
    Transacao t(emp);
    // This new row is not yet committed, so other sessions can't see it. PostgreSQL still makes a
    // second insert of the same unique value wait until this transaction ends.
    ASSERT_EQ(grava(emp, 0, {u("77"), u("Primeira"), QString()}, u("joao"), QDateTime::currentDateTime())->estado,
              Estado::Gravada);
    std::optional<Estado> estado;
    std::thread outro = sessao([&](DbConnection &cn) {
        // The check before the transaction saw nothing; the unique index decides.
        EXPECT_EQ(*existeCodigo(cn, u("77")), Resposta::Nao);
        Transacao t2(cn);
        Result<Gravacao> g = grava(cn, 0, {u("77"), u("Segunda"), QString()}, u("maria"), QDateTime::currentDateTime());
        // The clash on the index must not surface as a database error: the Result is good and
        // carries the state JaExiste, the same answer as for a code seen beforehand.
        ASSERT_TRUE(g) << g.error().text.toStdString();
        estado = g->estado;
    });
    esperaBloqueio(1);
    ASSERT_TRUE(t.commit());
    outro.join();
    EXPECT_EQ(estado, Estado::JaExiste);
    EXPECT_EQ(TestDb::scalar(emp, u("SELECT string_agg(Descricao, ',') FROM TabViaturas")), u("Primeira"));
}

TEST_F(DadosDeViaturas, FuelChartOneCategoryPerYearInOrder)
{
    viatura(u("V1"));
    // viatura() leaves the counting unit unset, and the chart's title ends with it.
    sql(emp, u("UPDATE TabViaturas SET UnidadeContagem = 'Km'"));
    // The years are inserted out of order, 2010 before 2008 and 2009, so the order of the
    // categories has to come from the query and not from the rows.
    abastece("2010-01-05", "40", "60", "10000");
    abastece("2010-02-05", "35", "52.5", "10500");
    abastece("2008-03-01", "10", "15", "100");
    abastece("2008-04-01", "20", "30", "300");
    // A distance needs two readings of the counter. With one fill there is no distance to divide
    // by, and the year stays in the chart with zeros.
    abastece("2009-05-01", "20", "30", "5000"); // one fill alone: zeros
    Result<ModeloGrafico> g = graficoAbastecimentos(emp, u("V1"), 100);
    ASSERT_TRUE(g) << g.error().text.toStdString();
    EXPECT_EQ(g->titulo, u("Custo/Consumo a cada 100 Km"));
    EXPECT_EQ(g->dica, u("Click com o Botão da Direita do rato para alterar o tipo de Unidade."));
    ASSERT_EQ(g->series.size(), 2);
    EXPECT_EQ(g->series[0].legenda, u("Custo"));
    EXPECT_EQ(g->series[1].legenda, u("Consumo"));
    ASSERT_EQ(g->categorias(), 3);
    EXPECT_EQ(g->rotulos[0], (QStringList{u("2008"), u("15.0000€  /  10.0000")}));   // 30 / 200 * 100, 20 / 200 * 100
    EXPECT_EQ(g->rotulos[1], (QStringList{u("2009"), u("0.0000€  /  0.0000")}));
    // The first fill of a year only gives the starting reading. For 2010 the distance is 10500 -
    // 10000 = 500, so the cost is 52.5 / 500 * 100 = 10.5 and the consumption 35 / 500 * 100 = 7.
    EXPECT_EQ(g->rotulos[2], (QStringList{u("2010"), u("10.5000€  /  7.0000")}));
    // The first index is the category, here the year, and the second the series, here cost or
    // consumption.
    EXPECT_EQ(g->valor(2, 0), m("10.5"));
    EXPECT_EQ(g->valor(2, 1), m("7"));

    Result<ModeloGrafico> um = graficoAbastecimentos(emp, u("V1"), 1);
    ASSERT_TRUE(um);
    EXPECT_EQ(um->titulo, u("Custo/Consumo a cada 1 Km"));
    // The unit is a plain factor on the same figures: 52.5 / 500 * 1 = 0.105.
    EXPECT_EQ(um->valor(2, 0), m("0.105"));
    EXPECT_EQ(um->rotulos[2][1], u("0.1050€  /  0.0700"));

    Result<ModeloGrafico> nada = graficoAbastecimentos(emp, u("V9"), 100);
    ASSERT_TRUE(nada);
    // Without fills the model still has one category, with blank labels and zero values, so
    // whoever draws it never meets an empty chart.
    ASSERT_EQ(nada->categorias(), 1);
    EXPECT_EQ(nada->rotulos[0], (QStringList{QString(), QString()}));
    EXPECT_EQ(nada->valor(0, 0), Money());
    EXPECT_EQ(nada->valor(0, 1), Money());
}

TEST_F(DadosDeViaturas, RepairsChartSeriesPerInterventionAndYearOfTheKey)
{
    viatura(u("V1"));
    sql(emp, u("INSERT INTO TabIntervencoes (Codigo, Descricao) VALUES ('00001', 'Óleo'), ('00004', 'Travões')"));
    sql(emp, u("INSERT INTO TabViaturasReparacoes (Viatura, Data, Chave) VALUES "
               "('V1', '2008-05-01', 'F0001     2008-05-01101010'), ('V1', '2009-02-01', 'F0001     2009-02-01101010')"));
    // The series and years are taken from these lines, not from the repairs above. The year is
    // read from the key, after a supplier part of ten characters, which is how 2011 appears
    // although no repair has that date.
    sql(emp, u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao, Total) VALUES "
               "('V1', 'F0001     2008-05-01101010', '00001', 10), ('V1', 'F0001     2008-05-01101010', '00001', 5), "
               "('V1', 'F0001     2009-02-01101010', '00004', 40), "
               "('V1', 'F0001     2011-02-01101010', '77', 3), "      // a short code, a year no header has
               "('V2', 'F0001     2009-02-01101010', '00001', 999)"));
    Result<ModeloGrafico> g = graficoReparacoes(emp, u("V1"));
    ASSERT_TRUE(g) << g.error().text.toStdString();
    EXPECT_EQ(g->titulo, u("Custos de Reparação / Manutenção"));
    EXPECT_TRUE(g->dica.isEmpty());
    ASSERT_EQ(g->series.size(), 3);
    EXPECT_EQ(g->series[0].legenda, u("00001 - Óleo"));
    EXPECT_EQ(g->series[1].legenda, u("00004 - Travões"));
    // An intervention without a row in TabIntervencoes keeps its series, with the code and an
    // empty description. Dropping it would lose its cost from the chart.
    EXPECT_EQ(g->series[2].legenda, u("77 - "));
    EXPECT_EQ(g->series[2].codigo, u("77"));
    ASSERT_EQ(g->categorias(), 3);
    EXPECT_EQ(g->rotulos[0], (QStringList{u("2008"), QString()}));
    EXPECT_EQ(g->rotulos[1][0], u("2009"));
    EXPECT_EQ(g->rotulos[2][0], u("2011"));
    // Lines of one intervention in one year are added together: 10 + 5 = 15.
    EXPECT_EQ(g->valor(0, 0), m("15"));
    // A year and intervention without lines give zero. This is also where the 999 of V2 would show
    // if the lines were not limited to the vehicle asked for.
    EXPECT_EQ(g->valor(1, 0), Money());
    EXPECT_EQ(g->valor(1, 1), m("40"));
    EXPECT_EQ(g->valor(2, 2), m("3"));

    Result<ModeloGrafico> nada = graficoReparacoes(emp, u("V9"));
    ASSERT_TRUE(nada);
    // The empty chart has one series without a legend and one blank category, as the fuel chart
    // does for its categories.
    ASSERT_EQ(nada->series.size(), 1);
    EXPECT_TRUE(nada->series[0].legenda.isEmpty());
    ASSERT_EQ(nada->categorias(), 1);
    EXPECT_EQ(nada->rotulos[0], (QStringList{QString(), QString()}));
    EXPECT_EQ(nada->valor(0, 0), Money());
}

TEST_F(DadosDeViaturas, ARepairSumBeyondAnAmountIsAnErrorNeverZero)
{
    // Each line fits; their sum does not.
    sql(emp, u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao, Total) VALUES "
               "('V1', 'F0001     2008-05-01101010', '00001', 900000000000000), "
               "('V1', 'F0001     2008-05-01101010', '00001', 900000000000000)"));
    // V1 has neither a vehicle row nor a repair here; the chart is built from the lines alone, so
    // the sum is reached all the same.
    Result<ModeloGrafico> g = graficoReparacoes(emp, u("V1"));
    ASSERT_FALSE(g) << "a sum that is no amount showed as " << g->valor(0, 0).toString().toStdString();
    // The failure carries its own error number and the sum itself, 900000000000000 +
    // 900000000000000, so the message shows which figure did not fit.
    EXPECT_EQ(g.error().number, ErrorBox::Overflow);
    EXPECT_TRUE(g.error().text.contains(u("1800000000000000"))) << g.error().text.toStdString();
}

TEST_F(DadosDeViaturas, EventsByCode)
{
    sql(emp, u("INSERT INTO TabEventos (Codigo, Viatura, Execucao_Data, Execucao_Hora, Assunto, Executado) VALUES "
               "('E2', 'V1', '2011-05-10', '09:00', 'Revisão', 'N'), ('E1', 'V1', '2011-05-03', '10:30', 'Pneus', 'S'), "
               "('E0', 'V2', '2011-05-03', '10:30', 'Outra', 'S')"));
    Result<QList<Evento>> e = eventos(emp, u("V1"));
    ASSERT_TRUE(e);
    // The event of V2 stays out although it has the same date and time as E1. E1 comes before E2
    // although it was inserted after it.
    ASSERT_EQ(e->size(), 2);
    EXPECT_EQ(e->at(0).codigo, u("E1"));
    EXPECT_EQ(e->at(0).assunto, u("Pneus"));
    EXPECT_EQ(e->at(1).data, u("2011-05-10"));
    EXPECT_EQ(e->at(1).hora, u("09:00"));
    EXPECT_EQ(e->at(1).executado, u("N"));
}

TEST_F(DadosDeViaturas, AFailedReadIsAnErrorNeverAnEmptyAnswer)
{
    // Each rename breaks one of the queries in turn. The failure has to reach the caller as an
    // error, because an empty result would look like a vehicle or a history that does not exist.
    sql(emp, u("ALTER TABLE TabViaturas RENAME COLUMN UnidadeParaAnalise TO Outra"));
    EXPECT_FALSE(carrega(emp, 1));
    sql(emp, u("ALTER TABLE TabEventos RENAME TO TabEventosX"));
    EXPECT_FALSE(eventos(emp, u("V1")));
    sql(emp, u("ALTER TABLE TabViaturasReparacoesLinhas RENAME TO X"));
    // For a vehicle without lines this same call succeeds with a blank chart, so the error is the
    // only sign that the read itself failed.
    EXPECT_FALSE(graficoReparacoes(emp, u("V1")));
}

} // namespace

} // namespace FicheiroVehicleDataTest

