// Derived values and the edge cases of the UBL classes, on small documents.
#include <gtest/gtest.h>

#include <algorithm>

#include "logging/logging.h"
#include "model/errors.h"
#include "test_support.h"
#include "ubl_tree.h"

namespace kolibra {
namespace {

using test::ListSize;
using test::NodeAt;
using test::TextAt;
using test::ValueAt;

// Doc wraps the body in an Invoice root that declares the ubl, cac and cbc prefixes, so each test
// writes only the elements it checks. The body goes in unchanged, so Doc("") gives an invoice with
// no children at all.
std::string Doc(const std::string& body) {
  return "<ubl:Invoice xmlns:ubl=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\""
         " xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\""
         " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">" +
         body + "</ubl:Invoice>";
}

// Line wraps the body in one cac:InvoiceLine; inside Doc it becomes the entry InvoiceLines[1] of
// the loaded tree.
std::string Line(const std::string& body) {
  return "<cac:InvoiceLine>" + body + "</cac:InvoiceLine>";
}

// Counts the log entries that equal the price error text exactly. The price test expects 0 or 1
// after each of many loads, so these expectations assume the log holds only the messages of the
// latest load.
int PriceMessages() {
  const auto& log = AppLogging().List();
  return static_cast<int>(
      std::count(log.begin(), log.end(), "{Nettopreis oder Basiseinheit fehlerhaft}"));
}

// Only cbc:Note elements directly under the invoice go into Bemerkung, in document order, and the
// cbc:ID between them does not split them. The note inside the invoice line is not collected. The
// text form ends each entry with "\r\n", so two notes give "a\r\nb\r\n".
TEST(UblNotes, DocumentNotesOnlyInOrder) {
  auto l = test::LoadXml(Doc("<cbc:Note>a</cbc:Note><cbc:ID>1</cbc:ID><cbc:Note>b</cbc:Note>" +
                             Line("<cbc:Note>Zeile</cbc:Note>")));
  const TValue* notes = ValueAt(*l.root, "Bemerkung");
  ASSERT_TRUE(notes && notes->AsStringList());
  EXPECT_EQ(*notes->AsStringList(), (TStringList{"a", "b"}));
  EXPECT_EQ(l.root->GetValues("Bemerkung").Text(), "a\r\nb\r\n");

  // Without a top-level note there is no Bemerkung value at all, rather than an empty list.
  auto none = test::LoadXml(Doc(Line("<cbc:Note>Zeile</cbc:Note>")));
  EXPECT_EQ(ValueAt(*none.root, "Bemerkung"), nullptr);
}

// Rechnungsbezeichnung comes from InvoiceTypeCode. "0380" gives the same name as "380", so a
// leading zero does not change the match. An unknown number, text that is not a number, an empty
// element and a missing element all give the same fallback name.
TEST(UblTypeName, FromTheTypeCode) {
  struct Case {
    const char* body;
    const char* name;
  } cases[] = {
      {"<cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>", "Rechnung"},
      {"<cbc:InvoiceTypeCode>381</cbc:InvoiceTypeCode>", "Gutschrift"},
      {"<cbc:InvoiceTypeCode>875</cbc:InvoiceTypeCode>", "Abschlagtsanforderung"},
      {"<cbc:InvoiceTypeCode>0380</cbc:InvoiceTypeCode>", "Rechnung"},
      {"<cbc:InvoiceTypeCode>575</cbc:InvoiceTypeCode>", "Kein bekannter TypeCode"},
      {"<cbc:InvoiceTypeCode>abc</cbc:InvoiceTypeCode>", "Kein bekannter TypeCode"},
      {"<cbc:InvoiceTypeCode/>", "Kein bekannter TypeCode"},
      {"", "Kein bekannter TypeCode"},
  };
  // Each case loads its own document, and the streamed body names the failing case.
  for (const Case& c : cases) {
    auto l = test::LoadXml(Doc(c.body));
    EXPECT_EQ(TextAt(*l.root, "Rechnungsbezeichnung"), c.name) << c.body;
  }
}

// CODEERKLAERUNG on each payment-means entry names the payment code. Code 31, an empty code and a
// missing code all give the fallback text. The list key is spelled PaymentMeanss, as the tree
// names it.
TEST(UblPaymentMeansName, FromTheCode) {
  struct Case {
    const char* code;
    const char* name;
  } cases[] = {{"<cbc:PaymentMeansCode>59</cbc:PaymentMeansCode>", "SEPA-Lastschrift"},
               {"<cbc:PaymentMeansCode>30</cbc:PaymentMeansCode>", "Überweisung (nicht SEPA)"},
               {"<cbc:PaymentMeansCode>31</cbc:PaymentMeansCode>", "Kein bekannter Code"},
               {"<cbc:PaymentMeansCode></cbc:PaymentMeansCode>", "Kein bekannter Code"},
               {"", "Kein bekannter Code"}};
  for (const Case& c : cases) {
    // std::string is needed at the front, because "<cac:PaymentMeans>" + c.code would add a
    // pointer to a const char* instead of joining text.
    auto l = test::LoadXml(Doc(std::string("<cac:PaymentMeans>") + c.code + "</cac:PaymentMeans>"));
    EXPECT_EQ(TextAt(*l.root, "PaymentMeanss[1].CODEERKLAERUNG"), c.name) << c.code;
  }
}

// Builds one PartyTaxScheme from the two arguments as given, so an empty schemeId gives an empty
// cbc:ID element.
std::string TaxScheme(const char* schemeId, const char* companyId) {
  return std::string("<cac:PartyTaxScheme><cbc:CompanyID>") + companyId +
         "</cbc:CompanyID><cac:TaxScheme><cbc:ID>" + schemeId +
         "</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>";
}

// UmsatzsteuerID is the CompanyID of the first scheme whose ID is exactly "VAT", wherever it
// stands. Steuernummer is the CompanyID of the first scheme with any other ID, the empty ID
// included. When there is none, each gives the empty string, not "<fehlt>". Worked case: "" X1,
// VAT DE2, VAT DE3 gives the VAT ID DE2 and the tax number X1, and DE3 is ignored.
TEST(UblPartyTaxIdentifiers, FirstVatSchemeAndFirstOtherScheme) {
  struct Case {
    std::string schemes;
    const char* vatId;
    const char* taxNumber;
  } cases[] = {
      {TaxScheme("VAT", "DE1") + TaxScheme("FC", "2/3"), "DE1", "2/3"},
      {TaxScheme("FC", "2/3") + TaxScheme("VAT", "DE1"), "DE1", "2/3"},
      {TaxScheme("VAT", "DE1"), "DE1", ""},
      // Letter case counts: "vat" is no VAT identifier.
      {TaxScheme("vat", "DE1"), "", "DE1"},
      {TaxScheme("", "X1") + TaxScheme("VAT", "DE2") + TaxScheme("VAT", "DE3"), "DE2", "X1"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    auto l = test::LoadXml(Doc("<cac:AccountingSupplierParty><cac:Party>" + c.schemes +
                               "<cac:PartyName><cbc:Name>S</cbc:Name></cac:PartyName></cac:Party>"
                               "</cac:AccountingSupplierParty>"));
    // An ASSERT inside the loop ends the whole test, so a missing party stops all later cases, not
    // only this one.
    const TBase_Object* party = NodeAt(*l.root, "AccountingSupplierParty.Party");
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->GetValues("UmsatzsteuerID").Text(), c.vatId) << c.schemes;
    // The derived key is found with any letter case, unlike the scheme ID, where "vat" is not
    // taken as VAT.
    EXPECT_EQ(party->GetValues("umsatzsteuerid").Text(), c.vatId) << c.schemes;
    EXPECT_EQ(party->GetValues("Steuernummer").Text(), c.taxNumber) << c.schemes;
    // Other names are answered as usual.
    EXPECT_EQ(party->GetValues("Name").Text(), "S");
  }
}

// The price per unit, its unit and the price's allowance.
TEST(UblPrice, PerUnitUnitAndAllowance) {
  // A price allowance with Amount 5.00 and BaseAmount 105.00. These come back as Rabatt "5,00" and
  // Listenpreis "105,00": the point becomes a comma and the digits are kept as written.
  const std::string allowance =
      "<cac:AllowanceCharge><cbc:ChargeIndicator>false</cbc:ChargeIndicator>"
      "<cbc:Amount currencyID=\"EUR\">5.00</cbc:Amount>"
      "<cbc:BaseAmount currencyID=\"EUR\">105.00</cbc:BaseAmount></cac:AllowanceCharge>";
  // 400 nines before ".00" is far above the double range. The case shows that Netto_Preis keeps
  // the text while no price per unit is made from it.
  const std::string huge(400, '9');
  struct Case {
    std::string price;
    // The expected Netto_Preis text: the amount as written, with a point turned into a comma. An
    // empty string marks the huge case, whose expectation is built in the loop.
    const char* netto;
    // The unit code of BaseQuantity. It is C62 when BaseQuantity has no unitCode, and "<fehlt>"
    // when there is no BaseQuantity at all.
    const char* basisUnit;
    // The display name of that code: KGM gives "kg" and C62 gives "Stk.", while H87 has no name
    // here and is shown as it is.
    const char* basisEinheit;
    // PriceAmount divided by BaseQuantity, without trailing zeros: 100.00/2 gives "50", 7.5/0.5
    // gives "15", 10/3 gives 15 significant digits, and 12,5/-2 gives "-6,25". With no
    // BaseQuantity it equals the price (1,25), and with no PriceAmount it is "0".
    const char* perUnit;
    // True where the quantity is zero, empty or not a number, or where the price or the quotient
    // is not a finite number (1e400, NaN, the nines, 1e300/1e-300). Exactly one price message is
    // then logged and the per-unit price is absent.
    bool logged;
  } cases[] = {
      {"<cbc:PriceAmount>100.00</cbc:PriceAmount><cbc:BaseQuantity unitCode=\"KGM\">2"
       "</cbc:BaseQuantity>",
       "100,00", "KGM", "kg", "50", false},
      {"<cbc:PriceAmount>1.25</cbc:PriceAmount>", "1,25", "<fehlt>", "<fehlt>", "1,25", false},
      {"<cbc:PriceAmount>10</cbc:PriceAmount><cbc:BaseQuantity>3</cbc:BaseQuantity>", "10", "C62",
       "Stk.", "3,33333333333333", false},
      {"<cbc:PriceAmount>7.5</cbc:PriceAmount><cbc:BaseQuantity unitCode=\"H87\">0.5"
       "</cbc:BaseQuantity>",
       "7,5", "H87", "H87", "15", false},
      {"<cbc:BaseQuantity>2</cbc:BaseQuantity>", "<fehlt>", "C62", "Stk.", "0", false},
      // A base quantity that is no number or zero: no price per unit, nothing else lost.
      {"<cbc:PriceAmount>100.00</cbc:PriceAmount><cbc:BaseQuantity unitCode=\"KGM\">zwei"
       "</cbc:BaseQuantity>",
       "100,00", "KGM", "kg", "<fehlt>", true},
      {"<cbc:PriceAmount>100.00</cbc:PriceAmount><cbc:BaseQuantity>0</cbc:BaseQuantity>", "100,00",
       "C62", "Stk.", "<fehlt>", true},
      {"<cbc:PriceAmount>0</cbc:PriceAmount><cbc:BaseQuantity>0.00</cbc:BaseQuantity>", "0", "C62",
       "Stk.", "<fehlt>", true},
      {"<cbc:PriceAmount>100.00</cbc:PriceAmount><cbc:BaseQuantity/>", "100,00", "C62", "Stk.",
       "<fehlt>", true},
      // Absurd numbers never give an infinite or undefined price per unit.
      {"<cbc:PriceAmount>1e400</cbc:PriceAmount>", "1e400", "<fehlt>", "<fehlt>", "<fehlt>", true},
      {"<cbc:PriceAmount>NaN</cbc:PriceAmount>", "NaN", "<fehlt>", "<fehlt>", "<fehlt>", true},
      {"<cbc:PriceAmount>" + huge + ".00</cbc:PriceAmount>", "", "<fehlt>", "<fehlt>", "<fehlt>",
       true},
      {"<cbc:PriceAmount>1e300</cbc:PriceAmount><cbc:BaseQuantity>1e-300</cbc:BaseQuantity>",
       "1e300", "C62", "Stk.", "<fehlt>", true},
      {"<cbc:PriceAmount>12,5</cbc:PriceAmount><cbc:BaseQuantity>-2</cbc:BaseQuantity>", "12,5",
       "C62", "Stk.", "-6,25", false},
  };
  for (const Case& c : cases) {
    // Each case runs with and without the allowance, to show that the allowance changes none of
    // the derived price keys.
    for (bool withAllowance : {false, true}) {
      auto l = test::LoadXml(
          Doc(Line("<cac:Price>" + c.price + (withAllowance ? allowance : "") + "</cac:Price>")));
      SCOPED_TRACE(c.price + (withAllowance ? " mit Rabatt" : ""));
      // The huge case is checked against its text built at run time: the 400 nines followed by
      // ",00".
      if (std::string(c.netto).empty())
        EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Price.Netto_Preis"), huge + ",00");
      else
        EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Price.Netto_Preis"), c.netto);
      EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Price.BasisUnitcode"), c.basisUnit);
      EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Price.BasisEinheit"), c.basisEinheit);
      EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Price.NettopreisProEinheit"), c.perUnit);
      // Every load logs the message exactly once for the failing cases and never for the others,
      // including the negative quantity.
      EXPECT_EQ(PriceMessages(), c.logged ? 1 : 0);
      EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Price.Rabatt"),
                withAllowance ? "5,00" : "<fehlt>");
      EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Price.Listenpreis"),
                withAllowance ? "105,00" : "<fehlt>");
      // The price always has an AllowanceCharge node, even when the document has no allowance
      // element.
      EXPECT_NE(NodeAt(*l.root, "InvoiceLines[1].Price.AllowanceCharge"), nullptr);
    }
  }
}

