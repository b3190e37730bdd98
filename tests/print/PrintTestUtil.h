#pragma once
// Reading the display list back in millimetres from the page's edge.
#include "support/Programa.h"
#include "support/SaidaGuardada.h"
#include "support/Text.h"

#include "print/Documento.h"
#include "print/Impressoes.h"
#include "print/Saida.h"
#include "print/cPrinter.h"

#include <QFile>
#include <QList>
#include <memory>
#include <gtest/gtest.h>
#include <QString>

namespace PrintTest {

// The left margin in whole twips, in millimetres.
inline const double ME = 340 / 56.7;

using Guarda = TestSaida::Guarda;

struct TextoMm {
    QString texto;
    double esquerda, topo, direita, fundo;
    Impressao::Fonte fonte;
    int alinhamento;
};
struct LinhaMm {
    double x1, y1, x2, y2, espessura;
};

inline double mm(double twips) { return twips / Impressao::TwipsPorMm; }

inline QList<TextoMm> textos(const Impressao::Pagina &p)
{
    QList<TextoMm> r;
    for (const Impressao::Elemento &e : p.elementos)
        if (const auto *t = std::get_if<Impressao::Texto>(&e))
            r.append({t->texto, mm(t->caixa.left()), mm(t->caixa.top()), mm(t->caixa.right()), mm(t->caixa.bottom()),
                      *t->fonte, t->alinhamento});
    return r;
}

inline QList<LinhaMm> linhas(const Impressao::Pagina &p)
{
    QList<LinhaMm> r;
    for (const Impressao::Elemento &e : p.elementos)
        if (const auto *l = std::get_if<Impressao::Linha>(&e))
            r.append({mm(l->de.x()), mm(l->de.y()), mm(l->ate.x()), mm(l->ate.y()), mm(l->espessura)});
    return r;
}

// The one text of the page that starts with `inicio`; a failure when there is none or several.
inline TextoMm texto(const Impressao::Pagina &p, const QString &inicio)
{
    TextoMm achado{};
    int n = 0;
    for (const TextoMm &t : textos(p))
        if (t.texto.startsWith(inicio)) {
            achado = t;
            ++n;
        }
    if (n != 1) ADD_FAILURE() << n << " texts start with " << inicio.toStdString();
    return achado;
}

// The one text of the page equal to `s`.
inline TextoMm textoIgual(const Impressao::Pagina &p, const QString &s)
{
    TextoMm achado{};
    int n = 0;
    for (const TextoMm &t : textos(p))
        if (t.texto == s) {
            achado = t;
            ++n;
        }
    if (n != 1) ADD_FAILURE() << n << " texts are " << s.toStdString();
    return achado;
}

// `doc` written as <pasta>/<nome>.pdf and read back by `pdftotext -layout`; with MARVOLEN_SHOTS
// set, the PDF is kept there too, for a person to look at. "" (and a failure) for no document.
inline QString textoPdf(const std::shared_ptr<Impressao::Documento> &doc, const QString &pasta, const QString &nome)
{
    EXPECT_TRUE(doc);
    if (!doc) return {};
    const QString f = pasta + u'/' + nome + u(".pdf");
    EXPECT_TRUE(Impressao::escrevePdf(*doc, f).ok());
    if (const QString shots = qEnvironmentVariable("MARVOLEN_SHOTS"); !shots.isEmpty()) {
        QFile::remove(shots + u'/' + nome + u(".pdf"));
        QFile::copy(f, shots + u'/' + nome + u(".pdf"));
    }
    return TestPrograma::corre(u("pdftotext"), {u("-layout"), f, u("-")});
}

inline const QString Titulo = u("Listagem de Marcas");

inline QString descricao(int i)
{
    return i % 10 == 0 ? u("Marca com uma descrição muito comprida que não cabe na sua coluna de cem milímetros, nº %1").arg(i)
                       : u("Marca nº %1").arg(i);
}

// The page head of a master-table listing: standard header, title, rule, column captions.
inline int cabecalhoDeMarcas(cPrinter &prt)
{
    int linha = Impressoes::CabecalhoListagem(prt, 1, 10, 190, 1);
    prt.PFont(u("Times New Roman"), 12);
    prt.L(Titulo, linha, 10);
    prt.PLine(linha + 2, 10, linha + 2, 190);
    linha += 7;
    prt.PFont(u("Times New Roman"), 10, true);
    prt.L(u("Código"), linha, 10);
    prt.L(u("Descrição"), linha, 30);
    prt.r(u("Valor"), linha, 190);
    prt.PLine(linha, 10, linha, 190);
    return linha + 5;
}

// A listing as every report window draws it: rows every 4 mm, a footer, a new page and the header
// again when the line reaches the page's end, the last footer, then Show (`mostra`) or only the
// capture written. `salto`: the report sets JumpLine (else it breaks at the same line unsaid).
inline void listagemDeMarcas(cPrinter &prt, int linhas, bool mostra, bool salto = true)
{
    ASSERT_EQ(prt.Init(nullptr, Titulo, 1, u("S")), 0);
    if (salto) prt.setJumpLine(prt.mY() - 15);
    const double fim = salto ? prt.JumpLine() : prt.mY() - 15;
    int linha = cabecalhoDeMarcas(prt);
    for (int i = 1; i <= linhas; ++i) {
        ASSERT_TRUE(prt.Wait());
        if (linha >= fim) {
            Impressoes::RodapeListagem(prt, 10, 190);
            prt.PNP();
            linha = cabecalhoDeMarcas(prt);
        }
        prt.PFont(u("Times New Roman"), 10);
        prt.L(u("%1").arg(i, 3, 10, QLatin1Char('0')), linha, 10);
        prt.L(descricao(i), linha, 30, 100.0);
        prt.r(Impressao::TextoValor(u("%1,50").arg(i * 10), {Impressao::ValorImpresso::Tipo::Montante, i * 10 + 0.5, 2, {}}), linha, 190);
        linha += 4;
    }
    Impressoes::RodapeListagem(prt, 10, 190);
    if (mostra) {
        prt.Show(true, 4, true);
    } else {
        prt.VSPrinter()->terminaDocumento();
        ASSERT_TRUE(prt.GravaExportExcel());
    }
}

inline const Impressao::Pagina &pagina(const cPrinter &prt, int p) { return prt.documento()->paginas.at(size_t(p - 1)); }

} // namespace PrintTest
