// The forecast dates of the next revisions of repair lines, recomputed on every upgrade from
// the readings recorded since the last one, on the database being upgraded.
#include "db/CompanySchemaProgress.h"
#include "db/CompanySchemaSteps.h"

#include "core/Money.h"

#include <QStringList>
#include <limits>

namespace CompanySchema {

namespace {
Progresso &progresso()
{
    static Progresso p;
    return p;
}
} // namespace

Progresso defineProgresso(Progresso handler)
{
    Progresso old = std::move(progresso());
    progresso() = std::move(handler);
    return old;
}

namespace Detail {

namespace {
// a / b rounded to the nearest whole number, halves to even (b > 0).
std::int64_t divideParAPar(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b, r = a % b;
    if (r < 0) { --q; r += b; } // floor division, 0 <= r < b
    if (2 * r > b || (2 * r == b && (q % 2 != 0))) ++q;
    return q;
}

bool cabeEm32(std::int64_t v) { return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max(); }

std::optional<QDate> data(const QString &texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<std::int64_t> inteiro(const QVariant &v)
{
    const std::optional<Money> m = Money::parse(v.toString());
    if (!m) return std::nullopt;
    return m->rounded(0).raw() / Money::Scale;
}

// Array literal of bound values ({"a","b"}): each element quoted, quotes and backslashes escaped.
QString literalArray(const QStringList &valores)
{
    QStringList q;
    q.reserve(valores.size());
    for (QString v : valores) {
        v.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        q << u'"' + v + u'"';
    }
    return u'{' + q.join(u',') + u'}';
}
} // namespace

std::optional<QDate> previsaoRevisao(const QString &d0Texto, std::int64_t k0, std::int64_t ultimaLeitura,
                                     const QString &d1Texto, std::int64_t proxima)
{
    const std::optional<QDate> d0 = data(d0Texto);
    if (!d0) return std::nullopt;
    std::int64_t dias = 0;
    if (!d1Texto.trimmed().isEmpty()) {
        const std::optional<QDate> d1 = data(d1Texto);
        if (!d1) return std::nullopt;
        dias = d0->daysTo(*d1);
    }
    const std::int64_t usadas = ultimaLeitura - k0, falta = proxima - k0;
    if (!cabeEm32(usadas) || !cabeEm32(falta)) return std::nullopt;
    // Units per day with four decimals, as ten-thousandths.
    const std::int64_t porDia = dias == 0 ? 0 : (dias > 0 ? divideParAPar(usadas * Money::Scale, dias)
                                                          : divideParAPar(-usadas * Money::Scale, -dias));
    std::int64_t diasAte = 0;
    if (porDia != 0)
        diasAte = porDia > 0 ? divideParAPar(falta * Money::Scale, porDia) : divideParAPar(-falta * Money::Scale, -porDia);
    const QDate r = d0->addDays(diasAte);
    if (!r.isValid() || r.year() < 1 || r.year() > 9999) return std::nullopt;
    return r;
}

void actualizaRevisoes(SchemaRun &run, bool mostraProgresso)
{
    // Per line: its repair (the first with the line's vehicle and key), the vehicle's
    // highest reading over fuel fills, works, repairs and rentals (a rental's departure
    // reading counts only when no rental has a return reading), and its latest movement
    // date, the later of its latest fuel fill and its acquisition.
    auto q = consulta(run, QStringLiteral(
        "SELECT l.NumRegisto, l.DataProximaRevisao, l.ProximaRevisao::text, r.encontrada, r.Data, r.NumKilometros::text, "
        "GREATEST(0, COALESCE(f.km, 0), COALESCE(w.km, 0), COALESCE(p.km, 0), "
        "  CASE WHEN COALESCE(a.kme, 0) = 0 THEN COALESCE(a.kms, 0) ELSE a.kme END)::text, "
        "CASE WHEN COALESCE(v.aquisicao, '') > COALESCE(NULLIF(f.data, ''), '') THEN v.aquisicao ELSE COALESCE(f.data, '') END "
        "FROM TabViaturasReparacoesLinhas l "
        "LEFT JOIN (SELECT DISTINCT ON (Viatura, Chave) Viatura, Chave, Data, NumKilometros, true AS encontrada "
        "           FROM TabViaturasReparacoes ORDER BY Viatura, Chave, NumRegisto) r "
        "  ON r.Viatura = l.Viatura AND r.Chave = l.Chave "
        "LEFT JOIN (SELECT Viatura, max(NumKilometros) AS km, max(Data) AS data FROM TabViaturasAbastecimentos GROUP BY Viatura) f "
        "  ON f.Viatura = l.Viatura "
        "LEFT JOIN (SELECT Viatura, max(KmEntrada) AS km FROM TabViaturasTrabalho GROUP BY Viatura) w ON w.Viatura = l.Viatura "
        "LEFT JOIN (SELECT Viatura, max(NumKilometros) AS km FROM TabViaturasReparacoes GROUP BY Viatura) p "
        "  ON p.Viatura = l.Viatura "
        "LEFT JOIN (SELECT Viatura, max(KmEntrada) AS kme, max(KmSaida) AS kms FROM TabViaturasAluguer GROUP BY Viatura) a "
        "  ON a.Viatura = l.Viatura "
        "LEFT JOIN (SELECT Codigo, max(DataAquisicao) AS aquisicao FROM TabViaturas WHERE DataAquisicao <> '' GROUP BY Codigo) v "
        "  ON v.Codigo = l.Viatura "
        "WHERE l.ProximaRevisao > 0 ORDER BY l.NumRegisto"));
    if (!q) return;
    const Progresso &avisa = progresso();
    const bool comProgresso = mostraProgresso && avisa;
    const long long total = q->size();
    if (comProgresso) avisa(0, total);

    QStringList numeros, datas;
    long long feito = 0;
    while (q->next()) {
        std::optional<QString> nova;
        if (!q->value(3).toBool()) {
            nova = QString(); // the line's repair is gone
        } else {
            const auto k0 = inteiro(q->value(5));
            const auto ultima = inteiro(q->value(6));
            const auto proxima = inteiro(q->value(2));
            if (k0 && ultima && proxima)
                if (const auto d = previsaoRevisao(q->value(4).toString(), *k0, *ultima, q->value(7).toString(), *proxima))
                    nova = d->toString(QStringLiteral("yyyy-MM-dd"));
        }
        // A line whose forecast cannot be computed keeps its date.
        if (nova && (*nova != q->value(1).toString() || q->value(1).isNull())) {
            numeros << q->value(0).toString();
            datas << *nova;
        }
        if (comProgresso) avisa(++feito, total);
    }
    constexpr qsizetype Lote = 2000;
    for (qsizetype i = 0; i < numeros.size(); i += Lote) {
        run.exec(QStringLiteral("UPDATE TabViaturasReparacoesLinhas l SET DataProximaRevisao = v.d "
                                "FROM unnest(?::bigint[], ?::text[]) AS v(n, d) WHERE l.NumRegisto = v.n"),
                 {literalArray(numeros.mid(i, Lote)), literalArray(datas.mid(i, Lote))});
    }
}

} // namespace Detail
} // namespace CompanySchema