// The first allowance has only a ChargeIndicator and the second only an Amount. Rabatt stays
// absent, which shows that the second allowance's 9.00 is never used.
TEST(UblPrice, AllowanceWithoutAmounts) {
  auto l = test::LoadXml(Doc(Line(
      "<cac:Price><cbc:PriceAmount>3</cbc:PriceAmount><cac:AllowanceCharge>"
      "<cbc:ChargeIndicator>false</cbc:ChargeIndicator></cac:AllowanceCharge>"
      "<cac:AllowanceCharge><cbc:Amount>9.00</cbc:Amount></cac:AllowanceCharge></cac:Price>")));
  // Only the first allowance of a price is read, and without amounts it gives neither key.
  EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Price.AllowanceCharge.ChargeIndicator"), "false");
  EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Price.Rabatt"), "<fehlt>");
  EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Price.Listenpreis"), "<fehlt>");
}

// Menge is the quantity text with a comma. Unitcode is the trimmed unitCode, so " kgm " gives
// "kgm", and it falls back to C62 when the attribute is missing or empty. Einheit matches "kgm" to
// "kg" regardless of case and shows unknown codes unchanged. An empty quantity element has no
// Menge but keeps its unit. A missing element leaves Menge and Unitcode absent but makes Einheit
// the empty string.
TEST(UblQuantity, MengeUnitcodeEinheit) {
  struct Case {
    const char* quantity;
    const char* menge;
    const char* unitcode;
    const char* einheit;
  } cases[] = {
      {"<cbc:InvoicedQuantity unitCode=\"HUR\">2</cbc:InvoicedQuantity>", "2", "HUR", "Std."},
      {"<cbc:InvoicedQuantity>2.5</cbc:InvoicedQuantity>", "2,5", "C62", "Stk."},
      {"<cbc:InvoicedQuantity unitCode=\"\">1</cbc:InvoicedQuantity>", "1", "C62", "Stk."},
      {"<cbc:InvoicedQuantity unitCode=\" kgm \">1</cbc:InvoicedQuantity>", "1", "kgm", "kg"},
      {"<cbc:InvoicedQuantity unitCode=\"H87\">1</cbc:InvoicedQuantity>", "1", "H87", "H87"},
      {"<cbc:InvoicedQuantity unitCode=\"ZZZ9\">1</cbc:InvoicedQuantity>", "1", "ZZZ9", "ZZZ9"},
      {"<cbc:InvoicedQuantity unitCode=\"XPP\"/>", "<fehlt>", "XPP", "XPP"},
      {"<cbc:InvoicedQuantity>1e400</cbc:InvoicedQuantity>", "1e400", "C62", "Stk."},
      {"", "<fehlt>", "<fehlt>", ""},
  };
  for (const Case& c : cases) {
    // Each line gets a cbc:ID, so that a case without a quantity still loads a line with content.
    auto l = test::LoadXml(Doc(Line(std::string("<cbc:ID>1</cbc:ID>") + c.quantity)));
    SCOPED_TRACE(c.quantity);
    EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Menge"), c.menge);
    EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Unitcode"), c.unitcode);
    EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Einheit"), c.einheit);
  }
}

