/*
 * Answers the rental editor's queries on TabViaturasAluguer and builds the database step that goes
 * with a rental's save. The queries stand alone: a vehicle's list, the process numbers, the values
 * offered for choice, and details copied from the latest rental that has them. The step takes a
 * lock, refuses a repeated process number and fills in the previous rental's missing return
 * reading. It has to run in the save's own transaction and before the row is written, because the
 * lock ends with the transaction and the search expects the edited row as still stored.
 */
#include "movements/data/DadosAlugueres.h"

#include "core/MainMod.h"
#include "core/Textos.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Openers.h"
#include "db/UmRegisto.h"

#include <QSqlRecord>
#include <QStringList>
#include <utility>

namespace DadosAlugueres {

namespace {

// The lock every rental save takes before its process-number check.
const QString Bloqueio = QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('TabViaturasAluguer.NumProcesso'))");

// The distinct values of `colunas` of the rentals, sorted. Each column is made distinct apart
// (a hash of its own few values) before the union and the sort: a union of the raw columns sorted
// every row's case-blind text, 200,000 of them for two columns of 100,000 rentals, and took
// seconds. Sorting on the lowered text gives citext's own order with the text made once per value.
Result<QStringList> distintos(DbConnection &cn, const QStringList &colunas)
{
    // Column names cannot be bound, so they go into the SQL as text and must be fixed names from
    // the code, as those in listas are. The UNION drops a value found in more than one of the
    // columns.
    QStringList partes;
    for (const QString &c : colunas)
        partes << QStringLiteral("SELECT DISTINCT %1 AS Valor FROM TabViaturasAluguer WHERE %1 IS NOT NULL").arg(c);
    QStringList valores;
    // The union sits in a subquery because PostgreSQL does not accept an expression such as
    // lower(...) in the ORDER BY of a UNION itself.
    const Status s = Execucao::percorre(
        cn, SqlStatement{QStringLiteral("SELECT Valor FROM (%1) v ORDER BY lower(Valor::text)").arg(partes.join(QStringLiteral(" UNION "))), {}},
        {}, [&](const Linha &l) -> Status {
            valores << l.texto(QStringLiteral("Valor"));
            return {};
        });
    if (!s) return s.error();
    return valores;
}

// No value counts as 0, while a failure of montante is passed on and not turned into 0.
Result<Money> montanteOuZero(const std::optional<QString> &v)
{
    if (!v) return Money();
    return DadosMovimentos::montante(*v);
}

} // namespace

Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura)
{
    // NumRegisto closes the sort so that rentals with equal dates and times keep the same order
    // from one reading to the next.
    const QString sql = QStringLiteral("SELECT NumRegisto, DataSaida, HoraSaida, Entidade, DataEntrada, HoraEntrada, Valor, NumProcesso "
                                       "FROM TabViaturasAluguer WHERE Viatura = ? ORDER BY DataSaida, HoraSaida, DataEntrada, HoraEntrada, "
                                       "NumRegisto");
    return Execucao::lista<LinhaLista>(cn, SqlStatement{sql, {viatura}}, {}, [](const Linha &l) -> Result<LinhaLista> {
        const Result<std::optional<Money>> valor = DadosMovimentos::montanteOuNulo(l.valor(QStringLiteral("Valor")));
        if (!valor) return valor.error();
        // The order is that of LinhaLista's fields, not of the SELECT: the amount goes last, after
        // the process number.
        return LinhaLista{l.valor(QStringLiteral("NumRegisto")).toLongLong(), l.texto(QStringLiteral("DataSaida")), l.texto(QStringLiteral("HoraSaida")), l.texto(QStringLiteral("Entidade")), l.texto(QStringLiteral("DataEntrada")),
                          l.texto(QStringLiteral("HoraEntrada")), l.texto(QStringLiteral("NumProcesso")), *valor};
    });
}

