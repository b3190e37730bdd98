#pragma once
// The events folder's windows, registered by the program.
namespace Eventos {
void registaJanelas();
}
