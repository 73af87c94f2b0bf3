/*
 * Checks that ParseTemplate turns report XML into the template model: band nesting, memos, lines,
 * QR codes, highlights, rules and styles, with a style's defaults giving way to an object's own
 * settings. A parameterised suite feeds malformed bodies through test::Template and expects a
 * ReportError. Its message must start with a German header naming test.xml and contain a given
 * fragment, often with the line number. Further tests reject documents that are no template,
 * nesting that is too deep, and a path that cannot be read.
 */
#include "report/template_loader.h"

#include <gtest/gtest.h>

#include "report/report_error.h"
#include "report_test_util.h"

namespace kolibra::report {
namespace {

TEST(TemplateLoader, ReadsBandsObjectsStylesAndRules) {
  const ReportTemplate t = test::Template(QStringLiteral(R"(
    <page-header name="Kopf" height="13"/>
    <group name="g" height="7" condition='Bank."NICHTS"' open="false">
      <memo name="Titel" x="13" y="1" w="182" h="6" style="Kopf" valign="center" text="Bank"/>
      <child name="Spalten" height="5"/>
      <data name="md" dataset="Bank" height="20" stretch="false">
        <memo name="Wert" x="145.5" y="4" w="50" h="5" style="Wert" align="right" stretch="true"
              format="%2.2n" decimal-separator="." fill="none" shift="false" printable="false"
              text='Betrag: [Bank."BETRAG"]&#10;Ende'>
          <highlight field='Bank."BETRAG"' is="" fill="red" color="#FF0000" size="9"/>
        </memo>
        <line name="Linie" x="13" y="20" w="182" h="0" color="gray" width="0.5"/>
        <rule object="Wert">
          <case field='Bank."CODE"' is-not="59"><hide object="Linie"/></case>
          <otherwise><set text="x"/><show object="Linie"/></otherwise>
        </rule>
      </data>
    </group>)"));
  // The page header fills its own slot rather than becoming a section, so the group is the only
  // section.
  ASSERT_TRUE(t.pageHeader);
  EXPECT_FALSE(t.pageFooter);
  ASSERT_EQ(t.sections.size(), 1u);
  const Band& group = t.sections[0];
  EXPECT_EQ(group.kind, BandKind::GroupHeader);
  // The condition 'Bank."NICHTS"' is split into dataset and field, with the field's quotes
  // dropped.
  EXPECT_EQ(group.condition, (FieldRef{"Bank", "NICHTS"}));
  EXPECT_EQ(group.open, std::optional<bool>(false));
  // The child band goes into childBands, while the data band nested in the group becomes its body.
  ASSERT_EQ(group.childBands.size(), 1u);
  ASSERT_TRUE(group.body);
  const Band& data = *group.body;
  EXPECT_EQ(data.dataset, QStringLiteral("Bank"));
  // The band's own stretch="false" is read separately from the memo's stretch="true".
  EXPECT_FALSE(data.stretch);

  const Memo& memo = std::get<Memo>(data.objects.at(0));
  EXPECT_EQ(memo.rect, QRectF(145.5, 4, 50, 5));
  // The XML entity &#10; arrives as a real newline in the source text, while the field reference
  // stays unexpanded.
  EXPECT_EQ(memo.text.source(), QStringLiteral("Betrag: [Bank.\"BETRAG\"]\nEnde"));
  EXPECT_EQ(memo.align, HAlign::Right);
  EXPECT_TRUE(memo.stretch);
  EXPECT_FALSE(memo.shift);
  // printable="false" is read, while visible keeps its default of true.
  EXPECT_FALSE(memo.printable);
  EXPECT_TRUE(memo.visible);
  ASSERT_TRUE(memo.format);
  // A decimal point without a named thousands separator takes the comma, never "1.234.56".
  EXPECT_EQ(memo.format->apply(QStringLiteral("1234,5")), QStringLiteral("1,234.50"));
  ASSERT_TRUE(memo.look.fill);
  // An explicit fill="none" is kept as a present but invalid colour, so it can be told apart from
  // an unset fill.
  EXPECT_FALSE(memo.look.fill->isValid());
  ASSERT_EQ(memo.highlights.size(), 1u);
  // The highlight's own size attribute ends up as its font size, 9.
  EXPECT_EQ(memo.highlights[0].look.fontSize, std::optional<qreal>(9));

  const Line& line = std::get<Line>(data.objects.at(1));
  EXPECT_EQ(line.color, QColor(0x80, 0x80, 0x80));  // the SVG colour name
  EXPECT_DOUBLE_EQ(line.width, 0.5);

  ASSERT_EQ(data.rules.size(), 1u);
  const Rule& rule = data.rules[0];
  ASSERT_EQ(rule.cases.size(), 2u);
  // is-not makes the first case test for inequality. The <otherwise> case has no condition at all.
  EXPECT_FALSE(rule.cases[0].when->equal);
  EXPECT_FALSE(rule.cases[1].when);
  // The <set> action names no object, so it acts on the rule's object, Wert. The following <show>
  // keeps its own kind and target.
  EXPECT_EQ(rule.cases[1].actions[0].object, QStringLiteral("Wert"));
  EXPECT_EQ(rule.cases[1].actions[1].kind, RuleAction::Show);

  const Style* kopf = t.style(QStringLiteral("Kopf"));
  ASSERT_TRUE(kopf);
  // frame="all" maps to kFrameAll, and color="white" goes into the text colour of the style's
  // look.
  EXPECT_EQ(kopf->look.frame, std::optional<unsigned>(kFrameAll));
  EXPECT_EQ(kopf->look.textColor, std::optional<QColor>(QColor(Qt::white)));
}

// With stretch="true" a QR code may have h = 0. Without level or text it falls back to level M and
// an empty source.
TEST(TemplateLoader, ReadsQrCodes) {
  const ReportTemplate t = test::Template(QStringLiteral(R"(
    <data name="md" dataset="Bank" height="20">
      <qrcode name="Code" x="165" y="20" w="30" h="0" stretch="true" level="H" shift="false"
              text='BCD&#10;[Bank."IBAN"]'/>
      <qrcode name="Fest" x="10" y="1" w="20" h="15"/>
      <rule object="Code">
        <case field='Bank."IBAN"' is=""><hide object="Fest"/></case>
      </rule>
    </data>)"));
  const Band& data = t.sections.at(0);
  const QrCode& code = std::get<QrCode>(data.objects.at(0));
  EXPECT_EQ(code.rect, QRectF(165, 20, 30, 0));
  EXPECT_TRUE(code.stretch);
  EXPECT_FALSE(code.shift);
  EXPECT_EQ(code.level, QrLevel::H);
  EXPECT_EQ(code.text.source(), QStringLiteral("BCD\n[Bank.\"IBAN\"]"));
  // The field reference in the text makes hasFields true, so the text is filled in per row.
  EXPECT_TRUE(code.text.hasFields());
  const QrCode& fixed = std::get<QrCode>(data.objects.at(1));
  EXPECT_EQ(fixed.level, QrLevel::M);
  EXPECT_FALSE(fixed.stretch);
  EXPECT_TRUE(fixed.text.source().isEmpty());
}

// A style's stretch is the default of the memos that name it; a memo's own setting wins.
TEST(TemplateLoader, AStyleGivesItsMemosTheirStretch) {
  const ReportTemplate t = test::Template(QStringLiteral(R"(
    <style name="Feld" fill="#F0F0F0" stretch="true"/>
    <data name="md" dataset="Bank" height="20">
      <memo name="Erbt" x="1" y="1" w="20" h="5" style="Feld"/>
      <memo name="Fest" x="1" y="7" w="20" h="5" style="Feld" stretch="false"/>
      <memo name="Ohne" x="1" y="13" w="20" h="5" style="Wert"/>
    </data>)"));
  const Band& data = t.sections.at(0);
  // Erbt sets no stretch of its own and takes true from its style Feld.
  EXPECT_TRUE(std::get<Memo>(data.objects.at(0)).stretch);
  EXPECT_FALSE(std::get<Memo>(data.objects.at(1)).stretch);
  EXPECT_FALSE(std::get<Memo>(data.objects.at(2)).stretch);
}

// The body is inserted into the template's wrapper. The message is only a fragment, so each case
// checks just what sets it apart.
struct BadTemplate {
  const char* body;
  const char* message;  // part of the expected message
};

class BadTemplateTest : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(BadTemplateTest, IsRejectedWithAGermanMessage) {
  // FAIL() records a fatal failure and returns rather than throws, so the catch below cannot
  // swallow it. Any other exception type escapes and fails the test.
  try {
    test::Template(QString::fromUtf8(GetParam().body));
    FAIL() << "accepted: " << GetParam().body;
  } catch (const ReportError& e) {
    // Every rejection starts with the same header, naming the file name that test::Template
    // passes, test.xml.
    EXPECT_TRUE(
        e.message().startsWith(QStringLiteral("Die Berichtsvorlage „test.xml“ ist fehlerhaft")))
        << e.what();
    EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().message))) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(
        BadTemplate{"<data name='d' dataset='T' height='5'>", "(Zeile 6): Kein gültiges XML"},
        BadTemplate{"<table/>", "(Zeile 5): <table> ist in <report> nicht erlaubt."},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1' colour='red'/></data>",
                    "Unbekanntes Attribut „colour“ an <memo>."},
        BadTemplate{"<data name='d' height='5'/>", "Das Attribut „dataset“ fehlt."},
        BadTemplate{"<data name='d' dataset='T' height='5,5'/>", "„height“ muss eine Zahl sein"},
        BadTemplate{"<data name='d' dataset='T' height='-1'/>", "„height“ muss zwischen 0 und"},
        BadTemplate{"<data name='d' dataset='T' height='1e999'/>", "„height“ muss eine Zahl"},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1' fill='rot'/></data>",
                    "„rot“ ist keine Farbe"},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1' size='0'/></data>",
                    "„size“ muss zwischen 1 und 200 liegen"},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1'/><line name='m' x='1' y='1' w='1' h='0'/></data>",
                    "Der Name „m“ ist doppelt vergeben."},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1' style='Fett'/></data>",
                    "unbekannte Formatvorlage „Fett“"},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1' format='%2.2x'/></data>",
                    "„%2.2x“ ist kein Zahlenformat"},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1' decimal-separator=','/></data>",
                    "„decimal-separator“ gilt nur zusammen mit „format“."},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1' format='%2.2n' thousands-separator=','/></data>",
                    "müssen verschieden sein"},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1' frame='links'/></data>",
                    "„links“ ist keine Rahmenseite"},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1' max-length='0'/></data>",
                    "„max-length“ muss zwischen 1 und 1000000 liegen, nicht 0."},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1' max-length='2.5'/></data>",
                    "„max-length“ muss eine ganze Zahl sein, nicht 2.5."},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1' wrap='ja'/></data>",
                    "„wrap“ muss true oder false sein"},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1'>Text</memo></data>",
                    "Text ist hier nicht erlaubt: „Text“"},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1'><highlight field='T.X' is=''/></memo></data>",
                    "„T.X“ ist kein Datenfeld"},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1'><highlight field='T.\"X\"'/></memo></data>",
                    "genau eines der Attribute „is“ und „is-not“"},
        BadTemplate{"<group name='g' height='5' condition='T.\"A\"'/>",
                    "Die Gruppe „g“ braucht eine innere Gruppe oder ein Datenband."},
        BadTemplate{"<group name='g' height='5' condition='T.\"A\"'><data name='d1' dataset='T' "
                    "height='5'/><data name='d2' dataset='T' height='5'/></group>",
                    "enthält mehr als eine Gruppe oder ein Datenband"},
        BadTemplate{"<data name='d' dataset='T' height='5'><group name='g' height='5' "
                    "condition='T.\"A\"'/></data>",
                    "<group> ist in <data> nicht erlaubt."},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1'/><rule object='x'><otherwise/></rule></data>",
                    "Die Regel nennt „x“, das nicht im Band „d“ liegt."},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1'/></data><data name='e' dataset='T' height='5'><rule object='m2'>"
                    "<otherwise><hide object='m'/></otherwise></rule><memo name='m2' x='1' "
                    "y='1' w='1' h='1'/></data>",
                    "ändert „m“, das nicht im Band „e“ liegt."},
        BadTemplate{"<data name='d' dataset='T' height='5'><line name='l' x='1' y='1' w='1' "
                    "h='0'/><rule object='l'><otherwise><set text='x'/></otherwise></rule>"
                    "</data>",
                    "setzt Text in „l“, das kein Textfeld ist."},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1'/><rule object='m'><otherwise/><case field='T.\"A\"' is=''/></rule>"
                    "</data>",
                    "<otherwise> muss der letzte Fall einer Regel sein."},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1'/><rule object='m'/></data>",
                    "Die Regel für „m“ hat keinen Fall."},
        BadTemplate{"<data name='d' dataset='T' height='5'><memo name='m' x='1' y='1' w='1' "
                    "h='1'/><rule object='m'><otherwise><set/></otherwise></rule></data>",
                    "Das Attribut „text“ fehlt."},
        BadTemplate{"<page-footer name='f1' height='1'/><page-footer name='f2' height='1'/>",
                    "<page-footer> steht doppelt."},
        BadTemplate{"<data name='d' dataset='T' height='5'><qrcode name='q' x='1' y='1' w='20' "
                    "h='20' level='X'/></data>",
                    "(Zeile 5): „level“ muss L, M, Q oder H sein, nicht „X“."},
        BadTemplate{"<data name='d' dataset='T' height='5'><qrcode name='q' x='1' y='1' w='20' "
                    "h='20' format='%2.2n'/></data>",
                    "Unbekanntes Attribut „format“ an <qrcode>."},
        BadTemplate{"<data name='d' dataset='T' height='5'><qrcode name='q' x='1' y='1' w='0' "
                    "h='20'/></data>",
                    "Der QR-Code „q“ braucht eine Breite „w“ über 0."},
        BadTemplate{"<data name='d' dataset='T' height='5'><qrcode name='q' x='1' y='1' w='20' "
                    "h='0'/></data>",
                    "Der QR-Code „q“ braucht eine Höhe „h“ über 0 oder stretch=\"true\"."},
        BadTemplate{"<data name='d' dataset='T' height='5'><qrcode name='q' x='1' y='1' w='20' "
                    "h='20' stretch='ja'/></data>",
                    "„stretch“ muss true oder false sein"},
        BadTemplate{"<data name='d' dataset='T' height='5'><qrcode name='q' x='1' y='1' w='20' "
                    "h='20'><highlight field='T.\"A\"' is=''/></qrcode></data>",
                    "<highlight> ist in <qrcode> nicht erlaubt."},
        BadTemplate{"<data name='d' dataset='T' height='5'><qrcode name='q' x='1' y='1' w='20' "
                    "h='20'/><rule object='q'><otherwise><set text='x'/></otherwise></rule>"
                    "</data>",
                    "setzt Text in „q“, das kein Textfeld ist."}));

