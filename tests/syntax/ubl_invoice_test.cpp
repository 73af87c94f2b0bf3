// A complete UBL invoice read end to end: every key the validation and the report read.
#include <gtest/gtest.h>

#include "logging/logging.h"
#include "test_support.h"
#include "ubl_tree.h"

namespace kolibra {
namespace {

using test::ListSize;
using test::NodeAt;
using test::TextAt;
using test::ValueAt;

// Loads the fixture file once for the whole suite, and every TEST_F reads the same tree. The tests
// only read it, so their order does not matter.
class UblRealisticInvoice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The file is read in full and then parsed. The result is held on the heap, because it has to
    // outlive the separate test objects.
    loaded_ =
        new test::Loaded(test::LoadXml(test::ReadFile(test::Fixture("ubl/realistic_invoice.xml"))));
  }
  // Frees the loaded tree and resets the pointer, so a repeated suite run starts from nullptr.
  static void TearDownTestSuite() {
    delete loaded_;
    loaded_ = nullptr;
  }
  // Root is valid only between SetUpTestSuite and TearDownTestSuite, because it dereferences
  // loaded_.
  const TBase_Object& Root() const { return *loaded_->root; }

  static test::Loaded* loaded_;
};
test::Loaded* UblRealisticInvoice::loaded_ = nullptr;

// One expectation: a dotted path into the tree and the expected text at that path.
struct KeyCase {
  const char* path;
  const char* expected;
};

// Uses EXPECT, not ASSERT, so one run reports every mismatching key, each tagged with its path.
void ExpectKeys(const TBase_Object& root, std::initializer_list<KeyCase> cases) {
  for (const KeyCase& c : cases) EXPECT_EQ(TextAt(root, c.path), c.expected) << c.path;
}

TEST_F(UblRealisticInvoice, Header) {
  // IssueDate and the invoice period come out as day.month.year, while DueDate and TaxPointDate
  // keep their written form.
  ExpectKeys(Root(), {{"Rechnungsnummer", "RE-2024-0815"},
                      {"Rechnungsdatum", "15.03.2024"},
                      {"Rechnungstyp", "380"},
                      {"Rechnungsbezeichnung", "Rechnung"},
                      {"CustomizationID",
                       "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"},
                      {"ProfileID", "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0"},
                      {"DueDate", "2024-04-14"},
                      {"TaxPointDate", "2024-03-10"},
                      {"DocumentCurrencyCode", "EUR"},
                      {"TaxCurrencyCode", "EUR"},
                      {"AccountingCost", "KST-4711"},
                      {"BuyerReference", "04011000-12345-34"},
                      {"InvoicePeriod.Start", "01.02.2024"},
                      {"InvoicePeriod.Ende", "29.02.2024"},
                      {"InvoicePeriod.DescriptionCode", "35"}});
  // The header date and the period start are typed as dates, which is why they are reformatted.
  EXPECT_TRUE(ValueAt(Root(), "Rechnungsdatum")->IsDateTime());
  EXPECT_TRUE(ValueAt(Root(), "InvoicePeriod.Start")->IsDateTime());
  // The due date is declared as text.
  EXPECT_TRUE(ValueAt(Root(), "DueDate")->IsText());

  // Notes are kept exactly as written, with a leading marker and surrounding spaces left in place.
  const TStringList* notes = ValueAt(Root(), "Bemerkung")->AsStringList();
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(*notes, (TStringList{"#ADU#Lieferung gemäß Rahmenvertrag.", "  Zweite Bemerkung  "}));
}

TEST_F(UblRealisticInvoice, References) {
  // Several BillingReference document references form a numbered list, while each other reference
  // is a single node read by its ID.
  ExpectKeys(Root(), {{"OrderReference.Bestellnummer", "BEST-77"},
                      {"OrderReference.Auftragsnummer", "AUF-12"},
                      {"BillingReference.InvoiceDocumentReferences[1].ID", "RE-2023-0999"},
                      {"BillingReference.InvoiceDocumentReferences[1].IssueDate", "2023-12-20"},
                      {"BillingReference.InvoiceDocumentReferences[2].ID", "RE-2024-0001"},
                      {"DespatchDocumentReference.ID", "LS-501"},
                      {"ReceiptDocumentReference.ID", "WE-9"},
                      {"OriginatorDocumentReference.ID", "AUS-3"},
                      {"ContractDocumentReference.ID", "V-2022-17"},
                      {"ProjectReference.ID", "PRJ-Nord"}});
}

