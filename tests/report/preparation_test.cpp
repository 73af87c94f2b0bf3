/*
 * Checks PrepareReport end to end. Each test builds a ReportTemplate from an XML string with
 * test::Template and supplies rows through a TableDataset or a UserDataset made of callbacks. It
 * passes a DrillDown state and inspects the returned PreparedDocument: texts in print order,
 * bands, group instances, object rectangles and flags. The GroupTest fixture shares one two-level
 * customer template. Its tests change drill_ or the rows before calling prepare(), which builds a
 * new document on every call. The hand-made datasets count calls to onNext or onGetValue, so the
 * tests can check how many rows a walk passes and how often a condition is read.
 */
#include "report/preparation.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>

#include "report/report_error.h"
#include "report/text_layout.h"
#include "report_test_util.h"

namespace kolibra::report {
namespace {

using test::Find;
using test::Row;
using test::TableDataset;
using test::Texts;

// Builds the expected text lists from UTF-8 literals in the given order, so expectations can
// contain non-ASCII values such as "Köln" or "…".
std::vector<QString> L(std::initializer_list<const char*> texts) {
  std::vector<QString> v;
  for (const char* t : texts) v.push_back(QString::fromUtf8(t));
  return v;
}

// Customers grouped by town inside one constant heading: the shape of a report section.
const char* kCustomers = R"(
  <group name="ghKunden" height="7" condition='Kunde."NICHTS"' open="true">
    <memo name="Kopf" x="13" y="1" w="182" h="6" style="Kopf" valign="center" text="Kunden"/>
    <child name="Spalten" height="5">
      <memo name="SpalteName" x="13" y="0" w="50" h="5" text="Name"/>
    </child>
    <group name="ghOrt" height="7" condition='Kunde."ORT"' open="false">
      <memo name="Ort" x="13" y="1" w="100" h="5" text='Ort: [Kunde."ORT"]'/>
      <data name="mdKunde" dataset="Kunde" height="12">
        <memo name="Name" x="13" y="1" w="50" h="5" style="Wert" text='[Kunde."NAME"]'/>
        <memo name="Betrag" x="145" y="1" w="50" h="5" style="Wert" align="right"
              format="%2.2n" text='[Kunde."BETRAG"]'/>
        <line name="Trenner" x="13" y="11" w="182" h="0"/>
      </data>
    </group>
  </group>)";

// The outer group ghKunden has a condition on NICHTS, which holds the same value in every row, and
// starts open. The inner group ghOrt starts a new instance per town and starts closed. It holds
// one 12-high data band per customer.
class GroupTest : public ::testing::Test {
 protected:
  // The rows are already in town order, so Berlin becomes ghOrt instance 0 and Köln instance 1.
  // BETRAG uses a decimal comma, which the "%2.2n" format renders as, for example, "1.190,50" or
  // "-7,13".
  GroupTest()
      : report_(test::Template(QString::fromUtf8(kCustomers))),
        customers_("Kunde",
                   {{{"NICHTS", "NICHTS"}, {"ORT", "Berlin"}, {"NAME", "A"}, {"BETRAG", "1190,5"}},
                    {{"NICHTS", "NICHTS"}, {"ORT", "Berlin"}, {"NAME", "B"}, {"BETRAG", "3"}},
                    {{"NICHTS", "NICHTS"}, {"ORT", "Köln"}, {"NAME", "C"}, {"BETRAG", "-7,125"}}}) {
  }

  // Prepares a fresh document, so it reflects every change made to drill_ or the rows since the
  // last call.
  std::vector<QString> texts() { return Texts(prepare()); }
  PreparedDocument prepare() { return PrepareReport(report_, {customers_.get()}, drill_); }

