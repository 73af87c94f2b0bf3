// Text helpers shared by the whole engine. Strings are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kolibra {

// Removes every character with code 32 or below from both ends.
inline std::string_view trim_view(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}
std::string trim(std::string_view s);

// Case mapping of ASCII and the Latin-1 letters (enough for every key the program writes).
std::string lower(std::string_view s);
std::string upper(std::string_view s);
std::string ascii_lower(std::string_view s);

// Equality ignoring the case of the ASCII letters A to Z.
inline bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// trim(s), then the part after the last ':'.
inline std::string_view local_view(std::string_view s) {
  s = trim_view(s);
  const size_t p = s.rfind(':');
  return p == std::string_view::npos ? s : s.substr(p + 1);
}
inline std::string local(std::string_view s) {
  return std::string(local_view(s));
}

// Sanitized name: letters, digits and '_' kept; space # - . / : become one '_'.
std::string SanitizeName(std::string_view s);
inline std::string san(std::string_view s) {
  return SanitizeName(s);
}

// key(s) = lower(san(s)).
std::string key(std::string_view s);

// same(san(name), sanitized), without building san(name) where it is not needed.
bool SameSanitized(std::string_view name, std::string_view sanitized);

bool starts_with_nocase(std::string_view s, std::string_view prefix);
bool ends_with_nocase(std::string_view s, std::string_view suffix);

// Converts ISO-8859-1 bytes to UTF-8 and back (characters above U+00FF become '?').
std::string latin1_to_utf8(std::string_view s);

}  // namespace kolibra
