// The shared value checks and the predicates of the rule groups.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "validation/validation.h"
#include "validation/value_checks.h"

namespace kolibra {
namespace {

using V = TERechnungValidation;

// One input text and the result the checked function must give.
struct Check {
  const char* text;
  bool expected;
};

TEST(IsDate, FormsOfDates) {
  // Blank text passes; leap days are checked in every accepted form (2024 yes, 2023 no), while
  // month-first order with slashes and a bare year fail.
  const Check cases[] = {
      {"", true},
      {"   ", true},
      {"2024-02-29", true},
      {"2023-02-29", false},
      {"2024-03-01T10:15:00", true},  // a time after the date is ignored
      {"2024-03-01+01:00", true},
      {"20240229", true},
      {"20230229", false},
      {"20241301", false},
      {"01.03.2024", true},
      {"1.3.2024", true},
      {"01.03.2024 10:15:00", true},  // German date-time, the form dates are listed in
      {"01.03.2024 10:15", true},
      {"01.03.2024 25:00", false},
      {"30.02.2024", false},
      {"2024/03/01", true},
      {"2024-3-1", true},
      {"2024-02-30", false},
      {"2024-02-30T00:00:00", false},
      {"03/01/2024", false},
      {"morgen", false},
      {"2024", false},
      {"202403011", false},
  };
  // The text is quoted so blank cases can be told apart in a failure.
  for (const Check& c : cases) EXPECT_EQ(IsDate(c.text), c.expected) << "'" << c.text << "'";
}

TEST(IsEmail, Plausibility) {
  // Outer spaces are trimmed, inner spaces fail, and the part after "@" needs a dot that is not
  // its first character.
  const Check cases[] = {
      {"a@b.cd", true},   {" info@example.de ", true},
      {"@b.cd", false},   {"a@.cd", false},
      {"a@bcd", false},   {"a@", false},
      {"a @b.cd", false}, {"a@b.c d", false},
      {"abc", false},     {"a@b.", true},  // a dot that is not first after the "@" is enough
  };
  for (const Check& c : cases) EXPECT_EQ(IsEmail(c.text), c.expected) << "'" << c.text << "'";
}

TEST(CodeChecks, CurrencyAndCountry) {
  // Codes are trimmed, then must be exactly three upper-case letters.
  EXPECT_TRUE(IsCurrencyCode("EUR"));
  EXPECT_TRUE(IsCurrencyCode(" EUR "));
  EXPECT_FALSE(IsCurrencyCode("eur"));
  EXPECT_FALSE(IsCurrencyCode("EURO"));
  EXPECT_FALSE(IsCurrencyCode("E1R"));
  // Country codes are two upper-case letters after trimming.
  EXPECT_TRUE(IsCountryCode(" DE "));
  EXPECT_FALSE(IsCountryCode("de"));
  EXPECT_FALSE(IsCountryCode("DEU"));
  EXPECT_FALSE(IsCountryCode("\xC3\x84X"));  // Ä is no A to Z
}

TEST(IsIban, CheckDigits) {
  // Spaces and hyphens are ignored and case is folded; lengths 15 to 34 pass, a slash or a letter
  // among the digits fails.
  const Check cases[] = {
      {"DE89370400440532013000", true},
      {"de89 3704 0044 0532 0130 00", true},  // groups of four, lower case
      {"DE89-3704-0044-0532-0130-00", true},
      {"DE89370400440532031000", false},  // two digits swapped
      {"DE98370400440532013000", false},
      {"GB82WEST12345698765432", true},
      {"NO9386011117947", true},  // 15 characters, the shortest
      {"NO938601111794", false},  // 14
      {"LC55HEMM000100010012001200023015", true},
      {"DE8937040044053201300012345678901", false},  // 35
      {"DE89370400440532/13000", false},
      {"D189370400440532013000", false},
      {"DEX9370400440532013000", false},
      {"", false},
  };
  for (const Check& c : cases) EXPECT_EQ(V::IsIban(c.text), c.expected) << c.text;
}

TEST(RulePredicates, TypeCodesAndTaxCategories) {
  // Surrounding spaces are trimmed, but a leading zero makes a different code.
  for (const char* c : {"80", "82", "84", "261", "326", "380", "381", "384", "386", "389", "875",
                        "876", "877", " 380 "})
    EXPECT_TRUE(V::IsKnownTypeCode(c)) << c;
  for (const char* c : {"383", "751", "575", "0380", ""}) EXPECT_FALSE(V::IsKnownTypeCode(c)) << c;
  // Categories compare case-insensitively.
  for (const char* c : {"S", "s", "Z", "E", "AE", "ae", "K", "G", "O", "L", "M", "B", "IPSI"})
    EXPECT_TRUE(V::IsKnownTaxCategory(c)) << c;
  for (const char* c : {"X", "VAT", ""}) EXPECT_FALSE(V::IsKnownTaxCategory(c)) << c;
  for (const char* c : {"Z", "E", "AE", "K", "G", "O", "o"}) EXPECT_TRUE(V::IsZeroRateCategory(c));
  for (const char* c : {"S", "L", "M", "B", "IPSI"}) EXPECT_FALSE(V::IsZeroRateCategory(c)) << c;
}

TEST(RulePredicates, Placeholders) {
  // Placeholders match case-insensitively, and whitespace alone is no value.
  for (const char* s : {"NA", "n/a", "None", "null", "ohne", "KEINE", "-", ".", "", " \t "})
    EXPECT_FALSE(V::IsMeaningful(s)) << s;
  for (const char* s : {"4711", "N/A1", "Leitweg"}) EXPECT_TRUE(V::IsMeaningful(s)) << s;
}

TEST(RulePredicates, NormalizeKey) {
  EXPECT_EQ(V::NormalizeKey("cac:OrderReference.cbc:ID"), "cac_orderreference_cbc_id");
  // Brackets are dropped, so the index digits join the segment before them.
  EXPECT_EQ(V::NormalizeKey("invoicelines[12].menge"), "invoicelines12_menge");
  EXPECT_EQ(V::NormalizeKey("  __a -- b__ "), "a_b");
  // The literal is split so that \x9F does not take the following "e" as another hex digit; both
  // non-ASCII bytes are dropped from the result.
  EXPECT_EQ(V::NormalizeKey("Stra\xC3\x9F"
                            "e/Nr"),
            "strae_nr");
  // A name of separators only normalizes to an empty string.
  EXPECT_EQ(V::NormalizeKey("..."), "");
}

// The reference searches read endings and words off the names as written; on random names
// built from the characters that matter, that must agree with the normalized name.
TEST(RulePredicates, ShortcutsAgreeWithTheNormalizedName) {
  // Pieces mix words, separators, brackets, upper case and a two-byte character, so joins produce
  // every case the shortcuts must handle.
  const std::string_view pieces[] = {"invoice",
                                     "order",
                                     "reference",
                                     "orderreference",
                                     "id",
                                     "bestellnummer",
                                     "buyerreference",
                                     "issuerassignedid",
                                     "x",
                                     "1",
                                     "[2]",
                                     "[",
                                     "]",
                                     "[]",
                                     "[a]",
                                     ".",
                                     "_",
                                     "-",
                                     ":",
                                     " ",
                                     "ID",
                                     "Ref",
                                     "\xC3\xA4",
                                     "#",
                                     "..",
                                     "__"};
  // Some words span piece boundaries, such as "rderref" and "eid".
  const std::string_view words[] = {"invoice", "orderreference", "id", "rderref", "eid"};
  // A fixed seed makes every run draw the same 20000 names.
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string name;
    for (int n = 1 + random() % 8; n > 0; --n) name += pieces[random() % std::size(pieces)];
    const std::string normalized = V::NormalizeKey(name);
    const std::string_view ending = V::ReferenceEnding(name);
    // A non-empty ending must equal the last underscore segment of the normalized name, or the
    // whole of it when there is none.
    if (!ending.empty()) {
      const size_t cut = normalized.rfind('_');
      EXPECT_EQ(ending, cut == std::string::npos ? normalized : normalized.substr(cut + 1)) << name;
    }
    // Word agreement is required only for names IsPlainPath accepts.
    if (!V::IsPlainPath(name)) continue;
    for (std::string_view w : words)
      EXPECT_EQ(name.find(w) != std::string::npos, normalized.find(w) != std::string::npos)
          << name << " / " << w;
  }
  EXPECT_TRUE(V::IsPlainPath("invoice.invoicelines[12].item.id"));
  // A non-numeric index fails.
  EXPECT_FALSE(V::IsPlainPath("invoice.lines[a]"));
  // Upper case is not plain.
  EXPECT_FALSE(V::IsPlainPath("Invoice.ID"));
}

TEST(RulePredicates, MetaKeys) {
  // A trailing "_format" segment marks a meta key.
  EXPECT_TRUE(V::IsMetaKey("issuedatetime_datetimestring_format"));
  EXPECT_TRUE(V::IsMetaKey("a.b.EndpointID_SchemeID"));
  EXPECT_TRUE(V::IsMetaKey("x.filename"));
  // "format" counts only as the last segment.
  EXPECT_FALSE(V::IsMetaKey("x.format.land"));
  // Without a separator, "format" inside a word does not count.
  EXPECT_FALSE(V::IsMetaKey("informat"));
}

}  // namespace
}  // namespace kolibra
