// Format rules: values that look by their key like a unit, currency, country, e-mail or date,
// wherever they occur in the invoice.
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/text.h"
#include "validation/validation.h"
#include "validation/value_checks.h"

namespace kolibra {

namespace {

// What a key looks like by its ending.
enum TKeyKind : unsigned {
  kUnit = 1,
  kCurrency = 2,
  kCountry = 4,
  kEmail = 8,
  kDate = 16,
  kUriId = 32,  // an e-mail only below an e-mail communication
  kMeta = 64,   // describes a value rather than being one
};

struct TSuffixes {
  TKeyKind kind;
  std::initializer_list<std::string_view> suffixes;
};

const TSuffixes kSuffixLists[] = {
    {kUnit, {"unitcode", "_unitcode", ".unitcode"}},
    {kCurrency,
     {"currencycode", "_currencycode", ".currencycode", "currencyid", "_currencyid",
      ".currencyid"}},
    {kCountry,
     {"countryid", "_countryid", ".countryid", "country_id", "_land", ".land", "identificationcode",
      "_identificationcode", ".identificationcode"}},
    {kEmail,
     {".email", "_email", ".emailaddress", "_emailaddress", ".electronicmail", "_electronicmail",
      ".electronicmailaddress", "_electronicmailaddress"}},
    {kUriId, {".uriid", "_uriid"}},
    {kDate,
     {".date", "_date", "date", ".datum", "_datum", "datum", ".datetime", "_datetime", "datetime",
      ".datetimestring", "_datetimestring", "datetimestring", "issuedatetime", "duedatetime",
      "occurrencedatetime", "issue_date_time", "due_date_time", "occurrence_date_time"}},
    {kMeta, {"_format",         ".format",         "_schemeid",        ".schemeid",
             "_schemeagencyid", ".schemeagencyid", "_schemeversionid", ".schemeversionid",
             "_listid",         ".listid",         "_listagencyid",    ".listagencyid",
             "_listversionid",  ".listversionid",  "_mimecode",        ".mimecode",
             "_filename",       ".filename",       "_languageid",      ".languageid",
             "_encodingcode",   ".encodingcode"}},
};

// Compared from the end: most keys differ from a suffix within a character or two.
bool EndsWith(std::string_view key, std::string_view suffix) {
  if (key.size() < suffix.size()) return false;
  const char* k = key.data() + key.size();
  for (size_t i = suffix.size(); i-- > 0;)
    if (*--k != suffix[i]) return false;
  return true;
}

// The suffixes grouped by their last character, so that a key is compared only with the few
// that can match: the field list of a big invoice has hundreds of thousands of keys. A suffix
// that ends with another suffix of the same kind adds nothing and is left out.
class TKeyKinds {
 public:
  // The lists of the given kinds.
  explicit TKeyKinds(unsigned of) {
    for (const TSuffixes& list : kSuffixLists) {
      if (!(list.kind & of)) continue;
      for (std::string_view s : list.suffixes) {
        bool implied = false;
        for (std::string_view t : list.suffixes) implied = implied || (t != s && EndsWith(s, t));
        if (!implied) byLast_[static_cast<unsigned char>(s.back())].push_back({s, list.kind});
      }
    }
  }
  // The kinds of a lower-case key.
  unsigned Of(std::string_view key) const {
    if (key.empty()) return 0;
    unsigned kinds = key == "email" ? unsigned{kEmail} : 0u;
    for (const auto& [s, kind] : byLast_[static_cast<unsigned char>(key.back())])
      if (EndsWith(key, s)) kinds |= kind;
    if ((kinds & kUriId) && key.find("emailuriuniversalcommunication") != std::string_view::npos)
      kinds |= kEmail;
    // A direct debit's mandate ends like a date but holds its reference.
    if ((kinds & kDate) && EndsWith(key, "mandate")) kinds &= ~unsigned{kDate};
    return kinds;
  }

 private:
  std::array<std::vector<std::pair<std::string_view, TKeyKind>>, 256> byLast_;
};

// The kinds CheckFormats tests; whether a key is a meta key is asked only of those.
const TKeyKinds& ValueKinds() {
  static const TKeyKinds kinds(kUnit | kCurrency | kCountry | kEmail | kUriId | kDate);
  return kinds;
}

const TKeyKinds& MetaKinds() {
  static const TKeyKinds kinds(kMeta);
  return kinds;
}

// The names already tested: open addressing over the names themselves, no allocation per name.
class TSeenNames {
 public:
  // True when the name is new (and remembers it).
  bool Insert(std::string_view name) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    size_t h = std::hash<std::string_view>{}(name);
    size_t mask = slots_.size() - 1;
    for (size_t p = h & mask;; p = (p + 1) & mask) {
      Slot& s = slots_[p];
      if (s.name.data() == nullptr) {
        s = {h, name};
        ++count_;
        return true;
      }
      if (s.hash == h && s.name == name) return false;
    }
  }

