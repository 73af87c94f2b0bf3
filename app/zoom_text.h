// The zoom box of the preview: its entries and how a typed text becomes a zoom factor.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kolibra {

// The entries of the zoom box, in order.
QStringList ZoomEntries();

// The typed-entry rule: the first "%" becomes a blank, then all blanks go; what is left is read
// as a decimal number ("." or "," as separator) and divided by 100. Nothing when no text is
// left; an error text (German) when the rest is no number.
struct ZoomInput {
  std::optional<double> factor;
  QString error;  // empty unless the text is no number
};
ZoomInput ParseZoomText(const QString& text);

// The box's text for a zoom factor: rounded percent and "%".
QString ZoomText(double factor);

// The zoom factors the preview accepts; typed values beyond them are brought into range.
inline constexpr double kMinZoom = 0.1;
inline constexpr double kMaxZoom = 8.0;

}  // namespace kolibra
