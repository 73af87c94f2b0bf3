/*
 * Builds small invoice trees by hand and gives tests ways to edit and read them. Node turns a
 * brace list of E entries into a TBase_Object by moving each value in. CleanCiiInvoice and
 * CleanUblInvoice nest such nodes, with the party and line helpers, into one tree per syntax. At
 * walks dotted paths, and Set and Remove use it to overwrite a single key, so every edit needs all
 * nodes above its last key to exist already. Validate runs TERechnungValidation on a tree and
 * returns its rows, which Brief and Codes parse while dropping the VAL-999 summary.
 */
#include "invoice_trees.h"

#include <stdexcept>

#include "validation/finding.h"
#include "validation/validation.h"

namespace kolibra::test {

// Values are moved out through the entry's mutable member even though the list is const. An entry
// list therefore gives up its child nodes and lists to the first node built from it.
NodePtr Node(std::initializer_list<E> entries) {
  NodePtr n = TBase_Object::Create();
  for (const E& e : entries) n->Set_Value(e.key, std::move(e.value));
  return n;
}

// Only year, month and day are filled in. Every other TDateTime member keeps its
// default-constructed value.
TDateTime Date(int y, int m, int d) {
  TDateTime t;
  t.year = y;
  t.month = m;
  t.day = d;
  return t;
}

namespace {

// The seller flag adds Steuernummer_O, so only the seller carries both a VAT identifier and a tax
// number. The party tests rely on this when they remove one of the two.
NodePtr CiiParty(const char* name, bool seller) {
  NodePtr p = Node({
      {"Name", name},
      {"PostalTradeAddress",
       Node({{"PLZ", "10115"}, {"Zeile1", "Hauptstr. 1"}, {"Ort", "Berlin"}, {"Land", "DE"}})},
      {"Info_Adresse", Node({{"EndpointID", "info@example.de"}})},
      {"Kontaktdaten",
       Node({{"Ansprechpartner", "Frau Muster"},
             {"EmailURIUniversalCommunication", Node({{"Email", "kontakt@example.de"}})}})},
      {"UmsatzsteuerID_O", Node({{"UmsatzsteuerID", "DE123456789"}})},
  });
  if (seller) p->Set_Value("Steuernummer_O", Node({{"Steuernummer", "201/113/40209"}}));
  return p;
}

// The name appears twice, under PartyName and PartyLegalEntity. The tax identifier sits in the
// first element of a list, reachable as PartyTaxSchemes[1].
NodePtr UblParty(const char* name) {
  return Node({
      {"EndpointID", "info@example.de"},
      {"EndpointID_schemeID", "EM"},
      {"PartyName", Node({{"Name", name}})},
      {"PostalAddress", Node({{"Zeile1", "Hauptstr. 1"},
                              {"Ort", "Berlin"},
                              {"PLZ", "10115"},
                              {"Country", Node({{"Land", "DE"}})}})},
      {"PartyLegalEntity", Node({{"RegistrationName", name}})},
      {"Contact", Node({{"Email", "kontakt@example.de"}})},
      {"PartyTaxSchemes", List(Node({{"SteuerID", "DE123456789"}}))},
  });
}

}  // namespace

// All values are stored as text and nothing is computed, so callers keep them consistent, e.g.
// quantity 2 at 30,00 gives amount 60,00. Every line is taxed at category S and 19 percent.
NodePtr CiiLine(const char* number, const char* quantity, const char* unit, const char* price,
                const char* amount) {
  return Node({
      {"AssociatedDocumentLineDocument", Node({{"Ordnungszahl", number}})},
      {"SpecifiedTradeProduct", Node({{"Bezeichnung", "Beratung"}})},
      {"SpecifiedLineTradeAgreement", Node({{"Netto_Preis_O", Node({{"Netto_Preis", price}})}})},
      {"SpecifiedLineTradeDelivery",
       Node({{"Info_Menge", Node({{"Menge", quantity}, {"Unitcode", unit}})}})},
      {"SpecifiedLineTradeSettlement",
       Node({{"ApplicableTradeTax", Node({{"USt_Kategorie", "S"}, {"USt_Prozent", "19"}})},
             {"SpecifiedTradeSettlementLineMonetarySummation", Node({{"Gesamtpreis", amount}})}})},
  });
}

// Same line in UBL shape: quantity, unit and amount sit directly on the line, while tax data sits
// under Item.
NodePtr UblLine(const char* number, const char* quantity, const char* unit, const char* price,
                const char* amount) {
  return Node({
      {"Ordnungszahl", number},
      {"Menge", quantity},
      {"Unitcode", unit},
      {"Gesamtpreis", amount},
      {"Item",
       Node({{"Bezeichnung", "Beratung"},
             {"ClassifiedTaxCategory", Node({{"USt_Kategorie", "S"}, {"USt_Prozent", "19"}})}})},
      {"Price", Node({{"Netto_Preis", price}})},
  });
}

NodePtr CleanCiiInvoice() {
  return Node({
      {"ExchangedDocumentContext",
       Node({{"BusinessProcessSpecifiedDocumentContextParameter",
              Node({{"ProfileID", "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0"}})},
             {"GuidelineSpecifiedDocumentContextParameter",
              Node({{"CustomizationID",
                     "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"}})}})},
      {"ExchangedDocument", Node({{"Rechnungsnummer", "RE-2024-001"},
                                  {"Rechnungstyp", "380"},
                                  {"Rechnungsdatum", Date(2024, 3, 1)}})},
      {"SupplyChainTradeTransaction",
       Node({
           {"ApplicableHeaderTradeAgreement",
            Node({{"BuyerReference", "04011000-12345-03"},
                  {"SellerTradeParty", CiiParty("Muster GmbH", true)},
                  {"Kaeufer", CiiParty("Kunde AG", false)},
                  {"BuyerOrderReferencedDocument", Node({{"Bestellnummer", "B-77"}})}})},
           {"ApplicableHeaderTradeSettlement",
            Node({{"RechnungsWaehrung", "EUR"},
                  {"Rechnungssummen", Node({{"Zuschlag", "0,00"},
                                            {"Abschlag", "0,00"},
                                            {"Netto_Betrag", "100,00"},
                                            {"Steuer_Betrag", "100,00"},
                                            {"USt_Total", "19,00"},
                                            {"Brutto_Betrag", "119,00"},
                                            {"Faelligbetrag", "119,00"}})},
                  {"SpecifiedTradePaymentTerms", Node({{"Faelligkeitsdatum", Date(2024, 3, 31)}})},
                  {"ApplicableTradeTaxs", List(Node({{"USt_Betrag", "19,00"},
                                                     {"USt_Typ", "VAT"},
                                                     {"USt_Summe", "100,00"},
                                                     {"USt_Kategorie", "S"},
                                                     {"USt_Prozent", "19"}}))},
                  {"SpecifiedTradeSettlementPaymentMeanss",
                   List(Node({{"Bankcode", "58"},
                              {"Info_IBAN", Node({{"IBAN", "DE89370400440532013000"}})}}))}})},
           {"IncludedSupplyChainTradeLineItems", List(CiiLine("1", "2", "HUR", "30,00", "60,00"),
                                                      CiiLine("2", "1", "C62", "40,00", "40,00"))},
       })},
  });
}

// Same invoice in UBL shape, with decimal points, header fields at the top level and totals under
// upper-case keys.
NodePtr CleanUblInvoice() {
  return Node({
      {"CustomizationID", "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"},
      {"ProfileID", "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0"},
      {"Rechnungsnummer", "RE-2024-001"},
      {"Rechnungsdatum", Date(2024, 3, 1)},
      {"Rechnungstyp", "380"},
      {"DocumentCurrencyCode", "EUR"},
      {"BuyerReference", "04011000-12345-03"},
      {"OrderReference", Node({{"Bestellnummer", "B-77"}})},
      {"AccountingSupplierParty", Node({{"Party", UblParty("Muster GmbH")}})},
      {"AccountingCustomerParty", Node({{"Party", UblParty("Kunde AG")}})},
      {"PaymentTerms", Node({{"Zahlungsbedingungen", "30 Tage netto"}})},
      {"TaxTotal",
       Node({{"USt_Total", "19.00"},
             {"TaxSubtotals", List(Node({{"USt_Summe", "100.00"},
                                         {"USt_Betrag", "19.00"},
                                         {"TaxCategory", Node({{"USt_Kategorie", "S"},
                                                               {"USt_Prozent", "19"}})}}))}})},
      {"LegalMonetaryTotal", Node({{"NETTO_BETRAG", "100.00"},
                                   {"STEUER_BETRAG", "100.00"},
                                   {"BRUTTO_BETRAG", "119.00"},
                                   {"FAELLIGBETRAG", "119.00"}})},
      {"InvoiceLines", List(UblLine("1", "2", "HUR", "30.00", "60.00"),
                            UblLine("2", "1", "C62", "40.00", "40.00"))},
      {"PaymentMeanss",
       List(Node({{"Bankcode", "58"},
                  {"PayeeFinancialAccount", Node({{"IBAN", "DE89370400440532013000"}})}}))},
  });
}

// Each pass cuts the text before the next dot off as one step. For "Orders[2]", the list under
// Orders is fetched and std::stoul reads "2]", stopping at the bracket. A step without digits
// makes stoul throw.
TBase_Object* At(TBase_Object& root, std::string_view path) {
  TBase_Object* n = &root;
  while (!path.empty()) {
    size_t dot = path.find('.');
    std::string_view step = path.substr(0, dot);
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    size_t open = step.find('[');
    if (open == std::string_view::npos) {
      n = n->Get_Value(step).AsNode();
    } else {
      const TNodeList* l = n->Get_Value(step.substr(0, open)).AsNodeList();
      size_t i = std::stoul(std::string(step.substr(open + 1)));
      // The index counts from 1. Index 0, an index past the end or a missing list all leave n
      // null.
      n = l && i >= 1 && i <= l->size() ? (*l)[i - 1].get() : nullptr;
    }
    // Any step that reaches no node throws, naming the step, so a wrong path stops the caller
    // instead of silently editing nothing.
    if (!n) throw std::runtime_error("no node at " + std::string(step));
  }
  return n;
}

// Only the key after the last dot is written: for "a.b.c", At resolves "a.b" and c is set there.
// Missing intermediate nodes are never created, so At throws. A path without a dot writes on the
// root.
void Set(TBase_Object& root, std::string_view path, TValue value) {
  size_t dot = path.rfind('.');
  TBase_Object* owner = dot == std::string_view::npos ? &root : At(root, path.substr(0, dot));
  owner->Set_Value(dot == std::string_view::npos ? path : path.substr(dot + 1), std::move(value));
}

// Wraps the text in a string TValue so that a literal does not pick the TValue overload by another
// conversion.
void Set(TBase_Object& root, std::string_view path, const char* text) {
  Set(root, path, TValue(std::string(text)));
}

// A default TValue is stored under the key rather than erasing it. A missing parent still throws
// through At.
void Remove(TBase_Object& root, std::string_view path) {
  Set(root, path, TValue());
}

// The validation fills the vector through the pointer, and the rows are returned in the order it
// wrote them.
std::vector<std::string> Validate(const TBase_Object* root) {
  std::vector<std::string> rows;
  TERechnungValidation::Validate(root, &rows);
  return rows;
}

// Each row is parsed with ParseFindingRow. The VAL-999 summary is skipped, and the others keep
// their order as CODE|PFAD|WERT.
std::vector<std::string> Brief(const std::vector<std::string>& rows) {
  std::vector<std::string> r;
  for (const std::string& row : rows) {
    TFinding f = ParseFindingRow(row);
    if (f.Code != "VAL-999") r.push_back(f.Code + "|" + f.Pfad + "|" + f.Wert);
  }
  return r;
}

// Same filter as Brief, keeping only the code of each finding.
std::vector<std::string> Codes(const std::vector<std::string>& rows) {
  std::vector<std::string> r;
  for (const std::string& row : rows) {
    TFinding f = ParseFindingRow(row);
    if (f.Code != "VAL-999") r.push_back(f.Code);
  }
  return r;
}

}  // namespace kolibra::test
