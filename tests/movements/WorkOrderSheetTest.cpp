// The work-order sheet printed from the repair panel, as a working user prints it: the filled
// model (the header block, rows every 4 mm from H + 71 with their cuts and the price decimals,
// "Total Geral" under the last row, a page break repeating the header block), a repair without
// lines, an open repair, the blank model's hand-fill grid, the model question closed; read back
// from the recorded pages in millimetres and from the PDF as pdftotext reads it. Then the gate
// and the failures: the empty list, the print key refused, the destination cancelled, a printer
// that cannot start, a cancel in the progress window, the repair gone, the company not opening,
// a read that fails.
#include "movements/data/FolhaObra.h"
#include "movements/frmTabViaturas_Reparacores.h"

#include "common/controls/SelOpta.h"
#include "core/MainMod.h"
#include "core/Regional.h"
#include "db/CSql.h"
#include "movements/JanelasDeMovimentos.h"
#include "print/PrintTestUtil.h"
#include "support/Golden.h"
#include "support/Programa.h"
#include "support/Shots.h"
#include "ui/ListView.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>


namespace FicheiroWorkOrderSheetTest {

namespace {

using PrintTest::TextoMm;
using Painel = frmTabViaturas_Reparacores;

// Stops the drawing at its `n`-th progress step.
struct CancelaNo : Impressao::Progresso {
    int n, vezes = 0;
    explicit CancelaNo(int passo) : n(passo) {}
    bool continua(const QString &, const QString &) override { return ++vezes < n; }
    void fecha() override {}
};

const QString IntervencaoLonga = u("Intervenção no sistema de travagem dianteiro e traseiro");
const QString TecnicoLongo = u("Joaquim Manuel dos Santos Ferreira da Silva");
const QString PecaLonga = u("Pastilhas de travão dianteiras de cerâmica com sensor de desgaste incluído");

class FolhaDeObra : public JanelasMovimentos {
protected:
    QWidget registo; // stands for the vehicle record
    PrintTest::Guarda saida;
    QTemporaryDir dir;
    const MainMod::RegionalSettings regionais = MainMod::Definicoes();

