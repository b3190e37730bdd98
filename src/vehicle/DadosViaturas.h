#pragma once
// The SQL of the vehicle list and the vehicle record: the list's query and colours, the cascade
// delete of a vehicle with its whole history, the header save and the summary charts' figures.
// No widgets, nothing shown, every value bound, every failure returned.
#include "core/Money.h"
#include "core/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DbConnection;
class Transacao;

namespace DadosViaturas {

// ---- The list
// The list manager's base query, as the list and the save's one-row reload use it.
inline const QString ConsultaBase =
    QStringLiteral("Select  NumRegisto, Matricula, Codigo, Descricao, TipoAbate, Utilizador, Datasys  from TabViaturas");
// The colour of a row by its state (red in the low byte): "B" red, "L" blue, "T" green, compared
// exactly; any other state keeps the list's own colour.
std::optional<qint32> corDoEstado(const QString &tipoAbate);

// ---- One vehicle
struct Viatura {
    qint64 numRegisto = 0;
    QString codigo, descricao, matricula, tipoAbate;
    // UnidadeParaAnalise; 100 when Null.
    qint16 unidadeParaAnalise = 100;
    // The audit line's record text: code - description (plate).
    QString textoLog() const;
};
// The row of `numRegisto`; nullopt when there is none. `bloqueia` locks it (FOR UPDATE) inside
// the caller's transaction.
Result<std::optional<Viatura>> carrega(DbConnection &cn, qint64 numRegisto, bool bloqueia = false);
// Whether ParamGeral.ApenasAlteraViaturaActiva is 1 (an inactive vehicle is only consulted).
Result<Resposta> apenasAlteraActivas(DbConnection &cn);

// ---- The cascade delete
// The tables of a vehicle's history, by their Viatura column, in the order they are emptied.
const QStringList &tabelasDaViatura();
// Inside the caller's Transacao: the vehicle's row locked, its documents (its own, those of its
// repairs and of its accidents, never another owner's), its history in every table of
// tabelasDaViatura(), its events and the row itself deleted. The row as it was; nullopt when
// another session deleted it first (nothing is touched then).
Result<std::optional<Viatura>> eliminaComHistorico(DbConnection &cn, qint64 numRegisto);

// Several vehicles, each in a transaction of its own, in the order given.
struct Eliminacao {
    // Before each vehicle (0 for the first): false stops there (the user cancelled).
    std::function<bool(int feitas)> continuar;
    // Inside each vehicle's transaction, before its commit: the audit line after the commit.
    std::function<void(Transacao &, const Viatura &)> antesDoCommit;
    // After each vehicle's commit: deleted now, or gone already (nullopt).
    std::function<void(qint64 numRegisto, const std::optional<Viatura> &)> feita;
};
// Stops at the first failure (that vehicle left whole) and returns it; the vehicles committed
// before it stay deleted.
Status eliminaVarias(DbConnection &cn, const QList<qint64> &numeros, const Eliminacao &e);

// ---- The header save
struct Cabecalho {
    QString codigo, descricao, matricula;
};
enum class Estado { Gravada, JaExiste, Eliminada };
struct Gravacao {
    Estado estado = Estado::Gravada;
    qint64 numRegisto = 0;
};
inline const QString TextoJaExiste = QStringLiteral("Viatura já Existente !");
inline const QString TextoEliminada = QStringLiteral("Esse Registo foi Eliminado por Outro Utilizador !");

// Whether a vehicle has the code (without surrounding blanks, any letter case).
Result<Resposta> existeCodigo(DbConnection &cn, const QString &codigo);
// Inside the caller's Transacao. `numRegisto` 0: a new row with the code (trimmed), analysis
// unit 100 and counting unit "Km", its other Nulls cleaned; JaExiste when the code is taken, also
// by a session that saved it meanwhile. Otherwise the row of `numRegisto` re-read under a lock
// and given the description and plate; Eliminada when it is gone. Both stamp user and time.
Result<Gravacao> grava(DbConnection &cn, qint64 numRegisto, const Cabecalho &c, const QString &utilizador,
                       const QDateTime &agora);

// The same in one Transacao of its own, the audit line ("TB", "N" for a new row, else "A"; form
// caption "Tabela de Viaturas") written after its commit; nothing is written for a refusal.
Result<Gravacao> gravaCabecalho(DbConnection &cn, qint64 numRegisto, const Cabecalho &c, const QString &utilizador,
                                const QDateTime &agora);

// The analysis unit of the vehicle's row.
Status gravaUnidadeAnalise(DbConnection &cn, const QString &codigo, qint16 unidade);

// ---- The summary charts
// A grid of categories by series; values are amounts.
struct ModeloGrafico {
    QString titulo, dica;
    struct Serie {
        QString codigo;  // the intervention of a repairs series; "" for fuel
        QString legenda;
    };
    QList<Serie> series;
    QList<QStringList> rotulos;    // per category, its two label lines
    QList<QList<Money>> valores;   // [category][series]
    int categorias() const { return int(rotulos.size()); }
    Money valor(int categoria, int serie) const { return valores.value(categoria).value(serie); }
};
// Cost and consumption per `unidade` counting units, one category per year of the vehicle's
// fuel fills (one empty category of zeros when none).
Result<ModeloGrafico> graficoAbastecimentos(DbConnection &cn, const QString &codigo, qint16 unidade);
// Repair cost per intervention (one series each, its code kept) and year: the years of the
// repairs and of their lines' keys, so that every line counts.
Result<ModeloGrafico> graficoReparacoes(DbConnection &cn, const QString &codigo);

// The vehicle's events, by code.
struct Evento {
    qint64 numRegisto = 0;
    QString codigo, data, hora, assunto, executado;
};
Result<QList<Evento>> eventos(DbConnection &cn, const QString &codigo);

} // namespace DadosViaturas
