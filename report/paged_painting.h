// Painting a prepared document page by page onto a paged device: the PDF writer's pages and a
// printer's paper.
#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <vector>

#include "report/prepared_document.h"

namespace kolibra::report {

// Which part of the document goes on which page, and at what size.
struct PagePlan {
  std::vector<qreal> breaks;  // page boundaries in document millimetres (PageBreaks())
  qreal scale = 1;            // millimetres on the page per millimetre of the document
};

// The plan for pages as the layout gives them (paper and margins): the document scaled down
// when the paintable area is narrower than it, never up, and cut between bands into slices no
// taller than the area. Blank space below the last printable object starts no page. Throws
// ReportError when the margins leave no room.
PagePlan PlanPages(const PreparedDocument& document, const QPageLayout& layout);

enum class PageSize {
  FitSlice,  // each page first made exactly as large as its slice, without margins (PDF)
  Keep,      // the device's pages as they are (a printer's paper)
};

// Paints each slice of the plan on a page of its own, at the top left of the page's paintable
// area, leaving out objects that are not printable. False when the device refuses to begin or
// to start a new page.
bool PaintPages(QPagedPaintDevice& device, const PreparedDocument& document, const PagePlan& plan,
                PageSize size);

}  // namespace kolibra::report
