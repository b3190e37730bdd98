// The per-user report work tables: the general history's preparation, the forecast window's
// rows, the generic insert, two sessions of one login, and a blocked company that still prints.
#include "vehicle/Auto.h"

#include "db/CSql.h"
#include "db/Papeis.h"
#include "db/SchemaRun.h"
#include "db/Transacao.h"
#include "db/VekDBase.h"

#include <QCoreApplication>
#include <QSqlError>
#include "vehicle/EmpresaAuto.h"


namespace FicheiroWorkTablesTest {

namespace {

using TestDb::column;
using TestDb::scalar;

class Trabalho : public EmpresaAuto {
protected:
    Trabalho() : EmpresaAuto("wrk") {}
    void SetUp() override
    {
        EmpresaAuto::SetUp();
        sql(emp, u("INSERT INTO TabViaturas (Codigo, Marca, Combustivel) VALUES ('V2', 'M1', 'G'), ('V1', 'M1', 'D'), ('V3', 'M2', 'D')"));
        sql(emp, u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Galp'), ('F2', 'Oficina Silva')"));
        sql(emp, u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', ?)"), {QString(45, u'x')});
        sql(emp, u("INSERT INTO TabSeguros (Codigo, Descricao) VALUES ('S1', 'Seguradora')"));
        // V1: a repair and a fill on one date (the fill first), an accident of a driver of 45
        // characters and one of a driver gone, an inspection, insurances in and out of the period.
        sql(emp, u("INSERT INTO TabViaturasReparacoes (Viatura, Data, Hora, Fornecedor, DespesasMaterial, DespesasServicos) "
                   "VALUES ('V1', '2011-03-05', '09:00', 'F2', 120.50, 80.00), ('V1', '2011-03-06', NULL, 'F2', NULL, 10)"));
        sql(emp, u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Fornecedor, Valor) VALUES "
                   "('V1', '2011-03-05', 'F1', 12.50), ('V1', '2011-03-05', 'F9', NULL), ('V2', '2011-03-01', 'F1', 30), "
                   "('V3', '2011-03-01', 'F1', 40)"));
        sql(emp, u("INSERT INTO TabViaturasAcidentes (Viatura, Data, Hora, Condutor, Despesas) VALUES "
                   "('V1', '2011-03-07', '10:00', 'C1', 500), ('V1', '2011-03-07', '08:00', 'C9', 1)"));
        sql(emp, u("INSERT INTO TabViaturasInspeccoes (Viatura, Data, Hora, Fornecedor, Valor) VALUES ('V1', '2011-03-08', '', 'F2', 35)"));
        sql(emp, u("INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, DataValidade, Seguradora, CustoSeguro) VALUES "
                   "('V1', '2011-03-10', '2012-03-10', 'S1', 300), ('V1', '2011-04-10', '2011-03-20', 'S1', 99)"));
        sql(emp, u("INSERT INTO TransaViaturas (Utilizador, Viatura, Descricao) VALUES ('outro', 'V1', 'alheia'), ('joao', 'V1', 'velha')"));
    }
    QStringList linhas(const char *utilizador = "joao")
    {
        return column(emp, u("SELECT concat_ws('|', Viatura, Data, Descricao, Fornecedor, Valor) FROM TransaViaturas "
                             "WHERE Utilizador = '%1' ORDER BY NumRegisto").arg(QLatin1String(utilizador)));
    }
};

TEST_F(Trabalho, ThePreparationListsEveryKindInItsOrder)
{
    ASSERT_TRUE(Auto.PreparaTransa({{u("Codigo"), u("V1")}}, u("2011-03-01"), u("2011-03-31")));
    const QString condutor = u("Condutor : ") + QString(45, u'x');
    EXPECT_EQ(linhas(), (QStringList{
                            u("V1|2011-03-05|Abastecimento|Galp|12.5000"),
                            u("V1|2011-03-05|Abastecimento||0.0000"),           // unknown supplier, Null amount
                            u("V1|2011-03-07|Acidente|Condutor : |1.0000"),     // driver gone; 08:00 first
                            u("V1|2011-03-07|Acidente|") + condutor + u("|500.0000"), // a long text whole
                            u("V1|2011-03-08|Inspecção|Oficina Silva|35.0000"),
                            u("V1|2011-03-05|Reparação|Oficina Silva|200.5000"),
                            u("V1|2011-03-06|Reparação|Oficina Silva|10.0000"), // a Null amount counts 0
                            u("V1|2011-03-10|Seguro|Seguradora|300.0000"),
                        }));
    EXPECT_EQ(linhas("outro"), QStringList{u("V1|alheia")}); // another user's rows stay
    // The history reads by date, then number: on one date the fill comes before the repair.
    EXPECT_EQ(column(emp, u("SELECT Descricao FROM TransaViaturas WHERE Utilizador = 'joao' AND Data = '2011-03-05' "
                            "ORDER BY Data, NumRegisto")),
              (QStringList{u("Abastecimento"), u("Abastecimento"), u("Reparação")}));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Trabalho, TheSelectionIsAListOfFilterColumns)
{
    ASSERT_TRUE(Auto.PreparaTransa({{u("marca"), u("M1")}, {u("Combustivel"), u("G")}}, u(""), u("")));
    EXPECT_EQ(linhas(), QStringList{u("V2|2011-03-01|Abastecimento|Galp|30.0000")});
    ASSERT_TRUE(Auto.PreparaTransa({}, u("2011-03-01"), u("2011-03-01"))); // every vehicle, by code
    EXPECT_EQ(linhas(), (QStringList{u("V2|2011-03-01|Abastecimento|Galp|30.0000"),
                                     u("V3|2011-03-01|Abastecimento|Galp|40.0000")}));
    ASSERT_TRUE(Auto.PreparaTransa({{u("Codigo"), u("V9")}}, u(""), u("")));
    EXPECT_EQ(linhas(), QStringList{});
    // Any other column is refused before any SQL, and the rows stay as they were.
    ASSERT_TRUE(Auto.PreparaTransa({}, u("2011-03-01"), u("2011-03-01")));
    const Status s = Auto.PreparaTransa({{u("Matricula; DROP TABLE TabViaturas"), u("x")}}, {}, {});
    EXPECT_FALSE(s);
    EXPECT_EQ(linhas().size(), 2);
}

TEST_F(Trabalho, TheRowsAndTheCostTotalCountAnEmptyAmountAlike)
{
    // A repair whose material cost is known and whose services amount is empty, beside the
    // fixture's repair with an empty material cost: both count their known amount in both.
    sql(emp, u("INSERT INTO TabViaturasReparacoes (Viatura, Data, Hora, Fornecedor, DespesasMaterial, DespesasServicos) "
               "VALUES ('V1', '2011-03-09', '11:00', 'F2', 80.00, NULL)"));
    ASSERT_TRUE(Auto.PreparaTransa({{u("Codigo"), u("V1")}}, u("2011-03-01"), u("2011-03-31")));
    EXPECT_TRUE(linhas().contains(u("V1|2011-03-09|Reparação|Oficina Silva|80.0000")));
    const QString soma = scalar(emp, u("SELECT sum(Valor)::text FROM TransaViaturas WHERE Utilizador = 'joao'"));
    EXPECT_EQ(soma, u("1139.0000"));
    const Result<Money> total = Auto.Custos_Totais_cur(u("V1"), u("2011-03-01"), u("2011-03-31"));
    ASSERT_TRUE(total);
    EXPECT_EQ(*total, m("1139"));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Trabalho, TwoPreparationsOfOneLoginLeaveOneWholeSet)
{
    Transacao t(emp);
    ASSERT_TRUE(t);
    // This session prepares V3 and has not committed yet.
    ASSERT_TRUE(DadosAuto::preparaTransa(emp, u("JOAO"), {{u("Codigo"), u("V3")}}, {}));
    Status outra = Error(1, {});
    std::thread s = sessao([&](DbConnection &cn) { outra = Auto.PreparaTransa({{u("Codigo"), u("V1")}}, {}, {}, &cn); });
    esperaBloqueio(1);
    // A reader meanwhile sees the old set whole.
    {
        DbConnection leitor = empresa.open();
        EXPECT_EQ(scalar(leitor, u("SELECT string_agg(Descricao, ',') FROM TransaViaturas WHERE Utilizador = 'joao'")), u("velha"));
    }
    ASSERT_TRUE(t.commit());
    s.join();
    ASSERT_TRUE(outra) << outra.error().text.toStdString();
    EXPECT_EQ(linhas().size(), 9);
    EXPECT_EQ(scalar(emp, u("SELECT count(*) FROM TransaViaturas WHERE Utilizador = 'joao' AND Viatura <> 'V1'")), u("0"));
}

TEST_F(Trabalho, ForecastRowsAndTheGenericInsert)
{
    ASSERT_TRUE(Auto.PreparaTransaPrevisoes(emp, [](DbConnection &cn) -> Status {
        if (Status s = Auto.Insert_Transa_Previsao(cn, u("OutraTabela"), u("V1"), u("Revisão"), u("Óleo"), u("2011-05-01"),
                                                   u("10:30"), u("Evento"));
            !s)
            return s;
        return Auto.Insert_Transa_Previsao(cn, u("TransaPrevisoes"), u("V2"), u("Pneus"), u(""), u("2011-06-01"), u(""),
                                           u("Previsão"));
    }));
    EXPECT_EQ(column(emp, u("SELECT concat_ws('|', Utilizador, Viatura, Assunto, Descricao, Data, Hora, Tipo) FROM TransaPrevisoes "
                            "ORDER BY NumRegisto")),
              (QStringList{u("joao|V1|Revisão|Óleo|2011-05-01|10:30|Evento"), u("joao|V2|Pneus||2011-06-01||Previsão")}));
    // The next preparation replaces the user's rows.
    ASSERT_TRUE(Auto.PreparaTransaPrevisoes(emp, {}));
    EXPECT_EQ(scalar(emp, u("SELECT count(*) FROM TransaPrevisoes")), u("0"));

    // A blank column name is skipped with its value; unknown names are refused.
    ASSERT_TRUE(Auto.Insert_na_Tabela(emp, u("TransaViaturas"), {u("Utilizador"), u(" "), u("Viatura")},
                                      {u("ana"), u("ignorado"), u("V7")}));
    EXPECT_EQ(linhas("ana"), QStringList{u("V7")});
    EXPECT_FALSE(Auto.Insert_na_Tabela(emp, u("TransaViaturas"), {u("Utilizador"), u("NaoExiste")}, {u("ana"), u("x")}));
    EXPECT_FALSE(Auto.Insert_na_Tabela(emp, u("TabelaQueNaoExiste"), {u("Utilizador")}, {u("ana")}));
    EXPECT_FALSE(Auto.Insert_na_Tabela(emp, u("TransaViaturas"), {u("Utilizador"), u("Viatura")}, {u("ana")}));
    EXPECT_EQ(linhas("ana").size(), 1);
}

TEST_F(Trabalho, ABlockedCompanyStillPreparesItsReports)
{
    {
        SchemaRun run(emp);
        VekDBase::PrivilegiosEmpresa(run, empresa.name(), false);
        ASSERT_TRUE(run.ok());
    }
    ASSERT_TRUE(Sql.SetReadOnly(empresa.name(), true));
    // A working user: a login with only the company's role.
    const QString login = u("t_auto_%1").arg(QCoreApplication::applicationPid());
    {
        DbConnection su = TestDb::open(u("postgres"));
        sql(su, u("CREATE ROLE %1 LOGIN PASSWORD 'segredo' IN ROLE %2").arg(login, Papeis::Escrita(empresa.name())));
    }
    MainMod::UID = login;
    MainMod::PWD = u("segredo");
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::LigaGeral(cn));
        EXPECT_EQ(scalar(cn, u("SHOW default_transaction_read_only")), u("on"));
        const Status s = Auto.PreparaTransa({{u("Codigo"), u("V1")}}, u("2011-03-01"), u("2011-03-31"), &cn);
        EXPECT_TRUE(s) << s.error().text.toStdString();
        const Status p = Auto.PreparaTransaPrevisoes(cn, [](DbConnection &c) {
            return Auto.Insert_Transa_Previsao(c, {}, u("V1"), u("A"), u(""), u("2011-05-01"), u(""), u("Evento"));
        });
        EXPECT_TRUE(p) << p.error().text.toStdString();
        EXPECT_EQ(linhas().size(), 8);
        // Every other table stays closed to the role.
        Transacao t(cn);
        QSqlQuery q = cn.query();
        ASSERT_TRUE(q.exec(u("SET TRANSACTION READ WRITE")));
        EXPECT_FALSE(q.exec(u("INSERT INTO TabViaturas (Codigo) VALUES ('X')")));
        EXPECT_TRUE(q.lastError().text().contains(u("permission denied"))) << q.lastError().text().toStdString();
    }
    DbConnection su = TestDb::open(u("postgres"));
    sql(su, u("DROP OWNED BY %1").arg(login));
    sql(su, u("DROP ROLE %1").arg(login));
}

} // namespace

} // namespace FicheiroWorkTablesTest