    void SetUp() override
    {
        JanelasMovimentos::SetUp();
        MainMod::CasasDec = 2;
        MainMod::CasasDecPrecos = 3;
        // A decimal comma (the access check reads the regional settings again at every click).
        MainMod::RegionalSettings r = regionais;
        r.decimal = u(",");
        r.thousand = u(".");
        MainMod::DefineDefinicoes(r);
        MainMod::AcertaLocale(true);
        Impressao::instalaSaida(&saida);
        empresa.exec({u("INSERT INTO TabIntervencoes (Codigo, Descricao) VALUES ('I1', 'Motor'), ('I2', '%1')").arg(IntervencaoLonga),
                      u("INSERT INTO TabTecnicos (Codigo, Descricao) VALUES ('T1', 'Zé'), ('T2', '%1')").arg(TecnicoLongo),
                      u("INSERT INTO TabPecas (Codigo, Descricao, Tipo) VALUES ('P1', 'Filtro de óleo', 'P'), ('S1', 'Mão de obra', 'S')")});
    }
    void TearDown() override
    {
        if (HasFailure()) ADD_FAILURE() << "shown: " << messages.texts().join(u" / ").toStdString();
        Impressao::instalaSaida(nullptr);
        Impressao::instalaProgresso(nullptr);
        MainMod::DefineDefinicoes(regionais);
        delete PainelSeccao::aberto(Painel::Nome);
        JanelasMovimentos::TearDown();
    }
    qint64 reparacao(const char *dataFim = "2024-03-02", const char *horaFim = "17:15", const char *km = "125000",
                     const char *descricao = "Revisão dos 120000 km")
    {
        empresa.exec({u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Condutor, NumObra, Data, Hora, DataFim, HoraFim, "
                        "Descricao, NumKilometros, Chave, Interna, ReparacaoEmUSO, Identifica) VALUES ('V1', 'FORNECED01', 'COND1', "
                        "'0000000042', '2024-03-01', '08:30', '%1', '%2', '%3', %4, 'K1', 1, '', 'ID1')")
                          .arg(u(dataFim), u(horaFim), u(descricao), u(km))});
        return empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturasReparacoes")).toLongLong();
    }
    void linha(const char *intervencao, const char *tecnico, const char *peca, const QString &pecaDesc, const char *quantidade,
               const char *preco, const char *total, const char *guia = "2024-03-01")
    {
        empresa.exec({u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao, Tecnico, Peca, PecaDesc, Quantidade, "
                        "Preco, Total, GuiaData, GuiaNumero, TxIva, ProximaRevisao, DataProximaRevisao) VALUES ('V1', 'K1', '%1', '%2', "
                        "'%3', '%4', %5, %6, %7, '%8', 'G-7', 23, 0, '')")
                          .arg(u(intervencao), u(tecnico), u(peca), pecaDesc, u(quantidade), u(preco), u(total), u(guia))});
    }
    Painel *abre()
    {
        registo.show();
        delete PainelSeccao::aberto(Painel::Nome);
        Painel *p = PainelSeccao::mostra<Painel>(&registo, u("A"), u("V1"));
        if (p) p->eselEstadoReparacao->setChave(u("T")); // the finished ones too
        return p;
    }
    // Prints the selected repair with the model and destination answers given.
    void imprime(Painel *p, int modelo, int destino = 1)
    {
        messages.answerChoice(modelo);
        messages.answerChoice(destino);
        p->cmdImprimirRosto->click();
    }
    QString pdf(const QString &nome)
    { return PrintTest::textoPdf(saida.doc, dir.path(), nome); }
    int auditoriasP() { return config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G' AND Accao = 'P'")).toInt(); }

    // The sheet's own frame on a page: x0 the page's column 0 (the vehicle line starts at 10),
    // H the line of the header block's first text.
    struct Quadro {
        double x0, H;
    };
    static Quadro quadro(const Impressao::Pagina &p)
    {
        const TextoMm v = PrintTest::texto(p, u("VIATURA: "));
        return {v.esquerda - 10, v.fundo};
    }
    static QList<TextoMm> comecados(const Impressao::Pagina &p, const QString &inicio)
    {
        QList<TextoMm> r;
        for (const TextoMm &t : PrintTest::textos(p))
            if (t.texto.startsWith(inicio)) r.append(t);
        std::sort(r.begin(), r.end(), [](const TextoMm &a, const TextoMm &b) { return a.fundo < b.fundo; });
        return r;
    }
    static bool ha(const Impressao::Pagina &p, const QString &s)
    {
        for (const TextoMm &t : PrintTest::textos(p))
            if (t.texto == s) return true;
        return false;
    }
    // The boxes of a page, their columns from the frame's column 0, their tops from the page's.
    static QList<QRectF> caixas(const Impressao::Pagina &p, const Quadro &q)
    {
        QList<QRectF> r;
        for (const Impressao::Elemento &e : p.elementos)
            if (const auto *c = std::get_if<Impressao::Caixa>(&e))
                r.append(QRectF(PrintTest::mm(c->rect.left()) - q.x0, PrintTest::mm(c->rect.top()),
                                PrintTest::mm(c->rect.width()), PrintTest::mm(c->rect.height())));
        return r;
    }
    // The horizontal rules of a page as "y:x1-x2" relative to the frame (y from H).
    static QStringList regras(const Impressao::Pagina &p, const Quadro &q, double topo = -1000, double fundo = 1000)
    {
        QStringList r;
        for (const PrintTest::LinhaMm &l : PrintTest::linhas(p)) {
            const double y = l.y1 - q.H;
            if (std::abs(l.y1 - l.y2) > 0.01 || y < topo - 0.01 || y > fundo + 0.01) continue;
            r << u("%1:%2-%3").arg(std::lround(y)).arg(std::lround(l.x1 - q.x0)).arg(std::lround(l.x2 - q.x0));
        }
        return r;
    }
};

TEST_F(FolhaDeObra, OModeloPreenchidoTemOBlocoDoCabecalhoAsLinhasCortadasEOTotal)
{
    reparacao();
    linha("I2", "T2", "P1", PecaLonga, "1.5", "12.345", "18.52");
    linha("I1", "T1", "S1", u("Mão de obra"), "2", "20", "40", "");
    linha("I1", "NINGUEM", "XX", u("Peça livre"), "0.25", "1000.125", "250.03");
    Painel *p = abre();
    ASSERT_TRUE(p);
    imprime(p, 1);
    ASSERT_EQ(saida.vezes, 1);
    EXPECT_EQ(messages.texts(), (QStringList{FolhaObra::PerguntaModelo, u("Para Onde Pretende Tirar a Listagem ?")}));
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[0].options, (QStringList{u("Preenchido"), u("Em Branco")}));
    ASSERT_EQ(saida.doc->contaPaginas(), 1);
    EXPECT_EQ(saida.doc->nome, u("Ficha da Viatura - Reparações / Manutenções"));
    EXPECT_EQ(auditoria(1), QStringList{u("G|P|Impressão da Obra|")});

