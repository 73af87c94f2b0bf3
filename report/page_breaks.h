// Cutting the endless page into pages of limited height, between bands where possible.
#pragma once

#include <vector>

#include "report/prepared_document.h"

namespace kolibra::report {

// The page boundaries, top to bottom: the first is 0, the last the document's height, and no
// two are more than `maxHeight` apart. A page ends before the first band that would cross its
// limit, or before the headings (bands kept with the next) right above it, unless they start
// the page; only a band taller than a whole page is cut inside, and there between lines of text
// where the page leaves room for one.
std::vector<qreal> PageBreaks(const PreparedDocument& document, qreal maxHeight);

}  // namespace kolibra::report
