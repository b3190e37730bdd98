// The fuel fills' data functions on a company database: the list, the checks' history, the save
// with its stock exit (moved, rewritten, none without a part, one of two sharing a key), the
// delete, a failed posting that leaves everything as it was, and several sessions at once.
#include "movements/data/DadosAbastecimentos.h"

#include "db/AuditLog.h"
#include "db/Execucao.h"
#include "db/Transacao.h"
#include "movements/EmpresaMovimentos.h"


namespace FicheiroFuelDataTest {

namespace {

using namespace DadosAbastecimentos;
using TestDb::scalar;

class Abastecimentos : public EmpresaMovimentos {
protected:
    Abastecimentos() : EmpresaMovimentos("abs") {}

    static Abastecimento fill(const char *data, const char *quantidade, const char *valor, const char *km,
                              const char *fornecedor = "F1", const char *combustivel = "G")
    {
        Abastecimento a;
        a.viatura = u("V1");
        a.data = u(data);
        a.fornecedor = u(fornecedor);
        a.combustivel = u(combustivel);
        a.condutor = u("C1");
        a.quantidade = m(quantidade);
        a.valor = m(valor);
        a.preco = m("1.5");
        a.numKilometros = m(km);
        return a;
    }
    static Auditoria linha()
    {
        return [](Transacao &t) { SPMod::GravaLogDepoisDoCommit(t, u("MV"), u("N"), u("V1"), u("Ficha da Viatura - Abastecimentos")); };
    }
    Result<Resultado> grava(const Abastecimento &novo, std::optional<qint64> carregado = {}, DbConnection *cn = nullptr)
    {
        Gravacao g;
        g.novo = novo;
        if (carregado) {
            Result<std::optional<Abastecimento>> c = le(emp, *carregado);
            EXPECT_TRUE(c && c->has_value());
            if (c && *c) g.carregado = **c;
        }
        g.controlos.ignora30Dias = true;
        g.controlos.igualPermitido = [] { return true; };
        g.auditoria = linha();
        return DadosAbastecimentos::grava(cn ? *cn : emp, g);
    }
};

TEST_F(Abastecimentos, ListaPelaData)
{
    abastecimento("2024-03-02", "10", "15", "1200");
    abastecimento("2024-03-01", "20", "30", "1100", "F9"); // no such supplier: listed, no name
    abastecimento("2024-03-03", "5", "7.5", "1300", "F1", "0", false, "X"); // no such fuel: left out
    abastecimento("2024-03-04", "5", "9", "150800", "F2", "150000", false, "S");
    Result<QList<LinhaLista>> l = lista(emp, u("V1"), {});
    ASSERT_TRUE(l) << l.error().text.toStdString();
    ASSERT_EQ(l->size(), 3);
    EXPECT_EQ((*l)[0].data, u("2024-03-01"));
    EXPECT_EQ((*l)[0].fornecedorDescricao, u(""));
    EXPECT_EQ((*l)[1].fornecedorDescricao, u("Bomba A"));
    EXPECT_EQ((*l)[1].combustivelDescricao, u("Gasóleo"));
    EXPECT_EQ((*l)[2].novoContador, m("800"));
    EXPECT_EQ((*l)[2].numKilometros, m("150800"));
    Result<QList<LinhaLista>> desde = lista(emp, u("V1"), u("2024-03-02"));
    ASSERT_TRUE(desde);
    EXPECT_EQ(desde->size(), 2);
}

// Rows read one by one into one row: in order, out of order and again, each row reads as the whole
// list gives it, whatever the row held before (a Null supplier after a named one, the same day twice).
TEST_F(Abastecimentos, LeituraLinhaALinha)
{
    abastecimento("2024-03-01", "10", "15", "1000", "F1");
    abastecimento("2024-03-01", "20", "30", "1100", "F9");
    abastecimento("2024-03-02", "5", "7.5", "1300", "F1");
    abastecimento("2024-03-02", "5", "9", "150800", "F2", "150000");
    Result<QList<LinhaLista>> todas = lista(emp, u("V1"), {});
    ASSERT_TRUE(todas) << todas.error().text.toStdString();
    ASSERT_EQ(todas->size(), 4);
    Result<Leitura> r = leitura(emp, u("V1"), {});
    ASSERT_TRUE(r) << r.error().text.toStdString();
    ASSERT_EQ(r->quantas(), 4);
    Leitura leitor = std::move(r).value();
    const auto texto = [](const LinhaLista &l) {
        return QStringList{QString::number(l.numRegisto), l.data, l.fornecedorDescricao, l.combustivel, l.combustivelDescricao,
                           l.quantidade.toString(), l.preco.toString(), l.valor.toString(), l.numKilometros.toString(),
                           l.novoContador.toString()}
            .join(u'|');
    };
    EXPECT_TRUE((*todas)[1].fornecedorDescricao.isEmpty());
    LinhaLista l;
    for (const int i : {0, 1, 2, 3, 1, 0, 3, 2, 3}) {
        ASSERT_TRUE(leitor.le(i, l));
        EXPECT_EQ(texto(l), texto((*todas)[i])) << i;
    }
}

TEST_F(Abastecimentos, HistoricoDosControlos)
{
    const qint64 a = abastecimento("2024-03-01", "10", "15", "1000");
    abastecimento("2024-03-05", "10", "15", "1400", "F1", "150000");
    sql(emp, u("INSERT INTO TabViaturasImobilizacoes (Viatura, Data, DataEntrega) VALUES "
               "('V1', '2024-02-01', '2024-02-10'), ('V1', '2024-03-02', ''), ('V1', '2024-01-01', '2024-03-03')"));
    Result<Historico30> h = historico30Dias(emp, u("V1"), u("2024-03-04"), 0);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->ultimoAbastecimento, std::optional<QString>(u("2024-03-01")));
    // The stay that started last and ended before the date; one without a return is none.
    EXPECT_EQ(h->ultimaEntrega, std::optional<QString>(u("2024-02-10")));
    // The row being edited is not its own previous fill.
    Result<Historico30> semEla = historico30Dias(emp, u("V1"), u("2024-03-04"), a);
    ASSERT_TRUE(semEla);
    EXPECT_FALSE(semEla->ultimoAbastecimento.has_value());
    // Readings: only fills of the same replaced-counter total, strictly before the date.
    EXPECT_EQ(*maiorLeitura(emp, u("V1"), u("2024-03-06"), m("0"), 0), std::optional<Money>(m("1000")));
    EXPECT_EQ(*maiorLeitura(emp, u("V1"), u("2024-03-06"), m("150000"), 0), std::optional<Money>(m("1400")));
    EXPECT_EQ(*maiorLeitura(emp, u("V1"), u("2024-03-06"), m("300000"), 0), std::optional<Money>());
    EXPECT_EQ(*maiorLeitura(emp, u("V1"), u("2024-03-01"), m("0"), 0), std::optional<Money>());
    EXPECT_EQ(*maiorLeitura(emp, u("V1"), u("2024-03-06"), m("0"), a), std::optional<Money>());
}

TEST_F(Abastecimentos, GravaComASaida)
{
    Result<Resultado> r = grava(fill("2024-03-01", "40", "60", "1000"));
    ASSERT_TRUE(r) << r.error().text.toStdString();
    ASSERT_EQ(r->desfecho, Desfecho::Feito);
    EXPECT_EQ(abastecimentos(), u("2024-03-01|40.0000|1000.0000"));
    EXPECT_EQ(saidas(), u("F12024-03-01|40.0000"));
    EXPECT_EQ(scalar(emp, u("SELECT Numero || '|' || Observacao || '|' || Fornecedor || '|' || PecaDescricao FROM MovProduto")),
              u("Abastecimento|Abastecimento da Viatura V1|F1|Gasóleo a granel"));
    // Supplier and date move the exit, the quantity rewrites it; each save gets a new number.
    const struct {
        const char *data, *quantidade, *fornecedor, *esperado;
    } passos[] = {
        {"2024-03-02", "40", "F1", "F12024-03-02|40.0000"},
        {"2024-03-02", "40", "F2", "F22024-03-02|40.0000"},
        {"2024-03-02", "35", "F2", "F22024-03-02|35.0000"},
    };
    qint64 n = r->numRegisto;
    for (const auto &p : passos) {
        Result<Resultado> a = grava(fill(p.data, p.quantidade, "60", "1000", p.fornecedor), n);
        ASSERT_TRUE(a) << a.error().text.toStdString();
        ASSERT_EQ(a->desfecho, Desfecho::Feito);
        EXPECT_NE(a->numRegisto, n);
        n = a->numRegisto;
        EXPECT_EQ(saidas(), u(p.esperado));
        EXPECT_EQ(scalar(emp, u("SELECT count(*) FROM TabViaturasAbastecimentos")), u("1"));
    }
    ASSERT_TRUE(TestWait::until([&] { return scalar(cfg, u("SELECT count(*) FROM LogGeral WHERE FormCaption = "
                                                            "'Ficha da Viatura - Abastecimentos'")) == u("4"); }));
    // A fuel without a part posts no exit.
    ASSERT_TRUE(grava(fill("2024-03-05", "10", "18", "1100", "F1", "S")));
    EXPECT_EQ(saidas(), u("F22024-03-02|35.0000"));
}

TEST_F(Abastecimentos, DoisNaMesmaChave)
{
    // Two fills of one vehicle, supplier and day share the exits' key: each keeps its own.
    const qint64 a = abastecimento("2024-03-01", "10", "15", "1000");
    const qint64 b = abastecimento("2024-03-01", "20", "30", "1200");
    Result<Resultado> r = grava(fill("2024-03-01", "12", "18", "1000"), a);
    ASSERT_TRUE(r && r->desfecho == Desfecho::Feito);
    EXPECT_EQ(saidas(), u("F12024-03-01|20.0000 F12024-03-01|12.0000"));
    Result<Resultado> e = elimina(emp, b, linha());
    ASSERT_TRUE(e && e->desfecho == Desfecho::Feito);
    EXPECT_EQ(saidas(), u("F12024-03-01|12.0000"));
    e = elimina(emp, r->numRegisto, linha());
    ASSERT_TRUE(e && e->desfecho == Desfecho::Feito);
    EXPECT_EQ(saidas(), u(""));
    EXPECT_EQ(abastecimentos(), u(""));
    // Already gone: nothing deleted, no audit line.
    e = elimina(emp, b, {});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->desfecho, Desfecho::Eliminado);
}

