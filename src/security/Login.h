#pragma once
// The login road without widgets. The server checks the password (a connection opened with it);
// an unknown login and a wrong password get the same answer; refused tries are slowed down per
// server and login in this process and reach the security log through the next session that
// gets in (a refused try has no connection to write with). The account's rules then decide
// whether the person enters, must change the password first, or is advised to.
#include "core/Result.h"

#include <QDateTime>
#include <QString>

namespace Seguranca {

inline constexpr qint32 ErroLoginIncorrecto = 1001;
inline constexpr qint32 ErroAguarde = 1002;
inline constexpr qint32 ErroPrimeiraUtilizacao = 1003;
inline constexpr qint32 ErroMudaPassword = 1004;
inline constexpr qint32 ErroSemAdministrador = 1005;
inline constexpr qint32 ErroSuperutilizador = 1006;

inline const QString TextoLoginIncorrecto = QStringLiteral("Login ou Password Incorrectos");
inline const QString TextoSemAdministrador =
    QStringLiteral("O utilizador para acesso ao SQL Server não tem privilégios de administrador!\rFavor contactar o Administrador do Sistema!");
inline const QString TextoSuperutilizador = QStringLiteral("O superutilizador do servidor só serve para a primeira utilização.");
inline const QString TextoSemLigacao =
    QStringLiteral("Não foi possível estabelecer uma ligação ao servidor indicado.\rVerifique os Parâmetros de ligação ao servidor!");

struct Entrada {
    enum class Passo {
        Entra,        // the rules let the person in
        MudaPassword, // the password must be changed first (weak, flagged, or expired and mandatory)
        Aconselha,    // expired, not mandatory: the person is advised and may go on
    };
    Passo passo = Passo::Entra;
    QString login;    // as stored in UserManagement
    QString mensagem; // what to tell before the change or as the advice ("" for a flagged change)
};

// The window's check on `servidor` (authentication mode: MainMod::AutenticacaoWindows). Once the
// server has accepted the password the connection context is the person's (Servidor, UID, PWD,
// Utilizador, the rules' minima), so that the change-password window works; MainMod::Password
// stays as it was. Errors: ErroAguarde while refused tries are being slowed down,
// ErroLoginIncorrecto, ErroPrimeiraUtilizacao (the server has no configuration database, or no
// account in it: the first-run step is due), ErroSuperutilizador (the server's superuser), rules or account that cannot be read as the server's
// error, a server that cannot be reached as TextoSemLigacao and the server's text.
Result<Entrada> AvaliaLogin(const QString &servidor, const QString &login, const QString &password);

// The start-up's direct road: AvaliaLogin; an entry (an advisory expiry too) also keeps the
// password for the lock screen (MainMod::Password); a change that is due is the error
// ErroMudaPassword with the reason.
Status VerificaLogin(const QString &servidor, const QString &login, const QString &password);

// Seconds to wait before `login` may be tried again on `servidor` (0: now).
int SegundosDeEspera(const QString &servidor, const QString &login);
// Forgets every refused try kept by this process, reported or not (tests).
void EsqueceTentativas();

// The first run of a server: its configuration database (created when missing, and built) and
// the first administrator, with the login and password the person chose. `superLogin` must be the
// server's superuser (else ErroSemAdministrador); nothing is done when the configuration database
// already has an account. The superuser's credentials serve this step only and are not kept.
struct PrimeiraUtilizacao {
    QString servidor, superLogin, superPassword, login, password;
};
Status CriaPrimeiraUtilizacao(const PrimeiraUtilizacao &p);
// Whether the configuration database of `servidor` has an account of the program, asked as the
// given login (Nao also when it or its tables do not exist yet).
Result<Resposta> TemContas(const QString &servidor, const QString &login, const QString &password);

} // namespace Seguranca
