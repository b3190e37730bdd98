// The forecast of cyclic interventions: the arithmetic of one pair, and whole searches on a
// company's repairs, fuel fills and events.
#include "Fixture.h"

#include "core/ErrorBox.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "events/data/Previsoes.h"
#include "vehicle/Auto.h"
#include "vehicle/DadosAuto.h"
#include "support/Montantes.h"


namespace FicheiroForecastTest {

using TesteEventos::ComViaturas;

namespace {

TEST(ForecastPair, DividesExactlyAndRoundsHalvesToEven)
{
    struct Caso {
        const char *data, *km;
        qint32 k0;
        qint64 n;
        const char *porDia;
        std::optional<const char *> esperada;
    };
    const Caso casos[] = {
        {"2010-03-01", "45000", 0, 3, "50", "2010-12-26"},  // interval 15000, 300 days
        {"2024-01-01", "10", 0, 4, "1", "2024-01-03"},      // 2.5 -> 2
        {"2024-01-01", "14", 0, 4, "1", "2024-01-05"},      // 3.5 -> 4
        {"2024-01-01", "10", 0, 4, "0.8", "2024-01-03"},    // 2 / 0.8 = 2.5 -> 2
        {"2024-01-01", "30", 0, 4, "0.8", "2024-01-11"},    // 7.5 -> 8, 8 / 0.8 = 10
        {"2024-01-01", "5000", 0, 1, "0", "2024-01-01"},    // no units per day: the repair's date
        {"2024-01-01", "1000", 1000, 1, "10", std::nullopt}, // K1 = K0
        {"2024-01-01", "900", 1000, 1, "10", std::nullopt},  // K1 < K0
        {"2024-01-01", "1000.5", 1000, 1, "1", std::nullopt}, // 1000.5 rounds to 1000
        {"2024-01-01", "1001.5", 1000, 1, "1", "2024-01-03"}, // 1001.5 rounds to 1002
        {"2024-01-10", "100", 0, 1, "-10", "2023-12-31"},   // negative units per day go back
        {"", "100", 0, 1, "10", std::nullopt},
        {"31-12-2023", "100", 0, 1, "10", std::nullopt},
        {"2024-01-01", "100", 0, 0, "10", std::nullopt},
    };
    for (const Caso &c : casos) {
        const std::optional<QString> r = Previsoes::dataPrevista(u(c.data), m(c.km), c.k0, c.n, m(c.porDia));
        SCOPED_TRACE(std::string(c.data) + " " + c.km + " " + c.porDia);
        if (c.esperada) {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(*r, u(*c.esperada));
        } else {
            EXPECT_FALSE(r.has_value()) << r->toStdString();
        }
    }
}

class Forecast : public ComViaturas {
protected:
    // A repair of `viatura` with its lines; the key joins them.
    void reparacao(const QString &viatura, const QString &chave, const QString &data, const QString &km,
                   const QStringList &intervencoes)
    {
        empresa.exec({u("INSERT INTO TabViaturasReparacoes (Viatura, Chave, Data, NumKilometros) VALUES ('%1', '%2', '%3', %4)")
                          .arg(viatura, chave, data, km)});
        for (const QString &i : intervencoes)
            empresa.exec({u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao) VALUES ('%1', '%2', '%3')")
                              .arg(viatura, chave, i)});
    }
    void abastecimento(const QString &viatura, const QString &data, const QString &km)
    {
        empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, NumKilometros) VALUES ('%1', '%2', %3)")
                          .arg(viatura, data, km)});
    }
    QStringList busca(const QString &inicio, const QString &fim)
    {
        DbConnection cn;
        EXPECT_TRUE(MainMod::LigaGeral(cn).ok());
        const Result<QList<Previsoes::Linha>> r = Previsoes::calcula(cn, login.nome, inicio, fim);
        EXPECT_TRUE(r.ok()) << (r ? "" : r.error().text.toStdString());
        QStringList out;
        if (r)
            for (const Previsoes::Linha &l : *r) out << QStringList{l.data, l.hora, l.viatura, l.assunto, l.tipo}.join(u'|');
        return out;
    }
    void SetUp() override
    {
        ComViaturas::SetUp();
        empresa.exec({u("INSERT INTO TabIntervencoes (Codigo, Descricao, Ciclica) VALUES ('00001', 'Óleo', 'S'), "
                        "('00002', 'Pneus', 'S'), ('00003', 'Pintura', 'N'), ('3', 'Filtro', 'S'), ('23', 'Travões', 'S')"),
                      u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula, TotalUnidades) VALUES "
                        "('1', 'Um', 'UM-01', 0), ('12', 'Doze', 'DZ-12', 0)")});
    }
};

