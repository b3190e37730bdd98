// Memo fitting, check boxes and character cells of pre-printed forms.
#include "print/cPrinter.h"

#include "core/MainMod.h"
#include "core/Regional.h"

#include <cmath>

using namespace Impressao;

// Text is fitted here into the fixed spaces of a form: memos into a hole, crosses into boxes,
// characters into cells. FitMemoToHole measures without drawing, returns the part that fits and
// leaves the remainder in RestoDaString for the caller to print elsewhere. The cell printing works
// in two layers: PrintGruposNosBuracos splits a number into groups of digits and hands each to
// PrintStringNosBuracos, which centres one character per cell through c. The measuring and the
// check box borrow the state of m_vp, so what they save must be put back before they return.
QString cPrinter::FitMemoToHole(const QString &strMemo, qint32 HoleHeight, qint32 HoleWidth, QString &RestoDaString,
                                bool PoeTresPontinhosNoFim, bool blnNaoSeparaPalavras, double LineDistance)
{
    RestoDaString.clear();
    if (!m_vp) return QString();
    Componente &vp = *m_vp;
    const double alto = std::nearbyint(tw(HoleHeight));
    // A hole of no width is as wide as the printable area.
    const double largo = HoleWidth > 0 ? std::nearbyint(tw(HoleWidth))
                                       : vp.larguraPapel() - vp.margemEsquerda - vp.margemDireita;
    const double t = vp.margemTopo, b = vp.margemFundo, l = vp.margemEsquerda, r = vp.margemDireita;
    const double x = vp.actualX, y = vp.actualY;
    // The paragraph height depends on the page area, so the margins are set to leave exactly the
    // hole: nothing at the top and left, the rest of the paper at the bottom and right.
    vp.margemTopo = vp.margemFundo = vp.margemEsquerda = vp.margemDireita = 0;
    vp.margemFundo = vp.alturaPapel() - alto;
    vp.margemDireita = vp.larguraPapel() - largo;
    if (LineDistance != 0) vp.espacamento = tw(LineDistance);
    const auto cabe = [&](const QString &s) { return vp.alturaParagrafo(s) <= alto; };

    // The longest beginning of `s` that fits (with dots when asked), and how many characters.
    const auto corta = [&](const QString &s, bool pontos, int &n) {
        // The dots are measured with the text but not counted in n, so n is also the place where
        // the remainder starts.
        for (n = s.size(); n >= 1; --n) {
            const QString candidato = s.left(n) + (pontos ? QStringLiteral("...") : QString());
            if (cabe(candidato)) return candidato;
        }
        n = 0;
        return QString();
    };

    QString resultado;
    if (cabe(strMemo)) {
        resultado = strMemo;
    } else if (blnNaoSeparaPalavras) {
        // Runs of blanks collapse here, and the words are joined again with one blank each.
        const QStringList palavras = strMemo.split(u' ', Qt::SkipEmptyParts);
        // The remainder starts with a blank: from k = 2, "a b c d" gives " c d".
        const auto restoDesde = [&](int k) {
            QString resto;
            for (int i = k; i < palavras.size(); ++i) resto += u' ' + palavras[i];
            return resto;
        };
        int k = 0;
        // The loop stops short of the last word, as the whole text is known not to fit. For "a b
        // c", n is 2: if "a" and "a b" both fit, k ends at 2 and the remainder is " c".
        const int n = int(palavras.size()) - 1;
        for (; k < n; ++k) {
            if (!cabe(palavras.mid(0, k + 1).join(u' '))) break;
        }
        if (k > 0) {
            resultado = palavras.mid(0, k).join(u' ');
            RestoDaString = restoDesde(k);
        } else if (!palavras.isEmpty()) {
            // The first word alone does not fit: it is cut, so that the text still moves on.
            int c = 0;
            resultado = corta(palavras.first(), false, c);
            if (c == 0) {
                // Not even one character fits. The result is empty and the remainder is the whole
                // text, so a caller that loops on the remainder must also stop on an empty result.
                RestoDaString = strMemo;
            } else {
                RestoDaString = palavras.first().mid(c) + restoDesde(1);
            }
        } else {
            RestoDaString = strMemo;
        }
    } else {
        int c = 0;
        // With dots, "abcdef" cut after three characters gives "abc..." and leaves "def".
        resultado = corta(strMemo, PoeTresPontinhosNoFim, c);
        if (c == 0) RestoDaString = strMemo;
        else if (c < strMemo.size()) RestoDaString = strMemo.mid(c);
    }
    vp.margemTopo = t;
    vp.margemFundo = b;
    vp.margemEsquerda = l;
    vp.margemDireita = r;
    vp.actualX = x;
    vp.actualY = y;
    return resultado;
}

