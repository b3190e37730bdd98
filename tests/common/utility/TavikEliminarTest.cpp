// The delete guard of the master tables against the test server: one row per reference, the
// currencies over several company databases, and what the user is shown.
#include "support/EmpresaAberta.h"

#include "common/utility/Tavik.h"
#include "core/Messages.h"
#include "db/Referencias.h"

#include <QSet>

#include <algorithm>
#include <vector>


namespace FicheiroTavikEliminarTest {

namespace {

// Checks the guard that decides whether a code of a master table may be deleted: a code still in
// use is refused with a message naming the place, and an unused one is allowed in silence. A table
// of cases feeds one parameterised test per master table, and a separate test compares that table
// with the program's own list of references, so neither can change alone. Currencies follow
// another path, in which the registered companies are read from the configuration database and
// each one's parameters are looked up in its own database. Whatever cannot be read counts as a
// refusal.
QString recusa(const QString &lugar) { return u("Não pode Eliminar o Registo!\rRegisto já inserido em ") + lugar; }

// A row of `tabela` whose `coluna` holds the code and whose `mostrada` holds the value the
// message must show; the place caption as the user reads it.
struct Caso {
    // When mostrada is null, valor is null too and lugar is the whole caption. Otherwise lugar
    // stops after the arrow and the test adds the value and the parenthesis: "Tabela de Viaturas
    // (Matrícula -> " with AA-01-01 ends as "(Matrícula -> AA-01-01)".
    const char *chave, *tabela, *coluna, *mostrada, *valor, *lugar;
};

// The position of a case decides its code, and the shown values are all different, so a message
// points to one case only. Captions are written out in full because they do not follow from the
// column: TabEstadosConservacao shows Matricula under "Viatura".
const Caso Casos[] = {
    {"TabCategorias", "TabViaturas", "Categoria", "Matricula", "AA-01-01", "Tabela de Viaturas (Matrícula -> "},
    {"TabCategorias", "TabCondutores", "CartaCategorias", "Codigo", "C02", "Tabela de Condutores (Código -> "},
    {"TabCentrosCusto", "TabViaturas", "CentroCusto", "Matricula", "AA-03-03", "Tabela de Viaturas (Matrícula -> "},
    {"TabConcelhos", "TabViaturas", "Concelho", "Matricula", "AA-04-04", "Tabela de Viaturas (Matrícula -> "},
    {"TabConcelhos", "TabEstabelecimentos", "Concelho", "Codigo", "E05", "Tabela de Estabelecimentos (Código -> "},
    {"TabConcelhos", "Feriados", "Concelho", "Descricao", "Feriado Municipal", "Tabela de Feriados (Descrição -> "},
    {"TabDistritos", "TabViaturas", "Distrito", "Matricula", "AA-07-07", "Tabela de Viaturas (Matrícula -> "},
    {"TabDistritos", "TabEstabelecimentos", "Distrito", "Codigo", "E08", "Tabela de Estabelecimentos (Código -> "},
    {"TabDistritos", "Feriados", "Distrito", "Descricao", "Dia do Distrito", "Tabela de Feriados (Descrição -> "},
    {"TabFreguesias", "TabViaturas", "Freguesia", "Matricula", "AA-10-10", "Tabela de Viaturas (Matrícula -> "},
    {"TabCores", "TabViaturas", "Cor", "Matricula", "AA-11-11", "Tabela de Viaturas (Matrícula -> "},
    {"TabSeccoes", "TabViaturas", "Seccao", "Matricula", "AA-12-12", "Tabela de Viaturas (Matrícula -> "},
    {"TabDepartamentos", "TabViaturas", "Departamento", "Matricula", "AA-13-13", "Tabela de Viaturas (Matrícula -> "},
    {"TabEstabelecimentos", "TabViaturas", "Estabelecimento", "Matricula", "AA-14-14", "Tabela de Viaturas (Matrícula -> "},
    {"TabMarcas", "TabViaturas", "Marca", "Matricula", "AA-15-15", "Tabela de Viaturas (Matrícula -> "},
    {"TabMarcas", "TabPecas", "Marca", "Codigo", "P16", "Tabela de Peças (Código -> "},
    {"TabModelos", "TabViaturas", "Modelo", "Matricula", "AA-17-17", "Tabela de Viaturas (Matrícula -> "},
    {"TabModelos", "TabPecas", "Modelo", "Codigo", "P18", "Tabela de Peças (Código -> "},
    {"TabPecas", "TabViaturasPecas", "Peca", "Viatura", "V19", "Tabela de Viaturas (Código -> "},
    {"TabPecas", "TabViaturasReparacoesLinhas", "Peca", "Viatura", "V20", "Histórico de Reparações (Viatura -> "},
    {"TabPecas", "MovProduto", "PecaCodigo", nullptr, nullptr, "Histórico de Produtos"},
    {"TabSeguros", "TabViaturasSeguros", "Seguradora", "Viatura", "V22", "Histórico de Seguros (Viatura -> "},
    {"TabCombustiveis", "TabViaturas", "Combustivel", "Matricula", "AA-23-23", "Tabela de Viaturas (Matrícula -> "},
    {"TabCombustiveis", "TabViaturasAbastecimentos", "Combustivel", "Viatura", "V24", "Histórico de Abastecimentos (Viatura -> "},
    {"TabCondutores", "TabViaturasCondutores", "Condutor", "Viatura", "V25", "Histórico de Condutores (Viatura -> "},
    {"TabCondutores", "TabViaturasTrabalho", "Condutor", "Viatura", "V26", "Histórico de Trabalhos Realizados (Viatura -> "},
    {"TabCondutores", "TabViaturasAcidentes", "Condutor", "Viatura", "V27", "Histórico de Acidentes (Viatura -> "},
    {"TabEstadosConservacao", "TabViaturas", "EstadoConservacao", "Matricula", "AA-29-29", "Tabela de Viaturas (Viatura -> "},
    {"TabFornecedores", "TabViaturas", "FornecedorAquisicao", "Matricula", "AA-30-30", "Tabela de Viaturas (Matrícula -> "},
    {"TabFornecedores", "TabViaturasAbastecimentos", "Fornecedor", "Viatura", "V31", "Histórico de Abastecimentos (Viatura -> "},
    {"TabFornecedores", "TabViaturasContratos", "Fornecedor", "Viatura", "V32", "Histórico de Contratos (Viatura -> "},
    {"TabFornecedores", "TabViaturasInspeccoes", "Fornecedor", "Viatura", "V33", "Histórico de Inspecções (Viatura -> "},
    {"TabFornecedores", "TabViaturasReparacoes", "Fornecedor", "Viatura", "V34", "Histórico de Reparações (Viatura -> "},
    {"TabFornecedores", "TabViaturasPecas", "Fornecedor", "Viatura", "V35", "Histórico de Peças e Acessórios (Viatura -> "},
    {"TabIntervencoes", "TabViaturasReparacoesLinhas", "Intervencao", "Viatura", "V36", "Histórico de Reparações (Viatura -> "},
    {"TabItinerarios", "TabViaturasTrabalho", "Itinerario", "Viatura", "V37", "Histórico de Trabalhos Realizados (Viatura -> "},
    {"TabTecnicos", "TabViaturasReparacoesLinhas", "Tecnico", "Viatura", "V38", "Tabela de Reparações (Viatura -> "},
    {"TabResponsaveis", "TabViaturasResponsaveis", "Responsavel", "Viatura", "V39", "Tabela de Responsáveis (Viatura -> "},
    {"TabResponsaveis", "TabViaturasAluguer", "Responsavel", "Viatura", "V40", "Histórico de Aluguer / Empréstimos (Viatura -> "},
    {"TabTiposServicos", "TabViaturasTiposServico", "TipoServico", "Viatura", "V41", "Tabela de Tipos de Serviço (Viatura -> "},
    {"TabTiposServicos", "TabViaturasTrabalho", "TipoServico", "Viatura", "V42", "Histórico de Trabalhos Realizados (Viatura -> "},
    {"TabTiposViaturas", "TabViaturas", "Tipo", "Matricula", "AA-43-43", "Tabela de Viaturas (Matrícula -> "},
    {"TabCategoriasProf", "TabTecnicos", "CategoriaProfis", "Codigo", "T44", "Tabela de Técnicos (Código -> "},
    {"TabCategoriasProf", "TabCondutores", "CategoriaProfis", "Codigo", "C45", "Tabela de Condutores (Código -> "},
};

// Index 0 gives "R01" and index 9 gives "R10". The padding to two digits keeps one code from being
// part of another, which matters where the guard searches for a code inside a longer text.
QString codigoDoCaso(int i) { return u("R%1").arg(i + 1, 2, 10, QLatin1Char('0')); }

class Guard : public EmpresaAberta {
protected:
    // Table and column names go into the statement as text and only the values are bound, so
    // colunas must name as many columns as there are values. Two values give the marks "?, ?". The
    // connection closes on return, before the guard is called.
    void insere(const char *tabela, const QString &colunas, const QVariantList &valores)
    {
        DbConnection cn = empresa.open();
        const QString marcas = QStringList(valores.size(), u("?")).join(u(", "));
        sql(cn, u("INSERT INTO %1 (%2) VALUES (%3)").arg(u(tabela), colunas, marcas), valores);
    }
    void viatura(const QString &matricula, const char *coluna, const QString &codigo)
    {
        insere("TabViaturas", u("Matricula, %1").arg(u(coluna)), {matricula, codigo});
    }
};

// One process per master table: its references' rows, each with a code of its own.
class GuardReferences : public Guard, public ::testing::WithParamInterface<const char *> {};

TEST_P(GuardReferences, EachReferenceRefusesItsCodeAndNamesTheRowThatUsesIt)
{
    const QString chave = u(GetParam());
    const int n = int(std::size(Casos));
    // All the rows of the key go in before the first question, so each code has to be traced to
    // its own reference while the others also hold data.
    for (int i = 0; i < n; ++i) {
        const Caso &c = Casos[i];
        if (u(c.chave) != chave) continue;
        if (c.mostrada) insere(c.tabela, u("%1, %2").arg(u(c.coluna), u(c.mostrada)), {codigoDoCaso(i), u(c.valor)});
        else insere(c.tabela, u(c.coluna), {codigoDoCaso(i)});
    }
    for (int i = 0; i < n; ++i) {
        const Caso &c = Casos[i];
        if (u(c.chave) != chave) continue;
        SCOPED_TRACE(QString(u(c.tabela) + u'.' + u(c.coluna)).toStdString());
        // Cleared for each case so that the count of one below refers to this call alone.
        messages.clear();
        EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(chave, codigoDoCaso(i)));
        const QString lugar = c.mostrada ? u(c.lugar) + u(c.valor) + u(")") : u(c.lugar);
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_EQ(messages.entries[0].text, recusa(lugar));
        EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
        EXPECT_EQ(messages.entries[0].title, u(Msg::AppTitle));
    }
    // A code nobody uses.
    messages.clear();
    EXPECT_TRUE(Tavik.Pode_Delete_Tabela_bln(chave, u("Z99")));
    EXPECT_TRUE(messages.entries.isEmpty());
}

// Keeps each key once, in order of first appearance. The characters are compared, not the
// pointers, because equal string literals need not share an address.
std::vector<const char *> chavesDosCasos()
{
    std::vector<const char *> out;
    for (const Caso &c : Casos)
        if (std::find_if(out.begin(), out.end(), [&](const char *k) { return qstrcmp(k, c.chave) == 0; }) == out.end())
            out.push_back(c.chave);
    return out;
}

// The key itself becomes the name of the test instance. GoogleTest wants these names unique and
// made of letters, digits or underscores, which is why the keys must come without repeats.
INSTANTIATE_TEST_SUITE_P(Keys, GuardReferences, ::testing::ValuesIn(chavesDosCasos()),
                         [](const auto &i) { return std::string(i.param); });

TEST(GuardTable, EveryReferenceHasItsCase)
{
    // The currencies have tests of their own.
    QSet<QString> esperadas, dosCasos;
    // References of the form CadaEmpresa are left out here, and both sides are put in upper case
    // so that letter case makes no difference.
    for (const Referencias::Entrada &e : Referencias::tabela())
        for (const Referencias::Referencia &r : e.referencias)
            if (r.forma != Referencias::Forma::CadaEmpresa) esperadas << (e.chave + u'.' + r.tabela + u'.' + r.coluna).toUpper();
    for (const Caso &c : Casos) dosCasos << (u(c.chave) + u'.' + u(c.tabela) + u'.' + u(c.coluna)).toUpper();
    // Equality works in both directions: a reference added to the guard without a case fails, and
    // so does a case whose reference the guard no longer has.
    EXPECT_EQ(esperadas, dosCasos);
}

TEST_F(Guard, TheKeyIsTakenInAnyCaseAndTheFirstReferenceFoundIsReported)
{
    // M1 is used by a part and by a vehicle, and the part is inserted first. The vehicle is still
    // the one expected, so the order of the references decides and not the order of the rows.
    insere("TabPecas", u("Codigo, Marca"), {u("P1"), u("M1")});
    viatura(u("12-AB-34"), "Marca", u("M1"));
    for (const char *chave : {"tabmarcas", "TabMarcas", "TABMARCAS"}) {
        SCOPED_TRACE(chave);
        messages.clear();
        EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u(chave), u("M1")));
        EXPECT_EQ(mostrado(), QStringList{recusa(u("Tabela de Viaturas (Matrícula -> 12-AB-34)"))});
    }
    // The server's comparison: codes are compared without regard to case.
    messages.clear();
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("TabMarcas"), u("m1")));
    EXPECT_EQ(messages.entries.size(), 1);
}

