// The spreadsheet capture's records kept packed: each reads back exactly as it was given, the
// last ones stay open to their caller, copies go on apart, and a listing's row costs a few bytes.
#include "support/Text.h"

#include "print/RegistosCaptura.h"
#include "print/cPrinter.h"

#include <QList>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace FicheiroCaptureRecordsTest {

using Impressao::ColunaPagina;
using Impressao::EntradaCaptura;
using Impressao::RegistosCaptura;
using Impressao::ValorImpresso;

namespace {

bool mesmosBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void confere(const EntradaCaptura &lido, const EntradaCaptura &dado, int i)
{
    SCOPED_TRACE(i);
    EXPECT_EQ(lido.tipo, dado.tipo);
    EXPECT_EQ(lido.texto, dado.texto);
    EXPECT_EQ(lido.texto.isNull(), dado.texto.isNull());
    EXPECT_TRUE(mesmosBits(lido.coluna, dado.coluna)) << lido.coluna << " " << dado.coluna;
    EXPECT_TRUE(mesmosBits(lido.linha, dado.linha)) << lido.linha << " " << dado.linha;
    EXPECT_TRUE(mesmosBits(lido.coluna2, dado.coluna2));
    EXPECT_TRUE(mesmosBits(lido.linha2, dado.linha2));
    EXPECT_EQ(lido.pagina, dado.pagina);
    EXPECT_EQ(lido.fonte, dado.fonte);
    EXPECT_EQ(lido.tamanho, dado.tamanho);
    EXPECT_EQ(lido.sublinhado, dado.sublinhado);
    EXPECT_EQ(lido.negrito, dado.negrito);
    EXPECT_EQ(lido.italico, dado.italico);
    EXPECT_EQ(lido.alinhamento, dado.alinhamento);
    EXPECT_TRUE(mesmosBits(lido.ancora, dado.ancora)) << lido.ancora << " " << dado.ancora;
    EXPECT_EQ(lido.lado, dado.lado);
    EXPECT_EQ(lido.valor.tipo, dado.valor.tipo);
    EXPECT_TRUE(mesmosBits(lido.valor.numero, dado.valor.numero)) << lido.valor.numero;
    EXPECT_EQ(lido.valor.decimais, dado.valor.decimais);
    EXPECT_EQ(lido.valor.data, dado.valor.data);
}

EntradaCaptura registo(const QString &texto, double coluna, double linha, int pagina = 1)
{
    EntradaCaptura e;
    e.texto = texto;
    e.coluna = e.ancora = coluna;
    e.linha = linha;
    e.pagina = pagina;
    e.fonte = u("Times New Roman");
    e.tamanho = 8;
    return e;
}

QList<EntradaCaptura> casos()
{
    QList<EntradaCaptura> c;
    c << registo(u("01-AB-00"), 10, 47);                // whole millimetres
    c << registo(u("Matrícula"), 30.5, 51.25);           // Latin-1, halves and quarters
    c << registo(u("12,34"), 0.1, 197 / 3.0);            // no whole sixty-fourths
    c << registo(u("€ 1.234,56 Ω"), -0.0, -12.5);        // beyond Latin-1; a negative zero
    c << registo(QString(), 1e300, std::numeric_limits<double>::quiet_NaN()); // a null text
    c << registo(QStringLiteral(""), -4.5e15, std::numeric_limits<double>::infinity());
    c << registo(QString(70000, u'x') + u("\U0001F600"), 3, 4, 15658); // long, a surrogate pair
    EntradaCaptura linha = registo(QString(), 10, 60, 2);
    linha.tipo = 2;
    linha.coluna2 = 190;
    linha.linha2 = 60.000001;
    c << linha;
    EntradaCaptura paragrafo = registo(u("Texto de um parágrafo"), 12, 80, 3);
    paragrafo.tipo = 0;
    paragrafo.alinhamento = 3;
    paragrafo.fonte = u("Courier New");
    paragrafo.tamanho = 6;
    paragrafo.sublinhado = paragrafo.italico = true;
    c << paragrafo;
    EntradaCaptura montante = registo(u("1.234,56"), 190, 47);
    montante.alinhamento = 2;
    montante.lado = ColunaPagina::Fim;
    montante.valor = ValorImpresso{ValorImpresso::Tipo::Montante, 1234.56, 2, {}};
    montante.negrito = true; // a font apart from the rows' by one flag
    c << montante;
    EntradaCaptura data = registo(u("01-02-2015"), 30, 47);
    data.valor = ValorImpresso{ValorImpresso::Tipo::Data, 0, 0, QDate(2015, 2, 1)};
    data.ancora = 41.75; // named its column
    data.lado = ColunaPagina::Centro;
    data.alinhamento = 1;
    c << data;
    EntradaCaptura estranho = registo(u("?"), 30, 51); // a negative zero, decimals below 0, an early date
    estranho.valor = ValorImpresso{ValorImpresso::Tipo::Data, -0.0, -3, QDate(-4713, 1, 2)};
    c << estranho;
    EntradaCaptura foraDoComum = registo(u("fora"), 5, 5, -1);
    foraDoComum.tipo = 7;
    foraDoComum.alinhamento = 11;
    foraDoComum.tamanho = -2;
    c << foraDoComum;
    return c;
}

} // namespace