TEST_F(Forecast, TheExampleAndTheEdgesOfAWholeSearch)
{
    // 45000 units in 900 days: 50 a day. Oil three times: every 15000 units, 300 days.
    reparacao(u("0000000001"), u("A"), u("2009-01-10"), u("15000"), {u("00001")});
    reparacao(u("0000000001"), u("B"), u("2009-08-01"), u("30000"), {u("00001"), u("00003")});
    reparacao(u("0000000001"), u("C"), u("2010-03-01"), u("45000"), {u("00001")});
    abastecimento(u("0000000001"), u("2008-01-01"), u("0"));
    abastecimento(u("0000000001"), u("2010-06-19"), u("44000"));
    // Tyres twice in one repair: n = 2, at 20000 km with 50 a day... on the second vehicle, no fills: 0 a day.
    reparacao(u("0000000002"), u("P"), u("2010-12-26"), u("20000"), {u("00002"), u("00002")});
    // Pairs 1/23 and 12/3 read one after the other.
    reparacao(u("1"), u("X"), u("2010-05-05"), u("100"), {u("23")});
    reparacao(u("12"), u("Y"), u("2010-05-06"), u("100"), {u("3")});
    // Open events: one on the forecast's date with an hour, one executed, one muted, one without a vehicle.
    empresa.exec({u("INSERT INTO TabEventos (Codigo, Viatura, Assunto, Execucao_Data, Execucao_Hora, Executado, InibirMensagens) VALUES "
                    "('1', '0000000001', 'Seguro', '2010-12-26', '08:00', 'N', 'N'), "
                    "('2', '0000000001', 'Feito', '2010-12-27', '08:00', 'S', 'N'), "
                    "('3', '0000000002', 'Mudo', '2010-12-31', '', 'N', 'S'), "
                    "('4', '', 'Sem viatura', '2010-12-28', '', 'N', 'N'), "
                    "('5', '0000000002', 'Fora', '2011-01-01', '', 'N', 'N')")});
    const QStringList r = busca(u("2010-05-05"), u("2010-12-31"));
    EXPECT_EQ(r, (QStringList{u("2010-05-05||UM-01  Um|Travões|Previsão"), u("2010-05-06||DZ-12  Doze|Filtro|Previsão"),
                              u("2010-12-26||11-AA-22  Camião Volvo|Óleo|Previsão"),
                              u("2010-12-26||33-BB-44  Carrinha Ford|Pneus|Previsão"),
                              u("2010-12-26|08:00|11-AA-22  Camião Volvo|Seguro|Evento"),
                              u("2010-12-31||33-BB-44  Carrinha Ford|Mudo|Evento")}));
    // Written to the work table also when out of the window or without a vehicle.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TransaPrevisoes WHERE Utilizador = '%1'").arg(login.nome)), u("7"));

    // A second search of the login leaves one whole set; a start after the end lists nothing.
    EXPECT_TRUE(busca(u("2011-01-01"), u("2010-01-01")).isEmpty());
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TransaPrevisoes WHERE Utilizador = '%1'").arg(login.nome)), u("4"));

    // No longer cyclic: no forecast, whatever its history.
    empresa.exec({u("UPDATE TabIntervencoes SET Ciclica = 'N' WHERE Codigo = '00001'")});
    EXPECT_EQ(busca(u("2010-12-26"), u("2010-12-26")).size(), 2);
}

TEST_F(Forecast, ARepairReadingTheAmountCannotHoldIsAnErrorNeverZero)
{
    // A vehicle the fleet no longer has: its figures are not read, its repairs are.
    reparacao(u("0000000099"), u("A"), u("2020-02-01"), u("950000000000000"), {u("00001")});
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    const Result<QList<Previsoes::Linha>> r = Previsoes::calcula(cn, login.nome, u("2020-01-01"), u("2030-12-31"));
    ASSERT_FALSE(r.ok()) << "read as a reading of 0, " << r->size() << " lines";
    EXPECT_EQ(r.error().number, ErrorBox::Overflow);
    EXPECT_TRUE(r.error().text.contains(u("950000000000000"))) << r.error().text.toStdString();
}

TEST_F(Forecast, TheFleetsFiguresAreTheVehicleComputations)
{
    empresa.exec({u("UPDATE TabViaturas SET TotalUnidades = 1234.5 WHERE Codigo = '0000000001'"),
                  u("UPDATE TabViaturas SET TotalUnidades = 10.5 WHERE Codigo = '0000000002'")});
    reparacao(u("0000000001"), u("A"), u("2020-02-01"), u("9000"), {u("00001")});
    abastecimento(u("0000000001"), u("2020-01-01"), u("5000"));
    abastecimento(u("0000000001"), u("2020-04-11"), u("8000"));
    abastecimento(u("0000000002"), u("2020-01-01"), u("100"));
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    const Result<QHash<QString, DadosAuto::FigurasViatura>> f = DadosAuto::figurasFrota(cn);
    ASSERT_TRUE(f.ok());
    for (const QString &v : {u("0000000001"), u("0000000002"), u("1"), u("12")}) {
        SCOPED_TRACE(v.toStdString());
        EXPECT_EQ(f->value(v).kmInicial, *Auto.Km_Inicial_Aquisicao_lng(v, &cn));
        EXPECT_EQ(f->value(v).kmPorDia, *Auto.Numero_Km_Por_Dia_cur(v, &cn));
    }
    EXPECT_EQ(f->value(u("0000000001")).kmInicial, 1234);
    EXPECT_EQ(f->value(u("0000000002")).kmInicial, 10);
    EXPECT_NE(f->value(u("0000000001")).kmPorDia, Money());
}

} // namespace

} // namespace FicheiroForecastTest

