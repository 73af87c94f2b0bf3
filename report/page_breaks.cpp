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
  const std::vector<PreparedBand>& bands = document.bands();
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const PreparedBand& band = bands[i];
    if (band.bottom() - breaks.back() > maxHeight && band.top > breaks.back()) {
      // Headings right above the band go along with it, if that makes no band cut that would
      // fit on a page; a band taller than a page is cut anyway.
      std::size_t first = i;
      while (first > 0 && bands[first - 1].keepWithNext && bands[first - 1].top >= breaks.back())
        --first;
      const bool tall = band.height > maxHeight;
      const qreal headings = bands[first].top;
      if (first < i && headings > breaks.back() && (tall || band.bottom() - headings <= maxHeight))
        breaks.push_back(headings);
      else if (!(first < i && tall))
        breaks.push_back(band.top);
      // else the headings start the page: they stay with the tall band, which is cut below
    }
    while (band.bottom() - breaks.back() > maxHeight)
      breaks.push_back(CutBetweenLines(document, band, breaks.back(), breaks.back() + maxHeight));
  }
  while (document.height() - breaks.back() > maxHeight) breaks.push_back(breaks.back() + maxHeight);
  breaks.push_back(document.height());
  return breaks;
}

}  // namespace kolibra::report
