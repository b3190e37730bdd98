#include "company/data/DadosUtilitarios.h"

#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"
#include "vehicle/Auto.h"
#include "vehicle/DadosAuto.h"

#include <QSqlQuery>

#include <algorithm>

namespace Utilitarios {

namespace {

const QString Numero = QStringLiteral("Abastecimento");
const QString TipoSaida = QStringLiteral("S+");

struct Par {
    qint64 numRegisto;
    Money quantidade, total;
};

// Whether fill `numRegisto` of `fills` (in the repair's order) is left without an exit: each exit
// goes first to a fill of the same quantity and total, in order; the exits left over (changed by
// hand since) to the fills left over, in order.
bool semSaida(const QList<Par> &fills, QList<Par> saidas, qint64 numRegisto)
{
    QList<qint64> semPar;
    for (const Par &f : fills) {
        const auto igual = std::find_if(saidas.begin(), saidas.end(),
                                        [&](const Par &s) { return s.quantidade == f.quantidade && s.total == f.total; });
        if (igual != saidas.end()) saidas.erase(igual);
        else semPar << f.numRegisto;
    }
    const qsizetype i = semPar.indexOf(numRegisto);
    return i >= saidas.size();
}

} // namespace

Result<QList<Abastecimento>> abastecimentos(DbConnection &cn)
{
    return Execucao::lista<Abastecimento>(
        cn,
        SqlStatement{QStringLiteral("SELECT NumRegisto, Viatura, Combustivel, Fornecedor, Data, Quantidade, Preco, Valor "
                                    "FROM TabViaturasAbastecimentos ORDER BY coalesce(Data, ''), NumRegisto"),
                     {}},
        {}, [](const Linha &l) -> Result<Abastecimento> {
            Abastecimento a;
            a.numRegisto = l.valor(QStringLiteral("NumRegisto")).toLongLong();
            a.viatura = l.texto(QStringLiteral("Viatura"));
            a.combustivel = l.texto(QStringLiteral("Combustivel"));
            a.fornecedor = l.texto(QStringLiteral("Fornecedor"));
            a.data = l.texto(QStringLiteral("Data"));
            // An amount the program cannot hold stops the run: an exit of 0 would be posted for it.
            for (auto [coluna, membro] : {std::pair{"Quantidade", &Abastecimento::quantidade}, std::pair{"Preco", &Abastecimento::preco},
                                          std::pair{"Valor", &Abastecimento::valor}}) {
                const Result<Money> m = Execucao::montante(l.valor(QLatin1String(coluna)));
                if (!m) return m.error();
                a.*membro = *m;
            }
            return a;
        });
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
    // The fills of the vehicle and part under the key and their exits, each exit taken by a fill
    // of its quantity and total first, as the fill editor's re-save takes it.
    const auto par = [](const Linha &l) -> Result<Par> {
        const Result<Money> quantidade = Execucao::montante(l.valor(QStringLiteral("Quantidade")));
        if (!quantidade) return quantidade.error();
        const Result<Money> total = Execucao::montante(l.valor(QStringLiteral("Total")));
        if (!total) return total.error();
        return Par{l.valor(QStringLiteral("NumRegisto")).toLongLong(), *quantidade, *total};
    };
    const Result<QList<Par>> fills = Execucao::lista<Par>(
        cn,
        SqlStatement{QStringLiteral("SELECT f.NumRegisto, f.Quantidade::text AS Quantidade, f.Valor::text AS Total FROM TabViaturasAbastecimentos f "
                                    "JOIN TabCombustiveis c ON c.Codigo = f.Combustivel "
                                    "WHERE f.Viatura = ? AND coalesce(f.Fornecedor, '') || coalesce(f.Data, '') = ? AND btrim(c.Peca) = ? "
                                    "ORDER BY coalesce(f.Data, ''), f.NumRegisto"),
                     {a.viatura, chaveLiga, codigoPeca}},
        {}, par);
    if (!fills) return fills.error();
    // An exit has no record number of its own here: 0.
    const Result<QList<Par>> saidas = Execucao::lista<Par>(
        cn,
        SqlStatement{QStringLiteral("SELECT 0 AS NumRegisto, Quantidade::text AS Quantidade, Total::text AS Total FROM MovProduto "
                                    "WHERE Viatura = ? AND Numero = ? AND PecaCodigo = ? AND TipoAfecta = ? AND ChaveLiga = ?"),
                     {a.viatura, Numero, codigoPeca, TipoSaida, chaveLiga}},
        {}, par);
    if (!saidas) return saidas.error();
    if (!semSaida(*fills, *saidas, a.numRegisto)) return Saida::Existente;
    // No part description: this utility has always posted its exits without one.
    DadosAuto::MovimentoProduto m = DadosAuto::saidaDeStock(
        Numero, a.viatura, a.data, {codigoPeca, QString(), a.quantidade, a.preco, a.valor},
        QStringLiteral("Abastecimento da Viatura ") + a.viatura + QString::fromLatin1(MarcaSaidaReparada), chaveLiga);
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
