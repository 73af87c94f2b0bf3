/*
 * Tests TERechnung_Reader on XML input. The cases cover which root elements it accepts and which
 * class each becomes, and the single kKeineXRechnung message for every kind of bad input. They
 * also cover external entities, how declared or BOM-marked encodings become UTF-8 text, repeated
 * loads of one reader, and a tree that outlives ReleaseSource.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "loading/reader.h"
#include "model/errors.h"
#include "test_support.h"

namespace kolibra {
namespace {

// Returns the message of the EKolibraError thrown by Load, or an empty string when Load succeeds;
// any other exception passes through to the test.
std::string LoadError(const std::string& bytes) {
  TERechnung_Reader r(bytes, "x.xml");
  try {
    r.Load();
  } catch (const EKolibraError& e) {
    return e.what();
  }
  return "";
}

// A minimal CII invoice with the rsm and ram namespaces declared; its one ID, R-1, is what the
// release test looks for in the collected rows.
const char* kCii =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<rsm:CrossIndustryInvoice xmlns:rsm="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"
  xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100">
  <rsm:ExchangedDocument><ram:ID>R-1</ram:ID></rsm:ExchangedDocument>
</rsm:CrossIndustryInvoice>)";

// A CII root is accepted only with the rsm prefix, also written in upper case, while a UBL Invoice
// root is accepted with the ubl prefix or none; processing instructions and comments before the
// root are skipped.
TEST(Reader, RootRules) {
  struct Case {
    std::string xml;
    const char* cls;  // nullptr: rejected
  } cases[] = {
      {kCii, "T_CrossIndustryInvoice"},
      {"<RSM:CROSSINDUSTRYINVOICE><a>1</a></RSM:CROSSINDUSTRYINVOICE>", "T_CrossIndustryInvoice"},
      {"<CrossIndustryInvoice><a>1</a></CrossIndustryInvoice>", nullptr},
      {"<x:CrossIndustryInvoice><a>1</a></x:CrossIndustryInvoice>", nullptr},
      {"<ubl:Invoice><cbc:ID>1</cbc:ID></ubl:Invoice>", "T_UBL_Invoice"},
      {"<Invoice><cbc:ID>1</cbc:ID></Invoice>", "T_UBL_Invoice"},
      {"<inv:Invoice><cbc:ID>1</cbc:ID></inv:Invoice>", nullptr},
      {"<wrapper><ubl:Invoice/></wrapper>", nullptr},  // only top-level elements count
      {"<?pi x?><!-- c --><Invoice/>", "T_UBL_Invoice"},
  };
  for (const auto& c : cases) {
    TERechnung_Reader r(c.xml, "f.xml");
    if (c.cls) {
      TBase_Object* root = nullptr;
      ASSERT_NO_THROW(root = r.Load()) << c.xml;
      EXPECT_EQ(root->Class().className, c.cls);
      EXPECT_EQ(root->FileName(), "f.xml");
    } else {
      EXPECT_THROW(r.Load(), EKolibraError) << c.xml;
      // A rejected load leaves no invoice behind.
      EXPECT_EQ(r.Invoice(), nullptr);
    }
  }
}

TEST(Reader, BadInputGivesTheOneMessage) {
  using namespace std::string_literals;
  std::string deep;
  // 100,000 nested elements inside an otherwise valid Invoice root: deep nesting must end in the
  // same message as the other bad inputs.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  std::string deepInvoice = "<Invoice>" + deep;
  for (int i = 0; i < 100000; ++i) deepInvoice += "</a>";
  deepInvoice += "</Invoice>";
  const std::string cases[] = {
      "",
      "\x00\x01\x02\xff\xfe garbage"s,  // the literal's own length, its zero bytes included
      "<Invoice><cbc:ID>1</cbc:ID>",    // truncated
      "<Unknown/>",
      "just text",
      deepInvoice,
  };
  for (const auto& bytes : cases)
    EXPECT_EQ(LoadError(bytes), kKeineXRechnung) << bytes.substr(0, 40);
}

TEST(Reader, ExternalEntitiesAreNeverResolved) {
  const std::string xml =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE Invoice [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n"
      "<Invoice><cbc:ID>&xxe;</cbc:ID><cbc:Note>a &amp; b</cbc:Note></Invoice>";
  TERechnung_Reader r(xml, "x.xml");
  TBase_Object* root = r.Load();
  // The entity must stay unresolved, so the ID may not contain "root:", while the predefined &amp;
  // still decodes to "&".
  EXPECT_EQ(root->Get_Text("invoice_id").find("root:"), std::string::npos);
  EXPECT_EQ(root->Get_Text("invoice_note"), "a & b");
}

TEST(Reader, EncodingsAreDetected) {
  // ISO-8859-1 and windows-1252 bytes, UTF-16 with BOM: all end up as UTF-8 text
  std::string latin1 =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Invoice><cbc:Note>Gr\xFC\xDF"
      "e</cbc:Note></Invoice>";
  std::string cp1252 =
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?><Invoice><cbc:Note>\x80 5"
      "</cbc:Note></Invoice>";
  // Each char16_t is pushed low byte first, which gives UTF-16LE behind the FF FE mark; every
  // character here fits in one code unit, so no surrogate pairs arise.
  std::string utf16 = "\xFF\xFE";  // UTF-16LE with byte order mark
  std::u16string u = u"<Invoice><cbc:Note>Grüße</cbc:Note></Invoice>";
  for (char16_t c : u) {
    utf16.push_back(static_cast<char>(c & 0xFF));
    utf16.push_back(static_cast<char>(c >> 8));
  }
  EXPECT_EQ(test::LoadXml(latin1).root->Get_Text("invoice_note"), "Grüße");
  EXPECT_EQ(test::LoadXml(cp1252).root->Get_Text("invoice_note"), "€ 5");
  EXPECT_EQ(test::LoadXml(utf16).root->Get_Text("invoice_note"), "Grüße");
  // a charset nobody knows is read as UTF-8
  std::string unknown =
      "<?xml version=\"1.0\" encoding=\"UTF-8_W/O_BOM\"?><Invoice><cbc:Note>Grüße"
      "</cbc:Note></Invoice>";
  EXPECT_EQ(test::LoadXml(unknown).root->Get_Text("invoice_note"), "Grüße");
}

TEST(Reader, LoadTwiceBuildsAFreshTreeAndCopiesTheStream) {
  std::istringstream in("<Invoice><cbc:ID>7</cbc:ID></Invoice>");
  in.seekg(5);  // the reader starts from the beginning wherever the stream stands
  TERechnung_Reader r(in, "a.xml");
  // Stream() holds the whole input even though the stream stood at offset 5.
  EXPECT_EQ(r.Stream(), "<Invoice><cbc:ID>7</cbc:ID></Invoice>");
  TBase_Object* first = r.Load();
  EXPECT_EQ(first->Get_Text("id"), "7");
  TBase_Object* second = r.Load();
  EXPECT_EQ(second->Get_Text("id"), "7");
  // Invoice() follows the most recent Load.
  EXPECT_EQ(r.Invoice(), second);
  // "basic" and version 1.2.2 are what the reader reports for this minimal UBL invoice.
  EXPECT_EQ(r.GetProfileName(), "basic");
  EXPECT_EQ(r.GetXRechVersion(), TXRechVersion::txrVer122);
}

// An export drops the parsed document and the input copy once the tree is built; the tree owns
// every text it holds, so nothing of it may point into what was freed.
TEST(Reader, TreeOutlivesTheReleasedSource) {
  TERechnung_Reader r(std::string(kCii), "a.xml");
  TBase_Object* invoice = r.Load();
  r.ReleaseSource();
  EXPECT_TRUE(r.Stream().empty());
  EXPECT_EQ(r.Invoice(), invoice);
  std::vector<std::string> rows;
  // Rows come out as path=value under the given prefix, with element names lower-cased and
  // prefixes dropped, as the expected "Invoice.exchangeddocument.id=R-1" shows.
  invoice->CollectValues(&rows, "Invoice");
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Invoice.exchangeddocument.id=R-1"), rows.end())
      << ::testing::PrintToString(rows);
}

}  // namespace
}  // namespace kolibra
