#pragma once
// The unattended service modes: a command line that begins with "<@>" runs one job (upgrade the
// program's databases, leave the installed-version marker, import the official images) and ends
// the program with an exit code that tells the caller how it went. Nothing is asked of anyone;
// what happened goes to standard error, one line per database.
#include <QString>
#include <functional>
#include <optional>

namespace App {

// The exit codes of a service mode.
enum class SaidaServico : int {
    Sucesso = 0,
    Falhou = 1,              // a database, the marker or the images import failed, or a newer program's database was left alone
    ArgumentosInvalidos = 2, // no such mode, a missing field, a password that could not be read
    ServidorInacessivel = 3, // the server cannot be reached or refused the login
};

inline const QString SeparadorServico = QStringLiteral("<@>");

// The fields of a service line, as they stand (the mode alone upper-cased).
struct ComandoServico {
    QString modo;
    QString servidor;
    int autenticacao = 0; // 1: the operating system's user
    QString login;
    QString password;     // "-": read from standard input; "@file": the file's first line; "@@..." "@..."
    QString baseDados;    // "ACT_DB" only; empty: every database of the program
};

// The fields of `linha`; nullopt when, trimmed, it does not begin with "<@>".
std::optional<ComandoServico> LeComandoServico(const QString &linha);

// Where a service mode writes and reads: standard error and input of the process, the program's own
// folder and name by default; tests give their own.
// The longest password line read from standard input or a file ("-", "@file"), in bytes.
inline constexpr int LimitePassword = 1024;

struct ConsolaServico {
    std::function<void(const QString &linha)> erro;
    std::function<std::optional<QString>()> leEntrada; // one line of standard input; nullopt at its end
    QString pastaPrograma;                               // ends with "/"
    QString nomePrograma;                                // the executable's name without extension
    static ConsolaServico doProcesso();
};

} // namespace App

namespace MainMod {

// Runs the service mode of `linha` and answers its exit code; nullopt, at once and touching
// nothing, for a line that is no service line (empty, or plain words).
std::optional<int> ExecutaComando(const QString &linha, const App::ConsolaServico &consola = App::ConsolaServico::doProcesso());

} // namespace MainMod
