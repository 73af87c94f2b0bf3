/*
 * Writes findings as TAB-separated rows, reads them back, and shortens technical paths for
 * display. FormatFindingRow cleans each field in the order given by FindingFields, so
 * ParseFindingRow splits the row back into those cleaned fields. DisplayPath lower-cases the path
 * and returns the label of the first entry in kPathLabels that has a word contained in it.
 */
#include "validation/finding.h"

#include "model/text.h"

namespace kolibra {

std::string CleanText(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return trim(r);
}

std::array<const std::string*, 8> FindingFields(const TFinding& f) {
  return {&f.Schwere, &f.Code, &f.Bereich, &f.Pfad, &f.Feld, &f.Wert, &f.Meldung, &f.Hinweis};
}

std::string FormatFindingRow(const TFinding& f) {
  std::string row;
  for (const std::string* field : FindingFields(f)) {
    // A TAB goes before every field except the first, so eight fields give seven separators.
    if (field != &f.Schwere) row += '\t';
    row += CleanText(*field);
  }
  return row;
}

TFinding ParseFindingRow(std::string_view row) {
  TFinding f;
  std::string* fields[] = {&f.Schwere, &f.Code, &f.Bereich, &f.Pfad,
                           &f.Feld,    &f.Wert, &f.Meldung, &f.Hinweis};
  size_t i = 0, start = 0;
  while (i < 8) {
    size_t tab = row.find('\t', start);
    // The eighth field takes the rest of the row, including any TABs in it.
    bool last = tab == std::string_view::npos || i == 7;
    *fields[i++] = std::string(row.substr(start, last ? std::string_view::npos : tab - start));
    if (last) break;
    start = tab + 1;
  }
  return f;
}

namespace {

struct TPathLabel {
  const char* words[3];  // unused places are nullptr
  const char* label;     // nullptr: the line label
};

// Entries are tried in order, so the line entry wins: "InvoiceLine[3].TaxCategory" becomes
// "Position 3", not Umsatzsteuer.
const TPathLabel kPathLabels[] = {
    {{"invoiceline[", "includedsupplychaintradelineitem["}, nullptr},
    {{"seller", "supplier", "verkaeufer"}, "Verkaeufer"},
    {{"buyer", "customer", "kaeufer"}, "Kaeufer"},
    {{"payment", "zahlung", "iban"}, "Zahlung"},
    {{"tax", "ust", "steuer"}, "Umsatzsteuer"},
    {{"monetary", "summation", "total"}, "Summen"},
    {{"attachment", "documentreference", "referenceddocument"}, "Anhaenge"},
    {{"address", "postal"}, "Adresse"},
};

std::string LineLabel(std::string_view s) {
  // Only the first pair of brackets is used; "InvoiceLine[ 4 ]" gives "Position 4".
  size_t open = s.find('['), close = s.find(']');
  if (open == std::string_view::npos || close == std::string_view::npos || open > close)
    return "Position";
  std::string n = trim(s.substr(open + 1, close - open - 1));
  return n.empty() ? "Position" : "Position " + n;
}

}  // namespace

std::string DisplayPath(std::string_view area, std::string_view path) {
  std::string s = trim(path);
  if (s.empty()) return s;
  std::string l = ascii_lower(s);
  for (const TPathLabel& p : kPathLabels)
    for (const char* w : p.words)
      if (w && l.find(w) != std::string::npos) return p.label ? p.label : LineLabel(s);
  if (same(area, "Rechnungskopf")) return "Rechnungskopf";
  size_t characters = 0;
  // Counts characters by skipping UTF-8 continuation bytes, so umlauts count once. A path longer
  // than 70 characters is replaced by the area.
  for (char c : s) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (characters > 70) return std::string(area);
  return s;
}

}  // namespace kolibra
