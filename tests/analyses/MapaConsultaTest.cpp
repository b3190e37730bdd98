// The value map's query by column family: the period's bounds on each table's own date, the policy
// of the latest insurance up to the end, the distance (the design's example, a replaced counter,
// no fill up to the start), missing master rows and Null codes, boxes holding quotes and "%", and
// the order of the breaks; every sum against the server's own sum of the same rows.
#include "support/Sessao.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "analyses/MapaConfiguravel.h"
#include "analyses/MapaConsulta.h"

#include <gtest/gtest.h>

namespace FicheiroMapaConsultaTest {

namespace {

using namespace MapaConf;

class Consulta : public TestSessao::ComEmpresa {
protected:
    DbConnection cn;
    void SetUp() override
    {
        ComEmpresa::SetUp();
        ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
        empresa.exec({
            u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('M1', 'Alfa'), (' ', 'Em branco')"),
            u("INSERT INTO TabEstabelecimentos (Codigo, Descricao) VALUES ('E1', 'Lisboa'), ('E2', 'Porto')"),
            u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, Marca, Estabelecimento, Categoria, DataMatricula, Tara) VALUES "
              "('V1', 'AA-01-01', 'Um', 'M1', 'E2', 'C1', '2020-01-02', '1200'), "
              "('V2', 'BB-02-02', 'Dois', 'M9', 'E1', 'C2', NULL, NULL), "
              "('V3', 'CC-03-03', 'Três', NULL, 'E1', 'C1', NULL, NULL), "
              "('V4', 'DD-04-04', 'Quatro', 'O''Brien%', 'E2', 'C0', NULL, NULL)"),
            // V1: the design's example; V2: a counter replaced after the start; V3: no fill up to the start.
            u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, NumKilometros, NumKilometrosAnterior) VALUES "
              "('V1', '2024-01-10', 40, 60, 1000, 0), ('V1', '2024-03-10', 30, 45.5, 1500, 0), "
              "('V2', '2024-02-01', 10, 15, 150000, 0), ('V2', '2024-12-31', 20, 30, 175000, 150000), "
              "('V3', '2024-06-01', 5, 7.25, 800, 0), ('V3', '2025-01-01', 5, 7.25, 900, 0)"),
            u("INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, CustoSeguro, NumApolice) VALUES "
              "('V1', '2023-12-01', 100, 'AP-1'), ('V1', '2024-05-01', 200, 'AP-2'), ('V1', '2024-05-01', 50, 'AP-3'), "
              "('V1', '2025-01-01', 999, 'AP-9'), ('V2', '2023-01-01', 10, NULL)"),
            u("INSERT INTO TabViaturasReparacoes (Viatura, Data, DespesasMaterial, DespesasServicos) VALUES "
              "('V1', '2024-02-01', 10, NULL), ('V1', '2024-12-31', 20, 30), ('V1', '2025-01-01', 1, 1)"),
            u("INSERT INTO TabViaturasContratos (Viatura, DataEmissao, Valor) VALUES ('V1', '2024-02-02', 70), ('V1', '2023-02-02', 7)"),
            u("INSERT INTO TabViaturasLicencas (Viatura, DataEmissao, Valor) VALUES ('V1', '2024-02-03', 80)"),
            u("INSERT INTO TabViaturasInspeccoes (Viatura, Data, Valor) VALUES ('V1', '2024-02-04', 35)"),
        });
    }
    QList<LinhaMapa> le(Pedido p)
    {
        if (p.inicio.isEmpty()) p.inicio = u("2024-02-01");
        if (p.fim.isEmpty()) p.fim = u("2024-12-31");
        const auto r = consulta(cn, p);
        EXPECT_TRUE(r.ok()) << r.error().text.toStdString();
        return r.ok() ? *r : QList<LinhaMapa>();
    }
};