TEST(TemplateLoader, RejectsDocumentsThatAreNoTemplate) {
  // These are an empty document, text that is no XML, a foreign root, two roots and an unclosed
  // comment. Each must raise ReportError rather than yield an empty template.
  for (const char* xml :
       {"", "kein XML", "<rechnung/>", "<report/><report/>", "<report><!-- offen </report>"}) {
    EXPECT_THROW(ParseTemplate(QByteArray(xml), QStringLiteral("x.xml")), ReportError) << xml;
  }
  // An XML declaration before the root and a comment after it are allowed around a single
  // <report>.
  EXPECT_NO_THROW(ParseTemplate(QByteArray("<?xml version='1.0'?><report/>\n<!-- Ende -->"),
                                QStringLiteral("x.xml")));
}

// Forty nested groups must be rejected as too deep. The test fixes only that 40 is over the limit,
// not the limit itself.
TEST(TemplateLoader, RejectsNestingBeyondReason) {
  QString body;
  for (int i = 0; i < 40; ++i)
    body += QStringLiteral("<group name='g%1' height='1' condition='T.\"A\"'>").arg(i);
  body += QStringLiteral("<data name='d' dataset='T' height='1'/>");
  for (int i = 0; i < 40; ++i) body += QStringLiteral("</group>");
  // Reaching FAIL() means the template was accepted. Any ReportError must name the excessive
  // nesting rather than some other fault.
  try {
    test::Template(body);
    FAIL();
  } catch (const ReportError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("zu tief verschachtelt"))) << e.what();
  }
}

TEST(TemplateLoader, NamesAFileThatCannotBeRead) {
  try {
    // Loading from a path that does not exist must throw ReportError, with a message naming the
    // path exactly as it was given.
    LoadTemplate(QStringLiteral("/nicht/da.xml"));
    FAIL();
  } catch (const ReportError& e) {
    EXPECT_TRUE(e.message().startsWith(
        QStringLiteral("Die Berichtsvorlage „/nicht/da.xml“ kann nicht gelesen werden")))
        << e.what();
  }
}

}  // namespace
}  // namespace kolibra::report