Result<QString> proximoProcesso(DbConnection &cn)
{
    // Only a proposal: nothing is locked or reserved, so two editors open at once can be given the
    // same number. The count that passo makes under its lock settles which of them keeps it.
    Result<QString> n = MainMod::ProximoCodigo(QStringLiteral("NumProcesso"), Tabela, cn);
    if (!n) return n.error();
    return Textos::zerar(*n, 10);
}

Result<qint64> contaProcesso(DbConnection &cn, const QString &numero)
{
    Result<QString> n = Execucao::valorUnico(cn, QStringLiteral("SELECT count(*) FROM TabViaturasAluguer WHERE NumProcesso = ?"), {numero});
    if (!n) return n.error();
    return n->toLongLong();
}

Result<std::optional<Entidade>> entidade(DbConnection &cn, const QString &nome)
{
    // An entity's columns, named once for both entities (the second's with "Ent2_"), for the
    // SELECT list and for their members.
    static const std::pair<const char *, QString Entidade::*> colunas[] = {
        {"Entidade", &Entidade::entidade},       {"Morada", &Entidade::morada},         {"Localidade", &Entidade::localidade},
        {"Contactos", &Entidade::contactos},     {"CartCid", &Entidade::cartCid},       {"CartCidEmi", &Entidade::cartCidEmi},
        {"CartCidNasce", &Entidade::cartCidNasce}, {"CartaCond", &Entidade::cartaCond}, {"CartaCondEmi", &Entidade::cartaCondEmi},
        {"CartaCondVal", &Entidade::cartaCondVal}};
    // Tells which of the rental's two entities bears the name; the first wins when both do.
    // COALESCE gives false, not NULL, for a missing first entity. This entry holds the first
    // placeholder of the statement, which is why the name is bound three times.
    QStringList lista{QStringLiteral("lower(COALESCE(Entidade, '')::text) = lower(?::text) AS Primeira")};
    for (const char *prefixo : {"", "Ent2_"})
        for (const auto &c : colunas) lista << QString::fromLatin1(prefixo) + QLatin1String(c.first);
    return Execucao::primeiro<Entidade>(
        cn,
        QStringLiteral("SELECT %1 FROM TabViaturasAluguer WHERE Entidade = ? OR Ent2_Entidade = ? ORDER BY NumRegisto DESC LIMIT 1")
            .arg(lista.join(QStringLiteral(", "))),
        {nome, nome, nome}, [](const Execucao::Registo &r) {
            // For a name found only in Ent2_Entidade, Primeira is false and the prefix "Ent2_"
            // makes morada come from Ent2_Morada, and so on for the other members. Reading by name
            // means a new pair in colunas is enough to add a column.
            const QString prefixo = r.value(QStringLiteral("Primeira")).toBool() ? QString() : QStringLiteral("Ent2_");
            Entidade e;
            for (const auto &[coluna, membro] : colunas) e.*membro = r.value(prefixo + QLatin1String(coluna)).toString();
            return e;
        });
}

Result<QString> obraDataInicial(DbConnection &cn, const QString &descricao)
{
    // Rentals with a blank start date are passed over, so an older one that has the date still
    // answers when the newest does not. An empty result means that no rental of that description
    // has one.
    Result<std::optional<QString>> d = Execucao::primeiroValor(
        cn,
        QStringLiteral("SELECT ObraDataInicial FROM TabViaturasAluguer WHERE ObraDescricao = ? AND trim(COALESCE(ObraDataInicial, '')) <> '' "
                       "ORDER BY NumRegisto DESC LIMIT 1"),
        {descricao});
    if (!d) return d.error();
    return d->value_or(QString());
}

Result<Listas> listas(DbConnection &cn)
{
    Listas l;
    // Entities come from two columns merged into one list, so a name used in both places is
    // offered once.
    const std::pair<QStringList *, QStringList> pedidas[] = {
        {&l.entidades, {QStringLiteral("Entidade"), QStringLiteral("Ent2_Entidade")}},
        {&l.obras, {QStringLiteral("ObraDescricao")}},
        {&l.procedimentos, {QStringLiteral("ProcedimentoDescricao")}},
        {&l.seccoes, {QStringLiteral("SeccaoRepara")}}};
    for (const auto &[lista, colunas] : pedidas) {
        Result<QStringList> v = distintos(cn, colunas);
        // The first failure ends the whole call; a partly filled Listas is not returned.
        if (!v) return v.error();
        *lista = std::move(v).value();
    }
    return l;
}

