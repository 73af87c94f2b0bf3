// Header rules of both syntaxes, including the searches for the buyer's references.
#include "rule_case.h"

namespace kolibra::test {
namespace {

// Dotted prefixes of the header sections in the CII tree, and the ZUGFeRD specification identifier
// used to show that a missing process is accepted for that kind of invoice.
const char* kAgreement = "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement";
const char* kSettlement = "SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement";
const char* kZugferd = "urn:cen.eu:en16931:2017#conformant#urn:zugferd.de:2p0:extended";

// Builds the full path of a key under the header trade agreement, where the buyer reference and
// the order document live.
std::string Agreement(const char* key) {
  return std::string(kAgreement) + "." + key;
}

// Each case spoils one part of the clean CII tree and lists the expected rows as CODE|PFAD|WERT.
// Header rows use the section name as path. Format rows such as VAL-F-005 use the lower-cased
// dotted key, so one bad value can give two rows.
TEST(HeaderRules, Cii) {
  // A usual type code padded with spaces gives no row, so the type is compared after trimming.
  // Removing the whole ExchangedDocument gives only the three missing-value rows, not the
  // date-format row.
  RunCases(
      CleanCiiInvoice,
      {
          {"no number",
           [](auto& i) { Remove(i, "ExchangedDocument.Rechnungsnummer"); },
           {"VAL-H-001|Rechnungskopf|"}},
          {"no date",
           [](auto& i) { Remove(i, "ExchangedDocument.Rechnungsdatum"); },
           {"VAL-H-002|Rechnungskopf|"}},
          {"unreadable date held as text",
           [](auto& i) { Set(i, "ExchangedDocument.Rechnungsdatum", "2024-02-30"); },
           {"VAL-H-003|Rechnungskopf|2024-02-30",
            "VAL-F-005|exchangeddocument.rechnungsdatum|2024-02-30"}},
          {"no type",
           [](auto& i) { Remove(i, "ExchangedDocument.Rechnungstyp"); },
           {"VAL-H-004|Rechnungskopf|"}},
          {"unusual type",
           [](auto& i) { Set(i, "ExchangedDocument.Rechnungstyp", "383"); },
           {"VAL-H-005|Rechnungskopf|383"}},
          {"usual type with spaces",
           [](auto& i) { Set(i, "ExchangedDocument.Rechnungstyp", " 380 "); },
           {}},
          {"no exchanged document",
           [](auto& i) { Remove(i, "ExchangedDocument"); },
           {"VAL-H-001|Rechnungskopf|", "VAL-H-002|Rechnungskopf|", "VAL-H-004|Rechnungskopf|"}},
          {"no currency",
           [](auto& i) { Remove(i, std::string(kSettlement) + ".RechnungsWaehrung"); },
           {"VAL-H-006|Rechnungskopf|"}},
          {"currency in lower case",
           [](auto& i) { Set(i, std::string(kSettlement) + ".RechnungsWaehrung", "eur"); },
           {"VAL-H-007|Rechnungskopf|eur"}},
          {"no specification identifier",
           [](auto& i) {
             Remove(i,
                    "ExchangedDocumentContext.GuidelineSpecifiedDocumentContextParameter."
                    "CustomizationID");
           },
           {"VAL-H-008|Rechnungskopf|"}},
          {"specification identifier under ID",
           [](auto& i) {
             // The clean identifier is moved from CustomizationID to ID. The case expects no row,
             // so the specification identifier is also looked for under ID.
             const char* g = "ExchangedDocumentContext.GuidelineSpecifiedDocumentContextParameter";
             Remove(i, std::string(g) + ".CustomizationID");
             Set(i, std::string(g) + ".ID", "urn:xeinkauf.de:kosit:xrechnung_3.0");
           },
           {}},
          {"no process for an XRechnung",
           [](auto& i) {
             Remove(i,
                    "ExchangedDocumentContext.BusinessProcessSpecifiedDocumentContextParameter."
                    "ProfileID");
           },
           {"VAL-H-009|Rechnungskopf|"}},
          {"no process for a ZUGFeRD invoice",
           [](auto& i) {
             // With the process removed, the clean XRechnung identifier gives VAL-H-009. Here the
             // identifier is swapped for the ZUGFeRD one and no row is expected, so the process is
             // demanded only for some specifications.
             Remove(i,
                    "ExchangedDocumentContext.BusinessProcessSpecifiedDocumentContextParameter."
                    "ProfileID");
             Set(i,
                 "ExchangedDocumentContext.GuidelineSpecifiedDocumentContextParameter."
                 "CustomizationID",
                 kZugferd);
           },
           {}},
          {"placeholder buyer reference and no order",
           [](auto& i) {
             // A placeholder buyer reference together with a missing order yields VAL-H-010,
             // meaning no usable reference at all. A real buyer reference without an order yields
             // only VAL-H-011 on Kaeufer.
             Set(i, Agreement("BuyerReference"), "N/A");
             Remove(i, Agreement("BuyerOrderReferencedDocument"));
           },
           {"VAL-H-010|Rechnungskopf|"}},
          {"buyer reference without order",
           [](auto& i) { Remove(i, Agreement("BuyerOrderReferencedDocument")); },
           {"VAL-H-011|Kaeufer|"}},
          {"order number under IssuerAssignedID",
           [](auto& i) {
             // The order number is accepted under IssuerAssignedID as well as under Bestellnummer.
             Set(i, Agreement("BuyerOrderReferencedDocument"),
                 Node({{"IssuerAssignedID", "B-77"}}));
           },
           {}},
          {"placeholder order number",
           [](auto& i) {
             // A lone dash counts as a placeholder, so the order is treated as missing and
             // VAL-H-011 follows.
             Set(i, Agreement("BuyerOrderReferencedDocument"), Node({{"Bestellnummer", "-"}}));
           },
           {"VAL-H-011|Kaeufer|"}},
          {"order number found in the flat fields",
           [](auto& i) {
             // The nested order node is gone, but a flat key joined by an underscore still
             // supplies the order number, so the search also reads such flattened keys.
             Remove(i, Agreement("BuyerOrderReferencedDocument"));
             Set(i, Agreement("BuyerOrderReferencedDocument_IssuerAssignedID"), "B-1");
           },
           {}},
          {"only order number, no buyer reference",
           [](auto& i) { Remove(i, Agreement("BuyerReference")); },
           {}},
      });
}

// The UBL rules carry their own codes, VAL-H-101 onward. Unlike CII, a lower-case currency also
// yields the format row VAL-F-002.
TEST(HeaderRules, Ubl) {
  RunCases(
      CleanUblInvoice,
      {
          {"no specification identifier",
           [](auto& i) { Remove(i, "CustomizationID"); },
           {"VAL-H-101|Rechnungskopf|"}},
          {"no process for an XRechnung",
           [](auto& i) { Remove(i, "ProfileID"); },
           {"VAL-H-102|Rechnungskopf|"}},
          {"no process for a plain EN 16931 invoice",
           [](auto& i) {
             // Without ProfileID, a plain EN 16931 identifier gives no row, while the clean
             // XRechnung identifier gives VAL-H-102.
             Remove(i, "ProfileID");
             Set(i, "CustomizationID", "urn:cen.eu:en16931:2017");
           },
           {}},
          {"no number",
           [](auto& i) { Remove(i, "Rechnungsnummer"); },
           {"VAL-H-103|Rechnungskopf|"}},
          {"no date", [](auto& i) { Remove(i, "Rechnungsdatum"); }, {"VAL-H-104|Rechnungskopf|"}},
          {"unreadable date",
           [](auto& i) { Set(i, "Rechnungsdatum", "30.02.2024"); },
           {"VAL-H-105|Rechnungskopf|30.02.2024", "VAL-F-005|rechnungsdatum|30.02.2024"}},
          {"no type", [](auto& i) { Remove(i, "Rechnungstyp"); }, {"VAL-H-106|Rechnungskopf|"}},
          {"unusual type",
           [](auto& i) { Set(i, "Rechnungstyp", "751"); },
           {"VAL-H-107|Rechnungskopf|751"}},
          {"no currency",
           [](auto& i) { Remove(i, "DocumentCurrencyCode"); },
           {"VAL-H-108|Rechnungskopf|"}},
          {"currency in lower case",
           [](auto& i) { Set(i, "DocumentCurrencyCode", "eur"); },
           {"VAL-H-109|Rechnungskopf|eur", "VAL-F-002|documentcurrencycode|eur"}},
          {"no references",
           [](auto& i) {
             // With neither reference present, the single row VAL-H-110 replaces the VAL-H-111
             // that a missing order alone produces.
             Remove(i, "BuyerReference");
             Remove(i, "OrderReference");
           },
           {"VAL-H-110|Rechnungskopf|"}},
          {"buyer reference without order",
           [](auto& i) { Remove(i, "OrderReference"); },
           {"VAL-H-111|Rechnungskopf|"}},
          {"order reference under ID",
           [](auto& i) {
             // An order reference under ID is accepted like one under Bestellnummer.
             Set(i, "OrderReference", Node({{"ID", "4711"}}));
           },
           {}},
          {"order reference under a foreign path, in a list",
           [](auto& i) {
             // The order reference is absent from its usual key, but the search finds a flattened
             // key naming it inside an element of a list.
             Remove(i, "OrderReference");
             Set(i, "Orders", List(Node({{"Invoice_OrderReference_ID", "4711"}})));
           },
           {}},
          {"order reference found by its words",
           [](auto& i) {
             // A node named Y sits between OrderReference and ID under unrelated keys. The
             // reference is still found, so the search matches on the words along the path rather
             // than one fixed path.
             Remove(i, "OrderReference");
             Set(i, "Extra",
                 Node({{"Invoice",
                        Node({{"OrderReference", Node({{"Y", Node({{"ID", "4711"}})}})}})}}));
           },
           {}},
          {"placeholder found by its words",
           [](auto& i) {
             // The same deep path holding the placeholder "ohne" is recognised as empty, so
             // VAL-H-111 is expected.
             Remove(i, "OrderReference");
             Set(i, "Extra",
                 Node({{"Invoice",
                        Node({{"OrderReference", Node({{"Y", Node({{"ID", "ohne"}})}})}})}}));
           },
           {"VAL-H-111|Rechnungskopf|"}},
          {"placeholder order reference",
           [](auto& i) {
             // An upper-case placeholder in the usual place also leaves the order missing.
             Set(i, "OrderReference", Node({{"ID", "NONE"}}));
           },
           {"VAL-H-111|Rechnungskopf|"}},
      });
}

}  // namespace
}  // namespace kolibra::test
