// A complete CII invoice read end to end: every key the validation and the report read.
#include <gtest/gtest.h>

#include "cii_test_support.h"
#include "logging/logging.h"
#include "syntax/cii/cii_classes.h"

namespace kolibra::test::cii {
namespace {

class CiiFullInvoice : public ::testing::Test {
 protected:
  void SetUp() override {
    // LoadXml receives the file text and a separate name; that name, not the fixture path, is what
    // FileName() reports later, which EveryKeyHoldsItsValue checks.
    loaded_ = LoadXml(ReadFile(Fixture("cii/rechnung_vollstaendig.xml")), "voll.xml");
    // root_ copies the root pointer out of loaded_ so the tests need not reach through it; loaded_
    // stays a member for the whole test so the tree behind that pointer remains reachable.
    root_ = loaded_.root;
    // A fatal assertion in SetUp stops the current test before its body runs, so no test body ever
    // dereferences a null root_.
    ASSERT_NE(root_, nullptr);
  }
  Loaded loaded_;
  // Null until SetUp has loaded the file.
  const TBase_Object* root_ = nullptr;
};

// One expected value: a dotted key path in the form NodeAt walks, with 1-based [n] list indices,
// and the text the report shows for it.
struct KeyCase {
  const char* path;
  // Compared against Text(), which falls back to the empty value's text when any step of the path
  // is missing, so a wrong path fails as a mismatch and does not crash.
  const char* expected;
};

// Values as the report shows them: text as written, amounts and quantities with a decimal
// comma, dates in German form.
const KeyCase kKeys[] = {
    {"ExchangedDocumentContext.ProfileID", "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0"},
    {"ExchangedDocumentContext.CustomizationID",
     "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"},
    {"ExchangedDocument.Rechnungsnummer", "RE-2024-0815"},
    {"ExchangedDocument.Rechnungsdatum", "15.03.2024"},
    {"ExchangedDocument.Rechnungstyp", "380"},
    {"ExchangedDocument.Rechnungsbezeichnung", "Rechnung"},
    {"ExchangedDocument.IncludedNotes[1].Content",
     "Es gelten unsere Allgemeinen Geschäftsbedingungen."},
    {"ExchangedDocument.IncludedNotes[1].SubjectCode", "AAI"},
    {"ExchangedDocument.IncludedNotes[2].ContentCode", "ST1"},
    {"ExchangedDocument.IncludedNotes[2].Content", "Geschäftsführer: Erika Muster"},
    // Agreement and parties.
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.BuyerReference",
     "04011000-12345-03"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty.ID", "L-100"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty.GlobalID",
     "4000001000005"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty.Name",
     "Muster Beratung GmbH"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "CompanyLegalForm",
     "Gesellschaft mit beschränkter Haftung"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "PostalTradeAddress.PLZ",
     "10115"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "PostalTradeAddress.Zeile1",
     "Musterstraße 1"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "PostalTradeAddress.Zeile2",
     "Hinterhaus"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "PostalTradeAddress.Zeile3",
     "3. Etage"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "PostalTradeAddress.Ort",
     "Berlin"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "PostalTradeAddress.Land",
     "DE"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "PostalTradeAddress.Bundesland",
     "Berlin"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "Info_Adresse.EndpointID",
     "rechnung@muster-beratung.example"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "Kontaktdaten.Ansprechpartner",
     "Max Muster"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "Kontaktdaten.DepartmentName",
     "Buchhaltung"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "Kontaktdaten.TelephoneUniversalCommunication.Telefonnummer",
     "+49 30 123456"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "Kontaktdaten.FaxUniversalCommunication.Faxnummer",
     "+49 30 123457"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "Kontaktdaten.EmailURIUniversalCommunication.Email",
     "buchhaltung@muster-beratung.example"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "Steuernummer_O.Steuernummer",
     "30/123/45678"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "Steuernummer_O.SchemeID",
     "FC"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "UmsatzsteuerID_O.UmsatzsteuerID",
     "DE123456789"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "SpecifiedLegalOrganization.CompanyID",
     "HRB 12345"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerTradeParty."
     "SpecifiedLegalOrganization.RegistrationName",
     "Muster Beratung"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Kaeufer.ID", "K-4711"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Kaeufer.Name",
     "Beispiel Handel AG"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Kaeufer.PostalTradeAddress.Ort",
     "München"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Kaeufer.Kontaktdaten."
     "EmailURIUniversalCommunication.Email",
     "einkauf@beispiel-handel.example"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Kaeufer.UmsatzsteuerID_O."
     "UmsatzsteuerID",
     "DE987654321"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Kaeufer."
     "SpecifiedLegalOrganization.CompanyID",
     "HRB 98765"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.SellerOrderReferencedDocument."
     "Auftragsnummer",
     "AB-2024-77"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument."
     "Bestellnummer",
     "BE-55"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument."
     "Bestelldatum",
     "20.02.2024"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Info_Vertrag.Vertragsnummer",
     "V-2023-9"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Info_Projekt.Projektkennung",
     "P-42"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Info_Projekt.Projektname",
     "Neubau Lager"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.AdditionalReferencedDocuments[1]."
     "Kennung",
     "STD-1"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.AdditionalReferencedDocuments[1]."
     "Beschreibung",
     "Stundenzettel März"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.AdditionalReferencedDocuments[1]."
     "TypeCode",
     "916"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.AdditionalReferencedDocuments[1]."
     "Dateiname",
     "stunden.csv"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.AdditionalReferencedDocuments[1]."
     "AttachmentBinaryObject",
     "RGF0dW07U3R1bmRlbgoyMDI0LTAzLTAxOzgK"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.AdditionalReferencedDocuments[1]."
     "AttachmentBinaryObject_mimeCode",
     "text/csv"},
    // Delivery.
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeDelivery.Deliver.Name",
     "Beispiel Handel AG, Lager Nord"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeDelivery.Deliver.PostalTradeAddress.PLZ",
     "22113"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeDelivery.Info.LieferDatum", "08.03.2024"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeDelivery.Info_Lieferavis.Lieferavisnummer",
     "LA-301"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeDelivery.Info_Wareneingang."
     "Wareneingangsnummer",
     "WE-302"},
    // Settlement.
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.Bankreferenzkennung",
     "DE98ZZZ09999999999"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.Verwendungszweck",
     "RE-2024-0815"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.UstWaehrung", "EUR"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.RechnungsWaehrung", "EUR"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeSettlementPaymentMeanss[1].Bankcode",
     "58"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeSettlementPaymentMeanss[1].CODEERKLAERUNG",
     "SEPA-Überweisung"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeSettlementPaymentMeanss[1].Information",
     "Überweisung"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeSettlementPaymentMeanss[1].Info_IBAN.IBAN",
     "DE02120300000000202051"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeSettlementPaymentMeanss[1].Info_IBAN.Bankname",
     "Muster Beratung GmbH"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeSettlementPaymentMeanss[1].Info_BIC.BIC",
     "BYLADEM1001"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeSettlementPaymentMeanss[2].CODEERKLAERUNG",
     "SEPA-Lastschrift"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeSettlementPaymentMeanss[2].PayerPartyDebtorFinancialAccount.IBANLastschrift",
     "DE75512108001245126199"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.ApplicableTradeTaxs[1].USt_Typ",
     "VAT"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.ApplicableTradeTaxs[1]."
     "USt_Kategorie",
     "S"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.ApplicableTradeTaxs[1]."
     "USt_Prozent",
     "19"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.ApplicableTradeTaxs[1]."
     "USt_Summe",
     "35,00"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.ApplicableTradeTaxs[1]."
     "USt_Betrag",
     "6,65"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.ApplicableTradeTaxs[2]."
     "USt_Prozent",
     "7"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.BillingSpecifiedPeriod.Start",
     "01.03.2024"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.BillingSpecifiedPeriod.Ende",
     "31.03.2024"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeAllowanceCharges[1].ChargeIndicator",
     "false"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeAllowanceCharges[1].Prozentsatz",
     "10"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeAllowanceCharges[1].Grundbetrag",
     "50,00"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeAllowanceCharges[1].Zuschlag",
     "5,00"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeAllowanceCharges[1].GrundCode",
     "95"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeAllowanceCharges[1].Grund",
     "Rabatt"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeAllowanceCharges[1].CategoryTradeTax.USt_Proz",
     "19"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedTradeAllowanceCharges[2].ChargeIndicator",
     "true"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedLogisticsServiceCharge[1].Beschreibung",
     "Versandpauschale"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedLogisticsServiceCharge[1].Zuschlag",
     "4,90"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "SpecifiedLogisticsServiceCharge[1].ApplicableTradeTax.USt_Prozent",
     "19"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.SpecifiedTradePaymentTerms."
     "Zahlungsbedingungen",
     "Zahlbar innerhalb von 14 Tagen ohne Abzug."},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.SpecifiedTradePaymentTerms."
     "Faelligkeitsdatum",
     "29.03.2024"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.SpecifiedTradePaymentTerms."
     "Mandatsreferenznr",
     "MANDAT-0001"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.Rechnungssummen.Netto_Betrag",
     "45,00"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.Rechnungssummen.Zuschlag",
     "10,00"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.Rechnungssummen.Abschlag",
     "5,00"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.Rechnungssummen.Steuer_Betrag",
     "50,00"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.Rechnungssummen.USt_Total",
     "7,70"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.Rechnungssummen."
     "USt_Total_currencyID",
     "EUR"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.Rechnungssummen.Brutto_Betrag",
     "57,70"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.Rechnungssummen."
     "Vorauszahlungsbetrag",
     "7,70"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.Rechnungssummen.Faelligbetrag",
     "50,00"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.InvoiceReferencedDocument."
     "VorgaengerRechnungsnummer",
     "RE-2024-0700"},
    {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
     "ReceivableSpecifiedTradeAccountingAccount.ID",
     "8400"},
    // Lines.
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1]."
     "AssociatedDocumentLineDocument.Ordnungszahl",
     "1"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedTradeProduct."
     "Artikelnummer",
     "BER-100"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedTradeProduct."
     "ArtikelnummerKaeufer",
     "K-4711"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedTradeProduct."
     "StandardItemID",
     "4012345000016"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedTradeProduct."
     "Bezeichnung",
     "Beratung"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedTradeProduct."
     "Beschreibung",
     "Beratung vor Ort, abgerechnet in Stunden"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedTradeProduct."
     "DesignatedProductClassifications[2].ItemClassificationCode",
     "0721-880X"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedTradeProduct."
     "OriginTradeCountry.Land",
     "DE"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeAgreement."
     "BuyerOrderReferencedDocument.Bestellpositionsnummer",
     "7"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeAgreement."
     "GrossPriceProductTradePrice.Listenpreis",
     "15,00"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeAgreement."
     "GrossPriceProductTradePrice.Listenmenge",
     "10"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeAgreement."
     "GrossPriceProductTradePrice.ListenUnitcode",
     "HUR"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeAgreement."
     "GrossPriceProductTradePrice.ListenEinheit",
     "Std."},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeAgreement."
     "GrossPriceProductTradePrice.AppliedTradeAllowanceCharge.Rabatt",
     "2,50"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeAgreement."
     "GrossPriceProductTradePrice.AppliedTradeAllowanceCharge.ChargeIndicator.Indicator",
     "false"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeAgreement."
     "Netto_Preis_O.Netto_Preis",
     "12,50"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeAgreement."
     "Netto_Preis_O.Basismenge",
     "10"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeAgreement."
     "Netto_Preis_O.BasisUnitcode",
     "HUR"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeAgreement."
     "Netto_Preis_O.BasisEinheit",
     "Std."},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeAgreement."
     "Netto_Preis_O.NettopreisProEinheit",
     "1,25"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeDelivery."
     "Info_Menge.Menge",
     "20"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeDelivery."
     "Info_Menge.Unitcode",
     "HUR"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedLineTradeDelivery."
     "Info_Menge.Einheit",
     "Std."},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1]."
     "SpecifiedLineTradeSettlement.ApplicableTradeTax.USt_Kategorie",
     "S"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1]."
     "SpecifiedLineTradeSettlement.ApplicableTradeTax.USt_Prozent",
     "19"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1]."
     "SpecifiedLineTradeSettlement.BillingSpecifiedPeriod.Ende",
     "08.03.2024"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1]."
     "SpecifiedLineTradeSettlement.SpecifiedTradeAllowanceCharges[1].Grund",
     "Treuerabatt"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1]."
     "SpecifiedLineTradeSettlement.SpecifiedTradeSettlementLineMonetarySummation.Gesamtpreis",
     "20,00"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1]."
     "SpecifiedLineTradeSettlement.ReceivableSpecifiedTradeAccountingAccount.ID",
     "4400"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[2]."
     "SpecifiedLineTradeDelivery.Info_Menge.Menge",
     "2,5"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[2]."
     "SpecifiedLineTradeDelivery.Info_Menge.Unitcode",
     "C62"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[2]."
     "SpecifiedLineTradeDelivery.Info_Menge.Einheit",
     "Stk."},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[2]."
     "SpecifiedLineTradeAgreement.Netto_Preis_O.NettopreisProEinheit",
     "4"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[3]."
     "SpecifiedLineTradeAgreement.Netto_Preis_O.NettopreisProEinheit",
     "2,5"},
    {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[3]."
     "SpecifiedLineTradeDelivery.Info_Menge.Einheit",
     "kg"},
};