  ReportTemplate report_;
  TableDataset customers_;
  // Starts with no toggles, so each group begins in the state of its template's open attribute
  // until the test changes it.
  DrillDown drill_;
};

// With the default drill state, the open outer group prints its heading, its child band Spalten
// and the inner headings. The closed ghOrt instances print only their headings. groups() holds one
// entry per instance in print order: the outer instance, then Berlin (0) and Köln (1).
TEST_F(GroupTest, InitialStatesOpenTheOuterGroupOnly) {
  const PreparedDocument doc = prepare();
  EXPECT_EQ(Texts(doc), L({"Kunden", "Name", "Ort: Berlin", "Ort: Köln"}));
  ASSERT_EQ(doc.groups().size(), 3u);
  EXPECT_EQ(doc.groups()[0].instance, (GroupInstance{"ghKunden", 0}));
  EXPECT_TRUE(doc.groups()[0].open);
  EXPECT_EQ(doc.groups()[1].instance, (GroupInstance{"ghOrt", 0}));
  EXPECT_EQ(doc.groups()[2].instance, (GroupInstance{"ghOrt", 1}));
  EXPECT_FALSE(doc.groups()[2].open);
}

// A toggle flips one instance against its initial state: Köln opens and adds row C, whose -7,125
// rounds to "-7,13". A second toggle of the same instance restores the initial state.
TEST_F(GroupTest, TogglingOneInstanceOpensOnlyItsRows) {
  drill_.toggle({"ghOrt", 1});
  EXPECT_EQ(texts(), L({"Kunden", "Name", "Ort: Berlin", "Ort: Köln", "C", "-7,13"}));
  drill_.toggle({"ghOrt", 1});
  EXPECT_EQ(texts(), L({"Kunden", "Name", "Ort: Berlin", "Ort: Köln"}));
}

// The toggle of ghOrt 1 made before expandAll has no visible effect: every instance prints,
// including both Berlin customers.
TEST_F(GroupTest, ExpandAllAndCollapseAllOverrideInitialStatesAndToggles) {
  drill_.toggle({"ghOrt", 1});
  drill_.expandAll();
  EXPECT_EQ(texts(), L({"Kunden", "Name", "Ort: Berlin", "A", "1.190,50", "B", "3,00", "Ort: Köln",
                        "C", "-7,13"}));
  // collapseAll closes the outer instance too, so none of the town headings remain.
  drill_.collapseAll();
  // A collapsed group prints its heading; the heading's child band belongs to it.
  EXPECT_EQ(texts(), L({"Kunden", "Name"}));
  // A toggle made after collapseAll opens just the named instance; the inner instances stay
  // closed.
  drill_.toggle({"ghKunden", 0});
  EXPECT_EQ(texts(), L({"Kunden", "Name", "Ort: Berlin", "Ort: Köln"}));
}

// For page breaks: an open group's heading and its child bands are kept with what follows.
TEST_F(GroupTest, HeadingsOfOpenGroupsAreKeptWithTheNextBand) {
  drill_.toggle({"ghOrt", 0});
  const PreparedDocument doc = prepare();
  std::vector<bool> keep;
  // Collects keepWithNext in band order. With Berlin opened, the expected flags are true for the
  // outer heading, its child band and the open Berlin heading. They are false for the detail rows
  // A and B and for the closed Köln heading.
  for (const PreparedBand& band : doc.bands()) keep.push_back(band.keepWithNext);
  // Kunden, Spalten, Berlin (open), A, B, Köln (closed)
  EXPECT_EQ(keep, (std::vector<bool>{true, true, true, false, false, false}));
}

// Instance numbers come from the whole walk, not from what is shown. Köln keeps number 1 while the
// outer group hides it, so a toggle made then still applies once ghKunden 0 opens.
TEST_F(GroupTest, InstancesKeepTheirNumbersWhileAnOuterGroupIsClosed) {
  drill_.collapseAll();
  drill_.toggle({"ghOrt", 1});  // clicked earlier, now hidden inside the closed outer group
  EXPECT_EQ(texts(), L({"Kunden", "Name"}));
  drill_.toggle({"ghKunden", 0});
  EXPECT_EQ(texts(), L({"Kunden", "Name", "Ort: Berlin", "Ort: Köln", "C", "-7,13"}));
}

// Every group starts closed here. ghName numbers its instances across all rows (A=0, B=1, C=2),
// even while the town around them is closed and they are not printed.
TEST(DrillDown, InnerInstancesAreCountedInsideClosedOuterGroupsToo) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <group name="ghOrt" height="5" condition='K."ORT"' open="false">
      <memo name="Ort" x="13" y="0" w="50" h="5" text='[K."ORT"]'/>
      <group name="ghName" height="5" condition='K."NAME"' open="false">
        <memo name="Name" x="13" y="0" w="50" h="5" text='[K."NAME"]'/>
        <data name="md" dataset="K" height="5">
          <memo name="Detail" x="13" y="0" w="50" h="5" text='Details [K."NAME"]'/>
        </data>
      </group>
    </group>)"));
  TableDataset rows("K", {{{"ORT", "Berlin"}, {"NAME", "A"}},
                          {{"ORT", "Berlin"}, {"NAME", "B"}},
                          {{"ORT", "Köln"}, {"NAME", "C"}}});
  DrillDown drill;
  // Rebuilds the document from the current drill state on each call.
  auto texts = [&] { return Texts(PrepareReport(report, {rows.get()}, drill)); };
  drill.toggle({"ghOrt", 1});
  // Opening Köln shows its name heading C but not C's detail band, because ghName 2 is still
  // closed.
  EXPECT_EQ(texts(), L({"Berlin", "Köln", "C"}));
  drill.toggle({"ghName", 2});  // C is the third name, though A and B are hidden
  EXPECT_EQ(texts(), L({"Berlin", "Köln", "C", "Details C"}));
  drill.toggle({"ghOrt", 0});
  // Opening Berlin shows the headings A and B but not their details, while the earlier toggle of
  // ghName 2 still keeps "Details C".
  EXPECT_EQ(texts(), L({"Berlin", "A", "B", "Köln", "C", "Details C"}));
}

