// Fixed-point amounts: parsing both notations, tolerances, products and rounding.
#include <gtest/gtest.h>

#include "validation/amount.h"

namespace kolibra {
namespace {

// One parse expectation: the input text, whether TryParseAmount should accept it, and the expected
// fixed-point result, which is compared only when ok is true.
struct ParseCase {
  const char* text;
  bool ok;
  TAmount units;  // value times 10 000
};

// With one separator kind, a single one is the decimal point, so "1,234" is 1.234 and two of them
// fail. With both kinds, "1.234,56" and "1,234.56" both give 1234.56. Ordinary and no-break spaces
// group digits, and blanks around the number are skipped.
TEST(TryParseAmount, GermanAndEnglishNotation) {
  const ParseCase cases[] = {
      {"1,5", true, 15000},
      {"1.5", true, 15000},
      {"1.234,56", true, 12345600},
      {"1,234.56", true, 12345600},
      {"1,234", true, 12340},  // one kind of separator is always the decimal point
      {"1.234", true, 12340},
      {"1 234,50", true, 12345000},
      {"1\xC2\xA0"
       "234,50",
       true, 12345000},  // no-break space
      {"  -19.00 ", true, -190000},
      {"+7", true, 70000},
      {".5", true, 5000},
      {"5.", true, 50000},
      {"0", true, 0},
      {"1.234.567", false, 0},  // two dots, no comma
      {"1,234,567", false, 0},
      {"19 %", false, 0},
      {"EUR", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"1e5", false, 0},
      {"99999999999999999999", false, 0},  // beyond the 64-bit range
  };
  for (const ParseCase& c : cases) {
    // Starting at -1 rather than 0 makes the "0" case fail if the parser returns true without
    // writing its result.
    TAmount a = -1;
    EXPECT_EQ(TryParseAmount(c.text, a), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(a, c.units) << c.text;
    }
  }
}

// Digits past the fourth decimal round to the nearest unit, ties to even: 0.00005 is half a unit
// and goes to 0, 0.00015 is one and a half and goes to 2. The last case shows every digit counts:
// a 1 far behind the tie still lifts 1.00005 to 10001.
TEST(TryParseAmount, MoreThanFourDecimalsRoundTiesToEven) {
  const ParseCase cases[] = {
      {"0.00005", true, 0},
      {"0.00015", true, 2},
      {"0.000051", true, 1},
      {"0.00014999", true, 1},
      {"-0.00015", true, -2},
      {"2.123456789", true, 21235},
      {"1.00005000000000000000000001", true, 10001},
  };
  for (const ParseCase& c : cases) {
    TAmount a = -1;
    // ASSERT because comparing units after a failed parse would only add noise.
    ASSERT_TRUE(TryParseAmount(c.text, a)) << c.text;
    EXPECT_EQ(a, c.units) << c.text;
  }
}

TEST(TryParseAmount, AmountOrZeroTurnsFailuresIntoZero) {
  // A failed parse becomes 0, not an error.
  EXPECT_EQ(AmountOrZero("abc"), 0);
  EXPECT_EQ(AmountOrZero("12,5"), 125000);
}

TEST(Tolerance, AmountBoundaryIsIncluded) {
  // The bound is inclusive and symmetric: a difference of 200 units (0.02) passes in either order,
  // 201 fails.
  EXPECT_TRUE(WithinTolerance(1190200, 1190000, kAmountTolerance));  // 0.02
  EXPECT_TRUE(WithinTolerance(1190000, 1190200, kAmountTolerance));
  EXPECT_FALSE(WithinTolerance(1190201, 1190000, kAmountTolerance));  // 0.0201
  EXPECT_FALSE(WithinTolerance(1190000, 1190201, kAmountTolerance));
  EXPECT_TRUE(WithinTolerance(5, 0, kPercentZeroTolerance));   // 0.0005 percent
  EXPECT_TRUE(WithinTolerance(10, 0, kPercentZeroTolerance));  // 0.001
  EXPECT_FALSE(WithinTolerance(11, 0, kPercentZeroTolerance));
  // Percentages use the same 1/10 000 scale, so 100 percent is 1 000 000 units.
  EXPECT_EQ(kPercentMin, 0);
  EXPECT_EQ(kPercentMax, 1000000);
}

TEST(FixedPoint, ProductsRoundTiesToEven) {
  // 0.0001 * 0.5 = 0.00005 -> 0.0000; 0.0003 * 0.5 = 0.00015 -> 0.0002
  EXPECT_EQ(MultiplyAmounts(1, 5000), 0);
  // A product is divided back by the scale of 10 000: 3 × 5000 = 15 000, which is 1.5 units, and
  // the tie goes to the even 2. The sign does not change the rounding.
  EXPECT_EQ(MultiplyAmounts(3, 5000), 2);
  EXPECT_EQ(MultiplyAmounts(-3, 5000), -2);
  // 100500 × 190000 / 10000 = 1 909 500 units, which is 190.95.
  EXPECT_EQ(MultiplyAmounts(100500, 190000), 1909500);  // 10.05 * 19 = 190.95
  // No overflow for large amounts: one billion times 19 percent.
  EXPECT_EQ(MultiplyAmounts(TAmount(1000000000) * kAmountScale, 190000),
            TWideAmount(19000000000) * kAmountScale);
}

TEST(FixedPoint, PercentOfAmountRoundsHalvesAwayFromZero) {
  // The argument is an amount times a percent in units; the function divides by 100 and rounds to
  // cents, keeping 1/10 000 units: 190.95 / 100 = 1.9095 → 1.91 → 19100. Halves go away from zero,
  // unlike the products: 0.025 → 0.03, not 0.02.
  EXPECT_EQ(PercentOfAmountInCents(MultiplyAmounts(100500, 190000)), 19100);  // 1.9095 -> 1.91
  EXPECT_EQ(PercentOfAmountInCents(MultiplyAmounts(5000, 50000)), 300);       // 0.025 -> 0.03
  EXPECT_EQ(PercentOfAmountInCents(MultiplyAmounts(-5000, 50000)), -300);     // -0.025 -> -0.03
  // 1.005 is a half that a binary floating-point number would round down.
  EXPECT_EQ(PercentOfAmountInCents(1005000), 10100);
  // 100.4999 / 100 = 1.004999 is just under the half and stays 1.00.
  EXPECT_EQ(PercentOfAmountInCents(1004999), 10000);
}

TEST(FixedPoint, DivisionRoundsToFourDecimals) {
  // A quotient is rounded to four decimals. The half in the last case goes away from zero, not to
  // even as products do.
  EXPECT_EQ(DivideAmounts(200000, 50000), 40000);    // 20 / 5 = 4
  EXPECT_EQ(DivideAmounts(10000, 30000), 3333);      // 1 / 3
  EXPECT_EQ(DivideAmounts(20000, 30000), 6667);      // 2 / 3
  EXPECT_EQ(DivideAmounts(200000, -50000), -40000);  // negative divisor used as it is
  EXPECT_EQ(DivideAmounts(1, 20000), 1);             // 0.00005 -> 0.0001, away from zero
}

// Quantity times price from the numbers as written, to the cent: no decimal is cut before the
// product is rounded, in either notation.
TEST(ExactDecimal, ProductRoundsToTheCentOnlyAtTheEnd) {
  // Each case gives two factors and an optional divisor as text, whether RoundedProduct succeeds,
  // and the product rounded to two decimals but expressed in 1/10 000 units: 37736.9036… →
  // 37736.90 → 377 369 000.
  const struct {
    const char *a, *b, *c;  // c: divisor, or null
    bool ok;
    TWideAmount cents;  // in units of 1/10 000
  } cases[] = {
      {"616290", "0.061232374", nullptr, true, 377369000},  // 37736.9036...
      {"7000", "0,008571428571", nullptr, true, 600000},    // 59.999999997
      {"3", "0.333", nullptr, true, 10000},                 // 0.999
      {"1", "0.005", nullptr, true, 100},                   // a half cent, away from zero
      {"-1", "0.005", nullptr, true, -100},
      {"2", "10", "5", true, 40000},
      {"2", "10", "-5", true, -40000},
      {"1", "1", "3", true, 3300},  // 0.333... to the cent
      {"1.234,5", "2", nullptr, true, 24690000},
      {"1", "1", "0", false, 0},
      {"999999999999999999", "999999999999999999", "0.000000000000000001", false,
       0},  // beyond the room of an exact product
  };
  for (const auto& c : cases) {
    TDecimal a, b, d;
    ASSERT_TRUE(TryParseDecimal(c.a, a)) << c.a;
    ASSERT_TRUE(TryParseDecimal(c.b, b)) << c.b;
    if (c.c) ASSERT_TRUE(TryParseDecimal(c.c, d)) << c.c;
    TWideAmount result = 0;
    // The fourth argument is the number of decimals kept. A zero divisor or a product too large
    // makes the call return false.
    EXPECT_EQ(RoundedProduct(a, b, c.c ? &d : nullptr, 2, result), c.ok) << c.a << " x " << c.b;
    if (c.ok) EXPECT_EQ(static_cast<int64_t>(result), static_cast<int64_t>(c.cents)) << c.a;
  }
}

// With 0 decimals the result is whole units: 64 × 36109 / 100 = 23109.76 → 23110 → 231 100 000.
// With 4 decimals the same product is exact at 231 097 600.
TEST(ExactDecimal, ProductToWholeUnits) {
  TDecimal q, p, b;
  ASSERT_TRUE(TryParseDecimal("64", q) && TryParseDecimal("36109", p) && TryParseDecimal("100", b));
  TWideAmount result = 0;
  ASSERT_TRUE(RoundedProduct(q, p, &b, 0, result));  // 23109.76
  EXPECT_EQ(static_cast<int64_t>(result), 231100000);
  ASSERT_TRUE(RoundedProduct(q, p, &b, 4, result));
  EXPECT_EQ(static_cast<int64_t>(result), 231097600);
}

// A decimal keeps its digits and its scale without leading or trailing zeros: "1.500,10" is
// 1500.1, which is digits 15001 at scale 1. The nineteen-digit input is refused, while eighteen
// nines parse in the product cases.
TEST(ExactDecimal, NotationAsForAmounts) {
  TDecimal d;
  EXPECT_TRUE(TryParseDecimal("0,061232374", d));
  EXPECT_EQ(static_cast<int64_t>(d.digits), 61232374);
  EXPECT_EQ(d.scale, 9);
  EXPECT_TRUE(TryParseDecimal("1.500,10", d));
  EXPECT_EQ(static_cast<int64_t>(d.digits), 15001);
  EXPECT_EQ(d.scale, 1);
  for (const char* bad : {"", "-", "1.234.567", "19 %", "1234567890123456789"})
    EXPECT_FALSE(TryParseDecimal(bad, d)) << bad;
}

}  // namespace
}  // namespace kolibra
