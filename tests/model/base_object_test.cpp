#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "model/base_object.h"

namespace kolibra {
namespace {

// Small classes of our own, so the model is tested apart from the invoice syntaxes.
extern const TNodeClass T_TestAddress;
const TNodeClass T_TestAddress("T_TestAddress", "cac:PostalAddress", 5,
                               {Prop("Zeile1", "cbc:StreetName"), Prop("PLZ", "cbc:PostalZone")},
                               {Read("Zeile1"), Read("PLZ")});
const TNodeClass T_TestLine("T_TestLine", "cac:InvoiceLine", 7,
                            {Prop("Ordnungszahl", "cbc:ID"),
                             UnitProp("Menge", "cbc:InvoicedQuantity", "Unitcode", "C62"),
                             DateProp("Datum", "cbc:IssueDate")},
                            {Read("Ordnungszahl"), Read("Menge"), Read("Datum")});
const TNodeClass T_TestRoot("T_TestRoot", "ubl:Invoice", 23,
                            {Prop("Rechnungsnummer", "cbc:ID"),
                             DateProp("Rechnungsdatum", "cbc:IssueDate")},
                            {Read("Rechnungsnummer"), Read("Rechnungsdatum"),
                             Node("PostalAddress", T_TestAddress),
                             List("InvoiceLines", T_TestLine)},
                            {.root = true});

struct Doc {
  pugi::xml_document doc;
  explicit Doc(const char* xml) {
    EXPECT_TRUE(doc.load_string(
        xml, pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi));
  }
  pugi::xml_node root() { return doc.document_element(); }
};

// A value as the listing of the store shows it, whether lookups answer with it or not.
std::string Listed(const TBase_Object& n, std::string_view key) {
  const TValue* v = n.Values().Find(key);
  return v ? v->Text() : "<fehlt>";
}

const char* kInvoice = R"(<ubl:Invoice xmlns:ubl="u" xmlns:cbc="b" xmlns:cac="a">
  <!-- Kommentar -->
  <cbc:ID>RE-1</cbc:ID>
  <cbc:IssueDate>2024-03-15</cbc:IssueDate>
  <cac:PostalAddress>
    <cbc:StreetName>Hauptstr. 1</cbc:StreetName>
    <cbc:PostalZone>12345</cbc:PostalZone>
  </cac:PostalAddress>
  <cac:InvoiceLine>
    <cbc:ID>1.1</cbc:ID>
    <cbc:InvoicedQuantity unitCode=" KGM ">2.5</cbc:InvoicedQuantity>
  </cac:InvoiceLine>
  <cac:InvoiceLine>
    <cbc:ID>2</cbc:ID>
    <cbc:InvoicedQuantity>3</cbc:InvoicedQuantity>
  </cac:InvoiceLine>
</ubl:Invoice>)";

TEST(BaseObject, ReadsPropertiesUnderAllKeyForms) {
  Doc d(kInvoice);
  auto root = TBase_Object::CreateRead(T_TestRoot, d.root());
  EXPECT_EQ(root->Id(), 23);
  // property key, element name, alias forms
  EXPECT_EQ(root->Get_Text("Rechnungsnummer"), "RE-1");
  EXPECT_EQ(root->Get_Text("RECHNUNGSNUMMER"), "RE-1");
  EXPECT_EQ(root->Get_Text("cbc:ID"), "RE-1");
  EXPECT_EQ(root->Get_Text("ID"), "RE-1");
  // deep flat read: path keys and local names, first occurrence wins; what lies below the
  // root's own children is listed, but no lookup of the root answers with it
  EXPECT_EQ(Listed(*root, "invoice_postaladdress_streetname"), "Hauptstr. 1");
  EXPECT_EQ(Listed(*root, "invoice_invoiceline_invoicedquantity"), "2,5");
  EXPECT_EQ(Listed(*root, "invoice_invoiceline_invoicedquantity_unitcode"), "KGM");
  EXPECT_EQ(Listed(*root, "streetname"), "Hauptstr. 1");
  for (const char* name : {"invoice_postaladdress_streetname", "StreetName", "cbc:StreetName",
                           "InvoicedQuantity", "postaladdress_streetname"})
    EXPECT_TRUE(root->Get_Value(name).IsEmpty()) << name;
  EXPECT_EQ(root->Get_Text("comment"), "Kommentar");
  // the date declaration converts
  ASSERT_TRUE(root->Get_Value("Rechnungsdatum").IsDateTime());
  EXPECT_EQ(root->Get_Text("Rechnungsdatum"), "15.03.2024");
  // the flat read keeps the text
  EXPECT_EQ(root->Get_Text("issuedate"), "2024-03-15");

  const TNodeList* lines = root->Get_Value("InvoiceLines").AsNodeList();
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->size(), 2u);
  const TBase_Object& l1 = *(*lines)[0];
  EXPECT_EQ(l1.Get_Text("Ordnungszahl"), "1.1");  // an id is no number
  EXPECT_EQ(l1.Get_Text("Menge"), "2,5");
  EXPECT_EQ(l1.Get_Text("Menge_unitCode"), "KGM");
  EXPECT_EQ(l1.Get_Text("cbc:InvoicedQuantity_unitCode"), "KGM");
}

