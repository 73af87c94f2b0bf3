// The driver: rows, counting, format detection, the field list and the summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "invoice_trees.h"
#include "validation/finding.h"
#include "validation/validation.h"

namespace kolibra::test {
namespace {

TEST(ValidationDriver, NullRowListIsLeftAlone) {
  NodePtr inv = CleanUblInvoice();
  TERechnungValidation::Validate(inv.get(), nullptr);  // must not crash
}

TEST(ValidationDriver, NoInvoiceGivesOneErrorRowAndNoSummary) {
  std::vector<std::string> rows = {"old row"};
  TERechnungValidation::Validate(nullptr, &rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0],
            "Fehler\tVAL-000\tDatei\t\tDatei\t\tEs wurde keine Rechnung geladen.\t"
            "Bitte zuerst eine Rechnung oeffnen.");
}

TEST(ValidationDriver, CleanInvoicesGiveOnlyTheSummary) {
  for (NodePtr (*make)() : {&CleanCiiInvoice, &CleanUblInvoice}) {
    NodePtr inv = make();
    std::vector<std::string> rows = Validate(inv.get());
    ASSERT_EQ(rows.size(), 1u) << ::testing::PrintToString(rows);
    EXPECT_EQ(
        rows[0],
        "Info\tVAL-999\tValidierung\t\t\t\tKleine Validierung abgeschlossen: 0 Fehler, 0 "
        "Warnungen.\tDas ersetzt keine offizielle Schematron-/XRechnung-/Peppol-Validierung.");
  }
}

TEST(ValidationDriver, RowsAreClearedFirst) {
  NodePtr inv = CleanCiiInvoice();
  std::vector<std::string> rows = {"a", "b"};
  TERechnungValidation::Validate(inv.get(), &rows);
  EXPECT_EQ(rows.size(), 1u);
}

TEST(ValidationDriver, SummaryCountsErrorsAndWarningsIncludingTheFormatWarning) {
  // An empty tree is of unknown format: VAL-001, then the UBL rules report what is missing.
  NodePtr inv = Node({});
  std::vector<std::string> rows = Validate(inv.get());
  int errors = 0, warnings = 0;
  for (const std::string& r : rows) {
    TFinding f = ParseFindingRow(r);
    errors += f.Schwere == "Fehler";
    warnings += f.Schwere == "Warnung";
  }
  EXPECT_EQ(Codes(rows).front(), "VAL-001");
  EXPECT_EQ(Codes(rows),
            (std::vector<std::string>{"VAL-001", "VAL-H-101", "VAL-H-103", "VAL-H-104", "VAL-H-106",
                                      "VAL-H-108", "VAL-H-110", "VAL-P-001", "VAL-P-001",
                                      "VAL-S-101", "VAL-S-102", "VAL-S-103", "VAL-S-104",
                                      "VAL-T-101", "VAL-T-102", "VAL-L-101"}));
  TFinding summary = ParseFindingRow(rows.back());
  EXPECT_EQ(summary.Code, "VAL-999");
  EXPECT_EQ(summary.Schwere, "Info");
  EXPECT_EQ(summary.Meldung, "Kleine Validierung abgeschlossen: " + std::to_string(errors) +
                                 " Fehler, " + std::to_string(warnings) + " Warnungen.");
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(errors, 15);
}

TEST(ValidationDriver, EveryRowHasEightFields) {
  NodePtr inv = Node({});
  for (const std::string& r : Validate(inv.get()))
    EXPECT_EQ(std::count(r.begin(), r.end(), '\t'), 7) << r;
}

TEST(ValidationDriver, CiiPartsWinOverUblParts) {
  // Both an ExchangedDocument and a LegalMonetaryTotal: the CII rules run.
  NodePtr inv = CleanCiiInvoice();
  inv->Set_Value("LegalMonetaryTotal", Node({{"NETTO_BETRAG", "1.00"}}));
  EXPECT_TRUE(Codes(Validate(inv.get())).empty());
}

TEST(ValidationDriver, DetectsUblByItsLinesAlone) {
  NodePtr inv = CleanUblInvoice();
  Remove(*inv, "LegalMonetaryTotal");
  std::vector<std::string> codes = Codes(Validate(inv.get()));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "VAL-001"), 0);
  EXPECT_EQ(codes, (std::vector<std::string>{"VAL-S-101", "VAL-S-102", "VAL-S-103", "VAL-S-104"}));
}

