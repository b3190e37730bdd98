// The cells of a card sheet as the spreadsheet application handed them to the reader: texts as
// it shows them, amounts as four-decimal values, column A a 16-bit whole number.
#include "fleetcards/LeitorFolha.h"

#include <cmath>

namespace Cartoes {

namespace {

// Day zero of spreadsheet dates: counted from here, 1 March 1900 is day 61, as in a sheet.
const QDate Epoca(1899, 12, 30);

// Whole days plus the fraction of the day: 1900-01-01 12:00 gives 2.5. A time cell dated on Epoca
// gives the fraction alone.
double serie(const QDateTime &q)
{
    return double(Epoca.daysTo(q.date())) + double(q.time().msecsSinceStartOfDay()) / 86400000.0;
}

QString comoHora(const QDateTime &q) { return q.time().toString(QStringLiteral("HH:mm:ss")); }

Result<QString> texto(const Celula &c, const Regional &r, int linha, const QString &coluna)
{
    switch (c.tipo) {
    case Celula::Tipo::Vazia: return QString();
    case Celula::Tipo::Texto: return c.texto;
    case Celula::Tipo::Booleano: return c.numero != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case Celula::Tipo::Numero: {
        // NaN and the infinities would otherwise be formatted as words and pass for a text.
        if (!std::isfinite(c.numero)) return erroNaLinha(TipoIncompativel, linha, coluna);
        // A whole number as digits, never in exponent form (card numbers are long).
        if (c.numero == std::floor(c.numero) && std::fabs(c.numero) < 1e18) return QString::number(qint64(c.numero));
        // Very small fractions and very large values come out of 'g' with an exponent and are
        // written again with four decimals: 0.00001234 is first "1.234e-05", then "0.0000", and
        // with a comma as separator "0,0000".
        QString t = QString::number(c.numero, 'g', 15);
        if (t.contains(u'e')) t = QString::number(c.numero, 'f', 4);
        return t.replace(u'.', r.separadorDecimal);
    }
    case Celula::Tipo::Data: return r.escreveData(c.quando.date());
    case Celula::Tipo::Hora: return comoHora(c.quando);
    case Celula::Tipo::DataHora:
        // Midnight is dropped so that a plain date kept as a date-time still reads as a date in
        // column C.
        if (c.quando.time() == QTime(0, 0)) return r.escreveData(c.quando.date());
        return r.escreveData(c.quando.date()) + u' ' + comoHora(c.quando);
    case Celula::Tipo::Erro: break;
    }
    return erroNaLinha(TipoIncompativel, linha, coluna);
}

// A text amount in the regional form: grouping allowed, the regional decimal separator.
std::optional<Money> deTextoRegional(const QString &t, const Regional &r)
{
    QString s = t.trimmed();
    // Grouping marks must go before the decimal separator becomes a point, or the removal could
    // take that point too: "1.234,50" turns into "1234,50" and then "1234.50".
    s.remove(r.separadorMilhares);
    s.replace(r.separadorDecimal, u'.');
    return Money::parse(s);
}

// An empty cell counts as zero, but a text cell holding only blanks is refused. The numeric cases
// leave m empty when Money cannot take the value, and that ends as Overflow after the switch.
Result<Money> valor(const Celula &c, const Regional &r, int linha, const QString &coluna)
{
    std::optional<Money> m;
    switch (c.tipo) {
    case Celula::Tipo::Vazia: return Money();
    case Celula::Tipo::Numero: m = Money::fromDouble(c.numero); break;
    // True counts as -1, not 1.
    case Celula::Tipo::Booleano: m = Money::fromInt(c.numero != 0 ? -1 : 0); break;
    case Celula::Tipo::Data:
    case Celula::Tipo::Hora:
    case Celula::Tipo::DataHora: m = Money::fromDouble(serie(c.quando)); break;
    case Celula::Tipo::Texto:
        if (c.texto.trimmed().isEmpty()) return erroNaLinha(TipoIncompativel, linha, coluna);
        m = deTextoRegional(c.texto, r);
        if (!m) {
            // Digits that only overflow are an overflow; anything else is no number.
            const QString s = c.texto.trimmed();
            bool digitos = !s.isEmpty();
            // One character outside digits, separators and minus makes it TipoIncompativel: "12a"
            // is no number, while a long run of digits that Money cannot hold is an Overflow.
            for (QChar ch : s) digitos = digitos && (ch.isDigit() || ch == r.separadorDecimal || ch == r.separadorMilhares || ch == u'-');
            return erroNaLinha(digitos ? Overflow : TipoIncompativel, linha, coluna);
        }
        return *m;
    case Celula::Tipo::Erro: return erroNaLinha(TipoIncompativel, linha, coluna);
    }
    if (!m) return erroNaLinha(Overflow, linha, coluna);
    return *m;
}

Result<qint16> inteiro16(const Celula &c, const Regional &r, int linha, const QString &coluna)
{
    Result<Money> m = valor(c, r, linha, coluna);
    if (!m) return m.error();
    // Halves to the even number, as the conversion to a whole number does.
    const Money::Conta arred = m->rounded(0);
    if (!arred) return erroNaLinha(Overflow, linha, coluna);
    const qint64 v = (*arred).raw() / Money::Scale;
    // Checked before the cast, which would wrap silently: 40000 would become -25536.
    if (v < -32768 || v > 32767) return erroNaLinha(Overflow, linha, coluna);
    return qint16(v);
}

} // namespace

// All or nothing: the first cell that cannot be taken ends the reading with its row and column,
// and no line is returned. A date that leData refuses is the exception, as it only marks its line.
Result<QList<LinhaCartao>> linhasDaFolha(const Folha &folha, const Regional &regional)
{
    QList<LinhaCartao> out;
    out.reserve(folha.linhas.size());
    // The rows handed over begin at row 2 of the sheet, and the counter is raised before it is
    // used.
    int linha = 1;
    for (const QVector<Celula> &l : folha.linhas) {
        ++linha;
        LinhaCartao c;
        c.linhaFicheiro = linha;
        // Columns count from 1, so 7 is column G here and in nome. The index is not checked: each
        // row must hold at least 14 cells.
        const auto col = [&](int n) -> const Celula & { return l[n - 1]; };
        const auto nome = [](int n) { return QStringLiteral("coluna %1").arg(QChar(u'A' + n - 1)); };

        Result<qint16> n = inteiro16(col(1), regional, linha, nome(1));
        if (!n) return n.error();
        c.NumLinTransa = *n;

        const struct {
            int coluna;
            QString *destino;
        } textos[] = {{2, &c.Cartao}, {6, &c.NomePosto}, {10, &c.CodigoProduto}, {12, &c.Condutor}};
        for (const auto &t : textos) {
            Result<QString> v = texto(col(t.coluna), regional, linha, nome(t.coluna));
            if (!v) return v.error();
            *t.destino = *v;
        }
        // No column is read for the description, so the code is repeated; this has to follow the
        // loop that fills it.
        c.DescricaoProduto = c.CodigoProduto;

        Result<QString> data = texto(col(3), regional, linha, nome(3));
        if (!data) return data.error();
        QString d = *data;
        // Both slashes become hyphens, so that "05/03/2024" reaches leData as "05-03-2024", which
        // regionalFixo turns into "2024-03-05".
        d.replace(u'\\', u'-').replace(u'/', u'-');
        if (std::optional<QString> lida = regional.leData(d, &c.aviso)) c.Data = *lida;
        else c.dataInvalida = true;

        Result<QString> hora = texto(col(4), regional, linha, nome(4));
        if (!hora) return hora.error();
        // Seconds are cut off: "08:15:30" is kept as "08:15".
        c.Hora = hora->left(5);

        // Neither is stored as read: km is rounded into Kilometros and taxa only serves to work
        // out ValorIva.
        Money taxa, km;
        const struct {
            int coluna;
            Money *destino;
        } valores[] = {{7, &c.Quantidade}, {9, &c.Total}, {11, &km}, {13, &c.Desconto}, {14, &taxa}};
        for (const auto &v : valores) {
            Result<Money> m = valor(col(v.coluna), regional, linha, nome(v.coluna));
            if (!m) return m.error();
            *v.destino = *m;
        }
        c.Kilometros = semDecimais(km);
        // Has to come before the price, which divides by the quantity; an empty cell in column G
        // ends here too.
        if (c.Quantidade == Money()) return erroNaLinha(DivisaoPorZero, linha, nome(7));
        const Money::Conta preco = Money::quociente(c.Total, c.Quantidade);
        // taxa is a percentage: quantity 40, total 60 and rate 20 give a price of 1.5 and a tax of
        // 60 * 20 / 100 = 12. If either sum fails, the error names column I, the total.
        const Money::Conta iva = Money::quociente(Money::produto(c.Total, taxa), Money::fromInt(100));
        if (!preco || !iva) return erroNaLinha(Overflow, linha, nome(9));
        c.Preco = *preco;
        c.ValorIva = *iva;
        out << c;
    }
    return out;
}

} // namespace Cartoes