TEST_F(Guard, AnEmptyShownValueLeavesNothingBetweenTheArrowAndTheParenthesis)
{
    // One plate is a null string and the other an empty one. Each has its own colour code, so each
    // question finds a single row and both must give the same text.
    viatura(QString(), "Cor", u("AZ"));
    viatura(u(""), "Cor", u("VD"));
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("TabCores"), u("AZ")));
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("TabCores"), u("VD")));
    EXPECT_EQ(mostrado(), QStringList(2, recusa(u("Tabela de Viaturas (Matrícula -> )"))));
}

TEST_F(Guard, ALicenceCategoryIsFoundInsideTheTextWithItsLetterCase)
{
    // This reference searches inside a text, unlike those that compare the whole code. "A1 BE"
    // therefore contains B and A1 but not C, although the codes of the rows themselves begin with
    // C: only CartaCategorias is searched.
    insere("TabCondutores", u("Codigo, CartaCategorias"), {u("C1"), u("A1 BE")});
    insere("TabCondutores", u("Codigo, CartaCategorias"), {u("C2"), u("   ")});
    // A variant built from the type alone is a null of that type, which puts a Null in the column
    // next to the blank text of C2.
    insere("TabCondutores", u("Codigo, CartaCategorias"), {u("C3"), QVariant(QMetaType(QMetaType::QString))});
    const QString usado = recusa(u("Tabela de Condutores (Código -> C1)"));
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("TabCategorias"), u("B")));  // inside "BE"
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("TabCategorias"), u("A1")));
    EXPECT_EQ(mostrado(), QStringList(2, usado));
    messages.clear();
    EXPECT_TRUE(Tavik.Pode_Delete_Tabela_bln(u("TabCategorias"), u("be"))); // letter case matters here
    EXPECT_TRUE(Tavik.Pode_Delete_Tabela_bln(u("TabCategorias"), u("C")));
    EXPECT_TRUE(messages.entries.isEmpty());
    // An empty code is in every text that is not blank: the blank and Null ones are passed over.
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("TabCategorias"), u("")));
    EXPECT_EQ(mostrado(), QStringList{usado});
}

