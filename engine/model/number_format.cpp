/*
 * Converts between doubles and German number text without relying on the process locale. Parsing
 * rewrites the decimal comma into a point-based string for std::from_chars. Both formatters print
 * with std::to_chars and then swap the point for a comma. FormatFloatDE falls back to FloatToStrDE
 * when the fixed form does not fit its buffer.
 */
#include "model/number_format.h"

#include <charconv>
#include <cmath>

#include "model/text.h"

namespace kolibra {

bool TryStrToFloatDE(std::string_view text, double& value) {
  text = trim_view(text);
  if (text.empty()) return false;
  std::string s;
  size_t i = 0;
  // A single leading sign is copied. A second sign is not a digit or a comma, so the loop stops
  // there and the check at the exponent rejects it.
  if (text[0] == '+' || text[0] == '-') s.push_back(text[i++]);
  bool digits = false, comma = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      s.push_back(c);
      digits = true;
    } else if (c == ',' && !comma) {
      s.push_back('.');
      comma = true;
    } else {
      break;
    }
  }
  // Rejects a text with no digits at all, such as "-" or ",".
  if (!digits) return false;
  if (i < text.size()) {
    if (text[i] != 'e' && text[i] != 'E') return false;
    s.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) s.push_back(text[i++]);
    bool expDigits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      s.push_back(text[i]);
      expDigits = true;
    }
    // The exponent needs at least one digit and must end the text, so "1,5E" and "1,5E3x" both
    // fail.
    if (!expDigits || i != text.size()) return false;
  }
  // from_chars ignores the process locale and takes no leading '+'.
  std::string_view number(s);
  if (number.starts_with('+')) number.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
  // Out-of-range input such as "1E999" makes from_chars report an error, and the isfinite check
  // ensures an infinite value is never handed back.
  if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string FloatToStrDE(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char buf[64];
  // 15 significant digits hide binary noise: 0.1 + 0.2 prints as "0.3" and not with trailing
  // digits.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string s(buf, res.ptr);
  // Negative zero would otherwise print with a minus sign.
  if (s == "-0") s = "0";
  for (char& c : s) {
    if (c == '.') c = ',';
    if (c == 'e') c = 'E';
  }
  return s;
}

std::string FormatFloatDE(double value, int decimals, bool thousands) {
  char buf[512];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return FloatToStrDE(value);
  std::string s(buf, res.ptr);
  bool neg = !s.empty() && s[0] == '-';
  if (neg) s.erase(0, 1);
  size_t dot = s.find('.');
  std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
  std::string fp = dot == std::string::npos ? "" : s.substr(dot + 1);
  std::string grouped;
  for (size_t i = 0; i < ip.size(); ++i) {
    // Inserts a point wherever the digits left to write are a multiple of three. "1234567" gets
    // points before index 1 and index 4, giving "1.234.567".
    if (thousands && i > 0 && (ip.size() - i) % 3 == 0) grouped.push_back('.');
    grouped.push_back(ip[i]);
  }
  // The minus is put back only if a nonzero digit remains. -0.001 with 2 decimals becomes "0,00",
  // not "-0,00".
  if (neg && s.find_first_not_of("0.") != std::string::npos) grouped.insert(0, "-");
  return fp.empty() ? grouped : grouped + "," + fp;
}

}  // namespace kolibra
