#pragma once
// The print component under the printer object: it works in twips from the page's edge, keeps
// margins, the current position, the font, the pen and the brush, lays out text boxes and
// flowing paragraphs, and records every page as a display list (print/Documento.h). It tells
// its owner of four moments: a line of a paragraph about to start, a page ending, a page
// starting, the document ending; the owner may change margins and position there.
#include "print/Documento.h"

#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Impressao {

class Componente {
public:
    Componente();
    ~Componente();
    Componente(const Componente &) = delete;
    Componente &operator=(const Componente &) = delete;

    // Paper (twips). Codes as the printer drivers number them: 9 A4, 8 A3, 11 A5, 1 Letter,
    // 5 Legal, 256 user-defined; orientation 0 portrait, 1 landscape.
    Status defineTamanhoPapel(int codigo);
    int tamanhoPapel() const { return m_codigoPapel; }
    void defineOrientacao(int orientacao);
    int orientacao() const { return m_orientacao; }
    double larguraPapel() const;
    double alturaPapel() const;
    void defineLarguraPapel(double twips);
    void defineAlturaPapel(double twips);

    double margemTopo = 0, margemEsquerda = 0, margemFundo = 0, margemDireita = 0, margemCabecalho = 0, margemRodape = 0;
    double actualX = 0, actualY = 0;
    qint32 corTexto = 0;
    int alinhamento = 0;
    double espacamento = 0;  // twips between paragraph lines; 0 the font's own
    double indentePrimeira = 0;
    int estiloPincel = 0, estiloCaneta = 0;
    qint32 corPincel = 0xFFFFFF, corCaneta = 0;
    double larguraCaneta = 0;
    bool guardaDocumento = true; // keeps the pages for the preview and the page stamps
    bool paginaFisica = false;
    QString nomeDocumento;

    const Fonte &fonte() const { return m_fonte; }
    void defineFonte(const Fonte &f);

    // Document. Starting one begins page 1 (page start); ending it ends the last page (page
    // end) and tells the document's end.
    void iniciaDocumento();
    void terminaDocumento();
    bool emDocumento() const { return m_emDocumento; }
    void novaPagina();
    int contaPaginas() const { return m_doc->contaPaginas(); }
    int paginaActual() const { return m_pagina + 1; }
    // Opens page `p` (1-based) to draw on top of what it holds; fechaPagina goes back.
    void abrePagina(int p);
    void fechaPagina();
    std::shared_ptr<Documento> documento() const { return m_doc; }

    // Drawing, twips from the page's edge.
    void caixaTexto(const QString &texto, double esquerda, double topo, double largura, double altura, bool fil = false);
    // A text wrapped within the box's width, one run a line, the block placed in the box as the
    // alignment says (top, middle or bottom; left, centre or right).
    void caixaMemo(const QString &texto, double esquerda, double topo, double largura, double altura);
    void linha(double x1, double y1, double x2, double y2);
    void rectangulo(double x1, double y1, double x2, double y2);
    void circulo(double x, double y, double raio);
    void imagem(const QImage &img, double esquerda, double topo, std::optional<double> largura = {},
                std::optional<double> altura = {});

    // Measures in the current font: a single line's width; the height of a text, one line per
    // line break; the height of a text wrapped between the current margins.
    double larguraTexto(const QString &texto) const;
    double alturaTexto(const QString &texto) const;
    double alturaParagrafo(const QString &texto) const;
    double alturaLinha() const;
    // A text cut to a width measures each head it tries: the sums of `texto`'s heads as
    // larguraTexto gives them (`somas[n]` of its first n characters), false for a text that is
    // shaped; then larguraTexto of the first n characters (summed `soma`) followed by `fim`.
    bool somasDasCabecas(const QString &texto, std::vector<double> &somas) const;
    double larguraDaCabeca(const QString &texto, qsizetype n, double soma, const QString &fim) const;
    // Prints a paragraph from the current position, wrapped between the margins, breaking the
    // page at the bottom margin; the position ends under its last line.
    void paragrafo(const QString &texto);