TEST_F(Guard, AKeyWithoutReferencesAllowsButOnlyOnceBothDatabasesOpen)
{
    // Neither this key nor the next has a case in the table above; the answer is yes, with no
    // message.
    EXPECT_TRUE(Tavik.Pode_Delete_Tabela_bln(u("TabEventos"), u("0001")));
    EXPECT_TRUE(Tavik.Pode_Delete_Tabela_bln(u("TabSemEntrada"), u("TabEventos")));
    EXPECT_TRUE(messages.entries.isEmpty());

    MainMod::BaseDadosEmpresa = u("marvolen_sem_base");
    // One answer is set for each failing call, before it is made, because the alert appears while
    // the guard is opening its connection.
    messages.answerAlert(0);
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("TabEventos"), u("0001")));
    expectLigacaoFalhada(PickerGeral);

    messages.clear();
    // The company name is still the wrong one at this point, yet the failure expected is that of
    // the configuration database, so that one must be opened first.
    MainMod::ConfigDatabase = u("marvolen_sem_config");
    messages.answerAlert(0);
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("TabEventos"), u("0001")));
    expectLigacaoFalhada(PickerConfig);
}

TEST_F(Guard, ALookupThatFailsShowsTheErrorAndRefuses)
{
    {
        // The inner block closes this connection before the guard opens its own.
        DbConnection cn = empresa.open();
        sql(cn, u("DROP TABLE MovProduto"));
    }
    // No row holds P1, so the references looked up before MovProduto find nothing and only the
    // failed lookup can cause the refusal.
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("TabPecas"), u("P1")));
    expectErroMostrado(u("movproduto"));
}

