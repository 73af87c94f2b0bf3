// Decoding of PDF string tokens: literal escapes, hexadecimal strings, UTF-16 names.
#include <gtest/gtest.h>

#include "loading/pdf_strings.h"
#include "model/errors.h"

namespace kolibra {
namespace {

struct Case {
  std::string in;
  std::string out;
};

TEST(PdfStrings, UnescapePdfLiteral) {
  const Case cases[] = {
      {"factur-x.xml", "factur-x.xml"},
      {R"(a\(b\)c\\d)", R"(a(b)c\d)"},
      {R"(\b\f\n\r\t)", "\b\f\n\r\t"},
      {"ab\\", "ab"},        // a backslash at the end is dropped
      {"ab\\\ncd", "abcd"},  // line continuation
      {"ab\\\rcd", "abcd"},
      {"ab\\\r\ncd", "abcd"},      // CR LF after the backslash goes as a whole
      {"ab\\\r\n\ncd", "ab\ncd"},  // only one LF belongs to the continuation
      {R"(\q\/\ )", "q/ "},        // any other escaped character stands for itself
      {R"(factur\055x\056xml)", "factur-x.xml"},
      {R"(\101\102)", "AB"},
      {R"(\0053)",
       "\x05"
       "3"},  // at most three octal digits
      {R"(\7x)", "\x07x"},
      {R"(\12)", "\n"},
      {R"(\400)", std::string(1, '\0')},  // overflow beyond one byte is dropped
      {R"(\8\9)", "89"},                  // not octal digits
      {"raw\xE4\n(", "raw\xE4\n("},       // unescaped bytes pass through unchanged
  };
  for (const Case& c : cases) EXPECT_EQ(UnescapePdfLiteral(c.in), c.out) << c.in;
}

TEST(PdfStrings, HexToBytes) {
  const Case cases[] = {
      {"<48656C6C6F>", "Hello"},
      {"<48656c6C6f>", "Hello"},
      {"  <48 65\r\n6C\t6C 6F>\n", "Hello"},
      {"48656C", "He\x6C"},
      {"<486>", "H"},  // a final odd digit is ignored
      {"<>", ""},
      {"<41G>", "A"},  // even a bad final odd digit is never read
  };
  for (const Case& c : cases) EXPECT_EQ(HexToBytes(c.in), std::string(c.out)) << c.in;
  EXPECT_EQ(HexToBytes("<FEFF0066>"), std::string("\xFE\xFF\x00\x66", 4));
}

TEST(PdfStrings, HexToBytesRefusesNonHexDigits) {
  const std::string nul(
      "<48\0"
      "65>",
      6);
  for (const std::string& bad : {std::string("<4G>"), std::string("<48\f65>"),
                                 std::string("<4865-6C>"), std::string("<zz>"), nul}) {
    try {
      HexToBytes(bad);
      ADD_FAILURE() << "accepted " << bad;
    } catch (const EKolibraError& e) {
      EXPECT_NE(std::string(e.what()).find("Hexadezimalzeichenfolge"), std::string::npos);
    }
  }
}

TEST(PdfStrings, DecodePdfString) {
  const Case cases[] = {
      {"(factur-x.xml)", "factur-x.xml"},
      {"(M\xFCller.xml)", "M\xC3\xBCller.xml"},  // ISO-8859-1 to UTF-8
      {"<4DFC6C6C6572>", "M\xC3\xBCller"},
      {"<FEFF0066002D0078>", "f-x"},               // UTF-16BE behind the marker
      {"<FEFF00FC20AC>", "\xC3\xBC\xE2\x82\xAC"},  // ü and €
      {"<FEFFD83DDE00>", "\xF0\x9F\x98\x80"},      // a surrogate pair
      {"<FEFFD83D0041>",
       "\xEF\xBF\xBD"
       "A"},                  // a lone surrogate
      {"<FEFF004100>", "A"},  // a final odd byte is ignored
      {"<FFFE41>",
       "\xC3\xBF\xC3\xBE"
       "A"},                             // no marker: ISO-8859-1
      {"(\xFE\xFF\\000f\\000x)", "fx"},  // UTF-16 in a literal string
      {"()", ""},
      {"/Name", "/Name"},  // not a string token: unchanged
      {"(", "("},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodePdfString(c.in), c.out) << c.in;
  EXPECT_THROW(DecodePdfString("<FEFF00ZZ>"), EKolibraError);
}

}  // namespace
}  // namespace kolibra
