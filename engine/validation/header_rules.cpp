// Header rules: number, date, type, currency, specification and process identifiers, and the
// buyer's references, which fall back to searches of the flat field list.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "model/text.h"
#include "validation/validation.h"
#include "validation/value_checks.h"

namespace kolibra {

namespace {

// Only the text is lowered, so the word must already be in lower case to be found.
bool ContainsNoCase(std::string_view text, std::string_view word) {
  return ascii_lower(text).find(word) != std::string::npos;
}

// Matches the words in any case anywhere in the identifier, so an identifier that only contains
// "XRechnung" as part of a longer string still counts.
bool NamesPeppolOrXRechnung(std::string_view id) {
  return ContainsNoCase(id, "peppol") || ContainsNoCase(id, "xrechnung");
}

// A character of a key as NormalizeKey writes it: lower case, "_" for a separator, 0 when
// dropped.
char MapKeyChar(char c) {
  // Only ASCII letters are lowered; bytes outside ASCII fall through to the last return and are
  // dropped.
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') return c;
  // These six separators all become "_", so "Invoice.cbc:ID" and "invoice-cbc/id" both normalize
  // to "invoice_cbc_id".
  if (c == ' ' || c == '#' || c == '-' || c == '.' || c == '/' || c == ':') return '_';
  return 0;
}

// NormalizeKey into a reused buffer: one pass, no allocation per name.
void NormalizeKeyTo(std::string& out, std::string_view text) {
  out.clear();
  // Surrounding blanks are trimmed first, and the dropped characters inside never split a run, so
  // "a-(-b" still gives "a_b".
  for (char raw : trim_view(text)) {
    char c = MapKeyChar(raw);
    // Runs of "_" become one, and none stays at the start.
    if (!c || (c == '_' && (out.empty() || out.back() == '_'))) continue;
    out.push_back(c);
  }
  // Drops a trailing "_": "OrderReference.ID:" gives "orderreference_id", the same key as without
  // the colon.
  if (!out.empty() && out.back() == '_') out.pop_back();
}

// The characters of NormalizeKey(text) from the last to the first, without building it: the
// field list of a big invoice is searched without a normalized copy of every name.
class TNormalizedBackwards {
 public:
  // Reading starts at the end of the trimmed text and moves towards first_.
  explicit TNormalizedBackwards(std::string_view text) : t_(trim_view(text)), pos_(t_.size()) {
    first_ = 0;
    // Leading characters that are dropped or map to "_" are skipped, matching NormalizeKeyTo,
    // which keeps no "_" at the start.
    while (first_ < t_.size() && (MapKeyChar(t_[first_]) == 0 || MapKeyChar(t_[first_]) == '_'))
      ++first_;
  }
  // The next character, or 0 at the start of the key.
  char Next() {
    while (pos_ > first_) {
      char c = MapKeyChar(t_[--pos_]);
      // With last_ still 0 the first "_" read is the key's trailing separator and is skipped.
      // Later, a "_" after a "_" is one run, so only one is returned.
      if (!c || (c == '_' && (last_ == 0 || last_ == '_'))) continue;
      return last_ = c;
    }
    return 0;
  }

