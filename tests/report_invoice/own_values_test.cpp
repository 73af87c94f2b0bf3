// A field of the invoice shows its own element's value or stays empty: never a value found
// further down the document (a line's period, an order's number, a payment term's note).
#include <gtest/gtest.h>

#include <regex>

#include "invoice_module.h"
#include "invoice_test_util.h"

namespace kolibra {
namespace {

using report::PreparedDocument;
using test::Printed;
using test::Shown;

struct Edit {
  const char* pattern;  // the first match is replaced
  const char* replacement;
};

struct OwnValueCase {
  const char* name;
  std::vector<Edit> edits;
  const char* memo;
  std::vector<QString> shown;  // the memo's texts in print order
};

class OwnValues : public ::testing::Test {
 protected:
  PreparedDocument Prepare(const std::vector<Edit>& edits,
                           const std::string& fixture = "ubl_report.xml") {
    std::string xml = test::ReadFile(test::Fixture("report_invoice/" + fixture));
    for (const Edit& e : edits) {
      const std::string before = xml;
      xml = std::regex_replace(xml, std::regex(e.pattern), e.replacement,
                               std::regex_constants::format_first_only);
      EXPECT_NE(xml, before) << e.pattern;
    }
    loaded_ = test::LoadXml(xml, fixture);
    modul_.SetInvoice(loaded_.root);
    return modul_.Prepare();
  }

  test::Loaded loaded_;
  TModul modul_;
};

TEST_F(OwnValues, HeaderFieldsShowOnlyTheInvoicesOwnElements) {
  const std::vector<OwnValueCase> cases = {
      // The order's id and the tax schemes' "VAT" are ids too, but not the invoice number.
      {"no invoice number",
       {{R"(<cbc:ID>UBL-2024-17</cbc:ID>)", ""}},
       "HeaderRECHNUNGSNUMMER",
       {""}},
      {"no issue date, a preceding invoice has one",
       {{R"(<cbc:IssueDate>2024-05-02</cbc:IssueDate>)", ""},
        {R"(<cac:OrderReference>)",
         "<cac:BillingReference><cac:InvoiceDocumentReference><cbc:ID>UBL-2024-03</cbc:ID>"
         "<cbc:IssueDate>2024-03-01</cbc:IssueDate></cac:InvoiceDocumentReference>"
         "</cac:BillingReference><cac:OrderReference>"}},
       "HeaderRECHNUNGSDATUM",
       {""}},
      // Payment terms and line notes have notes of their own.
      {"no notes",
       {{R"(<cbc:Note>Erste Bemerkung</cbc:Note>\s*<cbc:Note>Zweite Bemerkung</cbc:Note>)", ""},
        {R"(<cbc:InvoicedQuantity)",
         "<cbc:Note>Notiz der Position</cbc:Note><cbc:InvoicedQuantity"}},
       "HeaderBEMERKUNG",
       {""}},
      {"no notes, the payment terms stay where they belong",
       {{R"(<cbc:Note>Erste Bemerkung</cbc:Note>\s*<cbc:Note>Zweite Bemerkung</cbc:Note>)", ""}},
       "TradeSettlementZAHLUNGSBEDINGUNGEN",
       {"Zahlbar innerhalb von 30 Tagen."}},
      // The first line has a period of its own (2 to 3 April).
      {"no billing period",
       {{R"(<cac:InvoicePeriod>[\s\S]*?</cac:InvoicePeriod>)", ""}},
       "TradeSettlementSTART",
       {""}},
      {"billing period", {}, "TradeSettlementSTART", {"01.04.2024"}},
      // Direct debit (the second payment means) names the creditor identifier, the party
      // identifier of the scheme "SEPA", even when another identifier comes first.
      {"creditor id after another identifier",
       {{R"(<cac:PartyIdentification>)",
         "<cac:PartyIdentification><cbc:ID schemeID=\"0088\">4000001000005</cbc:ID>"
         "</cac:PartyIdentification><cac:PartyIdentification>"}},
       "TradeSettlementNAME",
       {"Lieferant UBL GmbH", "DE98ZZZ09999999999", "Herr Kunde"}},
  };
  for (const OwnValueCase& c : cases) {
    const PreparedDocument doc = Prepare(c.edits);
    EXPECT_EQ(Shown(doc, c.memo), c.shown) << c.name;
  }
}

// The sums of charges and allowances are the stated ones: without them the fields stay empty,
// though the invoice has charges and allowances of its own.
TEST_F(OwnValues, TotalsAreTheStatedOnes) {
  struct TotalsCase {
    const char* fixture;
    const char* sums;  // the stated sums of charges and allowances
    std::vector<QString> stated;
  };
  for (const TotalsCase& c :
       {TotalsCase{"ubl_report.xml",
                   R"(<cbc:AllowanceTotalAmount currencyID="EUR">10.00</cbc:AllowanceTotalAmount>)"
                   R"(\s*<cbc:ChargeTotalAmount currencyID="EUR">10.00</cbc:ChargeTotalAmount>)",
                   {"10,00"}},
        TotalsCase{"cii_report.xml",
                   R"(<ram:ChargeTotalAmount>4.00</ram:ChargeTotalAmount>)"
                   R"(\s*<ram:AllowanceTotalAmount>4.00</ram:AllowanceTotalAmount>)",
                   {"4,00"}}}) {
    PreparedDocument doc = Prepare({}, c.fixture);
    EXPECT_EQ(Shown(doc, "TradeSettlementZUSCHLAG"), c.stated) << c.fixture;
    EXPECT_EQ(Shown(doc, "TradeSettlementABSCHLAG"), c.stated) << c.fixture;
    doc = Prepare({{c.sums, ""}}, c.fixture);
    EXPECT_EQ(Shown(doc, "TradeSettlementZUSCHLAG"), std::vector<QString>{""}) << c.fixture;
    EXPECT_EQ(Shown(doc, "TradeSettlementABSCHLAG"), std::vector<QString>{""}) << c.fixture;
  }
}

// A missing invoice number stays empty and is marked red, as the template marks it.
TEST_F(OwnValues, MissingInvoiceNumberIsMarkedNotReplaced) {
  const PreparedDocument doc = Prepare({{R"(<cbc:ID>UBL-2024-17</cbc:ID>)", ""}});
  const report::PreparedObject* number = Printed(doc, "HeaderRECHNUNGSNUMMER");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->text, "");
  EXPECT_EQ(number->fill, QColor(Qt::red));
}

}  // namespace
}  // namespace kolibra
