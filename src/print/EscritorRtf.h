#pragma once
// Rich text written in the forms that LeitorRtf reads back (fonts, size, bold, italic, underline,
// strikethrough, colour, paragraph alignment), and its bridge to a Qt text document, so that an
// editing box stores markup that the printer shows as it was typed.
#include "print/LeitorRtf.h"

#include <QString>

class QTextDocument;

namespace Impressao {

// The whole markup of `t`: every character outside printable ASCII as \uN?, the breaks CR LF
// as \par, tabs as \tab.
QString escreveRtf(const TextoRtf &t);

// The document's text with the format of every character; paragraphs joined by CR LF.
TextoRtf deDocumento(const QTextDocument &d);
// Replaces the document's contents by `t`.
void paraDocumento(QTextDocument &d, const TextoRtf &t);

} // namespace Impressao