TEST_F(UblRealisticInvoice, Attachments) {
  // The first attachment is embedded, and its mimeCode and filename attributes appear as keys with
  // _mimeCode and _filename suffixes. The second points to an external reference and has no
  // Dateiname at all. This differs from an embedded object without a filename attribute, which
  // gives the empty name.
  ASSERT_EQ(ListSize(Root(), "AdditionalDocumentReferences"), 3u);
  ExpectKeys(Root(),
             {{"AdditionalDocumentReferences[1].Kennung", "Anl-1"},
              {"AdditionalDocumentReferences[1].TypeCode", "916"},
              {"AdditionalDocumentReferences[1].Beschreibung", "Stundennachweis"},
              {"AdditionalDocumentReferences[1].Attachment.Dateiname", "stunden.csv"},
              {"AdditionalDocumentReferences[1].Attachment.EmbeddedDocumentBinaryObject",
               "RGF0dW07U3R1bmRlbgoyMDI0LTAyLTAxOzgK"},
              {"AdditionalDocumentReferences[1].Attachment.EmbeddedDocumentBinaryObject_mimeCode",
               "text/csv"},
              {"AdditionalDocumentReferences[1].Attachment.EmbeddedDocumentBinaryObject_filename",
               "stunden.csv"},
              {"AdditionalDocumentReferences[2].Kennung", "Anl-2"},
              {"AdditionalDocumentReferences[2].Attachment.ExternalReference.URI",
               "https://example.org/leistung.pdf"},
              {"AdditionalDocumentReferences[2].Attachment.Dateiname", "<fehlt>"},
              {"AdditionalDocumentReferences[3].Kennung", "Objekt-55"},
              {"AdditionalDocumentReferences[3].TypeCode", "130"}});
}

TEST_F(UblRealisticInvoice, Parties) {
  // Attributes appear as keys with a suffix, as in EndpointID_schemeID. The supplier's tax schemes
  // form a list, while the tax representative's single PartyTaxScheme is a node.
  ExpectKeys(Root(),
             {{"AccountingSupplierParty.Party.EndpointID", "rechnung@lieferant.example"},
              {"AccountingSupplierParty.Party.EndpointID_schemeID", "EM"},
              // An identifier of another scheme than "SEPA" is no creditor identifier.
              {"AccountingSupplierParty.Party.PartyIdentification.ID", "LIEF-100"},
              {"AccountingSupplierParty.Party.PartyIdentification.Bankreferenzkennung", "<fehlt>"},
              {"AccountingSupplierParty.Party.PartyName.Name", "Lieferant GmbH"},
              {"AccountingSupplierParty.Party.PostalAddress.Zeile1", "Hauptstraße 1"},
              {"AccountingSupplierParty.Party.PostalAddress.Zeile2", "Hinterhaus"},
              {"AccountingSupplierParty.Party.PostalAddress.Ort", "Musterstadt"},
              {"AccountingSupplierParty.Party.PostalAddress.PLZ", "12345"},
              {"AccountingSupplierParty.Party.PostalAddress.CountrySubentity", "Bayern"},
              {"AccountingSupplierParty.Party.PostalAddress.AddressLine.Zeile3", "3. Etage"},
              {"AccountingSupplierParty.Party.PostalAddress.Country.Land", "DE"},
              {"AccountingSupplierParty.Party.PartyLegalEntity.RegistrationName", "Lieferant GmbH"},
              {"AccountingSupplierParty.Party.PartyLegalEntity.CompanyID", "HRB 4711"},
              {"AccountingSupplierParty.Party.PartyLegalEntity.CompanyLegalForm",
               "Amtsgericht Musterstadt"},
              {"AccountingSupplierParty.Party.Contact.Ansprechpartner", "Erika Muster"},
              {"AccountingSupplierParty.Party.Contact.Telefonnummer", "+49 30 1234567"},
              {"AccountingSupplierParty.Party.Contact.Email", "erika@lieferant.example"},
              {"AccountingSupplierParty.Party.PartyTaxSchemes[1].SteuerID", "DE123456789"},
              {"AccountingSupplierParty.Party.PartyTaxSchemes[1].TaxScheme.Tax_ID", "VAT"},
              {"AccountingSupplierParty.Party.PartyTaxSchemes[2].SteuerID", "201/113/40209"},
              {"AccountingSupplierParty.Party.PartyTaxSchemes[2].TaxScheme.Tax_ID", "FC"},
              {"AccountingCustomerParty.Party.EndpointID", "eingang@kunde.example"},
              {"AccountingCustomerParty.Party.PartyName.Name", "Kunde AG"},
              {"AccountingCustomerParty.Party.PostalAddress.Zeile1", "Marktplatz 7"},
              {"AccountingCustomerParty.Party.PostalAddress.Ort", "Beispielhausen"},
              {"AccountingCustomerParty.Party.PostalAddress.PLZ", "54321"},
              {"AccountingCustomerParty.Party.PartyLegalEntity.RegistrationName",
               "Kunde Aktiengesellschaft"},
              {"AccountingCustomerParty.Party.Contact.Ansprechpartner", "Max Mustermann"},
              {"PayeeParty.PartyIdentification.ID", "ZE-1"},
              {"PayeeParty.PartyName.Name", "Factoring Bank"},
              {"PayeeParty.PartyLegalEntity.CompanyID", "HRB 999"},
              {"TaxRepresentativeParty.PartyName.Name", "Steuervertreter KG"},
              {"TaxRepresentativeParty.PostalAddress.Ort", "Vertretungsstadt"},
              {"TaxRepresentativeParty.PostalAddress.Country.Land", "DE"},
              {"TaxRepresentativeParty.PartyTaxScheme.SteuerID", "DE111222333"},
              {"TaxRepresentativeParty.PartyTaxScheme.TaxScheme.Tax_ID", "VAT"}});

  const TBase_Object* seller = NodeAt(Root(), "AccountingSupplierParty.Party");
  const TBase_Object* buyer = NodeAt(Root(), "AccountingCustomerParty.Party");
  ASSERT_TRUE(seller && buyer);
  // The VAT ID and the tax number of the supplier come from its two PartyTaxSchemes entries,
  // listed above.
  EXPECT_EQ(seller->GetValues("UmsatzsteuerID").Text(), "DE123456789");
  EXPECT_EQ(seller->GetValues("Steuernummer").Text(), "201/113/40209");
  EXPECT_EQ(buyer->GetValues("UmsatzsteuerID").Text(), "DE987654321");
  // The buyer has no scheme other than VAT, so its tax number is the empty string.
  EXPECT_EQ(buyer->GetValues("Steuernummer").Text(), "");
  // Through the tree: the first party that answers.
  EXPECT_EQ(Root().GetValues("Steuernummer").Text(), "201/113/40209");
}

