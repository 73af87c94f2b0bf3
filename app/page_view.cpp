/*
 * Shows one prepared report page in a scroll area and converts between page millimetres and
 * viewport pixels, using the zoom, the screen's logical DPI and the scroll bar values. Every zoom
 * change goes through ApplyZoom, which clamps the factor, resets the scroll ranges and scrolls so
 * a chosen viewport point stays over the same page point. The two fit modes work the factor out
 * again from the window size on every resize. Painting fills the grey background and the shadow,
 * then passes only the visible part of the page, in millimetres, to report::PaintDocument. Mouse,
 * key and wheel input becomes signals, hints or zoom steps; the hint is cached per object pointer
 * and the cache is reset when the document or the zoom changes.
 */
#include "page_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "report/painter.h"
#include "zoom_text.h"

namespace kolibra {

namespace {

constexpr int kMargin = 12;  // grey space around the page, in pixels
constexpr int kShadow = 3;
const QColor kBackground(0x8a, 0x8f, 0x96);
const QColor kShadowColor(0x5a, 0x5e, 0x64);

}  // namespace

TPageView::TPageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setMouseTracking(true);
  // paintEvent fills every dirty pixel itself, so Qt does not need to clear the viewport first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  verticalScrollBar()->setSingleStep(24);
  horizontalScrollBar()->setSingleStep(24);
}

void TPageView::SetDocument(report::PreparedDocument document) {
  fDocument = std::move(document);
  // The cached pointer pointed into the old document; clearing it makes the next HintAt look the
  // hint up again.
  fHintObject = nullptr;
  fHint.clear();
  UpdateScrollBars();
  viewport()->update();
}

void TPageView::SetSheetSize(QSizeF sheet) {
  fSheet = sheet;
  FitToMode();
}

qreal TPageView::PixelsPerMm() const {
  // At zoom 1 and 96 dpi this gives 3.78 px per mm, so a 210 mm page is about 794 px wide.
  return fZoom * viewport()->logicalDpiX() / 25.4;
}

QPointF TPageView::PageOrigin() const {
  const qreal pageWidth = fDocument.width() * PixelsPerMm();
  // `free` is the room left beside the page and its margins. When it is positive, the page is
  // centred and the horizontal scroll value is ignored. For a 1000 px viewport and a 794 px page:
  // free = 182, so x = 12 + 91 = 103.
  const int free = viewport()->width() - static_cast<int>(std::ceil(pageWidth)) - 2 * kMargin;
  const qreal x = free > 0 ? kMargin + free / 2 : kMargin - horizontalScrollBar()->value();
  return {x, qreal(kMargin - verticalScrollBar()->value())};
}

QPointF TPageView::ToViewport(QPointF page) const {
  return PageOrigin() + page * PixelsPerMm();
}

QPointF TPageView::ToPage(QPointF viewport) const {
  return (viewport - PageOrigin()) / PixelsPerMm();
}

void TPageView::ScrollToShow(qreal pageY, qreal viewportY) {
  // Solves PageOrigin's y, kMargin + pageY·ppm − scroll = viewportY, for the scroll value.
  verticalScrollBar()->setValue(
      static_cast<int>(std::lround(kMargin + pageY * PixelsPerMm() - viewportY)));
}

void TPageView::ScrollToTopLeft() {
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
}

void TPageView::UpdateScrollBars() {
  const qreal ppm = PixelsPerMm();
  // The content size is the page size in pixels, rounded up, plus a margin on each side. The range
  // becomes 0 when the content fits, and scrollContentsBy uses that to keep a centred page from
  // moving sideways.
  const int width = static_cast<int>(std::ceil(fDocument.width() * ppm)) + 2 * kMargin;
  const int height = static_cast<int>(std::ceil(fDocument.height() * ppm)) + 2 * kMargin;
  const QSize view = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
  verticalScrollBar()->setPageStep(view.height());
}

void TPageView::ApplyZoom(double factor, QPointF anchor) {
  factor = std::clamp(factor, kMinZoom, kMaxZoom);
  // The anchor is turned into page coordinates with the old zoom, before fZoom changes. The scroll
  // values below then bring that page point back under the anchor at the new zoom.
  const QPointF page = ToPage(anchor);
  const bool changed = factor != fZoom;
  fZoom = factor;
  UpdateScrollBars();
  const qreal ppm = PixelsPerMm();
  horizontalScrollBar()->setValue(
      static_cast<int>(std::lround(kMargin + page.x() * ppm - anchor.x())));
  verticalScrollBar()->setValue(
      static_cast<int>(std::lround(kMargin + page.y() * ppm - anchor.y())));
  // Forces the next HintAt to look the hint up again.
  fHintObject = nullptr;
  viewport()->update();
  // Compared after clamping, so a step past kMaxZoom while already at the maximum sends no signal.
  if (changed) emit zoomChanged(fZoom);
}

void TPageView::SetZoom(double factor) {
  fMode = ZoomMode::Fixed;
  // Anchor (0,0) keeps the page point at the top left of the view in place.
  ApplyZoom(factor, QPointF(0, 0));
}

void TPageView::SetZoomMode(ZoomMode mode) {
  fMode = mode;
  FitToMode();
}