 private:
  std::string_view t_;
  size_t pos_, first_;
  // The last character handed out, 0 before the first call; it decides whether a "_" is a trailing
  // one or part of a run.
  char last_ = 0;
};

// NormalizeKey(name) is k, or ends with "_" and k; k is normalized already.
bool NormalizedEndsWithKey(std::string_view name, std::string_view k) {
  // An empty key would match every name, so it matches none.
  if (k.empty()) return false;
  TNormalizedBackwards n(name);
  for (size_t j = k.size(); j-- > 0;)
    if (n.Next() != k[j]) return false;
  // The character before the match must be the start or a separator, so k matches whole parts
  // only. With k "cbc_id", "Invoice.cbc:ID" matches, while "xcbc:ID" reads "x" here and fails.
  char before = n.Next();
  return before == 0 || before == '_';
}

// Keeps an entry, possibly empty, for every text, so keys[i] always belongs to texts[i].
std::vector<std::string> NormalizeAll(std::span<const std::string_view> texts) {
  std::vector<std::string> keys;
  for (std::string_view t : texts) {
    keys.emplace_back();
    NormalizeKeyTo(keys.back(), t);
  }
  return keys;
}

// The searches of the flat field list (names as written, normalized when searched).
constexpr std::string_view kBuyerReferenceCandidates[] = {
    "BuyerReference", "cbc:BuyerReference", "Invoice.BuyerReference",
    "ApplicableHeaderTradeAgreement.BuyerReference"};
// A normalized word and ending for the loose search that runs when no candidate name fits.
constexpr std::string_view kBuyerReferenceWords[] = {"buyerreference"};
constexpr std::string_view kBuyerReferenceSuffixes[] = {"buyerreference"};
constexpr std::string_view kOrderNumberCandidates[] = {
    "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument."
    "Bestellnummer",
    "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument."
    "IssuerAssignedID",
    "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Info_Bestellung.Bestellnummer",
    "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Info_Bestellung.IssuerAssignedID",
    "ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument.Bestellnummer",
    "ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument.IssuerAssignedID",
    "ApplicableHeaderTradeAgreement.Info_Bestellung.Bestellnummer",
    "ApplicableHeaderTradeAgreement.Info_Bestellung.IssuerAssignedID",
    "Invoice.OrderReference.Bestellnummer",
    "Invoice.OrderReference.ID",
    "OrderReference.Bestellnummer",
    "OrderReference.ID",
    "cac:OrderReference.cbc:ID"};
// Both words must appear in the normalized field name. The two CII lists differ only in the
// document node that holds the order number.
constexpr std::string_view kCiiOrderWords[] = {"applicableheadertradeagreement",
                                               "buyerorderreferenceddocument"};
constexpr std::string_view kCiiOrderInfoWords[] = {"applicableheadertradeagreement",
                                                   "info_bestellung"};
// Each list of suffixes is used as whole last parts of a name, through TKeyEnding.
constexpr std::string_view kCiiOrderSuffixes[] = {"bestellnummer", "issuerassignedid"};
constexpr std::string_view kUblOrderWords[] = {"invoice", "orderreference"};
constexpr std::string_view kUblOrderSuffixes[] = {"bestellnummer", "id"};

// The last part (after the last "_") of a normalized key.
std::string_view LastSegment(std::string_view normalized) {
  // "cac_orderreference_cbc_id" gives "id"; a key without "_" is its own last part.
  size_t p = normalized.rfind('_');
  return p == std::string_view::npos ? normalized : normalized.substr(p + 1);
}

}  // namespace

// A path of lower-case letters, digits, "." and "_", with list numbers in brackets: normalizing
// it changes separators and drops the brackets, but keeps every run of letters as it is.
bool TERechnungValidation::IsPlainPath(std::string_view name) {
  // For example "invoice.orderreference[2].id" passes, while "a[]", "a[1" and any upper-case
  // letter fail.
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_') continue;
    if (c != '[') return false;
    size_t j = i + 1;
    while (j < name.size() && name[j] >= '0' && name[j] <= '9') ++j;
    // Brackets need at least one digit and a closing "]"; i then jumps to the "]" so the loop
    // resumes after it.
    if (j == i + 1 || j == name.size() || name[j] != ']') return false;
    i = j;
  }
  return true;
}

namespace {

// Every search above ends in one of these parts: a name that does not can never be found.
const std::vector<std::string>& ReferenceEndings() {
  // Built once on first use from every candidate and suffix list, so it holds buyerreference,
  // bestellnummer, issuerassignedid and id, each once.
  static const std::vector<std::string> endings = [] {
    std::vector<std::string> e;
    std::string k;
    for (std::span<const std::string_view> list :
         {std::span<const std::string_view>(kBuyerReferenceCandidates),
          std::span<const std::string_view>(kBuyerReferenceSuffixes),
          std::span<const std::string_view>(kOrderNumberCandidates),
          std::span<const std::string_view>(kCiiOrderSuffixes),
          std::span<const std::string_view>(kUblOrderSuffixes)})
      for (std::string_view c : list) {
        NormalizeKeyTo(k, c);
        std::string last(LastSegment(k));
        // Duplicates are skipped so that equal last parts always resolve to the same stored
        // string, whose address EndOf compares.
        if (std::find(e.begin(), e.end(), last) == e.end()) e.push_back(last);
      }
    return e;
  }();
  return endings;
}

}  // namespace

