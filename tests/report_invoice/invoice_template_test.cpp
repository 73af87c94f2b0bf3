// The invoice template over the invoice datasets: sections and their open states, the rules of
// the bank and allowance sections, highlights, formats, growing memos, what prints.
#include <gtest/gtest.h>

#include "invoice_module.h"
#include "invoice_test_util.h"
#include "report/html_writer.h"

namespace kolibra {
namespace {

using report::PreparedDocument;
using test::Printed;
using test::Shown;

// Builds the expected lists from UTF-8 literals so that umlauts such as "Käufer" compare equal to
// the QStrings the report returns.
std::vector<QString> Q(std::initializer_list<const char*> texts) {
  std::vector<QString> v;
  for (const char* t : texts) v.push_back(QString::fromUtf8(t));
  return v;
}

// The texts of the section headings, in print order.
std::vector<QString> Headings(const PreparedDocument& doc) {
  std::vector<QString> texts;
  // A heading is recognised only by its mid-gray fill, so any other object with that fill would be
  // counted as a heading too.
  for (const report::PreparedObject& o : doc.objects())
    if (o.fill == QColor(0x80, 0x80, 0x80)) texts.push_back(o.text);
  return texts;
}

// Fixture that loads a report fixture, where from and to are passed to LoadReportFixture for a
// variant, and sets it as the invoice. It can open every drill-down group and then prepares the
// document. loaded_ is a member, so the loaded document lives as long as modul_ does.
class InvoiceReport : public ::testing::Test {
 protected:
  PreparedDocument Prepare(const std::string& fixture, bool expand = false,
                           const std::string& from = {}, const std::string& to = {}) {
    loaded_ = test::LoadReportFixture(fixture, from, to);
    modul_.SetInvoice(loaded_.root);
    // The drill-down state belongs to modul_. Tests that toggle groups after Prepare call
    // modul_.Prepare() again and see their toggles applied.
    if (expand) modul_.DrillDown().expandAll();
    return modul_.Prepare();
  }

