// Rich-text memo printing of the printer object.
#include "print/LeitorRtf.h"
#include "print/cPrinter.h"

#include <algorithm>
#include <cmath>

using namespace Impressao;

namespace {

// A rich-text memo is laid out here in a column and drawn run by run. PrintMemoRTF has leRtf turn
// the text into characters with formats, gathers equal neighbours into TrechoRTF runs, measures
// them all and then places them in order. Left-aligned runs flow on from each other and are broken
// by LinhaJustificada, while centred and right-aligned ones are placed as a group on one row. The
// font, colour, alignment and spacing of m_vp change on the way and are put back at the end.
enum Alinhamento { Esquerda = 0, Direita = 1, Centro = 2, Nenhum = -1 };

// Sizes and positions are in the units of m_vp. The position is set when the run's turn comes, and
// later runs of its group read it back.
struct TrechoRTF {
    QString texto;
    int alinhamento = Esquerda;
    FormatoRtf formato;
    double x = 0, y = 0, altura = 0, largura = 0;
};

Fonte fonteDe(const FormatoRtf &f)
{
    return Fonte{f.fonte, std::nearbyint(f.tamanho), f.negrito, f.italico, f.sublinhado, f.riscado};
}

} // namespace

// Takes one line off the front of texto and returns it widened to fill the column. When the first
// word does not fit, it returns an empty line and leaves texto as it was, which the caller must
// handle.
QString cPrinter::LinhaJustificada(QString &texto, double x, double largura, double esquerda) const
{
    // x may lie inside the line, after an earlier run, so only the room up to the right edge
    // counts.
    const double disponivel = esquerda + largura - x;
    const QStringList palavras = texto.split(u' ');
    QString candidato, cabe;
    for (int i = 0; i < palavras.size(); ++i) {
        // An empty piece stands for one more blank in a row: "a  b" splits into "a", "" and "b".
        if (palavras[i].isEmpty()) candidato += u' ';
        else candidato += palavras[i] + (i + 1 < palavras.size() ? QStringLiteral(" ") : QString());
        if (m_vp->larguraTexto(candidato) > disponivel) {
            QString linha = cabe;
            while (linha.endsWith(u' ')) linha.chop(1);
            // The cut counts the trailing blanks that linha has lost, so the next line does not
            // start with them.
            texto = texto.mid(cabe.size());
            if (!linha.contains(u' ')) return linha;
            // Widen the blanks one at a time, left to right and round again, until the line fills.
            QList<int> brancos;
            for (int k = 0; k < linha.size(); ++k)
                if (linha[k] == u' ') brancos << k;
            QList<int> extra(brancos.size(), 0);
            QString larga = linha;
            for (int passo = 0; passo < 100000 && m_vp->larguraTexto(larga) < disponivel; ++passo) {
                // Three steps over two blanks add two to the first and one to the second.
                ++extra[passo % brancos.size()];
                larga.clear();
                int de = 0;
                for (int b = 0; b < brancos.size(); ++b) {
                    larga += linha.mid(de, brancos[b] - de + 1) + QString(extra[b], u' ');
                    de = brancos[b] + 1;
                }
                larga += linha.mid(de);
            }
            return larga;
        }
        cabe = candidato;
    }
    // Text that fits whole is returned as it is, so the last line of a run is not stretched.
    const QString tudo = texto;
    texto.clear();
    return tudo;
}

