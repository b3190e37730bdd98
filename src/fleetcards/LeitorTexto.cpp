#include "fleetcards/LeitorTexto.h"

#include "crypto/Windows1252.h"

#include <QStringDecoder>

#include <optional>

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

constexpr qsizetype FimDosCampos = 452; // the last field read ends at character 452

// The fields up to the last number field, in the line's order (first and last character). A line
// that ends inside one of them lost its end, in transfer or at a stray CR: the field would be read
// in part ("1234" of "1234,56"). The description after them may end short: providers drop its
// trailing blanks.
constexpr struct {
    qsizetype inicio, fim;
    const char *nome;
} CamposAteAosNumeros[] = {
    {117, 135, "Cartao"},     {136, 175, "Condutor"},     {176, 191, "Matricula"},          {196, 205, "Data"},
    {206, 210, "Hora"},       {211, 212, "NumLinTransa"}, {213, 216, "CodigoPosto"},        {217, 246, "NomePosto"},
    {264, 269, "Kilometros"}, {270, 274, "CodigoProduto"}, {275, 277, "AbreviaturaProduto"}, {278, 287, "Quantidade"},
    {288, 295, "Preco"},      {325, 331, "Desconto"},     {354, 364, "Total"},              {365, 375, "ValorIva"},
};
constexpr qsizetype FimDosNumeros = 375;

// The field a line of `comprimento` characters ends inside, or null.
const char *campoCortado(qsizetype comprimento)
{
    if (comprimento >= FimDosNumeros) return nullptr;
    for (const auto &c : CamposAteAosNumeros)
        if (comprimento >= c.inicio && comprimento < c.fim) return c.nome;
    return nullptr;
}

// The transaction lines' lengths in bytes (one character each once the line is Windows-1252): a
// fixed-width file has one. When every line but one shares a length that reaches past the last
// field, that one lost or gained a byte and each field after the change would be read from its
// neighbour's characters; so did one that ends before the numbers do. Lines that end inside the
// description, their trailing blanks dropped, vary with it and are read as they are.
class Comprimentos {
public:
    void conta(int linha, qsizetype c)
    {
        if (c == m_um.comprimento) ++m_um.linhas;
        else if (m_um.linhas == 0) m_um = {c, 1, linha};
        else if (c == m_outro.comprimento) ++m_outro.linhas;
        else if (m_outro.linhas == 0) m_outro = {c, 1, linha};
        else m_varios = true;
    }
    // The line of its own length, among at least two others of one length.
    std::optional<Error> diferente() const
    {
        if (m_varios || m_outro.linhas == 0) return std::nullopt;
        const auto refusa = [](const Grupo &so, const Grupo &resto) -> std::optional<Error> {
            if (resto.comprimento < FimDosCampos && so.comprimento >= FimDosNumeros) return std::nullopt;
            return erroNaLinha(FicheiroIlegivel, so.primeira,
                               QStringLiteral("%1 caracteres e as outras linhas de movimento %2, os campos ficariam deslocados")
                                   .arg(so.comprimento)
                                   .arg(resto.comprimento));
        };
        if (m_um.linhas == 1 && m_outro.linhas >= 2) return refusa(m_um, m_outro);
        if (m_outro.linhas == 1 && m_um.linhas >= 2) return refusa(m_outro, m_um);
        return std::nullopt;
    }

private:
    struct Grupo {
        qsizetype comprimento = -1;
        int linhas = 0, primeira = 0;
    };
    Grupo m_um, m_outro;
    bool m_varios = false;
};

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

// Characters start..start+len-1 of the line, counted from 1; empty past its end.
QString campo(const QString &linha, int inicio, int comprimento) { return linha.mid(inicio - 1, comprimento); }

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