TEST_F(Abastecimentos, SaidaDiferenteDaChave)
{
    // An exit whose quantity no longer matches (changed by hand): the key's exits go when no other
    // fill holds the key, and stay when one does.
    const qint64 a = abastecimento("2024-03-01", "10", "15", "1000");
    sql(emp, u("UPDATE MovProduto SET Quantidade = 11"));
    ASSERT_TRUE(elimina(emp, a, {}));
    EXPECT_EQ(saidas(), u(""));
    const qint64 b = abastecimento("2024-03-02", "10", "15", "1000");
    abastecimento("2024-03-02", "20", "30", "1100");
    sql(emp, u("UPDATE MovProduto SET Quantidade = Quantidade + 1"));
    ASSERT_TRUE(elimina(emp, b, {}));
    EXPECT_EQ(saidas(), u("F12024-03-02|11.0000 F12024-03-02|21.0000"));
}

TEST_F(Abastecimentos, FalhaNaSaidaNaoDeixaNada)
{
    const qint64 a = abastecimento("2024-03-01", "10", "15", "1000");
    const QString antes = abastecimentos(), saidasAntes = saidas();
    // The posting fails inside the save.
    DbConnection su = TestDb::open(empresa.name());
    TestDb::exec(su, {u("CREATE FUNCTION falha() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE EXCEPTION 'sem stock'; END$$"),
                      u("CREATE TRIGGER falha BEFORE INSERT ON MovProduto FOR EACH ROW EXECUTE FUNCTION falha()")});
    Result<Resultado> r = grava(fill("2024-03-01", "12", "18", "1000", "F2"), a);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().text.contains(u("sem stock"))) << r.error().text.toStdString();
    EXPECT_EQ(abastecimentos(), antes);
    EXPECT_EQ(saidas(), saidasAntes);
    EXPECT_EQ(scalar(emp, u("SELECT NumRegisto FROM TabViaturasAbastecimentos")), QString::number(a));
    EXPECT_EQ(auditoria(), u(""));
}

