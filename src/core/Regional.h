#pragma once
// Regional conventions. The program keeps its own copy of the six settings it works with,
// seeded from the system's locale the first time they are read; it corrects that copy and the
// context, and never writes the system's settings.
#include "core/Money.h"
#include "core/Result.h"

#include <QLocale>
#include <QString>

namespace MainMod {

struct RegionalSettings {
    QString decimal;   // decimal separator
    QString thousand;  // thousands separator
    QString grouping;  // digit-group sizes, e.g. "3;0"
    QString shortDate; // short-date format, e.g. "dd/MM/yyyy"
    QString timeSep;   // time separator
    QString dateSep;   // date separator
};

// The kinds of setting, by the numbers the program has always used for them.
enum DefinicaoRegional : int {
    DefDecimal = 14,
    DefMilhares = 15,
    DefAgrupamento = 16,
    DefSeparadorData = 29,
    DefSeparadorHoras = 30,
    DefFormatoData = 31,
};

// The user's locale: the settings of the user's locale for numbers (LC_ALL, LC_NUMERIC, LANG, the
// first set) and for dates and times (LC_ALL, LC_TIME, LANG); with none, or "C"/"POSIX", or a
// name no locale answers to, the Portuguese (pt-PT) ones. Read again at each call.
RegionalSettings LeSettingsSistema();
// The locale a name of the environment gives ("pt_PT.UTF-8"); pt-PT for none, "C" and "POSIX".
QLocale LocaleDoUtilizador(const QString &nome);
// The six settings of a locale for numbers and one for dates, as they are before any correction.
RegionalSettings DefinicoesDe(const QLocale &numeros, const QLocale &datas);

// The program's own settings (seeded from the system on first use), one kind at a time; an
// unknown kind reads as "" and is not written.
QString LeDefinicao(int kind);
void GravaDefinicao(int kind, const QString &value);
RegionalSettings Definicoes();
void DefineDefinicoes(const RegionalSettings &settings);

// Reads the program's settings into the context and corrects what the program cannot work
// with, in the context and in the program's settings (see the .cpp). With
// `cortaSeparadorData`, a date separator longer than one character is cut to its first
// character in the context only.
void AcertaLocale(bool cortaSeparadorData = false);
// The same from `source`, into the context only.
void AcertaLocale(const RegionalSettings &source);

// A number typed or shown in the regional form as an amount: thousands separators dropped,
// the decimal separator read as the point, leading number taken, the rest ignored; unreadable
// text gives 0. Throws std::overflow_error when the number is outside the amount range.
Money ConverteNumero(const QString &text);
// The same with the given separators (one character each; a blank is never a separator).
Money ConverteNumero(const QString &text, const QString &milSep, const QString &decSep);
double ConverteNumeroDouble(const QString &text, const QString &milSep, const QString &decSep);

// A number written as text, read one way wherever it comes in (pasted or dropped into a number
// field, typed or kept as free text in the vehicle export), with the desktop's `decimal` and
// `milhares` (one character each). Signs and digits ("0" to "9" only); as separators ".", "," and
// the thousands separator (any blank where it is a blank, "'" and "’" alike where it is either):
// - two kinds: the last is the point, and stands once; the other groups the whole part in threes
//   ("15.000,5", "15,000.5", "1 234,5");
// - one kind more than once: groups in threes, no point ("12.345.678");
// - one kind once: the point, but the desktop's thousands separator followed by exactly three
//   digits groups ("2.346" with "." for thousands is 2346, "1,699" with "," 1699); a blank or an
//   apostrophe is never a point.
// A group is 1 to 3 digits first, then 3 each. The number is the text's start: what follows it
// (after a blank, or letters: "12,5 kg", "12abc") is no part of it but holds no digit; any other
// writing (an exponent "1e3", letters within the number, digits of another script, no number at
// all, a grouping out of threes) is refused, in words naming `campo` (error 13). The answer is
// the number in its plain form: a "-" for a negative one, the whole digits, "." and the fraction
// as written ("-15000.5", "0.50").
Result<QString> LeEscrito(const QString &texto, const QString &campo, const QString &decimal, const QString &milhares);
// With the context's separators.
Result<QString> LeEscrito(const QString &texto, const QString &campo);
// A paste or drop into a number's box: `depois`, the text it left, is `antes` with a piece put
// in. The piece is a number written as text; what stayed of `antes` is the box's own form, whose
// point `ponto` (none: it is written as the regional decimal) is written as the regional decimal
// before the whole is read as one written text. The number in its plain form; "" for a blank text.
Result<QString> LeColado(const QString &antes, const QString &depois, QChar ponto, const QString &campo);
// The refusal's words, for a reader that takes fewer numbers (a whole one).
Error EscritoInvalido(const QString &texto, const QString &campo);

// The plain reading of a number, the same whatever the regional settings: blanks anywhere are
// ignored, then an optional sign, digits with at most one '.', an optional exponent (E or D);
// "&H" and "&O" start a hexadecimal or octal whole number. Reading stops at the first character
// that does not fit. The result is the number read, as "-12.5E3" or "31"; "0" when nothing is,
// "" for a whole number beyond 64 bits.
QString NumeroSimples(const QString &text);

} // namespace MainMod
