// Line rules: at least one line, and every line has number, quantity, unit, amount, name and
// price, a valid tax category, and an amount that matches quantity times price.
#include <iterator>
#include <string>

#include "model/text.h"
#include "validation/validation.h"

namespace kolibra {

namespace {

std::string LinePath(const char* name, int index) {
  return std::string(name) + "[" + std::to_string(index) + "]";
}

}  // namespace

const TNodeList* TERechnungValidation::InvoiceLines() const {
  return IsCII() ? ChildList(ChildObject(FInvoice, "SupplyChainTradeTransaction"),
                             "IncludedSupplyChainTradeLineItems")
                 : ChildList(FInvoice, "InvoiceLines");
}

void TERechnungValidation::CheckLines(TStringList& early, size_t checked) {
  const TNodeList* lines = InvoiceLines();
  if (!lines || lines->empty()) {
    if (IsCII())
      AddError("VAL-L-001", "Positionen", "SupplyChainTradeTransaction", "");
    else
      AddError("VAL-L-101", "Positionen", "Invoice", "");
    return;
  }
  FRows->insert(FRows->end(), std::make_move_iterator(early.begin()),
                std::make_move_iterator(early.end()));
  for (size_t i = checked; i < lines->size(); ++i) {
    PrefetchAhead(*lines, i);
    CheckLine(*lines, i);
  }
}

void TERechnungValidation::CheckLine(const TNodeList& lines, size_t i) {
  if (IsCII())
    CheckCiiLine(lines[i].get(), static_cast<int>(i + 1));
  else
    CheckUblLine(lines[i].get(), static_cast<int>(i + 1));
}

void TERechnungValidation::CheckCiiLine(const TBase_Object* line, int index) {
  const char* area = "Positionen";
  std::string LP = LinePath("IncludedSupplyChainTradeLineItem", index);
  if (!line) {
    AddError("VAL-L-002", area, LP, "");
    return;
  }
  const TBase_Object* quantityNode =
      ChildObject(ChildObject(line, "SpecifiedLineTradeDelivery"), "Info_Menge");
  const TBase_Object* settlement = ChildObject(line, "SpecifiedLineTradeSettlement");
  const TBase_Object* price =
      ChildObject(ChildObject(line, "SpecifiedLineTradeAgreement"), "Netto_Preis_O");

  RequireText(ChildObject(line, "AssociatedDocumentLineDocument"), "Ordnungszahl", "VAL-L-003",
              area, LP + ".AssociatedDocumentLineDocument");
  std::string quantity = RequireText(quantityNode, "Menge", "VAL-L-004", area,
                                     LP + ".SpecifiedLineTradeDelivery.BilledQuantity");
  std::string amount = RequireText(
      ChildObject(settlement, "SpecifiedTradeSettlementLineMonetarySummation"), "Gesamtpreis",
      "VAL-L-005", area, LP + ".SpecifiedTradeSettlementLineMonetarySummation");
  std::string unit = GetText(quantityNode, "Unitcode");
  if (unit.empty())
    AddError("VAL-L-006", area, LP, "");
  else if (!IsUnitCode(unit))
    AddError("VAL-L-007", area, LP, unit);
  TAmount q = 0;
  // Corrections and credit lines bill negative quantities; only nothing at all is wrong.
  if (!quantity.empty() && TryParseAmount(quantity, q) && q == 0)
    AddError("VAL-L-008", area, LP, quantity);
  if (FirstText(ChildObject(line, "SpecifiedTradeProduct"), {"Bezeichnung", "Name"}).empty())
    AddError("VAL-L-009", area, LP + ".SpecifiedTradeProduct", "");
  std::string netPrice =
      RequireText(price, "Netto_Preis", "VAL-L-010", area, LP + ".NetPriceProductTradePrice");
  std::string baseQuantity = GetText(price, "Basismenge");
  TAmount b = 0;
  if (!baseQuantity.empty() && (!TryParseAmount(baseQuantity, b) || b == 0))
    AddWarning("VAL-L-011", area, LP + ".NetPriceProductTradePrice", baseQuantity);
  CheckTaxGroup(ChildObject(settlement, "ApplicableTradeTax"), LP + ".ApplicableTradeTax", false);
  CheckLineAmount(quantity, netPrice, baseQuantity,
                  ChildList(settlement, "SpecifiedTradeAllowanceCharges"), amount, "VAL-L-012", LP);
}

void TERechnungValidation::CheckUblLine(const TBase_Object* line, int index) {
  const char* area = "Positionen";
  std::string LP = LinePath("InvoiceLine", index);
  if (!line) {
    AddError("VAL-L-102", area, LP, "");
    return;
  }
  const TBase_Object* item = ChildObject(line, "Item");
  const TBase_Object* price = ChildObject(line, "Price");

  RequireText(line, "Ordnungszahl", "VAL-L-103", area, LP);
  std::string quantity = RequireText(line, "Menge", "VAL-L-104", area, LP);
  std::string amount = RequireText(line, "Gesamtpreis", "VAL-L-105", area, LP);
  std::string unit = GetText(line, "Unitcode");
  if (unit.empty())
    AddError("VAL-L-106", area, LP, "");
  else if (!IsUnitCode(unit))
    AddError("VAL-L-107", area, LP, unit);
  TAmount q = 0;
  // Corrections and credit lines bill negative quantities; only nothing at all is wrong.
  if (!quantity.empty() && TryParseAmount(quantity, q) && q == 0)
    AddError("VAL-L-108", area, LP, quantity);
  if (FirstText(item, {"Bezeichnung", "Name"}).empty())
    AddError("VAL-L-109", area, LP + ".Item", "");
  std::string netPrice = RequireText(price, "Netto_Preis", "VAL-L-110", area, LP + ".Price");
  std::string baseQuantity = GetText(price, "Basismenge");
  TAmount b = 0;
  if (!baseQuantity.empty() && (!TryParseAmount(baseQuantity, b) || b == 0))
    AddWarning("VAL-L-111", area, LP + ".Price", baseQuantity);
  CheckTaxGroup(ChildObject(item, "ClassifiedTaxCategory"), LP + ".ClassifiedTaxCategory", false);
  CheckLineAmount(quantity, netPrice, baseQuantity, ChildList(line, "AllowanceCharges"), amount,
                  "VAL-L-112", LP);
}

namespace {

// The line's charges less its allowances (the same node class in both syntaxes); false when one
// of them cannot be read, as the line's amount then cannot be worked out.
bool SumAllowancesAndCharges(const TNodeList* list, TWideAmount& sum) {
  sum = 0;
  if (!list) return true;
  for (const auto& item : *list) {
    if (!item) continue;
    std::string indicator = trim(item->Get_Value("ChargeIndicator").Text());
    TAmount amount = 0;
    if (!TryParseAmount(item->Get_Value("Zuschlag").Text(), amount)) return false;
    if (same(indicator, "true"))
      sum += amount;
    else if (same(indicator, "false"))
      sum -= amount;
    else
      return false;
  }
  return true;
}

}  // namespace

void TERechnungValidation::CheckLineAmount(std::string_view quantity, std::string_view price,
                                           std::string_view baseQuantity,
                                           const TNodeList* allowancesAndCharges,
                                           std::string_view lineAmount, std::string_view code,
                                           const std::string& path) {
  TAmount q = 0, p = 0, a = 0;
  TWideAmount adjustment = 0;
  if (!TryParseAmount(quantity, q) || !TryParseAmount(price, p) || !TryParseAmount(lineAmount, a) ||
      !SumAllowancesAndCharges(allowancesAndCharges, adjustment))
    return;
  // Quantity times price is worked out from the numbers as written, as a price may have more
  // decimals than an amount keeps, and rounded to the cent like the line amount. A base
  // quantity that is missing, unreadable or zero divides by one.
  TDecimal exactQ, exactP, exactB;
  TAmount fixedB = 0;
  const bool hasBase =
      TryParseAmount(baseQuantity, fixedB) && fixedB != 0 && TryParseDecimal(baseQuantity, exactB);
  const bool exact = TryParseDecimal(quantity, exactQ) && TryParseDecimal(price, exactP);
  auto rounded = [&](int places, TWideAmount& product) {
    return exact && RoundedProduct(exactQ, exactP, hasBase ? &exactB : nullptr, places, product);
  };
  TWideAmount expected = 0;
  if (!rounded(2, expected)) {
    // Numbers too long to be multiplied exactly: in the fixed point of the amounts.
    TAmount B = kAmountScale;
    if (TAmount b = 0; TryParseAmount(baseQuantity, b) && b != 0) B = b;
    expected = DivideAmounts(MultiplyAmounts(q, p), B);
  }
  if (WithinTolerance(expected + adjustment, a, kAmountTolerance)) return;
  // In a currency without cents the line is rounded to whole units.
  TWideAmount whole = 0;
  if (HasNoMinorUnit(InvoiceCurrency()) && rounded(0, whole) &&
      WithinTolerance(whole + adjustment, a, kAmountTolerance))
    return;
  AddWarning(code, "Positionen", path, lineAmount);
}

}  // namespace kolibra
