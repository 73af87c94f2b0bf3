#include "report/number_format.h"

#include <gtest/gtest.h>

#include "report/template_text.h"

namespace kolibra::report {
namespace {

struct FormatCase {
  const char* pattern;
  const char* input;
  const char* expected;
};

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTest, FormatsTextValues) {
  const FormatCase& c = GetParam();
  auto format = NumberFormat::Parse(QString::fromUtf8(c.pattern));
  ASSERT_TRUE(format) << c.pattern;
  EXPECT_EQ(format->apply(QString::fromUtf8(c.input)).toStdString(), c.expected)
      << c.pattern << " on '" << c.input << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormatTest,
    ::testing::Values(
        // German input as the datasets deliver it, with and without thousands points.
        FormatCase{"%2.2n", "1190,5", "1.190,50"}, FormatCase{"%2.2n", "1.190,5", "1.190,50"},
        FormatCase{"%2.2n", "1234567,891", "1.234.567,89"}, FormatCase{"%2.2n", "19", "19,00"},
        FormatCase{"%2.2n", "-1190,5", "-1.190,50"}, FormatCase{"%2.2n", " 7,1 ", "7,10"},
        FormatCase{"%2.2n", ",5", "0,50"},
        // A single point is a decimal point; several are thousands points.
        FormatCase{"%2.2n", "1190.5", "1.190,50"}, FormatCase{"%2.2n", "1.190.000", "1.190.000,00"},
        // Rounding works on the decimal digits: half away from zero, carries through.
        FormatCase{"%2.2n", "0,125", "0,13"}, FormatCase{"%2.2n", "2,675", "2,68"},
        FormatCase{"%2.2n", "-0,125", "-0,13"}, FormatCase{"%2.2n", "999,995", "1.000,00"},
        FormatCase{"%2.2n", "-0,001", "0,00"}, FormatCase{"%.0n", "1499,5", "1.500"},
        // Anything else is shown as it came.
        FormatCase{"%2.2n", "", ""}, FormatCase{"%2.2n", "abc", "abc"},
        FormatCase{"%2.2n", "1,2,3", "1,2,3"}, FormatCase{"%2.2n", "1.19,5", "1.19,5"},
        FormatCase{"%2.2n", "1,5E3", "1,5E3"}, FormatCase{"%2.2n", "12 %", "12 %"},
        FormatCase{"%2.2n", "-", "-"},
        // Thousands groups: the first of one to three digits, every further one of three.
        FormatCase{"%2.2n", ".190,5", ".190,5"}, FormatCase{"%2.2n", "1..190,5", "1..190,5"},
        FormatCase{"%2.2n", "1234.567,5", "1234.567,5"},
        FormatCase{"%2.2n", "1.190.00", "1.190.00"}, FormatCase{"%2.2n", "1.190.", "1.190."},
        FormatCase{"%2.2n", "123.456.789,1", "123.456.789,10"},
        // f has no thousands separators; the width pads on the left.
        FormatCase{"%.3f", "1234,5", "1234,500"}, FormatCase{"%8.1f", "3,14", "     3,1"},
        // k (prices, quantities, rates): at least the decimals asked for, every further one
        // kept, never rounded; only trailing zeros beyond the least go.
        FormatCase{"%.2k", "11718,8", "11.718,80"}, FormatCase{"%.2k", "1273", "1.273,00"},
        FormatCase{"%.2k", "0,2185", "0,2185"}, FormatCase{"%.2k", "0.1234567891", "0,1234567891"},
        FormatCase{"%.2k", "2,67500", "2,675"}, FormatCase{"%.2k", "-1499,999", "-1.499,999"},
        FormatCase{"%.0k", "10000", "10.000"}, FormatCase{"%.0k", "2,5", "2,5"},
        FormatCase{"%.0k", "30,00000000000", "30"}, FormatCase{"%.0k", "-3", "-3"},
        FormatCase{"%.0k", "19,00", "19"}, FormatCase{"%.0k", "7,50", "7,5"},
        FormatCase{"%.0k", "", ""}, FormatCase{"%.2k", "n. a.", "n. a."}));

TEST(NumberFormat, RejectsPatternsItCannotFormat) {
  for (const char* p : {"", "%", "2.2n", "%2.2d", "%.n", "%-2.2n", "%2.99n", "%x"})
    EXPECT_FALSE(NumberFormat::Parse(QString::fromUtf8(p))) << p;
}

TEST(NumberFormat, UsesTheSeparatorsItIsGiven) {
  NumberFormat f = *NumberFormat::Parse(u"%2.2n");
  f.decimalSeparator = u'.';
  f.thousandsSeparator = u',';
  EXPECT_EQ(f.apply(QStringLiteral("1190,5")), QStringLiteral("1,190.50"));
}

TEST(TemplateText, SplitsFieldReferencesFromLiterals) {
  TemplateText t(QStringLiteral("Kategorie [Pos.\"UST_KATEGORIE\"]: [Pos.\"PROZENT\"]%"));
  ASSERT_EQ(t.parts().size(), 5u);
  EXPECT_EQ(t.parts()[0].literal, QStringLiteral("Kategorie "));
  EXPECT_EQ(*t.parts()[1].field, (FieldRef{"Pos", "UST_KATEGORIE"}));
  EXPECT_EQ(t.parts()[2].literal, QStringLiteral(": "));
  EXPECT_EQ(*t.parts()[3].field, (FieldRef{"Pos", "PROZENT"}));
  EXPECT_EQ(t.parts()[4].literal, QStringLiteral("%"));
  EXPECT_TRUE(t.hasFields());
}

TEST(TemplateText, KeepsBracketsThatHoldNoFieldAsText) {
  for (const char* text :
       {"[Page#]/[TotalPages#]", "[x]", "[A.B]", "[A.\"\"]", "[A.\"B\"", "[.\"B\"]", "a [ b ] c"}) {
    TemplateText t(QString::fromUtf8(text));
    EXPECT_FALSE(t.hasFields()) << text;
    ASSERT_EQ(t.parts().size(), 1u) << text;
    EXPECT_EQ(t.parts()[0].literal.toStdString(), text);
  }
}

TEST(TemplateText, ReadsABareFieldReference) {
  EXPECT_EQ(*ParseFieldRef(u" Header.\"ZAEHLER\" "), (FieldRef{"Header", "ZAEHLER"}));
  EXPECT_FALSE(ParseFieldRef(u"Header.ZAEHLER"));
  EXPECT_FALSE(ParseFieldRef(u"[Header.\"ZAEHLER\"]"));
  EXPECT_FALSE(ParseFieldRef(u"Header.\"ZAEHLER\" x"));
}

}  // namespace
}  // namespace kolibra::report
