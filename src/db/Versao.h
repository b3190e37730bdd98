#pragma once
// The program's version text and its comparison with the stamp a database carries.
#include "core/Result.h"

#include <QList>
#include <QString>

class DbConnection;

namespace MainMod {

// Major, minor and revision, each left-filled with "0" to four digits (never cut) and joined:
// 3.2.45 gives 000300020045.
QString TextoVersao(int major, int minor, int revision);
// The running program's.
QString TextoVersao();
// The running program's three numbers.
struct NumerosVersao {
    int maior = 0, menor = 0, revisao = 0;
};
NumerosVersao VersaoPrograma();

// How a database's stamp stands to the program's, compared as texts character by character.
enum class EstadoVersao : qint16 {
    Actual = 1,         // equal
    Antiga = -1,        // the database is older: it needs an upgrade
    MaisRecente = -2,   // the database is newer: the program is out of date
    SemVersao = 0,      // the database carries no version
};
EstadoVersao ComparaVersao(const QString &versaoBaseDados, const QString &versaoPrograma);
// Whether a stamp is a version as TextoVersao writes them (twelve digits or more): anything else
// compares past every version, and is no newer program's.
bool VersaoValida(const QString &versao);

// The stamp of the database on `cn`: the first Actualiza row's; for the configuration database,
// when that is empty, the entity's. "" when there is none; a failed read is the error.
Result<QString> VersaoBaseDados(DbConnection &cn, bool configuracao);

// What VerificaVersao tells the user about a state, in order: an exclamation or an information
// box with its text and title.
struct AvisoVersao {
    bool exclamacao = false;
    QString texto;
    QString titulo;
};
// The advice for `estado`. `administrador` tells whether the user may run the upgrade (asked
// only for EstadoVersao::Antiga); `empresa` whether a company's database was compared.
QList<AvisoVersao> AvisosVersao(EstadoVersao estado, bool empresa, bool moduloPrincipal, Resposta administrador);
// Whether `login` administers (the administrators' role, Acessos::Administrador) on the configuration database `cn`.
Result<Resposta> UtilizadorAdministrador(DbConnection &cn, const QString &login);

// Compares the database of company `codEmpresa` (the configuration database when empty) with
// the program. True only when it is current; `resultado` gets the state, and is left as it
// was when the database cannot be opened or its stamp read (the error box, also when
// `silencioso`, with the error in ErroNumero / ErroDescricao). Unless `silencioso`, tells the
// user what to do; `moduloPrincipal` names the main module in the upgrade advice.
// For the configuration, a missing stamp (an upgrade that never ended) is told as an older one, and
// an administrator is also told the rows a person must choose before its upgrade can end
// (ConfigSchema::Escolhas, TextoEscolhasPendentes).
bool VerificaVersao(const QString &codEmpresa, bool moduloPrincipal, bool silencioso, EstadoVersao &resultado);
inline const QString TextoEscolhasPendentes = QStringLiteral(
    "A actualização da configuração só termina depois de um administrador escolher:\n%1\n"
    "Depois, na Selecção de Empresas, Execute Utilitários -> Actualizar Todas as Empresas.");

// At every login, once the server took the login: the configuration's stamp against the program
// (VerificaVersao of the configuration, with its words). Whether the user goes on: a current
// configuration, or an older one (or one whose upgrade waits for a person) for an administrator,
// who upgrades it; a working user stops at its words, and nobody goes on with a newer program's.
// While it is older its rows may be in no form its functions read: nobody but administrators works.
bool EntraComAConfiguracao();

} // namespace MainMod
