#pragma once
// The sibling product's company directory, the table FirmasVek of a database of its own: which
// server, login and password reach each company, and the connection text that reaches the
// directory itself. The program reads the table and never creates or writes it. No widgets.
#include "db/LigacoesExternas.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

class DbConnection;

namespace MainMod {
// The connection text of the database that holds the directory; empty: the installation's setting.
extern QString ConexaoFirmas;
} // namespace MainMod

namespace Firmas {

// The installation setting that holds the directory's connection text when the context has none.
inline const QString DefinicaoConexao = QStringLiteral("Instalacao/ConexaoFirmas");

// The directory's connection text: MainMod::ConexaoFirmas, or when that is empty the installation's
// setting WMarvolen/Instalacao/ConexaoFirmas (per user, falling back to the machine's).
QString Conexao();

// A connection text read into its parts. Its form is "Data Source=host[:port];Initial
// Catalog=database;User ID=login;Password=cipher", the password enciphered with the program's
// password cipher (MainMod::EncriptaPassword); "Integrated Security=SSPI" in place of login and
// password uses the operating-system account. Names are compared without regard to case, blanks
// around names and values are dropped, other parts (Provider, Persist Security Info) are passed
// over. An empty text, a part without "=", a missing server or database, or a password that does
// not decipher is an error.
Result<LigacoesExternas::Definicoes> LeConexao(const QString &texto);

// Opens `cn` on the directory of `texto`, `segundos` bounding the connect and each statement.
Status Abre(DbConnection &cn, const QString &texto, int segundos = 120);

// One directory row as stored: the password still enciphered.
struct Firma {
    QString codigo, tipodb, database, uid, pwd, server, nome;
};
// The first row whose codigo is `codigo` (bound as typed); nullopt without one. Null columns read "".
Result<std::optional<Firma>> Le(DbConnection &dir, const QString &codigo);

// Where a company's or a server's databases are reached: server, login and the clear password.
struct Acesso {
    QString servidor, login, password;
};
// The server, login and password (deciphered) of the first row of `codigo`; nullopt without one.
Result<std::optional<Acesso>> AcessoEmpresa(DbConnection &dir, const QString &codigo);
// The servers the directory names, each once, in the server's order (blank and Null left out).
Result<QStringList> Servidores(DbConnection &dir);
// The login and password of the first row the server returns for `servidor`; nullopt without one.
Result<std::optional<Acesso>> AcessoServidor(DbConnection &dir, const QString &servidor);

} // namespace Firmas
