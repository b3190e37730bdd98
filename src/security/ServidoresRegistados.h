#pragma once
// The registered servers of this user on this workstation: up to 100, numbered 1 to 100 (gaps
// allowed), in the per-user settings under <program>/RegServers. A server keeps its address, its
// authentication mode and the person's login; no password is kept: the server asks it at login.
#include "core/Result.h"

#include <QList>
#include <QString>

namespace MainMod {

inline constexpr int MaxServidoresRegistados = 100;

struct ServidorRegistado {
    int numero = 0;
    QString servidor;
    int modoAuth = 0; // 0: the server's own login and password; 1: the operating system's user
    QString login;
};

// Server n; an empty `servidor` when none is registered under n.
ServidorRegistado LeServidorRegistado(int n);
// Writes server n; an empty name removes its values (the others keep their numbers). The
// settings file is left readable by this user only.
void GravaServidorRegistado(int n, const QString &servidor, int modoAuth, const QString &login);
// Every registered server, by number.
QList<ServidorRegistado> ServidoresRegistados();
// What a 101st server is told.
QString TextoMaxServidores();
// The lowest free number; an error with the message to show when all 100 are taken.
Result<int> NumeroLivre();

// The earlier version's settings: the group they lie under (a setting, with this default).
inline constexpr const char *VersaoAnteriorDefinicao = "Migracao/GrupoVersaoAnterior";
inline constexpr const char *VersaoAnteriorPadrao = "WMarvolenAnterior/Config";
// Once per user ("RegServers"/"JaConverteuModoAuth" is set first): the earlier version's server
// ("txtServerSQL", "optWinAut", "txtLoginSQL") becomes registered server 1 (none left: server 1
// is removed); its password is not carried, since none is kept. False when it had run already.
bool MigraServidorAnterior();

} // namespace MainMod
