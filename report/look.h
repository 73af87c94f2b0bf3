// How an object looks: fill, font and frame. A style, a memo and a highlight each set some
// parts; laid over each other they give the appearance an object is drawn with.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace kolibra::report {

enum FrameSide : unsigned { kFrameLeft = 1, kFrameTop = 2, kFrameRight = 4, kFrameBottom = 8 };
inline constexpr unsigned kFrameAll = kFrameLeft | kFrameTop | kFrameRight | kFrameBottom;

// Every part resolved. Sizes in millimetres, font size in points.
struct Appearance {
  QColor fill;  // invalid: no fill
  QString fontFamily = QStringLiteral("Arial");
  qreal fontSize = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  QColor textColor = Qt::black;
  unsigned frame = 0;  // FrameSide bits
  QColor frameColor = Qt::black;
  qreal frameWidth = 25.4 / 96;  // one pixel at 96 dpi
};

// The parts one template element sets; the rest comes from below.
struct Look {
  std::optional<QColor> fill;  // an invalid colour removes the fill
  std::optional<QString> fontFamily;
  std::optional<qreal> fontSize;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<QColor> textColor;
  std::optional<unsigned> frame;
  std::optional<QColor> frameColor;
  std::optional<qreal> frameWidth;

  void applyTo(Appearance& a) const;
};

}  // namespace kolibra::report
