/*
 * Pure decisions on values the caller has already read: completing a fill's amounts, measuring the
 * 30-day interval and judging a counter reading. The checks return results, and separate functions
 * turn them into the messages shown. Arithmetic that does not fit an amount comes back as an error
 * instead of a value.
 */
#include "movements/data/RegrasAbastecimento.h"

#include "core/ErrorBox.h"
#include "core/Textos.h"
#include "core/DataCurta.h"

#include <QDate>

namespace RegrasAbastecimento {

Result<Calculo> calcula(Calculo c)
{
    const Money zero;
    Money *destino = nullptr;
    Money::Conta r;
    QString oQue;
    // The order matters: with price and quantity present, a value already filled in is
    // recalculated. 1.5 and 40 give 60; 1.5 and value 60 give 40; quantity 40 and value 60 give
    // 1.5. The conditions also keep both divisors away from zero.
    if (c.preco > zero && c.quantidade > zero) {
        destino = &c.valor, r = Money::produto(c.preco, c.quantidade), oQue = QStringLiteral("O valor (preço vezes quantidade)");
    } else if (c.preco > zero && c.valor > zero) {
        destino = &c.quantidade, r = Money::quociente(c.valor, c.preco), oQue = QStringLiteral("A quantidade (valor a dividir pelo preço)");
    } else if (c.preco == zero && c.quantidade != zero) {
        destino = &c.preco, r = Money::quociente(c.valor, c.quantidade), oQue = QStringLiteral("O preço (valor a dividir pela quantidade)");
    }
    if (!destino) return c;
    // The check comes before the write, so an overflow returns the error and no partly changed
    // amounts.
    const Result<Money> v = ErrorBox::cabe(r, oQue + QStringLiteral(" do abastecimento"));
    if (!v) return v.error();
    *destino = *v;
    return c;
}

std::optional<QString> referencia30Dias(const std::optional<QString> &ultimoAbastecimento,
                                        const std::optional<QString> &ultimaEntrega)
{
    auto vazio = [](const std::optional<QString> &d) { return !d || d->trimmed().isEmpty(); };
    // Dates in year-month-day form sort as text in calendar order. On equal dates the fill is
    // returned.
    if (!vazio(ultimaEntrega) && (vazio(ultimoAbastecimento) || *ultimaEntrega > *ultimoAbastecimento)) return ultimaEntrega;
    if (!vazio(ultimoAbastecimento)) return ultimoAbastecimento;
    return std::nullopt;
}

bool excede30Dias(const QString &data, const QString &referencia)
{
    const QDate d = QDate::fromString(data, QStringLiteral("yyyy-MM-dd"));
    const QDate r = QDate::fromString(referencia, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() || !r.isValid()) return false;
    // Exactly 30 days does not exceed: from 1 March, 31 March gives false and 1 April true. An
    // earlier date gives a negative count, so false.
    return r.daysTo(d) > 30;
}

QString mensagem30Dias(const QString &referencia)
{
    return QStringLiteral("Não pode efectuar este registo porque o último lançamento foi em ") +
           MainMod::DataCurta(referencia) + QStringLiteral(".\n[Controlo de 30 Dias]");
}

Result<Verificacao> verificaLeitura(Money leitura, Money anterior, const std::optional<Money> &maiorDoContador, bool isento)
{
    if (isento) return Verificacao{};
    if (anterior == Money()) {
        // With no earlier fill the comparison is with zero, so a first reading of 0 counts as
        // Igual.
        const Money ultima = maiorDoContador.value_or(Money());
        if (leitura == ultima) return Verificacao{Leitura::Igual, ultima};
        if (leitura < ultima) return Verificacao{Leitura::Inferior, ultima};
        return Verificacao{Leitura::Passa, ultima};
    }
    // The first fill on a replaced counter has nothing to be compared with.
    if (!maiorDoContador) return Verificacao{};
    // The stored total includes the replaced counters, so they are taken off first: 150800 with
    // 150000 carried gives 800 on the new counter. A reading of 800 is then Inferior and 801
    // passes; Igual arises only when nothing is carried.
    const Result<Money> ultima = ErrorBox::cabe(Money::diferenca(*maiorDoContador, anterior), QStringLiteral("A última recolha do contador novo"));
    if (!ultima) return ultima.error();
    if (leitura <= *ultima) return Verificacao{Leitura::Inferior, *ultima};
    return Verificacao{Leitura::Passa, *ultima};
}

QString mensagemLeitura(const Verificacao &v, bool igualPermitido)
{
    const QString n = Textos::montante(v.ultima, 0).trimmed();
    switch (v.resultado) {
    case Leitura::Igual:
        // The permission changes only the wording for an equal reading; a lower one has a single
        // message, and a pass gives an empty text.
        if (igualPermitido)
            return QStringLiteral("Atenção que efectuou um registo com a contagem igual à última recolha!\nÚltima Recolha -> ") + n;
        return QStringLiteral("Não efectuar o registo com a contagem igual à última recolha!\nÚltima Recolha -> ") + n;
    case Leitura::Inferior:
        return QStringLiteral("Não efectuar o registo com a contagem inferior à última!\nÚltima Contagem -> ") + n;
    case Leitura::Passa:
        break;
    }
    return {};
}

} // namespace RegrasAbastecimento
