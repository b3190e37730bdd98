#pragma once
// Texts for XML files the program writes and reads back (the capture file, the XML wrapper).
#include <QString>

// `texto` in a form XML 1.0 can carry and read back: a vertical tab or form feed (a word
// processor's line and page breaks) becomes a line break, another control character its picture
// (U+2400 onwards: "\x01" reads back as "␁"), and a lone surrogate or U+FFFE/U+FFFF the
// replacement character. Any other text comes back as it is.
QString textoXml(const QString &texto);
