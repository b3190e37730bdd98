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
std::optional<Money> Converte_Valor(QStringView texto, bool *lidoTodo = nullptr);

// Every transaction line, in file order, each judged by what it holds; the first that fails
// refuses the whole file, naming the line and the field. A line may lack only what the format lets
// be blank, the fields after its Total: one that ends before its Total, or inside a number field on
// anything but a figure's last character, was cut. Its code page is one byte a character (no UTF-8
// before the description's end, no line feed); a number field holds a number the number reader
// reads to its end, flush against one side of the field; the date field a date's digits and
// separators; a quantity and a unit price come with a total, and the three agree within the
// decimals they are written with, give or take its discount and its VAT. In a file whose lines are
// padded with blanks to one width, a shorter line was cut. A line of none of the format's kinds
// after a transaction line is what a stray CR broke off one. A last line without its end that stops
// short of 375, or of the padded width, was cut in transfer, which is told before anything else.
Result<QList<LinhaCartao>> leTexto(const QByteArray &bytes, const Regional &regional);

// Why a file that no reader takes is still a card file, told once: its transaction lines are
// there, in UTF-16 or ending at line feeds alone. nullopt: it holds no card lines at all.
std::optional<QString> cartoesNaoLidos(const QByteArray &bytes);

} // namespace Cartoes
