// The program's application object under its users' locale: the C locale the environment asks
// for, the numbers alone in "C" (the test main makes the program's App::Aplicacao).
#include "support/UsersLocale.h"

#include <gtest/gtest.h>

namespace FicheiroAplicacaoTest {

namespace {

TEST(Aplicacao, LeavesTheUsersLocaleWithCNumbers) { TestLocale::expectUsersLocaleWithCNumbers(); }

} // namespace

} // namespace FicheiroAplicacaoTest
