/*
 * Text helpers built on byte-wise loops. Case mapping covers ASCII and the two-byte UTF-8 forms of
 * the Latin-1 letters. Sanitize serves both SanitizeName and key, which differ only in
 * lower-casing. SameSanitized compares a name with a sanitized form and skips the sanitizing pass
 * when the name is already in that form.
 */
#include "model/text.h"

namespace kolibra {

std::string trim(std::string_view s) {
  return std::string(trim_view(s));
}

namespace {

// Latin-1 letters live in UTF-8 as C3 80..C3 BF: upper case C3 80..C3 9E (without C3 97),
// lower case C3 A0..C3 BE (without C3 B7).
template <bool ToLower>
std::string map_case(std::string_view s) {
  std::string r(s);
  for (size_t i = 0; i < r.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(r[i]);
    if (c < 0x80) {
      if (ToLower && c >= 'A' && c <= 'Z') r[i] = static_cast<char>(c + 32);
      if (!ToLower && c >= 'a' && c <= 'z') r[i] = static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < r.size()) {
      unsigned char d = static_cast<unsigned char>(r[i + 1]);
      if (ToLower && d >= 0x80 && d <= 0x9E && d != 0x97) r[i + 1] = static_cast<char>(d + 0x20);
      if (!ToLower && d >= 0xA0 && d <= 0xBE && d != 0xB7) r[i + 1] = static_cast<char>(d - 0x20);
      // Skips the second byte of the pair. Other multi-byte sequences pass through unchanged.
      ++i;
    }
  }
  return r;
}

inline char ascii_lower_char(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool is_separator(char c) {
  return c == ' ' || c == '#' || c == '-' || c == '.' || c == '/' || c == ':';
}

}  // namespace

std::string lower(std::string_view s) {
  return map_case<true>(s);
}
std::string upper(std::string_view s) {
  return map_case<false>(s);
}

std::string ascii_lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = ascii_lower_char(c);
  return r;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  // same() ignores only ASCII case, so Latin-1 letters in the prefix must match exactly.
  return s.size() >= prefix.size() && same(s.substr(0, prefix.size()), prefix);
}

bool ends_with_nocase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && same(s.substr(s.size() - suffix.size()), suffix);
}


namespace {

template <bool Lower>
std::string Sanitize(std::string_view s) {
  s = trim_view(s);
  // The output is never longer than the trimmed input, so the buffer is sized once and cut back at
  // the end.
  std::string r(s.size(), '\0');
  size_t n = 0;
  bool last_was_replacement = false;
  for (char c : s) {
    bool upperCase = c >= 'A' && c <= 'Z';
    bool alnum = (c >= 'a' && c <= 'z') || upperCase || (c >= '0' && c <= '9');
    if (alnum || c == '_') {
      r[n++] = Lower && upperCase ? static_cast<char>(c + 32) : c;
      last_was_replacement = false;
    } else if (is_separator(c) && n > 0 && !last_was_replacement) {
      r[n++] = '_';
      last_was_replacement = true;
    }
  }
  // Drops one trailing '_', so "a b/" gives "a_b" and not "a_b_".
  if (n > 0 && r[n - 1] == '_') --n;
  r.resize(n);
  return r;
}

}  // namespace

std::string SanitizeName(std::string_view s) {
  return Sanitize<false>(s);
}

std::string key(std::string_view s) {
  return Sanitize<true>(s);
}

bool SameSanitized(std::string_view name, std::string_view sanitized) {
  name = trim_view(name);
  // A trailing '_' or any other character forces the full sanitize, because sanitizing would
  // change such a name.
  bool plain = !name.empty() && name.back() != '_';
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      plain = false;
  // A name of key characters without a trailing '_' is its own sanitized form.
  return plain ? same(name, sanitized) : same(SanitizeName(name), sanitized);
}

std::string latin1_to_utf8(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      r.push_back(ch);
    } else {
      // Bytes from 0x80 up become two UTF-8 bytes: 0xE9 becomes C3 A9.
      r.push_back(static_cast<char>(0xC0 | (c >> 6)));
      r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return r;
}

}  // namespace kolibra
