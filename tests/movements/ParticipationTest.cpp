// The participation form printed from the accidents panel: three pages for an accident and one
// for an occurrence, read back from the recorded pages in millimetres (the sections' places
// below the header, the sketch grid, the outlines twice, the signatories, the place and date
// line) and from the PDF as pdftotext reads it; the place of issue kept per user, Cancel giving
// an empty place; the empty list, the shared print key refused, and an accident gone.
#include "movements/data/ParticipacaoAcidente.h"
#include "movements/frmTabViaturas_Acidentes.h"

#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/Prompt.h"
#include "events/data/Definicoes.h"
#include "movements/JanelasDatadas.h"
#include "print/PrintTestUtil.h"
#include "support/Golden.h"
#include "support/Programa.h"
#include "support/Shots.h"
#include "ui/ListView.h"
#include "vehicle/Seccoes.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>


namespace FicheiroParticipationTest {

namespace {

using PrintTest::TextoMm;

class Participacao : public JanelasDatadas {
protected:
    QWidget registo;
    PrintTest::Guarda saida;
    Msg::RecordingPrompt local; // the place of issue
    QTemporaryDir dir;
    Clock::Fixed dia{QDate(2011, 3, 7)};

    void SetUp() override
    {
        JanelasDatadas::SetUp();
        Impressao::instalaSaida(&saida);
        MainMod::DescEmpresa = u("Câmara Municipal");
        empresa.exec({u("UPDATE TabViaturas SET Marca = 'M1', Modelo = 'MD1' WHERE Codigo = 'V1'"),
                      u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('M1', 'Renault')"),
                      u("INSERT INTO TabModelos (Codigo, Descricao) VALUES ('MD1', 'Kangoo')"),
                      u("INSERT INTO TabTiposServicos (Codigo, Descricao) VALUES ('S1', 'Recolha'), ('S2', 'Limpeza')"),
                      u("INSERT INTO TabViaturasTiposServico (Viatura, TipoServico) VALUES ('V1', 'S1'), ('V1', 'S2')"),
                      u("INSERT INTO TabCategoriasProf (Codigo, Descricao) VALUES ('CP1', 'Motorista de Pesados')"),
                      u("UPDATE TabCondutores SET CategoriaProfis = 'CP1', CartaNumero = 'P-123', CartaLocalidade = 'Porto', "
                        "CartaDataValidade = '2030-05-01', CartaEmitidaEm = 'IMT' WHERE Codigo = 'COND1'")});
    }
    void TearDown() override
    {
        EXPECT_TRUE(local.faults().isEmpty()) << QStringList(local.faults()).join(u" / ").toStdString();
        Impressao::instalaSaida(nullptr);
        delete PainelSeccao::aberto(frmTabViaturas_Acidentes::Nome);
        JanelasDatadas::TearDown();
    }
    qint64 acidente(const char *tipo, const char *hora = "10:30")
    {
        return linha("TabViaturasAcidentes",
                     u("Condutor, Data, Hora, Zona, Descricao, Danos, TerceirosIdentificacao, TerceirosDanos, DanosCorporais, "
                       "Testemunha, OutrasIndicacoes, Tipo"),
                     u("'COND1', '2011-02-28', '%1', 'Rua Direita', 'Choque', 'Pára-choques', 'AA-00-11', 'Porta', 'Nenhum', "
                       "'Zé', 'Chovia', '%2'")
                         .arg(u(hora), u(tipo)));
    }
    frmTabViaturas_Acidentes *painel()
    {
        registo.show();
        delete PainelSeccao::aberto(frmTabViaturas_Acidentes::Nome);
        EXPECT_TRUE(Seccoes::abre(frmTabViaturas_Acidentes::Nome, &registo, u("A"), u("V1")));
        return dynamic_cast<frmTabViaturas_Acidentes *>(PainelSeccao::aberto(frmTabViaturas_Acidentes::Nome));
    }
    QString pdf(const QString &nome)
    { return PrintTest::textoPdf(saida.doc, dir.path(), nome); }
    // The texts of a page equal to `s`, top to bottom.
    static QList<TextoMm> todos(const Impressao::Pagina &p, const QString &s)
    {
        QList<TextoMm> r;
        for (const TextoMm &t : PrintTest::textos(p))
            if (t.texto == s) r.append(t);
        std::sort(r.begin(), r.end(), [](const TextoMm &x, const TextoMm &y) { return x.topo < y.topo; });
        return r;
    }
    // The boxes of a page (mm from the page's edge), top to bottom.
    static QList<QRectF> caixas(const Impressao::Pagina &p)
    {
        QList<QRectF> r;
        for (const Impressao::Elemento &e : p.elementos)
            if (const auto *c = std::get_if<Impressao::Caixa>(&e))
                r.append(QRectF(PrintTest::mm(c->rect.left()), PrintTest::mm(c->rect.top()), PrintTest::mm(c->rect.width()),
                                PrintTest::mm(c->rect.height())));
        return r;
    }
    // The pictures of a page 35 mm high (the outlines; a header logo is not one).
    static QList<QRectF> imagens(const Impressao::Pagina &p)
    {
        QList<QRectF> r;
        for (const Impressao::Elemento &e : p.elementos)
            if (const auto *i = std::get_if<Impressao::Imagem>(&e); i && std::abs(PrintTest::mm(i->rect.height()) - 35) < 0.5)
                r.append(QRectF(PrintTest::mm(i->rect.left()), PrintTest::mm(i->rect.top()), PrintTest::mm(i->rect.width()),
                                PrintTest::mm(i->rect.height())));
        return r;
    }
    // The box of width 180 whose top is nearest `topo`.
    static QRectF caixaEm(const Impressao::Pagina &p, double topo)
    {
        for (const QRectF &c : caixas(p))
            if (std::abs(c.top() - topo) < 0.3 && std::abs(c.width() - 180) < 0.3) return c;
        ADD_FAILURE() << "no box at " << topo;
        return {};
    }
};

TEST_F(Participacao, AcidenteEmTresPaginas)
{
    acidente("Acidente");
    frmTabViaturas_Acidentes *p = painel();
    ASSERT_TRUE(p);
    local.answer(u("Porto"));
    p->cmdImprimirDOC->click();
    ASSERT_EQ(saida.vezes, 1);
    ASSERT_EQ(saida.doc->contaPaginas(), 3);
    EXPECT_EQ(saida.doc->nome, u("Participação do Acidente"));
    EXPECT_TRUE(messages.entries.isEmpty());
    ASSERT_EQ(local.entries.size(), 1);
    EXPECT_EQ(local.entries[0].question, u("Indique o Local de Emissão"));
    EXPECT_EQ(local.entries[0].title, u("WMarvolen"));
    EXPECT_EQ(local.entries[0].proposed, u(""));
    EXPECT_EQ(Eventos::leDefinicao(u("frmTabViaturas_Acidentes"), u("LocalEmissao"), u("?")), u("Porto"));

    const Impressao::Pagina &p1 = saida.doc->paginas[0];
    const TextoMm titulo = PrintTest::textoIgual(p1, u("PARTICIPAÇÃO DE ACIDENTE"));
    EXPECT_TRUE(titulo.fonte.negrito && titulo.fonte.sublinhado);
    EXPECT_EQ(titulo.fonte.tamanho, 12);
    // With H the header's line: the title on H + 6, box A from H + 16 to H + 38, its first row
    // on H + 21, the place's title on H + 45.
    const double H = titulo.fundo - 6;
    const QRectF a = caixaEm(p1, H + 16);
    EXPECT_NEAR(a.bottom(), H + 38, 0.3);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("Código da Viatura:")).fundo, H + 25, 0.3);
    const QList<TextoMm> condutores = todos(p1, u("Condutor:")), rui = todos(p1, u("Rui"));
    ASSERT_EQ(condutores.size(), 2);
    ASSERT_EQ(rui.size(), 2);
    EXPECT_NEAR(condutores[0].fundo, H + 21, 0.3);
    EXPECT_NEAR(condutores[1].fundo, H + 89, 0.3);
    EXPECT_TRUE(condutores[0].fonte.negrito && !condutores[0].fonte.sublinhado);
    EXPECT_TRUE(rui[0].fonte.sublinhado && !rui[0].fonte.negrito);
    EXPECT_NEAR(rui[0].esquerda - condutores[0].esquerda, 30, 0.3);
    EXPECT_NEAR(rui[1].fundo, condutores[1].fundo, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("ZONA / LOCALIZAÇÃO DO ACIDENTE")).fundo, H + 45, 0.3);
    EXPECT_NEAR(caixaEm(p1, H + 45).height(), 30, 0.3);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("CONDUTOR DA VIATURA")).fundo, H + 84, 0.3);
    EXPECT_NEAR(caixaEm(p1, H + 84).height(), 26, 0.3);
    EXPECT_NEAR(caixaEm(p1, H + 117).height(), 40, 0.3);
    // The first service type, the driver's category and licence.
    for (const char *valor : {"Recolha", "Motorista de Pesados", "P-123", "01-05-2030", "IMT", "Renault", "11-AA-22"})
        EXPECT_NEAR(PrintTest::textoIgual(p1, u(valor)).esquerda - condutores[0].esquerda, 30, 0.3) << valor;
    // No date or hour of the accident on this form.
    for (const TextoMm &t : PrintTest::textos(p1)) EXPECT_FALSE(t.texto.contains(u"28-02-2011") || t.texto.contains(u"10:30"));
    // The sketch: 61 vertical and 23 horizontal lines 3 mm apart, its frame the box's.
    const QRectF croqui = caixaEm(p1, H + 166);
    EXPECT_NEAR(croqui.height(), 69, 0.3);
    EXPECT_NEAR(croqui.bottom(), H + 235, 0.3);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("CROQUI  DO ACIDENTE")).fundo, H + 166, 0.3);
    int verticais = 0, horizontais = 0;
    for (const PrintTest::LinhaMm &l : PrintTest::linhas(p1)) {
        if (l.y1 < croqui.top() - 0.1 || l.y2 > croqui.bottom() + 0.1) continue;
        if (std::abs(l.x1 - l.x2) < 0.01 && std::abs(l.y2 - l.y1 - 69) < 0.1) {
            EXPECT_NEAR(std::fmod(l.x1 - croqui.left() + 0.001, 3.0), 0, 0.01);
            ++verticais;
        } else if (std::abs(l.y1 - l.y2) < 0.01 && std::abs(l.x2 - l.x1 - 180) < 0.1) {
            EXPECT_NEAR(std::fmod(l.y1 - croqui.top() + 0.001, 3.0), 0, 0.01);
            ++horizontais;
        }
    }
    EXPECT_EQ(verticais, 61);
    EXPECT_EQ(horizontais, 23);

    // Page 2: the outlines twice, each under its caption, drawn 35 mm high in their proportions.
    const Impressao::Pagina &p2 = saida.doc->paginas[1];
    const QList<QRectF> figuras = imagens(p2);
    ASSERT_EQ(figuras.size(), 2);
    int legendas = 0;
    for (const TextoMm &t : PrintTest::textos(p2)) legendas += t.texto == u"Assinalar a parte danidicada";
    EXPECT_EQ(legendas, 2);
    for (const QRectF &f : figuras) {
        EXPECT_NEAR(f.height(), 35, 0.1);
        EXPECT_NEAR(f.width() / f.height(), 1100.0 / 228.0, 0.02);
        EXPECT_NEAR((f.left() + f.right()) / 2, a.left() + 90, 0.2);
    }
    EXPECT_NEAR(figuras[1].top() - figuras[0].top(), 42 + 56 + 7 + 49, 0.3);
    EXPECT_TRUE(PrintTest::textoIgual(p2, u("EM CASO DE CHOQUE COM OUTRA VIATURA INDIQUE:")).fonte.negrito);

    // Page 3: the signatories and the place and date line.
    const Impressao::Pagina &p3 = saida.doc->paginas[2];
    const TextoMm empresaTexto = PrintTest::textoIgual(p3, u("Da Viatura de Câmara Municipal"));
    const TextoMm data = PrintTest::textoIgual(p3, u("Porto, Segunda Feira, 7 de Março de 2011"));
    const TextoMm participante = PrintTest::textoIgual(p3, u("O PARTICIPANTE"));
    EXPECT_NEAR(data.fundo - empresaTexto.fundo, 25, 0.3);
    EXPECT_NEAR(participante.fundo - data.fundo, 10, 0.3);
    EXPECT_NEAR(PrintTest::textoIgual(p3, QString(54, u'_')).fundo - participante.fundo, 15, 0.3);
    EXPECT_LT(empresaTexto.direita, (data.esquerda + data.direita) / 2);
    PrintTest::textoIgual(p3, u("Da Viatura Terceira"));

    const QString texto = pdf(u("participacao-acidente"));
    EXPECT_EQ(texto.count(u'\f'), 3);
    for (const char *s : {"PARTICIPAÇÃO DE ACIDENTE", "ZONA / LOCALIZAÇÃO DO ACIDENTE", "Rua Direita", "TESTEMUNHAS DO ACIDENTE", "Chovia",
                          "Porto, Segunda Feira, 7 de Março de 2011", "Página: 3 / 3"})
        EXPECT_TRUE(texto.contains(u(s))) << s;
}

