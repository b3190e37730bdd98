#pragma once
// Regional conventions. The program keeps its own copy of the six settings it works with,
// seeded from the system's locale the first time they are read; it corrects that copy and the
// context, and never writes the system's settings.
#include "core/Money.h"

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

// How a number written by hand is read, wherever it comes in (typed, pasted, pressed on a
// keypad, kept as free text): its point is the regional decimal where the text holds it (and
// that is not "."), else "." (so where "." groups thousands, a text without the regional decimal
// has "." as its point). The thousands separator (one character) counts only where it stands
// where the grouping of `grupo` digits puts one: never first, each followed by a whole group up
// to the next or the point, none in the fraction; standing elsewhere it is no separator.
struct FormaEscrita {
    QString ponto;           // "." or the regional decimal
    QString milhares;        // the thousands separator to drop; empty where the text holds none in place
    bool foraDoLugar = false; // the text holds the thousands separator where no grouping puts one
};
FormaEscrita FormaDoEscrito(const QString &text, const QString &decimal, const QString &milhares, int grupo);
// With the context's separators and grouping.
FormaEscrita FormaDoEscrito(const QString &text);
// A number written by hand, read in its form (above) as ConverteNumero reads: blanks ignored,
// the leading number taken, none gives 0. The amount throws std::overflow_error past the range.
Money ConverteEscrito(const QString &text);
double ConverteEscritoDouble(const QString &text, const QString &decimal, const QString &milhares, int grupo);

// The plain reading of a number, the same whatever the regional settings: blanks anywhere are
// ignored, then an optional sign, digits with at most one '.', an optional exponent (E or D);
// "&H" and "&O" start a hexadecimal or octal whole number. Reading stops at the first character
// that does not fit. The result is the number read, as "-12.5E3" or "31"; "0" when nothing is,
// "" for a whole number beyond 64 bits.
QString NumeroSimples(const QString &text);

} // namespace MainMod
