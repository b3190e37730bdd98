// Text placement and measuring of the printer object.
#include "print/cPrinter.h"

#include <cmath>
#include <vector>

using namespace Impressao;

namespace {
int alinhamentoCaptura(int codigo)
{
    if (codigo >= 9 && codigo <= 11) return 3;
    if (codigo < 0 || codigo > 8) return 0;
    return codigo % 3;
}

// The decimal form with a point whatever the regional settings, up to four decimals.
QString comPonto(double v)
{
    QString s = QString::number(std::round(v * 10000.0) / 10000.0, 'f', 4);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
    return s;
}
} // namespace

bool cPrinter::cortePorMetades(const QString &texto)
{
    // Printable Latin-1 and Latin Extended-A: single glyphs of the report fonts, no marks,
    // controls or surrogates, whose widths the printer tests check grow with every character.
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (!((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u < 0x180))) return false;
    }
    return true;
}

void cPrinter::regista(int tipo, const QString &texto, double coluna, double linha, int alinhamento, double coluna2,
                       double linha2)
{
    const Fonte &f = m_vp->fonte();
    // A text stands in the column where it starts, ends or is centred, as it is aligned (a
    // paragraph where it starts), unless the report named its column.
    const ColunaPagina::Lado lado = tipo == 1 && alinhamento == 2 ? ColunaPagina::Fim
                                    : tipo == 1 && alinhamento == 1 ? ColunaPagina::Centro
                                                                    : ColunaPagina::Inicio;
    m_captura.acrescenta(EntradaCaptura{tipo, texto, coluna, linha, coluna2, linha2, m_vp->paginaActual(), f.nome,
                                        int(std::nearbyint(f.tamanho)), f.sublinhado, f.negrito, f.italico, alinhamento,
                                        coluna, lado, m_valor ? m_valor->valor : ValorImpresso{}});
    m_valor = nullptr;
}

namespace {
// Lends the printing call its text's value, for the one record it makes.
struct ComValor {
    const TextoValor *&destino;
    ComValor(const TextoValor *&d, const TextoValor &v) : destino(d) { destino = &v; }
    ~ComValor() { destino = nullptr; }
};
} // namespace

qint32 cPrinter::comValor(const TextoValor &t, const std::function<qint32()> &imprime)
{
    const qsizetype antes = m_captura.size();
    qint32 feito;
    {
        const ComValor v(m_valor, t);
        // Its record stays open while the page events it may raise add theirs.
        m_captura.retem(antes);
        feito = imprime();
        m_captura.solta();
    }
    if (EntradaCaptura *e = t.coluna ? m_captura.aberto(antes) : nullptr) {
        e->ancora = t.coluna->x;
        e->lado = t.coluna->lado;
    }
    return feito;
}

qint32 cPrinter::r(const TextoValor &t, double Linha, double Coluna, Mm Wid, Mm Height, bool Fil)
{
    return comValor(t, [&] { return r(t.texto, Linha, Coluna, Wid, Height, Fil); });
}

qint32 cPrinter::c(const TextoValor &t, double Linha, Mm Coluna, Mm Coluna2, Mm Height, bool Fil)
{
    return comValor(t, [&] { return c(t.texto, Linha, Coluna, Coluna2, Height, Fil); });
}

qint32 cPrinter::L(const TextoValor &t, double Linha, double Coluna, Mm Wid, Mm Height, bool Fil, bool Pontinhos,
                   std::optional<int> AlignForMemo)
{
    return comValor(t, [&] { return L(t.texto, Linha, Coluna, Wid, Height, Fil, Pontinhos, AlignForMemo); });
}

qint32 cPrinter::m(const TextoValor &t, double Y, double X, Mm Height, Mm Width, qint32 Align, bool Fil, Mm LineDistance,
                   bool SetIndentFirstToZero)
{
    return comValor(t, [&] { return m(t.texto, Y, X, Height, Width, Align, Fil, LineDistance, SetIndentFirstToZero); });
}