TEST_F(Participacao, OcorrenciaNumaPaginaECancelar)
{
    acidente("Ocorrência", "");
    empresa.exec({u("UPDATE TabViaturas SET Modelo = 'NENHUM' WHERE Codigo = 'V1'")});
    Eventos::gravaDefinicao(u("frmTabViaturas_Acidentes"), u("LocalEmissao"), u("Braga"));
    frmTabViaturas_Acidentes *p = painel();
    ASSERT_TRUE(p);
    local.answer(std::nullopt); // Cancel
    p->cmdImprimirDOC->click();
    ASSERT_EQ(saida.vezes, 1);
    ASSERT_EQ(saida.doc->contaPaginas(), 1);
    EXPECT_EQ(saida.doc->nome, u("Participação do Acidente"));
    // The stored place was proposed; Cancel stores an empty one.
    ASSERT_EQ(local.entries.size(), 1);
    EXPECT_EQ(local.entries[0].proposed, u("Braga"));
    EXPECT_EQ(Eventos::leDefinicao(u("frmTabViaturas_Acidentes"), u("LocalEmissao"), u("?")), u(""));
    const Impressao::Pagina &p1 = saida.doc->paginas[0];
    const double H = PrintTest::textoIgual(p1, u("PARTICIPAÇÃO DE OCORRÊNCIA")).fundo - 6;
    EXPECT_NEAR(caixaEm(p1, H + 16).height(), 18, 0.3);
    EXPECT_NEAR(caixaEm(p1, H + 41).height(), 30, 0.3);
    // A make without model ends in " / "; an empty hour leaves " / " at the end.
    PrintTest::textoIgual(p1, u("Renault / "));
    PrintTest::textoIgual(p1, u("28-02-2011 / "));
    PrintTest::textoIgual(p1, u("O Chefe de Divisão"));
    PrintTest::textoIgual(p1, u("O Participante"));
    EXPECT_NEAR(PrintTest::textoIgual(p1, u(", Segunda Feira, 7 de Março de 2011")).fundo, H + 232, 0.3);
    EXPECT_TRUE(imagens(p1).isEmpty());
    const QString texto = pdf(u("participacao-ocorrencia"));
    EXPECT_EQ(texto.count(u'\f'), 1);
    EXPECT_TRUE(texto.contains(u("PARTICIPAÇÃO DE OCORRÊNCIA")));

    // The installation's own first signatory.
    TempSettings::setSystemValue(MainMod::ProgramName + u("/Instalacao/ParticipacaoOcorrenciaSignatario"), u("O Vereador"));
    local.answer(u("Porto"));
    p->cmdImprimirDOC->click();
    ASSERT_EQ(saida.vezes, 2);
    PrintTest::textoIgual(saida.doc->paginas[0], u("O Vereador"));
}

