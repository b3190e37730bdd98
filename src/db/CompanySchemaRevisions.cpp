// The forecast dates of the next revisions of repair lines, recomputed on every upgrade from
// the readings recorded since the last one; the readings and dates they rest on, shared with
// the vehicle computations (db/Revisoes.h).
#include "core/Arredondamento.h"
#include "db/CompanySchemaProgress.h"
#include "db/CompanySchemaSteps.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Revisoes.h"

#include "core/Money.h"
#include "core/NumerosErro.h"

#include <QSqlQuery>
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

std::optional<QDate> previsaoRevisao(const QString &d0Texto, std::int64_t k0, std::int64_t ultimaLeitura,
                                     const QString &d1Texto, std::int64_t proxima)
{
    return Revisoes::previsao(d0Texto, k0, ultimaLeitura, d1Texto, proxima);
}

void actualizaRevisoes(SchemaRun &run, bool mostraProgresso)
{
    // Without a server there is nothing to recompute.
    if (run.recording()) return;
    const Progresso &avisa = progresso();
    if (Status s = Revisoes::Actualiza(run.connection(), mostraProgresso ? avisa : Progresso()); !s)
        run.fail(QStringLiteral("DataProximaRevisao"), s.error());
}

} // namespace Detail
} // namespace CompanySchema

namespace Revisoes {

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
    // Halves to even, apart from the amount type, which a value at its ends would leave.
    return std::int64_t(Arredondamento::metadePar(m->raw(), Arredondamento::Inteiro) / Arredondamento::Inteiro);
}

// " AND <coluna> = <vehicle>" for the target, its value appended to `valores`.
QString condicao(const Alvo &alvo, const QString &coluna, QVariantList &valores)
{
    if (!alvo.coluna.isEmpty()) return QStringLiteral(" AND %1 = %2").arg(coluna, alvo.coluna);
    if (alvo.codigo) {
        valores << *alvo.codigo;
        return QStringLiteral(" AND %1 = ?").arg(coluna);
    }
    return {};
}

// The date bound, bound as a value; blank: none.
QString limite(const QString &coluna, const QString &data, QVariantList &valores)
{
    if (data.trimmed().isEmpty()) return {};
    valores << data;
    return QStringLiteral(" AND %1 <= ?").arg(coluna);
}
} // namespace

Expressao ultimaLeitura(const Alvo &alvo, const QString &dataLimite, bool apenasAbastecimento)
{
    Expressao e;
    auto maximo = [&](const QString &leitura, const QString &tabela, const QString &colunaData) {
        QString sql = QStringLiteral("COALESCE((SELECT max(%1) FROM %2 WHERE true").arg(leitura, tabela);
        sql += condicao(alvo, QStringLiteral("Viatura"), e.valores);
        sql += limite(colunaData, dataLimite, e.valores);
        return sql + QStringLiteral("), 0)");
    };
    QStringList partes{QStringLiteral("0"),
                       maximo(QStringLiteral("NumKilometros"), QStringLiteral("TabViaturasAbastecimentos"), QStringLiteral("Data"))};
    if (!apenasAbastecimento) {
        partes << maximo(QStringLiteral("KmEntrada"), QStringLiteral("TabViaturasTrabalho"), QStringLiteral("Data"))
               << maximo(QStringLiteral("NumKilometros"), QStringLiteral("TabViaturasReparacoes"), QStringLiteral("Data"));
        // The departure reading counts only when no rental within the bound has a return reading.
        QString aluguer = QStringLiteral("(SELECT CASE WHEN COALESCE(max(KmEntrada), 0) = 0 THEN COALESCE(max(KmSaida), 0) "
                                         "ELSE max(KmEntrada) END FROM TabViaturasAluguer WHERE true");
        aluguer += condicao(alvo, QStringLiteral("Viatura"), e.valores);
        aluguer += limite(QStringLiteral("DataEntrada"), dataLimite, e.valores);
        partes << aluguer + u')';
    }
    e.sql = QStringLiteral("GREATEST(%1)").arg(partes.join(QStringLiteral(", ")));
    return e;
}

