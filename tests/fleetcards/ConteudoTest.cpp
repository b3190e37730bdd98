// The content of an imported card file: the checks and their notes, colours, the sorting into
// fuel and repair lines with the fleet unit price and the driver; the window's three lists and a
// read that fails; the files window with its situations and the delete of a file.
#include "Frota.h"

#include "support/Shots.h"

#include "common/EDiv.h"
#include "common/controls/SelOpta.h"
#include "common/lists/CListViewManager.h"
#include "fleetcards/DadosFicheirosFrota.h"
#include "fleetcards/windows/frmFicheirosFrota.h"
#include "fleetcards/windows/frmFicheirosFrotaMANUT.h"
#include "ui/ListView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>


namespace FicheiroConteudoTest {

using namespace FicheirosFrota;

namespace {

// Gives the tests of the content one way to load a file without a window, with the decimals in
// force in MainMod, which decide how prices and totals are rounded.
class Conteudo_ : public Frota {
protected:
    Conteudo carregaComo(qint64 indice)
    {
        DbConnection cn = ligacao();
        Result<Conteudo> c = carrega(cn, indice, MainMod::CasasDec, MainMod::CasasDecPrecos);
        // The error text is read only when the load failed. The test then goes on with an empty
        // Conteudo, so a caller should check the list sizes before it indexes them.
        EXPECT_TRUE(c) << (c ? "" : c.error().text.toStdString());
        return c ? *c : Conteudo{};
    }
};

// A template because the two work lists hold different line types; both have numRegisto. The order
// is kept, so a comparison checks the sorting as well as the membership.
template <typename L>
QList<qint64> numeros(const QList<L> &l)
{
    QList<qint64> r;
    for (const auto &x : l) r << x.numRegisto;
    return r;
}

// Reads the rows in the order the list shows them, so an expected list also checks the sort.
QStringList celulas(const ListView *l, int coluna)
{
    QStringList r;
    for (int i = 0; i < l->rowCount(); ++i) r << l->rows()->text(i, coluna);
    return r;
}

} // namespace

// One file holds a line for each case, and n[i], c.linhas[i] and esperado[i] speak of the same
// line. A new case must therefore be added at the same place in the import and in esperado, and
// the sizes raised with it.
TEST_F(Conteudo_, EachLineIsCheckedNotedColouredAndSortedIntoItsList)
{
    const qint64 f = importa({linha("AA-00-BB"), linha("cc-11-dd", "00002"), linha("ZZ-99-ZZ"), linha(""),
                              linha("AA-00-BB", "99999", "0"), linha("AA-00-BB"), linha("aa-00-bb"), linha("AA-00-BB"),
                              linha("AA-00-BB"), linha("AA-00-BB"), linha("ZZ-99-ZZ"), linha(" AA-00-BB", "00003"),
                              linha("AA-00-BB", "")});
    const QList<qint64> n = linhas(f);
    ASSERT_EQ(n.size(), 13);
    // The stored rows are changed after the import, so these cases test what the load makes of
    // them and not what the import accepts.
    empresa.exec({u("UPDATE MovFileLinhas SET Cartao = '' WHERE NumRegisto = %1").arg(n[5]),
                  // A card of blanks looks up no driver, even one whose identifier matches.
                  u("UPDATE MovFileLinhas SET Cartao = '   ', Condutor = 'MARIA' WHERE NumRegisto = %1").arg(n[6]),
                  // No driver holds the card: found by the identifier, trimmed and in other case.
                  u("UPDATE MovFileLinhas SET Cartao = '999', Condutor = ' Maria ' WHERE NumRegisto = %1").arg(n[7]),
                  u("UPDATE MovFileLinhas SET Integrado = 'S' WHERE NumRegisto = %1").arg(n[8]),
                  u("UPDATE MovFileLinhas SET Integrado = 'S', RegistoMexido = 'S' WHERE NumRegisto = %1").arg(n[9]),
                  u("UPDATE MovFileLinhas SET Integrado = 'S', RegistoMexido = 'S' WHERE NumRegisto = %1").arg(n[10]),
                  u("UPDATE MovFileLinhas SET Data = '' WHERE NumRegisto = %1").arg(n[12])});

    // Loaded once, after the edits; the notes, colours and lists below come from this one read.
    const Conteudo c = carregaComo(f);
    ASSERT_EQ(c.linhas.size(), 13);
    const QString I = u("Inconsistência de Informação:   ");
    struct Caso {
        QString nota;
        std::optional<qint32> cor;
    };
    const Caso esperado[] = {
        {u(""), std::nullopt},
        {u(""), std::nullopt},
        {I + u("Matrícula Inexistente "), Vermelho},
        {I + u("Matrícula Inexistente /  Sem Matrícula "), Vermelho},
        {I + u("Consumível Inexistente / Sem Nº de Kilómetros "), Vermelho},
        {I + u("Sem Nº de Cartão "), Vermelho},
        {u(""), std::nullopt},
        {u(""), std::nullopt},
        {u(""), std::nullopt},
        {TextoAlterado, Azul},
        {I + u("Matrícula Inexistente "), Vermelho},
        {u(""), std::nullopt},
        {I + u("Consumível Inexistente / Sem Data / Sem Cód. do Produto "), Vermelho},
    };
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(c.linhas[i].nota, esperado[i].nota) << i;
        EXPECT_EQ(c.linhas[i].cor, esperado[i].cor) << i;
    }
    // Integrated lines and lines with a note stay out of both work lists.
    EXPECT_EQ(numeros(c.abastecimentos), (QList<qint64>{n[0], n[6], n[7]}));
    // The plates "cc-11-dd" and " AA-00-BB" were accepted, so the plate is matched without regard
    // to case or outer blanks. The product decides the list: 00002 and 00003 are repair lines.
    EXPECT_EQ(numeros(c.reparacoes), (QList<qint64>{n[1], n[11]}));
    // The plate as stored, its blanks kept; the supplier of the file type; the drivers.
    EXPECT_EQ(c.abastecimentos[0].matricula, u("AA-00-BB        "));
    EXPECT_EQ(c.abastecimentos[0].fornecedor + u'|' + c.abastecimentos[0].fornecedorDescricao, u("F0|Repsol"));
    EXPECT_EQ(c.abastecimentos[0].combustivel + u'|' + c.abastecimentos[0].combustivelDescricao, u("G|Gasóleo"));
    // The card of the first line finds its driver. The next two entries are n[6], where the blank
    // card leaves the driver empty despite the identifier MARIA, and n[7], where ' Maria ' finds
    // C2.
    EXPECT_EQ(c.abastecimentos[0].condutor + u'|' + c.abastecimentos[0].condutorDescricao, u("C1|Rui"));
    EXPECT_EQ(c.abastecimentos[1].condutor, u(""));
    EXPECT_EQ(c.abastecimentos[2].condutor + u'|' + c.abastecimentos[2].condutorDescricao, u("C2|Maria"));
    EXPECT_EQ(c.abastecimentos[0].observacao, u("0042 ESTAÇÃO DE SERVIÇO"));
    // The type goes with the part found for the product code: S for LAV, P for OLEO.
    EXPECT_EQ(c.reparacoes[0].peca + u'|' + c.reparacoes[0].pecaDescricao + u'|' + c.reparacoes[0].pecaTipo, u("LAV|Lavagem|S"));
    EXPECT_EQ(c.reparacoes[1].peca + u'|' + c.reparacoes[1].pecaTipo, u("OLEO|P"));
}

