// What the expanded report shows of values the invoice holds: totals that add up, the due date,
// names of parties and items, references and further parties, payment terms in words. Each case
// changes a small fixture and reads the memo as it is printed and exported.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "invoice_module.h"
#include "invoice_references.h"
#include "invoice_test_util.h"
#include "report/html_writer.h"

namespace kolibra {
namespace {

using Changes = std::vector<std::pair<std::string, std::string>>;

// One parameterised case: a fixture, text changes applied to its XML before loading, the memo to
// read, and the texts that memo must print.
struct ShownCase {
  const char* what;
  const char* fixture;
  Changes changes;
  const char* memo;
  std::vector<QString> shown;  // every printing of the memo, in order; none when empty
};

// Each change replaces only the first occurrence, in the text left by the previous changes, so
// later changes can anchor on text that earlier ones inserted. The invoice is set, the drill-down
// is fully expanded, and the document is prepared before its memos are collected in print order.
std::vector<QString> ShownIn(const ShownCase& c) {
  std::string xml = test::ReadFile(test::Fixture(c.fixture));
  for (const auto& [from, to] : c.changes) {
    const std::size_t at = xml.find(from);
    // A change whose text is not found fails the case but leaves the XML unchanged, so the
    // comparison below still runs and reports what was printed.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) xml.replace(at, from.size(), to);
  }
  test::Loaded loaded = test::LoadXml(xml, "/daten/rechnung.xml");
  TModul modul;
  modul.SetInvoice(loaded.root);
  // Every node is expanded before Prepare, so memos in every section of the expanded report are
  // counted.
  modul.DrillDown().expandAll();
  return test::Shown(modul.Prepare(), QString::fromUtf8(c.memo));
}

class ReportValues : public ::testing::TestWithParam<ShownCase> {};

// QStringList is used only for the failure message: it joins the printed texts with " | " after
// the case's description, so a mismatch is readable.
TEST_P(ReportValues, TheReportShowsTheInvoicesOwnValue) {
  const std::vector<QString> shown = ShownIn(GetParam());
  QStringList readable(shown.begin(), shown.end());
  EXPECT_EQ(shown, GetParam().shown)
      << GetParam().what << ": " << readable.join(" | ").toStdString();
}

// Fixture paths are relative to the fixture directory. ShownIn passes them straight to Fixture,
// unlike LoadReportFixture, which adds the folder itself.
const char* kUbl = "report_invoice/ubl_report.xml";
const char* kCii = "report_invoice/cii_report.xml";
// The fixture's payable amount, 161.80. The rounding cases replace it so the totals still add up:
// 161.80 − 100.00 + 0.20 = 62.00, and 161.80 − 1100.00 − 0.20 = −938.40.
const std::string kUblPayable = "<cbc:PayableAmount currencyID=\"EUR\">161.80</cbc:PayableAmount>";
// The newlines and indentation must match the fixture byte for byte, because changes use a literal
// find and not a regex.
const std::string kUblBuyerName =
    "<cac:PartyName>\n        <cbc:Name>Kunde UBL AG</cbc:Name>\n      </cac:PartyName>";
const std::string kUblBuyerContact = "<cac:Contact>\n        <cbc:Name>Herr Kunde</cbc:Name>";
// Replacing this closing tag with itself plus the event inserts the delivery date directly after
// the ship-to party.
const std::string kCiiDelivery = "</ram:ShipToTradeParty>";
// An insertion anchor: it is replaced by new elements that end with this same tag, so the
// agreement's existing documents stay in place. The markup test below also inserts before it.
const std::string kCiiAgreementDocs = "<ram:AdditionalReferencedDocument>";
// A contract and a project, put before the agreement's other documents.
const std::string kCiiContractAndProject =
    "<ram:ContractReferencedDocument><ram:IssuerAssignedID>V-2024-3</ram:IssuerAssignedID>"
    "</ram:ContractReferencedDocument><ram:SpecifiedProcuringProject><ram:ID>P-9</ram:ID>"
    "<ram:Name>Umbau</ram:Name></ram:SpecifiedProcuringProject>" +
    kCiiAgreementDocs;
// Replaced in the discount case by two structured lines. Traced through the expected text:
// PROZENT=2.00 and TAGE=14 give "2,00 % Skonto bei Zahlung innerhalb von 14 Tagen". PROZENT=3 with
// BASISBETRAG=1000.00 gives "3,00 % … auf einen Betrag von 1.000,00". After a blank line the raw
// lines follow, without the description's final newline.
const std::string kCiiTerms =
    "<ram:Description>Zahlbar innerhalb von 14 Tagen ohne Abzug.</ram:Description>";

// Each case becomes its own test. An empty `shown` means the memo is never printed, as in
// MemoLieferdatum without a delivery date. {""} means it is printed once with no text. Several
// cases share the same changes but read different memos, for example the legal name and the
// trading name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportValues,
    ::testing::Values(
        // Totals that add up
        ShownCase{"UBL prepaid amount",
                  kUbl,
                  {{kUblPayable,
                    "<cbc:PrepaidAmount currencyID=\"EUR\">100.00</cbc:PrepaidAmount>"
                    "<cbc:PayableRoundingAmount currencyID=\"EUR\">0.20</cbc:PayableRoundingAmount>"
                    "<cbc:PayableAmount currencyID=\"EUR\">62.00</cbc:PayableAmount>"}},
                  "TradeSettlementVORAUSZAHLUNGSBETRAG",
                  {"100,00"}},
        ShownCase{
            "UBL rounding amount",
            kUbl,
            {{kUblPayable,
              "<cbc:PrepaidAmount currencyID=\"EUR\">1100.00</cbc:PrepaidAmount>"
              "<cbc:PayableRoundingAmount currencyID=\"EUR\">-0.20</cbc:PayableRoundingAmount>"
              "<cbc:PayableAmount currencyID=\"EUR\">-938.40</cbc:PayableAmount>"}},
            "TradeSettlementRUNDUNGSBETRAG",
            {"-0,20"}},
        ShownCase{
            "UBL without prepaid amount", kUbl, {}, "TradeSettlementVORAUSZAHLUNGSBETRAG", {""}},
        ShownCase{"CII rounding amount",
                  kCii,
                  {{"<ram:RoundingAmount>0.20", "<ram:RoundingAmount>-0.04"}},
                  "TradeSettlementRUNDUNGSBETRAG",
                  {"-0,04"}},
        // Due date
        ShownCase{"UBL due date", kUbl, {}, "TradeSettlementFAELLIGKEITSDATUM", {"01.06.2024"}},
        ShownCase{"UBL credit note: the due date of the payment means",
                  kUbl,
                  {{"<cbc:DueDate>2024-06-01</cbc:DueDate>", ""},
                   {"<cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>",
                    "<cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>"
                    "<cbc:PaymentDueDate>2024-07-15</cbc:PaymentDueDate>"}},
                  "TradeSettlementFAELLIGKEITSDATUM",
                  {"15.07.2024"}},
        // Names
        ShownCase{"UBL buyer with trading and legal name: the legal name",
                  kUbl,
                  {{"</cac:PartyTaxScheme>\n      <cac:Contact>\n        <cbc:Name>Herr Kunde",
                    "</cac:PartyTaxScheme><cac:PartyLegalEntity><cbc:RegistrationName>Kunde UBL "
                    "Aktiengesellschaft</cbc:RegistrationName></cac:PartyLegalEntity>"
                    "<cac:Contact><cbc:Name>Herr Kunde"}},
                  "BuyerNAME",
                  {"Kunde UBL Aktiengesellschaft"}},
        ShownCase{"UBL buyer with trading and legal name: the trading name beside it",
                  kUbl,
                  {{"</cac:PartyTaxScheme>\n      <cac:Contact>\n        <cbc:Name>Herr Kunde",
                    "</cac:PartyTaxScheme><cac:PartyLegalEntity><cbc:RegistrationName>Kunde UBL "
                    "Aktiengesellschaft</cbc:RegistrationName></cac:PartyLegalEntity>"
                    "<cac:Contact><cbc:Name>Herr Kunde"}},
                  "BuyerHANDELSNAME",
                  {"Kunde UBL AG"}},
        ShownCase{"UBL buyer with only a legal name: never the contact person",
                  kUbl,
                  {{kUblBuyerName, ""},
                   {"</cac:PartyTaxScheme>\n      <cac:Contact>\n        <cbc:Name>Herr Kunde",
                    "</cac:PartyTaxScheme><cac:PartyLegalEntity><cbc:RegistrationName>Kunde UBL "
                    "Aktiengesellschaft</cbc:RegistrationName></cac:PartyLegalEntity>"
                    "<cac:Contact><cbc:Name>Herr Kunde"}},
                  "BuyerNAME",
                  {"Kunde UBL Aktiengesellschaft"}},
        ShownCase{"UBL buyer with only a trading name: no second name",
                  kUbl,
                  {},
                  "BuyerHANDELSNAME",
                  {""}},
        ShownCase{"UBL buyer with no name at all: empty, not the contact person",
                  kUbl,
                  {{kUblBuyerName, ""}},
                  "BuyerNAME",
                  {""}},
        ShownCase{"CII seller: the trading name beside the legal name",
                  kCii,
                  {},
                  "SellerHANDELSNAME",
                  {"Muster Beratung"}},
        ShownCase{"CII seller: the legal name under its caption",
                  kCii,
                  {},
                  "SellerREGISTRATIONNAME",
                  {"Muster Beratung GmbH"}},
        ShownCase{"UBL seller with only a legal name",
                  kUbl,
                  {{"<cac:PartyName>\n        <cbc:Name>Lieferant UBL GmbH</cbc:Name>\n      "
                    "</cac:PartyName>",
                    ""}},
                  "SellerNAME",
                  {"Lieferant UBL Gesellschaft mit beschränkter Haftung"}},
        ShownCase{"CII line note: the item keeps its name",
                  kCii,
                  {{"<ram:LineID>1</ram:LineID>",
                    "<ram:LineID>1</ram:LineID><ram:IncludedNote><ram:Content>Karton "
                    "beschädigt</ram:Content></ram:IncludedNote>"}},
                  "PositionBEZEICHNUNG",
                  {"Beratung\nBeratung vor Ort", "Kaffeebohnen\n"}},
        ShownCase{"CII line note: shown as the line's note",
                  kCii,
                  {{"<ram:LineID>1</ram:LineID>",
                    "<ram:LineID>1</ram:LineID><ram:IncludedNote><ram:Content>Karton "
                    "beschädigt</ram:Content></ram:IncludedNote>"}},
                  "PositionANGABEN",
                  {"Notiz: Karton beschädigt"}},
        ShownCase{"UBL item attributes, every one",
                  kUbl,
                  {{"<cbc:Name>Beratung</cbc:Name>",
                    "<cbc:Name>Beratung</cbc:Name><cac:AdditionalItemProperty><cbc:Name>Ort</"
                    "cbc:Name><cbc:Value>vor Ort</cbc:Value></cac:AdditionalItemProperty>"
                    "<cac:AdditionalItemProperty><cbc:Name>Stufe</cbc:Name><cbc:Value>2</"
                    "cbc:Value></cac:AdditionalItemProperty>"}},
                  "PositionANGABEN",
                  {"Bestellposition: 4\nOrt: vor Ort\nStufe: 2"}},
        ShownCase{"CII item attributes, every one",
                  kCii,
                  {{"<ram:Description>Beratung vor Ort</ram:Description>",
                    "<ram:Description>Beratung vor Ort</ram:Description>"
                    "<ram:ApplicableProductCharacteristic><ram:Description>Ort</ram:Description>"
                    "<ram:Value>vor Ort</ram:Value></ram:ApplicableProductCharacteristic>"
                    "<ram:ApplicableProductCharacteristic><ram:Description>Stufe</"
                    "ram:Description><ram:Value>2</ram:Value></"
                    "ram:ApplicableProductCharacteristic>"}},
                  "PositionANGABEN",
                  {"Ort: vor Ort\nStufe: 2"}},
        // References: the delivery date and the preceding invoice under "Rechnungsdaten" ...
        ShownCase{"CII delivery date",
                  kCii,
                  {{kCiiDelivery, kCiiDelivery +
                                      "<ram:ActualDeliverySupplyChainEvent><ram:OccurrenceDateTime>"
                                      "<udt:DateTimeString format=\"102\">20240315</"
                                      "udt:DateTimeString></ram:OccurrenceDateTime>"
                                      "</ram:ActualDeliverySupplyChainEvent>"}},
                  "HeaderLIEFERDATUM",
                  {"15.03.2024"}},
        ShownCase{"no delivery date: no caption either", kCii, {}, "MemoLieferdatum", {}},
        ShownCase{"UBL preceding invoices",
                  kUbl,
                  {{"<cac:AccountingSupplierParty>",
                    "<cac:BillingReference><cac:InvoiceDocumentReference><cbc:ID>R-1</cbc:ID>"
                    "<cbc:IssueDate>2024-01-31</cbc:IssueDate></cac:InvoiceDocumentReference>"
                    "</cac:BillingReference><cac:AccountingSupplierParty>"}},
                  "HeaderVORAUSGEGANGENE_RECHNUNG",
                  {"R-1 vom 31.01.2024"}},
        // ... the rest in their own section, only what the invoice has.
        ShownCase{"CII contract and project: captions",
                  kCii,
                  {{kCiiAgreementDocs, kCiiContractAndProject}},
                  "ReferenzenBEZEICHNUNG",
                  {"Vertragsnummer", "Projekt"}},
        ShownCase{"CII contract and project: values",
                  kCii,
                  {{kCiiAgreementDocs, kCiiContractAndProject}},
                  "ReferenzenWERT",
                  {"V-2024-3", "P-9, Umbau"}},
        ShownCase{"no references: no section", kCii, {}, "MemoReferenzen", {}},
        ShownCase{"UBL payee and tax representative",
                  kUbl,
                  {{"<cac:Delivery>",
                    "<cac:PayeeParty><cac:PartyName><cbc:Name>Factoring AG</cbc:Name>"
                    "</cac:PartyName></cac:PayeeParty><cac:TaxRepresentativeParty>"
                    "<cac:PartyName><cbc:Name>Vertreter GmbH</cbc:Name></cac:PartyName>"
                    "<cac:PostalAddress><cbc:StreetName>Weg 1</cbc:StreetName><cbc:CityName>Kiel"
                    "</cbc:CityName><cbc:PostalZone>24103</cbc:PostalZone><cac:Country>"
                    "<cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country>"
                    "</cac:PostalAddress><cac:PartyTaxScheme><cbc:CompanyID>DE111</cbc:CompanyID>"
                    "<cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>"
                    "</cac:TaxRepresentativeParty><cac:Delivery>"}},
                  "ReferenzenWERT",
                  {"Factoring AG", "Vertreter GmbH", "Weg 1, 24103 Kiel, DE", "DE111"}},
        // Payment terms in words
        ShownCase{"structured discount terms",
                  kCii,
                  {{kCiiTerms,
                    "<ram:Description>#SKONTO#TAGE=14#PROZENT=2.00#\n"
                    "#SKONTO#TAGE=7#PROZENT=3#BASISBETRAG=1000.00#\n</ram:Description>"}},
                  "TradeSettlementZAHLUNGSBEDINGUNGEN",
                  {"2,00 % Skonto bei Zahlung innerhalb von 14 Tagen\n"
                   "3,00 % Skonto bei Zahlung innerhalb von 7 Tagen auf einen Betrag von "
                   "1.000,00\n\n#SKONTO#TAGE=14#PROZENT=2.00#\n"
                   "#SKONTO#TAGE=7#PROZENT=3#BASISBETRAG=1000.00#"}},
        ShownCase{"plain payment terms stay as they are",
                  kUbl,
                  {},
                  "TradeSettlementZAHLUNGSBEDINGUNGEN",
                  {"Zahlbar innerhalb von 30 Tagen."}}),
    [](const ::testing::TestParamInfo<ShownCase>& info) {
      // Names come from the index (Case0, Case1, …), so inserting a case renames every later one;
      // the case's `what` text identifies it in failure messages.
      return "Case" + std::to_string(info.index);
    });

// The project name holds markup and a 600-character run. It is written escaped in the XML, must be
// shown decoded in the memo, and must be escaped again and kept whole in the HTML export.
TEST(References, ALongValueWithMarkupIsExportedWholeAndEscaped) {
  std::string xml = test::ReadFile(test::Fixture(kCii));
  // `name` is the decoded text the memo should show, and `escaped` is the same text as it is
  // stored inside the XML element.
  const std::string name = "<b>Umbau</b> & " + std::string(600, 'x') + " Ende";
  std::string escaped = "&lt;b&gt;Umbau&lt;/b&gt; &amp; " + std::string(600, 'x') + " Ende";
  // A length of zero inserts the project before the first additional referenced document instead
  // of replacing it.
  xml.replace(xml.find(kCiiAgreementDocs), 0,
              "<ram:SpecifiedProcuringProject><ram:ID>P-9</ram:ID><ram:Name>" + escaped +
                  "</ram:Name></ram:SpecifiedProcuringProject>");
  test::Loaded loaded = test::LoadXml(xml, "/daten/rechnung.xml");
  TModul modul;
  modul.SetInvoice(loaded.root);
  modul.DrillDown().expandAll();
  const report::PreparedDocument doc = modul.Prepare();
  // The project value is its ID, a comma and a space, then the full name, here 600 + 21 characters
  // of name after "P-9, ".
  EXPECT_EQ(test::Shown(doc, "ReferenzenWERT"),
            std::vector<QString>{QString::fromUtf8("P-9, " + name)});
  // The export writes the markup as text, and all of the long name, line by line.
  const QString html = QString::fromUtf8(report::HtmlDocument(doc, modul.DocumentTitle()));
  // Any raw `<b>Umbau` in the HTML would mean the markup was written as markup rather than as
  // text.
  EXPECT_FALSE(html.contains("<b>Umbau"));
  // Captures the text of each div whose class starts with "l" and that contains no nested tag. The
  // expression is static, so it is compiled once.
  static const QRegularExpression line(QStringLiteral("<div class=\"l[^\"]*\"[^>]*>([^<]*)</div>"));
  QString shown;
  for (auto it = line.globalMatch(html); it.hasNext();) {
    const QString text = it.next().captured(1);
    // Collection stops at the "Alle Felder" text, so only lines printed before it are joined.
    if (text == "Alle Felder") break;
    shown += text;
  }
  // Spaces are removed so the check does not depend on how the long value is split across lines or
  // padded. "P-9, " therefore becomes "P-9,", and "&amp;" loses its surrounding spaces.
  shown.remove(' ');
  EXPECT_TRUE(shown.contains("P-9,&lt;b&gt;Umbau&lt;/b&gt;&amp;" + QString(600, 'x') + "Ende"));
}

// Each input lacks a usable value: no days, no percentage, nothing after the marker, an empty
// percentage, or no marker at all. In every case the result is the input unchanged, with no
// appended raw text.
TEST(ReadablePaymentTerms, BrokenDiscountLinesStayAsWritten) {
  // Without days or percentage there is no sentence to make; the text is shown unchanged.
  for (const char* text : {"#SKONTO#PROZENT=2.00#", "#SKONTO#TAGE=14#", "#SKONTO#",
                           "#SKONTO#TAGE=14#PROZENT=#", "Skonto 2 %"})
    EXPECT_EQ(ReadablePaymentTerms(text), text) << text;
  // A complete line is turned into a sentence: PROZENT=0.5 is shown with two decimals as "0,50 %",
  // and one day is written as "1 Tag", not "Tagen". A blank line and the original text follow.
  EXPECT_EQ(ReadablePaymentTerms("#SKONTO#TAGE=1#PROZENT=0.5#"),
            "0,50 % Skonto bei Zahlung innerhalb von 1 Tag\n\n#SKONTO#TAGE=1#PROZENT=0.5#");
}

}  // namespace
}  // namespace kolibra
