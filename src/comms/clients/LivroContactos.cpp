/*
 * Reads the bytes of a vCard file into cards and turns cards into picker rows. le() joins folded
 * lines, splits each with propriedade(), undoes quoted-printable and then the charset, and holds a
 * card's values until its END, because the card's version decides whether backslash escapes apply.
 * The first malformed line ends the read with an error naming its physical line, and no partial
 * list comes back. linhas() works on the finished cards and lets enderecoSmtp() decide which
 * addresses count.
 */
#include "comms/clients/LivroContactos.h"

#include "core/NumerosErro.h"
#include "crypto/Windows1252.h"

#include <QByteArrayList>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <cctype>

namespace LivroContactos {

namespace {

// The reason is filled in last, so a "%1" inside it, which can come from a charset name in the
// file, is not taken for a placeholder.
Error malformado(qsizetype linha, const QString &porque)
{
    return Error(ErrorBox::FormatoFicheiroInvalido,
                 QStringLiteral("Ficheiro de contactos inválido (linha %1: %2)").arg(linha).arg(porque));
}

// A text value with its backslash escapes undone (\n, \, \; \\).
QString desfazEscapes(const QString &v)
{
    QString r;
    r.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept.
        if (v[i] != u'\\' || i + 1 == v.size()) {
            r += v[i];
            continue;
        }
        // The escaped character is consumed here, so in `\\n` the second backslash yields itself
        // and the "n" stays a letter.
        const QChar c = v[++i];
        r += (c == u'n' || c == u'N') ? QChar(u'\n') : c;
    }
    return r;
}

struct Propriedade {
    QString nome;         // upper case, without its group
    QByteArray valor;     // as written
    bool quotedPrintable = false;
    QByteArray charset;   // upper case; empty when none is given
};

// A content line: [group "."] name *(";" param) ":" value; parameters may quote a ':'. The
// parameters read are the value's encoding (ENCODING=QUOTED-PRINTABLE, or QUOTED-PRINTABLE alone
// as vCard 2.1 writes it) and its CHARSET.
std::optional<Propriedade> propriedade(const QByteArray &linha)
{
    bool aspas = false;
    qsizetype doisPontos = -1;
    QList<qsizetype> pontosVirgula;
    // Stops at the first colon outside quotes. In `EMAIL;TYPE="a:b";PREF=1:x@y` the semicolons are
    // found at 5 and 16 and the colon at 23; the one inside the quotes is passed over.
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const char c = linha[i];
        if (c == '"') aspas = !aspas;
        else if (!aspas && c == ';') pontosVirgula.append(i);
        else if (!aspas && c == ':') {
            doisPontos = i;
            break;
        }
    }
    // Refuses both a line without a colon (-1) and one with nothing before it (0).
    if (doisPontos <= 0) return std::nullopt;
    // The colon closes the list, so the name ends at the first entry and parameter k lies between
    // entries k and k + 1. `FN:Ana` gives just {2}: a name and no parameters.
    pontosVirgula.append(doisPontos);
    QString nome = QString::fromLatin1(linha.left(pontosVirgula.first()));
    // "item1.EMAIL" becomes "EMAIL".
    if (const qsizetype ponto = nome.lastIndexOf(u'.'); ponto >= 0) nome = nome.mid(ponto + 1);
    if (nome.isEmpty()) return std::nullopt;
    Propriedade p{nome.toUpper(), linha.mid(doisPontos + 1), false, {}};
    for (qsizetype k = 0; k + 1 < pontosVirgula.size(); ++k) {
        const QByteArray param = linha.mid(pontosVirgula[k] + 1, pontosVirgula[k + 1] - pontosVirgula[k] - 1).trimmed();
        const qsizetype igual = param.indexOf('=');
        // A parameter without "=" has an empty key and is all value, which is how a bare
        // QUOTED-PRINTABLE is recognised below.
        const QByteArray chave = (igual < 0 ? QByteArray() : param.left(igual)).trimmed().toUpper();
        const QByteArray valor = (igual < 0 ? param : param.mid(igual + 1)).trimmed().toUpper();
        if ((chave.isEmpty() || chave == "ENCODING") && valor == "QUOTED-PRINTABLE") p.quotedPrintable = true;
        else if (chave == "CHARSET") p.charset = valor;
    }
    return p;
}