// The supplier's three flags choose the parts of the unit price: the price itself, the discount
// taken off, the VAT added. Discount and VAT are amounts for the whole line, so they are divided
// by the quantity first.
TEST_F(Conteudo_, TheSuppliersFlagsPriceTheLine)
{
    const qint64 f = importa({linha("AA-00-BB")});
    // Quantity 40, price 1.5, discount 2, VAT 13.8. With "111" the unit price is 1.5 - 2/40 +
    // 13.8/40 = 1.5 - 0.05 + 0.345 = 1.795, and 40 of them make 71.80.
    valores(linhas(f)[0], "40", "1.5", "2", "13.8");
    struct Caso {
        const char *flags, *preco, *total;
    };
    // Empty flags price the line at zero, yet it stays in the list. The discount alone gives a
    // negative price, -2/40 = -0.05, which is not clamped to zero.
    for (const Caso &k : {Caso{"111", "1.7950", "71.8000"}, Caso{"100", "1.5000", "60.0000"}, Caso{"", "0.0000", "0.0000"},
                          Caso{"010", "-0.0500", "-2.0000"}}) {
        empresa.exec({u("UPDATE TabFornecedores SET PrecoFrota = '%1' WHERE Codigo = 'F0'").arg(QString::fromLatin1(k.flags))});
        // Loaded anew for each setting, because the prices are worked out during the load.
        const Conteudo c = carregaComo(f);
        ASSERT_EQ(c.abastecimentos.size(), 1) << k.flags;
        EXPECT_EQ(c.abastecimentos[0].preco.toString(), QString::fromLatin1(k.preco)) << k.flags;
        EXPECT_EQ(c.abastecimentos[0].total.toString(), QString::fromLatin1(k.total)) << k.flags;
        EXPECT_EQ(c.abastecimentos[0].quantidade.toString(), u("40.0000"));
    }
    // Shown as the list shows them: the price to the price decimals, the total from the
    // unrounded price to the amount decimals, halves up.
    valores(linhas(f)[0], "40", "1.4567", "0", "0");
    empresa.exec({u("UPDATE TabFornecedores SET PrecoFrota = '100' WHERE Codigo = 'F0'")});
    const Conteudo c = carregaComo(f);
    EXPECT_EQ(c.abastecimentos[0].preco.toString(), u("1.4570"));
    // 1.4567 x 40 = 58.268, which rounds to 58.27. Taken from the rounded price it would be 1.457
    // x 40 = 58.28, so this value tells the two ways apart.
    EXPECT_EQ(c.abastecimentos[0].total.toString(), u("58.2700"));
}

