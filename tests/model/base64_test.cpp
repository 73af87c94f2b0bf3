/*
 * Checks that DecodeBase64 decodes padded input, skips line breaks and spaces, and accepts empty
 * input, and that on a bad character it returns false but keeps what it decoded before that
 * character.
 */
#include <gtest/gtest.h>

#include "model/base64.h"

namespace kolibra {
namespace {

TEST(Base64, DecodesAndStopsAtGarbage) {
  std::string out;
  EXPECT_TRUE(DecodeBase64("SGFsbG8gV2VsdA==", out));
  EXPECT_EQ(out, "Hallo Welt");
  EXPECT_TRUE(DecodeBase64("SGFs\r\n bG8=", out));
  EXPECT_EQ(out, "Hallo");
  EXPECT_TRUE(DecodeBase64("", out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(DecodeBase64("SGFsbG8*V2VsdA", out));
  EXPECT_EQ(out, "Hallo");  // what came before the fault
  // Data after a padded group fails as well.
  EXPECT_FALSE(DecodeBase64("SGE=SGE=", out));
}

}  // namespace
}  // namespace kolibra