// A heading whose condition the dataset declares constant: its value is read on the first row
// only, and the prepared report is the same as when it is read on every row.
TEST(ConstantCondition, IsReadOncePerWalkAndChangesNothingShown) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <group name="ghAlle" height="5" condition='K."NICHTS"' open="false">
      <memo name="Kopf" x="13" y="0" w="50" h="5" text="Alle"/>
      <group name="ghOrt" height="5" condition='K."ORT"' open="false">
        <memo name="Ort" x="13" y="0" w="50" h="5" text='[K."ORT"]'/>
        <data name="md" dataset="K" height="5">
          <memo name="Name" x="13" y="0" w="50" h="5" text='[K."NAME"]'/>
        </data>
      </group>
    </group>)"));
  // 500 rows: rows 0 to 299 are Berlin, the rest Köln, and NAME is the row index. NICHTS never
  // changes, so declaring it constant must not alter the result.
  std::vector<Row> table;
  for (int i = 0; i < 500; ++i)
    table.push_back({{"NICHTS", "NICHTS"},
                     {"ORT", i < 300 ? "Berlin" : "Köln"},
                     {"NAME", QString::number(i)}});
  TableDataset rows("K", table);
  UserDataset& ds = *rows.get();
  int asked = 0;
  // Wraps the dataset's own reader, captured by value as read, so values stay the same while every
  // read of NICHTS is counted.
  ds.onGetValue = [read = ds.onGetValue, &asked](const QString& field) {
    if (field == QStringLiteral("NICHTS")) ++asked;
    return read(field);
  };
  // Runs once with every group closed and once fully expanded. Both the read count and the equal
  // output must hold in each state.
  for (bool expand : {false, true}) {
    SCOPED_TRACE(expand ? "alles offen" : "geschlossen");
    DrillDown drill;
    if (expand) drill.expandAll();
    // Without onIsConstant, NICHTS is read on every row, which gives 500 reads per walk.
    ds.onIsConstant = nullptr;
    asked = 0;
    const PreparedDocument everyRow = PrepareReport(report, {rows.get()}, drill);
    EXPECT_EQ(asked, 500);
    ds.onIsConstant = [](const QString& field) { return field == QStringLiteral("NICHTS"); };
    asked = 0;
    const PreparedDocument once = PrepareReport(report, {rows.get()}, drill);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Texts(once), Texts(everyRow));
    // Closed, only "Alle" prints. Expanded, the count is 1 heading + 2 town headings + 500 names =
    // 503.
    EXPECT_EQ(Texts(once).size(), expand ? 503u : 1u);
    ASSERT_EQ(once.groups().size(), everyRow.groups().size());
    for (std::size_t i = 0; i < once.groups().size(); ++i)
      EXPECT_EQ(once.groups()[i].instance, everyRow.groups()[i].instance);
  }
}

// A closed group whose condition is constant, like every condition around it, shows nothing
// of the rows after the first: a dataset that can skip to its end is not walked through them,
// and the report is the same as when it is. Where a later row could still show something (a
// new heading, an open group), every row is walked.
TEST(ConstantCondition, AClosedConstantGroupSkipsTheRestOfItsRows) {
  // The data band md2 after the grouped section walks the same dataset a second time. It checks
  // that a skip in the first section does not cost rows in the second.
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <group name="ghAlle" height="5" condition='K."NICHTS"' open="false">
      <memo name="Kopf" x="13" y="0" w="50" h="5" text="Alle"/>
      <group name="ghOrt" height="5" condition='K."ORT"' open="false">
        <memo name="Ort" x="13" y="0" w="50" h="5" text='[K."ORT"]'/>
        <data name="md" dataset="K" height="5">
          <memo name="Name" x="13" y="0" w="50" h="5" text='[K."NAME"]'/>
        </data>
      </group>
    </group>
    <data name="md2" dataset="K" height="5">
      <memo name="Danach" x="13" y="0" w="50" h="5" text='[K."NAME"]'/>
    </data>)"));
  const std::size_t kRows = 300;
  // row is the cursor shared by all callbacks; nexts counts onNext calls over both walks of one
  // preparation. Rows 0 to 99 are Berlin and rows 100 to 299 are Köln.
  std::size_t row = 0, nexts = 0;
  UserDataset k(QStringLiteral("K"));
  k.onFirst = [&] { row = 0; };
  k.onNext = [&] {
    ++row;
    ++nexts;
  };
  k.onCheckEof = [&] { return row >= kRows; };
  k.onGetValue = [&](const QString& field) {
    // Past the end, every field reads as an empty string.
    if (row >= kRows) return QString();
    if (field == "NICHTS") return QStringLiteral("NICHTS");
    if (field == "ORT") return row < 100 ? QStringLiteral("Berlin") : QStringLiteral("Köln");
    return QString::number(row);
  };
  // One scenario: constant lists the fields onIsConstant reports; toggled holds instances opened
  // against their closed start; nextsInGroups is the onNext count expected in the grouped section
  // when skipping is possible.
  struct Case {
    const char* name;
    std::vector<QString> constant;
    std::vector<GroupInstance> toggled;  // groups opened
    bool expandAll;
    std::size_t nextsInGroups;  // rows passed by next() in the grouped section
  };
  const GroupInstance alle{QStringLiteral("ghAlle"), 0};
  // The first two cases leave nothing a later row could show, so no rows are passed. In the next
  // two, a non-constant condition can still start a visible heading, so all 300 rows are passed.
  // The last case opens everything.
  const std::vector<Case> cases = {
      {"Gruppe zu, Bedingung fest", {"NICHTS"}, {}, false, 0},
      {"innere Gruppe zu, beide fest", {"NICHTS", "ORT"}, {alle}, false, 0},
      {"Gruppe zu, Bedingung wechselt", {}, {}, false, kRows},
      {"innere Gruppe zu, ihre Bedingung wechselt", {"NICHTS"}, {alle}, false, kRows},
      {"alles offen", {"NICHTS", "ORT"}, {}, true, kRows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    k.onIsConstant = [&](const QString& field) {
      return std::find(c.constant.begin(), c.constant.end(), field) != c.constant.end();
    };
    DrillDown drill;
    if (c.expandAll) drill.expandAll();
    for (const GroupInstance& g : c.toggled) drill.toggle(g);
    // Without onSkipToEnd, both sections pass every row: 2 × 300 calls to onNext.
    k.onSkipToEnd = nullptr;
    nexts = 0;
    const PreparedDocument walked = PrepareReport(report, {&k}, drill);
    EXPECT_EQ(nexts, 2 * kRows);
    // Moves the cursor to the end so onCheckEof reports end of data; std::max keeps a cursor that
    // is already past the end.
    k.onSkipToEnd = [&] { row = std::max(row, kRows); };
    nexts = 0;
    const PreparedDocument skipped = PrepareReport(report, {&k}, drill);
    // md2 always passes all 300 rows. In the first case, for example, the expected count is 0 +
    // 300 = 300.
    EXPECT_EQ(nexts, c.nextsInGroups + kRows);
    EXPECT_EQ(Texts(skipped), Texts(walked));
    // All 300 rows still print in md2, so the dataset is read from its first row again after a
    // skip.
    EXPECT_EQ(Texts(skipped, "Danach").size(), kRows);
    ASSERT_EQ(skipped.groups().size(), walked.groups().size());
    for (std::size_t i = 0; i < skipped.groups().size(); ++i) {
      EXPECT_EQ(skipped.groups()[i].instance, walked.groups()[i].instance);
      EXPECT_EQ(skipped.groups()[i].open, walked.groups()[i].open);
    }
    // Skipping must change no text, instance number, open state or height of the document.
    EXPECT_DOUBLE_EQ(skipped.height(), walked.height());
  }
}