    const Impressao::Pagina &p1 = saida.doc->paginas[0];
    const Quadro q = quadro(p1);
    const double H = q.H;
    auto em = [&](const char *s, double linha, double coluna, bool direita = false) {
        const TextoMm t = PrintTest::textoIgual(p1, u(s));
        EXPECT_NEAR(t.fundo - H, linha, 0.3) << s;
        // Right-aligned texts end 1 mm before their column.
        EXPECT_NEAR((direita ? t.direita + 1 : t.esquerda) - q.x0, coluna, 0.3) << s;
        return t;
    };
    const TextoMm viatura = em("VIATURA: Carrinha (11-AA-22)", 0, 10);
    EXPECT_TRUE(viatura.fonte.negrito && viatura.fonte.sublinhado);
    EXPECT_EQ(viatura.fonte.tamanho, 12);
    EXPECT_EQ(viatura.fonte.nome, u("Times New Roman"));
    EXPECT_EQ(em("(Código - V1)", 4, 10).fonte.tamanho, 8);
    EXPECT_TRUE(em("Obra / Ordem de Serviço nº 0000000042", 12, 10).fonte.sublinhado);
    em("Descrição:", 19, 11);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("Revisão dos 120000 km")).topo - H, 19, 0.3);
    em("Fornecedor: ", 42, 11);
    EXPECT_FALSE(em("Bomba A", 42, 42).fonte.negrito);
    em("Condutor: ", 46, 11);
    em("Rui", 46, 42);
    em("Data / Hora Início: ", 50, 11);
    em("01-03-2024 / 08:30", 50, 42);
    em("Data / Hora Fim: ", 54, 11);
    em("02-03-2024 / 17:15", 54, 42);
    em("Número de Km", 58, 11);
    em("125000", 58, 42);
    const QList<QRectF> cx = caixas(p1, q);
    ASSERT_EQ(cx.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(cx[i].left(), 10, 0.3);
        EXPECT_NEAR(cx[i].width(), 260, 0.3);
        EXPECT_NEAR(cx[i].height(), 22, 0.3);
        EXPECT_NEAR(cx[i].top() - H, i == 0 ? 14 : 37, 0.3);
    }
    // The captions at H + 66 between two rules; "Tp" at 129.
    for (const auto &[s, coluna] : {std::pair{"Data Guia", 10}, {"Núm. Guia", 26}, {"Intervenção", 46}, {"Técnico", 80}, {"Tp", 129},
                                    {"Consumível/Peça/outros", 134}})
        EXPECT_TRUE(em(s, 66, coluna).fonte.negrito);
    em("Quantidade", 66, 240, true);
    em("Preço", 66, 255, true);
    em("Total", 66, 270, true);
    EXPECT_EQ(regras(p1, q, 0, 80), (QStringList{u("61:10-270"), u("66:10-270")}));

    // The rows by intervention, then entry: 4 mm apart from H + 71.
    const QList<TextoMm> guias = comecados(p1, u("G-7"));
    ASSERT_EQ(guias.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(guias[i].fundo - H, 71 + 4 * i, 0.3);
        EXPECT_NEAR(guias[i].esquerda - q.x0, 26, 0.3);
        EXPECT_EQ(guias[i].fonte.tamanho, 8);
        EXPECT_FALSE(guias[i].fonte.negrito);
    }
    em("Mão de obra", 71, 160);
    em("Peça livre", 75, 160);
    em("S", 71, 130);
    em("XX", 75, 134);
    em("Zé", 71, 80);
    // The delivery-note date as a short date, none for the line without one.
    const QList<TextoMm> datasGuia = comecados(p1, u("01-03-2024"));
    ASSERT_EQ(datasGuia.size(), 3); // the start's and two rows'
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(datasGuia[i].texto, u("01-03-2024"));
        EXPECT_NEAR(datasGuia[i].fundo - H, 71 + 4 * i, 0.3);
        EXPECT_NEAR(datasGuia[i].esquerda - q.x0, 10, 0.3);
    }
    // Quantities and prices with the price decimals, totals with the amount decimals.
    em("2,000", 71, 240, true);
    em("20,000", 71, 255, true);
    em("40,00", 71, 270, true);
    em("0,250", 75, 240, true);
    em("1.000,125", 75, 255, true);
    em("1,500", 79, 240, true);
    em("12,345", 79, 255, true);
    em("18,52", 79, 270, true);
    // An unknown technician prints nothing at 80 on its row.
    for (const TextoMm &t : PrintTest::textos(p1))
        if (std::abs(t.fundo - H - 75) < 0.3) {
            EXPECT_GT(std::abs(t.esquerda - q.x0 - 80), 0.3) << t.texto.toStdString();
        }
    // The cuts: 35, 40 and 60 mm, ended with "...".
    for (const auto &[inteiro, coluna, largura] : {std::tuple{IntervencaoLonga, 46, 35}, {TecnicoLongo, 80, 40}, {PecaLonga, 160, 60}}) {
        const QList<TextoMm> c = comecados(p1, inteiro.left(14));
        ASSERT_EQ(c.size(), 1) << inteiro.toStdString();
        EXPECT_TRUE(c[0].texto.endsWith(u"...")) << c[0].texto.toStdString();
        EXPECT_TRUE(inteiro.startsWith(c[0].texto.chopped(3))) << c[0].texto.toStdString();
        EXPECT_LT(c[0].texto.size(), inteiro.size());
        EXPECT_NEAR(c[0].esquerda - q.x0, coluna, 0.3);
        EXPECT_LE(c[0].direita - c[0].esquerda, largura + 0.01);
        EXPECT_GT(c[0].direita - c[0].esquerda, largura - 4);
    }
    const TextoMm total = em("Total Geral", 83, 175, true);
    EXPECT_TRUE(total.fonte.negrito);
    em("308,55", 83, 270, true);

    const QString texto = pdf(u("folha-obra-preenchida"));
    EXPECT_EQ(texto.count(u'\f'), 1);
    for (const char *s : {"VIATURA: Carrinha (11-AA-22)", "Obra / Ordem de Serviço nº 0000000042", "Total Geral", "308,55", "1.000,125",
                          "Consumível/Peça/outros", "Página: 1 / 1", "Data / Hora Fim:"})
        EXPECT_TRUE(texto.contains(u(s))) << s;
}

