#pragma once
// A printed document as a display list per page: what the printer object placed, in twips from
// the page's top-left edge. The preview, the printer, the PDF writer and the tests read the
// same pages; nothing here knows how it will be drawn.
#include "core/Result.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

class QPainter;

namespace Impressao {

// One millimetre in twips, as the reports count it (not 1440 / 25.4).
inline constexpr double TwipsPorMm = 56.7;

// The metric-compatible face of a font the reports name (Arial, Times New Roman, Courier New);
// any other name is kept.
QString familiaReal(const QString &nome);

struct Fonte {
    QString nome = QStringLiteral("Times New Roman");
    double tamanho = 10; // points
    bool negrito = false, italico = false, sublinhado = false, riscado = false;
    // The font sized in twips (one twip a pixel): measured and drawn on a 1440 dpi surface.
    QFont qfont() const;
    friend bool operator==(const Fonte &, const Fonte &) = default;
    // The one copy of `f` the texts drawn in it point to, kept for the process (a program meets
    // a few dozen fonts, a listing millions of texts).
    static const Fonte *comum(const Fonte &f);
};

// Colours as the reports give them: red + 256 * green + 65536 * blue.
QColor cor(qint32 rgb);

// Horizontal alignment of an alignment code (0, 3, 6 left; 1, 4, 7 centre; 2, 5, 8 right; 9 to
// 11 justified) and vertical placement in its box (0-2 top, 3-5 middle, 6-8 bottom, 9 top,
// 10 middle, 11 bottom).
Qt::Alignment alinhamentoQt(int codigo);

// A text run. Its font is the shared copy (a page holds hundreds of runs in a few fonts); the
// characters are shared with the runs of the same text.
struct Texto {
    QRectF caixa; // twips
    QString texto;
    const Fonte *fonte = Fonte::comum(Fonte{});
    qint32 cor = 0;
    int alinhamento = 0;
};
struct Linha {
    QPointF de, ate;
    double espessura = 0; // twips; 0 the thinnest pen
    int estilo = 0;       // 0 solid, otherwise patterned
    qint32 cor = 0;
};
// Pen and brush of a closed shape.
struct Traco {
    double espessura = 0;
    int estiloCaneta = 0;
    qint32 corCaneta = 0;
    int estiloPincel = 0; // 0 solid, 1 transparent
    qint32 corPincel = 0xFFFFFF;
};
struct Caixa {
    QRectF rect;
    Traco traco;
};
struct Circulo {
    QPointF centro;
    double raio = 0;
    Traco traco;
};
struct Imagem {
    QRectF rect; // an empty size: the picture's own size at 96 dpi
    QImage imagem;
};
using Elemento = std::variant<Texto, Linha, Caixa, Circulo, Imagem>;

struct Pagina {
    QSizeF papel; // twips
    std::vector<Elemento> elementos;
    // Bytes the list of this page holds (elements, the characters of each text once however many
    // runs share them, picture headers but not their pixels).
    size_t bytes() const;
};

struct CapturaDoDocumento; // print/Captura.h

struct Documento {
    QString nome;
    std::vector<Pagina> paginas;
    // What the spreadsheet capture received while the pages were drawn (set when shown).
    std::shared_ptr<const CapturaDoDocumento> captura;
    int contaPaginas() const { return int(paginas.size()); }
};

// Draws page `indice` (0-based) on `p`, whose coordinates are twips from the page's edge.
void desenhaPagina(QPainter &p, const Pagina &pagina);

// Writes the document to a PDF file (text stays text), one PDF page per page. `continua` is
// asked before each page (1-based, of the count); false stops and leaves no file.
Status escrevePdf(const Documento &d, const QString &caminho, const std::function<bool(int, int)> &continua = {});

} // namespace Impressao
