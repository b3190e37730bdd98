/*
 * Holds the steps the vehicle's movement sections share: reading amounts, building description
 * subqueries, and loading, replacing or deleting a row. A table name given to the row functions is
 * first looked up in the catalogue, and the SQL then uses the name found there. A replacing save
 * locks the vehicle, runs the section's own step, deletes the old row, inserts the new one, hands
 * over the audit and commits, in that order. An early return leaves the Transacao uncommitted, and
 * nothing is written.
 */
#include "movements/data/DadosMovimentos.h"

#include "core/NumerosErro.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Transacao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"

#include <QSqlQuery>

namespace DadosMovimentos {

Result<Resposta> bloqueiaViatura(DbConnection &cn, const QString &viatura)
{
    // There is no LIMIT, so if several rows share the code the query locks them all, in NumRegisto
    // order.
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT NumRegisto FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto FOR UPDATE"), {viatura});
    if (!v) return v.error();
    return v->has_value() ? Resposta::Sim : Resposta::Nao;
}

Result<Money> montante(const QVariant &v) { return Execucao::montante(v); }

Result<std::optional<Money>> montanteOuNulo(const QVariant &v)
{
    // Null is tested first because montante would read it as 0, and the caller could no longer
    // tell a missing amount from a zero one.
    if (v.isNull()) return std::optional<Money>();
    const Result<Money> m = montante(v);
    if (!m) return m.error();
    return std::optional<Money>(*m);
}

Result<Money> montanteDoTexto(const QString &t) { return Execucao::montante(QVariant(t)); }

// Both names are placed in the SQL as text, since identifiers cannot be bound, so they must be
// fixed names from the program. With TabCondutores and Condutor the subquery looks for d.Codigo =
// t.Condutor. Unlike a join, it cannot repeat a movement when two master rows share a code.
QString descricaoDe(const QString &tabela, const QString &coluna)
{
    // One description per code, as the one-value lookup reads it.
    return QStringLiteral("COALESCE((SELECT d.Descricao FROM %1 d WHERE d.Codigo = t.%2 ORDER BY d.NumRegisto LIMIT 1), '')")
        .arg(tabela, coluna);
}

Result<QList<LinhaTrabalho>> trabalhos(DbConnection &cn, const QString &viatura)
{
    // Pairs an output name with its subquery; the row function below reads the value back under
    // that same name.
    auto descricao = [](const char *nome, const char *tabela, const char *coluna) {
        return Execucao::ColunaLista(QLatin1String(nome), descricaoDe(QLatin1String(tabela), QLatin1String(coluna)));
    };
    return Execucao::lista<LinhaTrabalho>(
        cn, QStringLiteral("TabViaturasTrabalho"),
        {QStringLiteral("NumRegisto"), QStringLiteral("Data"), QStringLiteral("DataFinal"), QStringLiteral("HoraIda"),
         QStringLiteral("HoraVolta"), descricao("DescricaoCondutor", "TabCondutores", "Condutor"),
         descricao("DescricaoTipoServico", "TabTiposServicos", "TipoServico"),
         descricao("DescricaoItinerario", "TabItinerarios", "Itinerario"), QStringLiteral("KmSaida"), QStringLiteral("KmEntrada"),
         QStringLiteral("NumKilometros"), QStringLiteral("Estado")},
        QStringLiteral(" t WHERE t.Viatura = ? ORDER BY t.Data, t.HoraIda, t.NumRegisto"), {viatura}, [](const Linha &t) {
            LinhaTrabalho l;
            l.numRegisto = t.valor(QStringLiteral("NumRegisto")).toLongLong();
            l.data = t.texto(QStringLiteral("Data"));
            l.dataFinal = t.texto(QStringLiteral("DataFinal"));
            l.horaIda = t.texto(QStringLiteral("HoraIda"));
            l.horaVolta = t.texto(QStringLiteral("HoraVolta"));
            l.condutor = t.texto(QStringLiteral("DescricaoCondutor"));
            l.tipoServico = t.texto(QStringLiteral("DescricaoTipoServico"));
            l.itinerario = t.texto(QStringLiteral("DescricaoItinerario"));
            // A Null reading is 0, as the editor shows it.
            l.kmSaida = t.montante(QStringLiteral("KmSaida")).value_or(Money());
            l.kmEntrada = t.montante(QStringLiteral("KmEntrada")).value_or(Money());
            l.numKilometros = t.montante(QStringLiteral("NumKilometros")).value_or(Money());
            l.estado = t.texto(QStringLiteral("Estado"));
            return l;
        });
}

Result<Resultado> eliminaTrabalho(DbConnection &cn, qint64 numRegisto, const Auditoria &auditoria)
{
    return eliminaLinha(cn, QStringLiteral("TabViaturasTrabalho"), numRegisto, auditoria);
}

namespace {

// The catalogued table of a movement section: its name is the program's own, checked there.
Result<const Catalogo::Tabela *> tabelaDe(const QString &tabela) { return Catalogo::empresa().procura(tabela); }

} // namespace

Result<std::optional<Linha>> le(DbConnection &cn, const QString &tabela, qint64 numRegisto)
{
    Result<const Catalogo::Tabela *> t = tabelaDe(tabela);
    if (!t) return t.error();
    return Linhas::carrega(cn, **t, Linhas::Chave::numero(numRegisto));
}

// The blank test is part of the UPDATE, not a reading made before it, so a value another user
// stores in between is not overwritten. The Status does not tell which Identifica the row ended up
// with.
Status poeIdentifica(DbConnection &cn, const QString &tabela, qint64 numRegisto, const QString &identifica)
{
    Result<const Catalogo::Tabela *> t = tabelaDe(tabela);
    if (!t) return t.error();
    return Execucao::executa(
        cn, QStringLiteral("UPDATE %1 SET Identifica = ? WHERE NumRegisto = ? AND trim(COALESCE(Identifica, '')) = ''").arg((*t)->nome),
        {identifica, numRegisto});
}

Result<Resultado> substitui(DbConnection &cn, const QString &tabela, qint64 numRegisto, const Linha &linha,
                            const Auditoria &auditoria)
{
    // An empty Passo tests false, so the full version skips the section's step.
    return substitui(cn, tabela, numRegisto, linha, auditoria, Passo());
}

Result<Resultado> substitui(DbConnection &cn, const QString &tabela, qint64 numRegisto, const Linha &linha,
                            const Auditoria &auditoria, const Passo &antes)
{
    Result<const Catalogo::Tabela *> t = tabelaDe(tabela);
    if (!t) return t.error();
    // The DELETE below also filters by this Viatura, so it must be the vehicle the stored row
    // belongs to; with another one nothing matches and the save ends as Eliminado.
    const QString viatura = linha.texto(QStringLiteral("Viatura")), identifica = linha.texto(QStringLiteral("Identifica"));
    Transacao tr(cn);
    if (!tr) return tr.status().error();
    // Two saves of one movement take turns here; the later then finds the earlier's row.
    Result<Resposta> existe = bloqueiaViatura(cn, viatura);
    if (!existe) return existe.error();
    if (*existe == Resposta::Nao) return Resultado{Desfecho::Eliminado, 0, {}};
    if (antes) {
        // The outer Result carries a database failure, the inner optional a refusal. Presence
        // alone is tested, so even an empty text refuses.
        Result<std::optional<QString>> recusa = antes(cn);
        if (!recusa) return recusa.error();
        if (*recusa) return Resultado{Desfecho::Recusado, 0, **recusa};
    }
    // Zero marks a new movement, with nothing to delete. Otherwise, suppose two users open row 40
    // with Identifica A7: the first save replaces it with row 41, and the second, still holding
    // 40, finds 41 through A7 and replaces it with 42. The trim test keeps a blank Identifica from
    // matching the vehicle's other blank rows.
    if (numRegisto != 0) {
        QSqlQuery d = cn.query();
        if (Status s = execBound(d,
                                 QStringLiteral("DELETE FROM %1 WHERE Viatura = ? AND (NumRegisto = ? OR "
                                                "(Identifica::text = ? AND trim(Identifica) <> ''))")
                                     .arg((*t)->nome),
                                 {viatura, numRegisto, identifica});
            !s)
            return s.error();
        // Stopping here keeps a movement that someone else deleted from being created again by the
        // insert.
        if (d.numRowsAffected() == 0) return Resultado{Desfecho::Eliminado, 0, {}};
    }
    Result<std::optional<qint64>> n = Linhas::insere(cn, **t, linha);
    if (!n) return n.error();
    // Handed over before the commit, while tr is still open, and reached only once the insert has
    // succeeded, so a refused save leaves no audit line.
    if (auditoria) auditoria(tr);
    if (Status s = tr.commit(); !s) return s.error();
    return Resultado{Desfecho::Feito, n->value_or(0), {}};
}

// Takes no vehicle lock: the single DELETE settles which of two simultaneous deletes removes the
// row, and the other counts 0 rows and ends as Eliminado.
Result<Resultado> eliminaLinha(DbConnection &cn, const QString &tabela, qint64 numRegisto, const Auditoria &auditoria)
{
    Result<const Catalogo::Tabela *> t = tabelaDe(tabela);
    if (!t) return t.error();
    Transacao tr(cn);
    if (!tr) return tr.status().error();
    QSqlQuery q = cn.query();
    if (Status s = execBound(q, QStringLiteral("DELETE FROM %1 WHERE NumRegisto = ?").arg((*t)->nome), {numRegisto}); !s)
        return s.error();
    if (q.numRowsAffected() == 0) return Resultado{Desfecho::Eliminado, numRegisto, {}};
    if (auditoria) auditoria(tr);
    if (Status s = tr.commit(); !s) return s.error();
    return Resultado{Desfecho::Feito, numRegisto, {}};
}

} // namespace DadosMovimentos
