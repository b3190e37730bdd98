#pragma once
// Reading the display list back in millimetres from the page's edge.
#include "print/Documento.h"
#include "print/cPrinter.h"

#include <QList>
#include <gtest/gtest.h>
#include <QString>

namespace PrintTest {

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
                      t->fonte, t->alinhamento});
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

inline const Impressao::Pagina &pagina(const cPrinter &prt, int p) { return prt.documento()->paginas.at(size_t(p - 1)); }

} // namespace PrintTest