QString cPrinter::FitStringToWidth(const QString &texto, double largura, bool pontinhos) const
{
    const QString pontos = pontinhos ? QStringLiteral("...") : QString();
    if (m_vp->larguraTexto(texto) <= largura) return texto;
    // The longest head that fits with its dots, else the first character. In Latin script a
    // longer head is never narrower (no kerning takes back a whole character), so the head is
    // found by halves: a cut description measured half a dozen times, not once a character;
    // a text measured by its characters has each head's width from one pass over it.
    if (!texto.isEmpty() && cortePorMetades(texto)) {
        thread_local std::vector<double> somas;
        const bool somadas = m_vp->somasDasCabecas(texto, somas);
        const auto cabe = [&](qsizetype n) {
            return (somadas ? m_vp->larguraDaCabeca(texto, n, somas[size_t(n)], pontos) : m_vp->larguraTexto(texto.left(n) + pontos)) <=
                   largura;
        };
        qsizetype cabem = 0, naoCabem = texto.size(); // the whole text does not fit, nor with dots
        while (naoCabem - cabem > 1) {
            const qsizetype n = (cabem + naoCabem) / 2;
            (cabe(n) ? cabem : naoCabem) = n;
        }
        return texto.left(std::max<qsizetype>(cabem, 1)) + pontos;
    }
    QString candidato;
    for (int n = texto.size(); n >= 1; --n) {
        candidato = texto.left(n) + pontos;
        if (m_vp->larguraTexto(candidato) <= largura) break;
    }
    return candidato;
}

qint32 cPrinter::r(const QString &s, double Linha, double Coluna, Mm Wid, Mm Height, bool Fil)
{
    if (!m_vp) return 0;
    regista(1, s, Coluna, Linha, 2);
    double largura;
    QString texto = s;
    if (!Wid) {
        largura = m_vp->larguraTexto(s);
    } else {
        largura = tw(*Wid);
        texto = FitStringToWidth(s, largura, true);
    }
    const double altura = Height ? tw(*Height) : m_vp->alturaTexto(QString());
    const double topo = m_vp->margemTopo + tw(Linha) - altura;
    const double esquerda = m_vp->margemEsquerda + tw(Coluna - 1) - largura;
    const int antes = m_vp->alinhamento;
    m_vp->alinhamento = 8;
    m_vp->caixaTexto(texto, esquerda, topo, largura, altura, Fil);
    m_vp->alinhamento = antes;
    return 0;
}

qint32 cPrinter::c(const QString &s, double Linha, Mm Coluna, Mm Coluna2, Mm Height, bool Fil)
{
    if (!m_vp) return 0;
    regista(1, s, Coluna ? *Coluna : mX() / 2.0, Linha, 1);
    const double esq = Coluna ? tw(*Coluna) : 0;
    double dir, largura;
    if (!Coluna2) {
        dir = m_vp->larguraPapel() - m_vp->margemDireita - m_vp->margemEsquerda;
        largura = m_vp->larguraTexto(s);
    } else {
        dir = tw(*Coluna2);
        largura = dir - esq;
    }
    if (EntradaCaptura *e = m_captura.aberto(m_captura.size() - 1)) e->ancora = (esq + dir) / 2 / TwipsPorMm;
    const QString texto = FitStringToWidth(s, largura, true);
    const double altura = Height ? tw(*Height) : m_vp->alturaTexto(QString());
    const double topo = m_vp->margemTopo + tw(Linha) - altura;
    const double esquerda = m_vp->margemEsquerda + esq + (dir - esq) / 2 - largura / 2;
    const int antes = m_vp->alinhamento;
    m_vp->alinhamento = 1;
    m_vp->caixaTexto(texto, esquerda, topo, largura, altura, Fil);
    m_vp->alinhamento = antes;
    return 0;
}

