// The driver of the plausibility validation: field list, format detection, findings and the
// node access shared by the rule groups.
#include "validation/validation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "model/text.h"
#include "validation/catalogue.h"
#include "validation/finding.h"

namespace kolibra {

void TERechnungValidation::Validate(const TBase_Object* AInvoice, TStringList* ARows) {
  if (!ARows) return;
  ARows->clear();
  TERechnungValidation v(AInvoice, ARows);
  v.RunChecks();
}

namespace {

constexpr size_t kFieldBlockSize = 1 << 20;
// What a thread keeps for the next validation: the list of an invoice of some ten thousand
// lines, not more.
constexpr size_t kSpareBlocks = 32;
constexpr size_t kSpareFields = size_t{1} << 18;

}  // namespace

TERechnungValidation::TFieldMemory& TERechnungValidation::SpareFieldMemory() {
  thread_local TFieldMemory spare;
  return spare;
}

TERechnungValidation::TERechnungValidation(const TBase_Object* AInvoice, TStringList* ARows)
    : FInvoice(AInvoice), FRows(ARows) {
  TFieldMemory& spare = SpareFieldMemory();
  fFieldText.AddSpare(std::move(spare.blocks));
  spare.blocks.clear();
  fFormatFields.swap(spare.format);
  fReferenceFields.swap(spare.reference);
}

TERechnungValidation::~TERechnungValidation() {
  TFieldMemory& spare = SpareFieldMemory();
  spare.blocks = fFieldText.TakeBlocks(kSpareBlocks);
  auto keep = [](std::vector<TField>& fields, std::vector<TField>& into) {
    fields.clear();
    if (fields.capacity() <= kSpareFields && fields.capacity() > into.capacity()) into.swap(fields);
  };
  keep(fFormatFields, spare.format);
  keep(fReferenceFields, spare.reference);
}

void TERechnungValidation::RunChecks() {
  if (!FInvoice) {
    AddError("VAL-000", "Datei", "", "");
    return;
  }
  DetectFormat();
  // The walk of the field list passes every line of a big invoice; each is checked right
  // there, while its nodes are in the cache, and its findings wait for their place after those
  // of the taxes.
  const TNodeList* lines = InvoiceLines();
  TStringList lineRows;
  size_t linesChecked = 0;
  BuildFieldList({lines, [&](size_t i) {
                    TStringList* const rows = std::exchange(FRows, &lineRows);
                    CheckLine(*lines, i);
                    FRows = rows;
                    linesChecked = i + 1;
                  }});
  if (same(FFormatName, "Unbekannt")) AddWarning("VAL-001", "Datei", "", "");
  CheckHeader();
  CheckParties();
  CheckPayment();
  CheckTotals();
  CheckTaxes();
  CheckLines(lineRows, linesChecked);
  CheckAttachments();
  CheckFormats();
  char message[160];
  std::snprintf(message, sizeof message, kSummaryMessage, FErrorCount, FWarningCount);
  AddInfo(kSummaryCode, "Validierung", "", "", message, kSummaryHint);
}

char* TERechnungValidation::TFieldText::Reserve(size_t n) {
  if (blocks_.empty() || used_ + n > capacity_) {
    capacity_ = std::max(kFieldBlockSize, n);
    const bool usual = capacity_ == kFieldBlockSize;
    if (usual && !spare_.empty()) {
      blocks_.push_back(std::move(spare_.back()));
      spare_.pop_back();
    } else {
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(capacity_));
    }
    usual_.push_back(usual);
    used_ = 0;
  }
  char* p = blocks_.back().get() + used_;
  used_ += n;
  return p;
}

void TERechnungValidation::TFieldText::Clear() {
  AddSpare(TakeBlocks(SIZE_MAX));
}

void TERechnungValidation::TFieldText::AddSpare(std::vector<std::unique_ptr<char[]>> blocks) {
  for (auto& b : blocks)
    if (b) spare_.push_back(std::move(b));
}

std::vector<std::unique_ptr<char[]>> TERechnungValidation::TFieldText::TakeBlocks(size_t most) {
  std::vector<std::unique_ptr<char[]>> usual = std::move(spare_);
  spare_.clear();
  for (size_t i = 0; i < blocks_.size(); ++i)
    if (usual_[i]) usual.push_back(std::move(blocks_[i]));
  blocks_.clear();
  usual_.clear();
  used_ = capacity_ = 0;
  if (usual.size() > most) usual.resize(most);
  return usual;
}

std::string_view TERechnungValidation::TFieldText::Append(std::string_view text) {
  char* p = Reserve(text.size());
  std::copy(text.begin(), text.end(), p);
  return {p, text.size()};
}

