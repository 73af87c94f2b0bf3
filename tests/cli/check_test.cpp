// kolibra-cli check: output formats, several files, exit statuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "test_support.h"

namespace kolibra {
namespace {

// Wraps an argument in single quotes for the shell, so a path with spaces stays one argument.
std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

// Runs the CLI's check subcommand with args appended as given, stores the exit status and returns
// standard output; standard error is captured only when err is given.
std::string Check(const std::string& args, int* status, std::string* err = nullptr) {
  std::string out;
  *status = test::RunCommand(test::CliPath() + " check " + args, &out, err);
  return out;
}

// Splits on newlines; any text after the last newline is dropped, so every output line must end
// with one to be counted.
std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t p; (p = s.find('\n', start)) != std::string::npos; start = p + 1)
    lines.push_back(s.substr(start, p - start));
  return lines;
}

// Just enough of a JSON reader to tell whether the output is well-formed: objects, arrays and
// strings, which is all the command writes.
class JsonSyntax {
 public:
  explicit JsonSyntax(const std::string& s) : s_(s) {}
  // True only when a single value parses and nothing follows it except spaces and newlines.
  bool Valid() {
    bool ok = Value();
    Space();
    return ok && i_ == s_.size();
  }

 private:
  // Only spaces and newlines are skipped.
  void Space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n')) ++i_;
  }
  bool Eat(char c) {
    Space();
    // The comma expression advances past c and then yields true.
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  bool String() {
    if (!Eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      unsigned char c = s_[i_++];
      // Raw control characters are rejected, which catches an unescaped byte such as 0x01.
      if (c < 0x20) return false;
      if (c == '\\') {
        if (i_ >= s_.size()) return false;
        char e = s_[i_++];
        if (e == 'u') {
          for (int k = 0; k < 4; ++k)
            if (i_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[i_++])))
              return false;
        } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
          return false;
        }
      }
    }
    return Eat('"');
  }
  bool Value() {
    Space();
    if (i_ >= s_.size()) return false;
    if (s_[i_] == '"') return String();
    // Apart from strings, only objects and arrays are accepted; close holds the matching closer,
    // or 0 for anything else, which fails.
    char close = s_[i_] == '[' ? ']' : s_[i_] == '{' ? '}' : 0;
    if (!close) return false;
    ++i_;
    // An empty object or array.
    if (Eat(close)) return true;
    do {
      // Inside an object, each member is a string key and a colon before its value.
      if (close == '}' && !(String() && Eat(':'))) return false;
      if (!Value()) return false;
    } while (Eat(','));
    return Eat(close);
  }
  const std::string& s_;
  size_t i_ = 0;
};

// Each test gets the two validation fixtures and a scratch folder named after the process id,
// which is removed afterwards.
class CliCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    clean_ = test::Fixture("validation/ubl_clean.xml");
    faults_ = test::Fixture("validation/ubl_faults.xml");
    dir_ = std::filesystem::temp_directory_path() /
           ("kolibra-check-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::string clean_, faults_;
  std::filesystem::path dir_;
};

