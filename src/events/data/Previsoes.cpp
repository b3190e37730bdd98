/*
 * Computes when each vehicle's cyclic interventions fall due and lists them beside the open
 * events. calcula does all its writing inside the callback given to PreparaTransaPrevisoes: first
 * the events by one INSERT, then one forecast for each pair of vehicle and intervention that
 * dataPrevista can date, sent in bulk. An error returned from the callback, a cancel included,
 * ends the pass before anything is read back. The result comes from a final query, which applies
 * the window and joins the vehicles' names.
 */
#include "events/data/Previsoes.h"

#include "core/Arredondamento.h"
#include "core/ErrorBox.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Lista.h"
#include "vehicle/Auto.h"
#include "vehicle/DadosAuto.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <cstdlib>

namespace Previsoes {

namespace {

// a / b rounded to the nearest whole number, a half to the even one; b != 0.
std::int64_t divideParaPar(std::int64_t a, std::int64_t b)
{
    // With the sign moved to the dividend, b is positive and the remainder can be compared with it
    // directly.
    if (b < 0) {
        a = -a;
        b = -b;
    }
    std::int64_t q = a / b, r = a % b;
    // C++ division truncates towards zero; this turns it into a floor with a remainder from 0 to b
    // - 1. For -7 / 2, q = -3 and r = -1 become q = -4 and r = 1.
    if (r < 0) {
        r += b;
        --q;
    }
    // The remainder doubled is compared with b, so no fraction is needed: 5 / 2 has q = 2 and an
    // exact half, and stays 2; 7 / 2 has q = 3, odd, and goes to 4.
    const std::int64_t dobro = 2 * r;
    if (dobro > b || (dobro == b && (q % 2 != 0))) ++q;
    return q;
}

} // namespace

// Takes the average distance between the pair's lines since acquisition and turns it into days at
// the vehicle's daily use. A reading of 50000 from an initial 10000 with 4 lines gives 10000 a
// line; at 50 a day that is 200 days after the latest repair. With a daily use of zero the
// forecast falls on the repair's own date.
std::optional<QString> dataPrevista(const QString &dataReparacao, const Money &kmReparacao, qint32 kmInicial, qint64 linhas,
                                    const Money &porDia)
{
    // Also keeps the division by linhas below away from zero.
    if (linhas <= 0) return std::nullopt;
    // Rounded apart from the amount type, which the reading's ends would leave.
    const std::int64_t k1 = std::int64_t(Arredondamento::metadePar(kmReparacao.raw(), Arredondamento::Inteiro) / Arredondamento::Inteiro);
    // Widened to 64 bits before the subtraction, so a large reading less a negative kmInicial does
    // not overflow.
    const std::int64_t distancia = k1 - kmInicial;
    if (distancia <= 0) return std::nullopt;
    const std::int64_t intervalo = divideParaPar(distancia, linhas);
    // Units per day carry four decimals: intervalo / (raw / Scale).
    const std::int64_t dias = porDia.raw() == 0 ? 0 : divideParaPar(intervalo * Money::Scale, porDia.raw());
    // An empty text parses to an invalid date, which is how a repair without a date ends in no
    // forecast.
    const QDate d = QDate::fromString(dataReparacao.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) return std::nullopt;
    // A very small daily use can push the date past what QDate holds; addDays then gives an
    // invalid date.
    const QDate prevista = d.addDays(dias);
    if (!prevista.isValid()) return std::nullopt;
    return prevista.toString(QStringLiteral("yyyy-MM-dd"));
}

Result<QList<Linha>> calcula(DbConnection &cn, const QString &utilizador, const QString &inicio, const QString &fim,
                             const Progresso &progresso)
{
    const Status escrito = Auto.PreparaTransaPrevisoes(cn, [&](DbConnection &c) -> Status {
        // The open events of the window, in one statement.
        if (Status s = Execucao::executa(
                c, QStringLiteral("INSERT INTO TransaPrevisoes (Utilizador, Viatura, Assunto, Descricao, Data, Hora, Tipo) "
                                  "SELECT ?, Viatura, Assunto, Descricao, Execucao_Data, Execucao_Hora, ? FROM TabEventos "
                                  "WHERE Executado::text <> 'S' AND Execucao_Data >= ? AND Execucao_Data <= ? "
                                  "ORDER BY Execucao_Data, Execucao_Hora, NumRegisto"),
                {utilizador, TipoEvento, inicio, fim});
            !s)
            return s;
        // Read once for the whole fleet, so the loop over the pairs runs no query of its own.
        const Result<QHash<QString, DadosAuto::FigurasViatura>> figuras = DadosAuto::figurasFrota(c);
        if (!figuras) return figuras.error();
        // Each pair of vehicle and cyclic intervention once, with its latest repair (greatest date,
        // then greatest reading), the intervention's first row by NumRegisto, and the pair's count
        // of lines, all of them, whether or not their repair still exists.
        struct Par {
            QString viatura, intervencao, data, descricao;
            Money km;
            qint64 linhas = 0;
        };
        // DISTINCT ON keeps the first row of each pair, so the ORDER BY decides which repair
        // counts as the latest. It also keeps a vehicle's pairs next to each other, which the
        // vehicle count and the progress calls below rely on.
        const Result<QList<Par>> pares = Execucao::lista<Par>(
            c,
            SqlStatement{
                QStringLiteral("SELECT DISTINCT ON (r.Viatura::text, l.Intervencao::text) r.Viatura::text AS Viatura, "
                               "l.Intervencao::text AS Intervencao, r.Data, r.NumKilometros::text AS Km, i.Descricao, "
                               "COALESCE(n.Linhas, 0) AS Linhas "
                               "FROM TabViaturasReparacoesLinhas l "
                               "JOIN TabViaturasReparacoes r ON r.Viatura = l.Viatura AND r.Chave = l.Chave "
                               "JOIN (SELECT DISTINCT ON (Codigo) Codigo, Descricao, Ciclica FROM TabIntervencoes "
                               "ORDER BY Codigo, NumRegisto) i ON i.Codigo = l.Intervencao "
                               "LEFT JOIN (SELECT Viatura::text AS v, Intervencao::text AS t, count(*) AS Linhas "
                               "FROM TabViaturasReparacoesLinhas GROUP BY 1, 2) n ON n.v = r.Viatura::text AND n.t = l.Intervencao::text "
                               "WHERE i.Ciclica::text = 'S' "
                               "ORDER BY 1, 2, r.Data DESC NULLS LAST, r.NumKilometros DESC NULLS LAST"),
                {}},
            {}, [](const ::Linha &r) -> Result<Par> {
                // A repair without a reading counts from 0; one the amount cannot hold is an error.
                Money km;
                if (!r.nulo(QStringLiteral("Km"))) {
                    const std::optional<Money> lido = Money::parse(r.texto(QStringLiteral("Km")));
                    if (!lido) return Error(ErrorBox::Overflow, QStringLiteral("Valor fora do intervalo: %1").arg(r.texto(QStringLiteral("Km"))));
                    km = *lido;
                }
                return Par{r.texto(QStringLiteral("Viatura")), r.texto(QStringLiteral("Intervencao")), r.texto(QStringLiteral("Data")),
                           r.texto(QStringLiteral("Descricao")), km, r.valor(QStringLiteral("Linhas")).toLongLong()};
            });
        if (!pares) return pares.error();
        // Counts the places where the vehicle changes: pairs of A, A, B give 2.
        qint64 viaturas = 0;
        for (qsizetype i = 0; i < pares->size(); ++i)
            if (i == 0 || (*pares)[i].viatura != (*pares)[i - 1].viatura) ++viaturas;
        if (progresso && !progresso(0, viaturas)) return Error(0, QStringLiteral("Cancelado"));
        QList<QVariantList> linhas;
        qint64 feitos = 0;
        for (qsizetype i = 0; i < pares->size(); ++i) {
            const Par &p = (*pares)[i];
            // A vehicle absent from the map gets a default-constructed value here, not an error.
            const DadosAuto::FigurasViatura f = figuras->value(p.viatura);
            const std::optional<QString> data =
                dataPrevista(p.data, p.km, f.kmInicial, p.linhas, f.kmPorDia);
            // The values follow the order of the column list given to copia below. A pair without
            // a date is left out, yet its vehicle still counts in the progress.
            if (data) linhas.append({utilizador, p.viatura, p.descricao, QStringLiteral(""), *data, QStringLiteral(""), TipoPrevisao});
            // True only at a vehicle's last pair, so feitos rises once a vehicle and ends equal to
            // viaturas.
            if (progresso && (i + 1 == pares->size() || (*pares)[i + 1].viatura != p.viatura) && !progresso(++feitos, viaturas))
                return Error(0, QStringLiteral("Cancelado"));
        }
        // No forecast is still a success: the events inserted above remain and are read back.
        if (linhas.isEmpty()) return {};
        const Result<qint64> n = Libpq::copia(
            c, QStringLiteral("TransaPrevisoes"),
            {QStringLiteral("Utilizador"), QStringLiteral("Viatura"), QStringLiteral("Assunto"), QStringLiteral("Descricao"),
             QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Tipo")},
            linhas);
        if (!n) return n.error();
        return {};
    });
    // The forecasts were stored whatever their date; the window in the query below drops those
    // outside it. Its inner join also drops a row whose vehicle code is not in TabViaturas.
    if (!escrito) return escrito.error();
    // Each column named by its table: the vehicle's have names of the forecast's.
    return Execucao::lista<Linha>(
        cn, QStringLiteral("TransaPrevisoes"),
        {{QStringLiteral("DataPrevista"), QStringLiteral("t.Data")}, {QStringLiteral("HoraPrevista"), QStringLiteral("t.Hora")},
         {QStringLiteral("ViaturaMatricula"), QStringLiteral("v.Matricula")},
         {QStringLiteral("ViaturaDescricao"), QStringLiteral("v.Descricao")},
         {QStringLiteral("AssuntoPrevisto"), QStringLiteral("t.Assunto")}, {QStringLiteral("TipoPrevisto"), QStringLiteral("t.Tipo")}},
        QStringLiteral(" t JOIN TabViaturas v ON v.Codigo = t.Viatura WHERE t.Utilizador = ? AND t.Data >= ? AND t.Data <= ? "
                       "ORDER BY t.Data NULLS FIRST, t.Hora NULLS FIRST, t.NumRegisto"),
        {utilizador, inicio, fim}, [](const ::Linha &r) {
            return Linha{r.texto(QStringLiteral("DataPrevista")), r.texto(QStringLiteral("HoraPrevista")),
                         r.texto(QStringLiteral("ViaturaMatricula")) + QStringLiteral("  ") + r.texto(QStringLiteral("ViaturaDescricao")),
                         r.texto(QStringLiteral("AssuntoPrevisto")), r.texto(QStringLiteral("TipoPrevisto"))};
        });
}

} // namespace Previsoes