// Compares the load with a plain query on the same rows, field by field. The third line is left as
// imported, to show that the odd values of its neighbours do not spill over into it.
TEST_F(Conteudo_, EachLineHoldsTheStoredValuesNullsAsEmptyTextsAndZeros)
{
    const qint64 f = importa({linha("AA-00-BB"), linha("CC-11-DD"), linha("AA-00-BB", "00002")});
    const QList<qint64> n = linhas(f);
    ASSERT_EQ(n.size(), 3);
    // The values are chosen to break a careless reading: quotes, a backslash and accents in a
    // text, an amount of 19 digits, more than a double can hold, and 9007199254740993, which is
    // 2^53 + 1 and the first whole number a double cannot represent.
    empresa.exec({u("UPDATE MovFileLinhas SET Cartao = NULL, Condutor = '', Hora = NULL, DescricaoProduto = 'Óleo \"5W30\" \\ ç', "
                    "NomePosto = NULL, Kilometros = NULL, Tipo = NULL, Quantidade = -1.25, Preco = NULL, Desconto = 0, "
                    "ValorIva = 123456789012345.6789, Integrado = NULL, RegistoMexido = '' WHERE NumRegisto = %1").arg(n[0]),
                  u("UPDATE MovFileLinhas SET Matricula = ' CC-11-DD  ', Data = '', CodigoProduto = NULL, Total = 0.0001, "
                    "Kilometros = 9007199254740993 WHERE NumRegisto = %1").arg(n[1])});
    const Conteudo c = carregaComo(f);
    ASSERT_EQ(c.linhas.size(), 3);

    // The same columns through Qt's driver, a Null as "" and as 0.
    QSqlQuery q = empresa.cn().query();
    // The numbers are cast to text so that the driver does not pass them through a double. The
    // column order matters below: 0 is the key, 1 to 12 are the texts, 13 to 17 the amounts. ORDER
    // BY gives the order of c.linhas.
    ASSERT_TRUE(q.exec(u("SELECT NumRegisto, Matricula, Data, Hora, CodigoProduto, DescricaoProduto, Cartao, Condutor, Kilometros::text, "
                         "Integrado, Tipo::text, CodigoPosto, NomePosto, Quantidade::text, Preco::text, Desconto::text, "
                         "ValorIva::text, Total::text FROM MovFileLinhas WHERE Indice = %1 ORDER BY NumRegisto").arg(f)));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(q.next());
        const LinhaOriginal &l = c.linhas[i];
        EXPECT_EQ(l.numRegisto, q.value(0).toLongLong());
        // Same order as columns 1 to 12 of the query; a field added to one must be added to the
        // other, and the loop bound raised.
        const QString *textos[] = {&l.matricula, &l.data, &l.hora, &l.codigoProduto, &l.descricaoProduto, &l.cartao, &l.condutor,
                                   &l.kilometros, &l.integrado, &l.tipo, &l.codigoPosto, &l.nomePosto};
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(*textos[k], q.value(1 + k).isNull() ? u("") : q.value(1 + k).toString()) << i << "," << k;
            EXPECT_FALSE(textos[k]->isNull()) << i << "," << k; // "" is bound as a text, not as Null
        }
        // Same order as columns 13 to 17 of the query.
        const Money montantes[] = {l.quantidade, l.preco, l.desconto, l.valorIva, l.total};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(montantes[k], q.value(13 + k).isNull() ? Money() : *Money::parse(q.value(13 + k).toString())) << i << "," << k;
    }
    // Written out as literals too, so a value that both ways of reading spoiled alike would still
    // be noticed.
    EXPECT_EQ(c.linhas[0].descricaoProduto, u("Óleo \"5W30\" \\ ç"));
    EXPECT_EQ(c.linhas[0].valorIva.toString(), u("123456789012345.6789"));
    EXPECT_EQ(c.linhas[1].matricula, u(" CC-11-DD  "));
    EXPECT_EQ(c.linhas[1].kilometros, u("9007199254740993"));
    EXPECT_EQ(c.linhas[1].total.toString(), u("0.0001"));
    // The Null card and the empty edited mark read as before: a note, and no blue.
    EXPECT_TRUE(c.linhas[0].nota.contains(u("Sem Nº de Cartão"))) << c.linhas[0].nota.toStdString();
    // The first two lines have faults, such as the missing card and the empty date, so the third
    // is the one line that reaches a work list.
    EXPECT_EQ(c.linhas[2].nota, u(""));
    EXPECT_EQ(c.reparacoes.size(), 1);
    EXPECT_EQ(c.reparacoes[0].numRegisto, n[2]);
}

