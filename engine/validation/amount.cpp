/*
 * Turns amounts written in invoices into fixed-point values, or into exact decimals, and does the
 * rounded arithmetic the checks compare. Text first goes through PointNotation, which drops spaces
 * and settles on '.' as the only decimal point. ParsePointDecimal then rounds the value to four
 * decimals, while TryParseDecimal keeps every digit along with its scale. The products, quotients
 * and percentages are computed in the 128-bit TWideAmount and rounded by DivRound, whose caller
 * chooses whether ties go to even or away from zero.
 */
#include "validation/amount.h"

#include <limits>
#include <string>

#include "model/text.h"

namespace kolibra {

namespace {

// n / d rounded to the nearest integer; ties to even or away from zero. d > 0.
TWideAmount DivRound(TWideAmount n, TWideAmount d, bool tiesToEven) {
  // Rounding works on the magnitude and puts the sign back afterwards, so it is symmetric around
  // zero: -5/2 gives -3 when ties go away from zero, and -2 when they go to even.
  bool negative = n < 0;
  TWideAmount m = negative ? -n : n;
  TWideAmount q = m / d, r = m % d;
  TWideAmount twice = 2 * r;
  // Compares twice the remainder with d. For 5/2, q=2 and r=1, so twice equals d; ties to even
  // keep the even 2, while ties away from zero give 3. For 7/2, q=3 is odd, so both modes give 4.
  if (twice > d || (twice == d && (!tiesToEven || q % 2 == 1))) ++q;
  return negative ? -q : q;
}

// Sign, digits, at most one '.', at least one digit.
bool ParsePointDecimal(std::string_view s, TAmount& amount) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const TWideAmount limit = std::numeric_limits<TAmount>::max();
  TWideAmount units = 0;  // the value times 10 000, truncated
  int fracDigits = 0;
  int roundDigit = 0;   // the fifth decimal
  bool sticky = false;  // any non-zero decimal after the fifth
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '.') {
      if (point) return false;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    digits = true;
    int v = c - '0';
    if (!point) {
      units = units * 10 + v;
      // The integer part is checked after each digit. This stops early and keeps units small, well
      // inside the 128-bit range, however long the text is.
      if (units > limit) return false;
    } else if (fracDigits < 4) {
      units = units * 10 + v;
      ++fracDigits;
    } else if (fracDigits == 4) {
      roundDigit = v;
      ++fracDigits;
    } else if (v != 0) {
      sticky = true;
    }
  }
  if (!digits) return false;
  // Fills up the missing decimals: for "1.5", units goes from 15 to 15000.
  for (int k = fracDigits; k < 4; ++k) units *= 10;
  // Applies half-to-even rounding on the fifth decimal. "0.00005" stays at 0, because units is
  // even. "0.00015" becomes 2, because units 1 is odd. "0.000051" becomes 1, because the sticky
  // flag is set.
  if (roundDigit > 5 || (roundDigit == 5 && (sticky || units % 2 == 1))) ++units;
  if (negative) units = -units;
  // This check runs after rounding, which can push the value one unit over the limit. Since the
  // lower bound is -limit, the smallest int64 value is never produced.
  if (units > limit || units < -limit) return false;
  amount = static_cast<TAmount>(units);
  return true;
}

}  // namespace

namespace {

// The number with "." as decimal point and no grouping (see TryParseAmount).
std::string PointNotation(std::string_view text) {
  std::string_view t = trim_view(text);
  std::string s;
  s.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ' ') continue;
    if (t[i] == '\xC2' && i + 1 < t.size() && t[i + 1] == '\xA0') {  // no-break space
      ++i;
      continue;
    }
    s.push_back(t[i]);
  }
  // When only one kind of separator appears, it is taken as the decimal point: "12,5" and "1,234"
  // both become point numbers. When both kinds appear, the last one is the decimal point, so
  // "1.234,56" and "1,234.56" both become "1234.56". "1,234,567" becomes "1.234.567", which
  // ParsePointDecimal rejects because it has two points.
  size_t c = s.rfind(','), d = s.rfind('.');
  if (c == std::string::npos || d == std::string::npos) {
    for (char& ch : s)
      if (ch == ',') ch = '.';
  } else if (c > d) {
    std::string r;
    for (char ch : s)
      if (ch != '.') r.push_back(ch == ',' ? '.' : ch);
    s = std::move(r);
  } else {
    std::string r;
    for (char ch : s)
      if (ch != ',') r.push_back(ch);
    s = std::move(r);
  }
  return s;
}

}  // namespace

