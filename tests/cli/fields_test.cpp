/*
 * Runs kolibra-cli fields as a subprocess on corpus invoices and on a sample file, then checks its
 * rows, its exit status and its German error messages. Files named in the shared negatives map
 * must fail with status 2 and exactly their mapped message. Every other corpus file must succeed
 * and print rows that begin with "Invoice.".
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "corpus_negatives.h"
#include "model/errors.h"
#include "test_support.h"

namespace kolibra {
namespace {

// Wraps a path in single quotes so the shell passes a path containing spaces as one argument.
std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

const auto& kNegativeXml = test::CorpusNegatives();

TEST(CliFields, EveryCorpusInvoicePrintsRowsAndNegativesGetTheirMessage) {
  if (!test::CorpusAvailable()) GTEST_SKIP() << "corpus not found";
  int read = 0;
  for (const char* folder : {"ubl", "cii"}) {
    for (const std::string& file : test::CorpusFiles(folder)) {
      std::string out, err;
      int status = test::RunCommand(test::CliPath() + " fields " + Quote(file), &out, &err);
      // The lookup goes by file name alone, because the map is keyed by bare names, not by corpus
      // paths.
      auto negative = kNegativeXml.find(std::filesystem::path(file).filename().string());
      if (negative == kNegativeXml.end()) {
        EXPECT_EQ(status, 0) << file << "\n" << err;
        // rfind with position 0 can only match at the very start, so this is a prefix test on the
        // first row.
        EXPECT_EQ(out.rfind("Invoice.", 0), 0u) << file;
        ++read;
      } else {
        EXPECT_EQ(status, 2) << file;
        EXPECT_EQ(err, negative->second + "\n") << file;
      }
    }
  }
  // Keeps the test from passing when the corpus yields few files: at least 91 invoices must have
  // been read.
  EXPECT_GT(read, 90);
}

TEST(CliFields, OneRowPerLineAndClearErrors) {
  std::string out, err;
  std::string sample = test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml");
  ASSERT_EQ(test::RunCommand(test::CliPath() + " fields " + Quote(sample), &out, &err), 0) << err;
  size_t rows = 0;
  // Counts newline characters. ++p moves past each one found, so the next search starts after it.
  for (size_t p = 0; (p = out.find('\n', p)) != std::string::npos; ++p) ++rows;
  EXPECT_GT(rows, 100u);
  EXPECT_NE(out.find("Invoice.id=123456XX\n"), std::string::npos);
  // a value spanning several lines stays on its row
  EXPECT_EQ(out.find("\n  "), std::string::npos);

  // /etc/hostname exists but is not an invoice, so this checks the wrong-content error rather than
  // the open error.
  EXPECT_EQ(test::RunCommand(test::CliPath() + " fields /etc/hostname", &out, &err), 2);
  EXPECT_EQ(err, "Das ist keine XRechnung!\n");
  EXPECT_EQ(test::RunCommand(test::CliPath() + " fields /gibt/es/nicht.xml", &out, &err), 2);
  EXPECT_NE(err.find("kann nicht geöffnet werden"), std::string::npos);
  EXPECT_EQ(test::RunCommand(test::CliPath() + " fields", &out, &err), 2);
  EXPECT_NE(err.find("Aufruf"), std::string::npos);
  EXPECT_EQ(test::RunCommand(test::CliPath() + " gibtsnicht x", &out, &err), 2);
  EXPECT_NE(err.find("Unbekannter Befehl"), std::string::npos);
}

}  // namespace
}  // namespace kolibra