  test::Loaded loaded_;
  TModul modul_;
};

TEST_F(InvoiceReport, OpensInvoiceDataBankSellerAndTotalsAtFirst) {
  const PreparedDocument doc = Prepare("cii_report.xml");
  EXPECT_EQ(Headings(doc),
            Q({"Rechnungsdaten", "Bank", "Verkäufer", "Käufer", "Lieferung",
               "Gesamtbeträge der Rechnung in EUR",
               "Aufschlüsselung der Umsatzsteuer auf Ebene der Rechnung", "Zuschläge/Nachlässe",
               "Alle Positionen", "Anhänge", "Validierung", "Alle Felder"}));
  // Pairs each group instance's name with its open flag in print order. The list below fixes the
  // order and which sections start open.
  std::vector<std::pair<QString, bool>> groups;
  for (const report::PreparedGroup& g : doc.groups()) groups.emplace_back(g.instance.group, g.open);
  EXPECT_EQ(groups, (std::vector<std::pair<QString, bool>>{
                        {"ghRechnungsdaten", true},
                        {"ghBank", true},
                        {"ghVerkaeufer", true},
                        {"ghKaeufer", false},
                        {"ghLieferung", false},
                        {"GroupHeader8", true},
                        {"ghUmsatzsteuer", false},
                        {"GroupHeader1", false},
                        {"ghPositionen", false},
                        {"ghAnhaenge", false},
                        {"ghLogging", false},
                        {"ghAlleFelder", false},
                    }));
  EXPECT_EQ(Shown(doc, "SellerNAME"), Q({"Muster Beratung GmbH"}));
  // Amounts use the German style with a decimal comma, so 36.00 shows as "36,00".
  EXPECT_EQ(Shown(doc, "TradeSettlementFAELLIGBETRAG"), Q({"36,00"}));
  // Closed sections still print their heading but none of their rows, so these memos show nothing.
  EXPECT_TRUE(Shown(doc, "BuyerNAME").empty());
  EXPECT_TRUE(Shown(doc, "ZuschlagGRUND").empty());
  EXPECT_TRUE(Shown(doc, "PositionORDNUNGSZAHL").empty());
  EXPECT_TRUE(Shown(doc, "AllFieldsWERT").empty());
  // The column titles belong to the heading of the lines.
  EXPECT_EQ(Shown(doc, "MemoSpalteGesamtpreis"), Q({"Gesamtpreis"}));
  // The footer's page number is neither visible nor printed.
  EXPECT_FALSE(Printed(doc, "MemoSeite"));
}

TEST_F(InvoiceReport, ExpandingOpensEverySectionAndEveryLine) {
  const PreparedDocument doc = Prepare("cii_report.xml", true);
  for (const report::PreparedGroup& g : doc.groups())
    EXPECT_TRUE(g.open) << g.instance.group.toStdString();
  EXPECT_EQ(Shown(doc, "BuyerNAME"), Q({"Beispiel Handel AG"}));
  EXPECT_EQ(Shown(doc, "TradeAgreementBuyerReference"), Q({"04011000-12345-03"}));
  EXPECT_EQ(Shown(doc, "TradeDeliveryORT"), Q({"Hamburg"}));
  EXPECT_EQ(Shown(doc, "PositionORDNUNGSZAHL"), Q({"1", "2"}));
  EXPECT_EQ(Shown(doc, "PositionMENGE2"), Q({"20", "2"}));
  EXPECT_EQ(Shown(doc, "AnhaengeDATEINAME"), Q({"stunden.csv", "stunden.csv"}));
  // There is one validation row per finding in Data().Validierung(), and the list ends with
  // VAL-999.
  EXPECT_EQ(Shown(doc, "ValidierungCODE").size(), modul_.Data().Validierung().size());
  EXPECT_EQ(Shown(doc, "ValidierungCODE").back(), "VAL-999");
}

TEST_F(InvoiceReport, ALineOpensOnItsOwn) {
  Prepare("cii_report.xml");
  // Instance 0 of ghPositionen opens the lines section. Instance 1 of GroupHeader2 then opens only
  // the second line's details.
  modul_.DrillDown().toggle({"ghPositionen", 0});
  modul_.DrillDown().toggle({"GroupHeader2", 1});
  const PreparedDocument doc = modul_.Prepare();
  // Name and description share the memo, separated by a newline. The second line has no
  // description, so its text ends in "\n".
  EXPECT_EQ(Shown(doc, "PositionBEZEICHNUNG"), Q({"Beratung\nBeratung vor Ort", "Kaffeebohnen\n"}));
  // Only the opened second line shows its detail quantity, "2".
  EXPECT_EQ(Shown(doc, "PositionMENGE2"), Q({"2"}));
}

// Group and detail lines: each with its own row and drill-down, the detail lines indented
// below their group, and a hint which amounts a group's total holds.
TEST_F(InvoiceReport, SubLinesShowBelowTheirLineWithTheirOwnDrillDown) {
  Prepare("cii_lines.xml");
  modul_.DrillDown().toggle({"ghPositionen", 0});
  modul_.DrillDown().toggle({"GroupHeader2", 1});  // the detail line 0101
  const PreparedDocument doc = modul_.Prepare();
  // Each nesting level indents by three non-breaking spaces, so 0102 at depth two gets six.
  const QString in = QString::fromUtf8("\u00A0\u00A0\u00A0");
  EXPECT_EQ(Shown(doc, "PositionORDNUNGSZAHL"),
            (std::vector<QString>{"01", in + "0101", in + in + "0102", in + "0199", "0201", "A",
                                  "B", "S"}));
  EXPECT_EQ(Shown(doc, "PositionGESAMTPREIS"),
            Q({"650,00", "600,00", "50,00", "0,00", "60,00", "5,00", "6,00", "7,00"}));
  EXPECT_EQ(Shown(doc, "PositionMENGE2"), Q({"2"}));  // only the details of 0101 are open
  // Index 2 is 0102, whose amount is contained in its parent 0101's total.
  EXPECT_EQ(Shown(doc, "PositionSTRUKTUR")[2], "Enthalten im Gesamtpreis von Position 0101");
  const QString html = QString::fromUtf8(report::HtmlDocument(doc, "t"));
  // Index 4 is 0201. Its parent "99" is not in the invoice, so the line is shown on its own with
  // this note.
  EXPECT_EQ(Shown(doc, "PositionSTRUKTUR")[4],
            "Übergeordnete Position „99“ fehlt, daher für sich gezeigt");
  // Printed with an index picks that occurrence of the memo. The long note must wrap, not clip.
  EXPECT_FALSE(Printed(doc, "PositionSTRUKTUR", 4)->clip);
  for (const char* text :
       {"Gesamtpreis enthält die Unterpositionen", "Enthalten im Gesamtpreis von Position 01"})
    EXPECT_TRUE(html.contains(QString::fromUtf8(text).toHtmlEscaped())) << text;
}

// Expected texts per memo, one entry for each bank row that shows it. The vectors with three
// entries follow the payment means 58, 59 and 48.
struct BankCase {
  const char* fixture;
  std::vector<QString> nameCaption, name, ibanCaption, iban, purposeCaption, purpose, bic;
};

// Gives gtest a readable parameter name, the fixture file.
void PrintTo(const BankCase& c, std::ostream* os) {
  *os << c.fixture;
}

class BankSection : public InvoiceReport, public ::testing::WithParamInterface<BankCase> {};

// Direct debit (59) shows the creditor reference, the debtor's IBAN and the mandate; a card
// (48) shows holder and number and hides BIC and account number.
TEST_P(BankSection, RelabelsItsFieldsByPaymentMeans) {
  const BankCase& c = GetParam();
  const PreparedDocument doc = Prepare(c.fixture);
  // All three payment means appear in both fixtures, in this order.
  EXPECT_EQ(Shown(doc, "MemoZAHLUNGSMITTEL"),
            Q({"Zahlungsmittel (58)", "Zahlungsmittel (59)", "Zahlungsmittel (48)"}));
  EXPECT_EQ(Shown(doc, "MemoBANKNAME"), c.nameCaption);
  EXPECT_EQ(Shown(doc, "TradeSettlementNAME"), c.name);
  EXPECT_EQ(Shown(doc, "MemoIBAN"), c.ibanCaption);
  EXPECT_EQ(Shown(doc, "TradeSettlementIBAN"), c.iban);
  EXPECT_EQ(Shown(doc, "MemoVERWENDUNGSZWECK"), c.purposeCaption);
  EXPECT_EQ(Shown(doc, "BankVERWENDUNGSZWECK"), c.purpose);
  EXPECT_EQ(Shown(doc, "TradeSettlementBIC"), c.bic);
  // Only two rows show BIC and account number, because the card row (48) hides them.
  EXPECT_EQ(Shown(doc, "MemoBIC"), Q({"BIC", "BIC"}));
  EXPECT_EQ(Shown(doc, "MemoKontonummer"), Q({"Kontonummer", "Kontonummer"}));
  EXPECT_EQ(Shown(doc, "TradeSettlementKONTONR").size(), 2u);
}

// Both syntaxes give the same captions; only the values differ. An empty string is a memo that is
// shown with empty text.
INSTANTIATE_TEST_SUITE_P(
    InvoiceReport, BankSection,
    ::testing::Values(
        BankCase{"cii_report.xml", Q({"Bankname", "Bankreferenzkennung", "Karteninhaber"}),
                 Q({"Muster Beratung GmbH", "DE98ZZZ09999999999", "Petra Beispiel"}),
                 Q({"IBAN", "IBAN", "Kartennummer"}),
                 Q({"DE02120300000000202051", "DE75512108001245126199", "5678"}),
                 Q({"Verwendungszweck", "Mandatsreferenznummer", "Verwendungszweck"}),
                 Q({"", "MANDAT-0001", ""}), Q({"BYLADEM1001", ""})},
        BankCase{"ubl_report.xml", Q({"Bankname", "Bankreferenzkennung", "Karteninhaber"}),
                 Q({"Lieferant UBL GmbH", "DE98ZZZ09999999999", "Herr Kunde"}),
                 Q({"IBAN", "IBAN", "Kartennummer"}),
                 Q({"DE02120300000000202051", "DE75512108001245126199", "1234"}),
                 Q({"Verwendungszweck", "Mandatsreferenznummer", "Verwendungszweck"}),
                 Q({"Verwendung UBL-2024-17", "MANDAT-77", ""}), Q({"BYLADEM1001", ""})}));

struct HighlightCase {
  const char* removed;  // the element taken out of cii_report.xml
  const char* memo;
  // The text colour expected once the element is gone.
  QColor textColor;
};

void PrintTo(const HighlightCase& c, std::ostream* os) {
  *os << c.memo;
}

class Highlights : public InvoiceReport, public ::testing::WithParamInterface<HighlightCase> {};

// A missing invoice number, type or order number paints its field red.
TEST_P(Highlights, PaintAMissingValueRed) {
  const HighlightCase& c = GetParam();
  const QString memo = QString::fromUtf8(c.memo);
  // Baseline first: with the element present, the field has a light gray fill and black text.
  const PreparedDocument whole = Prepare("cii_report.xml");
  const report::PreparedObject* plain = Printed(whole, memo);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->fill, QColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(plain->textColor, QColor(Qt::black));

  // The element is passed as from with an empty to, so this load lacks it.
  const PreparedDocument doc = Prepare("cii_report.xml", false, c.removed, "");
  const report::PreparedObject* missing = Printed(doc, memo);
  ASSERT_TRUE(missing);
  // Missing values get a red fill. The text colour differs by case: red for number and order
  // number, black for the type.
  EXPECT_EQ(missing->fill, QColor(Qt::red));
  EXPECT_EQ(missing->textColor, c.textColor);
  EXPECT_EQ(missing->font.pixelSize(), 200);  // 10 pt in twips
  EXPECT_FALSE(missing->font.bold());
}

INSTANTIATE_TEST_SUITE_P(InvoiceReport, Highlights,
                         ::testing::Values(HighlightCase{"<ram:ID>CII-2024-08</ram:ID>",
                                                         "HeaderRECHNUNGSNUMMER", Qt::red},
                                           HighlightCase{"<ram:TypeCode>380</ram:TypeCode>",
                                                         "HeaderRECHNUNGSBEZEICHNUNG", Qt::black},
                                           HighlightCase{
                                               "<ram:IssuerAssignedID>BE-55</ram:IssuerAssignedID>",
                                               "TradeAgreementBESTELLNUMMER", Qt::red}));

TEST_F(InvoiceReport, AllowancesAndChargesAreNamedByTheirIndicator) {
  // Both syntaxes list the allowance (Nachlass) first and the charge (Zuschlag) second. The
  // captions are worded by each row's indicator.
  for (const char* fixture : {"cii_report.xml", "ubl_report.xml"}) {
    SCOPED_TRACE(fixture);
    const PreparedDocument doc = Prepare(fixture, true);
    EXPECT_EQ(Shown(doc, "Memo130"), Q({"Nachlass", "Zuschlag"}));
    EXPECT_EQ(Shown(doc, "Memo125"), Q({"Nachlass", "Zuschlag"}));
    EXPECT_EQ(Shown(doc, "Memo127"),
              Q({"Umsatzsteuer des Nachlasses", "Umsatzsteuer des Zuschlages"}));
    EXPECT_EQ(Shown(doc, "Memo120"), Q({"Grund für den Nachlass", "Grund für den Zuschlag"}));
    EXPECT_EQ(Shown(doc, "MemoGrundCode"),
              Q({"Code des Grundes für den Nachlass", "Code des Grundes für den Zuschlag"}));
    EXPECT_EQ(Shown(doc, "ZuschlagGRUND"), Q({"Rabatt", "Fracht"}));
    // Only the allowance has a percentage; the charge row shows it empty rather than a lone "%".
    EXPECT_EQ(Shown(doc, "ZuschlagPROZENTSATZ"), Q({"10 %", ""}));
  }
  const PreparedDocument doc = Prepare("cii_report.xml", true);
  // Only the CII allowance carries a base amount.
  EXPECT_EQ(Shown(doc, "ZuschlagGRUNDBETRAG"), Q({"40,00", ""}));
  EXPECT_EQ(Shown(doc, "ZuschlagUST_PROZ"), Q({"19 %", "19 %"}));
}

TEST_F(InvoiceReport, LinesWithoutBaseQuantityShowOneUnit) {
  for (const char* fixture : {"cii_report.xml", "ubl_report.xml"}) {
    SCOPED_TRACE(fixture);
    const PreparedDocument doc = Prepare(fixture, true);
    const auto base = Shown(doc, "PositionBASISMENGE");
    ASSERT_EQ(base.size(), 2u);
    // In UBL the first line has no base quantity and shows 1; in CII it is the second line.
    EXPECT_EQ(base[0] == "1", std::string(fixture) == "ubl_report.xml");
    EXPECT_EQ(base[1] == "1", std::string(fixture) == "cii_report.xml");
  }
  const PreparedDocument doc = Prepare("cii_report.xml", true);
  // The first CII line gives base quantity 10, shown as given.
  EXPECT_EQ(Shown(doc, "PositionBASISMENGE"), Q({"10", "1"}));
  EXPECT_EQ(Shown(doc, "PositionGESAMTPREIS"), Q({"25,00", "15,00"}));
  // The quantity caption carries each line's unit.
  EXPECT_EQ(Shown(doc, "MemoMenge"), Q({"Menge (Std.)", "Menge (kg)"}));
  EXPECT_EQ(Shown(doc, "PositionUST_PROZENT"), Q({"19 %", "7 %"}));
  EXPECT_EQ(Shown(doc, "MemoPositionUstSatz"),
            Q({"Umsatzsteuersatz (Kategorie S)", "Umsatzsteuersatz (Kategorie S)"}));
  EXPECT_EQ(Shown(doc, "PositionLISTENPREIS"), Q({"15,00", ""}));
  EXPECT_EQ(Shown(doc, "PositionRABATT"), Q({"2,50", ""}));
}

// Name and description share one memo; when it grows, the amounts of the line move down.
TEST_F(InvoiceReport, ALongLineTextPushesTheAmountsDown) {
  const PreparedDocument doc = Prepare("cii_report.xml", true);
  const report::PreparedObject* text0 = Printed(doc, "PositionBEZEICHNUNG", 0);
  const report::PreparedObject* text1 = Printed(doc, "PositionBEZEICHNUNG", 1);
  const report::PreparedObject* amount0 = Printed(doc, "PositionGESAMTPREIS", 0);
  const report::PreparedObject* amount1 = Printed(doc, "PositionGESAMTPREIS", 1);
  ASSERT_TRUE(text0 && text1 && amount0 && amount1);
  EXPECT_EQ(text0->lines.size(), 2u);
  EXPECT_EQ(text1->lines.size(), 1u);
  // growth is how far the description memo rose above 5 in height. The first line's amounts must
  // sit exactly that much lower than the 7 of the one-line second row.
  const qreal growth = text0->rect.height() - 5;
  EXPECT_GT(growth, 2);
  EXPECT_NEAR(amount0->rect.top() - text0->rect.top(), 7 + growth, 1e-6);
  // The one-line row keeps its amounts at the plain offset of 7.
  EXPECT_NEAR(amount1->rect.top() - text1->rect.top(), 7, 1e-6);
}

TEST_F(InvoiceReport, TwoNotesGrowTheRemarkAndMoveThePaymentTermsDown) {
  const PreparedDocument doc = Prepare("cii_report.xml");
  const report::PreparedObject* remark = Printed(doc, "HeaderBEMERKUNG");
  const report::PreparedObject* caption = Printed(doc, "MemoZahlungsbedingungen");
  ASSERT_TRUE(remark && caption);
  // Each of the two notes takes one line of the remark memo.
  EXPECT_EQ(remark->lines.size(), 2u);
  // The payment-terms caption starts exactly where the grown remark ends, so the caption moved
  // down with it.
  EXPECT_NEAR(caption->rect.top(), remark->rect.bottom(), 1e-6);
  EXPECT_EQ(caption->text, "Zahlungsbedinungen");
  EXPECT_GT(doc.bands()[2].height, 47);  // page header, heading, invoice data
}

TEST_F(InvoiceReport, TaxRowsShowGermanAmountsUnderOneHeading) {
  const PreparedDocument doc = Prepare("cii_report.xml", true);
  // One heading for all three tax rows, not one per row.
  EXPECT_EQ(Shown(doc, "MemoUmsatzsteuer").size(), 1u);
  EXPECT_EQ(Shown(doc, "UmsatzsteuerUST_SUMME"), Q({"25,00", "15,00", "0,00"}));
  EXPECT_EQ(Shown(doc, "UmsatzsteuerUST_BETRAG"), Q({"4,75", "1,05", "0,00"}));
  EXPECT_EQ(Shown(doc, "UmsatzsteuerUST_PROZENT"), Q({"19 %", "7 %", "0 %"}));
  // Only the zero-rated row has an exemption reason code.
  EXPECT_EQ(Shown(doc, "UmsatzsteuerUST_GRUND_KE"), Q({"", "", "VATEX-EU-IC"}));
}

TEST_F(InvoiceReport, TotalsHeadingNamesTheCurrencyInBothSyntaxes) {
  EXPECT_EQ(Shown(Prepare("ubl_report.xml"), "MemoGesamtbetraege"),
            Q({"Gesamtbeträge der Rechnung in EUR"}));
  // Changing only the currency code renames the heading to CHF while the amounts stay the same.
  const PreparedDocument doc = Prepare("cii_report.xml", false, "<ram:InvoiceCurrencyCode>EUR",
                                       "<ram:InvoiceCurrencyCode>CHF");
  EXPECT_EQ(Shown(doc, "MemoGesamtbetraege"), Q({"Gesamtbeträge der Rechnung in CHF"}));
  EXPECT_EQ(Shown(doc, "TradeSettlementBRUTTO_BETRAG"), Q({"45,80"}));
  EXPECT_EQ(Shown(doc, "TradeSettlementUST_TOTAL"), Q({"5,80"}));
  // With the currency element removed, the heading drops its "in …" part.
  EXPECT_EQ(Shown(Prepare("cii_report.xml", false,
                          "<ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>", ""),
                  "MemoGesamtbetraege"),
            Q({"Gesamtbeträge der Rechnung"}));
}

struct AttachmentCase {
  const char* fixture;
  std::string from, to;            // a variant of the fixture
  std::vector<const char*> shown;  // in the export, in this order
  const char* content;             // Base64 of the first file, never exported
};

void PrintTo(const AttachmentCase& c, std::ostream* os) {
  *os << c.fixture;
}

class AttachmentsSection : public InvoiceReport,
                           public ::testing::WithParamInterface<AttachmentCase> {};

// An archived export says which attachments came with the invoice: name, description, MIME type
// and the address of an external one, never the content. Every part of the rows prints.
TEST_P(AttachmentsSection, ListsEachAttachmentInPrintAndExport) {
  const AttachmentCase& c = GetParam();
  Prepare(c.fixture, true, c.from, c.to);
  // "Alle Felder" lists every value, the Base64 text too; closed here.
  modul_.DrillDown().toggle({"ghAlleFelder", 0});
  const PreparedDocument doc = modul_.Prepare();
  for (const report::PreparedObject& o : doc.objects())
    if (o.name.contains("Anhaenge") || o.name == "LineAnhang")
      EXPECT_TRUE(o.printable) << o.name.toStdString();
  const QString html = QString::fromUtf8(report::HtmlDocument(doc, "t"));
  // Search starts at the Anhänge heading. Each expected text must appear after the one before, so
  // the list checks order as well as presence.
  qsizetype at = html.indexOf(QString::fromUtf8(">Anhänge<"));
  EXPECT_GE(at, 0);
  for (const char* text : c.shown) {
    const qsizetype next = html.indexOf(QString::fromUtf8(text).toHtmlEscaped(), at);
    EXPECT_GT(next, at) << text;
    // std::max keeps the search position from moving back when a text is missing and indexOf
    // returns -1.
    at = std::max(at, next);
  }
  // The Base64 content of the first file must not reach the export.
  EXPECT_FALSE(html.contains(c.content));
  // The name is padded with spaces, yet both same-named attachments are returned.
  EXPECT_EQ(modul_.AttachmentsFor("AnhaengeDATEINAME", QString(" %1 ").arg(c.shown[0])).size(), 2u);
}

// Each variant adds an external URI to the second attachment. The UBL URI holds "&amp;" in the XML
// and is expected as "&" in the text, escaped again for the HTML search.
INSTANTIATE_TEST_SUITE_P(
    InvoiceReport, AttachmentsSection,
    ::testing::Values(
        AttachmentCase{"cii_report.xml",
                       "<ram:IssuerAssignedID>STD-2</ram:IssuerAssignedID>",
                       "<ram:IssuerAssignedID>STD-2</ram:IssuerAssignedID>"
                       "<ram:URIID>https://muster.example/std2</ram:URIID>",
                       {"stunden.csv", "STD-1", "Dokumentart", "916", "MIME-Typ", "text/csv",
                        "Stundenzettel März", "LINK-1", "https://muster.example/nachweis",
                        "stunden.csv", "STD-2", "text/csv", "https://muster.example/std2"},
                       "ZXJzdGU="},
        AttachmentCase{"ubl_report.xml",
                       "endlaXRl</cbc:EmbeddedDocumentBinaryObject>",
                       "endlaXRl</cbc:EmbeddedDocumentBinaryObject><cac:ExternalReference><cbc:URI>"
                       "https://ubl.example/a?x=1&amp;y=2</cbc:URI></cac:ExternalReference>",
                       {"liste.txt", "A-1", "916", "text/plain", "Stundenliste", "liste.txt", "A-2",
                        "text/plain", "https://ubl.example/a?x=1&y=2"},
                       "ZXJzdGU="}));

TEST_F(InvoiceReport, SectionsWithoutRowsPrintNoHeading) {
  // An invoice with no bank, tax breakdown, allowances, lines or attachments, so those sections
  // must not print a heading.
  const char* minimal = R"(<?xml version="1.0" encoding="UTF-8"?>
<rsm:CrossIndustryInvoice xmlns:rsm="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"
    xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"
    xmlns:udt="urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100">
  <rsm:ExchangedDocument>
    <ram:ID>R-1</ram:ID>
    <ram:TypeCode>380</ram:TypeCode>
  </rsm:ExchangedDocument>
  <rsm:SupplyChainTradeTransaction>
    <ram:ApplicableHeaderTradeAgreement>
      <ram:SellerTradeParty><ram:Name>Verkäufer &amp; Co.</ram:Name></ram:SellerTradeParty>
    </ram:ApplicableHeaderTradeAgreement>
    <ram:ApplicableHeaderTradeDelivery/>
    <ram:ApplicableHeaderTradeSettlement>
      <ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>
    </ram:ApplicableHeaderTradeSettlement>
  </rsm:SupplyChainTradeTransaction>
</rsm:CrossIndustryInvoice>)";
  // Loaded directly rather than through Prepare, because it is not a fixture file. All groups are
  // expanded so that only sections without rows can be missing.
  loaded_ = test::LoadXml(minimal, "leer.xml");
  modul_.SetInvoice(loaded_.root);
  modul_.DrillDown().expandAll();
  const PreparedDocument doc = modul_.Prepare();
  EXPECT_EQ(Headings(doc), Q({"Rechnungsdaten", "Verkäufer", "Käufer", "Lieferung",
                              "Gesamtbeträge der Rechnung in EUR", "Validierung", "Alle Felder"}));
  EXPECT_EQ(Shown(doc, "SellerNAME"), Q({"Verkäufer & Co."}));
  // A total missing from the invoice still prints its memo, with empty text.
  EXPECT_EQ(Shown(doc, "TradeSettlementNETTO_BETRAG"), Q({""}));
}

// "Alle Felder": the last section, closed at first; opened, it lists every row of AllFields.
class AllFieldsSection : public InvoiceReport, public ::testing::WithParamInterface<const char*> {};

// Runs for both syntaxes: the last group must be ghAlleFelder instance 0, closed, with no rows
// shown until it is toggled open.
TEST_P(AllFieldsSection, IsLastStartsClosedAndListsEveryValueWhenOpened) {
  PreparedDocument doc = Prepare(GetParam());
  ASSERT_FALSE(doc.groups().empty());
  const report::GroupInstance section = doc.groups().back().instance;
  EXPECT_EQ(section, (report::GroupInstance{"ghAlleFelder", 0}));
  EXPECT_FALSE(doc.groups().back().open);
  EXPECT_EQ(Headings(doc).back(), "Alle Felder");
  EXPECT_TRUE(Shown(doc, "AllFieldsPFAD").empty());

  modul_.DrillDown().toggle(section);
  doc = modul_.Prepare();
  // Each row is "path=value". The shown columns are derived from it and compared one by one.
  const std::vector<std::string>& rows = modul_.Data().AllFields();
  ASSERT_GT(rows.size(), 50u);
  const auto counters = Shown(doc, "AllFieldsZAEHLER"), fields = Shown(doc, "AllFieldsFELD"),
             values = Shown(doc, "AllFieldsWERT"), paths = Shown(doc, "AllFieldsPFAD");
  ASSERT_EQ(counters.size(), rows.size());
  ASSERT_EQ(fields.size(), rows.size());
  ASSERT_EQ(values.size(), rows.size());
  ASSERT_EQ(paths.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]);
    const QString row = QString::fromStdString(rows[i]);
    // The path ends at the first "=". For "a.b.c=x=y" the path is "a.b.c", the field "c" and the
    // value "x=y".
    const QString path = row.section(u'=', 0, 0);
    // The counter starts at 1 for row 0.
    ASSERT_EQ(counters[i], QString::number(i + 1));
    ASSERT_EQ(paths[i], path);
    ASSERT_EQ(fields[i], path.section(u'.', -1));
    ASSERT_EQ(values[i], row.mid(path.size() + 1));
  }

  // Every text whole (wrapped, never clipped); the path in small type below field and value.
  int multiLine = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const report::PreparedObject& field = *Printed(doc, "AllFieldsFELD", i);
    const report::PreparedObject& value = *Printed(doc, "AllFieldsWERT", i);
    const report::PreparedObject& path = *Printed(doc, "AllFieldsPFAD", i);
    for (const report::PreparedObject* o : {&field, &value, &path})
      EXPECT_FALSE(o->clip) << o->name.toStdString() << " " << rows[i];
    // The small path line starts at or below the lower of field and value, with a tolerance for
    // rounding.
    EXPECT_GE(path.rect.top(), std::max(field.rect.bottom(), value.rect.bottom()) - 1e-6);
    EXPECT_LT(path.font.pixelSize(), value.font.pixelSize());
    EXPECT_LT(path.font.pixelSize(), field.font.pixelSize());
    multiLine += value.lines.size() > 1;
  }
  // At least one value must wrap, which shows that rows grow instead of clipping.
  EXPECT_GT(multiLine, 0);  // the notes: a value of two lines grows its row
}

