#include <gtest/gtest.h>

#include "model/base_object.h"

namespace kolibra {
namespace {

const TNodeClass T_Nested("T_Nested", "cac:Nested", 0, {Prop("Nummer", "cbc:ID")},
                          {Read("Nummer")});
const TNodeClass T_NestedEntry("T_NestedEntry", "cac:Nested", 0, {Prop("Nummer", "cbc:ID")},
                               {Read("Nummer")}, {.ownElement = true});

// An element that holds a child of its own name: the lookup finds the child, a class that
// takes its own element reads the element itself.
TEST(OwnElement, ReadsTheElementHandedInNotAChildOfTheSameName) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<cac:Nested><cbc:ID>outer</cbc:ID><cac:Nested><cbc:ID>inner</cbc:ID></cac:Nested>"
      "</cac:Nested>"));
  pugi::xml_node outer = doc.first_child();

  auto looked = TBase_Object::CreateRead(T_Nested, outer);
  EXPECT_EQ(looked->Get_Text("Nummer"), "inner");

  auto own = TBase_Object::CreateRead(T_NestedEntry, outer);
  EXPECT_EQ(own->Get_Text("Nummer"), "outer");

  auto none = TBase_Object::CreateRead(T_NestedEntry, pugi::xml_node());
  EXPECT_EQ(none->Values().size(), 0u);
}

}  // namespace
}  // namespace kolibra
