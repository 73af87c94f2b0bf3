// The fifteen invoice datasets over a CII and a UBL invoice: rows, end tests, special names,
// start nodes and fall-backs, the derived lists and the attachment lookup.
#include "invoice_datasets.h"

#include <gtest/gtest.h>

#include "invoice_test_util.h"
#include "logging/logging.h"
#include "model/base_object.h"
#include "model/text.h"

namespace kolibra {
namespace {

using DS = TInvoiceDataset;
using test::Table;
using test::Walk;

class CiiDatasets : public ::testing::Test {
 protected:
  // Each test gets a fresh fixture, so no cursor position carries over from one test to the next.
  // loaded_ is a member as well, so the tree whose root is passed here lives for the whole test.
  void SetUp() override { data_.SetInvoice(loaded_.root); }
  // Member initializers run before SetUp, so the CII fixture is already parsed when SetUp hands
  // its root to data_.
  test::Loaded loaded_ = test::LoadReportFixture("cii_report.xml");
  TInvoiceDatasets data_;
};

// Same as the CII fixture, but over the UBL invoice. The expected tables differ where UBL holds no
// value, or holds it elsewhere.
class UblDatasets : public ::testing::Test {
 protected:
  void SetUp() override { data_.SetInvoice(loaded_.root); }
  // Parsed at construction, before SetUp reads loaded_.root.
  test::Loaded loaded_ = test::LoadReportFixture("ubl_report.xml");
  TInvoiceDatasets data_;
};

// The columns asked of both Seller and Buyer. Walk gives one cell per name in this order, so every
// expected row below lists its values in exactly this order.
const std::vector<std::string> kParty = {
    "NAME",  "ZEILE1",         "ZEILE2",           "ZEILE3",        "PLZ",
    "ORT",   "LAND",           "ANSPRECHPARTNER",  "TELEFONNUMMER", "FAXNUMMER",
    "EMAIL", "UMSATZSTEUERID", "REGISTRATIONNAME", "COMPANYID"};
// These columns are asked of the Seller only. ZAEHLER is expected empty on a one-row dataset.
const std::vector<std::string> kSellerOnly = {"STEUERNUMMER", "COMPANYLEGALFORM",
                                              "BANKREFERENZKENNUNG", "ZAEHLER"};
// BuyerReference is written in mixed case while the rest are upper case. Lookups accept either, as
// the lower-case "buyerreference" read in the TradeAgreement test shows.
const std::vector<std::string> kHeader = {"RECHNUNGSNUMMER",      "RECHNUNGSDATUM", "RECHNUNGSTYP",
                                          "RECHNUNGSBEZEICHNUNG", "CONTENTCODE",    "CONTENT",
                                          "SUBJECTCODE",          "BEMERKUNG",      "BESTELLNUMMER",
                                          "AUFTRAGSNUMMER",       "BuyerReference"};
const std::vector<std::string> kAgreement = {"BuyerReference", "BESTELLNUMMER", "AUFTRAGSNUMMER",
                                             "BESTELLPOSITIONSNUMMER"};
const std::vector<std::string> kSettlement = {"NETTO_BETRAG",
                                              "STEUER_BETRAG",
                                              "BRUTTO_BETRAG",
                                              "FAELLIGBETRAG",
                                              "ZUSCHLAG",
                                              "ABSCHLAG",
                                              "UST_TOTAL",
                                              "VORAUSZAHLUNGSBETRAG",
                                              "RUNDUNGSBETRAG",
                                              "RECHNUNGSWAEHRUNG",
                                              "START",
                                              "ENDE",
                                              "FAELLIGKEITSDATUM",
                                              "ZAHLUNGSBEDINGUNGEN",
                                              "VERWENDUNGSZWECK",
                                              "KONTONR"};
const std::vector<std::string> kDelivery = {"NAME", "ZEILE1",         "PLZ",    "ORT",
                                            "LAND", "UMSATZSTEUERID", "ZAEHLER"};
// One row per tax breakdown entry. ZAEHLER stays empty for this dataset, as both fixtures show.
const std::vector<std::string> kTax = {"ZAEHLER",   "UST_TYP",     "UST_KATEGORIE",
                                       "UST_SUMME", "UST_PROZENT", "UST_BETRAG",
                                       "UST_GRUND", "UST_GRUND_KE"};
// NICHTS answers with its own name on every row. ZAEHLER gives "Anhang" plus the zero-based row
// index.
const std::vector<std::string> kAttachment = {"NICHTS",  "ZAEHLER",      "DATEINAME",
                                              "KENNUNG", "BESCHREIBUNG", "TYPECODE"};
// One row per payment means. Bank rows carry no ZAEHLER value.
const std::vector<std::string> kBank = {
    "NICHTS",       "ZAEHLER",      "BANKCODE",         "CODEERKLAERUNG",  "IBAN",
    "BIC",          "BANKNAME",     "VERWENDUNGSZWECK", "IBANLASTSCHRIFT", "MANDATSREFERENZNR",
    "KARTENNUMMER", "KARTENINHABER"};
// Zuschlag and Aufschlag are read with the same columns. ZAEHLER gives "Aufschlag" plus the
// zero-based row index for both.
const std::vector<std::string> kCharge = {
    "NICHTS", "ZAEHLER",   "CHARGEINDICATOR", "GRUNDBETRAG",   "ZUSCHLAG", "PROZENTSATZ",
    "GRUND",  "GRUNDCODE", "UST_TYP",         "UST_KATEGORIE", "UST_PROZ"};
// ZAEHLER gives "POSITION" plus the zero-based row index. ORDNUNGSZAHL is the line's own number
// from the invoice.
const std::vector<std::string> kLine = {"NICHTS",        "ZAEHLER",       "ORDNUNGSZAHL",
                                        "BEZEICHNUNG",   "BESCHREIBUNG",  "MENGE",
                                        "EINHEIT",       "UNITCODE",      "NETTO_PREIS",
                                        "BASISMENGE",    "BASISEINHEIT",  "NETTOPREISPROEINHEIT",
                                        "GESAMTPREIS",   "ARTIKELNUMMER", "UST_PROZENT",
                                        "UST_KATEGORIE", "START",         "ENDE",
                                        "LISTENMENGE",   "LISTENPREIS",   "RABATT"};

// Each one-row dataset must yield exactly one row. A value that the start node lacks is read from
// that dataset's fall-back node, where it has one.
TEST_F(CiiDatasets, OneRowDatasetsReadFromTheirStartNodesAndFallBacks) {
  EXPECT_EQ(
      Walk(data_, DS::Seller, kParty),
      (Table{{"Muster Beratung GmbH", "Musterstraße 1", "Hinterhaus", "3. Etage", "10115", "Berlin",
              "DE", "Max Muster", "+49 30 123456", "+49 30 123457", "buchhaltung@muster.example",
              "DE123456789", "Muster Beratung GmbH", "HRB 12345"}}));
  // The name is the legal name; the trading name stands beside it.
  EXPECT_EQ(Walk(data_, DS::Seller, {"HANDELSNAME"}), (Table{{"Muster Beratung"}}));
  // The creditor reference stands in the settlement, the seller's fall-back.
  EXPECT_EQ(Walk(data_, DS::Seller, kSellerOnly),
            (Table{{"30/123/45678", "Amtsgericht Berlin HRB 12345", "DE98ZZZ09999999999", ""}}));
  // The buyer's missing lines, contact data and company id come back empty rather than being taken
  // from another node.
  EXPECT_EQ(Walk(data_, DS::Buyer, kParty),
            (Table{{"Beispiel Handel AG", "Beispielweg 5", "", "", "80331", "München", "DE", "", "",
                    "", "", "DE987654321", "Beispiel Handel AG", ""}}));
  EXPECT_EQ(Walk(data_, DS::Buyer, {"HANDELSNAME"}), (Table{{""}}));
  // The buyer has no fall-back: the seller's creditor reference is not his.
  EXPECT_EQ(Walk(data_, DS::Buyer, {"BANKREFERENZKENNUNG", "STRASSE"}), (Table{{"", ""}}));
  // Order references come from the agreement, the header's fall-back; the notes are joined.
  EXPECT_EQ(Walk(data_, DS::Header, kHeader),
            (Table{{"CII-2024-08", "15.03.2024", "380", "Rechnung", "ST1", "Erste Bemerkung", "REG",
                    "Erste Bemerkung\r\nZweite Bemerkung\r\n", "BE-55", "AB-2024-77",
                    "04011000-12345-03"}}));
  // The expected amounts hang together. Gross 45,80 is net 40,00 plus UST_TOTAL 5,80. Due 36,00 is
  // 45,80 less the prepayment 10,00 plus the rounding 0,20.
  EXPECT_EQ(Walk(data_, DS::TradeSettlement, kSettlement),
            (Table{{"40,00", "40,00", "45,80", "36,00", "4,00", "4,00", "5,80", "10,00", "0,20",
                    "EUR", "01.03.2024", "31.03.2024", "29.03.2024",
                    "Zahlbar innerhalb von 14 Tagen ohne Abzug.", "CII-2024-08", ""}}));
  // The delivery party has no VAT id and no counter. Both come back empty rather than from the
  // seller or buyer.
  EXPECT_EQ(Walk(data_, DS::TradeDelivery, kDelivery),
            (Table{{"Beispiel Handel AG, Lager Nord", "Hafenstraße 9", "22113", "Hamburg", "DE", "",
                    ""}}));
}

// TradeAgreement is read without First(). Values the agreement lacks, such as the invoice number,
// are still found because the root is its fall-back.
TEST_F(CiiDatasets, TradeAgreementHasNoRowsOfItsOwnAndFallsBackToTheRoot) {
  EXPECT_EQ(data_.GetValue(DS::TradeAgreement, "BESTELLNUMMER").Text(), "BE-55");
  // The lower-case name must find the same value as BuyerReference.
  EXPECT_EQ(data_.GetValue(DS::TradeAgreement, "buyerreference").Text(), "04011000-12345-03");
  EXPECT_EQ(data_.GetValue(DS::TradeAgreement, "RECHNUNGSNUMMER").Text(), "CII-2024-08");
  // Its end test leaves the engine's flag as it is.
  bool eof = false;
  data_.CheckEOF(DS::TradeAgreement, eof);
  EXPECT_FALSE(eof);
  eof = true;
  data_.CheckEOF(DS::TradeAgreement, eof);
  EXPECT_TRUE(eof);
}

TEST_F(CiiDatasets, ListDatasetsGiveOneRowPerEntry) {
  // Three tax entries, all with an empty ZAEHLER: the heading prints once.
  EXPECT_EQ(Walk(data_, DS::Umsatzsteuer, kTax),
            (Table{{"", "VAT", "S", "25,00", "19", "4,75", "", ""},
                   {"", "VAT", "S", "15,00", "7", "1,05", "", ""},
                   {"", "VAT", "K", "0,00", "0", "0,00",
                    "Steuerfreie innergemeinschaftliche Lieferung", "VATEX-EU-IC"}}));
  // An external document is an entry too, with its address and without a file.
  EXPECT_EQ(Walk(data_, DS::Anhaenge, kAttachment),
            (Table{{"NICHTS", "Anhang0", "stunden.csv", "STD-1", "Stundenzettel März", "916"},
                   {"NICHTS", "Anhang1", "", "LINK-1", "", "916"},
                   {"NICHTS", "Anhang2", "stunden.csv", "STD-2", "", "916"}}));
  // MIMETYP and ADRESSE are not in kAttachment and are asked separately. A file entry carries a
  // MIME type and no address; the link entry carries the reverse.
  EXPECT_EQ(Walk(data_, DS::Anhaenge, {"MIMETYP", "ADRESSE"}),
            (Table{{"text/csv", ""}, {"", "https://muster.example/nachweis"}, {"text/csv", ""}}));
  // The mandate reference of the direct debit stands in the payment terms, the fall-back of
  // every row.
  EXPECT_EQ(Walk(data_, DS::Bank, kBank),
            (Table{{"NICHTS", "", "58", "SEPA-Überweisung", "DE02120300000000202051", "BYLADEM1001",
                    "Muster Beratung GmbH", "", "", "MANDAT-0001", "", ""},
                   {"NICHTS", "", "59", "SEPA-Lastschrift", "", "", "", "",
                    "DE75512108001245126199", "MANDAT-0001", "", ""},
                   {"NICHTS", "", "48", "Bankkarte", "", "", "", "", "", "MANDAT-0001", "5678",
                    "Petra Beispiel"}}));
  // The first row is an allowance (CHARGEINDICATOR false): base 40,00 at 10 percent gives the
  // amount 4,00. The second is a charge given only by its amount, so base and percentage are
  // empty.
  EXPECT_EQ(
      Walk(data_, DS::Zuschlag, kCharge),
      (Table{{"NICHTS", "Aufschlag0", "false", "40,00", "4,00", "10", "Rabatt", "95", "VAT", "S",
              "19"},
             {"NICHTS", "Aufschlag1", "true", "", "4,00", "", "Fracht", "FC", "VAT", "S", "19"}}));
  // Both names must walk the same list and give identical tables.
  EXPECT_EQ(Walk(data_, DS::Aufschlag, kCharge), Walk(data_, DS::Zuschlag, kCharge));
  // Row 0: NETTO_PREIS 12,50 per BASISMENGE 10 gives 1,25 per unit, and 20 × 1,25 = 25,00 total.
  // LISTENPREIS 15,00 less RABATT 2,50 gives that 12,50. Row 1 has no base quantity, so the unit
  // price is the net price, printed as "7,5" without fixed decimals; 2 × 7,5 = 15,00.
  EXPECT_EQ(Walk(data_, DS::Position, kLine),
            (Table{{"NICHTS", "POSITION0",  "1",          "Beratung", "Beratung vor Ort",
                    "20",     "Std.",       "HUR",        "12,50",    "10",
                    "Std.",   "1,25",       "25,00",      "BER-100",  "19",
                    "S",      "01.03.2024", "08.03.2024", "10",       "15,00",
                    "2,50"},
                   {"NICHTS", "POSITION1", "2",   "Kaffeebohnen", "", "2", "kg", "KGM", "7,50",
                    "",       "",          "7,5", "15,00",        "", "7", "S",  "",    "",
                    "",       "",          ""}}));
}

// The same one-row datasets over the UBL invoice. Here names, ids and references sit in other
// nodes than in CII.
TEST_F(UblDatasets, OneRowDatasetsReadFromTheirStartNodes) {
  EXPECT_EQ(Walk(data_, DS::Seller, kParty),
            (Table{{"Lieferant UBL Gesellschaft mit beschränkter Haftung", "Hauptstraße 1", "Hof 2",
                    "Aufgang C", "10115", "Berlin", "DE", "Frau Lieferant", "+49 30 111", "",
                    "lieferant@ubl.example", "DE123456789",
                    "Lieferant UBL Gesellschaft mit beschränkter Haftung", "HRB 4711"}}));
  // The name is the legal name; the party name is its trading name.
  EXPECT_EQ(Walk(data_, DS::Seller, {"HANDELSNAME"}), (Table{{"Lieferant UBL GmbH"}}));
  // The tax number is the scheme that is not VAT.
  EXPECT_EQ(Walk(data_, DS::Seller, kSellerOnly),
            (Table{{"30/123/45678", "Sitz Berlin, Amtsgericht Charlottenburg", "DE98ZZZ09999999999",
                    ""}}));
  // Lookups search the child nodes: without a legal entity the CompanyID of the tax scheme
  // answers. Without a legal name the party name is the name.
  EXPECT_EQ(Walk(data_, DS::Buyer, kParty),
            (Table{{"Kunde UBL AG", "Amtsweg 5", "", "", "14467", "Potsdam", "DE", "Herr Kunde", "",
                    "", "", "DE987654321", "", "DE987654321"}}));
  // The UBL header yields no CONTENTCODE, CONTENT or SUBJECTCODE, so those three cells are empty.
  // The notes are still joined with CR LF after each one.
  EXPECT_EQ(
      Walk(data_, DS::Header, kHeader),
      (Table{{"UBL-2024-17", "02.05.2024", "380", "Rechnung", "", "", "",
              "Erste Bemerkung\r\nZweite Bemerkung\r\n", "BEST-9", "AUF-3", "991-12345-67"}}));
  // There is no prepayment and no rounding, so the due amount equals the gross amount: 140,00 net
  // plus 21,80 VAT gives 161,80.
  EXPECT_EQ(Walk(data_, DS::TradeSettlement, kSettlement),
            (Table{{"140,00", "140,00", "161,80", "161,80", "10,00", "10,00", "21,80", "", "",
                    "EUR", "01.04.2024", "30.04.2024", "01.06.2024",
                    "Zahlbar innerhalb von 30 Tagen.", "Verwendung UBL-2024-17", ""}}));
  EXPECT_EQ(Walk(data_, DS::TradeDelivery, kDelivery),
            (Table{{"Kunde UBL AG, Lager", "Lagerweg 7", "20095", "Hamburg", "DE", "", ""}}));
  // An order line reference belongs to a line (here the first): the document has none.
  EXPECT_EQ(data_.GetValue(DS::TradeAgreement, "BESTELLPOSITIONSNUMMER").Text(), "");
  // BuyerReference is read through TradeAgreement without First(), as in the CII test.
  EXPECT_EQ(data_.GetValue(DS::TradeAgreement, "BuyerReference").Text(), "991-12345-67");
}

TEST_F(UblDatasets, ListDatasetsGiveOneRowPerEntry) {
  // Neither row carries a tax type. 100,00 at 19 percent gives 19,00 and 40,00 at 7 percent gives
  // 2,80.
  EXPECT_EQ(Walk(data_, DS::Umsatzsteuer, kTax),
            (Table{{"", "", "S", "100,00", "19", "19,00", "", ""},
                   {"", "", "S", "40,00", "7", "2,80", "", ""}}));
  // The second attachment has no description and no type code, so both cells are empty.
  EXPECT_EQ(Walk(data_, DS::Anhaenge, kAttachment),
            (Table{{"NICHTS", "Anhang0", "liste.txt", "A-1", "Stundenliste", "916"},
                   {"NICHTS", "Anhang1", "liste.txt", "A-2", "", ""}}));
  // In UBL the mandate reference appears only on the direct-debit row, and the payment reference
  // fills VERWENDUNGSZWECK of the transfer row. In the CII table the mandate reference appeared on
  // every row.
  EXPECT_EQ(
      Walk(data_, DS::Bank, kBank),
      (Table{{"NICHTS", "", "58", "SEPA-Überweisung", "DE02120300000000202051", "BYLADEM1001",
              "Lieferant UBL GmbH", "Verwendung UBL-2024-17", "", "", "", ""},
             {"NICHTS", "", "59", "SEPA-Lastschrift", "", "", "", "", "DE75512108001245126199",
              "MANDAT-77", "", ""},
             {"NICHTS", "", "48", "Bankkarte", "", "", "", "", "", "", "1234", "Herr Kunde"}}));
  // UBL has no tax type and no rate on an allowance, only its category.
  EXPECT_EQ(Walk(data_, DS::Zuschlag, kCharge),
            (Table{{"NICHTS", "Aufschlag0", "false", "100,00", "10,00", "10", "Rabatt", "95", "",
                    "S", ""},
                   {"NICHTS", "Aufschlag1", "true", "", "10,00", "", "Fracht", "", "", "S", ""}}));
  // Row 0: 2 × 50,00 = 100,00, and LISTENPREIS 55,00 less RABATT 5,00 gives the net price 50,00.
  // Row 1: 20,00 per BASISMENGE 2 gives 10 per kg, and 4 × 10 = 40,00.
  EXPECT_EQ(Walk(data_, DS::Position, kLine),
            (Table{{"NICHTS", "POSITION0",  "10",         "Beratung", "Beratung vor Ort",
                    "2",      "Std.",       "HUR",        "50,00",    "",
                    "",       "50",         "100,00",     "BER-1",    "19",
                    "S",      "02.04.2024", "03.04.2024", "",         "55,00",
                    "5,00"},
                   {"NICHTS", "POSITION1", "20", "Tee", "",  "4", "kg", "KGM", "20,00", "2", "kg",
                    "10",     "40,00",     "",   "7",   "S", "",  "",   "",    "",      ""}}));
}

// A separate TInvoiceDatasets over a corpus invoice without allowances or attachments is used. The
// fixture's own data_ is not touched.
TEST_F(UblDatasets, AMissingListEndsItsDatasetAtOnce) {
  auto plain = test::LoadXml(test::ReadFile(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml")));
  TInvoiceDatasets data;
  data.SetInvoice(plain.root);
  // First() on an empty list must set Eof at once. A report section over it then prints no row.
  for (DS ds : {DS::Zuschlag, DS::Aufschlag, DS::Anhaenge}) {
    data.First(ds);
    EXPECT_TRUE(data.Eof(ds));
  }
  // NICHTS still answers with its name when the list has no row. Any other field gives empty text.
  EXPECT_EQ(data.GetValue(DS::Aufschlag, "NICHTS").Text(), "NICHTS");
  EXPECT_EQ(data.GetValue(DS::Aufschlag, "GRUND").Text(), "");
}

TEST_F(CiiDatasets, EndTestsFollowEachDatasetsRule) {
  struct Case {
    DS ds;
    int rows;
  };
  // The expected row counts of AllFields and Validierung are read from the lists themselves, so
  // the test follows whatever the fixture yields.
  const int findings = static_cast<int>(data_.Validierung().size());
  const int fields = static_cast<int>(data_.AllFields().size());
  // Each Case gives how many rows its dataset must have. Eof must be false on each of those rows
  // and true right after the last one.
  for (const Case& c :
       {Case{DS::Seller, 1}, Case{DS::Header, 1}, Case{DS::TradeSettlement, 1},
        Case{DS::Umsatzsteuer, 3}, Case{DS::Bank, 3}, Case{DS::Zuschlag, 2}, Case{DS::Position, 2},
        Case{DS::AllFields, fields}, Case{DS::Validierung, findings}}) {
    // The dataset's number labels any failure, since one loop covers nine datasets.
    SCOPED_TRACE(static_cast<int>(c.ds));
    data_.First(c.ds);
    // Next() runs in the increment, after the check. After c.rows passes the cursor stands one
    // past the last row, where Eof is then expected.
    for (int i = 0; i < c.rows; ++i, data_.Next(c.ds)) EXPECT_FALSE(data_.Eof(c.ds)) << i;
    EXPECT_TRUE(data_.Eof(c.ds));
  }
  // One-row datasets leave the engine's flag alone before the end.
  data_.First(DS::Buyer);
  // On the first row a flag set to true stays true: the one-row dataset does not reset it to
  // false.
  bool eof = true;
  data_.CheckEOF(DS::Buyer, eof);
  EXPECT_TRUE(eof);
  // Next() moves the Buyer past its only row. From there CheckEOF must turn a false flag into
  // true.
  data_.Next(DS::Buyer);
  eof = false;
  data_.CheckEOF(DS::Buyer, eof);
  EXPECT_TRUE(eof);
  // Both lists must be non-empty, or the loop above would test nothing for them.
  EXPECT_GT(findings, 0);
  EXPECT_GT(fields, 100);
}

// Skipping to the end leaves a dataset where walking it with Next() does: at its end, with the
// same row before it. From the first row and from the second, of every dataset with an end.
TEST(Datasets, SkippingToTheEndStopsWhereTheWalkStops) {
  // The log is cleared and given two lines, so the Logging dataset has rows to walk and to skip
  // like the others.
  AppLogging().ClearList();
  AppLogging().Info("erste Zeile");
  AppLogging().Info("zweite Zeile");
  for (const char* fixture : {"cii_report.xml", "ubl_report.xml"}) {
    test::Loaded loaded = test::LoadReportFixture(fixture);
    // Two instances over one tree: one walks with Next(), the other jumps with SkipToEnd(). Their
    // cursors can then be compared dataset by dataset.
    TInvoiceDatasets walked, skipped;
    walked.SetInvoice(loaded.root);
    skipped.SetInvoice(loaded.root);
    for (const TInvoiceDatasetInfo& info : TInvoiceDatasets::Datasets()) {
      // Without an end, walking until Eof would only stop at the step limit.
      if (info.id == DS::TradeAgreement) continue;  // has no end
      for (int from : {0, 1}) {
        SCOPED_TRACE(std::string(fixture) + " " + info.name + " ab Zeile " + std::to_string(from));
        walked.First(info.id);
        skipped.First(info.id);
        // Both instances first move to the same starting row, 0 or 1.
        for (int i = 0; i < from; ++i) {
          walked.Next(info.id);
          skipped.Next(info.id);
        }
        int steps = 0;
        // The bound of 100000 steps stops the walk if Eof never becomes true.
        for (; !walked.Eof(info.id) && steps < 100000; ++steps) walked.Next(info.id);
        skipped.SkipToEnd(info.id);
        EXPECT_TRUE(skipped.Eof(info.id));
        // One Prior() from the end must bring both to the same last row. Eof and every listed
        // field must then agree.
        walked.Prior(info.id);
        skipped.Prior(info.id);
        EXPECT_EQ(skipped.Eof(info.id), walked.Eof(info.id));
        for (const std::string& field : info.fields)
          EXPECT_EQ(skipped.GetValue(info.id, field).Text(), walked.GetValue(info.id, field).Text())
              << field;
      }
    }
  }
  // The log is cleared again, so tests that read it later do not see these lines.
  AppLogging().ClearList();
}

// First() on Zuschlag followed by Next() on Aufschlag must land on row 1 (Fracht) for both names.
// Prior() on Zuschlag then brings Aufschlag back to row 0 (Rabatt).
TEST_F(CiiDatasets, ZuschlagAndAufschlagShareOneCounter) {
  data_.First(DS::Zuschlag);
  data_.Next(DS::Aufschlag);
  EXPECT_EQ(data_.GetValue(DS::Zuschlag, "GRUND").Text(), "Fracht");
  EXPECT_EQ(data_.GetValue(DS::Aufschlag, "ZAEHLER").Text(), "Aufschlag1");
  data_.Prior(DS::Zuschlag);
  EXPECT_EQ(data_.GetValue(DS::Aufschlag, "GRUND").Text(), "Rabatt");
}

TEST_F(CiiDatasets, SpecialNamesAreAnsweredBeforeAnyLookup) {
  struct Case {
    DS ds;
    const char* nichts;
    const char* zaehlerAtRow1;
  };
  // The list datasets answer NICHTS with "NICHTS"; AllFields and Validierung answer it with empty
  // text. ZAEHLER on row 1 is the list prefix plus 1 for lists, and "2" (one-based) for AllFields
  // and Validierung. One-row datasets and Umsatzsteuer give empty text for both names.
  const Case cases[] = {
      {DS::Anhaenge, "NICHTS", "Anhang1"},
      {DS::Zuschlag, "NICHTS", "Aufschlag1"},
      {DS::Aufschlag, "NICHTS", "Aufschlag1"},
      {DS::Position, "NICHTS", "POSITION1"},
      {DS::Bank, "NICHTS", ""},
      {DS::AllFields, "", "2"},
      {DS::Validierung, "", "2"},
      {DS::Seller, "", ""},
      {DS::Buyer, "", ""},
      {DS::Header, "", ""},
      {DS::TradeSettlement, "", ""},
      {DS::TradeDelivery, "", ""},
      {DS::Umsatzsteuer, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ds));
    // First() then Next() puts every dataset on its second row. One-row datasets stand past their
    // end there.
    data_.First(c.ds);
    data_.Next(c.ds);
    EXPECT_EQ(data_.GetValue(c.ds, "NICHTS").Text(), c.nichts);
    EXPECT_EQ(data_.GetValue(c.ds, "zaehler").Text(), c.zaehlerAtRow1);
    // Only the fixed answer is declared constant: the report reads it once per walk.
    EXPECT_EQ(TInvoiceDatasets::IsConstant(c.ds, "nichts"), *c.nichts != '\0');
    // ZAEHLER changes from row to row, so no dataset may declare it constant.
    EXPECT_FALSE(TInvoiceDatasets::IsConstant(c.ds, "ZAEHLER"));
  }
  // Logging is not in the table above, so its constant NICHTS is checked on its own.
  EXPECT_TRUE(TInvoiceDatasets::IsConstant(DS::Logging, "NICHTS"));
}

// "Alle Felder" is counted before it is listed (a closed section needs only its end); the count
// is the length of the list, for both fixtures, and for a new invoice after another.
TEST(Datasets, AllFieldsAreCountedAsTheyAreListed) {
  test::Loaded cii = test::LoadReportFixture("cii_report.xml");
  test::Loaded ubl = test::LoadReportFixture("ubl_report.xml");
  TInvoiceDatasets data;
  // The order CII, UBL, CII checks that a new SetInvoice on the same instance replaces the count
  // and the list of the previous invoice.
  for (const TBase_Object* root : {cii.root, ubl.root, cii.root}) {
    data.SetInvoice(root);
    // The count must equal the list's length, and a second call must give the same number.
    const int counted = data.AllFieldsCount();
    EXPECT_EQ(static_cast<size_t>(counted), data.AllFields().size());
    EXPECT_EQ(data.AllFieldsCount(), counted);
    // From the last row, ZAEHLER is the one-based count. PFAD and WERT joined with '=' must
    // rebuild the list's last entry.
    data.First(DS::AllFields);
    data.SkipToEnd(DS::AllFields);
    data.Prior(DS::AllFields);
    EXPECT_EQ(data.GetValue(DS::AllFields, "ZAEHLER").Text(), std::to_string(counted));
    EXPECT_EQ(data.GetValue(DS::AllFields, "PFAD").Text() + "=" +
                  data.GetValue(DS::AllFields, "WERT").Text(),
              data.AllFields().back());
  }
  EXPECT_GT(data.AllFieldsCount(), 100);
}

// A tree that changes between counting and listing: the list decides, and a row counted
// before is empty rather than read past the list's end.
TEST(Datasets, AllFieldsFollowATreeChangedAfterTheyWereCounted) {
  // A tree with two top-level values. Both are non-empty, so both are counted.
  auto root = TBase_Object::Create();
  root->Set_Value("a", TValue("1"));
  root->Set_Value("b", TValue("2"));
  TInvoiceDatasets data;
  data.SetInvoice(root.get());
  ASSERT_EQ(data.AllFieldsCount(), 2);
  // After counting, b's value is emptied. An empty value makes no entry, so the list shrinks to
  // one.
  root->Set_Value("b", TValue(std::string()));  // an empty value makes no row
  // Row 1 was counted but now lies past the one-entry list. WERT must then be empty rather than
  // read beyond the list.
  data.First(DS::AllFields);
  data.Next(DS::AllFields);
  EXPECT_EQ(data.GetValue(DS::AllFields, "WERT").Text(), "");
  EXPECT_EQ(data.AllFields(), std::vector<std::string>{"Invoice.a=1"});
  // The count is derived again from the changed tree and drops to 1.
  EXPECT_EQ(data.AllFieldsCount(), 1);
}

TEST(Datasets, AllFieldsRowsSplitAtTheFirstEqualsSign) {
  auto root = TBase_Object::Create();
  auto a = TBase_Object::Create();
  // The value itself holds an '=', so the split must use the first '=' only.
  a->Set_Value("b", TValue("x=y"));
  root->Set_Value("a", TValue(std::move(a)));
  TInvoiceDatasets data;
  data.SetInvoice(root.get());
  ASSERT_EQ(data.AllFields().size(), 1u);
  // The entry is the path, "Invoice" followed by the dotted keys, then '=' and the value.
  EXPECT_EQ(data.AllFields()[0], "Invoice.a.b=x=y");
  // PFAD is the text before the first '=', FELD the path's last key, and WERT everything after,
  // e.g. "x=y". "B" and "invoice.a.b" are expected to give the value, in a case other than the
  // path's. "a", which names only an inner key, gives empty text.
  EXPECT_EQ(Walk(data, DS::AllFields, {"ZAEHLER", "PFAD", "FELD", "WERT", "B", "invoice.a.b", "a"}),
            (Table{{"1", "Invoice.a.b", "b", "x=y", "x=y", "x=y", ""}}));
  // Outside the list every field is empty.
  data.First(DS::AllFields);
  // Next() moves past the only row, where ZAEHLER too must be empty.
  data.Next(DS::AllFields);
  EXPECT_EQ(data.GetValue(DS::AllFields, "ZAEHLER").Text(), "");
  EXPECT_EQ(data.GetValue(DS::AllFields, "WERT").Text(), "");
}

TEST(Datasets, TabFieldCutsRowsAtTabs) {
  struct Case {
    const char* row;
    int n;
    const char* field;
  };
  // Fields are counted from 0. An index past the last tab gives empty text, e.g. 8 on an
  // eight-field row or 5 on a five-field row. Two tabs side by side enclose an empty field, so
  // "a\t\tc" gives "" at 1 and "c" at 2. An empty row gives "".
  const Case cases[] = {
      {"Fehler\tVAL-1\tKopf\tPfad\tFeld\tWert\tMeldung\tHinweis", 0, "Fehler"},
      {"Fehler\tVAL-1\tKopf\tPfad\tFeld\tWert\tMeldung\tHinweis", 7, "Hinweis"},
      {"Fehler\tVAL-1\tKopf\tPfad\tFeld\tWert\tMeldung\tHinweis", 8, ""},
      {"Fehler\tVAL-1\tKopf\tPfad\tFeld", 4, "Feld"},
      {"Fehler\tVAL-1\tKopf\tPfad\tFeld", 5, ""},
      {"Fehler\tVAL-1\tKopf\tPfad\tFeld", 7, ""},
      {"a\t\tc", 1, ""},
      {"a\t\tc", 2, "c"},
      {"", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TabField(c.row, c.n), c.field) << c.row << " " << c.n;
}

TEST_F(CiiDatasets, ValidierungRowsAreTheFindings) {
  // The eight columns are the tab-separated fields 0 to 7 of each finding, in this order.
  const std::vector<std::string> columns = {"SCHWERE", "CODE", "BEREICH", "PFAD",
                                            "FELD",    "WERT", "MELDUNG", "HINWEIS"};
  std::vector<std::string> fields = {"ZAEHLER"};
  fields.insert(fields.end(), columns.begin(), columns.end());
  // An unknown name after the columns must give an empty cell in column 9.
  fields.push_back("UNBEKANNT");
  const Table rows = Walk(data_, DS::Validierung, fields);
  ASSERT_EQ(rows.size(), data_.Validierung().size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // ZAEHLER counts from 1, one more than the row's index.
    EXPECT_EQ(rows[i][0], std::to_string(i + 1));
    for (int f = 0; f < 8; ++f) EXPECT_EQ(rows[i][f + 1], TabField(data_.Validierung()[i], f));
    EXPECT_EQ(rows[i][9], "");
  }
  // Column 2 is CODE, because ZAEHLER takes column 0 and SCHWERE column 1.
  EXPECT_EQ(rows.back()[2], "VAL-999");  // the summary comes last
  // Prior never goes below the first row.
  data_.First(DS::Validierung);
  // Prior() on the first row keeps the cursor there, so ZAEHLER still reads "1".
  data_.Prior(DS::Validierung);
  EXPECT_EQ(data_.GetValue(DS::Validierung, "ZAEHLER").Text(), "1");
  data_.First(DS::Bank);
  data_.Prior(DS::Bank);
  EXPECT_EQ(data_.GetValue(DS::Bank, "BANKCODE").Text(), "");
}

// Works without SetInvoice: the Logging dataset reads the application log, not the invoice. Info
// and Error lines alike become rows, in logged order.
TEST(Datasets, LoggingServesEveryLineTheLastOneToo) {
  AppLogging().ClearList();
  AppLogging().Info("Nettopreis oder Basiseinheit fehlerhaft");
  AppLogging().Error("zweite Zeile");
  TInvoiceDatasets data;
  // ZAEHLER and TEXT both give the logged line wrapped in braces.
  EXPECT_EQ(Walk(data, DS::Logging, {"NICHTS", "ZAEHLER", "TEXT"}),
            (Table{{"NICHTS", "{Nettopreis oder Basiseinheit fehlerhaft}",
                    "{Nettopreis oder Basiseinheit fehlerhaft}"},
                   {"NICHTS", "{zweite Zeile}", "{zweite Zeile}"}}));
  AppLogging().ClearList();
  // After the log is cleared, First() must find no line, so Eof is true at once.
  data.First(DS::Logging);
  EXPECT_TRUE(data.Eof(DS::Logging));
}

// Passing no invoice must leave every invoice-bound dataset empty while the validation findings
// still hold entries.
TEST(Datasets, WithoutInvoiceOnlyTheFindingsRemain) {
  TInvoiceDatasets data;
  data.SetInvoice(nullptr);
  EXPECT_TRUE(data.AllFields().empty());
  EXPECT_FALSE(data.Validierung().empty());
  EXPECT_EQ(data.ExportBaseName(), "");
  // Each list, AllFields included, must report its end right after First().
  for (DS ds :
       {DS::Umsatzsteuer, DS::Anhaenge, DS::Bank, DS::Zuschlag, DS::Position, DS::AllFields}) {
    data.First(ds);
    EXPECT_TRUE(data.Eof(ds)) << static_cast<int>(ds);
  }
  // One-row datasets give empty text for their fields rather than failing.
  EXPECT_EQ(data.GetValue(DS::Seller, "NAME").Text(), "");
  EXPECT_EQ(data.GetValue(DS::Header, "BEMERKUNG").Text(), "");
  EXPECT_TRUE(data.FindAttachments("liste.txt").empty());
}

TEST(Datasets, DatasetsAreFoundByTheirReportNames) {
  // id is value-initialized, so it holds a defined value before Find() writes to it.
  TInvoiceDataset id{};
  // Report names are found in any case: "validierung", "Aufschlag" and "referenzen".
  ASSERT_TRUE(TInvoiceDatasets::Find("validierung", id));
  EXPECT_EQ(id, DS::Validierung);
  ASSERT_TRUE(TInvoiceDatasets::Find("Aufschlag", id));
  EXPECT_EQ(id, DS::Aufschlag);
  ASSERT_TRUE(TInvoiceDatasets::Find("referenzen", id));
  EXPECT_EQ(id, DS::Referenzen);
  // "Lieferant" is not a dataset's report name, so Find must return false.
  EXPECT_FALSE(TInvoiceDatasets::Find("Lieferant", id));
  EXPECT_EQ(TInvoiceDatasets::Datasets().size(), 16u);
}

// One lookup case: the fixture, the file name as a report shows it, and the expected contents of
// every matching attachment, in document order.
struct AttachmentCase {
  const char* fixture;
  const char* shown;
  std::vector<std::string> contents;
};

// Lets gtest label a failing case by fixture and shown name.
void PrintTo(const AttachmentCase& c, std::ostream* os) {
  *os << c.fixture << " \"" << c.shown << "\"";
}

class Attachments : public ::testing::TestWithParam<AttachmentCase> {};

// Every entry of the name is found, not only the first; the shown text is trimmed.
TEST_P(Attachments, AreFoundByTheirFileName) {
  const AttachmentCase& c = GetParam();
  auto loaded = test::LoadReportFixture(c.fixture);
  TInvoiceDatasets data;
  data.SetInvoice(loaded.root);
  std::vector<std::string> contents;
  for (const TAttachmentContent& a : data.FindAttachments(c.shown)) {
    // Each hit's file name must equal the trimmed shown text, e.g. " stunden.csv\t" becomes
    // "stunden.csv".
    EXPECT_EQ(a.fileName, trim(c.shown));
    contents.push_back(a.bytes);
  }
  EXPECT_EQ(contents, c.contents);
}

// The name must match exactly after trimming: "Stunden.csv" finds nothing, and neither does an
// empty name. A name that only the other fixture holds finds nothing as well.
INSTANTIATE_TEST_SUITE_P(
    Datasets, Attachments,
    ::testing::Values(AttachmentCase{"cii_report.xml", "stunden.csv", {"erste", "zweite"}},
                      AttachmentCase{"cii_report.xml", " stunden.csv\t", {"erste", "zweite"}},
                      AttachmentCase{"cii_report.xml", "Stunden.csv", {}},
                      AttachmentCase{"cii_report.xml", "", {}},
                      AttachmentCase{"ubl_report.xml", "liste.txt", {"erste", "zweite"}},
                      AttachmentCase{"ubl_report.xml", "stunden.csv", {}}));

// Sub-lines and group lines: each line once, below the line it belongs to and indented, with
// the amounts that a line's total already holds named; a structure that cannot be is shown flat.
const std::vector<std::string> kStructure = {"ORDNUNGSZAHL", "BEZEICHNUNG", "MENGE",
                                             "GESAMTPREIS",  "EINZUG",      "STRUKTUR"};
// Three non-breaking spaces make one level. Two levels are kIndent twice.
const std::string kIndent = "\u00A0\u00A0\u00A0";  // one level

TEST(LineStructure, CiiLinesStandBelowTheParentTheyNameAndBadParentsLeaveThemFlat) {
  test::Loaded loaded = test::LoadReportFixture("cii_lines.xml");
  TInvoiceDatasets data;
  data.SetInvoice(loaded.root);
  // A, B and S get the same hint: S names itself as its parent, and A and B end in a circle with
  // each other.
  const std::string circle =
      "Übergeordnete Positionen verweisen im Kreis aufeinander, daher für sich gezeigt";
  // 0101 stands below 01 and 0102 below 0101, with one and two indent levels. 0199 is shown below
  // 01 but as not part of its total. 0201 names parent 99, which does not exist, so it is shown
  // flat with a hint that names it.
  EXPECT_EQ(
      Walk(data, DS::Position, kStructure),
      (Table{{"01", "Hardware", "1", "650,00", "", "Gesamtpreis enthält die Unterpositionen"},
             {"0101", "Laserdrucker", "2", "600,00", kIndent,
              "Enthalten im Gesamtpreis von Position 01\nGesamtpreis enthält die Unterpositionen"},
             {"0102", "Treiber", "1", "50,00", kIndent + kIndent,
              "Enthalten im Gesamtpreis von Position 0101"},
             {"0199", "Hinweis Garantie", "1", "0,00", kIndent,
              "Nur zur Information, nicht im Gesamtpreis von Position 01 enthalten"},
             {"0201", "Toner", "3", "60,00", "",
              "Übergeordnete Position „99“ fehlt, daher für sich gezeigt"},
             {"A", "Kabel A", "1", "5,00", "", circle},
             {"B", "Kabel B", "1", "6,00", "", circle},
             {"S", "Selbst", "1", "7,00", "", circle}}));
  // SkipToEnd must also reach the end of a structured line list.
  data.First(DS::Position);
  data.SkipToEnd(DS::Position);
  EXPECT_TRUE(data.Eof(DS::Position));
}

// A line with sub-lines shows its own values only: the tea has no item number or description,
// its sub-line has both.
TEST(LineStructure, UblSubLinesFollowTheirLineWithValuesOfTheirOwn) {
  const std::string subLines = R"(</cac:Price>
    <cac:SubInvoiceLine>
      <cbc:ID>20.1</cbc:ID>
      <cbc:InvoicedQuantity unitCode="KGM">1.5</cbc:InvoicedQuantity>
      <cbc:LineExtensionAmount currencyID="EUR">30.00</cbc:LineExtensionAmount>
      <cac:Item>
        <cbc:Description>Probe</cbc:Description>
        <cbc:Name>Grüner Tee</cbc:Name>
        <cac:SellersItemIdentification><cbc:ID>SUB-1</cbc:ID></cac:SellersItemIdentification>
      </cac:Item>
      <cac:Price><cbc:PriceAmount currencyID="EUR">20.00</cbc:PriceAmount></cac:Price>
      <cac:SubInvoiceLine>
        <cbc:ID>20.1.1</cbc:ID>
        <cbc:InvoicedQuantity unitCode="KGM">0.25</cbc:InvoicedQuantity>
        <cbc:LineExtensionAmount currencyID="EUR">5.00</cbc:LineExtensionAmount>
        <cac:Item><cbc:Name>Beutel</cbc:Name></cac:Item>
        <cac:Price><cbc:PriceAmount currencyID="EUR">20.00</cbc:PriceAmount></cac:Price>
      </cac:SubInvoiceLine>
    </cac:SubInvoiceLine>
    <cac:SubInvoiceLine>
      <cbc:ID>20.2</cbc:ID>
      <cbc:InvoicedQuantity unitCode="KGM">0.5</cbc:InvoicedQuantity>
      <cbc:LineExtensionAmount currencyID="EUR">10.00</cbc:LineExtensionAmount>
      <cac:Item><cbc:Name>Schwarzer Tee</cbc:Name></cac:Item>
      <cac:Price><cbc:PriceAmount currencyID="EUR">20.00</cbc:PriceAmount></cac:Price>
    </cac:SubInvoiceLine>
  </cac:InvoiceLine>
</ubl:Invoice>)";
  // The fixture's closing text and subLines are passed in. subLines starts with the same closing
  // price tag, so the tea line keeps its price.
  test::Loaded loaded = test::LoadReportFixture(
      "ubl_report.xml", "</cac:Price>\n  </cac:InvoiceLine>\n</ubl:Invoice>", subLines);
  TInvoiceDatasets data;
  data.SetInvoice(loaded.root);
  const std::string kg = "kg";
  // The tea row keeps its own empty description and item number, and the sub-lines show theirs.
  // Row 20.1 both belongs to 20 and holds 20.1.1, so its STRUKTUR joins two hints with a newline.
  EXPECT_EQ(Walk(data, DS::Position,
                 {"ORDNUNGSZAHL", "BEZEICHNUNG", "BESCHREIBUNG", "ARTIKELNUMMER", "MENGE",
                  "EINHEIT", "NETTO_PREIS", "GESAMTPREIS", "EINZUG", "STRUKTUR"}),
            (Table{{"10", "Beratung", "Beratung vor Ort", "BER-1", "2", "Std.", "50,00", "100,00",
                    "", ""},
                   {"20", "Tee", "", "", "4", kg, "20,00", "40,00", "",
                    "Gesamtpreis enthält die Unterpositionen"},
                   {"20.1", "Grüner Tee", "Probe", "SUB-1", "1,5", kg, "20,00", "30,00", kIndent,
                    "Enthalten im Gesamtpreis von Position 20\n"
                    "Gesamtpreis enthält die Unterpositionen"},
                   {"20.1.1", "Beutel", "", "", "0,25", kg, "20,00", "5,00", kIndent + kIndent,
                    "Enthalten im Gesamtpreis von Position 20.1"},
                   {"20.2", "Schwarzer Tee", "", "", "0,5", kg, "20,00", "10,00", kIndent,
                    "Enthalten im Gesamtpreis von Position 20"}}));
}

// Deep nesting and long circles end at once, in depth first order; the indentation stops at
// six levels and the hint names the line it belongs to.
TEST(LineStructure, FiftyLevelsAndALongCircleEndAtOnce) {
  // One invoice line L0 carries the 50 nested sub-lines L1 to L50 added below.
  std::string ubl =
      R"(<?xml version="1.0"?><ubl:Invoice xmlns:ubl="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2" xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2" xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"><cbc:ID>T</cbc:ID><cac:InvoiceLine><cbc:ID>L0</cbc:ID><cbc:LineExtensionAmount>1</cbc:LineExtensionAmount>)";
  for (int i = 1; i <= 50; ++i)
    ubl += "<cac:SubInvoiceLine><cbc:ID>L" + std::to_string(i) +
           "</cbc:ID><cbc:LineExtensionAmount>1</cbc:LineExtensionAmount>";
  // All 50 sub-lines close only after the deepest one, so L50 sits 50 levels down.
  for (int i = 1; i <= 50; ++i) ubl += "</cac:SubInvoiceLine>";
  ubl += "</cac:InvoiceLine></ubl:Invoice>";
  test::Loaded deep = test::LoadXml(ubl, "tief.xml");
  TInvoiceDatasets data;
  data.SetInvoice(deep.root);
  const Table rows = Walk(data, DS::Position, {"ORDNUNGSZAHL", "EINZUG", "STRUKTUR"});
  // Every line appears once, in depth-first order L0 to L50.
  ASSERT_EQ(rows.size(), 51u);
  for (int i = 0; i <= 50; ++i) EXPECT_EQ(rows[i][0], "L" + std::to_string(i));
  std::string six;
  for (int i = 0; i < 6; ++i) six += kIndent;
  // L50 is 50 levels deep, but its indentation is six levels.
  EXPECT_EQ(rows[50][1], six);
  // The hint names L49, the direct parent, not the top line.
  EXPECT_EQ(rows[50][2], "Enthalten im Gesamtpreis von Position L49");

  std::string cii =
      R"(<?xml version="1.0"?><rsm:CrossIndustryInvoice xmlns:rsm="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100" xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"><rsm:ExchangedDocument><ram:ID>K</ram:ID></rsm:ExchangedDocument><rsm:SupplyChainTradeTransaction>)";
  // Line i names line i + 1 as its parent, and (499 + 1) % 500 = 0 closes the ring. No line has a
  // parent outside it.
  const int ring = 500;
  for (int i = 0; i < ring; ++i)
    cii +=
        "<ram:IncludedSupplyChainTradeLineItem><ram:AssociatedDocumentLineDocument><ram:LineID>" +
        std::to_string(i) + "</ram:LineID><ram:ParentLineID>" + std::to_string((i + 1) % ring) +
        "</ram:ParentLineID></ram:AssociatedDocumentLineDocument>"
        "</ram:IncludedSupplyChainTradeLineItem>";
  cii += "</rsm:SupplyChainTradeTransaction></rsm:CrossIndustryInvoice>";
  test::Loaded circle = test::LoadXml(cii, "kreis.xml");
  // The same instance is reused for the new invoice.
  data.SetInvoice(circle.root);
  // All 500 lines of the ring are shown flat and unindented, in document order.
  const Table flat = Walk(data, DS::Position, {"ORDNUNGSZAHL", "EINZUG"});
  ASSERT_EQ(flat.size(), static_cast<size_t>(ring));
  for (int i = 0; i < ring; ++i)
    EXPECT_EQ(flat[i], (std::vector<std::string>{std::to_string(i), ""}));
}

}  // namespace
}  // namespace kolibra