INSTANTIATE_TEST_SUITE_P(InvoiceReport, AllFieldsSection,
                         ::testing::Values("ubl_report.xml", "cii_report.xml"));

// An embedded file is megabytes of Base64; its rows show the beginning and the length.
TEST_F(InvoiceReport, AllFieldsShowTheBeginningOfAnEmbeddedFile) {
  // 6000 "Q"s replace the Base64 "ZXJzdGU=" of the embedded file.
  const std::string file(6000, 'Q');
  const PreparedDocument doc = Prepare("cii_report.xml", true, ">ZXJzdGU=<", ">" + file + "<");
  // Shown as the first 1000 characters and the full length with a German thousands separator: 6000
  // becomes "6.000".
  const QString shown = QString(1000, u'Q') + " … (gekürzt, insgesamt 6.000 Zeichen)";
  int rows = 0;
  // The loop walks the occurrences until Printed returns null. Only rows holding the file are
  // checked.
  for (int i = 0; const report::PreparedObject* o = Printed(doc, "AllFieldsWERT", i); ++i) {
    if (!o->text.startsWith("QQQQ")) continue;
    EXPECT_EQ(o->text, shown);
    // The shortened text keeps the row small instead of wrapping thousands of characters.
    EXPECT_LT(o->rect.height(), 100);
    ++rows;
  }
  EXPECT_GT(rows, 0);
}

