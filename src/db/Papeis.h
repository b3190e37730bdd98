#pragma once
// The application's roles: who owns the program's databases and who may work in them.
#include "core/Result.h"
#include "db/Connection.h"

#include <QString>

namespace Papeis {

// Owns every program database and its objects; schema work runs as it.
inline const QString Dono = QStringLiteral("marvolen_owner");
// What administrators need: creates databases and roles, and is a member of Dono.
inline const QString Admin = QStringLiteral("marvolen_admin");
// Every person's login is a member: a working user of the configuration database.
inline const QString Utilizadores = QStringLiteral("marvolen_users");

// The read-write role of a company database: marvolen_rw_ followed by the company code (the
// name without the product prefix), or by the whole name of any other database.
QString Escrita(const QString &baseDados);

Result<Resposta> Existe(DbConnection &cn, const QString &papel);
// Whether the session's own login is a superuser.
Result<Resposta> Superutilizador(DbConnection &cn);

// Creates the shared roles and, with a database name, its read-write role, when missing.
Status Garante(DbConnection &cn, const QString &baseDados = QString());

// The connection's statements run as `papel` while this lives; the role before comes back at
// the end (termina(), or the destructor, which logs a failed restore). A superuser keeps its own
// powers where `papel` is the administrators' role.
class Assume {
public:
    Assume(DbConnection &cn, const QString &papel);
    ~Assume();
    Assume(const Assume &) = delete;
    Assume &operator=(const Assume &) = delete;
    const Status &estado() const { return m_estado; }
    // Gives the role before back now; its failure (the session is still `papel`) as the error.
    [[nodiscard]] Status termina();

private:
    DbConnection &m_cn;
    QString m_anterior;
    bool m_mudou = false;
    Status m_estado;
};

// SELECT on every table of the connection's database for `papel`, with INSERT, UPDATE and
// DELETE when `escrita`, which are revoked otherwise; the same for tables created later.
Status PrivilegiosTabelas(DbConnection &cn, const QString &papel, bool escrita);

} // namespace Papeis
