/*
 * Holds the two process-wide hooks, null until installed, so callers test them before each use.
 */
#include "print/Saida.h"

namespace Impressao {

namespace {
Saida *g_saida = nullptr;
Progresso *g_progresso = nullptr;
} // namespace

Saida *saida() { return g_saida; }
void instalaSaida(Saida *s) { g_saida = s; }
Progresso *progresso() { return g_progresso; }
void instalaProgresso(Progresso *p) { g_progresso = p; }

} // namespace Impressao
