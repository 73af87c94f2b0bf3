// Valid invoices that the checks once called wrong, each next to the real fault that must still
// be told: the clean fixture invoices with a few elements changed, read by the syntax classes.
#include <gtest/gtest.h>

#include <regex>

#include "invoice_trees.h"
#include "test_support.h"
#include "validation/finding.h"

namespace kolibra::test {
namespace {

// Every occurrence of `find` is replaced; the fixtures are read without the blanks between
// elements, so the texts are written without them too.
struct Edit {
  // The text to look for in the fixture and what to put in its place.
  std::string find, replace;
};

// One fixture variant: a name for failure messages, the clean fixture to start from, the edits to
// apply in order, and the rows expected from validating the result.
struct FixtureCase {
  const char* name;
  const char* fixture;  // in tests/fixtures/validation
  std::vector<Edit> edits;
  std::vector<std::string> expected;  // "Schwere|CODE|PFAD|WERT|MELDUNG", summary left out
};

// Blanks between tags are removed first, so the edit texts match the fixture as written on one
// line. Edits apply in their listed order, so a later edit sees the text of earlier ones.
std::string Edited(const FixtureCase& c) {
  std::string xml = std::regex_replace(ReadFile(Fixture(std::string("validation/") + c.fixture)),
                                       std::regex(">\\s+<"), "><");
  for (const Edit& e : c.edits) {
    size_t at = xml.find(e.find);
    // A find text absent from the fixture is reported, but the remaining edits still run.
    EXPECT_NE(at, std::string::npos) << c.name << ": not in the fixture: " << e.find;
    // The search resumes after the inserted text, so a replacement that contains its own find
    // text, as in UblLineDiscount, is not matched again and the loop ends.
    for (; at != std::string::npos; at = xml.find(e.find, at + e.replace.size()))
      xml.replace(at, e.find.size(), e.replace);
  }
  return xml;
}

// Each case is loaded from its edited text and validated. A load failure returns from this helper,
// so the cases after it in the list are not run.
void RunFixtureCases(const std::vector<FixtureCase>& cases) {
  for (const FixtureCase& c : cases) {
    Loaded l = LoadXml(Edited(c), c.fixture);
    ASSERT_NE(l.root, nullptr) << c.name;
    std::vector<std::string> rows;
    for (const std::string& r : Validate(l.root)) {
      TFinding f = ParseFindingRow(r);
      // The summary row is dropped because its counts follow from the other rows. The remaining
      // rows are compared in the order the validation gave them.
      if (f.Code != "VAL-999")
        rows.push_back(f.Schwere + "|" + f.Code + "|" + f.Pfad + "|" + f.Wert + "|" + f.Meldung);
    }
    EXPECT_EQ(rows, c.expected) << c.name;
  }
}

// File names under the validation fixtures; both clean invoices have the same two lines and totals
// of 100.00 net and 119.00 gross.
const char* kUbl = "ubl_clean.xml";
const char* kCii = "cii_clean.xml";

// --- VAT category E: the exemption reason stands in the breakdown only ---------------------

std::vector<Edit> UblExempt(bool reason) {
  // The first edit turns the breakdown's category, written with its TaxCategory tag, to E at 0
  // percent and adds the reason only there. The second turns every remaining S at 19 to E at 0,
  // without a reason. Tax becomes 0.00 and the gross 119.00 becomes 100.00, so the totals still
  // add up.
  return {{"<cac:TaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent>",
           std::string("<cac:TaxCategory><cbc:ID>E</cbc:ID><cbc:Percent>0</cbc:Percent>") +
               (reason ? "<cbc:TaxExemptionReason>Steuerfrei nach § 4 Nr. 21 UStG"
                         "</cbc:TaxExemptionReason>"
                       : "")},
          {"<cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent>",
           "<cbc:ID>E</cbc:ID><cbc:Percent>0</cbc:Percent>"},
          {"<cbc:TaxAmount currencyID=\"EUR\">19.00</cbc:TaxAmount>",
           "<cbc:TaxAmount currencyID=\"EUR\">0.00</cbc:TaxAmount>"},
          {"\">119.00<", "\">100.00<"}};
}

// For CII the reason goes after the breakdown's tax type, where 19.00 was calculated. The category
// edit matches every S at 19, in the breakdown and in the lines.
std::vector<Edit> CiiExempt(bool reason) {
  return {{"<ram:CalculatedAmount>19.00</ram:CalculatedAmount><ram:TypeCode>VAT</ram:TypeCode>",
           std::string("<ram:CalculatedAmount>0.00</ram:CalculatedAmount>"
                       "<ram:TypeCode>VAT</ram:TypeCode>") +
               (reason ? "<ram:ExemptionReason>Steuerfrei nach § 4 Nr. 21 UStG"
                         "</ram:ExemptionReason>"
                       : "")},
          {"<ram:CategoryCode>S</ram:CategoryCode><ram:RateApplicablePercent>19<",
           "<ram:CategoryCode>E</ram:CategoryCode><ram:RateApplicablePercent>0<"},
          {"<ram:TaxTotalAmount currencyID=\"EUR\">19.00<",
           "<ram:TaxTotalAmount currencyID=\"EUR\">0.00<"},
          {">119.00<", ">100.00<"}};
}

TEST(FalseAlarms, ExemptionReasonOnlyInTheBreakdown) {
  // Without a reason anywhere, the warning comes once for the breakdown and once for each of the
  // two lines.
  const char* missing = "Der Grund fuer Steuerfreiheit oder Reverse Charge fehlt.";
  RunFixtureCases({
      {"UBL: reason in the breakdown", kUbl, UblExempt(true), {}},
      {"UBL: no reason anywhere",
       kUbl,
       UblExempt(false),
       {std::string("Warnung|VAL-T-907|Umsatzsteuer||") + missing,
        std::string("Warnung|VAL-T-907|Position 1||") + missing,
        std::string("Warnung|VAL-T-907|Position 2||") + missing}},
      {"CII: reason in the breakdown", kCii, CiiExempt(true), {}},
      {"CII: no reason anywhere",
       kCii,
       CiiExempt(false),
       {std::string("Warnung|VAL-T-907|Umsatzsteuer||") + missing,
        std::string("Warnung|VAL-T-907|Position 1||") + missing,
        std::string("Warnung|VAL-T-907|Position 2||") + missing}},
  });
}

// --- Negative quantities ------------------------------------------------------------------

TEST(FalseAlarms, NegativeQuantityOfACorrection) {
  const std::string zero = "|Position 2|0|Die Menge muss groesser als 0 sein.";
  // Line 1 grows so that the document's totals stay as they are.
  const std::vector<Edit> ublNegative = {{"unitCode=\"HUR\">2<", "unitCode=\"HUR\">7<"},
                                         {"\"EUR\">60.00<", "\"EUR\">140.00<"},
                                         {"\"EUR\">30.00<", "\"EUR\">20.00<"},
                                         {"unitCode=\"KGM\">4<", "unitCode=\"KGM\">-4<"},
                                         {"\"EUR\">40.00<", "\"EUR\">-40.00<"}};
  const std::vector<Edit> ublZero = {{"\"EUR\">60.00<", "\"EUR\">100.00<"},
                                     {"\"EUR\">30.00<", "\"EUR\">50.00<"},
                                     {"unitCode=\"KGM\">4<", "unitCode=\"KGM\">0<"},
                                     {"\"EUR\">40.00<", "\"EUR\">0.00<"}};
  // CII amounts carry no currency attribute, so only the bare values are matched.
  const std::vector<Edit> ciiNegative = {{"unitCode=\"HUR\">2<", "unitCode=\"HUR\">7<"},
                                         {">60.00<", ">140.00<"},
                                         {">30.00<", ">20.00<"},
                                         {"unitCode=\"KGM\">4<", "unitCode=\"KGM\">-4<"},
                                         {">40.00<", ">-40.00<"}};
  const std::vector<Edit> ciiZero = {{">60.00<", ">100.00<"},
                                     {">30.00<", ">50.00<"},
                                     {"unitCode=\"KGM\">4<", "unitCode=\"KGM\">0<"},
                                     {">40.00<", ">0.00<"}};
  // A negative quantity is accepted and only zero is refused: the row is VAL-L-108 for UBL and
  // VAL-L-008 for CII.
  RunFixtureCases({
      {"UBL: quantity -4", kUbl, ublNegative, {}},
      {"UBL: quantity 0", kUbl, ublZero, {"Fehler|VAL-L-108" + zero}},
      {"CII: quantity -4", kCii, ciiNegative, {}},
      {"CII: quantity 0", kCii, ciiZero, {"Fehler|VAL-L-008" + zero}},
  });
}

// --- Account numbers that are no IBAN -----------------------------------------------------

std::vector<Edit> UblAccount(const char* code, const char* account) {
  // The fixture pays by code 58 to the spaced account number shown. Both are replaced together, so
  // each case sets its own pair.
  return {{"<cbc:PaymentMeansCode>58<", std::string("<cbc:PaymentMeansCode>") + code + "<"},
          {"<cbc:ID>DE89 3704 0044 0532 0130 00<", std::string("<cbc:ID>") + account + "<"}};
}

// Code 30 accepts a national account number, but a value shaped like an IBAN is still checked.
// Code 58 demands an IBAN of whatever stands there.
TEST(FalseAlarms, AccountNumbersThatAreNoIban) {
  const char* invalid = "|Die IBAN ist ungueltig.";
  RunFixtureCases({
      {"UBL: a Swedish Bankgiro number for a transfer", kUbl, UblAccount("30", "5050-1055"), {}},
      {"UBL: a Norwegian account number for a transfer", kUbl, UblAccount("30", "86011117947"), {}},
      {"UBL: an IBAN with bad check digits",
       kUbl,
       UblAccount("30", "DE89370400440532013001"),
       {std::string("Fehler|VAL-Z-103|Zahlung|DE89370400440532013001") + invalid}},
      {"UBL: a SEPA transfer needs an IBAN",
       kUbl,
       UblAccount("58", "5050-1055"),
       {std::string("Fehler|VAL-Z-103|Zahlung|5050-1055") + invalid}},
      {"CII: a national account number in its own element",
       kCii,
       {{"<ram:TypeCode>58<", "<ram:TypeCode>30<"},
        {"<ram:IBANID>DE89370400440532013000</ram:IBANID>",
         "<ram:ProprietaryID>86011117947</ram:ProprietaryID>"}},
       {}},
      {"CII: the IBAN element holds no IBAN",
       kCii,
       {{"<ram:TypeCode>58<", "<ram:TypeCode>30<"},
        {"<ram:IBANID>DE89370400440532013000<", "<ram:IBANID>86011117947<"}},
       {std::string("Fehler|VAL-Z-003|Zahlung|86011117947") + invalid}},
  });
}

// --- Direct debit: the buyer's account of the mandate -------------------------------------

std::vector<Edit> UblDebit(const char* debtorAccount) {
  // Replaces code 58 and the seller's account with code 59 and a mandate. The buyer's account
  // inside the mandate is included only when one is given.
  std::string mandate = "<cac:PaymentMandate><cbc:ID>MANDAT-17</cbc:ID>";
  if (debtorAccount)
    mandate += std::string("<cac:PayerFinancialAccount><cbc:ID>") + debtorAccount +
               "</cbc:ID></cac:PayerFinancialAccount>";
  mandate += "</cac:PaymentMandate>";
  return {
      {"<cbc:PaymentMeansCode>58</cbc:PaymentMeansCode><cac:PayeeFinancialAccount><cbc:ID>"
       "DE89 3704 0044 0532 0130 00</cbc:ID></cac:PayeeFinancialAccount>",
       "<cbc:PaymentMeansCode>59</cbc:PaymentMeansCode>" + mandate}};
}

// Three CII edits, each of which must match: a creditor reference before the currency, code 59
// with an optional buyer account in place of the seller's, and the mandate ID after the due date.
std::vector<Edit> CiiDebit(const char* debtorAccount) {
  std::string account = debtorAccount ? std::string(
                                            "<ram:PayerPartyDebtorFinancialAccount>"
                                            "<ram:IBANID>") +
                                            debtorAccount +
                                            "</ram:IBANID></ram:PayerPartyDebtorFinancialAccount>"
                                      : std::string();
  return {{"<ram:InvoiceCurrencyCode>",
           "<ram:CreditorReferenceID>DE98ZZZ09999999999</ram:CreditorReferenceID>"
           "<ram:InvoiceCurrencyCode>"},
          {"<ram:TypeCode>58</ram:TypeCode><ram:PayeePartyCreditorFinancialAccount><ram:IBANID>"
           "DE89370400440532013000</ram:IBANID></ram:PayeePartyCreditorFinancialAccount>",
           "<ram:TypeCode>59</ram:TypeCode>" + account},
          {"</ram:DueDateDateTime>",
           "</ram:DueDateDateTime><ram:DirectDebitMandateID>MANDAT-17</ram:DirectDebitMandateID>"}};
}

TEST(FalseAlarms, DirectDebitDrawsOnTheBuyersAccount) {
  const char* missing = "Fuer diese Zahlungsart fehlt die IBAN.";
  // A debtor IBAN is checked like any other. A missing one is a warning with an empty value, not
  // an error.
  RunFixtureCases({
      {"UBL: debtor's IBAN in the mandate", kUbl, UblDebit("DE02120300000000202051"), {}},
      {"UBL: debtor's IBAN with bad check digits",
       kUbl,
       UblDebit("DE02120300000000202052"),
       {"Fehler|VAL-Z-103|Zahlung|DE02120300000000202052|Die IBAN ist ungueltig."}},
      {"UBL: no debtor's account",
       kUbl,
       UblDebit(nullptr),
       {std::string("Warnung|VAL-Z-104|Zahlung||") + missing}},
      {"CII: debtor's IBAN", kCii, CiiDebit("DE02120300000000202051"), {}},
      {"CII: debtor's IBAN with bad check digits",
       kCii,
       CiiDebit("DE02120300000000202052"),
       {"Fehler|VAL-Z-003|Zahlung|DE02120300000000202052|Die IBAN ist ungueltig."}},
      {"CII: no debtor's account",
       kCii,
       CiiDebit(nullptr),
       {std::string("Warnung|VAL-Z-004|Zahlung||") + missing}},
  });
}

// --- VAT category O and the seller's tax identifier ---------------------------------------

const Edit kUblNoSellerVatId = {
    "<cac:PartyTaxScheme><cbc:CompanyID>DE123456789</cbc:CompanyID><cac:TaxScheme><cbc:ID>VAT"
    "</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>",
    ""};
// Removing the seller's only tax registration in CII; paired with other edits it leaves the seller
// without a tax identifier.
const Edit kCiiNoSellerVatId = {
    "<ram:SpecifiedTaxRegistration><ram:ID schemeID=\"VA\">DE123456789</ram:ID>"
    "</ram:SpecifiedTaxRegistration>",
    ""};

// An invoice that names EN 16931 alone; an XRechnung wants a rate in the breakdown even for
// category O.
const Edit kNotXRechnung = {"#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0", ""};

// Removes the seller's VAT id, sets the breakdown to category O with a reason and no percent, and
// sets the other S at 19 to O. It zeroes the tax, so the gross equals the net.
std::vector<Edit> UblOutsideScope(bool xrechnung) {
  std::vector<Edit> edits = {
      kUblNoSellerVatId,
      {"<cac:TaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent>",
       "<cac:TaxCategory><cbc:ID>O</cbc:ID><cbc:TaxExemptionReason>Nicht steuerbar"
       "</cbc:TaxExemptionReason>"},
      {"<cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent>", "<cbc:ID>O</cbc:ID>"},
      {"<cbc:TaxAmount currencyID=\"EUR\">19.00</cbc:TaxAmount>",
       "<cbc:TaxAmount currencyID=\"EUR\">0.00</cbc:TaxAmount>"},
      {"\">119.00<", "\">100.00<"}};
  // Without XRechnung, removing the customization suffix leaves only the EN 16931 identifier.
  if (!xrechnung) edits.push_back(kNotXRechnung);
  return edits;
}

std::vector<Edit> CiiOutsideScope(bool xrechnung) {
  std::vector<Edit> edits = {
      kCiiNoSellerVatId,
      {"<ram:CalculatedAmount>19.00</ram:CalculatedAmount><ram:TypeCode>VAT</ram:TypeCode>",
       "<ram:CalculatedAmount>0.00</ram:CalculatedAmount><ram:TypeCode>VAT</ram:TypeCode>"
       "<ram:ExemptionReason>Nicht steuerbar</ram:ExemptionReason>"},
      {"<ram:CategoryCode>S</ram:CategoryCode><ram:RateApplicablePercent>19"
       "</ram:RateApplicablePercent>",
       "<ram:CategoryCode>O</ram:CategoryCode>"},
      {"<ram:TaxTotalAmount currencyID=\"EUR\">19.00<",
       "<ram:TaxTotalAmount currencyID=\"EUR\">0.00<"},
      {">119.00<", ">100.00<"}};
  if (!xrechnung) edits.push_back(kNotXRechnung);
  return edits;
}

TEST(FalseAlarms, OutsideTheScopeOfVatAndTaxRepresentative) {
  // Shared by the UBL (VAL-P-005) and CII (VAL-P-104) cases, both errors.
  const std::string noTaxId =
      "|Verkaeufer||Steuernummer oder Umsatzsteuer-ID des Verkaeufers fehlt.";
  const std::string noRate = "Warnung|VAL-T-903|Umsatzsteuer||Der Umsatzsteuer-Prozentsatz fehlt.";
  // Category O needs neither a seller VAT id nor a rate, except that an XRechnung wants the rate.
  // Category S needs a tax identifier, which a tax representative supplies.
  RunFixtureCases({
      {"UBL: category O without rates and seller VAT id", kUbl, UblOutsideScope(false), {}},
      {"UBL: category O in an XRechnung wants the breakdown's rate",
       kUbl,
       UblOutsideScope(true),
       {noRate}},
      {"UBL: category S without seller VAT id",
       kUbl,
       {kUblNoSellerVatId},
       {"Fehler|VAL-P-005" + noTaxId}},
      {"UBL: seller with a tax representative",
       kUbl,
       {kUblNoSellerVatId,
        {"<cac:PaymentMeans>",
         "<cac:TaxRepresentativeParty><cac:PartyName><cbc:Name>Vertreter GmbH</cbc:Name>"
         "</cac:PartyName><cac:PartyTaxScheme><cbc:CompanyID>DE987654321</cbc:CompanyID>"
         "<cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>"
         "</cac:TaxRepresentativeParty><cac:PaymentMeans>"}},
       {}},
      {"UBL: category S without a rate",
       kUbl,
       {{"<cac:TaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent>",
         "<cac:TaxCategory><cbc:ID>S</cbc:ID>"}},
       {noRate}},
      {"CII: category O without rates and seller VAT id", kCii, CiiOutsideScope(false), {}},
      {"CII: category O in an XRechnung wants the breakdown's rate",
       kCii,
       CiiOutsideScope(true),
       {noRate}},
      {"CII: category S without seller VAT id",
       kCii,
       {kCiiNoSellerVatId},
       {"Fehler|VAL-P-104" + noTaxId}},
      {"CII: seller with a tax representative",
       kCii,
       {kCiiNoSellerVatId,
        {"<ram:BuyerOrderReferencedDocument>",
         "<ram:SellerTaxRepresentativeTradeParty><ram:Name>Vertreter GmbH</ram:Name>"
         "<ram:SpecifiedTaxRegistration><ram:ID schemeID=\"VA\">DE987654321</ram:ID>"
         "</ram:SpecifiedTaxRegistration></ram:SellerTaxRepresentativeTradeParty>"
         "<ram:BuyerOrderReferencedDocument>"}},
       {}},
      {"CII: category S without a rate",
       kCii,
       {{"<ram:BasisAmount>100.00</ram:BasisAmount><ram:CategoryCode>S</ram:CategoryCode>"
         "<ram:RateApplicablePercent>19</ram:RateApplicablePercent>",
         "<ram:BasisAmount>100.00</ram:BasisAmount><ram:CategoryCode>S</ram:CategoryCode>"}},
       {noRate}},
  });
}

// --- Line allowances and charges ----------------------------------------------------------

// Line 1: 2 x price, less an allowance of 7.00, plus a charge of 2.00, is 60.00 at a price of
// 32.50.
std::vector<Edit> UblLineDiscount(const char* price) {
  return {{"<cbc:LineExtensionAmount currencyID=\"EUR\">60.00</cbc:LineExtensionAmount>",
           "<cbc:LineExtensionAmount currencyID=\"EUR\">60.00</cbc:LineExtensionAmount>"
           "<cac:AllowanceCharge><cbc:ChargeIndicator>false</cbc:ChargeIndicator>"
           "<cbc:AllowanceChargeReason>Rabatt</cbc:AllowanceChargeReason>"
           "<cbc:Amount currencyID=\"EUR\">7.00</cbc:Amount></cac:AllowanceCharge>"
           "<cac:AllowanceCharge><cbc:ChargeIndicator>true</cbc:ChargeIndicator>"
           "<cbc:AllowanceChargeReason>Verpackung</cbc:AllowanceChargeReason>"
           "<cbc:Amount currencyID=\"EUR\">2.00</cbc:Amount></cac:AllowanceCharge>"},
          {"\"EUR\">30.00<", std::string("\"EUR\">") + price + "<"}};
}

std::vector<Edit> CiiLineDiscount(const char* price) {
  auto item = [](const char* indicator, const char* amount) {
    return std::string("<ram:SpecifiedTradeAllowanceCharge><ram:ChargeIndicator><udt:Indicator>") +
           indicator + "</udt:Indicator></ram:ChargeIndicator><ram:ActualAmount>" + amount +
           "</ram:ActualAmount></ram:SpecifiedTradeAllowanceCharge>";
  };
  return {{"<ram:SpecifiedTradeSettlementLineMonetarySummation><ram:LineTotalAmount>60.00<",
           item("false", "7.00") + item("true", "2.00") +
               "<ram:SpecifiedTradeSettlementLineMonetarySummation><ram:LineTotalAmount>60.00<"},
          {">30.00<", std::string(">") + price + "<"}};
}

TEST(FalseAlarms, LineAllowancesAndChargesCount) {
  RunFixtureCases({
      {"UBL: 2 x 32.50 - 7.00 + 2.00", kUbl, UblLineDiscount("32.50"), {}},
      {"UBL: 2 x 35.00 - 7.00 + 2.00 is not 60.00",
       kUbl,
       UblLineDiscount("35.00"),
       {std::string("Warnung|VAL-L-112|Position 1|60,00") +
        "|Der Positionsbetrag passt rechnerisch nicht."}},
      {"CII: 2 x 32.50 - 7.00 + 2.00", kCii, CiiLineDiscount("32.50"), {}},
      {"CII: 2 x 35.00 - 7.00 + 2.00 is not 60.00",
       kCii,
       CiiLineDiscount("35.00"),
       {std::string("Warnung|VAL-L-012|Position 1|60,00") +
        "|Der Positionsbetrag passt rechnerisch nicht."}},
  });
}

// --- Prices with more decimals than an amount keeps ---------------------------------------

TEST(FalseAlarms, PriceWithManyDecimals) {
  // 7000 x 0.008571428571 is 59.999999997, 60.00 to the cent; cut to four decimals the price
  // would be 0.0086 and the product 60.20.
  const char* wrong = "Der Positionsbetrag passt rechnerisch nicht.";
  auto ubl = [](const char* amount) {
    return std::vector<Edit>{
        {"unitCode=\"HUR\">2<", "unitCode=\"HUR\">7000<"},
        {"\"EUR\">30.00<", "\"EUR\">0.008571428571<"},
        {"<cbc:LineExtensionAmount currencyID=\"EUR\">60.00<",
         std::string("<cbc:LineExtensionAmount currencyID=\"EUR\">") + amount + "<"}};
  };
  auto cii = [](const char* amount) {
    return std::vector<Edit>{
        {"unitCode=\"HUR\">2<", "unitCode=\"HUR\">7000<"},
        {">30.00<", ">0.008571428571<"},
        {"<ram:LineTotalAmount>60.00<", std::string("<ram:LineTotalAmount>") + amount + "<"}};
  };
  RunFixtureCases({
      {"UBL: 60.00 is right", kUbl, ubl("60.00"), {}},
      {"UBL: 60.03 is not",
       kUbl,
       ubl("60.03"),
       {"Warnung|VAL-S-107|Summen|100,00|Die Summe der Positionen passt nicht zur "
        "Rechnungssumme.",
        std::string("Warnung|VAL-L-112|Position 1|60,03|") + wrong}},
      {"CII: 60.00 is right", kCii, cii("60.00"), {}},
      {"CII: 60.03 is not",
       kCii,
       cii("60.03"),
       {"Warnung|VAL-S-007|Summen|100,00|Die Summe der Positionen passt nicht zur "
        "Rechnungssumme.",
        std::string("Warnung|VAL-L-012|Position 1|60,03|") + wrong}},
  });
}

// --- Currencies without cents -------------------------------------------------------------

// 69180.00 at 27 percent is 18678.60 tax, stated as 18679 whole forints; line 2 is 4 x 20.20 per
// 2 = 40.40, stated as 40 whole forints.
std::vector<Edit> WholeUnits(bool ubl, const char* currency) {
  // UBL amounts carry the currency attribute, so the find text and the replacement include it; CII
  // amounts are bare.
  const std::string a = ubl ? std::string("\"") + currency + "\">" : ">";
  std::vector<Edit> edits = {{"119.00<", "87859.00<"},
                             {"19.00<", "18679.00<"},
                             {">100.00<", ">69180.00<"},
                             {ubl ? "\"EUR\">30.00<" : ">30.00<", a + "34570.00<"},
                             {ubl ? "\"EUR\">60.00<" : ">60.00<", a + "69140.00<"},
                             {">19<", ">27<"},
                             {ubl ? "\"EUR\">20.00<" : ">20.00<", a + "20.20<"}};
  // Currency codes are replaced last, because the earlier UBL find texts still contain "EUR".
  if (ubl) {
    edits.push_back({"currencyID=\"EUR\"", std::string("currencyID=\"") + currency + "\""});
    edits.push_back({">EUR<", std::string(">") + currency + "<"});
  } else {
    edits.push_back({"<ram:InvoiceCurrencyCode>EUR<",
                     std::string("<ram:InvoiceCurrencyCode>") + currency + "<"});
    edits.push_back({"currencyID=\"EUR\"", std::string("currencyID=\"") + currency + "\""});
  }
  return edits;
}

TEST(FalseAlarms, RoundedToWholeUnitsInCurrenciesWithoutCents) {
  const char* wrong = "|Der Steuerbetrag passt rechnerisch nicht.";
  auto lineWrong = [](const char* number) {
    return std::string("Warnung|VAL-L-") + number +
           "|Position 2|40,00|Der Positionsbetrag passt rechnerisch nicht.";
  };
  // For forint and yen, 18678.60 rounded to 18679 and 40.40 to 40 are accepted. For euro both give
  // warnings.
  RunFixtureCases({
      {"UBL: forint", kUbl, WholeUnits(true, "HUF"), {}},
      {"UBL: yen", kUbl, WholeUnits(true, "JPY"), {}},
      {"UBL: euro has cents",
       kUbl,
       WholeUnits(true, "EUR"),
       {std::string("Warnung|VAL-T-910|Umsatzsteuer|18679,00") + wrong, lineWrong("112")}},
      {"CII: forint", kCii, WholeUnits(false, "HUF"), {}},
      {"CII: euro has cents",
       kCii,
       WholeUnits(false, "EUR"),
       {std::string("Warnung|VAL-T-910|Umsatzsteuer|18679,00") + wrong, lineWrong("012")}},
  });
}

// --- One row per element ------------------------------------------------------------------

TEST(FalseAlarms, ABadEmailIsToldOncePerElement) {
  const char* bad = "Die E-Mail-Adresse ist ungueltig.";
  // The seller's address appears in its contact. Every occurrence is replaced, so the bad text is
  // in every element that held it.
  const Edit ublSeller = {"kontakt@muster.example", "kontakt(at)muster.example"};
  const Edit ublBuyer = {
      "<cbc:RegistrationName>Stadtverwaltung</cbc:RegistrationName>"
      "</cac:PartyLegalEntity>",
      "<cbc:RegistrationName>Stadtverwaltung</cbc:RegistrationName>"
      "</cac:PartyLegalEntity><cac:Contact><cbc:ElectronicMail>"
      "kontakt(at)muster.example</cbc:ElectronicMail></cac:Contact>"};
  const Edit ciiSeller = {"kontakt@muster.example", "kontakt(at)muster.example"};
  const Edit ciiBuyer = {"<ram:PersonName>Herr Amt</ram:PersonName>",
                         "<ram:PersonName>Herr Amt</ram:PersonName>"
                         "<ram:EmailURIUniversalCommunication><ram:URIID>"
                         "kontakt(at)muster.example</ram:URIID>"
                         "</ram:EmailURIUniversalCommunication>"};
  // Builds one expected row from "severity|code", the place, the bad address and the message.
  auto row = [&](const char* severityCode, const char* place) {
    return std::string(severityCode) + "|" + place + "|kontakt(at)muster.example|" + bad;
  };
  // Each element with the bad address gets one contact row (VAL-C-002) and one format row
  // (VAL-F-004), even when seller and buyer hold the same text. All contact rows come before all
  // format rows.
  RunFixtureCases({
      {"UBL: the seller's contact",
       kUbl,
       {ublSeller},
       {row("Warnung|VAL-C-002", "Verkaeufer"), row("Warnung|VAL-F-004", "Verkaeufer")}},
      {"UBL: the same text for seller and buyer is two faults",
       kUbl,
       {ublSeller, ublBuyer},
       {row("Warnung|VAL-C-002", "Verkaeufer"), row("Warnung|VAL-C-002", "Kaeufer"),
        row("Warnung|VAL-F-004", "Verkaeufer"), row("Warnung|VAL-F-004", "Kaeufer")}},
      {"CII: the seller's contact",
       kCii,
       {ciiSeller},
       {row("Warnung|VAL-C-002", "Verkaeufer"), row("Warnung|VAL-F-004", "Verkaeufer")}},
      {"CII: the same text for seller and buyer is two faults",
       kCii,
       {ciiSeller, ciiBuyer},
       {row("Warnung|VAL-C-002", "Verkaeufer"), row("Warnung|VAL-C-002", "Kaeufer"),
        row("Warnung|VAL-F-004", "Verkaeufer"), row("Warnung|VAL-F-004", "Kaeufer")}},
  });
}

}  // namespace
}  // namespace kolibra::test
