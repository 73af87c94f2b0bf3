// Tax breakdown groups, line tax categories and line rules, with the amount checks.
#include "rule_case.h"

namespace kolibra::test {
namespace {

// Header settlement prefix of the CII tree.
const std::string kSet = "SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement";
// List of CII lines; an index after it counts from 1, matching "Position n" in the findings.
const std::string kLines = "SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems";

// A UBL invoice whose only tax group is replaced.
std::function<void(TBase_Object&)> UblGroup(const char* category, const char* percent,
                                            const char* taxable, const char* amount) {
  // Captures the C strings by value; each must outlive the returned function, which string
  // literals do.
  return [=](TBase_Object& i) {
    NodePtr cat = Node({{"USt_Kategorie", category}});
    // A null percent leaves USt_Prozent out entirely, which is reported differently from a value
    // that does not parse.
    if (percent) cat->Set_Value("USt_Prozent", TValue(std::string(percent)));
    // Replaces the whole subtotal list, so the invoice ends up with just this one group.
    Set(i, "TaxTotal.TaxSubtotals",
        List(Node(
            {{"USt_Summe", taxable}, {"USt_Betrag", amount}, {"TaxCategory", std::move(cat)}})));
  };
}

TEST(TaxRules, AmountCheckAndPercentages) {
  // A percent that does not parse, such as "19 %", or a missing one is reported and no amount
  // check follows, so 5.00 gives no 910. Percents run from 0 to 100 inclusive; zero-rate
  // categories allow at most 0.001, so 150 on Z fails both rules, while 100.00 × 150% = 150.00
  // passes the amount check. Categories compare case-insensitively; E needs a reason, Z does not.
  RunCases(
      CleanUblInvoice,
      {
          {"10.05 at 19 percent is 1.91", UblGroup("S", "19", "10.05", "1.91"), {}},
          {"10.05 at 19 percent is not 1.94",
           UblGroup("S", "19", "10.05", "1.94"),
           {"VAL-T-910|Umsatzsteuer|1.94"}},
          {"0.025 rounds away from zero, 0.01 is within 0.02",
           UblGroup("S", "5", "0.50", "0.01"),
           {}},
          {"0.025 rounds to 0.03, 0.00 is too far",
           UblGroup("S", "5", "0.50", "0.00"),
           {"VAL-T-910|Umsatzsteuer|0.00"}},
          {"decimal comma percentage", UblGroup("S", "19,0", "100.00", "19.00"), {}},
          {"percent sign",
           UblGroup("S", "19 %", "100.00", "5.00"),
           {"VAL-T-904|Umsatzsteuer|19 %"}},
          {"no percentage", UblGroup("S", nullptr, "100.00", "19.00"), {"VAL-T-903|Umsatzsteuer|"}},
          {"100 percent", UblGroup("S", "100", "100.00", "100.00"), {}},
          {"above 100 percent",
           UblGroup("S", "100.0001", "100.00", "100.00"),
           {"VAL-T-905|Umsatzsteuer|100.0001"}},
          {"negative percent",
           UblGroup("S", "-1", "100.00", "-1.00"),
           {"VAL-T-905|Umsatzsteuer|-1"}},
          {"zero rate within 0.001", UblGroup("Z", "0.0005", "100.00", "0.00"), {}},
          {"zero rate beyond 0.001",
           UblGroup("Z", "0.002", "100.00", "0.00"),
           {"VAL-T-906|Umsatzsteuer|0.002"}},
          {"zero rate at 150 percent",
           UblGroup("Z", "150", "100.00", "150.00"),
           {"VAL-T-905|Umsatzsteuer|150", "VAL-T-906|Umsatzsteuer|150"}},
          {"lower-case category", UblGroup("s", "19", "100.00", "19.00"), {}},
          {"unknown category",
           UblGroup("X", "19", "100.00", "19.00"),
           {"VAL-T-902|Umsatzsteuer|X"}},
          {"no category", UblGroup("", "19", "100.00", "19.00"), {"VAL-T-901|Umsatzsteuer|"}},
          {"exempt without reason",
           UblGroup("E", "0", "100.00", "0.00"),
           {"VAL-T-907|Umsatzsteuer|"}},
          {"exempt with a reason code only",
           [](auto& i) {
             // Builds the plain exempt group first, then adds a reason code to it; the code alone
             // is enough.
             UblGroup("E", "0", "100.00", "0.00")(i);
             // [1] addresses the single group just set, so list indices count from 1.
             Set(i, "TaxTotal.TaxSubtotals[1].TaxCategory.USt_Grund_KE", "vatex-eu-132");
           },
           {}},
          {"zero rated needs no reason", UblGroup("Z", "0", "100.00", "0.00"), {}},
          {"missing taxable and tax amount",
           UblGroup("S", "19", "", ""),
           {"VAL-T-908|Umsatzsteuer|", "VAL-T-909|Umsatzsteuer|"}},
          {"empty subtotal list entry",
           [](auto& i) { Set(i, "TaxTotal.TaxSubtotals", List(nullptr)); },
           {"VAL-T-900|Umsatzsteuer|"}},
      });
}

TEST(TaxRules, CiiGroupsAndLineCategories) {
  RunCases(CleanCiiInvoice,
           {
               {"no breakdown",
                [](auto& i) { Remove(i, kSet + ".ApplicableTradeTaxs"); },
                {"VAL-T-001|ApplicableHeaderTradeSettlement|"}},
               {"tax amount under USt_Total",
                [](auto& i) {
                  // A tax amount found under USt_Total is accepted when USt_Betrag is gone.
                  Remove(i, kSet + ".ApplicableTradeTaxs[1].USt_Betrag");
                  Set(i, kSet + ".ApplicableTradeTaxs[1].USt_Total", "19,00");
                },
                {}},
               {"group category in a TaxCategory node",
                [](auto& i) {
                  // AE with 0% gives 907 for the missing reason and 910 because the group's 19,00
                  // is not 100,00 × 0% = 0,00.
                  Set(i, kSet + ".ApplicableTradeTaxs[1].TaxCategory",
                      Node({{"USt_Kategorie", "AE"}, {"USt_Prozent", "0"}}));
                },
                {"VAL-T-907|Umsatzsteuer|", "VAL-T-910|Umsatzsteuer|19,00"}},
               {"line category exempt without reason",
                [](auto& i) {
                  // Line categories are read under SpecifiedLineTradeSettlement and reported at
                  // "Position n".
                  Set(i, kLines + "[2].SpecifiedLineTradeSettlement.ApplicableTradeTax",
                      Node({{"USt_Kategorie", "E"}, {"USt_Prozent", "0"}}));
                },
                {"VAL-T-907|Position 2|"}},
               {"line without tax category",
                [](auto& i) {
                  // A line with no category gets the same code as an empty header subtotal entry.
                  Remove(i, kLines + "[1].SpecifiedLineTradeSettlement.ApplicableTradeTax");
                },
                {"VAL-T-900|Position 1|"}},
               {"line category with amounts gets the amount check, never 908 or 909",
                [](auto& i) {
                  // 60,00 × 19% = 11,40, and 12,00 is 0,60 off; line categories carry no required
                  // amounts, so neither 908 nor 909 appears.
                  Set(i, kLines + "[1].SpecifiedLineTradeSettlement.ApplicableTradeTax",
                      Node({{"USt_Kategorie", "S"},
                            {"USt_Prozent", "19"},
                            {"USt_Summe", "60,00"},
                            {"USt_Betrag", "12,00"}}));
                },
                {"VAL-T-910|Position 1|12,00"}},
           });
}

TEST(LineRules, Cii) {
  // Builds a path below line n of the CII list, n counted from 1.
  auto line = [](int n, const char* rest) {
    return kLines + "[" + std::to_string(n) + "]." + rest;
  };
  RunCases(
      CleanCiiInvoice,
      {
          {"no lines",
           [](auto& i) { Remove(i, kLines); },
           {"VAL-L-001|SupplyChainTradeTransaction|"}},
          {"empty entry",
           [](auto& i) {
             // The null second entry gives L-002; the one line left carries 100,00, so the sum
             // rule stays quiet.
             Set(i, kLines, List(CiiLine("1", "1", "C62", "100,00", "100,00"), nullptr));
           },
           {"VAL-L-002|Position 2|"}},
          {"no position number",
           [&](auto& i) { Remove(i, line(1, "AssociatedDocumentLineDocument.Ordnungszahl")); },
           {"VAL-L-003|Position 1|"}},
          {"no quantity",
           [&](auto& i) { Remove(i, line(1, "SpecifiedLineTradeDelivery.Info_Menge.Menge")); },
           {"VAL-L-004|Position 1|"}},
          {"no line amount",
           [&](auto& i) {
             Remove(i, line(2,
                            "SpecifiedLineTradeSettlement."
                            "SpecifiedTradeSettlementLineMonetarySummation"));
           },
           {"VAL-S-007|Summen|100,00", "VAL-L-005|Position 2|"}},
          {"no unit",
           [&](auto& i) { Remove(i, line(1, "SpecifiedLineTradeDelivery.Info_Menge.Unitcode")); },
           {"VAL-L-006|Position 1|"}},
          {"unknown unit",
           [&](auto& i) {
             // An unknown unit is reported twice, by the line rule and by the format rule.
             Set(i, line(1, "SpecifiedLineTradeDelivery.Info_Menge.Unitcode"), "STUECK");
           },
           {"VAL-L-007|Position 1|STUECK", "VAL-F-001|Format|STUECK"}},
          {"zero quantity",
           [&](auto& i) { Set(i, line(2, "SpecifiedLineTradeDelivery.Info_Menge.Menge"), "0"); },
           {"VAL-L-008|Position 2|0", "VAL-L-012|Position 2|40,00"}},
          {"quantity that does not parse",
           [&](auto& i) {
             // A quantity that does not parse gives neither L-008 nor an amount check.
             Set(i, line(2, "SpecifiedLineTradeDelivery.Info_Menge.Menge"), "ein Stueck");
           },
           {}},
          {"no item name",
           [&](auto& i) {
             // An empty name counts as no name.
             Set(i, line(1, "SpecifiedTradeProduct"), Node({{"Name", ""}}));
           },
           {"VAL-L-009|Position 1|"}},
          {"item name under Name",
           [&](auto& i) {
             Set(i, line(1, "SpecifiedTradeProduct"), Node({{"Name", "Tee"}}));
           },
           {}},
          {"no net price",
           [&](auto& i) { Remove(i, line(1, "SpecifiedLineTradeAgreement.Netto_Preis_O")); },
           {"VAL-L-010|Position 1|"}},
          {"base quantity zero divides by one",
           [&](auto& i) {
             // Base 0 is reported, but the price is then divided by 1: 2 × 30,00 / 1 = 60,00, so
             // no L-012.
             Set(i, line(1, "SpecifiedLineTradeAgreement.Netto_Preis_O.Basismenge"), "0");
           },
           {"VAL-L-011|Position 1|0"}},
          {"base quantity 5",
           [&](auto& i) {
             // 2 × 150,00 / 5 = 60,00.
             Set(i, line(1, "SpecifiedLineTradeAgreement.Netto_Preis_O.Basismenge"), "5");
             Set(i, line(1, "SpecifiedLineTradeAgreement.Netto_Preis_O.Netto_Preis"), "150,00");
           },
           {}},
          {"line discount counts",
           [&](auto& i) {
             // ChargeIndicator "false" makes Zuschlag an allowance taken off the line.
             Set(i, line(1, "SpecifiedLineTradeSettlement.SpecifiedTradeAllowanceCharges"),
                 List(Node({{"ChargeIndicator", "false"}, {"Zuschlag", "5,00"}})));
             // 2 × 32,50 − 5,00 = 60,00.
             Set(i, line(1, "SpecifiedLineTradeAgreement.Netto_Preis_O.Netto_Preis"), "32,50");
           },
           {}},
          {"line discount counts, and the price is wrong",
           [&](auto& i) {
             Set(i, line(1, "SpecifiedLineTradeSettlement.SpecifiedTradeAllowanceCharges"),
                 List(Node({{"ChargeIndicator", "false"}, {"Zuschlag", "5,00"}})));
             // 2 × 35,00 − 5,00 = 65,00, not 60,00; the finding carries the stated line amount.
             Set(i, line(1, "SpecifiedLineTradeAgreement.Netto_Preis_O.Netto_Preis"), "35,00");
           },
           {"VAL-L-012|Position 1|60,00"}},
      });
}

// Unit codes compare case-insensitively; a negative quantity is allowed: −1 × 40.00 = −40.00, and
// the total is 60 − 40 = 20. A zero quantity is reported, but 0 × 40.00 = 0.00 passes the amount
// check.
TEST(LineRules, Ubl) {
  // The second line is replaced, and the document's line total with it.
  auto second = [](const char* q, const char* unit, const char* price, const char* amount,
                   const char* total, const char* base = nullptr) {
    return [=](TBase_Object& i) {
      NodePtr l = UblLine("2", q, unit, price, amount);
      // The base quantity goes under the line's Price node; null leaves it out.
      if (base) At(*l, "Price")->Set_Value("Basismenge", TValue(std::string(base)));
      Set(i, "InvoiceLines", List(UblLine("1", "2", "HUR", "30.00", "60.00"), std::move(l)));
      // Setting the header net to the matching total keeps the sum rule out of these rows.
      Set(i, "LegalMonetaryTotal.NETTO_BETRAG", total);
    };
  };
  // A line amount is quantity × price / base, rounded to cents, within 0.02: 2 × 10 / 5 = 4.00; 3
  // × 0.333 = 0.999 → 1.00, so 1.02 passes and 1.03 fails; a base of −5 gives −4.00. A base that
  // does not parse is reported with no L-112 beside it.
  RunCases(CleanUblInvoice,
           {
               {"no lines", [](auto& i) { Remove(i, "InvoiceLines"); }, {"VAL-L-101|Invoice|"}},
               {"empty entry",
                [](auto& i) { Set(i, "InvoiceLines", List(nullptr)); },
                {"VAL-S-107|Summen|100.00", "VAL-L-102|Position 1|"}},
               {"no number, quantity, amount, unit",
                [](auto& i) {
                  for (const char* k : {"Ordnungszahl", "Menge", "Gesamtpreis", "Unitcode"})
                    Remove(i, std::string("InvoiceLines[1].") + k);
                },
                {"VAL-S-107|Summen|100.00", "VAL-L-103|Position 1|", "VAL-L-104|Position 1|",
                 "VAL-L-105|Position 1|", "VAL-L-106|Position 1|"}},
               {"unit in lower case", second("1", "c62", "40.00", "40.00", "100.00"), {}},
               {"negative quantity of a correction",
                second("-1", "C62", "40.00", "-40.00", "20.00"),
                {}},
               {"zero quantity",
                second("0", "C62", "40.00", "0.00", "60.00"),
                {"VAL-L-108|Position 2|0"}},
               {"2 x 10 per 5 is 4.00", second("2", "C62", "10", "4.00", "64.00", "5"), {}},
               {"2 x 10 per 5 is not 20.00",
                second("2", "C62", "10", "20.00", "80.00", "5"),
                {"VAL-L-112|Position 2|20.00"}},
               {"3 x 0.333 is 1.00 within 0.02", second("3", "C62", "0.333", "1.00", "61.00"), {}},
               {"3 x 0.333 rounds to 1.00, and 1.02 is within 0.02",
                second("3", "C62", "0.333", "1.02", "61.02"),
                {}},
               {"3 x 0.333 is not 1.03",
                second("3", "C62", "0.333", "1.03", "61.03"),
                {"VAL-L-112|Position 2|1.03"}},
               {"negative base quantity is used as it is",
                second("2", "C62", "10", "-4.00", "56.00", "-5"),
                {}},
               {"base quantity that does not parse",
                second("2", "C62", "10", "20.00", "80.00", "fuenf"),
                {"VAL-L-111|Position 2|fuenf"}},
               {"decimal comma", second("1,5", "C62", "2,00", "3,00", "63,00"), {}},
               {"an allowance of unknown kind stops the amount check",
                [&](auto& i) {
                  // Without ChargeIndicator the entry is neither allowance nor charge, and the
                  // amount check is skipped.
                  second("2", "C62", "10", "15.00", "75.00")(i);
                  Set(i, "InvoiceLines[2].AllowanceCharges", List(Node({{"Zuschlag", "5.00"}})));
                },
                {}},
               {"line allowance and charge count",
                [&](auto& i) {
                  // 2 × 10 − 5.00 + 2.00 = 17.00.
                  second("2", "C62", "10", "17.00", "77.00")(i);
                  Set(i, "InvoiceLines[2].AllowanceCharges",
                      List(Node({{"ChargeIndicator", "false"}, {"Zuschlag", "5.00"}}),
                           Node({{"ChargeIndicator", "true"}, {"Zuschlag", "2.00"}})));
                },
                {}},
               {"line allowance and charge count, and 20.00 is wrong",
                [&](auto& i) {
                  // 20.00 leaves out both entries and is 3.00 off the 17.00 they give.
                  second("2", "C62", "10", "20.00", "80.00")(i);
                  Set(i, "InvoiceLines[2].AllowanceCharges",
                      List(Node({{"ChargeIndicator", "false"}, {"Zuschlag", "5.00"}}),
                           Node({{"ChargeIndicator", "true"}, {"Zuschlag", "2.00"}})));
                },
                {"VAL-L-112|Position 2|20.00"}},
               {"no item",
                [](auto& i) { Remove(i, "InvoiceLines[1].Item"); },
                {"VAL-L-109|Position 1|", "VAL-T-900|Position 1|"}},
               {"no price",
                [](auto& i) { Remove(i, "InvoiceLines[2].Price"); },
                {"VAL-L-110|Position 2|"}},
           });
}

}  // namespace
}  // namespace kolibra::test
