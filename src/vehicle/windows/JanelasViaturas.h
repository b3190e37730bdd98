#pragma once
// The vehicle windows' registrations: the list as a child of the main window's area, at its top
// left; the record, opened only by the list, in the access catalogue.
namespace Viaturas {
void registaJanelas();
}
