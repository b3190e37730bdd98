#pragma once
// The vehicle computations: one program-wide object, Auto, without state. Each member reads the
// open company's database (or writes the per-user work tables or the stock journal) and
// returns. A member given an open connection works on it; given none, a member that only reads
// opens one of its own for the whole call (the members that write take the caller's), and a connection that cannot be opened shows the opener's alert and the
// two-line error box (MainMod::MostraErroConexao). Every member also returns its failure as a
// value: a failed read is never a 0. The SQL lives in vehicle/DadosAuto.h.
#include "core/Money.h"
#include "core/Result.h"
#include "vehicle/DadosAuto.h"

#include <QString>
#include <functional>

class DbConnection;
namespace Execucao {
class Preparadas;
}

class CAuto {
public:
    // ---- Counting unit, consumption, costs and movement dates
    // TabViaturas.UnidadeContagem exactly as stored; "" for no vehicle or Null.
    Result<QString> UnidadeContagem_str(const QString &strViaturaCodigo, DbConnection *cn = nullptr);
    // Fuel (or money) per counting unit by the full-tank method; 0 when it cannot be computed.
    Result<Money> ConsumoPorKm(const QString &strViatura, const QString &strPDataInicial, const QString &strPDataFinal,
                               DbConnection *cn = nullptr);
    Result<Money> CustoPorKm(const QString &strViatura, const QString &strPDataInicial, const QString &strPDataFinal,
                             DbConnection *cn = nullptr);
    // Fuel fills, accidents, inspections, repairs and insurances of the period.
    Result<Money> Custos_Totais_cur(const QString &strViaturaCodigo, const QString &strPDataInicial,
                                    const QString &strPDataFinal, DbConnection *cn = nullptr);
    // Those totals of every selected vehicle by year or month, in one read (DadosAuto::custosAgrupados).
    Result<QList<DadosAuto::CustoAgrupado>> Custos_Agrupados(const QList<DadosAuto::Escolha> &selecao,
                                                              DadosAuto::Agrupamento agrupamento,
                                                              const QString &strPDataInicial, const QString &strPDataFinal,
                                                              DbConnection *cn = nullptr);
    // The fleet's first and last year with a movement of those kinds; nullopt for none.
    Result<std::optional<std::pair<int, int>>> Anos_Custos(DbConnection *cn = nullptr);
    // A blank code: the whole fleet.
    Result<QString> Primeira_PData_Movimento_str(const QString &strViaturaCodigo, DbConnection *cn = nullptr);
    Result<QString> Ultima_PData_Movimento_str(const QString &strViaturaCodigo, DbConnection *cn = nullptr);
    // The highest reading up to the date (blank: all), from fuel fills alone or all four sources.
    Result<Money> Ultimo_Registo_KM_cur(const QString &strViaturaCodigo, const QString &strPData = {},
                                        bool blnApenasAbastecimento = false, DbConnection *cn = nullptr);

    // ---- Report work tables (rows of MainMod::Utilizador)
    // Replaces the user's TransaViaturas rows with the movements of the selected vehicles, in
    // one transaction: readers see the old set or the new one whole.
    Status PreparaTransa(const QList<DadosAuto::Escolha> &selecao, const QString &strPDataInicial,
                         const QString &strPDataFinal, DbConnection *cn = nullptr);
    Status Insert_Transa_TUDO(DbConnection &Conn, const QString &strViatura, const QString &strPData,
                              const QString &strDescricao, const QString &strFornecedor, const Money &curValor);
    Status Insert_Transa_Previsao(DbConnection &Conn, const QString &strTabela, const QString &strViatura,
                                  const QString &strAssunto, const QString &strDescricao, const QString &strPData,
                                  const QString &strHora, const QString &strTipo);
    Status Insert_na_Tabela(DbConnection &Conn, const QString &strTabela, const QStringList &strCampo,
                            const QVariantList &strValue);
    // The forecast window's preparation: the user's TransaPrevisoes rows deleted, then
    // `escreve` writes the new ones, all in one transaction behind the same lock.
    Status PreparaTransaPrevisoes(DbConnection &Conn, const std::function<Status(DbConnection &)> &escreve);

    // ---- Event alerts
    // The alert window: shown with the reference date and hour; it reads its rows with
    // EventosDevidos. A failure it returns is shown with the error box.
    using JanelaEventos = std::function<Status(const QString &strPDataREF, const QString &strHoraREF)>;
    static JanelaEventos defineJanelaEventos(JanelaEventos janela); // returns the one it replaces
    // Opens the alert window when an event is due; nothing at all otherwise. Failures: the
    // error box, and returned.
    Status ActivaEventos(const QString &strUtilizador, const QString &strPDataREF, const QString &strHoraREF);
    // The same on the caller's company connection (the main window's timer opens it without the
    // opener's alert, so that a lost server is not asked about every minute); it shows nothing,
    // the caller tells a failure once.
    Status ActivaEventos(const QString &strUtilizador, const QString &strPDataREF, const QString &strHoraREF,
                         DbConnection &cn);
    // The due events, the alert window's rows.
    Result<QList<QSqlRecord>> EventosDevidos(const QString &strPDataREF, const QString &strHoraREF,
                                             DbConnection *cn = nullptr);