// "=XX" byte escapes undone; nullopt when an "=" is not followed by two hexadecimal digits.
std::optional<QByteArray> desfazQuotedPrintable(const QByteArray &v)
{
    QByteArray r;
    r.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] != '=') {
            r += v[i];
            continue;
        }
        // The length test comes first, so "=4" at the end is refused without reading past it. The
        // cast matters because isxdigit() is undefined for negative values.
        if (i + 2 >= v.size() || !isxdigit(uchar(v[i + 1])) || !isxdigit(uchar(v[i + 2]))) return std::nullopt;
        // Works on bytes, before any charset: "=C3=A9" gives two bytes that only texto() turns
        // into one "é".
        r += char(v.mid(i + 1, 2).toInt(nullptr, 16));
        i += 2;
    }
    return r;
}

// The value's bytes as text in its charset: UTF-8 when none is named.
std::optional<QString> texto(const QByteArray &bytes, const QByteArray &charset)
{
    if (charset == "WINDOWS-1252" || charset == "CP1252") return Windows1252::toText(bytes);
    const std::optional<QStringConverter::Encoding> codificacao =
        charset.isEmpty() ? QStringConverter::Utf8 : QStringConverter::encodingForName(charset.constData());
    // The system encoding depends on the machine, so the same file could read differently
    // elsewhere.
    if (!codificacao || *codificacao == QStringConverter::System) return std::nullopt;
    QStringDecoder decoder(*codificacao, QStringDecoder::Flag::Stateless);
    // The conversion runs when its result is stored in a QString; hasError() means something only
    // after that.
    QString t = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return t;
}

} // namespace

Result<QList<Cartao>> le(const QByteArray &bytes)
{
    QByteArrayView dados(bytes);
    // Left in place, the byte order mark would become part of the first name and BEGIN would not
    // be recognised.
    if (dados.startsWith("\xEF\xBB\xBF")) dados = dados.sliced(3);

    // Unfolding: a line that starts with a blank or a tab continues the one before it.
    QList<QByteArray> linhas;
    // Parallel to linhas: numeros[i] is the physical line where logical line i starts, for the
    // error texts.
    QList<qsizetype> numeros;
    qsizetype numero = 0;
    const QByteArrayList fisicas = dados.toByteArray().split('\n');
    for (QByteArrayView l : fisicas) {
        ++numero;
        if (l.endsWith('\r')) l.chop(1);
        // Only the first blank is dropped, so "FN:Ana" followed by " Maria" reads "AnaMaria"; a
        // space between them needs a second blank.
        if (!l.isEmpty() && (l[0] == ' ' || l[0] == '\t') && !linhas.isEmpty()) {
            linhas.last() += l.sliced(1);
            continue;
        }
        linhas.append(l.toByteArray());
        numeros.append(numero);
    }

    QList<Cartao> cartoes;
    std::optional<Cartao> actual;
    // The current card's values as read; their text escapes wait for the card's version.
    QString versao;
    QList<std::pair<QString, QString>> valores;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const qsizetype n = numeros[i];
        // Without the cast, bytes from 0x80 up could be negative and every accented letter would
        // count as a control character.
        auto semControlo = [](const QByteArray &l) {
            return std::none_of(l.begin(), l.end(), [](char c) { return uchar(c) < 0x20 && c != '\t'; });
        };
        if (linhas[i].trimmed().isEmpty()) continue;
        if (!semControlo(linhas[i])) return malformado(n, QStringLiteral("carácter de controlo"));
        std::optional<Propriedade> p = propriedade(linhas[i]);
        if (!p) return malformado(n, QStringLiteral("linha sem nome e valor"));
        // A quoted-printable value ending in "=" goes on in the next line.
        while (p->quotedPrintable && p->valor.endsWith('=') && i + 1 < linhas.size()) {
            // The final "=" is a line break, not data: "Jo=" and "=C3=A3o" join to "Jo=C3=A3o".
            // This is done even for names skipped below, or the rest of a long note would be
            // parsed as a property.
            p->valor.chop(1);
            if (!semControlo(linhas[++i])) return malformado(numeros[i], QStringLiteral("carácter de controlo"));
            p->valor += linhas[i];
        }
        // Only the values the picker reads are decoded: a note or an address in a charset of its
        // own costs no contact.
        static const QStringList lidas{QStringLiteral("BEGIN"), QStringLiteral("END"), QStringLiteral("VERSION"), QStringLiteral("FN"),
                                       QStringLiteral("UID"),   QStringLiteral("KIND"), QStringLiteral("EMAIL"), QStringLiteral("MEMBER")};
        if (!lidas.contains(p->nome)) continue;
        QByteArray bruto = p->valor;
        if (p->quotedPrintable) {
            const std::optional<QByteArray> d = desfazQuotedPrintable(bruto);
            if (!d) return malformado(n, QStringLiteral("valor quoted-printable inválido"));
            bruto = *d;
        }
        const std::optional<QString> valor = texto(bruto, p->charset);
        if (!valor)
            return malformado(n, p->charset.isEmpty() ? QStringLiteral("não está em UTF-8")
                                                      : QStringLiteral("conjunto de caracteres %1").arg(QString::fromLatin1(p->charset)));
        if (p->nome == u"BEGIN") {
            if (actual || valor->compare(u"VCARD", Qt::CaseInsensitive) != 0) return malformado(n, QStringLiteral("BEGIN fora do lugar"));
            actual = Cartao{QStringLiteral("individual"), {}, {}, {}, {}};
            versao.clear();
            valores.clear();
            continue;
        }
        if (!actual) return malformado(n, QStringLiteral("fora de um cartão"));
        if (p->nome != u"END") {
            if (p->nome == u"VERSION") versao = valor->trimmed();
            else valores.append({p->nome, *valor});
            continue;
        }
        if (valor->compare(u"VCARD", Qt::CaseInsensitive) != 0) return malformado(n, QStringLiteral("END fora do lugar"));
        // vCard 2.1 has no backslash escapes in these values.
        const bool escapes = versao != u"2.1";
        auto textoDe = [escapes](const QString &v) { return (escapes ? desfazEscapes(v) : v).trimmed(); };
        for (const auto &[nome, v] : valores) {
            if (nome == u"FN") {
                // The first FN that is not blank wins, while a repeated UID or KIND replaces the
                // earlier one.
                if (actual->nome.isEmpty()) actual->nome = textoDe(v);
            } else if (nome == u"UID") {
                // UID and MEMBER are only trimmed, never unescaped, so linhas() can match them as
                // equal strings.
                actual->uid = v.trimmed();
            } else if (nome == u"KIND") {
                actual->tipo = v.trimmed().toLower();
            } else if (nome == u"EMAIL") {
                actual->emails.append(textoDe(v));
            } else if (nome == u"MEMBER") {
                actual->membros.append(v.trimmed());
            }
        }
        cartoes.append(*actual);
        actual.reset();
    }
    if (actual) return malformado(numero, QStringLiteral("cartão sem END"));
    return cartoes;
}

