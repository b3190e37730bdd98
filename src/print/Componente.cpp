#include "print/Componente.h"

#include "core/NumerosErro.h"
#include "core/Result.h"

#include <QGlyphRun>
#include <QStringList>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace Impressao {

namespace {
struct Papel {
    int codigo;
    double larguraMm, alturaMm;
};
constexpr Papel Papeis[] = {{9, 210, 297}, {8, 297, 420}, {11, 148, 210}, {1, 215.9, 279.4}, {5, 215.9, 355.6}};
} // namespace

Componente::Componente()
    : m_doc(std::make_shared<Documento>()), m_fonteComum(Fonte::comum(m_fonte)), m_metricas(m_fonte.qfont()), m_largura(210 * TwipsPorMm),
      m_altura(297 * TwipsPorMm)
{
}

Componente::~Componente() = default;

Status Componente::defineTamanhoPapel(int codigo)
{
    if (codigo == 256) {
        m_codigoPapel = 256;
        return {};
    }
    for (const Papel &p : Papeis) {
        if (p.codigo == codigo) {
            m_codigoPapel = codigo;
            m_largura = p.larguraMm * TwipsPorMm;
            m_altura = p.alturaMm * TwipsPorMm;
            return {};
        }
    }
    return Error(ErrorBox::ValorPropriedadeInvalido, QStringLiteral("Tamanho de papel inválido: %1").arg(codigo));
}

void Componente::defineOrientacao(int o) { m_orientacao = o == 1 ? 1 : 0; }
double Componente::larguraPapel() const { return m_orientacao == 1 ? m_altura : m_largura; }
double Componente::alturaPapel() const { return m_orientacao == 1 ? m_largura : m_altura; }
void Componente::defineLarguraPapel(double t) { (m_orientacao == 1 ? m_altura : m_largura) = t; }
void Componente::defineAlturaPapel(double t) { (m_orientacao == 1 ? m_largura : m_altura) = t; }

void Componente::defineFonte(const Fonte &f)
{
    if (f == m_fonte && m_medidasActuais) return;
    m_fonte = f;
    for (auto &[fonte, medidas] : m_medidas)
        if (fonte == f) {
            m_medidasActuais = &medidas;
            m_metricas = medidas.metricas;
            m_fonteComum = medidas.comum;
            return;
        }
    m_medidasActuais = &m_medidas.emplace_back(std::piecewise_construct, std::forward_as_tuple(f), std::forward_as_tuple(f.qfont())).second;
    m_medidasActuais->comum = Fonte::comum(f);
    m_metricas = m_medidasActuais->metricas;
    m_fonteComum = m_medidasActuais->comum;
}

namespace {
// A finished page keeps the room its list needs and one more, for the page number stamped on it
// when the document is shown: a list grown by that one would be copied to twice its size. A
// page opened again and closed is only made no larger than that.
void ajusta(std::vector<Elemento> &v, bool fim)
{
    if (fim ? v.capacity() == v.size() + 1 : v.capacity() <= v.size() + 1) return;
    std::vector<Elemento> justa;
    justa.reserve(v.size() + 1);
    std::move(v.begin(), v.end(), std::back_inserter(justa));
    v.swap(justa);
}
} // namespace

void Componente::acrescentaPagina()
{
    // The next page starts with as much room as the one before, since a listing's pages hold
    // alike, so that neither grows its list by copies nor copies it to shrink.
    size_t antes = 0;
    if (!m_doc->paginas.empty()) {
        ajusta(m_doc->paginas.back().elementos, true);
        antes = m_doc->paginas.back().elementos.size();
    }
    Pagina p;
    p.elementos.reserve(antes + 1);
    p.papel = QSizeF(larguraPapel(), alturaPapel());
    m_doc->paginas.push_back(std::move(p));
    m_pagina = m_doc->contaPaginas() - 1;
    actualX = margemEsquerda;
    actualY = margemTopo;
}

