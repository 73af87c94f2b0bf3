// Growing and shifting the objects of one printed band.
#pragma once

#include <QRectF>
#include <vector>

namespace kolibra::report {

struct LaidOutObject {
  QRectF design;  // as the template places it in the band
  qreal top = 0;  // where it ends up
  qreal height = 0;
  bool shift = true;
};

// Moves each shifting object down by the most that an object above it grew or moved, where
// "above" means ending at or above its top and overlapping or touching it horizontally; chains of
// such objects move together. Of objects with the same top, only one standing earlier counts as
// above, so zero-height objects at one height stack in the order they stand. Returns the band's
// height: with `stretch` it grows by as much as its lowest content moved down, keeping the space
// below; it never shrinks.
qreal LayOutBand(std::vector<LaidOutObject>& objects, qreal designHeight, bool stretch);

}  // namespace kolibra::report
