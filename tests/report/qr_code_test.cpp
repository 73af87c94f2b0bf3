// QR code objects: layout (growing only with a code), painting that reads back byte for byte,
// the inline SVG of the HTML and the PDF.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <filesystem>
#include <set>

#include "page_image.h"
#include "qr_scan.h"
#include "report/html_writer.h"
#include "report/pdf_writer.h"
#include "report/preparation.h"
#include "report_test_util.h"

namespace kolibra::report {
namespace {

using test::Find;
using test::TableDataset;

// A caption and a code that take room only when there is a code, above a closing line.
const char* kCodeBand = R"(
  <data name="md" dataset="T" height="12">
    <memo name="Wert" x="13" y="1" w="50" h="5" text='[T."NAME"]'/>
    <memo name="Titel" x="150" y="12" w="30" h="0" stretch="true" align="center" size="8"
          text="Code"/>
    <qrcode name="Code" x="150" y="12" w="30" h="0" stretch="true" text='[T."CODE"]'/>
    <line name="Linie" x="13" y="12" w="182" h="0"/>
    <rule object="Code">
      <case field='T."CODE"' is=""><hide object="Titel"/></case>
    </rule>
  </data>)";

// Umlauts, ß, a euro sign, an en dash and a line break make every readback check keep multibyte
// UTF-8 and the newline intact. The same string feeds encoding, painting, HTML and PDF.
const QString kUmlauts = QStringLiteral("Grüße aus Köln\nZeile 2: 12,50 € – ÄÖÜß");

// The first row has a code, so caption and code take room and push the line down. The second row
// has none, so the rule hides the caption and the band keeps its designed height of 12.
TEST(QrCode, TakesRoomOnlyWithACodeAndPushesWhatLiesBelow) {
  const ReportTemplate report = test::Template(QString::fromUtf8(kCodeBand));
  // The second row has no CODE at all. TableDataset then returns "", which matches the rule's
  // is="" case.
  TableDataset rows("T", {{{"NAME", "mit"}, {"CODE", "BCD\n002"}}, {{"NAME", "ohne"}}});
  const PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
  // One data band is prepared for each of the two rows.
  ASSERT_EQ(doc.bands().size(), 2u);

  const PreparedObject& caption = *Find(doc, "Titel");
  const PreparedObject& code = *Find(doc, "Code", 0);
  EXPECT_EQ(code.kind, PreparedObject::Kind::QrCode);
  EXPECT_FALSE(code.qr.empty());
  EXPECT_EQ(code.text, QStringLiteral("BCD\n002"));
  EXPECT_DOUBLE_EQ(caption.rect.top(), 12);
  // The caption, designed with height 0, must have stretched to fit its one line of text.
  EXPECT_GT(caption.rect.height(), 2);
  // Zero-height objects at one height stack in the order they stand: caption, code, line.
  EXPECT_EQ(code.rect, QRectF(150, caption.rect.bottom(), 30, 30));
  EXPECT_DOUBLE_EQ(Find(doc, "Linie", 0)->rect.top(), code.rect.bottom());
  // The first band starts at 0, so its height grows to exactly the bottom of the lowest pushed
  // object, the code.
  EXPECT_DOUBLE_EQ(doc.bands()[0].height, code.rect.bottom());
  // Wert lies above y = 12, where the growing objects start, so nothing pushes it.
  EXPECT_DOUBLE_EQ(Find(doc, "Wert", 0)->rect.top(), 1);

  // Without a code: nothing to paint, the caption hidden, the band as designed.
  const PreparedObject& none = *Find(doc, "Code", 1);
  EXPECT_TRUE(none.qr.empty());
  EXPECT_DOUBLE_EQ(none.rect.height(), 0);
  // A hidden object is left out of the prepared objects entirely, so no second Titel exists for
  // Find to return.
  EXPECT_FALSE(Find(doc, "Titel", 1));
  EXPECT_DOUBLE_EQ(doc.bands()[1].height, 12);
  // Positions are absolute. In the second band the zero-height code and the missing caption push
  // nothing, so the line stays 12 mm below the band top.
  EXPECT_DOUBLE_EQ(Find(doc, "Linie", 1)->rect.top(), doc.bands()[1].top + 12);
}

// 3000 single-byte characters exceed what the largest QR version holds even at level L. The code
// therefore stays empty and zero high instead of failing.
TEST(QrCode, ATextTooLongForACodeShowsNothing) {
  const ReportTemplate report = test::Template(QString::fromUtf8(kCodeBand));
  TableDataset rows("T", {{{"CODE", QString(3000, u'x')}}});
  const PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
  const PreparedObject& code = *Find(doc, "Code");
  EXPECT_TRUE(code.qr.empty());
  EXPECT_DOUBLE_EQ(code.rect.height(), 0);
  // CODE is not empty here, so the rule does not hide the caption. The line sits right at the
  // caption's bottom because the empty code adds no height.
  EXPECT_DOUBLE_EQ(Find(doc, "Linie")->rect.top(), Find(doc, "Titel")->rect.bottom());
}

// Encode yields a square matrix whose size is its side in modules. QR version v has 17 + 4v
// modules per side, so size − 17 is always a multiple of 4. Level H stores more redundancy, so the
// same bytes need a larger version.
TEST(QrCode, HigherErrorCorrectionNeedsMoreModules) {
  const QByteArray text = kUmlauts.toUtf8();
  const int low = QrMatrix::Encode(text, QrLevel::L).size();
  const int high = QrMatrix::Encode(text, QrLevel::H).size();
  EXPECT_GE(low, 21);
  EXPECT_GT(high, low);
  EXPECT_EQ((high - 17) % 4, 0);  // sizes of QR versions: 21, 25, 29, ...
}

TEST(QrCode, PaintedCodeReadsBackByteForByte) {
  // Without the scanner program the test is skipped rather than failed. Each of the three levels
  // is then prepared, painted and decoded separately.
  if (!kolibra::test::ScannerAvailable()) GTEST_SKIP() << "zbarimg fehlt (Paket zbar-tools)";
  for (const char* level : {"L", "M", "H"}) {
    const ReportTemplate report = test::Template(QStringLiteral(R"(
      <data name="md" dataset="T" height="40">
        <qrcode name="Code" x="20" y="5" w="40" h="30" level="%1" text='[T."CODE"]'/>
      </data>)")
                                                     .arg(QLatin1String(level)));
    TableDataset rows("T", {{{"CODE", kUmlauts}}});
    const PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
    const PreparedObject& code = *Find(doc, "Code");
    // The largest square inside 40 x 30 mm, centred.
    const QRectF square = QrSquare(code.rect);
    EXPECT_EQ(square, QRectF(25, 5, 30, 30));

    // The painted area starts at (10, 0) mm. The lambda subtracts that origin and scales by 200 /
    // 25.4, assuming 200 pixels per inch. For example, 25 mm becomes (25 − 10) · 200 / 25.4 ≈ 118
    // px.
    const QImage image = kolibra::test::PaintArea(doc, QRectF(10, 0, 60, 40));
    // The quiet zone is light, the corner of the finder pattern right after it dark.
    const qreal module = 30.0 / (code.qr.size() + 2 * QrMatrix::kQuietZone);
    auto pixel = [&](QPointF mm) {
      return image.pixelColor(((mm - QPointF(10, 0)) * 200 / 25.4).toPoint());
    };
    // Both samples are measured in modules from the square's corner. They confirm that the code is
    // placed where QrSquare says and scaled by `module`, not just that something decodable was
    // painted.
    EXPECT_EQ(pixel(square.topLeft() + QPointF(2, 2) * module), QColor(Qt::white)) << level;
    EXPECT_EQ(pixel(square.topLeft() + QPointF(4.5, 4.5) * module), QColor(Qt::black)) << level;
    // The scanned bytes must equal the text's UTF-8 bytes, so the encoder must store the text as
    // UTF-8 without any conversion.
    EXPECT_EQ(kolibra::test::ScanQrCode(image), kUmlauts.toUtf8().toStdString()) << level;
  }
}

// The dark modules an SVG path of the HTML writer draws, as (x, y) in modules.
std::set<std::pair<int, int>> SvgModules(const QString& path) {
  // Each run "Mx yhNv1h-Nz" is a one-module-high rectangle N modules wide. For example, "M4
  // 4h3v1h-3z" yields (4,4), (5,4) and (6,4).
  std::set<std::pair<int, int>> dark;
  static const QRegularExpression run(QStringLiteral("M(\\d+) (\\d+)h(\\d+)v1h-(\\d+)z"));
  qsizetype consumed = 0;
  for (auto it = run.globalMatch(path); it.hasNext();) {
    const auto m = it.next();
    // `consumed` is where the previous run ended. Any gap means foreign text in the path, and the
    // empty result then makes the comparison fail.
    if (m.capturedStart() != consumed) return {};  // something else in the path
    consumed = m.capturedEnd();
    // The leftward move must match the rightward one, or the rectangle would not close on itself.
    EXPECT_EQ(m.captured(3), m.captured(4));
    for (int i = 0; i < m.captured(3).toInt(); ++i)
      dark.emplace(m.captured(1).toInt() + i, m.captured(2).toInt());
  }
  // Unmatched text after the last run also yields an empty set.
  return consumed == path.size() ? dark : std::set<std::pair<int, int>>{};
}

TEST(QrCode, HtmlHoldsTheCodeAsInlineSvgModuleForModule) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <data name="md" dataset="T" height="40">
      <qrcode name="Code" x="20" y="5" w="40" h="30" text='[T."CODE"]'/>
      <qrcode name="Vorschau" x="100" y="5" w="30" h="30" printable="false" text="nur hier"/>
    </data>)"));
  // The second row's empty code must produce no SVG at all.
  TableDataset rows("T", {{{"CODE", kUmlauts}}, {{"CODE", ""}}});
  const PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
  const QString html = QString::fromUtf8(HtmlDocument(doc, QStringLiteral("t")));

  // The backreference \2 forces a square viewBox with a white background of the same size,
  // followed by one black path.
  static const QRegularExpression svg(QStringLiteral(
      "<svg class=\"o\" style=\"([^\"]*)\" viewBox=\"0 0 (\\d+) \\2\"[^>]*>"
      "<rect width=\"\\2\" height=\"\\2\" fill=\"#fff\"/><path fill=\"#000\" d=\"([^\"]*)\"/>"
      "</svg>"));
  auto match = svg.globalMatch(html);
  ASSERT_TRUE(match.hasNext()) << html.toStdString();
  const auto m = match.next();
  // Vorschau is printable="false", so the HTML writer must omit it.
  EXPECT_FALSE(match.hasNext()) << "the empty and the screen-only code are left out";
  // The placement is the QrSquare of the 40 x 30 rectangle: 25, 5, 30, 30.
  EXPECT_EQ(m.captured(1), QStringLiteral("left:25mm;top:5mm;width:30mm;height:30mm"));

  const QrMatrix& qr = Find(doc, "Code")->qr;
  // The viewBox counts modules including both quiet zones, so path coordinates are whole modules.
  EXPECT_EQ(m.captured(2).toInt(), qr.size() + 2 * QrMatrix::kQuietZone);
  std::set<std::pair<int, int>> expected;
  for (int y = 0; y < qr.size(); ++y)
    for (int x = 0; x < qr.size(); ++x)
      if (qr.dark(x, y)) expected.emplace(x + QrMatrix::kQuietZone, y + QrMatrix::kQuietZone);
  EXPECT_EQ(SvgModules(m.captured(3)), expected);
}

TEST(QrCode, PdfCarriesTheCode) {
  if (!kolibra::test::ScannerAvailable()) GTEST_SKIP() << "zbarimg fehlt (Paket zbar-tools)";
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <data name="md" dataset="T" height="40">
      <memo name="Text" x="13" y="1" w="100" h="5" text="Überweisung"/>
      <qrcode name="Code" x="150" y="5" w="30" h="30" text='[T."CODE"]'/>
    </data>)"));
  TableDataset rows("T", {{{"CODE", kUmlauts}}});
  const std::string pdf = test::TempDir() + "/code.pdf";
  // The PDF goes into the shared temporary folder, so it needs no cleanup here.
  WritePdf(PrepareReport(report, {rows.get()}, {}), QString::fromStdString(pdf),
           QStringLiteral("t"));
  const std::string png = kolibra::test::RenderPdfPage(pdf);
  ASSERT_FALSE(png.empty());
  // The text must survive both the PDF writer and the page rendering, byte for byte.
  EXPECT_EQ(kolibra::test::ScanQrCodeFile(png), kUmlauts.toUtf8().toStdString());
  // Only the rendered PNG is removed. The PDF goes when the temporary folder does.
  std::filesystem::remove(png);
}

}  // namespace
}  // namespace kolibra::report
