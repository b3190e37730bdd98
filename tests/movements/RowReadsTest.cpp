// The movements' one-row reads as a working user meets them: every member of a repair, a part,
// a fill, a vehicle, an open trip and a rental's entity from its own column (each stored value
// told apart from the others), an amount the program cannot hold being the read's error, and
// the stock exits a repair line and a fill post, field by field.
#include "movements/data/DadosAbastecimentos.h"
#include "movements/data/DadosAlugueres.h"
#include "movements/data/DadosReparacoes.h"
#include "movements/data/DadosTrabalhos.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "movements/JanelasDeMovimentos.h"


namespace FicheiroRowReadsTest {

namespace {

// Gives the tests a connection of their own, `cn`, for the reads under test, while rows are put in
// and checked through the base fixture's `empresa`.
class RowReads : public JanelasMovimentos {
protected:
    void SetUp() override
    {
        JanelasMovimentos::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test reads over a
        // connection that did not open.
        ASSERT_TRUE(MainMod::LigaGeral(cn));
    }
    DbConnection cn;
};

// The huge amount numeric(19,4) holds and the program's amounts do not.
const char *const Enorme = "999999999999999";

// The texts, dates and amounts stored for the repair all differ, even between start and end (5 and
// 6 March, 09:00 and 17:30), so two columns swapped in the read would show as a wrong member. The
// same is then done for a part's texts and amounts.
TEST_F(RowReads, ARepairAndAPartReadEachColumnIntoItsOwnMember)
{
    empresa.exec({u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Condutor, NumObra, Descricao, Data, Hora, DataFim, "
                    "HoraFim, Chave, Identifica, Interna, NumKilometros, DespesasMaterial, DespesasServicos, ReparacaoEmUSO) "
                    "VALUES ('V1', 'FORNECED01', 'COND1', '0000000007', 'Travões', '2024-03-05', '09:00', '2024-03-06', '17:30', "
                    "'K1', '{id}', 0, 12345.5, 10.25, 3.125, '')"),
                  u("INSERT INTO TabPecas (Codigo, Descricao, Tipo, Diversos, ControloRevisao, Preco, RevisaoDuaracao) "
                    "VALUES ('P9', 'Pastilhas', 'P', 1, 1, 12.345, 6)")});
    const qint64 n = empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturasReparacoes")).toLongLong();
    const Result<std::optional<DadosReparacoes::Reparacao>> r = DadosReparacoes::le(cn, n);
    // A read has three outcomes: an error, success without a row, and success with one. The two
    // assertions rule out the first two before the row is used.
    ASSERT_TRUE(r) << r.error().text.toStdString();
    ASSERT_TRUE(r->has_value());
    const DadosReparacoes::Reparacao &x = **r;
    EXPECT_EQ(x.numRegisto, n);
    // Compared as one list, so a failure prints all the texts together and a swap of two members
    // is easy to see.
    EXPECT_EQ(QStringList({x.viatura, x.fornecedor, x.condutor, x.numObra, x.descricao, x.data, x.hora, x.dataFim, x.horaFim, x.chave,
                           x.identifica}),
              QStringList({u("V1"), u("FORNECED01"), u("COND1"), u("0000000007"), u("Travões"), u("2024-03-05"), u("09:00"),
                           u("2024-03-06"), u("17:30"), u("K1"), u("{id}")}));
    EXPECT_FALSE(x.interna);
    EXPECT_EQ(x.numKilometros, m("12345.5"));
    EXPECT_EQ(x.despesasMaterial, m("10.25"));
    EXPECT_EQ(x.despesasServicos, m("3.125"));
    // A number that no repair has is not an error: the read succeeds and the optional is empty.
    // The unknown part below behaves alike.
    EXPECT_FALSE(DadosReparacoes::le(cn, n + 1000).value().has_value());

