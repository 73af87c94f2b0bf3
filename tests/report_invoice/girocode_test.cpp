// The GiroCode: the EPC text built from a transfer, which Bank row carries it, and the code in
// the bank section read back from the preview and from the PDF the way a banking app would.
#include "girocode.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "invoice_module.h"
#include "invoice_test_util.h"
#include "page_image.h"
#include "qr_scan.h"
#include "report/html_writer.h"

namespace kolibra {
namespace {

// n copies of s; with multi-byte characters such as "€" this builds names whose byte length
// differs from their character count.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Base transfer for the payload cases: a euro amount with a decimal comma and one decimal, no BIC,
// an IBAN that yields a code, and the remittance "RE-1".
TGiroCodeTransfer Transfer() {
  return {"EUR", "1234,5", "Muster GmbH", "DE02120300000000202051", "", "RE-1"};
}

// One payload case: a description, the transfer and the exact string GiroCodePayload must return.
struct PayloadCase {
  const char* what;
  TGiroCodeTransfer transfer;
  std::string payload;  // empty: no code
};

class GiroCodePayloadTest : public ::testing::TestWithParam<PayloadCase> {};

// The whole payload is compared, so line order, empty lines and trailing lines all count.
TEST_P(GiroCodePayloadTest, FollowsTheEpcRules) {
  EXPECT_EQ(GiroCodePayload(GetParam().transfer), GetParam().payload);
}

// Copies the base transfer and applies one change to it; the lambdas in the cases capture nothing,
// which lets them convert to this function pointer.
TGiroCodeTransfer With(void (*change)(TGiroCodeTransfer&)) {
  TGiroCodeTransfer t = Transfer();
  change(t);
  return t;
}

// The four fixed lines every expected payload begins with, ahead of the BIC line.
const std::string kHead = "BCD\n002\n1\nSCT\n";
// Name and IBAN lines of the base transfer, which follow the BIC line.
const std::string kAccount = "Muster GmbH\nDE02120300000000202051\n";

// Expected layout after kHead: the BIC line (empty without a BIC), name, IBAN, currency joined to
// an amount with a decimal point and two decimals, two empty lines, then the remittance. An amount
// outside 0,01 to 999999999,99 after rounding half up to cents, a currency other than EUR, an IBAN
// failing its check or an empty name gives no payload.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiroCodePayloadTest,
    ::testing::Values(
        PayloadCase{"no BIC: an empty line; 1234,5 with two decimals", Transfer(),
                    kHead + "\n" + kAccount + "EUR1234.50\n\n\nRE-1"},
        PayloadCase{"BIC and IBAN written without blanks, upper case",
                    With([](TGiroCodeTransfer& t) {
                      // BIC and IBAN come with blanks and in lower case, the amount with a decimal
                      // point; the payload shows all three normalised.
                      t.bic = " bylade m1001 ";
                      t.iban = "de02 1203 0000 0000 2020 51";
                      t.amount = "336.9";
                    }),
                    kHead + "BYLADEM1001\n" + kAccount + "EUR336.90\n\n\nRE-1"},
        PayloadCase{"a BIC of eight characters",
                    With([](TGiroCodeTransfer& t) { t.bic = "COBADEFF"; }),
                    kHead + "COBADEFF\n" + kAccount + "EUR1234.50\n\n\nRE-1"},
        PayloadCase{"something that is no BIC is left out",
                    With([](TGiroCodeTransfer& t) { t.bic = "12345678"; }),
                    kHead + "\n" + kAccount + "EUR1234.50\n\n\nRE-1"},
        PayloadCase{"German thousands points",
                    With([](TGiroCodeTransfer& t) { t.amount = "1.234.567,8"; }),
                    kHead + "\n" + kAccount + "EUR1234567.80\n\n\nRE-1"},
        PayloadCase{"the smallest amount", With([](TGiroCodeTransfer& t) { t.amount = "0,01"; }),
                    kHead + "\n" + kAccount + "EUR0.01\n\n\nRE-1"},
        PayloadCase{"the largest amount",
                    With([](TGiroCodeTransfer& t) { t.amount = "999999999,99"; }),
                    kHead + "\n" + kAccount + "EUR999999999.99\n\n\nRE-1"},
        PayloadCase{"half a cent rounds up", With([](TGiroCodeTransfer& t) { t.amount = "0,005"; }),
                    kHead + "\n" + kAccount + "EUR0.01\n\n\nRE-1"},
        PayloadCase{"too much for a transfer",
                    With([](TGiroCodeTransfer& t) { t.amount = "1000000000"; }), ""},
        PayloadCase{"nothing to pay", With([](TGiroCodeTransfer& t) { t.amount = "0,00"; }), ""},
        PayloadCase{"less than a cent", With([](TGiroCodeTransfer& t) { t.amount = "0,004"; }), ""},
        PayloadCase{"money back", With([](TGiroCodeTransfer& t) { t.amount = "-36,00"; }), ""},
        PayloadCase{"no amount", With([](TGiroCodeTransfer& t) { t.amount = "offen"; }), ""},
        PayloadCase{"another currency", With([](TGiroCodeTransfer& t) { t.currency = "CHF"; }), ""},
        PayloadCase{"no currency", With([](TGiroCodeTransfer& t) { t.currency = ""; }), ""},
        PayloadCase{"an IBAN with a wrong check sum",
                    With([](TGiroCodeTransfer& t) { t.iban = "DE02120300000000202052"; }), ""},
        PayloadCase{"a plain account number",
                    With([](TGiroCodeTransfer& t) { t.iban = "0202051"; }), ""},
        PayloadCase{"no name", With([](TGiroCodeTransfer& t) { t.name = " \n "; }), ""},
        PayloadCase{"line breaks and runs of blanks become one blank",
                    With([](TGiroCodeTransfer& t) {
                      // Leading and trailing white space goes, and each run of line breaks, tabs
                      // and blanks inside becomes one blank.
                      t.name = "  Muster\r\n GmbH\t ";
                      t.remittance = "RE-1\nKunde  4711";
                    }),
                    kHead + "\n" + kAccount + "EUR1234.50\n\n\nRE-1 Kunde 4711"},
        PayloadCase{"no remittance: the empty fields at the end are left out",
                    With([](TGiroCodeTransfer& t) { t.remittance = ""; }),
                    kHead + "\n" + kAccount + "EUR1234.50"},
        PayloadCase{
            "the name cut at 70 characters, not bytes",
            With([](TGiroCodeTransfer& t) { t.name = Repeat("x", 68) + "ÄÖÜ GmbH"; }),
            kHead + "\n" + Repeat("x", 68) + "ÄÖ\nDE02120300000000202051\nEUR1234.50\n\n\nRE-1"},
        PayloadCase{
            "the remittance cut at 140 characters; no blank at the cut",
            With([](TGiroCodeTransfer& t) { t.remittance = Repeat("x", 133) + "äöüÄÖÜ übrig"; }),
            kHead + "\n" + kAccount + "EUR1234.50\n\n\n" + Repeat("x", 133) + "äöüÄÖÜ"},
        PayloadCase{"beyond 331 bytes the remittance gives way first",
                    With([](TGiroCodeTransfer& t) {
                      // "€" is three bytes in UTF-8 and "ä" two. Before the remittance come 14
                      // bytes of head, 1 for the empty BIC line, 211 for the name line, 23 for the
                      // IBAN line, 11 for the amount line and 2 empty lines, 262 in all; the 69
                      // bytes left of 331 fit 34 "ä".
                      t.name = Repeat("€", 70);
                      t.remittance = Repeat("ä", 140);
                    }),
                    // 262 bytes before the remittance leave room for 34 two-byte characters
                    kHead + "\n" + Repeat("€", 70) + "\nDE02120300000000202051\nEUR1234.50\n\n\n" +
                        Repeat("ä", 34)},
        PayloadCase{
            "and then the name", With([](TGiroCodeTransfer& t) {
              // "😀" is four bytes. The other lines take 60 bytes (14 head, 12 BIC, 1 after the
              // name, 23 IBAN, 10 amount). Even with the remittance and its empty lines gone, 280
              // name bytes plus 60 exceed 331, so the name is cut to (331 - 60) / 4 = 67
              // characters.
              t.bic = "BYLADEM1001";
              t.name = Repeat("😀", 70);
              t.remittance = "RE-1";
            }),
            // 60 bytes besides the name leave room for 67 four-byte characters
            kHead + "BYLADEM1001\n" + Repeat("😀", 67) + "\nDE02120300000000202051\nEUR1234.50"}),
    [](const ::testing::TestParamInfo<PayloadCase>& info) {
      // Tests are named by index, because the descriptions contain blanks and non-ASCII letters
      // that test names cannot hold.
      return "Case" + std::to_string(info.index);
    });

// Counts code points, not bytes: "a€😀b" mixes 1-, 3- and 4-byte characters, and a cut after three
// keeps the first three whole.
TEST(CutCodePoints, CountsCharactersAndNeverSplitsOne) {
  EXPECT_EQ(CutCodePoints("ÄÖÜ", 2), "ÄÖ");
  EXPECT_EQ(CutCodePoints("a€😀b", 3), "a€😀");
  EXPECT_EQ(CutCodePoints("abc", 5), "abc");
  EXPECT_EQ(CutCodePoints("abc", 0), "");
  EXPECT_EQ(CutCodePoints("", 3), "");
}

// An invoice text with some replacements, loaded.
test::Loaded Variant(const std::string& fixture,
                     const std::vector<std::pair<std::string, std::string>>& changes) {
  // Each replacement changes only the first occurrence; a text that is not found adds a failure,
  // but loading still goes ahead with the other changes.
  std::string xml = test::ReadFile(test::Fixture(fixture));
  for (const auto& [from, to] : changes) {
    const std::size_t at = xml.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) xml.replace(at, from.size(), to);
  }
  return test::LoadXml(xml, "/daten/" + fixture);
}

