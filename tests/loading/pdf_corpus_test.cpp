// Every PDF of the shared corpus: the embedded invoice comes out byte for byte as qpdf shows it,
// from the library and from kolibra-cli extract, under the best invoice name qpdf lists, and loads;
// the files that carry no EN 16931 invoice get their message.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include "corpus_negatives.h"
#include "loading/invoice_file.h"
#include "loading/pdf_extract.h"
#include "model/errors.h"
#include "test_support.h"

namespace kolibra {
namespace {

const auto& kNegative = test::CorpusNegatives();

bool QpdfAvailable() {
  return test::RunCommand("qpdf --version", nullptr) == 0;
}

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

// The attachment qpdf lists whose name ranks best as an invoice name; empty when there is none.
std::string BestInvoiceNameByQpdf(const std::string& path) {
  std::string listing;
  test::RunCommand("qpdf --list-attachments " + Quote(path), &listing);
  std::string best;
  std::optional<size_t> bestRank;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    size_t arrow = line.rfind(" -> ");
    if (line.empty() || line[0] == ' ' || arrow == std::string::npos) continue;
    std::string name = line.substr(0, arrow);
    std::optional<size_t> rank = EmbeddedInvoiceNameRank(name);
    if (rank && (!bestRank || *rank < *bestRank)) {
      best = name;
      bestRank = rank;
    }
  }
  return best;
}

// The message opening and loading the file ends with; empty when the invoice loads.
std::string LoadMessage(const std::string& path) {
  try {
    std::unique_ptr<TERechnung_Reader> reader = OpenInvoiceReader(path);
    if (!reader) return kKeineZugferd;
    return reader->Load() ? "" : "kein Baum";
  } catch (const EKolibraError& e) {
    return e.what();
  }
}

TEST(PdfCorpus, EveryInvoiceComesOutAsQpdfShowsItAndLoads) {
  if (!test::CorpusAvailable()) GTEST_SKIP() << "corpus not available";
  if (!QpdfAvailable()) GTEST_SKIP() << "qpdf not installed";
  std::vector<std::string> files = test::CorpusFiles("pdf");
  ASSERT_FALSE(files.empty());
  std::map<std::string, int> loadedByName;
  int zugferd1 = 0, none = 0;
  for (const std::string& path : files) {
    const std::string file = std::filesystem::path(path).filename().string();
    const std::string expectedName = BestInvoiceNameByQpdf(path);
    std::string name;
    std::optional<std::string> bytes;
    try {
      bytes = ExtractEmbeddedInvoiceFromFile(path, name);
    } catch (const EKolibraError& e) {
      ADD_FAILURE() << file << ": " << e.what();
      continue;
    }
    if (expectedName.empty()) {
      EXPECT_FALSE(bytes) << file;
    } else {
      std::string expected;
      ASSERT_EQ(test::RunCommand(
                    "qpdf --show-attachment=" + Quote(expectedName) + " " + Quote(path), &expected),
                0)
          << file;
      ASSERT_TRUE(bytes) << file;
      EXPECT_EQ(*bytes, expected) << file;
      EXPECT_EQ(name, expectedName) << file;
      std::string written, err;
      EXPECT_EQ(test::RunCommand(test::CliPath() + " extract " + Quote(path), &written, &err), 0)
          << file << ": " << err;
      EXPECT_EQ(written, expected) << file << ": kolibra-cli extract";
    }

    const std::string message = LoadMessage(path);
    auto negative = kNegative.find(file);
    if (negative == kNegative.end()) {
      EXPECT_EQ(message, "") << file;
      ++loadedByName[name];
    } else {
      EXPECT_EQ(message, negative->second) << file;
      ++(negative->second == kZugferd1 ? zugferd1 : none);
    }
  }
  std::cout << "[ corpus   ] " << files.size() << " PDFs:";
  for (const auto& [name, count] : loadedByName) std::cout << " " << count << " " << name << ",";
  std::cout << " " << zugferd1 << " ZUGFeRD 1.0, " << none << " without invoice\n";
}

}  // namespace
}  // namespace kolibra
