#include "report/page_breaks.h"

namespace kolibra::report {

namespace {

// The lowest cut at or above `limit` that runs through no line of text of the band; `limit`
// itself when only a cut at or above `top` would do.
qreal CutBetweenLines(const PreparedDocument& document, const PreparedBand& band, qreal top,
                      qreal limit) {
  qreal cut = limit;
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t i = band.firstObject; i < band.firstObject + band.objectCount; ++i) {
      const PreparedObject& o = document.objects()[i];
      for (const TextLine& line : o.lines) {
        const qreal lineTop = o.rect.top() + line.top;
        if (lineTop < cut && cut < lineTop + o.lineHeight) {
          cut = lineTop;
          moved = true;
        }
      }
    }
  }
  return cut > top ? cut : limit;
}

}  // namespace

std::vector<qreal> PageBreaks(const PreparedDocument& document, qreal maxHeight) {
  std::vector<qreal> breaks{0};
  for (const PreparedBand& band : document.bands()) {
    if (band.bottom() - breaks.back() > maxHeight && band.top > breaks.back())
      breaks.push_back(band.top);
    while (band.bottom() - breaks.back() > maxHeight)
      breaks.push_back(CutBetweenLines(document, band, breaks.back(), breaks.back() + maxHeight));
  }
  while (document.height() - breaks.back() > maxHeight) breaks.push_back(breaks.back() + maxHeight);
  breaks.push_back(document.height());
  return breaks;
}

}  // namespace kolibra::report
