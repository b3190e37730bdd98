/*
 * Puts the vehicle, stock, fleet-card and revision computations behind one object and delegates
 * the database work to the functions of DadosAuto and Revisoes. Calls that may come without a
 * connection go through naLigacao, which lends the caller's connection or opens one for that call;
 * ControloData_bln and the first ActivaEventos open theirs by hand because they treat failure
 * differently. Results and errors travel back as values, while the messages to the user are shown
 * here. The alert window, stock gauge and progress window are hooks the program has to install
 * beforehand; they are the state shared between calls.
 */
#include "vehicle/Auto.h"

#include "core/DataCurta.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Openers.h"
#include "db/Revisoes.h"

#include <type_traits>
#include <utility>

CAuto Auto;

namespace {

// Runs `f` on the caller's connection, or on one of its own for the whole call; a connection
// that cannot be opened is shown and returned.
template <typename F>
auto naLigacao(DbConnection *cn, F &&f) -> std::invoke_result_t<F, DbConnection &>
{
    // A lent connection is used as it stands and is not closed here, so the work stays inside
    // whatever transaction the caller has open on it.
    if (cn) return f(*cn);
    DbConnection proprio;
    // The same Error return has to fit every instantiation, so `f` must return a type that can be
    // built from Error, as Result and Status are.
    if (!MainMod::AbreConnexaoGeral(proprio)) {
        MainMod::MostraErroConexao();
        return Error(MainMod::ErroNumero, MainMod::ErroDescricao);
    }
    // `proprio` ends with this return, after the result is built. A lambda passed here must
    // therefore return values that do not need the connection afterwards.
    return f(proprio);
}

CAuto::JanelaEventos &janelaEventos()
{
    // A static inside the function is built on first use, so a hook can be installed from another
    // unit's start-up code whatever the initialisation order. Until then it is an empty
    // std::function, which callers must test before calling.
    static CAuto::JanelaEventos j;
    return j;
}

CAuto::MedidorStock &medidorStock()
{
    static CAuto::MedidorStock m;
    return m;
}

// Returns a reference to the pointer itself, so that defineProgresso can swap it in place; null
// means no progress window is installed.
CAuto::Progresso *&progresso()
{
    static CAuto::Progresso *p = nullptr;
    return p;
}

DadosAuto::Periodo periodo(const QString &i, const QString &f) { return {i, f}; }

} // namespace

// ---- Counting unit, consumption, costs and movement dates

Result<QString> CAuto::UnidadeContagem_str(const QString &strViaturaCodigo, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) { return DadosAuto::unidadeContagem(c, strViaturaCodigo); });
}

// Shares its calculation with CustoPorKm: porUnidade gets the same vehicle and period, and only
// the column name differs, "Quantidade" here and "Valor" there. A change in porUnidade moves both
// figures.
Result<Money> CAuto::ConsumoPorKm(const QString &strViatura, const QString &strPDataInicial, const QString &strPDataFinal,
                                  DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) {
        return DadosAuto::porUnidade(c, strViatura, periodo(strPDataInicial, strPDataFinal), QStringLiteral("Quantidade"));
    });
}

Result<Money> CAuto::CustoPorKm(const QString &strViatura, const QString &strPDataInicial, const QString &strPDataFinal,
                                DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) {
        return DadosAuto::porUnidade(c, strViatura, periodo(strPDataInicial, strPDataFinal), QStringLiteral("Valor"));
    });
}

Result<Money> CAuto::Custos_Totais_cur(const QString &strViaturaCodigo, const QString &strPDataInicial,
                                       const QString &strPDataFinal, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) {
        return DadosAuto::custosTotais(c, strViaturaCodigo, periodo(strPDataInicial, strPDataFinal));
    });
}

Result<QList<DadosAuto::CustoAgrupado>> CAuto::Custos_Agrupados(const QList<DadosAuto::Escolha> &selecao,
                                                                 DadosAuto::Agrupamento agrupamento,
                                                                 const QString &strPDataInicial,
                                                                 const QString &strPDataFinal, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) {
        return DadosAuto::custosAgrupados(c, selecao, agrupamento, periodo(strPDataInicial, strPDataFinal));
    });
}

Result<std::optional<std::pair<int, int>>> CAuto::Anos_Custos(DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) { return DadosAuto::anosDeCustos(c); });
}

Result<QString> CAuto::Primeira_PData_Movimento_str(const QString &strViaturaCodigo, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) { return DadosAuto::primeiraData(c, strViaturaCodigo); });
}

// Takes its answer from Revisoes, unlike the first date, which DadosAuto supplies; the two ends of
// the range come from separate functions.
Result<QString> CAuto::Ultima_PData_Movimento_str(const QString &strViaturaCodigo, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) { return Revisoes::UltimaDataMovimento(c, strViaturaCodigo); });
}

