#pragma once
// Where a number is written or read with the program's regional settings (the context's decimal
// and thousands separators). A test process whose suites claim to use none (their CTest entries
// are not labelled numeros) sets a refusal here, which fails the test naming the function; the
// program sets none, so each such call costs the read of one pointer that stays null.

namespace NumerosRegionais {

using Recusa = void (*)(const char *funcao);
// Set only by the test support (TestState::installNumberRefusal), before the first test runs.
inline Recusa recusa = nullptr;

inline void usa(const char *funcao)
{
    if (recusa) [[unlikely]]
        recusa(funcao);
}

} // namespace NumerosRegionais
