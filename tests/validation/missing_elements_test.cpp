// Elements the invoice does not have are reported as missing: the reader builds a node for every
// declared child, and the invoice's own values are never taken from elements further down.
#include <gtest/gtest.h>

#include <regex>

#include "invoice_trees.h"
#include "model/text.h"
#include "test_support.h"
#include "validation/finding.h"

namespace kolibra::test {
namespace {

struct MissingCase {
  const char* name;
  const char* fixture;
  const char* pattern;  // the first match is cut out of the fixture (or replaced)
  const char* replacement;
  std::vector<std::string> expected;  // "SCHWERE|CODE|PFAD|MELDUNG", summary left out
};

std::vector<std::string> Shown(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const std::string& row : rows) {
    std::vector<std::string> f;
    size_t start = 0;
    for (size_t tab; (tab = row.find('\t', start)) != std::string::npos; start = tab + 1)
      f.push_back(row.substr(start, tab - start));
    f.push_back(row.substr(start));
    if (f.size() < 8 || f[1] == "VAL-999") continue;
    out.push_back(f[0] + "|" + f[1] + "|" + f[3] + "|" + f[6]);
  }
  return out;
}

TEST(MissingElements, AreReportedAsMissing) {
  const std::vector<MissingCase> cases = {
      {"UBL seller without contact",
       "ubl_clean.xml",
       R"(<cac:Contact>[\s\S]*?</cac:Contact>)",
       "",
       {"Warnung|VAL-C-001|Verkaeufer|Kontaktdaten fehlen."}},
      {"UBL buyer without address",
       "ubl_clean.xml",
       R"((<cac:AccountingCustomerParty>[\s\S]*?)<cac:PostalAddress>[\s\S]*?</cac:PostalAddress>)",
       "$1",
       {"Fehler|VAL-A-001|Kaeufer|Die Adresse fehlt."}},
      {"UBL line without tax category",
       "ubl_clean.xml",
       R"(<cac:ClassifiedTaxCategory>[\s\S]*?</cac:ClassifiedTaxCategory>)",
       "",
       {"Fehler|VAL-T-900|Position 1|Umsatzsteuerangaben fehlen."}},
      // Other ids (the order's, the tax scheme's "VAT") and a preceding invoice's date are no
      // number or date of this invoice.
      {"UBL without own number",
       "ubl_clean.xml",
       R"(<cbc:ID>RE-2024-001</cbc:ID>)",
       "",
       {"Fehler|VAL-H-103|Rechnungskopf|Die Rechnungsnummer fehlt."}},
      {"UBL without own issue date",
       "ubl_clean.xml",
       R"(<cbc:IssueDate>2024-03-01</cbc:IssueDate>)",
       "<cac:BillingReference><cac:InvoiceDocumentReference><cbc:ID>RE-2023-9</cbc:ID>"
       "<cbc:IssueDate>2023-12-01</cbc:IssueDate></cac:InvoiceDocumentReference>"
       "</cac:BillingReference>",
       {"Fehler|VAL-H-104|Rechnungskopf|Das Rechnungsdatum fehlt."}},
      {"CII seller without contact",
       "cii_clean.xml",
       R"(<ram:DefinedTradeContact>[\s\S]*?</ram:DefinedTradeContact>)",
       "",
       {"Warnung|VAL-C-001|Verkaeufer|Kontaktdaten fehlen."}},
      {"CII seller without address",
       "cii_clean.xml",
       R"(<ram:PostalTradeAddress>[\s\S]*?</ram:PostalTradeAddress>)",
       "",
       {"Fehler|VAL-A-001|Verkaeufer|Die Adresse fehlt."}},
      {"CII line without tax",
       "cii_clean.xml",
       R"(<ram:ApplicableTradeTax>[\s\S]*?</ram:ApplicableTradeTax>)",
       "",
       {"Fehler|VAL-T-900|Position 1|Umsatzsteuerangaben fehlen."}},
  };
  for (const MissingCase& c : cases) {
    const std::string clean = ReadFile(Fixture(std::string("validation/") + c.fixture));
    const std::string spoilt = std::regex_replace(clean, std::regex(c.pattern), c.replacement,
                                                  std::regex_constants::format_first_only);
    ASSERT_NE(spoilt, clean) << c.name;
    Loaded l = LoadXml(spoilt, c.fixture);
    EXPECT_EQ(Shown(Validate(l.root)), c.expected) << c.name;
  }
}

// The same fixtures as they are: nothing is missing, nothing is said.
TEST(MissingElements, CleanFixturesStayClean) {
  for (const char* name : {"ubl_clean.xml", "cii_clean.xml"}) {
    Loaded l = LoadXml(ReadFile(Fixture(std::string("validation/") + name)), name);
    EXPECT_EQ(Shown(Validate(l.root)), std::vector<std::string>{}) << name;
  }
}

}  // namespace
}  // namespace kolibra::test