TEST_F(FolhaDeObra, MuitasLinhasPassamAOutraPaginaComOBlocoDoCabecalhoRepetido)
{
    reparacao();
    for (int i = 0; i < 40; ++i)
        linha("I1", "T1", "P1", u("Linha %1").arg(100 + i), "1", "2", "2");
    Painel *p = abre();
    ASSERT_TRUE(p);
    imprime(p, 1);
    ASSERT_EQ(saida.vezes, 1);
    ASSERT_EQ(saida.doc->contaPaginas(), 2);
    int n = 0;
    QList<int> porPagina;
    for (const Impressao::Pagina &pg : saida.doc->paginas) {
        const Quadro q = quadro(pg);
        // The whole header block and the captions on each page, rows from H + 71.
        for (const char *s : {"Obra / Ordem de Serviço nº 0000000042", "Data Guia", "Consumível/Peça/outros", "Número de Km"})
            EXPECT_TRUE(ha(pg, u(s))) << s;
        const QList<TextoMm> l = comecados(pg, u("Linha "));
        ASSERT_FALSE(l.isEmpty());
        EXPECT_NEAR(l.first().fundo - q.H, 71, 0.3);
        for (int i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].texto, u("Linha %1").arg(100 + n + i));
            EXPECT_NEAR(l[i].fundo - l.first().fundo, 4 * i, 0.3);
        }
        porPagina << int(l.size());
        n += int(l.size());
    }
    EXPECT_EQ(n, 40);
    // Landscape A4: the usable page is 210 mm high (top margin 0), the page-break line 195 mm; a
    // row only above it, and the next one would have reached it.
    const Impressao::Pagina &p1 = saida.doc->paginas[0];
    const double ultima = comecados(p1, u("Linha ")).last().fundo;
    EXPECT_LT(ultima, 195 - 0.01);
    EXPECT_GE(ultima + 4, 195 - 0.01);
    EXPECT_FALSE(ha(p1, u("Total Geral")));
    EXPECT_TRUE(ha(saida.doc->paginas[1], u("Total Geral")));
    EXPECT_NEAR(PrintTest::textoIgual(saida.doc->paginas[1], u("80,00")).fundo,
                comecados(saida.doc->paginas[1], u("Linha ")).last().fundo + 4, 0.3);

    const QString texto = pdf(u("folha-obra-quebra"));
    const QStringList paginas = texto.split(u'\f');
    ASSERT_GE(paginas.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(paginas[i].contains(u("VIATURA: Carrinha (11-AA-22)"))) << i;
        EXPECT_TRUE(paginas[i].contains(u("Processado por Computador"))) << i << " the footer";
        EXPECT_TRUE(paginas[i].contains(u("Página: %1 / 2").arg(i + 1))) << i;
    }
    EXPECT_FALSE(paginas[0].contains(u("Total Geral")));
    EXPECT_TRUE(paginas[1].contains(u("Total Geral")));
}

