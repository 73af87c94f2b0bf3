/*
 * Paints the objects of a prepared document that reach into an area, in document millimetres, onto
 * a QPainter. PaintDocument takes the objects between the area's top and bottom, skips unprintable
 * ones when printing, and hands each to the painter for its kind. Memos get shadow, fill, frame
 * and text in that order.
 */
#include "report/painter.h"

#include <QPainterPath>
#include <QPen>

#include "report/text_layout.h"

namespace kolibra::report {

namespace {

void PaintFrame(QPainter& p, const PreparedObject& o) {
  // SquareCap extends each side past the corner by half the stroke, so two sides meet without a
  // notch.
  QPen pen(o.strokeColor, o.strokeWidth, Qt::SolidLine, Qt::SquareCap);
  p.setPen(pen);
  const QRectF& r = o.rect;
  if (o.frame & kFrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
  if (o.frame & kFrameTop) p.drawLine(r.topLeft(), r.topRight());
  if (o.frame & kFrameRight) p.drawLine(r.topRight(), r.bottomRight());
  if (o.frame & kFrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

// Only the lines reaching into `area`: a memo may be metres long and painted page by page.
void PaintText(QPainter& p, const PreparedObject& o, const QRectF& area) {
  if (o.lines.empty()) return;
  p.save();
  if (o.clip) p.setClipRect(o.rect, Qt::IntersectClip);
  p.setFont(o.font);
  p.setPen(o.textColor);
  for (const TextLine& line : o.lines) {
    const qreal top = o.rect.top() + line.top;
    // Empty lines and lines wholly above or below the area are skipped; a line reaching partly
    // into the area is drawn whole.
    if (line.text.isEmpty() || top > area.bottom() || top + o.lineHeight < area.top()) continue;
    p.save();
    // The origin goes to the line's baseline, its top plus the ascent, and the scale then turns
    // millimetres into twips before drawing.
    p.translate(o.rect.left() + line.x, o.rect.top() + line.top + o.ascent);
    p.scale(1 / kTwipsPerMm, 1 / kTwipsPerMm);
    p.drawText(QPointF(0, 0), line.text);
    p.restore();
  }
  p.restore();
}

void PaintMemo(QPainter& p, const PreparedObject& o, const QRectF& area) {
  if (o.shadow > 0) {
    const QRectF& r = o.rect;
    // The shadow is two black strips as wide as the shadow: one right of the rectangle and moved
    // down, one below it and moved right, forming an L offset to the bottom right.
    p.fillRect(QRectF(r.right(), r.top() + o.shadow, o.shadow, r.height()), Qt::black);
    p.fillRect(QRectF(r.left() + o.shadow, r.bottom(), r.width() - o.shadow, o.shadow), Qt::black);
  }
  if (o.fill.isValid()) p.fillRect(o.rect, o.fill);
  if (o.frame && o.strokeWidth > 0) PaintFrame(p, o);
  PaintText(p, o, area);
}

void PaintLine(QPainter& p, const PreparedObject& o) {
  if (o.strokeWidth <= 0) return;
  p.setPen(QPen(o.strokeColor, o.strokeWidth, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(o.rect.topLeft(), o.rect.bottomRight());
}

void PaintQrCode(QPainter& p, const PreparedObject& o) {
  if (o.qr.empty()) return;
  const QRectF square = QrSquare(o.rect);
  // The square's width is divided by the matrix size plus the quiet zone on both sides: a
  // 21-module code with a quiet zone of 4 in a 29 mm square gives 1 mm modules.
  const qreal module = square.width() / (o.qr.size() + 2 * QrMatrix::kQuietZone);
  const QPointF origin = square.topLeft() + QPointF(module, module) * QrMatrix::kQuietZone;
  QPainterPath dark;
  dark.setFillRule(Qt::WindingFill);  // one shape, so antialiasing leaves no seams
  o.qr.forEachDarkRun([&](int x, int y, int length) {
    dark.addRect(QRectF(origin.x() + x * module, origin.y() + y * module, length * module, module));
  });
  p.fillRect(square, Qt::white);  // the quiet zone stays light whatever lies below
  p.fillPath(dark, Qt::black);
}

}  // namespace

void PaintDocument(QPainter& painter, const PreparedDocument& document, const QRectF& area,
                   PaintTarget target) {
  const auto [begin, end] = document.objectsBetween(area.top(), area.bottom());
  painter.save();
  painter.setBrush(Qt::NoBrush);
  for (std::size_t i = begin; i < end; ++i) {
    const PreparedObject& o = document.objects()[i];
    if (target == PaintTarget::Print && !o.printable) continue;
    // The second test keeps objects without extent, such as a rectangle of zero height, whose top
    // left lies inside the area.
    if (!o.bounds().intersects(area) && !area.contains(o.rect.topLeft())) continue;
    switch (o.kind) {
      case PreparedObject::Kind::Memo:
        PaintMemo(painter, o, area);
        break;
      case PreparedObject::Kind::Line:
        PaintLine(painter, o);
        break;
      case PreparedObject::Kind::QrCode:
        PaintQrCode(painter, o);
        break;
    }
  }
  painter.restore();
}

}  // namespace kolibra::report
