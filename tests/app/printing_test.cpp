// Printing the report: A4 pages through a QPrinter (here writing PDF), cut between bands and
// between lines of text, scaled down to narrower paper, a chosen page range, failures in German.
#include "printing.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QRegularExpression>

#include "invoice_module.h"
#include "report/report_error.h"
#include "test_support.h"
#include "viewer_test_util.h"

namespace kolibra {
namespace {

constexpr qreal kPointsPerMm = 72 / 25.4;

std::string Output(const std::string& command) {
  std::string out;
  EXPECT_EQ(test::RunCommand(command, &out), 0) << command;
  return out;
}

int PdfPages(const std::string& file) {
  const auto m = QRegularExpression(QStringLiteral("Pages: +(\\d+)"))
                     .match(QString::fromStdString(Output("pdfinfo " + file)));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

std::string PageText(const std::string& file, int page) {
  const std::string p = std::to_string(page);
  return Output("pdftotext -enc UTF-8 -f " + p + " -l " + p + " " + file + " -");
}

// The invoice report of a fixture with every section open: a few pages of bands of all heights.
class Printing : public ::testing::Test {
 protected:
  Printing()
      : loaded_(test::LoadXml(test::ReadFile(test::Fixture("report_invoice/ubl_report.xml")),
                              "/daten/ubl_report.xml")) {
    modul_.SetInvoice(loaded_.root);
    modul_.DrillDown().expandAll();
    document_ = modul_.Prepare();
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QString::fromStdString(file_));
    SetUpPrinter(printer_, QStringLiteral("ubl_report.xml"));
  }

  QApplication& app_ = test::WidgetApp();  // before the printer
  test::Loaded loaded_;
  TModul modul_;
  report::PreparedDocument document_;
  QPrinter printer_{QPrinter::HighResolution};
  std::string file_ = test::NewFolder() + "/druck.pdf";
};

TEST_F(Printing, CutsA4PagesBetweenBandsAndPrintsEachSliceOnItsPage) {
  const report::PagePlan plan = PrintDocument(document_, printer_);
  const std::vector<qreal>& breaks = plan.breaks;
  const std::size_t pages = breaks.size() - 1;
  ASSERT_GE(pages, 4u);
  EXPECT_EQ(PdfPages(file_), static_cast<int>(pages));
  const std::string info = Output("pdfinfo " + file_);
  EXPECT_NE(info.find("pts (A4)"), std::string::npos) << info;
  // A PDF printer reaches the whole width: true size, 10 mm above and below.
  EXPECT_DOUBLE_EQ(plan.scale, 1);
  EXPECT_EQ(breaks.front(), 0);
  qreal content = 0;  // every printable object lies on some page
  for (const report::PreparedObject& o : document_.objects())
    if (o.printable) content = std::max(content, o.bounds().bottom());
  EXPECT_GE(breaks.back(), content);

  auto pageOf = [&](qreal y) {
    return std::upper_bound(breaks.begin(), breaks.end(), y + 1e-6) - breaks.begin() - 1;
  };
  for (std::size_t p = 0; p < pages; ++p) EXPECT_LE(breaks[p + 1] - breaks[p], 277 + 1e-6);
  int tall = 0;
  for (const report::PreparedBand& band : document_.bands()) {
    if (band.height <= 277) {
      EXPECT_EQ(pageOf(band.top), pageOf(band.bottom() - 1e-3)) << "band at " << band.top;
      continue;
    }
    ++tall;
  }
  EXPECT_EQ(tall, 0);
  // No page ends with the heading of an open section whose content starts the next one.
  const std::vector<report::PreparedBand>& bands = document_.bands();
  int headings = 0;
  for (std::size_t b = 0; b + 1 < bands.size(); ++b) {
    if (!bands[b].keepWithNext) continue;
    ++headings;
    EXPECT_EQ(pageOf(bands[b].top), pageOf(bands[b + 1].top)) << "heading at " << bands[b].top;
  }
  EXPECT_GT(headings, 10);

  // Each page shows its own slice: the first and the last path of "Alle Felder" on it.
  int checked = 0;
  for (std::size_t p = 0; p < pages; ++p) {
    std::vector<QString> paths;
    for (const report::PreparedObject& o : document_.objects())
      if (o.name == "AllFieldsPFAD" && o.lines.size() == 1 && pageOf(o.rect.top()) == int(p))
        paths.push_back(o.text);
    if (paths.size() < 2) continue;
    const QString text = QString::fromStdString(PageText(file_, static_cast<int>(p) + 1));
    EXPECT_TRUE(text.contains(paths.front())) << p << " " << paths.front().toStdString();
    EXPECT_TRUE(text.contains(paths.back())) << p << " " << paths.back().toStdString();
    ++checked;
  }
  EXPECT_GE(checked, 2);
  EXPECT_NE(PageText(file_, 1).find("Rechnungsdaten"), std::string::npos);
}

// A band taller than a page: only here may a cut fall inside a band, and then between lines.
TEST_F(Printing, CutsABandTallerThanAPageBetweenLinesOfText) {
  std::string xml = test::ReadFile(test::Fixture("report_invoice/ubl_report.xml"));
  std::string note;
  for (int i = 1; i <= 150; ++i) note += "Zeile " + std::to_string(i) + " der Bemerkung\n";
  xml.replace(xml.find("Erste Bemerkung"), 15, note);
  loaded_ = test::LoadXml(xml, "/daten/lang.xml");
  modul_.SetInvoice(loaded_.root);
  modul_.DrillDown().collapseAll();
  modul_.DrillDown().toggle({"ghRechnungsdaten", 0});
  document_ = modul_.Prepare();
  const report::PreparedObject* remark = nullptr;
  for (const report::PreparedObject& o : document_.objects())
    if (o.name == "HeaderBEMERKUNG") remark = &o;
  ASSERT_TRUE(remark);
  ASSERT_GT(remark->rect.height(), 2 * 277);

  const report::PagePlan plan = PrintDocument(document_, printer_);
  EXPECT_EQ(PdfPages(file_), static_cast<int>(plan.breaks.size()) - 1);
  int inner = 0;
  for (std::size_t p = 1; p + 1 < plan.breaks.size(); ++p) {
    const qreal cut = plan.breaks[p];
    if (cut <= remark->rect.top() || cut >= remark->rect.bottom()) continue;
    ++inner;
    // the cut runs between two lines: the one above ends the page, the one below starts the next
    const report::TextLine *above = nullptr, *below = nullptr;
    for (const report::TextLine& line : remark->lines) {
      const qreal top = remark->rect.top() + line.top;
      EXPECT_FALSE(top + 1e-6 < cut && cut < top + remark->lineHeight - 1e-6)
          << line.text.toStdString();
      if (top + remark->lineHeight <= cut + 1e-6) above = &line;
      if (!below && top >= cut - 1e-6) below = &line;
    }
    ASSERT_TRUE(above && below);
    EXPECT_NE(PageText(file_, static_cast<int>(p)).find(above->text.toStdString()),
              std::string::npos)
        << above->text.toStdString();
    EXPECT_NE(PageText(file_, static_cast<int>(p) + 1).find(below->text.toStdString()),
              std::string::npos)
        << below->text.toStdString();
  }
  EXPECT_GE(inner, 2);
}

// Margins narrower than the report: everything shrinks alike, nothing is cut off at the side.
TEST_F(Printing, ScalesTheReportDownToNarrowerPaper) {
  printer_.setPageMargins(QMarginsF(25, 10, 25, 10), QPageLayout::Millimeter);
  const report::PagePlan plan = PrintDocument(document_, printer_);
  EXPECT_NEAR(plan.scale, 160.0 / 210, 1e-6);
  EXPECT_EQ(PdfPages(file_), static_cast<int>(plan.breaks.size()) - 1);
  for (std::size_t p = 0; p + 1 < plan.breaks.size(); ++p)
    EXPECT_LE((plan.breaks[p + 1] - plan.breaks[p]) * plan.scale, 277 + 1e-6);
  // The first heading's text starts 13.5 mm into the report, scaled, after the 25 mm margin.
  const QString words = QString::fromStdString(Output("pdftotext -bbox -f 1 -l 1 " + file_ + " -"));
  const auto m = QRegularExpression(
                     QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Rechnungsdaten<"))
                     .match(words);
  ASSERT_TRUE(m.hasMatch()) << words.left(2000).toStdString();
  EXPECT_NEAR(m.captured(1).toDouble(), (25 + 13.5 * plan.scale) * kPointsPerMm, 1);
}

TEST_F(Printing, PrintsThePageRangeChosen) {
  const std::vector<qreal> all = PlanPrint(document_, printer_).breaks;
  ASSERT_GE(all.size(), 4u);
  printer_.setPrintRange(QPrinter::PageRange);
  printer_.setFromTo(2, 3);
  const report::PagePlan plan = PrintDocument(document_, printer_);
  EXPECT_EQ(plan.breaks, std::vector<qreal>(all.begin() + 1, all.begin() + 4));
  EXPECT_EQ(PdfPages(file_), 2);

  printer_.setFromTo(static_cast<int>(all.size()) + 1, static_cast<int>(all.size()) + 2);
  try {
    PrintDocument(document_, printer_);
    FAIL() << "printed beyond the last page";
  } catch (const report::ReportError& e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("Der gewählte Seitenbereich beginnt hinter der letzten Seite: Der "
                             "Bericht hat %1 Seiten.")
                  .arg(all.size() - 1));
  }
}

TEST_F(Printing, AFailedPrintSaysSoInGerman) {
  const QString target = QString::fromStdString(test::NewFolder() + "/fehlt/druck.pdf");
  printer_.setOutputFileName(target);
  try {
    PrintDocument(document_, printer_);
    FAIL() << "no error";
  } catch (const report::ReportError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Das Drucken ist fehlgeschlagen. Die Datei „%1“ kann "
                                          "nicht geschrieben werden.")
                               .arg(target));
  }
}

}  // namespace
}  // namespace kolibra
