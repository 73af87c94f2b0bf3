// Every file of the shared corpus, end to end: a genuine invoice loads, validates and exports to
// HTML and PDF; each deliberate negative case gets its own message.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "invoice_module.h"
#include "invoice_test_util.h"
#include "loading/invoice_file.h"
#include "model/errors.h"
#include "report/html_writer.h"
#include "report/pdf_writer.h"

namespace kolibra {
namespace {

// The corpus files that are no EN 16931 invoice, with the message each gets.
const std::map<std::string, std::string> kNegatives = {
    {"akretion__zugferd-comfort.xml", kZugferd1},
    {"zfcs__ZUGFeRD-invoice-pdflib.xml", kZugferd1},
    {"horstoeko__xml_invalid_1.xml", kKeineXRechnung},
    {"mustang__invalidV2Root.xml", kKeineXRechnung},
    {"horstoeko__pdf_plain.pdf", kKeineZugferd},
    {"zfcs-zf24__EN16931_Einfach_fx_validation_report.pdf", kKeineZugferd},
    {"zfcs__PDFWithPassword.pdf", kKeineZugferd},
    {"mustang__corrupt-factur-x-waytoosmall.pdf", kKeineZugferd},
    {"mustang__ORDER-X_EX01_ORDER_FULL_DATA-COMFORT.pdf", kKeineZugferd},
    {"zfc-zf10__ZUGFeRD_1p0_BASIC_Einfach.pdf", kZugferd1},
    {"zfc-zf10__ZUGFeRD_1p0_COMFORT_Rabatte.pdf", kZugferd1},
    {"zfc-zf10__ZUGFeRD_1p0_EXTENDED_Warenrechnung.pdf", kZugferd1},
    {"zfc__acme_invoice-42_ZUGFeRD.pdf", kZugferd1},
    {"zfc__additional-data-sample-1.pdf", kZugferd1},
    {"mustang__zugferd_invoice.pdf", kZugferd1},
    {"zfc__fail3.pdf", kZugferd1},
};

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