// Reference A has no attachment. B embeds content with a mimeCode but no filename attribute. C has
// a padded filename and a self-closing object with no content.
TEST(UblAttachment, FileNameAndEntries) {
  auto l = test::LoadXml(
      Doc("<cac:AdditionalDocumentReference><cbc:ID>A</cbc:ID></cac:AdditionalDocumentReference>"
          "<cac:AdditionalDocumentReference><cbc:ID>B</cbc:ID><cac:Attachment>"
          "<cbc:EmbeddedDocumentBinaryObject mimeCode=\"application/pdf\">SGFsbG8="
          "</cbc:EmbeddedDocumentBinaryObject></cac:Attachment></cac:AdditionalDocumentReference>"
          "<cac:AdditionalDocumentReference><cbc:ID>C</cbc:ID><cac:Attachment>"
          "<cbc:EmbeddedDocumentBinaryObject filename=\" x.pdf \"/>"
          "</cac:Attachment></cac:AdditionalDocumentReference>"));
  // Every reference becomes an entry, whether or not it has an attachment.
  ASSERT_EQ(ListSize(*l.root, "AdditionalDocumentReferences"), 3u);
  // Without an attachment: an entry all the same, with an empty attachment node.
  const TBase_Object* empty = NodeAt(*l.root, "AdditionalDocumentReferences[1].Attachment");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->Values().size(), 0u);
  // Without a file name attribute: the empty name.
  const TValue* name = ValueAt(*l.root, "AdditionalDocumentReferences[2].Attachment.Dateiname");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->Text(), "");
  EXPECT_EQ(
      TextAt(*l.root, "AdditionalDocumentReferences[2].Attachment.EmbeddedDocumentBinaryObject"),
      "SGFsbG8=");
  EXPECT_EQ(TextAt(*l.root, "AdditionalDocumentReferences[3].Attachment.Dateiname"), "x.pdf");
  EXPECT_EQ(
      TextAt(*l.root, "AdditionalDocumentReferences[3].Attachment.EmbeddedDocumentBinaryObject"),
      "<fehlt>");
}

