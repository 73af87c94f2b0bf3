// The scan's patterns against PCRE2 running them as plain regular expressions: the windowed
// object scan, the hand-matched name entries and the object index must find exactly what the
// regular expressions find, on many small random texts. Hostile inputs must stay cheap.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "loading/pcre_pattern.h"
#include "loading/pdf_extract.h"
#include "loading/pdf_file_spec.h"
#include "loading/pdf_objects.h"

namespace kolibra {
namespace {

// The lazy body runs from the header to the first "endobj" after it, and \b keeps "objx" from
// counting as a header.
constexpr std::string_view kObjectPattern = R"((\d+)\s+\d+\s+obj\b([\s\S]*?)endobj)";
// Matches /F or /UF, optional whitespace, then either a literal string whose backslash escapes any
// byte, or a hex string up to the first '>'.
constexpr std::string_view kFileNamePattern = R"(/(UF|F)\s*(\((?:\\.|[^\\)])*\)|<[^>]*>))";

// Joins between 0 and maxTokens tokens, each drawn uniformly; tokens must not be empty.
std::string RandomText(std::mt19937& rng, const std::vector<std::string>& tokens, int maxTokens) {
  std::uniform_int_distribution<int> count(0, maxTokens);
  std::uniform_int_distribution<size_t> pick(0, tokens.size() - 1);
  std::string s;
  for (int i = count(rng); i > 0; --i) s += tokens[pick(rng)];
  return s;
}

// The tokens create near misses: keyword case variants, "endob" and "objx", every whitespace kind,
// a non-ASCII byte, numbers that end in other numbers (5, 15, 05) and a number too long for 32
// bits.
const std::vector<std::string> kObjectTokens = {"obj",
                                                "OBJ",
                                                "oBj",
                                                "endobj",
                                                "ENDOBJ",
                                                "EndObj",
                                                "endob",
                                                "objx",
                                                "_",
                                                "0",
                                                "1",
                                                "5",
                                                "15",
                                                "05",
                                                "00",
                                                " ",
                                                "\n",
                                                "\r",
                                                "\t",
                                                "\v",
                                                "\f",
                                                "x",
                                                "e",
                                                "j",
                                                "\xE9",
                                                "1 0 obj",
                                                "5 0 obj\n",
                                                "15 0 obj ",
                                                "7 1 obj",
                                                "stream",
                                                "\n12345678901234567890 0 obj "};

// Collects [begin, end) of group 2 for each non-overlapping match. The next search starts at the
// end of the whole match, which always contains "endobj", so the loop moves forward.
std::vector<std::pair<size_t, size_t>> RegexBodies(std::string_view text) {
  TPcrePattern re(kObjectPattern, PCRE2_CASELESS | PCRE2_DOTALL);
  std::vector<std::pair<size_t, size_t>> bodies;
  size_t pos = 0;
  while (pos <= text.size() && re.Match(text, pos)) {
    bodies.push_back({re.GroupStart(2), re.GroupStart(2) + re.Group(2).size()});
    pos = re.GroupStart(0) + re.Group(0).size();
  }
  return bodies;
}

std::vector<std::pair<size_t, size_t>> ScannedBodies(std::string_view text) {
  // The positions of "endobj" are computed once, and the scanner walks the text with them,
  // yielding the bodies in order.
  TWordPositions endobjs(text, "endobj", true);
  TPdfObjectScanner scanner(text, endobjs);
  std::vector<std::pair<size_t, size_t>> bodies;
  TTextRange body;
  while (scanner.Next(body)) bodies.push_back({body.begin, body.end});
  return bodies;
}

TEST(PdfPatterns, ObjectScanFindsWhatTheRegexFinds) {
  // A fixed seed makes any failing text reproducible.
  std::mt19937 rng(4711);
  for (int i = 0; i < 4000; ++i) {
    std::string text = RandomText(rng, kObjectTokens, 40);
    ASSERT_EQ(ScannedBodies(text), RegexBodies(text)) << testing::PrintToString(text);
  }
}

TEST(PdfPatterns, ObjectIndexFindsWhatTheRegexFinds) {
  std::mt19937 rng(815);
  for (int i = 0; i < 3000; ++i) {
    std::string text = RandomText(rng, kObjectTokens, 40);
    TWordPositions endobjs(text, "endobj", true);
    TPdfObjectIndex index(text, endobjs);
    // The numbers include 0, numbers that occur in the tokens, ones that never do, and 2147483647
    // next to the overlong token.
    for (uint32_t n : {0u, 1u, 5u, 7u, 15u, 50u, 2147483647u}) {
      // The referenced-object pattern, with the number standing alone.
      TPcrePattern re(R"((?<!\d)()" + std::to_string(n) + R"()\s+0\s+obj\b([\s\S]*?)endobj)",
                      PCRE2_CASELESS | PCRE2_DOTALL);
      std::optional<std::pair<size_t, size_t>> expected;
      if (re.Match(text, 0))
        expected = std::pair{re.GroupStart(2), re.GroupStart(2) + re.Group(2).size()};
      // Both sides are nullopt when no such object exists.
      std::optional<TTextRange> found = index.ObjectBody(n);
      std::optional<std::pair<size_t, size_t>> actual;
      if (found) actual = std::pair{found->begin, found->end};
      ASSERT_EQ(actual, expected) << n << " in " << testing::PrintToString(text);
    }
  }
}

TEST(PdfPatterns, FileNameEntriesAreWhatTheRegexFinds) {
  const std::vector<std::string> tokens = {
      "/", "F",  "f", "U",   "u",   "UF",   "(",   ")",     "\\",  "\n",   "\r",     "<",    ">",
      " ", "\t", "a", "\\)", "\\(", "\\\\", "/F(", "/UF <", "/F ", "\\\n", "\\\r\n", "x.xml"};
  std::mt19937 rng(1933);
  for (int i = 0; i < 6000; ++i) {
    std::string body = RandomText(rng, tokens, 30);
    TPcrePattern re(kFileNamePattern, PCRE2_CASELESS);
    std::vector<std::pair<std::string, std::string>> expected;
    size_t pos = 0;
    // The key and the raw token, delimiters included, must come back from FindFileNameEntries in
    // the same order and spelling.
    while (pos <= body.size() && re.Match(body, pos)) {
      expected.push_back({std::string(re.Group(1)), std::string(re.Group(2))});
      pos = re.GroupStart(0) + re.Group(0).size();
    }
    std::vector<std::pair<std::string, std::string>> actual;
    for (const TPdfNameEntry& e : FindFileNameEntries(body))
      actual.push_back({std::string(e.key), std::string(e.token)});
    ASSERT_EQ(actual, expected) << testing::PrintToString(body);
  }
}

// Appends whole pieces until the length reaches bytes, so the result can exceed it by less than
// one piece; the reservation covers that.
std::string Repeat(std::string_view piece, size_t bytes) {
  std::string s;
  s.reserve(bytes + piece.size());
  while (s.size() < bytes) s += piece;
  return s;
}

// Each of these is quadratic or worse for a plain regex search; the scan must get through them
// in a blink. Nothing in them is an invoice.
TEST(PdfPatterns, HostileInputsStayCheap) {
  // 4 << 20 is 4 MiB per input.
  const size_t kSize = 4 << 20;
  const std::string spec = "1 0 obj\n<< /Type /Filespec ";
  const std::vector<std::pair<const char*, std::string>> inputs = {
      {"headers without endobj", Repeat("1 0 obj ", kSize)},
      {"headers, one endobj at the end", Repeat("1 0 obj ", kSize) + "endobj"},
      {"one long run of digits", std::string(kSize, '7') + " x endobj"},
      {"unclosed literal names", spec + Repeat("/F(", kSize) + "endobj"},
      {"unclosed hex names", spec + Repeat("/F<", kSize) + "endobj"},
      {"long literal name", spec + "/F(" + std::string(kSize, 'a') + ") /EF<</F 1 0 R>> endobj"},
      {"long hex name", spec + "/F<" + Repeat("41", kSize) + "> /EF<</F 1 0 R>> endobj"},
      {"escapes up to a blocked end", spec + Repeat("/F(\\\\", kSize) + "\\\nendobj"},
  };
  for (const auto& [what, pdf] : inputs) {
    std::string name;
    // No input holds an invoice name, so each must return nothing. There is no timer: a run that
    // takes too long shows up as a slow or hung test.
    EXPECT_FALSE(ExtractEmbeddedInvoice(pdf, name)) << what;
  }
}

TEST(PdfPatterns, ManyFileSpecificationsStayCheap) {
  // Headers nested in one object body, each referenced by its own file specification: the
  // referenced bodies overlap, and a search per reference would walk them all again.
  const int kCount = 60000;
  std::string pdf;
  // 60000 headers "n 0 obj stream " are nested in one body that is closed by a single "endstream
  // endobj".
  for (int n = 1; n <= kCount; ++n) pdf += std::to_string(n) + " 0 obj stream ";
  pdf += "endstream endobj\n";
  // File specifications 60001 to 120000 each point at object n. Their names a<n>.xml are no
  // invoice names, so the first extraction finds nothing.
  for (int n = 1; n <= kCount; ++n)
    pdf += std::to_string(kCount + n) + " 0 obj <</Type/Filespec /F (a" + std::to_string(n) +
           ".xml) /EF <</F " + std::to_string(n) + " 0 R>> >> endobj\n";
  std::string name;
  EXPECT_FALSE(ExtractEmbeddedInvoice(pdf, name));
  pdf += "99999 0 obj <</Type/Filespec /F (factur-x.xml) /EF <</F 7 0 R>> >> endobj\n";
  std::optional<std::string> bytes = ExtractEmbeddedInvoice(pdf, name);
  ASSERT_TRUE(bytes);
  // Object 7's body is " stream 8 0 obj stream ...". The single byte after "stream" is skipped,
  // and with no /Length the cut lies before "endstream", so the data begins "8 0 obj strea".
  EXPECT_EQ(bytes->substr(0, 13), "8 0 obj strea");
}

}  // namespace
}  // namespace kolibra
