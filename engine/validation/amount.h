// Amounts of the plausibility checks: fixed point with four decimals in a signed 64-bit
// integer (the value times 10 000), so sums and comparisons are exact.
#pragma once

#include <cstdint>
#include <string_view>

namespace kolibra {

using TAmount = int64_t;
// Sums of many amounts and intermediate products need more room than one amount.
__extension__ typedef __int128 TWideAmount;

inline constexpr TAmount kAmountScale = 10000;

// Tolerances in units of 1/10 000.
inline constexpr TAmount kAmountTolerance = 200;      // 0.02 in the invoice currency
inline constexpr TAmount kPercentZeroTolerance = 10;  // 0.001 percentage points
inline constexpr TAmount kPercentMin = 0;             // 0 percent
inline constexpr TAmount kPercentMax = 1000000;       // 100 percent

// Reads German and English notation (1.234,56 and 1,234.56; a single kind of separator is
// the decimal point). Sign, digits and one decimal point; more than four decimals are rounded
// to four, ties to even. False for anything else and for values beyond the 64-bit range.
bool TryParseAmount(std::string_view text, TAmount& amount);
TAmount AmountOrZero(std::string_view text);

// A decimal number exactly as written: digits times 10^-scale.
struct TDecimal {
  TWideAmount digits = 0;
  int scale = 0;
};
// The notation of TryParseAmount without rounding; false for anything else and for more than
// 18 significant digits.
bool TryParseDecimal(std::string_view text, TDecimal& value);
// a * b / c (c 1 when null), the exact value rounded to `places` decimals (0 to 4), halves away
// from zero, in units of 1/10 000. False when c is 0 or the numbers are too long to be worked
// with exactly.
bool RoundedProduct(const TDecimal& a, const TDecimal& b, const TDecimal* c, int places,
                    TWideAmount& result);

// |a - b| <= tolerance.
bool WithinTolerance(TWideAmount a, TWideAmount b, TAmount tolerance);

// a * b, the exact product rounded to four decimals, ties to even.
TWideAmount MultiplyAmounts(TAmount a, TAmount b);
// a / b rounded to four decimals, halves away from zero; b must not be 0.
TWideAmount DivideAmounts(TWideAmount a, TAmount b);
// a / 100 rounded to two decimals, halves away from zero (a percentage of an amount).
TWideAmount PercentOfAmountInCents(TWideAmount a);
// a / 100 rounded to whole units, halves away from zero.
TWideAmount PercentOfAmountInWholeUnits(TWideAmount a);

}  // namespace kolibra
