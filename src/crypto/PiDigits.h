#pragma once
// The hexadecimal expansion of pi that Blowfish takes its initial tables from.
#include <QtGlobal>
#include <vector>

namespace PiDigits {

constexpr int BlowfishWords = 18 + 1024;

// Words 1 to 1042 of the fractional part of pi, 32 bits each (word 1 is 243F6A88): the P-array
// and the four S-boxes of Blowfish. Computed once and kept; the first call costs milliseconds.
const std::vector<quint32> &fractionWords();

} // namespace PiDigits
