// The plausibility validation ("Kleine Validierung"): looks over a loaded invoice tree and
// writes its findings as rows of eight TAB-separated fields (see finding.h).
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/base_object.h"
#include "validation/amount.h"

namespace kolibra {

class TERechnungValidation {
 public:
  // Clears ARows and fills it with the findings of AInvoice (which may be null); the last row
  // is the summary. Nothing happens when ARows is null.
  static void Validate(const TBase_Object* AInvoice, TStringList* ARows);

  // Value tests of the rule groups that need no tree.
  static bool IsKnownTypeCode(std::string_view code);
  static bool IsIban(std::string_view text);
  // Two letters and two digits at the start: the shape of an IBAN, valid or not.
  static bool LooksLikeIban(std::string_view text);
  static bool IsKnownTaxCategory(std::string_view code);
  static bool IsZeroRateCategory(std::string_view code);
  // Whether the currency has no minor unit in use (yen, forint, ...).
  static bool HasNoMinorUnit(std::string_view currency);
  static bool IsMetaKey(std::string_view key);
  static bool IsMeaningful(std::string_view s);
  static std::string NormalizeKey(std::string_view text);
  // The last part of NormalizeKey(name) when a reference search can end in it, else empty.
  static std::string_view ReferenceEnding(std::string_view name);
  // Whether a word of letters only is in NormalizeKey(name) exactly when it is in name.
  static bool IsPlainPath(std::string_view name);

 private:
  TERechnungValidation(const TBase_Object* AInvoice, TStringList* ARows);
  ~TERechnungValidation();
  TERechnungValidation(const TERechnungValidation&) = delete;
  TERechnungValidation& operator=(const TERechnungValidation&) = delete;

  // Driver (validation.cpp)
  void RunChecks();
  // Collects the field list; the given list's items are handed to aLines.passed as the walk
  // passes them.
  void BuildFieldList(const TBase_Object::TListWatch& aLines);
  void DetectFormat();
  bool IsCII() const;
  bool IsUBL() const;

  // Findings
  void AddFinding(std::string_view severity, std::string_view code, std::string_view area,
                  std::string_view path, std::string_view value, std::string_view message,
                  std::string_view hint);
  void AddError(std::string_view code, std::string_view area, std::string_view path,
                std::string_view value);
  void AddWarning(std::string_view code, std::string_view area, std::string_view path,
                  std::string_view value);
  void AddInfo(std::string_view code, std::string_view area, std::string_view path,
               std::string_view value, std::string_view message, std::string_view hint);

  // Node access; all values are read through Get_Value.
  static const TBase_Object* ChildObject(const TBase_Object* node, std::string_view key);
  static const TNodeList* ChildList(const TBase_Object* node, std::string_view key);
  static std::string GetText(const TBase_Object* node, std::string_view key);
  static std::string FirstText(const TBase_Object* node,
                               std::initializer_list<std::string_view> keys);
  static std::string FirstMeaningfulText(const TBase_Object* node,
                                         std::initializer_list<std::string_view> keys);
  std::string RequireText(const TBase_Object* node, std::string_view key, std::string_view code,
                          std::string_view area, std::string_view path);
  bool IsUnitCode(std::string_view text) const;

  // Header (header_rules.cpp)
  void CheckHeader();
  bool HasBuyerReference();
  bool HasOrderNumber();
  struct TFieldMatch {
    bool found = false;
    std::string value, name;
  };
  TFieldMatch FindFieldBySuffix(std::span<const std::string_view> candidates);
  TFieldMatch FindFieldByWords(std::span<const std::string_view> words,
                               std::span<const std::string_view> suffixes);
  // Whether a reference search can find the name: every search ends in a few last parts.
  static bool IsReferenceName(std::string_view name);

  // Parties, addresses, contacts (party_rules.cpp)
  void CheckParties();
  void CheckCiiParty(const TBase_Object* party, const std::string& path, bool isSeller);
  void CheckUblParty(const TBase_Object* party, const std::string& path, bool isSeller);
  // Whether the seller may go without VAT identifier and tax number of its own.
  bool SellerNeedsNoTaxId() const;
  void CheckAddress(const TBase_Object* address, const std::string& path,
                    std::string_view streetKey);
  void CheckContact(const TBase_Object* contact, const std::string& path);

  // Payment (payment_rules.cpp)
  void CheckPayment();

  // Totals (totals_rules.cpp)
  void CheckTotals();

