/*
 * Checks the code lists behind TBase_Object: the unit code list's size, first and last codes and
 * uniqueness, the display text and validity of unit codes, and the names given to type codes and
 * payment means codes.
 */
#include <gtest/gtest.h>

#include "model/base_object.h"

namespace kolibra {

extern const std::string_view kUnitCodeListText;

namespace {

TEST(CodeLists, UnitCodeListEdition) {
  std::vector<std::string_view> codes;
  std::string_view list = kUnitCodeListText;
  for (size_t p = 0; p < list.size();) {
    // The last code has no trailing space, so find returns npos and q is clamped to the list's
    // end.
    size_t q = std::min(list.find(' ', p), list.size());
    codes.push_back(list.substr(p, q - p));
    p = q + 1;
  }
  EXPECT_EQ(codes.size(), 2162u);
  EXPECT_EQ(codes.front(), "10");
  EXPECT_EQ(codes.back(), "XZZ");
  // HAR and KTM are absent from this list, yet IsValidEinheitCode accepts both and HAR gets a
  // text, so those answers draw on more than this list.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "HAR"), 0);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "KTM"), 0);
  std::sort(codes.begin(), codes.end());
  // After sorting, no two neighbours are equal, so each code appears once.
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
}

TEST(CodeLists, EinheitText) {
  TBase_Object n;
  struct Case {
    const char* code;
    const char* text;
  } cases[] = {{"C62", "Stk."}, {" kgm ", "kg"}, {"XPK", "Pack"},    {"H87", "H87"},
               {"MTK", "m²"},   {"HAR", "ha"},   {" zz9 ", " zz9 "}, {"", ""}};
  // Lookup ignores case and surrounding spaces, while an unknown code comes back exactly as given,
  // spaces included.
  for (const auto& c : cases) EXPECT_EQ(n.GetEinheitText(c.code), c.text) << c.code;
}

TEST(CodeLists, ValidEinheitCode) {
  TBase_Object n;
  EXPECT_TRUE(n.IsValidEinheitCode("c62"));
  EXPECT_TRUE(n.IsValidEinheitCode("HAR"));
  EXPECT_TRUE(n.IsValidEinheitCode("KTM"));
  EXPECT_TRUE(n.IsValidEinheitCode(" XZZ"));
  EXPECT_FALSE(n.IsValidEinheitCode(""));
  EXPECT_FALSE(n.IsValidEinheitCode("ABCD"));
}

TEST(CodeLists, TypeCodeAndPaymentMeansNames) {
  EXPECT_EQ(TBase_Object::GetTypeCodeName("380"), "Rechnung");
  EXPECT_EQ(TBase_Object::GetTypeCodeName("0380"), "Rechnung");
  EXPECT_EQ(TBase_Object::GetTypeCodeName("381"), "Gutschrift");
  EXPECT_EQ(TBase_Object::GetTypeCodeName("875"), "Abschlagtsanforderung");
  // A corrected invoice, not a cancellation.
  EXPECT_EQ(TBase_Object::GetTypeCodeName("384"), "Rechnungskorrektur");
  EXPECT_EQ(TBase_Object::GetTypeCodeName("abc"), "Kein bekannter TypeCode");
  EXPECT_EQ(TBase_Object::GetTypeCodeName(""), "Kein bekannter TypeCode");
  EXPECT_EQ(TBase_Object::GetPaymentMeansName("58"), "SEPA-Überweisung");
  EXPECT_EQ(TBase_Object::GetPaymentMeansName("59"), "SEPA-Lastschrift");
  EXPECT_EQ(TBase_Object::GetPaymentMeansName("57"), "Dauerauftrag");
  EXPECT_EQ(TBase_Object::GetPaymentMeansName("31"), "Kein bekannter Code");
}

}  // namespace
}  // namespace kolibra
