#include <gtest/gtest.h>

#include "match.h"

// Its own test program run: nothing has been parsed yet.
TEST(MatchFirstUse, LookupBeforeAnyParseFindsNothing) { EXPECT_EQ(vt::match("", "x"), ""); }
