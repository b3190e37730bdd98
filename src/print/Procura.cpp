#include "print/Procura.h"

#include <QFontMetricsF>
#include <algorithm>

namespace Impressao {

QRectF caixaDoTrecho(const Texto &t, int de, int n)
{
    const QFontMetricsF m(t.fonte->qfont());
    const Qt::Alignment a = alinhamentoQt(t.alinhamento);
    double x = t.caixa.left();
    if (a & (Qt::AlignRight | Qt::AlignHCenter)) {
        const double livre = t.caixa.width() - m.horizontalAdvance(t.texto);
        x += (a & Qt::AlignRight) ? livre : livre / 2;
    }
    const double esquerda = x + m.horizontalAdvance(t.texto.left(de));
    return QRectF(esquerda, t.caixa.top(), m.horizontalAdvance(t.texto.mid(de, n)), t.caixa.height());
}

std::optional<Achado> procura(const Documento &d, const QString &texto, bool maiusculas, int primeira, int ultima,
                              double posicao)
{
    if (texto.isEmpty()) return std::nullopt;
    const Qt::CaseSensitivity cs = maiusculas ? Qt::CaseSensitive : Qt::CaseInsensitive;
    primeira = std::max(1, primeira);
    ultima = std::min(ultima, d.contaPaginas());
    for (int p = primeira; p <= ultima; ++p) {
        std::vector<const Texto *> runs;
        for (const Elemento &e : d.paginas[size_t(p - 1)].elementos)
            if (const Texto *t = std::get_if<Texto>(&e); t && (p != primeira || t->caixa.top() >= posicao))
                runs.push_back(t);
        std::stable_sort(runs.begin(), runs.end(), [](const Texto *a, const Texto *b) {
            return a->caixa.top() != b->caixa.top() ? a->caixa.top() < b->caixa.top()
                                                    : a->caixa.left() < b->caixa.left();
        });
        for (const Texto *t : runs) {
            const int i = t->texto.indexOf(texto, 0, cs);
            if (i >= 0) return Achado{p, caixaDoTrecho(*t, i, int(texto.size()))};
        }
    }
    return std::nullopt;
}

} // namespace Impressao
