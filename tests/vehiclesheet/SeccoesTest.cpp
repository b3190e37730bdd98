// The record's sections of the sheet: the single-record blocks, the record lists and the general
// notes, read from the test server and drawn in both layouts.
#include "vehiclesheet/Apoio.h"

#include "core/Regional.h"

#include "vehiclesheet/Seccoes.h"
#include "support/Golden.h"
#include "support/Programa.h"

#include <cmath>

namespace FicheiroSeccoesTest {

namespace {

using namespace FichasViaturas;
using namespace FichasApoio;
using PrintTest::TextoMm;

// Adds two shortcuts for writing test data to the inherited fixture. The tests share one pattern:
// write the record, load it with le1 for one section, draw it with desenha on a fresh Pagina, then
// check the texts, the rules and the line returned.
class Seccoes_ : public Fichas_ {
protected:
    // Works for any table with Codigo and Descricao columns, as the table name is spliced into the
    // statement. A test leaves a code out of its master table when it wants a reference that finds
    // no description.
    void mestre(const QString &tabela, const QString &codigo, const QString &descricao)
    {
        empresa.exec({u("INSERT INTO %1 (Codigo, Descricao) VALUES ('%2', '%3')").arg(tabela, codigo, descricao)});
    }
    // The second argument is a raw SET list, so the caller does the quoting and can write NULL.
    // The vehicle must have been inserted before: an UPDATE that matches no row changes nothing
    // and raises no error.
    void actualiza(const QString &codigo, const QString &sets)
    {
        empresa.exec({u("UPDATE TabViaturas SET %1 WHERE Codigo = '%2'").arg(sets, codigo)});
    }
};

// Reads one column of the page: the texts whose left edge lies within 0.05 mm of x, in the order
// of the list given.
QStringList rotulos(const QList<TextoMm> &t, double x)
{
    QStringList r;
    for (const TextoMm &e : t)
        if (std::abs(e.esquerda - x) < 0.05) r << e.texto;
    return r;
}

TEST_F(Seccoes_, AcquisitionAndStateInBothLayoutsWithTheCountingUnitAndTheirFormats)
{
    viaturaSimples(u("A"));
    mestre(u("TabFornecedores"), u("F1"), u("Fornecedor Um"));
    mestre(u("TabEstadosConservacao"), u("E1"), u("Bom"));
    // The notes hold a real CR LF, which the two layouts treat differently. An empty TipoAbate
    // with Imobilizada = 1 is the case that prints "No Activo (Imobilizada)".
    actualiza(u("A"), u("DataAquisicao = '2023-05-04', ValorAquisicao = 15000, FornecedorAquisicao = 'F1', UnidadeContagem = 'Km', "
                        "TotalUnidades = 125000.5, ObservacaoAquisicao = 'Compra\r\nà vista', EstadoConservacao = 'E1', "
                        "TipoAbate = '', Imobilizada = 1, ObservacaoAbate = 'Nada'"));
    // The unit count has no thousands separator and takes its decimal mark from the settings, so
    // the expected text is built from the same setting instead of a fixed mark.
    const QString plano = u(":  125000") + MainMod::LeDefinicao(MainMod::DefDecimal) + u("5"); // the program's settings
    for (bool discriminada : {false, true}) {
        SCOPED_TRACE(discriminada);
        Viatura v = le1(u("A"), Opcao::Aquisicao);
        Viatura e = le1(u("A"), Opcao::Estado);
        EXPECT_EQ(v.unidadeContagem, u("Km"));
        Pagina a(discriminada, 1);
        // desenha takes the last line used and returns the one to go on from, so handing it to the
        // second call stacks the two blocks. From 40 the bar stands at 42 and the rows at 46, 50,
        // 54, 58 and 62.
        int linha = desenha(a, v, Opcao::Aquisicao, 40);
        linha = desenha(a, e, Opcao::Estado, linha);
        const QList<TextoMm> t = a.textos(0);
        const double m = margem(discriminada);
        EXPECT_NEAR(um(t, u("DADOS DE AQUISIÇÃO")).fundo, 42, 0.05);
        EXPECT_NEAR(um(t, u("Data de Aquisição")).fundo, 46, 0.05);
        EXPECT_NEAR(um(t, u("Data de Aquisição")).esquerda, m + 11, 0.05);
        EXPECT_NEAR(um(t, u(":  04-05-2023")).esquerda, m + 40, 0.05);
        EXPECT_EQ(conta(t, u(":  15,000.00")), 1);
        EXPECT_EQ(conta(t, u(":  Fornecedor Um")), 1);
        // The label is completed with the record's counting unit. This is the fourth row: 46 + 3 *
        // 4 = 58.
        EXPECT_NEAR(um(t, u("Total de Km")).fundo, 58, 0.05);
        EXPECT_EQ(conta(t, plano), 1);
        if (discriminada) {
            // The state block has no conservation row in this layout; the notes are paragraphs.
            EXPECT_EQ(conta(t, u("Estado Actual")), 0);
            // With no conservation row in between, the state comes directly under the bar, one 4
            // mm row down.
            EXPECT_NEAR(um(t, u("Encontra-se")).fundo, um(t, u("ESTADO ACTUAL")).fundo + 4, 0.05);
            EXPECT_GT(um(t, u("ESTADO ACTUAL")).fundo, 62 + 2); // the notes' paragraph keeps its line break
        } else {
            EXPECT_NEAR(um(t, u("Observação")).fundo, 62, 0.05);
            EXPECT_EQ(conta(t, u(":  Compra à vista")), 1); // one row, its line break a blank
            EXPECT_EQ(conta(t, u(":  E1 - Bom")), 1);
            // The acquisition block's last row is at 62 and it returns 66, so the state bar falls
            // at 68 and its first row at 72.
            EXPECT_NEAR(um(t, u("Estado Actual")).fundo, 72, 0.05);
        }
        EXPECT_EQ(conta(t, u(":  No Activo (Imobilizada)")), 1);
    }
    // 12345.5 with two decimals.
    actualiza(u("A"), u("ValorAquisicao = 12345.5, UnidadeContagem = 'Horas'"));
    // The record is loaded again because v is a new read after the update; the new unit must show
    // up in the label and the amount must be padded to two decimals.
    Viatura v = le1(u("A"), Opcao::Aquisicao);
    Pagina a(true, 0);
    desenha(a, v, Opcao::Aquisicao, 40);
    EXPECT_EQ(conta(a.textos(0), u(":  12,345.50")), 1);
    EXPECT_EQ(conta(a.textos(0), u("Total de Horas")), 1);
}

TEST_F(Seccoes_, EncontraSeByWriteOffKindAndImmobilisationANullKindPrintsNoRow)
{
    // Pairs a write-off kind with the immobilised flag. An empty kind means still in service and
    // prints a row, while Null and the unknown "X" print none, even when the vehicle is
    // immobilised.
    struct Caso {
        const char *tipo; // nullptr: Null
        int imobilizada;
        const char *valor; // nullptr: no row
    } casos[] = {
        {"", 0, ":  No Activo"}, {"", 1, ":  No Activo (Imobilizada)"}, {"L", 0, ":  Alienada"}, {"L", 1, ":  Alienada (Imobilizada)"},
        {"B", 0, ":  Abatida"},  {"B", 1, ":  Abatida (Imobilizada)"},  {"T", 0, ":  Transferida"},
        {"T", 1, ":  Transferida (Imobilizada)"}, {nullptr, 0, nullptr}, {nullptr, 1, nullptr}, {"X", 1, nullptr},
    };
    // Gives every case a vehicle of its own, E0 to E10, so no case sees what another wrote.
    int i = 0;
    for (const Caso &c : casos) {
        const QString codigo = u("E%1").arg(i++);
        viaturaSimples(codigo);
        // The kind is quoted here and not in the template, because NULL has to reach the server
        // bare: a quoted 'NULL' would be a four-letter text and not a missing value.
        actualiza(codigo, u("TipoAbate = %1, Imobilizada = %2")
                              .arg(c.tipo ? u("'") + QString::fromLatin1(c.tipo) + u("'") : u("NULL"))
                              .arg(c.imobilizada));
        for (bool discriminada : {false, true}) {
            Viatura v = le1(codigo, Opcao::Estado);
            Pagina a(discriminada, 1);
            const int fim = desenha(a, v, Opcao::Estado, 40);
            const QList<TextoMm> t = a.textos(0);
            EXPECT_EQ(conta(t, u("Encontra-se")), c.valor ? 1 : 0) << codigo.toStdString();
            if (c.valor) {
                EXPECT_EQ(conta(t, QString::fromUtf8(c.valor)), 1) << codigo.toStdString();
            }
            // Bar, then the rows: conservation (compact only), the state when known, the notes.
            const int linhas = (discriminada ? 0 : 1) + (c.valor ? 1 : 0) + 1;
            // The returned line proves that a missing state leaves no gap. Compact with a state: 3
            // rows, 42 + 4 + 12 = 58. Itemised without one: the notes row alone, 42 + 4 + 4 = 50.
            EXPECT_EQ(fim, 42 + 4 + 4 * linhas) << codigo.toStdString() << discriminada;
        }
    }
}

TEST_F(Seccoes_, RegistrationDocumentHas18RowsOr20WithAReservationAndStartsWhere20mmAreLeft)
{
    viaturaSimples(u("R0"));
    viaturaSimples(u("R1"));
    viaturaSimples(u("RN"));
    mestre(u("TabCores"), u("C1"), u("Azul"));
    // R0 has no reservation, R1 has one with its entity, and RN leaves the flag Null, which must
    // print as "Não" like 0. R1's colour code has no row in TabCores.
    actualiza(u("R0"), u("ReservaPropriedade = 0, Cor = 'C1', Tara = '1200 kg', DataMatricula = '2020-01-31'"));
    actualiza(u("R1"), u("ReservaPropriedade = 1, ReservaPropriedade_Entidade = 'Banco', Cor = 'GONE'"));
    actualiza(u("RN"), u("ReservaPropriedade = NULL"));
    // The expected row count drives two checks below: the height of the block, and whether the
    // entity row is present (20 rows) or not (18).
    struct Caso {
        const char *codigo;
        int rotulos;
        const char *reserva;
    } casos[] = {{"R0", 18, ":  Não"}, {"R1", 20, ":  Sim"}, {"RN", 18, ":  Não"}};
    for (bool discriminada : {false, true})
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.codigo) + (discriminada ? " itemised" : " compact"));
            Viatura v = le1(QString::fromLatin1(c.codigo), Opcao::Livrete);
            Pagina a(discriminada, 0);
            const int fim = desenha(a, v, Opcao::Livrete, 30);
            const QList<TextoMm> t = a.textos(0);
            EXPECT_EQ(fim, 32 + 4 + 4 * c.rotulos);
            EXPECT_EQ(conta(t, QString::fromUtf8(c.reserva)), 1);
            EXPECT_EQ(conta(t, u("Entidade da Reserva")), c.rotulos == 20 ? 1 : 0);
            // The closing rule under the last row.
            bool regra = false;
            // The last row stands at fim - 4, for instance 104 when 108 is returned. Both ends of
            // the line must be at that height, and the length over 100 mm keeps short strokes from
            // counting.
            for (const PrintTest::LinhaMm &r : PrintTest::linhas(a.doc().paginas[0]))
                regra = regra || (std::abs(r.y1 - (fim - 4)) < 0.05 && std::abs(r.y2 - (fim - 4)) < 0.05 && r.x2 - r.x1 > 100);
            EXPECT_TRUE(regra);
        }
    Viatura v = le1(u("R0"), Opcao::Livrete);
    Pagina a(false, 1);
    desenha(a, v, Opcao::Livrete, 30);
    EXPECT_EQ(conta(a.textos(0), u(":  Azul")), 1);
    EXPECT_EQ(conta(a.textos(0), u(":  1200 kg")), 1);
    EXPECT_EQ(conta(a.textos(0), u(":  31-01-2020")), 1);
    Viatura sem = le1(u("R1"), Opcao::Livrete);
    Pagina b(false, 1);
    desenha(b, sem, Opcao::Livrete, 30);
    // Cor is the fifth row, 36 + 4 * 4 = 52. A colour code without a description still keeps its
    // row, so the rows below don't move up.
    EXPECT_NEAR(um(b.textos(0), u("Cor")).fundo, 36 + 16, 0.05);
    EXPECT_EQ(rotulos(b.textos(0), PrintTest::ME + 40).filter(u("Azul")).size(), 0);

    // Previous line 200: the bar at 202 when 202 + 20 is not past the jump line, else a new page.
    for (int salto : {222, 221}) {
        Pagina p(false, 1);
        // The jump line is set before drawing because the block decides where to start from it:
        // 202 + 20 = 222 still fits at 222 and is past 221.
        p.prt.setJumpLine(salto);
        desenha(p, v, Opcao::Livrete, 200);
        if (salto == 222) EXPECT_NEAR(um(p.textos(0), u("CARACTERÍSTICAS DO LIVRETE")).fundo, 202, 0.05);
        else EXPECT_EQ(conta(p.textos(0), u("CARACTERÍSTICAS DO LIVRETE")), 0);
    }
}

