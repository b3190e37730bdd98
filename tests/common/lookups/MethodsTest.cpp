// Every lookup method's columns and query, the vehicle restriction, the zero-fill parameters,
// the lookups outside the company database, the browse filter and the filter fields of Form1.
#include "Pesquisa.h"
#include "common/dialogs/Modal.h"
#include "support/EmpresaAberta.h"
#include "support/Logins.h"
#include "support/Text.h"

#include "core/Passwords.h"
#include "common/controls/Edatas.h"
#include "common/controls/SelOpta.h"
#include "common/controls/Valor.h"
#include "common/lists/CListViewManager.h"
#include "db/ListaDados.h"
#include "common/lookups/PesquisaTabelas.h"
#include "common/lookups/WPesqTabelas.h"
#include "common/lookups/cPesqTabelas.h"
#include "common/lookups/cPesquisa.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>


namespace FicheiroMethodsTest {

using Pesquisa::cabecalhos;
using Pesquisa::coluna;
using Pesquisa::quandoPronto;
using Pesquisa::Dica;

namespace {


class Methods : public Pesquisa::ComCampo {
protected:
    Methods() : ComCampo("metod") {}
    // What the search dialog of a browse shows: headers, chooser, statement, order, table.
    struct Visto {
        // These are copies taken while the dialog is open, because it is unloaded once the lookup
        // ends.
        QStringList cabecalhos;
        QString lista, select, inicio, ordem, tabela;
        QStringList linhas;
    };
    // Runs a lookup that must open the search dialog, copies what it shows and cancels it. The
    // lookup therefore has to return true, and a lookup that opened no dialog fails on the flag.
    Visto abre(const std::function<bool()> &lookup)
    {
        Visto v;
        bool aberto = false;
        quandoPronto([&](frmWPesq *d) {
            aberto = true;
            // The values follow the order of the members. Five of them in a row are plain strings,
            // so two swapped ones would still compile and land in the wrong member.
            v = {cabecalhos(d), d->eselColuna->Lista(), d->strSelect, d->strWhereIni.sql, d->strOrder, d->strTable, coluna(d, 0)};
            d->reject();
        });
        EXPECT_TRUE(lookup());
        EXPECT_TRUE(aberto);
        return v;
    }
    QStringList mostrados() const { return mostrado(); }
    // The itineraries' lookup with its amount column (Km) bound to `km`.
    void itinerariosComKm(cPesqTabelas &motor, QLabel &km, const QString &sql)
    {
        // Controls, columns, formats and fields are matched by position, so the third control
        // receives the amount of the third column.
        motor.AssignObjects({txt, lbl, &km});
        motor.AssignColumns({u("Código"), 1200, 0, u("Descrição"), 4300, 0, u("Km"), 700, 1});
        // The third set asks for a number with one decimal in the list; the other two columns are
        // text.
        motor.AssignFormats({0, 0, QString(), 0, 0, QString(), 1, 1, QString()});
        motor.AssignFields({u("codigo"), u("Descricao"), u("TotalKilometros")});
        motor.setSQLStatement(sql);
    }
};

using Metodo = bool (CPesquisaTabelas::*)(QLineEdit *, QLabel *, bool, const QString &);

TEST_F(Methods, EveryMasterTableLookupListsItsTableByCode)
{
    // Lookups with the same four parameters can be called through one pointer type, so another
    // plain table needs just one more line here. Those with extra parameters have tests of their
    // own.
    const struct {
        Metodo metodo;
        const char *tabela;
    } plain[] = {
        {&CPesquisaTabelas::Marcas, "TabMarcas"}, {&CPesquisaTabelas::Modelos, "TabModelos"},
        {&CPesquisaTabelas::Categorias, "TabCategorias"}, {&CPesquisaTabelas::CategoriasProfissionais, "TabCategoriasProf"},
        {&CPesquisaTabelas::Cores, "TabCores"}, {&CPesquisaTabelas::Combustiveis, "TabCombustiveis"},
        {&CPesquisaTabelas::Estabelecimentos, "TabEstabelecimentos"}, {&CPesquisaTabelas::Departamentos, "TabDepartamentos"},
        {&CPesquisaTabelas::Seccoes, "TabSeccoes"}, {&CPesquisaTabelas::Distritos, "TabDistritos"},
        {&CPesquisaTabelas::Concelhos, "TabConcelhos"}, {&CPesquisaTabelas::Freguesias, "TabFreguesias"},
        {&CPesquisaTabelas::EstadosConservacao, "TabEstadosConservacao"}, {&CPesquisaTabelas::CentrosCusto, "TabCentrosCusto"},
        {&CPesquisaTabelas::Responsaveis, "TabResponsaveis"}, {&CPesquisaTabelas::Intervencoes, "TabIntervencoes"},
        {&CPesquisaTabelas::Tecnicos, "TabTecnicos"},
    };
    for (const auto &p : plain) {
        const QString tabela = u(p.tabela);
        // The table name is put into the text because SQL cannot bind a name. The higher code goes
        // in first, so the listing 00003, 00009 shows the order at work rather than the order of
        // insertion.
        sql(emp, u("INSERT INTO %1 (Codigo, Descricao) VALUES ('00009', 'Nove'), ('00003', 'Três')").arg(tabela));
        txt->setText(u("9"));
        EXPECT_FALSE((PesquisaTabelas.*p.metodo)(txt, lbl, false, u("Todos"))) << p.tabela;
        EXPECT_EQ(txt->text(), u("00009")) << p.tabela;
        EXPECT_EQ(lbl->text(), u("Nove")) << p.tabela;
        // The box still holds 00009 here, yet both rows are listed: a browse is not narrowed by
        // the code already in the field.
        const Visto v = abre([&] { return (PesquisaTabelas.*p.metodo)(txt, lbl, true, u("Todos")); });
        EXPECT_EQ(v.cabecalhos, (QStringList{u("Código"), u("Descrição"), u("NumRegisto")})) << p.tabela;
        EXPECT_EQ(v.lista, u("codigo:Código;Descricao:Descrição;NumRegisto:NumRegisto;")) << p.tabela;
        EXPECT_EQ(v.select, u("select * From ") + tabela);
        // This fixed condition is the start to which further ones are added with " and ...", as
        // the parts lookup below shows.
        EXPECT_EQ(v.inicio, u(" Where %1.NumRegisto > 0 ").arg(tabela));
        EXPECT_EQ(v.ordem, u(" Order By  Codigo"));
        EXPECT_EQ(v.tabela, tabela);
        EXPECT_EQ(v.linhas, (QStringList{u("00003"), u("00009")})) << p.tabela;
    }
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(Methods, TheOtherCompanyLookupsHaveTheirOwnColumnsWidthsAndOrder)
{
    // Supplier codes are ten wide, unlike the five of the plain tables, so "123" has to become
    // "0000000123".
    sql(emp, u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('0000000123', 'Auto Peças')"));
    sql(emp, u("INSERT INTO TabSeguros (Codigo, Descricao, RamoDescricao) VALUES ('00004', 'Seguradora', 'Automóvel')"));
    sql(emp, u("INSERT INTO TabItinerarios (Codigo, Descricao, TotalKilometros) VALUES ('00007', 'Porto', 310.5), ('00008', 'Beja', 10)"));
    sql(emp, u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula) VALUES ('123', 'Carrinha', '00-AA-00')"));
    sql(emp, u("INSERT INTO TabPecas (Codigo, Descricao, Tipo) VALUES ('45', 'Gasóleo', 'C'), ('46', 'Filtro', 'P')"));

    txt->setText(u("123"));
    EXPECT_FALSE(PesquisaTabelas.Fornecedores(txt, lbl, false, QString()));
    EXPECT_EQ(txt->text(), u("0000000123"));
    Visto v = abre([&] { return PesquisaTabelas.Fornecedores(txt, lbl, true, QString()); });
    EXPECT_EQ(v.lista, u("Codigo:Código;Descricao:Descrição;")); // two fields: two search columns

    txt->setText(u("4"));
    // Puts in a foreign text first, so that the label found afterwards must come from the lookup.
    lbl->setText(u("x"));
    EXPECT_FALSE(PesquisaTabelas.Seguros(txt, lbl, lbl2, false, u("Todas")));
    EXPECT_EQ(lbl->text(), u("Seguradora"));
    EXPECT_EQ(lbl2->text(), u("Automóvel"));
    // No insurance has this code. The default caption goes to the first label, while the second is
    // simply emptied.
    txt->setText(u("5"));
    EXPECT_TRUE(PesquisaTabelas.Seguros(txt, lbl, lbl2, false, u("Todas")));
    EXPECT_EQ(lbl->text(), u("Todas"));
    EXPECT_EQ(lbl2->text(), QString());
    // Drops the box shown for code 5, so that the messages checked further down are those of the
    // parts lookup alone.
    messages.clear();

    txt->setText(u("7"));
    EXPECT_FALSE(PesquisaTabelas.Itinerarios(txt, lbl, false, QString()));
    EXPECT_EQ(lbl->text(), u("Porto"));
    v = abre([&] { return PesquisaTabelas.Itinerarios(txt, lbl, true, QString()); });
    // An amount column bound to a control gets the amount picked in the list.
    {
        cPesqTabelas motor;
        QLabel km;
        itinerariosComKm(motor, km, u("select * From TabItinerarios"));
        // Nothing is selected by hand: the row found is already the current one when the listing
        // ends.
        quandoPronto([](frmWPesq *d) { d->cmdSelecionar->click(); });
        // The backslash asks for a search in the description, so the dialog opens even though a
        // text was given.
        ASSERT_TRUE(motor.Pesq(u("\\Porto"), u("TabItinerarios"), emp, true, 5, false, {}, QString(), true, QString()));
        // False after a choice, in line with what the lookup methods return for an accepted code.
        EXPECT_FALSE(motor.ValidateState());
        // The control gets the amount with four decimals, although the column's format in the list
        // asks for one.
        EXPECT_EQ(km.text(), u("310.5000"));
        EXPECT_EQ(lbl->text(), u("Porto"));
    }
    EXPECT_EQ(v.cabecalhos, (QStringList{u("Código"), u("Descrição"), u("Total Kilómetros"), u("NumRegisto")}));
    EXPECT_EQ(v.ordem, u(" Order By  Descricao"));
    // Beja comes before Porto although its code is higher, so the order is that of the
    // description.
    EXPECT_EQ(v.linhas, (QStringList{u("00008"), u("00007")}));

    v = abre([&] { return PesquisaTabelas.Viaturas(txt, lbl, true, QString()); });
    EXPECT_EQ(v.cabecalhos, (QStringList{u("Código"), u("Descrição"), u("Matrícula"), u("NumRegisto")}));
    EXPECT_EQ(v.select, u("Select codigo, Descricao, Matricula, NumRegisto, NumRegisto From TabViaturas"));
    EXPECT_EQ(v.lista, u("codigo:Código;Descricao:Descrição;Matricula:Matrícula;NumRegisto:NumRegisto;"));

    // A condition is a piece of SQL with placeholders plus the values for them. The piece starts
    // with " and" because it is joined to the fixed Where.
    v = abre([&] { return PesquisaTabelas.Pecas(txt, lbl, true, QString(), {u(" and Tipo = ?"), {u("C")}}); });
    EXPECT_EQ(v.cabecalhos, (QStringList{u("Código"), u("Descrição"), u("Tipo"), u("NumRegisto")}));
    EXPECT_EQ(v.inicio, u(" Where TabPecas.NumRegisto > 0  and Tipo = ?"));
    EXPECT_EQ(v.ordem, u(" Order By  Tipo"));
    EXPECT_EQ(v.linhas, QStringList{u("45")}); // only the consumables, the condition's value bound
    // The part 46 exists, but its type is P. The condition applies to exact lookups as well as to
    // the browse, so the user gets the not-found box.
    txt->setText(u("46"));
    EXPECT_TRUE(PesquisaTabelas.Pecas(txt, lbl, false, QString(), {u(" and Tipo = ?"), {u("C")}}));
    EXPECT_EQ(mostrados(), QStringList{Dica});

    v = abre([&] { return PesquisaTabelas.TiposViaturas(txt, lbl, true, QString()); });
    EXPECT_EQ(v.select, u("select * From TabTiposViaturas "));
}

// An amount column whose value holds no amount shows no 0,00: the list stays empty and the
// error is told.
TEST_F(Methods, AnAmountColumnThatHoldsNoAmountFailsTheListInsteadOfShowingZero)
{
    sql(emp, u("INSERT INTO TabItinerarios (Codigo, Descricao) VALUES ('00007', 'Porto'), ('00008', 'Braga')"));
    cPesqTabelas motor;
    QLabel km;
    // The case expression turns the amount into text: row 00007 holds a readable "1", row 00008 an
    // "n/d" that cannot be read as an amount.
    itinerariosComKm(motor, km,
                     u("select codigo, Descricao, case when codigo = '00008' then 'n/d' else '1' end as TotalKilometros, "
                       "NumRegisto From TabItinerarios"));
    // Starts with a text that no listing could hold, so an empty list afterwards proves that the
    // dialog opened and had no rows.
    QStringList linhas{u("nunca aberto")};
    quandoPronto([&](frmWPesq *d) {
        linhas = coluna(d, 0);
        d->reject();
    });
    (void)motor.Pesq(u("\\"), u("TabItinerarios"), emp, true, 5, false, {}, QString(), true, QString());
    // One unreadable amount empties the whole list: the good row 00007 is not shown alone, as a
    // partial list could pass for a complete one.
    EXPECT_TRUE(linhas.isEmpty()) << linhas.join(u',').toStdString();
    const QStringList m = mostrados();
    ASSERT_FALSE(m.isEmpty());
    // The message names the value that could not be read, so the user can find the row at fault.
    EXPECT_TRUE(m.first().startsWith(u("Ocorreu um Falha!\r\n13 -> Tipo incompatível: \"n/d\""))) << m.first().toStdString();
    EXPECT_TRUE(km.text().isEmpty());
}

TEST_F(Methods, VehicleAndPartCodesFollowTheCompanysZeroFillParameters)
{
    // Each code is stored twice, padded and as typed. The lookup then succeeds either way, and the
    // description tells which of the two was searched for.
    sql(emp, u("INSERT INTO TabViaturas (Codigo, Descricao) VALUES ('0000000123', 'Zerada'), ('123', 'Como escrita')"));
    sql(emp, u("INSERT INTO TabPecas (Codigo, Descricao, Tipo) VALUES ('000000000000045', 'Zerada', 'P'), ('45', 'Como escrita', 'P')"));
    // Each step, then what the lookups of "123" and "45" leave in the box and the label.
    const struct {
        const char *passo, *viatura, *descricaoViatura, *peca, *descricaoPeca;
    } passos[] = {
        // No parameter row: as the first save will store them, vehicles padded, parts as typed.
        {"", "0000000123", "Zerada", "45", "Como escrita"},
        // "N", then a lower-case "s": as typed.
        {"INSERT INTO ParamGeral (ZerarViatura, ZerarPeca) VALUES ('N', 'N')", "123", "Como escrita", "45", "Como escrita"},
        {"UPDATE ParamGeral SET ZerarViatura = 's', ZerarPeca = 's'", "123", "Como escrita", "45", "Como escrita"},
        // Read at every call: switched on, the next lookup zero-fills.
        {"UPDATE ParamGeral SET ZerarViatura = 'S', ZerarPeca = 'S'", "0000000123", "Zerada", "000000000000045", "Zerada"},
    };
    // The steps build on each other in one database: the updates change the row that the second
    // step inserts, so their order matters.
    for (const auto &p : passos) {
        SCOPED_TRACE(p.passo);
        // The first step has no statement, which leaves the table as the fixture made it and tests
        // the defaults.
        if (*p.passo) sql(emp, u(p.passo));
        // Typed anew in each round, as the lookup rewrites the box and a padded code from the
        // round before would hide a missing fill.
        txt->setText(u("123"));
        EXPECT_FALSE(PesquisaTabelas.Viaturas(txt, lbl, false, QString()));
        EXPECT_EQ(txt->text(), u(p.viatura));
        EXPECT_EQ(lbl->text(), u(p.descricaoViatura));
        txt->setText(u("45"));
        EXPECT_FALSE(PesquisaTabelas.Pecas(txt, lbl, false, QString()));
        EXPECT_EQ(txt->text(), u(p.peca));
        EXPECT_EQ(lbl->text(), u(p.descricaoPeca));
    }
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(Methods, AVehicleCodeRestrictsDriversAndServiceTypesToItsOwn)
{
    sql(emp, u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('00001', 'Ana'), ('00002', 'Bruno')"));
    // Ana drives vehicle 12 and Bruno vehicle 99, so for vehicle 12 one driver is accepted and the
    // other refused though both exist.
    sql(emp, u("INSERT INTO TabViaturasCondutores (Viatura, Condutor) VALUES ('0000000012', '00001'), ('0000000099', '00002')"));
    sql(emp, u("INSERT INTO TabTiposServicos (Codigo, Descricao) VALUES ('00001', 'Urbano'), ('00002', 'Longo curso')"));
    sql(emp, u("INSERT INTO TabViaturasTiposServico (Viatura, TipoServico) VALUES ('0000000012', '00002')"));
    const QString viatura = u("0000000012");

    txt->setText(u("1"));
    EXPECT_FALSE(PesquisaTabelas.Condutores(txt, lbl, false, QString(), viatura));
    EXPECT_EQ(lbl->text(), u("Ana"));
    txt->setText(u("2"));
    // Bruno is in the drivers' table, but linked to another vehicle. This counts as not found,
    // with a message that names the vehicle.
    EXPECT_TRUE(PesquisaTabelas.Condutores(txt, lbl, false, QString(), viatura));
    EXPECT_EQ(janela.focusWidget(), txt);
    txt->setText(u("1"));
    // Service type 00001 exists as well, but vehicle 12 is linked to 00002 alone.
    EXPECT_TRUE(PesquisaTabelas.TiposServicos(txt, lbl, false, QString(), viatura));
    EXPECT_EQ(mostrados(), (QStringList{u("Condutor não pertence à Viatura 0000000012\r\n\r") + Dica,
                                        u("Este Tipo de Serviço não pertence à Viatura 0000000012\r\n\r") + Dica}));
    messages.clear();

    // A blank vehicle, or only blanks, restricts nothing.
    for (const char *branco : {"", "   "}) {
        // The same two codes that were refused for vehicle 12 are now found, which shows that the
        // restriction is gone.
        txt->setText(u("2"));
        EXPECT_FALSE(PesquisaTabelas.Condutores(txt, lbl, false, QString(), u(branco)));
        EXPECT_EQ(lbl->text(), u("Bruno"));
        txt->setText(u("1"));
        EXPECT_FALSE(PesquisaTabelas.TiposServicos(txt, lbl, false, QString(), u(branco)));
        EXPECT_EQ(lbl->text(), u("Urbano"));
    }
    // The browse obeys the vehicle too: Bruno is not offered for choice.
    Visto v = abre([&] { return PesquisaTabelas.Condutores(txt, lbl, true, QString(), viatura); });
    EXPECT_EQ(v.linhas, QStringList{u("00001")});
    // The vehicle shows as a placeholder in the condition; its code is passed beside the text.
    EXPECT_EQ(v.inicio, u(" Where TabCondutores.NumRegisto > 0  and TabViaturasCondutores.Viatura = ?"));
    v = abre([&] { return PesquisaTabelas.TiposServicos(txt, lbl, true, QString(), viatura); });
    EXPECT_EQ(v.linhas, QStringList{u("00002")});
    EXPECT_EQ(v.ordem, u(" Order By  TabTiposServicos.Codigo"));
    // The vehicle code is a value: a quote in it is no SQL.
    txt->setText(u("1"));
    // Placed in the statement's text, this code would end the quoted value and add a condition
    // that is true for every row, and Ana would be found. Bound as a value it is compared whole,
    // matches no vehicle and is repeated unchanged in the message.
    EXPECT_TRUE(PesquisaTabelas.Condutores(txt, lbl, false, QString(), u("0' or '1'='1")));
    EXPECT_EQ(mostrados(), QStringList{u("Condutor não pertence à Viatura 0' or '1'='1\r\n\r") + Dica});
}

// Adds a second database beside the company's, for lookups that read their tables elsewhere. The
// link to it is not made in SetUp, so a test can also check what happens without one.
class Outside : public Methods {
protected:
    void SetUp() override
    {
        Methods::SetUp();
        DbConnection s = sibling.open();
        // This database is created without a template, so the tables have to be made here. The
        // rows come in pairs that differ in CompraVenda or Modulo, to show a condition letting one
        // through and holding the other back.
        TestDb::exec(s, {"CREATE TABLE Fornece (NumRegisto serial, Codigo varchar(10), Descricao varchar(50))",
                         "INSERT INTO Fornece (Codigo, Descricao) VALUES ('0000000123', 'Fornecedor Um')",
                         "CREATE TABLE TabIva (NumRegisto serial, Codigo varchar(2), Descricao varchar(50), "
                         "Taxa numeric(5,2), CompraVenda varchar(1))",
                         "INSERT INTO TabIva (Codigo, Descricao, Taxa, CompraVenda) VALUES ('05', 'Normal', 23, 'C'), "
                         "('06', 'Venda', 6, 'V')",
                         "CREATE TABLE TabTipoMov (NumRegisto serial, Codigo varchar(5), Descricao varchar(50), Modulo varchar(2))",
                         "INSERT INTO TabTipoMov (Codigo, Descricao, Modulo) VALUES ('7', 'Factura', 'FO'), ('8', 'Recibo', 'CL')"});
    }
    // Makes the link in two places: the company's parameters hold server, login and database name,
    // while the encrypted password goes to the configuration database. Returns void because
    // ASSERT_TRUE can be used only in a function that does.
    void liga()
    {
        const Result<QString> cifra = MainMod::EncriptaPassword(TestDb::password());
        // Checked before the value is taken out with *cifra below, which needs a successful
        // result.
        ASSERT_TRUE(cifra.ok());
        sql(emp, u("INSERT INTO ParamGeral (WTelvoria_Servidor, WTelvoria_Autentica, WTelvoria_Login, WTelvoria_BaseDados) "
                   "VALUES (?, 'SQL', ?, ?)"),
            {TestDb::server(), TestDb::user(), sibling.name()});
        DbConnection cfg = config.open();
        TestLogins::abreEmpresa(cfg, MainMod::CodEmpresa, TestDb::user());
        TestLogins::guardaSegredoLigacao(cfg, MainMod::CodEmpresa, u("WTelvoria"), *cifra, TestDb::server(), sibling.name(), TestDb::user());
    }
    TestDb::FreshDatabase sibling{u("telv")};
};

TEST_F(Outside, TheBusinessManagementTablesAreLookedUpOverTheCompanysLink)
{
    liga();
    txt->setText(u("123"));
    EXPECT_FALSE(PesquisaTabelas.Fornecedores_WTelvoria(txt, lbl, false, QString()));
    EXPECT_EQ(txt->text(), u("0000000123"));
    EXPECT_EQ(lbl->text(), u("Fornecedor Um"));

    const DadosPesquisa::Condicao compras{u(" and CompraVenda = ?"), {u("C")}};
    // Rate codes are two wide, so "5" becomes "05".
    txt->setText(u("5"));
    EXPECT_FALSE(PesquisaTabelas.TabIva_WTelvoria(txt, lbl, lbl2, false, QString(), compras));
    EXPECT_EQ(txt->text(), u("05"));
    EXPECT_EQ(lbl->text(), u("Normal"));
    // The second label takes the rate with the two decimals of its column.
    EXPECT_EQ(lbl2->text(), u("23.00"));
    txt->setText(u("6"));
    // Code 06 exists but is marked V, so the condition for C leaves it out and the rate shown
    // before is cleared.
    EXPECT_TRUE(PesquisaTabelas.TabIva_WTelvoria(txt, lbl, lbl2, false, QString(), compras));
    EXPECT_EQ(lbl2->text(), QString());

    const DadosPesquisa::Condicao fornecedor{u(" and Modulo = ?"), {u("FO")}};
    // Movement types are searched as typed: the stored code is "7", and a filled one would not
    // match it.
    txt->setText(u("7"));
    EXPECT_FALSE(PesquisaTabelas.TiposMovimento_WTelvoria(txt, lbl, false, QString(), fornecedor));
    EXPECT_EQ(lbl->text(), u("Factura"));
    txt->setText(u("8"));
    EXPECT_TRUE(PesquisaTabelas.TiposMovimento_WTelvoria(txt, lbl, false, QString(), fornecedor));
    // Two boxes for the two refused codes, 6 and 8; the lookups that succeeded added none.
    EXPECT_EQ(mostrados(), (QStringList{Dica, Dica}));
}

TEST_F(Outside, WithoutALinkOneErrorBoxAndNoSearch)
{
    // A parameter row that names no usable kind of authentication, so the link cannot be opened.
    sql(emp, u("INSERT INTO ParamGeral (WTelvoria_Autentica) VALUES ('XYZ')"));
    txt->setText(u("123"));
    lbl->setText(u("antes"));
    EXPECT_FALSE(PesquisaTabelas.Fornecedores_WTelvoria(txt, lbl, false, QString()));
    // Exactly one box: the failed link must not be followed by a second one saying that the code
    // does not exist.
    ASSERT_EQ(messages.entries.size(), 1) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Ocorreu um Falha!")));
    // Not filled to ten digits, since the lookup gives up before it touches the field.
    EXPECT_EQ(txt->text(), u("123"));
    EXPECT_EQ(lbl->text(), u("antes"));
}

TEST_F(Outside, CurrenciesComeFromTheConfigurationDatabaseAsTyped)
{
    DbConnection cfg = config.open();
    sql(cfg, u("INSERT INTO Cambios (Codigo, Abreviatura) VALUES ('E', 'EUR'), ('D', 'USD')"));
    // The stored code is a capital E, so the comparison ignores case.
    txt->setText(u("e"));
    EXPECT_FALSE(PesquisaTabelas.Cambios(txt, lbl, false, QString()));
    EXPECT_EQ(lbl->text(), u("EUR"));
    const Visto v = abre([&] { return PesquisaTabelas.Cambios(txt, lbl, true, QString()); });
    EXPECT_EQ(v.cabecalhos, (QStringList{u("Código"), u("Abreviatura")}));
    EXPECT_EQ(v.ordem, u(" Order By Cambios.Abreviatura"));
    // Ordered by abbreviation, EUR before USD; by code, D would come first.
    EXPECT_EQ(v.linhas, (QStringList{u("E"), u("D")}));
}

TEST_F(Outside, AnyTableOfTheCallersConnectionWhenItsCatalogueHasIt)
{
    DbConnection s = sibling.open();
    txt->setText(u("123"));
    // The number before the connection is the width to fill to: with 10, "123" is looked up as
    // "0000000123".
    EXPECT_FALSE(PesquisaTabelas.Diversos(txt, lbl, false, QString(), u("Fornece"), u("Codigo"), u("Descricao"), 10, s));
    EXPECT_EQ(lbl->text(), u("Fornecedor Um"));
    EXPECT_TRUE(s.isOpen()); // the caller's, left open
    // With a width of 0 nothing is filled, so the code has to be typed in full to be found.
    txt->setText(u("0000000123"));
    EXPECT_FALSE(PesquisaTabelas.Diversos(txt, lbl, false, QString(), u("Fornece"), u("Codigo"), u("Descricao"), 0, s));
    // A negative count searches nothing.
    txt->setText(u("x"));
    EXPECT_FALSE(PesquisaTabelas.Diversos(txt, lbl, false, QString(), u("Fornece"), u("Codigo"), u("Descricao"), -1, s));
    EXPECT_EQ(txt->text(), u("x"));
    EXPECT_TRUE(messages.entries.isEmpty());
    // Names the database does not hold never reach a query.
    for (const auto &[tabela, campo] : {std::pair{"Fornece; drop table Fornece", "Codigo"}, std::pair{"Outra", "Codigo"},
                                        std::pair{"Fornece", "Nome"}}) {
        // Cleared in each round so that one box is counted per name: a table name with a statement
        // tacked on, a table that does not exist, and a missing column of a real table.
        messages.clear();
        EXPECT_FALSE(PesquisaTabelas.Diversos(txt, lbl, false, QString(), u(tabela), u(campo), u("Descricao"), 0, s));
        ASSERT_EQ(messages.entries.size(), 1) << tabela;
        EXPECT_TRUE(messages.entries[0].text.startsWith(u("Ocorreu um Falha!")));
    }
    // The table is still there with its one row, so the statement tacked on to the name was not
    // run.
    EXPECT_EQ(TestDb::scalar(s, u("select count(*) from Fornece")), u("1"));
}

TEST_F(Methods, TheBrowseFilterReturnsItsConditionAndTheCloseBoxCancels)
{
    sql(emp, u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('00001', 'Volvo'), ('00002', 'O''Neil 50%'), ('00003', 'Fiat')"));
    cPesquisa filtro;
    filtro.setParentForm(&janela);
    // Kind 0 is text; 5 limits the input to five characters and true asks for zero fill. The
    // second field has neither a limit nor a fill.
    filtro.AppendColumns(u("Código"), u("Codigo"), 0, 5, true);
    filtro.AppendColumns(u("Descrição"), u("Descricao"), 0);
    ASSERT_EQ(filtro.campos().size(), 2u);

    Modal::quandoAbrir([](QDialog *dlg) {
        auto *d = static_cast<WPesqTabelas *>(dlg);
        EXPECT_EQ(d->windowTitle(), u("Pesquisa :"));
        // The fields are keyed by their position, so "1" below chooses the description.
        EXPECT_EQ(d->eselField->Lista(), u("0:Código;1:Descrição;"));
        EXPECT_EQ(d->txtPesq->maxLength(), 5);
        d->eselField->setChave(u("1"));
        // An apostrophe, lower case and a percent sign in one text: it has to find O'Neil 50%
        // without breaking the statement.
        d->txtPesq->setText(u("'neil 50%"));
        d->cmdProcurar->click();
    });
    // Starts as true, so the false checked below must have been written by the call.
    bool cancelado = true;
    DadosPesquisa::Condicao c = filtro.ShowPesquisa(cancelado);
    EXPECT_FALSE(cancelado);
    // Ends in a Where that is already complete, because the returned condition begins with " and".
    const QString base = u("Select * from TabMarcas Where NumRegisto > 0");
    Result<QSqlQuery> r = ListaDados::consulta(emp, base + c.sql, c.valores);
    ASSERT_TRUE(r) << r.error().text.toStdString();
    QSqlQuery q = std::move(r).value();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(u("Codigo")).toString(), u("00002"));
    EXPECT_FALSE(q.next());

    // The close box: a cancel; the dialog keeps what was typed for the next time.
    Modal::quandoAbrir([](QDialog *dlg) {
        auto *d = static_cast<WPesqTabelas *>(dlg);
        // The same filter object is opened again, and its dialog still has the field and text of
        // the last search.
        EXPECT_EQ(d->eselField->Chave(), u("1"));
        EXPECT_EQ(d->txtPesq->text(), u("'neil 50%"));
        d->close();
    });
    c = filtro.ShowPesquisa(cancelado);
    EXPECT_TRUE(cancelado);

    // "Igual a" on the zero-filled code field; Esc cancels as well.
    Modal::quandoAbrir([](QDialog *dlg) {
        auto *d = static_cast<WPesqTabelas *>(dlg);
        // The kept state makes this necessary: without it the search would still be on the
        // description.
        d->eselField->setChave(u("0"));
        d->optIgual->setChecked(true);
        d->txtPesq->setText(u(" 3 "));
        d->cmdProcurar->click();
    });
    c = filtro.ShowPesquisa(cancelado);
    EXPECT_FALSE(cancelado);
    // The blanks are trimmed and the code filled to five digits before it becomes the bound value.
    EXPECT_EQ(c.valores, QVariantList{u("00003")});
    // Runs a returned condition against the real table, so the cases below check which rows it
    // finds and not how its SQL is written. The fixed order makes the lists comparable.
    const auto codigos = [&](const DadosPesquisa::Condicao &cond) {
        QStringList achados;
        Result<QSqlQuery> lidos = ListaDados::consulta(emp, base + cond.sql + u(" Order By Codigo"), cond.valores);
        EXPECT_TRUE(lidos) << lidos.error().text.toStdString();
        // The check above does not stop the function, so it has to return here before a failed
        // result is taken apart.
        if (!lidos) return achados;
        QSqlQuery linhas = std::move(lidos).value();
        while (linhas.next()) achados << linhas.value(u("Codigo")).toString();
        return achados;
    };
    EXPECT_EQ(codigos(c), QStringList{u("00003")});
    // "Que Contenha" takes "%" and "_" as wildcards; "Igual a" compares the whole text, without
    // regard to case, and a wildcard there is only itself.
    const struct {
        // True picks "Que Contenha", false "Igual a". "o%i" finds O'Neil through its first and
        // fourth letters, whereas "Fia%" as an equal text finds nothing, since no description ends
        // in a percent sign.
        bool contem;
        const char *texto;
        QStringList achados;
    } casos[] = {
        {true, "v_lvo", {u("00001")}},
        {true, "o%i", {u("00002")}},
        {true, "50%", {u("00002")}},
        {false, "fiat", {u("00003")}},
        {false, "Fia%", {}},
        {false, "O'Neil 50%", {u("00002")}},
    };
    for (const auto &caso : casos) {
        Modal::quandoAbrir([&](QDialog *dlg) {
            auto *d = static_cast<WPesqTabelas *>(dlg);
            // Field and option are both set in each round, because the dialog remembers those of
            // the round before.
            d->eselField->setChave(u("1"));
            (caso.contem ? d->optContem : d->optIgual)->setChecked(true);
            d->txtPesq->setText(u(caso.texto));
            d->cmdProcurar->click();
        });
        c = filtro.ShowPesquisa(cancelado);
        EXPECT_EQ(codigos(c), caso.achados) << caso.texto;
    }
    // Esc on "&Cancelar", the one control without the keyboard convention's Tag, cancels.
    Modal::quandoAbrir([](QDialog *dlg) {
        QPushButton *b = static_cast<WPesqTabelas *>(dlg)->cmdCancelar;
        // The key goes to the button itself, so this tests Esc from there and not from the search
        // box.
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Escape);
    });
    (void)filtro.ShowPesquisa(cancelado);
    EXPECT_TRUE(cancelado);
}

TEST_F(Methods, TheBrowseWindowsButtonReloadsItsListWithTheCondition)
{
    sql(emp, u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('00001', 'Volvo'), ('00002', 'Polo'), ('00003', 'Fiat')"));
    ListView lvw(&janela);
    CListViewManager lista;
    lista.setListView(&lvw);
    lista.AppendColumns(u("Código"), 1000, 0, 0, 0, QString(), u("Codigo"));
    lista.setFirstSQL(u("Select * from TabMarcas"));
    lista.Load(emp, u("Select * from TabMarcas order by Codigo"), false);
    // Three rows before the search, to be compared with the two left after it.
    ASSERT_EQ(lvw.rowCount(), 3);
    cPesquisa filtro;
    filtro.AppendColumns(u("Código"), u("Codigo"), 0);
    filtro.AppendColumns(u("Descrição"), u("Descricao"), 0);
    Modal::quandoAbrir([](QDialog *dlg) {
        auto *d = static_cast<WPesqTabelas *>(dlg);
        d->eselField->setChave(u("1"));
        // Capitals that match "ol" inside both Volvo and Polo, but not Fiat.
        d->txtPesq->setText(u("OL"));
        d->cmdProcurar->click();
    });
    EXPECT_TRUE(filtro.Pesquisar(lista, u("frmTabMarcas")));
    QStringList codigos;
    for (int i = 0; i < lvw.rowCount(); ++i) codigos << lvw.rows()->text(i, 0);
    // Sorted here, because the check is about which rows remain and not about their order after
    // the reload.
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{u("00001"), u("00002")}));
    // Cancelled: the list stays as it was.
    Modal::quandoAbrir([](QDialog *dlg) { static_cast<WPesqTabelas *>(dlg)->cmdCancelar->click(); });
    EXPECT_FALSE(filtro.Pesquisar(lista, u("frmTabMarcas")));
    // Two and not three: a cancel leaves the last search in place and does not bring back the full
    // list.
    EXPECT_EQ(lvw.rowCount(), 2);
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(Methods, TheFilterShowsTheInputOfTheChosenKind)
{
    cPesquisa filtro;
    // The kinds are numbered as in the search engine's formats: 3 a date, 4 options, 1 a number.
    // Each needs another input, and the dialog shows the one that fits the chosen field.
    filtro.AppendColumns(u("Data"), u("Data"), 3);
    filtro.AppendColumns(u("Tipo"), u("TipoAfecta"), 4, 0, false, u("E+:Entrada;S-:Saída;"));
    filtro.AppendColumns(u("Valor"), u("Valor"), 1);
    Modal::quandoAbrir([](QDialog *dlg) {
        auto *d = static_cast<WPesqTabelas *>(dlg);
        // The first field is the chosen one when the dialog opens, so the date input is showing.
        EXPECT_TRUE(d->fraData->isVisible());
        // Searching for a part of the text does not apply to a date, so that choice is disabled.
        EXPECT_FALSE(d->optContem->isEnabled());
        d->eselField->setChave(u("1"));
        EXPECT_TRUE(d->fraEsel->isVisible());
        EXPECT_FALSE(d->fraData->isVisible());
        // A value is set here and the field then changed. It must leave no trace in the condition,
        // which is built from the field chosen last.
        d->eselPesq->setChave(u("S-"));
        d->eselField->setChave(u("2"));
        EXPECT_TRUE(d->fraValor->isVisible());
        EXPECT_EQ(d->evalPesqIni->property("Decimais").toInt(), 4);
        // Only the upper end is given, so the condition has one comparison, "<=", and no lower
        // bound.
        d->evalPesqFim->setValor(Money::fromInt(7));
        d->cmdProcurar->click();
    });
    bool cancelado = true;
    const DadosPesquisa::Condicao c = filtro.ShowPesquisa(cancelado);
    EXPECT_EQ(c.sql, u(" and Valor <= ?"));
    // Four decimals, as the input shows them: the 7 becomes "7.0000".
    EXPECT_EQ(c.valores, QVariantList{u("7.0000")});
}

TEST_F(Methods, TheFilterFieldsTakeTheOrganisationalUnitLookups)
{
    sql(emp, u("INSERT INTO TabEstabelecimentos (Codigo, Descricao) VALUES ('00001', 'Sede')"));
    // The form is handed its lookups from outside, so here they run against the test company.
    Form1 f(PesquisaTabelas.unidades());
    f.show();
    // Focus changes are delivered properly only in an active window, and the lookups below run
    // when a field loses the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtEstabelecimento->setFocus();
    QTest::keyClicks(f.txtEstabelecimento, u("1"));
    // Leaving the field is what starts the lookup: "1" is filled to "00001" and its label set.
    f.txtDepartamento->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.txtEstabelecimento->text(), u("00001"));
    EXPECT_EQ(f.lblEstabelecimento->text(), u("Sede"));
    f.txtEstabelecimento->setFocus();
    f.txtEstabelecimento->setText(u("9"));
    f.txtDepartamento->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(mostrados(), QStringList{Dica});
    // The refused code brings the focus back to its own field, although the user had already moved
    // on. The box is emptied by this too, so the next attempt to leave succeeds.
    EXPECT_EQ(f.focusWidget(), f.txtEstabelecimento);
    // An empty field is left freely.
    f.txtDepartamento->setFocus(Qt::TabFocusReason);
    f.txtSeccao->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.focusWidget(), f.txtSeccao);
    // An empty field without a default caption leaves its label empty, and no further box appears.
    EXPECT_EQ(f.lblDepartamento->text(), QString());
}

} // namespace

} // namespace FicheiroMethodsTest