struct NumberCase {
  const char *price, *quantity, *rate;                 // as the XML of line 2 gives them
  const char *shownPrice, *shownQuantity, *shownRate;  // as the report shows them
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.price << " " << c.quantity << " " << c.rate;
}

class LineNumbers : public InvoiceReport, public ::testing::WithParamInterface<NumberCase> {};

// Prices read as German numbers and are never rounded, quantities keep their decimals, rates
// have one style; an empty rate leaves no lone percent sign.
TEST_P(LineNumbers, ReadAsGermanNumbersAndKeepEveryDecimalGiven) {
  const NumberCase& c = GetParam();
  std::string xml = test::ReadFile(test::Fixture("report_invoice/cii_report.xml"));
  // Replaces only the first occurrence, so each snippet must match exactly one place meant in the
  // fixture.
  auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = xml.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    xml.replace(at, from.size(), to);
  };
  replace("<ram:ChargeAmount>7.50</ram:ChargeAmount>",
          std::string("<ram:ChargeAmount>") + c.price + "</ram:ChargeAmount>");
  replace(">2</ram:BilledQuantity>", std::string(">") + c.quantity + "</ram:BilledQuantity>");
  // An empty rate removes the whole element, which tests a line without a VAT rate.
  replace("<ram:RateApplicablePercent>7</ram:RateApplicablePercent>",
          *c.rate
              ? std::string("<ram:RateApplicablePercent>") + c.rate + "</ram:RateApplicablePercent>"
              : std::string());
  loaded_ = test::LoadXml(xml, "zahlen.xml");
  modul_.SetInvoice(loaded_.root);
  modul_.DrillDown().expandAll();
  const PreparedDocument doc = modul_.Prepare();
  const QString price = QString::fromUtf8(c.shownPrice),
                quantity = QString::fromUtf8(c.shownQuantity);
  // at(1) is the second line, the one changed here. Its price appears in three memos.
  EXPECT_EQ(Shown(doc, "PositionNETTOPREISPROEINHEIT").at(1), price);  // "Einzelpreis"
  EXPECT_EQ(Shown(doc, "PositionNETTO_PREIS").at(1), price);
  EXPECT_EQ(Shown(doc, "PositionNETTOPREISPROEINHEIT2").at(1), price);
  EXPECT_EQ(Shown(doc, "PositionMENGE").at(1), quantity);
  EXPECT_EQ(Shown(doc, "PositionMENGE2").at(1), quantity);
  EXPECT_EQ(Shown(doc, "PositionUST_PROZENT").at(1), QString::fromUtf8(c.shownRate));
  // The first line's prices beside them, in the same style.
  EXPECT_EQ(Shown(doc, "PositionNETTO_PREIS").at(0), "12,50");
  EXPECT_EQ(Shown(doc, "PositionLISTENPREIS").at(0), "15,00");
  EXPECT_EQ(Shown(doc, "PositionNETTOPREISPROEINHEIT").at(0), "1,25");
  const QString html = QString::fromUtf8(report::HtmlDocument(doc, "t"));
  // The price must be a whole cell's text in the export.
  EXPECT_TRUE(html.contains(">" + price + "<")) << c.shownPrice;
  // Neither a lone percent sign nor empty parentheses appear when the rate is missing.
  EXPECT_FALSE(html.contains(">%<"));
  EXPECT_FALSE(html.contains("()"));
}