TEST(BaseObject, GetValueCascade) {
  Doc d(kInvoice);
  auto root = TBase_Object::CreateRead(T_TestRoot, d.root());
  TBase_Object* addr = root->Get_Value("PostalAddress").AsNode();
  ASSERT_NE(addr, nullptr);
  EXPECT_EQ(addr->Get_Text("Zeile1"), "Hauptstr. 1");
  EXPECT_EQ(addr->Get_Text("cbc:StreetName"), "Hauptstr. 1");
  EXPECT_EQ(addr->Get_Text("x:StreetName"), "Hauptstr. 1");  // local name step
  EXPECT_EQ(addr->Get_Text("zeile1 "), "Hauptstr. 1");       // trimmed first key
  // declared element of a key: GetValueBase step
  EXPECT_EQ(addr->GetValueBase("plz"), "cbc:PostalZone");
  // suffix step: a suffix must start at a '_' of the key; the root's path key
  // invoice_postaladdress_postalzone is a value of the address, not the root's
  EXPECT_EQ(addr->Get_Text("PostalAddress_PostalZone"), "12345");
  EXPECT_TRUE(root->Get_Value("PostalAddress_PostalZone").IsEmpty());
  EXPECT_TRUE(root->Get_Value("address_postalzone").IsEmpty());
  EXPECT_TRUE(root->Get_Value("").IsEmpty());
  EXPECT_TRUE(root->Get_Value("   ").IsEmpty());
  EXPECT_TRUE(root->Get_Value("GibtEsNicht").IsEmpty());
  EXPECT_TRUE(root->Get_Value("_").IsEmpty());
}

TEST(BaseObject, SuffixStepAnswersFirstInInsertionOrder) {
  auto n = TBase_Object::Create();
  for (int i = 0; i < 200; ++i) n->AddValue("p" + std::to_string(i) + "_x", std::to_string(i));
  n->AddValue("a_b_name", "first");
  n->AddValue("c_b_name", "second");
  EXPECT_EQ(n->Get_Text("b_name"), "first");
  EXPECT_EQ(n->Get_Text("x"), "0");
  n->AddValue("late_unique", "late");  // the index, once built, learns new keys
  EXPECT_EQ(n->Get_Text("unique"), "late");
  EXPECT_TRUE(n->Get_Value("nothing").IsEmpty());
}

TEST(BaseObject, SetValueOverwritesAddValueKeepsFirst) {
  auto n = TBase_Object::Create();
  n->Set_Value("Foo", TValue("1"));
  n->Set_Value("Foo", TValue("2"));
  EXPECT_EQ(n->Get_Text("foo"), "2");
  n->AddValue("Bar", "1");
  n->AddValue("bar", "2");
  EXPECT_EQ(n->Get_Text("bar"), "1");
  // alias rule: key(aName) differs from aName, text values get it as well
  n->Set_Value("cbc:Note", TValue("x"));
  EXPECT_TRUE(n->Values().Contains("cbc:note"));
  EXPECT_TRUE(n->Values().Contains("cbc_note"));
  // nodes are stored once
  n->Set_Value("cac:Child", TValue(TBase_Object::Create()));
  EXPECT_TRUE(n->Values().Contains("cac:child"));
  EXPECT_FALSE(n->Values().Contains("cac_child"));
}

