/*
 * Recognises dates, times, codes and e-mail addresses by scanning characters. Date forms are built
 * from a digit reader that rejects over-long runs and a date reader that returns where it stopped,
 * so a caller can demand the whole text or allow a time after it. IsValidDate judges the numbers.
 */
#include "validation/value_checks.h"

#include "model/text.h"
#include "model/value.h"

namespace kolibra {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads 1..maxDigits digits at pos; exactly maxDigits when exact is set.
bool ReadNumber(std::string_view s, size_t& pos, int maxDigits, bool exact, int& value) {
  size_t start = pos;
  value = 0;
  while (pos < s.size() && IsDigit(s[pos]) && pos - start < static_cast<size_t>(maxDigits))
    value = value * 10 + (s[pos++] - '0');
  size_t n = pos - start;
  if (n == 0 || (exact && n != static_cast<size_t>(maxDigits))) return false;
  // Fails when a digit still follows, so an over-long run is rejected rather than split: "12345"
  // read as a four-digit year gives false.
  return pos >= s.size() || !IsDigit(s[pos]);
}

// A date of three numbers with one separator; the year has four digits, day and month one
// or two. Returns the position after it, or npos.
size_t ReadDate(std::string_view s, char sep, bool yearFirst) {
  size_t pos = 0;
  int a, b, c;
  auto expect = [&](char ch) { return pos < s.size() && s[pos++] == ch; };
  if (yearFirst) {
    if (!ReadNumber(s, pos, 4, true, a) || !expect(sep) || !ReadNumber(s, pos, 2, false, b) ||
        !expect(sep) || !ReadNumber(s, pos, 2, false, c) || !IsValidDate(a, b, c))
      return std::string_view::npos;
  } else {
    // Day first: the numbers are passed reordered so IsValidDate gets them in the same order as
    // above.
    if (!ReadNumber(s, pos, 2, false, a) || !expect(sep) || !ReadNumber(s, pos, 2, false, b) ||
        !expect(sep) || !ReadNumber(s, pos, 4, true, c) || !IsValidDate(c, b, a))
      return std::string_view::npos;
  }
  return pos;
}

// hh:nn or hh:nn:ss, optionally with .zzz, filling the whole text.
bool IsTime(std::string_view s) {
  size_t pos = 0;
  int h, m, sec = 0, ms = 0;
  if (!ReadNumber(s, pos, 2, false, h) || pos >= s.size() || s[pos++] != ':' ||
      !ReadNumber(s, pos, 2, false, m))
    return false;
  if (pos < s.size()) {
    if (s[pos++] != ':' || !ReadNumber(s, pos, 2, false, sec)) return false;
    // Milliseconds take one to three digits and are allowed only after seconds: "12:30:15.5"
    // passes, "12:30.5" fails.
    if (pos < s.size() && (s[pos++] != '.' || !ReadNumber(s, pos, 3, false, ms))) return false;
  }
  return pos == s.size() && h < 24 && m < 60 && sec < 60;
}

bool IsWholeDate(std::string_view s, char sep, bool yearFirst) {
  return ReadDate(s, sep, yearFirst) == s.size();
}

// The German date and date-time forms of the program's fixed locale.
bool IsGermanDateTime(std::string_view s) {
  size_t end = ReadDate(s, '.', false);
  if (end == std::string_view::npos) return false;
  if (end == s.size()) return true;
  if (s[end] != ' ') return false;
  // Trimming lets several spaces stand between date and time, as in "01.02.2024  12:30".
  return IsTime(trim_view(s.substr(end)));
}

}  // namespace

bool IsDate(std::string_view text) {
  std::string_view t = trim_view(text);
  if (t.empty()) return true;
  // Only the first ten characters are checked, so anything after a valid yyyy-mm-dd passes; a
  // failure falls through to the forms below.
  if (t.size() >= 10 && t[4] == '-' && t[7] == '-' && IsWholeDate(t.substr(0, 10), '-', true))
    return true;
  if (t.size() == 8) {
    bool allDigits = true;
    for (char c : t) allDigits = allDigits && IsDigit(c);
    if (allDigits) {
      auto num = [&](size_t p, size_t n) {
        int v = 0;
        for (size_t i = p; i < p + n; ++i) v = v * 10 + (t[i] - '0');
        return v;
      };
      // There is no fallback here: eight digits are either this form or not a date.
      return IsValidDate(num(0, 4), num(4, 2), num(6, 2));
    }
  }
  // The whole-text '-' form also takes a one-digit month or day, as in "2024-1-5", which the
  // ten-character test above skips.
  return IsGermanDateTime(t) || IsWholeDate(t, '-', true) || IsWholeDate(t, '.', false) ||
         IsWholeDate(t, '/', true);
}

namespace {

bool IsUpperLetters(std::string_view text, size_t length) {
  std::string_view t = trim_view(text);
  if (t.size() != length) return false;
  for (char c : t)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

}  // namespace

bool IsCurrencyCode(std::string_view text) {
  return IsUpperLetters(text, 3);
}
bool IsCountryCode(std::string_view text) {
  return IsUpperLetters(text, 2);
}

bool IsEmail(std::string_view text) {
  std::string_view t = trim_view(text);
  size_t at = t.find('@');
  if (at == std::string_view::npos || at < 1 || at + 1 >= t.size()) return false;
  if (t.substr(at + 1).find('.', 1) == std::string_view::npos) return false;
  return t.find(' ') == std::string_view::npos;
}

}  // namespace kolibra