    const Result<std::optional<DadosReparacoes::Peca>> p = DadosReparacoes::peca(cn, u("P9"));
    ASSERT_TRUE(p) << p.error().text.toStdString();
    ASSERT_TRUE(p->has_value());
    EXPECT_EQ((*p)->descricao, u("Pastilhas"));
    EXPECT_EQ((*p)->tipo, u("P"));
    EXPECT_TRUE((*p)->diversos);
    EXPECT_TRUE((*p)->controloRevisao);
    EXPECT_EQ((*p)->preco, m("12.345"));
    EXPECT_EQ((*p)->revisaoDuracao, m("6"));
    EXPECT_FALSE(DadosReparacoes::peca(cn, u("NADA")).value().has_value());
}

// The vehicle is read by two modules, each with its own Viatura type over the same row, so both
// are checked here. The fill keeps its readings as stored, while the open trip has its readings
// reduced.
TEST_F(RowReads, AFillAVehicleAndAnOpenTripReadEachColumnIntoItsOwnMember)
{
    // The fill uses a fuel, SCHUM, that is not the vehicle's own GASOL, so the two cannot be
    // confused. The trip has Estado 'A', which makes it the one that viagemAberta finds.
    empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Fornecedor, Combustivel, Condutor, NumCartao, Observacao, "
                    "Quantidade, Preco, Valor, NumKilometros, NumKilometrosAnterior) VALUES ('V1', '2024-03-01', 'FORNECED02', 'SCHUM', "
                    "'COND1', 'CARTAO-9', 'Cheio', 40.5, 1.625, 65.8125, 15000, 10000)"),
                  u("UPDATE TabViaturas SET TotalUnidadesAnterior = 10000, ViaturaSemControloContagem = 1 WHERE Codigo = 'V1'"),
                  u("INSERT INTO TabViaturasTrabalho (Viatura, Data, DataFinal, HoraIda, HoraVolta, Condutor, TipoServico, Itinerario, "
                    "Observacao, KmSaida, KmEntrada, NumKilometros, Consumo, Custo, NumKilometrosAnterior, Estado) VALUES ('V1', "
                    "'2024-03-02', '2024-03-03', '08:00', '18:00', 'COND1', 'TS', 'IT', 'Obra', 10100, 10250, 150, 12.5, 33.75, "
                    "10000, 'A')")});
    const qint64 n = empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturasAbastecimentos")).toLongLong();
    const Result<std::optional<DadosAbastecimentos::Abastecimento>> a = DadosAbastecimentos::le(cn, n);
    ASSERT_TRUE(a) << a.error().text.toStdString();
    ASSERT_TRUE(a->has_value());
    const DadosAbastecimentos::Abastecimento &f = **a;
    EXPECT_EQ(f.numRegisto, n);
    EXPECT_EQ(QStringList({f.viatura, f.data, f.fornecedor, f.combustivel, f.condutor, f.numCartao, f.observacao}),
              QStringList({u("V1"), u("2024-03-01"), u("FORNECED02"), u("SCHUM"), u("COND1"), u("CARTAO-9"), u("Cheio")}));
    // The reading stays 15000: the 10000 of the replaced counters is not taken off a fill.
    EXPECT_EQ(QList<Money>({f.quantidade, f.preco, f.valor, f.numKilometros, f.numKilometrosAnterior}),
              QList<Money>({m("40.5"), m("1.625"), m("65.8125"), m("15000"), m("10000")}));

    const Result<std::optional<DadosAbastecimentos::Viatura>> va = DadosAbastecimentos::viatura(cn, u("V1"));
    ASSERT_TRUE(va && va->has_value());
    EXPECT_EQ((*va)->combustivel, u("GASOL"));
    EXPECT_EQ((*va)->totalUnidadesAnterior, m("10000"));
    EXPECT_TRUE((*va)->semControloContagem);
    const Result<std::optional<DadosTrabalhos::Viatura>> vt = DadosTrabalhos::viatura(cn, u("V1"));
    ASSERT_TRUE(vt && vt->has_value());
    EXPECT_EQ(QStringList({(*vt)->descricao, (*vt)->matricula, (*vt)->unidade}), QStringList({u("Carrinha"), u("11-AA-22"), u("Km")}));
    EXPECT_EQ((*vt)->totalUnidadesAnterior, m("10000"));

    // The readings of the current counter: the stored ones less the replaced counters' total.
    const Result<std::optional<DadosTrabalhos::Viagem>> t = DadosTrabalhos::viagemAberta(cn, u("V1"));
    ASSERT_TRUE(t) << t.error().text.toStdString();
    ASSERT_TRUE(t->has_value());
    const DadosTrabalhos::Viagem &v = **t;
    EXPECT_EQ(QStringList({v.data, v.dataFinal, v.horaIda, v.horaVolta, v.condutor, v.tipoServico, v.itinerario, v.observacao}),
              QStringList({u("2024-03-02"), u("2024-03-03"), u("08:00"), u("18:00"), u("COND1"), u("TS"), u("IT"), u("Obra")}));
    // 10100 - 10000 = 100 and 10250 - 10000 = 250. The distance of 150 is a difference already and
    // comes back unchanged.
    EXPECT_EQ(QList<Money>({v.kmSaida, v.kmEntrada, v.numKilometros, v.consumo, v.custo}),
              QList<Money>({m("100"), m("250"), m("150"), m("12.5"), m("33.75")}));
}

