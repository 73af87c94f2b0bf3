// Reading a file specification's body: its name entries and its /EF reference.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loading/pcre_pattern.h"

namespace kolibra {

// One match of the file-name pattern "/(UF|F)\s*(\((?:\\.|[^\\)])*\)|<[^>]*>)" (ignore case):
// the key as written ("UF", "F", any case) and the string token with its delimiters.
struct TPdfNameEntry {
  std::string_view key;
  std::string_view token;
};

// The matches of the file-name pattern in aBody, left to right and non-overlapping. The pattern
// is matched by hand: as a regex it needs a backtracking frame per byte of a name and is
// quadratic on many unclosed strings, so a hostile body could exhaust memory or time.
std::vector<TPdfNameEntry> FindFileNameEntries(std::string_view aBody);

// The embedded file's name as the file specification gives it: the first /UF entry wins, else
// the first /F entry; empty when there is none. Throws EKolibraError for a broken hex string.
std::string FileSpecName(std::string_view aBody);

// The embedded-file reference pattern "/EF\s*<<\s*/F\s+(\d+)\s+0\s+R" (ignore case).
class TEmbeddedFileReference {
 public:
  TEmbeddedFileReference();
  // The digits of the object number in the first match in aBody, or nothing.
  std::optional<std::string_view> FirstIn(std::string_view aBody);

 private:
  TPcrePattern fPattern;
};

}  // namespace kolibra
