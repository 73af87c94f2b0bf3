#include <gtest/gtest.h>

#include "model/text.h"

namespace kolibra {
namespace {

TEST(Text, SanitizeNameTable) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"cbc:ID", "cbc_ID"},
      {"PostalAddress_StreetName", "PostalAddress_StreetName"},
      {":ID", "ID"},
      {"a - b", "a_b"},
      {"Tax-ID.", "Tax_ID"},
      {"  x  ", "x"},
      {"a__b", "a__b"},            // copied underscores are kept
      {"_a", "_a"},                // a leading copied underscore stays
      {"a_:b", "a__b"},            // a copied '_' does not block a replacement
      {"Straße[1]@x", "Strae1x"},  // other characters vanish without effect
      {"a_", "a"},                 // one trailing '_' goes
      {"#comment", "comment"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SanitizeName(c.in), c.out) << c.in;
}

TEST(Text, KeyLocalSameTrim) {
  EXPECT_EQ(key("cbc:InvoicedQuantity"), "cbc_invoicedquantity");
  EXPECT_EQ(local("  ram:SellerTradeParty "), "SellerTradeParty");
  EXPECT_EQ(local("a:b:c"), "c");
  EXPECT_EQ(local("Invoice"), "Invoice");
  EXPECT_TRUE(same("rsm:CROSSINDUSTRYINVOICE", "rsm:CrossIndustryInvoice"));
  EXPECT_FALSE(same("Ä", "ä"));  // only ASCII letters are folded
  EXPECT_EQ(trim("\t\r\n x \x01"), "x");
  EXPECT_EQ(lower("ÄÖÜ ABC"), "äöü abc");
  EXPECT_EQ(upper("kgm ß é"), "KGM ß É");
}

}  // namespace
}  // namespace kolibra