// A heading starts on each change from the previous row, not once per distinct value. Berlin,
// Berlin, Köln, Berlin, "" gives four headings. The empty value also forms its own group and
// prints as "Ort: ".
TEST_F(GroupTest, AGroupStartsWheneverTheConditionValueChanges) {
  customers_.setRows({{{"ORT", "Berlin"}, {"NAME", "A"}},
                      {{"ORT", "Berlin"}, {"NAME", "B"}},
                      {{"ORT", "Köln"}, {"NAME", "C"}},
                      {{"ORT", "Berlin"}, {"NAME", "D"}},
                      {{"ORT", ""}, {"NAME", "E"}}});
  drill_.expandAll();
  EXPECT_EQ(Texts(prepare(), "Ort"), L({"Ort: Berlin", "Ort: Köln", "Ort: Berlin", "Ort: "}));
  EXPECT_EQ(Texts(prepare(), "Name"), L({"A", "B", "C", "D", "E"}));
}

TEST_F(GroupTest, AnEmptyDatasetPrintsNoHeading) {
  // With no rows, no group instance is created, not even for the outer heading whose condition is
  // constant.
  customers_.setRows({});
  const PreparedDocument doc = prepare();
  EXPECT_TRUE(doc.objects().empty());
  EXPECT_TRUE(doc.groups().empty());
  EXPECT_DOUBLE_EQ(doc.height(), 100);  // the page's least height
}

// groupAt answers for points inside a heading band: the centre of the second Ort memo lies in
// ghOrt 1. A detail row's memo belongs to no heading, so groupAt returns null there.
TEST_F(GroupTest, HeadingsAndObjectsCanBeFoundByPosition) {
  drill_.expandAll();
  const PreparedDocument doc = prepare();
  const PreparedObject* koeln = Find(doc, "Ort", 1);
  ASSERT_TRUE(koeln);
  const PreparedGroup* group = doc.groupAt(koeln->rect.center());
  ASSERT_TRUE(group);
  EXPECT_EQ(group->instance, (GroupInstance{"ghOrt", 1}));
  EXPECT_FALSE(doc.groupAt(Find(doc, "Name", 2)->rect.center()));

  // objectAt finds the object under a point. x = 5 lies left of every object in this template,
  // since they all start at x = 13, so it returns null.
  const PreparedObject* hit = doc.objectAt(Find(doc, "Betrag", 1)->rect.center());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->name, QStringLiteral("Betrag"));
  EXPECT_EQ(hit->text, QStringLiteral("3,00"));
  EXPECT_FALSE(doc.objectAt(QPointF(5, Find(doc, "Betrag", 1)->rect.center().y())));
}

TEST_F(GroupTest, BandsFollowEachOtherDownThePage) {
  drill_.expandAll();
  const PreparedDocument doc = prepare();
  // Each band's top must equal the previous band's bottom, so bands follow with no gap or overlap.
  qreal y = 0;
  for (const PreparedBand& band : doc.bands()) {
    EXPECT_DOUBLE_EQ(band.top, y);
    y = band.bottom();
  }
  // Heading 7, columns 5, then per town 7 and 12 per customer.
  EXPECT_DOUBLE_EQ(y, 7 + 5 + 7 + 12 + 12 + 7 + 12);
  // Trenner 2 is in customer C's band, the last one. It sits at y = 11 of the 12-high band, so its
  // top is 1 above the document's end.
  const PreparedObject* line = Find(doc, "Trenner", 2);
  ASSERT_TRUE(line);
  EXPECT_DOUBLE_EQ(line->rect.top(), y - 1);
}