TEST_F(CliCheck, TsvRowsAsStoredAndExitStatus) {
  int status;
  std::string out = Check("--format tsv " + Quote(clean_), &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(
      out,
      "Info\tVAL-999\tValidierung\t\t\t\tKleine Validierung abgeschlossen: 0 Fehler, 0 "
      "Warnungen.\tDas ersetzt keine offizielle Schematron-/XRechnung-/Peppol-Validierung.\n");

  out = Check("--format=tsv " + Quote(faults_), &status);
  EXPECT_EQ(status, 1);
  std::vector<std::string> lines = Lines(out);
  // Fifteen rows for the faulty fixture, its closing summary row included.
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(
      lines[0].rfind("Warnung\tVAL-H-107\tRechnungskopf\tRechnungskopf\tRechnungsart\t383\t", 0),
      0u);
  // Seven tabs means eight columns on every row, with empty fields still present.
  for (const std::string& l : lines) EXPECT_EQ(std::count(l.begin(), l.end(), '\t'), 7) << l;
}

TEST_F(CliCheck, WarningsAloneKeepStatusZero) {
  int status;
  Check(Quote(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml")), &status);
  EXPECT_EQ(status, 0);  // only VAL-H-111, a warning
}

TEST_F(CliCheck, SeveralFilesGetAFileColumn) {
  int status;
  std::string out = Check("--format tsv " + Quote(clean_) + " " + Quote(faults_), &status);
  EXPECT_EQ(status, 1);
  std::vector<std::string> lines = Lines(out);
  // One row for the clean file and the same fifteen for the faulty one; the added file column
  // raises the tab count to 8.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0].rfind(clean_ + "\tInfo\tVAL-999\t", 0), 0u);
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(faults_ + "\t", 0), 0u) << lines[i];
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 8) << lines[i];
  }
}

TEST_F(CliCheck, FilesThatCannotBeLoadedGiveStatusTwoAndTheOthersAreStillChecked) {
  std::string notXml = Write("kaputt.xml", "kein XML");
  std::string notInvoicePdf = Write("leer.pdf", "%PDF-1.4\n%%EOF\n");
  int status;
  std::string err;
  std::string out = Check("--format tsv " + Quote(notXml) + " " + Quote(faults_) + " " +
                              Quote(notInvoicePdf) + " /gibt/es/nicht.xml",
                          &status, &err);
  // Load failures outrank findings: the status is 2 even though the faulty file alone would give
  // 1.
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find(notXml + ": Das ist keine XRechnung!\n"), std::string::npos) << err;
  EXPECT_NE(err.find(notInvoicePdf + ": Das ist keine ZUGfERD/XRechnung!\n"), std::string::npos)
      << err;
  EXPECT_NE(err.find("/gibt/es/nicht.xml: "), std::string::npos) << err;
  // The faulty file, listed between broken ones, is still checked through to its summary row.
  EXPECT_NE(out.find(faults_ + "\tInfo\tVAL-999\t"), std::string::npos);
  // A file that cannot be loaded gets no rows on standard output, only a line on standard error.
  EXPECT_EQ(out.find(notXml), std::string::npos);
}

