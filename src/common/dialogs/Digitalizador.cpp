#include "common/dialogs/Digitalizador.h"

namespace Digitalizacao {

namespace {
class SemDigitalizador : public Digitalizador {
public:
    bool temDispositivos() override { return false; }
    bool adquire(const QString &) override { return false; }
};
SemDigitalizador g_nenhum;
Digitalizador *g_actual = &g_nenhum;
} // namespace

Digitalizador &digitalizador() { return *g_actual; }
void instala(Digitalizador *d) { g_actual = d ? d : &g_nenhum; }

} // namespace Digitalizacao
