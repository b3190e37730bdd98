#include "fleetcards/LeitorTexto.h"

#include "crypto/Windows1252.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>

namespace Cartoes {

namespace {

// Lines end at CR LF or at a CR alone; a LF on its own is part of the line. `f` is told whether
// the line has its end (only the file's last can lack it).
template <typename F>
void porLinha(const QByteArray &bytes, F &&f)
{
    qsizetype inicio = 0;
    int n = 0;
    const qsizetype fim = bytes.size();
    while (inicio < fim) {
        qsizetype cr = bytes.indexOf('\r', inicio);
        if (cr < 0) cr = fim;
        if (!f(++n, QByteArrayView(bytes).sliced(inicio, cr - inicio), cr < fim)) return;
        inicio = cr + 1;
        if (inicio < fim && bytes[inicio] == '\n' && cr < fim) ++inicio;
    }
}

bool eTransaccao(QByteArrayView linha) { return linha.size() >= 13 && linha[11] == 'D' && linha[12] == 'C'; }

bool byteBranco(char c) { return c == ' ' || c == '\t'; }
bool brancos(QByteArrayView linha) { return std::all_of(linha.begin(), linha.end(), byteBranco); }

// A line of the format that is no transaction: a header or a total, its number in characters 1-11
// and its kind in two letters at 12-13, as "DC" marks a transaction; or a blank line. What a
// stray CR leaves of a transaction line is neither: its head holds no "DC" at 12-13 when the CR
// came before it, its rest starts wherever the CR fell.
bool daFormaDoFormato(QByteArrayView linha)
{
    if (brancos(linha)) return true;
    if (linha.size() < 13) return false;
    const auto letra = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return std::all_of(linha.begin(), linha.begin() + 11, [](char c) { return c >= '0' && c <= '9'; }) && letra(linha[11]) &&
           letra(linha[12]);
}

constexpr qsizetype FimDosCampos = 452; // the last field read ends at character 452

// What a field holds, which says how it is read and judged.
enum class Especie {
    Texto,   // stored unchanged; a trailing one may end short or be missing
    Data,    // the date reader's, a date's digits and separators or blanks
    Inteiro, // NumLinTransa: digits, a blank before them allowed
    Numero,  // the number reader's, flush to one side of the field
};

// The fields of a transaction line, in the line's order: what is read, where, and of what kind.
// Reading and judging both go through this table.
struct Campo {
    qsizetype inicio, comprimento;
    const char *nome;
    Especie especie;
    QString LinhaCartao::*texto = nullptr;
    Money LinhaCartao::*valor = nullptr; // null for Kilometros, kept without decimals
    constexpr qsizetype fim() const { return inicio + comprimento - 1; }
};
constexpr Campo Campos[] = {
    {117, 19, "Cartao", Especie::Texto, &LinhaCartao::Cartao},
    {136, 40, "Condutor", Especie::Texto, &LinhaCartao::Condutor},
    {176, 16, "Matricula", Especie::Texto, &LinhaCartao::Matricula},
    {196, 10, "Data", Especie::Data},
    {206, 5, "Hora", Especie::Texto, &LinhaCartao::Hora},
    {211, 2, "NumLinTransa", Especie::Inteiro},
    {213, 4, "CodigoPosto", Especie::Texto, &LinhaCartao::CodigoPosto},
    {217, 30, "NomePosto", Especie::Texto, &LinhaCartao::NomePosto},
    {264, 6, "Kilometros", Especie::Numero},
    {270, 5, "CodigoProduto", Especie::Texto, &LinhaCartao::CodigoProduto},
    {275, 3, "AbreviaturaProduto", Especie::Texto, &LinhaCartao::AbreviaturaProduto},
    {278, 10, "Quantidade", Especie::Numero, nullptr, &LinhaCartao::Quantidade},
    {288, 8, "Preco", Especie::Numero, nullptr, &LinhaCartao::Preco},
    {325, 7, "Desconto", Especie::Numero, nullptr, &LinhaCartao::Desconto},
    {354, 11, "Total", Especie::Numero, nullptr, &LinhaCartao::Total},
    {365, 11, "ValorIva", Especie::Numero, nullptr, &LinhaCartao::ValorIva},
    {423, 30, "DescricaoProduto", Especie::Texto, &LinhaCartao::DescricaoProduto},
};
static_assert(Campos[std::size(Campos) - 1].fim() == FimDosCampos);

// A field's place in the table, found when compiling.
constexpr std::size_t indice(std::string_view nome)
{
    for (std::size_t i = 0; i < std::size(Campos); ++i)
        if (nome == Campos[i].nome) return i;
    throw "no such field";
}

// The end of the last number field: a file's last line without its end that stops before it was
// cut in transfer.
constexpr qsizetype fimDosNumeros()
{
    qsizetype f = 0;
    for (const Campo &c : Campos)
        if (c.especie != Especie::Texto) f = c.fim();
    return f;
}
constexpr qsizetype FimDosNumeros = fimDosNumeros();
constexpr qsizetype FimNumLinTransa = Campos[indice("NumLinTransa")].fim();

// What `linha` holds of field `c`: the whole field, the part before the line's end, or nothing. A
// field past the end is empty, 0 for a number.
QStringView campo(const QString &linha, const Campo &c)
{
    return QStringView(linha).mid(std::min(c.inicio - 1, linha.size())).left(c.comprimento);
}

// The field a line of `comprimento` characters ends inside, its last character not reached; null
// when it ends between fields or past them. `numero`: number fields only.
const Campo *cortadoEm(qsizetype comprimento, bool numero = false)
{
    for (const Campo &c : Campos)
        if (comprimento >= c.inicio && comprimento < c.fim() && (!numero || c.especie == Especie::Numero)) return &c;
    return nullptr;
}

Error cortado(int linha, const Campo &c, qsizetype comprimento)
{
    return erroNaLinha(FicheiroIlegivel, linha,
                       QStringLiteral("%1 cortado pelo fim da linha no carácter %2").arg(QLatin1String(c.nome)).arg(comprimento));
}

// A line that ends before its line number has none, which the format refuses: told by where the
// line ends when it ends inside a field (the driver's name), else as the empty number it holds.
std::optional<Error> semNumeroDeLinha(int linha, qsizetype comprimento)
{
    if (comprimento >= FimNumLinTransa) return std::nullopt;
    if (const Campo *c = cortadoEm(comprimento)) return cortado(linha, *c, comprimento);
    return erroNaLinha(TipoIncompativel, linha, QStringLiteral("NumLinTransa"));
}

// A line may lack only what the format lets be blank, the fields after its Total (the VAT of an
// exempt line, the description): one that ends before its Total lost the figures it is for, told
// by the field it ends in, or by the first of the quantity, the price and the total it lacks.
std::optional<Error> semTotal(int linha, qsizetype comprimento)
{
    constexpr std::size_t T = indice("Total");
    if (comprimento >= Campos[T].inicio) return std::nullopt;
    if (const Campo *c = cortadoEm(comprimento, true)) return cortado(linha, *c, comprimento);
    const char *falta = comprimento < Campos[indice("Quantidade")].inicio ? "Quantidade"
                        : comprimento < Campos[indice("Preco")].inicio    ? "Preco"
                                                                          : "Total";
    return erroNaLinha(FicheiroIlegivel, linha,
                       QStringLiteral("%1 em falta, a linha acaba no carácter %2").arg(QLatin1String(falta)).arg(comprimento));
}

// A line of a padded file shorter than the others was cut, wherever it ends: judged by its length,
// never by what it holds.
Error maisCurta(int linha, qsizetype comprimento, qsizetype largura)
{
    const QString outras = QStringLiteral(", as outras linhas têm %1").arg(largura);
    if (const Campo *c = cortadoEm(comprimento))
        return erroNaLinha(FicheiroIlegivel, linha,
                           QStringLiteral("%1 cortado pelo fim da linha no carácter %2").arg(QLatin1String(c->nome)).arg(comprimento) + outras);
    return erroNaLinha(FicheiroIlegivel, linha, QStringLiteral("cortada no carácter %1").arg(comprimento) + outras);
}

bool branco(QChar c) { return c == u' ' || c == u'\t'; }

// Whether a field holds one value written at its place: all blanks, or the value flush against
// one end of the field with blanks only on the other side, and no two blanks within it. A field
// shifted by a byte lost or gained before it shows a blank at the end it should start from, or
// its neighbour's first character after its own padding ("234,56    2"). `curto`: the line ends
// inside the field, whose missing rest is blank: a value written from the right that the end cuts
// ("     283" of "     283,95") stands on neither side.
bool noSitio(QStringView t, bool curto = false)
{
    qsizetype antes = 0, depois = 0;
    while (antes < t.size() && branco(t[antes])) ++antes;
    if (antes == t.size()) return true;
    while (branco(t[t.size() - 1 - depois])) ++depois;
    if (curto) ++depois;
    if (antes > 0 && depois > 0) return false;
    for (qsizetype i = antes + 1; i < t.size() - depois; ++i)
        if (branco(t[i]) && branco(t[i - 1])) return false;
    return true;
}

// A date field holds a date's digits and separators, or nothing: any other character is another
// field's. An impossible date of that form ("05-13-2026") is the date reader's to tell.
bool formaDeData(QStringView t)
{
    if (!noSitio(t)) return false;
    for (QChar c : t.trimmed())
        if (!c.isDigit() && c != u'-' && c != u'/' && c != u'.') return false;
    return true;
}

// The decimals a number field is written with, and whether it is a percentage.
struct Escrita {
    int casas = 0;
    bool percentagem = false;
    bool digitos = false; // a blank field is 0, exactly
};
Escrita escrita(QStringView t)
{
    Escrita e;
    int depois = -1;
    for (QChar c : t) {
        if (c == u'%') e.percentagem = true;
        else if (c == u',' || c == u'.') depois = 0;
        else if (c.isDigit()) {
            e.digitos = true;
            if (depois >= 0) ++depois;
        }
    }
    e.casas = std::max(depois, 0);
    return e;
}

// The most a written figure may be off from what the provider computed: a unit of its last decimal
// (rounded either way, or cut), and the reader's own rounding past four.
long double folga(const Escrita &e)
{
    constexpr long double Unidades[] = {1.0L, 0.1L, 0.01L, 0.001L, 0.0001L};
    return e.digitos ? Unidades[std::min(e.casas, 4)] : 0.0L;
}

long double valor(Money m) { return std::fabs(static_cast<long double>(m.raw()) / Money::Scale); }

// Whether a line's figures prove it damaged. A quantity and a price with no total lost the amount
// the line is for. Where it carries all three, the total is the quantity times the price, give or
// take the line's discount (an amount, per unit, or a percentage when written with "%") and its VAT
// (taken off or added: the price may or may not hold them), each figure off by what its decimals
// allow; and the VAT is no more than that amount. Signs are not compared (credits are written
// either way). A field shifted by a byte reads digits of its neighbours' and breaks this by far
// more; a line a provider computed keeps within it. A line that ends on a figure inside its field
// most likely lost the rest of it there, and is told so.
std::optional<Error> figuras(int linha, const LinhaCartao &c, const QString &l)
{
    if (c.Quantidade == Money() || c.Preco == Money()) return std::nullopt;
    constexpr std::size_t Q = indice("Quantidade"), P = indice("Preco"), D = indice("Desconto"), T = indice("Total"), V = indice("ValorIva");
    const auto de = [&](std::size_t i) { return escrita(campo(l, Campos[i])); };
    const auto texto = [&](std::size_t i) { return campo(l, Campos[i]).trimmed().toString(); };
    const Campo *corte = !l.isEmpty() && !branco(l.back()) ? cortadoEm(l.size(), true) : nullptr;
    const Escrita eq = de(Q), ep = de(P), ed = de(D), et = de(T), ev = de(V);
    if (!et.digitos) {
        if (corte) return cortado(linha, *corte, l.size());
        return erroNaLinha(FicheiroIlegivel, linha, QStringLiteral("Total em falta para Quantidade %1 × Preco %2").arg(texto(Q), texto(P)));
    }
    if (c.Total == Money()) return std::nullopt;
    const long double q = valor(c.Quantidade), p = valor(c.Preco), d = valor(c.Desconto), t = valor(c.Total), v = valor(c.ValorIva);
    const long double fq = folga(eq), fp = folga(ep), fd = folga(ed), ft = folga(et), fv = folga(ev);
    const long double produto = q * p, folgaProduto = q * fp + p * fq + fq * fp;
    const long double desconto = std::max({d + fd, (q + fq) * (d + fd), ed.percentagem ? (produto + folgaProduto) * (d + fd) / 100 : 0.0L});
    const long double arredonda = 1e-12L * (produto + t + v); // the arithmetic's own
    if (std::fabs(t - produto) > folgaProduto + ft + desconto + v + fv + arredonda) {
        if (corte) return cortado(linha, *corte, l.size());
        return erroNaLinha(FicheiroIlegivel, linha,
                           QStringLiteral("Total %1 não condiz com Quantidade %2 × Preco %3, Desconto %4 e ValorIva %5")
                               .arg(texto(T), texto(Q), texto(P), texto(D), texto(V)));
    }
    if (v > std::max(t + ft, produto + folgaProduto) + fv + arredonda)
        return erroNaLinha(FicheiroIlegivel, linha, QStringLiteral("ValorIva %1 maior do que o Total %2").arg(texto(V), texto(T)));
    return std::nullopt;
}

// The length of the well-formed multi-byte UTF-8 character at `i`, or 0 when the bytes there are no
// such character (an ASCII byte, or a byte of Windows-1252 text).
qsizetype caracterUtf8(QByteArrayView b, qsizetype i)
{
    const auto em = [&](qsizetype k, uchar de, uchar ate) { return i + k < b.size() && uchar(b[i + k]) >= de && uchar(b[i + k]) <= ate; };
    const uchar c = uchar(b[i]);
    if (c >= 0xC2 && c <= 0xDF) return em(1, 0x80, 0xBF) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const bool segundo = c == 0xE0 ? em(1, 0xA0, 0xBF) : c == 0xED ? em(1, 0x80, 0x9F) : em(1, 0x80, 0xBF);
        return segundo && em(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const bool segundo = c == 0xF0 ? em(1, 0x90, 0xBF) : c == 0xF4 ? em(1, 0x80, 0x8F) : em(1, 0x80, 0xBF);
        return segundo && em(2, 0x80, 0xBF) && em(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// Why the line's characters are not one byte each up to the end of its last field, so that read
// at the format's positions every field after the first such character would be another's;
// nullopt when they are. A UTF-8 character there makes the line shorter, decoded, than its
// bytes; Windows-1252 text seldom forms such sequences ("Ã§"), a UTF-8 "ç" always does. A line
// with UTF-8 characters besides bytes that are no UTF-8 mixes the two, and no decoding of it
// as a whole puts its fields in place.
std::optional<QString> foraDoFormato(QByteArrayView linha)
{
    bool utf8 = false, outros = false;
    for (qsizetype i = 0; i < linha.size();) {
        if (uchar(linha[i]) < 0x80) {
            ++i;
            continue;
        }
        if (const qsizetype n = caracterUtf8(linha, i)) {
            utf8 = utf8 || i < FimDosCampos;
            i += n;
        } else {
            outros = true;
            ++i;
        }
    }
    if (!utf8) return std::nullopt;
    return outros ? QStringLiteral("texto em UTF-8 misturado com Windows-1252, os campos ficariam deslocados")
                  : QStringLiteral("texto em UTF-8, os campos ficariam deslocados");
}

// What is measured of a file's lines before any is read: the width of a padded file's lines (0 for
// a file whose lines are trimmed), and the first transaction line whose characters are not one byte
// each. A provider pads every line with blanks to one width past its last field, or drops the
// trailing blanks of each, so that its lines never end on a blank. The width is the one most of the
// lines that end on a blank past the fields have (the longer of two as common), counted in
// characters: a line that lost or gained a byte, or one in UTF-8, does not move it.
struct Medida {
    qsizetype largura = 0;
    int linhaUtf8 = 0;
    QString porque;
};
Medida mede(const QByteArray &bytes)
{
    Medida m;
    QVarLengthArray<std::pair<qsizetype, int>, 4> vistas;
    porLinha(bytes, [&](int n, QByteArrayView l, bool) {
        if (!eTransaccao(l)) return true;
        if (std::optional<QString> porque = foraDoFormato(l)) {
            if (!m.linhaUtf8) m.linhaUtf8 = n, m.porque = *porque;
            return true;
        }
        if (l.size() >= FimDosCampos && byteBranco(l.back())) {
            auto v = std::find_if(vistas.begin(), vistas.end(), [&](const auto &x) { return x.first == l.size(); });
            if (v == vistas.end()) vistas.append({l.size(), 1});
            else ++v->second;
        }
        return true;
    });
    int mais = 0;
    for (const auto &[comprimento, quantas] : vistas)
        if (quantas > mais || (quantas == mais && comprimento > m.largura)) m.largura = comprimento, mais = quantas;
    return m;
}

// Lines split at `fim` alone.
bool algumaTransaccao(QByteArrayView bytes, char fim)
{
    for (qsizetype inicio = 0; inicio < bytes.size();) {
        qsizetype f = bytes.indexOf(fim, inicio);
        if (f < 0) f = bytes.size();
        if (eTransaccao(bytes.sliced(inicio, f - inicio))) return true;
        inicio = f + 1;
    }
    return false;
}

} // namespace

bool Ficheiro_Texto_Valido(const QByteArray &bytes)
{
    bool achou = false;
    porLinha(bytes, [&](int, QByteArrayView l, bool) {
        achou = eTransaccao(l);
        return !achou;
    });
    return achou;
}

std::optional<Money> Converte_Valor(QStringView texto, bool *lidoTodo)
{
    if (lidoTodo) *lidoTodo = true;
    QString limpo;
    limpo.reserve(texto.size());
    bool sinal = false, ponto = false, digitos = false;
    for (QChar c : texto) {
        if (c == u'%') continue;
        if (c == u',') c = u'.';
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') continue;
        if ((c == u'-' || c == u'+') && !sinal && !ponto && !digitos) {
            sinal = true;
            if (c == u'-') limpo += c;
            continue;
        }
        if (c == u'.' && !ponto) {
            ponto = true;
            limpo += c;
            continue;
        }
        if (c >= u'0' && c <= u'9') {
            digitos = true;
            limpo += c;
            continue;
        }
        // A character that is neither dropped nor part of the number: it and what follows stay unread.
        if (lidoTodo) *lidoTodo = false;
        break;
    }
    if (!digitos) return Money();
    if (limpo.endsWith(u'.')) limpo.chop(1);
    if (limpo.startsWith(u'.') || limpo.startsWith(QStringLiteral("-."))) limpo.insert(limpo.indexOf(u'.'), u'0');
    return Money::parse(limpo);
}

Result<QList<LinhaCartao>> leTexto(const QByteArray &bytes, const Regional &regional)
{
    const Medida medida = mede(bytes);
    const qsizetype w = medida.largura;
    // A last line without its end that stops short of its numbers, or of the others' width: the
    // file was cut in transfer, which says more than whatever an earlier line holds.
    {
        qsizetype inicio = bytes.lastIndexOf('\r') + 1;
        if (inicio > 0 && inicio < bytes.size() && bytes[inicio] == '\n') ++inicio;
        const QByteArrayView ultima = QByteArrayView(bytes).sliced(inicio);
        if (eTransaccao(ultima) && (ultima.size() < FimDosNumeros || ultima.size() < w))
            return erroNaLinha(FicheiroIlegivel, int(bytes.count('\r')) + 1,
                               QStringLiteral("última linha sem fim de linha, acaba no carácter %1, %2 (ficheiro cortado)")
                                   .arg(ultima.size())
                                   .arg(ultima.size() < FimDosNumeros ? QStringLiteral("antes do fim de ValorIva")
                                                                      : QStringLiteral("as outras linhas têm %1").arg(w)));
    }
    QList<LinhaCartao> out;
    std::optional<Error> erro;
    struct {
        QString texto;
        std::optional<QString> lida;
        AvisoData aviso = AvisoData::Formato;
    } dataLida;
    bool primeira = true;
    bool depoisDeTransaccao = false;
    int pedaco = 0; // the first line since the last transaction line that is none of the format's
    const auto falha = [&](Error e) {
        erro = std::move(e);
        return false;
    };
    // Each line judged by what it holds, the first that fails refusing the file; in a padded file,
    // also by its length.
    porLinha(bytes, [&](int n, QByteArrayView b, bool) {
        const bool transaccao = eTransaccao(b);
        if (!transaccao) {
            if (!daFormaDoFormato(b)) {
                if (depoisDeTransaccao && !pedaco) pedaco = n;
                return true;
            }
            if (brancos(b)) return true;
        }
        // A line that is none of the format's, after a transaction line and before another line of
        // the format, is a piece of a transaction line a stray CR broke.
        if (pedaco)
            return falha(erroNaLinha(FicheiroIlegivel, pedaco,
                                     QStringLiteral("pedaço de uma linha partida por um CR (não é linha de transacção, de cabeçalho ou "
                                                    "de totais, nem em branco)")));
        if (!transaccao) return true;
        depoisDeTransaccao = true;
        if (std::optional<Error> e = semNumeroDeLinha(n, b.size())) return falha(*e);
        if (b.contains('\n')) return falha(erroNaLinha(FicheiroIlegivel, n, QStringLiteral("fim de linha LF, que o formato não usa")));
        if (n == medida.linhaUtf8) return falha(erroNaLinha(FicheiroIlegivel, n, medida.porque));
        const QString l = Windows1252::toText(b.toByteArray());
        if (l.contains(QChar(0))) return falha(erroNaLinha(FicheiroIlegivel, n, QStringLiteral("carácter nulo")));
        LinhaCartao c;
        c.linhaFicheiro = n;
        Money km;
        for (const Campo &f : Campos) {
            const QStringView t = campo(l, f);
            switch (f.especie) {
            case Especie::Texto: c.*f.texto = t.toString(); break;
            case Especie::Data:
                // The lines of one day follow each other: a date judged and read once while it repeats.
                if (primeira || t != dataLida.texto) {
                    if (!formaDeData(t)) return falha(Error(TipoIncompativel, QStringLiteral("linha %1, Data: Não é uma data").arg(n)));
                    primeira = false;
                    dataLida.texto = t.toString();
                    dataLida.aviso = AvisoData::Formato;
                    dataLida.lida = regional.leData(dataLida.texto, &dataLida.aviso);
                }
                c.aviso = dataLida.aviso;
                if (dataLida.lida) c.Data = *dataLida.lida;
                else c.dataInvalida = true;
                break;
            case Especie::Inteiro: {
                // Two digits, a blank before them allowed; a blank field is no number.
                bool ok = false;
                const int numero = t.trimmed().toInt(&ok);
                if (!ok) return falha(erroNaLinha(TipoIncompativel, n, QLatin1String(f.nome)));
                c.NumLinTransa = qint16(numero);
                break;
            }
            case Especie::Numero: {
                // A field the reader leaves a part of ("1.2.3", "40-5", letters) holds no number of
                // the format; one not flush to a side of its field is not where the format puts it.
                // A line ends inside a number field only on the last character of a figure written
                // from the left: a blank there is the padding of one written from the right, cut, and
                // a figure it stops at a separator ("1235,") lost its decimals.
                bool lidoTodo = false;
                const std::optional<Money> m = Converte_Valor(t, &lidoTodo);
                const bool curto = !t.isEmpty() && t.size() < f.comprimento;
                if (curto && (t.back() == u',' || t.back() == u'.' || branco(t.back()))) return falha(cortado(n, f, l.size()));
                if (!lidoTodo || !noSitio(t, curto))
                    return falha(curto ? cortado(n, f, l.size()) : erroNaLinha(TipoIncompativel, n, QLatin1String(f.nome)));
                if (!m) return falha(erroNaLinha(Overflow, n, QLatin1String(f.nome)));
                (f.valor ? c.*f.valor : km) = *m;
                break;
            }
            }
        }
        c.Kilometros = semDecimais(km);
        if (std::optional<Error> e = semTotal(n, l.size())) return falha(*e);
        if (std::optional<Error> e = figuras(n, c, l)) return falha(*e);
        if (b.size() < w) return falha(maisCurta(n, l.size(), w));
        out << c;
        return true;
    });
    if (erro) return *erro;
    return out;
}

std::optional<QString> cartoesNaoLidos(const QByteArray &bytes)
{
    if (Ficheiro_Texto_Valido(bytes)) return std::nullopt;
    if (algumaTransaccao(bytes, '\n')) return QStringLiteral("linhas terminadas só por LF, que o formato não usa");
    // UTF-16 of either order, with or without its mark: every other byte of Latin text is zero.
    const bool le = bytes.startsWith("\xFF\xFE") || (bytes.size() > 1 && bytes[0] != 0 && bytes[1] == 0);
    const bool be = bytes.startsWith("\xFE\xFF") || (bytes.size() > 1 && bytes[0] == 0 && bytes[1] != 0);
    if (!le && !be) return std::nullopt;
    QStringDecoder utf16(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    const QByteArray texto = QString(utf16(bytes)).toLatin1();
    if (algumaTransaccao(texto, '\r') || algumaTransaccao(texto, '\n')) return QStringLiteral("texto em UTF-16");
    return std::nullopt;
}

} // namespace Cartoes