// Companies whose databases are named as the program names them: "Marvolen" and the code.
class Currencies : public Guard {
protected:
    TestDb::FreshDatabase primeira{u("marvolengt"), TestDb::companyTemplate()};
    // Made with the same prefix as the first; the two companies are told apart by the rest of the
    // database name.
    TestDb::FreshDatabase segunda{u("marvolengt"), TestDb::companyTemplate()};

    // "marvolen" has eight letters, so what follows, in upper case, is the company code. The guard
    // goes the other way: for company SEMBASE it looks for the database marvolensembase.
    static QString codigo(const TestDb::FreshDatabase &db) { return db.name().mid(8).toUpper(); }
    void registaEmpresa(const QString &cod)
    {
        DbConnection cn = config.open();
        sql(cn, u("INSERT INTO Empresas (Codigo, Descricao) VALUES (?, ?)"), {cod, u("Empresa ") + cod});
    }
    // The old rows are deleted first, so the company has exactly one row of parameters with this
    // currency.
    void cambio(const TestDb::FreshDatabase &db, const QVariant &valor)
    {
        DbConnection cn = db.open();
        sql(cn, u("DELETE FROM ParamGeral"));
        sql(cn, u("INSERT INTO ParamGeral (Cambio) VALUES (?)"), {valor});
    }
    // The base SetUp has to run first, since it prepares what this one uses. The companies are
    // then removed so that a test sees only those it registers.
    void SetUp() override
    {
        Guard::SetUp();
        DbConnection cn = config.open();
        sql(cn, u("DELETE FROM Empresas"));
    }
};

