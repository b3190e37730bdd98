#include "print/RegistosCaptura.h"

#include <cmath>
#include <cstring>

namespace Impressao {

namespace {

constexpr qsizetype TamanhoBloco = 64 * 1024;

// The kinds' byte: tipo, alinhamento, lado and the value's type in two bits each; a tipo of 3
// marks kinds outside that range, written whole after it.
constexpr quint8 KindsPorExtenso = 3;
// The flags' byte.
enum : quint8 {
    AncoraPropria = 1,  // the column is not where the text stands
    Segundo = 2,        // coluna2 or linha2
    TextoUtf16 = 4,     // else Latin-1
    TextoNulo = 8,
    ComValor = 16,      // the value's number, decimals and date
};

quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
qint64 dezigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }

// Writes a record into room made for it beforehand (at most `maximo` bytes).
struct Escritor {
    char *p;
    static constexpr qsizetype maximo(qsizetype caracteres) { return 8 + 12 * 10 + 7 * 9 + 2 * caracteres; }
    void byte(quint8 c) { *p++ = char(c); }
    void varint(quint64 v)
    {
        while (v >= 0x80) {
            byte(quint8(v) | 0x80);
            v >>= 7;
        }
        byte(quint8(v));
    }
    void inteiro(qint64 v) { varint(zigzag(v)); }
    // A whole number of sixty-fourths as a small integer (even), any other double as its bytes
    // (odd mark): mm positions and most amounts' neighbours are whole or halves.
    void numero(double v)
    {
        const double q = v * 64;
        if (std::floor(q) == q && std::abs(q) < 4503599627370496.0 && !(v == 0 && std::signbit(v))) {
            varint(zigzag(qint64(q)) << 1);
            return;
        }
        varint(1);
        std::memcpy(p, &v, sizeof v);
        p += sizeof v;
    }
};

struct Leitor {
    const char *p, *fim;
    quint8 byte() { return quint8(*p++); }
    quint64 varint()
    {
        quint64 v = 0;
        for (int s = 0;; s += 7) {
            const quint8 c = byte();
            v |= quint64(c & 0x7F) << s;
            if (!(c & 0x80)) return v;
        }
    }
    qint64 inteiro() { return dezigzag(varint()); }
    double numero()
    {
        const quint64 m = varint();
        if (!(m & 1)) return double(dezigzag(m >> 1)) / 64;
        double v;
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return v;
    }
};

} // namespace

quint32 RegistosCaptura::fonteDe(const EntradaCaptura &e)
{
    const auto igual = [&](const Fonte &f) {
        return f.tamanho == e.tamanho && f.sublinhado == e.sublinhado && f.negrito == e.negrito && f.italico == e.italico && f.nome == e.fonte;
    };
    // Rows change font text after text among a few: the last one first, then the others.
    if (m_ultimaFonte >= 0 && igual(m_fontes[m_ultimaFonte])) return quint32(m_ultimaFonte);
    for (qsizetype i = 0; i < m_fontes.size(); ++i)
        if (igual(m_fontes[i])) return quint32(m_ultimaFonte = i);
    m_fontes.append({e.fonte, e.tamanho, e.sublinhado, e.negrito, e.italico});
    return quint32(m_ultimaFonte = m_fontes.size() - 1);
}

void RegistosCaptura::fecha(const EntradaCaptura &e)
{
    const qsizetype maximo = Escritor::maximo(e.texto.size());
    if (m_blocos.isEmpty() || m_blocos.last().capacity() - m_blocos.last().size() < maximo) {
        m_blocos.append(QByteArray());
        m_blocos.last().reserve(std::max(TamanhoBloco, maximo));
    }
    QByteArray &bloco = m_blocos.last();
    const qsizetype antes = bloco.size();
    bloco.resize(antes + maximo); // within its room: no copy
    Escritor w{bloco.data() + antes};
    const auto dentro = [](int v, int limite) { return v >= 0 && v < limite; };
    const int tipoValor = int(e.valor.tipo);
    if (dentro(e.tipo, 3) && dentro(e.alinhamento, 4) && dentro(int(e.lado), 4) && dentro(tipoValor, 4)) {
        w.byte(quint8(e.tipo | e.alinhamento << 2 | int(e.lado) << 4 | tipoValor << 6));
    } else {
        w.byte(KindsPorExtenso);
        w.inteiro(e.tipo);
        w.inteiro(e.alinhamento);
        w.varint(quint64(e.lado));
        w.varint(quint64(tipoValor));
    }
    bool latin1 = true;
    for (const QChar c : e.texto) latin1 = latin1 && c.unicode() < 0x100;
    const bool comValor = !(e.valor.numero == 0 && !std::signbit(e.valor.numero) && e.valor.decimais == 0 && e.valor.data.isNull());
    const bool ancora = e.ancora != e.coluna || std::signbit(e.ancora) != std::signbit(e.coluna);
    const bool segundo = e.coluna2 != 0 || e.linha2 != 0 || std::signbit(e.coluna2) || std::signbit(e.linha2);
    w.byte(quint8((ancora ? AncoraPropria : 0) | (segundo ? Segundo : 0) | (latin1 ? 0 : TextoUtf16) |
                  (e.texto.isNull() ? TextoNulo : 0) | (comValor ? ComValor : 0)));
    w.inteiro(e.pagina);
    w.varint(fonteDe(e));
    w.numero(e.coluna);
    w.numero(e.linha);
    if (segundo) {
        w.numero(e.coluna2);
        w.numero(e.linha2);
    }
    if (ancora) w.numero(e.ancora);
    w.varint(quint64(e.texto.size()));
    if (latin1) {
        for (const QChar c : e.texto) w.byte(quint8(c.unicode()));
    } else {
        const size_t n = size_t(e.texto.size()) * sizeof(char16_t);
        std::memcpy(w.p, e.texto.utf16(), n);
        w.p += n;
    }
    if (comValor) {
        w.numero(e.valor.numero);
        w.inteiro(e.valor.decimais);
        w.varint(e.valor.data.isValid() ? zigzag(e.valor.data.toJulianDay()) + 1 : 0);
    }
    bloco.resize(w.p - bloco.constData());
    ++m_fechados;
}