TEST_F(UblRealisticInvoice, Delivery) {
  // The delivery address uses the same derived keys as party addresses, plus Region.
  ExpectKeys(Root(), {{"Delivery.ActualDeliveryDate", "2024-02-28"},
                      {"Delivery.DeliveryLocation.ID", "4000001000012"},
                      {"Delivery.DeliveryLocation.Address.Zeile1", "Lagerweg 2"},
                      {"Delivery.DeliveryLocation.Address.Ort", "Lagerstadt"},
                      {"Delivery.DeliveryLocation.Address.PLZ", "11111"},
                      {"Delivery.DeliveryLocation.Address.Region", "Hessen"},
                      {"Delivery.DeliveryLocation.Address.AddressLine.Zeile3", "Tor 4"},
                      {"Delivery.DeliveryLocation.Address.Country.Land", "DE"},
                      {"Delivery.DeliveryParty.PartyName.Name", "Warenannahme Kunde AG"}});
}

TEST_F(UblRealisticInvoice, Payment) {
  // Each of the three payment means gets its code name. Code 58 appears with its own name, beside
  // the mandate and card data of the second and third entries.
  ASSERT_EQ(ListSize(Root(), "PaymentMeanss"), 3u);
  ExpectKeys(
      Root(),
      {{"PaymentMeanss[1].BankCode", "58"},
       {"PaymentMeanss[1].CODEERKLAERUNG", "SEPA-Überweisung"},
       {"PaymentMeanss[1].Verwendungszweck", "RE-2024-0815"},
       {"PaymentMeanss[1].PayeeFinancialAccount.IBAN", "DE02120300000000202051"},
       {"PaymentMeanss[1].PayeeFinancialAccount.BankName", "Lieferant GmbH"},
       {"PaymentMeanss[1].PayeeFinancialAccount.FinancialInstitutionBranch.BIC", "BYLADEM1001"},
       {"PaymentMeanss[2].BankCode", "59"},
       {"PaymentMeanss[2].CODEERKLAERUNG", "SEPA-Lastschrift"},
       {"PaymentMeanss[2].PaymentMandate.Mandatsreferenznr", "MANDAT-42"},
       {"PaymentMeanss[2].PaymentMandate.PayerFinancialAccount.IBANLastschrift",
        "DE75512108001245126199"},
       {"PaymentMeanss[3].CODEERKLAERUNG", "Kreditkarte"},
       {"PaymentMeanss[3].CardAccount.Kartennummer", "1234"},
       {"PaymentMeanss[3].CardAccount.NetworkID", "VISA"},
       {"PaymentMeanss[3].CardAccount.Karteninhaber", "Max Mustermann"},
       {"PaymentTerms.Zahlungsbedingungen", "Zahlbar innerhalb von 30 Tagen ohne Abzug."}});
}

