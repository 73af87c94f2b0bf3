#include "loading/pdf_objects.h"

#include <algorithm>
#include <limits>

namespace kolibra {

namespace {

constexpr std::string_view kObjectPattern = R"((\d+)\s+\d+\s+obj\b([\s\S]*?)endobj)";
constexpr std::string_view kEndobj = "endobj";
constexpr std::string_view kEndstream = "endstream";
constexpr size_t npos = std::string_view::npos;

// The first position at or after aFrom, before aLimit, where a run of digits begins.
size_t NextDigitRun(std::string_view aText, size_t aFrom, size_t aLimit) {
  size_t i = aFrom;
  if (i > 0)
    while (i < aLimit && IsRegexDigit(aText[i]) && IsRegexDigit(aText[i - 1])) ++i;
  while (i < aLimit && !IsRegexDigit(aText[i])) ++i;
  return i;
}

bool IsNameChar(char c) {
  return !IsRegexSpace(c) && c != '\0' && std::string_view("()<>[]{}/%").find(c) == npos;
}

size_t SkipSpaces(std::string_view aText, size_t aFrom) {
  while (aFrom < aText.size() && (IsRegexSpace(aText[aFrom]) || aText[aFrom] == '\0')) ++aFrom;
  return aFrom;
}

// What follows the first key aKey (a whole name) in a dictionary, white space skipped.
std::optional<std::string_view> ValueOf(std::string_view aDict, std::string_view aKey) {
  for (size_t p = aDict.find(aKey); p != npos; p = aDict.find(aKey, p + 1)) {
    const size_t v = p + aKey.size();
    if (v < aDict.size() && IsNameChar(aDict[v])) continue;
    return aDict.substr(SkipSpaces(aDict, v));
  }
  return std::nullopt;
}

std::string_view LeadingDigits(std::string_view aText) {
  size_t n = 0;
  while (n < aText.size() && IsRegexDigit(aText[n])) ++n;
  return aText.substr(0, n);
}

// The dictionary's /Filter is something else than FlateDecode alone (or in a one-item array):
// another filter, a chain of filters, or an indirect reference.
bool NamesOtherFilter(std::string_view aDict) {
  std::optional<std::string_view> value = ValueOf(aDict, "/Filter");
  if (!value) return false;
  const bool array = !value->empty() && value->front() == '[';
  const size_t i = array ? SkipSpaces(*value, 1) : 0;
  if (i >= value->size() || (*value)[i] != '/') return true;
  size_t nameEnd = i + 1;
  while (nameEnd < value->size() && IsNameChar((*value)[nameEnd])) ++nameEnd;
  if (value->substr(i, nameEnd - i) != "/FlateDecode") return true;
  if (!array) return false;
  const size_t close = SkipSpaces(*value, nameEnd);
  return close >= value->size() || (*value)[close] != ']';
}

}  // namespace

TWordPositions::TWordPositions(std::string_view aText, std::string_view aWord, bool aIgnoreCase)
    : fLength(aWord.size()) {
  if (aWord.empty() || aText.size() < aWord.size()) return;
  if (!aIgnoreCase) {
    for (size_t p = aText.find(aWord); p != std::string_view::npos;
         p = aText.find(aWord, p + aWord.size()))
      fPositions.push_back(p);
    return;
  }
  // OR-ing 0x20 maps an ASCII capital to its small letter, which is all "ignore case" means here.
  const size_t last = aText.size() - aWord.size();
  for (size_t p = 0; p <= last; ++p) {
    if ((aText[p] | 0x20) != aWord[0]) continue;
    size_t k = 1;
    while (k < aWord.size() && (aText[p + k] | 0x20) == aWord[k]) ++k;
    if (k < aWord.size()) continue;
    fPositions.push_back(p);
    p += aWord.size() - 1;
  }
}

std::optional<size_t> TWordPositions::FirstAtOrAfter(size_t aFrom) const {
  auto it = std::lower_bound(fPositions.begin(), fPositions.end(), aFrom);
  if (it == fPositions.end()) return std::nullopt;
  return *it;
}

std::optional<size_t> TWordPositions::FirstInside(TTextRange aRange) const {
  std::optional<size_t> p = FirstAtOrAfter(aRange.begin);
  if (!p || *p + fLength > aRange.end) return std::nullopt;
  return p;
}

TPdfObjectScanner::TPdfObjectScanner(std::string_view aText, const TWordPositions& aEndobjs)
    : fText(aText),
      fEndobjs(aEndobjs.All()),
      fPattern(kObjectPattern, PCRE2_CASELESS | PCRE2_DOTALL | PCRE2_ANCHORED) {}

// The leftmost match after the previous one ends at the next "endobj" e, if it starts before e
// at all: no header can contain "endobj". So the pattern runs on the bytes up to e only, and
// only where a run of digits begins (a match inside a run implies one at the run's start). Each
// byte is then looked at a bounded number of times, whatever the file holds.
bool TPdfObjectScanner::Next(TTextRange& aBody) {
  while (fNextEndobj < fEndobjs.size()) {
    const size_t e = fEndobjs[fNextEndobj++];
    const size_t from = fPos;
    fPos = e + kEndobj.size();
    std::string_view window = fText.substr(0, fPos);
    for (size_t s = NextDigitRun(fText, from, e); s < e; s = NextDigitRun(fText, s + 1, e)) {
      if (!fPattern.Match(window, s)) continue;
      aBody.begin = fPattern.GroupStart(2);
      aBody.end = aBody.begin + fPattern.Group(2).size();
      return true;
    }
  }
  return false;
}

TPdfObjectIndex::TPdfObjectIndex(std::string_view aText, const TWordPositions& aEndobjs, bool aLast)
    : fText(aText),
      fEndobjs(aEndobjs),
      fStreams(aText, "stream", false),
      fEndstreams(aText, "endstream", false),
      fFlateDecodes(aText, "/FlateDecode", false) {
  const TWordPositions objs(aText, "obj", true);
  for (size_t o : objs.All())
    if (std::optional<uint32_t> n = HeaderNumberBefore(o)) fHeaders.push_back({*n, o + 3});
  if (aLast) std::reverse(fHeaders.begin(), fHeaders.end());
  std::stable_sort(fHeaders.begin(), fHeaders.end(),
                   [](const THeader& a, const THeader& b) { return a.number < b.number; });
  fHeaders.erase(
      std::unique(fHeaders.begin(), fHeaders.end(),
                  [](const THeader& a, const THeader& b) { return a.number == b.number; }),
      fHeaders.end());
}

// The number n when the "obj" at aObj closes a header "n\s+0\s+obj\b". Every header has exactly
// one such reading: the white space runs and the digit run in front are taken whole.
std::optional<uint32_t> TPdfObjectIndex::HeaderNumberBefore(size_t aObj) const {
  if (aObj + 3 < fText.size() && IsRegexWordChar(fText[aObj + 3])) return std::nullopt;
  size_t i = aObj;
  while (i > 0 && IsRegexSpace(fText[i - 1])) --i;
  if (i == aObj || i == 0 || fText[i - 1] != '0') return std::nullopt;
  const size_t zero = --i;
  while (i > 0 && IsRegexSpace(fText[i - 1])) --i;
  if (i == zero) return std::nullopt;
  const size_t digitsEnd = i;
  while (i > 0 && IsRegexDigit(fText[i - 1])) --i;
  std::string_view digits = fText.substr(i, digitsEnd - i);
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  return ParseObjectNumber(digits);
}

std::optional<TTextRange> TPdfObjectIndex::ObjectBody(uint32_t n) const {
  auto it = std::lower_bound(fHeaders.begin(), fHeaders.end(), n,
                             [](const THeader& h, uint32_t v) { return h.number < v; });
  if (it == fHeaders.end() || it->number != n) return std::nullopt;
  std::optional<size_t> e = fEndobjs.FirstAtOrAfter(it->bodyBegin);
  if (!e) return std::nullopt;
  return TTextRange{it->bodyBegin, *e};
}

std::optional<TPdfStream> TPdfObjectIndex::Stream(uint32_t n) const {
  std::optional<TTextRange> body = ObjectBody(n);
  if (!body) return std::nullopt;
  std::optional<size_t> p = fStreams.FirstInside(*body);
  std::optional<size_t> q = fEndstreams.FirstInside(*body);
  if (!p || !q) return std::nullopt;
  size_t start = *p + 7;
  if (start + 1 < fText.size() && fText[start] == '\r' && fText[start + 1] == '\n')
    start += 2;
  else if (start < fText.size() && fText[start] == '\n')
    start += 1;
  if (*q <= start) return std::nullopt;
  const std::string_view dict = fText.substr(body->begin, *p - body->begin);
  size_t end = *q;
  // The line end in front of "endstream" is not data; /Length says where the data ends, but
  // is believed only where the keyword follows, since writers get it wrong.
  if (std::optional<size_t> length = DeclaredLength(dict); length && *length <= body->end - start) {
    const size_t dataEnd = start + *length;
    size_t k = dataEnd;
    if (k < body->end && fText[k] == '\r') ++k;
    if (k < body->end && fText[k] == '\n') ++k;
    if (k > dataEnd && k + kEndstream.size() <= body->end &&
        fText.substr(k, kEndstream.size()) == kEndstream)
      end = dataEnd;
  }
  if (end <= start) return std::nullopt;
  return TPdfStream{
      {start, end}, fFlateDecodes.FirstInside(*body).has_value(), NamesOtherFilter(dict)};
}

// /Length as a non-negative integer, or as "n 0 R" with object n holding one.
std::optional<size_t> TPdfObjectIndex::DeclaredLength(std::string_view aDict) const {
  std::optional<std::string_view> value = ValueOf(aDict, "/Length");
  if (!value) return std::nullopt;
  const std::string_view digits = LeadingDigits(*value);
  std::optional<uint32_t> number = ParseObjectNumber(digits);
  if (!number) return std::nullopt;
  const size_t zero = SkipSpaces(*value, digits.size());
  if (zero == digits.size() || zero >= value->size() || (*value)[zero] != '0') return number;
  const size_t r = SkipSpaces(*value, zero + 1);
  if (r == zero + 1 || r >= value->size() || (*value)[r] != 'R' ||
      (r + 1 < value->size() && IsNameChar((*value)[r + 1])))
    return number;
  std::optional<TTextRange> object = ObjectBody(*number);
  if (!object) return std::nullopt;
  std::string_view held = object->in(fText);
  const size_t from = SkipSpaces(held, 0);
  const std::string_view heldDigits = LeadingDigits(held.substr(from));
  if (SkipSpaces(held, from + heldDigits.size()) != held.size()) return std::nullopt;
  return ParseObjectNumber(heldDigits);
}

std::optional<uint32_t> ParseObjectNumber(std::string_view aDigits) {
  if (aDigits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : aDigits) {
    if (!IsRegexDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace kolibra