void RegistosCaptura::acrescenta(EntradaCaptura e)
{
    // The records before this one are closed, but those kept open.
    const qsizetype ate = m_retido >= 0 ? std::min(m_retido, size()) : size();
    while (m_fechados < ate) {
        fecha(m_abertos.first());
        m_abertos.removeFirst();
    }
    m_abertos.append(std::move(e));
}

EntradaCaptura *RegistosCaptura::aberto(qsizetype i)
{
    if (i < m_fechados || i >= size()) return nullptr;
    return &m_abertos[i - m_fechados];
}

void RegistosCaptura::paraCada(const std::function<void(const EntradaCaptura &)> &f) const
{
    EntradaCaptura e;
    for (const QByteArray &bloco : m_blocos) {
        Leitor l{bloco.constData(), bloco.constData() + bloco.size()};
        while (l.p < l.fim) {
            const quint8 tipos = l.byte();
            if ((tipos & 3) == KindsPorExtenso) {
                e.tipo = int(l.inteiro());
                e.alinhamento = int(l.inteiro());
                e.lado = ColunaPagina::Lado(l.varint());
                e.valor.tipo = ValorImpresso::Tipo(l.varint());
            } else {
                e.tipo = tipos & 3;
                e.alinhamento = (tipos >> 2) & 3;
                e.lado = ColunaPagina::Lado((tipos >> 4) & 3);
                e.valor.tipo = ValorImpresso::Tipo((tipos >> 6) & 3);
            }
            const quint8 marcas = l.byte();
            e.pagina = int(l.inteiro());
            const Fonte &fonte = m_fontes[qsizetype(l.varint())];
            e.fonte = fonte.nome;
            e.tamanho = fonte.tamanho;
            e.sublinhado = fonte.sublinhado;
            e.negrito = fonte.negrito;
            e.italico = fonte.italico;
            e.coluna = l.numero();
            e.linha = l.numero();
            e.coluna2 = e.linha2 = 0;
            if (marcas & Segundo) {
                e.coluna2 = l.numero();
                e.linha2 = l.numero();
            }
            e.ancora = marcas & AncoraPropria ? l.numero() : e.coluna;
            const qsizetype n = qsizetype(l.varint());
            if (marcas & TextoNulo) {
                e.texto = QString();
            } else if (marcas & TextoUtf16) {
                e.texto = QString(n, Qt::Uninitialized);
                std::memcpy(e.texto.data(), l.p, size_t(n) * sizeof(char16_t));
                l.p += n * qsizetype(sizeof(char16_t));
            } else {
                e.texto = QString::fromLatin1(l.p, n);
                l.p += n;
            }
            e.valor.numero = 0;
            e.valor.decimais = 0;
            e.valor.data = QDate();
            if (marcas & ComValor) {
                e.valor.numero = l.numero();
                e.valor.decimais = int(l.inteiro());
                const quint64 dia = l.varint();
                if (dia > 0) e.valor.data = QDate::fromJulianDay(dezigzag(dia - 1));
            }
            f(e);
        }
    }
    for (const EntradaCaptura &a : m_abertos) f(a);
}

QList<EntradaCaptura> RegistosCaptura::lista() const
{
    QList<EntradaCaptura> r;
    r.reserve(size());
    paraCada([&](const EntradaCaptura &e) { r.append(e); });
    return r;
}

size_t RegistosCaptura::bytes() const
{
    size_t n = sizeof(*this) + size_t(m_abertos.capacity()) * sizeof(EntradaCaptura) + size_t(m_fontes.capacity()) * sizeof(Fonte);
    for (const QByteArray &b : m_blocos) n += size_t(b.capacity());
    return n;
}

} // namespace Impressao