// The code is trimmed before it is compared, so " 380 " is known; any code not listed only draws a
// warning in CheckHeader.
bool TERechnungValidation::IsKnownTypeCode(std::string_view code) {
  std::string_view t = trim_view(code);
  for (const char* c :
       {"80", "82", "84", "261", "326", "380", "381", "384", "386", "389", "875", "876", "877"})
    if (same(t, c)) return true;
  return false;
}

void TERechnungValidation::CheckHeader() {
  // The CII checks end with a return; every other document gets the UBL checks below.
  if (IsCII()) {
    const TBase_Object* doc = ChildObject(FInvoice, "ExchangedDocument");
    const TBase_Object* settlement = ChildObject(
        ChildObject(FInvoice, "SupplyChainTradeTransaction"), "ApplicableHeaderTradeSettlement");
    const TBase_Object* context = ChildObject(FInvoice, "ExchangedDocumentContext");

    RequireText(doc, "Rechnungsnummer", "VAL-H-001", "Kopf", "ExchangedDocument");
    std::string date = RequireText(doc, "Rechnungsdatum", "VAL-H-002", "Kopf", "ExchangedDocument");
    // A missing date is not also checked for its form.
    if (!date.empty() && !IsDate(date))
      AddError("VAL-H-003", "Kopf", "ExchangedDocument.Rechnungsdatum", date);
    std::string type = RequireText(doc, "Rechnungstyp", "VAL-H-004", "Kopf", "ExchangedDocument");
    if (!type.empty() && !IsKnownTypeCode(type))
      AddWarning("VAL-H-005", "Kopf", "ExchangedDocument.Rechnungstyp", type);
    std::string currency = GetText(settlement, "RechnungsWaehrung");
    if (currency.empty())
      AddError("VAL-H-006", "Kopf", "ApplicableHeaderTradeSettlement", "");
    else if (!IsCurrencyCode(currency))
      AddError("VAL-H-007", "Kopf", "ApplicableHeaderTradeSettlement.RechnungsWaehrung", currency);
    std::string spec = FirstText(ChildObject(context, "GuidelineSpecifiedDocumentContextParameter"),
                                 {"CustomizationID", "ID"});
    std::string process =
        FirstText(ChildObject(context, "BusinessProcessSpecifiedDocumentContextParameter"),
                  {"ProfileID", "ID"});
    if (spec.empty()) AddError("VAL-H-008", "Kopf", "ExchangedDocumentContext", "");
    // A missing process identifier is only reported when the specification names Peppol or
    // XRechnung.
    if (process.empty() && NamesPeppolOrXRechnung(spec))
      AddWarning("VAL-H-009", "Kopf", "ExchangedDocumentContext", "");
    bool buyerReference = HasBuyerReference();
    bool orderNumber = HasOrderNumber();
    // An order number alone raises nothing. A buyer reference alone is a warning, and having
    // neither is an error.
    if (!buyerReference && !orderNumber)
      AddError("VAL-H-010", "Kopf", "ApplicableHeaderTradeAgreement", "");
    else if (buyerReference && !orderNumber)
      AddWarning("VAL-H-011", "Kopf", "ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument",
                 "");
    return;
  }

  // The UBL rules check the specification first, since the process warning depends on it.
  std::string spec = RequireText(FInvoice, "CustomizationID", "VAL-H-101", "Kopf", "Invoice");
  if (GetText(FInvoice, "ProfileID").empty() && NamesPeppolOrXRechnung(spec))
    AddWarning("VAL-H-102", "Kopf", "Invoice", "");
  RequireText(FInvoice, "Rechnungsnummer", "VAL-H-103", "Kopf", "Invoice");
  std::string date = RequireText(FInvoice, "Rechnungsdatum", "VAL-H-104", "Kopf", "Invoice");
  if (!date.empty() && !IsDate(date)) AddError("VAL-H-105", "Kopf", "Invoice.Rechnungsdatum", date);
  std::string type = RequireText(FInvoice, "Rechnungstyp", "VAL-H-106", "Kopf", "Invoice");
  if (!type.empty() && !IsKnownTypeCode(type))
    AddWarning("VAL-H-107", "Kopf", "Invoice.Rechnungstyp", type);
  std::string currency = GetText(FInvoice, "DocumentCurrencyCode");
  if (currency.empty())
    AddError("VAL-H-108", "Kopf", "Invoice", "");
  else if (!IsCurrencyCode(currency))
    AddError("VAL-H-109", "Kopf", "Invoice.DocumentCurrencyCode", currency);
  bool buyerReference = HasBuyerReference();
  bool orderNumber = HasOrderNumber();
  if (!buyerReference && !orderNumber)
    AddError("VAL-H-110", "Kopf", "Invoice", "");
  else if (buyerReference && !orderNumber)
    AddWarning("VAL-H-111", "Kopf", "Invoice.OrderReference", "");
}

