/*
 * Tests how the start routine chooses between a file dialog, a developer window and a report. A
 * fake adapter records which files were shown, and a fake desktop supplies scripted dialog answers
 * and collects messages. Fixture wires both fakes into a TStartRoutine through its adapter factory
 * and its developer-window callback, and each case builds a new Fixture so that all counts start
 * at zero. Run takes the command-line arguments, and its return value is checked as the exit code.
 * The last test swaps in the real adapter to check that each of its errors reaches the user as one
 * message with exit code 1.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "model/errors.h"
#include "reader_adapter.h"
#include "start_routine.h"
#include "viewer_test_util.h"

namespace kolibra {
namespace {

// Records what the start routine asks of an adapter; "kaputt" in the name makes ShowReport fail
// as a file that is no invoice does.
struct Calls {
  // Files passed to ShowReport, in order; nothing is added when ShowReport throws.
  std::vector<std::string> shown;
  // Incremented by the developer-window callback, so a test can see that it ran once or not at
  // all.
  int developerWindows = 0;
};

class FakeAdapter : public IERechnung_ReaderAdapter {
 public:
  FakeAdapter(std::string file, Calls& calls) : fFile(std::move(file)), fCalls(calls) {}
  void ShowReport() override {
    // Throws before recording anything, so a failing file never appears in shown.
    if (fFile.find("kaputt") != std::string::npos) throw EKolibraError(kKeineXRechnung);
    fCalls.shown.push_back(fFile);
  }
  void DesignReport() override {}
  void ExportToPDF() override {}
  void ExportToHtml() override {}

 private:
  std::string fFile;
  // Held by reference, so the Calls object must outlive the adapter; Fixture ensures this by
  // owning both.
  Calls& fCalls;
};

struct Fixture {
  test::FakeDesktop desktop;
  Calls calls;
  // Declared after desktop and calls, so both exist when start is built; the lambdas reach calls
  // through the captured this.
  TStartRoutine start{
      desktop,
      [this](const std::string& file) { return std::make_unique<FakeAdapter>(file, calls); },
      [this] {
        ++calls.developerWindows;
        // Counts the call, then returns 0 as the developer window's result.
        return 0;
      }};
};

TEST(StartRoutine, Branches) {
  test::WidgetApp();
  const std::string existing = test::WriteTempFile("rechnung.xml", "<x/>");
  const std::string broken = test::WriteTempFile("kaputt.xml", "<x/>");
  const std::string missing = test::NewFolder() + "/fehlt.xml";
  const std::string folder = test::NewFolder();
  const QString picked = QString::fromStdString(existing);

  // Each case gives the arguments for Run and the scripted dialog answers, then the expected exit
  // code, messages, number of open dialogs, files shown and developer windows. A missing path or a
  // folder gives a "not found" message followed by the dialog.
  struct Case {
    const char* what;
    QStringList args;
    // Taken from the front, one per open dialog; an empty deque means the dialog is cancelled.
    std::deque<QString> dialogAnswers;
    int exitCode;
    std::vector<QString> messages;
    int dialogs;
    std::vector<std::string> shown;
    int developerWindows;
  } cases[] = {
      {"no argument, dialog cancelled", {}, {}, 0, {}, 1, {}, 0},
      {"no argument, file picked", {}, {picked}, 0, {}, 1, {existing}, 0},
      {"developer word", {"kestrel"}, {}, 0, {}, 0, {}, 1},
      {"developer word, any case", {"KeStReL"}, {}, 0, {}, 0, {}, 1},
      {"existing file", {picked}, {}, 0, {}, 0, {existing}, 0},
      {"only the first argument counts", {picked, "kestrel"}, {}, 0, {}, 0, {existing}, 0},
      {"missing file, then dialog cancelled",
       {QString::fromStdString(missing)},
       {},
       0,
       {"Datei nicht gefunden:\r\n" + QString::fromStdString(missing)},
       1,
       {},
       0},
      {"missing file, then a file picked",
       {QString::fromStdString(missing)},
       {picked},
       0,
       {"Datei nicht gefunden:\r\n" + QString::fromStdString(missing)},
       1,
       {existing},
       0},
      {"a folder is no file",
       {QString::fromStdString(folder)},
       {},
       0,
       {"Datei nicht gefunden:\r\n" + QString::fromStdString(folder)},
       1,
       {},
       0},
      {"adapter error ends in a message",
       {QString::fromStdString(broken)},
       {},
       1,
       {"Das ist keine XRechnung!"},
       0,
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh Fixture for each case keeps dialogs, messages and counters from carrying over into
    // the next case.
    Fixture f;
    f.desktop.openAnswers = c.dialogAnswers;
    EXPECT_EQ(f.start.Run(c.args), c.exitCode);
    EXPECT_EQ(f.desktop.messages, c.messages);
    // Stops the test on a wrong count, before the loop below checks the recorded questions.
    ASSERT_EQ(static_cast<int>(f.desktop.openQuestions.size()), c.dialogs);
    for (const auto& q : f.desktop.openQuestions) {
      EXPECT_EQ(q.title, "E-Rechnung laden");
      // Pairs of description and pattern separated by "|"; the first pair offers PDF and XML
      // together.
      EXPECT_EQ(q.filter, "ZUGFeRD/XRechnung|*.pdf;*.xml|XML|*.xml|PDF|*.pdf|Alle Dateien|*.*");
      // For an open dialog, extra holds the default extension.
      EXPECT_EQ(q.extra, "xml");
    }
    EXPECT_EQ(f.calls.shown, c.shown);
    EXPECT_EQ(f.calls.developerWindows, c.developerWindows);
  }
}

TEST(StartRoutine, DeveloperWordWinsOverAFileOfThatName) {
  test::WidgetApp();
  const std::string folder = test::NewFolder();
  std::ofstream(folder + "/kestrel") << "<x/>";
  const auto cwd = std::filesystem::current_path();
  // Inside the folder, the relative name "kestrel" is an existing file, so the test proves that
  // the developer word is checked first.
  std::filesystem::current_path(folder);
  Fixture f;
  EXPECT_EQ(f.start.Run({"kestrel"}), 0);
  // Restored right after Run, so the rest of the test program sees the original working directory.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(f.calls.developerWindows, 1);
  EXPECT_TRUE(f.calls.shown.empty());
}

// The real adapter behind the start routine: every failure is one German message box.
TEST(StartRoutine, RealAdapterErrorsBecomeMessages) {
  test::WidgetApp();
  test::FakeDesktop desktop;
  TStartRoutine start(
      desktop,
      [&desktop](const std::string& file) {
        return std::make_unique<TERechnung_ReaderAdapter>(file, desktop);
      },
      [] { return 0; });
  // Each of these files is found and reaches the adapter, but fails inside it.
  const std::string notXml = test::WriteTempFile("notiz.txt", "Das ist nur Text.");
  const std::string pdfWithout = test::WriteTempFile(
      "leer.pdf",
      "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
  // PDF content under a .xml name is still read as XML and rejected as no XRechnung.
  const std::string pdfNamedXml = test::WriteTempFile("falsch.xml", "%PDF-1.4\n%%EOF\n");
  const std::string emptyXml = test::WriteTempFile("leer.xml", "");
  struct Case {
    std::string file;
    QString message;
  } cases[] = {
      {notXml, "Das ist keine XRechnung!"},
      {pdfWithout, "Das ist keine ZUGfERD/XRechnung!"},
      {pdfNamedXml, "Das ist keine XRechnung!"},
      {emptyXml, "Das ist keine XRechnung!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // One desktop serves every case, so its messages are cleared before each run.
    desktop.messages.clear();
    EXPECT_EQ(start.Run({QString::fromStdString(c.file)}), 1);
    EXPECT_EQ(desktop.messages, std::vector<QString>{c.message});
  }
  // a file that cannot be read: the platform's reason, in German
  const std::string locked = test::WriteTempFile("gesperrt.xml", "<x/>");
  // With all permissions removed, opening fails and the platform's reason appears in the message.
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  // If the file can still be read, this part is skipped rather than failed.
  if (access(locked.c_str(), R_OK) != 0) {  // root reads everything
    desktop.messages.clear();
    EXPECT_EQ(start.Run({QString::fromStdString(locked)}), 1);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].contains("kann nicht geöffnet werden"))
        << desktop.messages[0].toStdString();
  }
}

}  // namespace
}  // namespace kolibra