TEST_F(FolhaDeObra, SemLinhasUmaObraAbertaEALeituraComDecimais)
{
    const QString longa = u("Substituição do conjunto da embraiagem e afinação geral. ").repeated(20);
    reparacao("", "", "1234.5", longa.toUtf8().constData());
    Painel *p = abre();
    ASSERT_TRUE(p);
    imprime(p, 1);
    ASSERT_EQ(saida.vezes, 1);
    const Impressao::Pagina &p1 = saida.doc->paginas[0];
    // The captions, then nothing: no rows, no total.
    EXPECT_TRUE(ha(p1, u("Consumível/Peça/outros")));
    EXPECT_FALSE(ha(p1, u("Total Geral")));
    EXPECT_TRUE(comecados(p1, u("G-7")).isEmpty());
    EXPECT_TRUE(ha(p1, u(" / "))) << "an open repair's end";
    EXPECT_TRUE(ha(p1, u("1234,5")));
    // The description justified in its 174 x 16 mm box from H + 19, cut with "...".
    const Quadro q = quadro(p1);
    QList<TextoMm> descricao;
    for (const TextoMm &t : PrintTest::textos(p1))
        if (t.topo > q.H + 19 - 0.3 && t.fundo < q.H + 37 && t.texto != u"Descrição:") descricao.append(t);
    std::sort(descricao.begin(), descricao.end(), [](const TextoMm &a, const TextoMm &b) { return a.fundo < b.fundo; });
    ASSERT_GE(descricao.size(), 2);
    QString impressa;
    for (const TextoMm &t : descricao) {
        EXPECT_GE(t.esquerda - q.x0, 15 - 0.3) << t.texto.toStdString();
        EXPECT_LE(t.direita - q.x0, 15 + 174 + 0.3) << t.texto.toStdString();
        impressa += t.texto + u' ';
    }
    EXPECT_LE(descricao.last().fundo - q.H, 19 + 16 + 0.3);
    EXPECT_TRUE(descricao.last().texto.endsWith(u"...")) << descricao.last().texto.toStdString();
    EXPECT_LT(impressa.size(), longa.size());
    EXPECT_EQ(auditoriasP(), 1);
    const QString texto = pdf(u("folha-obra-sem-linhas"));
    EXPECT_TRUE(texto.contains(u("Consumível/Peça/outros")));
    EXPECT_FALSE(texto.contains(u("Total Geral")));
}