// GIROCODE of every Bank row.
std::vector<std::string> GiroCodes(const test::Loaded& loaded) {
  // One entry per Bank row, in the order test::Walk yields them; an empty string marks a row
  // without a code.
  TInvoiceDatasets data;
  data.SetInvoice(loaded.root);
  std::vector<std::string> codes;
  for (const auto& row : test::Walk(data, TInvoiceDataset::Bank, {"GIROCODE"}))
    codes.push_back(row[0]);
  return codes;
}

// Payload of the unchanged cii_report.xml; its last line is the payment reference, which equals
// the invoice number there, so dropping the reference leaves it the same.
const std::string kCiiCode =
    "BCD\n002\n1\nSCT\nBYLADEM1001\nMuster Beratung GmbH\nDE02120300000000202051\nEUR36.00\n\n\n"
    "CII-2024-08";
// Card block of the third payment means in cii_report.xml; cases replace it with a credit transfer
// carrying an IBAN to give the invoice a second one.
const std::string kCardMeans =
    "<ram:TypeCode>48</ram:TypeCode>\n        <ram:ApplicableTradeSettlementFinancialCard>\n"
    "          <ram:ID>5678</ram:ID>\n          <ram:CardholderName>Petra Beispiel</"
    "ram:CardholderName>\n        </ram:ApplicableTradeSettlementFinancialCard>";

