#pragma once
// The fixed-width text card file (format 0): Windows-1252 bytes, lines ending at CR LF or CR,
// a transaction line marked "DC" at characters 12-13, its fields at fixed positions.
#include "fleetcards/LinhaCartao.h"

#include <QByteArray>

namespace Cartoes {

// Whether some line of the file is a transaction line.
bool Ficheiro_Texto_Valido(const QByteArray &bytes);

// The number reader of the text format: "%" dropped, "," read as ".", blanks anywhere ignored,
// one leading sign, reading stops at the first character that cannot go on; no digits is 0.
// nullopt when the value is beyond the amount range. `lidoTodo`, when given: false when reading
// stopped before the end ("1.2.3", "40-5", "+-60", "12A").
// By hand, character by character: the C library's locale never takes part.
std::optional<Money> Converte_Valor(const QString &texto, bool *lidoTodo = nullptr);

// Every transaction line, in file order; a field that cannot be read refuses the whole file, and so
// does a transaction line that holds a line feed (a line end the format does not use) or a UTF-8
// character before the end of its last field, in a line in UTF-8 or one that mixes UTF-8 with
// Windows-1252 (decoded, the line is shorter than its bytes: each accented letter would shift the
// fields after it), and a numeric field the number reader does not read to its end. A line is
// whole up to its last number field (ValorIva, 375): one that ends inside a field before it
// refuses the file, and so does a last line without its end that stops short of 375 (the file
// was cut); a line that ends between fields keeps them empty. Where every transaction line but
// one has one length past the description's end, that one gained or lost a byte and refuses the
// file, as does one that ends before 375 among lines of one length.
Result<QList<LinhaCartao>> leTexto(const QByteArray &bytes, const Regional &regional);

// Why a file that no reader takes is still a card file, told once: its transaction lines are
// there, in UTF-16 or ending at line feeds alone. nullopt: it holds no card lines at all.
std::optional<QString> cartoesNaoLidos(const QByteArray &bytes);

} // namespace Cartoes