void Componente::iniciaDocumento()
{
    m_doc = std::make_shared<Documento>();
    m_textos.clear();
    m_doc->nome = nomeDocumento;
    m_emDocumento = true;
    acrescentaPagina();
    if (aoIniciarPagina) aoIniciarPagina();
}

void Componente::terminaDocumento()
{
    if (!m_emDocumento) return;
    if (aoTerminarPagina) aoTerminarPagina();
    m_emDocumento = false;
    if (!m_doc->paginas.empty()) ajusta(m_doc->paginas.back().elementos, true);
    if (aoTerminarDocumento) aoTerminarDocumento();
}

void Componente::novaPagina()
{
    if (!m_emDocumento) return;
    if (aoTerminarPagina) aoTerminarPagina();
    acrescentaPagina();
    if (aoIniciarPagina) aoIniciarPagina();
}

void Componente::abrePagina(int p)
{
    if (p < 1 || p > contaPaginas()) return;
    if (m_paginaAntes < 0) m_paginaAntes = m_pagina;
    m_pagina = p - 1;
}

void Componente::fechaPagina()
{
    if (m_paginaAntes >= 0) ajusta(pagina().elementos, false);
    if (m_paginaAntes >= 0) m_pagina = m_paginaAntes;
    m_paginaAntes = -1;
}

void Componente::poeTexto(const QRectF &caixa, const QString &texto, int codigo)
{
    // A listing prints the same plates, dates, names and amounts row after row, each read or
    // made anew: the page keeps the one text met before (its characters shared).
    constexpr qsizetype MaisTextos = 50000;
    auto it = m_textos.constFind(texto);
    if (it == m_textos.cend()) {
        if (m_textos.size() >= MaisTextos) m_textos.clear();
        it = m_textos.insert(texto);
    }
    poe(Texto{caixa, *it, m_fonteComum, corTexto, codigo});
}

void Componente::caixaTexto(const QString &texto, double esquerda, double topo, double largura, double altura, bool)
{
    if (m_pagina < 0 || texto.isEmpty()) return;
    poeTexto(QRectF(esquerda, topo, largura, altura), texto, alinhamento);
}

void Componente::caixaMemo(const QString &texto, double esquerda, double topo, double largura, double altura)
{
    if (m_pagina < 0 || texto.isEmpty()) return;
    const QStringList linhas = linhasDe(texto, largura, 0);
    const double passo = alturaLinha(), bloco = passo * double(linhas.size());
    const int vertical = (alinhamento >= 9 && alinhamento <= 11) ? alinhamento - 9 : (alinhamento % 9) / 3;
    const int horizontal = (alinhamento >= 9 && alinhamento <= 11) ? 0 : alinhamento % 3;
    double y = vertical == 0 ? topo : vertical == 1 ? topo + (altura - bloco) / 2 : topo + altura - bloco;
    for (const QString &l : linhas) {
        poeTexto(QRectF(esquerda, y, largura, passo), l, horizontal);
        y += passo;
    }
}

void Componente::linha(double x1, double y1, double x2, double y2)
{
    if (m_pagina < 0) return;
    poe(Linha{QPointF(x1, y1), QPointF(x2, y2), larguraCaneta, estiloCaneta, corCaneta});
}

void Componente::rectangulo(double x1, double y1, double x2, double y2)
{
    if (m_pagina < 0) return;
    poe(Caixa{QRectF(QPointF(x1, y1), QPointF(x2, y2)), traco()});
}

void Componente::circulo(double x, double y, double raio)
{
    if (m_pagina < 0) return;
    poe(Circulo{QPointF(x, y), raio, traco()});
}

void Componente::imagem(const QImage &img, double esquerda, double topo, std::optional<double> largura,
                        std::optional<double> altura)
{
    if (m_pagina < 0) return;
    QRectF r(esquerda, topo, 0, 0);
    if (largura && altura) r.setSize(QSizeF(*largura, *altura));
    poe(Imagem{r, img});
}