bool enderecoSmtp(const QString &texto)
{
    const qsizetype arroba = texto.lastIndexOf(u'@');
    // Exactly one "@", neither first nor last: in "a@b@c" the last is at 3 and the first at 1, so
    // it is refused.
    if (arroba <= 0 || arroba == texto.size() - 1 || texto.indexOf(u'@') != arroba) return false;
    for (QChar c : texto) {
        // The format category catches invisible characters such as a zero-width space.
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || c.isSpace() || c.category() == QChar::Other_Format) return false;
        if (QStringView(u"\"<>(),;:[]\\").contains(c)) return false;
    }
    const QStringView dominio = QStringView(texto).mid(arroba + 1);
    // Refuses "a@.pt", "a@pt." and "a@x..pt"; a domain without a dot passes.
    return !dominio.startsWith(u'.') && !dominio.endsWith(u'.') && !dominio.contains(u"..");
}

QList<Linha> linhas(const QList<Cartao> &cartoes)
{
    auto primeiroSmtp = [](const Cartao &c) {
        // The limit counts the entries tried, not the valid ones: a good address in fourth place
        // is not found.
        for (qsizetype i = 0; i < c.emails.size() && i < 3; ++i) {
            QString e = c.emails[i];
            // A URI form some books write.
            if (e.startsWith(u"mailto:", Qt::CaseInsensitive)) e = e.mid(7);
            if (enderecoSmtp(e)) return e;
        }
        return QString();
    };
    // Filled before any row is made, so a group may name a contact that comes later in the file.
    // The first card with a UID keeps it, and groups are left out, so a group inside a group adds
    // nothing.
    QHash<QString, QString> porUid;
    for (const Cartao &c : cartoes)
        if (c.tipo == u"individual" && !c.uid.isEmpty() && !porUid.contains(c.uid)) porUid.insert(c.uid, primeiroSmtp(c));

    QList<Linha> r;
    for (const Cartao &c : cartoes) {
        if (c.tipo == u"individual") {
            r.append({c.nome, primeiroSmtp(c)});
        } else if (c.tipo == u"group") {
            QString email;
            for (const QString &m : c.membros) {
                QString e;
                if (m.startsWith(u"mailto:", Qt::CaseInsensitive)) e = m.mid(7);
                else e = porUid.value(m);
                // An unknown UID gives an empty text, which fails here too, so no stray ", "
                // enters the list.
                if (!enderecoSmtp(e)) continue;
                if (!email.isEmpty()) email += QStringLiteral(", ");
                email += e;
            }
            r.append({c.nome, email});
        }
    }
    return r;
}

} // namespace LivroContactos