TEST(BaseObject, FlatReadCountsElementChildrenOnly) {
  Doc d(R"(<r><a>
      <b>nur</b>
    </a><c><d>1</d><e>2</e></c><f><!--k--><g>x</g></f></r>)");
  auto n = TBase_Object::Create();
  n->ReadNodeValues(d.root(), "", true, false);
  EXPECT_EQ(n->Get_Text("a"), "nur");        // one element child: its text counts for a
  EXPECT_TRUE(n->Get_Value("c").IsEmpty());  // two element children: no text of its own
  EXPECT_TRUE(n->Get_Value("f").IsEmpty());  // a comment counts as a child
  EXPECT_EQ(Listed(*n, "r_c_e"), "2");
  // shallow read: direct children only
  auto s = TBase_Object::Create();
  s->ReadNodeValues(d.root(), "", false, false);
  EXPECT_EQ(s->Get_Text("r_a"), "nur");
  EXPECT_FALSE(s->Values().Contains("d"));
  EXPECT_FALSE(s->Values().Contains("r_c_d"));
}

// The attributes kept are stored in one fixed order, whatever order the document gives them
// in; of two attributes of one name the first counts, and others are not read.
TEST(BaseObject, AttributesAreReadInTheirFixedOrderFirstOneOfANameCounting) {
  Doc d(R"(<r><cbc:Amount other="x" listID=" L " currencyID="EUR" unitCode="C62"
      currencyID="USD" schemeIDs="y">1.5</cbc:Amount></r>)");
  auto deep = TBase_Object::Create();
  deep->ReadNodeValues(d.root(), "", true, false);
  std::vector<std::pair<std::string, std::string>> attributes;
  for (const auto& e : deep->Values())
    if (e.key().find("amount_") != std::string::npos && e.value.IsText())
      attributes.emplace_back(e.key(), e.value.AsText());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"amount_unitcode", "C62"},     {"r_amount_unitcode", "C62"}, {"amount_currencyid", "EUR"},
      {"r_amount_currencyid", "EUR"}, {"amount_listid", "L"},       {"r_amount_listid", "L"}};
  EXPECT_EQ(attributes, expected);
}

TEST(BaseObject, FindOwnNode) {
  Doc d(
      R"(<root><x:PostalAddress>1</x:PostalAddress><cac:POSTALADDRESS>2</cac:POSTALADDRESS></root>)");
  auto n = TBase_Object::Create(T_TestAddress);
  // a prefixed exact match (case ignored) wins over an earlier local match
  EXPECT_STREQ(n->FindOwnNode(d.root()).child_value(), "2");
  Doc e(R"(<root><x:PostalAddress>1</x:PostalAddress></root>)");
  EXPECT_STREQ(n->FindOwnNode(e.root()).child_value(), "1");
  // the element itself, whatever its prefix
  pugi::xml_node self = e.root().first_child();
  EXPECT_EQ(n->FindOwnNode(self), self);
  EXPECT_FALSE(n->FindOwnNode(pugi::xml_node()));
  Doc f(R"(<root><Other/></root>)");
  EXPECT_FALSE(n->FindOwnNode(f.root()));
}

TEST(BaseObject, MissingElementLeavesNodeEmptyAndEmptyListIsNotStored) {
  Doc d(R"(<ubl:Invoice><cbc:ID>1</cbc:ID></ubl:Invoice>)");
  auto root = TBase_Object::CreateRead(T_TestRoot, d.root());
  TBase_Object* addr = root->Get_Value("PostalAddress").AsNode();
  ASSERT_NE(addr, nullptr);
  EXPECT_EQ(addr->Values().size(), 0u);
  EXPECT_TRUE(root->Get_Value("InvoiceLines").IsEmpty());
}

TEST(BaseObject, CollectValuesOrderAndNumbering) {
  Doc d(kInvoice);
  auto root = TBase_Object::CreateRead(T_TestRoot, d.root());
  std::vector<std::string> rows;
  root->CollectValues(&rows, "Invoice");
  auto pos = [&](const std::string& row) {
    auto it = std::find(rows.begin(), rows.end(), row);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
  };
  EXPECT_GE(pos("Invoice.rechnungsnummer=RE-1"), 0);
  EXPECT_GE(pos("Invoice.rechnungsdatum=15.03.2024"), 0);
  EXPECT_GE(pos("Invoice.postaladdress.zeile1=Hauptstr. 1"), 0);
  int l1 = pos("Invoice.invoicelines[1].menge=2,5");
  int l2 = pos("Invoice.invoicelines[2].menge=3");
  EXPECT_GE(l1, 0);
  EXPECT_GT(l2, l1);
  EXPECT_LT(pos("Invoice.rechnungsnummer=RE-1"), pos("Invoice.postaladdress.zeile1=Hauptstr. 1"));
  // the flat values come first, in document order
  EXPECT_EQ(rows.front(), "Invoice.comment=Kommentar");
  rows.clear();
  root->CollectValues(nullptr, "x");
  root->CollectValues(&rows, "");
  EXPECT_EQ(rows.front(), "comment=Kommentar");
}

