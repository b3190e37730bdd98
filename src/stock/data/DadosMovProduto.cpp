/*
 * Reads, saves and deletes stock movements, and reads the setting for passing them on to the
 * supplier. grava() and elimina() each run in one transaction: they lock the row, refuse a
 * movement that carries a link key, and commit only after the write has succeeded. A return before
 * the commit rolls everything back through the guard. Results keep three cases apart: an error, a
 * row that is not there, and a value.
 */
#include "stock/data/DadosMovProduto.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"
#include "masterdata/data/DadosTabelas.h"
#include "vehicle/Auto.h"

#include <QStringList>
#include <utility>

namespace MovProduto {

namespace {
// A movement's columns, each named once for the SELECT list and for its member.
const std::pair<const char *, QString Movimento::*> TextosMovimento[] = {
    {"Data", &Movimento::data},           {"TipoAfecta", &Movimento::tipoAfecta}, {"Numero", &Movimento::numero},
    {"PecaCodigo", &Movimento::pecaCodigo}, {"PecaDescricao", &Movimento::pecaDescricao}, {"Fornecedor", &Movimento::fornecedor},
    {"Observacao", &Movimento::observacao}, {"ChaveLiga", &Movimento::chaveLiga}};
// Amounts have their own table because converting them can fail, whereas the texts are simply
// copied. A new column needs its entry here or above and its member in Movimento.
const std::pair<const char *, Money Movimento::*> MontantesMovimento[] = {{"Quantidade", &Movimento::quantidade},
                                                                 {"Preco", &Movimento::preco},
                                                                 {"IvaTaxa", &Movimento::ivaTaxa},
                                                                 {"IvaValor", &Movimento::ivaValor},
                                                                 {"Total", &Movimento::total}};

// The row's link key ("" for none), the statement ending in `tranca`; nullopt when the row is gone.
Result<std::optional<QString>> chaveLigaDe(DbConnection &cn, qint64 numRegisto, const QString &tranca)
{
    return Execucao::primeiro<QString>(
        cn, QStringLiteral("SELECT COALESCE(ChaveLiga, '') AS ChaveLiga FROM MovProduto WHERE NumRegisto = ?") + tranca, {numRegisto},
        [](const Execucao::Registo &r) { return r.value(QStringLiteral("ChaveLiga")).toString(); });
}
} // namespace

// Takes no lock, so the row may change after it was read.
Result<std::optional<Movimento>> le(DbConnection &cn, qint64 numRegisto)
{
    // Values are fetched by name, so the order of the columns does not matter.
    QStringList colunas{QStringLiteral("NumRegisto")};
    for (const auto &t : TextosMovimento) colunas << QLatin1String(t.first);
    for (const auto &m : MontantesMovimento) colunas << QLatin1String(m.first);
    return Execucao::primeiro<Movimento>(
        cn, QStringLiteral("SELECT %1 FROM MovProduto WHERE NumRegisto = ?").arg(colunas.join(QStringLiteral(", "))), {numRegisto},
        [](const Execucao::Registo &r) -> Result<Movimento> {
            Movimento m;
            m.numRegisto = r.value(QStringLiteral("NumRegisto")).toLongLong();
            r.textos(m, TextosMovimento);
            // One amount that cannot be read fails the whole movement, rather than showing it as
            // 0.
            if (Status s = r.montantes(m, MontantesMovimento); !s) return s.error();
            return m;
        });
}

// Gives the new or altered row's number after the commit, 0 with the movement's Numero when a link
// key forbids the change, or an empty Gravacao when the writer reports no row.
Result<Gravacao> grava(DbConnection &cn, DadosAuto::MovimentoProduto &mov)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    // Only this mode names an existing row in lngNumRegisto that could be linked. The lock lasts
    // until the transaction ends, so no link key can appear between this check and the write.
    if (mov.strModo == u"A") {
        const Result<std::optional<std::pair<QString, QString>>> r = Execucao::primeiro<std::pair<QString, QString>>(
            cn,
            QStringLiteral("SELECT COALESCE(ChaveLiga, '') AS ChaveLiga, COALESCE(Numero, '') AS Numero FROM MovProduto "
                           "WHERE NumRegisto = ? FOR UPDATE"),
            {mov.lngNumRegisto}, [](const Execucao::Registo &x) {
                return std::pair{x.value(QStringLiteral("ChaveLiga")).toString(), x.value(QStringLiteral("Numero")).toString()};
            });
        if (!r) return r.error();
        // A row gone is the writer's to tell.
        if (r->has_value() && !(*r)->first.trimmed().isEmpty()) return Gravacao{0, (*r)->second};
    }
    // The writer gets the same connection, so its statements belong to this transaction.
    Result<qint64> n = Auto.LancaMovProduto_lng(mov, cn);
    if (!n) return n.error();
    if (*n <= 0) return Gravacao{}; // the guard rolls back
    if (Status s = t.commit(); !s) return s.error();
    return Gravacao{*n, std::nullopt};
}

Result<Resposta> integraFornecedor(DbConnection &cn)
{
    const Result<std::optional<QString>> v =
        Execucao::primeiroValor(cn, QStringLiteral("SELECT IntegraMovProdutoWTelvoria::text FROM ParamGeral ORDER BY NumRegisto LIMIT 1"));
    if (!v) return v.error();
    // The column is cast to text in the query and compared with "1"; another value, a null or an
    // empty ParamGeral counts as no.
    return resposta(v->has_value() && (*v)->trimmed() == u"1");
}

// The answer holds only for the moment of reading, as no lock is taken; elimina() therefore checks
// again under its own.
Result<std::optional<QString>> chaveLiga(DbConnection &cn, qint64 numRegisto)
{
    return chaveLigaDe(cn, numRegisto, QString());
}

Result<Eliminacao> elimina(DbConnection &cn, qint64 numRegisto, const QString &registo)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    // The lock keeps the link key as it was read until the delete is committed.
    const Result<std::optional<QString>> chave = chaveLigaDe(cn, numRegisto, QStringLiteral(" FOR UPDATE"));
    if (!chave) return chave.error();
    if (!chave->has_value()) {
        if (Status s = t.commit(); !s) return s.error();
        return Eliminacao::JaNaoExistia;
    }
    // A key of blanks only counts as none. For a linked row the function leaves without a commit,
    // which also releases the lock.
    if (!(*chave)->trimmed().isEmpty()) return Eliminacao::Ligado;
    const Result<Tabelas::Eliminacao> e =
        Tabelas::EliminaRegisto(cn, QStringLiteral("MovProduto"), numRegisto, LegendaJanela, QStringLiteral("MV"), registo);
    if (!e) return e.error();
    if (Status s = t.commit(); !s) return s.error();
    // The row was found and locked above, but the answer still follows what the delete itself
    // reports.
    return *e == Tabelas::Eliminacao::Eliminado ? Eliminacao::Eliminado : Eliminacao::JaNaoExistia;
}

} // namespace MovProduto
