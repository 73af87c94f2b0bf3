// Party, address and contact rules of both syntaxes.
#include "rule_case.h"

namespace kolibra::test {
namespace {

// Paths of the two CII parties. The buyer sits under the key Kaeufer rather than a trade-party
// name.
const std::string kSeller =
    "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty";
const std::string kBuyer = "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Kaeufer";
// In UBL each party hangs under Party inside a wrapper. Removing the wrapper or emptying it both
// give VAL-P-001.
const std::string kUblSeller = "AccountingSupplierParty.Party";
const std::string kUblBuyer = "AccountingCustomerParty.Party";

// CII party rules use VAL-P-101 onward. Removing the whole agreement gives both missing-party rows
// plus VAL-H-010 from the header rules.
TEST(PartyRules, Cii) {
  RunCases(
      CleanCiiInvoice,
      {
          {"no seller", [](auto& i) { Remove(i, kSeller); }, {"VAL-P-101|Verkaeufer|"}},
          {"no buyer", [](auto& i) { Remove(i, kBuyer); }, {"VAL-P-101|Kaeufer|"}},
          {"no agreement",
           [](auto& i) { Remove(i, "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement"); },
           {"VAL-H-010|Rechnungskopf|", "VAL-P-101|Verkaeufer|", "VAL-P-101|Kaeufer|"}},
          {"no name", [](auto& i) { Remove(i, kSeller + ".Name"); }, {"VAL-P-102|Verkaeufer|"}},
          {"no electronic address",
           [](auto& i) { Remove(i, kBuyer + ".Info_Adresse"); },
           {"VAL-P-103|Kaeufer|"}},
          {"only a tax number",
           [](auto& i) { Remove(i, kSeller + ".UmsatzsteuerID_O.UmsatzsteuerID"); },
           {}},
          {"no tax identifier",
           [](auto& i) {
             // The VAT node and the tax number are both removed before VAL-P-104 appears. Removing
             // only the VAT identifier leaves the seller's tax number from CiiParty, and no row
             // follows.
             Remove(i, kSeller + ".UmsatzsteuerID_O");
             Remove(i, kSeller + ".Steuernummer_O.Steuernummer");
           },
           {"VAL-P-104|Verkaeufer|"}},
          {"buyer without tax identifier",
           [](auto& i) { Remove(i, kBuyer + ".UmsatzsteuerID_O"); },
           {}},
          {"no address",
           [](auto& i) { Remove(i, kSeller + ".PostalTradeAddress"); },
           {"VAL-A-001|Verkaeufer|"}},
          // The reader builds an empty node where the invoice has no address: missing all
          // the same, and said once.
          {"empty address",
           [](auto& i) { Set(i, kBuyer + ".PostalTradeAddress", Node({})); },
           {"VAL-A-001|Kaeufer|"}},
          {"three-letter country",
           [](auto& i) { Set(i, kSeller + ".PostalTradeAddress.Land", "DEU"); },
           {"VAL-A-006|Verkaeufer|DEU", "VAL-F-003|Verkaeufer|DEU"}},
          {"no contact",
           [](auto& i) { Remove(i, kSeller + ".Kontaktdaten"); },
           {"VAL-C-001|Verkaeufer|"}},
          {"contact without e-mail",
           [](auto& i) { Remove(i, kSeller + ".Kontaktdaten.EmailURIUniversalCommunication"); },
           {}},
          {"e-mail without @",
           [](auto& i) {
             // A malformed e-mail gives the contact row and the format row VAL-F-004, both with
             // the party as path and the address as value.
             Set(i, kBuyer + ".Kontaktdaten.EmailURIUniversalCommunication.Email",
                 "kontakt.example.de");
           },
           {"VAL-C-002|Kaeufer|kontakt.example.de", "VAL-F-004|Kaeufer|kontakt.example.de"}},
          {"seller rows before buyer rows",
           [](auto& i) {
             // Spoils the buyer's name and three seller parts at once to pin the order of rows.
             // Every seller row comes before the buyer's, and within the seller the address row
             // precedes contact and tax.
             Remove(i, kBuyer + ".Name");
             Remove(i, kSeller + ".UmsatzsteuerID_O");
             Remove(i, kSeller + ".Steuernummer_O");
             Remove(i, kSeller + ".Kontaktdaten");
             // An empty city string is reported as VAL-A-003, not as a missing address.
             Set(i, kSeller + ".PostalTradeAddress.Ort", "");
           },
           {"VAL-A-003|Verkaeufer|", "VAL-C-001|Verkaeufer|", "VAL-P-104|Verkaeufer|",
            "VAL-P-102|Kaeufer|"}},
      });
}

// UBL party rules use VAL-P-001 onward.
TEST(PartyRules, Ubl) {
  RunCases(CleanUblInvoice,
           {
               {"no buyer",
                [](auto& i) { Remove(i, "AccountingCustomerParty"); },
                {"VAL-P-001|Kaeufer|"}},
               {"buyer wrapper without party",
                [](auto& i) { Set(i, "AccountingCustomerParty", Node({})); },
                {"VAL-P-001|Kaeufer|"}},
               {"name from the party name only",
                [](auto& i) { Remove(i, kUblSeller + ".PartyLegalEntity"); },
                {}},
               {"name from the legal entity only",
                [](auto& i) { Remove(i, kUblSeller + ".PartyName"); },
                {}},
               {"no name",
                [](auto& i) {
                  // Either PartyName or PartyLegalEntity supplies the name. VAL-P-002 appears only
                  // when both are gone.
                  Remove(i, kUblSeller + ".PartyLegalEntity");
                  Remove(i, kUblSeller + ".PartyName");
                },
                {"VAL-P-002|Verkaeufer|"}},
               {"endpoint without scheme",
                [](auto& i) { Remove(i, kUblSeller + ".EndpointID_schemeID"); },
                {"VAL-P-003|Verkaeufer|info@example.de"}},
               {"no endpoint",
                [](auto& i) { Remove(i, kUblBuyer + ".EndpointID"); },
                {"VAL-P-004|Kaeufer|"}},
               {"tax scheme without identifier",
                [](auto& i) { Set(i, kUblSeller + ".PartyTaxSchemes[1].SteuerID", ""); },
                {"VAL-P-005|Verkaeufer|"}},
               {"second tax scheme carries the identifier",
                [](auto& i) {
                  // The first scheme carries no SteuerID but the second does, and no row is
                  // expected, so the identifier is not taken from the first scheme alone.
                  Set(i, kUblSeller + ".PartyTaxSchemes",
                      List(Node({{"Tax_ID", "VAT"}}), Node({{"SteuerID", "201/113/40209"}})));
                },
                {}},
               {"buyer without tax scheme",
                [](auto& i) { Remove(i, kUblBuyer + ".PartyTaxSchemes"); },
                {}},
               {"no address",
                [](auto& i) { Remove(i, kUblBuyer + ".PostalAddress"); },
                {"VAL-A-001|Kaeufer|"}},
               {"country node without code",
                [](auto& i) { Set(i, kUblSeller + ".PostalAddress.Country", Node({})); },
                {"VAL-A-005|Verkaeufer|"}},
               {"three-letter country",
                [](auto& i) { Set(i, kUblBuyer + ".PostalAddress.Country.Land", "DEU"); },
                {"VAL-A-006|Kaeufer|DEU", "VAL-F-003|Kaeufer|DEU"}},
               {"no contact",
                [](auto& i) { Remove(i, kUblBuyer + ".Contact"); },
                {"VAL-C-001|Kaeufer|"}},
               {"e-mail with a space",
                [](auto& i) { Set(i, kUblSeller + ".Contact.Email", "a b@example.de"); },
                {"VAL-C-002|Verkaeufer|a b@example.de", "VAL-F-004|Verkaeufer|a b@example.de"}},
           });
}

}  // namespace
}  // namespace kolibra::test