TEST(BaseObject, CollectValuesVisitorSeesTheSameRows) {
  Doc d(kInvoice);
  auto root = TBase_Object::CreateRead(T_TestRoot, d.root());
  root->Set_Value("Bemerkung", TValue(std::make_unique<TStringList>(TStringList{" a", "b "})));
  root->Set_Value("Leer", TValue(std::string("  ")));
  for (const char* prefix : {"", "Invoice"}) {
    std::vector<std::string> rows, visited;
    root->CollectValues(&rows, prefix);
    root->CollectValues(
        [&](std::string_view path, std::string_view value) {
          visited.push_back(std::string(path) + "=" + std::string(value));
        },
        prefix);
    EXPECT_EQ(visited, rows);
    EXPECT_GT(rows.size(), 5u);
  }
}

TEST(BaseObject, GetValuesSearchesChildren) {
  Doc d(kInvoice);
  auto root = TBase_Object::CreateRead(T_TestRoot, d.root());
  EXPECT_EQ(root->GetValues("Zeile1").Text(), "Hauptstr. 1");
  EXPECT_EQ(root->GetValues("Ordnungszahl").Text(), "1.1");  // first line
  EXPECT_TRUE(root->GetValues("Rechnungsdatum").IsDateTime());
  EXPECT_EQ(root->GetValues("nirgends").Text(), "");
  auto n = TBase_Object::Create();
  auto lines = std::make_unique<TStringList>(TStringList{"a", "b"});
  n->Set_Value("Bemerkung", TValue(std::move(lines)));
  EXPECT_EQ(n->GetValues("Bemerkung").Text(), "a\r\nb\r\n");
  std::vector<std::string> rows;
  n->CollectValues(&rows, "I");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "I.bemerkung=a\r\nb");
}

TEST(BaseObject, DateConversionTable) {
  const TPropDecl d = DateProp("Datum", "cbc:IssueDate");
  struct Case {
    const char* text;
    const char* shown;  // empty: stays text
  } cases[] = {
      {"2024-03-15", "15.03.2024"},
      {"2024-03-15T10:20:30", "15.03.2024 10:20:30"},
      {"2024-03-15T10:20:30.250", "15.03.2024 10:20:30"},
      {"20240315", "15.03.2024"},
      {"2024-02-30", ""},
      {"2024-03-15Z", ""},
      {"2024-03-15T10:20:30+01:00", ""},
      {"20241315", ""},
      {"", ""},
      {"morgen", ""},
  };
  for (const auto& c : cases) {
    TValue v = d.XMLConvertValue(TValue(c.text));
    if (*c.shown) {
      ASSERT_TRUE(v.IsDateTime()) << c.text;
      EXPECT_EQ(v.Text(), c.shown);
    } else {
      EXPECT_TRUE(v.IsText()) << c.text;
      EXPECT_EQ(v.Text(), c.text);
    }
  }
  // other kinds never convert
  EXPECT_TRUE(Prop("x", "y").XMLConvertValue(TValue("2024-03-15")).IsText());
}

TEST(BaseObject, NamingRule) {
  EXPECT_EQ(Prop("x", "BuyerTradeParty").Name(), "ram:BuyerTradeParty");
  EXPECT_EQ(Prop("x", "cac:Party").Name(), "cac:Party");
  EXPECT_EQ(Prop("x", "ubl:Invoice").Name(), "ubl:Invoice");
  EXPECT_EQ(Prop("x", "Rsm:X").Name(), "ram:Rsm:X");
  EXPECT_EQ(Prop("x", "udt:Indicator").Name(), "ram:udt:Indicator");
  EXPECT_EQ(Prop("x", "").Name(), "ram:");
}

}  // namespace
}  // namespace kolibra