bool TryParseAmount(std::string_view text, TAmount& amount) {
  return ParsePointDecimal(PointNotation(text), amount);
}

bool TryParseDecimal(std::string_view text, TDecimal& value) {
  std::string s = PointNotation(text);
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  TWideAmount digits = 0;
  int scale = 0, significant = 0;
  bool any = false, point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '.') {
      if (point) return false;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    any = true;
    // Leading zeros do not count toward the 18 significant digits. Keeping digits below 10^18
    // means the product of two such values stays below 10^36, which fits in 128 bits.
    if (digits != 0 || c != '0') ++significant;
    if (significant > 18) return false;
    digits = digits * 10 + (c - '0');
    if (point) ++scale;
  }
  if (!any) return false;
  // Trailing zeros of the decimals change nothing and only take room.
  while (scale > 0 && digits % 10 == 0) digits /= 10, --scale;
  value = {negative ? -digits : digits, scale};
  return true;
}

namespace {

// Multiplies by ten exponent times, checking for overflow at each step. An exponent of zero or
// less leaves v unchanged.
bool TimesPowerOfTen(TWideAmount& v, int exponent) {
  for (int k = 0; k < exponent; ++k)
    if (__builtin_mul_overflow(v, TWideAmount{10}, &v)) return false;
  return true;
}

}  // namespace

bool RoundedProduct(const TDecimal& a, const TDecimal& b, const TDecimal* c, int places,
                    TWideAmount& result) {
  // a*b/c to `places` decimals is (a.digits * b.digits * 10^(c.scale + places)) / (c.digits *
  // 10^(a.scale + b.scale)), all in whole numbers.
  TWideAmount n = 0, d = c ? c->digits : 1;
  // Worked example: a=1.5 (digits 15, scale 1), b=3 (3, 0), c null, places 2. Then n=45·10^2=4500
  // and d=1·10^1=10. DivRound gives 450, which is 4.50 in cents.
  if (d == 0 || __builtin_mul_overflow(a.digits, b.digits, &n) ||
      !TimesPowerOfTen(n, (c ? c->scale : 0) + places) || !TimesPowerOfTen(d, a.scale + b.scale))
    return false;
  // DivRound needs a positive divisor, so the sign of c is moved onto n.
  if (d < 0) n = -n, d = -d;
  result = DivRound(n, d, false);
  // Moves the result from `places` decimals to 1/10 000 units. In the example above, 450·10^2
  // gives 45000, which is 4.5.
  TimesPowerOfTen(result, 4 - places);
  return true;
}

TAmount AmountOrZero(std::string_view text) {
  TAmount a = 0;
  // Text that cannot be parsed counts as 0, so a caller cannot tell it apart from "0".
  return TryParseAmount(text, a) ? a : 0;
}

bool WithinTolerance(TWideAmount a, TWideAmount b, TAmount tolerance) {
  TWideAmount diff = a - b;
  if (diff < 0) diff = -diff;
  return diff <= tolerance;
}

TWideAmount MultiplyAmounts(TAmount a, TAmount b) {
  // Two values scaled by 10^4 multiply to a value scaled by 10^8, and one division brings it back.
  // For 1.5·2.5: 15000·25000=375 000 000, and dividing by 10 000 gives 37500, which is 3.75.
  return DivRound(static_cast<TWideAmount>(a) * b, kAmountScale, true);
}

TWideAmount DivideAmounts(TWideAmount a, TAmount b) {
  // The numerator is scaled up first so that the quotient stays in 1/10 000 units, and a negative
  // divisor's sign is moved onto the numerator.
  TWideAmount n = a * kAmountScale, d = b;
  if (d < 0) n = -n, d = -d;
  return DivRound(n, d, false);
}

// For a=1 234 567 (123.4567): DivRound gives 123, and multiplying by 100 gives 12300, which is
// 1.23.
TWideAmount PercentOfAmountInCents(TWideAmount a) {
  // a is in 1/10 000; a / 100 in whole cents is a / 10 000, one cent being 100 units.
  return DivRound(a, kAmountScale, false) * 100;
}

TWideAmount PercentOfAmountInWholeUnits(TWideAmount a) {
  // For a=1 234 567 (123.4567): 123.4567/100 rounds to 1, and multiplying by kAmountScale gives
  // 10000.
  return DivRound(a, kAmountScale * 100, false) * kAmountScale;
}

}  // namespace kolibra
