// The preview control: shows a prepared report page at a zoom inside scroll bars, painting only
// what is visible, and reports clicks on group headings, double-clicks on objects and the
// right mouse button.
#pragma once

#include <QAbstractScrollArea>
#include <QSizeF>
#include <functional>

#include "report/prepared_document.h"

namespace kolibra {

class TPageView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum class ZoomMode { Fixed, PageWidth, WholePage };

  explicit TPageView(QWidget* parent = nullptr);

  // Replaces the page; the scroll position stays where it can.
  void SetDocument(report::PreparedDocument document);
  const report::PreparedDocument& Document() const { return fDocument; }
  // The sheet that the whole-page mode fits into the window, in millimetres.
  void SetSheetSize(QSizeF sheet);

  double Zoom() const { return fZoom; }
  // A fixed zoom, brought into [kMinZoom, kMaxZoom]; what shows at the top left stays there, so
  // the reader keeps the line being read.
  void SetZoom(double factor);
  // Page width and whole page follow the window's size until a fixed zoom is set.
  void SetZoomMode(ZoomMode mode);
  ZoomMode Mode() const { return fMode; }

  void ScrollToTopLeft();
  // Page millimetres to viewport pixels and back.
  QPointF ToViewport(QPointF page) const;
  QPointF ToPage(QPointF viewport) const;
  // Scrolls so that the page height `pageY` shows at viewport row `viewportY`.
  void ScrollToShow(qreal pageY, qreal viewportY);

  // A hint for an object under the mouse (a tooltip and a pointing hand); empty for none.
  std::function<QString(const report::PreparedObject&)> objectHint;

 signals:
  void zoomChanged(double factor);
  void groupClicked(const kolibra::report::GroupInstance& instance);
  void objectDoubleClicked(const QString& name, const QString& text);
  void rightButtonReleased(const QPoint& globalPos);
  void objectClicked(const QString& name);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  qreal PixelsPerMm() const;
  QPointF PageOrigin() const;
  void ApplyZoom(double factor, QPointF anchor);
  void FitToMode();
  void UpdateScrollBars();
  QString HintAt(QPointF viewport);

  report::PreparedDocument fDocument;
  QSizeF fSheet{210, 297};
  double fZoom = 1.0;
  ZoomMode fMode = ZoomMode::Fixed;
  const report::PreparedObject* fHintObject = nullptr;
  QString fHint;
};

}  // namespace kolibra