TEST(CaptureRecords, EveryRecordReadsBackExactlyAsGiven)
{
    const QList<EntradaCaptura> dados = casos();
    RegistosCaptura r;
    for (const EntradaCaptura &e : dados) r.acrescenta(e);
    ASSERT_EQ(r.size(), dados.size());
    const QList<EntradaCaptura> lidos = r.lista();
    ASSERT_EQ(lidos.size(), dados.size());
    for (qsizetype i = 0; i < dados.size(); ++i) confere(lidos[i], dados[i], int(i));
    // Read again, the same: reading changes nothing.
    const QList<EntradaCaptura> outraVez = r.lista();
    for (qsizetype i = 0; i < dados.size(); ++i) confere(outraVez[i], dados[i], int(i));
}

TEST(CaptureRecords, TheLastRecordsStayOpenToTheirCaller)
{
    RegistosCaptura r;
    r.acrescenta(registo(u("a"), 1, 1));
    ASSERT_TRUE(r.aberto(0));
    r.aberto(0)->ancora = 99; // a centred text's column, set after its record
    r.acrescenta(registo(u("b"), 2, 2));
    EXPECT_FALSE(r.aberto(0)); // packed
    ASSERT_TRUE(r.aberto(1));
    // A text whose printing raises page events: its record is kept open while theirs follow.
    r.retem(1);
    r.acrescenta(registo(u("cabeçalho"), 3, 3, 2));
    r.acrescenta(registo(u("rodapé"), 4, 4, 2));
    r.solta();
    ASSERT_TRUE(r.aberto(1));
    r.aberto(1)->ancora = 55;
    r.aberto(1)->lado = ColunaPagina::Fim;
    EXPECT_FALSE(r.aberto(4));
    EXPECT_FALSE(r.aberto(-1));
    r.acrescenta(registo(u("d"), 5, 5, 2));
    EXPECT_FALSE(r.aberto(1));
    EXPECT_FALSE(r.aberto(3));
    const QList<EntradaCaptura> l = r.lista();
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0].ancora, 99);
    EXPECT_EQ(l[1].ancora, 55);
    EXPECT_EQ(l[1].lado, ColunaPagina::Fim);
    QStringList textos;
    for (const EntradaCaptura &e : l) textos << e.texto;
    EXPECT_EQ(textos, (QStringList{u("a"), u("b"), u("cabeçalho"), u("rodapé"), u("d")}));
}