// A growing memo moves what lies below it and grows its band; objects beside it stay.
const char* kStretch = R"(
  <data name="md" dataset="T" height="20">
    <memo name="Lang" x="13" y="1" w="40" h="5" stretch="true" text='[T."TEXT"]'/>
    <memo name="Unten" x="13" y="8" w="40" h="5" text="unten"/>
    <memo name="Daneben" x="60" y="8" w="40" h="5" text="daneben"/>
    <memo name="Anschluss" x="53" y="8" w="5" h="5" text="a"/>
    <memo name="Fest" x="30" y="14" w="40" h="5" shift="false" text="fest"/>
    <line name="Linie" x="13" y="19" w="182" h="0"/>
  </data>)";

TEST(Stretch, GrowingMemoShiftsObjectsBelowAndGrowsTheBand) {
  // Lang covers x 13 to 53 and y 1 to 6. Unten (below) and Anschluss (x 53, touching Lang's right
  // edge) must move down. Daneben (x 60) lies beside Lang and stays. Fest overlaps Lang
  // horizontally but has shift="false", so it keeps its place.
  const ReportTemplate report = test::Template(QString::fromUtf8(kStretch));
  const QString longText = QStringLiteral(
      "Ein recht langer Text, der in einem vierzig Millimeter breiten Feld auf mehrere Zeilen "
      "umbrochen werden muss, damit er ganz zu lesen ist.");
  TableDataset rows("T", {{{"TEXT", "kurz"}}, {{"TEXT", longText}}, {{"TEXT", "kurz"}}});
  const PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
  ASSERT_EQ(doc.bands().size(), 3u);

  // The short rows keep the template height: band 20, Unten at 8.
  EXPECT_DOUBLE_EQ(doc.bands()[0].height, 20);
  EXPECT_DOUBLE_EQ(Find(doc, "Unten", 0)->rect.top(), 8);

  const PreparedObject& grown = *Find(doc, "Lang", 1);
  ASSERT_GE(grown.lines.size(), 3u);
  // The growth is the memo's height beyond its template height of 5. The rectangle is the line
  // count times the line height plus 0.5, as checked on the next line.
  const qreal growth = grown.rect.height() - 5;
  EXPECT_NEAR(grown.rect.height(), grown.lines.size() * grown.lineHeight + 0.5, 1e-9);
  const qreal top = doc.bands()[1].top;
  // The band grows by exactly the memo's growth, and the next band starts that much lower.
  EXPECT_DOUBLE_EQ(doc.bands()[1].height, 20 + growth);
  EXPECT_DOUBLE_EQ(Find(doc, "Unten", 1)->rect.top(), top + 8 + growth);
  EXPECT_DOUBLE_EQ(Find(doc, "Linie", 1)->rect.top(), top + 19 + growth);
  EXPECT_DOUBLE_EQ(Find(doc, "Anschluss", 1)->rect.top(), top + 8 + growth);  // edges touch
  EXPECT_DOUBLE_EQ(Find(doc, "Daneben", 1)->rect.top(), top + 8);
  EXPECT_DOUBLE_EQ(Find(doc, "Fest", 1)->rect.top(), top + 14);
  EXPECT_DOUBLE_EQ(doc.bands()[2].top, top + 20 + growth);

  // Every line fits the memo's text area, measured on the reference metrics.
  QFontMetricsF fm(grown.font);
  // Each line must fit 40 minus 0.5 padding on each side. Joining the lines with single spaces
  // must give back the whole text, so wrapping breaks only at spaces and drops nothing.
  QString joined;
  for (const TextLine& line : grown.lines) {
    EXPECT_LE(fm.horizontalAdvance(line.text) / kTwipsPerMm, 40 - 2 * 0.5 + 1e-6)
        << line.text.toStdString();
    joined += (joined.isEmpty() ? "" : " ") + line.text;
  }
  EXPECT_EQ(joined, longText);
  EXPECT_FALSE(grown.clip);
}

// Erst grows from 1 line to 3 and pushes Zweit, which starts at Erst's old bottom (1 + 5 = 6).
// Zweit then grows to 2 lines and pushes Dritt, so the shifts add up.
TEST(Stretch, ChainsOfShiftsAddUpAndLineBreaksInTheTextCount) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <data name="md" dataset="T" height="12">
      <memo name="Erst" x="13" y="1" w="80" h="5" stretch="true" text='[T."A"]'/>
      <memo name="Zweit" x="13" y="6" w="80" h="5" stretch="true" text='[T."B"]'/>
      <memo name="Dritt" x="13" y="11" w="80" h="1" text="x"/>
    </data>)"));
  TableDataset rows("T", {{{"A", "1\r\n2\r\n3\r\n"}, {"B", "eins\nzwei"}}});
  const PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
  const PreparedObject& first = *Find(doc, "Erst");
  const PreparedObject& second = *Find(doc, "Zweit");
  // "\r\n" counts as one break.
  EXPECT_EQ(first.lines.size(), 3u);  // the final line break adds no empty line
  EXPECT_EQ(second.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(second.rect.top(), first.rect.bottom());
  EXPECT_DOUBLE_EQ(Find(doc, "Dritt")->rect.top(), second.rect.bottom());
  // The band keeps its margin of 1 below Dritt: originally 12 - 11 = 1.
  EXPECT_DOUBLE_EQ(doc.bands()[0].height, second.rect.bottom() + 1);
}