double cPrinter::PrintMemoRTF(QString &TextRTF, double PosY, double PosX, double MaxWidth, double MaxHeight, Mm LineDistance)
{
    if (!m_vp) return PosY;
    const QString marca = QStringLiteral("[VBCRLF]");
    // CR LF is replaced first, otherwise its two characters would count as two breaks. The
    // caller's string is changed too.
    TextRTF.replace(QLatin1String("\r\n"), marca).replace(u'\r', marca).replace(u'\n', marca);
    TextRTF.replace(marca, QLatin1String("\r\n"));

    const Fonte antes = m_vp->fonte();
    const qint32 corAntes = m_vp->corTexto;
    const int alinhAntes = m_vp->alinhamento;
    const double espAntes = m_vp->espacamento;
    FormatoRtf base;
    base.fonte = antes.nome;
    base.tamanho = antes.tamanho;
    base.cor = corAntes;
    const TextoRtf lido = leRtf(TextRTF, base);

    // Runs of one format; a CR LF is a run of its own.
    QList<TrechoRTF> trechos;
    const QString &t = lido.texto;
    const qsizetype n = t.size();
    if (n > 0) {
        FormatoRtf actual = lido.formatos[0];
        qsizetype inicio = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const bool quebra = t[i] == u'\r' && i + 1 < n && t[i + 1] == u'\n';
            if (!(lido.formatos[size_t(i)] == actual) || quebra) {
                if (i > inicio) trechos.append({t.mid(inicio, i - inicio), actual.alinhamento, actual});
                const int fechado = actual.alinhamento;
                actual = lido.formatos[size_t(i)];
                inicio = i;
                if (quebra) {
                    // A break after a centred or right-aligned run gets Nenhum, which no branch
                    // below handles: those runs have already moved y down, and a second move would
                    // leave an empty row. It also ends their group.
                    trechos.append({QStringLiteral("\r\n"), fechado == Esquerda ? int(Esquerda) : int(Nenhum), actual});
                    inicio = i + 2;
                    ++i;
                }
            }
        }
        if (n > inicio) trechos.append({t.mid(inicio), actual.alinhamento, actual});
    }

    if (LineDistance) m_vp->espacamento = tw(*LineDistance);
    const auto usa = [&](const TrechoRTF &r) {
        m_vp->defineFonte(fonteDe(r.formato));
        m_vp->corTexto = r.formato.cor;
    };
    // All runs are measured before any is placed, because a group needs the widths of runs still
    // to come.
    for (TrechoRTF &r : trechos) {
        usa(r);
        r.altura = r.texto == QLatin1String("\r\n") ? m_vp->alturaLinha() : m_vp->alturaTexto(r.texto);
        r.largura = m_vp->larguraTexto(r.texto);
    }

    // No margins are added, unlike in r, c and L: the position counts from the edge of the paper.
    const double esquerda = tw(PosX), topo = tw(PosY);
    const double largura = MaxWidth > 0 ? tw(MaxWidth) : std::max(1.0, m_vp->larguraPapel() - m_vp->margemDireita - esquerda);
    double x = esquerda, y = topo;
    // With a height, a line whose bottom passes it is not drawn: the memo never runs over what
    // the report prints below it.
    const double fundo = MaxHeight > 0 ? topo + tw(MaxHeight) : 0;
    const auto poe = [&](const QString &s, double px, double py, double w, double h, int alinhamento) {
        // The half unit absorbs rounding in the sums. A line left out still moves y on.
        if (fundo > 0 && py + h > fundo + 0.5) return;
        m_vp->alinhamento = alinhamento;
        m_vp->caixaTexto(s, px, py, w, h);
    };
    for (qsizetype k = 0; k < trechos.size(); ++k) {
        TrechoRTF &r = trechos[k];
        r.x = x;
        r.y = y;
        usa(r);
        if (r.alinhamento == Esquerda) {
            QString resto = r.texto;
            while (!resto.isEmpty()) {
                if (resto == QLatin1String("\r\n")) {
                    y += r.altura;
                    x = esquerda;
                    break;
                }
                const QString tinha = resto;
                QString linha = LinhaJustificada(resto, x, largura, esquerda);
                // Nothing was taken, so the first word is too wide for the room left. Without a
                // change of line or a forced cut the loop would never end.
                if (linha.isEmpty() && resto == tinha) {
                    if (x > esquerda) { // no room left on this line: the next one
                        y += r.altura;
                        x = esquerda;
                        continue;
                    }
                    // A word wider than the whole column is cut where it must, a character at least.
                    while (resto.startsWith(u' ')) resto.remove(0, 1);
                    int c = 1;
                    while (c < resto.size() && resto[c] != u' ' && m_vp->larguraTexto(resto.left(c + 1)) <= largura) ++c;
                    linha = resto.left(c);
                    resto = resto.mid(c);
                    // Blanks alone would otherwise make one more line.
                    if (resto.trimmed().isEmpty()) resto.clear();
                }
                const double w = m_vp->larguraTexto(linha);
                poe(linha, x, y, w, m_vp->alturaLinha(), 0);
                x += w;
                // Leaving before y moves lets the next run continue on this same line.
                if (resto.isEmpty()) break;
                y += linha.isEmpty() ? r.altura : m_vp->alturaTexto(linha);
                x = esquerda;
            }
        } else if (r.alinhamento == Centro) {
            qsizetype primeiro = k, ultimo = k;
            while (primeiro > 0 && trechos[primeiro - 1].alinhamento == Centro) --primeiro;
            while (ultimo + 1 < trechos.size() && trechos[ultimo + 1].alinhamento == Centro) ++ultimo;
            double total = 0, antesDeste = 0;
            for (qsizetype g = primeiro; g <= ultimo; ++g) {
                total += trechos[g].largura;
                if (g < k) antesDeste += trechos[g].largura;
            }
            // The row is that of the group's first run, since each run placed has already moved y
            // below it.
            const double py = trechos[primeiro].y;
            // In a column of 1000 starting at 0, runs of 200 and 300 start at 250 and 450.
            const double px = esquerda + largura / 2 - total / 2 + antesDeste;
            poe(r.texto, px, py, r.largura, r.altura, 0);
            x = esquerda;
            y = py + r.altura;
        } else if (r.alinhamento == Direita) {
            qsizetype primeiro = k;
            while (primeiro > 0 && trechos[primeiro - 1].alinhamento == Direita) --primeiro;
            double depois = 0;
            for (qsizetype g = k + 1; g < trechos.size() && trechos[g].alinhamento == Direita; ++g) depois += trechos[g].largura;
            const double py = trechos[primeiro].y;
            // The runs still to come are kept clear on the right: with an edge at 1000, runs of
            // 200 and 300 start at 500 and 700.
            const double px = esquerda + largura - r.largura - depois;
            // The box grows by one per cent to the left, its right edge staying put. The 2 is the
            // code of m_vp for right, not the Centro of the enum.
            poe(r.texto, px - r.largura * 0.01, py, r.largura * 1.01, r.altura, 2);
            x = esquerda;
            y = py + r.altura;
        }
    }
    m_vp->defineFonte(antes);
    m_vp->corTexto = corAntes;
    m_vp->alinhamento = alinhAntes;
    m_vp->espacamento = espAntes;
    // After a left-aligned run y is the top of its last line, after the others the bottom of their
    // row.
    return ConvertTWmm(fundo > 0 ? std::min(y, fundo) : y);
}
