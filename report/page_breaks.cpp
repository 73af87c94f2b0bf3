#include "report/page_breaks.h"

namespace kolibra::report {

std::vector<qreal> PageBreaks(const PreparedDocument& document, qreal maxHeight) {
  std::vector<qreal> breaks{0};
  auto reach = [&](qreal bottom) {
    while (bottom - breaks.back() > maxHeight) breaks.push_back(breaks.back() + maxHeight);
  };
  for (const PreparedBand& band : document.bands()) {
    if (band.bottom() - breaks.back() > maxHeight && band.top > breaks.back())
      breaks.push_back(band.top);
    reach(band.bottom());
  }
  reach(document.height());
  breaks.push_back(document.height());
  return breaks;
}

}  // namespace kolibra::report