// A block crossing the page: compact carries on under the page header with no bar and one
// closing rule; itemised repeats its bar "(Continuação)".
TEST_F(Seccoes_, ABlockCrossingThePageCarriesOnInEachLayoutsOwnWay)
{
    viaturaSimples(u("D"));
    mestre(u("TabEstabelecimentos"), u("ES"), u("Sede"));
    // The establishment is the one reference filled in; the other rows of the division must print
    // their labels all the same.
    actualiza(u("D"), u("Estabelecimento = 'ES'"));
    {
        Viatura v = le1(u("D"), Opcao::Divisao);
        Pagina a(false, 1);
        desenha(a, v, Opcao::Divisao, 170); // bar 172, rows 176 ... 192, then 196 past the jump line
        ASSERT_EQ(a.paginas(), 2);
        EXPECT_NEAR(um(a.textos(0), u("DIVISÃO")).fundo, 172, 0.05);
        EXPECT_EQ(conta(a.textos(1), u("DIVISÃO")), 0);
        EXPECT_EQ(conta(a.textos(0), u("Continua ...")), 0);
        EXPECT_NEAR(um(a.textos(1), u("Freguesia")).fundo, 20, 0.05);
        EXPECT_EQ(conta(a.textos(0), u(":  Sede")), 1);
        int n = 0;
        for (const char *r : {"Estabelecimento", "Departamento", "Secção", "Distrito", "Concelho", "Freguesia", "Centro de Custo", "Observação"})
            n += conta(a.textos(0), QString::fromUtf8(r)) + conta(a.textos(1), QString::fromUtf8(r));
        // Adding up both pages shows that the break neither drops a label nor prints one twice.
        EXPECT_EQ(n, 8);
        // One closing rule, under the last row on the second page.
        EXPECT_NEAR(um(a.textos(1), u("Observação")).fundo, 28, 0.05);
    }
    {
        Viatura v = le1(u("D"), Opcao::Divisao);
        Pagina a(true, 0);
        const int limite = a.f->limite();
        // The bar falls at limite - 28 and the rows start at limite - 24. At 4 mm a row the eighth
        // would be due at limite + 4, so the block has to break.
        desenha(a, v, Opcao::Divisao, limite - 30);
        ASSERT_EQ(a.paginas(), 2);
        EXPECT_EQ(conta(a.textos(1), u("DIVISÃO (Continuação)")), 1);
        // The section's key must be back to none once the block is done, even when a page break
        // fell inside it.
        EXPECT_EQ(a.f->chave, Chave::Nenhuma);
    }
}