TEST_F(FolhaDeObra, OModeloEmBrancoTemAGrelhaEOFechoDaPerguntaEOPreenchido)
{
    reparacao();
    linha("I1", "T1", "P1", u("Filtro de óleo"), "1", "10", "10");
    Painel *p = abre();
    ASSERT_TRUE(p);
    imprime(p, 2);
    ASSERT_EQ(saida.vezes, 1);
    ASSERT_EQ(saida.doc->contaPaginas(), 1);
    const Impressao::Pagina &p1 = saida.doc->paginas[0];
    const Quadro q = quadro(p1);
    // No line of the repair, no captions of the table.
    for (const char *s : {"Filtro de óleo", "Total Geral", "Data Guia", "G-7"}) EXPECT_FALSE(ha(p1, u(s))) << s;
    const double L0 = 66;
    const TextoMm conclusao = PrintTest::texto(p1, u("Data de Conclusão"));
    EXPECT_EQ(conclusao.texto, u("Data de Conclusão") + QString(26, u' ') + u("Data de Saída") + QString(27, u' ') + u("Levantada por:"));
    EXPECT_NEAR(conclusao.fundo - q.H, L0, 0.3);
    EXPECT_NEAR(conclusao.esquerda - q.x0, 11, 0.3);
    EXPECT_TRUE(conclusao.fonte.negrito);
    EXPECT_EQ(conclusao.fonte.tamanho, 10);
    const TextoMm brancos = PrintTest::texto(p1, u("____ / ____ / ______"));
    EXPECT_EQ(brancos.texto, u("____ / ____ / ______") + QString(23, u' ') + u("____ / ____ / ______") + QString(17, u' ') +
                                 QString(46, u'_'));
    EXPECT_NEAR(brancos.fundo - q.H, L0 + 5, 0.3);
    const QList<QRectF> cx = caixas(p1, q);
    ASSERT_EQ(cx.size(), 3);
    EXPECT_NEAR(cx[2].top() - q.H, L0 - 5, 0.3);
    EXPECT_NEAR(cx[2].height(), 12, 0.3);
    EXPECT_NEAR(cx[2].width(), 260, 0.3);
    const double L1 = L0 + 20;
    const QList<TextoMm> tecnicos = comecados(p1, u("Técnico")), horas = comecados(p1, u("Nº Horas"));
    ASSERT_EQ(tecnicos.size(), 3);
    ASSERT_EQ(horas.size(), 3);
    QList<int> colunas;
    for (const QList<TextoMm> &l : {tecnicos, horas})
        for (const TextoMm &t : l) {
            EXPECT_NEAR(t.fundo - q.H, L1, 0.3);
            colunas << int(std::lround(t.esquerda - q.x0));
        }
    std::sort(colunas.begin(), colunas.end());
    EXPECT_EQ(colunas, (QList<int>{10, 78, 98, 166, 186, 254}));
    // Under the captions 10-98 and 102-270; then seven rows of six segments, 9 mm apart.
    QStringList esperadas{u("86:10-98"), u("86:102-270")};
    for (int k = 0; k < 7; ++k)
        for (const char *s : {"10-76", "78-94", "98-164", "166-182", "186-252", "254-270"})
            esperadas << u("%1:%2").arg(int(L1) + 10 + 9 * k).arg(u(s));
    EXPECT_EQ(regras(p1, q, 80, L1 + 64), esperadas); // above the footer's rule
    EXPECT_EQ(auditoria(1), QStringList{u("G|P|Impressão da Obra|")});
    const QString texto = pdf(u("folha-obra-em-branco"));
    EXPECT_TRUE(texto.contains(u("Levantada por:")));
    EXPECT_TRUE(texto.contains(u("Nº Horas")));
    EXPECT_TRUE(texto.contains(u("Página: 1 / 1")));

    // The model question closed without a choice: the filled model.
    imprime(p, 0);
    ASSERT_EQ(saida.vezes, 2);
    EXPECT_TRUE(ha(saida.doc->paginas[0], u("Data Guia")));
    EXPECT_TRUE(ha(saida.doc->paginas[0], u("Total Geral")));
    EXPECT_TRUE(comecados(saida.doc->paginas[0], u("Data de Conclusão")).isEmpty());
}

