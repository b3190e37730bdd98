#pragma once
// The two connection openers every window uses, and the routines of the start-up module that
// read the databases.
#include "core/Result.h"
#include "core/MainMod.h"
#include "db/Connection.h"

#include <QList>
#include <QVariantList>
#include <optional>

namespace MainMod {

inline constexpr int TimeoutConexao = 120;

// The openers without a word to the user: the configuration database, or a company database
// (BaseDadosEmpresa when `baseDados` is blank), with the context's server, credentials and
// authentication mode; the error on failure.
Status LigaConfig(DbConnection &cn);
Status LigaGeral(DbConnection &cn, const QString &baseDados = {});

// Opens the configuration database with the context's server and credentials. On failure the
// option picker offers "Continuar a tentar" (tries again) and "Terminar o Programa" (ends the
// program at once); cancelling it returns false with the error in the out-arguments.
bool AbreConnexaoConfig(DbConnection &cn, qint32 &erroNumero, QString &erroDescricao);
bool AbreConnexaoConfig(DbConnection &cn); // errors into ErroNumero / ErroDescricao

// The same for a company database; an empty or blank name is replaced by BaseDadosEmpresa,
// in the caller's variable as well.
bool AbreConnexaoGeral(DbConnection &cn, qint32 &erroNumero, QString &erroDescricao, QString &baseDados);
bool AbreConnexaoGeral(DbConnection &cn); // the open company, errors into the context

// The server's version text for display ("PostgreSQL 15.18"), or why it could not be read
// within 30 seconds.
Result<QString> VersaoServidor(const QString &servidor, const QString &login, const QString &password);
// The same, empty on failure with the error in ErroNumero / ErroDescricao.
QString DetectaVersaoSQL(const QString &servidor, const QString &login, const QString &password);

// Shows the error number, a carriage return and the description, critical icon (Msg::erro, so
// the detail and place are logged).
void MostraErroConexao(const Error &e);
void MostraErroConexao(qint32 numero, const QString &descricao);
inline void MostraErroConexao() { MostraErroConexao(ErroNumero, ErroDescricao); }

// Reads the first ParamGeral row of the company database `cn` into the context's parameters
// and pictures (a missing, Null or unconvertible column leaves its value); Nao when there is no
// row, and the context takes the values the parameters window would save
// (AplicaParamGeralPadrao), never the previous company's. A failed read is the error, and
// nothing changes.
Result<Resposta> LeParamGeral(DbConnection &cn);
// The parameters of a company without its row (core/ParamGeralPadrao.h) into the context.
void AplicaParamGeralPadrao();

// The entity's name in the configuration database `cn` (nullopt when none).
Result<std::optional<QString>> LeNomeEntidade(DbConnection &cfg);
// The currency units of the configuration database `cn`, one per row by code.
Result<QList<UnidadeCambio>> LeCambios(DbConnection &cfg);

// Loads the company's general parameters, pictures and the entity name into the context. Each
// failure shows the two-line error box (ErroNumero / ErroDescricao keep it) and leaves the
// values it would have loaded as they were. True when the company has no parameter row yet: the
// caller opens the window where the user fills them in (the data layer opens none).
bool CarregaParamGeral();
// Loads the currency units of the configuration database: one empty unit, then one per row. A
// failure shows the error box and leaves the one empty unit.
void CarregaCambios();

// The first row's `field` of `table` on `cn`, as text, where `keyField` equals `keyValue` (bound; a
// number when `numeric`), followed by `extra`, a clause written by the calling code. No row
// or Null gives "". A database failure comes back as the error; nothing is shown.
Result<QString> DevolveCampo(const QString &table, const QString &field, const QString &keyField,
                             const QString &keyValue, DbConnection &cn, const QString &extra = {},
                             bool numeric = false);
// The same; with `cn` null it opens (and closes) its own connection to the open company, with
// the opener's alert and, when that fails, the two-line error box.
Result<QString> DevolveCampo(const QString &table, const QString &field, const QString &keyField,
                             const QString &keyValue, DbConnection *cn, const QString &extra = {},
                             bool numeric = false);

// The first ParamGeral row's `coluna` on `cn` as DevolveCampo gives it; with no row, what the
// parameters window would save there (ParamGeralPadrao::texto). A failure is the error.
Result<QString> DevolveParametro(DbConnection &cn, const QString &coluna);

// The highest code made only of digits in `field` of `table`, plus one, as text ("1" for none).
// `extra` is a condition beginning with " and", its values bound from `extraValues`.
Result<QString> ProximoCodigo(const QString &field, const QString &table, DbConnection &cn,
                              const QString &extra = {}, const QVariantList &extraValues = {});

// Sets or clears the read-only state of database `baseDados`; `servidor` is open on the
// server (any database): the block itself is set on a connection of its own to `baseDados`.
Status AplicaSoLeitura(DbConnection &servidor, const QString &baseDados, bool soLeitura);
// The same with a connection of its own. On failure: false, the error in ErroNumero /
// ErroDescricao, a plain box when the server cannot be reached, the two-line error box for
// any other failure when `mostraErro`.
bool DefineSoLeitura(const QString &baseDados, bool soLeitura, bool mostraErro);

} // namespace MainMod
