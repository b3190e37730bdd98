// The histories without totals: immobilisations, rentals and loans, events and events to execute,
// read from the test server and drawn in each arrangement.
#include "vehiclesheet/Apoio.h"

#include "core/Regional.h"

#include "db/Openers.h"

#include <cmath>

namespace FicheiroHistoricosTest {

namespace {

using namespace FichasViaturas;
using namespace FichasApoio;
using PrintTest::TextoMm;

class Historicos_ : public Fichas_ {
protected:
    void imobilizacao(const QString &tipo, const QString &data, const QString &descricao)
    {
        empresa.exec({u("INSERT INTO TabViaturasImobilizacoes (Viatura, TipoParagem, Data, DataInicioIntervencao, DiasParaIntervencao, "
                        "Descricao) VALUES ('H', '%1', '%2', '2024-03-05', 3, '%3')")
                          .arg(tipo, data, descricao)});
    }
    void evento(const QString &assunto, const QString &executado, const QString &aviso, const QString &execucao,
                const QString &descricao = QString())
    {
        empresa.exec({u("INSERT INTO TabEventos (Viatura, Assunto, Descricao, Aviso_Data, Aviso_Hora, Execucao_Data, Execucao_Hora, "
                        "Executado) VALUES ('H', '%1', '%2', '%3', '09:00', '%4', '10:00', %5)")
                          .arg(assunto, descricao, aviso, execucao, executado)});
    }
};

// The texts of the page standing at x (mm from the layout's own origin), top to bottom.
QStringList em(const QList<TextoMm> &t, double x)
{
    QList<TextoMm> r;
    for (const TextoMm &e : t)
        if (std::abs(e.esquerda - x) < 0.05) r << e;
    std::stable_sort(r.begin(), r.end(), [](const TextoMm &a, const TextoMm &b) { return a.fundo < b.fundo; });
    QStringList s;
    for (const TextoMm &e : r) s << e.texto;
    return s;
}

// `palavra` repeated over about `largura` mm of TNR 8.
QString palavras(const QString &palavra, double largura)
{
    Pagina medida(true, 1);
    medida.prt.PFont(Fonte, 8);
    QString s;
    while (medida.prt.WidthOfString(s) < largura) s += palavra + u(" ");
    return s.trimmed();
}

// A justified paragraph's printed lines (its words are texts of their own): the bottom, the
// leftmost start and the rightmost end of each line whose words begin with `palavra`.
QList<TextoMm> linhasDe(const QList<TextoMm> &t, const QString &palavra)
{
    QList<TextoMm> r;
    for (const TextoMm &x : t) {
        if (!x.texto.startsWith(palavra)) continue;
        auto i = std::find_if(r.begin(), r.end(), [&](const TextoMm &l) { return std::abs(l.fundo - x.fundo) < 0.05; });
        if (i == r.end()) r << x;
        else {
            i->esquerda = std::min(i->esquerda, x.esquerda);
            i->direita = std::max(i->direita, x.direita);
        }
    }
    std::sort(r.begin(), r.end(), [](const TextoMm &a, const TextoMm &b) { return a.fundo < b.fundo; });
    return r;
}

TEST_F(Historicos_, ImmobilisationsByDateWithTheirKindAndTheDescriptionCutOrWhole)
{
    viaturaSimples(u("H"));
    const QString longo = palavras(u("avaria"), (Pagina(true, 0).f->direita - 62) * 5);
    imobilizacao(u("P"), u("2024-02-10"), u("Revisão"));
    imobilizacao(u("A"), u("2024-01-20"), longo);
    imobilizacao(u("A"), u("2023-12-31"), u("Fora do período"));
    // The period selects by the immobilisation's date.
    Viatura v = le1(u("H"), Opcao::Imobilizacoes, u("2024-01-01"), u("2024-12-31"));
    {
        Pagina a(false, 1);
        const int fim = desenha(a, v, Opcao::Imobilizacoes, 40);
        EXPECT_EQ(fim, 42 + 8 + 8);
        const QList<TextoMm> t = a.textos(0);
        EXPECT_EQ(em(t, PrintTest::ME + 11), (QStringList{u("Tipo"), u("A"), u("P")}));
        EXPECT_EQ(em(t, PrintTest::ME + 20), (QStringList{u("Data"), u("20-01-2024"), u("10-02-2024")}));
        EXPECT_NEAR(um(t, u("Dias")).direita, PrintTest::ME + 60 - 1, 0.2);
        const TextoMm cortada = PrintTest::texto(a.doc().paginas[0], u("avaria"));
        EXPECT_TRUE(cortada.texto.endsWith(u("...")));
        EXPECT_LE(cortada.direita - cortada.esquerda, 130 + 0.05);
        EXPECT_EQ(conta(t, u("Fora do período")), 0);
    }
    for (int orientacao : {0, 1}) {
        Pagina a(true, orientacao);
        const int fim = desenha(a, v, Opcao::Imobilizacoes, 40);
        const QList<TextoMm> t = a.textos(0);
        // The description's lines in the column from 62, the next row 4 mm under its last line.
        const QList<TextoMm> linhas = linhasDe(t, u("avaria"));
        ASSERT_GE(linhas.size(), 2) << orientacao; // five in portrait, fewer on the wider landscape column
        double ultima = 0;
        for (const TextoMm &x : linhas) {
            EXPECT_NEAR(x.esquerda, 5 + 62, 0.05);
            EXPECT_LE(x.direita, 5 + a.f->direita + 0.05);
            ultima = std::max(ultima, x.fundo);
        }
        EXPECT_NEAR(linhas.first().fundo, 50, 0.3); // beside the row's other values
        EXPECT_NEAR(um(t, u("P")).fundo, std::lround(ultima) + 4, 0.3);
        EXPECT_EQ(fim, int(std::lround(um(t, u("P")).fundo)) + 4);
        EXPECT_EQ(a.f->chave, Chave::Nenhuma);
    }
    // A Null description prints nothing and leaves the line: one row, 4 mm.
    empresa.exec({u("UPDATE TabViaturasImobilizacoes SET Descricao = NULL")});
    Viatura sem = le1(u("H"), Opcao::Imobilizacoes, u("2024-02-01"));
    Pagina a(true, 0);
    EXPECT_EQ(desenha(a, sem, Opcao::Imobilizacoes, 40), 42 + 8 + 4);
}

TEST_F(Historicos_, RentalsWithTheUnitCaptionsTheAddressAndTheirPortraitLine)
{
    viaturaSimples(u("H"));
    empresa.exec({u("UPDATE TabViaturas SET UnidadeContagem = 'Km' WHERE Codigo = 'H'")});
    empresa.exec({u("INSERT INTO TabViaturasAluguer (Viatura, DataSaida, HoraSaida, DataEntrada, HoraEntrada, Entidade, Morada, Localidade, "
                    "KmSaida, KmEntrada, NumKilometros) VALUES "
                    "('H', '2024-03-01', '14:00', '2024-03-02', '09:00', 'Segunda', 'Rua A', 'Porto', 1000, 1234.5, 234.5), "
                    "('H', '2024-03-01', '08:00', '2024-03-01', '12:00', 'Primeira', NULL, NULL, 900, 0, 100)")});
    const QString decimal = MainMod::LeDefinicao(MainMod::DefDecimal); // the program's settings, not the machine's
    Viatura v = le1(u("H"), Opcao::Alugueres);
    {
        Pagina a(false, 1);
        const int fim = desenha(a, v, Opcao::Alugueres, 40);
        EXPECT_EQ(fim, 42 + 8 + 8);
        const QList<TextoMm> t = a.textos(0);
        EXPECT_NEAR(um(t, u("Km Início")).direita, PrintTest::ME + 230 - 1, 0.2);
        EXPECT_NEAR(um(t, u("Km Fim")).direita, PrintTest::ME + 250 - 1, 0.2);
        EXPECT_NEAR(um(t, u("Total Km")).direita, PrintTest::ME + 279 - 1, 0.2);
        // By start date, then start hour.
        EXPECT_EQ(em(t, PrintTest::ME + 62), (QStringList{u("Entidade"), u("Primeira"), u("Segunda")}));
        EXPECT_EQ(em(t, PrintTest::ME + 130), (QStringList{u("Morada/Localidade"), u(" / "), u("Rua A / Porto")}));
        EXPECT_EQ(conta(t, u("1234") + decimal + u("5")), 1);
        EXPECT_EQ(conta(t, u("0")), 1); // a return reading of 0
    }
    {
        // Portrait: two lines a rental, the address from x 11 on the second.
        Pagina a(true, 0);
        const int fim = desenha(a, v, Opcao::Alugueres, 40);
        EXPECT_EQ(fim, 42 + 12 + 16);
        const QList<TextoMm> t = a.textos(0);
        EXPECT_NEAR(um(t, u("Morada/Localidade")).fundo, 50, 0.05);
        EXPECT_NEAR(um(t, u("Primeira")).fundo, 54, 0.05);
        EXPECT_NEAR(um(t, u(" / ")).fundo, 58, 0.05);
        EXPECT_NEAR(um(t, u(" / ")).esquerda, 5 + 11, 0.05);
        EXPECT_NEAR(um(t, u("Total Km")).direita, 5 + a.f->direita - 1, 0.2);
        EXPECT_NEAR(um(t, u("Km Início")).direita, 5 + a.f->direita - 50 - 1, 0.2);
    }
    {
        // A page begun between a portrait row's two lines repeats the bar and both caption lines.
        Pagina a(true, 0);
        const int limite = a.f->limite();
        desenha(a, v, Opcao::Alugueres, limite - 28); // bar -26, captions -22 and -18, first row -14, its address -10
        ASSERT_EQ(a.paginas(), 2);
        EXPECT_EQ(conta(a.textos(1), u("HISTÓRICO DE ALUGUER / EMPRÉSTIMOS (Continuação)")), 1);
        EXPECT_EQ(conta(a.textos(1), u("Km Início")), 1);
        EXPECT_EQ(conta(a.textos(1), u("Morada/Localidade")), 1);
        EXPECT_EQ(conta(a.textos(0), u(" / ")) + conta(a.textos(1), u(" / ")), 1);
    }
}

TEST_F(Historicos_, EventsOfThePeriodAndEventsToExecuteEachUnderItsOwnOption)
{
    viaturaSimples(u("H"));
    evento(u("Nulo"), u("NULL"), u("2024-01-03"), u("2024-05-01"));
    evento(u("Pendente"), u("'N'"), u("2024-01-02"), u("2024-02-01"), u("Levar à oficina"));
    evento(u("Feito"), u("'S'"), u("2024-01-01"), u("2024-02-02"));
    evento(u("Minúsculo"), u("'s'"), u("2024-01-01"), u("2024-01-15"));
    evento(u("Fora"), u("'N'"), u("2023-01-01"), u("2023-06-01"));
    evento(u("Cedo"), u("'N'"), u("2024-01-02"), u("2024-01-10"));
    const auto assuntos = [&](Opcao o, const QString &inicio, bool discriminada) {
        Viatura v = le1(u("H"), o, inicio, inicio.isEmpty() ? QString() : u("2024-12-31"));
        Pagina a(discriminada, 1);
        desenha(a, v, o, 40);
        QStringList s = em(a.textos(0), margem(discriminada) + 11);
        s.removeFirst(); // the caption
        return s;
    };
    for (bool discriminada : {false, true}) {
        // By warning date and hour, then execution date and hour; the period by execution date.
        EXPECT_EQ(assuntos(Opcao::Eventos, u("2024-01-01"), discriminada),
                  (QStringList{u("Minúsculo"), u("Feito"), u("Cedo"), u("Pendente"), u("Nulo")}));
        // Pending: "N" whatever the dates; neither "S" nor "s" (the column ignores case) nor a Null.
        for (const QString &inicio : {QString(), u("2024-03-01")})
            EXPECT_EQ(assuntos(Opcao::EventosPorExecutar, inicio, discriminada),
                      (QStringList{u("Fora"), u("Cedo"), u("Pendente")}));
    }
    // Each option alone prints only its own section.
    const QString por = opcoes()[size_t(Opcao::EventosPorExecutar)].legenda, hist = opcoes()[size_t(Opcao::Eventos)].legenda;
    const QList<TextoMm> soPor = PrintTest::textos(imprime(com({por}))->paginas[0]);
    EXPECT_EQ(conta(soPor, u("HISTÓRICO DE EVENTOS - POR EXECUTAR")), 1);
    EXPECT_EQ(conta(soPor, u("HISTÓRICO DE EVENTOS")), 0);
    const QList<TextoMm> soHist = PrintTest::textos(imprime(com({hist}))->paginas[0]);
    EXPECT_EQ(conta(soHist, u("HISTÓRICO DE EVENTOS - POR EXECUTAR")), 0);
    EXPECT_EQ(conta(soHist, u("HISTÓRICO DE EVENTOS")), 1);
}

TEST_F(Historicos_, EventDescriptionsAsParagraphsBesideOrUnderTheirRow)
{
    viaturaSimples(u("H"));
    const QString longo = palavras(u("palavra"), 85 * 4);
    evento(u("Primeiro"), u("'N'"), u("2024-01-01"), u("2024-01-01"), longo);
    evento(u("Segundo"), u("'N'"), u("2024-01-02"), u("2024-01-02"), u("   "));
    evento(u("Terceiro"), u("'N'"), u("2024-01-03"), u("2024-01-03"), u("Curta"));
    struct Caso {
        Opcao opcao;
        int orientacao;
    } casos[] = {{Opcao::Eventos, 1}, {Opcao::Eventos, 0}, {Opcao::EventosPorExecutar, 1}, {Opcao::EventosPorExecutar, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(int(c.opcao) * 10 + c.orientacao);
        Viatura v = le1(u("H"), c.opcao);
        Pagina a(true, c.orientacao);
        const int fim = desenha(a, v, c.opcao, 40);
        const QList<TextoMm> t = a.textos(0);
        const bool retrato = c.orientacao == 0;
        const int primeira = retrato ? 42 + 12 : 42 + 8; // portrait has "Descrição" on a second caption line
        const QList<TextoMm> linhas = linhasDe(t, u("palavra"));
        ASSERT_GE(linhas.size(), 2);
        double ultima = 0;
        for (const TextoMm &x : linhas) {
            EXPECT_NEAR(x.esquerda, 5 + (retrato ? 11 : 100), 0.05);
            if (!retrato) {
                EXPECT_LE(x.direita - x.esquerda, 85 + 0.05);
            }
            ultima = std::max(ultima, x.fundo);
        }
        EXPECT_NEAR(um(t, u("Primeiro")).fundo, primeira, 0.05);
        // Landscape: beside the row, the next 4 mm under the paragraph; portrait: 4 mm under the row, the next 5 mm under it.
        EXPECT_NEAR(linhas.first().fundo, primeira + (retrato ? 4 : 0), 0.3);
        const int segundo = int(std::lround(ultima)) + (retrato ? 5 : 4);
        EXPECT_NEAR(um(t, u("Segundo")).fundo, segundo, 0.3);
        // A blank description: to execute, one line; the history, its (empty) paragraph's place in portrait.
        const int terceiro = segundo + 4 + (retrato && c.opcao == Opcao::Eventos ? 5 : 0);
        EXPECT_NEAR(um(t, u("Terceiro")).fundo, terceiro, 0.3);
        EXPECT_NEAR(um(t, u("Curta")).fundo, terceiro + (retrato ? 4 : 0), 0.3);
        EXPECT_EQ(fim, terceiro + (retrato ? 4 + 1 + 4 : 4));
    }
}

// Portrait: after an event's description the history asks 4 mm and the events to execute 1 mm, so
// a description ending 5 mm above the limit moves the next event 4 mm lower on the new page in the
// history than in the events to execute.
TEST_F(Historicos_, InPortraitTheRoomAfterADescriptionIs4mmOr1mm)
{
    viaturaSimples(u("H"));
    for (const char *a : {"Um", "Dois", "Tres"}) evento(QString::fromLatin1(a), u("'N'"), u("2024-01-01"), u("2024-01-01"), u("Curta"));
    double terceiro[2] = {0, 0};
    int i = 0;
    for (Opcao o : {Opcao::Eventos, Opcao::EventosPorExecutar}) {
        Viatura v = le1(u("H"), o);
        Pagina a(true, 0);
        // Bar -30, captions -26 and -22, "Um" at -18, "Dois" at -9, its description ending at -5.
        desenha(a, v, o, a.f->limite() - 32);
        ASSERT_EQ(a.paginas(), 2);
        EXPECT_NEAR(um(a.textos(0), u("Dois")).fundo, a.f->limite() - 9, 0.05);
        terceiro[i++] = um(a.textos(1), u("Tres")).fundo;
    }
    EXPECT_NEAR(terceiro[0] - terceiro[1], 4, 0.05);
}

// A description flowing over the page goes on in its own column under the repeated bar and captions.
TEST_F(Historicos_, AnEventDescriptionFlowsOverThePageInItsColumn)
{
    viaturaSimples(u("H"));
    const QString longo = palavras(u("palavra"), 85 * 40);
    evento(u("Longo"), u("'N'"), u("2024-01-01"), u("2024-01-01"), longo);
    Viatura v = le1(u("H"), Opcao::Eventos);
    Pagina a(true, 1);
    const int limite = a.f->limite();
    desenha(a, v, Opcao::Eventos, limite - 40);
    ASSERT_EQ(a.paginas(), 2);
    const QList<TextoMm> t = a.textos(1);
    EXPECT_EQ(conta(t, u("HISTÓRICO DE EVENTOS (Continuação)")), 1);
    EXPECT_EQ(conta(t, u("Dt / Hr Aviso")), 1);
    const double captions = um(t, u("Dt / Hr Aviso")).fundo;
    ASSERT_FALSE(linhasDe(t, u("palavra")).isEmpty());
    for (const TextoMm &x : linhasDe(t, u("palavra"))) {
        EXPECT_NEAR(x.esquerda, 5 + 100, 0.05);
        EXPECT_GT(x.fundo, captions);
    }
    for (const TextoMm &x : linhasDe(a.textos(0), u("palavra"))) {
        EXPECT_NEAR(x.esquerda, 5 + 100, 0.05);
        EXPECT_LT(x.fundo, limite + 0.05);
    }
}

// The four histories over the fixture in each arrangement.
TEST_F(Historicos_, GoldenOutputOfTheHistoriesWithoutTotals)
{
    FichasFixture::preenche(empresa);
    dourados({Opcao::Imobilizacoes, Opcao::Alugueres, Opcao::Eventos, Opcao::EventosPorExecutar}, "historicos");
}

} // namespace

} // namespace FicheiroHistoricosTest