TEST_F(UblRealisticInvoice, TaxTotalsAllowances) {
  // There are three tax subtotals in the single TaxTotal and two document-level allowances.
  // Amounts keep their two decimals with a comma, and whole rates such as 19 stay without
  // decimals.
  ASSERT_EQ(ListSize(Root(), "TaxTotal.TaxSubtotals"), 3u);
  ASSERT_EQ(ListSize(Root(), "AllowanceCharges"), 2u);
  ExpectKeys(Root(), {{"TaxTotal.USt_Total", "83,70"},
                      {"TaxTotal.TaxSubtotals[1].USt_Summe", "410,00"},
                      {"TaxTotal.TaxSubtotals[1].USt_Betrag", "77,90"},
                      {"TaxTotal.TaxSubtotals[1].TaxCategory.USt_Kategorie", "S"},
                      {"TaxTotal.TaxSubtotals[1].TaxCategory.USt_Prozent", "19"},
                      {"TaxTotal.TaxSubtotals[1].TaxCategory.TaxScheme.Tax_ID", "VAT"},
                      {"TaxTotal.TaxSubtotals[2].TaxCategory.USt_Prozent", "7"},
                      {"TaxTotal.TaxSubtotals[3].TaxCategory.USt_Kategorie", "E"},
                      {"TaxTotal.TaxSubtotals[3].TaxCategory.USt_Grund_KE", "VATEX-EU-132"},
                      {"TaxTotal.TaxSubtotals[3].TaxCategory.USt_Grund", "Steuerbefreit"},
                      {"LegalMonetaryTotal.NETTO_BETRAG", "482,86"},
                      {"LegalMonetaryTotal.STEUER_BETRAG", "492,86"},
                      {"LegalMonetaryTotal.BRUTTO_BETRAG", "576,56"},
                      {"LegalMonetaryTotal.Abschlag", "10,00"},
                      {"LegalMonetaryTotal.Zuschlag", "20,00"},
                      {"LegalMonetaryTotal.PrepaidAmount", "100,00"},
                      {"LegalMonetaryTotal.PayableRoundingAmount", "0,01"},
                      {"LegalMonetaryTotal.FAELLIGBETRAG", "476,57"},
                      {"AllowanceCharges[1].ChargeIndicator", "false"},
                      {"AllowanceCharges[1].GrundCode", "95"},
                      {"AllowanceCharges[1].Grund", "Treuerabatt"},
                      {"AllowanceCharges[1].Prozentsatz", "2,5"},
                      {"AllowanceCharges[1].Zuschlag", "10,00"},
                      {"AllowanceCharges[1].Grundbetrag", "400,00"},
                      {"AllowanceCharges[1].TaxCategory.USt_Kategorie", "S"},
                      {"AllowanceCharges[1].TaxCategory.USt_Prozent", "19"},
                      {"AllowanceCharges[2].ChargeIndicator", "true"},
                      {"AllowanceCharges[2].Grund", "Fracht"},
                      {"AllowanceCharges[2].Zuschlag", "20,00"}});
}