Result<Money> totalAnterior(DbConnection &cn, const QString &viatura)
{
    // The amount is read as text so that Money gets the stored digits. Should a code occur twice,
    // the lowest NumRegisto answers; an unknown vehicle gives 0.
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT TotalUnidadesAnterior::text FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"), {viatura});
    if (!v) return v.error();
    return montanteOuZero(*v);
}

DadosMovimentos::Passo passo(const Gravacao &g)
{
    // Captures a copy of the Gravacao, since the step may run after the caller's own is gone. It
    // has three outcomes: an error, a text that refuses the save, or nullopt to go on.
    return [g](DbConnection &cn) -> Result<std::optional<QString>> {
        // Must precede the count. Of two saves with the same new number, the second waits here
        // until the first's transaction ends, and then finds the number taken.
        if (Status s = Execucao::executa(cn, Bloqueio); !s) return s.error();
        // The count leaves no row out, so an edited rental would find its own number and be
        // refused; hence the check is for new ones.
        if (g.novo) {
            Result<qint64> n = contaProcesso(cn, g.numProcesso);
            if (!n) return n.error();
            if (*n > 0) return std::optional<QString>(TextoProcessoExistente);
        }
        // The previous rental: the latest return on or before this delivery (the edited row too,
        // still stored here).
        struct Anterior {
            qint64 numero;
            Money kmEntrada, offset;
        };
        // A NULL DataEntrada never satisfies the <=, so such a rental is not taken as the previous
        // one. A return on the delivery day itself does count. COALESCE turns a NULL KmEntrada
        // into 0, so the test below treats both as not filled in.
        const Result<std::optional<Anterior>> anterior = Execucao::primeiro<Anterior>(
            cn,
            QStringLiteral("SELECT NumRegisto, COALESCE(KmEntrada, 0)::text AS KmEntrada, "
                           "COALESCE(NumKilometrosAnterior, 0)::text AS NumKilometrosAnterior "
                           "FROM TabViaturasAluguer WHERE Viatura = ? AND DataEntrada <= ? "
                           "ORDER BY DataEntrada DESC, NumRegisto DESC LIMIT 1"),
            {g.viatura, g.dataSaida}, [](const Execucao::Registo &r) -> Result<Anterior> {
                Result<Money> kmEntrada = r.montante(QStringLiteral("KmEntrada"));
                if (!kmEntrada) return kmEntrada.error();
                Result<Money> offset = r.montante(QStringLiteral("NumKilometrosAnterior"));
                if (!offset) return offset.error();
                return Anterior{r.value(QStringLiteral("NumRegisto")).toLongLong(), *kmEntrada, *offset};
            });
        if (!anterior) return anterior.error();
        // The vehicle's first rental has nothing before it to complete, and the save goes on.
        if (!*anterior) return std::optional<QString>();
        // A return reading already present is kept: the update below is for one that is 0 or NULL.
        const Anterior &a = **anterior;
        // A reading of another counter says nothing of that rental's return.
        if (a.kmEntrada != Money() || a.offset != g.anterior) return std::optional<QString>();
        // The previous rental is taken to have come back with the reading at which this one
        // leaves. With 12500 now and a stored KmSaida of 12000, KmEntrada becomes 12500 and
        // NumKilometros 500; a NULL KmSaida counts as 0 and would give 12500.
        if (Status s = Execucao::executa(cn,
                                         QStringLiteral("UPDATE TabViaturasAluguer SET KmEntrada = ?::numeric, "
                                                        "NumKilometros = ?::numeric - COALESCE(KmSaida, 0) WHERE NumRegisto = ?"),
                                         {g.kmSaida.toString(), g.kmSaida.toString(), a.numero});
            !s)
            return s.error();
        return std::optional<QString>();
    };
}

} // namespace DadosAlugueres