Componente::Medidas::Medidas(const QFont &f) : fonte(f), metricas(f), pares(256 * 256, 0), espacoLinha(metricas.lineSpacing())
{
    proprias.fill(std::numeric_limits<double>::quiet_NaN());
}

namespace {
// Each part of `texto` between `separador`s, as QString::split gives them, without a copy of each.
template <typename F>
void porPartes(QStringView texto, char16_t separador, F &&f)
{
    for (qsizetype inicio = 0;;) {
        const qsizetype fim = texto.indexOf(separador, inicio);
        if (fim < 0) {
            f(texto.mid(inicio));
            return;
        }
        f(texto.mid(inicio, fim - inicio));
        inicio = fim + 1;
    }
}
} // namespace

quint8 Componente::classificaPar(Medidas &m, char16_t a, char16_t b)
{
    const QChar dois[2] = {QChar(a), QChar(b)};
    const QString par(dois, 2);
    const double junto = m.metricas.horizontalAdvance(par), separados = m.proprias[a] + m.proprias[b];
    if (junto == separados) return 1;
    QTextLayout l(par, m.fonte);
    l.beginLayout();
    l.createLine();
    l.endLayout();
    qsizetype glifos = 0;
    for (const QGlyphRun &g : l.glyphRuns()) glifos += g.glyphIndexes().size();
    if (glifos != 2) return 2;
    if (m.kerning.empty()) m.kerning.resize(256 * 256);
    m.kerning[size_t(a) * 256 + b] = float(junto - separados);
    return 3;
}

std::optional<double> Componente::somaDosCaracteres(Medidas &m, const QString &texto)
{
    // Shaping adds the glyphs' advances in 1/64 of a unit, kerning and ligatures being the only
    // changes between neighbours; the report fonts kern by pairs, so a kerned pair adds its own
    // adjustment, and such sums are exact in a double. A pair that joins into one glyph is shaped
    // with what surrounds it. The printer tests check the report fonts against shaping on many texts.
    return continuaSoma(m, 0, 0, texto);
}

bool Componente::somaCaracter(Medidas &m, double &soma, char16_t antes, char16_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || c > 0xFF) return false;
    double &propria = m.proprias[c];
    if (std::isnan(propria)) propria = m.metricas.horizontalAdvance(QString(QChar(c)));
    if (antes != 0 && !somaPar(m, soma, antes, c)) return false;
    soma += propria;
    return true;
}

bool Componente::somaPar(Medidas &m, double &soma, char16_t antes, char16_t c)
{
    quint8 &par = m.pares[size_t(antes) * 256 + c];
    if (par == 0) par = classificaPar(m, antes, c);
    if (par == 2) return false;
    if (par == 3) soma += double(m.kerning[size_t(antes) * 256 + c]);
    return true;
}

std::optional<double> Componente::continuaSoma(Medidas &m, double soma, char16_t antes, QStringView texto)
{
    for (const QChar q : texto) {
        const char16_t c = q.unicode();
        if (!somaCaracter(m, soma, antes, c)) return std::nullopt;
        antes = c;
    }
    return soma;
}

double Componente::larguraTexto(const QString &texto) const
{
    if (m_medidasActuais)
        if (const std::optional<double> soma = somaDosCaracteres(*m_medidasActuais, texto)) return *soma;
    // A long listing's unique texts (descriptions, amounts) do not grow the cache without end.
    constexpr qsizetype MaisLarguras = 50000;
    QHash<QString, double> *larguras = m_medidasActuais ? &m_medidasActuais->larguras : nullptr;
    if (larguras) {
        if (const auto it = larguras->constFind(texto); it != larguras->constEnd()) return *it;
        if (larguras->size() >= MaisLarguras) larguras->clear();
    }
    double maior = 0;
    for (const QString &l : texto.split(u'\n')) maior = std::max(maior, m_metricas.horizontalAdvance(QString(l).remove(u'\r')));
    if (larguras) larguras->insert(texto, maior);
    return maior;
}