TEST_F(UblRealisticInvoice, Lines) {
  ASSERT_EQ(ListSize(Root(), "InvoiceLines"), 3u);
  ExpectKeys(Root(),
             {{"InvoiceLines[1].Ordnungszahl", "1"},
              {"InvoiceLines[1].Note", "Zeilenbemerkung"},
              {"InvoiceLines[1].Menge", "4,5"},
              {"InvoiceLines[1].Unitcode", "KGM"},
              {"InvoiceLines[1].Einheit", "kg"},
              {"InvoiceLines[1].Gesamtpreis", "200,00"},
              {"InvoiceLines[1].AccountingCost", "KST-1"},
              {"InvoiceLines[1].InvoicePeriod.Start", "05.02.2024"},
              {"InvoiceLines[1].InvoicePeriod.Ende", "09.02.2024"},
              {"InvoiceLines[1].OrderLineReference.Bestellpositionsnummer", "10"},
              {"InvoiceLines[1].AllowanceCharges[1].Grund", "Mengenrabatt"},
              {"InvoiceLines[1].AllowanceCharges[1].Zuschlag", "25,00"},
              {"InvoiceLines[1].AllowanceCharges[2].ChargeIndicator", "true"},
              {"InvoiceLines[1].Item.Bezeichnung", "Schrauben M8"},
              {"InvoiceLines[1].Item.Beschreibung", "Edelstahlschrauben M8, verzinkt"},
              {"InvoiceLines[1].Item.BuyersItemIdentification.ID", "K-778"},
              {"InvoiceLines[1].Item.SellersItemIdentification.Artikelnummer", "ART-4711"},
              {"InvoiceLines[1].Item.StandardItemIdentification.StandardItemID", "4012345678901"},
              {"InvoiceLines[1].Item.OriginCountry.Land", "AT"},
              {"InvoiceLines[1].Item.CommodityClassifications[1].ItemClassificationCode", "12345"},
              {"InvoiceLines[1].Item.CommodityClassifications[2].ItemClassificationCode", "67890"},
              {"InvoiceLines[1].Item.ClassifiedTaxCategory.USt_Kategorie", "S"},
              {"InvoiceLines[1].Item.ClassifiedTaxCategory.USt_Prozent", "19"},
              {"InvoiceLines[1].Item.ClassifiedTaxCategory.TaxScheme.Tax_ID", "VAT"},
              {"InvoiceLines[1].Item.AdditionalItemPropertys[1].PropertyName", "Farbe"},
              {"InvoiceLines[1].Item.AdditionalItemPropertys[2].PropertyName", "Länge"},
              {"InvoiceLines[1].Item.AdditionalItemPropertys[2].PropertyValue", "40 mm"},
              {"InvoiceLines[1].Price.Netto_Preis", "100,00"},
              {"InvoiceLines[1].Price.Basismenge", "2"},
              {"InvoiceLines[1].Price.BasisUnitcode", "KGM"},
              {"InvoiceLines[1].Price.BasisEinheit", "kg"},
              {"InvoiceLines[1].Price.NettopreisProEinheit", "50"},
              {"InvoiceLines[1].Price.Rabatt", "5,00"},
              {"InvoiceLines[1].Price.Listenpreis", "105,00"},
              {"InvoiceLines[1].Price.AllowanceCharge.ChargeIndicator", "false"},
              {"InvoiceLines[2].Unitcode", "HUR"},
              {"InvoiceLines[2].Einheit", "Std."},
              {"InvoiceLines[2].Price.NettopreisProEinheit", "70"},
              {"InvoiceLines[2].Price.BasisUnitcode", "<fehlt>"},
              {"InvoiceLines[2].Price.Rabatt", "<fehlt>"},
              {"InvoiceLines[2].Price.Listenpreis", "<fehlt>"},
              {"InvoiceLines[3].Unitcode", "C62"},
              {"InvoiceLines[3].Einheit", "Stk."},
              {"InvoiceLines[3].Price.BasisUnitcode", "C62"},
              {"InvoiceLines[3].Price.BasisEinheit", "Stk."},
              {"InvoiceLines[3].Price.NettopreisProEinheit", "72,86"}});
  // The price's own allowance is not one of the line's.
  EXPECT_EQ(ListSize(Root(), "InvoiceLines[1].AllowanceCharges"), 2u);
  // Without an allowance the price still has its (empty) allowance node.
  const TBase_Object* none = NodeAt(Root(), "InvoiceLines[2].Price.AllowanceCharge");
  ASSERT_NE(none, nullptr);
  // The empty allowance node has no values.
  EXPECT_EQ(none->Values().size(), 0u);
  // Every price could be worked out.
  for (const std::string& line : AppLogging().List())
    EXPECT_EQ(line.find("Nettopreis"), std::string::npos) << line;
}

// Runs the command-line tool with "fields" on the same fixture and expects exit code 0. Each
// output row is "Invoice." followed by the lower-cased path, "=" and the value with its case kept.
// Only the presence of each row is checked, not their order.
TEST(UblCli, FieldsListsTheWholeTree) {
  std::string out;
  // RunCommand returns the exit code and writes the output into out.
  ASSERT_EQ(test::RunCommand(
                test::CliPath() + " fields " + test::Fixture("ubl/realistic_invoice.xml"), &out),
            0);
  for (const char* row : {"Invoice.rechnungsnummer=RE-2024-0815\n",
                          "Invoice.accountingsupplierparty.party.partyname.name=Lieferant GmbH\n",
                          "Invoice.invoicelines[1].price.nettopreisproeinheit=50\n",
                          "Invoice.invoicelines[1].item.additionalitempropertys[2].propertyname="
                          "Länge\n",
                          "Invoice.paymentmeanss[2].paymentmandate.payerfinancialaccount."
                          "ibanlastschrift=DE75512108001245126199\n"})
    EXPECT_NE(out.find(row), std::string::npos) << row;
}

}  // namespace
}  // namespace kolibra