TEST_F(Consulta, SumsPolicyAndDistanceOfEachVehicle)
{
    const QList<LinhaMapa> l = le({});
    ASSERT_EQ(l.size(), 4);
    const LinhaMapa &v1 = l[0];
    EXPECT_EQ(v1.texto(u("Codigo")), u("V1"));
    EXPECT_EQ(v1.montante(u("Abastecimentos_Quant")), Money::fromInt(30)); // the March fill alone
    EXPECT_EQ(v1.montante(u("Abastecimentos_Val")), *Money::parse(u("45.5")));
    EXPECT_EQ(v1.montante(u("Abastecimentos_NumKm")), Money::fromInt(500)); // 1500 - 1000
    EXPECT_EQ(v1.montante(u("Seguros_Val")), Money::fromInt(250));
    EXPECT_EQ(v1.texto(u("Seguros_NumApolice")), u("AP-3")); // two on the latest date: the later entered
    EXPECT_EQ(v1.montante(u("Reparacoes_Material")), Money::fromInt(30)); // both bounds included
    EXPECT_EQ(v1.montante(u("Reparacoes_Servicos")), Money::fromInt(30));
    EXPECT_EQ(v1.montante(u("Reparacoes_Total")), Money::fromInt(60));
    EXPECT_EQ(v1.montante(u("Contratos_Val")), Money::fromInt(70));
    EXPECT_EQ(v1.montante(u("Licencas_Val")), Money::fromInt(80));
    EXPECT_EQ(v1.montante(u("Inspeccoes_Val")), Money::fromInt(35));
    EXPECT_EQ(v1.texto(u("MarcaComp")), u("M1 - Alfa"));
    EXPECT_EQ(v1.texto(u("EstabelecimentoDesc")), u("Porto"));
    EXPECT_EQ(v1.texto(u("Tara")), u("1200"));
    EXPECT_EQ(v1.texto(u("DataMatricula")), u("2020-01-02"));
    // A replaced counter: its fills carry the earlier total, so 25,000 driven, not -125,000.
    EXPECT_EQ(l[1].montante(u("Abastecimentos_NumKm")), Money::fromInt(25000));
    EXPECT_EQ(l[1].texto(u("Seguros_NumApolice")), QString()); // its policy holds no number
    EXPECT_EQ(l[1].texto(u("MarcaDesc")), QString());            // M9 has no row
    EXPECT_EQ(l[1].texto(u("MarcaComp")), u("M9 - "));
    // No fill up to the start: the latest reading up to the end less its previous counter's.
    EXPECT_EQ(l[2].montante(u("Abastecimentos_NumKm")), Money::fromInt(800));
    EXPECT_FALSE(l[2].textos[*indice(u("Marca"))].has_value()); // a Null code and its composite are absent
    EXPECT_FALSE(l[2].textos[*indice(u("MarcaComp"))].has_value());
    EXPECT_EQ(l[2].texto(u("MarcaDesc")), QString());
    EXPECT_EQ(l[3].montante(u("Seguros_Val")), Money());
    EXPECT_EQ(l[3].montante(u("Abastecimentos_NumKm")), Money());
    EXPECT_FALSE(l[0].textos[*indice(u("Despesas_Total"))].has_value());
    // Every period sum as the server adds the same rows.
    const struct {
        const char *chave, *sql;
    } somas[] = {
        {"Abastecimentos_Val", "SELECT sum(Valor) FROM TabViaturasAbastecimentos WHERE Data BETWEEN '2024-02-01' AND '2024-12-31'"},
        {"Abastecimentos_Quant", "SELECT sum(Quantidade) FROM TabViaturasAbastecimentos WHERE Data BETWEEN '2024-02-01' AND '2024-12-31'"},
        {"Seguros_Val", "SELECT sum(CustoSeguro) FROM TabViaturasSeguros WHERE DataSeguro BETWEEN '2024-02-01' AND '2024-12-31'"},
        {"Reparacoes_Total", "SELECT sum(COALESCE(DespesasMaterial, 0) + COALESCE(DespesasServicos, 0)) FROM TabViaturasReparacoes "
                             "WHERE Data BETWEEN '2024-02-01' AND '2024-12-31'"},
    };
    for (const auto &s : somas) {
        Money::Conta total;
        for (const LinhaMapa &x : l) total += x.montante(QString::fromLatin1(s.chave));
        EXPECT_EQ(*total, *Money::parse(empresa.scalar(QString::fromLatin1(s.sql)))) << s.chave;
    }
}

TEST_F(Consulta, FiltersAreBoundAndBreaksOrderTheRows)
{
    const auto codigos = [](const QList<LinhaMapa> &l) {
        QStringList c;
        for (const LinhaMapa &x : l) c << x.texto(u("Codigo"));
        return c;
    };
    EXPECT_EQ(codigos(le({.selecao = {{u("Marca"), u("O'Brien%")}}})), QStringList{u("V4")});
    EXPECT_EQ(codigos(le({.selecao = {{u("Marca"), u("O%")}}})), QStringList());
    EXPECT_EQ(codigos(le({.selecao = {{u("Marca"), u("M1")}, {u("Estabelecimento"), u("E1")}}})), QStringList());
    EXPECT_EQ(codigos(le({.selecao = {{u("Codigo"), u("Nenhuma")}}})), QStringList());
    EXPECT_FALSE(consulta(cn, {.selecao = {{u("Marca = Marca OR 1=1 --"), u("x")}}}).ok());
    EXPECT_EQ(codigos(le({.quebraEstabelecimento = true, .quebraCategoria = true})),
              (QStringList{u("V3"), u("V2"), u("V4"), u("V1")})); // E1: C1, C2; E2: C0, C1
    EXPECT_EQ(codigos(le({.quebraCategoria = true})), (QStringList{u("V4"), u("V1"), u("V3"), u("V2")}));
}

} // namespace

} // namespace FicheiroMapaConsultaTest
