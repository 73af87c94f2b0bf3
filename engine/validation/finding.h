// The finding row of the plausibility checks: eight TAB-separated fields.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kolibra {

inline constexpr const char* kSeverityError = "Fehler";
inline constexpr const char* kSeverityWarning = "Warnung";
inline constexpr const char* kSeverityInfo = "Info";

// Field names of a row, in row order.
inline constexpr std::array<const char*, 8> kFindingFieldNames = {
    "SCHWERE", "CODE", "BEREICH", "PFAD", "FELD", "WERT", "MELDUNG", "HINWEIS"};

struct TFinding {
  std::string Schwere, Code, Bereich, Pfad, Feld, Wert, Meldung, Hinweis;
};

// TAB, CR and LF become spaces, then characters up to U+0020 are removed at both ends, so a
// field can never break a row apart.
std::string CleanText(std::string_view s);

// The row: every field cleaned, joined by TAB.
std::string FormatFindingRow(const TFinding& f);
// The fields of a row; missing trailing fields stay empty.
TFinding ParseFindingRow(std::string_view row);
std::array<const std::string*, 8> FindingFields(const TFinding& f);

// A short label for a rule's technical path: a line, a party, an area word, or the path.
std::string DisplayPath(std::string_view area, std::string_view path);

}  // namespace kolibra