Result<Money> CAuto::Ultimo_Registo_KM_cur(const QString &strViaturaCodigo, const QString &strPData,
                                           bool blnApenasAbastecimento, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) {
        return Revisoes::UltimaLeitura(c, strViaturaCodigo, strPData, blnApenasAbastecimento);
    });
}

// ---- Report work tables

Status CAuto::PreparaTransa(const QList<DadosAuto::Escolha> &selecao, const QString &strPDataInicial,
                            const QString &strPDataFinal, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) {
        // The current user's name goes with the rows, so MainMod::Utilizador must be set before
        // this call and stay the same until the report reads them.
        return DadosAuto::preparaTransa(c, MainMod::Utilizador, selecao, periodo(strPDataInicial, strPDataFinal));
    });
}

Status CAuto::Insert_Transa_TUDO(DbConnection &Conn, const QString &strViatura, const QString &strPData,
                                 const QString &strDescricao, const QString &strFornecedor, const Money &curValor)
{
    return DadosAuto::insereTransa(Conn, MainMod::Utilizador, strViatura, strPData, strDescricao, strFornecedor, curValor);
}

// Columns and values are matched by position, seven of each. A new column needs its value at the
// same place in the second list, or the later values land under the wrong names.
Status CAuto::Insert_Transa_Previsao(DbConnection &Conn, const QString &, const QString &strViatura,
                                     const QString &strAssunto, const QString &strDescricao, const QString &strPData,
                                     const QString &strHora, const QString &strTipo)
{
    // Always the forecast table, whatever table the caller names.
    return Insert_na_Tabela(Conn, QStringLiteral("TransaPrevisoes"),
                            {QStringLiteral("Utilizador"), QStringLiteral("Viatura"), QStringLiteral("Assunto"),
                             QStringLiteral("Descricao"), QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Tipo")},
                            {MainMod::Utilizador, strViatura, strAssunto, strDescricao, strPData, strHora, strTipo});
}

Status CAuto::Insert_na_Tabela(DbConnection &Conn, const QString &strTabela, const QStringList &strCampo,
                               const QVariantList &strValue)
{
    return DadosAuto::insereNaTabela(Conn, strTabela, strCampo, strValue);
}

Status CAuto::PreparaTransaPrevisoes(DbConnection &Conn, const std::function<Status(DbConnection &)> &escreve)
{
    return DadosAuto::preparaPrevisoes(Conn, MainMod::Utilizador, escreve);
}

// ---- Event alerts

CAuto::JanelaEventos CAuto::defineJanelaEventos(JanelaEventos janela)
{
    // The old hook is handed back by value, so a caller can install its own for a while and put
    // the previous one back. Passing an empty function uninstalls the window.
    return std::exchange(janelaEventos(), std::move(janela));
}

Result<QList<QSqlRecord>> CAuto::EventosDevidos(const QString &strPDataREF, const QString &strHoraREF, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) { return DadosAuto::eventosDevidos(c, strPDataREF, strHoraREF); });
}

Status CAuto::ActivaEventos(const QString &strUtilizador, const QString &strPDataREF, const QString &strHoraREF)
{
    DbConnection cn;
    if (!MainMod::AbreConnexaoGeral(cn)) {
        MainMod::MostraErroConexao();
        // Returns without ErrorBox::Erros, since MostraErroConexao has already told the user;
        // going on to the common path would show the failure twice.
        return Error(MainMod::ErroNumero, MainMod::ErroDescricao);
    }
    // The fourth argument selects the overload that shows no errors itself, which leaves the
    // single error box to the next line.
    const Status s = ActivaEventos(strUtilizador, strPDataREF, strHoraREF, cn);
    if (!s) ErrorBox::Erros(s.error());
    return s;
}

Status CAuto::ActivaEventos(const QString &, const QString &strPDataREF, const QString &strHoraREF, DbConnection &cn)
{
    const Result<QList<QSqlRecord>> devidos = DadosAuto::eventosDevidos(cn, strPDataREF, strHoraREF);
    if (!devidos) return devidos.error();
    // With nothing due the call succeeds and the caller's connection stays open.
    if (devidos->isEmpty()) return {};
    // This closes the caller's own connection, so after a call that found due events the caller
    // must reopen it before further use, even when no window is installed and an error comes back.
    cn.close();
    // The connection is closed before the window opens: it reads its rows itself.
    return janelaEventos() ? janelaEventos()(strPDataREF, strHoraREF)
                           : Status(Error(ErrorBox::ErroInterno, QStringLiteral("A janela de avisos não está disponível")));
}

// ---- Stock