std::optional<Money> Converte_Valor(const QString &texto, bool *lidoTodo)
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
    QList<LinhaCartao> out;
    std::optional<Error> erro;
    struct {
        QString texto;
        std::optional<QString> lida;
        AvisoData aviso = AvisoData::Formato;
    } dataLida;
    bool primeira = true;
    // What refuses the file besides its code page and line ends, the first of each kind, told in
    // this order: its last line cut before its numbers end, a line that ends inside a field, a line
    // of its own length, a field that is no number. All lines are measured to the end, as a line
    // that lost a byte mostly fails in a field first and its length is the cause to tell.
    std::optional<Error> cortada, corte, erroNoCampo;
    Comprimentos comprimentos;
    const auto falha = [&](Error e) {
        erroNoCampo = std::move(e);
        return true;
    };
    porLinha(bytes, [&](int n, QByteArrayView b, bool comFim) {
        if (!eTransaccao(b)) return true;
        comprimentos.conta(n, b.size());
        if (!comFim && b.size() < FimDosNumeros && !cortada)
            cortada = erroNaLinha(FicheiroIlegivel, n,
                                  QStringLiteral("última linha sem fim de linha, acaba no carácter %1, antes do fim de ValorIva "
                                                 "(ficheiro cortado)")
                                      .arg(b.size()));
        if (const char *nome = campoCortado(b.size())) {
            if (!corte)
                corte = erroNaLinha(FicheiroIlegivel, n,
                                    QStringLiteral("%1 cortado pelo fim da linha no carácter %2").arg(QLatin1String(nome)).arg(b.size()));
            return true;
        }
        if (erroNoCampo || corte) return true;
        if (b.contains('\n')) {
            erro = erroNaLinha(FicheiroIlegivel, n, QStringLiteral("fim de linha LF, que o formato não usa"));
            return false;
        }
        if (std::optional<QString> porque = foraDoFormato(b)) {
            erro = erroNaLinha(FicheiroIlegivel, n, *porque);
            return false;
        }
        const QString l = Windows1252::toText(b.toByteArray());
        if (l.contains(QChar(0))) {
            erro = erroNaLinha(FicheiroIlegivel, n, QStringLiteral("carácter nulo"));
            return false;
        }
        LinhaCartao c;
        c.linhaFicheiro = n;
        c.Cartao = campo(l, 117, 19);
        c.Condutor = campo(l, 136, 40);
        c.Matricula = campo(l, 176, 16);
        // The lines of one day follow each other: a date read once while it repeats.
        if (const QString data = campo(l, 196, 10); primeira || data != dataLida.texto) {
            primeira = false;
            dataLida.texto = data;
            dataLida.aviso = AvisoData::Formato;
            dataLida.lida = regional.leData(data, &dataLida.aviso);
        }
        c.aviso = dataLida.aviso;
        if (dataLida.lida) c.Data = *dataLida.lida;
        else c.dataInvalida = true;
        c.Hora = campo(l, 206, 5);
        // Two digits, a blank before them allowed; a blank field is no number.
        const QString num = campo(l, 211, 2);
        bool ok = false;
        const int numero = num.trimmed().toInt(&ok);
        if (!ok) return falha(erroNaLinha(TipoIncompativel, n, QStringLiteral("NumLinTransa")));
        c.NumLinTransa = qint16(numero);
        c.CodigoPosto = campo(l, 213, 4);
        c.NomePosto = campo(l, 217, 30);
        c.CodigoProduto = campo(l, 270, 5);
        c.AbreviaturaProduto = campo(l, 275, 3);
        c.DescricaoProduto = campo(l, 423, 30);
        Money km;
        const struct {
            int inicio, comprimento;
            const char *coluna;
            Money *destino;
        } valores[] = {{278, 10, "Quantidade", &c.Quantidade}, {288, 8, "Preco", &c.Preco},
                       {325, 7, "Desconto", &c.Desconto},     {354, 11, "Total", &c.Total},
                       {365, 11, "ValorIva", &c.ValorIva},   {264, 6, "Kilometros", &km}};
        for (const auto &v : valores) {
            // A field the reader leaves a part of ("1.2.3", "40-5", letters) holds no number of the
            // format, or is not where the format puts it: its value would be a part of it, or another field's.
            bool lidoTodo = false;
            const std::optional<Money> m = Converte_Valor(campo(l, v.inicio, v.comprimento), &lidoTodo);
            if (!lidoTodo) return falha(erroNaLinha(TipoIncompativel, n, QLatin1String(v.coluna)));
            if (!m) return falha(erroNaLinha(Overflow, n, QLatin1String(v.coluna)));
            *v.destino = *m;
        }
        c.Kilometros = semDecimais(km);
        out << c;
        return true;
    });
    if (erro) return *erro;
    if (cortada) return *cortada;
    if (corte) return *corte;
    if (std::optional<Error> e = comprimentos.diferente()) return *e;
    if (erroNoCampo) return *erroNoCampo;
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
