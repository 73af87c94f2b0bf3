/*
 * Checks that TryStrToFloatDE reads only the German form, with a comma as the decimal mark and no
 * thousands points, and that FloatToStrDE and FormatFloatDE write that form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/number_format.h"

namespace kolibra {
namespace {

TEST(NumberFormat, ReadsGermanNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"100,00", true, 100}, {"-1,25", true, -1.25}, {" 2 ", true, 2},
               {"1,5E3", true, 1500}, {"1.5", false, 0},      {"1.000,00", false, 0},
               {"", false, 0},        {"abc", false, 0},      {"1e400", false, 0},
               {"NaN", false, 0},     {",5", true, 0.5},      {"5,", true, 5}};
  for (const auto& c : cases) {
    double v = 0;
    EXPECT_EQ(TryStrToFloatDE(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(NumberFormat, WritesGermanForms) {
  EXPECT_EQ(FloatToStrDE(1.25), "1,25");
  EXPECT_EQ(FloatToStrDE(50), "50");
  EXPECT_EQ(FloatToStrDE(0.1 + 0.2), "0,3");
  // Negative zero prints without a sign, and -0.001 rounded to two places loses its minus as well.
  EXPECT_EQ(FloatToStrDE(-0.0), "0");
  EXPECT_EQ(FormatFloatDE(1234567.891, 2), "1.234.567,89");
  EXPECT_EQ(FormatFloatDE(-1190.5, 2), "-1.190,50");
  EXPECT_EQ(FormatFloatDE(-0.001, 2), "0,00");
  // The third argument false drops the thousands separator, and 999.999 rounds up to 1000,00.
  EXPECT_EQ(FormatFloatDE(999.999, 2, false), "1000,00");
}

}  // namespace
}  // namespace kolibra
