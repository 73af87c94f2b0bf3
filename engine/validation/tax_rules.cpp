// Tax rules: a VAT breakdown exists, and every breakdown group (and every line's category)
// has a known category, a plausible percentage, an exemption reason where one is needed, and
// a tax amount that matches taxable amount times percentage.
#include <string>

#include "model/text.h"
#include "validation/validation.h"

namespace kolibra {

namespace {

// Trims and upper-cases the code once, so " s" and "S" both match; the list entries are written
// upper case for that reason.
bool IsOneOf(std::string_view code, std::initializer_list<const char*> codes) {
  std::string c = upper(trim_view(code));
  for (const char* x : codes)
    if (same(c, x)) return true;
  return false;
}

// Gives the name followed by the index in brackets; callers pass i + 1, so the first group reads
// ApplicableTradeTax[1].
std::string Indexed(const char* name, size_t i) {
  return std::string(name) + "[" + std::to_string(i) + "]";
}

}  // namespace

bool TERechnungValidation::HasNoMinorUnit(std::string_view currency) {
  // ISO 4217 currencies without a minor unit, and the forint, whose fillér went out of use in
  // 1999: invoices in them round tax to whole units.
  return IsOneOf(currency, {"BIF", "CLP", "DJF", "GNF", "HUF", "ISK", "JPY", "KMF", "KRW", "PYG",
                            "RWF", "UGX", "UYI", "VND", "VUV", "XAF", "XOF", "XPF"});
}

// CII keeps the currency in the header settlement, UBL at the root; a missing or empty node on the
// way gives empty text.
std::string TERechnungValidation::InvoiceCurrency() const {
  if (IsCII())
    return GetText(ChildObject(ChildObject(FInvoice, "SupplyChainTradeTransaction"),
                               "ApplicableHeaderTradeSettlement"),
                   "RechnungsWaehrung");
  return GetText(FInvoice, "DocumentCurrencyCode");
}

// Looks for xrechnung anywhere in the customization id, ignoring case; for CII the first non-empty
// of CustomizationID and ID counts.
bool TERechnungValidation::NamesXRechnung() const {
  std::string spec = IsCII()
                         ? FirstText(ChildObject(ChildObject(FInvoice, "ExchangedDocumentContext"),
                                                 "GuidelineSpecifiedDocumentContextParameter"),
                                     {"CustomizationID", "ID"})
                         : GetText(FInvoice, "CustomizationID");
  return ascii_lower(spec).find("xrechnung") != std::string::npos;
}

bool TERechnungValidation::IsKnownTaxCategory(std::string_view code) {
  return IsOneOf(code, {"S", "Z", "E", "AE", "K", "G", "O", "L", "M", "B", "IPSI"});
}

// Categories whose rate is expected to be zero; CheckTaxGroup warns when their rate is off zero by
// more than kPercentZeroTolerance.
bool TERechnungValidation::IsZeroRateCategory(std::string_view code) {
  return IsOneOf(code, {"Z", "E", "AE", "K", "G", "O"});
}

const TNodeList* TERechnungValidation::TaxBreakdown() const {
  if (IsCII())
    return ChildList(ChildObject(ChildObject(FInvoice, "SupplyChainTradeTransaction"),
                                 "ApplicableHeaderTradeSettlement"),
                     "ApplicableTradeTaxs");
  return ChildList(ChildObject(FInvoice, "TaxTotal"), "TaxSubtotals");
}

// A group with a filled TaxCategory child keeps code, rate and reason there; otherwise, or for a
// null group, the group itself is taken.
const TBase_Object* TERechnungValidation::TaxCategoryOf(const TBase_Object* group) {
  const TBase_Object* category = ChildObject(group, "TaxCategory");
  return category ? category : group;
}

bool TERechnungValidation::BreakdownHasCategory(std::string_view code,
                                                bool withExemptionReason) const {
  const TNodeList* groups = TaxBreakdown();
  if (!groups) return false;
  std::string wanted = upper(trim_view(code));
  for (const auto& g : *groups) {
    const TBase_Object* category = TaxCategoryOf(g.get());
    if (!g || !same(upper(GetText(category, "USt_Kategorie")), wanted)) continue;
    // The first group of the category decides when no reason is asked; when one is, later groups
    // of the same category are still tried until one carries a reason text or code.
    if (!withExemptionReason || !GetText(category, "USt_Grund").empty() ||
        !GetText(category, "USt_Grund_KE").empty())
      return true;
  }
  return false;
}

// CII needs a non-empty breakdown list; UBL needs the total tax amount and a non-empty subtotal
// list. Every group found is checked as a header group with a 1-based path, even when an error was
// already added above.
void TERechnungValidation::CheckTaxes() {
  if (IsCII()) {
    const TNodeList* groups =
        ChildList(ChildObject(ChildObject(FInvoice, "SupplyChainTradeTransaction"),
                              "ApplicableHeaderTradeSettlement"),
                  "ApplicableTradeTaxs");
    if (!groups || groups->empty())
      AddError("VAL-T-001", "Umsatzsteuer", "ApplicableHeaderTradeSettlement", "");
    if (groups)
      for (size_t i = 0; i < groups->size(); ++i)
        CheckTaxGroup((*groups)[i].get(), Indexed("ApplicableTradeTax", i + 1), true);
    return;
  }
  const TBase_Object* taxTotal = ChildObject(FInvoice, "TaxTotal");
  if (GetText(taxTotal, "USt_Total").empty()) AddError("VAL-T-101", "Umsatzsteuer", "TaxTotal", "");
  const TNodeList* groups = ChildList(taxTotal, "TaxSubtotals");
  if (!groups || groups->empty()) AddError("VAL-T-102", "Umsatzsteuer", "TaxTotal", "");
  if (groups)
    for (size_t i = 0; i < groups->size(); ++i)
      CheckTaxGroup((*groups)[i].get(), Indexed("TaxSubtotal", i + 1), true);
}

// With header false the group is a line's category: taxable and tax amount are not required there,
// and an exemption reason may come from the breakdown group of the same category instead.
void TERechnungValidation::CheckTaxGroup(const TBase_Object* group, const std::string& path,
                                         bool header) {
  const char* area = "Umsatzsteuer";
  if (!group) {
    AddError("VAL-T-900", area, path, "");
    return;
  }
  const TBase_Object* category = TaxCategoryOf(group);

  std::string code = GetText(category, "USt_Kategorie");
  if (code.empty())
    AddError("VAL-T-901", area, path, "");
  else if (!IsKnownTaxCategory(code))
    AddError("VAL-T-902", area, path, code);

  std::string percentText = FirstText(category, {"USt_Prozent", "USt_Proz"});
  TAmount percent = 0;
  bool percentParses = false;
  // A missing rate is a warning except for category O, which may go without one unless this is a
  // breakdown group of an invoice naming XRechnung; a line of category O without rate gets no
  // warning.
  if (percentText.empty()) {
    // "Outside the scope of VAT" has no rate, but XRechnung wants one in the breakdown.
    if (!IsOneOf(code, {"O"}) || (header && NamesXRechnung()))
      AddWarning("VAL-T-903", area, path, "");
  } else if (!(percentParses = TryParseAmount(percentText, percent))) {
    // An unreadable rate leaves percentParses false, which skips the tax amount check below.
    AddError("VAL-T-904", area, path, percentText);
  } else {
    if (percent < kPercentMin || percent > kPercentMax)
      AddError("VAL-T-905", area, path, percentText);
    // Example: category Z with rate 19 is inside the range but warns here.
    if (IsZeroRateCategory(code) && !WithinTolerance(percent, 0, kPercentZeroTolerance))
      AddWarning("VAL-T-906", area, path, percentText);
  }

  // The norm has the exemption reason in the VAT breakdown only: a line's category needs none
  // of its own when the breakdown group of that category gives one.
  if (IsOneOf(code, {"E", "AE", "K", "G", "O"}) && GetText(category, "USt_Grund").empty() &&
      GetText(category, "USt_Grund_KE").empty() && (header || !BreakdownHasCategory(code, true)))
    AddWarning("VAL-T-907", area, path, "");

  std::string taxable = GetText(group, "USt_Summe");
  std::string taxAmount = FirstText(group, {"USt_Betrag", "USt_Total"});
  if (header && taxable.empty()) AddError("VAL-T-908", area, path, "");
  if (header && taxAmount.empty()) AddError("VAL-T-909", area, path, "");

  TAmount base = 0, amount = 0;
  // Runs only when rate, taxable amount and tax amount all parse. The product is kept wide, turned
  // into a tax amount in cents and compared with the stated one; for a currency without a minor
  // unit a result in whole units also passes. With taxable 200.00 and rate 7 the expected tax is
  // 14.00.
  if (percentParses && TryParseAmount(taxable, base) && TryParseAmount(taxAmount, amount)) {
    TWideAmount product = MultiplyAmounts(base, percent);
    if (!WithinTolerance(PercentOfAmountInCents(product), amount, kAmountTolerance) &&
        !(HasNoMinorUnit(InvoiceCurrency()) &&
          WithinTolerance(PercentOfAmountInWholeUnits(product), amount, kAmountTolerance)))
      AddWarning("VAL-T-910", area, path, taxAmount);
  }
}

}  // namespace kolibra
