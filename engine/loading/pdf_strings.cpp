/*
 * Turns PDF string tokens into UTF-8 text. A literal string has its backslash escapes resolved and
 * a hexadecimal string is turned into bytes, stopping with a German EKolibraError at the first
 * non-hex digit. The bytes are then read as UTF-16BE when they start with FE FF, and as ISO-8859-1
 * otherwise.
 */
#include "loading/pdf_strings.h"

#include <algorithm>
#include <cstdint>

#include "model/errors.h"
#include "model/text.h"

namespace kolibra {

namespace {

// Gives -1 for any non-hex byte; HexToBytes then reports that byte through BadHexDigit.
int HexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Printable ASCII (33 to 126) is shown in quotes and anything else by its decimal code, so "g"
// appears as "g" and the byte 0xC4 as code 196.
[[noreturn]] void BadHexDigit(unsigned char c) {
  std::string shown = c > 32 && c < 127 ? "\"" + std::string(1, static_cast<char>(c)) + "\""
                                        : "mit dem Code " + std::to_string(c);
  throw EKolibraError(
      "Die PDF-Datei enthält eine beschädigte Hexadezimalzeichenfolge (ungültiges Zeichen " +
      shown + ").");
}

// Picks one to four bytes by the code point's range; for example U+00E4 gives 0xC0|(0xE4>>6) = C3
// and 0x80|(0xE4&0x3F) = A4.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16BE to UTF-8; a lone surrogate becomes U+FFFD, a final odd byte is ignored.
std::string Utf16BeToUtf8(std::string_view b) {
  std::string out;
  auto unit = [&](size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[i]) << 8 |
                                 static_cast<unsigned char>(b[i + 1]));
  };
  // The condition i + 1 < size leaves a final odd byte unread.
  for (size_t i = 0; i + 1 < b.size(); i += 2) {
    uint32_t u = unit(i);
    // A high surrogate is paired only when a whole unit follows it; D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = U+1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < b.size()) {
      uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        // Together with the loop's own step this passes over both units of the pair.
        i += 2;
        continue;
      }
    }
    // A surrogate left unpaired here, whether high or low, becomes U+FFFD.
    AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
  }
  return out;
}

}  // namespace

std::string UnescapePdfLiteral(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash at the very end is dropped.
    if (++i == s.size()) break;
    switch (char e = s[i]) {
      // A backslash before a line end continues the line and adds nothing; with CR LF both bytes
      // are consumed.
      case '\n':
        break;
      case '\r':
        if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7': {
        // Up to three octal digits give one byte; a higher-order overflow is dropped.
        unsigned value = 0;
        // Reads at most three digits and then steps back one, so the outer ++i lands on the next
        // character; "\0555" gives "-" followed by "5", and "\400" (256) keeps only its low byte,
        // 0.
        size_t end = std::min(s.size(), i + 3);
        for (; i < end && s[i] >= '0' && s[i] <= '7'; ++i) value = value * 8 + (s[i] - '0');
        --i;
        out += static_cast<char>(value & 0xFF);
        break;
      }
      // An unknown escape keeps the character alone, so "\(" gives "(".
      default:
        out += e;
    }
  }
  return out;
}

std::string HexToBytes(std::string_view token) {
  std::string_view t = trim_view(token);
  // The brackets are removed only when both are there after trimming.
  if (t.size() >= 2 && t.front() == '<' && t.back() == '>') t = t.substr(1, t.size() - 2);
  std::string digits;
  digits.reserve(t.size());
  for (char c : t)
    if (c != ' ' && c != '\r' && c != '\n' && c != '\t') digits += c;
  std::string out;
  out.reserve(digits.size() / 2);
  // A final odd digit is never read: "<414>" gives only "A".
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    int hi = HexDigit(static_cast<unsigned char>(digits[i]));
    if (hi < 0) BadHexDigit(static_cast<unsigned char>(digits[i]));
    int lo = HexDigit(static_cast<unsigned char>(digits[i + 1]));
    if (lo < 0) BadHexDigit(static_cast<unsigned char>(digits[i + 1]));
    out += static_cast<char>(hi << 4 | lo);
  }
  return out;
}

// Text strings with the marker FE FF are UTF-16BE in either form of token: writers put
// UTF-16 /UF names into literal strings as well as into hexadecimal ones.
std::string DecodePdfString(std::string_view token) {
  std::string b;
  if (token.size() >= 2 && token.front() == '(' && token.back() == ')')
    b = UnescapePdfLiteral(token.substr(1, token.size() - 2));
  else if (token.size() >= 2 && token.front() == '<' && token.back() == '>')
    b = HexToBytes(token);
  else
    return std::string(token);
  // The FE FF marker itself is removed before the conversion.
  if (b.size() >= 2 && b[0] == '\xFE' && b[1] == '\xFF') return Utf16BeToUtf8(b.substr(2));
  return latin1_to_utf8(b);
}

}  // namespace kolibra