TEST(CaptureRecords, ACopyKeepsWhatItHeldWhileTheOriginalGoesOn)
{
    RegistosCaptura r;
    for (int i = 0; i < 5000; ++i) r.acrescenta(registo(QString::number(i), 10, 47 + 4 * (i % 60), 1 + i / 60));
    const RegistosCaptura copia = r;
    for (int i = 5000; i < 6000; ++i) r.acrescenta(registo(QString::number(i), 10, 47, 99));
    r.aberto(r.size() - 1)->texto = u("mudado");
    EXPECT_EQ(copia.size(), 5000);
    EXPECT_EQ(r.size(), 6000);
    const QList<EntradaCaptura> c = copia.lista();
    ASSERT_EQ(c.size(), 5000);
    EXPECT_EQ(c.last().texto, u("4999"));
    EXPECT_EQ(c.last().pagina, 1 + 4999 / 60);
    EXPECT_EQ(r.lista().last().texto, u("mudado"));
    r.clear();
    EXPECT_TRUE(r.isEmpty());
    EXPECT_TRUE(r.lista().isEmpty());
}

// A listing's rows over many blocks: every record in order, at a small part of the structure's size.
TEST(CaptureRecords, AListingsRowsReadBackInOrderAtAFewBytesEach)
{
    RegistosCaptura r;
    constexpr int Linhas = 40000;
    const auto dado = [](int i) {
        EntradaCaptura e = registo(i % 3 ? u("Abastecimento") : u("Fornecedor %1").arg(i % 350), i % 3 ? 50 : 110,
                                   47 + 4 * (i % 58), 1 + i / 58);
        if (i % 5 == 0) {
            e.valor = ValorImpresso{ValorImpresso::Tipo::Montante, (i % 10000) / 100.0, 2, {}};
            e.alinhamento = 2;
            e.lado = ColunaPagina::Fim;
        }
        return e;
    };
    for (int i = 0; i < Linhas; ++i) r.acrescenta(dado(i));
    int i = 0;
    r.paraCada([&](const EntradaCaptura &e) {
        if (i % 997 == 0) confere(e, dado(i), i);
        ++i;
    });
    EXPECT_EQ(i, Linhas);
    EXPECT_LT(double(r.bytes()) / Linhas, 40.0);
    EXPECT_LT(r.bytes() * 4, size_t(Linhas) * sizeof(EntradaCaptura));
}

// The printer object's records as the capture reads them: a centred text's column, and the
// column a report names for a text whose paragraph breaks the page (the page events' records
// come between).
TEST(CaptureRecords, ThePrinterNamesColumnsOfRecordsAlreadyFollowed)
{
    cPrinter prt;
    ASSERT_EQ(prt.Init(nullptr, u("Teste"), 1, u("S")), 0);
    prt.PageBegin = [&](qint32 &) { prt.L(u("Cabeça"), 10, 10); };
    prt.c(u("Centrado"), 20, 20, 60);
    Impressao::TextoValor longo(QString(4000, u'p').replace(u("pppp"), u("ppp ")));
    longo.naColuna(77, ColunaPagina::Fim);
    prt.setJumpLine(100);
    prt.m(longo, 90, 10);
    const QList<EntradaCaptura> l = prt.captura();
    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(l[0].texto, u("Centrado"));
    EXPECT_NEAR(l[0].ancora, 40, 1e-9);
    EXPECT_EQ(l[0].lado, ColunaPagina::Centro);
    EXPECT_EQ(l[1].texto, longo.texto);
    EXPECT_EQ(l[1].ancora, 77);
    EXPECT_EQ(l[1].lado, ColunaPagina::Fim);
    EXPECT_EQ(l[2].texto, u("Cabeça"));
    EXPECT_EQ(l[2].pagina, 2);
    EXPECT_EQ(l[2].ancora, 10);
    EXPECT_EQ(l[2].lado, ColunaPagina::Inicio);
}

} // namespace FicheiroCaptureRecordsTest