TEST_F(Participacao, AccidentAndOccurrenceSheetsMatchTheirGoldens)
{
    const struct {
        const char *tipo, *dourado;
    } casos[] = {{"Acidente", "participacao-acidente"}, {"Ocorrência", "participacao-ocorrencia"}};
    int vezes = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dourado);
        empresa.exec({u("DELETE FROM TabViaturasAcidentes")});
        acidente(c.tipo);
        frmTabViaturas_Acidentes *p = painel();
        ASSERT_TRUE(p);
        local.answer(u("Porto"));
        p->cmdImprimirDOC->click();
        ASSERT_EQ(saida.vezes, ++vezes);
        TestGolden::confere(*saida.doc, u(c.dourado));
    }
}

TEST_F(Participacao, NadaRecusadoEEliminado)
{
    frmTabViaturas_Acidentes *p = painel();
    ASSERT_TRUE(p);
    // An empty list: nothing, no message.
    p->cmdImprimirDOC->click();
    EXPECT_EQ(saida.vezes, 0);
    EXPECT_TRUE(messages.entries.isEmpty());
    acidente("Acidente");
    p = painel();
    // Gone meanwhile: the header alone, no place asked.
    empresa.exec({u("DELETE FROM TabViaturasAcidentes")});
    p->cmdImprimirDOC->click();
    ASSERT_EQ(saida.vezes, 1);
    EXPECT_EQ(saida.doc->contaPaginas(), 1);
    for (const TextoMm &t : PrintTest::textos(saida.doc->paginas[0])) EXPECT_FALSE(t.texto.startsWith(u"PARTICIPAÇÃO"));
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_TRUE(local.entries.isEmpty());
    // The shared print key, not the button's own.
    recusaDireito(frmTabViaturas_Acidentes::Nome, u("cmdImprimir"));
    p->cmdImprimirDOC->click();
    EXPECT_EQ(saida.vezes, 1);
    EXPECT_EQ(messages.texts(), QStringList{u("Acesso Negado !")});
}