// Where one element is expected and several come, the first counts.
TEST(UblFirstOfSeveral, SingleNodesReadTheFirstElement) {
  // Several elements are given where the tree keeps one node: the invoice ID, PartyIdentification,
  // AddressLine, PaymentTerms and TaxTotal.
  auto l = test::LoadXml(
      Doc("<cbc:ID>R1</cbc:ID><cbc:ID>R2</cbc:ID>"
          "<cac:AccountingSupplierParty><cac:Party>"
          "<cac:PartyIdentification><cbc:ID>P1</cbc:ID></cac:PartyIdentification>"
          "<cac:PartyIdentification><cbc:ID>P2</cbc:ID></cac:PartyIdentification>"
          "<cac:PartyIdentification><cbc:ID schemeID=\"SEPA\">S1</cbc:ID></cac:PartyIdentification>"
          "<cac:PartyIdentification><cbc:ID schemeID=\"SEPA\">S2</cbc:ID></cac:PartyIdentification>"
          "<cac:PostalAddress><cac:AddressLine><cbc:Line>L1</cbc:Line></cac:AddressLine>"
          "<cac:AddressLine><cbc:Line>L2</cbc:Line></cac:AddressLine></cac:PostalAddress>"
          "</cac:Party></cac:AccountingSupplierParty>"
          "<cac:PaymentTerms><cbc:Note>T1</cbc:Note></cac:PaymentTerms>"
          "<cac:PaymentTerms><cbc:Note>T2</cbc:Note></cac:PaymentTerms>"
          "<cac:TaxTotal><cbc:TaxAmount>1.00</cbc:TaxAmount></cac:TaxTotal>"
          "<cac:TaxTotal><cbc:TaxAmount>2.00</cbc:TaxAmount></cac:TaxTotal>"));
  EXPECT_EQ(TextAt(*l.root, "Rechnungsnummer"), "R1");
  EXPECT_EQ(TextAt(*l.root, "AccountingSupplierParty.Party.PartyIdentification.ID"), "P1");
  // The creditor identifier is the first one of the scheme "SEPA", wherever it stands.
  EXPECT_EQ(TextAt(*l.root, "AccountingSupplierParty.Party.Bankreferenzkennung"), "S1");
  EXPECT_EQ(TextAt(*l.root, "AccountingSupplierParty.Party.PostalAddress.AddressLine.Zeile3"),
            "L1");
  EXPECT_EQ(TextAt(*l.root, "PaymentTerms.Zahlungsbedingungen"), "T1");
  // Only the first TaxTotal is read, so its 1.00 appears as "1,00" and the 2.00 is dropped.
  EXPECT_EQ(TextAt(*l.root, "TaxTotal.USt_Total"), "1,00");
}

