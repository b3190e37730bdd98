#include "print/LeitorRtf.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>

namespace Impressao {

namespace {

// Group state: character and paragraph format, and whether the group's text is kept.
struct Estado {
    FormatoRtf f;
    bool salta = false;
    int destino = 0; // 1 font table, 2 colour table
    int uc = 1;      // characters that follow a \u and stand for it
};

constexpr int ProfundidadeMaxima = 512;

QChar cp1252(uchar b)
{
    static const char16_t altos[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                       0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    return b >= 0x80 && b < 0xA0 ? QChar(altos[b - 0x80]) : QChar(b);
}

} // namespace

bool eRtf(const QString &texto) { return texto.trimmed().startsWith(QLatin1String("{\\rtf")); }

TextoRtf leRtf(const QString &texto, const FormatoRtf &base)
{
    TextoRtf r;
    const auto poe = [&](QChar c, const FormatoRtf &f) {
        r.texto.append(c);
        r.formatos.push_back(f);
    };
    if (!eRtf(texto)) {
        for (QChar c : texto) poe(c, base);
        return r;
    }
    QHash<int, QString> fontes;
    std::vector<qint32> cores;
    qint32 corActual[3] = {0, 0, 0};
    QString nomeFonte;
    int fonteActual = 0;
    std::vector<Estado> pilha;
    Estado e;
    e.f = base;
    int excesso = 0;     // groups opened beyond the limit
    int saltaChars = 0;  // characters still standing for the last \u
    const qsizetype n = texto.size();
    const auto texto_ = [&](QChar c) {
        if (saltaChars > 0) {
            --saltaChars;
            return;
        }
        if (e.salta) return;
        if (e.destino == 1) {
            if (c == u';') {
                fontes.insert(fonteActual, nomeFonte.trimmed());
                nomeFonte.clear();
            } else {
                nomeFonte.append(c);
            }
            return;
        }
        if (e.destino == 2) {
            if (c == u';') {
                cores.push_back(corActual[0] + 256 * corActual[1] + 65536 * corActual[2]);
                corActual[0] = corActual[1] = corActual[2] = 0;
            }
            return;
        }
        poe(c, e.f);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c == u'{') {
            if (pilha.size() >= size_t(ProfundidadeMaxima)) ++excesso;
            else pilha.push_back(e);
            continue;
        }
        if (c == u'}') {
            if (excesso > 0) --excesso;
            else if (!pilha.empty()) {
                if (e.destino == 1 && !nomeFonte.trimmed().isEmpty()) fontes.insert(fonteActual, nomeFonte.trimmed());
                nomeFonte.clear();
                e = pilha.back();
                pilha.pop_back();
            }
            continue;
        }
        if (c == u'\r' || c == u'\n') continue;
        if (c != u'\\') {
            texto_(c);
            continue;
        }
        if (++i >= n) break;
        const QChar s = texto[i];
        if (!s.isLetter() || s.unicode() > 0x7F) {
            // Control symbols.
            if (s == u'\'') {
                bool ok = false;
                const uint v = texto.mid(i + 1, 2).toUInt(&ok, 16);
                i += std::min<qsizetype>(2, n - i - 1);
                if (ok) texto_(cp1252(uchar(v)));
            } else if (s == u'*') {
                e.salta = true;
            } else if (s == u'~') {
                texto_(QChar(0xA0));
            } else if (s == u'\\' || s == u'{' || s == u'}') {
                texto_(s);
            }
            continue; // \- \_ \| \: and the rest are nothing here
        }
        qsizetype j = i;
        while (j < n && j - i < 32 && texto[j].isLetter() && texto[j].unicode() < 0x80) ++j;
        const QString palavra = texto.mid(i, j - i);
        while (j < n && texto[j].isLetter() && texto[j].unicode() < 0x80) ++j; // an overlong word is cut
        bool temNumero = false, negativo = false;
        qint64 numero = 0;
        if (j < n && texto[j] == u'-') {
            negativo = true;
            ++j;
        }
        int digitos = 0;
        while (j < n && texto[j].isDigit() && texto[j].unicode() < 0x80) {
            if (digitos++ < 9) numero = numero * 10 + texto[j].digitValue(); // huge numbers stop growing
            temNumero = true;
            ++j;
        }
        if (negativo) numero = -numero;
        if (j < n && texto[j] == u' ') ++j; // the delimiter belongs to the word
        i = j - 1;
        const int v = int(std::clamp<qint64>(numero, -1000000, 1000000));
        const bool liga = !temNumero || v != 0;
        static const QStringList salta = {QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pict"),
                                          QStringLiteral("object"), QStringLiteral("header"), QStringLiteral("footer"),
                                          QStringLiteral("headerl"), QStringLiteral("headerr"), QStringLiteral("footerl"),
                                          QStringLiteral("footerr"), QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
                                          QStringLiteral("rsidtbl"), QStringLiteral("generator"), QStringLiteral("themedata"),
                                          QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"),
                                          QStringLiteral("datastore"), QStringLiteral("xmlnstbl"), QStringLiteral("fldinst")};
        if (palavra == QLatin1String("fonttbl")) e.destino = 1;
        else if (palavra == QLatin1String("colortbl")) e.destino = 2;
        else if (salta.contains(palavra)) e.salta = true;
        else if (palavra == QLatin1String("f")) {
            if (e.destino == 1) fonteActual = v;
            else if (fontes.contains(v)) e.f.fonte = fontes.value(v);
        } else if (palavra == QLatin1String("red")) corActual[0] = std::clamp(v, 0, 255);
        else if (palavra == QLatin1String("green")) corActual[1] = std::clamp(v, 0, 255);
        else if (palavra == QLatin1String("blue")) corActual[2] = std::clamp(v, 0, 255);
        else if (palavra == QLatin1String("fs")) { if (v > 0) e.f.tamanho = std::min(v, 3276) / 2.0; }
        else if (palavra == QLatin1String("b")) e.f.negrito = liga;
        else if (palavra == QLatin1String("i")) e.f.italico = liga;
        else if (palavra == QLatin1String("ul")) e.f.sublinhado = liga;
        else if (palavra == QLatin1String("ulnone")) e.f.sublinhado = false;
        else if (palavra == QLatin1String("strike")) e.f.riscado = liga;
        else if (palavra == QLatin1String("cf")) e.f.cor = v >= 0 && size_t(v) < cores.size() ? cores[size_t(v)] : 0;
        else if (palavra == QLatin1String("ql") || palavra == QLatin1String("qj")) e.f.alinhamento = 0;
        else if (palavra == QLatin1String("qr")) e.f.alinhamento = 1;
        else if (palavra == QLatin1String("qc")) e.f.alinhamento = 2;
        else if (palavra == QLatin1String("pard")) e.f.alinhamento = 0;
        else if (palavra == QLatin1String("plain")) {
            const int a = e.f.alinhamento;
            e.f = base;
            e.f.alinhamento = a;
        } else if (palavra == QLatin1String("par") || palavra == QLatin1String("line")) {
            if (!e.salta && e.destino == 0) {
                poe(u'\r', e.f);
                poe(u'\n', e.f);
            }
        } else if (palavra == QLatin1String("tab")) texto_(u'\t');
        else if (palavra == QLatin1String("uc")) e.uc = std::clamp(v, 0, 10);
        else if (palavra == QLatin1String("u")) {
            texto_(QChar(char16_t(v < 0 ? v + 65536 : v)));
            saltaChars = e.uc;
        }
    }
    // A final paragraph mark ends the text, it adds no empty line.
    if (r.texto.endsWith(QLatin1String("\r\n"))) {
        r.texto.chop(2);
        r.formatos.resize(r.formatos.size() - 2);
    }
    return r;
}

} // namespace Impressao
