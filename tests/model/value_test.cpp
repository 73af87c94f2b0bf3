#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/base_object.h"

namespace kolibra {
namespace {

// One value of each kind, with what it shows; a long text lives outside the value itself.
struct KindCase {
  const char* name;
  std::function<TValue()> make;
  TValue::Kind kind;
  std::string text;
};

const std::vector<KindCase>& Kinds() {
  static const std::vector<KindCase> kinds = {
      {"leer", [] { return TValue(); }, TValue::Kind::Empty, ""},
      {"kurzer Text", [] { return TValue("kurz"); }, TValue::Kind::Text, "kurz"},
      {"langer Text", [] { return TValue(std::string(200, 'x')); }, TValue::Kind::Text,
       std::string(200, 'x')},
      {"Datum", [] { return TValue(TDateTime{2024, 3, 15}); }, TValue::Kind::DateTime,
       "15.03.2024"},
      {"Knoten", [] { return TValue(TBase_Object::Create()); }, TValue::Kind::Node, ""},
      {"Knotenliste",
       [] {
         auto list = std::make_unique<TNodeList>();
         list->push_back(TBase_Object::Create());
         return TValue(std::move(list));
       },
       TValue::Kind::NodeList, ""},
      {"Zeilen", [] { return TValue(std::make_unique<TStringList>(TStringList{"a", "b"})); },
       TValue::Kind::StringList, "a\r\nb\r\n"},
  };
  return kinds;
}

void ExpectShows(const TValue& v, const KindCase& c) {
  EXPECT_EQ(v.kind(), c.kind) << c.name;
  EXPECT_EQ(v.Text(), c.text) << c.name;
  EXPECT_EQ(v.HasText(), !c.text.empty()) << c.name;
  EXPECT_EQ(v.AsNode() != nullptr, c.kind == TValue::Kind::Node) << c.name;
  EXPECT_EQ(v.AsNodeList() != nullptr, c.kind == TValue::Kind::NodeList) << c.name;
  EXPECT_EQ(v.AsStringList() != nullptr, c.kind == TValue::Kind::StringList) << c.name;
  EXPECT_EQ(v.AsDateTime() != nullptr, c.kind == TValue::Kind::DateTime) << c.name;
}

// Every kind moved into a new value and over every kind: the target shows what the source
// showed, and the source keeps its kind; a date stays as it was, the others keep nothing. The
// sanitizer build sees any node, list or text freed twice or never.
TEST(Value, MovesEveryKindIntoAndOverEveryKind) {
  for (const KindCase& from : Kinds()) {
    TValue source = from.make();
    TValue moved(std::move(source));
    ExpectShows(moved, from);
    EXPECT_EQ(source.kind(), from.kind) << from.name;
    EXPECT_EQ(source.AsNode(), nullptr) << from.name;
    EXPECT_EQ(source.AsNodeList(), nullptr) << from.name;
    EXPECT_EQ(source.AsStringList(), nullptr) << from.name;
    EXPECT_EQ(source.Text(), from.kind == TValue::Kind::DateTime ? from.text : "") << from.name;

    for (const KindCase& over : Kinds()) {
      TValue target = over.make();
      TValue again = from.make();
      target = std::move(again);
      ExpectShows(target, from);
    }
  }
}

TEST(Value, ANullPointerAndASelfMoveLeaveTheValueAsItWas) {
  EXPECT_TRUE(TValue(std::unique_ptr<TBase_Object>()).IsEmpty());
  EXPECT_TRUE(TValue(std::unique_ptr<TNodeList>()).IsEmpty());
  EXPECT_TRUE(TValue(std::unique_ptr<TStringList>()).IsEmpty());
  for (const KindCase& c : Kinds()) {
    TValue v = c.make();
    TValue& same = v;
    v = std::move(same);
    ExpectShows(v, c);
  }
}

TEST(Value, ACloneCopiesTextsAndDatesOnly) {
  for (const KindCase& c : Kinds()) {
    const TValue v = c.make();
    const TValue copy = v.Clone();
    const bool copied = c.kind == TValue::Kind::Text || c.kind == TValue::Kind::DateTime;
    EXPECT_EQ(copy.kind(), copied ? c.kind : TValue::Kind::Empty) << c.name;
    EXPECT_EQ(copy.Text(), copied ? c.text : "") << c.name;
    ExpectShows(v, c);
  }
}

}  // namespace
}  // namespace kolibra
