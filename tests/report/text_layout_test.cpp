#include "report/text_layout.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>

namespace kolibra::report {
namespace {

QFont Font(qreal size, bool bold = false, bool italic = false, bool underline = false,
           const char* family = "Arial") {
  Appearance a;
  a.fontFamily = QString::fromUtf8(family);
  a.fontSize = size;
  a.bold = bold;
  a.italic = italic;
  a.underline = underline;
  return ReportFont(a);
}

// Fonts that differ in one thing each; the last two differ from the first only in their
// hinting and kerning, which the font's own text does not mention.
std::vector<QFont> Fonts() {
  QFont hinted = Font(10);
  hinted.setHintingPreference(QFont::PreferFullHinting);
  QFont unkerned = Font(10);
  unkerned.setKerning(false);
  return {Font(10),
          Font(10, true),
          Font(9, false, true),
          Font(10, false, false, true),
          Font(10, false, false, false, "Courier New"),
          Font(14),
          hinted,
          unkerned};
}

struct Case {
  const char* text;
  bool wrap;
  std::vector<const char*> lines;  // without wrapping; empty: not checked
};

// Texts of the same length but other widths, line breaks of every kind, control characters,
// trailing blanks and texts that wrap.
const std::vector<Case> kCases = {
    {"Stück", false, {"Stück"}},
    {"iiiii", false, {"iiiii"}},
    {"WWWWW", false, {"WWWWW"}},
    {"1.234,56", false, {"1.234,56"}},
    {"AV Ta 19 % €", false, {"AV Ta 19 % €"}},
    {"Blank am Ende ", false, {"Blank am Ende"}},
    {"Tab\tText\x7f", false, {"Tab Text"}},
    {"eins\nzwei\r\ndrei\rvier\n", false, {"eins", "zwei", "drei", "vier"}},
    {"\n", false, {""}},
    {"", false, {}},
    {"Leistungszeitraum vom ersten bis zum letzten Tag des Monats", true, {}},
    {"Langeswortohnejedenzwischenraumdasnirgendwohinpasst und danach", true, {}},
    {"Kurz\nund eine zweite Zeile, die umbrechen muss, weil sie lang ist", true, {}},
};

// Every line as a fresh measurement places it: flush right in an area `width` mm wide.
void ExpectFreshWidths(const TextBlock& block, const QFont& font, qreal width) {
  const QFontMetricsF metrics(font);
  EXPECT_EQ(block.ascent, metrics.ascent() / kTwipsPerMm);
  EXPECT_EQ(block.lineHeight, metrics.lineSpacing() / kTwipsPerMm);
  qreal widest = 0;
  for (const TextLine& line : block.lines) {
    const qreal w = metrics.horizontalAdvance(line.text) / kTwipsPerMm;
    EXPECT_EQ(line.x, width - w) << line.text.toStdString();
    widest = std::max(widest, w);
  }
  EXPECT_EQ(block.widest, widest);
}

// Widths are kept per font and text, also from one layouter to the next; what comes from there
// must be what measuring anew gives, whatever was laid out before and in whichever order.
TEST(TextLayouter, KeptWidthsEqualFreshMeasurementsForEveryFontTextAndWidth) {
  const std::vector<QFont> fonts = Fonts();
  const qreal widths[] = {15, 40, 180};
  for (int pass = 0; pass < 2; ++pass) {
    TextLayouter layouter;
    for (std::size_t f = 0; f < fonts.size(); ++f) {
      // The second pass walks the fonts backwards, each time through a copy of its own.
      const QFont font = QFont(fonts[pass == 0 ? f : fonts.size() - 1 - f]);
      for (const Case& c : kCases) {
        for (qreal width : widths) {
          SCOPED_TRACE(font.toString().toStdString() + " / " + c.text + " / " +
                       std::to_string(width));
          const TextBlock block =
              layouter.layout(QString::fromUtf8(c.text), font, width, HAlign::Right, c.wrap);
          ExpectFreshWidths(block, font, width);
          if (c.wrap) {
            EXPECT_GE(block.lines.size(), 1u);
            continue;
          }
          std::vector<QString> lines;
          for (const TextLine& line : block.lines) lines.push_back(line.text);
          std::vector<QString> expected;
          for (const char* line : c.lines) expected.push_back(QString::fromUtf8(line));
          EXPECT_EQ(lines, expected);
        }
      }
    }
  }
}

// A text that is laid out again as the very same string is found by its address. Texts built
// and freed one after the other mostly get the address of the one before: each must still be
// measured as what it says, not as what stood there before.
TEST(TextLayouter, TextsAtAnAddressUsedBeforeAreMeasuredAnew) {
  const QFont font = Font(10);
  TextLayouter layouter;
  const QString digits[] = {QStringLiteral("1111"), QStringLiteral("WWWW"), QStringLiteral("i.i."),
                            QStringLiteral("MmMm")};
  for (int i = 0; i < 200; ++i) {
    QString text(4, u' ');
    for (qsizetype c = 0; c < 4; ++c) text[c] = digits[i % 4][c];
    SCOPED_TRACE(text.toStdString());
    ExpectFreshWidths(layouter.layout(text, font, 100, HAlign::Right, false), font, 100);
  }
  const QString kept = QStringLiteral("Gesamtbetrag");
  for (int i = 0; i < 3; ++i)
    ExpectFreshWidths(layouter.layout(kept, font, 100, HAlign::Right, false), font, 100);
}

// Fonts compared as equal but built apart, and fonts the layouter has not seen yet, each get
// their own measurements.
TEST(TextLayouter, EqualFontsShareWidthsAndOtherFontsDoNot) {
  TextLayouter layouter;
  const QString text = QStringLiteral("Gesamtbetrag 1.190,00 EUR");
  const TextBlock first = layouter.layout(text, Font(10), 100, HAlign::Right, false);
  const TextBlock again = layouter.layout(text, Font(10), 100, HAlign::Right, false);
  ASSERT_EQ(again.lines.size(), 1u);
  EXPECT_EQ(again.lines[0].x, first.lines[0].x);
  for (const QFont& font : Fonts()) {
    SCOPED_TRACE(font.toString().toStdString());
    ExpectFreshWidths(layouter.layout(text, font, 100, HAlign::Right, false), font, 100);
  }
}

}  // namespace
}  // namespace kolibra::report