  // Tax (tax_rules.cpp)
  void CheckTaxes();
  void CheckTaxGroup(const TBase_Object* group, const std::string& path, bool header);
  // Whether the invoice names XRechnung as the rules it follows (its customization id, BT-24).
  bool NamesXRechnung() const;
  // The invoice's currency code as written, or empty.
  std::string InvoiceCurrency() const;
  // The VAT breakdown groups of the syntax, or null.
  const TNodeList* TaxBreakdown() const;
  // The node of a breakdown group (or a line's category) that holds code, rate and reason.
  static const TBase_Object* TaxCategoryOf(const TBase_Object* group);
  // Whether a breakdown group has the category, with an exemption reason (text or code) if
  // asked.
  bool BreakdownHasCategory(std::string_view code, bool withExemptionReason) const;

  // Lines (line_rules.cpp)
  // The invoice lines as the format has them, or null.
  const TNodeList* InvoiceLines() const;
  // The findings of the lines in their place. Those of the first `checked` lines were made
  // before and wait in `early`; the others are made now.
  void CheckLines(TStringList& early, size_t checked);
  void CheckLine(const TNodeList& lines, size_t i);
  void CheckCiiLine(const TBase_Object* line, int index);
  void CheckUblLine(const TBase_Object* line, int index);
  void CheckLineAmount(std::string_view quantity, std::string_view price,
                       std::string_view baseQuantity, const TNodeList* allowancesAndCharges,
                       std::string_view lineAmount, std::string_view code, const std::string& path);

  // Attachments and formats (attachment_rules.cpp, format_rules.cpp)
  void CheckAttachments();
  void CheckFormats();

  // The flat field list, kept as the two parts that are searched: the entries CheckFormats
  // tests and those a reference search can find. Any other entry is never looked at, and a big
  // invoice has hundreds of thousands. Names are lower case, and names and values point into
  // fFieldText. A name can occur twice; every search takes the first entry that matches, so a
  // later twin is never found, and CheckFormats skips names it has seen.
  struct TField {
    std::string_view name, value;
    unsigned kinds = 0;       // what CheckFormats tests (format_rules.cpp)
    std::string_view ending;  // ReferenceEnding(name)
  };
  // A normalized key of a search, with its ending: EndOf tells whether NormalizeKey(f.name) is
  // the key or ends with "_" and the key.
  struct TKeyEnding {
    explicit TKeyEnding(std::string_view normalizedKey);
    bool EndOf(const TField& f) const;

    std::string_view key;
    std::string_view ending;  // ReferenceEnding(key)
    bool onePart;
  };
  static unsigned FormatKinds(std::string_view name);
  // FormatKinds(name) for a name that ends with a plain key (letters, digits and "_", neither
  // first nor last): keyKinds = KeyKinds(top ? key : "x." + key), top when the name is the key.
  // Only the e-mail communication rule reads more of the name than its key.
  static unsigned KeyKinds(std::string_view keyName);
  static unsigned FormatKindsFromKey(unsigned keyKinds, std::string_view name);
  // The bit CheckFormats finds in TField::kinds for a meta key (a scheme, list or format).
  static unsigned MetaKind(std::string_view name);

  const TBase_Object* FInvoice;
  TStringList* FRows;
  // The names and values of the field list, in blocks that never move.
  class TFieldText {
   public:
    std::string_view Append(std::string_view text);
    // Forgets every text; the blocks are kept for the next ones.
    void Clear();
    // Blocks of the usual size to fill before new ones are allocated; the usual blocks held
    // (at most `most`), with their texts forgotten.
    void AddSpare(std::vector<std::unique_ptr<char[]>> blocks);
    std::vector<std::unique_ptr<char[]>> TakeBlocks(size_t most);

   private:
    char* Reserve(size_t n);
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<bool> usual_;  // per block: of the usual size
    std::vector<std::unique_ptr<char[]>> spare_;
    size_t used_ = 0, capacity_ = 0;
  };
  // The memory of the field list, handed from one validation to the next on the same thread:
  // a big invoice's list takes tens of megabytes, which the system would otherwise take back
  // and have to clear again for the next validation.
  struct TFieldMemory {
    std::vector<std::unique_ptr<char[]>> blocks;
    std::vector<TField> format, reference;  // empty, with their room kept
  };
  static TFieldMemory& SpareFieldMemory();
  TFieldText fFieldText;
  std::vector<TField> fFormatFields;
  std::vector<TField> fReferenceFields;
  // No two entries of the field list can have the same name (no key holds a character that
  // joins or parts a path), so CheckFormats need not note the names it has seen.
  bool fNamesUnique = false;
  std::string FFormatName;
  int FErrorCount = 0;
  int FWarningCount = 0;
};

}  // namespace kolibra