// EXPECT_EQ keeps going after a mismatch and prints the path, so one run lists every wrong key
// instead of stopping at the first. The line values also agree with each other: list price 15,00
// minus discount 2,50 gives Netto_Preis 12,50, and that price for a base quantity of 10 gives 1,25
// per unit.
TEST_F(CiiFullInvoice, EveryKeyHoldsItsValue) {
  // Compares addresses, not names: the root's class must be the very object
  // T_CrossIndustryInvoice.
  EXPECT_EQ(&root_->Class(), &T_CrossIndustryInvoice);
  // The name passed to LoadXml in SetUp, not the path of the fixture file.
  EXPECT_EQ(root_->FileName(), "voll.xml");
  // The expected totals agree with each other, which matters when editing them: Netto_Betrag 45,00
  // plus Zuschlag 10,00 minus Abschlag 5,00 gives Steuer_Betrag 50,00; adding USt_Total 7,70 gives
  // Brutto_Betrag 57,70; subtracting Vorauszahlungsbetrag 7,70 leaves Faelligbetrag 50,00. The
  // first tax entry's 19 percent of 35,00 is 6,65, and the first header allowance's 10 percent of
  // 50,00 is 5,00.
  for (const KeyCase& c : kKeys) EXPECT_EQ(Text(root_, c.path), c.expected) << c.path;
}

