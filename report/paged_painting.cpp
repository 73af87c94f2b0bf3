/*
 * Plans how a prepared document falls onto pages and paints it page by page. PlanPages scales the
 * document to the paintable width, gets boundaries from PageBreaks at the scaled height, and drops
 * boundaries below the last printable object. PaintPages then paints each slice between two
 * boundaries on its own page, shifted so the slice's top lands at the page's top.
 */
#include "report/paged_painting.h"

#include <QPageSize>
#include <QPainter>
#include <algorithm>

#include "report/page_breaks.h"
#include "report/painter.h"
#include "report/report_error.h"

namespace kolibra::report {

namespace {

QPageLayout SliceLayout(qreal width, qreal height) {
  return QPageLayout(
      QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

PagePlan PlanPages(const PreparedDocument& document, const QPageLayout& layout) {
  const QRectF area = layout.paintRect(QPageLayout::Millimeter);
  if (area.width() < 1 || area.height() < 1)
    throw ReportError(
        QStringLiteral("Zwischen den Rändern der Seite bleibt kein Platz für den "
                       "Bericht."));
  PagePlan plan;
  plan.scale = std::min<qreal>(1, area.width() / document.width());
  // Dividing by the scale gives the page height in document millimetres: at scale 0.5, an area 250
  // mm tall holds 500 mm of the document.
  plan.breaks = PageBreaks(document, area.height() / plan.scale);
  // The endless page is at least a sheet tall; what lies below the content is empty paper.
  qreal end = 0;
  for (const PreparedObject& o : document.objects())
    if (o.printable) end = std::max(end, o.bounds().bottom());
  // The first boundary at or below the content's end, with a small tolerance, becomes the last
  // one. With breaks 0, 280, 560, 600 and content ending at 300, the plan keeps 0, 280, 560.
  const auto last = std::lower_bound(plan.breaks.begin() + 1, plan.breaks.end(), end - 1e-6);
  if (last != plan.breaks.end()) plan.breaks.erase(last + 1, plan.breaks.end());
  return plan;
}

bool PaintPages(QPagedPaintDevice& device, const PreparedDocument& document, const PagePlan& plan,
                PageSize size) {
  auto slice = [&](std::size_t page) {
    return QRectF(0, plan.breaks[page], document.width(),
                  plan.breaks[page + 1] - plan.breaks[page]);
  };
  // The first page's size is set before painting begins; each later one is set before its newPage.
  if (size == PageSize::FitSlice)
    device.setPageLayout(
        SliceLayout(document.width() * plan.scale, slice(0).height() * plan.scale));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const qreal scaleX = device.logicalDpiX() / 25.4 * plan.scale;
  const qreal scaleY = device.logicalDpiY() / 25.4 * plan.scale;
  for (std::size_t page = 0; page + 1 < plan.breaks.size(); ++page) {
    const QRectF area = slice(page);
    if (page > 0) {
      if (size == PageSize::FitSlice)
        device.setPageLayout(SliceLayout(area.width() * plan.scale, area.height() * plan.scale));
      if (!device.newPage()) return false;
    }
    painter.save();
    painter.scale(scaleX, scaleY);
    painter.translate(0, -area.top());
    painter.setClipRect(area);
    PaintDocument(painter, document, area, PaintTarget::Print);
    painter.restore();
  }
  return painter.end();
}

}  // namespace kolibra::report
