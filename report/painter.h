// Draws a prepared document with QPainter: the preview at any zoom, and the PDF.
#pragma once

#include <QPainter>
#include <QRectF>

#include "report/prepared_document.h"

namespace kolibra::report {

enum class PaintTarget {
  Screen,  // everything
  Print,   // leaves out objects that are not printable
};

// Paints the objects reaching into `area` (millimetres on the page). The painter's transform
// must map millimetres to device units, e.g. scale(zoom * logicalDpiX() / 25.4). Draws no page
// background.
void PaintDocument(QPainter& painter, const PreparedDocument& document, const QRectF& area,
                   PaintTarget target);

}  // namespace kolibra::report