TEST_F(Abastecimentos, ControlosRepetidosNaGravacao)
{
    abastecimento("2024-01-01", "10", "15", "1000");
    Gravacao g;
    g.novo = fill("2024-03-01", "10", "15", "2000");
    Result<Resultado> r = DadosAbastecimentos::grava(emp, g);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->desfecho, Desfecho::Recusado);
    EXPECT_TRUE(r->mensagem.contains(u("[Controlo de 30 Dias]")));
    g.novo = fill("2024-01-20", "10", "15", "900");
    r = DadosAbastecimentos::grava(emp, g);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->desfecho, Desfecho::Recusado);
    EXPECT_TRUE(r->mensagem.startsWith(u("Não efectuar o registo com a contagem inferior à última!")));
    // Equal: the key decides.
    g.novo = fill("2024-01-20", "10", "15", "1000");
    r = DadosAbastecimentos::grava(emp, g);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->desfecho, Desfecho::Recusado);
    g.controlos.igualPermitido = [] { return true; };
    r = DadosAbastecimentos::grava(emp, g);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->desfecho, Desfecho::Feito);
    // An exempt vehicle takes any reading.
    sql(emp, u("UPDATE TabViaturas SET ViaturaSemControloContagem = 1"));
    g.novo = fill("2024-01-21", "10", "15", "5");
    r = DadosAbastecimentos::grava(emp, g);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->desfecho, Desfecho::Feito);
    // A vehicle gone: nothing written.
    sql(emp, u("DELETE FROM TabViaturas"));
    g.novo = fill("2024-01-22", "10", "15", "5000");
    r = DadosAbastecimentos::grava(emp, g);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->desfecho, Desfecho::Eliminado);
}