QString leiturasAbastecimentoNosLimites(const QString &pares)
{
    // As ultimaLeitura's subquery compares: the vehicle as citext (lower-case equal), the date as
    // text byte by byte, a Null date or reading never counting. A fill on its bound's date sorts
    // before the bound, a fill without a date after every bound.
    return QStringLiteral(
               "WITH p AS MATERIALIZED (SELECT v, l FROM %1), "
               "u AS (SELECT lower(a.Viatura::text) COLLATE \"C\" AS chave, a.Data::text COLLATE \"C\" AS limite, 0 AS ordem, "
               "a.NumKilometros AS leitura, NULL::citext AS v, NULL::text AS l "
               "FROM TabViaturasAbastecimentos a WHERE a.Viatura IN (SELECT v FROM p) "
               "UNION ALL SELECT lower(p.v::text) COLLATE \"C\", p.l COLLATE \"C\", 1, NULL, p.v, p.l FROM p) "
               "SELECT v, l, GREATEST(0, COALESCE(maior, 0))::text AS leitura FROM (SELECT ordem, v, l, max(leitura) OVER "
               "(PARTITION BY chave ORDER BY limite, ordem ROWS UNBOUNDED PRECEDING) AS maior FROM u) w WHERE ordem = 1")
        .arg(pares);
}

Expressao ultimaDataMovimento(const Alvo &alvo)
{
    Expressao e;
    QString sql = QStringLiteral("(SELECT CASE WHEN COALESCE(a.d, '') > COALESCE(f.d, '') THEN a.d ELSE COALESCE(f.d, '') END "
                                 "FROM (SELECT max(Data) AS d FROM TabViaturasAbastecimentos WHERE true");
    sql += condicao(alvo, QStringLiteral("Viatura"), e.valores);
    sql += QStringLiteral(") f, (SELECT max(DataAquisicao) AS d FROM TabViaturas WHERE DataAquisicao <> ''");
    sql += condicao(alvo, QStringLiteral("Codigo"), e.valores);
    e.sql = sql + QStringLiteral(") a)");
    return e;
}

Result<Money> UltimaLeitura(DbConnection &cn, const QString &viatura, const QString &dataLimite, bool apenasAbastecimento)
{
    const Expressao e = ultimaLeitura(Alvo::deCodigo(viatura), dataLimite, apenasAbastecimento);
    const Result<QString> v = Execucao::valorUnico(cn, QStringLiteral("SELECT (%1)::text").arg(e.sql), e.valores);
    if (!v) return v.error();
    const std::optional<Money> m = Money::parse(*v);
    if (!m) return Execucao::falha(QStringLiteral("Leitura fora do intervalo: %1").arg(*v));
    return *m;
}

Result<QString> UltimaDataMovimento(DbConnection &cn, const QString &viatura)
{
    const Expressao e = ultimaDataMovimento(viatura.trimmed().isEmpty() ? Alvo::frota() : Alvo::deCodigo(viatura));
    const Result<std::optional<QString>> v = Execucao::primeiroValor(cn, QStringLiteral("SELECT ") + e.sql, e.valores);
    if (!v) return v.error();
    return v->value_or(QString());
}

