// Finding objects in the raw bytes of a PDF without parsing it: the object pattern
// "(\d+)\s+\d+\s+obj\b([\s\S]*?)endobj" run left to right, and the referenced-object pattern
// "(n)\s+0\s+obj\b([\s\S]*?)endobj" answered for any object number n.
//
// Both stay linear in the file size. A lazy body that runs to the first following "endobj"
// makes a plain regex search quadratic when many headers have no "endobj" after them, and a
// search per reference is quadratic when a file has many file specifications; so the "endobj"
// positions are found once with a byte search, and object headers are indexed once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "loading/pcre_pattern.h"

namespace kolibra {

// The offsets [begin, end) of a part of the scanned bytes.
struct TTextRange {
  size_t begin = 0;
  size_t end = 0;
  size_t size() const { return end - begin; }
  std::string_view in(std::string_view aText) const { return aText.substr(begin, size()); }
};

// The offsets of every occurrence of a word, left to right. With aIgnoreCase the word must be
// written in lower-case ASCII letters and is matched ignoring ASCII case.
class TWordPositions {
 public:
  TWordPositions(std::string_view aText, std::string_view aWord, bool aIgnoreCase);

  const std::vector<size_t>& All() const { return fPositions; }
  // The first occurrence starting at or after aFrom.
  std::optional<size_t> FirstAtOrAfter(size_t aFrom) const;
  // The first occurrence lying wholly inside aRange.
  std::optional<size_t> FirstInside(TTextRange aRange) const;

 private:
  size_t fLength;
  std::vector<size_t> fPositions;
};

// The matches of the object pattern (ignore case, single line), left to right and
// non-overlapping: a body ends at the first "endobj" after its header.
class TPdfObjectScanner {
 public:
  // aEndobjs: the positions of "endobj" (any case) in aText; both must outlive the scanner.
  TPdfObjectScanner(std::string_view aText, const TWordPositions& aEndobjs);

  // The body (the pattern's second group) of the next match; false when there is none.
  bool Next(TTextRange& aBody);

 private:
  std::string_view fText;
  const std::vector<size_t>& fEndobjs;
  size_t fNextEndobj = 0;
  size_t fPos = 0;
  TPcrePattern fPattern;
};

// The stream of an object: the bytes cut out between "stream" and "endstream".
struct TPdfStream {
  TTextRange data;
  bool flate = false;  // "/FlateDecode" occurs in the object
  // The dictionary names a filter other than FlateDecode alone, which the scan does not decode.
  bool otherFilter = false;
};

// Answers the referenced-object pattern for any object number: the first "n 0 obj ... endobj"
// in the file, n written exactly (so object 5 is not found inside "15 0 obj"); with aLast the
// last one, which an incremental update appended to replace the earlier ones.
class TPdfObjectIndex {
 public:
  TPdfObjectIndex(std::string_view aText, const TWordPositions& aEndobjs, bool aLast = false);

  // The body of object n, from behind "obj" to the first following "endobj".
  std::optional<TTextRange> ObjectBody(uint32_t n) const;

  // The stream of object n: data starts one byte behind the first "stream" of the body, plus a
  // following CR LF or LF. It is /Length bytes long (written directly or as an indirect object)
  // when an end-of-line and "endstream" follow them inside the body; otherwise it ends with the
  // byte before the first "endstream", so a line end in front of it belongs to the data.
  // Nothing when a keyword is missing or the data would be empty.
  std::optional<TPdfStream> Stream(uint32_t n) const;

 private:
  struct THeader {
    uint32_t number;
    size_t bodyBegin;
  };
  std::optional<uint32_t> HeaderNumberBefore(size_t aObj) const;
  std::optional<size_t> DeclaredLength(std::string_view aDict) const;

  std::string_view fText;
  const TWordPositions& fEndobjs;
  TWordPositions fStreams;
  TWordPositions fEndstreams;
  TWordPositions fFlateDecodes;
  std::vector<THeader> fHeaders;  // by number, one header of each number only
};

// An object number as the /EF reference writes it: decimal digits, leading zeros allowed, at
// most 2,147,483,647. Nothing for anything else.
std::optional<uint32_t> ParseObjectNumber(std::string_view aDigits);

}  // namespace kolibra
