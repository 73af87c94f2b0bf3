#include "loading/pdf_file_spec.h"

#include "loading/pdf_strings.h"
#include "model/text.h"

namespace kolibra {

namespace {

constexpr std::string_view kEmbeddedFileReferencePattern = R"(/EF\s*<<\s*/F\s+(\d+)\s+0\s+R)";
constexpr size_t npos = std::string_view::npos;

// Where the literal strings of one body end, asked for starts in increasing order. Reading the
// content "(?:\\.|[^\\)])*" involves no choice: a backslash takes the next byte unless that is
// LF ("." does not match LF), a ")" ends it. Every literal starts behind a "(", which is never
// the first byte of an escape pair; so a literal starting inside the stretch a failed literal
// walked joins that walk and fails too, and each byte is walked once.
class TLiteralEnds {
 public:
  explicit TLiteralEnds(std::string_view aBody) : fBody(aBody) {}

  // The offset of the closing ")" of the literal whose content starts at aFrom, or npos.
  size_t CloseOf(size_t aFrom) {
    if (aFrom >= fFailedFrom && aFrom <= fFailedTo) return npos;
    size_t p = aFrom;
    while (p < fBody.size()) {
      char c = fBody[p];
      if (c == ')') return p;
      if (c != '\\') {
        ++p;
      } else if (p + 1 < fBody.size() && fBody[p + 1] != '\n') {
        p += 2;
      } else {
        break;
      }
    }
    fFailedFrom = aFrom;
    fFailedTo = p;
    return npos;
  }

 private:
  std::string_view fBody;
  size_t fFailedFrom = npos;
  size_t fFailedTo = 0;
};

// Where the hexadecimal strings of one body end (the first following ">"), asked for starts in
// increasing order.
class THexEnds {
 public:
  explicit THexEnds(std::string_view aBody) : fBody(aBody) {}

  // The offset of the ">" closing a string whose content starts at aFrom, or npos.
  size_t CloseOf(size_t aFrom) {
    if (!fSearched || (fNext != npos && fNext < aFrom)) fNext = fBody.find('>', aFrom);
    fSearched = true;
    return fNext;
  }

 private:
  std::string_view fBody;
  bool fSearched = false;
  size_t fNext = npos;
};

}  // namespace

std::vector<TPdfNameEntry> FindFileNameEntries(std::string_view aBody) {
  std::vector<TPdfNameEntry> entries;
  TLiteralEnds literals(aBody);
  THexEnds hexes(aBody);
  const size_t n = aBody.size();
  size_t i = 0;
  while ((i = aBody.find('/', i)) != npos) {
    size_t keyLength = 0;
    if (i + 2 < n && (aBody[i + 1] | 0x20) == 'u' && (aBody[i + 2] | 0x20) == 'f')
      keyLength = 2;
    else if (i + 1 < n && (aBody[i + 1] | 0x20) == 'f')
      keyLength = 1;
    size_t t = i + 1 + keyLength;
    while (keyLength > 0 && t < n && IsRegexSpace(aBody[t])) ++t;
    size_t close = npos;
    if (keyLength > 0 && t < n) {
      if (aBody[t] == '(')
        close = literals.CloseOf(t + 1);
      else if (aBody[t] == '<')
        close = hexes.CloseOf(t + 1);
    }
    if (close == npos) {
      ++i;
      continue;
    }
    entries.push_back({aBody.substr(i + 1, keyLength), aBody.substr(t, close + 1 - t)});
    i = close + 1;
  }
  return entries;
}

std::string FileSpecName(std::string_view aBody) {
  std::string name;
  for (const TPdfNameEntry& e : FindFileNameEntries(aBody)) {
    if (same(e.key, "UF")) return DecodePdfString(e.token);
    if (name.empty() && same(e.key, "F")) name = DecodePdfString(e.token);
  }
  return name;
}

TEmbeddedFileReference::TEmbeddedFileReference()
    : fPattern(kEmbeddedFileReferencePattern, PCRE2_CASELESS) {}

std::optional<std::string_view> TEmbeddedFileReference::FirstIn(std::string_view aBody) {
  if (!fPattern.Match(aBody, 0)) return std::nullopt;
  return fPattern.Group(1);
}

}  // namespace kolibra
