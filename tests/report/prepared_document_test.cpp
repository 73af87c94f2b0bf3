#include "report/prepared_document.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kolibra::report {
namespace {

// Objects are kept in blocks; a big report has many, so order, indices and searches must hold
// across the seams between blocks.
TEST(PreparedDocument, KeepsThousandsOfObjectsInOrderAndFindsThemByPosition) {
  constexpr int kBands = 3000;
  PreparedDocument doc;
  for (int b = 0; b < kBands; ++b) {
    PreparedObject o;
    o.name = QString::number(b);
    o.rect = QRectF(0, b * 5.0, 10, 5);
    std::vector<PreparedObject> objects;
    objects.push_back(std::move(o));
    doc.addBand(b * 5.0, 5, std::move(objects));
  }
  ASSERT_EQ(doc.objects().size(), std::size_t(kBands));
  int expected = 0;
  for (const PreparedObject& o : doc.objects()) EXPECT_EQ(o.name, QString::number(expected++));
  EXPECT_EQ(expected, kBands);
  for (int i : {0, 1023, 1024, 1025, 2047, 2048, 2999})
    EXPECT_EQ(doc.objects()[i].name, QString::number(i));
  const auto found = std::find_if(doc.objects().begin(), doc.objects().end(),
                                  [](const PreparedObject& o) { return o.name == u"2500"; });
  ASSERT_NE(found, doc.objects().end());
  EXPECT_EQ(found->rect.top(), 2500 * 5.0);

  const PreparedObject* hit = doc.objectAt(QPointF(5, 2048 * 5.0 + 1));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name, u"2048");
  const auto [begin, end] = doc.objectsBetween(1024 * 5.0 - 1, 1024 * 5.0 + 1);
  EXPECT_EQ(begin, 1023u);
  EXPECT_EQ(end, 1025u);
}

}  // namespace
}  // namespace kolibra::report
