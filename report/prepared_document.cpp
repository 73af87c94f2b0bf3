/*
 * Keeps the prepared objects in fixed blocks and records, for each band, its object range and how
 * far down everything up to it paints. A view can then binary-search the bands reaching into a
 * strip and hit-test groups and memos.
 */
#include "report/prepared_document.h"

#include <algorithm>

namespace kolibra::report {

const QFont& PreparedObject::NoFont() {
  // Never destroyed: a font outliving the application must not reach into its torn-down caches.
  static const QFont* font = new QFont();
  return *font;
}

QRectF PreparedObject::bounds() const {
  // Half the stroke lies outside the rect, and the shadow adds to the right and bottom. A 10 × 5
  // rect at the origin with stroke 0.4 and shadow 1 gives (-0.2, -0.2) to (11.2, 6.2). The rect is
  // normalized first because a line's rect may run up or left.
  const qreal m = strokeWidth / 2;
  return rect.normalized().adjusted(-m, -m, m + shadow, m + shadow);
}

PreparedObject& PreparedObjects::emplace_back() {
  // Each block is reserved to full size, so adding never moves an object and references from
  // newObject() stay valid.
  if (blocks_.empty() || blocks_.back().size() == kBlock) blocks_.emplace_back().reserve(kBlock);
  PreparedObject& object = blocks_.back().emplace_back();
  ++size_;
  return object;
}

void PreparedDocument::addBand(qreal top, qreal height, std::vector<PreparedObject>&& objects,
                               bool keepWithNext) {
  for (PreparedObject& o : objects) objects_.push_back(std::move(o));
  closeBand(top, height, keepWithNext);
}

void PreparedDocument::closeBand(qreal top, qreal height, bool keepWithNext) {
  const std::size_t first =
      bands_.empty() ? 0 : bands_.back().firstObject + bands_.back().objectCount;
  PreparedBand band{top, height, first, objects_.size() - first, keepWithNext};
  qreal reach = band.bottom();
  for (std::size_t i = first; i < objects_.size(); ++i)
    reach = std::max(reach, objects_[i].bounds().bottom());
  // A running maximum keeps reach_ sorted, which the binary search in objectsBetween relies on.
  if (!reach_.empty()) reach = std::max(reach, reach_.back());
  bands_.push_back(band);
  reach_.push_back(reach);
  height_ = std::max(height_, band.bottom());
}

std::pair<std::size_t, std::size_t> PreparedDocument::objectsBetween(qreal top,
                                                                     qreal bottom) const {
  // The first band whose objects reach below `top`; bands start in order, so the last one
  // to consider is the last starting above `bottom`.
  const auto first = std::upper_bound(reach_.begin(), reach_.end(), top) - reach_.begin();
  const auto last = std::upper_bound(bands_.begin() + first, bands_.end(), bottom,
                                     [](qreal y, const PreparedBand& b) { return y < b.top; }) -
                    bands_.begin();
  // Take bands at 0, 10 and 20, each 10 high, so reach_ holds 10, 20, 30. For top = bottom = 15,
  // first is 1 and last is 2, so only band 1's objects return.
  if (first >= last) return {0, 0};
  const PreparedBand& end = bands_[last - 1];
  return {bands_[first].firstObject, end.firstObject + end.objectCount};
}

const PreparedGroup* PreparedDocument::groupAt(QPointF point) const {
  auto it = std::upper_bound(groups_.begin(), groups_.end(), point.y(),
                             [](qreal y, const PreparedGroup& g) { return y < g.area.top(); });
  // Only the last heading starting at or above the point is tested.
  if (it == groups_.begin()) return nullptr;
  --it;
  return it->area.contains(point) ? &*it : nullptr;
}

const PreparedObject* PreparedDocument::objectAt(QPointF point) const {
  const auto [begin, end] = objectsBetween(point.y(), point.y());
  // Walked backwards, so of overlapping memos the one added last, and painted on top, wins. Lines
  // and QR codes are skipped.
  for (std::size_t i = end; i > begin; --i) {
    const PreparedObject& o = objects_[i - 1];
    if (o.kind == PreparedObject::Kind::Memo && o.rect.contains(point)) return &o;
  }
  return nullptr;
}

}  // namespace kolibra::report
