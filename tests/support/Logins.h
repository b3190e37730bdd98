#pragma once
// Server logins made by the security tests: names of this process, dropped at the end, and a
// connection attempt with a given password.
#include "support/TestDb.h"

#include "db/CSql.h"
#include "db/ConfigSchema.h"
#include "db/ContaDoLogin.h"
#include "db/Papeis.h"
#include "core/MainMod.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QString>
#include <gtest/gtest.h>

namespace TestLogins {

inline QString nome(const char *base)
{
    return QStringLiteral("t_%1_%2").arg(QLatin1String(base)).arg(QCoreApplication::applicationPid());
}

// A login dropped at the end, whoever made it.
struct Login {
    QString nome;
    ~Login() { TestDb::dropLogin(nome); }
};

// A session as `login`; without `ok`, a refused login fails the test with the server's reason.
inline DbConnection abreComo(const QString &database, const QString &login, const QString &password, bool *ok = nullptr)
{
    DbConnection cn;
    qint32 n = 0;
    QString d;
    const bool aberta = Sql.CreateDBConnection(cn, TestDb::server(), database, login, password, 30, n, d);
    if (ok) *ok = aberta;
    else EXPECT_TRUE(aberta) << login.toStdString() << ": " << d.toStdString();
    return cn;
}

inline bool abre(const QString &database, const QString &login, const QString &password)
{
    bool ok = false;
    abreComo(database, login, password, &ok);
    return ok;
}

// `login` (a role made when missing, without a password) in the administrators' role: the one answer
// the program and the server's functions give to who administers. Drop it at the end (Login).
inline void fazAdministrador(DbConnection &root, const QString &login)
{
    TestDb::exec(root, {QStringLiteral("DO $$ BEGIN CREATE ROLE %1 NOLOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$").arg(login),
                        QStringLiteral("GRANT %1 TO %2").arg(Papeis::Admin, login)});
}

// The read-write role of company code `codigo` given to `login`: what the configuration's
// functions ask a working user to hold for that company. Shared by the tests (made when missing,
// never dropped): a test's own company database has a name of its own.
inline void daPapelEmpresa(DbConnection &root, const QString &codigo, const QString &login)
{
    const QString papel = Papeis::Escrita(MainMod::ProductPrefix + codigo);
    TestDb::exec(root, {QStringLiteral("DO $$ BEGIN CREATE ROLE %1 NOLOGIN; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$")
                            .arg(papel),
                        QStringLiteral("GRANT %1 TO %2").arg(papel, login)});
}

// A row of 1 for `login` in company `codigo` for every key the server's functions check: what the
// copy of the base set gives a user who enters the company (the catalogue holds every such key).
// Rows already there stay.
inline void daDireitos(DbConnection &cfgRoot, const QString &login, const QString &codigo)
{
    for (const ConfigSchema::Direito &d : ConfigSchema::Direitos())
        for (const QString &c : d.chaves) {
            QSqlQuery q = cfgRoot.query();
            const Status s = execBound(q, QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, ?, 1) "
                                                         "ON CONFLICT (Empresa, Utilizador, Chave) DO NOTHING"),
                                       {login, codigo, MainMod::ProgramName + c});
            EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
        }
}
// The row of `chave` (the program's name included) set to `valor` for `login` in company `codigo`.
inline void defineDireito(DbConnection &cfgRoot, const QString &login, const QString &codigo, const QString &chave, int valor)
{
    QSqlQuery q = cfgRoot.query();
    const Status s = execBound(q, QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, ?, ?) "
                                                 "ON CONFLICT (Empresa, Utilizador, Chave) DO UPDATE SET Value = excluded.Value"),
                               {login, codigo, chave, valor});
    EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
}

// Company `codigo` as a working user meets it, on the configuration's superuser connection
// `cfgRoot`: its row in Empresas (made when missing), its read-write role for `login`, and the
// rights the server checks.
inline void abreEmpresa(DbConnection &cfgRoot, const QString &codigo, const QString &login)
{
    TestDb::exec(cfgRoot, {QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) SELECT '%1', 'Empresa de teste' "
                                          "WHERE NOT EXISTS (SELECT 1 FROM Empresas WHERE Codigo = '%1')").arg(codigo)});
    daPapelEmpresa(cfgRoot, codigo, login);
    // The server's superuser (marvolen_...) is no login of an account, and passes every check.
    if (!ContaDoLogin::FormaDoLogin(login).isEmpty()) daDireitos(cfgRoot, login, codigo);
}

// A link's password (`cifra`, enciphered) of company `codigo`, kept where the parameters window
// keeps it: the configuration's SegredosLigacao, written on `cfgRoot` (the run's superuser), for
// the target it is lent to (the link's server, database and login in ParamGeral).
inline void guardaSegredoLigacao(DbConnection &cfgRoot, const QString &codigo, const QString &produto, const QString &cifra,
                                 const QString &servidor, const QString &baseDados, const QString &login)
{
    QSqlQuery q = cfgRoot.query();
    const Status s = execBound(q, QStringLiteral("INSERT INTO SegredosLigacao (Empresa, Produto, Segredo, Servidor, BaseDados, Login) "
                                                 "VALUES (?, ?, ?, btrim(coalesce(?, '')), btrim(coalesce(?, '')), btrim(coalesce(?, ''))) ON CONFLICT (Empresa, Produto) DO UPDATE "
                                                 "SET Segredo = excluded.Segredo, Servidor = excluded.Servidor, "
                                                 "BaseDados = excluded.BaseDados, Login = excluded.Login"),
                               {codigo, produto, cifra, servidor, baseDados, login});
    EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
}
// The link's password kept for company `codigo`, read on `cfgRoot`; "-" when none is.
inline QString segredoLigacao(DbConnection &cfgRoot, const QString &codigo, const QString &produto)
{
    return TestDb::scalar(cfgRoot, QStringLiteral("SELECT coalesce((SELECT Segredo FROM SegredosLigacao WHERE Empresa = '%1' "
                                                  "AND Produto = '%2'), '-')").arg(codigo, produto));
}

// The working user "ana"'s password in the login tests.
inline const QString PasswordAna = QStringLiteral("Frota#2026x");

// The shared configuration database ready for working users: they may connect, and the entity's
// password rules ask nothing (no minimum, no expiry).
inline void semRegras(DbConnection &root, const QString &database)
{
    TestDb::exec(root, {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO marvolen_users").arg(database),
                        QStringLiteral("INSERT INTO Entidade (Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp, Pwd_Expira, "
                                       "Pwd_ExpiraObriga) VALUES (0, 0, 0, 0, 0, 0, 0)")});
}

} // namespace TestLogins
