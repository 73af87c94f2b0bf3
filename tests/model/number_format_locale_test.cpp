#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/number_format.h"
#include "test_support.h"

namespace kolibra {
namespace {

// A German process locale (the GUI toolkit takes the user's locale on start) must not change
// how stored numbers are read back or written.
class NumberFormatUnderGermanLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
      // Not installed: build it into a private folder.
      std::string dir = (std::filesystem::temp_directory_path() / "kolibra-test-locales").string();
      std::filesystem::create_directories(dir);
      test::RunCommand("localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8", nullptr);
      setenv("LOCPATH", dir.c_str(), 1);
      if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale available";
    }
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(NumberFormatUnderGermanLocale, ReadsAndWritesTheFixedGermanForm) {
  double v = 0;
  ASSERT_TRUE(TryStrToFloatDE("1,25", v));
  EXPECT_DOUBLE_EQ(v, 1.25);
  ASSERT_TRUE(TryStrToFloatDE("+1,5E3", v));
  EXPECT_DOUBLE_EQ(v, 1500);
  EXPECT_FALSE(TryStrToFloatDE("1.25", v));
  EXPECT_FALSE(TryStrToFloatDE("1e400", v));
  EXPECT_EQ(FloatToStrDE(1.25), "1,25");
  EXPECT_EQ(FloatToStrDE(50), "50");
  EXPECT_EQ(FormatFloatDE(1234.5, 2), "1.234,50");
  EXPECT_EQ(FormatFloatDE(-0.001, 2), "0,00");
}

}  // namespace
}  // namespace kolibra
