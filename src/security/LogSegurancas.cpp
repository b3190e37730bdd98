/*
 * Appends rows to the LogSegurancas table with bound parameters, on a connection the caller holds
 * or on one opened just for that row.
 */
#include "security/LogSegurancas.h"

#include "common/EDiv.h"
#include "core/MainMod.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Openers.h"

#include <QVariant>

namespace SegurancaLog {

Status Regista(DbConnection &cfg, const QDateTime &quando, const QString &login, int accao, const QString &posto,
               const QString &destino, int sucesso)
{
    // With accao 0 (Aviso) a sucesso of 1 is still stored as -1; with Copia it stays 1.
    return Execucao::executa(cfg, QStringLiteral("INSERT INTO LogSegurancas (DataSys, Utilizador, Accao, Posto, Destino, Sucesso) "
                                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                             {quando, login, accao, posto, destino, accao == Aviso ? -1 : sucesso});
}

} // namespace SegurancaLog

namespace MainMod {

bool RegistaLogSegurancas(const QDateTime &quando, const QString &login, int accao, const QString &destino, int sucesso)
{
    QString posto;
    (void)EDiv.GetMachineName(posto);
    DbConnection cn;
    if (!AbreConnexaoConfig(cn)) {
        MostraErroConexao();
        return false;
    }
    // A refused INSERT only gives false, with no message shown, unlike a failed opening.
    return SegurancaLog::Regista(cn, quando, login, accao, posto, destino, sucesso).ok();
}

} // namespace MainMod
