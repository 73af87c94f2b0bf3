// The finding catalogue: field label, message and hint of every code a rule can emit.
#pragma once

#include <span>
#include <string_view>

namespace kolibra {

struct TCatalogueEntry {
  const char* codes[2];  // twin rules of the two syntaxes share an entry; nullptr if single
  const char* feld;
  const char* meldung;
  const char* hinweis;
};

// The entry of a code (compared ignoring case), or nullptr.
const TCatalogueEntry* FindCatalogueEntry(std::string_view code);
std::span<const TCatalogueEntry> CatalogueEntries();

// The texts of the summary row, which has no catalogue entry.
inline constexpr const char* kSummaryCode = "VAL-999";
inline constexpr const char* kSummaryMessage =
    "Kleine Validierung abgeschlossen: %d Fehler, %d Warnungen.";
inline constexpr const char* kSummaryHint =
    "Das ersetzt keine offizielle Schematron-/XRechnung-/Peppol-Validierung.";

}  // namespace kolibra
