// The searches and reads take shortcuts (subtrees known not to hold a name are skipped, the
// keys of element paths are worked out once per thread); these tests hold them to the plain
// way of doing the same.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/base_object.h"

namespace kolibra {
namespace {

const TNodeClass T_ShortcutItem("T_ShortcutItem", "cac:Item", 3,
                                {Prop("Bezeichnung", "cbc:Name"), Prop("Menge", "cbc:Quantity")},
                                {});
const TNodeClass T_ShortcutPrice("T_ShortcutPrice", "cac:Price", 4,
                                 {Prop("Preis", "cbc:PriceAmount")}, {});

// Answers "Herkunft" by its own code, whatever its keys hold.
TValue OriginGetValues(const TBase_Object& self, std::string_view name) {
  if (name == "Herkunft") return TValue(std::string("aus dem Code"));
  return self.InheritedGetValues(name);
}
const TNodeClass T_ShortcutHooked("T_ShortcutHooked", "cac:Origin", 5, {}, {},
                                  {.getValues = OriginGetValues});

// The search as it reads without shortcuts: the node's own value, else the child nodes and
// list entries in the order they were stored, the first that has a text.
TValue PlainSearch(const TBase_Object& n, std::string_view name) {
  const TValue& v = n.Get_Value(name);
  if (!v.IsEmpty()) {
    if (const TStringList* lines = v.AsStringList()) return TValue(StringListText(*lines));
    if (const TBase_Object* node = v.AsNode()) return PlainSearch(*node, name);
    if (v.IsText()) return TValue(LocalizeDecimal(name, n.GetValueBase(name), v.AsText()));
    if (!v.IsNodeList()) return v.Clone();
  }
  for (const auto& e : n.Values()) {
    if (const TBase_Object* node = e.value.AsNode()) {
      TValue r = PlainSearch(*node, name);
      if (r.HasText()) return r;
    } else if (const TNodeList* list = e.value.AsNodeList()) {
      for (const auto& item : *list) {
        TValue r = PlainSearch(*item, name);
        if (r.HasText()) return r;
      }
    }
  }
  return TValue(std::string());
}

// Keys a random node may hold: property names, element names of declared properties (found
// through the class's declaration only), longer keys that end in a name (found by the suffix
// search), an empty text (which ends the search in its node) and unrelated keys.
const char* const kKeys[] = {"bezeichnung", "cbc_name",   "name",        "menge",   "cbc_quantity",
                             "quantity",    "preis",      "priceamount", "x_menge", "line_preis",
                             "notiz",       "anderes_id", "id",          "leer"};
const char* const kNames[] = {"Bezeichnung", "Menge", "Preis",    "Notiz",       "ID", "Leer",
                              "Fehlt",       "Name",  "Quantity", "PriceAmount", "id"};

std::unique_ptr<TBase_Object> RandomTree(std::mt19937& rng, int depth) {
  const TNodeClass* classes[] = {&TBase_Object_Class, &T_ShortcutItem, &T_ShortcutPrice};
  auto node = TBase_Object::Create(*classes[rng() % 3]);
  const int values = static_cast<int>(rng() % 3);
  for (int i = 0; i < values; ++i) {
    const std::string k = kKeys[rng() % std::size(kKeys)];
    node->Set_Value(k, TValue(k == "leer" ? std::string() : k + "-" + std::to_string(rng() % 100)));
  }
  if (depth > 0) {
    const int children = static_cast<int>(rng() % 4);
    for (int i = 0; i < children; ++i) {
      if (rng() % 3 == 0) {
        auto list = std::make_unique<TNodeList>();
        const int entries = 1 + static_cast<int>(rng() % 3);
        for (int j = 0; j < entries; ++j) list->push_back(RandomTree(rng, depth - 1));
        node->Set_Value("liste" + std::to_string(i), TValue(std::move(list)));
      } else {
        node->Set_Value("kind" + std::to_string(i), TValue(RandomTree(rng, depth - 1)));
      }
    }
  }
  return node;
}

TEST(LookupShortcuts, SearchAnswersAsThePlainSearchOnRandomTrees) {
  std::mt19937 rng(20261213);
  for (int tree = 0; tree < 300; ++tree) {
    auto root = RandomTree(rng, 4);
    for (const char* name : kNames) {
      const TValue fast = root->GetValues(name);
      const TValue plain = PlainSearch(*root, name);
      ASSERT_EQ(fast.Text(), plain.Text()) << "Baum " << tree << ", Name " << name;
      ASSERT_EQ(fast.kind(), plain.kind()) << "Baum " << tree << ", Name " << name;
    }
  }
}

// The fetch ahead of a walk is a hint: any place in a list of any length, gaps and the end
// included, reads only what exists (the sanitizer build would tell) and changes no answer.
TEST(LookupShortcuts, FetchingAheadReadsOnlyTheListAndChangesNothing) {
  std::mt19937 rng(7);
  for (size_t size = 0; size < 10; ++size) {
    TNodeList list;
    for (size_t i = 0; i < size; ++i)
      list.push_back(i % 4 == 2 ? nullptr : RandomTree(rng, 3));
    std::vector<std::string> before;
    for (const auto& item : list)
      for (const char* name : kNames) before.push_back(item ? item->GetValues(name).Text() : "-");
    for (size_t i = 0; i <= size + 1; ++i) PrefetchAhead(list, i);
    std::vector<std::string> after;
    for (const auto& item : list)
      for (const char* name : kNames) after.push_back(item ? item->GetValues(name).Text() : "-");
    EXPECT_EQ(after, before) << size << " Eintraege";
  }
}

TEST(LookupShortcuts, ChangesAfterASearchAreFound) {
  auto root = TBase_Object::Create();
  auto child = TBase_Object::Create(T_ShortcutItem);
  TBase_Object* inner = child.get();
  root->Set_Value("kind", TValue(std::move(child)));
  EXPECT_EQ(root->GetValues("Bezeichnung").Text(), "");

  // a value added deep down after the search
  inner->Set_Value("bezeichnung", TValue("Schraube"));
  EXPECT_EQ(root->GetValues("Bezeichnung").Text(), "Schraube");

  // a text replaced by a node that holds the name
  root->Set_Value("spaeter", TValue("nur Text"));
  EXPECT_EQ(root->GetValues("Notiz").Text(), "");
  auto note = TBase_Object::Create();
  note->Set_Value("notiz", TValue("im neuen Knoten"));
  root->Set_Value("spaeter", TValue(std::move(note)));
  EXPECT_EQ(root->GetValues("Notiz").Text(), "im neuen Knoten");

  // a value added to an item of a list after a search passed the list
  auto lines = std::make_unique<TNodeList>();
  for (int i = 0; i < 3; ++i) lines->push_back(TBase_Object::Create(T_ShortcutItem));
  TBase_Object* last = lines->back().get();
  root->Set_Value("zeilen", TValue(std::move(lines)));
  EXPECT_EQ(root->GetValues("Menge").Text(), "");
  last->Set_Value("menge", TValue("7"));
  EXPECT_EQ(root->GetValues("Menge").Text(), "7");
}

// What a name stands for is kept per address as well; a name changed where it stands, or a new
// one in the place of an old one, is still read as what it says now.
TEST(LookupShortcuts, ANameIsReadAsItSaysWhereverItStands) {
  auto root = TBase_Object::Create();
  root->Set_Value("menge", TValue("3"));
  root->Set_Value("preis", TValue("9,50"));
  char name[] = "Menge";
  EXPECT_EQ(root->Get_Value(name).Text(), "3");
  EXPECT_EQ(root->GetValues(name).Text(), "3");
  std::copy_n("Preis", 5, name);
  EXPECT_EQ(root->Get_Value(name).Text(), "9,50");
  EXPECT_EQ(root->GetValues(name).Text(), "9,50");
  for (int i = 0; i < 100; ++i) {
    const std::string asked = i % 2 ? std::string("Menge") : std::string("Preis");
    EXPECT_EQ(root->Get_Value(asked).Text(), i % 2 ? "3" : "9,50");
  }
}

TEST(LookupShortcuts, AClassDeclaredAfterASearchIsSeen) {
  auto root = TBase_Object::Create();
  root->Set_Value("kind", TValue(TBase_Object::Create(T_ShortcutItem)));
  // Only the element name's key: found through a class that declares "Gewicht" on it.
  auto holder = std::make_unique<TNodeList>();
  holder->push_back(TBase_Object::Create());
  root->Set_Value("liste", TValue(std::move(holder)));
  EXPECT_EQ(root->GetValues("Gewicht").Text(), "");

  const TNodeClass weighed("T_ShortcutWeighed", "cac:Weighed", 6,
                           {Prop("Gewicht", "cbc:GrossWeightMeasure")}, {});
  auto node = TBase_Object::Create(weighed);
  node->Set_Value("grossweightmeasure", TValue("12.5"));
  root->Set_Value("gewogen", TValue(std::move(node)));
  EXPECT_EQ(root->GetValues("Gewicht").Text(), "12.5");
}

TEST(LookupShortcuts, ANodeWithItsOwnSearchIsNeverSkipped) {
  auto root = TBase_Object::Create();
  auto middle = TBase_Object::Create();
  middle->Set_Value("herkunft_los", TValue(TBase_Object::Create(T_ShortcutHooked)));
  root->Set_Value("mitte", TValue(std::move(middle)));
  EXPECT_EQ(root->GetValues("Herkunft").Text(), "aus dem Code");
  EXPECT_EQ(root->GetValues("Sonstwas").Text(), "");

  // nor is a list that holds such a node among plain ones
  auto other = TBase_Object::Create();
  auto items = std::make_unique<TNodeList>();
  items->push_back(TBase_Object::Create());
  items->push_back(TBase_Object::Create(T_ShortcutHooked));
  other->Set_Value("liste", TValue(std::move(items)));
  other->Set_Value("daneben", TValue(TBase_Object::Create()));
  EXPECT_EQ(other->GetValues("Herkunft").Text(), "aus dem Code");
}

// Rows of the deep read of a document, as the store holds them.
std::vector<std::string> DeepRead(const std::string& xml) {
  const TNodeClass deep("T_ShortcutDeep", "ubl:Invoice", 1, {}, {}, {.root = true});
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  auto node = TBase_Object::CreateRead(deep, doc.document_element());
  std::vector<std::string> rows;
  for (const auto& e : node->Values()) rows.push_back(e.key() + "=" + e.value.Text());
  return rows;
}

std::vector<std::string> DeepReadInAFreshThread(const std::string& xml) {
  std::vector<std::string> rows;
  std::thread([&] { rows = DeepRead(xml); }).join();
  return rows;
}

TEST(LookupShortcuts, DeepReadsAgreeWhateverWasReadBefore) {
  const std::string first = R"(<ubl:Invoice xmlns:ubl="u" xmlns:cbc="b" xmlns:cac="a">
    <cac:InvoiceLine><cbc:ID>1</cbc:ID><cbc:LineExtensionAmount>10.5</cbc:LineExtensionAmount>
    </cac:InvoiceLine></ubl:Invoice>)";
  // The same paths, now with attributes, other texts and a path of its own.
  const std::string second = R"(<ubl:Invoice xmlns:ubl="u" xmlns:cbc="b" xmlns:cac="a">
    <cac:InvoiceLine><cbc:ID schemeID="0088">7</cbc:ID>
    <cbc:LineExtensionAmount currencyID="EUR">99.25</cbc:LineExtensionAmount>
    <cac:Item><cbc:Name>Mutter</cbc:Name></cac:Item></cac:InvoiceLine>
    <cac:InvoiceLine><cbc:ID>8</cbc:ID><cbc:Note>  </cbc:Note></cac:InvoiceLine></ubl:Invoice>)";
  const std::vector<std::string> alone = DeepReadInAFreshThread(second);
  ASSERT_FALSE(alone.empty());
  EXPECT_NE(std::find(alone.begin(), alone.end(), "invoice_invoiceline_lineextensionamount=99,25"),
            alone.end());
  EXPECT_NE(std::find(alone.begin(), alone.end(), "invoice_invoiceline_id_schemeid=0088"),
            alone.end());
  DeepRead(first);
  EXPECT_EQ(DeepRead(second), alone);

  // More distinct paths than the thread keeps: it starts afresh and still reads alike.
  std::string many = "<ubl:Invoice xmlns:ubl=\"u\" xmlns:cbc=\"b\">";
  for (int i = 0; i < 60000; ++i)
    many += "<cbc:E" + std::to_string(i) + ">" + std::to_string(i) + ".5</cbc:E" +
            std::to_string(i) + ">";
  many += "</ubl:Invoice>";
  const std::vector<std::string> manyAlone = DeepReadInAFreshThread(many);
  EXPECT_EQ(manyAlone.size(), 2u * 60000u);  // under the element name and under the path
  EXPECT_EQ(DeepRead(many), manyAlone);
  EXPECT_EQ(DeepRead(second), alone);
}

}  // namespace
}  // namespace kolibra