// Follows a file from the import to the cells of the window. The four lines spread over the lists:
// the unknown plate stays in the original list, in red, two lines go to fuel and the one with
// product 00002 to repairs.
TEST_F(Conteudo_, TheWindowShowsTheThreeListsColouredAndByPlate)
{
    const qint64 f = importa({linha("cc-11-dd"), linha("ZZ-99-ZZ"), linha("AA-00-BB"), linha("AA-00-BB", "00002")});
    // Same values as in the price test, so the total expected below is the 71.80 worked out there.
    for (qint64 n : linhas(f)) valores(n, "40", "1.5", "2", "13.8");
    frmFicheirosFrotaMANUT w;
    // Choosing the file also loads it; no separate call fills the lists.
    w.defineFicheiro(f);
    w.show();
    EXPECT_EQ(w.windowTitle(), u("Conteúdo do Ficheiro"));
    EXPECT_EQ(w.tabPaginas->tabText(0) + u'|' + w.tabPaginas->tabText(1) + u'|' + w.tabPaginas->tabText(2),
              u("Conteúdo Original ( &1 )|Abastecimentos ( &2 )|Reparações ( &3 )"));
    ASSERT_EQ(w.lvwTabela->rowCount(), 4);
    // The original list keeps the order of the file, where cc-11-dd comes first. The fuel list
    // below puts AA-00-BB before it, which shows its sort.
    EXPECT_EQ(celulas(w.lvwTabela, 1), (QStringList{u("cc-11-dd"), u("ZZ-99-ZZ"), u("AA-00-BB"), u("AA-00-BB")}));
    EXPECT_EQ(w.lvwTabela->rows()->color(1), QColor(255, 0, 0));
    EXPECT_FALSE(w.lvwTabela->rows()->color(0).has_value());
    // The regional decimal in force ("." while no access check has read the settings).
    const QString ponto = MainMod::SeparadorDecimal.isEmpty() ? u(".") : MainMod::SeparadorDecimal;
    // The quantity is shown with three decimals, the total further down with two.
    EXPECT_EQ(celulas(w.lvwTabela, 8).first(), u("40") + ponto + u("000"));
    // The work lists by plate, whatever its case.
    EXPECT_EQ(celulas(w.lvwAbastecimentos, 1), (QStringList{u("AA-00-BB        "), u("cc-11-dd        ")}));
    const QString valor = u("71") + ponto + u("80");
    EXPECT_EQ(celulas(w.lvwAbastecimentos, 9), (QStringList{valor, valor}));
    EXPECT_EQ(celulas(w.lvwReparacoes, 6), QStringList{u("LAV")});
    // Every caption and every date whole in the program's font ("05-03-2…", "Quantidade" and
    // "Combustível" were cut at the design's widths).
    for (ListView *l : {w.lvwTabela, w.lvwAbastecimentos, w.lvwReparacoes}) {
        for (int c = 0; c < l->header()->count(); ++c) {
            // A column hidden or of zero width has no caption to cut.
            if (l->isColumnHidden(c) || l->columnWidth(c) == 0) continue;
            const QString titulo = l->model()->headerData(c, Qt::Horizontal).toString();
            // The size hint includes the margins of the header and not just the text, so it is the
            // least width that shows the caption whole.
            EXPECT_GE(l->columnWidth(c), l->header()->sectionSizeHint(c)) << l->objectName().toStdString() << ": " << titulo.toStdString();
        }
        for (int r = 0; r < l->rowCount(); ++r)
            EXPECT_GT(l->columnWidth(2), l->fontMetrics().horizontalAdvance(l->rows()->text(r, 2)))
                << l->objectName().toStdString() << ": " << l->rows()->text(r, 2).toStdString();
    }
    // Each picture takes the window as it stands, so the scroll position or the tab is set before
    // the call.
    TestShots::guarda(&w, u("frmFicheirosFrotaMANUT_1"));
    // The manual's picture of the notes, at the list's right end.
    w.lvwTabela->horizontalScrollBar()->setValue(w.lvwTabela->horizontalScrollBar()->maximum());
    TestShots::guarda(&w, u("frmFicheirosFrotaMANUT_notas"));
    w.tabPaginas->setCurrentIndex(1);
    TestShots::guarda(&w, u("frmFicheirosFrotaMANUT_2"));
    w.tabPaginas->setCurrentIndex(2);
    TestShots::guarda(&w, u("frmFicheirosFrotaMANUT_3"));
}