// 11718.80 becomes "11.718,80". 0.2185 keeps all four decimals. 1273 gains ",00". The quantity
// "1.000" is read as one, not one thousand. An empty rate shows "".
INSTANTIATE_TEST_SUITE_P(
    InvoiceReport, LineNumbers,
    ::testing::Values(NumberCase{"11718.80", "10000", "7.5", "11.718,80", "10.000", "7,5 %"},
                      NumberCase{"0.2185", "2.5", "19.00", "0,2185", "2,5", "19 %"},
                      NumberCase{"1273", "1", "0", "1.273,00", "1", "0 %"},
                      NumberCase{"0.1234567891", "-3", "7", "0,1234567891", "-3", "7 %"},
                      NumberCase{"1498.00", "1.000", "", "1.498,00", "1", ""}));

// A text replacement for cii_report.xml, the memo that shows the new value, and the full text it
// must show.
struct ClipCase {
  std::string from, to;
  const char* memo;   // the memo that shows the value
  std::string shown;  // all of it
};

void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.memo;
}

class NothingCutOff : public InvoiceReport, public ::testing::WithParamInterface<ClipCase> {};

// A value longer than its field wraps and the field grows, moving what lies below; no printed
// memo of the whole report cuts its text.
TEST_P(NothingCutOff, LongValuesWrapAndGrowTheirField) {
  const ClipCase& c = GetParam();
  const PreparedDocument doc = Prepare("cii_report.xml", true, c.from, c.to);
  bool found = false;
  for (const QString& text : Shown(doc, c.memo)) found |= text == QString::fromStdString(c.shown);
  EXPECT_TRUE(found) << c.shown;
  for (const report::PreparedObject& o : doc.objects())
    EXPECT_FALSE(o.printable && o.clip) << o.name.toStdString() << ": " << o.text.toStdString();
}

