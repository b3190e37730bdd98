#include "company/DadosUtilitarios.h"

#include "db/Execucao.h"
#include "db/Transacao.h"
#include "vehicle/Auto.h"
#include "vehicle/DadosAuto.h"

#include <QSqlQuery>

namespace Utilitarios {

namespace {

const QString Numero = QStringLiteral("Abastecimento");
const QString TipoSaida = QStringLiteral("S+");

Money montante(const QVariant &v)
{
    if (v.isNull()) return Money();
    return Money::parse(v.toString().trimmed()).value_or(Money());
}

} // namespace

Result<QList<Abastecimento>> abastecimentos(DbConnection &cn)
{
    Result<QSqlQuery> q = Execucao::consulta(
        cn, QStringLiteral("SELECT NumRegisto, Viatura, Combustivel, Fornecedor, Data, Quantidade, Preco, Valor "
                           "FROM TabViaturasAbastecimentos ORDER BY coalesce(Data, ''), NumRegisto"));
    if (!q) return q.error();
    QList<Abastecimento> lista;
    for (QSqlQuery &l = q.value(); l.next();) {
        Abastecimento a;
        a.numRegisto = l.value(0).toLongLong();
        a.viatura = l.value(1).toString();
        a.combustivel = l.value(2).toString();
        a.fornecedor = l.value(3).toString();
        a.data = l.value(4).toString();
        a.quantidade = montante(l.value(5));
        a.preco = montante(l.value(6));
        a.valor = montante(l.value(7));
        lista << a;
    }
    return lista;
}

Result<Saida> lancaSaidaEmFalta(DbConnection &cn, const Abastecimento &a)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    const Result<std::optional<QString>> peca =
        Execucao::primeiroValor(cn, QStringLiteral("SELECT Peca FROM TabCombustiveis WHERE Codigo = ? LIMIT 1"), {a.combustivel});
    if (!peca) return peca.error();
    const QString codigoPeca = peca->value_or(QString()).trimmed();
    if (codigoPeca.isEmpty()) return Saida::SemPeca;
    const QString chaveLiga = a.fornecedor + a.data;
    const Result<QString> saidas = Execucao::valorUnico(
        cn, QStringLiteral("SELECT count(*) FROM MovProduto WHERE Viatura = ? AND Numero = ? AND PecaCodigo = ? "
                           "AND TipoAfecta = ? AND ChaveLiga = ?"),
        {a.viatura, Numero, codigoPeca, TipoSaida, chaveLiga});
    if (!saidas) return saidas.error();
    // The fills of the vehicle and part under the key up to this one, in the repair's order: the
    // second of two fills sharing a key is missing its exit while the key holds only one.
    const Result<QString> fills = Execucao::valorUnico(
        cn, QStringLiteral("SELECT count(*) FROM TabViaturasAbastecimentos f JOIN TabCombustiveis c ON c.Codigo = f.Combustivel "
                           "WHERE f.Viatura = ? AND coalesce(f.Fornecedor, '') || coalesce(f.Data, '') = ? AND btrim(c.Peca) = ? "
                           "AND (coalesce(f.Data, '') < ? OR (coalesce(f.Data, '') = ? AND f.NumRegisto <= ?))"),
        {a.viatura, chaveLiga, codigoPeca, a.data, a.data, a.numRegisto});
    if (!fills) return fills.error();
    if (saidas->toLongLong() >= fills->toLongLong()) return Saida::Existente;
    DadosAuto::MovimentoProduto m;
    m.strViatura = a.viatura;
    m.strPData = a.data;
    m.strTipoAfecta = TipoSaida;
    m.strNumero = Numero;
    m.strPecaCodigo = codigoPeca;
    m.curQuantidade = a.quantidade;
    m.curPreco = a.preco;
    m.curTotal = a.valor;
    m.strObservacao = QStringLiteral("Abastecimento da Viatura ") + a.viatura + QString::fromLatin1(MarcaSaidaReparada);
    m.strChaveLiga = chaveLiga;
    m.strFornecedorCompra = a.fornecedor;
    // Inside this transaction: a savepoint of it, its audit line after this commit.
    if (Result<qint64> n = Auto.LancaMovProduto_lng(m, cn); !n) return n.error();
    if (Status s = t.commit(); !s) return s.error();
    return Saida::Lancada;
}

Result<qint64> reordena(DbConnection &cn, Ordem o)
{
    const bool condutores = o == Ordem::Condutores;
    const QString tabela = condutores ? QStringLiteral("TabViaturasCondutores") : QStringLiteral("TabViaturasResponsaveis");
    const QString coluna = condutores ? QStringLiteral("CondutorOrdem") : QStringLiteral("ResponsavelOrdem");
    // Five digits, never cut: a sixth digit stays rather than repeat an order.
    const QString sql = QStringLiteral(
        "UPDATE %1 AS t SET %2 = lpad(n.ordem::text, greatest(5, length(n.ordem::text)), '0') "
        "FROM (SELECT NumRegisto, row_number() OVER (PARTITION BY Viatura ORDER BY %2::text COLLATE \"C\" NULLS FIRST, "
        "NumRegisto) AS ordem FROM %1) AS n WHERE t.NumRegisto = n.NumRegisto").arg(tabela, coluna);
    Transacao t(cn);
    if (!t) return t.status().error();
    Result<QSqlQuery> q = Execucao::consulta(cn, sql);
    if (!q) return q.error();
    const qint64 linhas = q->numRowsAffected();
    if (Status s = t.commit(); !s) return s.error();
    return linhas;
}

} // namespace Utilitarios
