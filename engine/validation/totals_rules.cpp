// Totals rules: the four document totals exist, and total with tax, amount due and the sum
// of the line amounts add up, exactly in fixed point within 0.02.
#include "validation/validation.h"

namespace kolibra {

namespace {

// The keys of the six amounts read from the totals node, one set per syntax, so the checks below
// run once for both.
struct TTotalsKeys {
  const char* lineSum;
  const char* taxBasis;
  const char* withTax;
  const char* prepaid;
  const char* rounding;
  const char* due;
};

const TTotalsKeys kCiiTotals = {"Netto_Betrag",         "Steuer_Betrag",  "Brutto_Betrag",
                                "Vorauszahlungsbetrag", "Rundungsbetrag", "Faelligbetrag"};
const TTotalsKeys kUblTotals = {"NETTO_BETRAG",  "STEUER_BETRAG",         "BRUTTO_BETRAG",
                                "PrepaidAmount", "PayableRoundingAmount", "FAELLIGBETRAG"};

}  // namespace

void TERechnungValidation::CheckTotals() {
  bool cii = IsCII();
  const TBase_Object* M;
  const TBase_Object* taxNode;
  const TNodeList* lines;
  const char* path;
  const char* lineSumPath;
  if (cii) {
    const TBase_Object* transaction = ChildObject(FInvoice, "SupplyChainTradeTransaction");
    M = ChildObject(ChildObject(transaction, "ApplicableHeaderTradeSettlement"), "Rechnungssummen");
    // In CII the total tax amount sits in the same summation node as the other totals; UBL reads
    // it from TaxTotal.
    taxNode = M;
    lines = ChildList(transaction, "IncludedSupplyChainTradeLineItems");
    path = "SpecifiedTradeSettlementHeaderMonetarySummation";
    lineSumPath = "SpecifiedTradeSettlementHeaderMonetarySummation.Netto_Betrag";
  } else {
    M = ChildObject(FInvoice, "LegalMonetaryTotal");
    taxNode = ChildObject(FInvoice, "TaxTotal");
    lines = ChildList(FInvoice, "InvoiceLines");
    path = "LegalMonetaryTotal";
    lineSumPath = "LegalMonetaryTotal.NETTO_BETRAG";
  }
  const TTotalsKeys& k = cii ? kCiiTotals : kUblTotals;

  // Each missing total adds its error (codes 00x for CII, 10x for UBL) and returns empty text,
  // which skips every sum check below that needs it.
  std::string lineSum = RequireText(M, k.lineSum, cii ? "VAL-S-001" : "VAL-S-101", "Summen", path);
  std::string taxBasis =
      RequireText(M, k.taxBasis, cii ? "VAL-S-002" : "VAL-S-102", "Summen", path);
  std::string withTax = RequireText(M, k.withTax, cii ? "VAL-S-003" : "VAL-S-103", "Summen", path);
  std::string due = RequireText(M, k.due, cii ? "VAL-S-004" : "VAL-S-104", "Summen", path);
  std::string tax = GetText(taxNode, "USt_Total");

  // Tax basis plus tax must equal the total with tax, summed in the wide type: 100.00 plus 19.00
  // must give 119.00. A missing USt_Total only skips this check.
  if (!taxBasis.empty() && !tax.empty() && !withTax.empty() &&
      !WithinTolerance(TWideAmount(AmountOrZero(taxBasis)) + AmountOrZero(tax),
                       AmountOrZero(withTax), kAmountTolerance))
    AddError(cii ? "VAL-S-005" : "VAL-S-105", "Summen", path, withTax);

  // Amount due is expected as total with tax plus the optional rounding amount minus the prepaid
  // amount: 119.00 with 19.00 prepaid expects 100.00. A mismatch is only a warning.
  if (!due.empty() && !withTax.empty()) {
    TWideAmount expected = TWideAmount(AmountOrZero(withTax)) +
                           AmountOrZero(GetText(M, k.rounding)) -
                           AmountOrZero(GetText(M, k.prepaid));
    if (!WithinTolerance(expected, AmountOrZero(due), kAmountTolerance))
      AddWarning(cii ? "VAL-S-006" : "VAL-S-106", "Summen", path, due);
  }

  TAmount documentSum = 0;
  // The line sum is compared only when lines exist and the document's line total parses; a line
  // amount that does not parse is left out of the sum, not reported here.
  if (lines && !lines->empty() && TryParseAmount(lineSum, documentSum)) {
    TWideAmount sum = 0;
    for (const auto& line : *lines) {
      std::string amount =
          cii ? GetText(ChildObject(ChildObject(line.get(), "SpecifiedLineTradeSettlement"),
                                    "SpecifiedTradeSettlementLineMonetarySummation"),
                        "Gesamtpreis")
              : GetText(line.get(), "Gesamtpreis");
      TAmount a = 0;
      if (TryParseAmount(amount, a)) sum += a;
    }
    // For lines of 40.00 and 60.00 a line total of 100.00 passes; the warning's path names the
    // line total field rather than the summation node.
    if (!WithinTolerance(documentSum, sum, kAmountTolerance))
      AddWarning(cii ? "VAL-S-007" : "VAL-S-107", "Summen", lineSumPath, lineSum);
  }
}

}  // namespace kolibra