TEST_F(Abastecimentos, DuasSessoes)
{
    // Two users add fills to one vehicle: both stored, one exit each, and a reading the first
    // made too low is refused to the second.
    DbConnection outra = empresa.open();
    Abastecimento a = fill("2024-03-01", "10", "15", "1000");
    Abastecimento b = fill("2024-03-02", "10", "15", "1500");
    Abastecimento c = fill("2024-03-03", "10", "15", "1200");
    Result<Resultado> ra = Error(0, u("not run")), rb = ra, rc = ra;
    {
        Transacao t(outra);
        ASSERT_TRUE(t);
        ASSERT_TRUE(*DadosMovimentos::bloqueiaViatura(outra, u("V1")) == Resposta::Sim);
        std::thread th = sessao([&](DbConnection &cn) { ra = grava(b, {}, &cn); });
        esperaBloqueio(1);
        ASSERT_TRUE(t.commit());
        th.join();
    }
    ASSERT_TRUE(ra && ra->desfecho == Desfecho::Feito);
    rb = grava(a, {}, &outra);
    ASSERT_TRUE(rb && rb->desfecho == Desfecho::Feito);
    rc = grava(c, {}, &outra);
    ASSERT_TRUE(rc);
    EXPECT_EQ(rc->desfecho, Desfecho::Recusado);
    EXPECT_EQ(abastecimentos(), u("2024-03-01|10.0000|1000.0000 2024-03-02|10.0000|1500.0000"));
    EXPECT_EQ(saidas(), u("F12024-03-02|10.0000 F12024-03-01|10.0000"));
}

TEST_F(Abastecimentos, DoisAlteramOMesmo)
{
    const qint64 a = abastecimento("2024-03-01", "10", "15", "1000");
    Gravacao g1, g2;
    g1.novo = fill("2024-03-01", "11", "15", "1000");
    g2.novo = fill("2024-03-01", "12", "15", "1000");
    g1.carregado = **le(emp, a);
    g2.carregado = g1.carregado;
    g1.controlos.ignora30Dias = g2.controlos.ignora30Dias = true;
    DbConnection outra = empresa.open();
    Result<Resultado> r1 = DadosAbastecimentos::grava(emp, g1);
    Result<Resultado> r2 = DadosAbastecimentos::grava(outra, g2);
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->desfecho, Desfecho::Feito);
    EXPECT_EQ(r2->desfecho, Desfecho::Eliminado);
    EXPECT_EQ(abastecimentos(), u("2024-03-01|11.0000|1000.0000"));
    EXPECT_EQ(saidas(), u("F12024-03-01|11.0000"));
}

TEST_F(Abastecimentos, GravaDuranteAEliminacaoDaViatura)
{
    // The vehicle's cascade delete holds its row; a save waits for it and then finds it gone.
    DbConnection outra = empresa.open();
    Result<Resultado> r = Error(0, u("not run"));
    {
        Transacao t(outra);
        ASSERT_TRUE(t);
        ASSERT_TRUE(*DadosMovimentos::bloqueiaViatura(outra, u("V1")) == Resposta::Sim);
        std::thread th = sessao([&](DbConnection &cn) {
            Gravacao g;
            g.novo = fill("2024-03-01", "10", "15", "1000");
            r = DadosAbastecimentos::grava(cn, g);
        });
        esperaBloqueio(1);
        ASSERT_TRUE(Execucao::executa(outra, u("DELETE FROM TabViaturasAbastecimentos WHERE Viatura = 'V1'")));
        ASSERT_TRUE(Execucao::executa(outra, u("DELETE FROM TabViaturas WHERE Codigo = 'V1'")));
        ASSERT_TRUE(t.commit());
        th.join();
    }
    ASSERT_TRUE(r) << r.error().text.toStdString();
    EXPECT_EQ(r->desfecho, Desfecho::Eliminado);
    EXPECT_EQ(abastecimentos(), u(""));
    EXPECT_EQ(saidas(), u(""));
}

