/*
 * Exercises the reading of assertions from a Schematron XSLT stylesheet. Each test writes a
 * stylesheet to a temporary file or passes it from memory, and loads it through
 * TERechnung_ValidatorAdapter or TERechnung_Validator. It then checks the resulting TAssert
 * entries, the EKolibraError thrown for bad input, and whether a list is held afterwards. Choose
 * produces one assertion block in the shape the stylesheet uses. The last test runs against the
 * official EN 16931 stylesheet when the corpus is present.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "logging/logging.h"
#include "model/errors.h"
#include "schematron/validator.h"
#include "test_support.h"

namespace kolibra {
namespace {

// A file that exists only for the lifetime of the object. mkstemp overwrites the XXXXXX in the
// local array, which is why the path is copied out of it. The destructor deletes the file, so the
// validator has to read it inside the same scope.
struct TempFile {
  std::string path;
  explicit TempFile(const std::string& content) {
    char name[] = "/tmp/kolibra-xslt-XXXXXX";
    int fd = mkstemp(name);
    close(fd);
    path = name;
    std::ofstream(path, std::ios::binary) << content;
  }
  ~TempFile() { std::remove(path.c_str()); }
};

std::string Choose(const std::string& id, const std::string& text) {
  // The test expression is padded with spaces and the text is passed through unchanged. The tests
  // expect Test to come back as "t-A1", without the padding, while Text keeps " eins " as it was
  // written.
  return "<xsl:choose><xsl:when test=\" t-" + id +
         " \"/><xsl:otherwise>"
         "<svrl:failed-assert><xsl:attribute name=\"id\">" +
         id +
         "</xsl:attribute><xsl:attribute name=\"FLAG\">fatal</xsl:attribute>"
         "<svrl:text>" +
         text + "</svrl:text></svrl:failed-assert></xsl:otherwise></xsl:choose>";
}

// The stylesheet should yield six asserts. A1, A2 and A3 come under match " a ", which is read as
// "a". B1 comes under "b", followed by one choose that has only a when (Test "w", empty ID) and
// one that has only an otherwise. The template that matches "empty" contributes nothing.
TEST(Schematron, ReadsAssertsInDocumentOrder) {
  TempFile f(
      "<?xml version=\"1.0\"?>\n<xsl:stylesheet>\n"
      "<xsl:template match=\" a \"><svrl:fired-rule/>" +
      Choose("A1", " eins ") + "<xsl:variable/>" + Choose("A2", "") + Choose("A3", "drei") +
      "<XSL:CHOOSE><xsl:when test=\"x\"/></XSL:CHOOSE></xsl:template>\n"
      "<xsl:template match=\"b\">" +
      Choose("B1", "b1") +
      "<xsl:choose><xsl:when test=\"w\"/></xsl:choose>"
      "<xsl:choose><xsl:otherwise><svrl:failed-assert id=\"attr\"/></xsl:otherwise></xsl:choose>"
      "</xsl:template>\n<xsl:template match=\"empty\"/>\n</xsl:stylesheet>");
  TERechnung_ValidatorAdapter adapter(f.path);
  // The adapter holds no list until Validate has run, so the pointer is null at this point.
  EXPECT_EQ(adapter.AssertList(), nullptr);
  adapter.Validate();
  const TAssertList& list = *adapter.AssertList();
  ASSERT_EQ(list.size(), 6u);  // the upper-case XSL:CHOOSE is skipped
  EXPECT_EQ(list[0].Match, "a");
  EXPECT_EQ(list[0].Test, "t-A1");
  EXPECT_EQ(list[0].ID, "A1");
  EXPECT_EQ(list[0].Flag, "fatal");
  EXPECT_EQ(list[0].Text, " eins ");
  EXPECT_EQ(list[2].ID, "A3");
  EXPECT_EQ(list[3].Match, "b");
  EXPECT_EQ(list[4].Test, "w");
  EXPECT_EQ(list[4].ID, "");
  EXPECT_EQ(list[5].ID, "");  // an id written as a plain attribute is not read
  // Each assert is printed as "ID | Flag | Match". A text line indented by two spaces follows only
  // when the text is not empty, so A2 gets no second line. The two asserts without an attribute ID
  // and flag print as " |  | b".
  EXPECT_EQ(
      FormatAssertLines(list),
      (std::vector<std::string>{"A1 | fatal | a", "  eins", "A2 | fatal | a", "A3 | fatal | a",
                                "  drei", "B1 | fatal | b", "  b1", " |  | b", " |  | b"}));
}

TEST(Schematron, ErrorsAndEmptyLists) {
  // An entry is logged first so that the next check shows the validator's constructor clearing the
  // log.
  AppLogging().Info("vorher");
  TERechnung_Validator v("/gibt/es/nicht.xslt");
  EXPECT_TRUE(AppLogging().List().empty());  // creating a reader empties the log
  try {
    // A file that does not exist has to throw this exact German message. If Load returns normally,
    // the test fails.
    v.Load();
    FAIL();
  } catch (const EKolibraError& e) {
    EXPECT_STREQ(e.what(), "Das ist keine xslt Datei!");
  }
  TempFile bare("<xsl:stylesheet/>");
  // A stylesheet that has no template throws, whereas a different root element that happens to
  // contain a template returns an empty list.
  EXPECT_THROW(TERechnung_Validator(bare.path).Load(), EKolibraError);
  TempFile other("<root><xsl:template/></root>");
  EXPECT_TRUE(TERechnung_Validator(other.path).Load().empty());
  TempFile broken("<xsl:stylesheet><xsl:template>");
  EXPECT_THROW(TERechnung_Validator(broken.path).Load(), EKolibraError);
}

TEST(Schematron, ReadsFromMemoryLikeFromFile) {
  const std::string xslt = "<xsl:stylesheet><xsl:template match=\"m\">" + Choose("M1", "mem") +
                           "</xsl:template></xsl:stylesheet>";
  TempFile f(xslt);
  TERechnung_Validator fromFile(f.path);
  TERechnung_Validator fromMemory("unbenutzt.xslt");
  // The file name given to the in-memory validator is never opened. Both sources have to produce
  // identical formatted lines.
  EXPECT_EQ(FormatAssertLines(fromMemory.LoadFromMemory(xslt)), FormatAssertLines(fromFile.Load()));
  EXPECT_EQ(fromMemory.List()->size(), 1u);
  EXPECT_THROW(fromMemory.LoadFromMemory("<xsl:stylesheet><xsl:template>"), EKolibraError);
  EXPECT_EQ(fromMemory.List(), nullptr);  // a failed read leaves no list of an earlier one
  EXPECT_THROW(fromMemory.LoadFromMemory("<xsl:stylesheet/>"), EKolibraError);
  EXPECT_TRUE(fromMemory.LoadFromMemory("<andere/>").empty());
}

TEST(Schematron, OfficialStylesheet) {
  // The corpus directory is optional, so without it this test is skipped rather than failed.
  if (!test::CorpusAvailable()) GTEST_SKIP() << "corpus not found";
  TERechnung_Validator v(test::Corpus("schematron/EN16931-UBL-validation.xslt"));
  const TAssertList& list = v.Load();
  // BR-52 serves as a sample rule whose match, test and flag in the official stylesheet are known.
  auto it =
      std::find_if(list.begin(), list.end(), [](const TAssert& a) { return a.ID == "BR-52"; });
  ASSERT_NE(it, list.end());
  EXPECT_EQ(it->Flag, "fatal");
  EXPECT_EQ(it->Match, "cac:AdditionalDocumentReference");
  EXPECT_EQ(it->Test, "normalize-space(cbc:ID) != ''");
  EXPECT_GT(list.size(), 500u);
}

}  // namespace
}  // namespace kolibra
