// The utility object starts with the list sort direction at rest.
#include "common/utility/Tavik.h"

#include <gtest/gtest.h>


namespace FicheiroTavikTest {

TEST(UtilityObject, StartsWithTheSortDirectionAtRest) { EXPECT_EQ(Tavik.OrdemLista, 0); }

} // namespace FicheiroTavikTest

