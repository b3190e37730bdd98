#pragma once
// The program's window registrations; how a window registers and opens is common/Janelas.h.
#include "common/Janelas.h"

namespace App {
// Registers every window of this version under the names the menus and the other windows use.
void registaJanelas();
}
