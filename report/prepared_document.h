// The result of preparing a report: one endless page of positioned boxes, lines, fills, frames,
// texts and QR codes, with the group headings (for clicks) and object names and texts (for
// double-clicks). All positions are millimetres on the page.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <deque>
#include <utility>
#include <vector>

#include "report/drill_down.h"
#include "report/report_template.h"

namespace kolibra::report {

// One line of a memo's text as laid out on the reference metrics, so every output breaks the
// text the same way.
struct TextLine {
  QString text;
  qreal x = 0;    // left edge of the text, from the object's left edge
  qreal top = 0;  // top of the line box, from the object's top edge
};

struct PreparedObject {
  enum class Kind { Memo, Line, QrCode };

  Kind kind = Kind::Memo;
  QString name;
  QRectF rect;  // a line runs from rect's top left to its bottom right
  bool printable = true;

  QColor fill;  // invalid: no fill
  unsigned frame = 0;
  QColor strokeColor;  // frame or line
  qreal strokeWidth = 0;
  qreal shadow = 0;

  QString text;  // the whole text shown; of a QR code, the text it holds
  QFont font;    // see ReportFont()
  QColor textColor;
  HAlign align = HAlign::Left;
  qreal paddingX = 0;
  qreal ascent = 0;
  qreal lineHeight = 0;
  std::vector<TextLine> lines;
  bool clip = false;  // some text reaches beyond the rect

  QrMatrix qr;  // QR code: drawn in QrSquare(rect); empty: nothing shows

  // The area painted, shadow and stroke included.
  QRectF bounds() const;
};

struct PreparedBand {
  qreal top = 0;
  qreal height = 0;
  std::size_t firstObject = 0;
  std::size_t objectCount = 0;
  bool keepWithNext = false;  // the heading of an open group: no page should end after it

  qreal bottom() const { return top + height; }
};

struct PreparedGroup {
  GroupInstance instance;
  QRectF area;  // the heading band
  bool open = false;
};

class PreparedDocument {
 public:
  explicit PreparedDocument(qreal width = 210) : width_(width) {}

  qreal width() const { return width_; }
  qreal height() const { return height_; }
  const std::vector<PreparedBand>& bands() const { return bands_; }
  const std::deque<PreparedObject>& objects() const { return objects_; }
  const std::vector<PreparedGroup>& groups() const { return groups_; }

  // Bands are added top to bottom; the page grows to hold them.
  void addBand(qreal top, qreal height, std::vector<PreparedObject>&& objects,
               bool keepWithNext = false);
  void addGroup(PreparedGroup group) { groups_.push_back(std::move(group)); }
  void setHeight(qreal height) { height_ = height; }

  // Objects of bands that may reach into [top, bottom], as a range of indices into objects().
  std::pair<std::size_t, std::size_t> objectsBetween(qreal top, qreal bottom) const;

  // The group heading at a point, for a click; nullptr if none.
  const PreparedGroup* groupAt(QPointF point) const;
  // The topmost memo at a point, for a double-click; nullptr if none.
  const PreparedObject* objectAt(QPointF point) const;

 private:
  qreal width_;
  qreal height_ = 0;
  std::vector<PreparedBand> bands_;
  std::vector<qreal> reach_;  // lowest point painted by bands 0..i; never decreases
  // A fully open big invoice has hundreds of thousands of objects: a deque grows without
  // copying them all to a buffer twice the size.
  std::deque<PreparedObject> objects_;
  std::vector<PreparedGroup> groups_;
};

}  // namespace kolibra::report