TEST_F(Seccoes_, ListsInTheirPanelsOrderWithOrdinalsAndTheResponsibleMark)
{
    viaturaSimples(u("L"));
    mestre(u("TabResponsaveis"), u("R1"), u("Ana"));
    mestre(u("TabResponsaveis"), u("R2"), u("Bruno"));
    mestre(u("TabResponsaveis"), u("R3"), u("Carla"));
    mestre(u("TabCondutores"), u("C1"), u("Duarte"));
    mestre(u("TabCondutores"), u("C2"), u("Eva"));
    mestre(u("TabPecas"), u("P9"), u("Peça nove"));
    mestre(u("TabPecas"), u("P10"), u("Peça dez"));
    mestre(u("TabTiposServicos"), u("T2"), u("Urbano"));
    mestre(u("TabTiposServicos"), u("T1"), u("Longo curso"));
    // Inserted out of order on purpose. The Null position sorts first and 'x' sorts after the
    // digits; neither is a number, so both print as "0º". GONE has no master row, which leaves the
    // name empty.
    empresa.exec({u("INSERT INTO TabViaturasResponsaveis (Viatura, ResponsavelOrdem, Responsavel) VALUES "
                    "('L', '00003', 'R3'), ('L', '00001', 'R1'), ('L', '00002', 'R2'), ('L', NULL, 'GONE'), ('L', 'x', 'R1')")});
    // Just 'S' earns the "(Responsável)" mark; 'N' and Null both print the plain name.
    empresa.exec({u("INSERT INTO TabViaturasCondutores (Viatura, CondutorOrdem, Condutor, ConsideradoResponsavel) VALUES "
                    "('L', '00002', 'C2', 'N'), ('L', '00001', 'C1', 'S'), ('L', '00003', 'C2', NULL)")});
    // Parts are sorted by code as text, and 'P10' comes before 'P9' because '1' is less than '9'.
    // That is why "Peça dez" is expected first.
    empresa.exec({u("INSERT INTO TabViaturasPecas (Viatura, Peca) VALUES ('L', 'P9'), ('L', 'P10')")});
    // Service types keep the order of insertion, T2 before T1, and the unknown code NONE still
    // prints a row with an empty description.
    empresa.exec({u("INSERT INTO TabViaturasTiposServico (Viatura, TipoServico) VALUES ('L', 'T2'), ('L', 'T1'), ('L', 'NONE')")});
    // The third row has the same key 'L' under another Tabela, so it must be left out. The two
    // documents keep their insertion order, b.pdf before a.pdf.
    empresa.exec({u("INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro) VALUES ('VIATURA', 'L', 'b.pdf'), "
                    "('VIATURA', 'L', 'a.pdf'), ('REPARACOES', 'L', 'outro.pdf')")});
    struct Caso {
        Opcao opcao;
        QStringList esperado; // label | value, in print order
    } casos[] = {
        {Opcao::Responsaveis,
         {u("0º Responsável|:  "), u("1º Responsável|:  Ana"), u("2º Responsável|:  Bruno"), u("3º Responsável|:  Carla"),
          u("0º Responsável|:  Ana")}},
        {Opcao::Condutores,
         {u("1º Condutor|:  Duarte     (Responsável)"), u("2º Condutor|:  Eva"), u("3º Condutor|:  Eva")}},
        {Opcao::Pecas, {u("|-  Peça dez"), u("|-  Peça nove")}},
        {Opcao::TiposServico, {u("|-  Urbano"), u("|-  Longo curso"), u("|-  ")}},
        {Opcao::Documentos, {u("Nome do Ficheiro|:  b.pdf"), u("Nome do Ficheiro|:  a.pdf")}},
    };
    for (bool discriminada : {false, true})
        for (const Caso &c : casos) {
            SCOPED_TRACE(opcoes()[size_t(c.opcao)].legenda.toStdString() + (discriminada ? " itemised" : " compact"));
            Viatura v = le1(u("L"), c.opcao);
            Pagina a(discriminada, 1);
            const int fim = desenha(a, v, c.opcao, 40);
            // One 4 mm row per entry and nothing more: the five responsible persons give 42 + 4 +
            // 20 = 66.
            EXPECT_EQ(fim, 42 + 4 + 4 * int(c.esperado.size()));
            const QList<TextoMm> t = a.textos(0);
            const double m = margem(discriminada);
            QStringList lidos;
            // Puts each printed row together again from its position: the baseline is 46 + 4 * i,
            // the label starts at margin + 11 and the value at margin + 40. A row without a label,
            // as in parts and service types, gives an empty text before the bar, like "|-  Peça
            // dez".
            for (int i = 0; i < c.esperado.size(); ++i) {
                const int y = 46 + 4 * i;
                QString rotulo, valor;
                for (const TextoMm &x : t)
                    if (std::abs(x.fundo - y) < 0.05) {
                        if (std::abs(x.esquerda - (m + 11)) < 0.05) rotulo = x.texto;
                        if (std::abs(x.esquerda - (m + 40)) < 0.05) valor = x.texto;
                    }
                lidos << rotulo + u("|") + valor;
            }
            EXPECT_EQ(lidos, c.esperado);
        }
    // The rows equal the server's own read of the panel tables in their order (a Null position first).
    struct Tabela {
        // The SQL builds the printed text, prefix included, so the column it returns can be
        // compared directly with the one read from the page.
        Opcao opcao;
        const char *sql;
    } tabelas[] = {
        {Opcao::Responsaveis, "SELECT ':  ' || COALESCE(r.Descricao, '') FROM TabViaturasResponsaveis t LEFT JOIN TabResponsaveis r "
                              "ON r.Codigo = t.Responsavel WHERE t.Viatura = 'L' ORDER BY t.ResponsavelOrdem NULLS FIRST, t.NumRegisto"},
        {Opcao::Pecas, "SELECT '-  ' || COALESCE(r.Descricao, '') FROM TabViaturasPecas t LEFT JOIN TabPecas r ON r.Codigo = t.Peca "
                       "WHERE t.Viatura = 'L' ORDER BY t.Peca"},
        {Opcao::TiposServico, "SELECT '-  ' || COALESCE(r.Descricao, '') FROM TabViaturasTiposServico t LEFT JOIN TabTiposServicos r "
                              "ON r.Codigo = t.TipoServico WHERE t.Viatura = 'L' ORDER BY t.NumRegisto"},
    };
    for (const Tabela &t : tabelas) {
        Viatura v = le1(u("L"), t.opcao);
        Pagina a(false, 1);
        desenha(a, v, t.opcao, 40);
        // Comparing whole lists checks content, order and number of rows at once.
        EXPECT_EQ(rotulos(a.textos(0), PrintTest::ME + 40), empresa.column(QString::fromUtf8(t.sql)));
    }
}