// The drivers are needed only to complete the lines, but a failure there must fail the whole load:
// no half-filled list, and no line noted as faulty because a lookup could not be made.
TEST_F(Conteudo_, AReadThatFailsIsShownOnceAndTheListsKeepWhatTheyHeld)
{
    const qint64 f = importa({linha("AA-00-BB")});
    frmFicheirosFrotaMANUT w;
    w.defineFicheiro(f);
    // The lists must hold something before the failure, or keeping their rows would prove nothing.
    ASSERT_EQ(w.lvwAbastecimentos->rowCount(), 1);
    // Takes the right to read one table from the role, so the next load meets a real database
    // error while the connection stays up.
    empresa.exec({u("REVOKE SELECT ON TabCondutores FROM %1").arg(papelEmpresa())});
    w.CarregarTAB();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    // "Inexistente" belongs to the notes on lines; here the message must tell of the failed read
    // instead.
    EXPECT_FALSE(messages.entries[0].text.contains(u("Inexistente")));
    EXPECT_EQ(w.lvwAbastecimentos->rowCount(), 1);
    EXPECT_EQ(w.lvwTabela->rowCount(), 1);
    messages.clear();
}

// Zero and an unknown index both give empty lists. A negative index is ignored, and the window
// keeps the file it had.
TEST_F(Conteudo_, AnEmptyOrUnknownFileGivesThreeEmptyLists)
{
    // With a real file stored, the empty lists come from the index asked for and not from an empty
    // table.
    importa({linha("AA-00-BB")});
    frmFicheirosFrotaMANUT w;
    w.defineFicheiro(0);
    EXPECT_EQ(w.lvwTabela->rowCount() + w.lvwAbastecimentos->rowCount() + w.lvwReparacoes->rowCount(), 0);
    w.defineFicheiro(99);
    EXPECT_EQ(w.lvwTabela->rowCount(), 0);
    // The index is kept though nothing was found, so the check after -1 can tell "ignored" from
    // "reset".
    EXPECT_EQ(w.ficheiro(), 99);
    w.defineFicheiro(-1);
    EXPECT_EQ(w.ficheiro(), 99);
}