TEST(UblMissingParts, EmptyDocumentHasEmptyNodesAndNoLists) {
  // With an empty body, single-child nodes such as Delivery exist but are empty, while the four
  // lists have no value at all.
  auto l = test::LoadXml(Doc(""));
  const TBase_Object* delivery = NodeAt(*l.root, "Delivery");
  ASSERT_NE(delivery, nullptr);
  EXPECT_EQ(delivery->Values().size(), 0u);
  for (const char* list :
       {"InvoiceLines", "AdditionalDocumentReferences", "AllowanceCharges", "PaymentMeanss"})
    EXPECT_EQ(ValueAt(*l.root, list), nullptr) << list;
  EXPECT_EQ(TextAt(*l.root, "Rechnungsnummer"), "<fehlt>");
  // The missing type code still gives the fallback name, not "<fehlt>".
  EXPECT_EQ(TextAt(*l.root, "Rechnungsbezeichnung"), "Kein bekannter TypeCode");
  // A child whose element is missing has no children of its own.
  const TBase_Object* supplier = NodeAt(*l.root, "AccountingSupplierParty");
  ASSERT_NE(supplier, nullptr);
  EXPECT_EQ(supplier->Values().size(), 0u);
}

TEST(UblBadInput, EmptyAndRepeatedElementsAndInvalidDates) {
  // An empty ID, an impossible date, an empty supplier, two PayableAmount elements whose first is
  // NaN, an empty line, and a line whose price is empty.
  auto l = test::LoadXml(
      Doc("<cbc:ID/><cbc:IssueDate>2024-02-30</cbc:IssueDate><cac:AccountingSupplierParty/>"
          "<cac:LegalMonetaryTotal><cbc:PayableAmount>NaN</cbc:PayableAmount>"
          "<cbc:PayableAmount>1.00</cbc:PayableAmount></cac:LegalMonetaryTotal>"
          "<cac:InvoiceLine/><cac:InvoiceLine><cac:Price/></cac:InvoiceLine>"));
  EXPECT_EQ(TextAt(*l.root, "Rechnungsnummer"), "<fehlt>");
  // A date that is no calendar date stays text.
  ASSERT_NE(ValueAt(*l.root, "Rechnungsdatum"), nullptr);
  EXPECT_TRUE(ValueAt(*l.root, "Rechnungsdatum")->IsText());
  // The first PayableAmount counts even though it is not a number; its text is kept as "NaN".
  EXPECT_EQ(TextAt(*l.root, "LegalMonetaryTotal.FAELLIGBETRAG"), "NaN");
  // The empty invoice line still counts as a list entry.
  ASSERT_EQ(ListSize(*l.root, "InvoiceLines"), 2u);
  // The empty line has no quantity, so, as in the quantity test, Einheit is the empty string
  // rather than "<fehlt>".
  EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Einheit"), "");
  // An empty price, with neither amount nor base quantity, gives "0", the same as a price with a
  // quantity but no amount.
  EXPECT_EQ(TextAt(*l.root, "InvoiceLines[2].Price.NettopreisProEinheit"), "0");
}