// Without stretch, a memo keeps its template height and the band stays at 6.
TEST(Stretch, AMemoThatDoesNotGrowClipsItsText) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <data name="md" dataset="T" height="6">
      <memo name="Knapp" x="13" y="0" w="20" h="5" text='[T."A"]'/>
      <memo name="Einzeilig" x="40" y="0" w="20" h="5" wrap="false" text='[T."A"]'/>
    </data>)"));
  TableDataset rows("T", {{{"A", "viel zu langer Text für das Feld"}}});
  const PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
  EXPECT_DOUBLE_EQ(doc.bands()[0].height, 6);
  // Knapp still wraps into several lines but clips them to its rectangle. Einzeilig, with
  // wrap="false", keeps one line and clips too.
  EXPECT_TRUE(Find(doc, "Knapp")->clip);
  EXPECT_GT(Find(doc, "Knapp")->lines.size(), 1u);
  EXPECT_TRUE(Find(doc, "Einzeilig")->clip);
  EXPECT_EQ(Find(doc, "Einzeilig")->lines.size(), 1u);
}

// The line positions are relative to the memo's rectangle: 0.5 padding left and right, 0.25 top
// and bottom. The row {{}} is a single row with no fields, so the constant texts print once.
TEST(Alignment, PlacesLinesInsideTheMemo) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <data name="md" dataset="T" height="20">
      <memo name="Links" x="10" y="0" w="50" h="10" text="Text"/>
      <memo name="Rechts" x="10" y="0" w="50" h="10" align="right" valign="bottom" text="Text"/>
      <memo name="Mitte" x="10" y="0" w="50" h="10" align="center" valign="center" text="Text"/>
    </data>)"));
  TableDataset rows("T", {{}});
  const PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
  const TextLine& left = Find(doc, "Links")->lines.at(0);
  const TextLine& right = Find(doc, "Rechts")->lines.at(0);
  const TextLine& centre = Find(doc, "Mitte")->lines.at(0);
  const qreal lineHeight = Find(doc, "Links")->lineHeight;
  // The text width is derived from the centred line. Its offset beyond the padding, centre.x -
  // 0.5, is the free space on each side, so width = 49 - 2 × (centre.x - 0.5).
  const qreal width = 50 - 2 * 0.5 - 2 * (centre.x - 0.5);
  EXPECT_DOUBLE_EQ(left.x, 0.5);
  EXPECT_DOUBLE_EQ(left.top, 0.25);
  // A right-aligned line ends at 50 - 0.5 = 49.5; a bottom-aligned one ends at 10 - 0.25 = 9.75.
  EXPECT_NEAR(right.x + width, 49.5, 1e-9);
  EXPECT_NEAR(right.top + lineHeight, 9.75, 1e-9);
  EXPECT_NEAR(centre.top, (10 - lineHeight) / 2, 1e-9);
  EXPECT_GT(width, 5);
  EXPECT_LT(width, 10);
}

// A blank appears for the same value as the row before within one group instance. Row 4's X
// follows Y and shows. Row 5's X starts group 2 and shows, and row 6 is blanked. Immer has no
// suppression and prints every value.
TEST(SuppressRepeated, BlanksAValueEqualToTheOneBeforeUntilANewGroupStarts) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <group name="g" height="5" condition='T."G"'>
      <memo name="Gruppe" x="13" y="0" w="50" h="5" text='[T."G"]'/>
      <data name="md" dataset="T" height="5">
        <memo name="Wert" x="13" y="0" w="50" h="5" suppress-repeated="true" text='[T."V"]'/>
        <memo name="Immer" x="80" y="0" w="50" h="5" text='[T."V"]'/>
      </data>
    </group>)"));
  TableDataset rows("T", {{{"G", "1"}, {"V", "X"}},
                          {{"G", "1"}, {"V", "X"}},
                          {{"G", "1"}, {"V", "Y"}},
                          {{"G", "1"}, {"V", "X"}},
                          {{"G", "2"}, {"V", "X"}},
                          {{"G", "2"}, {"V", "X"}}});
  const PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
  EXPECT_EQ(Texts(doc, "Wert"), L({"X", "", "Y", "X", "X", ""}));
  EXPECT_EQ(Texts(doc, "Immer"), L({"X", "X", "Y", "X", "X", "X"}));
}

// max-length counts characters, not UTF-16 units, and the note gives the full length with
// thousands separators. "abcde😀f" counts as 7 characters, and the cut keeps "abcde" without
// splitting the emoji's pair of units.
TEST(MaxLength, CutsALongerTextAndSaysHowLongItWas) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <data name="md" dataset="T" height="5">
      <memo name="Wert" x="13" y="0" w="182" h="5" stretch="true" max-length="6"
            suppress-repeated="true" text='[T."V"]'/>
    </data>)"));
  const QString emoji = QString::fromUtf8("\U0001F600");  // two UTF-16 units, one character
  TableDataset rows("T", {{{"V", "kurz"}},
                          {{"V", "genau6"}},
                          {{"V", "genau7!"}},
                          {{"V", "abcde" + emoji + "f"}},
                          {{"V", "abcdefgh"}},
                          {{"V", "abcdefgh"}},
                          {{"V", QString(1234567, u'A')}}});
  const PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
  EXPECT_EQ(Texts(doc, "Wert"),
            L({"kurz", "genau6", "genau7 … (gekürzt, insgesamt 7 Zeichen)",
               "abcde … (gekürzt, insgesamt 7 Zeichen)", "abcdef … (gekürzt, insgesamt 8 Zeichen)",
               "",  // repeated: compared before cutting
               "AAAAAA … (gekürzt, insgesamt 1.234.567 Zeichen)"}));
  // the band grows with the shown text only
  EXPECT_LT(Find(doc, "Wert", 6)->rect.height(), 10);
}