// ---- The files window

namespace {

// Fixture for the files window: four files whose lines differ in how far they are integrated, so
// that each situation selects a different set.
class Ficheiros_ : public Frota {
protected:
    // Files: A all integrated, B partly, C none, D without lines (same date as C, after it).
    qint64 a = 0, b = 0, c = 0, d = 0;
    // The base must set up first, as importa needs its database. The dates run b, a, c, unlike the
    // order of import, so a list by date can be told from one by index.
    void SetUp() override
    {
        Frota::SetUp();
        a = importa({linha("AA-00-BB")}, u("/frota/a.txt"), u("2026-03-02"));
        b = importa({linha("AA-00-BB", "00001", "1"), linha("AA-00-BB", "00001", "2")}, u("/frota/b.txt"), u("2026-03-01"));
        c = importa({linha("AA-00-BB", "00001", "3")}, u("/frota/c.txt"), u("2026-03-03"));
        // In b only the line with the lowest number is marked, which puts the file in both
        // situations. The last file is inserted by hand, without lines.
        empresa.exec({u("UPDATE MovFileLinhas SET Integrado = 'S' WHERE Indice = %1").arg(a),
                      u("UPDATE MovFileLinhas SET Integrado = 'S' WHERE NumRegisto = (SELECT min(NumRegisto) FROM MovFileLinhas "
                        "WHERE Indice = %1)").arg(b),
                      u("INSERT INTO MovFile (Tipo, Indice, NomeFicheiro, DataFicheiro) VALUES (0, 77, '/frota/d.txt', '2026-03-03')")});
    }
    // Column 2 of this list is the file name; column 1 is the date.
    QStringList nomes(const frmFicheirosFrota &w) { return celulas(w.lvwTabela, 2); }
};

} // namespace