Result<Money> CAuto::Existencia_cur(const QString &strPeca_Codigo, const QString &strPDataInicial,
                                    const QString &strPDataFinal, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) {
        return DadosAuto::existencia(c, strPeca_Codigo, periodo(strPDataInicial, strPDataFinal));
    });
}

Result<Money> CAuto::Preco_Peca_cur(const QString &strPeca_Codigo, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) { return DadosAuto::precoPeca(c, strPeca_Codigo); });
}

Result<QString> CAuto::Localizacao_Peca_str(const QString &strPeca, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) { return DadosAuto::localizacaoPeca(c, strPeca); });
}

Result<qint64> CAuto::LancaMovProduto_lng(DadosAuto::MovimentoProduto &mov, DbConnection &Conneecctt)
{
    // These prepared statements last for this one movement. A run of many movements should hold
    // one Preparadas and call the other overload, so that they are reused.
    Execucao::Preparadas p(Conneecctt);
    return LancaMovProduto_lng(mov, p);
}

Result<qint64> CAuto::LancaMovProduto_lng(DadosAuto::MovimentoProduto &mov, Execucao::Preparadas &preparadas)
{
    Result<std::optional<qint64>> n = DadosAuto::lancaMovProduto(preparadas, mov);
    if (!n) return n.error();
    // There are three outcomes to keep apart: an error, a success without a number (the row to
    // rewrite is gone), and a row number. The middle one becomes a successful 0 after the message,
    // so callers must test for 0 as well as for failure.
    if (!n->has_value()) {
        Msg::critical(QStringLiteral("Esse Registo foi Eliminado por Outro Utilizador !"), QStringLiteral("ATENÇÃO :"));
        return qint64(0);
    }
    // The first star opens the Result and the second the optional; both were checked above.
    return **n;
}

Result<qint64> CAuto::EliminaMovProduto_ChaveLiga(DbConnection &Conneecctt, const QString &strChaveLiga)
{
    return DadosAuto::eliminaPorChaveLiga(Conneecctt, strChaveLiga);
}

Result<qint64> CAuto::EliminaSaidaMovProduto_lng(DbConnection &Conneecctt, const DadosAuto::SaidaProduto &saida,
                                                 bool blnSemOutraFonte)
{
    return DadosAuto::eliminaSaida(Conneecctt, saida, blnSemOutraFonte);
}

CAuto::MedidorStock CAuto::defineMedidorStock(MedidorStock medidor)
{
    return std::exchange(medidorStock(), std::move(medidor));
}

Status CAuto::Ponto_Encomenda(const QString &strPeca)
{
    // The part and its stock are read first; no connection stays open while the gauge shows.
    struct Aviso {
        DadosAuto::Limites limites;
        Money stock;
    };
    // The inner optional separates "no alert needed" from a failed read, which travels as the
    // Result's error. Limits and stock are copied into Aviso because the connection is gone once
    // naLigacao returns.
    Result<std::optional<Aviso>> aviso = naLigacao(nullptr, [&](DbConnection &c) -> Result<std::optional<Aviso>> {
        Result<std::optional<DadosAuto::Limites>> l = DadosAuto::limitesPeca(c, strPeca);
        if (!l) return l.error();
        // A part without limits, or with an order point of zero or less, is not watched, and its
        // stock is not even read.
        if (!*l || (*l)->pontoEncomenda <= Money()) return std::optional<Aviso>();
        Result<Money> stock = DadosAuto::existencia(c, strPeca, {});
        if (!stock) return stock.error();
        // Reaching the order point already counts: with a point of 10, a stock of 10 shows the
        // gauge and 11 does not.
        if (*stock > (*l)->pontoEncomenda) return std::optional<Aviso>();
        return std::optional<Aviso>(Aviso{**l, *stock});
    });
    if (!aviso) return aviso.error();
    if (!*aviso) return {};
    // Tested only once an alert is due, so a program without a gauge gets this error just for
    // parts at or below their order point.
    if (!medidorStock()) return Error(ErrorBox::ErroInterno, QStringLiteral("O controlo de stock não está disponível"));
    const Aviso &a = **aviso;
    medidorStock()(a.limites.descricao, a.stock, a.limites.pontoEncomenda, a.limites.stockMaximo);
    return {};
}

// Follows the steps of Ponto_Encomenda against the minimum stock, but needs no hook and carries
// out only the description. With a minimum of 5, a stock of 5 brings the message and 6 stays
// silent.
Status CAuto::Stock_Minimo(const QString &strPeca)
{
    Result<std::optional<QString>> aviso = naLigacao(nullptr, [&](DbConnection &c) -> Result<std::optional<QString>> {
        Result<std::optional<DadosAuto::Limites>> l = DadosAuto::limitesPeca(c, strPeca);
        if (!l) return l.error();
        if (!*l || (*l)->stockMinimo <= Money()) return std::optional<QString>();
        Result<Money> stock = DadosAuto::existencia(c, strPeca, {});
        if (!stock) return stock.error();
        if (*stock > (*l)->stockMinimo) return std::optional<QString>();
        return std::optional<QString>((*l)->descricao);
    });
    if (!aviso) return aviso.error();
    if (*aviso)
        Msg::information(QStringLiteral("O Produto ") + **aviso + QStringLiteral(" já atingiu o STOCK MÍNIMO"),
                         QStringLiteral("A V I S O"));
    return {};
}