// Other prefixes for the UBL namespaces read like the usual ones.
TEST(UblBadInput, OtherPrefixesOfTheUblNamespaces) {
  // The root uses the default namespace, and the cac and cbc namespaces are bound to a and b.
  auto l = test::LoadXml(
      "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\""
      " xmlns:a=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\""
      " xmlns:b=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">"
      "<b:ID>R-9</b:ID><b:InvoiceTypeCode>381</b:InvoiceTypeCode>"
      "<a:InvoiceLine><b:ID>1</b:ID><b:InvoicedQuantity unitCode=\"HUR\">2</b:InvoicedQuantity>"
      "</a:InvoiceLine></Invoice>");
  EXPECT_EQ(TextAt(*l.root, "Rechnungsnummer"), "R-9");
  EXPECT_EQ(TextAt(*l.root, "Rechnungsbezeichnung"), "Gutschrift");
  ASSERT_EQ(ListSize(*l.root, "InvoiceLines"), 1u);
  EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].Einheit"), "Std.");
}

// Prefixes of no known namespace: properties and lists are matched by their full names, so
// they stay absent, but the flat read keeps the values and the lookup finds them by their
// element names.
TEST(UblBadInput, UnknownPrefixes) {
  // No namespace is declared, so the prefixes a and b are not bound to anything.
  auto l = test::LoadXml(
      "<Invoice><b:ID>R-9</b:ID><b:InvoiceTypeCode>381</b:InvoiceTypeCode>"
      "<BuyerReference>BR</BuyerReference><a:InvoiceLine><b:ID>1</b:ID></a:InvoiceLine>"
      "</Invoice>");
  EXPECT_EQ(TextAt(*l.root, "Rechnungsnummer"), "<fehlt>");
  // Get_Text reads by element name and finds R-9, while the property lookup in TextAt reports it
  // as absent.
  EXPECT_EQ(l.root->Get_Text("Rechnungsnummer"), "R-9");
  // The type name is still derived from the unprefixed element name.
  EXPECT_EQ(TextAt(*l.root, "Rechnungsbezeichnung"), "Gutschrift");
  // An element named exactly like its key is found without a prefix.
  EXPECT_EQ(TextAt(*l.root, "BuyerReference"), "BR");
  EXPECT_EQ(ValueAt(*l.root, "InvoiceLines"), nullptr);
}