 private:
  struct Slot {
    size_t hash = 0;
    std::string_view name;
  };
  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 1024 : slots_.size() * 2);
    old.swap(slots_);
    size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.name.data() == nullptr) continue;
      size_t p = s.hash & mask;
      while (slots_[p].name.data() != nullptr) p = (p + 1) & mask;
      slots_[p] = s;
    }
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

size_t CharacterCount(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

bool TERechnungValidation::IsMetaKey(std::string_view key) {
  return MetaKinds().Of(ascii_lower(key)) & kMeta;
}

unsigned TERechnungValidation::FormatKinds(std::string_view name) {
  unsigned k = ValueKinds().Of(name);
  return k & (kUnit | kCurrency | kCountry | kEmail | kDate) ? k : 0;
}

unsigned TERechnungValidation::KeyKinds(std::string_view keyName) {
  return ValueKinds().Of(keyName);
}

unsigned TERechnungValidation::FormatKindsFromKey(unsigned keyKinds, std::string_view name) {
  unsigned k = keyKinds;
  if ((k & kUriId) && !(k & kEmail) &&
      name.find("emailuriuniversalcommunication") != std::string_view::npos)
    k |= kEmail;
  return k & (kUnit | kCurrency | kCountry | kEmail | kDate) ? k : 0;
}

unsigned TERechnungValidation::MetaKind(std::string_view name) {
  return MetaKinds().Of(name) & kMeta;
}

void TERechnungValidation::CheckFormats() {
  struct TFault {
    const char* code;
    bool error;
    std::string_view name, value;
    std::string_view node;  // the path of the node that holds the value ("" for the root)
  };
  std::vector<TFault> faults;
  TSeenNames seen;  // a name's first entry is the one that counts
  for (const TField& f : fFormatFields) {
    std::string_view K = f.name, V = f.value;
    unsigned k = f.kinds;
    if (!fNamesUnique && !seen.Insert(K)) continue;
    size_t dot = K.rfind('.');
    std::string_view node = dot == std::string_view::npos ? std::string_view() : K.substr(0, dot);
    auto fault = [&](const char* code, bool error) { faults.push_back({code, error, K, V, node}); };
    if ((k & kUnit) && !IsUnitCode(V)) fault("VAL-F-001", true);
    if ((k & kCurrency) && !IsCurrencyCode(V)) fault("VAL-F-002", true);
    if (k & kMeta) continue;  // noted with the field
    if ((k & kCountry) && CharacterCount(trim_view(V)) < 4 && !IsCountryCode(V))
      fault("VAL-F-003", false);
    if ((k & kEmail) && !IsEmail(V)) fault("VAL-F-004", false);
    if ((k & kDate) && !IsDate(V)) fault("VAL-F-005", false);
  }
  if (faults.empty()) return;
  // A node keeps its values under several keys, and the reader copies values of an element
  // into the nodes above it as well: one element can stand behind many entries. Each fault is
  // told once per element: at the deepest node that holds it, under the first of its keys.
  using TFaultKey = std::pair<std::string_view, std::string_view>;  // code, value
  std::map<TFaultKey, std::set<std::string_view, std::less<>>> nodesOf;
  for (const TFault& f : faults) nodesOf[{f.code, f.value}].insert(f.node);
  std::set<std::tuple<std::string_view, std::string_view, std::string_view>> told;
  for (const TFault& f : faults) {
    const auto& nodes = nodesOf[{f.code, f.value}];
    const std::string below = f.node.empty() ? std::string() : std::string(f.node) + ".";
    auto deeper = f.node.empty() ? nodes.upper_bound(f.node) : nodes.lower_bound(below);
    if (deeper != nodes.end() && deeper->starts_with(below)) continue;
    if (!told.insert({f.code, f.node, f.value}).second) continue;
    if (f.error)
      AddError(f.code, "Format", f.name, f.value);
    else
      AddWarning(f.code, "Format", f.name, f.value);
  }
}

}  // namespace kolibra
