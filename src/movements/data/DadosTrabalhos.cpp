/*
 * Reads what the trip register and the works-done editor need about vehicles, itineraries and
 * trips, and saves a vehicle's open trip. A trip's readings live on two scales: the table holds
 * them with the total of the replaced counters added, while Viagem holds what the current counter
 * shows. viagemAberta subtracts that offset and gravaViagem adds it back, so the two must change
 * together. The save looks for the open row again under a lock and does not depend on what an
 * earlier viagemAberta returned.
 */
#include "movements/data/DadosTrabalhos.h"

#include "core/ErrorBox.h"
#include "core/Regional.h"
#include "db/Connection.h"
#include "db/AuditLog.h"
#include "db/Execucao.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"
#include "core/Clock.h"
#include "core/MainMod.h"
#include "db/Openers.h"
#include "db/PasswordsCondutores.h"
#include "movements/data/DadosAbastecimentos.h"
#include "movements/data/RegrasAbastecimento.h"

#include <QStringList>
#include <tuple>
#include <utility>

namespace DadosTrabalhos {

Result<std::optional<Viatura>> viatura(DbConnection &cn, const QString &codigo)
{
    // Ordering by NumRegisto makes the choice repeatable should a code occur twice: the lowest
    // number wins. The total is fetched as text and converted below, so a value that cannot be
    // held as an amount becomes an error of this call.
    return Execucao::primeiro<Viatura>(
        cn,
        QStringLiteral("SELECT COALESCE(Descricao, '') AS Descricao, COALESCE(Matricula, '') AS Matricula, "
                       "COALESCE(UnidadeContagem, '') AS UnidadeContagem, TotalUnidadesAnterior::text AS TotalUnidadesAnterior "
                       "FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"),
        {codigo}, [](const Execucao::Registo &r) -> Result<Viatura> {
            Viatura v{r.value(QStringLiteral("Descricao")).toString(), r.value(QStringLiteral("Matricula")).toString(),
                      r.value(QStringLiteral("UnidadeContagem")).toString(), {}};
            Result<Money> anterior = r.montante(QStringLiteral("TotalUnidadesAnterior"));
            if (!anterior) return anterior.error();
            v.totalUnidadesAnterior = *anterior;
            return v;
        });
}

Result<Money> distanciaItinerario(DbConnection &cn, const QString &itinerario)
{
    // The stored number's own text: a column wider than an amount is told, never thrown.
    const Result<std::optional<QString>> t = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT TotalKilometros::text FROM TabItinerarios WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"), {itinerario});
    if (!t) return t.error();
    // A missing itinerary and a blank distance both count as 0 and never reach the parser. An
    // error is left for text that is there but is no valid amount.
    if (!t->has_value() || (*t)->trimmed().isEmpty()) return Money();
    const std::optional<Money> m = Money::parse(**t);
    if (!m) return ErrorBox::foraDoIntervalo(**t, QStringLiteral("O Total de Kilómetros do itinerário %1").arg(itinerario));
    return *m;
}

// The nested result has three outcomes: an error when a query failed, an empty optional when the
// trip passes, and a text when it is refused.
Result<std::optional<QString>> recusa30Dias(DbConnection &cn, const QString &viatura, const QString &data, qint64 numRegisto)
{
    // The latest earlier trip; an empty end date (earlier than any date) gives none.
    Result<std::optional<QString>> t = Execucao::primeiroValor(
        cn,
        QStringLiteral("SELECT DataFinal FROM TabViaturasTrabalho WHERE Viatura = ? AND DataFinal < ? AND NumRegisto <> ? "
                       "ORDER BY Data DESC NULLS LAST, NumRegisto LIMIT 1"),
        {viatura, data, numRegisto});
    if (!t) return t.error();
    std::optional<QString> ultimo = *t;
    // A blank end date is turned into no date, so that referencia30Dias is not handed an empty
    // text as if it were a trip's end.
    if (ultimo && ultimo->trimmed().isEmpty()) ultimo.reset();
    Result<std::optional<QString>> e = DadosAbastecimentos::ultimaEntrega(cn, viatura, data);
    if (!e) return e.error();
    const std::optional<QString> ref = RegrasAbastecimento::referencia30Dias(ultimo, *e);
    // Without a reference date there is nothing to count from, and the trip passes.
    if (ref && RegrasAbastecimento::excede30Dias(data, *ref)) return std::optional<QString>(RegrasAbastecimento::mensagem30Dias(*ref));
    return std::optional<QString>();
}

Result<std::optional<Viagem>> viagemAberta(DbConnection &cn, const QString &viatura)
{
    // Each column named once, for the SELECT list and for its member; the readings of the
    // current counter are the stored ones less the replaced counters' total.
    static const std::pair<const char *, QString Viagem::*> textos[] = {
        {"Data", &Viagem::data},         {"DataFinal", &Viagem::dataFinal},     {"HoraIda", &Viagem::horaIda},
        {"HoraVolta", &Viagem::horaVolta}, {"Condutor", &Viagem::condutor},     {"TipoServico", &Viagem::tipoServico},
        {"Itinerario", &Viagem::itinerario}, {"Observacao", &Viagem::observacao}};
    // The expression is what the server computes and the column is the alias it is read back
    // under; the member says where the amount goes. A new amount needs one more entry in the table
    // and no other change here.
    struct Montante {
        const char *coluna, *expressao;
        Money Viagem::*membro;
    };
    // A stored KmSaida of 125000 with a NumKilometrosAnterior of 100000 is read as 25000, the
    // figure on the present counter. COALESCE matters because subtracting Null would make the
    // whole reading Null.
    static const Montante montantes[] = {{"KmSaida", "KmSaida - COALESCE(NumKilometrosAnterior, 0)", &Viagem::kmSaida},
                                         {"KmEntrada", "KmEntrada - COALESCE(NumKilometrosAnterior, 0)", &Viagem::kmEntrada},
                                         {"NumKilometros", "NumKilometros", &Viagem::numKilometros},
                                         {"Consumo", "Consumo", &Viagem::consumo},
                                         {"Custo", "Custo", &Viagem::custo}};
    QStringList colunas{QStringLiteral("NumRegisto")};
    for (const auto &t : textos) colunas << QStringLiteral("COALESCE(%1, '') AS %1").arg(QLatin1String(t.first));
    for (const Montante &m : montantes) colunas << QStringLiteral("(%1)::text AS %2").arg(QLatin1String(m.expressao), QLatin1String(m.coluna));
    // This read takes no lock, so the trip may be changed or closed by another terminal before the
    // save. When two trips are open, the lowest NumRegisto is taken, by the same rule as in
    // gravaViagem.
    return Execucao::primeiro<Viagem>(
        cn,
        QStringLiteral("SELECT %1 FROM TabViaturasTrabalho WHERE Viatura = ? AND Estado::text = 'A' ORDER BY NumRegisto LIMIT 1")
            .arg(colunas.join(QStringLiteral(", "))),
        {viatura}, [](const Execucao::Registo &r) -> Result<Viagem> {
            // The lambda uses both tables without capturing them, which works because they are
            // static; as ordinary locals they would have to be captured.
            Viagem v;
            v.numRegisto = r.value(QStringLiteral("NumRegisto")).toLongLong();
            r.textos(v, textos);
            for (const Montante &c : montantes) {
                Result<Money> m = r.montante(QLatin1String(c.coluna));
                if (!m) return m.error();
                v.*c.membro = *m;
            }
            return v;
        });
}

Result<Resposta> temPassword(DbConnection &cn, const QString &condutor) { return PasswordsCondutores::tem(cn, condutor); }

Result<FimViagem> gravaViagem(DbConnection &cn, const QString &viatura, const Viagem &v, const QString &titulo)
{
    // The lock, the search for the open trip and the write share this one transaction. Splitting
    // them would let two saves both find no open trip and insert two rows.
    Transacao tr(cn);
    if (!tr) return tr.status().error();
    // Two terminals saving one vehicle take turns here: the later finds the earlier's open trip.
    Result<Resposta> existe = DadosMovimentos::bloqueiaViatura(cn, viatura);
    if (!existe) return existe.error();
    if (*existe == Resposta::Nao) return FimViagem::SemViatura;
    // Read after the lock, so the total used as offset for a new trip is the one in force while
    // this save holds the vehicle. The dereferences of this value further down rest on the lock
    // having found the vehicle.
    Result<std::optional<Viatura>> vi = DadosTrabalhos::viatura(cn, viatura);
    if (!vi) return vi.error();
    // The condition and order are those of viagemAberta, so the row changed here is the one that
    // function would show. The number held in `v` is not consulted.
    const Result<std::optional<std::pair<qint64, Money>>> aberta = Execucao::primeiro<std::pair<qint64, Money>>(
        cn,
        QStringLiteral("SELECT NumRegisto, COALESCE(NumKilometrosAnterior, 0)::text AS NumKilometrosAnterior FROM TabViaturasTrabalho "
                       "WHERE Viatura = ? AND Estado::text = 'A' ORDER BY NumRegisto LIMIT 1 FOR UPDATE"),
        {viatura}, [](const Execucao::Registo &r) -> Result<std::pair<qint64, Money>> {
            Result<Money> a = r.montante(QStringLiteral("NumKilometrosAnterior"));
            if (!a) return a.error();
            return std::pair{r.value(QStringLiteral("NumRegisto")).toLongLong(), *a};
        });
    if (!aberta) return aberta.error();
    const bool haAberta = aberta->has_value();
    Money anterior = (*vi)->totalUnidadesAnterior;
    qint64 numero = 0;
    // An open trip keeps the offset it was created with, even if the vehicle's total has changed
    // since; a new trip takes the vehicle's current total. The pair's order, number then offset,
    // must match the tie.
    if (haAberta) std::tie(numero, anterior) = **aberta;
    // A return reading above 0 is the sole sign that the trip ends. It decides the stored state,
    // the audit letter and the value returned.
    const bool fechada = v.kmEntrada > Money();
    // The readings are stored with the counter's start added.
    const Result<Money> kmSaida = ErrorBox::cabe(Money::soma(v.kmSaida, anterior), QStringLiteral("A leitura de saída da viagem"));
    if (!kmSaida) return kmSaida.error();
    // With an offset of 100000, readings of 25000 out and 25300 in are stored as 125000 and
    // 125300. For a trip still open the return reading is stored as plain 0, without the offset.
    const Result<Money> kmEntrada =
        fechada ? ErrorBox::cabe(Money::soma(v.kmEntrada, anterior), QStringLiteral("A leitura de entrada da viagem")) : Result<Money>(Money());
    if (!kmEntrada) return kmEntrada.error();
    // An empty field is stored as an empty text, never Null.
    auto t = [](const QString &x) { return x.isNull() ? QStringLiteral("") : x; };
    // These 17 values follow the order of the placeholders in both statements below, so a column
    // added or moved must change in all three places. NumDiasPrevistos is written as the literal 1
    // and has no value here.
    const QVariantList valores{viatura,
                               t(v.data),
                               t(v.dataFinal),
                               t(v.horaIda),
                               t(v.horaVolta),
                               t(v.condutor),
                               t(v.tipoServico),
                               t(v.itinerario),
                               kmSaida->toSql(),
                               kmEntrada->toSql(),
                               v.numKilometros.toSql(),
                               v.consumo.toSql(),
                               v.custo.toSql(),
                               t(v.observacao),
                               MainMod::Utilizador,
                               Clock::now(),
                               fechada ? QStringLiteral("F") : QStringLiteral("A")};
    Status s;
    // The update leaves NumKilometrosAnterior alone, since the readings were computed with the
    // row's own offset. Its extra last value is the row number for the WHERE, while the insert's
    // extra last value is the offset itself.
    if (haAberta) {
        QVariantList comNumero = valores;
        comNumero.append(numero);
        s = Execucao::executa(cn,
                              QStringLiteral("UPDATE TabViaturasTrabalho SET Viatura = ?, Data = ?, NumDiasPrevistos = 1, DataFinal = ?, "
                                             "HoraIda = ?, HoraVolta = ?, Condutor = ?, TipoServico = ?, Itinerario = ?, "
                                             "KmSaida = ?::numeric, KmEntrada = ?::numeric, NumKilometros = ?::numeric, "
                                             "Consumo = ?::numeric, Custo = ?::numeric, Observacao = ?, Utilizador = ?, DataSys = ?, "
                                             "Estado = ? WHERE NumRegisto = ?"),
                              comNumero);
    } else {
        QVariantList comAnterior = valores;
        comAnterior.append(anterior.toSql());
        s = Execucao::executa(cn,
                              QStringLiteral("INSERT INTO TabViaturasTrabalho (Viatura, Data, NumDiasPrevistos, DataFinal, HoraIda, "
                                             "HoraVolta, Condutor, TipoServico, Itinerario, KmSaida, KmEntrada, NumKilometros, "
                                             "Consumo, Custo, Observacao, Utilizador, DataSys, Estado, NumKilometrosAnterior) "
                                             "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?::numeric, ?::numeric, ?::numeric, ?::numeric, "
                                             "?::numeric, ?, ?, ?, ?, ?::numeric)"),
                              comAnterior);
    }
    if (!s) return s.error();
    // Handed to the transaction before the commit, as the line must be written after a successful
    // one. It uses "A" for a closed trip, although the same letter in Estado means open.
    SPMod::GravaLogDepoisDoCommit(tr, QStringLiteral("MV"), fechada ? QStringLiteral("A") : QStringLiteral("N"),
                                  viatura + QStringLiteral(" - ") + (*vi)->descricao, titulo, QString(), Money());
    // The outcome is reported after the commit has succeeded; a failed commit returns its error,
    // so the caller never hears of a trip saved when it was not.
    if (Status c = tr.commit(); !c) return c.error();
    return fechada ? FimViagem::Fechada : FimViagem::Aberta;
}

} // namespace DadosTrabalhos
