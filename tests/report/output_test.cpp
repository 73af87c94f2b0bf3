/*
 * Tests turning a prepared report into HTML, PDF and painted images. A fixture builds a template
 * from kSample with a two-row dataset, one row full of markup characters and a number to format,
 * one with a text long enough to wrap, and prepares it on demand. The HTML tests search the
 * generated markup, while the PDF tests write files into a temporary folder and inspect them with
 * pdftotext, pdfinfo, pdffonts and qpdf. Standalone tests feed hand-built PreparedDocuments to
 * PageBreaks, PlanPages, the painter and WriteOutputFile to check where pages are cut, how paper
 * is fitted, which objects get painted and how files are replaced.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <filesystem>

#include "report/html_writer.h"
#include "report/output_file.h"
#include "report/page_breaks.h"
#include "report/paged_painting.h"
#include "report/painter.h"
#include "report/pdf_writer.h"
#include "report/preparation.h"
#include "report/report_error.h"
#include "report/text_layout.h"
#include "report_test_util.h"
#include "test_support.h"

namespace kolibra::report {
namespace {

using test::Find;
using test::Row;
using test::TableDataset;

// One section with what the writers must carry: a heading, filled and framed values, a red
// highlight, a growing text, lines, a shadow and objects that are only shown on screen.
const char* kSample = R"(
  <group name="ghPosten" height="8" condition='P."NICHTS"' open="true">
    <memo name="Kopf" x="13" y="1" w="182" h="6" style="Kopf" valign="center"
          text="Posten &amp; Preise"/>
    <memo name="Hinweis" x="150" y="1" w="45" h="6" printable="false" text="nur Vorschau"/>
    <data name="mdPosten" dataset="P" height="20">
      <memo name="Bezeichnung" x="13" y="1" w="100" h="5" stretch="true" text='[P."TEXT"]'/>
      <memo name="Nummer" x="120" y="1" w="30" h="5" style="Wert" text='[P."NR"]'>
        <highlight field='P."NR"' is="" fill="red" color="red"/>
      </memo>
      <memo name="Betrag" x="155" y="1" w="40" h="5" style="Wert" align="right" format="%2.2n"
            text='[P."BETRAG"]'/>
      <memo name="Knopf" x="13" y="8" w="60" h="8" bold="true" align="center" valign="center"
            fill="silver" frame="left top" shadow="0.5" printable="false" text='[P."DATEI"]'/>
      <line name="Linie" x="13" y="19" w="182" h="0"/>
    </data>
  </group>)";

// Holds the parsed template and a dataset named P; a test may refill the dataset with setRows
// before calling prepare, which prepares the report anew on each call.
class OutputTest : public ::testing::Test {
 protected:
  // The second row leaves NR empty, which the highlight on Nummer tests for, gives no DATEI, and
  // has a TEXT far wider than the 100 mm Bezeichnung memo so that it wraps.
  OutputTest()
      : report_(test::Template(QString::fromUtf8(kSample))),
        rows_("P", {{{"NICHTS", "NICHTS"},
                     {"TEXT", "Schrauben <M4> & \"Muttern\" für 'Regal'"},
                     {"NR", "A-1"},
                     {"BETRAG", "1190,5"},
                     {"DATEI", "anhang.pdf"}},
                    {{"NICHTS", "NICHTS"},
                     {"TEXT",
                      "Ein langer Text, der auf mehrere Zeilen umbrochen wird, weil er "
                      "viel breiter ist als die hundert Millimeter des Feldes, in dem er "
                      "steht, und dann noch etwas länger."},
                     {"NR", ""},
                     {"BETRAG", "-3,5"}}}) {}

  // Each call prepares the report from scratch, so rows replaced with setRows take effect.
  PreparedDocument prepare() { return PrepareReport(report_, {rows_.get()}, {}); }

  // Output files go into the test's temporary folder.
  std::string path(const char* name) { return test::TempDir() + "/" + name; }

  // Runs an external tool, fails the test on a nonzero exit status and returns what the tool
  // printed so the caller can search it.
  static std::string Run(const std::string& command) {
    std::string out;
    EXPECT_EQ(kolibra::test::RunCommand(command, &out), 0) << command;
    return out;
  }

  ReportTemplate report_;
  TableDataset rows_;
};

// The title and every text must reach the page escaped, and the objects marked printable="false",
// Hinweis and Knopf, must be missing altogether.
TEST_F(OutputTest, HtmlEscapesEveryTextAndLeavesOutWhatIsNotPrintable) {
  const QString html = QString::fromUtf8(HtmlDocument(prepare(), QStringLiteral("R<1>&\"x\"")));
  EXPECT_TRUE(html.contains(QStringLiteral("<title>R&lt;1&gt;&amp;&quot;x&quot;</title>")));
  EXPECT_TRUE(html.contains(QStringLiteral("Posten &amp; Preise")));
  EXPECT_TRUE(html.contains(
      QStringLiteral("Schrauben &lt;M4&gt; &amp; &quot;Muttern&quot; für &#39;Regal&#39;")));
  EXPECT_FALSE(html.contains(QStringLiteral("<M4>")));
  // 1190,5 formatted with %2.2n appears as 1.190,50 as the whole text of an element.
  EXPECT_TRUE(html.contains(QStringLiteral(">1.190,50<")));
  EXPECT_FALSE(html.contains(QStringLiteral("nur Vorschau")));
  EXPECT_FALSE(html.contains(QStringLiteral("anhang.pdf")));
  EXPECT_TRUE(html.contains(QStringLiteral("class=\"page\" style=\"width:210mm;")));
}

TEST_F(OutputTest, HtmlKeepsPositionsLineBreaksAndLooks) {
  const PreparedDocument doc = prepare();
  const QString html = QString::fromUtf8(HtmlDocument(doc, QStringLiteral("t")));
  // Row 1's Bezeichnung holds the long text, so after preparation it has several wrapped lines,
  // and each must appear as the whole text of its own element.
  const PreparedObject& grown = *Find(doc, "Bezeichnung", 1);
  ASSERT_GT(grown.lines.size(), 1u);
  for (const TextLine& line : grown.lines)
    EXPECT_TRUE(html.contains(QStringLiteral(">") + HtmlEscaped(line.text) + QStringLiteral("<")))
        << line.text.toStdString();
  // Builds the top value the way it appears in the style: two decimals, then trailing zeros and a
  // bare point stripped, so 25.50 becomes 25.5 and 21.00 becomes 21.
  QString top = QString::number(Find(doc, "Betrag", 1)->rect.top(), 'f', 2);
  top.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
  const QString where = QStringLiteral("left:155mm;top:%1mm;width:40mm;height:5mm").arg(top);
  EXPECT_TRUE(html.contains(where)) << where.toStdString();
  // A gray fill with a left border and a bold 10 pt font must appear among the styles.
  EXPECT_TRUE(html.contains(QStringLiteral("background:#808080;border-left:")));
  EXPECT_TRUE(html.contains(QStringLiteral("font:bold 10pt/")));
  // The only red fill in the sample comes from the highlight on the row whose NR is empty.
  EXPECT_TRUE(html.contains(QStringLiteral("background:#ff0000;")));
  // The font stack lists Liberation Sans after Arial, with a generic sans-serif as the last
  // resort.
  EXPECT_TRUE(html.contains(QStringLiteral("'Arial','Liberation Sans',sans-serif")));
  EXPECT_TRUE(html.contains(QStringLiteral("{left:0.5mm;right:0.5mm;text-align:right;}")));
}

TEST(HtmlEscaped, EscapesMarkupAndDropsControlCharacters) {
  // Markup characters become entities, the tab is kept, and the control characters U+0001 and
  // U+007F are dropped.
  EXPECT_EQ(HtmlEscaped(u"a<b>&\"c'\x01\t\x7f"), QStringLiteral("a&lt;b&gt;&amp;&quot;c&#39;\t"));
}

// Writes the sample as PDF, then checks that the text can be extracted, screen-only objects are
// missing, the metadata holds author, title and page count, and every font is an embedded
// LiberationSans.
TEST_F(OutputTest, PdfIsReadableWithFontsEmbeddedAndAuthorSet) {
  const std::string file = path("muster.pdf");
  WritePdf(prepare(), QString::fromStdString(file), QStringLiteral("Rechnung Ä-1 (Entwurf)"));
  // -layout keeps each line's words in reading order, so whole phrases can be searched for.
  const std::string text = Run("pdftotext -layout " + file + " -");
  EXPECT_NE(text.find("Posten & Preise"), std::string::npos) << text;
  EXPECT_NE(text.find("Schrauben <M4> & \"Muttern\" für 'Regal'"), std::string::npos) << text;
  EXPECT_NE(text.find("1.190,50"), std::string::npos);
  // The second row's -3,5 is shown with two decimals.
  EXPECT_NE(text.find("-3,50"), std::string::npos);
  EXPECT_EQ(text.find("nur Vorschau"), std::string::npos);
  EXPECT_EQ(text.find("anhang.pdf"), std::string::npos);

  const std::string info = Run("pdfinfo " + file);
  EXPECT_NE(info.find("Author:          Kolibra"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Rechnung Ä-1 (Entwurf)"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  // Qt writes page sizes in whole points: 210 x 100 mm.
  EXPECT_TRUE(QString::fromStdString(info).contains(
      QRegularExpression(QStringLiteral("Page size: +595(\\.\\d+)? x 283(\\.\\d+)? pts"))))
      << info;

  const QString fonts = QString::fromStdString(Run("pdffonts " + file));
  // pdffonts prints two header lines before one line per font; mid(2) skips them.
  const QStringList fontLines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(fontLines.isEmpty()) << fonts.toStdString();
  for (const QString& line : fontLines) {
    EXPECT_TRUE(line.startsWith(QStringLiteral("LiberationSans"))) << line.toStdString();
    // The emb column must read yes; the pattern anchors on the sub, uni, object and generation
    // columns that follow it.
    EXPECT_TRUE(
        line.contains(QRegularExpression(QStringLiteral(" yes +(yes|no) +(yes|no) +\\d+ +\\d+$"))))
        << "not embedded: " << line.toStdString();
  }
  // qpdf --check exits with a nonzero status on a structurally broken file, which Run reports as a
  // failure.
  Run("qpdf --check " + file);
}

// With 1000 per page, the two 400 bands fit, but the 300 band would end at 1100, so the first cut
// is at 800; the 2500 band starts a fresh page at 1100 and is cut every 1000, at 2100 and 3100,
// and the rest fits up to the document's end at 3750.
TEST(PageBreaks, CutsBetweenBandsAndInsideOnlyWhatIsTallerThanAPage) {
  PreparedDocument doc;
  qreal y = 0;
  for (qreal h : {400.0, 400.0, 300.0, 2500.0, 100.0}) {
    doc.addBand(y, h, {});
    y += h;
  }
  doc.setHeight(y + 50);
  EXPECT_EQ(PageBreaks(doc, 1000), (std::vector<qreal>{0, 800, 1100, 2100, 3100, 3750}));
  EXPECT_EQ(PageBreaks(doc, 5000), (std::vector<qreal>{0, 3750}));
}

// The heading of an open group does not end a page: it goes along with what it heads, unless
// that would cut a band that fits on a page, or leave a page empty.
TEST(PageBreaks, KeepHeadingsWithTheBandTheyHead) {
  struct Band {
    qreal height;
    bool keep;
  };
  struct Case {
    const char* what;
    std::vector<Band> bands;
    std::vector<qreal> breaks;
  } cases[] = {
      {"heading and column titles move along",
       {{100, false}, {10, true}, {5, true}, {85, false}},
       {0, 100, 200}},
      {"a closed heading stays", {{100, false}, {10, false}, {90, false}}, {0, 110, 200}},
      {"together they would not fit", {{50, false}, {10, true}, {145, false}}, {0, 60, 205}},
      {"headings at the top stay with a band taller than a page",
       {{10, true}, {390, false}},
       {0, 150, 300, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PreparedDocument doc;
    qreal y = 0;
    for (const Band& b : c.bands) {
      doc.addBand(y, b.height, {}, b.keep);
      y += b.height;
    }
    // With 150 per page, in case one the 85 band would end at 200, so the cut moves up from 115 to
    // 100 and both kept headings go along; in case three heading plus band need 155, more than a
    // page, so the cut stays at 60, after the heading.
    EXPECT_EQ(PageBreaks(doc, 150), c.breaks);
  }
}

// A band taller than a page is cut between its lines of text, never through one.
TEST(PageBreaks, CutATallBandBetweenLinesOfText) {
  PreparedDocument doc;
  doc.addBand(0, 50, {});
  // Two columns whose lines (5 and 6 mm) end together every 30 mm only.
  PreparedObject left, right;
  left.rect = QRectF(10, 50, 80, 400);
  left.lineHeight = 5;
  for (int i = 0; i < 80; ++i) left.lines.push_back({"links", 0, i * 5.0});
  right.rect = QRectF(100, 50, 80, 400);
  right.lineHeight = 6;
  for (int i = 0; i < 66; ++i) right.lines.push_back({"rechts", 0, i * 6.0});
  doc.addBand(50, 400, {left, right});
  // From 50 a page may reach 150, but the 5 mm and 6 mm lines end together only every 30 mm from
  // 50, so the cut falls at 140; then at 230, 320 and 410, and the last page ends with the band at
  // 450.
  EXPECT_EQ(PageBreaks(doc, 100), (std::vector<qreal>{0, 50, 140, 230, 320, 410, 450}));

  // A single line taller than a page leaves no room: the page's limit is the cut.
  PreparedObject high;
  high.rect = QRectF(10, 0, 80, 400);
  high.lineHeight = 150;
  high.lines = {{"hoch", 0, 0}};
  PreparedDocument tall;
  tall.addBand(0, 400, {high});
  // The 150 mm line fits on no 100 mm page, so there is no line end within reach and the band is
  // cut every 100 mm.
  EXPECT_EQ(PageBreaks(tall, 100), (std::vector<qreal>{0, 100, 200, 300, 400}));
}

// Paper narrower than the document shrinks it to fit, wider paper leaves it as it is; the
// slices are as tall as the paintable area holds at that scale.
TEST(PlanPages, FitsTheDocumentToThePaintableArea) {
  PreparedDocument doc;
  for (int i = 0; i < 100; ++i) {
    PreparedObject text;
    text.rect = QRectF(13, i * 10 + 2, 100, 5);
    doc.addBand(i * 10, 10, {text});
  }
  struct Case {
    QPageSize::PageSizeId paper;
    QMarginsF margins;  // mm
    qreal scale, sliceHeight;
  } cases[] = {
      {QPageSize::A4, {0, 0, 0, 0}, 1, 290},
      {QPageSize::A4, {15, 10, 15, 10}, 180.0 / 210, 320},  // 277 mm hold 323 of the document
      {QPageSize::A3, {10, 10, 10, 10}, 1, 400},
  };
  // On A4 without margins the scale is 1 and 297 mm reach only the band edge at 290; with 15 mm
  // side margins 180 of the document's 210 mm width give the scale, the 277 mm height holds 323 mm
  // of document, and the cut falls at the band edge 320; A3 is wide enough for scale 1, and its
  // 400 mm height ends exactly on a band edge.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sliceHeight);
    const PagePlan plan = PlanPages(doc, QPageLayout(QPageSize(c.paper), QPageLayout::Portrait,
                                                     c.margins, QPageLayout::Millimeter));
    EXPECT_NEAR(plan.scale, c.scale, 1e-9);
    ASSERT_GE(plan.breaks.size(), 2u);
    EXPECT_EQ(plan.breaks[1], c.sliceHeight);
    // Whatever the paper, the last break is the document's end at 1000.
    EXPECT_EQ(plan.breaks.back(), 1000);
  }

  // Below the last printable object there is only paper: no page for that.
  PreparedDocument shortDoc;
  PreparedObject text;
  text.rect = QRectF(13, 10, 100, 5);
  PreparedObject hidden = text;
  hidden.rect.moveTop(255);
  hidden.printable = false;
  shortDoc.addBand(0, 20, {text});
  shortDoc.addBand(250, 20, {hidden});
  shortDoc.addBand(284, 13, {});  // an empty footer at the bottom of the least height
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 10, 0, 10),
                       QPageLayout::Millimeter);
  // PageBreaks alone gives a second page for the footer, as 297 exceeds the 277 mm area; PlanPages
  // drops it because nothing printable lies below the text at 10 mm, the hidden object at 255 not
  // counting.
  EXPECT_EQ(PageBreaks(shortDoc, 277), (std::vector<qreal>{0, 284, 297}));
  EXPECT_EQ(PlanPages(shortDoc, a4).breaks, (std::vector<qreal>{0, 284}));

  // Side margins of 105 mm on 210 mm paper leave no width, and PlanPages must throw ReportError.
  const QPageLayout noRoom(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(105, 10, 105, 10), QPageLayout::Millimeter);
  ASSERT_LT(noRoom.paintRect(QPageLayout::Millimeter).width(), 1);
  EXPECT_THROW(PlanPages(shortDoc, noRoom), ReportError);
}

TEST_F(OutputTest, PdfLongerThan200InchesContinuesOnFurtherPages) {
  // 400 rows make the prepared document longer than 5080 mm, which is 200 inches.
  rows_.setRows(std::vector<Row>(400, Row{{"NICHTS", "NICHTS"}, {"TEXT", "Zeile"}, {"NR", "1"}}));
  const PreparedDocument doc = prepare();
  ASSERT_GT(doc.height(), 5080);
  const std::string file = path("lang.pdf");
  WritePdf(doc, QString::fromStdString(file), QStringLiteral("lang"));
  // With -f and -l, pdfinfo prints the size of each page in that range, here pages 1 to 3.
  const std::string info = Run("pdfinfo -f 1 -l 3 " + file);
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  // The first page ends between bands at or below 200 inches (14400 points).
  const QRegularExpression size(
      QStringLiteral("Page +1 size: +595(\\.\\d+)? x (\\d+(\\.\\d+)?) pts"));
  const auto m = size.match(QString::fromStdString(info));
  ASSERT_TRUE(m.hasMatch()) << info;
  EXPECT_LE(m.captured(2).toDouble(), 14400);
  // The lower bound allows at most one 20 mm data band, about 56.7 points, below the limit, so the
  // first page must end at the last band edge that fits.
  EXPECT_GT(m.captured(2).toDouble(), 14400 - 20 * 72 / 25.4);
  const std::string text = Run("pdftotext " + file + " -");
  std::size_t count = 0;
  for (std::size_t at = text.find("Zeile"); at != std::string::npos;
       at = text.find("Zeile", at + 1))
    ++count;
  // Every row's text must survive the split into pages, none lost or repeated at the page
  // boundary.
  EXPECT_EQ(count, 400u);
  Run("qpdf --check " + file);
}

TEST_F(OutputTest, WritersFailWithAGermanMessageAndLeaveNoFile) {
  const PreparedDocument doc = prepare();
  // Neither the folder fehlt nor anything in it exists, so every write below it must fail.
  const std::string missing = test::TempDir() + "/fehlt/x";
  try {
    WriteHtml(doc, QString::fromStdString(missing + ".html"), QStringLiteral("t"));
    FAIL() << "no error";
  } catch (const ReportError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Die Datei „%1.html“ kann nicht geschrieben werden. "
                                          "Der Ordner ist nicht vorhanden.")
                               .arg(QString::fromStdString(missing)));
  }
  try {
    // Writing to the path of a folder itself must fail with its own cause at the end of the
    // message.
    WriteHtml(doc, QString::fromStdString(test::TempDir()), QStringLiteral("t"));
    FAIL() << "no error";
  } catch (const ReportError& e) {
    EXPECT_TRUE(e.message().endsWith(QStringLiteral(" Das Ziel ist ein Ordner."))) << e.what();
  }
  EXPECT_THROW(WritePdf(doc, QString::fromStdString(missing + ".pdf"), QStringLiteral("t")),
               ReportError);
  // No writer may create the missing folder while it fails.
  EXPECT_FALSE(std::filesystem::exists(test::TempDir() + "/fehlt"));

  // An existing file stays whole until the new one is complete.
  const std::string file = path("bleibt.html");
  WriteHtml(doc, QString::fromStdString(file), QStringLiteral("t"));
  // Taking write access from the folder makes the second write fail, so the final check shows that
  // the earlier file survives a failed replacement.
  std::filesystem::permissions(
      test::TempDir(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // A probe file shows whether the restriction holds for the user running the test.
  const bool writable = QFile(QString::fromStdString(path("probe"))).open(QIODevice::WriteOnly);
  if (!writable) {  // root may write anyway
    try {
      WriteHtml(doc, QString::fromStdString(file), QStringLiteral("t"));
      ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
      EXPECT_TRUE(e.message().endsWith(QStringLiteral(" Der Zugriff wurde verweigert.")))
          << e.what();
    }
  }
  // Restores write access so later writes into the folder work again.
  std::filesystem::permissions(test::TempDir(), std::filesystem::perms::owner_all);
  // Whether the second write failed or went through, the file must hold a complete document
  // identical to a freshly built one.
  EXPECT_EQ(kolibra::test::ReadFile(file), HtmlDocument(doc, QStringLiteral("t")).toStdString());
}

// A long document is written to the file in pieces: the file must hold the very bytes of the
// whole document, every text once and whole, characters outside the basic plane included.
TEST_F(OutputTest, ALongHtmlFileIsWrittenInPiecesWithoutLosingOrSplittingAnything) {
  // Three thousand rows push the HTML past 1 MiB; each text ends in an emoji, a surrogate pair in
  // UTF-16 and four bytes in UTF-8, which a piece boundary in the wrong place would break.
  std::vector<Row> rows;
  for (int i = 0; i < 3000; ++i)
    rows.push_back({{"NICHTS", "NICHTS"},
                    {"TEXT", QStringLiteral("Posten %1 <Maß> & \"Größe\" 😀").arg(i)},
                    {"NR", QString::number(i)},
                    {"BETRAG", "1,5"}});
  rows_.setRows(std::move(rows));
  const PreparedDocument doc = prepare();
  const QByteArray whole = HtmlDocument(doc, QStringLiteral("t"));
  ASSERT_GT(whole.size(), 1 << 20);  // many pieces

  const std::string file = path("lang.html");
  WriteHtml(doc, QString::fromStdString(file), QStringLiteral("t"));
  // The written file is compared byte for byte with the document built in one go.
  EXPECT_TRUE(kolibra::test::ReadFile(file) == whole.toStdString());

  const QString html = QString::fromUtf8(whole);
  // A character cut apart would decode as U+FFFD.
  EXPECT_FALSE(html.contains(QChar::ReplacementCharacter));
  // Each row's escaped text must arrive exactly once and whole.
  EXPECT_EQ(html.count(QStringLiteral("&amp; &quot;Größe&quot; 😀<")), 3000);
  EXPECT_TRUE(html.contains(QStringLiteral(">Posten 2999 &lt;Maß&gt;")));
  EXPECT_TRUE(html.endsWith(QStringLiteral("</div>\n</body>\n</html>\n")));
}

// A failure while the pieces are produced leaves the earlier file as it was.
TEST(OutputFile, AFailingProducerLeavesTheEarlierFileUntouched) {
  // A first content is written in one piece; the producer then writes part of a new content and
  // throws, and the throw must come out of WriteOutputFile with the file still reading alt.
  const std::string file = test::TempDir() + "/stueckweise.txt";
  WriteOutputFile(QString::fromStdString(file), QByteArray("alt"));
  EXPECT_THROW(WriteOutputFile(QString::fromStdString(file),
                               [](const std::function<void(const QByteArray&)>& write) {
                                 write("neu, aber ");
                                 throw ReportError(QStringLiteral("abgebrochen"));
                               }),
               ReportError);
  EXPECT_EQ(kolibra::test::ReadFile(file), "alt");
  // A producer that finishes makes the file hold all its pieces joined in order.
  WriteOutputFile(QString::fromStdString(file),
                  [](const std::function<void(const QByteArray&)>& write) {
                    write("neu ");
                    write("und ganz");
                  });
  EXPECT_EQ(kolibra::test::ReadFile(file), "neu und ganz");
}

// Paints the document at a zoom into an image, page background white.
QImage Render(const PreparedDocument& doc, qreal pixelsPerMm, PaintTarget target) {
  // The image covers the document's full width and its top 60 mm, rounded up to whole pixels.
  QImage image(qCeil(doc.width() * pixelsPerMm), qCeil(60 * pixelsPerMm), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.scale(pixelsPerMm, pixelsPerMm);
  // After the scale the painter works in millimetres, so the same area is painted at every zoom.
  PaintDocument(p, doc, QRectF(0, 0, doc.width(), 60), target);
  return image;
}

// On screen Knopf's silver fill shows, in print the same point stays white, and the red highlight
// appears in both.
TEST_F(OutputTest, PainterDrawsFillsAtAnyZoomAndKeepsScreenOnlyObjectsOffPrint) {
  const PreparedDocument doc = prepare();
  const QRectF red = Find(doc, "Nummer", 1)->rect;
  const QRectF button = Find(doc, "Knopf", 0)->rect;
  for (qreal zoom : {2.0, 5.0}) {
    const QImage screen = Render(doc, zoom, PaintTarget::Screen);
    const QImage print = Render(doc, zoom, PaintTarget::Print);
    // Turns a point in millimetres into its pixel at the current zoom.
    auto at = [&](const QImage& img, QPointF mm) { return img.pixelColor((mm * zoom).toPoint()); };
    EXPECT_EQ(at(screen, red.topLeft() + QPointF(0.3, 0.3)), QColor(Qt::red)) << zoom;
    EXPECT_EQ(at(screen, QPointF(100, 4)), QColor(0x80, 0x80, 0x80)) << zoom;  // heading
    EXPECT_EQ(at(screen, button.topLeft() + QPointF(2, 1)), QColor(0xC0, 0xC0, 0xC0)) << zoom;
    EXPECT_EQ(at(print, button.topLeft() + QPointF(2, 1)), QColor(Qt::white)) << zoom;
    EXPECT_EQ(at(print, red.topLeft() + QPointF(0.3, 0.3)), QColor(Qt::red)) << zoom;
  }
}

TEST(Painter, PaintsOnlyTheObjectsReachingIntoTheArea) {
  PreparedDocument doc;
  for (int i = 0; i < 100; ++i) {
    PreparedObject o;
    o.rect = QRectF(10, i * 10, 50, 10);
    doc.addBand(i * 10, 10, {o});
  }
  // Objects 20 to 23 cover 200 to 240 mm and reach into 205 to 231; the range is half-open, so end
  // is 24.
  auto [begin, end] = doc.objectsBetween(205, 231);
  EXPECT_EQ(begin, 20u);
  EXPECT_EQ(end, 24u);
}

// A memo metres long, painted page by page, draws on each page only the lines that reach into
// it.
TEST(Painter, PaintsOnlyTheLinesOfATallMemoThatReachIntoTheArea) {
  const QFont font = ReportFont(Appearance{});
  const QFontMetricsF metrics(font);
  PreparedObject memo;
  memo.rect = QRectF(0, 0, 50, 1000);
  memo.font = font;
  memo.textColor = Qt::black;
  memo.ascent = metrics.ascent() / kTwipsPerMm;
  memo.lineHeight = 5;
  // Full block characters ink most of each line, so any line that is drawn leaves non-white
  // pixels.
  for (int i = 0; i < 200; ++i) memo.lines.push_back({QStringLiteral("█████"), 0, i * 5.0});
  PreparedDocument doc;
  doc.addBand(0, 1000, {memo});
  // The image shows 0 to 100 mm; only 40 to 60 mm are asked for, without a clip.
  QImage image(50 * 4, 100 * 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.scale(4, 4);
  // Only the lines reaching into 40 to 60 mm may be drawn; with no clip set, any other line drawn
  // would ink the image above or below.
  PaintDocument(p, doc, QRectF(0, 40, 50, 20), PaintTarget::Print);
  p.end();
  auto inked = [&](qreal fromMm, qreal toMm) {
    for (int y = qRound(fromMm * 4); y < qRound(toMm * 4); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
    return false;
  };
  EXPECT_TRUE(inked(40, 60));
  // 6 mm on each side of the area go unchecked, so a line bordering the area may be drawn, but
  // none further out.
  EXPECT_FALSE(inked(0, 34));
  EXPECT_FALSE(inked(66, 100));
}

}  // namespace
}  // namespace kolibra::report