bool Componente::somasDasCabecas(const QString &texto, std::vector<double> &somas) const
{
    if (!m_medidasActuais) return false;
    somas.resize(size_t(texto.size()) + 1);
    // The same additions in the same order as each head's own sum.
    double soma = 0;
    somas[0] = soma;
    char16_t antes = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (!somaCaracter(*m_medidasActuais, soma, antes, c)) return false;
        somas[size_t(i) + 1] = soma;
        antes = c;
    }
    return true;
}

double Componente::larguraDaCabeca(const QString &texto, qsizetype n, double soma, const QString &fim) const
{
    if (m_medidasActuais)
        if (const std::optional<double> s = continuaSoma(*m_medidasActuais, soma, n > 0 ? texto[n - 1].unicode() : 0, fim)) return *s;
    return larguraTexto(texto.left(n) + fim);
}

double Componente::medida(const QString &texto) const
{
    if (m_medidasActuais)
        if (const std::optional<double> soma = somaDosCaracteres(*m_medidasActuais, texto)) return *soma;
    return m_metricas.horizontalAdvance(texto);
}

double Componente::alturaLinha() const
{
    if (espacamento > 0) return espacamento;
    return m_medidasActuais ? m_medidasActuais->espacoLinha : m_metricas.lineSpacing();
}

double Componente::alturaTexto(const QString &texto) const
{
    return alturaLinha() * double(texto.count(u'\n') + 1);
}

QStringList Componente::linhasDe(const QString &texto, double largura, double primeira, QList<bool> *fins,
                                 Palavras *palavras) const
{
    QStringList linhas;
    const double minimo = 1;
    const double porMedir = std::numeric_limits<double>::quiet_NaN();
    const auto iniciaLinha = [&] {
        if (palavras) palavras->inicio.push_back(qsizetype(palavras->larguras.size()));
    };
    // The paragraphs and words are read in place: a long text's words were each a copy.
    QString semRetornos;
    porPartes(texto, u'\n', [&](QStringView paragrafo) {
        if (paragrafo.contains(u'\r')) {
            semRetornos = paragrafo.toString().remove(u'\r');
            paragrafo = semRetornos;
        }
        QString actual;
        double disponivel = std::max(minimo, largura - (linhas.isEmpty() ? primeira : 0));
        iniciaLinha();
        const auto fecha = [&] {
            linhas << actual;
            if (fins) fins->append(false);
            actual.clear();
            disponivel = std::max(minimo, largura);
            iniciaLinha();
        };
        // The line so far as a sum of its characters (none: shaped), so that a candidate adds
        // its word's own sum, the space and the two pairs around it. Every step is a multiple of
        // 1/64 and the sums are exact, so their order does not change them.
        std::optional<double> somaActual;
        // A word's own sum (larguraTexto's, none: shaped).
        const auto somaDe = [&](QStringView p) -> std::optional<double> {
            if (!m_medidasActuais) return std::nullopt;
            return continuaSoma(*m_medidasActuais, 0, 0, p);
        };
        const auto larguraCom = [&](QStringView nova, const std::optional<double> &propria) {
            if (actual.isEmpty()) return propria ? *propria : medida(nova.toString());
            if (m_medidasActuais) {
                if (!somaActual) somaActual = somaDosCaracteres(*m_medidasActuais, actual);
                if (somaActual) {
                    double s = *somaActual;
                    const bool somou = somaCaracter(*m_medidasActuais, s, actual.back().unicode(), u' ') &&
                                       (nova.isEmpty() || (propria && somaPar(*m_medidasActuais, s, u' ', nova.front().unicode())));
                    if (somou) {
                        if (propria) s += *propria;
                        somaActual = s;
                        return s;
                    }
                }
            }
            somaActual.reset();
            return medida(QString(actual).append(u' ').append(nova));
        };
        const auto guarda = [&](QStringView p, const std::optional<double> &propria) {
            if (palavras && !p.isEmpty()) palavras->larguras.push_back(propria ? *propria : porMedir);
        };
        porPartes(paragrafo, u' ', [&](QStringView palavra) {
            std::optional<double> propria = somaDe(palavra);
            if (larguraCom(palavra, propria) <= disponivel) {
                if (actual.isEmpty()) {
                    actual = palavra.toString();
                    somaActual = propria;
                } else {
                    actual.append(u' ').append(palavra);
                }
                guarda(palavra, propria);
                return;
            }
            somaActual.reset();
            if (!actual.isEmpty()) fecha();
            // A word wider than the line is cut where it must, at least one character a line.
            while ((propria ? *propria : medida(palavra.toString())) > disponivel && palavra.size() > 1) {
                qsizetype n = palavra.size() - 1;
                while (n > 1 && medida(palavra.left(n).toString()) > disponivel) --n;
                actual = palavra.left(n).toString();
                fecha();
                palavra = palavra.mid(n);
                propria = somaDe(palavra);
            }
            actual = palavra.toString();
            somaActual = propria;
            guarda(palavra, propria);
        });
        linhas << actual;
        if (fins) fins->append(true);
    });
    return linhas;
}