void TPageView::FitToMode() {
  // In fixed mode a change of window size leaves the zoom alone.
  if (fMode == ZoomMode::Fixed) return;
  const qreal perMm = viewport()->logicalDpiX() / 25.4;
  const qreal room = viewport()->width() - 2 * kMargin;
  // Fits fSheet, not the prepared document's size. Example: an 818 px wide viewport at 96 dpi
  // leaves 794 px of room; 210 mm is 793.7 px, so the factor is about 1.0.
  double factor = room / (fSheet.width() * perMm);
  if (fMode == ZoomMode::WholePage)
    factor = std::min(factor, (viewport()->height() - 2 * kMargin) / (fSheet.height() * perMm));
  ApplyZoom(factor, QPointF(0, 0));
}

void TPageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Runs before FitToMode, because fixed mode returns early there and still needs the new scroll
  // ranges.
  UpdateScrollBars();
  FitToMode();
}

void TPageView::scrollContentsBy(int dx, int dy) {
  // Centred pages do not move sideways.
  if (horizontalScrollBar()->maximum() == 0) dx = 0;
  viewport()->scroll(dx, dy);
}

void TPageView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect dirty = event->rect();
  painter.fillRect(dirty, kBackground);
  const qreal ppm = PixelsPerMm();
  const QRectF page(PageOrigin(), QSizeF(fDocument.width(), fDocument.height()) * ppm);
  // The shadow sits 3 px down and to the right. It is painted before the page, so the page covers
  // the part where they overlap.
  painter.fillRect(page.translated(kShadow, kShadow).intersected(dirty), kShadowColor);
  const QRectF visible = page.intersected(dirty);
  if (visible.isEmpty()) return;
  painter.fillRect(visible, Qt::white);
  // The clip keeps PaintDocument from drawing into the margin or outside the dirty area.
  painter.setClipRect(visible);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.translate(page.topLeft());
  painter.scale(ppm, ppm);
  // The dirty area is turned back into page millimetres, so PaintDocument only has to draw what is
  // visible.
  const QRectF area(ToPage(visible.topLeft()), ToPage(visible.bottomRight()));
  report::PaintDocument(painter, fDocument, area, report::PaintTarget::Screen);
}

void TPageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPointF page = ToPage(event->position());
    if (const report::PreparedGroup* group = fDocument.groupAt(page)) {
      // The early return means a click on a heading never also reports an object.
      const report::GroupInstance instance = group->instance;  // the page is replaced
      emit groupClicked(instance);
      return;
    }
    if (const report::PreparedObject* object = fDocument.objectAt(page))
      emit objectClicked(object->name);
  }
  // Other buttons, and left clicks that hit no heading, still reach the base class.
  QAbstractScrollArea::mousePressEvent(event);
}

void TPageView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit rightButtonReleased(event->globalPosition().toPoint());
    // The right release is turned into the signal and is not passed on to the base class.
    return;
  }
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void TPageView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF page = ToPage(event->position());
  // The first click of a double-click on a heading has already toggled the group.
  if (fDocument.groupAt(page)) return;
  if (const report::PreparedObject* object = fDocument.objectAt(page)) {
    // Copied before emitting, because a slot may replace fDocument and leave `object` dangling.
    const QString name = object->name, text = object->text;
    emit objectDoubleClicked(name, text);
  }
}

QString TPageView::HintAt(QPointF viewport) {
  const QPointF page = ToPage(viewport);
  // Headings always get a hint, whether or not objectHint is set.
  if (const report::PreparedGroup* group = fDocument.groupAt(page))
    return group->open ? QStringLiteral("Klicken zum Zuklappen")
                       : QStringLiteral("Klicken zum Aufklappen");
  const report::PreparedObject* object = fDocument.objectAt(page);
  // objectHint is called only when the object under the mouse changes; while the mouse stays on
  // the same object, fHint is reused.
  if (object != fHintObject) {
    fHintObject = object;
    fHint = object && objectHint ? objectHint(*object) : QString();
  }
  return object ? fHint : QString();
}

void TPageView::mouseMoveEvent(QMouseEvent* event) {
  // The pointing hand shows exactly when there is a hint.
  const bool active = !HintAt(event->position()).isEmpty();
  viewport()->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QAbstractScrollArea::mouseMoveEvent(event);
}

bool TPageView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString hint = HintAt(help->pos());
    if (hint.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), hint, viewport());
    // Every tooltip event is handled here, so the base class never shows a tooltip of its own.
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void TPageView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    // One wheel notch is 120. A delta of 240 gives 2 steps, a factor of 1.21. Smaller touchpad
    // deltas round to 0 and are taken without zooming.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) {
      fMode = ZoomMode::Fixed;
      ApplyZoom(fZoom * std::pow(1.1, steps), event->position());
    }
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

void TPageView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Home:
      verticalScrollBar()->setValue(0);
      return;
    case Qt::Key_End:
      verticalScrollBar()->setValue(verticalScrollBar()->maximum());
      return;
    case Qt::Key_Space:
      // Space pages down and Shift+Space pages up.
      verticalScrollBar()->triggerAction(event->modifiers() & Qt::ShiftModifier
                                             ? QAbstractSlider::SliderPageStepSub
                                             : QAbstractSlider::SliderPageStepAdd);
      return;
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

}  // namespace kolibra
