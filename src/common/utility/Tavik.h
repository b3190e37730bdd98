#pragma once
// The utility class: one program-wide object, Tavik, with the small services that many windows
// share. Its only state is the sort-direction flag of OrdenaLista; every other member takes what
// it needs as arguments and the logged-in user's context, and opens and closes its own connections.
// Each group of members is defined in a .cpp of its own.
#include "core/Result.h"

#include <QString>
#include <QVariant>

class CTavik {
public:
    // ---- Access gate

    // ---- Record counting, null clean-up and record duplication

    // ---- Master-table delete guard

    // ---- Code, text and value conversions

    // ---- Date, picture, chart and file-size utilities

    // ---- List and combo loaders, row moves and single-value query

    // ---- Links to the sibling products' databases

    // ---- Per-user window settings

    // ---- Sort direction, flipped by every OrdenaLista (one flag for the whole program)
    qint16 OrdemLista = 0;
};

// The one object, as EDiv is: Tavik.Acessos_bln(...).
extern CTavik Tavik;
