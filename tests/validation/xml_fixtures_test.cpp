// The rules on invoices read from XML by the syntax classes, and a walk over the corpus.
#include <gtest/gtest.h>

#include "invoice_trees.h"
#include "loading/invoice_file.h"
#include "test_support.h"
#include "validation/finding.h"

namespace kolibra::test {
namespace {

std::vector<std::string> BriefOfFixture(const std::string& name) {
  Loaded l = LoadXml(ReadFile(Fixture("validation/" + name)), name);
  return Brief(Validate(l.root));
}

TEST(ValidationXml, CleanUblInvoice) {
  EXPECT_TRUE(BriefOfFixture("ubl_clean.xml").empty());
}

TEST(ValidationXml, UblInvoiceWithFaults) {
  // Rule rows first, then one format row per element that holds a bad value (under the first
  // of its keys in the deepest node that has it).
  const std::vector<std::string> expected = {
      "VAL-H-107|Rechnungskopf|383",
      "VAL-H-109|Rechnungskopf|eur",
      "VAL-H-111|Rechnungskopf|",
      "VAL-P-003|Verkaeufer|rechnung@muster.example",
      "VAL-C-002|Verkaeufer|kontakt(at)muster.example",
      "VAL-Z-103|Zahlung|DE89370400440532031000",
      "VAL-T-910|Umsatzsteuer|19,50",
      "VAL-L-112|Position 1|61,00",
      "VAL-L-107|Position 2|STUECK",
      "VAL-D-102|Anhaenge|",
      "VAL-F-002|documentcurrencycode|eur",
      "VAL-F-004|Verkaeufer|kontakt(at)muster.example",
      "VAL-F-003|Adresse|AUT",
      "VAL-F-001|invoicelines[2].invoicedquantity_unitcode|STUECK",
  };
  EXPECT_EQ(BriefOfFixture("ubl_faults.xml"), expected);
}

TEST(ValidationXml, CleanCiiInvoice) {
  EXPECT_TRUE(BriefOfFixture("cii_clean.xml").empty());
}

TEST(ValidationXml, CiiInvoiceWithFaults) {
  // The format rows come from the nodes of the elements, not from the copies the reader keeps
  // at the root; a path longer than 70 characters is shown as "Format".
  const std::vector<std::string> expected = {
      "VAL-H-003|Rechnungskopf|20240230",
      "VAL-H-005|Rechnungskopf|383",
      "VAL-H-007|Rechnungskopf|eur",
      "VAL-H-010|Rechnungskopf|",
      "VAL-A-006|Verkaeufer|DEU",
      "VAL-C-002|Verkaeufer|kontakt.muster.example",
      "VAL-P-104|Verkaeufer|",
      "VAL-P-103|Kaeufer|",
      "VAL-Z-004|Zahlung|",
      "VAL-T-910|Umsatzsteuer|19,50",
      "VAL-L-008|Position 1|0",
      "VAL-L-012|Position 1|60,00",
      "VAL-T-907|Position 2|",
      "VAL-D-001|Anhaenge|",
      "VAL-F-005|exchangeddocument.issuedatetime|20240230",
      "VAL-F-003|Verkaeufer|DEU",
      "VAL-F-004|Verkaeufer|kontakt.muster.example",
      "VAL-F-002|Format|eur",
  };
  EXPECT_EQ(BriefOfFixture("cii_faults.xml"), expected);
}

TEST(ValidationXml, OfficialUblExample) {
  // A valid XRechnung business case without an order reference; its buyer names no contact,
  // which the norm allows and the check mentions.
  Loaded l = LoadXml(ReadFile(Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml")));
  EXPECT_EQ(Brief(Validate(l.root)),
            (std::vector<std::string>{"VAL-H-111|Rechnungskopf|", "VAL-C-001|Kaeufer|"}));
}

TEST(ValidationXml, OfficialCiiExample) {
  if (!CorpusAvailable()) GTEST_SKIP() << "corpus not found";
  // The same business case in CII: the order number is missing here too.
  Loaded l = LoadXml(ReadFile(Corpus("cii/xrts__01.01a-INVOICE_uncefact.xml")));
  EXPECT_EQ(Brief(Validate(l.root)),
            (std::vector<std::string>{"VAL-H-011|Kaeufer|", "VAL-C-001|Kaeufer|"}));
}

// Every invoice of the corpus is validated without a failure, into well-formed rows that end
// with the summary.
TEST(ValidationCorpus, EveryInvoiceGivesWellFormedRows) {
  if (!CorpusAvailable()) GTEST_SKIP() << "corpus not found";
  int validated = 0;
  for (const char* folder : {"ubl", "cii", "pdf"}) {
    for (const std::string& path : CorpusFiles(folder)) {
      std::unique_ptr<TERechnung_Reader> reader;
      TBase_Object* root = nullptr;
      try {
        reader = OpenInvoiceReader(path);
        if (reader) root = reader->Load();
      } catch (const std::exception&) {
        continue;  // deliberate negative cases of the corpus
      }
      if (!root) continue;
      std::vector<std::string> rows = Validate(root);
      ASSERT_FALSE(rows.empty()) << path;
      for (const std::string& r : rows) EXPECT_EQ(std::count(r.begin(), r.end(), '\t'), 7) << path;
      EXPECT_EQ(ParseFindingRow(rows.back()).Code, "VAL-999") << path;
      ++validated;
    }
  }
  EXPECT_GT(validated, 50);
}

}  // namespace
}  // namespace kolibra::test