TEST_F(Abastecimentos, UmLoteLeCadaCombustivelComoEle)
{
    // Two fuels of different parts and one without a part, in turns, in one run: each exit
    // takes its own fuel's part and description, the fuel without a part posts none.
    sql(emp, u("INSERT INTO TabPecas (Codigo, Descricao) VALUES ('GPL', 'Gás de petróleo')"));
    sql(emp, u("INSERT INTO TabCombustiveis (Codigo, Descricao, Peca, Preco) VALUES ('L', 'Autogás', 'GPL', 0.9)"));
    auto corre = [&](std::initializer_list<const char *> combustiveis) {
        Transacao t(emp);
        ASSERT_TRUE(t);
        Lote lote(emp);
        int q = 0;
        for (const char *c : combustiveis) {
            ++q;
            Result<qint64> n = insere(lote, fill("2024-03-01", QByteArray::number(q).constData(), "10", "1000", "F1", c));
            ASSERT_TRUE(n) << n.error().text.toStdString();
        }
        ASSERT_TRUE(t.commit());
    };
    corre({"G", "L", "S", "L", "G"});
    const QString exits = u("SELECT string_agg(PecaCodigo || '|' || PecaDescricao || '|' || Quantidade::int, ' ' ORDER BY NumRegisto) "
                            "FROM MovProduto");
    EXPECT_EQ(scalar(emp, exits), u("GAS|Gasóleo a granel|1 GPL|Gás de petróleo|2 GPL|Gás de petróleo|4 GAS|Gasóleo a granel|5"));
    EXPECT_EQ(scalar(emp, u("SELECT string_agg(Combustivel, '' ORDER BY NumRegisto) FROM TabViaturasAbastecimentos")), u("GLSLG"));
    // One audit line per exit, in the order of the exits.
    const QString linhas = u("SELECT string_agg(Conteudo, ' / ' ORDER BY NumRegisto) FROM LogGeral");
    EXPECT_EQ(scalar(cfg, linhas), u("GAS - Gasóleo a granel - S+ / GPL - Gás de petróleo - S+ / GPL - Gás de petróleo - S+ / "
                                     "GAS - Gasóleo a granel - S+"));
    // The next run reads the fuels again: what changed in between is what it writes.
    sql(emp, u("UPDATE TabCombustiveis SET Peca = 'GPL' WHERE Codigo = 'G'"));
    sql(emp, u("UPDATE TabCombustiveis SET Peca = '' WHERE Codigo = 'L'"));
    sql(emp, u("UPDATE TabPecas SET Descricao = 'GPL auto' WHERE Codigo = 'GPL'"));
    sql(emp, u("DELETE FROM MovProduto"));
    corre({"G", "L"});
    EXPECT_EQ(scalar(emp, exits), u("GPL|GPL auto|1"));
}

TEST_F(Abastecimentos, AsLinhasDeAuditoriaDeUmCommitSeguemAposUmaRecusada)
{
    // The lines waiting for one commit share a connection: one the server refuses is told once,
    // and those after it are still written, in order.
    DbConnection su = TestDb::open(config.name());
    TestDb::exec(su, {u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                        "IF NEW.Conteudo = 'dois' THEN RAISE EXCEPTION 'linha recusada'; END IF; RETURN NEW; END$$"),
                      u("CREATE TRIGGER recusa BEFORE INSERT ON LogGeral FOR EACH ROW EXECUTE FUNCTION recusa()")});
    {
        Transacao t(emp);
        ASSERT_TRUE(t);
        for (const char *r : {"um", "dois", "tres"}) SPMod::GravaLogDepoisDoCommit(t, u("MV"), u("N"), u(r), u("Teste"));
        // Not before the commit.
        EXPECT_EQ(scalar(cfg, u("SELECT count(*) FROM LogGeral")), u("0"));
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(scalar(cfg, u("SELECT string_agg(Conteudo, ' ' ORDER BY NumRegisto) FROM LogGeral")), u("um tres"));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.contains(u("linha recusada"))) << messages.entries[0].text.toStdString();
    // A rollback writes none of them.
    {
        Transacao t(emp);
        ASSERT_TRUE(t);
        SPMod::GravaLogDepoisDoCommit(t, u("MV"), u("N"), u("quatro"), u("Teste"));
    }
    EXPECT_EQ(scalar(cfg, u("SELECT count(*) FROM LogGeral")), u("2"));
}

} // namespace

} // namespace FicheiroFuelDataTest

