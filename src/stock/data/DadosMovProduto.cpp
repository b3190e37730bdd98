#include "stock/data/DadosMovProduto.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Transacao.h"
#include "masterdata/data/DadosTabelas.h"
#include "vehicle/Auto.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace MovProduto {

namespace {
Money montante(const QSqlQuery &q, const char *campo) { return Money::fromSql(q.value(QString::fromLatin1(campo))).value_or(Money()); }
QString texto(const QSqlQuery &q, const char *campo) { return q.value(QString::fromLatin1(campo)).toString(); }
} // namespace

Result<std::optional<Movimento>> le(DbConnection &cn, qint64 numRegisto)
{
    Result<QSqlQuery> r = Execucao::consulta(
        cn, QStringLiteral("SELECT NumRegisto, Data, TipoAfecta, Numero, PecaCodigo, PecaDescricao, Fornecedor, Observacao, ChaveLiga, "
                           "Quantidade, Preco, IvaTaxa, IvaValor, Total FROM MovProduto WHERE NumRegisto = ?"),
        {numRegisto});
    if (!r) return r.error();
    QSqlQuery q = std::move(r).value();
    if (!q.next()) return std::optional<Movimento>();
    Movimento m;
    m.numRegisto = q.value(0).toLongLong();
    m.data = texto(q, "Data");
    m.tipoAfecta = texto(q, "TipoAfecta");
    m.numero = texto(q, "Numero");
    m.pecaCodigo = texto(q, "PecaCodigo");
    m.pecaDescricao = texto(q, "PecaDescricao");
    m.fornecedor = texto(q, "Fornecedor");
    m.observacao = texto(q, "Observacao");
    m.chaveLiga = texto(q, "ChaveLiga");
    m.quantidade = montante(q, "Quantidade");
    m.preco = montante(q, "Preco");
    m.ivaTaxa = montante(q, "IvaTaxa");
    m.ivaValor = montante(q, "IvaValor");
    m.total = montante(q, "Total");
    return std::optional<Movimento>(m);
}

Result<Gravacao> grava(DbConnection &cn, DadosAuto::MovimentoProduto &mov)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    if (mov.strModo == u"A") {
        Result<QSqlQuery> r = Execucao::consulta(
            cn, QStringLiteral("SELECT COALESCE(ChaveLiga, ''), COALESCE(Numero, '') FROM MovProduto WHERE NumRegisto = ? FOR UPDATE"),
            {mov.lngNumRegisto});
        if (!r) return r.error();
        QSqlQuery q = std::move(r).value();
        // A row gone is the writer's to tell.
        if (q.next() && !q.value(0).toString().trimmed().isEmpty()) return Gravacao{0, q.value(1).toString()};
    }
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
    return resposta(v->has_value() && (*v)->trimmed() == u"1");
}

Result<std::optional<QString>> chaveLiga(DbConnection &cn, qint64 numRegisto)
{
    Result<QSqlQuery> r = Execucao::consulta(cn, QStringLiteral("SELECT COALESCE(ChaveLiga, '') FROM MovProduto WHERE NumRegisto = ?"),
                                             {numRegisto});
    if (!r) return r.error();
    QSqlQuery q = std::move(r).value();
    if (!q.next()) return std::optional<QString>();
    return std::optional<QString>(q.value(0).toString());
}

Result<Eliminacao> elimina(DbConnection &cn, qint64 numRegisto, const QString &registo)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    Result<QSqlQuery> r = Execucao::consulta(
        cn, QStringLiteral("SELECT COALESCE(ChaveLiga, '') FROM MovProduto WHERE NumRegisto = ? FOR UPDATE"), {numRegisto});
    if (!r) return r.error();
    QSqlQuery q = std::move(r).value();
    if (!q.next()) {
        if (Status s = t.commit(); !s) return s.error();
        return Eliminacao::JaNaoExistia;
    }
    if (!q.value(0).toString().trimmed().isEmpty()) return Eliminacao::Ligado;
    const Result<Tabelas::Eliminacao> e =
        Tabelas::EliminaRegisto(cn, QStringLiteral("MovProduto"), numRegisto, LegendaJanela, QStringLiteral("MV"), registo);
    if (!e) return e.error();
    if (Status s = t.commit(); !s) return s.error();
    return *e == Tabelas::Eliminacao::Eliminado ? Eliminacao::Eliminado : Eliminacao::JaNaoExistia;
}

} // namespace MovProduto
