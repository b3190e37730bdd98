#pragma once
// The utility class: one program-wide object, Tavik, with the small services that many windows
// share. Its only state is the sort-direction flag of OrdenaLista; every other member takes what
// it needs as arguments and the logged-in user's context, and opens and closes its own connections.
// Each group of members is defined in a .cpp of its own.
#include "core/Result.h"

#include <QString>
#include <QVariant>

class ListView;

class CTavik {
public:
    // ---- Access gate

    // ---- Record counting, null clean-up and record duplication

    // ---- Master-table delete guard

    // ---- Code, text and value conversions

    // ---- Date, picture, chart and file-size utilities

    // ---- List-view building, sorting and marking (TavikListas.cpp)
    // Lists that windows fill by hand. Columns come from a declaration string of entries ended by
    // "/": caption, width in twips (0 hides), an alignment letter (E, D, C or 0-2) and a kind;
    // "Data" and "Valor" add a hidden sort-key column "DATA_<caption>" / "VALOR_<caption>" after
    // the declared ones, and a column with a kind gets the key "<kind>_<caption>". A duplicate
    // key, an alignment the list cannot take or more than 10 typed columns is the error; the
    // columns before it stay. The rows are left alone.
    Status Cria_lvwLISTA(ListView *lvwLisTTview, const QString &strNome_Comp_Alinha_KEY_BARRAdireita);
    // Sorts on the clicked column (from 1): a "Data" or "Valor" column on its sort-key column (by
    // date, by amount), any other on its own text. The direction flips at every call, whatever
    // the list: the first call of the program sorts descending.
    void OrdenaLista(ListView *lvwLisTTview, int intColunaCLICK);
    // The menu "Ligar Todos" / "Desligar Todos" / "Inverter" over the list's check boxes: at the
    // mouse, or from the keyboard near the list.
    void LVW_LISTA_Inverte_Check(ListView *LVWlistass, bool blnCom_Rato);
    // Row `intIndex_Lista` (from 1) in the colour (red in the low byte); no row, no change.
    void lvw_Cor_Lista(ListView *lvwLista, qint32 Cor, int intIndex_Lista);
    // Fills the sort-key columns of a filled list from its typed columns' texts: a date in its
    // stored form, an amount as four decimals left-filled with "0" to 20 characters. More than 20
    // columns with a key is the error.
    Status Carrega_Lista_CamposESPCIAL(ListView *lvwLisTTview);
    // The selected row one place up and/or down, exchanging it with its neighbour: its texts
    // (hidden cells too), check state, tag and icon travel and the selection follows; nothing at
    // the list's ends or without a selected row.
    void LVW_PassaRegisto_Cima_Baixo(ListView *lvwOriggem, bool blnParaCima, bool blnParaBaixo);

    // ---- List and combo loaders, row moves and single-value query

    // ---- Links to the sibling products' databases

    // ---- Per-user window settings

    // ---- Sort direction, flipped by every OrdenaLista (one flag for the whole program)
    qint16 OrdemLista = 0;
};

// The one object, as EDiv is: Tavik.Acessos_bln(...).
extern CTavik Tavik;
