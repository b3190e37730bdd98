#pragma once
// The vehicle record's section panels: each registered with the record's dispatch under its
// window name, and its buttons in the access catalogue.
namespace Viaturas {
void registaPaineis();
}
