/*
 * Tests the reader adapter end to end against a fake desktop. Each test writes an invoice or PDF
 * into a new temporary folder, builds an adapter on it and calls ShowReport, DesignReport,
 * ExportToHtml or ExportToPDF. CloseNextModal is queued before each call that opens a modal
 * window; it shuts that window and captures its title or status-bar text. Exports land in
 * PrivateTempDir under the input's base name with the new extension and are handed to the
 * desktop's Open, so FakeDesktop::opened records their order. Every test first calls WidgetApp,
 * because the modal windows need a QApplication.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop_services.h"
#include "model/errors.h"
#include "pdf_builder.h"
#include "reader_adapter.h"
#include "test_support.h"
#include "viewer_test_util.h"

namespace kolibra {
namespace {

// Runs f and returns the what() text of any std::exception it throws, or an empty string when f
// returns normally, so tests can compare error texts without their own try blocks.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

TEST(ReaderAdapter, ExportsGoToThePrivateFolderAndAreOpened) {
  test::WidgetApp();
  test::FakeDesktop desktop;
  const std::string file = test::WriteTempFile("Rechnung 7.xml", test::UblInvoice(3));
  TERechnung_ReaderAdapter adapter(file, desktop);

  adapter.ExportToHtml();
  // Only the extension changes and the space in the name is kept: "Rechnung 7.xml" becomes
  // "Rechnung 7.html".
  EXPECT_EQ(adapter.LastExport(), PrivateTempDir() + "/Rechnung 7.html");
  EXPECT_NE(test::ReadFile(adapter.LastExport()).find("RE-TEST"), std::string::npos);
  adapter.ExportToPDF();
  EXPECT_EQ(adapter.LastExport(), PrivateTempDir() + "/Rechnung 7.pdf");
  EXPECT_EQ(test::ReadFile(adapter.LastExport()).substr(0, 5), "%PDF-");
  // exporting again replaces the earlier file in the private folder
  adapter.ExportToHtml();
  EXPECT_EQ(adapter.LastExport(), PrivateTempDir() + "/Rechnung 7.html");
  // Each export, the repeated one included, is passed to Open once and in call order, and none of
  // them produced a message.
  EXPECT_EQ(desktop.opened, (std::vector<std::string>{PrivateTempDir() + "/Rechnung 7.html",
                                                      PrivateTempDir() + "/Rechnung 7.pdf",
                                                      PrivateTempDir() + "/Rechnung 7.html"}));
  EXPECT_TRUE(desktop.messages.empty());
}

TEST(ReaderAdapter, StatusBarTellsOfAnInvoiceReplacedByAnUpdateOfThePdf) {
  test::WidgetApp();
  test::FakeDesktop desktop;
  std::string replaced = test::UblInvoice(1);
  // The count 7 is the length of "RE-TEST", so the copy that the update will carry is numbered
  // RE-NEU.
  replaced.replace(replaced.find("RE-TEST"), 7, "RE-NEU");
  test::PdfBuilder b;
  // The update below redefines this same object number, so its body takes the place of the first
  // embedded invoice.
  const int stream = b.AddEmbeddedFile(test::UblInvoice(1), true);
  b.AddFileSpec("/F (factur-x.xml)", stream);
  const std::string original = b.Build();
  test::PdfBuilder u;
  u.AddNumbered(stream, test::PdfBuilder::EmbeddedFileBody(replaced, true));
  const struct {
    const char* file;
    std::string pdf, status, number;
  } cases[] = {
      {"Original.pdf", original, " → factur-x.xml", "RE-TEST"},
      {"Geaendert.pdf", u.BuildUpdate(original, ""),
       " → factur-x.xml – Die Rechnung wurde nach dem Erstellen der PDF-Datei geändert.", "RE-NEU"},
  };
  for (const auto& c : cases) {
    const std::string path = test::WriteTempFile(c.file, c.pdf);
    TERechnung_ReaderAdapter adapter(path, desktop);
    QString status;
    // Queued before ShowReport so that the zero-delay timer runs from the event loop while the
    // viewer is open, and then closes it.
    test::CloseNextModal(nullptr, &status);
    adapter.ShowReport();
    // The PDF's path and the embedded file, then the note on the update.
    EXPECT_EQ(status, QString::fromStdString(path + c.status)) << c.file;
    adapter.ExportToHtml();
    const std::string html = test::ReadFile(adapter.LastExport());
    EXPECT_NE(html.find(c.number), std::string::npos) << c.file;
    // Each PDF shows only its own number: RE-TEST for the unchanged file, RE-NEU for the updated
    // one, never both versions.
    EXPECT_EQ(html.find(c.number == "RE-NEU" ? "RE-TEST" : "RE-NEU"), std::string::npos) << c.file;
  }
}

TEST(ReaderAdapter, ShowsTheReportEveryTimeWithItsCaption) {
  test::WidgetApp();
  test::FakeDesktop desktop;
  TERechnung_ReaderAdapter adapter(test::WriteTempFile("Beleg.xml", test::UblInvoice(1)), desktop);
  for (int i = 0; i < 2; ++i) {
    QString title;
    test::CloseNextModal(&title);
    adapter.ShowReport();
    // The caption is the same on the second showing; "Beleg" is the input file's base name.
    EXPECT_EQ(title, "Kolibra (Beleg)");
  }
  QString title;
  test::CloseNextModal(&title);
  adapter.DesignReport();
  EXPECT_EQ(title, "Report-Designer – Kolibra (Beleg)");
}

TEST(ReaderAdapter, ChoosesByTheFileNamesExtension) {
  test::WidgetApp();
  test::FakeDesktop desktop;
  const std::string invoice = test::UblInvoice(1);
  // upper-case .PDF is a PDF: XML inside gives no embedded invoice
  TERechnung_ReaderAdapter upper(test::WriteTempFile("RECHNUNG.PDF", invoice), desktop);
  // Every operation of the interface fails the same way on this file, with kKeineZugferd.
  for (auto op : {&IERechnung_ReaderAdapter::ShowReport, &IERechnung_ReaderAdapter::ExportToHtml,
                  &IERechnung_ReaderAdapter::ExportToPDF, &IERechnung_ReaderAdapter::DesignReport})
    EXPECT_EQ(Message([&] { (upper.*op)(); }), kKeineZugferd);

  // a folder ending in .pdf does not make its file a PDF
  const std::string folder = test::NewFolder() + "/post.pdf";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/rechnung") << invoice;
  // A name with no extension is read as XML, and ".html" is appended to the bare name for the
  // export.
  TERechnung_ReaderAdapter plain(folder + "/rechnung", desktop);
  plain.ExportToHtml();
  EXPECT_EQ(std::filesystem::path(plain.LastExport()).filename(), "rechnung.html");

  // a missing file fails when the adapter is created, with the platform's reason
  EXPECT_NE(Message([&] {
              // Only the constructor runs, on a temporary that is never used, so the error must
              // come from opening the file.
              TERechnung_ReaderAdapter(folder + "/fehlt.xml", desktop);
            }).find("kann nicht geöffnet werden"),
            std::string::npos);
}

TEST(ReaderAdapter, ZugferdPdfIsCaptionedAfterItsEmbeddedFileAndExportedAfterThePdf) {
  test::WidgetApp();
  // Without the external corpus the test is reported as skipped, not as failed.
  if (!test::CorpusAvailable()) GTEST_SKIP() << "corpus not available";
  test::FakeDesktop desktop;
  TERechnung_ReaderAdapter adapter(test::Corpus("pdf/zfcs-zf233__EN16931_Einfach.pdf"), desktop);
  adapter.ExportToHtml();
  EXPECT_EQ(adapter.LastExport(), PrivateTempDir() + "/zfcs-zf233__EN16931_Einfach.html");
  QString title;
  test::CloseNextModal(&title);
  adapter.ShowReport();
  // The caption takes the embedded file's base name, while the export above keeps the PDF's own
  // name.
  EXPECT_EQ(title, "Kolibra (factur-x)");
}

}  // namespace
}  // namespace kolibra
