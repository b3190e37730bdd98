// The order-point and inventory maps on a fresh company: every item's stock from the one grouped
// query against Auto.Existencia_cur, which rows each map prints, and the printed pages read back
// from their PDF, through the window as a working user.
#include "masterdata/Fixture.h"
#include "support/Extremos.h"
#include "support/Golden.h"
#include "support/Programa.h"
#include "support/Shots.h"

#include "core/MainMod.h"
#include "core/Regional.h"
#include "print/Documento.h"
#include "print/Saida.h"
#include "print/cPrinter.h"
#include "stock/data/MapasStock.h"
#include "stock/frmImpMapaStock.h"
#include "vehicle/Auto.h"

#include "common/controls/Edatas.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdlib>
#include <functional>


namespace FicheiroMapasStockTest {

namespace {

struct Guarda : Impressao::Saida {
    std::shared_ptr<Impressao::Documento> doc;
    bool haImpressora() override { return true; }
    void mostra(cPrinter &p, bool, int, bool) override { doc = p.documento(); }
    Status imprime(const Impressao::Documento &, bool) override { return {}; }
};

class Mapas_ : public Mestres::ComEmpresa {
protected:
    Guarda saida;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::CasasDecPrecos = 2;
        MainMod::CasasDec = 2;
        // Regional settings with a decimal comma (the access check reads them again at every click).
        MainMod::RegionalSettings r = MainMod::Definicoes();
        r.decimal = u(",");
        r.thousand = u(".");
        MainMod::DefineDefinicoes(r);
        MainMod::AcertaLocale(true);
        MainMod::MostraFiltrosCab = u("N");
        Impressao::instalaSaida(&saida);
        sql(raiz, u("INSERT INTO ParamGeral (ZerarPeca) VALUES ('N')"));
    }
    void TearDown() override { Impressao::instalaSaida(nullptr); }
    void peca(const char *codigo, const char *descricao, const QVariant &tipo, const QVariant &ponto, const QVariant &maximo,
              const char *armazem = "")
    {
        sql(raiz, u("INSERT INTO TabPecas (Codigo, Descricao, Tipo, PontoEncomenda, StockMaximo, Armazem) VALUES (?, ?, ?, ?::numeric, "
                    "?::numeric, ?)"),
            {QString::fromUtf8(codigo), QString::fromUtf8(descricao), tipo, ponto, maximo, QString::fromLatin1(armazem)});
    }
    void mov(const char *peca, const char *tipo, const char *quantidade, const char *data = "2024-01-01")
    {
        sql(raiz, u("INSERT INTO MovProduto (Data, TipoAfecta, PecaCodigo, Quantidade) VALUES (?, ?, ?, ?::numeric)"),
            {QString::fromLatin1(data), QString::fromLatin1(tipo), QString::fromLatin1(peca), QString::fromLatin1(quantidade)});
    }
    // Prints through the window and gives the pages' text, laid out.
    QString imprime(frmImpMapaStock &w, const QString &nome)
    {
        saida.doc.reset();
        messages.answerChoice(1);
        w.cmdImprimir->click();
        if (!saida.doc) return QString();
        const QString pdf = pasta.filePath(nome + u(".pdf"));
        EXPECT_TRUE(Impressao::escrevePdf(*saida.doc, pdf).ok());
        if (qEnvironmentVariableIsSet("MARVOLEN_SHOTS"))
            TestPrograma::corre(u("pdftoppm"), {u("-png"), u("-r"), u("60"), pdf, qEnvironmentVariable("MARVOLEN_SHOTS") + u("/") + nome});
        return TestPrograma::corre(u("pdftotext"), {u("-layout"), pdf, u("-")});
    }
};

TEST_F(Mapas_, TheGroupedStockEqualsTheStockOfEachItem)
{
    peca("P1", "Um", u("P"), u("0"), u("0"));
    peca("P2", "Dois", u("C"), u("0"), u("0"));
    peca("P3", "Sem movimentos", u("A"), u("0"), u("0"));
    mov("P1", "E+", "10.5");
    mov("p1", "S+", "2.25", "2030-01-01"); // another case, a date after today
    mov("P1", "S-", "1");
    mov("P1", "E-", "0.5");
    mov("P1", "X", "100"); // no movement type: counts nothing
    mov("P2", "S+", "3");
    DbConnection cn = ligacao();
    MapasStock::Filtro f;
    f.incluirServicos = true;
    const Result<QList<MapasStock::Item>> itens = MapasStock::itensInventario(cn, f);
    ASSERT_TRUE(itens.ok());
    ASSERT_EQ(itens->size(), 3);
    for (const MapasStock::Item &i : *itens) {
        const Result<Money> um = Auto.Existencia_cur(i.codigo, QString(), QString(), &cn);
        ASSERT_TRUE(um.ok());
        EXPECT_EQ(i.stock, *um) << i.codigo.toStdString();
    }
    EXPECT_EQ((*itens)[0].stock, *Money::parse(u("8.75")));
    EXPECT_EQ((*itens)[1].stock, Money::fromInt(-3));
    EXPECT_EQ((*itens)[2].stock, Money());
}

TEST_F(Mapas_, TheOrderPointMapListsWhatIsAtOrBelowItsPointAndBelowItsMaximum)
{
    struct Caso {
        const char *codigo;
        QVariant tipo, ponto, maximo;
        const char *movimentos; // quantity of one entry ("-" for an exit of 1)
        bool listado;
    };
    const Caso casos[] = {
        {"A01", u("P"), u("3.5"), u("10"), "3.5", true},   // at the point
        {"A02", u("P"), u("3"), u("10"), "3.5", false},    // above it
        {"A03", u("P"), u("12"), u("10"), "11", false},    // not below the maximum
        {"A04", u("P"), u("0"), u("0"), "-", true},        // point and maximum 0, negative stock
        {"A05", u("P"), u("0"), u("0"), "", false},        // 0 stock, maximum 0
        {"A06", u("C"), u("0"), u("4"), "", true},         // 0 stock, positive maximum
        {"A07", u("S"), u("5"), u("10"), "1", false},      // a service
        {"A08", QVariant(), u("5"), u("10"), "1", false},  // no type
        {"A09", u("A"), QVariant(), u("10"), "1", false},  // no point
    };
    for (const Caso &c : casos) {
        peca(c.codigo, "Peça", c.tipo, c.ponto, c.maximo);
        if (QString::fromLatin1(c.movimentos) == u"-") mov(c.codigo, "S+", "1");
        else if (*c.movimentos) mov(c.codigo, "E+", c.movimentos);
    }
    frmImpMapaStock w(frmImpMapaStock::Mapa::PontoEncomenda);
    w.show();
    const QString t = imprime(w, u("frmImpPontoEncomenda"));
    ASSERT_FALSE(t.isEmpty()) << messages.texts().join(u'|').toStdString();
    for (const Caso &c : casos) EXPECT_EQ(t.contains(QString::fromLatin1(c.codigo)), c.listado) << c.codigo << "\n" << t.toStdString();
    // Stock, maximum and what to order, with the company's decimals and separators.
    EXPECT_TRUE(t.contains(QRegularExpression(u("A01\\s+Peça\\s+3,50\\s+10,00\\s+6,50")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(u("A04\\s+Peça\\s+-1,00\\s+0,00\\s+1,00")))) << t.toStdString();
    EXPECT_TRUE(t.contains(u("Mapa de Pontos de Encomenda")));
    EXPECT_TRUE(t.contains(u("A Encomendar")));
    EXPECT_EQ(config.column(u("SELECT concat_ws('|', Modulo, Accao, FormCaption) FROM LogGeral")),
              QStringList{u("G|P|Mapa de Pontos de Encomenda")});
    TestShots::guarda(&w, u("frmImpPontoEncomenda"));
}

TEST_F(Mapas_, TheInventoryLeavesOutServicesAndItemsWithoutStockWhenAsked)
{
    peca("I01", "Filtro", u("P"), u("0"), u("0"), "A1");
    peca("I02", "Óleo", u("C"), u("0"), u("0"));
    peca("I03", "Lavagem", u("S"), u("0"), u("0"));
    peca("I04", "Sem tipo", QVariant(), u("0"), u("0"));
    peca("I05", "Negativo", u("A"), u("0"), u("0"));
    mov("I01", "E+", "2");
    mov("I03", "E+", "1");
    mov("I04", "E+", "1");
    mov("I05", "S+", "1");
    struct Caso {
        bool apenas, servicos;
        QStringList listados;
    };
    const Caso casos[] = {
        {false, false, {u("I01"), u("I02"), u("I05")}},
        {false, true, {u("I01"), u("I02"), u("I03"), u("I04"), u("I05")}},
        {true, false, {u("I01")}},
        {true, true, {u("I01"), u("I03"), u("I04")}},
    };
    int n = 0;
    for (const Caso &c : casos) {
        frmImpMapaStock w(frmImpMapaStock::Mapa::Inventario);
        w.show();
        w.chkApenasComExistencia->setChecked(c.apenas);
        w.chkIncluirServicos->setChecked(c.servicos);
        const QString t = imprime(w, u("frmImpInventario%1").arg(n++));
        QStringList listados;
        for (const char *cod : {"I01", "I02", "I03", "I04", "I05"})
            if (t.contains(QString::fromLatin1(cod))) listados << QString::fromLatin1(cod);
        EXPECT_EQ(listados, c.listados) << c.apenas << c.servicos << "\n" << t.toStdString();
        if (n == 1) {
            EXPECT_TRUE(t.contains(QRegularExpression(u("I01\\s+Filtro\\s+A1\\s+2,00")))) << t.toStdString();
            EXPECT_TRUE(t.contains(QRegularExpression(u("I05\\s+Negativo\\s+-1,00")))) << t.toStdString();
            EXPECT_TRUE(t.contains(u("Localização")));
            TestShots::guarda(&w, u("frmImpInventario"));
        }
    }
}

TEST_F(Mapas_, AMapBreaksItsPagesAndPrintsTheFilterBoxOnTheFirstOnly)
{
    MainMod::MostraFiltrosCab = u("S");
    for (int i = 0; i < 90; ++i) peca(QString::asprintf("C%03d", i).toLatin1().constData(), "Peça", u("P"), u("0"), u("0"));
    frmImpMapaStock w(frmImpMapaStock::Mapa::Inventario);
    w.show();
    const QString t = imprime(w, u("frmImpInventarioPaginas"));
    ASSERT_TRUE(saida.doc);
    EXPECT_GE(saida.doc->paginas.size(), 2u);
    EXPECT_EQ(t.count(u("Mapa de Inventário")), int(saida.doc->paginas.size()));
    EXPECT_EQ(t.count(u("Marca      : Todas")), 1) << t.toStdString();
    EXPECT_TRUE(t.contains(u("C000")) && t.contains(u("C089")));
}

TEST_F(Mapas_, TheStatementPrintsEachItemOnItsPagesWithItsPreviousStockAndSignedQuantities)
{
    sql(raiz, u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('0000000001', 'Repsol'), ('0000000002', 'Galp')"));
    peca("E01", "Filtro", u("C"), u("0"), u("0"));
    peca("E02", "Correia", u("P"), u("0"), u("0"));
    auto movf = [&](const char *peca, const char *tipo, const char *q, const char *data, const char *fornecedor) {
        sql(raiz, u("INSERT INTO MovProduto (Data, TipoAfecta, PecaCodigo, Quantidade, Preco, Total, Fornecedor, Numero) VALUES (?, ?, ?, "
                    "?::numeric, 1.5, 3, ?, 'D')"),
            {QString::fromLatin1(data), QString::fromLatin1(tipo), QString::fromLatin1(peca), QString::fromLatin1(q),
             QString::fromLatin1(fornecedor)});
    };
    movf("E01", "E+", "10", "2024-01-10", "0000000001"); // before the period, another supplier
    movf("E01", "E+", "4", "2024-02-01", "0000000002");  // before the period
    movf("E01", "E-", "2", "2024-02-10", "0000000002");
    movf("E01", "S-", "1", "2024-02-11", "0000000002");
    movf("E01", "S+", "3", "2024-02-12", "0000000001");  // other supplier: not listed
    for (int i = 0; i < 45; ++i) movf("E02", "S+", "1", "2024-02-15", "0000000002");
    frmImpMapaStock w(frmImpMapaStock::Mapa::Extracto);
    w.show();
    w.txtFornecedor->setText(u("0000000002"));
    w.edatDataInicial->setConteudoAMD(u("2024-02-05"));
    const QString t = imprime(w, u("frmImpExtracto"));
    ASSERT_TRUE(saida.doc) << messages.texts().join(u'|').toStdString();
    // E02's 45 rows do not fit its first page: three pages, one for E01 and two for E02.
    EXPECT_EQ(saida.doc->paginas.size(), 3u) << t.toStdString();
    EXPECT_EQ(t.count(u("Consumível : E01 - Filtro")), 1) << t.toStdString();
    EXPECT_EQ(t.count(u("Peça : E02 - Correia")), 1);
    // 14 before the period over both suppliers; -2 entries, -1 exits; stock 14 - 2 + 1 = 13.
    EXPECT_TRUE(t.contains(QRegularExpression(u("Existência Anterior\\s+14,00")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(u("10-02-2024\\s+E-\\s+D\\s+0000000002 - Galp\\s+-2,00\\s+1,50\\s+3,00\\s+12,00"))))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(u("11-02-2024\\s+S-\\s+D\\s+0000000002 - Galp\\s+-1,00\\s+1,50\\s+3,00\\s+13,00"))));
    EXPECT_FALSE(t.contains(u("12-02-2024")));
    EXPECT_TRUE(t.contains(QRegularExpression(u("TOTAL\\s+-2,00\\s+-1,00"))));
    EXPECT_TRUE(t.contains(QRegularExpression(u("TOTAL\\s+0,00\\s+45,00"))));
    EXPECT_EQ(config.column(u("SELECT concat_ws('|', Modulo, Accao, FormCaption) FROM LogGeral")),
              QStringList{u("G|P|Mapa de Entradas e Saídas de Peças")});
    TestShots::guarda(&w, u("frmImpExtracto"));
}

// Each map's pages as their golden file: the filter box, a page break, the columns and the
// company's decimals.
TEST_F(Mapas_, EachMapsPagesAreItsGoldenOnes)
{
    MainMod::MostraFiltrosCab = u("S");
    sql(raiz, u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Repsol'), ('F2', 'Galp')"));
    for (int i = 0; i < 100; ++i) {
        const QByteArray codigo = QString::asprintf("G%03d", i).toLatin1();
        const char *tipo = i % 10 == 9 ? "S" : i % 3 == 0 ? "C" : "P";
        sql(raiz, u("INSERT INTO TabPecas (Codigo, Descricao, Tipo, PontoEncomenda, StockMaximo, Armazem, Cacifo, Prateleira) VALUES "
                    "(?, ?, ?, ?::numeric, ?::numeric, 'A1', ?, 'P2')"),
            {QString::fromLatin1(codigo), u("Peça de desgaste nº %1 com uma descrição longa que não cabe na sua coluna").arg(99 - i),
             QString::fromLatin1(tipo), QString::number(i % 7), QString::number(i % 7 + 5), QString::number(i % 4)});
        if (i % 2 == 0) mov(codigo.constData(), "E+", QByteArray::number(i % 9).constData(), "2024-01-05");
        if (i % 5 == 0) mov(codigo.constData(), "S+", "1.25", "2024-02-03");
    }
    auto movf = [&](const char *peca, const char *tipo, const char *q, const char *data, const char *fornecedor, const char *numero) {
        sql(raiz, u("INSERT INTO MovProduto (Data, TipoAfecta, PecaCodigo, Quantidade, Preco, Total, Fornecedor, Numero, Observacao, "
                    "GuiaData, GuiaNumero) VALUES (?, ?, ?, ?::numeric, 1.5, 3, ?, ?, 'Compra', '2024-01-30', 'G77')"),
            {QString::fromLatin1(data), QString::fromLatin1(tipo), QString::fromLatin1(peca), QString::fromLatin1(q),
             QString::fromLatin1(fornecedor), QString::fromLatin1(numero)});
    };
    movf("G001", "E+", "4", "2024-02-10", "F2", "D1");
    movf("G001", "E-", "1", "2024-02-11", "F2", "D2");
    movf("G001", "S-", "2", "2024-02-12", "F2", "D3");
    for (int i = 0; i < 40; ++i) movf("G003", "S+", "1", "2024-02-15", "F2", "D9");
    movf("G005", "S+", "1", "2024-02-15", "F1", "D0"); // another supplier: not in the statement
    const struct {
        frmImpMapaStock::Mapa mapa;
        const char *nome;
    } casos[] = {{frmImpMapaStock::Mapa::PontoEncomenda, "mapa-pontos-encomenda"},
                 {frmImpMapaStock::Mapa::Inventario, "mapa-inventario"},
                 {frmImpMapaStock::Mapa::Extracto, "mapa-entradas-saidas-pecas"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        frmImpMapaStock w(c.mapa);
        w.show();
        w.optOrderDescricao->setChecked(c.mapa == frmImpMapaStock::Mapa::Inventario);
        if (c.mapa == frmImpMapaStock::Mapa::Extracto) {
            w.txtFornecedor->setText(u("F2"));
            w.edatDataInicial->setConteudoAMD(u("2024-02-01"));
            w.edatDataFinal->setConteudoAMD(u("2024-02-28"));
        }
        saida.doc.reset();
        messages.answerChoice(1);
        w.cmdImprimir->click();
        ASSERT_TRUE(saida.doc) << messages.texts().join(u'|').toStdString();
        EXPECT_GE(saida.doc->paginas.size(), 2u);
        TestGolden::confere(*saida.doc, u(c.nome));
    }
}

// An amount too large for the program's amounts (numeric(19,4) holds more) is the read's error,
// shown in the failure box: never read as no limit or 0, nothing printed, no audit line.
TEST_F(Mapas_, AnAmountTooLargeToReadIsShownAndNothingPrinted)
{
    const char *grande = "999999999999999";
    struct Caso {
        const char *nome;
        frmImpMapaStock::Mapa mapa;
        std::function<void()> prepara;
    };
    // (The stock, the journal's sum, is a total: its case is the table below.)
    const Caso casos[] = {
        {"order point", frmImpMapaStock::Mapa::PontoEncomenda, [&] { peca("X01", "Peça", u("P"), u(grande), u("10")); }},
        {"inventory maximum", frmImpMapaStock::Mapa::Inventario, [&] { peca("X01", "Peça", u("P"), u("0"), u(grande)); }},
        {"statement quantity", frmImpMapaStock::Mapa::Extracto,
         [&] {
             peca("X01", "Peça", u("P"), u("0"), u("0"));
             mov("X01", "E+", grande);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(raiz, u("DELETE FROM MovProduto"));
        sql(raiz, u("DELETE FROM TabPecas"));
        c.prepara();
        frmImpMapaStock w(c.mapa);
        w.show();
        saida.doc.reset();
        messages.clear();
        w.cmdImprimir->click();
        EXPECT_FALSE(saida.doc);
        const QString mostrado = messages.texts().join(u'|');
        EXPECT_TRUE(mostrado.startsWith(u("Ocorreu um Falha!")) && mostrado.contains(u("Valor inválido na peça X01")))
            << mostrado.toStdString();
    }
    EXPECT_TRUE(config.column(u("SELECT Accao FROM LogGeral")).isEmpty());
}

// The quantity to order one ten-thousandth past the top of the amount's range (the maximum at
// the range's end, the stock just below 0) is named as the map heads it, before the destination
// question: nothing printed, no audit line. (The map lists an item only below its maximum, so its
// quantity is never below 0: the range's foot is out of its reach.)
TEST_F(Mapas_, AQuantityToOrderPastTheRangeIsNamedByItsHeadingBeforeTheQuestion)
{
    peca("X01", "Peça", u("P"), u("0"), u("922337203685477.5807"));
    mov("X01", "E-", "0.0001");
    frmImpMapaStock w(frmImpMapaStock::Mapa::PontoEncomenda);
    w.show();
    saida.doc.reset();
    messages.clear();
    w.cmdImprimir->click();
    EXPECT_FALSE(saida.doc);
    EXPECT_EQ(messages.texts(), QStringList{u("Ocorreu um Falha!\r\n6 -> O valor de «A Encomendar» da peça X01 excede o valor máximo!")});
    EXPECT_TRUE(config.column(u("SELECT Accao FROM LogGeral")).isEmpty());
}

// Every total a stock map prints one ten-thousandth past either end of the amount's range, named
// by its column's heading and the part: the stock of the order-point map («Existe») and of the
// inventory («Existência»), the journal's sum; the statement's entries and exits on its TOTAL
// line. Each is told before the destination question (none is scripted), nothing is drawn and no
// audit line written.
TEST_F(Mapas_, EachTotalPastEitherEndIsNamedByItsHeadingAndThePartBeforeTheQuestion)
{
    using Mapa = frmImpMapaStock::Mapa;
    const struct Caso {
        const char *nome;
        Mapa mapa;
        const char *tipo; // the two movements' kind
        const char *total;
    } casos[] = {
        {"the order-point map's stock", Mapa::PontoEncomenda, "E+", "O total de «Existe» da peça X01"},
        {"the inventory's stock", Mapa::Inventario, "E+", "O total de «Existência» da peça X01"},
        {"the statement's entries", Mapa::Extracto, "E+", "O total de «Entradas» da peça X01"},
        {"the statement's exits", Mapa::Extracto, "S+", "O total de «Saídas» da peça X01"},
    };
    for (const Caso &c : casos)
        for (const TestExtremos::Fim &fim : TestExtremos::Fins) {
            SCOPED_TRACE(std::string(c.nome) + " past the " + fim.nome);
            sql(raiz, u("DELETE FROM MovProduto"));
            sql(raiz, u("DELETE FROM TabPecas"));
            peca("X01", "Peça", u("P"), u("922337203685477"), u("922337203685477.5807"));
            mov("X01", c.tipo, fim.valores[0], "2024-01-01");
            mov("X01", c.tipo, fim.valores[1], "2024-01-02");
            frmImpMapaStock w(c.mapa);
            w.show();
            saida.doc.reset();
            messages.clear();
            w.cmdImprimir->click();
            EXPECT_EQ(messages.texts(), QStringList{u("Ocorreu um Falha!\r\n6 -> ") + u(c.total) + u(fim.palavras)});
            EXPECT_FALSE(saida.doc) << "nothing drawn";
            EXPECT_TRUE(config.column(u("SELECT Accao FROM LogGeral")).isEmpty()) << "nothing recorded";
        }
}

// Where a text stands on a line of `pdftotext -layout`, as a whole word or words: its first
// character, or for a right-aligned one the character after its last; -1 when absent.
int coluna(const QString &linha, const QString &texto, bool direita)
{
    const QRegularExpression e(u("(^|\\s)(") + QRegularExpression::escape(texto) + u(")(\\s|$)"));
    const QRegularExpressionMatch m = e.match(linha);
    if (!m.hasMatch()) return -1;
    return int(direita ? m.capturedEnd(2) : m.capturedStart(2));
}

QString linhaCom(const QStringList &linhas, const QString &texto)
{
    for (const QString &l : linhas)
        if (coluna(l, texto, false) >= 0) return l;
    return QString();
}

qsizetype indiceDe(const QStringList &linhas, const QString &texto)
{
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains(texto)) return i;
    return -1;
}

TEST_F(Mapas_, TheStatementPrintsEachValueUnderItsCaptionAndTheItemHeadingAboveTheFilterBox)
{
    sql(raiz, u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Repsol')"));
    peca("E01", "Filtro", u("P"), u("0"), u("0"));
    auto movf = [&](const char *data, const char *tipo, const char *q, const char *preco, const char *total, const char *numero) {
        sql(raiz, u("INSERT INTO MovProduto (Data, TipoAfecta, PecaCodigo, Quantidade, Preco, Total, Fornecedor, Numero, Observacao, "
                    "GuiaData, GuiaNumero) VALUES (?, ?, 'E01', ?::numeric, ?::numeric, ?::numeric, 'F1', ?, 'Compra', '2024-01-30', 'G77')"),
            {QString::fromLatin1(data), QString::fromLatin1(tipo), QString::fromLatin1(q), QString::fromLatin1(preco),
             QString::fromLatin1(total), QString::fromLatin1(numero)});
    };
    movf("2024-01-10", "E+", "4", "1", "4", "D0"); // before the period: the previous stock
    movf("2024-02-01", "E+", "10", "1.5", "15", "D1");
    movf("2024-02-02", "S+", "3", "2.25", "6.75", "D2");
    // Left: the value starts where its caption starts; right: it ends where its caption ends.
    struct Valor {
        const char *numero, *legenda, *texto;
        bool direita;
    };
    const Valor valores[] = {
        {"D1", "Data", "01-02-2024", false},  {"D1", "Tp", "E+", false},
        {"D1", "Número", "D1", false},        {"D1", "Observação", "Compra", false},
        {"D1", "Fornecedor", "F1 - Repsol", false}, {"D1", "Dt Guia", "30-01-2024", false},
        {"D1", "Nº Guia", "G77", false},      {"D1", "Entradas", "10,00", true},
        {"D1", "Preço", "1,50", true},        {"D1", "Valor", "15,00", true},
        {"D1", "Existência", "14,00", true},  {"D2", "Saídas", "3,00", true},
        {"D2", "Preço", "2,25", true},        {"D2", "Valor", "6,75", true},
        {"D2", "Existência", "11,00", true},
    };
    for (const char *filtros : {"N", "S"}) {
        SCOPED_TRACE(filtros);
        MainMod::MostraFiltrosCab = u(filtros);
        frmImpMapaStock w(frmImpMapaStock::Mapa::Extracto);
        w.show();
        w.edatDataInicial->setConteudoAMD(u("2024-02-01"));
        const QString t = imprime(w, u("frmImpExtracto-colunas-") + u(filtros));
        const QStringList linhas = t.split(u'\n');
        const QString cab = linhaCom(linhas, u("Observação"));
        ASSERT_FALSE(cab.isEmpty()) << t.toStdString();
        for (const Valor &v : valores) {
            const QString l = linhaCom(linhas, u(v.numero));
            const int c = coluna(cab, u(v.legenda), v.direita);
            ASSERT_GE(c, 0) << v.legenda;
            EXPECT_LE(std::abs(coluna(l, u(v.texto), v.direita) - c), 1)
                << v.legenda << " / " << v.texto << "\n" << cab.toStdString() << "\n" << l.toStdString();
        }
        // The previous stock and the item's totals under the stock, entries and exits.
        const QString anterior = linhaCom(linhas, u("Existência Anterior"));
        EXPECT_LE(std::abs(coluna(anterior, u("4,00"), true) - coluna(cab, u("Existência"), true)), 1) << anterior.toStdString();
        const QString total = linhaCom(linhas, u("TOTAL"));
        EXPECT_LE(std::abs(coluna(total, u("10,00"), true) - coluna(cab, u("Entradas"), true)), 1) << total.toStdString();
        EXPECT_LE(std::abs(coluna(total, u("3,00"), true) - coluna(cab, u("Saídas"), true)), 1) << total.toStdString();
        // Top to bottom: the title, the item heading, the filter box when it is printed, the captions.
        const qsizetype titulo = indiceDe(linhas, u("Mapa de Entradas e Saídas de Peças")),
                        item = indiceDe(linhas, u("Peça : E01 - Filtro")), marca = indiceDe(linhas, u("Marca      : Todas")),
                        inicial = indiceDe(linhas, u("Dt Inicial : 01-02-2024")), legendas = indiceDe(linhas, u("Observação"));
        EXPECT_LT(titulo, item);
        EXPECT_LT(item, legendas);
        if (u(filtros) == u("S")) {
            EXPECT_LT(item, marca);
            EXPECT_LT(marca, inicial);
            EXPECT_LT(inicial, legendas);
        } else {
            EXPECT_EQ(marca, -1);
        }
    }
}

// Answers the progress window: goes on for the first `passos` items, then cancels.
struct ProgressoAte : Impressao::Progresso {
    int passos, vistos = 0;
    bool fechado = false;
    explicit ProgressoAte(int n) : passos(n) {}
    bool continua(const QString &, const QString &) override { return vistos++ < passos; }
    void fecha() override { fechado = true; }
};

TEST_F(Mapas_, AStatementCancelledInTheProgressWindowShowsWhatWasDrawnWithoutAFooterAndWritesItsAuditRow)
{
    peca("E01", "Filtro", u("P"), u("0"), u("0"));
    peca("E02", "Correia", u("C"), u("0"), u("0"));
    mov("E01", "E+", "5");
    mov("E02", "E+", "7");
    ProgressoAte progresso(1); // the first item drawn, cancelled before the second
    Impressao::instalaProgresso(&progresso);
    frmImpMapaStock w(frmImpMapaStock::Mapa::Extracto);
    w.show();
    const QString t = imprime(w, u("frmImpExtracto-cancelado"));
    Impressao::instalaProgresso(nullptr);
    ASSERT_TRUE(saida.doc) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(progresso.fechado);
    EXPECT_EQ(saida.doc->paginas.size(), 1u);
    EXPECT_TRUE(t.contains(u("Peça : E01 - Filtro"))) << t.toStdString();
    EXPECT_FALSE(t.contains(u("E02")));
    EXPECT_FALSE(t.contains(u("Processado por Computador"))) << "the last page has no footer";
    EXPECT_EQ(config.column(u("SELECT concat_ws('|', Modulo, Accao, FormCaption) FROM LogGeral")),
              QStringList{u("G|P|Mapa de Entradas e Saídas de Peças")});
}

} // namespace

} // namespace FicheiroMapasStockTest