TEST_F(CliCheck, JsonIsWellFormedAndEscaped) {
  // A value with a quote, a backslash and a control character.
  std::string xml = test::ReadFile(clean_);
  std::string from = "kontakt@muster.example";
  xml.replace(xml.find(from), from.size(), "kon\"takt\\x&#x1;muster");
  std::string odd = Write("odd.xml", xml);

  int status;
  std::string out = Check("--format json " + Quote(odd), &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(JsonSyntax(out).Valid()) << out;
  // A single file gives a bare array of findings.
  EXPECT_EQ(out.rfind("[\n  {\"SCHWERE\": \"Warnung\", \"CODE\": \"VAL-C-002\", ", 0), 0u) << out;
  EXPECT_NE(out.find("\"WERT\": \"kon\\\"takt\\\\x\\u0001muster\""), std::string::npos) << out;

  out = Check("--format json " + Quote(clean_) + " " + Quote(odd), &status);
  EXPECT_TRUE(JsonSyntax(out).Valid()) << out;
  // Several files give an object keyed by path, each key holding that file's array.
  EXPECT_EQ(out.rfind("{\n\"" + clean_ + "\": [\n  {\"SCHWERE\": \"Info\"", 0), 0u) << out;
  for (const char* name :
       {"SCHWERE", "CODE", "BEREICH", "PFAD", "FELD", "WERT", "MELDUNG", "HINWEIS"})
    EXPECT_NE(out.find(std::string("\"") + name + "\": "), std::string::npos) << name;
}

TEST_F(CliCheck, TextIsATableWithHintsBelow) {
  int status;
  std::string out = Check(Quote(faults_), &status);
  EXPECT_EQ(status, 1);
  std::vector<std::string> lines = Lines(out);
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("Schwere  Code", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("Warnung  VAL-H-107  Rechnungskopf", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("Die Rechnungsart wirkt ungewoehnlich."), std::string::npos);
  EXPECT_NE(lines[1].find("383"), std::string::npos);
  // The hint line below is indented to the column where the message starts.
  size_t indent = lines[1].find("Die Rechnungsart");
  EXPECT_EQ(lines[2], std::string(indent, ' ') +
                          "Hinweis: Bitte pruefen, ob Rechnung, Gutschrift oder Korrektur richtig "
                          "gekennzeichnet ist.");

  out = Check(Quote(clean_) + " " + Quote(faults_), &status);
  // With several files, the text output puts a "Datei:" header above each file's table.
  EXPECT_EQ(out.rfind("Datei: " + clean_ + "\n", 0), 0u);
  EXPECT_NE(out.find("\nDatei: " + faults_ + "\n"), std::string::npos);
}

TEST_F(CliCheck, InvoiceEmbeddedInAPdf) {
  if (!test::CorpusAvailable()) GTEST_SKIP() << "corpus not found";
  int status;
  std::string out =
      Check("--format tsv " + Quote(test::Corpus("pdf/zfcs-zf233__EN16931_Einfach.pdf")), &status);
  EXPECT_EQ(status, 1);  // neither buyer reference nor order number: VAL-H-010
  EXPECT_EQ(out.rfind("Fehler\tVAL-H-010\t", 0), 0u) << out;
  EXPECT_NE(
      out.find("\nInfo\tVAL-999\tValidierung\t\t\t\tKleine Validierung abgeschlossen: 1 Fehler, "),
      std::string::npos)
      << out;
}

// A long value ends its row instead of shifting the message column, so messages and hints line up
// under the header.
TEST_F(CliCheck, LongPathsKeepTheTableAligned) {
  int status;
  std::string out = Check(Quote(test::Fixture("validation/ubl_faults.xml")), &status);
  std::vector<std::string> lines = Lines(out);
  // The column where messages start, taken from the header row.
  size_t message = lines[0].find("Meldung");
  const std::string longPath = "invoicelines[2].invoicedquantity_unitcode";
  int units = 0, emails = 0, longPaths = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.find("Hinweis: ") != std::string::npos) {
      EXPECT_EQ(l.find("Hinweis: "), message) << l;
    }
    if (l.find("Eine Einheit ist ungueltig.") != std::string::npos) {
      EXPECT_EQ(l.find("Eine Einheit ist ungueltig."), message) << l;
      ++units;
    }
    if (l.find("Die E-Mail-Adresse ist ungueltig.") != std::string::npos) {
      EXPECT_EQ(l.find("Die E-Mail-Adresse ist ungueltig."), message) << l;
      ++emails;
    }
    if (size_t p = l.find(longPath); p != std::string::npos) {
      EXPECT_EQ(l.size(), p + longPath.size()) << l;  // the message follows on the next line
      ++longPaths;
    }
  }
  EXPECT_EQ(units, 1);
  EXPECT_EQ(emails, 2);  // the contact rule and the format rule
  EXPECT_EQ(longPaths, 1);
}

// Every usage error exits with status 2: no file, an unknown format, --format without a value and
// an unknown option.
TEST_F(CliCheck, UsageErrors) {
  int status;
  std::string err;
  Check("", &status, &err);
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("Aufruf: kolibra-cli check"), std::string::npos);
  Check("--format xml " + Quote(clean_), &status, &err);
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("Unbekanntes Ausgabeformat: xml"), std::string::npos);
  Check("--format", &status, &err);
  EXPECT_EQ(status, 2);
  Check("-x " + Quote(clean_), &status, &err);
  EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace kolibra