TEST_F(Seccoes_, AnEmptyListPrintsNothingAndLeavesTheLine)
{
    viaturaSimples(u("N"));
    for (Opcao o : {Opcao::Documentos, Opcao::Responsaveis, Opcao::Condutores, Opcao::TiposServico, Opcao::Pecas})
        for (bool discriminada : {false, true}) {
            Viatura v = le1(u("N"), o);
            Pagina a(discriminada, 1);
            // Pagina may already hold elements of its own, so the count is taken before drawing
            // and must be the same after it.
            const size_t antes = a.doc().paginas[0].elementos.size();
            // Getting 40 back means that not even the 2 mm gap before a bar was used, so the next
            // section starts as if this one had not been asked for.
            EXPECT_EQ(desenha(a, v, o, 40), 40);
            EXPECT_EQ(a.doc().paginas[0].elementos.size(), antes);
            EXPECT_EQ(a.f->chave, Chave::Nenhuma);
        }
}

// Compact: the row due past the jump line - 5 closes the box, "Continua ..." and the bar again
// with "Continuação"; itemised: the documents ask 20 mm before each row after the first, and the
// last row never leaves a bare bar on a new page.
TEST_F(Seccoes_, ListsCrossThePageUnderTheirBarAgain)
{
    viaturaSimples(u("L"));
    mestre(u("TabResponsaveis"), u("R1"), u("Ana"));
    // Six positions, 00001 to 00006, are enough to fill the space above the jump line and leave
    // rows for the second page.
    for (int i = 1; i <= 6; ++i)
        empresa.exec({u("INSERT INTO TabViaturasResponsaveis (Viatura, ResponsavelOrdem, Responsavel) VALUES ('L', '0000%1', 'R1')").arg(i)});
    {
        // Jump line 190: rows at 173 ... 185 stand; the one due at 189 (> 185) moves.
        Viatura v = le1(u("L"), Opcao::Responsaveis);
        Pagina a(false, 1);
        a.prt.setJumpLine(190);
        // Four rows fit, at 173, 177, 181 and 185. "Continua ..." takes the place of the fifth,
        // and the new page has the bar at 20 and that fifth row at 24.
        desenha(a, v, Opcao::Responsaveis, 167); // bar 169, rows from 173
        ASSERT_EQ(a.paginas(), 2);
        EXPECT_NEAR(um(a.textos(0), u("Continua ...")).fundo, 189, 0.05);
        EXPECT_NEAR(um(a.textos(0), u("4º Responsável")).fundo, 185, 0.05);
        EXPECT_NEAR(um(a.textos(1), u("Continuação")).fundo, 20, 0.05);
        EXPECT_NEAR(um(a.textos(1), u("RESPONSÁVEIS")).fundo, 20, 0.05);
        EXPECT_NEAR(um(a.textos(1), u("5º Responsável")).fundo, 24, 0.05);
    }
    // Start line and the line where "Continua ..." is expected. From 168 the bar is at 170 and the
    // rows at 174, 178 and 182; 186 is just past 185, so three rows stay instead of four.
    for (const auto &[inicio, quebra] : {std::pair{167, 189}, std::pair{168, 186}}) {
        // The row due at 186 moves too: the box closed at 182, "Continua ..." at 186.
        Viatura v = le1(u("L"), Opcao::Responsaveis);
        Pagina a(false, 1);
        a.prt.setJumpLine(190);
        desenha(a, v, Opcao::Responsaveis, inicio);
        ASSERT_EQ(a.paginas(), 2);
        EXPECT_NEAR(um(a.textos(0), u("Continua ...")).fundo, quebra, 0.05);
        bool fecho = false;
        // Looks for the rule that closes the box at the foot of the last row, 4 mm above "Continua
        // ...": 185 for the first pair and 182 for the second. The length over 200 mm picks the
        // rule that spans the box.
        for (const PrintTest::LinhaMm &r : PrintTest::linhas(a.doc().paginas[0]))
            fecho = fecho || (std::abs(r.y1 - (quebra - 4)) < 0.05 && std::abs(r.y2 - (quebra - 4)) < 0.05 && r.x2 - r.x1 > 200);
        EXPECT_TRUE(fecho) << inicio;
    }
    for (int i = 1; i <= 4; ++i)
        empresa.exec({u("INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro) VALUES ('VIATURA', 'L', 'doc%1.pdf')").arg(i)});
    {
        Viatura v = le1(u("L"), Opcao::Documentos);
        Pagina a(true, 0);
        // The start is given relative to the page's own limit, so the trace below holds whatever
        // that limit is.
        const int limite = a.f->limite();
        // Bar at limite - 30, doc1 at -26, doc2 asks 20 at -22 and stays, doc3 asks 20 at -18 and breaks.
        desenha(a, v, Opcao::Documentos, limite - 32);
        ASSERT_EQ(a.paginas(), 2);
        EXPECT_EQ(conta(a.textos(0), u(":  doc2.pdf")), 1);
        EXPECT_EQ(conta(a.textos(1), u("DOCUMENTOS / FICHEIROS (Continuação)")), 1);
        EXPECT_EQ(conta(a.textos(1), u(":  doc3.pdf")), 1);
        EXPECT_EQ(a.f->chave, Chave::Nenhuma);
    }
    {
        // The last document's row 18 mm above the limit: no page is opened for the room after it.
        empresa.exec({u("DELETE FROM HistoricoDocumentos WHERE NomeFicheiro <> 'doc1.pdf'")});
        Viatura v = le1(u("L"), Opcao::Documentos);
        Pagina a(true, 0);
        // The bar falls at limite - 22 and the single row at limite - 18. A request for 20 mm at
        // that point would open a second page, so one page shows that the last row makes none.
        desenha(a, v, Opcao::Documentos, a.f->limite() - 24);
        EXPECT_EQ(a.paginas(), 1);
        EXPECT_NEAR(um(a.textos(0), u(":  doc1.pdf")).fundo, a.f->limite() - 18, 0.05);
    }
}

