/*
 * Tests NormalizeInvoiceNamespaces, which renames CII and UBL element prefixes to the usual ones
 * by namespace URI, together with the reader that loads the result. Normalized shows the rewritten
 * text, Rows compares what the loaded model yields, and OnlyUsualPrefixes picks out corpus files
 * that must pass through unchanged. Plain look-alikes and other UN/CEFACT messages must stay as
 * they are, and ZUGFeRD 1.0 must fail with its own message.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "loading/namespaces.h"
#include "model/errors.h"
#include "test_support.h"

namespace kolibra {
namespace {

// Flattens a loaded invoice into value rows under "Invoice". Two spellings of one invoice then
// compare by content, whatever prefixes they use.
std::vector<std::string> Rows(const std::string& xml) {
  auto loaded = test::LoadXml(xml);
  std::vector<std::string> rows;
  loaded.root->CollectValues(&rows, "Invoice");
  return rows;
}

std::string Normalized(const std::string& xml) {
  pugi::xml_document doc;
  // parse_ws_pcdata keeps whitespace-only text nodes, so nothing is dropped before the byte
  // comparisons.
  EXPECT_TRUE(doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata));
  NormalizeInvoiceNamespaces(doc);
  std::ostringstream out;
  // Raw output with no declaration adds no indentation or XML header, so the result can be
  // compared byte for byte with the input strings.
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

// Returns true only if every element has no prefix, one of the usual invoice prefixes, ext or xsi.
bool OnlyUsualPrefixes(const pugi::xml_document& doc) {
  struct Walker : pugi::xml_tree_walker {
    bool usual = true;
    // Returning false from for_each stops the traversal, so usual keeps the false value set at the
    // first element with any other prefix.
    bool for_each(pugi::xml_node& n) override {
      if (n.type() != pugi::node_element) return true;
      std::string name = n.name();
      size_t c = name.find(':');
      std::string prefix = c == std::string::npos ? "" : name.substr(0, c);
      for (const char* p : {"", "rsm", "ram", "udt", "qdt", "ubl", "cac", "cbc"})
        if (prefix == p) return true;
      // ext and xsi keep the walk going. Any other prefix sets usual to false and ends the walk.
      usual = prefix == "ext" || prefix == "xsi";  // other vocabularies stay as they are
      return usual;
    }
  } w;
  // pugixml's traverse is not const, hence the cast. The walker only reads names.
  const_cast<pugi::xml_document&>(doc).traverse(w);
  return w.usual;
}

// The reference CII invoice, already written with the usual rsm, ram and udt prefixes.
const char* kCiiUsual =
    R"(<rsm:CrossIndustryInvoice xmlns:rsm="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100" xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100" xmlns:udt="urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100"><rsm:ExchangedDocument><ram:ID>R-1</ram:ID><ram:IssueDateTime><udt:DateTimeString format="102">20240101</udt:DateTimeString></ram:IssueDateTime></rsm:ExchangedDocument></rsm:CrossIndustryInvoice>)";

// Three spellings of the reference invoice must normalize to the usual prefixes and load to the
// same rows: n0/n1/n2 prefixes, default namespaces declared element by element, and rsm rebound to
// the ram namespace on one element.
TEST(Namespaces, OtherPrefixesReadAsTheUsualOnes) {
  const std::string n0 =
      R"(<n0:CrossIndustryInvoice xmlns:n0="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100" xmlns:n1="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100" xmlns:n2="urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100"><n0:ExchangedDocument><n1:ID>R-1</n1:ID><n1:IssueDateTime><n2:DateTimeString format="102">20240101</n2:DateTimeString></n1:IssueDateTime></n0:ExchangedDocument></n0:CrossIndustryInvoice>)";
  // default namespaces declared element by element
  const std::string local =
      R"(<CrossIndustryInvoice xmlns="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"><ExchangedDocument><ID xmlns="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100">R-1</ID><x:IssueDateTime xmlns:x="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"><DateTimeString xmlns="urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100" format="102">20240101</DateTimeString></x:IssueDateTime></ExchangedDocument></CrossIndustryInvoice>)";
  // a usual prefix bound to another namespace for one element, after elements that kept it
  const std::string redeclared =
      R"(<rsm:CrossIndustryInvoice xmlns:rsm="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100" xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100" xmlns:udt="urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100"><rsm:ExchangedDocument><rsm:ID xmlns:rsm="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100">R-1</rsm:ID><ram:IssueDateTime><udt:DateTimeString format="102">20240101</udt:DateTimeString></ram:IssueDateTime></rsm:ExchangedDocument></rsm:CrossIndustryInvoice>)";
  EXPECT_NE(Normalized(n0).find("<rsm:ExchangedDocument><ram:ID>R-1</ram:ID><ram:IssueDateTime>"
                                "<udt:DateTimeString format=\"102\">"),
            std::string::npos);
  // The match ends at a space because ID still carries an attribute after normalization, so only
  // the start of the tag is checked.
  EXPECT_NE(Normalized(local).find("<rsm:ExchangedDocument><ram:ID "), std::string::npos);
  EXPECT_NE(Normalized(redeclared).find("<rsm:ExchangedDocument><ram:ID "), std::string::npos);
  EXPECT_EQ(Rows(n0), Rows(kCiiUsual));
  EXPECT_EQ(Rows(local), Rows(kCiiUsual));
  EXPECT_EQ(Rows(redeclared), Rows(kCiiUsual));
}

// Input that already uses the usual prefixes must come back byte for byte. This holds for the
// inline samples and, when the corpus is present, for every invoice file that uses only usual
// prefixes.
TEST(Namespaces, UsualPrefixesStayByteForByte) {
  const std::string ublDefault =
      R"(<Invoice xmlns="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2" xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2" xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"><cbc:ID>1</cbc:ID><cac:InvoiceLine><cbc:ID>1</cbc:ID></cac:InvoiceLine></Invoice>)";
  const std::string ublPrefixed =
      R"(<ubl:Invoice xmlns:ubl="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2" xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"><cbc:ID>1</cbc:ID></ubl:Invoice>)";
  for (const std::string& xml : {std::string(kCiiUsual), ublDefault, ublPrefixed})
    EXPECT_EQ(Normalized(xml), xml);
  if (!test::CorpusAvailable()) GTEST_SKIP() << "corpus not found";
  for (const char* folder : {"ubl", "cii"}) {
    for (const std::string& file : test::CorpusFiles(folder)) {
      pugi::xml_document a, b;
      // Unparsable files are skipped. b is a second parse of the same file, and only b is
      // normalized.
      if (!a.load_file(file.c_str())) continue;
      b.load_file(file.c_str());
      std::string root = a.document_element().name();
      // Only roots already spelled with a usual prefix are compared. Anything else is expected to
      // be renamed.
      if (root != "Invoice" && root != "ubl:Invoice" && root != "rsm:CrossIndustryInvoice")
        continue;
      if (!OnlyUsualPrefixes(a)) continue;  // such a file is meant to change
      NormalizeInvoiceNamespaces(b);
      std::ostringstream sa, sb;
      a.save(sa);
      b.save(sb);
      EXPECT_TRUE(sa.str() == sb.str()) << file;
    }
  }
}

// A UBL root under the prefix "inv" becomes "ubl:Invoice". Its b:ID child is then read through the
// usual name cbc:ID.
TEST(Namespaces, UblWithAnotherPrefix) {
  const std::string xml =
      R"(<inv:Invoice xmlns:inv="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2" xmlns:b="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"><b:ID>RE-9</b:ID></inv:Invoice>)";
  EXPECT_EQ(Normalized(xml).substr(0, 12), "<ubl:Invoice");
  auto loaded = test::LoadXml(xml);
  EXPECT_EQ(loaded.root->Class().className, "T_UBL_Invoice");
  EXPECT_EQ(loaded.root->Get_Text("cbc:ID"), "RE-9");
}

// A UBL credit note is renamed into invoice vocabulary: the root, the CreditNote element names and
// CreditedQuantity all disappear. The type code and the quantity are then read through the invoice
// names.
TEST(Namespaces, CreditNoteReadsThroughInvoiceNames) {
  const std::string xml =
      R"(<CreditNote xmlns="urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2" xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2" xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"><cbc:ID>G-1</cbc:ID><cbc:CreditNoteTypeCode>381</cbc:CreditNoteTypeCode><cac:CreditNoteLine><cbc:ID>1</cbc:ID><cbc:CreditedQuantity unitCode="C62">2</cbc:CreditedQuantity></cac:CreditNoteLine></CreditNote>)";
  EXPECT_EQ(Normalized(xml).find("<CreditNote"), std::string::npos);
  EXPECT_EQ(Normalized(xml).find("<cac:Credit"), std::string::npos);
  EXPECT_EQ(Normalized(xml).find("<cbc:Credit"), std::string::npos);
  EXPECT_NE(Normalized(xml).find("<cac:InvoiceLine><cbc:ID>1</cbc:ID><cbc:InvoicedQuantity "),
            std::string::npos);
  auto loaded = test::LoadXml(xml);
  EXPECT_EQ(loaded.root->Class().className, "T_UBL_Invoice");
  EXPECT_EQ(loaded.root->Get_Text("invoice_invoicetypecode"), "381");
  const TNodeList* lines = loaded.root->Get_Value("InvoiceLines").AsNodeList();
  // AsNodeList gives null when the value is not a list, so the fatal assertion prevents indexing
  // through a null pointer.
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ((*lines)[0]->Get_Text("Menge"), "2");
}

// A look-alike without namespaces and a different UN/CEFACT message that shares the ram namespace
// both come back unchanged. The reader must reject that message with an EKolibraError.
TEST(Namespaces, OtherDocumentsAreLeftAlone) {
  // the names only look like an invoice; no namespace is declared
  const std::string plain = "<CreditNote><cbc:ID>1</cbc:ID></CreditNote>";
  EXPECT_EQ(Normalized(plain), plain);
  const std::string order =
      R"(<rsm:SCRDMCCBDACIOMessageStructure xmlns:rsm="urn:un:unece:uncefact:data:SCRDMCCBDACIOMessageStructure:100" xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"><ram:ID>1</ram:ID></rsm:SCRDMCCBDACIOMessageStructure>)";
  EXPECT_EQ(Normalized(order), order);
  TERechnung_Reader reader(order, "o.xml");
  EXPECT_THROW(reader.Load(), EKolibraError);
}

// The ZUGFeRD 1.0 namespace is recognized and rejected with its own message. FAIL() is reached
// only if Load returns without throwing.
TEST(Namespaces, ZugferdOneGetsItsOwnMessage) {
  const std::string zf1 =
      R"(<rsm:CrossIndustryDocument xmlns:rsm="urn:ferd:CrossIndustryDocument:invoice:1p0"><rsm:HeaderExchangedDocument/></rsm:CrossIndustryDocument>)";
  TERechnung_Reader reader(zf1, "z.xml");
  try {
    reader.Load();
    FAIL();
  } catch (const EKolibraError& e) {
    EXPECT_STREQ(e.what(),
                 "Das ist eine ZUGFeRD-1.0-Rechnung; dieses Format wird nicht unterstuetzt.");
  }
}

}  // namespace
}  // namespace kolibra
