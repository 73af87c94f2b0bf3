/*
 * Converts between the zoom box's text and a zoom factor. ParseZoomText reads typed text as a
 * factor or an error, and ZoomText writes a factor back as a rounded percentage.
 */
#include "zoom_text.h"

#include <cmath>

namespace kolibra {

QStringList ZoomEntries() {
  return {QStringLiteral("25%"),  QStringLiteral("50%"),  QStringLiteral("75%"),
          QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"),
          QStringLiteral("300%")};
}

ZoomInput ParseZoomText(const QString& text) {
  QString s = text;
  const qsizetype percent = s.indexOf(u'%');
  if (percent >= 0) s[percent] = u' ';
  s.remove(u' ');
  if (s.isEmpty()) return {};
  s.replace(u',', u'.');
  bool ok = false;
  const double value = s.toDouble(&ok);
  if (!ok || !std::isfinite(value))
    return {std::nullopt,
            QStringLiteral("„%1“ ist kein gültiger Zoomwert. Bitte eine Zahl eingeben, etwa 150 %.")
                .arg(text)};
  // For example, "1,5 %" becomes "1.5" and then the factor 0.015. The value is not brought into
  // range here.
  return {value / 100, {}};
}

QString ZoomText(double factor) {
  // For example, 0.1234 gives 12.34, which rounds to "12%".
  return QString::number(std::lround(factor * 100)) + u'%';
}

}  // namespace kolibra
