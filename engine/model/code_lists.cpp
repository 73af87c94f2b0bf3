// Code lists: unit abbreviations and the unit-code list, invoice type and payment means names.
#include <array>
#include <utility>

#include "model/base_object.h"
#include "model/text.h"

namespace kolibra {

// A space-separated list of unit codes, split and added in GetEinheitCodes after the
// abbreviations.
extern const std::string_view kUnitCodeListText;  // generated from engine/data/unit-codes.txt

namespace {

// Because these entries are added first and entries are never replaced, a code that also appears
// in the list keeps its abbreviation here.
constexpr std::array<std::pair<std::string_view, std::string_view>, 34> kUnitAbbreviations = {{
    {"C62", "Stk."},     {"DAY", "Tag(e)"},  {"HAR", "ha"},       {"HUR", "Std."},   {"KGM", "kg"},
    {"KTM", "km"},       {"KWH", "kWh"},     {"LS", "pausch."},   {"LTR", "l"},      {"MIN", "min"},
    {"MMK", "mm²"},      {"MMT", "mm"},      {"MTK", "m²"},       {"MTQ", "m³"},     {"MTR", "m"},
    {"NAR", "Anz."},     {"PR", "Pr."},      {"P1", "%"},         {"SET", "Set(s)"}, {"TNE", "t"},
    {"WEE", "Woche(n)"}, {"ANN", "Jahr(e)"}, {"MON", "Monat(e)"}, {"SEC", "Sek."},   {"CMT", "cm"},
    {"FOT", "ft"},       {"INH", "in"},      {"CMQ", "cm³"},      {"MMQ", "mm³"},    {"FTQ", "cft"},
    {"GRM", "g"},        {"MGM", "mg"},      {"CMK", "cm²"},      {"XPK", "Pack"},
}};

using UnitMap = std::unordered_map<std::string, std::string>;

void AddEinheitCode(UnitMap& m, std::string_view code, std::string_view text) {
  // Keys are trimmed and upper-cased, a blank code is skipped, and a blank text falls back to the
  // key itself.
  std::string k = upper(trim_view(code));
  if (k.empty()) return;
  std::string t = trim(text);
  if (t.empty()) t = k;
  m.emplace(std::move(k), std::move(t));  // an existing entry is never replaced
}

// The integer conversion of the code texts: optional sign and decimal digits, else 0.
long ParseIntOrZero(std::string_view s) {
  s = trim_view(s);
  if (s.empty()) return 0;
  bool neg = false;
  size_t i = 0;
  if (s[0] == '+' || s[0] == '-') {
    neg = s[0] == '-';
    i = 1;
  }
  // At most nine digits keep the value within a 32-bit long; "+380" gives 380, while "-", "380a"
  // and ten-digit texts give 0.
  if (i >= s.size() || s.size() - i > 9) return 0;
  long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return 0;
    v = v * 10 + (s[i] - '0');
  }
  return neg ? -v : v;
}

}  // namespace

// The dictionary holds the same content for every node, so it is built once for the process
// and shared instead of once per node.
const std::unordered_map<std::string, std::string>& TBase_Object::GetEinheitCodes() const {
  // A function-local static is initialised once, even with concurrent first callers, so every node
  // shares this one map.
  static const UnitMap codes = [] {
    UnitMap m;
    m.reserve(2200);
    for (const auto& [code, text] : kUnitAbbreviations) AddEinheitCode(m, code, text);
    std::string_view list = kUnitCodeListText;
    size_t p = 0;
    while (p < list.size()) {
      size_t q = list.find(' ', p);
      if (q == std::string_view::npos) q = list.size();
      // The empty pieces left by consecutive spaces are skipped by q > p; each list code maps to
      // itself unless an earlier entry already holds it.
      if (q > p) AddEinheitCode(m, list.substr(p, q - p), list.substr(p, q - p));
      p = q + 1;
    }
    return m;
  }();
  return codes;
}

bool TBase_Object::IsValidEinheitCode(std::string_view aCode) const {
  // Surrounding blanks and letter case do not matter; a blank code is never valid.
  std::string u = upper(trim_view(aCode));
  if (u.empty()) return false;
  return GetEinheitCodes().count(u) > 0;
}

std::string TBase_Object::GetEinheitText(std::string_view aCode) const {
  std::string u = upper(trim_view(aCode));
  if (!u.empty()) {
    const auto& codes = GetEinheitCodes();
    if (auto it = codes.find(u); it != codes.end()) return it->second;
  }
  // An unknown or blank code is returned as given, without trimming.
  return std::string(aCode);
}

std::string TBase_Object::GetTypeCodeName(std::string_view aCode) {
  // A text that is not a plain integer parses as 0 and falls to the default name; " 380 " is
  // trimmed to 380 and gives "Rechnung".
  switch (ParseIntOrZero(aCode)) {
    case 326:
      return "Teilrechnung";
    case 380:
      return "Rechnung";
    case 381:
      return "Gutschrift";
    case 384:  // corrects an invoice; a cancellation is a credit note
      return "Rechnungskorrektur";
    case 389:
      return "Selbstfakturierte Rechnung";
    case 875:
      return "Abschlagtsanforderung";
    case 876:
      return "Teilschlussrechnung";
    case 877:
      return "Schlussrechnung";
    default:
      return "Kein bekannter TypeCode";
  }
}

std::string TBase_Object::GetPaymentMeansName(std::string_view aCode) {
  // Uses the same parsing as GetTypeCodeName, so any text that fails it gives the default name.
  switch (ParseIntOrZero(aCode)) {
    case 30:
      return "Überweisung (nicht SEPA)";
    case 42:
      return "Zahlung auf das Bankkonto";
    case 48:
      return "Bankkarte";
    case 49:
      return "Lastschrift (nicht SEPA)";
    case 50:
      return "Zahlung per Postgiro";
    case 54:
      return "Kreditkarte";
    case 55:
      return "Debitkarte";
    case 56:
      return "Bankgiro";
    case 57:
      return "Dauerauftrag";
    case 58:
      return "SEPA-Überweisung";
    case 59:
      return "SEPA-Lastschrift";
    case 60:
      return "Schuldschein";
    default:
      return "Kein bekannter Code";
  }
}

}  // namespace kolibra