// Counts the entries of each repeated element; ListSize yields 0 when the path is missing or does
// not hold a node list, so a lost list shows up as size 0.
TEST_F(CiiFullInvoice, ListsHoldEveryEntry) {
  // Each path ends at the list key itself, without an index, because ListSize reads the whole
  // list.
  const struct {
    const char* path;
    size_t size;
  } lists[] = {
      {"ExchangedDocument.IncludedNotes", 2},
      {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems", 3},
      // The reference that carries its content and the external document (916 at an address)
      // are attachments; the lot reference is none.
      {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.AdditionalReferencedDocuments",
       2},
      {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
       "SpecifiedTradeSettlementPaymentMeanss",
       2},
      {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.ApplicableTradeTaxs", 2},
      {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
       "SpecifiedTradeAllowanceCharges",
       2},
      {"SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement."
       "SpecifiedLogisticsServiceCharge",
       1},
      {"SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1].SpecifiedTradeProduct."
       "DesignatedProductClassifications",
       2},
  };
  // Each failure prints its path, so several wrong counts can be told apart in one run.
  for (const auto& l : lists) EXPECT_EQ(ListSize(root_, l.path), l.size) << l.path;
}

// kKeys only compares the German display form of dates; this test checks that the stored value is
// a date value and not merely text.
TEST_F(CiiFullInvoice, DatesAreDateValues) {
  // Three date fields from different parts of the tree: the document header, the delivery and the
  // payment terms.
  for (const char* path :
       {"ExchangedDocument.Rechnungsdatum",
        "SupplyChainTradeTransaction.ApplicableHeaderTradeDelivery.Info.LieferDatum",
        "SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement.SpecifiedTradePaymentTerms."
        "Faelligkeitsdatum"})
    EXPECT_TRUE(At(root_, path).IsDateTime()) << path;
  // The extra parentheses around TDateTime{...} keep the commas inside the braces from splitting
  // the macro arguments.
  EXPECT_EQ(*At(root_, "ExchangedDocument.Rechnungsdatum").AsDateTime(), (TDateTime{2024, 3, 15}));
}

// First of several: one node for the first element, the further ones stay in the generic
// values only.
TEST_F(CiiFullInvoice, SingleNodesTakeTheFirstElement) {
  // Path() joins base and rest with a dot; NodeAt turns [1] into index 0 of the node list and
  // yields null for an index of 0 or one beyond the list size.
  EXPECT_EQ(
      Text(root_, Path(kSettlement, "SpecifiedTradeSettlementPaymentMeanss[1].Info_IBAN.IBAN")),
      "DE02120300000000202051");
  // SpecifiedTradePaymentTerms has no index here: it is stored as a single node, taken from the
  // first such element.
  EXPECT_EQ(Text(root_, Path(kSettlement, "SpecifiedTradePaymentTerms.Zahlungsbedingungen")),
            "Zahlbar innerhalb von 14 Tagen ohne Abzug.");
  // The same rule one level lower, inside line item 1's settlement: the first allowance's
  // indicator.
  EXPECT_EQ(Text(root_, Path(kLine1,
                             "SpecifiedLineTradeSettlement.SpecifiedTradeAllowanceCharges[1]."
                             "ChargeIndicator")),
            "false");
}

// Checks the raw storage keys rather than the report's names; Values().Find is used with lowercase
// keys, and a null result means the key is absent.
TEST_F(CiiFullInvoice, OrderReferenceIsStoredUnderItsElementName) {
  const TBase_Object* agreement = NodeAt(root_, kAgreement);
  ASSERT_NE(agreement, nullptr);
  // No entry under the report-style name, so the order reference has not been renamed while
  // reading.
  EXPECT_EQ(agreement->Values().Find("info_bestellung"), nullptr);
  // The ASSERT comes first so that the IsNode check below never dereferences a null result.
  ASSERT_NE(agreement->Values().Find("buyerorderreferenceddocument"), nullptr);
  // Stored as a child node, which lets NodeAt walk into BuyerOrderReferencedDocument.Bestellnummer
  // in kKeys.
  EXPECT_TRUE(agreement->Values().Find("buyerorderreferenceddocument")->IsNode());
}

// The report asks the start nodes by field name; the search reaches the child nodes.
TEST_F(CiiFullInvoice, ReportLookupsFindTheValues) {
  // NodeAt gives null on any missing step, so both start nodes are asserted before GetValues is
  // called on them.
  const TBase_Object* seller = NodeAt(root_, Path(kAgreement, "SellerTradeParty"));
  const TBase_Object* settlement = NodeAt(root_, kSettlement);
  ASSERT_NE(seller, nullptr);
  ASSERT_NE(settlement, nullptr);
  // Keys are asked in upper case while the tree's paths use mixed case, so these lookups only pass
  // when GetValues matches names regardless of case. None of these fields sit directly on the
  // seller node: ORT lies in PostalTradeAddress, and TELEFONNUMMER lies two levels down, in
  // Kontaktdaten.TelephoneUniversalCommunication.
  EXPECT_EQ(seller->GetValues("NAME").Text(), "Muster Beratung GmbH");
  EXPECT_EQ(seller->GetValues("ORT").Text(), "Berlin");
  EXPECT_EQ(seller->GetValues("STEUERNUMMER").Text(), "30/123/45678");
  EXPECT_EQ(seller->GetValues("UMSATZSTEUERID").Text(), "DE123456789");
  EXPECT_EQ(seller->GetValues("TELEFONNUMMER").Text(), "+49 30 123456");
  // From the settlement node the search reaches into Rechnungssummen, SpecifiedTradePaymentTerms
  // and BillingSpecifiedPeriod below it.
  EXPECT_EQ(settlement->GetValues("FAELLIGBETRAG").Text(), "50,00");
  EXPECT_EQ(settlement->GetValues("FAELLIGKEITSDATUM").Text(), "29.03.2024");
  // START is the start of the billing period, one level down in BillingSpecifiedPeriod.
  EXPECT_EQ(settlement->GetValues("START").Text(), "01.03.2024");
}

// Pins the Id() each node reports at several depths, from the root down to a quantity node inside
// line item 1; the expected values are fixed numbers, so any change to these ids must be made here
// as well.
TEST_F(CiiFullInvoice, NodesCarryTheirClassNumbers) {
  EXPECT_EQ(root_->Id(), 48);
  EXPECT_EQ(NodeAt(root_, "ExchangedDocument")->Id(), -99);
  EXPECT_EQ(NodeAt(root_, Path(kAgreement, "Kaeufer"))->Id(), 2);
  EXPECT_EQ(NodeAt(root_, Path(kAgreement, "SellerTradeParty.Steuernummer_O"))->Id(), 3);
  EXPECT_EQ(NodeAt(root_, Path(kLine1, "SpecifiedLineTradeDelivery.Info_Menge"))->Id(), 24);
}

// Scans every line AppLogging() holds after SetUp's load; a line that contains Nettopreis fails
// the test and is printed. Other messages are allowed.
TEST_F(CiiFullInvoice, ReadsWithoutLogging) {
  for (const std::string& line : AppLogging().List())
    EXPECT_EQ(line.find("Nettopreis"), std::string::npos) << line;
}

// Runs the command-line tool as a separate process on the same fixture file; its exit code must be
// 0 before the output is searched.
TEST_F(CiiFullInvoice, CliListsTheWholeTree) {
  std::string out;
  // The output is collected into out only if RunCommand succeeds, and the ASSERT ends the test
  // before an empty or partial output could be searched.
  ASSERT_EQ(RunCommand(CliPath() + " fields " + Fixture("cii/rechnung_vollstaendig.xml"), &out), 0);
  // The output uses lowercase keys below an Invoice prefix, with dots between steps and [n] for
  // list entries, one key=value per line. Each expected row includes its trailing newline, so
  // einheit=kg cannot match a longer value that only starts with kg.
  for (const char* row :
       {"Invoice.exchangeddocument.rechnungsnummer=RE-2024-0815\n",
        "Invoice.supplychaintradetransaction.applicableheadertradesettlement.rechnungssummen."
        "faelligbetrag=50,00\n",
        "Invoice.supplychaintradetransaction.includedsupplychaintradelineitems[3]."
        "specifiedlinetradedelivery.info_menge.einheit=kg\n",
        "Invoice.supplychaintradetransaction.applicableheadertradeagreement.sellertradeparty."
        "steuernummer_o.steuernummer=30/123/45678\n"})
    EXPECT_NE(out.find(row), std::string::npos) << row;
}

}  // namespace
}  // namespace kolibra::test::cii
