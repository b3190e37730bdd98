#pragma once
// A card file stored whole with its lines: one MovFile row, its MovFileLinhas rows, one
// transaction on the caller's connection, all or nothing.
#include "fleetcards/LinhaCartao.h"

#include <QByteArray>

class DbConnection;

namespace Cartoes {

struct Guardado {
    enum class Estado {
        Guardado,   // stored now, under `indice`
        JaGuardado, // the same bytes were stored before: nothing written, the file may go
        Ocupado,    // another workstation is storing the same bytes right now: left to it
    };
    Estado estado = Estado::Guardado;
    Tipo tipo = Tipo::Texto;
    qint64 indice = 0;
    int linhas = 0;
    // Lines (or rows) whose date was no date: stored with an empty Data, told after the commit.
    QList<int> datasInvalidas;
    AvisoData avisoData = AvisoData::Formato; // the first one's message
};

// Stores the file's bytes and lines. The file's SHA-256 is held by a transaction advisory lock
// and looked up among the stored files; the number comes from the sequence. A text longer than
// its column refuses the file. For a spreadsheet the plate of each line is the plate of the
// vehicle holding its card.
Result<Guardado> guarda(DbConnection &cn, const QByteArray &bytes, Tipo tipo, QList<LinhaCartao> linhas,
                        const QString &caminho, const QString &dataFicheiro, const QString &utilizador);

// Reads and stores one file: the text reader first, then, by the name rule, the spreadsheet
// reader. nullopt: neither takes it (no transaction line, another name, a workbook with no data
// row); nothing is stored then.
Result<std::optional<Guardado>> importa(DbConnection &cn, const QByteArray &bytes, const QString &caminho,
                                        const QString &dataFicheiro, const QString &utilizador, const Regional &regional);

} // namespace Cartoes
