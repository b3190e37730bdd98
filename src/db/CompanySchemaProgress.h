#pragma once
// Progress of the long data step of a company upgrade (the forecast dates of the next
// revisions). The data layer shows nothing itself: a window that runs the upgrade with
// progress installs a handler that moves its progress bar and lets the interface breathe.
#include <functional>

namespace CompanySchema {

// Called with the lines done so far and the lines in all, once before the first line (0)
// and after each line. Only called when the upgrade runs with progress asked for.
using Progresso = std::function<void(long long feito, long long total)>;

// Installs the handler (an empty one removes it); returns the one it replaces.
Progresso defineProgresso(Progresso handler);

} // namespace CompanySchema