// ---- Fleet-card files

Result<QString> CAuto::VerEquivalencia(const QString &strTabelaOrigem, const QString &strChave,
                                       const QString &strTipoFornecedor, DbConnection *cn)
{
    // A blank key answers with an empty string before any connection is opened, so it succeeds
    // even when the database cannot be reached.
    if (strChave.trimmed().isEmpty()) return QString();
    return naLigacao(cn, [&](DbConnection &c) {
        return DadosAuto::equivalencia(c, strTabelaOrigem, strChave, strTipoFornecedor);
    });
}

Result<Money> CAuto::Preco_FROTA(const Money &curQuantidade, const Money &curPreco, const Money &curDesconto,
                                 const Money &curIVA, const QString &strCodigoFornecedor, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) {
        return DadosAuto::precoFrota(c, curQuantidade, curPreco, curDesconto, curIVA, strCodigoFornecedor);
    });
}

// ---- Posting date

Result<Resposta> CAuto::ControloData_bln(const QString &strPData, DbConnection *cn)
{
    // naLigacao does not fit here, as it would turn a failed opening into an error where this
    // check must answer Sim. `proprio` is declared outside the `if` because `cn` points to it
    // until the end of the function.
    DbConnection proprio;
    if (!cn) {
        // Work is not blocked when the company cannot be reached.
        if (!MainMod::AbreConnexaoGeral(proprio)) {
            MainMod::MostraErroConexao();
            return Resposta::Sim;
        }
        cn = &proprio;
    }
    Result<DadosAuto::ControloData> c = DadosAuto::controloData(*cn, strPData);
    // Only a failed opening lets the posting through; a read that fails on an open connection is
    // returned as an error, neither Sim nor Nao.
    if (!c) return c.error();
    if (c->permitido) return Resposta::Sim;
    Msg::information(QStringLiteral("Não pode efectuar lançamentos com data superior a ") + MainMod::DataCurta(c->dataServidor));
    return Resposta::Nao;
}

// ---- Revisions

Result<qint32> CAuto::Km_Inicial_Aquisicao_lng(const QString &strViaturaCodigo, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) { return DadosAuto::kmInicial(c, strViaturaCodigo); });
}

Result<Money> CAuto::Numero_Km_Por_Dia_cur(const QString &strViaturaCodigo, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) { return DadosAuto::kmPorDia(c, strViaturaCodigo); });
}

Result<Resposta> CAuto::VerRevisao_bln(const QString &strViatura, qint64 &lngNumKilometros, DbConnection *cn)
{
    // The kilometres are captured by reference, so what verRevisao writes to them reaches the
    // caller's variable.
    return naLigacao(cn, [&](DbConnection &c) { return DadosAuto::verRevisao(c, strViatura, lngNumKilometros); });
}

Result<QString> CAuto::PDataPrevistaREVISAO(qint64 lngNumRegistoTabViaturasReparacoesLinhas, DbConnection *cn)
{
    return naLigacao(cn, [&](DbConnection &c) { return Revisoes::PrevisaoLinha(c, lngNumRegistoTabViaturasReparacoesLinhas); });
}

// Only the pointer is kept. Whoever installs the window must keep it alive during a recomputation
// and install another, or null, before destroying it.
CAuto::Progresso *CAuto::defineProgresso(Progresso *p) { return std::exchange(progresso(), p); }

Status CAuto::ActualizarDataPrevistaProximaRevisao(bool ShowProgress, DbConnection &connActiva)
{
    // The hook is read once, so one run talks to the same window from start to end even if another
    // is installed meanwhile.
    Progresso *const janela = ShowProgress ? progresso() : nullptr;
    if (!janela) return Revisoes::Actualiza(connActiva);
    bool mostrada = false;
    Status s = Revisoes::Actualiza(connActiva, [&](long long feito, long long total) {
        // The total is known only when the first report arrives, so the window starts then.
        // Reports of (1, 40) and (2, 40) give inicia(40), passo(1), passo(2) and finally termina;
        // a run that reports nothing shows no window.
        if (!mostrada) {
            janela->inicia(total);
            mostrada = true;
        }
        janela->passo(feito);
    });
    // Runs before the status is returned, so a recomputation that fails halfway still ends the
    // window it started.
    if (mostrada) janela->termina();
    return s;
}
