#pragma once
// A small reader of the rich text the program's memo boxes write: plain text with the format of
// every character (font, size, bold, italic, underline, strikethrough, colour, paragraph
// alignment). Paragraph and line breaks become CR LF. Pictures, objects, headers and unknown
// destinations are skipped. Malformed input (unbalanced groups, huge numbers, a cut file) reads
// as far as it goes; the reader never loops or recurses on its input.
#include <QString>
#include <vector>

namespace Impressao {

struct FormatoRtf {
    QString fonte = QStringLiteral("Times New Roman");
    double tamanho = 10; // points
    bool negrito = false, italico = false, sublinhado = false, riscado = false;
    qint32 cor = 0; // red + 256 * green + 65536 * blue
    int alinhamento = 0; // 0 left, 1 right, 2 centred
    friend bool operator==(const FormatoRtf &, const FormatoRtf &) = default;
};

struct TextoRtf {
    QString texto;
    std::vector<FormatoRtf> formatos; // one per character of texto
};

// Whether the text is rich text ("{\rtf" at its start, blanks before it allowed).
bool eRtf(const QString &texto);
// Reads rich text; any other text is taken as plain text in `base`.
TextoRtf leRtf(const QString &texto, const FormatoRtf &base = FormatoRtf());

} // namespace Impressao