TEST_F(Ficheiros_, EachSituationListsTheFilesThatHaveSuchALine)
{
    frmFicheirosFrota w;
    // No saved setting: the files not integrated.
    EXPECT_EQ(w.eselEstado->Chave(), u("N"));
    EXPECT_EQ(nomes(w), (QStringList{u("/frota/b.txt"), u("/frota/c.txt")}));
    struct Caso {
        const char *chave;
        QStringList ficheiros;
    };
    // N comes last on purpose of the steps below: the refresh after the loop still works with that
    // key.
    for (const Caso &k : {Caso{"T", {u("/frota/b.txt"), u("/frota/a.txt"), u("/frota/c.txt")}},
                          Caso{"I", {u("/frota/b.txt"), u("/frota/a.txt")}}, Caso{"N", {u("/frota/b.txt"), u("/frota/c.txt")}}}) {
        w.eselEstado->setChave(QString::fromLatin1(k.chave));
        w.cmdRefresh->click();
        EXPECT_EQ(nomes(w), k.ficheiros) << k.chave;
    }
    // A Null mark is no integration.
    empresa.exec({u("UPDATE MovFileLinhas SET Integrado = NULL WHERE Indice = %1").arg(a)});
    w.cmdRefresh->click();
    EXPECT_EQ(nomes(w), (QStringList{u("/frota/b.txt"), u("/frota/a.txt"), u("/frota/c.txt")}));
    EXPECT_EQ(w.lvwTabela->rows()->text(0, 1), EDiv.GData(u("2026-03-01")));
    w.eselEstado->setChave(u("I"));
    w.show();
    TestShots::guarda(&w, u("frmFicheirosFrota"));
    w.close();
    frmFicheirosFrota outra;
    EXPECT_EQ(outra.eselEstado->Chave(), u("I"));
}

// Three rounds on the same window: the delete refused, confirmed, and confirmed too late.
TEST_F(Ficheiros_, ADeleteTakesTheFileAndItsLinesAfterTheConfirmation)
{
    frmFicheirosFrota w;
    w.eselEstado->setChave(u("T"));
    w.cmdRefresh->click();
    // Items count from 1 and the list is b, a, c, so 3 is c.
    w.gestor()->SetSelectedItem(3); // c
    // Answers are given by position in the options, 1 for Sim and 2 for Não, and must be set
    // before the click that asks. The focus is on Não, so a hasty Enter deletes nothing.
    messages.answerChoice(2);
    w.cmdEliminarFicheiro->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Confirma a Eliminação?"));
    EXPECT_EQ(messages.entries[0].options, (QStringList{u("&Sim"), u("&Não")}));
    EXPECT_EQ(messages.entries[0].focus, 2);
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovFileLinhas WHERE Indice = %1").arg(c)), u("1"));

    messages.clear();
    messages.answerChoice(1);
    // The refusal left the list and its selection as they were, so the same file is asked about
    // again.
    w.cmdEliminarFicheiro->click();
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovFile WHERE Indice = %1").arg(c)), u("0"));
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovFileLinhas WHERE Indice = %1").arg(c)), u("0"));
    // The lines of the other files remain: one of a and two of b.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovFileLinhas")), u("3"));
    EXPECT_EQ(auditoria(), QStringList{u("TB|E|/frota/c.txt|Histórico de Ficheiros Frota")});
    EXPECT_EQ(nomes(w), (QStringList{u("/frota/b.txt"), u("/frota/a.txt")}));

    // Another user deleted the file first: told, no audit line, the list reloaded.
    messages.clear();
    w.gestor()->SetSelectedItem(2); // a
    // Deleted behind the window's back: the list still shows a, so the click works on a row that
    // no longer exists.
    empresa.exec({u("DELETE FROM MovFileLinhas WHERE Indice = %1").arg(a), u("DELETE FROM MovFile WHERE Indice = %1").arg(a)});
    messages.answerChoice(1);
    w.cmdEliminarFicheiro->click();
    // The confirmation comes first and the notice second, so the loss is found when the delete
    // runs and not before the question.
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[1].text, u("Esse Registo foi Eliminado por Outro Utilizador !"));
    // Still the one audit line from the delete of c.
    EXPECT_EQ(auditoria().size(), 1);
    EXPECT_EQ(nomes(w), QStringList{u("/frota/b.txt")});
}

// The right is checked before the question: the refusal is the one message, with no confirmation,
// and the four lines of a, b and c (1 + 2 + 1) are still there.
TEST_F(Ficheiros_, TheDeleteAsksItsKeyWithTheCompanyFlag)
{
    recusaDireito(frmFicheirosFrota::Nome, u("cmdEliminarFicheiro"));
    frmFicheirosFrota w;
    w.cmdEliminarFicheiro->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Acesso Negado !")});
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovFileLinhas")), u("4"));
    messages.clear();
}

} // namespace FicheiroConteudoTest