TEST_F(Seccoes_, LocationsAlwaysPrintAndTheCompactNotesStartWhere15mmAreLeft)
{
    viaturaSimples(u("O"));
    // One of the three locations is filled in. The notes contain an empty paragraph in the middle
    // and a line end at the close, both used further down.
    actualiza(u("O"), u("LocalizacaoEstacionamento = 'Garagem', Observacao = 'Um\r\n\r\nDois\r\n'"));
    Viatura loc = le1(u("O"), Opcao::Localizacoes);
    {
        Pagina a(false, 1);
        // Three rows of 4 mm come after the bar whether filled or not: 42 + 4 + 12 = 58. The empty
        // ones print the bare ":  ", unlike an empty list, which prints nothing.
        EXPECT_EQ(desenha(a, loc, Opcao::Localizacoes, 40), 42 + 4 + 12);
        EXPECT_EQ(rotulos(a.textos(0), PrintTest::ME + 40), (QStringList{u(":  Garagem"), u(":  "), u(":  ")}));
    }
    Viatura v = le1(u("O"), Opcao::ObservacoesGerais);
    // The notes bar would stand at 202 and needs 15 mm: 217 is just enough, and at 216 the block
    // moves to the next page.
    for (int salto : {217, 216}) {
        Pagina a(false, 1);
        a.prt.setJumpLine(salto);
        desenha(a, v, Opcao::ObservacoesGerais, 200);
        if (salto == 217) EXPECT_NEAR(um(a.textos(0), u("OBSERVAÇÕES GERAIS")).fundo, 202, 0.05);
        else EXPECT_EQ(conta(a.textos(0), u("OBSERVAÇÕES GERAIS")), 0);
    }
    // Two CR LF pairs in a row and a trailing pair: the empty paragraphs print nothing.
    for (bool discriminada : {false, true}) {
        Pagina a(discriminada, 1);
        const int fim = desenha(a, v, Opcao::ObservacoesGerais, 40);
        const QList<TextoMm> t = a.textos(0);
        if (discriminada) {
            // The paragraph's first line on the row under the bar, never above it.
            EXPECT_NEAR(um(t, u("Um")).esquerda, 5 + 11, 0.05);
            EXPECT_NEAR(um(t, u("Um")).fundo, 46, 0.3);
            EXPECT_GT(um(t, u("Dois")).fundo, 46 + 4);
            EXPECT_GT(fim, 46 + 4 + 4);
        } else {
            EXPECT_NEAR(um(t, u("Um")).fundo, 46, 0.05);
            EXPECT_NEAR(um(t, u("Um")).esquerda, PrintTest::ME + 40, 0.05);
            // "Dois" comes directly under "Um", at 46 + 4, so the empty paragraph between them
            // takes no row. The trailing line end adds none either, and the block returns 54.
            EXPECT_NEAR(um(t, u("Dois")).fundo, 50, 0.05);
            EXPECT_EQ(fim, 54);
        }
    }
    // Empty notes: the bar and the closing rule along its foot.
    actualiza(u("O"), u("Observacao = NULL"));
    // Loaded again after the update, since v still holds the old notes.
    Viatura vazia = le1(u("O"), Opcao::ObservacoesGerais);
    for (bool discriminada : {false, true}) {
        Pagina a(discriminada, 1);
        desenha(a, vazia, Opcao::ObservacoesGerais, 40);
        EXPECT_EQ(conta(a.textos(0), u("OBSERVAÇÕES GERAIS")), 1);
    }
}

