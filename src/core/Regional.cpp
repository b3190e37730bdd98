#include "core/Regional.h"

#include "core/MainMod.h"
#include "core/NumerosRegionais.h"

#include <QLocale>
#include <optional>
#include <stdexcept>

namespace MainMod {

namespace {

QString firstNonLetter(const QString &format, const QString &fallback)
{
    for (QChar c : format)
        if (!c.isLetter()) return QString(c);
    return fallback;
}

bool readsAsNumber(const QString &s)
{
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}

std::optional<RegionalSettings> g_definicoes;

RegionalSettings &definicoes()
{
    if (!g_definicoes) g_definicoes = LeSettingsSistema();
    return *g_definicoes;
}

// Fills the context from `s` and corrects both.
void corrige(RegionalSettings &s, bool cortaSeparadorData)
{
    SeparadorDecimal = s.decimal;
    SeparadorMilhares = s.thousand;
    Agrupamento = s.grouping.left(1);
    FormatoData = s.shortDate;
    SeparadorHoras = s.timeSep;
    SeparadorData = s.dateSep;

    // Only plain arrangements of two-digit day, two-digit month and four-digit year are usable.
    const QString f = FormatoData.toUpper();
    const QString sep = SeparadorData;
    const QString y = f.contains(u'Y') ? QStringLiteral("YYYY") : QStringLiteral("AAAA");
    const QString dd = QStringLiteral("DD"), mm = QStringLiteral("MM");
    const QString accepted[] = {dd + sep + mm + sep + y, mm + sep + dd + sep + y, mm + sep + y + sep + dd,
                                y + sep + mm + sep + dd, y + sep + dd + sep + mm, dd + sep + y + sep + mm};
    bool ok = false;
    for (const QString &a : accepted)
        if (f == a) { ok = true; break; }
    if (!ok) {
        // The separator follows the format written in its place: dates shown in that format
        // must read back.
        s.shortDate = f.contains(u'Y') ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("dd-MM-aaaa");
        s.dateSep = QStringLiteral("-");
        FormatoData = s.shortDate;
        SeparadorData = s.dateSep;
    }

    if (SeparadorDecimal == u"-") s.decimal = SeparadorDecimal = QStringLiteral(".");
    if (SeparadorMilhares == u"-") s.thousand = SeparadorMilhares = QStringLiteral(",");
    if (SeparadorDecimal == SeparadorMilhares) {
        s.thousand = SeparadorMilhares = QStringLiteral(",");
        s.decimal = SeparadorDecimal = QStringLiteral(".");
    }
    if (cortaSeparadorData && SeparadorData.trimmed().size() > 1) SeparadorData = SeparadorData.left(1);
    // A digit or a blank cannot separate dates: "-" takes its place, in the format as well.
    auto trocaSeparador = [&s] {
        if (!SeparadorData.isEmpty()) s.shortDate = FormatoData = FormatoData.replace(SeparadorData, QStringLiteral("-"));
        s.dateSep = SeparadorData = QStringLiteral("-");
    };
    if (readsAsNumber(SeparadorData)) trocaSeparador();
    SeparadorDataLido = SeparadorData;
    if (SeparadorData.trimmed().isEmpty()) trocaSeparador();
}

QString *campo(RegionalSettings &s, int kind)
{
    switch (kind) {
    case DefDecimal: return &s.decimal;
    case DefMilhares: return &s.thousand;
    case DefAgrupamento: return &s.grouping;
    case DefSeparadorData: return &s.dateSep;
    case DefSeparadorHoras: return &s.timeSep;
    case DefFormatoData: return &s.shortDate;
    }
    return nullptr;
}

bool blank(QChar c) { return c.isSpace(); }

} // namespace

QLocale LocaleDoUtilizador(const QString &nome)
{
    // "C" and "POSIX" (with or without a code set) are no user's conventions.
    const QString base = nome.section(u'.', 0, 0).section(u'@', 0, 0);
    const QLocale loc(nome);
    if (base.isEmpty() || base == u"C" || base == u"POSIX" || loc.language() == QLocale::C)
        return QLocale(QLocale::Portuguese, QLocale::Portugal);
    return loc;
}

RegionalSettings DefinicoesDe(const QLocale &numeros, const QLocale &datas)
{
    RegionalSettings r;
    r.decimal = numeros.decimalPoint();
    r.thousand = numeros.groupSeparator();
    r.grouping = QStringLiteral("3;0");
    r.shortDate = datas.dateFormat(QLocale::ShortFormat);
    r.timeSep = firstNonLetter(datas.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    r.dateSep = firstNonLetter(r.shortDate, QStringLiteral("/"));
    return r;
}

RegionalSettings LeSettingsSistema()
{
    // The user's locale by category, as the C library takes it: LC_ALL, then the category, then LANG.
    auto nome = [](const char *categoria) {
        for (const char *v : {"LC_ALL", categoria, "LANG"})
            if (const QString n = qEnvironmentVariable(v); !n.isEmpty()) return n;
        return QString();
    };
    return DefinicoesDe(LocaleDoUtilizador(nome("LC_NUMERIC")), LocaleDoUtilizador(nome("LC_TIME")));
}

QString LeDefinicao(int kind)
{
    const QString *c = campo(definicoes(), kind);
    return c ? *c : QString();
}

void GravaDefinicao(int kind, const QString &value)
{
    if (QString *c = campo(definicoes(), kind)) *c = value;
}

RegionalSettings Definicoes() { return definicoes(); }
void DefineDefinicoes(const RegionalSettings &settings) { g_definicoes = settings; }

void AcertaLocale(bool cortaSeparadorData) { corrige(definicoes(), cortaSeparadorData); }

void AcertaLocale(const RegionalSettings &source)
{
    RegionalSettings copy = source;
    corrige(copy, false);
}

namespace {
// The plain reading; `comBase` takes "&H" and "&O" whole numbers, which only the plain reading
// of program text knows: a number typed in the regional form never starts that way.
QString leNumero(const QString &text, bool comBase)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!blank(c)) s += c;
    const int n = s.size();
    if (comBase && n >= 2 && s[0] == u'&' && (s[1] == u'H' || s[1] == u'h' || s[1] == u'O' || s[1] == u'o')) {
        const bool hex = s[1] == u'H' || s[1] == u'h';
        auto fits = [hex](QChar c) {
            if (c >= u'0' && c <= u'7') return true;
            return hex && ((c >= u'8' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
        };
        int i = 2;
        while (i < n && fits(s[i])) ++i;
        if (i == 2) return QStringLiteral("0");
        bool ok = false;
        const qulonglong v = s.mid(2, i - 2).toULongLong(&ok, hex ? 16 : 8);
        return ok ? QString::number(v) : QString();
    }
    int i = 0;
    auto digit = [&](int k) { return k < n && s[k] >= u'0' && s[k] <= u'9'; };
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    bool any = false;
    while (digit(i)) { ++i; any = true; }
    if (i < n && s[i] == u'.') {
        ++i;
        while (digit(i)) { ++i; any = true; }
    }
    if (!any) return QStringLiteral("0");
    QString out = s.left(i);
    if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        int j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
        if (digit(j)) {
            while (digit(j)) ++j;
            out += u'E' + s.mid(i + 1, j - i - 1);
        }
    }
    return out;
}
} // namespace

QString NumeroSimples(const QString &text) { return leNumero(text, true); }

namespace {
QString mapeia(const QString &text, const QString &milSep, const QString &decSep)
{
    QString mapped;
    mapped.reserve(text.size());
    for (QChar c : text) {
        if (!blank(c) && milSep.size() == 1 && c == milSep[0]) continue;
        if (!blank(c) && decSep.size() == 1 && c == decSep[0]) { mapped += u'.'; continue; }
        mapped += c;
    }
    return mapped;
}
} // namespace

Money ConverteNumero(const QString &text, const QString &milSep, const QString &decSep)
{
    const auto m = Money::parse(leNumero(mapeia(text, milSep, decSep), false));
    if (!m) throw std::overflow_error("ConverteNumero: number outside the amount range");
    return *m;
}

Money ConverteNumero(const QString &text)
{
    NumerosRegionais::usa("MainMod::ConverteNumero");
    return ConverteNumero(text, SeparadorMilhares, SeparadorDecimal);
}

double ConverteNumeroDouble(const QString &text, const QString &milSep, const QString &decSep)
{
    return leNumero(mapeia(text, milSep, decSep), false).toDouble();
}

namespace {
// Whether every group separator of `inteiros` (the whole part as it came, other characters
// ignored) stands where the grouping of `grupo` digits puts one: never first, and each followed
// by exactly `grupo` digits up to the next one or the end.
bool gruposNoLugar(const QString &inteiros, QChar mil, int grupo)
{
    QString digitos;
    for (QChar c : inteiros)
        if ((c.isDigit() && c.unicode() < 128) || c == mil) digitos += c;
    if (!digitos.contains(mil)) return true;
    if (grupo <= 0) return false;
    const QStringList partes = digitos.split(mil);
    if (partes.first().isEmpty() || partes.first().size() > grupo) return false;
    for (qsizetype i = 1; i < partes.size(); ++i)
        if (partes[i].size() != grupo) return false;
    return true;
}
} // namespace

FormaEscrita FormaDoEscrito(const QString &text, const QString &decimal, const QString &milhares, int grupo)
{
    const QString dec = decimal.isEmpty() ? QStringLiteral(".") : decimal;
    const bool regional = dec != u"." && text.contains(dec);
    FormaEscrita f{regional ? dec : QStringLiteral("."), QString(), false};
    if (milhares.size() != 1 || milhares == f.ponto || !text.contains(milhares)) return f;
    const qsizetype ponto = text.indexOf(f.ponto);
    const QString inteiros = ponto < 0 ? text : text.left(ponto);
    const bool naFraccao = ponto >= 0 && text.mid(ponto + f.ponto.size()).contains(milhares[0]);
    if (naFraccao || !gruposNoLugar(inteiros, milhares[0], grupo)) f.foraDoLugar = true;
    else f.milhares = milhares;
    return f;
}

FormaEscrita FormaDoEscrito(const QString &text)
{
    NumerosRegionais::usa("MainMod::FormaDoEscrito");
    return FormaDoEscrito(text, SeparadorDecimal, SeparadorMilhares, Agrupamento.left(1).toInt());
}

Money ConverteEscrito(const QString &text)
{
    const FormaEscrita f = FormaDoEscrito(text);
    return ConverteNumero(text, f.milhares, f.ponto);
}

double ConverteEscritoDouble(const QString &text, const QString &decimal, const QString &milhares, int grupo)
{
    const FormaEscrita f = FormaDoEscrito(text, decimal, milhares, grupo);
    return ConverteNumeroDouble(text, f.milhares, f.ponto);
}

} // namespace MainMod
