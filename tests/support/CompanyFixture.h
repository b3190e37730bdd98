#pragma once
// Company databases for tests.
#include "db/Connection.h"

namespace CompanyFixture {

// Makes the connection's new, empty database a company database: the citext extension and
// every company step. A failing step fails the test (use ASSERT_NO_FATAL_FAILURE).
void build(DbConnection &cn);

} // namespace CompanyFixture