// Each highlight applies on its own while its condition holds. Row 0 matches neither and keeps the
// Wert style: grey fill, black text, not bold. Row 1 has an empty NR, so it is red. Row 2 also has
// TYP ≠ 380, so it is red and bold.
TEST(Highlight, ChangesFillAndFontWhileTheConditionHolds) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <data name="md" dataset="T" height="5">
      <memo name="Nummer" x="13" y="0" w="50" h="5" style="Wert" text='[T."NR"]'>
        <highlight field='T."NR"' is="" fill="red" color="red" size="10" bold="false"/>
        <highlight field='T."TYP"' is-not="380" bold="true"/>
      </memo>
    </data>)"));
  TableDataset rows("T", {{{"NR", "R-1"}, {"TYP", "380"}},
                          {{"NR", ""}, {"TYP", "380"}},
                          {{"NR", ""}, {"TYP", "381"}}});
  const PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
  const PreparedObject& plain = *Find(doc, "Nummer", 0);
  const PreparedObject& red = *Find(doc, "Nummer", 1);
  const PreparedObject& both = *Find(doc, "Nummer", 2);
  EXPECT_EQ(plain.fill, QColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(plain.textColor, QColor(Qt::black));
  EXPECT_FALSE(plain.font.bold());
  EXPECT_EQ(red.fill, QColor(Qt::red));
  EXPECT_EQ(red.textColor, QColor(Qt::red));
  EXPECT_EQ(both.fill, QColor(Qt::red));
  EXPECT_TRUE(both.font.bold());
  EXPECT_EQ(both.font.pixelSize(), plain.font.pixelSize());
}

// Rules like those of a bank section: the payment code decides captions, values and which
// objects show.
const char* kBank = R"(
  <data name="mdBank" dataset="Bank" height="10">
    <memo name="Titel" x="13" y="0" w="50" h="4" text="?"/>
    <memo name="Wert" x="13" y="4" w="50" h="5" format="%2.2n" text='[Bank."IBAN"]'/>
    <memo name="Extra" x="80" y="4" w="50" h="5" text='[Bank."BIC"]'/>
    <rule object="Wert">
      <case field='Bank."CODE"' is="59">
        <set text='[Bank."MANDAT"]'/>
        <set object="Titel" text="Mandat"/>
        <show object="Extra"/>
      </case>
      <case field='Bank."CODE"' is="48">
        <set text='Karte [Bank."KARTE"]'/>
        <set object="Titel" text="Karte"/>
        <hide object="Extra"/>
      </case>
      <otherwise>
        <set object="Titel" text="IBAN"/>
      </otherwise>
    </rule>
  </data>)";

// The rule is attached to Wert but also sets Titel, which lies above it. Row 58 falls to
// otherwise. Row 48 builds "Karte …" and formats the inserted value as 1.234,50. Row 30 shows
// Extra again after row 48 hid it, so a hide does not carry over to later rows.
TEST(Rules, SetTextsAndVisibilityBeforeTheBandPrints) {
  const ReportTemplate report = test::Template(QString::fromUtf8(kBank));
  TableDataset bank("Bank", {{{"CODE", "58"}, {"IBAN", "DE02"}, {"BIC", "BIC1"}},
                             {{"CODE", "48"}, {"KARTE", "1234,5"}, {"BIC", "BIC2"}},
                             {{"CODE", "59"}, {"MANDAT", "[Bank.\"IBAN\"]"}, {"BIC", "BIC3"}},
                             {{"CODE", "30"}, {"IBAN", "DE04"}, {"BIC", "BIC4"}}});
  const PreparedDocument doc = PrepareReport(report, {bank.get()}, {});
  // The caption prints before the value whose rule sets it, and still shows this row's text.
  EXPECT_EQ(Texts(doc), L({"IBAN", "DE02", "BIC1",               //
                           "Karte", "Karte 1.234,50",            // hidden: Extra
                           "Mandat", "[Bank.\"IBAN\"]", "BIC3",  // a value is not evaluated again
                           "IBAN", "DE04", "BIC4"}));
}

// visible="false" leaves no object in the document at all. printable="false" keeps the memo or
// line with its printable flag cleared.
TEST(Rules, TheTemplatesVisibleAndPrintableFlagsHold) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <data name="md" dataset="T" height="5">
      <memo name="Unsichtbar" x="13" y="0" w="50" h="5" visible="false" text="weg"/>
      <memo name="NurAnzeige" x="80" y="0" w="50" h="5" printable="false" text="Anzeige"/>
      <line name="Strich" x="13" y="5" w="50" h="0" printable="false"/>
    </data>)"));
  TableDataset rows("T", {{}});
  const PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
  EXPECT_FALSE(Find(doc, "Unsichtbar"));
  ASSERT_TRUE(Find(doc, "NurAnzeige"));
  EXPECT_FALSE(Find(doc, "NurAnzeige")->printable);
  EXPECT_FALSE(Find(doc, "Strich")->printable);
}