TEST_F(FolhaDeObra, FilledAndBlankSheetsMatchTheirGoldens)
{
    reparacao();
    linha("I2", "T2", "P1", PecaLonga, "1.5", "12.345", "18.52");
    linha("I1", "T1", "S1", u("Mão de obra"), "2", "20", "40", "");
    Painel *p = abre();
    ASSERT_TRUE(p);
    const struct {
        int modelo;
        const char *dourado;
    } casos[] = {{1, "folha-obra"}, {2, "folha-obra-em-branco"}};
    int vezes = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dourado);
        imprime(p, c.modelo);
        ASSERT_EQ(saida.vezes, ++vezes);
        TestGolden::confere(*saida.doc, u(c.dourado));
    }
}

TEST_F(FolhaDeObra, OPortaoEAsFalhasDeixamOuNaoALinhaDeAuditoria)
{
    Painel *p = abre();
    ASSERT_TRUE(p);
    // An empty list: nothing, no message.
    p->cmdImprimirRosto->click();
    EXPECT_EQ(saida.vezes, 0);
    EXPECT_TRUE(messages.entries.isEmpty());

    const qint64 n = reparacao();
    for (int i = 0; i < 5; ++i) linha("I1", "T1", "P1", u("Linha %1").arg(i), "1", "2", "2");
    p = abre();
    ASSERT_TRUE(p);
    // The destination cancelled: nothing printed, nothing written.
    imprime(p, 1, 0);
    EXPECT_EQ(saida.vezes, 0);
    EXPECT_EQ(auditoriasP(), 0);
    // A printer that cannot start (none on this machine): its error, no audit line.
    messages.clear();
    imprime(p, 1, 2);
    EXPECT_EQ(saida.vezes, 0);
    EXPECT_EQ(messages.texts().value(2), u("Erro de Impressora!"));
    EXPECT_EQ(auditoriasP(), 0);
    // A cancel in the progress window: shown as drawn, no total, no footer on the page, audited.
    CancelaNo cancela(3);
    Impressao::instalaProgresso(&cancela);
    imprime(p, 1);
    Impressao::instalaProgresso(nullptr);
    ASSERT_EQ(saida.vezes, 1);
    EXPECT_EQ(comecados(saida.doc->paginas[0], u("Linha ")).size(), 2);
    EXPECT_FALSE(ha(saida.doc->paginas[0], u("Total Geral")));
    EXPECT_FALSE(pdf(u("folha-obra-cancelada")).contains(u("Processado por Computador")));
    EXPECT_EQ(auditoriasP(), 1);
    // The repair gone meanwhile: the blank block alone, from the page's top; audited.
    empresa.exec({u("DELETE FROM TabViaturasReparacoes WHERE NumRegisto = %1").arg(n)});
    imprime(p, 2);
    ASSERT_EQ(saida.vezes, 2);
    EXPECT_TRUE(comecados(saida.doc->paginas[0], u("VIATURA")).isEmpty());
    EXPECT_EQ(comecados(saida.doc->paginas[0], u("Data de Conclusão")).size(), 1);
    EXPECT_EQ(auditoriasP(), 2);
    // In mode "V" and in a blocked company it prints: the print key alone, no blocked-company test.
    reparacao("", ""); // open: the panel's first filter
    ASSERT_TRUE(Sql.SetReadOnly(empresa.cn(), true).ok());
    registo.show();
    delete PainelSeccao::aberto(Painel::Nome);
    p = PainelSeccao::mostra<Painel>(&registo, u("V"), u("V1"));
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->cmdAdicionar->isEnabled());
    EXPECT_TRUE(p->cmdImprimirRosto->isEnabled());
    imprime(p, 1);
    ASSERT_EQ(saida.vezes, 3);
    EXPECT_TRUE(ha(saida.doc->paginas[0], u("Total Geral")));
    EXPECT_EQ(auditoriasP(), 3);
    // The shared print key, not the button's own: refused, no question asked.
    recusaDireito(Painel::Nome, u("cmdImprimir"));
    messages.clear();
    p->cmdImprimirRosto->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Acesso Negado !")});
    EXPECT_EQ(saida.vezes, 3);
}