// A read that fails is told in the form's critical box and nothing is shown: no empty form, no
// place asked, no audit line.
TEST_F(Participacao, UmaLeituraQueFalhaNaoMostraUmaFolhaVazia)
{
    acidente("Acidente");
    frmTabViaturas_Acidentes *p = painel();
    ASSERT_TRUE(p);
    empresa.exec({u("ALTER TABLE TabCategoriasProf RENAME TO TabCategoriasProfAntiga")});
    p->cmdImprimirDOC->click();
    EXPECT_EQ(saida.vezes, 0);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(u("tabcategoriasprof"), Qt::CaseInsensitive)) << messages.texts()[0].toStdString();
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(local.entries.isEmpty());
    EXPECT_EQ(linhasDeAuditoria(), 0);
    // Read again once the table is back: the form, still without an audit line.
    empresa.exec({u("ALTER TABLE TabCategoriasProfAntiga RENAME TO TabCategoriasProf")});
    local.answer(u("Porto"));
    p->cmdImprimirDOC->click();
    EXPECT_EQ(saida.vezes, 1);
    EXPECT_EQ(linhasDeAuditoria(), 0);
}

TEST(ParticipacaoTexto, LinhaDoLocalEData)
{
    const struct {
        QDate dia;
        const char *linha;
    } casos[] = {
        {QDate(2011, 3, 7), "Porto, Segunda Feira, 7 de Março de 2011"},
        {QDate(2011, 3, 6), "Porto, Domingo, 6 de Março de 2011"},
        {QDate(2024, 12, 28), "Porto, Sábado, 28 de Dezembro de 2024"},
    };
    for (const auto &c : casos) EXPECT_EQ(ParticipacaoAcidente::linhaLocalData(u("Porto"), c.dia), u(c.linha));
    EXPECT_EQ(ParticipacaoAcidente::linhaLocalData(QString(), QDate(2011, 3, 7)), u(", Segunda Feira, 7 de Março de 2011"));
}

TEST(ParticipacaoTexto, ContornosDesenhados)
{
    const QImage i = ParticipacaoAcidente::contornos();
    ASSERT_FALSE(i.isNull());
    EXPECT_EQ(i.width() * 228, i.height() * 1100);
    // Lines drawn in every one of the ten views (two rows of five).
    for (int linha = 0; linha < 2; ++linha)
        for (int vista = 0; vista < 5; ++vista) {
            int escuros = 0;
            const int x0 = i.width() * (vista * 220 + 20) / 1100, x1 = i.width() * (vista * 220 + 200) / 1100;
            const int y0 = i.height() * (linha * 114 + 15) / 228, y1 = i.height() * (linha * 114 + 100) / 228;
            for (int y = y0; y < y1; y += 2)
                for (int x = x0; x < x1; x += 2) escuros += qGray(i.pixel(x, y)) < 128;
            EXPECT_GT(escuros, 200) << linha << " " << vista;
        }
    if (const QString pasta = qEnvironmentVariable("MARVOLEN_SHOTS"); !pasta.isEmpty()) i.save(pasta + u("/contornos.png"));
}

} // namespace

} // namespace FicheiroParticipationTest