std::string NestedSubLines(int depth) {
  std::string open, close;
  for (int i = 1; i <= depth; ++i) {
    open += "<cac:SubInvoiceLine><cbc:ID>" + std::to_string(i) +
            "</cbc:ID><cbc:InvoicedQuantity unitCode=\"MTR\">" + std::to_string(i) +
            "</cbc:InvoicedQuantity><cbc:LineExtensionAmount>" + std::to_string(i) +
            ".50</cbc:LineExtensionAmount><cac:Item><cbc:Name>Teil " + std::to_string(i) +
            "</cbc:Name></cac:Item><cac:Price><cbc:PriceAmount>" + std::to_string(i) +
            "</cbc:PriceAmount></cac:Price>";
    close += "</cac:SubInvoiceLine>";
  }
  return Doc(Line("<cbc:ID>1</cbc:ID>" + open + close));
}

TEST(UblSubLines, NestedSubLinesBelongToTheirParent) {
  auto l = test::LoadXml(Doc(
      Line("<cbc:ID>1</cbc:ID>"
           "<cac:SubInvoiceLine><cbc:ID>1.1</cbc:ID>"
           "<cac:SubInvoiceLine><cbc:ID>1.1.1</cbc:ID></cac:SubInvoiceLine>"
           "<cac:SubInvoiceLine><cbc:ID>1.1.2</cbc:ID></cac:SubInvoiceLine></cac:SubInvoiceLine>"
           "<cac:SubInvoiceLine><cbc:ID>1.2</cbc:ID></cac:SubInvoiceLine>")));
  // Only direct children count: two, not all four sub-lines.
  ASSERT_EQ(ListSize(*l.root, "InvoiceLines[1].SubInvoiceLines"), 2u);
  // A sub-line reads its own number, not that of the first sub-line inside it.
  EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].SubInvoiceLines[1].Ordnungszahl"), "1.1");
  EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].SubInvoiceLines[2].Ordnungszahl"), "1.2");
  ASSERT_EQ(ListSize(*l.root, "InvoiceLines[1].SubInvoiceLines[1].SubInvoiceLines"), 2u);
  EXPECT_EQ(TextAt(*l.root, "InvoiceLines[1].SubInvoiceLines[1].SubInvoiceLines[2].Ordnungszahl"),
            "1.1.2");
  // A sub-line without nested ones has no list value, not an empty list.
  EXPECT_EQ(ValueAt(*l.root, "InvoiceLines[1].SubInvoiceLines[2].SubInvoiceLines"), nullptr);
}

