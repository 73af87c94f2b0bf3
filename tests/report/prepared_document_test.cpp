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

// One line is kept in place, more in a list of their own: copies, moves and changes must keep
// every line, whatever the count, and leave the source of a move empty.
TEST(TextLines, HoldEveryLineAcrossCopiesMovesAndChanges) {
  auto texts = [](const TextLines& lines) {
    std::vector<QString> out;
    for (const TextLine& line : lines) out.push_back(line.text);
    return out;
  };
  for (int count = 0; count <= 4; ++count) {
    SCOPED_TRACE(count);
    TextLines lines;
    std::vector<QString> expected;
    for (int i = 0; i < count; ++i) {
      lines.push_back({QString::number(i), 0, i * 5.0});
      expected.push_back(QString::number(i));
    }
    ASSERT_EQ(lines.size(), std::size_t(count));
    EXPECT_EQ(lines.empty(), count == 0);
    EXPECT_EQ(texts(lines), expected);

    TextLines copy = lines;
    for (TextLine& line : copy) line.x = 7;  // the copy is its own
    EXPECT_EQ(texts(copy), expected);
    for (const TextLine& line : lines) EXPECT_EQ(line.x, 0);

    TextLines moved = std::move(copy);
    EXPECT_EQ(texts(moved), expected);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
    copy = moved;
    EXPECT_EQ(texts(copy), expected);
    if (count > 0) {
      EXPECT_EQ(moved.at(count - 1).top, (count - 1) * 5.0);
    }
    EXPECT_THROW(moved.at(count), std::out_of_range);

    moved = {{QStringLiteral("neu"), 1, 2}};
    EXPECT_EQ(texts(moved), std::vector<QString>{QStringLiteral("neu")});
    EXPECT_EQ(texts(copy), expected);
  }
}

}  // namespace
}  // namespace kolibra::report
