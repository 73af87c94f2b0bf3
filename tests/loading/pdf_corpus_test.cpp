// Every PDF of the shared corpus: the scan yields the same factur-x.xml as qpdf, or nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>

#include "loading/pdf_extract.h"
#include "model/errors.h"
#include "test_support.h"

namespace kolibra {
namespace {

// PDFs that carry a factur-x.xml which the byte scan does not reach, and why.
const std::set<std::string> kNotFoundByTheScan = {
    // The file specification lies in a compressed object stream.
    "mustang__103767-Invoice-2026-03-24-1.pdf",
    // The /EF dictionary names /UF before /F ("/EF <</UF 4 0 R /F 4 0 R>>").
    "zfc-zf21__zugferd_2p1_EN16931_Elektron_XRechnung.pdf",
    "zfc-zf21__zugferd_2p1_EXTENDED_Rechnungskorrektur.pdf",
    "zfc-zf21__zugferd_2p1_MINIMUM_Buchungshilfe.pdf",
    "zfc-zf22__EN16931_Rechnungskorrektur.pdf",
    "zfc-zf22__EN16931_Reisekostenabrechnung.pdf",
    // /EF is a reference to a dictionary object ("/EF 17 0 R"), not a dictionary.
    "zfc__MustangGnuaccountingBeispielRE-20201121_508_withBOM.pdf",
    "zfc__MustangRE-20171118_506_ZUGFeRD1and2.pdf",
    "zfc__factur-x-invalid-xml-encoding-attribute.pdf",
};

bool QpdfAvailable() {
  return test::RunCommand("qpdf --version", nullptr) == 0;
}

// The scan keeps the line end in front of "endstream", which is not part of the stream's
// /Length that qpdf goes by.
bool SameApartFromLineEnd(const std::string& scanned, const std::string& qpdf) {
  if (scanned.compare(0, qpdf.size(), qpdf) != 0) return false;
  std::string_view rest = std::string_view(scanned).substr(qpdf.size());
  return rest.empty() || rest == "\n" || rest == "\r\n" || rest == "\r";
}

TEST(PdfCorpus, EveryPdfYieldsItsInvoiceOrNothing) {
  if (!test::CorpusAvailable()) GTEST_SKIP() << "corpus not available";
  if (!QpdfAvailable()) GTEST_SKIP() << "qpdf not installed";
  int found = 0, notFound = 0, missed = 0;
  std::vector<std::string> files = test::CorpusFiles("pdf");
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    const std::string file = std::filesystem::path(path).filename().string();
    std::string expected;
    const bool qpdfFinds =
        test::RunCommand("qpdf --show-attachment=factur-x.xml '" + path + "'", &expected) == 0;
    std::string name;
    std::optional<std::string> bytes;
    try {
      bytes = ExtractEmbeddedInvoiceFromFile(path, name);
    } catch (const EKolibraError& e) {
      ADD_FAILURE() << file << ": " << e.what();
      continue;
    }
    if (qpdfFinds && !kNotFoundByTheScan.count(file)) {
      ASSERT_TRUE(bytes) << file;
      EXPECT_TRUE(SameApartFromLineEnd(*bytes, expected)) << file;
      EXPECT_EQ(name, "factur-x.xml") << file;
      ++found;
    } else {
      EXPECT_FALSE(bytes) << file;
      EXPECT_EQ(qpdfFinds, kNotFoundByTheScan.count(file) == 1) << file;
      ++(qpdfFinds ? missed : notFound);
    }
  }
  std::cout << "[ corpus   ] " << files.size() << " PDFs: " << found
            << " yield factur-x.xml as qpdf does, " << missed
            << " carry one the scan does not reach, " << notFound << " carry none\n";
}

}  // namespace
}  // namespace kolibra
