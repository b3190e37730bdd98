#pragma once
// The two connection openers every window uses, and the routines of the start-up module that
// read the databases.
#include "core/Result.h"
#include "core/MainMod.h"
#include "db/Connection.h"

#include <QVariantList>

namespace MainMod {

inline constexpr int TimeoutConexao = 120;

// Opens the configuration database with the context's server and credentials. On failure the
// option picker offers "Continuar a tentar" (tries again) and "Terminar o Programa" (ends the
// program at once); cancelling it returns false with the error in the out-arguments.
bool AbreConnexaoConfig(DbConnection &cn, qint32 &erroNumero, QString &erroDescricao);
bool AbreConnexaoConfig(DbConnection &cn); // errors into ErroNumero / ErroDescricao

// The same for a company database; an empty or blank name is replaced by BaseDadosEmpresa,
// in the caller's variable as well.
bool AbreConnexaoGeral(DbConnection &cn, qint32 &erroNumero, QString &erroDescricao, QString &baseDados);
bool AbreConnexaoGeral(DbConnection &cn); // the open company, errors into the context

// The server's version text for display ("PostgreSQL 15.18"), empty when it cannot be reached
// within 30 seconds.
QString DetectaVersaoSQL(const QString &servidor, const QString &login, const QString &password);

// Shows the error number, a carriage return and the description, critical icon.
void MostraErroConexao(qint32 numero, const QString &descricao);
inline void MostraErroConexao() { MostraErroConexao(ErroNumero, ErroDescricao); }

// Loads the company's general parameters, pictures and the entity name into the context.
void CarregaParamGeral();
// Loads the currency units of the configuration database.
void CarregaCambios();

// The first row's `field` of `table`, as text, where `keyField` equals `keyValue` (bound; a
// number when `numeric`), followed by `extra`, a clause written by the calling code. No row
// or Null gives "". A database failure comes back as the error. With `cn` null the routine
// opens (and closes) its own connection to the open company.
Result<QString> DevolveCampo(const QString &table, const QString &field, const QString &keyField,
                             const QString &keyValue, DbConnection *cn, const QString &extra = {},
                             bool numeric = false);

// The highest code made only of digits in `field` of `table`, plus one, as text ("1" for none).
// `extra` is a condition beginning with " and", its values bound from `extraValues`.
Result<QString> ProximoCodigo(const QString &field, const QString &table, DbConnection &cn,
                              const QString &extra = {}, const QVariantList &extraValues = {});

// Sets or clears the read-only state of a database of the server.
bool DefineSoLeitura(const QString &baseDados, bool soLeitura, bool mostraErro);

} // namespace MainMod
