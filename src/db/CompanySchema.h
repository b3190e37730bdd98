#pragma once
// The tables of a company database, step by step.
class SchemaRun;

namespace CompanySchema {

// Every company step after the preface (read-only and current-database handling) and before
// the version stamp: the tables, keys, indexes, columns with their fills, the data steps and
// the fleet-card file tables. The connection of `run` is on the company database, with the
// citext extension present. `mostraProgresso` shows progress during the long data steps.
void Passos(SchemaRun &run, bool mostraProgresso);
// The first of those steps alone: the tables every version of the program has made (the
// movements, the master tables, the parameters and the version row), as the first made them.
void PrimeiroPasso(SchemaRun &run);

} // namespace CompanySchema