namespace {

// A key of key characters that neither starts nor ends with "_": the end of a field name made
// of it reads the same as the key, whatever path comes before it.
bool IsPlainKey(std::string_view k) {
  if (k.empty() || k.front() == '_' || k.back() == '_') return false;
  for (char c : k)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Whether some key of the pool holds a character that joins or parts a path (".", "[", "]"),
// ends a name ("=") or is trimmed away; then two entries could give the same field name.
// Looked through once per key and thread.
bool AnyKeyCouldRepeatAName() {
  thread_local size_t checked = 0;
  thread_local bool found = false;
  const size_t count = InternedKeyCount();
  if (!found && checked < count)
    VisitInternedKeys(checked, count, [](const TStoreKey& key) {
      for (char c : key.text)
        if (c == '.' || c == '[' || c == ']' || c == '=' || static_cast<unsigned char>(c) <= 32)
          found = true;
    });
  checked = std::max(checked, count);
  return found;
}

}  // namespace

void TERechnungValidation::BuildFieldList(const TBase_Object::TListWatch& aLines) {
  // What a field name says is worked out once per key where the name's end is a plain key: the
  // format kinds and the reference names look no further back in a path than its last key (a
  // suffix that starts with "." matches a key equal to the rest), but for the e-mail key of a
  // communication node, which ends in "uriid" and is asked of the whole name.
  struct TKeyFacts {
    bool wanted = false;
    bool plain = false;
    unsigned kindsTop = 0, kindsBelow = 0;  // KeyKinds(key), KeyKinds("x." + key)
    unsigned metaTop = 0, metaBelow = 0;
    std::string_view ending;
  };
  // By key id: every entry of the tree asks, and the ids are the places in the key pool.
  std::vector<int32_t> factsAt;
  std::vector<TKeyFacts> facts;
  auto factsOf = [&facts, &factsAt](const TStoreKey& key) -> const TKeyFacts& {
    if (key.id >= factsAt.size())
      factsAt.resize(std::max<size_t>(key.id + 1, 2 * factsAt.size()), -1);
    int32_t& at = factsAt[key.id];
    if (at < 0) {
      at = static_cast<int32_t>(facts.size());
      TKeyFacts& f = facts.emplace_back();
      const std::string& k = key.text;
      const std::string below = "x." + k;
      f.wanted = FormatKinds(k) != 0 || FormatKinds(below) != 0 || IsReferenceName(k) ||
                 IsReferenceName(below) || k.ends_with("uriid");
      f.plain = IsPlainKey(k);
      if (f.wanted && f.plain) {
        f.kindsTop = KeyKinds(k);
        f.kindsBelow = KeyKinds(below);
        f.metaTop = MetaKind(k);
        f.metaBelow = MetaKind(below);
        f.ending = ReferenceEnding(k);
      }
    }
    return facts[static_cast<size_t>(at)];
  };
  fFormatFields.clear();
  fReferenceFields.clear();
  fFieldText.Clear();
  fNamesUnique = !AnyKeyCouldRepeatAName();
  // Each row is split at its first "=" into name and value, both trimmed; rows with an empty name
  // or value are left out.
  FInvoice->CollectValues(
      [this, &factsOf](const TStoreKey& key, std::string_view path, std::string_view value) {
        size_t eq = path.find('=');
        // Store keys are lower case, and so is every path made of them.
        std::string_view name = trim_view(path.substr(0, eq));
        if (name.empty()) return;
        std::string joined;  // a key with "=" in it: the rest of the path belongs to the value
        if (eq != std::string_view::npos) {
          joined = std::string(path.substr(eq + 1)) + "=" + std::string(value);
          value = joined;
        }
        value = trim_view(value);
        if (value.empty()) return;
        const TKeyFacts& f = factsOf(key);
        unsigned kinds;
        std::string_view ending;  // kept where the searches find it
        if (f.plain && eq == std::string_view::npos) {
          const bool top = name.size() == key.text.size();
          kinds = FormatKindsFromKey(top ? f.kindsTop : f.kindsBelow, name);
          if (kinds) kinds |= top ? f.metaTop : f.metaBelow;
          ending = f.ending;
        } else {
          kinds = FormatKinds(name);
          if (kinds) kinds |= MetaKind(name);
          ending = ReferenceEnding(name);
        }
        bool reference = !ending.empty();
        if (!kinds && !reference) return;
        TField field{fFieldText.Append(name), fFieldText.Append(value), kinds, ending};
        if (kinds) fFormatFields.push_back(field);
        if (reference) fReferenceFields.push_back(field);
      },
      "", [&factsOf](const TStoreKey& key) { return factsOf(key).wanted; }, aLines);
}

void TERechnungValidation::DetectFormat() {
  FFormatName = "Unbekannt";
  if (!FInvoice) return;
  // The syntax shows in the shape of the tree: the root's classes build these nodes, whether
  // the invoice has their elements or not.
  auto built = [this](std::string_view key) { return FInvoice->Get_Value(key).IsNode(); };
  if (built("ExchangedDocument") || built("SupplyChainTradeTransaction"))
    FFormatName = "CII";
  else if (built("LegalMonetaryTotal") || ChildList(FInvoice, "InvoiceLines"))
    FFormatName = "UBL";
}

bool TERechnungValidation::IsCII() const {
  return same(FFormatName, "CII");
}
bool TERechnungValidation::IsUBL() const {
  return same(FFormatName, "UBL");
}

void TERechnungValidation::AddFinding(std::string_view severity, std::string_view code,
                                      std::string_view area, std::string_view path,
                                      std::string_view value, std::string_view message,
                                      std::string_view hint) {
  if (same(severity, kSeverityError))
    ++FErrorCount;
  else if (same(severity, kSeverityWarning))
    ++FWarningCount;
  TFinding f;
  f.Schwere = severity;
  f.Code = code;
  f.Bereich = same(area, "Kopf") ? "Rechnungskopf" : std::string(area);
  f.Pfad = DisplayPath(f.Bereich, path);
  f.Wert = value;
  if (const TCatalogueEntry* e = FindCatalogueEntry(code)) {
    f.Feld = e->feld;
    f.Meldung = e->meldung;
    f.Hinweis = e->hinweis;
  } else {
    f.Meldung = message;
    f.Hinweis = hint;
  }
  FRows->push_back(FormatFindingRow(f));
}

void TERechnungValidation::AddError(std::string_view code, std::string_view area,
                                    std::string_view path, std::string_view value) {
  AddFinding(kSeverityError, code, area, path, value, "", "");
}

void TERechnungValidation::AddWarning(std::string_view code, std::string_view area,
                                      std::string_view path, std::string_view value) {
  AddFinding(kSeverityWarning, code, area, path, value, "", "");
}

void TERechnungValidation::AddInfo(std::string_view code, std::string_view area,
                                   std::string_view path, std::string_view value,
                                   std::string_view message, std::string_view hint) {
  AddFinding(kSeverityInfo, code, area, path, value, message, hint);
}

const TBase_Object* TERechnungValidation::ChildObject(const TBase_Object* node,
                                                      std::string_view key) {
  const TBase_Object* child = node ? node->Get_Value(key).AsNode() : nullptr;
  // The reader builds every declared child node, also where the invoice has no element for it;
  // such a node holds nothing, and the rules see it as missing (a party without a contact).
  return child && child->Values().size() > 0 ? child : nullptr;
}

const TNodeList* TERechnungValidation::ChildList(const TBase_Object* node, std::string_view key) {
  return node ? node->Get_Value(key).AsNodeList() : nullptr;
}

std::string TERechnungValidation::GetText(const TBase_Object* node, std::string_view key) {
  if (!node) return {};
  const TValue& v = node->Get_Value(key);
  if (const TDateTime* d = v.AsDateTime()) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d->year, d->month, d->day);
    return buf;
  }
  if (v.IsNode() || v.IsNodeList()) return {};
  return trim(v.Text());
}

std::string TERechnungValidation::FirstText(const TBase_Object* node,
                                            std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys) {
    std::string t = GetText(node, k);
    if (!t.empty()) return t;
  }
  return {};
}

bool TERechnungValidation::IsMeaningful(std::string_view s) {
  std::string t = CleanText(s);
  if (t.empty()) return false;
  for (const char* p : {"NA", "N/A", "NONE", "NULL", "OHNE", "KEINE", "-", "."})
    if (same(t, p)) return false;
  return true;
}

std::string TERechnungValidation::FirstMeaningfulText(
    const TBase_Object* node, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys) {
    std::string t = GetText(node, k);
    if (IsMeaningful(t)) return t;
  }
  return {};
}

std::string TERechnungValidation::RequireText(const TBase_Object* node, std::string_view key,
                                              std::string_view code, std::string_view area,
                                              std::string_view path) {
  std::string t = GetText(node, key);
  if (t.empty()) AddError(code, area, path, "");
  return t;
}

bool TERechnungValidation::IsUnitCode(std::string_view text) const {
  std::string_view t = trim_view(text);
  return t.empty() || FInvoice->IsValidEinheitCode(t);
}

}  // namespace kolibra