// One row case: text replacements on cii_report.xml and the expected code of each of the three
// Bank rows.
struct RowCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> changes;
  std::vector<std::string> codes;  // per Bank row: credit transfer, direct debit, card
};

class GiroCodeRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(GiroCodeRowTest, OnlyTheFirstCreditTransferWithAnIbanCarriesTheCode) {
  EXPECT_EQ(GiroCodes(Variant("report_invoice/cii_report.xml", GetParam().changes)),
            GetParam().codes)
      << GetParam().what;
}

// Type codes 58, 30 and 42 count as credit transfers; 31 and 59 do not. A currency other than EUR,
// nothing due, no IBAN or a failing IBAN gives no code. Credit-note and self-billing type codes
// give none, while 384 does. When the first credit transfer lacks an IBAN, the code moves to the
// later one, with its IBAN written without blanks and an empty BIC line.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiroCodeRowTest,
    ::testing::Values(
        RowCase{"SEPA credit transfer", {}, {kCiiCode, "", ""}},
        RowCase{"credit transfer, unspecified",
                {{"<ram:TypeCode>58</ram:TypeCode>", "<ram:TypeCode>30</ram:TypeCode>"}},
                {kCiiCode, "", ""}},
        RowCase{"credit transfer to a bank account",
                {{"<ram:TypeCode>58</ram:TypeCode>", "<ram:TypeCode>42</ram:TypeCode>"}},
                {kCiiCode, "", ""}},
        RowCase{"a debit transfer is no credit transfer",
                {{"<ram:TypeCode>58</ram:TypeCode>", "<ram:TypeCode>31</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"direct debit only",
                {{"<ram:TypeCode>58</ram:TypeCode>", "<ram:TypeCode>59</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"another currency",
                {{"<ram:InvoiceCurrencyCode>EUR", "<ram:InvoiceCurrencyCode>USD"}},
                {"", "", ""}},
        RowCase{"nothing due",
                {{"<ram:DuePayableAmount>36.00", "<ram:DuePayableAmount>0.00"}},
                {"", "", ""}},
        RowCase{"no IBAN", {{"<ram:IBANID>DE02120300000000202051</ram:IBANID>", ""}}, {"", "", ""}},
        RowCase{"an IBAN that fails its check",
                {{"DE02120300000000202051", "DE02120300000000202015"}},
                {"", "", ""}},
        RowCase{"no payment reference: the invoice number",
                {{"<ram:PaymentReference>CII-2024-08</ram:PaymentReference>", ""}},
                {kCiiCode, "", ""}},
        RowCase{"two credit transfers: the first one",
                {{kCardMeans,
                  "<ram:TypeCode>58</ram:TypeCode><ram:PayeePartyCreditorFinancialAccount>"
                  "<ram:IBANID>DE75512108001245126199</ram:IBANID>"
                  "</ram:PayeePartyCreditorFinancialAccount>"}},
                {kCiiCode, "", ""}},
        RowCase{"the first credit transfer lacks an IBAN, a later one has it",
                {{"<ram:IBANID>DE02120300000000202051</ram:IBANID>", ""},
                 {kCardMeans,
                  "<ram:TypeCode>58</ram:TypeCode><ram:PayeePartyCreditorFinancialAccount>"
                  "<ram:IBANID>DE75 5121 0800 1245 1261 99</ram:IBANID>"
                  "</ram:PayeePartyCreditorFinancialAccount>"}},
                {"", "",
                 "BCD\n002\n1\nSCT\n\nMuster Beratung GmbH\nDE75512108001245126199\nEUR36.00\n\n"
                 "\nCII-2024-08"}},
        RowCase{"credit note 381: the seller owes the buyer",
                {{"<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>381</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"credit note 261: the seller owes the buyer",
                {{"<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>261</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"credit note 262: the seller owes the buyer",
                {{"<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>262</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"credit note 296: the seller owes the buyer",
                {{"<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>296</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"credit note 308: the seller owes the buyer",
                {{"<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>308</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"credit note 396: the seller owes the buyer",
                {{"<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>396</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"credit note 420: the seller owes the buyer",
                {{"<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>420</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"credit note 458: the seller owes the buyer",
                {{"<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>458</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"credit note 532: the seller owes the buyer",
                {{"<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>532</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"self-billing 389: the reader is the seller",
                {{"<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>389</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"self-billing 527: the reader is the seller",
                {{"<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>527</ram:TypeCode>"}},
                {"", "", ""}},
        RowCase{"a corrected invoice is paid as usual",
                {{"<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>384</ram:TypeCode>"}},
                {kCiiCode, "", ""}}),
    [](const ::testing::TestParamInfo<RowCase>& info) {
      return "Case" + std::to_string(info.index);
    });

// The UBL name line takes the registration name and the remittance takes the payment ID; the
// second check removes both and gets the party name and the invoice number instead.
TEST(GiroCodeRow, UblTakesTheLegalNameAndThePaymentIdOfItsMeans) {
  const std::string code =
      "BCD\n002\n1\nSCT\nBYLADEM1001\nLieferant UBL Gesellschaft mit beschränkter Haftung\n"
      "DE02120300000000202051\nEUR161.80\n\n\nVerwendung UBL-2024-17";
  EXPECT_EQ(GiroCodes(Variant("report_invoice/ubl_report.xml", {})),
            (std::vector<std::string>{code, "", ""}));
  // Without a legal name the party name; without a payment id the invoice number.
  EXPECT_EQ(GiroCodes(Variant("report_invoice/ubl_report.xml",
                              {{"<cbc:RegistrationName>Lieferant UBL Gesellschaft mit beschränkter "
                                "Haftung</cbc:RegistrationName>",
                                ""},
                               {"<cbc:PaymentID>Verwendung UBL-2024-17</cbc:PaymentID>", ""}}))[0],
            "BCD\n002\n1\nSCT\nBYLADEM1001\nLieferant UBL GmbH\nDE02120300000000202051\n"
            "EUR161.80\n\n\nUBL-2024-17");
}

// The invoice report of one fixture, prepared as the viewer first shows it.
class GiroCodeReport : public ::testing::Test {
 protected:
  // Each call replaces the invoice in the shared modul_; a later ExportPdf in the same test writes
  // the invoice prepared last.
  report::PreparedDocument Prepare(test::Loaded loaded) {
    loaded_ = std::move(loaded);
    modul_.SetInvoice(loaded_.root);
    return modul_.Prepare();
  }

  // The printed code read back from the bank section of the preview's painting.
  static std::optional<std::string> ScanBankSection(const report::PreparedDocument& doc) {
    // The scan area spans the page width from the top of the bank heading to the top of the seller
    // heading; if either object is not printed, there is nothing to scan.
    const report::PreparedObject* heading = test::Printed(doc, "MemoBank");
    const report::PreparedObject* seller = test::Printed(doc, "MemoVerkaeufer");
    if (!heading || !seller) return std::nullopt;
    const qreal top = heading->rect.top();
    return test::ScanQrCode(
        test::PaintArea(doc, QRectF(0, top, doc.width(), seller->rect.top() - top)));
  }

  test::Loaded loaded_;
  TModul modul_;
};

// A corpus fixture and the payload its bank section must show.
struct CorpusCode {
  const char* fixture;
  std::string payload;
};

// The first invoice has no BIC, so its payload has an empty line after SCT.
const CorpusCode kCorpusCodes[] = {
    {"corpus/xrts__01.01a-INVOICE_ubl.xml",
     "BCD\n002\n1\nSCT\n\n[Seller name]\nDE79000000001234567890\nEUR336.90\n\n\n123456XX"},
    {"corpus/xrts__01.21a-INVOICE_uncefact.xml",
     "BCD\n002\n1\nSCT\nDRESDEFFXXX\nMustermann GmbH\nDE79000000001234567890\nEUR233.00\n\n\n"
     "18383"},
};

// Each payload is checked three ways: the text of the printed code object, a scan of the painted
// preview area and a scan of the exported PDF rendered to an image. Without zbarimg, which does
// the scanning, the test is skipped.
TEST_F(GiroCodeReport, PreviewAndPdfShowTheCodeOfCorpusInvoices) {
  if (!test::ScannerAvailable()) GTEST_SKIP() << "zbarimg fehlt (Paket zbar-tools)";
  for (const CorpusCode& c : kCorpusCodes) {
    const report::PreparedDocument doc = Prepare(Variant(c.fixture, {}));
    ASSERT_TRUE(test::Printed(doc, "BankGIROCODE")) << c.fixture;
    EXPECT_EQ(test::Printed(doc, "BankGIROCODE")->text.toStdString(), c.payload) << c.fixture;
    EXPECT_EQ(ScanBankSection(doc), c.payload) << c.fixture;

    // The PDF is written from modul_, which still holds the invoice just prepared; both temporary
    // files are removed at the end of each round.
    const std::string pdf = test::TempFilePath(".pdf");
    modul_.ExportPdf(QString::fromStdString(pdf));
    const std::string png = test::RenderPdfPage(pdf);
    ASSERT_FALSE(png.empty()) << c.fixture;
    EXPECT_EQ(test::ScanQrCodeFile(png), c.payload) << c.fixture;
    std::filesystem::remove(pdf);
    std::filesystem::remove(png);
  }
}

// A direct-debit invoice and one in NOK: the code object is printed but carries no QR data, and
// the caption is not printed at all.
TEST_F(GiroCodeReport, DirectDebitAndOtherCurrenciesShowNoCode) {
  for (const char* fixture :
       {"corpus/mustang__minimalDebit.xml", "corpus/cen__guide-example2.xml"}) {
    const report::PreparedDocument doc = Prepare(Variant(fixture, {}));
    const report::PreparedObject* code = test::Printed(doc, "BankGIROCODE");
    ASSERT_TRUE(code) << fixture;
    EXPECT_TRUE(code->qr.empty()) << fixture;
    EXPECT_FALSE(test::Printed(doc, "MemoGiroCode")) << fixture;
    // Scanning is attempted only when zbarimg is present; the other checks run without it.
    if (test::ScannerAvailable()) {
      EXPECT_EQ(ScanBankSection(doc), std::nullopt) << fixture;
    }
  }
  // The same credit transfer in euro has one: the currency alone kept it away.
  const report::PreparedDocument euro =
      Prepare(Variant("corpus/cen__guide-example2.xml",
                      {{"<cbc:DocumentCurrencyCode>NOK", "<cbc:DocumentCurrencyCode>EUR"}}));
  // Only the currency differs from the NOK case above, so the currency alone kept the code away.
  EXPECT_EQ(test::Printed(euro, "BankGIROCODE")->text.toStdString(),
            "BCD\n002\n1\nSCT\nDNBANOKK\nSalescompany ltd.\nNO9386011117947\nEUR801.78\n\n\n"
            "0003434323213231");
}

// Type code 381 on the UBL corpus invoice gives no QR data and no caption, and the amount labels
// switch to a credit amount in the buyer's favour; the unchanged invoice shows the usual labels.
TEST_F(GiroCodeReport, ACreditNoteShowsNoCodeAndSaysWhoIsOwedTheAmount) {
  // The same UBL invoice as a credit note: nothing to scan, and the amount is the buyer's.
  const report::PreparedDocument note =
      Prepare(Variant("corpus/xrts__01.01a-INVOICE_ubl.xml",
                      {{"<cbc:InvoiceTypeCode>380", "<cbc:InvoiceTypeCode>381"}}));
  EXPECT_TRUE(test::Printed(note, "BankGIROCODE")->qr.empty());
  EXPECT_FALSE(test::Printed(note, "MemoGiroCode"));
  if (test::ScannerAvailable()) {
    EXPECT_EQ(ScanBankSection(note), std::nullopt);
  }
  EXPECT_EQ(test::Shown(note, "MemoFaelligerBetrag"), std::vector<QString>{"Gutschriftsbetrag"});
  EXPECT_EQ(test::Shown(note, "MemoFaelligerBetragHinweis"),
            std::vector<QString>{"brutto, zugunsten des Käufers"});

  const report::PreparedDocument invoice =
      Prepare(Variant("corpus/xrts__01.01a-INVOICE_ubl.xml", {}));
  EXPECT_EQ(test::Shown(invoice, "MemoFaelligerBetrag"), std::vector<QString>{"Fälliger Betrag"});
  EXPECT_EQ(test::Shown(invoice, "MemoFaelligerBetragHinweis"), std::vector<QString>{"brutto"});
}

// The objects of the first band printing `objectName`, with their places relative to the band.
std::vector<std::pair<QString, QRectF>> BandLayout(const report::PreparedDocument& doc,
                                                   const QString& objectName) {
  // Bands are searched in order; a band's objects are the slice of doc.objects() from firstObject
  // for objectCount entries. Rects are shifted up by band.top, so an object at 120 mm in a band
  // starting at 100 mm gets top 20. If no band holds the object, the layout is empty.
  for (const report::PreparedBand& band : doc.bands()) {
    std::vector<std::pair<QString, QRectF>> layout;
    bool found = false;
    for (std::size_t i = band.firstObject; i < band.firstObject + band.objectCount; ++i) {
      const report::PreparedObject& o = doc.objects()[i];
      found = found || o.name == objectName;
      layout.emplace_back(o.name, o.rect.translated(0, -band.top));
    }
    if (found) return layout;
  }
  return {};
}

// Returns the first rect with that name; a missing name adds a failure and returns an empty rect,
// so the checks that follow fail instead of crashing.
QRectF Place(const std::vector<std::pair<QString, QRectF>>& layout, const QString& name) {
  for (const auto& [n, rect] : layout)
    if (n == name) return rect;
  ADD_FAILURE() << name.toStdString() << " not in the band";
  return {};
}

// Switching the invoice currency to USD removes the code and leaves the rest of cii_report.xml as
// it was.
const std::pair<std::string, std::string> kDollars{"<ram:InvoiceCurrencyCode>EUR",
                                                   "<ram:InvoiceCurrencyCode>USD"};

TEST_F(GiroCodeReport, TheCodeTakesRoomBelowTheFieldsAndMovesNothingButTheClosingRule) {
  const auto with =
      BandLayout(Prepare(Variant("report_invoice/cii_report.xml", {})), "MemoBANKNAME");
  const auto without =
      BandLayout(Prepare(Variant("report_invoice/cii_report.xml", {kDollars})), "MemoBANKNAME");

  // Without a code the row is 20 mm high, closed by its rule, the caption hidden.
  EXPECT_DOUBLE_EQ(Place(without, "LineBank").top(), 20);
  // The code object stays in the layout, with zero height.
  EXPECT_DOUBLE_EQ(Place(without, "BankGIROCODE").height(), 0);
  EXPECT_EQ(std::count_if(without.begin(), without.end(),
                          [](const auto& o) { return o.first == "MemoGiroCode"; }),
            0);

  // With one, a 30 mm square at the right edge of the fields, under its caption; the rule
  // moves below it, every other object stays where it was.
  const QRectF code = Place(with, "BankGIROCODE");
  const QRectF caption = Place(with, "MemoGiroCode");
  EXPECT_EQ(code, QRectF(165, caption.bottom(), 30, 30));
  EXPECT_DOUBLE_EQ(caption.top(), 20);
  EXPECT_DOUBLE_EQ(Place(with, "LineBank").top(), code.bottom());
  // Every object of the layout without a code keeps its rect, apart from the rule and the code;
  // the caption exists only with a code.
  for (const auto& [name, rect] : without) {
    if (name != "LineBank" && name != "BankGIROCODE") {
      EXPECT_EQ(Place(with, name), rect) << name.toStdString();
    }
  }
}

TEST_F(GiroCodeReport, HtmlExportHoldsTheCodeOnlyWhenThereIsOne) {
  const report::PreparedDocument doc = Prepare(Variant("report_invoice/cii_report.xml", {}));
  const QString html = QString::fromUtf8(report::HtmlDocument(doc, QStringLiteral("t")));
  // With a code, the export holds exactly one SVG, the code, and one caption text.
  EXPECT_EQ(html.count(QStringLiteral("<svg ")), 1);
  EXPECT_EQ(html.count(QStringLiteral(">GiroCode<")), 1);
  const QRectF code = test::Printed(doc, "BankGIROCODE")->rect;
  // The expected top is written with two decimals, then trailing zeros and a bare point are
  // removed: 45.50 gives "45.5" and 40.00 gives "40".
  QString top = QString::number(code.top(), 'f', 2);
  top.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
  EXPECT_TRUE(html.contains(
      QStringLiteral("<svg class=\"o\" style=\"left:165mm;top:%1mm;width:30mm;height:30mm\"")
          .arg(top)));

  const QString none = QString::fromUtf8(report::HtmlDocument(
      Prepare(Variant("report_invoice/cii_report.xml", {kDollars})), QStringLiteral("t")));
  // In USD, neither an SVG nor the word GiroCode appears anywhere in the HTML.
  EXPECT_FALSE(none.contains(QStringLiteral("<svg")));
  EXPECT_FALSE(none.contains(QStringLiteral("GiroCode")));
}

}  // namespace
}  // namespace kolibra
