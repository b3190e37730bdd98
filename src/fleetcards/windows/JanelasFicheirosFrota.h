#pragma once
// The card files' windows: the files window as a child of the main window, the content window
// (opened by it) in the access catalogue.
namespace FicheirosFrota {
void registaJanelas();
}