TEST_F(Currencies, ACurrencyInAnyCompanysParametersIsNamedWithThatCompany)
{
    EXPECT_TRUE(Tavik.Pode_Delete_Tabela_bln(u("Cambios"), u("EUR"))); // no company at all
    registaEmpresa(codigo(primeira));
    registaEmpresa(codigo(segunda));
    {
        DbConnection cn = primeira.open();
        sql(cn, u("DELETE FROM ParamGeral")); // no parameters: the next company
    }
    // Stored in lower case and asked for in upper case: the currency is compared without regard to
    // letter case.
    cambio(segunda, u("eur"));
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("Cambios"), u("EUR")));
    EXPECT_EQ(mostrado(), QStringList{recusa(u("Parâmetros Gerais (Empresa %1)").arg(codigo(segunda)))});
    messages.clear();
    // A Null currency is not a use. The second company still has "eur", so the question about USD
    // goes through both companies and finds nothing.
    cambio(primeira, QVariant(QMetaType(QMetaType::QString)));
    EXPECT_TRUE(Tavik.Pode_Delete_Tabela_bln(u("CAMBIOS"), u("USD")));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Currencies, ACompanyThatCannotBeReadCountsAsAUse)
{
    // There is no database behind this code. USD is not used by the other company either, so the
    // refusal can come only from the one that cannot be opened.
    registaEmpresa(u("SEMBASE"));
    registaEmpresa(codigo(primeira));
    cambio(primeira, u("EUR"));
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("Cambios"), u("USD")));
    QStringList m = mostrado();
    // Two messages in a fixed order: first the error met while opening the database, then the
    // refusal naming the company as if it used the currency.
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[0].startsWith(u("Ocorreu um Falha!"))) << m[0].toStdString();
    EXPECT_TRUE(m[0].contains(u("marvolensembase"))) << m[0].toStdString();
    EXPECT_EQ(m[1], recusa(u("Parâmetros Gerais (Empresa SEMBASE)")));

    // A company database that opens but whose parameters cannot be read.
    {
        DbConnection cn = config.open();
        // SEMBASE has to go before the second half, or it would be the company reported again.
        // What remains is one that opens but has no parameters table.
        sql(cn, u("DELETE FROM Empresas WHERE Codigo = 'SEMBASE'"));
        DbConnection p = primeira.open();
        sql(p, u("DROP TABLE ParamGeral"));
    }
    messages.clear();
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("Cambios"), u("USD")));
    m = mostrado();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[0].contains(u("paramgeral"), Qt::CaseInsensitive)) << m[0].toStdString();
    EXPECT_EQ(m[1], recusa(u("Parâmetros Gerais (Empresa %1)").arg(codigo(primeira))));
}

TEST_F(Currencies, CompaniesThatCannotBeListedRefuseWithTheError)
{
    {
        DbConnection cn = config.open();
        sql(cn, u("DROP TABLE Empresas CASCADE"));
    }
    // The failure comes before any company is known, so the error about the list is expected and
    // not a refusal that names a company.
    EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(u("Cambios"), u("EUR")));
    expectErroMostrado(u("empresas"));
}

} // namespace

} // namespace FicheiroTavikEliminarTest