std::optional<QDate> previsao(const QString &d0Texto, std::int64_t k0, std::int64_t ultima, const QString &d1Texto,
                              std::int64_t proxima)
{
    const std::optional<QDate> d0 = data(d0Texto);
    if (!d0) return std::nullopt;
    std::int64_t dias = 0;
    if (!d1Texto.trimmed().isEmpty()) {
        const std::optional<QDate> d1 = data(d1Texto);
        if (!d1) return std::nullopt;
        dias = d0->daysTo(*d1);
    }
    const std::int64_t usadas = ultima - k0, falta = proxima - k0;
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

namespace {
// Per line: its repair (the first with the line's vehicle and key), the vehicle's highest
// reading and its latest movement date.
Expressao consultaLinhas(const QString &condicaoLinhas)
{
    const Expressao leitura = ultimaLeitura(Alvo::deColuna(QStringLiteral("l.Viatura")), QString(), false);
    const Expressao dataMov = ultimaDataMovimento(Alvo::deColuna(QStringLiteral("l.Viatura")));
    Expressao e;
    e.sql = QStringLiteral(
                "SELECT l.NumRegisto, l.DataProximaRevisao, l.ProximaRevisao::text AS Proxima, r.encontrada, r.Data, "
                "r.NumKilometros::text AS Km, (%1)::text AS Leitura, %2 AS DataMovimento "
                "FROM TabViaturasReparacoesLinhas l "
                "LEFT JOIN LATERAL (SELECT Data, NumKilometros, true AS encontrada FROM TabViaturasReparacoes r "
                "  WHERE r.Viatura = l.Viatura AND r.Chave = l.Chave ORDER BY r.NumRegisto LIMIT 1) r ON true "
                "WHERE %3 ORDER BY l.NumRegisto")
                .arg(leitura.sql, dataMov.sql, condicaoLinhas);
    e.valores = leitura.valores + dataMov.valores;
    return e;
}

// The forecast of one row of consultaLinhas: "" for a line without its repair, nullopt when
// it cannot be computed.
std::optional<QString> previsaoDaLinha(const Linha &l)
{
    if (!l.valor(QStringLiteral("encontrada")).toBool()) return QString();
    const auto k0 = inteiro(l.valor(QStringLiteral("Km")));
    const auto ultima = inteiro(l.valor(QStringLiteral("Leitura")));
    const auto proxima = inteiro(l.valor(QStringLiteral("Proxima")));
    if (!k0 || !ultima || !proxima) return std::nullopt;
    const auto d = previsao(l.texto(QStringLiteral("Data")), *k0, *ultima, l.texto(QStringLiteral("DataMovimento")), *proxima);
    if (!d) return std::nullopt;
    return d->toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

Result<QString> PrevisaoLinha(DbConnection &cn, qint64 numRegisto)
{
    Expressao e = consultaLinhas(QStringLiteral("l.NumRegisto = ?"));
    e.valores << numRegisto;
    // The line's own number names one row at most.
    const Result<QList<std::optional<QString>>> lidas =
        Execucao::lista<std::optional<QString>>(cn, SqlStatement{e.sql, e.valores}, {}, previsaoDaLinha);
    if (!lidas) return lidas.error();
    if (lidas->isEmpty()) return QString();
    const std::optional<QString> d = lidas->first();
    if (!d) return Error(ErrorBox::TipoIncompativel, QStringLiteral("Tipo incompatível: a data ou a leitura da reparação não se pode calcular"));
    return *d;
}

Status Actualiza(DbConnection &cn, const CompanySchema::Progresso &avisa)
{
    const Expressao e = consultaLinhas(QStringLiteral("l.ProximaRevisao > 0"));
    const Result<QList<Linha>> lidas = Execucao::lista<Linha>(cn, SqlStatement{e.sql, e.valores}, {}, [](const Linha &l) { return l; });
    if (!lidas) return lidas.error();
    const long long total = lidas->size();
    if (avisa) avisa(0, total);

    QStringList numeros, datas;
    long long feito = 0;
    for (const Linha &l : *lidas) {
        const std::optional<QString> nova = previsaoDaLinha(l);
        const QVariant data = l.valor(QStringLiteral("DataProximaRevisao"));
        // A line whose forecast cannot be computed keeps its date.
        if (nova && (*nova != data.toString() || data.isNull())) {
            numeros << l.texto(QStringLiteral("NumRegisto"));
            datas << *nova;
        }
        if (avisa) avisa(++feito, total);
    }
    constexpr qsizetype Lote = 2000;
    for (qsizetype i = 0; i < numeros.size(); i += Lote) {
        QSqlQuery u = cn.query();
        if (Status s = execBound(u,
                                 QStringLiteral("UPDATE TabViaturasReparacoesLinhas l SET DataProximaRevisao = v.d "
                                                "FROM unnest(?::bigint[], ?::text[]) AS v(n, d) WHERE l.NumRegisto = v.n"),
                                 {Execucao::literalArray(numeros.mid(i, Lote)), Execucao::literalArray(datas.mid(i, Lote))});
            !s)
            return s;
    }
    return {};
}

} // namespace Revisoes
