/*
 * Registers both card-file windows by name with a function that builds each: the files window as a
 * child, the content window in the catalogue alone.
 */
#include "fleetcards/windows/JanelasFicheirosFrota.h"

#include "common/Janelas.h"
#include "fleetcards/windows/frmFicheirosFrota.h"
#include "fleetcards/windows/frmFicheirosFrotaMANUT.h"

namespace FicheirosFrota {

void registaJanelas()
{
    Janelas::registaFilha(frmFicheirosFrota::Nome, [](QWidget *) { return new frmFicheirosFrota; },
                          {.lugar = Janelas::Lugar::CantoDaArea});
    Janelas::registaSoCatalogo(frmFicheirosFrotaMANUT::Nome, [](QWidget *) { return new frmFicheirosFrotaMANUT; });
}

} // namespace FicheirosFrota