// The XML escapes the tags, so the memo must show "<b>links</b>" as literal text followed by 500
// "x"s.
const std::string kLong = "Hinterhof <b>links</b> " + std::string(500, 'x');

INSTANTIATE_TEST_SUITE_P(
    InvoiceReport, NothingCutOff,
    ::testing::Values(
        ClipCase{"<ram:PostcodeCode>10115<", "<ram:PostcodeCode>DELIV 90807<", "SellerPLZ",
                 "DELIV 90807"},
        ClipCase{"<ram:LineThree>3. Etage<",
                 "<ram:LineThree>Hinterhof &lt;b&gt;links&lt;/b&gt; " + std::string(500, 'x') + "<",
                 "SellerZEILE3", kLong},
        ClipCase{"<ram:LineID>1<", "<ram:LineID>Porto + Versandkosten<", "PositionORDNUNGSZAHL",
                 "Porto + Versandkosten"},
        ClipCase{"<ram:AccountName>Muster Beratung GmbH<",
                 "<ram:AccountName>Muster Beratung GmbH, Konto für Zahlungen aus dem Ausland<",
                 "TradeSettlementNAME",
                 "Muster Beratung GmbH, Konto für Zahlungen aus dem Ausland"},
        ClipCase{"<ram:IssuerAssignedID>STD-1<",
                 "<ram:IssuerAssignedID>STUNDENNACHWEIS-2024-03-KW09-KW13-TEAM-NORD<",
                 "AnhaengeKENNUNG", "STUNDENNACHWEIS-2024-03-KW09-KW13-TEAM-NORD"},
        // A wrong IBAN is a finding that shows the value.
        ClipCase{"<ram:IBANID>DE02120300000000202051<",
                 "<ram:IBANID>DE99 1203 0000 0000 2020 5199 9999 99<", "ValidierungWERT",
                 "DE99 1203 0000 0000 2020 5199 9999 99"}));

}  // namespace
}  // namespace kolibra
