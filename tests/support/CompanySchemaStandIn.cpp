// Until the company tables are written, a company run has its frame alone. Weak, and in an
// object of its own inside a library: the linker takes it only when no real one is linked.
#include "db/CompanySchema.h"

__attribute__((weak)) void CompanySchema::Passos(SchemaRun &, bool) {}
