// What a reader of the report finds: for every invoice of the shared corpus, the business terms
// a bookkeeper looks for are read straight from the XML (XPath, not through the node tree) and
// looked up in the expanded HTML export before "Alle Felder", amounts in German form and dates
// as dd.mm.yyyy. The terms the report does not show yet are listed in
// fixtures/report_invoice/corpus_values_missing.tsv; a term missing beyond that list fails.
// scripts/corpus-values-expect rewrites the list after an improvement.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "corpus_negatives.h"
#include "invoice_module.h"
#include "loading/invoice_file.h"
#include "loading/pdf_extract.h"
#include "report/html_writer.h"
#include "test_support.h"

namespace kolibra {
namespace {

// Chooses how a value read from the XML is rewritten before it is looked up: Text stays as read,
// Amount goes through GermanAmount and Date through GermanDate.
enum class Kind { Text, Amount, Date };

// One business term with its element path in UBL and in CII; ExpectedValues picks one of the two
// by the root element's name and collects every non-empty match.
struct Term {
  // Label stored in each (term, value) pair and written into the rows of the missing list, so
  // renaming it changes every row that names the term.
  const char* id;
  const char* ubl;  // path below the root; alternatives split by " | "
  // Same syntax as ubl, read for CII roots; an empty string gives Alternatives no path, so the
  // term is never expected from a CII invoice, as for BG-DEX-01.
  const char* cii;
  // Text by default, so only terms that say Amount or Date are reformatted.
  Kind kind = Kind::Text;
};

// The paths name elements by local name: "A/B[C='x']/D". "//" searches at any depth; a path
// that uses local-name() is XPath as it stands.
const Term kTerms[] = {
    // Totals that add up
    {"BT-113", "LegalMonetaryTotal/PrepaidAmount",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/"
     "SpecifiedTradeSettlementHeaderMonetarySummation/TotalPrepaidAmount",
     Kind::Amount},
    {"BT-114", "LegalMonetaryTotal/PayableRoundingAmount",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/"
     "SpecifiedTradeSettlementHeaderMonetarySummation/RoundingAmount",
     Kind::Amount},
    // Due dates, every payment term
    {"BT-9", "DueDate | PaymentMeans/PaymentDueDate",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/SpecifiedTradePaymentTerms/"
     "DueDateDateTime/DateTimeString",
     Kind::Date},
    {"BT-20", "PaymentTerms/Note",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/SpecifiedTradePaymentTerms/"
     "Description"},
    // Names
    {"BT-27", "AccountingSupplierParty/Party/PartyLegalEntity/RegistrationName",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/SellerTradeParty/Name"},
    {"BT-28", "AccountingSupplierParty/Party/PartyName/Name",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/SellerTradeParty/"
     "SpecifiedLegalOrganization/TradingBusinessName"},
    {"BT-44", "AccountingCustomerParty/Party/PartyLegalEntity/RegistrationName",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/BuyerTradeParty/Name"},
    {"BT-45", "AccountingCustomerParty/Party/PartyName/Name",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/BuyerTradeParty/"
     "SpecifiedLegalOrganization/TradingBusinessName"},
    {"BT-153", "InvoiceLine/Item/Name | CreditNoteLine/Item/Name",
     "SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/SpecifiedTradeProduct/Name"},
    {"BT-127", "InvoiceLine/Note | CreditNoteLine/Note",
     "SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/"
     "AssociatedDocumentLineDocument/IncludedNote/Content"},
    // The invoice's own elements
    {"BT-1", "ID", "ExchangedDocument/ID"},
    {"BT-22", "Note", "ExchangedDocument/IncludedNote/Content"},
    {"BT-73", "InvoicePeriod/StartDate",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/BillingSpecifiedPeriod/"
     "StartDateTime/DateTimeString",
     Kind::Date},
    {"BT-74", "InvoicePeriod/EndDate",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/BillingSpecifiedPeriod/"
     "EndDateTime/DateTimeString",
     Kind::Date},
    {"BT-90",
     "/*/*[local-name()='AccountingSupplierParty' or local-name()='PayeeParty']//"
     "*[local-name()='PartyIdentification']/*[local-name()='ID'][@schemeID='SEPA']",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/CreditorReferenceID"},
    // Sub-lines
    {"BG-DEX-01", "//SubInvoiceLine/Item/Name", ""},
    // References and further parties
    {"BT-72", "Delivery/ActualDeliveryDate",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeDelivery/ActualDeliverySupplyChainEvent/"
     "OccurrenceDateTime/DateTimeString",
     Kind::Date},
    {"BT-25", "BillingReference/InvoiceDocumentReference/ID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/InvoiceReferencedDocument/"
     "IssuerAssignedID"},
    {"BT-26", "BillingReference/InvoiceDocumentReference/IssueDate",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/InvoiceReferencedDocument/"
     "FormattedIssueDateTime/DateTimeString",
     Kind::Date},
    {"BT-19", "AccountingCost",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/"
     "ReceivableSpecifiedTradeAccountingAccount/ID"},
    {"BT-12", "ContractDocumentReference/ID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/ContractReferencedDocument/"
     "IssuerAssignedID"},
    {"BT-11", "ProjectReference/ID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/SpecifiedProcuringProject/ID"},
    {"BT-13", "OrderReference/ID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/BuyerOrderReferencedDocument/"
     "IssuerAssignedID"},
    {"BT-14", "OrderReference/SalesOrderID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/SellerOrderReferencedDocument/"
     "IssuerAssignedID"},
    {"BT-15", "ReceiptDocumentReference/ID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeDelivery/ReceivingAdviceReferencedDocument/"
     "IssuerAssignedID"},
    {"BT-16", "DespatchDocumentReference/ID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeDelivery/DespatchAdviceReferencedDocument/"
     "IssuerAssignedID"},
    {"BT-17", "OriginatorDocumentReference/ID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/"
     "AdditionalReferencedDocument[TypeCode='50']/IssuerAssignedID"},
    {"BT-18", "AdditionalDocumentReference[DocumentTypeCode='130']/ID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/"
     "AdditionalReferencedDocument[TypeCode='130']/IssuerAssignedID"},
    {"BT-59", "PayeeParty/PartyName/Name",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/PayeeTradeParty/Name"},
    {"BT-60", "PayeeParty/PartyIdentification/ID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/PayeeTradeParty/ID | "
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/PayeeTradeParty/GlobalID"},
    {"BT-61", "PayeeParty/PartyLegalEntity/CompanyID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/PayeeTradeParty/"
     "SpecifiedLegalOrganization/ID"},
    {"BT-62", "TaxRepresentativeParty/PartyName/Name",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/"
     "SellerTaxRepresentativeTradeParty/Name"},
    {"BT-63", "TaxRepresentativeParty/PartyTaxScheme/CompanyID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/"
     "SellerTaxRepresentativeTradeParty/SpecifiedTaxRegistration/ID"},
    {"BT-64", "TaxRepresentativeParty/PostalAddress/StreetName",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/"
     "SellerTaxRepresentativeTradeParty/PostalTradeAddress/LineOne"},
    {"BT-66", "TaxRepresentativeParty/PostalAddress/CityName",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/"
     "SellerTaxRepresentativeTradeParty/PostalTradeAddress/CityName"},
    {"BT-46", "AccountingCustomerParty/Party/PartyIdentification/ID",
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/BuyerTradeParty/ID | "
     "SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/BuyerTradeParty/GlobalID"},
    {"BT-111",
     "/*/*[local-name()='TaxTotal']/*[local-name()='TaxAmount']"
     "[@currencyID=/*/*[local-name()='TaxCurrencyCode'] and "
     "@currencyID!=/*/*[local-name()='DocumentCurrencyCode']]",
     "//*[local-name()='ApplicableHeaderTradeSettlement']/*[local-name()='TaxTotalAmount']"
     "[@currencyID=../*[local-name()='TaxCurrencyCode'] and "
     "@currencyID!=../*[local-name()='InvoiceCurrencyCode']]",
     Kind::Amount},
    // Per line
    {"BT-132", "InvoiceLine/OrderLineReference/LineID | CreditNoteLine/OrderLineReference/LineID",
     "SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/SpecifiedLineTradeAgreement/"
     "BuyerOrderReferencedDocument/LineID"},
    {"BT-133", "InvoiceLine/AccountingCost | CreditNoteLine/AccountingCost",
     "SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/SpecifiedLineTradeSettlement/"
     "ReceivableSpecifiedTradeAccountingAccount/ID"},
    {"BT-155",
     "InvoiceLine/Item/SellersItemIdentification/ID | "
     "CreditNoteLine/Item/SellersItemIdentification/ID",
     "SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/SpecifiedTradeProduct/"
     "SellerAssignedID"},
    {"BT-156",
     "InvoiceLine/Item/BuyersItemIdentification/ID | "
     "CreditNoteLine/Item/BuyersItemIdentification/ID",
     "SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/SpecifiedTradeProduct/"
     "BuyerAssignedID"},
    {"BT-157",
     "InvoiceLine/Item/StandardItemIdentification/ID | "
     "CreditNoteLine/Item/StandardItemIdentification/ID",
     "SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/SpecifiedTradeProduct/"
     "GlobalID"},
    {"BT-160",
     "InvoiceLine/Item/AdditionalItemProperty/Name | "
     "CreditNoteLine/Item/AdditionalItemProperty/Name",
     "SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/SpecifiedTradeProduct/"
     "ApplicableProductCharacteristic/Description"},
    {"BT-161",
     "InvoiceLine/Item/AdditionalItemProperty/Value | "
     "CreditNoteLine/Item/AdditionalItemProperty/Value",
     "SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/SpecifiedTradeProduct/"
     "ApplicableProductCharacteristic/Value"},
    {"BT-159",
     "InvoiceLine/Item/OriginCountry/IdentificationCode | "
     "CreditNoteLine/Item/OriginCountry/IdentificationCode",
     "SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/SpecifiedTradeProduct/"
     "OriginTradeCountry/ID"},
};

// Turns one path step into a step that matches by local name and ignores namespace prefixes.
// Example: "AdditionalReferencedDocument[TypeCode='50']" gives
// "*[local-name()='AdditionalReferencedDocument'][*[local-name()='TypeCode']='50']". A step with a
// predicate must end in its closing bracket and hold an '='.
std::string ByLocalName(std::string_view step) {
  // Name or Name[Child='x']
  size_t bracket = step.find('[');
  // Without a bracket, bracket is npos and the whole step becomes the name.
  std::string name(step.substr(0, bracket));
  std::string out = "*[local-name()='" + name + "']";
  if (bracket != std::string_view::npos) {
    // Drops the opening bracket and the last character, taken to be the closing one, leaving for
    // example "TypeCode='50'".
    std::string_view pred = step.substr(bracket + 1, step.size() - bracket - 2);
    size_t eq = pred.find('=');
    // The child name gets its own local-name() test; the comparison from '=' on, quotes included,
    // is copied unchanged.
    out += "[*[local-name()='" + std::string(pred.substr(0, eq)) + "']" +
           std::string(pred.substr(eq)) + "]";
  }
  return out;
}

std::string ToXPath(std::string_view path) {
  // A path that already uses local-name() is complete XPath, with its own leading slash, and is
  // passed through as it stands.
  if (path.find("local-name(") != std::string_view::npos) return std::string(path);
  std::string out = "/*";
  size_t i = 0;
  if (path.starts_with("//")) {
    out += "/";
    i = 2;
  }
  // Runs while i is at most the size so that the last step, which has no slash after it, is still
  // taken; setting i one past the end then stops the loop.
  while (i <= path.size()) {
    size_t slash = path.find('/', i);
    if (slash == std::string_view::npos) slash = path.size();
    out += "/" + ByLocalName(path.substr(i, slash - i));
    i = slash + 1;
  }
  return out;
}

// Splits a spec at " | " and turns each part into XPath; ExpectedValues queries every alternative
// and keeps all matches. An empty spec gives an empty list.
std::vector<std::string> Alternatives(std::string_view spec) {
  std::vector<std::string> out;
  while (!spec.empty()) {
    size_t bar = spec.find(" | ");
    out.push_back(ToXPath(spec.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    spec.remove_prefix(bar + 3);
  }
  return out;
}

// Strips blanks, tabs and line breaks at both ends; an empty string, or one made only of these,
// gives an empty string because b is npos.
std::string Trimmed(std::string s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  size_t e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// 1234.5 -> 1.234,50: two decimals at least, every further one the XML gives.
std::string GermanAmount(const std::string& text) {
  std::string t = Trimmed(text);
  // A minus is kept for the result and a plus dropped; either sign is removed before the digit
  // checks.
  bool negative = t.starts_with('-');
  if (negative || t.starts_with('+')) t.erase(0, 1);
  size_t dot = t.find('.');
  std::string whole = t.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : t.substr(dot + 1);
  // Anything but plain digits with at most one point, such as "1,5", "1e3" or a bare sign, comes
  // back unchanged and is looked up in the report as written.
  if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos ||
      frac.find_first_not_of("0123456789") != std::string::npos)
    return text;
  while (frac.size() < 2) frac += '0';
  std::string grouped;
  // A point goes before digit i when the number of digits from i to the end is a multiple of
  // three. Example: "1234567" (7 digits) gets points before i = 1 (6 left) and i = 4 (3 left),
  // giving "1.234.567".
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += '.';
    grouped += whole[i];
  }
  // Example: "-1234.5" gives "-1.234,50"; "0.005" keeps all three decimals as "0,005".
  return (negative ? "-" : "") + grouped + "," + frac;
}

// 2018-02-08 (UBL) or 20180208 (CII, format 102) -> 08.02.2018; other forms stay.
std::string GermanDate(const std::string& text) {
  std::string t = Trimmed(text);
  // ISO form with dashes at positions 4 and 7: "2018-02-08" gives "08.02.2018".
  if (t.size() == 10 && t[4] == '-' && t[7] == '-')
    return t.substr(8, 2) + "." + t.substr(5, 2) + "." + t.substr(0, 4);
  // Eight digits are read as yyyymmdd: "20180208" gives "08.02.2018"; month and day are not
  // range-checked.
  if (t.size() == 8 && t.find_first_not_of("0123456789") == std::string::npos)
    return t.substr(6, 2) + "." + t.substr(4, 2) + "." + t.substr(0, 4);
  // Any other form is returned trimmed.
  return t;
}

// Removes blanks, tabs and line breaks everywhere; both the report text and each expected value
// pass through it, so a value wrapped over lines in the report still matches.
std::string WithoutSpace(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
  return out;
}

// The terms the XML holds: (term, value as the report should show it).
std::set<std::pair<std::string, std::string>> ExpectedValues(const pugi::xml_document& doc) {
  // The root name keeps its prefix, such as rsm:, so a substring test finds the CII root; every
  // other root is read as UBL.
  const std::string root = doc.document_element().name();
  const bool cii = root.find("CrossIndustryInvoice") != std::string::npos;
  // A set, so a value that occurs on several lines, such as the same item name twice, is expected
  // and counted once per term.
  std::set<std::pair<std::string, std::string>> values;
  for (const Term& term : kTerms) {
    for (const std::string& xpath : Alternatives(cii ? term.cii : term.ubl)) {
      for (const pugi::xpath_node& n : doc.select_nodes(xpath.c_str())) {
        // Surrounding white space is trimmed before formatting, and empty elements are skipped so
        // they never count as expected.
        std::string text = Trimmed(n.node().text().get());
        if (text.empty()) continue;
        if (term.kind == Kind::Amount) text = GermanAmount(text);
        if (term.kind == Kind::Date) text = GermanDate(text);
        values.emplace(term.id, text);
      }
    }
  }
  return values;
}

// The text of the exported report up to the heading "Alle Felder", without any white space.
std::string ReportText(const std::string& path) {
  // Only files that are not corpus negatives reach here, so the reader is used without a check.
  auto reader = OpenInvoiceReader(path);
  TModul modul;
  modul.SetInvoice(reader->Load());
  // The export is taken with every drill-down expanded, as the header describes, before Prepare
  // builds the document.
  modul.DrillDown().expandAll();
  const report::PreparedDocument doc = modul.Prepare();
  QString html = QString::fromUtf8(report::HtmlDocument(doc, modul.DocumentTitle()));
  // Captures the text of each div whose class starts with "l" and that holds no nested tag; being
  // static, it is compiled once.
  static const QRegularExpression line(QStringLiteral("<div class=\"l[^\"]*\"[^>]*>([^<]*)</div>"));
  QString text;
  for (auto it = line.globalMatch(html); it.hasNext();) {
    QString shown = it.next().captured(1);
    // &amp; is decoded last so an escaped "&amp;lt;" becomes "&lt;" and not "<".
    shown.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
    shown.replace("&#39;", "'").replace("&apos;", "'").replace("&amp;", "&");
    // Stops at the heading, so values that appear only in the full field listing after it do not
    // count as shown.
    if (shown == "Alle Felder") break;
    // Texts are joined without separators; with white space removed afterwards, a value can match
    // across two adjacent lines.
    text += shown;
  }
  return WithoutSpace(text.toStdString());
}

// Gives the invoice XML of a file: read as is for XML, extracted from the PDF otherwise. A failed
// extraction gives an empty string, which load_string rejects, so the test stops with the file
// name.
std::string XmlOf(const std::string& path) {
  if (!IsPdfFileName(path)) return test::ReadFile(path);
  std::string name;
  return ExtractEmbeddedInvoiceFromFile(path, name).value_or(std::string());
}

// The same file serves as the baseline and is rewritten when KOLIBRA_WRITE_CORPUS_VALUES is set.
std::string MissingListPath() {
  return test::Fixture("report_invoice/corpus_values_missing.tsv");
}

TEST(CorpusValues, TheReportShowsTheValuesTheXmlHolds) {
  if (!test::CorpusAvailable())
    GTEST_SKIP() << "Beispielsammlung nicht gefunden (" << KOLIBRA_CORPUS << ")";
  // Baseline rows; blank lines and lines starting with '#' are skipped. A missing file leaves the
  // set empty, so every value not in the report fails.
  std::set<std::string> known;
  {
    std::ifstream in(MissingListPath());
    for (std::string row; std::getline(in, row);)
      if (!row.empty() && row[0] != '#') known.insert(row);
  }
  std::vector<std::string> missing;
  // Per folder a pair (found, expected); an entry appears on first use, so a folder whose files
  // give no expected value prints no line.
  std::map<std::string, std::pair<int, int>> perFolder;  // found, expected
  for (const char* folder : {"ubl", "cii", "pdf"}) {
    for (const std::string& file : test::CorpusFiles(folder)) {
      const std::string name = std::filesystem::path(file).filename().string();
      // Deliberate negative cases do not load and export, so they have no values to check.
      if (test::CorpusNegatives().count(name)) continue;
      pugi::xml_document doc;
      // ASSERT ends the whole test at the first file whose XML does not parse.
      ASSERT_TRUE(doc.load_string(XmlOf(file).c_str())) << file;
      const std::string report = ReportText(file);
      for (const auto& [term, value] : ExpectedValues(doc)) {
        auto& [found, expected] = perFolder[folder];
        ++expected;
        // Plain substring search in the white-space-free text: "1.234,50" is found anywhere,
        // including inside a longer number or text.
        if (report.find(WithoutSpace(value)) != std::string::npos) {
          ++found;
          continue;
        }
        std::string flat = value;
        // Tabs and line breaks in the value become blanks so each row stays one line with exactly
        // three tab-separated fields.
        for (char& c : flat)
          if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        // Row form: folder/file, term and value separated by tabs; it must equal a list row
        // character for character to count as known.
        missing.push_back(std::string(folder) + "/" + name + "\t" + term + "\t" + flat);
      }
    }
  }
  // Totals over all folders, printed after the per-folder lines.
  int found = 0, expected = 0;
  for (const auto& [folder, counts] : perFolder) {
    std::cout << folder << ": " << counts.first << " von " << counts.second
              << " Werten im Bericht\n";
    found += counts.first;
    expected += counts.second;
  }
  std::cout << "zusammen: " << found << " von " << expected << " Werten im Bericht\n";

  // With the variable set to any value, the list is rewritten from this run and the test returns
  // without comparing, so it passes whatever is missing.
  if (std::getenv("KOLIBRA_WRITE_CORPUS_VALUES")) {
    std::ofstream out(MissingListPath());
    out << "# Values of the corpus that the expanded report does not show yet (folder/file, term,"
           " value).\n# Rewritten by scripts/corpus-values-expect.\n";
    for (const std::string& row : missing) out << row << "\n";
    return;
  }
  std::set<std::string> now(missing.begin(), missing.end());
  // A missing row not in the list fails: either a value that was shown before or one from a file
  // or term added since the list was written.
  for (const std::string& row : missing)
    EXPECT_TRUE(known.count(row)) << "fehlt im Bericht (war zu sehen): " << row;
  int improved = 0;
  // A listed row that is no longer missing counts as an improvement; it is only printed and does
  // not fail, so the list keeps the row until it is rewritten.
  for (const std::string& row : known) improved += now.count(row) ? 0 : 1;
  if (improved > 0)
    std::cout << improved
              << " Werte der Liste stehen jetzt im Bericht; scripts/corpus-values-expect "
                 "schreibt sie neu\n";
}

}  // namespace
}  // namespace kolibra
