/*
 * Tests the desktop helpers for attachments: cleaning a name down to a plain file name, spotting
 * executable extensions, and the private temp folder together with WriteNewFile, which never
 * replaces an existing name and adds a number before the extension instead.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "desktop_services.h"
#include "test_support.h"

namespace kolibra {
namespace {

TEST(DesktopServices, SanitizeAttachmentNameTable) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"rechnung.pdf", "rechnung.pdf"},
      {"../../x", "x"},
      {"C:\\Users\\a\\x.txt", "x.txt"},
      {"/etc/passwd", "passwd"},
      {"", "anhang.bin"},
      {"..", "anhang.bin"},
      {"...", "anhang.bin"},
      {" . ", "anhang.bin"},
      {std::string("a\x01\nb\x7f.pdf"), "ab.pdf"},
      {"a<b>c:d\"e|f?g*h.pdf", "abcdefgh.pdf"},
      {".bashrc", "bashrc"},
      {"Lieferschein Nr. 5.pdf", "Lieferschein Nr. 5.pdf"},
      {"Übersicht.xlsx", "Übersicht.xlsx"},
      {"name. ", "name"},
      {std::string(300, 'a') + ".pdf", std::string(196, 'a') + ".pdf"},
  };
  // The last case cuts a 304-character name to 196 'a's plus ".pdf", 200 characters in all, with
  // the extension kept.
  for (const auto& c : cases) EXPECT_EQ(SanitizeAttachmentName(c.in), c.out) << c.in;
}

TEST(DesktopServices, ExecutableNames) {
  EXPECT_TRUE(IsExecutableFileName("start.desktop"));
  EXPECT_TRUE(IsExecutableFileName("x.SH"));
  EXPECT_TRUE(IsExecutableFileName("setup.exe"));
  EXPECT_FALSE(IsExecutableFileName("rechnung.pdf"));
  EXPECT_FALSE(IsExecutableFileName("bild.png"));
}

TEST(DesktopServices, PrivateFolderAndNewFiles) {
  const std::string& dir = PrivateTempDir();
  struct stat st {};
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  // Only the owner may read, write and enter the folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Every call returns the same string object, so the folder is set up once per process.
  EXPECT_EQ(&PrivateTempDir(), &dir);

  std::string a = WriteNewFile(dir, "a.txt", "eins");
  std::string b = WriteNewFile(dir, "a.txt", "zwei");
  EXPECT_EQ(a, dir + "/a.txt");
  // The name is taken by the first write, so the second write gets " (2)" before the extension.
  EXPECT_EQ(b, dir + "/a (2).txt");
  EXPECT_EQ(test::ReadFile(a), "eins");
  EXPECT_EQ(test::ReadFile(b), "zwei");

  // a link planted under the name is neither followed nor replaced
  std::string victim = dir + "/victim";
  WriteNewFile(dir, "victim", "bleibt");
  ASSERT_EQ(symlink(victim.c_str(), (dir + "/link.txt").c_str()), 0);
  std::string c = WriteNewFile(dir, "link.txt", "neu");
  // The symbolic link counts as a taken name, so the new file goes beside it and the file the link
  // points to keeps its content.
  EXPECT_EQ(c, dir + "/link (2).txt");
  EXPECT_EQ(test::ReadFile(victim), "bleibt");

  // nothing half-written stays behind
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().rfind(".kolibra-schreiben", 0), std::string::npos);
}

}  // namespace
}  // namespace kolibra
