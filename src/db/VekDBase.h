#pragma once
// Creation and upgrade of the configuration database and of a company database: one routine
// that runs every step of its mode, each idempotent, and stamps the program's version only
// when every step succeeded.
#include "db/SchemaRun.h"

#include <QString>
#include <QStringList>

namespace VekDBase {

// What a run did, for the caller to show.
struct Relatorio {
    enum class Estado {
        Actualizada, // every step succeeded; the version is stamped
        ComFalhas,   // some steps failed (falhas); the version is not stamped
        MaisRecente, // a newer program stamped the database: nothing was touched
        SoLeitura,   // a blocked company could not be released: nothing was touched
        SemLigacao,  // the connection is closed or on another database
    };
    Estado estado = Estado::SemLigacao;
    QString versaoPrograma; // the text this program stamps
    QString versaoAnterior; // the stamp found before the run ("" when none)
    bool novaBaseDados = false;
    QList<SchemaRun::Failure> falhas;
    QStringList notas; // left out on purpose (a unique index over repeated values...)
    QList<SchemaRun::Omitido> omitidos; // the unique indexes left out, with the rows that repeat their keys
    bool ok() const { return estado == Estado::Actualizada; }
    // One text for the user: the outcome and each failed step with the server's error.
    QString texto() const;
};

// Brings the database of `cn` to the program's schema: the configuration database with
// `modoConfiguracao`, otherwise the company database `baseDados`, on which `cn` must be open.
// The configuration's run is one transaction with its stamp: a failed step, a stop or a lost
// session leaves it as it was (nothing of the run, no stamp). It waits for another session's
// lock a short try at a time and begins again, for SchemaRun::esperaAlteracao() at most; then it
// fails in the words of TextoConfiguracaoEmUso.
// A blocked company is released for the run and blocked again at its end; `mostraProgresso`
// lets the long company steps show their progress. Never throws; the result says what happened.
Relatorio Actualiza_BaseDados(DbConnection &cn, bool modoConfiguracao, const QString &baseDados, bool mostraProgresso);

inline const QString TextoConfiguracaoEmUso = QStringLiteral(
    "A configuração esteve em uso por outros utilizadores durante %1 s: a actualização da base de dados não foi feita e nada mudou. "
    "Por favor tente de novo mais tarde!");
// How long, in seconds, the configuration's run may sit idle inside its transaction (a program
// stopped there) before the server ends it and every lock it took is free.
inline constexpr int InactivoNaActualizacao = 10;

// A column added when missing ("varchar(10) null"); true when it is there afterwards.
bool Adiciona_Campo(DbConnection &cn, const QString &tabela, const QString &campo, const QString &tipo);
// A column changed to a type that may end in "null" / "not null"; true when the change ran.
bool Altera_Campo(DbConnection &cn, const QString &tabela, const QString &campo, const QString &tipo);

// The privileges of a company database's read-write role (created when missing): connect,
// read, and write unless the company is blocked. Part of every company run; a copied or
// restored database gets its own role through it.
void PrivilegiosEmpresa(SchemaRun &run, const QString &baseDados, bool soLeitura);
// The functions a company database has of the program (made by its run, in public), by signature:
// a restored copy with any other is refused (FormaBase::SoObjectosDoPrograma).
extern const QStringList FuncoesEmpresa;

// The links' passwords an older company kept in ParamGeral, moved to the configuration's
// SegredosLigacao (one stored there already wins) and cleared in the company; a kept password
// with no recorded target gets the link's server, database and login ParamGeral names now. An
// upgrade that holds both connections calls it after the company's run.
Status MudaSegredosLigacao(DbConnection &cfg, DbConnection &empresa, const QString &codigo);

} // namespace VekDBase

namespace ModSecurity {

// Logins were once kept in 20 characters: every column that holds one (Utilizador, Login...)
// becomes citext and accepts Null, except the keyed LoginName columns of the user tables.
// Indexes over them are rebuilt by the server and kept.
void WidenUserColumns(SchemaRun &run);

} // namespace ModSecurity
