/*
 * Tests OpenAttachments, which writes each name and content pair as one file into the private temp
 * folder and hands some of them to the fake desktop. Names from the invoice lose their path parts
 * and control characters. Names of unknown or executable kind are only saved, and the desktop
 * shows a message for them instead of opening them.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <filesystem>

#include "attachments.h"
#include "desktop_services.h"
#include "test_support.h"
#include "viewer_test_util.h"

namespace kolibra {
namespace {

// A name that was taken gets " (2)", " (3)", ... before its extension.
bool IsNameOrNumbered(const std::string& fileName, const std::string& expected) {
  // rfind takes the last dot, so "rechnung.pdf.sh" splits into the stem "rechnung.pdf" and the
  // extension ".sh". A name without a dot has an empty extension, so the number goes at its end.
  const auto dot = expected.rfind('.');
  const std::string stem = dot == std::string::npos ? expected : expected.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : expected.substr(dot);
  const QRegularExpression pattern("^" + QRegularExpression::escape(QString::fromStdString(stem)) +
                                   "( \\(\\d+\\))?" +
                                   QRegularExpression::escape(QString::fromStdString(ext)) + "$");
  return pattern.match(QString::fromStdString(fileName)).hasMatch();
}

TEST(Attachments, NamesFromTheInvoiceBecomePlainFilesInThePrivateFolder) {
  test::WidgetApp();
  struct Case {
    std::string name;
    std::string file;
    bool opened;
  } cases[] = {
      {"../../x", "x", true},
      {"C:\\x", "x", true},
      {"", "anhang.bin", false},  // of unknown kind: only saved
      {std::string("Lie\x01"
                   "fer\nschein\x7f.pdf"),
       "Lieferschein.pdf", true},
      {"/etc/passwd", "passwd", true},
      {"rechnung.pdf.sh", "rechnung.pdf.sh", false},
      {"Start.DESKTOP", "Start.DESKTOP", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakeDesktop desktop;
    const std::vector<std::string> written =
        OpenAttachments({{c.name, "Inhalt " + c.file}}, desktop);
    ASSERT_EQ(written.size(), 1u);
    const std::filesystem::path path(written[0]);
    EXPECT_EQ(path.parent_path(), PrivateTempDir());
    // The first two cases both reduce to "x" in the same folder, so the second can be written as
    // "x (2)", which the pattern accepts.
    EXPECT_TRUE(IsNameOrNumbered(path.filename().string(), c.file)) << path;
    EXPECT_EQ(test::ReadFile(written[0]), "Inhalt " + c.file);
    EXPECT_EQ(desktop.opened, c.opened ? written : std::vector<std::string>{});
    // Exactly the cases that are not opened get one message: the empty name, which falls back to
    // "anhang.bin", and the ".sh" and ".DESKTOP" names, whose letter case does not matter.
    EXPECT_EQ(desktop.messages.size(), c.opened ? 0u : 1u);
  }
}

TEST(Attachments, TwoEntriesOfOneNameAreBothKept) {
  test::WidgetApp();
  test::FakeDesktop desktop;
  const auto written = OpenAttachments({{"doppelt.txt", "eins"}, {"doppelt.txt", "zwei"}}, desktop);
  // Equal names in one call get distinct files, each with its own content, and both are opened in
  // the given order.
  ASSERT_EQ(written.size(), 2u);
  EXPECT_NE(written[0], written[1]);
  EXPECT_EQ(test::ReadFile(written[0]), "eins");
  EXPECT_EQ(test::ReadFile(written[1]), "zwei");
  EXPECT_EQ(desktop.opened, written);
}

}  // namespace
}  // namespace kolibra