// Compact notes over the jump line: every wrapped line a row with its side rules, the page closed
// with "Continua ..." and continued under the page header and the plain bar.
TEST_F(Seccoes_, CompactNotesCrossingTheJumpLineKeepHeaderFooterAndSideRules)
{
    viaturaSimples(u("O"));
    // This page is never drawn on; it lends its printer for measuring text when the long notes are
    // built.
    Pagina medida(false, 1);
    // The width runs from the value column at 40 to the right side rule at 279, which is 239 mm.
    const QString longo = linhas(medida.prt, 279 - 40, 12);
    // Both %1 markers are replaced by the one argument, so the notes become two equal paragraphs
    // with a CR LF between them, long enough to pass the jump line from a start at 150.
    actualiza(u("O"), u("Observacao = '%1\r\n%1'").arg(longo));
    Viatura v = le1(u("O"), Opcao::ObservacoesGerais);
    Pagina a(false, 1);
    const int fim = desenha(a, v, Opcao::ObservacoesGerais, 150);
    ASSERT_GE(a.paginas(), 2);
    EXPECT_EQ(conta(a.textos(0), u("Continua ...")), 1);
    EXPECT_EQ(conta(a.textos(1), u("OBSERVAÇÕES GERAIS")), 1);
    // The notes repeat their plain bar, whereas the compact lists add "Continuação" to theirs.
    EXPECT_EQ(conta(a.textos(1), u("Continuação")), 0);
    for (int p = 0; p < a.paginas(); ++p) {
        // Every text line of the notes has its two side rules, and none stands past the jump line - 5.
        int n = 0;
        for (const TextoMm &t : a.textos(p)) {
            // Keeps just the lines of the notes: those in the value column that begin with the
            // filler word. Header, bar and footer texts are skipped.
            if (std::abs(t.esquerda - (PrintTest::ME + 40)) > 0.05 || !t.texto.startsWith(u("texto"))) continue;
            ++n;
            EXPECT_LE(t.fundo, a.f->salto() - 5 + 0.05);
            int lados = 0;
            // A side rule is a vertical stroke as tall as its row, from 4 mm above the text's
            // bottom down to it. One belongs at 10 mm and one at 279 mm from the margin, so the
            // count must be 2.
            for (const PrintTest::LinhaMm &r : PrintTest::linhas(a.doc().paginas[size_t(p)]))
                if (std::abs(r.x1 - r.x2) < 0.05 && std::abs(r.y1 - (t.fundo - 4)) < 0.05 && std::abs(r.y2 - t.fundo) < 0.05)
                    lados += std::abs(r.x1 - (PrintTest::ME + 10)) < 0.05 || std::abs(r.x1 - (PrintTest::ME + 279)) < 0.05;
            EXPECT_EQ(lados, 2) << p << " " << t.fundo;
        }
        // Without this, a page holding no line of the notes would pass the loop above with nothing
        // checked.
        EXPECT_GT(n, 0) << p;
    }
    EXPECT_GT(fim, 20);
    // The old page has its footer, the new one its header.
    EXPECT_EQ(conta(a.textos(0), u("Processado por Computador -  / WMarvolen")), 1);
    EXPECT_EQ(conta(a.textos(1), u("Empresa de teste")), 1);
}

