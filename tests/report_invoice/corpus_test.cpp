// Every file of the shared corpus, end to end: a genuine invoice loads, validates and exports to
// HTML and PDF with no value cut off; each deliberate negative case gets its own message.
#include <gtest/gtest.h>

#include <filesystem>

#include "corpus_negatives.h"
#include "invoice_module.h"
#include "invoice_test_util.h"
#include "loading/invoice_file.h"
#include "model/errors.h"
#include "report/html_writer.h"
#include "report/pdf_writer.h"

namespace kolibra {
namespace {

const auto& kNegatives = test::CorpusNegatives();

// The message the file ends with, or empty when it loaded, validated and exported.
std::string Outcome(const std::string& path) {
  try {
    auto reader = OpenInvoiceReader(path);
    if (!reader) return kKeineZugferd;
    TModul modul;
    modul.SetInvoice(reader->Load());
    modul.DrillDown().expandAll();
    const report::PreparedDocument doc = modul.Prepare();
    const std::string& last = modul.Data().Validierung().back();
    if (last.rfind("Info\tVAL-999\t", 0) != 0) return "keine Zusammenfassung: " + last;
    for (const report::PreparedObject& o : doc.objects())
      if (o.printable && o.clip)
        return "abgeschnitten: " + o.name.toStdString() + " " + o.text.toStdString();
    if (report::HtmlDocument(doc, modul.DocumentTitle()).size() < 1000) return "HTML zu klein";
    if (report::PdfDocument(doc, modul.DocumentTitle()).size() < 1000) return "PDF zu klein";
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

TEST(Corpus, EveryFileEndsAsExpected) {
  if (!test::CorpusAvailable()) GTEST_SKIP() << "corpus not found";
  int exported = 0;
  for (const char* folder : {"ubl", "cii", "pdf"}) {
    for (const std::string& file : test::CorpusFiles(folder)) {
      const std::string name = std::filesystem::path(file).filename().string();
      auto negative = kNegatives.find(name);
      const std::string expected = negative == kNegatives.end() ? "" : negative->second;
      EXPECT_EQ(Outcome(file), expected) << file;
      if (expected.empty()) ++exported;
    }
  }
  EXPECT_EQ(exported, 146 - static_cast<int>(kNegatives.size()));
}

}  // namespace
}  // namespace kolibra
