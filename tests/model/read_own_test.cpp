/*
 * Checks that CreateReadOwn reads the element it is handed even when that element's name differs
 * from the class's, where CreateRead searches below it and finds nothing; a null node gives an
 * object with no values.
 */
#include <gtest/gtest.h>

#include "model/base_object.h"

namespace kolibra {
namespace {

const TNodeClass T_TestTax("T_TestTax", "ApplicableTradeTax", 1, {Prop("USt_Typ", "TypeCode")},
                           {Read("USt_Typ")});

// An element under another name is read by CreateReadOwn, while CreateRead looks below it.
TEST(CreateReadOwn, ReadsTheGivenElementWhateverItsName) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<ram:AppliedTradeTax><ram:TypeCode>VAT</ram:TypeCode></ram:AppliedTradeTax>"));
  pugi::xml_node e = doc.first_child();

  auto own = TBase_Object::CreateReadOwn(T_TestTax, e);
  EXPECT_EQ(own->Get_Text("USt_Typ"), "VAT");
  // The value is also stored under a key joining the handed element's local name to the property's
  // element.
  EXPECT_EQ(own->Get_Text("AppliedTradeTax_TypeCode"), "VAT");

  auto looked = TBase_Object::CreateRead(T_TestTax, e);
  EXPECT_EQ(looked->Values().size(), 0u);

  EXPECT_EQ(TBase_Object::CreateReadOwn(T_TestTax, pugi::xml_node())->Values().size(), 0u);
}

}  // namespace
}  // namespace kolibra
