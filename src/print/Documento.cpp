#include "print/Documento.h"

#include "core/NumerosErro.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QTextLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <deque>
#include <map>
#include <optional>
#include <unordered_set>

namespace Impressao {

QString familiaReal(const QString &nome)
{
    const QString n = nome.trimmed();
    if (n.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
    if (n.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Serif");
    if (n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Mono");
    return n;
}

QFont Fonte::qfont() const
{
    QFont f(familiaReal(nome));
    // One twip a pixel: 20 twips to the point. Hinting would fit glyphs to a grid of twips and
    // change the widths the cuts are measured with.
    f.setPixelSize(qMax(1, qRound(tamanho * 20)));
    f.setBold(negrito);
    f.setItalic(italico);
    f.setUnderline(sublinhado);
    f.setStrikeOut(riscado);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

const Fonte *Fonte::comum(const Fonte &f)
{
    static QMutex guarda;
    static std::deque<Fonte> fontes; // where each was made, for the texts that point to it
    const QMutexLocker l(&guarda);
    for (const Fonte &k : fontes)
        if (k == f) return &k;
    return &fontes.emplace_back(f);
}

QColor cor(qint32 rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

Qt::Alignment alinhamentoQt(int codigo)
{
    if (codigo >= 9 && codigo <= 11) {
        const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
        return Qt::AlignLeft | v[codigo - 9];
    }
    if (codigo < 0 || codigo > 8) codigo = 0;
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[codigo % 3] | v[codigo / 3];
}

size_t Pagina::bytes() const
{
    size_t n = sizeof(Pagina) + elementos.capacity() * sizeof(Elemento);
    std::unordered_set<const QChar *> vistos;
    for (const Elemento &e : elementos) {
        // Fonts are shared, and so are the characters of a text met again: each counted once.
        if (const Texto *t = std::get_if<Texto>(&e); t && vistos.insert(t->texto.constData()).second)
            n += size_t(t->texto.capacity()) * sizeof(QChar);
    }
    return n;
}

namespace {

QPen caneta(double espessura, int estilo, qint32 rgb)
{
    QPen pen(cor(rgb));
    // Below a twip is the thinnest pen the surface draws (a frame of 0.2 twips stays visible).
    pen.setWidthF(espessura < 1 ? 0 : espessura);
    pen.setStyle(estilo == 0 ? Qt::SolidLine : estilo == 1 ? Qt::DashLine : estilo == 2 ? Qt::DotLine
                 : estilo == 3 ? Qt::DashDotLine : estilo == 4 ? Qt::DashDotDotLine : estilo == 5 ? Qt::NoPen : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QBrush pincel(int estilo, qint32 rgb)
{
    return estilo == 1 ? QBrush(Qt::NoBrush) : QBrush(cor(rgb));
}

// A one-line text shaped once for a document: its glyphs from its baseline's start and its
// width, so that a text met again (a word, a date, a caption) is drawn without shaping it again.
struct FormasDeTexto {
    struct Forma {
        QList<QGlyphRun> glifos;
        double largura = 0;
    };
    std::map<QString, QHash<QString, Forma>> porFonte; // by the font's key
    QHash<QString, Forma> *actual = nullptr;
};

QString chaveDe(const Fonte &f)
{
    return QStringLiteral("%1|%2|%3%4").arg(f.nome, QString::number(f.tamanho, 'g', 17)).arg(int(f.negrito)).arg(int(f.italico));
}

struct Desenha {
    QPainter &p;
    FormasDeTexto *formas = nullptr; // none: every text shaped where it is drawn
    // The font and pen of the last run: most runs of a page share them.
    mutable const Fonte *fonte = nullptr; // the shared copy: one font, one pointer
    mutable std::optional<QFont> qfonte;
    mutable std::optional<QFontMetricsF> metricas;
    mutable qint32 corActual = -1;

    // Decorated fonts keep the painter's own drawing of their lines.
    const FormasDeTexto::Forma *forma(const Texto &t) const
    {
        if (!formas || t.fonte->sublinhado || t.fonte->riscado) return nullptr;
        QHash<QString, FormasDeTexto::Forma> &h = *formas->actual;
        if (const auto it = h.constFind(t.texto); it != h.constEnd()) return &*it;
        constexpr qsizetype MaisFormas = 50000;
        if (h.size() >= MaisFormas) h.clear();
        QTextLayout l(t.texto, *qfonte);
        l.beginLayout();
        l.createLine();
        l.endLayout();
        FormasDeTexto::Forma f{l.glyphRuns(), metricas->horizontalAdvance(t.texto)};
        // From the layout's top to the baseline's start.
        for (QGlyphRun &g : f.glifos) {
            QList<QPointF> pos = g.positions();
            for (QPointF &q : pos) q.ry() -= metricas->ascent();
            g.setPositions(pos);
        }
        return &*h.insert(t.texto, std::move(f));
    }

    void operator()(const Texto &t) const
    {
        if (t.fonte != fonte) {
            fonte = t.fonte;
            qfonte = t.fonte->qfont();
            p.setFont(*qfonte);
            metricas.emplace(*qfonte);
            if (formas) formas->actual = &formas->porFonte[chaveDe(*t.fonte)];
        }
        if (t.cor != corActual) {
            corActual = t.cor;
            p.setPen(cor(t.cor));
        }
        const Qt::Alignment a = alinhamentoQt(t.alinhamento);
        if (t.texto.contains(u'\n')) {
            p.drawText(t.caixa, int(a) | Qt::TextDontClip, t.texto);
            return;
        }
        const FormasDeTexto::Forma *f = forma(t);
        // One line: placed on its baseline, as the box and the alignment say.
        double x = t.caixa.left();
        if (a & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double livre = t.caixa.width() - (f ? f->largura : metricas->horizontalAdvance(t.texto));
            x += (a & Qt::AlignRight) ? livre : livre / 2;
        }
        double y;
        if (a & Qt::AlignBottom) y = t.caixa.bottom() - metricas->descent();
        else if (a & Qt::AlignVCenter) y = t.caixa.top() + (t.caixa.height() - metricas->height()) / 2 + metricas->ascent();
        else y = t.caixa.top() + metricas->ascent();
        if (!f) {
            p.drawText(QPointF(x, y), t.texto);
            return;
        }
        for (const QGlyphRun &g : f->glifos) p.drawGlyphRun(QPointF(x, y), g);
    }
    void operator()(const Linha &l) const
    {
        p.setPen(caneta(l.espessura, l.estilo, l.cor));
        corActual = -1;
        p.drawLine(l.de, l.ate);
    }
    void usa(const Traco &t) const
    {
        p.setPen(caneta(t.espessura, t.estiloCaneta, t.corCaneta));
        corActual = -1;
        p.setBrush(pincel(t.estiloPincel, t.corPincel));
    }
    void operator()(const Caixa &c) const
    {
        usa(c.traco);
        p.drawRect(c.rect);
    }
    void operator()(const Circulo &c) const
    {
        usa(c.traco);
        p.drawEllipse(c.centro, c.raio, c.raio);
    }
    void operator()(const Imagem &i) const
    {
        if (i.imagem.isNull()) return;
        QRectF r = i.rect;
        if (r.size().isEmpty()) r.setSize(QSizeF(i.imagem.width() * 15.0, i.imagem.height() * 15.0));
        p.drawImage(r, i.imagem);
    }
};

} // namespace

namespace {

void desenha(QPainter &p, const Pagina &pagina, FormasDeTexto *formas)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const Desenha d{p, formas, nullptr, std::nullopt, std::nullopt, -1};
    for (const Elemento &e : pagina.elementos) std::visit(d, e);
    p.restore();
}

} // namespace

void desenhaPagina(QPainter &p, const Pagina &pagina) { desenha(p, pagina, nullptr); }

Status escrevePdf(const Documento &d, const QString &caminho, const std::function<bool(int, int)> &continua)
{
    if (d.paginas.empty())
        return Error(ErrorBox::FalhaGeral, QStringLiteral("O documento não tem páginas!"), caminho);
    const auto tamanho = [](const Pagina &pg) {
        return QPageSize(QSizeF(pg.papel.width() / 20.0, pg.papel.height() / 20.0), QPageSize::Point,
                         QString(), QPageSize::ExactMatch);
    };
    QPdfWriter w(caminho);
    w.setResolution(1440); // one device unit a twip
    w.setTitle(d.nome);
    w.setCreator(QStringLiteral("WMarvolen"));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setPageSize(tamanho(d.paginas.front()));
    QPainter p;
    if (!p.begin(&w))
        return Error(ErrorBox::ErroAcessoCaminho, QStringLiteral("Não foi possível escrever o ficheiro PDF!"), caminho);
    const int n = d.contaPaginas();
    FormasDeTexto formas;
    for (size_t i = 0; i < d.paginas.size(); ++i) {
        if (continua && !continua(int(i) + 1, n)) {
            p.end();
            QFile::remove(caminho);
            return Error(ErrorBox::Cancelado, QStringLiteral("Exportação cancelada pelo utilizador!"), caminho);
        }
        if (i > 0) {
            w.setPageSize(tamanho(d.paginas[i]));
            w.newPage();
        }
        desenha(p, d.paginas[i], &formas);
    }
    if (!p.end() || !QFile::exists(caminho))
        return Error(ErrorBox::ErroAcessoCaminho, QStringLiteral("Não foi possível escrever o ficheiro PDF!"), caminho);
    return {};
}

} // namespace Impressao