TEST(ValidationDriver, FieldListKeepsTheFirstOfTwoEqualNames) {
  // The key "contact.email" and the node "Contact" with "Email" give the same flat name; the
  // first value wins, so the second one is never tested. (The key also has its sanitized
  // alias "contact_email", a flat name of its own, whose fault is the same and told once.)
  NodePtr inv = CleanUblInvoice();
  NodePtr first =
      Node({{"Contact.Email", "gut@example.de"}, {"Contact", Node({{"Email", "kaputt"}})}});
  inv->Set_Value("Extra", std::move(first));
  EXPECT_TRUE(Codes(Validate(inv.get())).empty());

  NodePtr inv2 = CleanUblInvoice();
  inv2->Set_Value("Extra", Node({{"Contact.Email", "kaputt"},
                                 {"Contact", Node({{"Email", "gut@example.de"}})}}));
  EXPECT_EQ(Brief(Validate(inv2.get())),
            (std::vector<std::string>{"VAL-F-004|extra.contact.email|kaputt"}));
}

// The lines are checked as the walk of the field list passes them; their findings still stand
// after those of the taxes and before those of the formats, line after line, an empty place in
// the list included.
TEST(ValidationDriver, LineFindingsKeepTheirPlaceBetweenTaxesAndFormats) {
  const std::string cii = "SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems";
  struct Case {
    NodePtr (*make)();
    std::string lines;
    std::function<NodePtr()> line;
    std::string quantity, taxFinding;  // what makes the taxes give a finding
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {CleanUblInvoice,
       "InvoiceLines",
       [] { return UblLine("1", "1", "C62", "100.00", "100.00"); },
       "Menge",
       "TaxTotal.USt_Total",
       {"VAL-T-101", "VAL-L-104", "VAL-L-102", "VAL-L-107", "VAL-F-004"}},
      {CleanCiiInvoice,
       cii,
       [] { return CiiLine("1", "1", "C62", "100,00", "100,00"); },
       "SpecifiedLineTradeDelivery.Info_Menge.Menge",
       "SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.ApplicableTradeTaxs[1]."
       "USt_Prozent",
       {"VAL-T-903", "VAL-L-004", "VAL-L-002", "VAL-L-007", "VAL-F-004"}},
  };
  for (const Case& c : cases) {
    NodePtr inv = c.make();
    Set(*inv, c.lines, List(c.line(), nullptr, c.line()));
    Remove(*inv, c.lines + "[1]." + c.quantity);
    const std::string unit = c.lines + "[3]." +
                             (c.lines == cii ? "SpecifiedLineTradeDelivery.Info_Menge.Unitcode"
                                             : std::string("Unitcode"));
    Set(*inv, unit, "STUECK");
    Remove(*inv, c.taxFinding);
    Set(*inv, "Email", "kaputt");
    std::vector<std::string> codes = Codes(Validate(inv.get()));
    // Only the codes of this case, in the order they came.
    std::vector<std::string> seen;
    for (const std::string& code : codes)
      if (std::find(c.expected.begin(), c.expected.end(), code) != c.expected.end())
        seen.push_back(code);
    EXPECT_EQ(seen, c.expected) << ::testing::PrintToString(codes);
  }
}

// The memory of one validation's field list serves the next on the same thread: nothing of an
// earlier invoice shows in a later one.
TEST(ValidationDriver, AValidationAfterAnotherSeesOnlyItsOwnInvoice) {
  NodePtr broken = CleanUblInvoice();
  Set(*broken, "Email", "kaputt");
  auto extra = std::make_unique<TNodeList>();
  for (int i = 0; i < 3000; ++i)  // more names than one block of the list's text holds
    extra->push_back(Node({{"Email", "ok@example.de"}, {"Uri", "https://example.de/x"}}));
  broken->Set_Value("Extra", TValue(std::move(extra)));
  const std::vector<std::string> first = Validate(broken.get());
  ASSERT_EQ(Brief(first), (std::vector<std::string>{"VAL-F-004|email|kaputt"}));

  NodePtr clean = CleanUblInvoice();
  EXPECT_TRUE(Codes(Validate(clean.get())).empty());
  EXPECT_EQ(Validate(broken.get()), first);
  EXPECT_TRUE(Codes(Validate(clean.get())).empty());
}

TEST(ValidationDriver, FieldsWithTabsAndLineBreaksStayInTheirColumn) {
  NodePtr inv = CleanUblInvoice();
  Set(*inv, "Rechnungstyp", "38\t3\r\n");
  std::vector<std::string> rows = Validate(inv.get());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), '\t'), 7);
  EXPECT_EQ(ParseFindingRow(rows[0]).Wert, "38 3");
}

}  // namespace
}  // namespace kolibra::test