// One rental row holds two people in parallel columns, the second set with the prefix Ent2_. The
// name asked for decides which set fills the result, and a name found in neither gives an empty
// optional.
TEST_F(RowReads, ARentalsEntityIsItsMainOrItsSecondAsTheNameSays)
{
    // Each column its own short value: "A<i>" in the main entity's, "B<i>" in the second's.
    const char *const colunas[] = {"Entidade", "Morada", "Localidade", "Contactos", "CartCid", "CartCidEmi", "CartCidNasce",
                                   "CartaCond", "CartaCondEmi", "CartaCondVal"};
    // Names and values are appended in the same step, so the n-th value belongs to the n-th
    // column: Entidade 'A0', Ent2_Entidade 'B0', Morada 'A1', and so on.
    QStringList principal, segunda, nomes, valores;
    for (int i = 0; i < 10; ++i) {
        principal << u("A%1").arg(i);
        segunda << u("B%1").arg(i);
        nomes << QLatin1String(colunas[i]) << u("Ent2_") + QLatin1String(colunas[i]);
        valores << u("'A%1'").arg(i) << u("'B%1'").arg(i);
    }
    empresa.exec({u("INSERT INTO TabViaturasAluguer (Viatura, %1) VALUES ('V1', %2)").arg(nomes.join(u", "), valores.join(u", "))});
    // The order must follow `colunas`, since the expected lists are numbered by its positions.
    const auto membros = [](const DadosAlugueres::Entidade &e) {
        return QStringList({e.entidade, e.morada, e.localidade, e.contactos, e.cartCid, e.cartCidEmi, e.cartCidNasce, e.cartaCond,
                            e.cartaCondEmi, e.cartaCondVal});
    };
    // "A0" and "B0" are the two names of the same row, so a read that found the row but took the
    // wrong set would give the other list.
    const struct {
        const char *nome;
        QStringList esperado;
    } casos[] = {{"A0", principal}, {"B0", segunda}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const Result<std::optional<DadosAlugueres::Entidade>> e = DadosAlugueres::entidade(cn, u(c.nome));
        ASSERT_TRUE(e) << e.error().text.toStdString();
        ASSERT_TRUE(e->has_value());
        EXPECT_EQ(membros(**e), c.esperado);
    }
    EXPECT_FALSE(DadosAlugueres::entidade(cn, u("Ninguém")).value().has_value());
}

// A stored amount past what the program holds stops the read with the amount's error (13),
// never a 0 in its place.
TEST_F(RowReads, AnAmountTheProgramCannotHoldIsTheReadsError)
{
    // 999999999999999 has 15 digits, as many as numeric(19,4) allows before the decimal point, so
    // the database accepts it and the failure comes from the read.
    empresa.exec({u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Data, Chave, DespesasMaterial, ReparacaoEmUSO, Identifica) "
                    "VALUES ('V1', 'FORNECED01', '2024-03-05', 'K1', %1, '', '{id}')")
                      .arg(QLatin1String(Enorme)),
                  u("INSERT INTO TabViaturasTrabalho (Viatura, Data, Custo, Estado) VALUES ('V1', '2024-03-02', %1, 'A')")
                      .arg(QLatin1String(Enorme))});
    const qint64 n = empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturasReparacoes")).toLongLong();
    const Result<std::optional<DadosReparacoes::Reparacao>> r = DadosReparacoes::le(cn, n);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().number, 13);
    // The ".0000" comes from the column: numeric(19,4) is written out with four decimals, and the
    // message quotes the stored value.
    EXPECT_EQ(r.error().text, u("Valor inválido: %1.0000").arg(QLatin1String(Enorme)));
    // The same through another module and another column, the cost of an open trip.
    const Result<std::optional<DadosTrabalhos::Viagem>> t = DadosTrabalhos::viagemAberta(cn, u("V1"));
    ASSERT_FALSE(t);
    EXPECT_EQ(t.error().number, 13);
}