    std::function<void()> aoIniciarLinha, aoTerminarPagina, aoIniciarPagina, aoTerminarDocumento;

private:
    // The wrapped lines; with `fins`, beside each whether it ends its paragraph (a hard break or
    // the text's end), which a justified paragraph leaves unspread.
    // With `palavras`, each line's words' widths as larguraTexto gives them (NaN: to be measured),
    // the words of line i from `palavras->inicio[i]`: a justified line places them without
    // summing them again.
    struct Palavras {
        std::vector<double> larguras;
        std::vector<qsizetype> inicio;
    };
    QStringList linhasDe(const QString &texto, double largura, double primeira, QList<bool> *fins = nullptr,
                         Palavras *palavras = nullptr) const;
    Pagina &pagina() { return m_doc->paginas[size_t(m_pagina)]; }
    template <typename T>
    void poe(T &&e)
    {
        pagina().elementos.emplace_back(std::in_place_type<std::decay_t<T>>, std::forward<T>(e));
    }
    void poeTexto(const QRectF &caixa, const QString &texto, int codigo);
    void acrescentaPagina();
    Traco traco() const { return Traco{larguraCaneta, estiloCaneta, corCaneta, estiloPincel, corPincel}; }

    std::shared_ptr<Documento> m_doc;
    // The texts placed lately, each kept once (up to 50,000; then the set starts again).
    QSet<QString> m_textos;
    Fonte m_fonte;
    const Fonte *m_fonteComum; // its shared copy, which the texts placed in it point to
    QFontMetricsF m_metricas;
    // Each font's metrics and the widths of the texts measured in it: a listing measures the same
    // plates, dates and cut candidates row after row, and shaping a text is most of its drawing.
    struct Medidas {
        QFont fonte;
        QFontMetricsF metricas;
        QHash<QString, double> larguras;
        // Each Latin-1 character's width (NaN: not measured yet), and for each pair met what the
        // two side by side measure beside the sum of their widths: 0 not known, 1 the sum, 2 not
        // two glyphs (they join), 3 kerned by `kerning` of the pair.
        std::array<double, 256> proprias;
        std::vector<quint8> pares;
        std::vector<float> kerning; // by pair, made at the first kerned one (adjustments in 1/64, exact)
        double espacoLinha; // the font's line spacing, asked for every text placed
        const Fonte *comum = nullptr; // Fonte::comum of it
        explicit Medidas(const QFont &f);
    };
    // The width of a text of Latin-1 characters none of whose neighbours join: the sum of its
    // characters' widths and of its kerned pairs' adjustments, as shaping gives it; nullopt for
    // any other text.
    static std::optional<double> somaDosCaracteres(Medidas &m, const QString &texto);
    // The sum carried on from `soma` over `texto`, `antes` the character before it (0: none).
    static std::optional<double> continuaSoma(Medidas &m, double soma, char16_t antes, QStringView texto);
    static quint8 classificaPar(Medidas &m, char16_t a, char16_t b);
    // One character's step of the sum, `antes` the character before it (0: none); false when
    // the text must be shaped.
    static bool somaCaracter(Medidas &m, double &soma, char16_t antes, char16_t c);
    // What the pair adds beside its two widths (a kerned pair's adjustment); false when it joins.
    static bool somaPar(Medidas &m, double &soma, char16_t antes, char16_t c);
    // A line's width as shaping gives it, kept nowhere: the wrapping measures each candidate
    // line once, and the sum of its characters spares the shaping of most.
    double medida(const QString &texto) const;
    // The fonts met with their measures (a deque keeps each where it was made): a report changes
    // font row after row, and comparing the few fonts met costs less than any key made of them.
    std::deque<std::pair<Fonte, Medidas>> m_medidas;
    Medidas *m_medidasActuais = nullptr;
    int m_codigoPapel = 9;
    int m_orientacao = 0;
    double m_largura, m_altura; // portrait
    int m_pagina = -1;
    int m_paginaAntes = -1; // while a page is open on top
    bool m_emDocumento = false;
};

} // namespace Impressao
