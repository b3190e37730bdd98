#pragma once
// An amount written in a test as the program reads one ("1234.5", "-0.0001"); a text that is no
// amount fails the test.
#include "core/Money.h"

#include <QString>
#include <gtest/gtest.h>

inline Money m(const char *t)
{
    const std::optional<Money> v = Money::parse(QString::fromLatin1(t));
    EXPECT_TRUE(v) << t;
    return v.value_or(Money());
}