double Componente::alturaParagrafo(const QString &texto) const
{
    const double largura = larguraPapel() - margemEsquerda - margemDireita;
    return alturaLinha() * double(linhasDe(texto, largura, indentePrimeira).size());
}

void Componente::paragrafo(const QString &texto)
{
    if (m_pagina < 0) return;
    const double passo = alturaLinha();
    double largura = larguraPapel() - margemEsquerda - margemDireita;
    QList<bool> fins;
    Palavras palavras;
    const QStringList linhas = linhasDe(texto, largura, indentePrimeira, &fins, &palavras);
    int naPagina = 0;
    const int horizontal = (alinhamento >= 9 && alinhamento <= 11) ? 3 : alinhamento % 3;
    for (int i = 0; i < linhas.size(); ++i) {
        if (aoIniciarLinha) aoIniciarLinha();
        if (naPagina > 0 && actualY + passo > alturaPapel() - margemFundo) {
            novaPagina();
            naPagina = 0;
        }
        largura = larguraPapel() - margemEsquerda - margemDireita;
        const double indente = i == 0 ? indentePrimeira : 0;
        const double x = margemEsquerda + indente;
        const double w = std::max(0.0, largura - indente);
        const QString &l = linhas[i];
        // The last line of a paragraph (before a hard break too) stays as it is.
        const bool ultima = fins[i] || l.isEmpty();
        if (horizontal == 3 && !ultima && l.contains(u' ')) {
            // Justified: the words spread over the width, each a run of its own.
            const QStringList daLinha = l.split(u' ', Qt::SkipEmptyParts);
            // The widths the wrapping summed; a word it shaped is measured here.
            const size_t de = size_t(palavras.inicio[size_t(i)]);
            const size_t ate = size_t(i) + 1 < palavras.inicio.size() ? size_t(palavras.inicio[size_t(i) + 1])
                                                                       : palavras.larguras.size();
            const bool contadas = ate - de == size_t(daLinha.size());
            QVarLengthArray<double, 64> larguras;
            double ocupado = 0;
            for (qsizetype k = 0; k < daLinha.size(); ++k) {
                const double somada = contadas ? palavras.larguras[de + size_t(k)] : std::nan("");
                larguras.append(std::isnan(somada) ? larguraTexto(daLinha[k]) : somada);
                ocupado += larguras.back();
            }
            const double folga = daLinha.size() > 1 ? (w - ocupado) / double(daLinha.size() - 1) : 0;
            double px = x;
            for (qsizetype k = 0; k < daLinha.size(); ++k) {
                const double pw = larguras[k];
                poeTexto(QRectF(px, actualY, pw, passo), daLinha[k], 0);
                px += pw + folga;
            }
        } else if (!l.isEmpty()) {
            const int codigo = horizontal == 3 ? 0 : horizontal;
            poeTexto(QRectF(x, actualY, w, passo), l, codigo);
        }
        actualY += passo;
        ++naPagina;
    }
    actualX = margemEsquerda;
}

} // namespace Impressao