    // ---- Stock
    Result<Money> Existencia_cur(const QString &strPeca_Codigo, const QString &strPDataInicial,
                                 const QString &strPDataFinal, DbConnection *cn = nullptr);
    Result<Money> Preco_Peca_cur(const QString &strPeca_Codigo, DbConnection *cn = nullptr);
    Result<QString> Localizacao_Peca_str(const QString &strPeca, DbConnection *cn = nullptr);
    // Writes one journal row ("N" new, "A" rewrite of lngNumRegisto under a row lock), the
    // part's price on purchases, and the audit line after the commit. Always on the caller's
    // connection, never one of its own, so that a stock movement commits with the save it belongs
    // to: inside the caller's Transacao it is a savepoint of it and the audit line waits for the
    // caller's commit; without one, a transaction of its own on that connection. The row's
    // NumRegisto, 0 when the row to rewrite is gone ("Esse Registo foi Eliminado por Outro
    // Utilizador !").
    Result<qint64> LancaMovProduto_lng(DadosAuto::MovimentoProduto &mov, DbConnection &Conneecctt);
    // The same through a run's statements on its connection, prepared once for the run.
    Result<qint64> LancaMovProduto_lng(DadosAuto::MovimentoProduto &mov, Execucao::Preparadas &preparadas);
    // Deletes the postings of a source record by its link key, under the lock its postings take;
    // inside the caller's Transacao the lock holds until its commit. The rows deleted.
    Result<qint64> EliminaMovProduto_ChaveLiga(DbConnection &Conneecctt, const QString &strChaveLiga);
    // One exit of a source record that shares its key with others (DadosAuto::eliminaSaida), on
    // the caller's connection and under the same lock. The rows deleted.
    Result<qint64> EliminaSaidaMovProduto_lng(DbConnection &Conneecctt, const DadosAuto::SaidaProduto &saida,
                                              bool blnSemOutraFonte);
    // The stock gauge: description, stock, order point, maximum stock.
    using MedidorStock = std::function<void(const QString &descricao, Money stock, Money ponto, Money maximo)>;
    static MedidorStock defineMedidorStock(MedidorStock medidor); // returns the one it replaces
    Status Ponto_Encomenda(const QString &strPeca);
    Status Stock_Minimo(const QString &strPeca);

    // ---- Fleet-card files
    Result<QString> VerEquivalencia(const QString &strTabelaOrigem, const QString &strChave,
                                    const QString &strTipoFornecedor, DbConnection *cn = nullptr);
    Result<Money> Preco_FROTA(const Money &curQuantidade, const Money &curPreco, const Money &curDesconto,
                              const Money &curIVA, const QString &strCodigoFornecedor, DbConnection *cn = nullptr);

    // ---- Posting date: false (after telling why) for a date after the server's when the
    // company forbids it; a company that cannot be reached does not block (true).
    Result<Resposta> ControloData_bln(const QString &strPData, DbConnection *cn = nullptr);

    // ---- Revisions
    Result<qint32> Km_Inicial_Aquisicao_lng(const QString &strViaturaCodigo, DbConnection *cn = nullptr);
    Result<Money> Numero_Km_Por_Dia_cur(const QString &strViaturaCodigo, DbConnection *cn = nullptr);
    // `lngNumKilometros` 0: the vehicle's latest reading, written back.
    Result<Resposta> VerRevisao_bln(const QString &strViatura, qint64 &lngNumKilometros, DbConnection *cn = nullptr);
    Result<QString> PDataPrevistaREVISAO(qint64 lngNumRegistoTabViaturasReparacoesLinhas, DbConnection *cn = nullptr);
    // Recomputes every stored forecast on `connActiva`, with the progress window when asked.
    Status ActualizarDataPrevistaProximaRevisao(bool ShowProgress, DbConnection &connActiva);

    // The progress window of a long recomputation (this library has no windows): installed by
    // the program; with none installed the work runs without showing progress.
    class Progresso {
    public:
        virtual ~Progresso() = default;
        virtual void inicia(qint64 total) = 0;
        virtual void passo(qint64 feito) = 0;
        virtual void termina() = 0;
    };
    static Progresso *defineProgresso(Progresso *p); // not owned; returns the one it replaces
};

// The one object, as Tavik is: Auto.Existencia_cur(...).
extern CAuto Auto;