// Saving a repair line or a fill also posts a stock exit. The two exits are compared field by
// field because they fill the same columns from different sources: the date, the linking key, the
// supplier and the delivery note are not taken alike.
TEST_F(RowReads, TheStockExitsOfARepairLineAndOfAFillCarryTheirSourcesFields)
{
    // concat_ws leaves out nulls together with their separator, which would shift the fields after
    // them. The last three can be empty, so COALESCE keeps their places. The amounts are turned
    // into text by the database and show four decimals, 2 as 2.0000.
    const auto saida = [&](const char *numero) {
        return empresa.scalar(u("SELECT concat_ws('|', Viatura, Data, TipoAfecta, Numero, PecaCodigo, PecaDescricao, Quantidade::text, "
                                "Preco::text, Total::text, Observacao, ChaveLiga, COALESCE(Fornecedor, ''), COALESCE(GuiaData, ''), "
                                "COALESCE(GuiaNumero, '')) FROM MovProduto WHERE Numero = '%1'")
                                  .arg(QLatin1String(numero)));
    };
    DadosReparacoes::Gravacao g;
    g.modo = u("N");
    g.r.viatura = u("V1");
    g.r.fornecedor = u("FORNECED01");
    g.r.data = u("2024-03-05");
    g.r.hora = u("09:00");
    g.r.identifica = u("{id}");
    g.r.numObra = u("0000000007");
    // Day and time are given and not read from the clock, so the posted date and the key, which
    // contains the time, can be written down in advance.
    g.hoje = u("2024-04-01");
    g.agora = QTime(10, 11, 12);
    DadosReparacoes::Linha l;
    l.intervencao = u("I1");
    l.peca = u("GAS");
    l.pecaDesc = u("Gasóleo a granel");
    l.quantidade = m("2");
    l.preco = m("10.5");
    l.total = m("21");
    l.guiaData = u("2024-03-04");
    l.guiaNumero = u("G-12");
    l.accao = u("Novo");
    g.linhas = {l};
    const Result<DadosReparacoes::Resultado> r = DadosReparacoes::grava(cn, g);
    ASSERT_TRUE(r) << r.error().text.toStdString();
    // The save can succeed as a call and still end with another outcome, so the outcome is checked
    // as well.
    ASSERT_EQ(r->desfecho, DadosMovimentos::Desfecho::Feito);
    // The exit is dated today, 2024-04-01, and not on the repair's 5 March. The key joins the
    // supplier, the repair's date and the time: FORNECED01, 2024-03-05, 101112. The supplier's own
    // column stays empty, and the delivery note comes from the line.
    EXPECT_EQ(saida("Repar./Manut."), u("V1|2024-04-01|S+|Repar./Manut.|GAS|Gasóleo a granel|2.0000|10.5000|21.0000|"
                                        "Viatura V1 // Reparação nº 0000000007|FORNECED012024-03-05101112||2024-03-04|G-12"));

    // No part is given here, only the fuel GASOL; the exit must still name the part GAS and its
    // description, which the fill does not carry.
    DadosAbastecimentos::Abastecimento a;
    a.viatura = u("V1");
    a.data = u("2024-03-01");
    a.fornecedor = u("FORNECED02");
    a.combustivel = u("GASOL");
    a.condutor = u("COND1");
    a.quantidade = m("40");
    a.preco = m("1.5");
    a.valor = m("60");
    a.numKilometros = m("1000");
    const Result<qint64> f = DadosAbastecimentos::insere(cn, a);
    ASSERT_TRUE(f) << f.error().text.toStdString();
    // Against the repair's exit, this one has the fill's own date, a key of supplier and date
    // without a time, the supplier in its column and no delivery note. The total is the fill's
    // value, 40 x 1.5 = 60.
    EXPECT_EQ(saida("Abastecimento"), u("V1|2024-03-01|S+|Abastecimento|GAS|Gasóleo a granel|40.0000|1.5000|60.0000|"
                                        "Abastecimento da Viatura V1|FORNECED022024-03-01|FORNECED02||"));
}

} // namespace

} // namespace FicheiroRowReadsTest
