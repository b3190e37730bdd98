#pragma once
// A vehicle's fuel fills in the database: the panel's list, one fill, the history the 30-day
// control and the reading checks judge (RegrasAbastecimento), the save with the fuel's stock exit
// and the delete. No widgets; every value bound; failures returned.
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "movements/data/DadosMovimentos.h"

namespace DadosAbastecimentos {

using DadosMovimentos::Auditoria;
using DadosMovimentos::Desfecho;
using DadosMovimentos::Resultado;

struct Abastecimento {
    qint64 numRegisto = 0;
    QString viatura, data, fornecedor, combustivel, condutor, numCartao, observacao;
    Money quantidade, preco, valor;
    Money numKilometros;         // stored: the current counter's reading plus numKilometrosAnterior
    Money numKilometrosAnterior; // the replaced counters' total (0: the first counter)
};

struct LinhaLista {
    qint64 numRegisto = 0;
    QString data, fornecedorDescricao, combustivel, combustivelDescricao;
    Money quantidade, preco, valor, numKilometros, novoContador;
};
// The vehicle's fills whose fuel exists, by date, read as the server's texts, row by row into one
// LinhaLista the caller keeps (a long list needs no list of its rows): read in order from 0, a
// day, supplier or fuel like the row before's stays shared, not made again.
class Leitura {
public:
    int quantas() const { return m_linhas.quantas(); }
    Status le(int linha, LinhaLista &l);

private:
    friend Result<Leitura> leitura(DbConnection &cn, const QString &viatura, const QString &desde);
    Libpq::Linhas m_linhas;
    int m_ultima = -1;
    QString m_numero; // an amount's digits, in one buffer that every row reuses
};
// `desde` ("yyyy-mm-dd", "" none) the first day.
Result<Leitura> leitura(DbConnection &cn, const QString &viatura, const QString &desde);
// The same rows all at once.
Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura, const QString &desde);

Result<std::optional<Abastecimento>> le(DbConnection &cn, qint64 numRegisto);

// What the editor needs of the vehicle.
struct Viatura {
    QString combustivel;
    Money totalUnidadesAnterior;
    bool semControloContagem = false;
};
Result<std::optional<Viatura>> viatura(DbConnection &cn, const QString &codigo);
// The fuel of the vehicle's latest fill; nullopt for none.
Result<std::optional<QString>> combustivelDoUltimo(DbConnection &cn, const QString &viatura);
// The fuel's stock part, trimmed ("" for none).
Result<QString> pecaDoCombustivel(DbConnection &cn, const QString &combustivel);
// The fuel's master price, the stored amount itself (0 for no fuel or no price).
Result<Money> precoDoCombustivel(DbConnection &cn, const QString &combustivel);

// The fuel-card number the supplier's card file kind takes from the driver ("0" the Repsol card,
// "1" the Galp card); nullopt for any other kind.
Result<std::optional<QString>> cartaoDoCondutor(DbConnection &cn, const QString &fornecedor, const QString &condutor);

// The history of the 30-day control: the latest earlier fill other than `numRegisto`, and the
// return of the immobilisation that started last among those that ended before the date.
struct Historico30 {
    std::optional<QString> ultimoAbastecimento, ultimaEntrega;
};
// The return date of the immobilisation that started last among those that ended before `data`
// (a stay without DataEntrega is no return); nullopt for none.
Result<std::optional<QString>> ultimaEntrega(DbConnection &cn, const QString &viatura, const QString &data);
Result<Historico30> historico30Dias(DbConnection &cn, const QString &viatura, const QString &data, qint64 numRegisto);
// The highest stored total of the vehicle's fills before the date with that replaced-counter
// total, other than `numRegisto`; nullopt for none.
Result<std::optional<Money>> maiorLeitura(DbConnection &cn, const QString &viatura, const QString &data,
                                          const Money &anterior, qint64 numRegisto);

// The 30-day and reading checks as the editor and the save both run them: the refusal's text, or
// nullopt when they pass. `leitura` is the current counter's reading.
struct Controlos {
    bool ignora30Dias = false;            // the override granted in this opening
    std::function<bool()> igualPermitido; // the equal-reading key, asked only when it matters
};
struct Verificacao {
    std::optional<QString> recusa; // the first refusal's text
    std::optional<QString> aviso;  // the equal reading let through by the key
};
Result<Verificacao> verifica(DbConnection &cn, const Abastecimento &a, const Money &leitura, const Controlos &c);

struct Gravacao {
    Abastecimento novo;                     // numKilometros: the total (reading + anterior)
    std::optional<Abastecimento> carregado; // the fill as the editor loaded it (mode "A")
    Controlos controlos;
    Auditoria auditoria;
};
// One Transacao: the vehicle locked, the checks repeated, the loaded fill deleted (gone:
// Eliminado) with its one stock exit, the new row inserted with its exit; the audit line after
// the commit. The new NumRegisto in the result.
Result<Resultado> grava(DbConnection &cn, const Gravacao &g);
// The new fill's row and its fuel's stock exit (Auto.LancaMovProduto_lng) on `cn`, inside the
// caller's Transacao, which already holds the vehicle's lock: the rows the save writes, without
// its checks. The new NumRegisto.
Result<qint64> insere(DbConnection &cn, const Abastecimento &n);
// What a run of many inserts on one connection keeps between them, inside the caller's one
// Transacao: each fuel's stock part and that part's description, read the first time the fuel
// comes, and the statements prepared once. A fuel or part that another session changes during
// the run is not read again: the run writes what it found at that fuel's first fill.
class Lote {
public:
    explicit Lote(DbConnection &cn) : m_preparadas(cn) {}

    struct Peca {
        QString codigo, descricao; // codigo "" : a fuel without a part, no exit
    };

private:
    friend Result<qint64> insere(Lote &lote, const Abastecimento &n);
    friend Status insereVarios(Lote &lote, const QList<Abastecimento> &novos);
    Result<const Peca *> peca(const QString &combustivel);
    Execucao::Preparadas m_preparadas;
    QHash<QString, Peca> m_pecas; // by fuel
};
// The same within a run.
Result<qint64> insere(Lote &lote, const Abastecimento &n);
// Many fills within a run in a few statements: their rows in one, their exits in one (as each
// insert posts its own), the exits' audit lines in one after the commit. The rows are the ones
// `insere` writes fill by fill, in the list's order.
Status insereVarios(Lote &lote, const QList<Abastecimento> &novos);
// One Transacao under the vehicle's lock: the fill and its one stock exit. Eliminado when it was
// already gone.
Result<Resultado> elimina(DbConnection &cn, qint64 numRegisto, const Auditoria &auditoria);

} // namespace DadosAbastecimentos