// The header takes 13 from the top, so data row 2 starts at 13 + 10 = 23. With short content, the
// footer is pinned to the least page height: 100 - 13 = 87.
TEST(Preparation, PageHeaderAndFooterFrameTheContent) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <page-header name="Kopf" height="13">
      <memo name="KopfText" x="13" y="2" w="50" h="5" text="oben"/>
    </page-header>
    <page-footer name="Fuss" height="13">
      <memo name="FussText" x="0" y="0" w="210" h="5" align="center" text="unten"/>
    </page-footer>
    <data name="md" dataset="T" height="10">
      <memo name="Zeile" x="13" y="0" w="50" h="5" text='[T."A"]'/>
    </data>)"));
  TableDataset rows("T", {{{"A", "1"}}, {{"A", "2"}}});
  PreparedDocument doc = PrepareReport(report, {rows.get()}, {});
  EXPECT_DOUBLE_EQ(Find(doc, "KopfText")->rect.top(), 2);
  EXPECT_DOUBLE_EQ(Find(doc, "Zeile", 1)->rect.top(), 23);
  EXPECT_DOUBLE_EQ(Find(doc, "FussText")->rect.top(), 100 - 13);
  EXPECT_DOUBLE_EQ(doc.height(), 100);

  // With 20 rows, the content is 200 high, so the footer follows it at 13 + 200 and the height
  // becomes 226.
  std::vector<Row> many(20, Row{{"A", "x"}});
  rows.setRows(many);
  doc = PrepareReport(report, {rows.get()}, {});
  EXPECT_DOUBLE_EQ(Find(doc, "FussText")->rect.top(), 13 + 200);
  EXPECT_DOUBLE_EQ(doc.height(), 13 + 200 + 13);
}

TEST(Preparation, ADatasetWithoutEndTestHasOneRow) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <data name="md" dataset="Eins" height="5">
      <memo name="Wert" x="13" y="0" w="50" h="5" text='[Eins."A"]'/>
    </data>)"));
  // Only onGetValue is set: no onFirst, onNext or onCheckEof. The band prints exactly once, and
  // field "A" reads as "A!".
  UserDataset one(QStringLiteral("Eins"));
  one.onGetValue = [](const QString& field) { return field + QStringLiteral("!"); };
  EXPECT_EQ(Texts(PrepareReport(report, {&one}, {})), L({"A!"}));
}

// A text with values in it is put together again only when a value changed; the dataset below
// hands out its one kept string, changed in place from row to row, and texts it built anew.
TEST(Preparation, TextsPutTogetherFollowEveryChangeOfTheirValues) {
  const ReportTemplate report = test::Template(QStringLiteral(R"(
    <data name="md" dataset="T" height="5">
      <memo name="Satz" x="13" y="0" w="90" h="5" text='Kategorie [T."K"] zu [T."P"]%'/>
      <memo name="Betrag" x="110" y="0" w="80" h="5" format="%2.2n" text='[T."P"] / [T."P"]'/>
    </data>)"));
  // The category changes while the percentage stays (row 3), the percentage changes while the
  // category stays (row 4), and both change back (row 6). Each pattern must appear in the output.
  const std::vector<std::pair<char16_t, const char*>> rows = {
      {u'S', "19"}, {u'S', "19"}, {u'Z', "19"}, {u'Z', "7"}, {u'Z', "7"}, {u'S', "19"}};
  std::size_t row = 0;
  QString kept = QStringLiteral("S");
  UserDataset t(QStringLiteral("T"));
  t.onFirst = [&] { row = 0; };
  t.onNext = [&] { ++row; };
  t.onCheckEof = [&] { return row >= rows.size(); };
  t.onGetValue = [&](const QString& field) {
    if (field == "K") {
      kept[0] = QChar(rows[row].first);  // in place where nobody else holds the string
      return kept;
    }
    return QString::fromUtf8(rows[row].second);
  };
  const PreparedDocument doc = PrepareReport(report, {&t}, {});
  EXPECT_EQ(Texts(doc, "Satz"),
            L({"Kategorie S zu 19%", "Kategorie S zu 19%", "Kategorie Z zu 19%",
               "Kategorie Z zu 7%", "Kategorie Z zu 7%", "Kategorie S zu 19%"}));
  // The same field appears twice in one text, and each copy is formatted as "%2.2n" separately.
  EXPECT_EQ(Texts(doc, "Betrag"), L({"19,00 / 19,00", "19,00 / 19,00", "19,00 / 19,00",
                                     "7,00 / 7,00", "7,00 / 7,00", "19,00 / 19,00"}));
}

// mdBank asks for "Bank", but only "Andere" is given, so a ReportError names the band and the
// dataset. Two datasets both called "Bank" also throw.
TEST(Preparation, FailsClearlyOnAMissingOrDoubleDataset) {
  const ReportTemplate report = test::Template(QString::fromUtf8(kBank));
  TableDataset other("Andere", {});
  try {
    PrepareReport(report, {other.get()}, {});
    FAIL() << "no error";
  } catch (const ReportError& e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("Der Bericht verwendet in „mdBank“ den Datensatz „Bank“, den es "
                             "nicht gibt."));
  }
  TableDataset bank1("Bank", {}), bank2("Bank", {});
  EXPECT_THROW(PrepareReport(report, {bank1.get(), bank2.get()}, {}), ReportError);
}

}  // namespace
}  // namespace kolibra::report