TEST_F(FolhaDeObra, AEmpresaQueNaoAbreMostraOErroEFechaOPainel)
{
    reparacao();
    Painel *p = abre();
    ASSERT_TRUE(p);
    MainMod::BaseDadosEmpresa = u("marvolen_sem_base");
    messages.answerChoice(1);
    messages.answerAlert(0);
    p->cmdImprimirRosto->click();
    EXPECT_EQ(saida.vezes, 0);
    EXPECT_EQ(auditoriasP(), 0);
    const QStringList m = messages.texts();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m.last(), QString::number(MainMod::ErroNumero) + u'\r' + MainMod::ErroDescricao);
    EXPECT_EQ(messages.entries.last().icon, Msg::Icon::Critical);
    EXPECT_FALSE(m.contains(u("Para Onde Pretende Tirar a Listagem ?")));
    EXPECT_TRUE(TestWait::until([] { return PainelSeccao::aberto(Painel::Nome) == nullptr; }));
}

TEST_F(FolhaDeObra, UmaLeituraQueFalhaMostraOErroENaoImprimeUmaFolhaVazia)
{
    reparacao();
    linha("I1", "T1", "P1", u("Filtro de óleo"), "1", "10", "10");
    Painel *p = abre();
    ASSERT_TRUE(p);
    // The technicians' table gone from under the lines' query.
    empresa.exec({u("ALTER TABLE TabTecnicos RENAME TO TabTecnicosAntiga")});
    messages.answerChoice(1);
    p->cmdImprimirRosto->click();
    EXPECT_EQ(saida.vezes, 0);
    EXPECT_EQ(auditoriasP(), 0);
    const QStringList m = messages.texts();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], FolhaObra::PerguntaModelo);
    EXPECT_TRUE(m[1].contains(u("tabtecnicos"), Qt::CaseInsensitive)) << m[1].toStdString();
    EXPECT_EQ(messages.entries.last().icon, Msg::Icon::Critical);
    EXPECT_TRUE(PainelSeccao::aberto(Painel::Nome)) << "the panel stays";
}

} // namespace

} // namespace FicheiroWorkOrderSheetTest

