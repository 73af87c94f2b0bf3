// Every UBL invoice of the shared corpus loads, and its main facts sit under the report's keys.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdio>

#include "model/text.h"
#include "test_support.h"
#include "ubl_tree.h"

namespace kolibra {
namespace {

using test::ListSize;
using test::TextAt;
using test::ValueAt;

// Text of the element at a path of qualified names below parent, "<fehlt>" when missing.
std::string XmlText(pugi::xml_node parent, std::initializer_list<const char*> names) {
  pugi::xml_node n = parent;
  // pugixml's child() on an empty node returns another empty node, so the walk needs no checks,
  // and a missing step only shows up as an empty result at the end.
  for (const char* name : names) n = n.child(name);
  // The marker never equals an empty tree value, so a missing XML element cannot pass by matching
  // an empty text.
  return n ? trim(n.child_value()) : "<fehlt>";
}

size_t CountChildren(pugi::xml_node parent, const char* name) {
  size_t n = 0;
  // children(name) visits only direct children with exactly this qualified name, so both the
  // prefix and the nesting level must match the file.
  for (pugi::xml_node c : parent.children(name)) {
    (void)c;
    ++n;
  }
  return n;
}

// Replaces every dot with the report's decimal comma, so 50.00 becomes 50,00.
std::string Decimal(std::string s) {
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

pugi::xml_node RootElement(const pugi::xml_document& doc) {
  return doc.document_element();
}

// Credit notes are read through the invoice names.
TEST(UblCorpus, EveryInvoiceAndCreditNoteLoadsWithItsMainFacts) {
  if (!test::CorpusAvailable()) GTEST_SKIP() << "corpus not found";
  int invoices = 0, creditNotes = 0;
  for (const std::string& path : test::CorpusFiles("ubl")) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str())) << path;
    pugi::xml_node root = RootElement(doc);
    const std::string kind = local(root.name());
    // Files with any other root element are skipped and left out of both counts.
    if (kind != "Invoice" && kind != "CreditNote") continue;
    ++(kind == "Invoice" ? invoices : creditNotes);
    SCOPED_TRACE(path);

    test::Loaded l;
    // A throw ends the whole test at that file, because every file is checked inside the same test
    // body.
    ASSERT_NO_THROW(l = test::LoadXml(test::ReadFile(path), path));
    const TBase_Object& invoice = *l.root;

    EXPECT_EQ(TextAt(invoice, "Rechnungsnummer"), XmlText(root, {"cbc:ID"}));
    const TValue* date = ValueAt(invoice, "Rechnungsdatum");
    ASSERT_TRUE(date && date->AsDateTime());
    const std::string issue = XmlText(root, {"cbc:IssueDate"});
    char expected[16];
    // Rebuilds the yyyy-mm-dd form from the stored fields with zero padding, so a day of 5 prints
    // as 05 and can equal cbc:IssueDate.
    std::snprintf(expected, sizeof expected, "%04d-%02d-%02d", date->AsDateTime()->year,
                  date->AsDateTime()->month, date->AsDateTime()->day);
    EXPECT_EQ(expected, issue);

    EXPECT_EQ(
        TextAt(invoice, "AccountingSupplierParty.Party.PartyName.Name"),
        XmlText(root, {"cac:AccountingSupplierParty", "cac:Party", "cac:PartyName", "cbc:Name"}));
    EXPECT_EQ(
        TextAt(invoice, "AccountingCustomerParty.Party.PartyName.Name"),
        XmlText(root, {"cac:AccountingCustomerParty", "cac:Party", "cac:PartyName", "cbc:Name"}));
    EXPECT_EQ(TextAt(invoice, "LegalMonetaryTotal.FAELLIGBETRAG"),
              Decimal(XmlText(root, {"cac:LegalMonetaryTotal", "cbc:PayableAmount"})));
    // The tree keeps the lines of both kinds under InvoiceLines, while the XML names them by kind.
    const char* line = kind == "Invoice" ? "cac:InvoiceLine" : "cac:CreditNoteLine";
    EXPECT_EQ(ListSize(invoice, "InvoiceLines"), CountChildren(root, line));
    EXPECT_GT(ListSize(invoice, "InvoiceLines"), 0u);
  }
  // The minimum counts make the test fail when the corpus yields too few files, instead of passing
  // with nothing checked.
  EXPECT_GE(invoices, 40);
  EXPECT_GE(creditNotes, 5);
}

}  // namespace
}  // namespace kolibra
