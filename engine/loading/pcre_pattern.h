// A compiled PCRE2 pattern (8-bit, on raw bytes), JIT-compiled where the platform allows it.
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kolibra {

// The character classes of PCRE2 with its default tables, for code that must agree with a
// pattern: \d, \s (TAB, LF, VT, FF, CR, space) and the word characters of \b.
inline bool IsRegexDigit(char c) {
  return c >= '0' && c <= '9';
}
inline bool IsRegexSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
inline bool IsRegexWordChar(char c) {
  return IsRegexDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class TPcrePattern {
 public:
  // aOptions are PCRE2 compile options (PCRE2_CASELESS, PCRE2_DOTALL, PCRE2_ANCHORED, ...).
  TPcrePattern(std::string_view aPattern, uint32_t aOptions);
  ~TPcrePattern();
  TPcrePattern(const TPcrePattern&) = delete;
  TPcrePattern& operator=(const TPcrePattern&) = delete;

  // Searches aSubject from aStart; true on a match, whose groups Group() then returns.
  // Throws EKolibraError when the engine gives up (a resource limit), never silently fails.
  bool Match(std::string_view aSubject, size_t aStart);

  // Group i of the last match (0 = the whole match), as a view into the subject; empty when the
  // group did not take part.
  std::string_view Group(int i) const;
  // Offset of group i in the subject.
  size_t GroupStart(int i) const;

 private:
  pcre2_code* fCode = nullptr;
  pcre2_match_data* fMatchData = nullptr;
  pcre2_match_context* fMatchContext = nullptr;
  std::string_view fSubject;
};

}  // namespace kolibra
