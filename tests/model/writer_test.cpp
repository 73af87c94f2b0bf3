/*
 * Exercises the property declarations that write values as XML under a parent node, and a node
 * class saving its properties. The tests cover rounding amounts to two decimals, the assertion
 * raised for a value of the wrong kind or a missing writer, the markup each property kind emits,
 * and saving in declaration order. A writer subclass supplies the currency code, and Xml prints a
 * node without formatting so whole outputs compare as strings.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "model/base_object.h"

namespace kolibra {
namespace {

// A fixed currency code lets the expected markup spell out the currencyID attribute.
struct EuroWriter : ITwZugFerd_Writer {
  std::string GetCurrencyCode() const override { return "EUR"; }
};

std::string Xml(pugi::xml_node n) {
  std::ostringstream s;
  // format_raw prints no indentation or newlines, so the expected strings carry no whitespace
  // between elements.
  n.print(s, "", pugi::format_raw);
  return s.str();
}

TEST(Writer, AmountTextForms) {
  const TPropDecl amount = BetragProp("Betrag", "LineTotalAmount");
  struct Case {
    double value;
    const char* text;
  } cases[] = {{2.345, "2.35"}, {-2.345, "-2.35"}, {0.0, "0.00"},     {1000000.891, "1000000.89"},
               {0.005, "0.01"}, {-0.004, "0.00"},  {19.999, "20.00"}, {1.0, "1.00"}};
  // 2.345 gives 2.35 and -2.345 gives -2.35 although neither is exact as a double, 0.005 gives
  // 0.01, and -0.004 shows as 0.00 with no minus sign.
  for (const auto& c : cases) EXPECT_EQ(amount.ConvertValue(c.value), c.text) << c.value;
}

TEST(Writer, KindChecksAndAssertions) {
  EuroWriter w;
  pugi::xml_document doc;
  pugi::xml_node parent = doc.append_child("p");
  struct Case {
    TPropDecl decl;
    TWriteValue value;
    const ITwZugFerd_Writer* writer;
    const char* message;
  } cases[] = {
      {BetragProp("B", "X"), std::string("1.00"), &w, "kein double"},
      {CurrencyProp("B", "X"), 1.0, nullptr, "aWriter = nil"},
      {BoolProp("B", "X"), std::string("true"), &w, "kein boolean"},
      {DateProp("D", "X"), std::string("2024-01-01"), &w, "kein TDateTime"},
  };
  for (const auto& c : cases) {
    try {
      // Each case must throw EAssertionFailed before it appends anything; the check after the loop
      // confirms the parent stayed empty.
      c.decl.WriteValue(parent, c.value, c.writer);
      ADD_FAILURE() << "no assertion for " << c.message;
    } catch (const EAssertionFailed& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
  EXPECT_FALSE(parent.first_child());
}

TEST(Writer, WritesEveryKind) {
  EuroWriter w;
  pugi::xml_document doc;
  pugi::xml_node p = doc.append_child("p");
  DateProp("D", "IssueDateTime").WriteValue(p, TDateTime{2024, 3, 5}, &w);
  BoolProp("B", "ChargeIndicator").WriteValue(p, true, &w);
  CurrencyProp("C", "TaxTotalAmount").WriteValue(p, 19.0, &w);
  DefProp("T", "TypeCode", "listID", "1001").WriteValue(p, std::string("380"), &w);
  Prop("E", "Empty").WriteValue(p, std::string(), &w);  // nothing for an empty text
  EXPECT_EQ(
      Xml(p),
      "<p><ram:IssueDateTime><udt:DateTimeString format=\"102\">20240305</udt:DateTimeString>"
      "</ram:IssueDateTime><ram:ChargeIndicator><udt:Indicator>true</udt:Indicator>"
      "</ram:ChargeIndicator><ram:TaxTotalAmount currencyID=\"EUR\">19.00</ram:TaxTotalAmount>"
      "<ram:TypeCode listID=\"1001\">380</ram:TypeCode></p>");
}

// The quantity comes before the name, and its unit code reads C62 as long as the Unitcode property
// is unset.
const TNodeClass T_QtyOwner("T_QtyOwner", "IncludedSupplyChainTradeLineItem", 60,
                            {UnitProp("Menge", "BilledQuantity", "Unitcode", "C62"),
                             Prop("Name", "Name")},
                            {});

TEST(Writer, SaveToWritesDeclarationOrderWithUnitCodes) {
  EuroWriter w;
  pugi::xml_document doc;
  pugi::xml_node p = doc.append_child("p");
  auto n = TBase_Object::Create(T_QtyOwner);
  n->Set_Value("Name", TValue("Schraube"));
  n->Set_Value("Menge", TValue("2"));
  n->SaveTo(p, &w);
  // The second save shows the set unit code trimmed and upper-cased, so " kgm " is written as KGM.
  n->Set_Value("Unitcode", TValue(" kgm "));
  n->SaveTo(p, &w);
  EXPECT_EQ(
      Xml(p),
      "<p><ram:IncludedSupplyChainTradeLineItem><ram:BilledQuantity unitCode=\"C62\">2"
      "</ram:BilledQuantity><ram:Name>Schraube</ram:Name></ram:IncludedSupplyChainTradeLineItem>"
      "<ram:IncludedSupplyChainTradeLineItem><ram:BilledQuantity unitCode=\"KGM\">2"
      "</ram:BilledQuantity><ram:Name>Schraube</ram:Name></ram:IncludedSupplyChainTradeLineItem></"
      "p>");
  // a class without element writes nothing
  TBase_Object plain;
  plain.Set_Value("Name", TValue("x"));
  pugi::xml_node q = doc.append_child("q");
  plain.SaveTo(q, &w);
  EXPECT_FALSE(q.first_child());
  // AssignTo with a writer hands back the same object.
  EXPECT_EQ(plain.AssignTo(&w), &plain);
}

}  // namespace
}  // namespace kolibra
