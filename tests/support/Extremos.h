#pragma once
// Two halves whose sum is one ten-thousandth past the top of the amount's range, and two past its
// foot, with how the program's error 6 ends at each.
//
//     for (const TestExtremos::Fim &fim : TestExtremos::Fins) { ... fim.valores[0] ... fim.palavras ... }
#include <array>

namespace TestExtremos {

struct Fim {
    const char *nome;
    std::array<const char *, 2> valores;
    const char *palavras;
};
inline constexpr Fim Fins[] = {{"top", {"461168601842738.7904", "461168601842738.7904"}, " excede o valor máximo!"},
                               {"foot", {"-461168601842738.7904", "-461168601842738.7905"}, " é inferior ao valor mínimo!"}};

} // namespace TestExtremos