// Itemised paragraphs that reach the page's end flow on under the section's "(Continuação)" bar.
TEST_F(Seccoes_, ItemisedNotesFlowOnUnderTheirBar)
{
    viaturaSimples(u("O"));
    Pagina medida(true, 0);
    // The right edge comes from the sheet itself here, less the 40 mm of the value column, and 30
    // lines are asked for.
    const QString longo = linhas(medida.prt, medida.f->direita - 40, 30);
    // The same text goes into the general notes and the acquisition notes, so one record serves
    // both cases below.
    actualiza(u("O"), u("Observacao = '%1', ObservacaoAquisicao = '%1'").arg(longo));
    struct Caso {
        Opcao opcao;
        const char *bar;
    } casos[] = {{Opcao::ObservacoesGerais, "OBSERVAÇÕES GERAIS (Continuação)"}, {Opcao::Aquisicao, "DADOS DE AQUISIÇÃO (Continuação)"}};
    for (const Caso &c : casos) {
        Viatura v = le1(u("O"), c.opcao);
        Pagina a(true, 0);
        // The bar falls at limite - 58, leaving room for far fewer than 30 lines, so the paragraph
        // has to flow onto a second page.
        const int fim = desenha(a, v, c.opcao, a.f->limite() - 60);
        ASSERT_EQ(a.paginas(), 2) << c.bar;
        const TextoMm barra = um(a.textos(1), QString::fromUtf8(c.bar));
        // Starts far below any page and drops to the highest line of the notes on the second page.
        // That line must lie under the repeated bar and not run into it.
        double primeira = 1e9;
        for (const TextoMm &t : a.textos(1))
            if (t.texto.startsWith(u("texto"))) primeira = std::min(primeira, t.fundo);
        EXPECT_GT(primeira, barra.fundo) << c.bar;
        EXPECT_GT(fim, barra.fundo) << c.bar;
        EXPECT_EQ(a.f->chave, Chave::Nenhuma);
    }
}

// The whole sheet of the record's sections over the fixture, in each arrangement.
TEST_F(Seccoes_, GoldenOutputOfTheRecordsSections)
{
    // Unlike the tests above, which write a vehicle of their own, this one draws the fixture's
    // shared records, so they have to be in place before the sheet is produced.
    FichasFixture::preenche(empresa);
    dourados({Opcao::Aquisicao, Opcao::Documentos, Opcao::Estado, Opcao::Livrete, Opcao::Divisao, Opcao::Responsaveis, Opcao::Condutores,
              Opcao::TiposServico, Opcao::Pecas, Opcao::Localizacoes, Opcao::ObservacoesGerais},
             "registo");
}

} // namespace

} // namespace FicheiroSeccoesTest
