#pragma once
// The SQL of the vehicle computations, on the caller's company connection: no widgets, nothing
// shown, every value bound, every failure returned.
#include "core/Money.h"
#include "core/Result.h"
#include "db/TrabalhoHistorico.h"

#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class DbConnection;
namespace Execucao {
class Preparadas;
}

namespace DadosAuto {

// A bound "yyyy-mm-dd" period: a blank bound sets none, given bounds are inclusive.
struct Periodo {
    QString inicial, final_;
};

Result<QString> unidadeContagem(DbConnection &cn, const QString &viatura);
// The full-tank rate of `coluna` ("Quantidade" or "Valor") per counting unit.
Result<Money> porUnidade(DbConnection &cn, const QString &viatura, const Periodo &p, const QString &coluna);
// A sum past the amount's range names the vehicle by `nome` (its plate, where the caller has it),
// else by its code.
Result<Money> custosTotais(DbConnection &cn, const QString &viatura, const Periodo &p, const QString &nome = {});
// The same sums by vehicle and period, in one read: each movement counts in its date's year
// ("yyyy", from "yyyy-01-01" to "yyyy-12-31") or month ("yyyy-mm", from "-01" to "-31"), so a
// group's total is what custosTotais gives for that vehicle and those bounds. The vehicles are
// those of the selection (the work tables' columns, below) with NumRegisto above 0; groups in
// code and period order, a group whose amounts are all Null with 0.
enum class Agrupamento { Ano, Mes };
// One box of the vehicle selection: one of the history filter's columns and the code typed.
using Escolha = TrabalhoHistorico::Escolha;
struct CustoAgrupado {
    QString viatura, periodo;
    Money total;
};
Result<QList<CustoAgrupado>> custosAgrupados(DbConnection &cn, const QList<Escolha> &selecao, Agrupamento a,
                                             const Periodo &p);
// The first and the last four-digit year of the fleet's movements of those five kinds; nullopt
// when there is none.
Result<std::optional<std::pair<int, int>>> anosDeCustos(DbConnection &cn);
// Both in one pass over the movements: the fleet's years (anosDeCustos) and, by year within
// them, the selected vehicles' totals (custosAgrupados over those years' bounds).
struct CustosAnuais {
    std::optional<std::pair<int, int>> anos;
    QList<CustoAgrupado> grupos; // in no order
};
Result<CustosAnuais> custosAnuais(DbConnection &cn, const QList<Escolha> &selecao);
// The earliest non-empty fuel-fill date (a blank code: the fleet); "" for none.
Result<QString> primeiraData(DbConnection &cn, const QString &viatura);

// ---- Work tables
using TrabalhoHistorico::colunasSelecao;
using TrabalhoHistorico::condicoesSelecao;
Status preparaTransa(DbConnection &cn, const QString &utilizador, const QList<Escolha> &selecao, const Periodo &p);
Status insereTransa(DbConnection &cn, const QString &utilizador, const QString &viatura, const QString &data,
                    const QString &descricao, const QString &fornecedor, const Money &valor);
Status insereNaTabela(DbConnection &cn, const QString &tabela, const QStringList &campos, const QVariantList &valores);
Status preparaPrevisoes(DbConnection &cn, const QString &utilizador, const std::function<Status(DbConnection &)> &escreve);

// ---- Events: all columns of TabEventos, then Matricula and ViaturaDescricao.
Result<QList<QSqlRecord>> eventosDevidos(DbConnection &cn, const QString &data, const QString &hora);

// ---- Stock
Result<Money> existencia(DbConnection &cn, const QString &peca, const Periodo &p);
Result<Money> precoPeca(DbConnection &cn, const QString &peca);
Result<QString> localizacaoPeca(DbConnection &cn, const QString &peca);

// One journal posting; the fields keep the names of the posting's parameters.
struct MovimentoProduto {
    QString strModo = QStringLiteral("N");
    qint64 lngNumRegisto = 0;
    QString strViatura, strPData, strTipoAfecta, strNumero, strPecaCodigo, strPecaDescricao;
    Money curQuantidade, curPreco, curIvaTaxa, curIvaValor, curTotal;
    QString strObservacao, strChaveLiga, strFornecedorCompra, strPGuiaData, strGuiaNumero;
};
// The part, quantity and amounts of a stock exit as its source record gives them.
struct PecaSaida {
    QString codigo, descricao;
    Money quantidade, preco, total;
};
// A source record's new stock exit ("S+") of its part: `numero` names the record ("Abastecimento",
// "Repar./Manut."), `chaveLiga` ties the exit to it.
MovimentoProduto saidaDeStock(const QString &numero, const QString &viatura, const QString &data, const PecaSaida &peca,
                              const QString &observacao, const QString &chaveLiga);
// The unit price stored: price plus the VAT share per unit (none for a zero quantity).
Result<Money> precoUnitario(const MovimentoProduto &m);
// The posting in a Transacao of its own on `cn` (a savepoint inside the caller's); the audit
// line after the outermost commit. nullopt when the row to rewrite is gone; a posting without a
// part code is refused.
Result<std::optional<qint64>> lancaMovProduto(DbConnection &cn, MovimentoProduto &m);
// The same through a run's statements, prepared once for the run (its lock and its insert).
Result<std::optional<qint64>> lancaMovProduto(Execucao::Preparadas &p, MovimentoProduto &m);
// New postings of many source records (mode "N", no entry "E+"; the part's description as given)
// in one Transacao inside the caller's: the records' keys locked as one posting locks its own, the
// rows as lancaMovProduto writes them in one statement, and their audit lines in one after the
// outermost commit.
Status lancaMovProdutos(DbConnection &cn, const QList<MovimentoProduto> &movimentos);
Result<qint64> eliminaPorChaveLiga(DbConnection &cn, const QString &chaveLiga);
// One stock exit of a source record: "S+" of the vehicle and part under the link key. Two source
// records can share a key (a supplier and a date), so the exit taken is the first by NumRegisto
// with the same quantity and total; with none such and `semOutraFonte`, every exit of the key for
// that vehicle and part. The rows deleted.
struct SaidaProduto {
    QString viatura, peca, chaveLiga;
    Money quantidade, total;
};
Result<qint64> eliminaSaida(DbConnection &cn, const SaidaProduto &s, bool semOutraFonte);
// The first "S+" exit of the vehicle under the key with that part, quantity and unit price (a
// repair line as it was stored), deleted under the same lock; its date, nullopt when none.
Result<std::optional<QString>> eliminaSaidaDaLinha(DbConnection &cn, const QString &viatura, const QString &chaveLiga,
                                                   const QString &peca, const Money &quantidade, const Money &preco);

struct Limites {
    QString descricao;
    Money pontoEncomenda, stockMinimo, stockMaximo;
};
// nullopt: no such part.
Result<std::optional<Limites>> limitesPeca(DbConnection &cn, const QString &peca);

// ---- Fleet cards
Result<QString> equivalencia(DbConnection &cn, const QString &tabelaOrigem, const QString &chave, const QString &tipo);
Result<Money> precoFrota(DbConnection &cn, const Money &quantidade, const Money &preco, const Money &desconto,
                         const Money &iva, const QString &fornecedor);
// The same with the supplier's PrecoFrota flags already read ("" or Null: 0); a price past the
// amount range is told naming `oQue`.
Result<Money> precoFrota(const QString &flags, const Money &quantidade, const Money &preco, const Money &desconto, const Money &iva,
                         const QString &oQue = QStringLiteral("O preço de frota"));

// ---- Posting date
struct ControloData {
    QString dataServidor; // "yyyy-mm-dd"
    bool permitido = true;
};
Result<ControloData> controloData(DbConnection &cn, const QString &data);

// ---- Revisions
Result<qint32> kmInicial(DbConnection &cn, const QString &viatura);
Result<Money> kmPorDia(DbConnection &cn, const QString &viatura);
// Both figures of every vehicle at once, by code (a repeated code: its first row), as kmInicial
// and kmPorDia give them one by one.
struct FigurasViatura {
    qint32 kmInicial = 0;
    Money kmPorDia;
};
Result<QHash<QString, FigurasViatura>> figurasFrota(DbConnection &cn);
// `km` 0 (and a code): replaced by the latest reading.
Result<Resposta> verRevisao(DbConnection &cn, const QString &viatura, qint64 &km);

} // namespace DadosAuto
