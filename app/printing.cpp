/*
 * Sets up the printer, plans the report's page breaks from the printer's page layout and prints
 * them, turning any failure into a report::ReportError with a German message. The plan depends on
 * the layout SetUpPrinter sets, so that setup comes before planning or printing.
 */
#include "printing.h"

#include <QDir>
#include <QPrinter>
#include <algorithm>

#include "report/report_error.h"

namespace kolibra {

namespace {

// With no output file name the message names the printer; otherwise it names the file, in the
// platform's separators.
[[noreturn]] void Fail(const QPrinter& printer) {
  const QString why = printer.outputFileName().isEmpty()
                          ? QStringLiteral("Der Drucker „%1“ hat den Auftrag nicht angenommen.")
                                .arg(printer.printerName())
                          : QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.")
                                .arg(QDir::toNativeSeparators(printer.outputFileName()));
  throw report::ReportError(QStringLiteral("Das Drucken ist fehlgeschlagen. ") + why);
}

}  // namespace

void SetUpPrinter(QPrinter& printer, const QString& title) {
  printer.setDocName(title);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  QPageLayout layout = printer.pageLayout();
  // The minimum margins are read in millimetres to compare them with the 10 mm floor: a minimum of
  // 4 mm above becomes 10, and one of 12 mm stays 12.
  layout.setUnits(QPageLayout::Millimeter);
  const QMarginsF least = layout.minimumMargins();
  printer.setPageMargins(QMarginsF(least.left(), std::max<qreal>(10, least.top()), least.right(),
                                   std::max<qreal>(10, least.bottom())),
                         QPageLayout::Millimeter);
}

report::PagePlan PlanPrint(const report::PreparedDocument& document, const QPrinter& printer) {
  return report::PlanPages(document, printer.pageLayout());
}

report::PagePlan PrintDocument(const report::PreparedDocument& document, QPrinter& printer) {
  report::PagePlan plan = PlanPrint(document, printer);
  // Each page lies between two neighbouring breaks, so six breaks make five pages.
  const int pages = static_cast<int>(plan.breaks.size()) - 1;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    const int from = printer.fromPage();
    const int to = std::min(printer.toPage() > 0 ? printer.toPage() : pages, pages);
    if (from > to)
      throw report::ReportError(
          QStringLiteral("Der gewählte Seitenbereich beginnt hinter der letzten Seite: %1")
              .arg(pages == 1 ? QStringLiteral("Der Bericht hat nur eine Seite.")
                              : QStringLiteral("Der Bericht hat %1 Seiten.").arg(pages)));
    // Keeps the breaks from from-1 through to: pages 2 to 4 of five keep entries 1 to 4, which
    // bound three pages. A to-page of 0 means the last page, and a larger to-page is cut down to
    // it.
    plan.breaks =
        std::vector<qreal>(plan.breaks.begin() + (from - 1), plan.breaks.begin() + to + 1);
  }
  if (!report::PaintPages(printer, document, plan, report::PageSize::Keep) ||
      printer.printerState() == QPrinter::Error)
    Fail(printer);
  return plan;
}

}  // namespace kolibra
