// The listing parsers of the FTP client: pure, without libcurl, so that the fuzz driver builds them alone.
#include "comms/clients/Ftp.h"

#include <QByteArrayList>
#include <QDateTime>

namespace Ftp {

namespace {

const QString FormatoData = QStringLiteral("dd/MM/yyyy hh:mm");

// Leaves out empty lines, which lets interpretaList read a line's first character without a check.
QList<QByteArray> linhas(const QByteArray &texto)
{
    QList<QByteArray> r;
    for (QByteArray l : texto.split('\n')) {
        if (l.endsWith('\r')) l.chop(1);
        if (!l.isEmpty()) r << l;
    }
    return r;
}

// Both parsers add their entries through here, so a name that nomeSeguro refuses is dropped and
// the rest of the listing stays.
void junta(QList<Entrada> &r, Entrada e)
{
    if (nomeSeguro(e.nome)) r << std::move(e);
}

// "20260105123456" or with fractions: the server's UTC time as the window shows it.
QString dataMlsd(const QByteArray &v)
{
    // The first 14 digits are enough: "20260105123456.789" gives "05/01/2026 12:34", with no
    // change of time zone. An impossible date gives an empty text.
    const QDateTime t = QDateTime::fromString(QString::fromLatin1(v.left(14)), QStringLiteral("yyyyMMddHHmmss"));
    return t.isValid() ? t.toString(FormatoData) : QString();
}

// The month's number from its English short name in either case, or 0, which interpretaList uses
// as its test for "not a month".
int mes(const QByteArray &t)
{
    static const char *const nomes[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    const QByteArray m = t.toLower();
    for (int i = 0; i < 12; ++i)
        if (m == nomes[i]) return i + 1;
    return 0;
}

// Digits are checked first because toLongLong would also take a sign or outer blanks. A value too
// large for qint64 returns false.
bool numero(const QByteArray &t, qint64 &v)
{
    if (t.isEmpty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    bool ok = false;
    v = t.toLongLong(&ok);
    return ok;
}

} // namespace

// Refuses ".." anywhere in the name, so "a..b" is left out as well.
bool nomeSeguro(const QString &nome)
{
    if (nome.isEmpty() || nome == u"." || nome.contains(QStringLiteral(".."))) return false;
    for (QChar c : nome)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) return false;
    return true;
}

// "type=file;size=1234;modify=20260105123456; a b.txt" gives the file "a b.txt" of 1234 bytes.
// Facts it does not know are skipped, and an entry without a type counts as a file.
QList<Entrada> interpretaMlsd(const QByteArray &texto)
{
    QList<Entrada> r;
    for (const QByteArray &l : linhas(texto)) {
        // facts, one space, the name (which may hold blanks and ';')
        const qsizetype espaco = l.indexOf(' ');
        if (espaco < 0) continue;
        Entrada e;
        e.nome = QString::fromUtf8(l.mid(espaco + 1));
        QByteArray tipo;
        bool temTamanho = false;
        for (const QByteArray &facto : l.left(espaco).split(';')) {
            const qsizetype igual = facto.indexOf('=');
            if (igual <= 0) continue;
            const QByteArray chave = facto.left(igual).toLower(), valor = facto.mid(igual + 1);
            if (chave == "type") tipo = valor.toLower();
            else if (chave == "size" || (chave == "sizd" && !temTamanho)) {
                qint64 v = 0;
                if (numero(valor, v)) {
                    e.tamanho = v;
                    // A "size" wins over a "sizd" in either order: a later one overwrites it, an
                    // earlier one blocks it.
                    temTamanho = chave == "size";
                }
            } else if (chave == "modify") e.data = dataMlsd(valor);
        }
        // These are the listed folder itself and its parent, not entries in it.
        if (tipo == "cdir" || tipo == "pdir") continue;
        e.pasta = tipo == "dir";
        junta(r, std::move(e));
    }
    return r;
}

QList<Entrada> interpretaList(const QByteArray &texto, const QDate &hoje)
{
    QList<Entrada> r;
    for (const QByteArray &l : linhas(texto)) {
        const char tipo = l.at(0);
        if (tipo != '-' && tipo != 'd' && tipo != 'l') continue; // "total 12", devices, other forms
        // The tokens with where each one ends, up to the time or year that comes before the name.
        struct Token { QByteArray t; qsizetype fim; };
        QList<Token> tk;
        qsizetype i = 0;
        const qsizetype n = l.size();
        qsizetype nomeDesde = -1;
        while (i < n && tk.size() < 12) {
            while (i < n && l.at(i) == ' ') ++i;
            const qsizetype ini = i;
            while (i < n && l.at(i) != ' ') ++i;
            if (ini == i) break;
            tk.append({l.mid(ini, i - ini), i});
            // month, day, then hh:mm or yyyy: the name follows one blank later
            const qsizetype k = tk.size();
            // In "-rw-r--r-- 1 ftp ftp 1234 Jan 05 12:30 a b.txt" the test first holds at k = 8:
            // "Jan" is token 5, the size token 4, and the name starts after "12:30". Counting back
            // from the time copes with a missing group column.
            if (k >= 5 && mes(tk[k - 3].t)) {
                qint64 dia = 0, tamanho = 0;
                const QByteArray &hora = tk[k - 1].t;
                if (numero(tk[k - 2].t, dia) && dia >= 1 && dia <= 31 && numero(tk[k - 4].t, tamanho) &&
                    (hora.size() == 4 || (hora.size() == 5 && hora.at(2) == ':'))) {
                    // Skips exactly one blank, so further blanks at the start of a name are kept.
                    nomeDesde = i + 1;
                    break;
                }
            }
        }
        // Either no date was found, or the line ends right after it and has no name.
        if (nomeDesde < 0 || nomeDesde > n) continue;
        const qsizetype k = tk.size();
        Entrada e;
        qint64 tamanho = 0, dia = 0;
        numero(tk[k - 4].t, tamanho);
        numero(tk[k - 2].t, dia);
        e.tamanho = tamanho;
        const int m = mes(tk[k - 3].t);
        const QByteArray &hora = tk[k - 1].t;
        if (hora.size() == 4) {
            qint64 ano = 0;
            if (numero(hora, ano)) {
                const QDate d(int(ano), m, int(dia));
                if (d.isValid()) e.data = d.toString(QStringLiteral("dd/MM/yyyy"));
            }
        } else {
            // The time form is a date of the last twelve months: a later one is of the year before.
            int ano = hoje.year();
            QDate d(ano, m, int(dia));
            // With hoje at 10/03/2026, "Dec 24" would be 24/12/2026 and so becomes 24/12/2025. The
            // extra day lets a server whose clock is already on tomorrow's date keep this year.
            if (d.isValid() && d > hoje.addDays(1)) d = QDate(ano - 1, m, int(dia));
            const QTime t = QTime::fromString(QString::fromLatin1(hora), QStringLiteral("HH:mm"));
            if (d.isValid() && t.isValid()) e.data = QDateTime(d, t).toString(FormatoData);
        }
        QByteArray nome = l.mid(nomeDesde);
        if (tipo == 'l') {
            // "a -> b" is a link named "a"; its target is cut off. A link is listed as a file,
            // since the line does not tell what it points to.
            const qsizetype seta = nome.indexOf(" -> ");
            if (seta >= 0) nome.truncate(seta);
        }
        e.nome = QString::fromUtf8(nome);
        e.pasta = tipo == 'd';
        junta(r, std::move(e));
    }
    return r;
}

} // namespace Ftp