bool TERechnungValidation::HasBuyerReference() {
  if (IsCII()) {
    const TBase_Object* agreement = ChildObject(
        ChildObject(FInvoice, "SupplyChainTradeTransaction"), "ApplicableHeaderTradeAgreement");
    // The structured node is tried first; the flat field list is searched only when it gives no
    // meaningful text.
    if (!FirstMeaningfulText(agreement, {"BuyerReference"}).empty()) return true;
  } else if (IsUBL()) {
    if (!FirstMeaningfulText(FInvoice, {"BuyerReference"}).empty()) return true;
  }
  // A found field whose value is not meaningful does not end the search; the loose word search
  // still runs.
  TFieldMatch m = FindFieldBySuffix(kBuyerReferenceCandidates);
  if (m.found && IsMeaningful(m.value)) return true;
  m = FindFieldByWords(kBuyerReferenceWords, kBuyerReferenceSuffixes);
  return m.found && IsMeaningful(m.value);
}

bool TERechnungValidation::HasOrderNumber() {
  if (IsCII()) {
    const TBase_Object* order =
        ChildObject(ChildObject(ChildObject(FInvoice, "SupplyChainTradeTransaction"),
                                "ApplicableHeaderTradeAgreement"),
                    "BuyerOrderReferencedDocument");
    // CII also accepts a plain ID child here, which the flat candidate list does not name.
    if (!FirstMeaningfulText(order, {"Bestellnummer", "IssuerAssignedID", "ID"}).empty())
      return true;
  } else if (IsUBL()) {
    if (!FirstMeaningfulText(ChildObject(FInvoice, "OrderReference"), {"Bestellnummer", "ID"})
             .empty())
      return true;
  }
  TFieldMatch m = FindFieldBySuffix(kOrderNumberCandidates);
  if (m.found && IsMeaningful(m.value)) return true;
  // The loose word searches are picked by syntax; a document that is neither CII nor UBL only gets
  // the candidate search.
  if (IsCII()) {
    m = FindFieldByWords(kCiiOrderWords, kCiiOrderSuffixes);
    if (m.found && IsMeaningful(m.value)) return true;
    m = FindFieldByWords(kCiiOrderInfoWords, kCiiOrderSuffixes);
    return m.found && IsMeaningful(m.value);
  }
  if (IsUBL()) {
    m = FindFieldByWords(kUblOrderWords, kUblOrderSuffixes);
    return m.found && IsMeaningful(m.value);
  }
  return false;
}

std::string_view TERechnungValidation::ReferenceEnding(std::string_view name) {
  const std::vector<std::string>& endings = ReferenceEndings();
  TNormalizedBackwards n(name);
  // A quick reject: an ending's last letter must equal the name's last normalized character.
  // "Invoice.Note" ends in "e" and passes this test, but is refused below when "note" is not in
  // the list.
  char last = n.Next();
  if (std::none_of(endings.begin(), endings.end(),
                   [&](const std::string& e) { return e.back() == last; }))
    return {};
  // The last part of the normalized name, read backwards; no ending is longer than 32.
  char segment[33];
  size_t length = 0;
  // Fills the buffer from its end, because characters arrive last to first, until the first "_" or
  // the start of the key.
  for (char c = last; c && c != '_'; c = n.Next()) {
    if (length == sizeof segment) return {};
    segment[sizeof segment - ++length] = c;
  }
  // The characters sit at the buffer's end, in reading order.
  std::string_view part(segment + sizeof segment - length, length);
  auto it = std::find(endings.begin(), endings.end(), part);
  // Returns a view into the static list and never into the local buffer, so the result outlives
  // this call and its address identifies the ending.
  return it == endings.end() ? std::string_view() : std::string_view(*it);
}