TEST(UblSubLines, RealisticNestingReadsCompletely) {
  // Each step down follows the first sub-line, five levels deep.
  auto l = test::LoadXml(NestedSubLines(5));
  std::string path = "InvoiceLines[1]";
  for (int i = 1; i <= 5; ++i) {
    path += ".SubInvoiceLines[1]";
    SCOPED_TRACE(path);
    ASSERT_NE(ValueAt(*l.root, path + ".Ordnungszahl"), nullptr);
    EXPECT_EQ(TextAt(*l.root, path + ".Ordnungszahl"), std::to_string(i));
    EXPECT_EQ(TextAt(*l.root, path + ".Menge"), std::to_string(i));
    EXPECT_EQ(TextAt(*l.root, path + ".Unitcode"), "MTR");
    EXPECT_EQ(TextAt(*l.root, path + ".LineExtensionAmount"), std::to_string(i) + ",50");
    EXPECT_EQ(TextAt(*l.root, path + ".Item.Bezeichnung"), "Teil " + std::to_string(i));
    // No base quantity is given, so the price per unit equals the price i.
    EXPECT_EQ(TextAt(*l.root, path + ".Price.NettopreisProEinheit"), std::to_string(i));
    // Sub-lines derive no display unit.
    EXPECT_EQ(TextAt(*l.root, path + ".Einheit"), "<fehlt>");
  }
  // The deepest sub-line has no list of its own.
  EXPECT_EQ(ValueAt(*l.root, path + ".SubInvoiceLines"), nullptr);
}

TEST(UblSubLines, NestingUpToTheLimitReads) {
  // Below the deepest sub-line come its item, the item's name and that name's text.
  const int depth = kMaxXmlDepth - 5;
  auto l = test::LoadXml(NestedSubLines(depth));
  std::string path = "InvoiceLines[1]";
  for (int i = 1; i <= depth; ++i) path += ".SubInvoiceLines[1]";
  EXPECT_EQ(TextAt(*l.root, path + ".Ordnungszahl"), std::to_string(depth));
}

// Ten thousand levels must make the load throw EKolibraError with the fixed message. A load that
// returns records a failure, and any other exception type fails the test.
TEST(UblSubLines, AbsurdNestingIsRefused) {
  try {
    test::LoadXml(NestedSubLines(10000));
    ADD_FAILURE() << "read";
  } catch (const EKolibraError& e) {
    EXPECT_STREQ(e.what(), "Das ist keine XRechnung!");
  }
}

}  // namespace
}  // namespace kolibra
