/*
 * Minimal check that san turns the colon of a prefixed name into an underscore.
 */
#include <gtest/gtest.h>
#include "model/text.h"
TEST(Text, San) { EXPECT_EQ(kolibra::san("cbc:ID"), "cbc_ID"); }