qint32 cPrinter::L(const QString &s, double Linha, double Coluna, Mm Wid, Mm Height, bool Fil, bool Pontinhos,
                   std::optional<int> AlignForMemo)
{
    if (!m_vp) return 0;
    regista(1, s, Coluna, Linha, 0);
    const double esquerda = m_vp->margemEsquerda + tw(Coluna);
    double largura;
    QString texto = s;
    // A width of 0 reaches the right margin.
    const auto larguraDada = [&] {
        return *Wid > 0 ? tw(*Wid)
                        : m_vp->larguraPapel() - m_vp->margemDireita - m_vp->margemEsquerda - tw(Coluna);
    };
    if (!Wid) {
        largura = m_vp->larguraTexto(s);
    } else if (!Height) {
        largura = larguraDada();
        texto = FitStringToWidth(s, largura, Pontinhos);
    } else {
        largura = larguraDada();
        QString resto;
        texto = FitMemoToHole(s, qint32(std::nearbyint(*Height)), qint32(std::nearbyint(ConvertTWmm(largura))), resto,
                              true, false, 0);
    }
    const double altura = Height ? tw(*Height) : m_vp->alturaTexto(texto);
    const double topo = m_vp->margemTopo + tw(Linha) - altura;
    const int antes = m_vp->alinhamento;
    if (!AlignForMemo) m_vp->alinhamento = 6;
    // A framed box is outlined with the current pen, under its text, also when it holds none.
    if (Fil && Wid) m_vp->rectangulo(esquerda, topo, esquerda + largura, topo + altura);
    // A memo fitted to its box is drawn wrapped as it was measured.
    if (Wid && Height) m_vp->caixaMemo(texto, esquerda, topo, largura, altura);
    else m_vp->caixaTexto(texto, esquerda, topo, largura, altura, Fil);
    m_vp->alinhamento = antes;
    return 0;
}

qint32 cPrinter::m(const QString &s, double Y, double X, Mm Height, Mm Width, qint32 Align, bool Fil, Mm LineDistance,
                   bool SetIndentFirstToZero)
{
    if (!m_vp) return 0;
    const auto espacamento = [&] {
        if (LineDistance) m_vp->espacamento = tw(comPonto(*LineDistance).toDouble());
    };
    // A width of 0 means up to the right margin, as an omitted one.
    if (Width && *Width == 0) Width.reset();
    if (!Height) {
        const double altura = m_vp->alturaTexto(s);
        const double largura = Width ? tw(*Width) : m_vp->larguraPapel() - m_vp->margemEsquerda - m_vp->margemDireita - tw(X);
        const double esqAntes = m_vp->margemEsquerda, dirAntes = m_vp->margemDireita;
        const int alinhAntes = m_vp->alinhamento;
        m_vp->actualX = tw(X) + m_vp->margemEsquerda;
        m_vp->actualY = tw(Y) - altura;
        m_vp->margemEsquerda = m_vp->actualX;
        m_vp->margemDireita = m_vp->larguraPapel() - m_vp->actualX - largura;
        m_paragraphLeft = qint32(std::nearbyint(tw(X) + esqAntes));
        m_vp->alinhamento = Align;
        m_inParagraph = true;
        espacamento();
        if (SetIndentFirstToZero) m_vp->indentePrimeira = 0;
        regista(0, s, X, Y, alinhamentoCaptura(Align));
        m_vp->paragrafo(s);
        m_inParagraph = false;
        m_vp->margemEsquerda = esqAntes;
        m_vp->alinhamento = alinhAntes;
        m_vp->margemDireita = dirAntes;
    } else {
        espacamento();
        const int alinhAntes = m_vp->alinhamento;
        m_vp->alinhamento = Align;
        L(s, Y + *Height, X, Width, Height, Fil, true, Align);
        m_vp->alinhamento = alinhAntes;
    }
    return qint32(std::nearbyint(ConvertTWmm(m_vp->actualY)));
}

qint32 cPrinter::PFont(const QString &Name, double Size, bool Bold, bool Italic, bool Underline)
{
    if (!m_vp) return 0;
    m_vp->defineFonte(Fonte{Name, Size, Bold, Italic, Underline});
    return 0;
}

qint32 cPrinter::PColor(qint32 Color)
{
    if (m_vp) m_vp->corTexto = Color;
    return 0;
}

float cPrinter::WidthOfString(const QString &s) const { return m_vp ? ConvertTWmm(m_vp->larguraTexto(s)) : 0.f; }
float cPrinter::HeightOfString(const QString &s) const { return m_vp ? ConvertTWmm(m_vp->alturaTexto(s)) : 0.f; }
