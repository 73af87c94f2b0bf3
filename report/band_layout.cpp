/*
 * Lays out one band after some of its objects grew or moved. Objects are visited top-down, and
 * each shifting one moves by the largest change of those above it that it overlaps or touches. The
 * band's height then follows its lowest content.
 */
#include "report/band_layout.h"

#include <algorithm>
#include <numeric>

namespace kolibra::report {

namespace {

constexpr qreal kEpsilon = 1e-6;

// Edges that touch count: a column that starts where a growing memo ends moves with it.
bool Neighbours(const QRectF& a, const QRectF& b) {
  return a.left() <= b.right() + kEpsilon && b.left() <= a.right() + kEpsilon;
}

void ShiftObjects(std::vector<LaidOutObject>& objects) {
  std::vector<std::size_t> order(objects.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return objects[a].design.top() < objects[b].design.top();
  });
  for (std::size_t k = 0; k < order.size(); ++k) {
    LaidOutObject& o = objects[order[k]];
    if (!o.shift) continue;
    qreal delta = 0;
    for (std::size_t j = 0; j < k; ++j) {
      const LaidOutObject& above = objects[order[j]];
      if (above.design.bottom() > o.design.top() + kEpsilon) continue;
      if (!Neighbours(above.design, o.design)) continue;
      // Uses the final place of objects above, already set in this top-down pass, so moves pass
      // along chains: if A grows 5 mm, B below it and C below B both shift 5.
      delta = std::max(delta, above.top + above.height - above.design.bottom());
    }
    o.top = o.design.top() + delta;
  }
}

}  // namespace

qreal LayOutBand(std::vector<LaidOutObject>& objects, qreal designHeight, bool stretch) {
  // Most bands: nothing grew, and every object stays where the template puts it.
  if (std::any_of(objects.begin(), objects.end(), [](const LaidOutObject& o) {
        return o.top != o.design.top() || o.height != o.design.height();
      }))
    ShiftObjects(objects);
  if (!stretch || objects.empty()) return designHeight;
  qreal designBottom = 0, bottom = 0;
  for (const LaidOutObject& o : objects) {
    designBottom = std::max(designBottom, o.design.bottom());
    bottom = std::max(bottom, o.top + o.height);
  }
  // Design height 20, lowest design bottom 18, content now ending at 25: the band becomes 27,
  // keeping the 2 below.
  return std::max(designHeight, designHeight + bottom - designBottom);
}

}  // namespace kolibra::report