qint32 cPrinter::PrintCheckBox(bool Value, double Y, double X, double BoxHeight, double BoxWidth, bool PrintOutLine,
                               qint16 GrossRisco, qint16 GrossCaixa, double Folga)
{
    if (!m_vp) return 0;
    const int estiloPincel = m_vp->estiloPincel, estiloCaneta = m_vp->estiloCaneta;
    const qint32 corPincel = m_vp->corPincel, corCaneta = m_vp->corCaneta;
    // Pen style 0 matters for the cross: PLine ignores the thickness it is given when the style is
    // any other.
    PFill(1, 0, 0xFFFFFF, 0, 0.1);
    if (PrintOutLine) PBox(Y, X, BoxWidth, BoxHeight, GrossCaixa, 0, 0);
    if (Value) {
        // Folga keeps both strokes off the frame: with Y 10, height 4 and Folga 0.5 they run from
        // 10.5 to 13.5.
        PLine(Y + Folga, X + Folga, Y + BoxHeight - Folga, X + BoxWidth - Folga, GrossRisco);
        PLine(Y + BoxHeight - Folga, X + Folga, Y + Folga, X + BoxWidth - Folga, GrossRisco);
    }
    m_vp->estiloPincel = estiloPincel;
    m_vp->corPincel = corPincel;
    m_vp->estiloCaneta = estiloCaneta;
    m_vp->corCaneta = corCaneta;
    return 0;
}

namespace {
QString semSeparadores(QString s)
{
    for (const QString &sep : {MainMod::SeparadorMilhares, MainMod::SeparadorDecimal})
        if (!sep.isEmpty()) s.remove(sep);
    return s;
}
} // namespace

// With "R", sngCol is the right edge of the last cell and the text is walked backwards; with "L"
// it is the left edge of the first. For "123" at 50, spacing 5 and width 4, "R" puts 3 in 46 to
// 50, 2 in 41 to 45 and 1 in 36 to 40. Any other direction prints nothing.
qint32 cPrinter::PrintStringNosBuracos(const QString &strToPrint, double sngLinha, double sngCol, double DistChar,
                                       double WidthBuracos, QString Sentido, bool TiraSeparadores)
{
    QString s = strToPrint.trimmed();
    if (s.isEmpty()) return 0;
    Sentido = Sentido.toUpper();
    if (TiraSeparadores) s = semSeparadores(s);
    double col = sngCol;
    if (Sentido == QLatin1String("R")) {
        for (int i = s.size() - 1; i >= 0; --i) {
            c(s.mid(i, 1), sngLinha, col - WidthBuracos, col);
            col -= DistChar;
        }
    } else if (Sentido == QLatin1String("L")) {
        for (int i = 0; i < s.size(); ++i) {
            c(s.mid(i, 1), sngLinha, col, col + WidthBuracos);
            col += DistChar;
        }
    }
    return 0;
}

qint32 cPrinter::PrintGruposNosBuracos(const QString &strToPrint, qint16 NumDigGrupo, double sngLinha, double sngCol,
                                       double DistChar, double DistGrupos, bool TiraSeparadores, qint16 NumDecimais,
                                       double DistGruposDec, bool FiltraZeros, bool ParentesisNeg)
{
    (void)TiraSeparadores; // the cells always take digits only, see below
    if (strToPrint.isEmpty()) return 0;
    // The sign and the zero test come from the text as given, before its separators and minus are
    // removed.
    const Money valor = MainMod::ConverteNumero(strToPrint);
    if (FiltraZeros && valor == Money()) return 0;
    const bool negativo = valor < Money();
    // Separators and the sign take no cell: left in, they would shift every group by one place
    // ("1234,56" as 12 | 34, | 56 instead of 1 | 234 | 56).
    const QString digitos = semSeparadores(strToPrint).remove(u'-').trimmed();

    QStringList grupos;
    QString actual;
    bool decimalFechado = false;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        actual.prepend(digitos[i]);
        // The decimals close first, once, since the digits are read from the right. "123456" with
        // two decimals and groups of three gives 56, 234 and 1.
        if (NumDecimais > 0 && !decimalFechado && actual.size() == NumDecimais) {
            grupos << actual;
            actual.clear();
            decimalFechado = true;
            continue;
        }
        if (NumDigGrupo > 0 && actual.size() == NumDigGrupo) {
            grupos << actual;
            actual.clear();
        }
    }
    if (!actual.isEmpty()) grupos << actual;
    if (grupos.isEmpty()) return 0;
    if (negativo) {
        if (ParentesisNeg) {
            L(QStringLiteral(")"), sngLinha, sngCol - 0.5);
            // The groups are stored right to left, so the last one is the leftmost and the sign
            // takes the cell before the first digit.
            grupos.last().prepend(u'(');
        } else {
            grupos.last().prepend(u'-');
        }
    }
    double col = sngCol;
    for (int g = 0; g < grupos.size(); ++g) {
        PrintStringNosBuracos(grupos[g], sngLinha, col, DistChar, DistChar, QStringLiteral("R"), true);
        // Distances run between the right edges of groups. From 100, with 12 after the decimals
        // and 15 between the others, the groups end at 100, 88 and 73.
        col -= (g == 0 && decimalFechado) ? DistGruposDec : DistGrupos;
    }
    return 0;
}
