#pragma once
// The scan of one supplier's card folder: every regular file lying in it is claimed, read once
// into memory, offered to the text reader and then to the spreadsheet reader, stored whole in
// one transaction, and removed once stored. GUI-free: it runs on a worker thread with a
// connection opened there, and hands back what happened for the window to tell.
#include "fleetcards/ImportaCartoes.h"

#include <QSet>
#include <functional>

class DbConnection;

namespace Cartoes {

struct Ocorrencia {
    enum class Tipo {
        Importado,   // stored and removed from the folder
        JaGuardado,  // its bytes were stored before: removed without a second copy
        Falhou,      // not stored; the file stays and is not tried again until it changes
        NaoRemovido, // stored, but the claimed file could not be removed (it is never read again)
    };
    Tipo tipo = Tipo::Importado;
    QString ficheiro; // the path as it lay in the folder
    Guardado guardado;
    Error erro;
};

// What a workstation's scans remember between ticks: each version (name, size, time) of a file
// that failed or that no reader took, so that it is told once and not read again until it changes
// (a card file no reader takes, in UTF-16 or with line feeds alone, is told as a failure).
struct Memoria {
    QSet<QByteArray> vistos;
};

struct Pedido {
    QString pasta;
    QString posto;      // the workstation, in the claim's name
    QString utilizador; // stamped on the rows
    Regional regional;
    qint64 agoraMs = 0; // files changed in the last minute wait: they may be half-written
    // Tests: called with the claimed name between the read and the check that the file did not
    // change while it was read.
    std::function<void(const QByteArray &reclamado)> depoisDeLer;
};

// A folder that does not exist gives no occurrence (the supplier's folder is unreachable). The
// claims this workstation's ended processes left are given back first. A file whose size or time
// changed while it was read gets its name back unconcluded, for a later tick.
QList<Ocorrencia> Importa_Pasta_Frota(DbConnection &cn, const Pedido &pedido, Memoria &memoria);

// The text the window shows for an occurrence: "<ficheiro>: linha <n>, <coluna>...".
QString texto(const Ocorrencia &o);

// The box the main window shows for a failed occurrence. A file whose content was refused is
// told in the user's words: its name, why, and that it stays in the folder until the provider
// sends it whole; any other failure (the folder, the claim, the database) in the failure box.
QString caixa(const Ocorrencia &o);

} // namespace Cartoes
