/*
 * Checks the three decimal helpers: IsPointDecimal recognises a number with a decimal point,
 * IsNumericKey judges whether a key or its element name names a numeric value, and LocalizeDecimal
 * replaces the point with a comma only for such keys.
 */
#include <gtest/gtest.h>

#include "model/base_object.h"

namespace kolibra {
namespace {

TEST(Decimal, PointDecimalTable) {
  struct Case {
    const char* text;
    bool point;
  } cases[] = {{"1.5", true},    {"-0.25", true}, {".5", true},       {"+3.0", true},
               {"1.2.3", false}, {"1,5", false},  {"1.5 EUR", false}, {"1-2", false},
               {".", false},     {"15", false},   {"", false},        {"1,234.56", false},
               {"1e3", false},   {" 2.5 ", true}};
  // A single point with an optional sign and surrounding spaces passes; a comma, an exponent, a
  // second point, trailing text or no digit at all rejects.
  for (const auto& c : cases) EXPECT_EQ(IsPointDecimal(c.text), c.point) << c.text;
}

TEST(Decimal, NumericKeyTable) {
  struct Case {
    const char* key;
    const char* name;
    bool numeric;
  } cases[] = {
      {"PayableAmount", "", true},
      {"PayableAmount_currencyID", "", false},  // token currencyid
      {"ID", "", false},
      {"Menge", "", true},
      {"FAELLIGBETRAG", "cbc:PayableAmount", true},
      {"Ordnungszahl", "cbc:ID", false},  // token id
      {"invoice_invoiceline_invoicedquantity", "", true},
      {"invoice_invoiceline_invoicedquantity_unitcode", "", false},
      {"Rechnungsnummer", "", false},
      {"UST_PROZ", "", true},
      {"Invoice.invoicelines[2].menge", "menge", true},
      {"", "", false},
  };
  // As the cases' comments note, a currencyid or id token makes a key non-numeric, while an
  // element name such as cbc:PayableAmount lets an unrevealing key like FAELLIGBETRAG count.
  for (const auto& c : cases) EXPECT_EQ(IsNumericKey(c.key, c.name), c.numeric) << c.key;
}

TEST(Decimal, LocalizeDecimalTable) {
  struct Case {
    const char* key;
    const char* name;
    const char* text;
    const char* result;
  } cases[] = {
      {"PayableAmount", "", "119.00", "119,00"},
      {"PayableAmount", "", " 1.234 ", "1,234"},
      {"PayableAmount", "", "1,234.56", "1,234.56"},  // has a comma: unchanged
      {"Menge", "", "2.5", "2,5"},
      {"Ordnungszahl", "cbc:ID", "1.1", "1.1"},
      {"Rechnungsnummer", "", "2024.001", "2024.001"},
      {"PayableAmount", "", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalizeDecimal(c.key, c.name, c.text), c.result) << c.key;
}

}  // namespace
}  // namespace kolibra
