#pragma once
// The configuration tables the access checks read, made for a test. The configuration
// schema routine will create them; until then this builds the same columns.
class DbConnection;

// Acessos (without keys or indexes, as the login-column widening leaves it), UserManagement
// and Empresas, with the citext extension. Replace by the configuration schema routine.
void createAccessTablesForTest(DbConnection &cn);