bool TERechnungValidation::IsReferenceName(std::string_view name) {
  // True for a name whose last normalized part is one of the searched endings; any other name can
  // never be found by the field searches.
  return !ReferenceEnding(name).empty();
}

// For "cbc_buyerreference" the ending is "buyerreference" and onePart is false, so EndOf still has
// to compare the whole key.
TERechnungValidation::TKeyEnding::TKeyEnding(std::string_view normalizedKey)
    : key(normalizedKey),
      ending(key.empty() ? std::string_view() : ReferenceEnding(key)),
      onePart(key.find('_') == std::string_view::npos) {}

bool TERechnungValidation::TKeyEnding::EndOf(const TField& f) const {
  // Both endings point into the one list of endings. Equal last parts are needed; for a key of
  // one part they are enough.
  if (ending.empty() || f.ending.data() != ending.data()) return false;
  return onePart || NormalizedEndsWithKey(f.name, key);
}

std::string TERechnungValidation::NormalizeKey(std::string_view text) {
  std::string r;
  NormalizeKeyTo(r, text);
  return r;
}

TERechnungValidation::TFieldMatch TERechnungValidation::FindFieldBySuffix(
    std::span<const std::string_view> candidates) {
  // Candidates are normalized once per search and never once per field.
  const std::vector<std::string> keys = NormalizeAll(candidates);
  const std::vector<TField>& fields = fReferenceFields;
  // Step 1, exact names: one pass notes the first entry of every candidate.
  std::vector<size_t> exact(keys.size(), fields.size());
  // Walking the fields backwards leaves exact[c] at the first field with that name; fields.size()
  // marks that none matched.
  for (size_t i = fields.size(); i-- > 0;)
    for (size_t c = 0; c < keys.size(); ++c)
      if (!keys[c].empty() && fields[i].name == keys[c]) exact[c] = i;
  // Candidate order decides among exact matches: the first candidate found wins, wherever its
  // field stands.
  for (size_t c = 0; c < keys.size(); ++c)
    if (exact[c] < fields.size()) return {true, std::string(fields[exact[c]].value), keys[c]};
  // Second step: a field whose normalized name ends with a whole candidate key. Here field order
  // comes first and candidate order second.
  const std::vector<TKeyEnding> endings(keys.begin(), keys.end());
  for (const TField& f : fields)
    for (const TKeyEnding& k : endings)
      if (k.EndOf(f)) return {true, std::string(f.value), std::string(f.name)};
  return {};
}

TERechnungValidation::TFieldMatch TERechnungValidation::FindFieldByWords(
    std::span<const std::string_view> words, std::span<const std::string_view> suffixes) {
  std::vector<std::string> w, s;
  for (std::string& k : NormalizeAll(words))
    if (!k.empty()) w.push_back(std::move(k));
  for (std::string& k : NormalizeAll(suffixes))
    if (!k.empty()) s.push_back(std::move(k));
  const std::vector<TKeyEnding> endings(s.begin(), s.end());
  // When every word is lower-case letters only, a plain path can be searched as written, since
  // normalizing it keeps its letter runs. A word with "_", such as "info_bestellung", forces
  // normalizing.
  const bool lettersOnly = std::all_of(w.begin(), w.end(), [](const std::string& x) {
    return std::all_of(x.begin(), x.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  });
  std::string n;
  for (const TField& f : fReferenceFields) {
    // The ending is the cheaper test, so it goes first.
    if (suffixes.size() > 0 && std::none_of(endings.begin(), endings.end(),
                                            [&](const TKeyEnding& x) { return x.EndOf(f); }))
      continue;
    std::string_view text = f.name;
    // n is reused across fields, so normalizing a name costs no new allocation.
    if (!lettersOnly || !IsPlainPath(f.name)) {
      NormalizeKeyTo(n, f.name);
      text = n;
    }
    // Each word may appear anywhere in the name and in any order, so
    // "applicableheadertradeagreement" and "buyerorderreferenceddocument" match wherever they sit
    // in the path.
    if (std::all_of(w.begin(), w.end(),
                    [&](const std::string& x) { return text.find(x) != std::string_view::npos; }))
      return {true, std::string(f.value), std::string(f.name)};
  }
  return {};
}

}  // namespace kolibra
