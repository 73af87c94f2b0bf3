// kolibra-cli html and pdf: names, options, failures, and corpus invoices of both syntaxes and
// from a PDF rendered end to end (pdftotext reads the PDF back).
#ifdef KOLIBRA_WITH_REPORT

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "qr_scan.h"
#include "test_support.h"

namespace kolibra {
namespace {

namespace fs = std::filesystem;

// Wraps a path in single quotes so the shell treats it as one argument.
std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

// Each test gets a temporary folder with "laufzeit", used as the runtime folder, and "aus", the
// working folder in which the CLI writes its outputs.
class CliReport : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "kolibra-cli-report-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    fs::create_directory(dir_ / "laufzeit");
    // owner_all alone leaves mode 0700, so only the owner can use the runtime folder.
    fs::permissions(dir_ / "laufzeit", fs::perms::owner_all);
    fs::create_directory(dir_ / "aus");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs kolibra-cli in the folder "aus" without a display and without a chosen Qt platform:
  // the program has to get along on its own.
  int Run(const std::string& args, std::string* err = nullptr) {
    // Stdout is collected but dropped. Callers see only the exit status and, when they pass a
    // pointer, stderr.
    std::string out;
    return test::RunCommand("cd " + Quoted((dir_ / "aus").string()) +
                                " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
                                "XDG_RUNTIME_DIR=" +
                                Quoted((dir_ / "laufzeit").string()) + " " + test::CliPath() + " " +
                                args,
                            &out, err);
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string p = (dir_ / name).string();
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

  // Returns the sorted names in "aus". Tests use it to check which outputs, and no others, a run
  // produced.
  std::vector<std::string> Output() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "aus")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string OutputFile(const std::string& name) const {
    return test::ReadFile((dir_ / "aus" / name).string());
  }

  // The text of a PDF as pdftotext reads it, in reading order.
  std::string PdfText(const std::string& name) {
    std::string text;
    // This is a non-fatal expectation, so a failed conversion returns whatever text was read and
    // the callers' searches then fail.
    EXPECT_EQ(test::RunCommand(
                  "pdftotext -enc UTF-8 " + Quoted((dir_ / "aus" / name).string()) + " -", &text),
              0);
    return text;
  }

  fs::path dir_;
};

// Without -o, each output takes the input's base name with its extension replaced and lands in the
// current folder, here "aus". Both runs must stay silent on stderr.
TEST_F(CliReport, WritesTheInvoiceUnderItsOwnNameIntoTheCurrentFolder) {
  const std::string ubl = Quoted(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml"));
  std::string err;
  EXPECT_EQ(Run("html " + ubl, &err), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_EQ(Run("pdf " + ubl, &err), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_EQ(Output(), (std::vector<std::string>{"xrts__01.01a-INVOICE_ubl.html",
                                                "xrts__01.01a-INVOICE_ubl.pdf"}));
  const std::string html = OutputFile("xrts__01.01a-INVOICE_ubl.html");
  // rfind with position 0 only matches at the start, so this checks that the file begins with the
  // HTML doctype.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("<title>xrts__01.01a-INVOICE_ubl.xml</title>"), std::string::npos);
  EXPECT_EQ(OutputFile("xrts__01.01a-INVOICE_ubl.pdf").rfind("%PDF-", 0), 0u);

  // An invoice from a PDF is named after the PDF, not after its embedded file: every ZUGFeRD
  // PDF embeds "factur-x.xml", and a batch would overwrite its own results.
  const std::string pdf = test::ReadFile(test::Fixture("corpus/zfcs-zf233__EN16931_Einfach.pdf"));
  // The same PDF is written under two names. Four runs must then give four separate outputs named
  // after each PDF.
  const std::string first = Quoted(Write("rechnung.pdf", pdf));
  const std::string second = Quoted(Write("gutschrift.pdf", pdf));
  for (const std::string& format : {"html", "pdf"}) {
    EXPECT_EQ(Run(format + " " + first, &err), 0) << err;
    EXPECT_EQ(Run(format + " " + second, &err), 0) << err;
  }
  EXPECT_EQ(Output(), (std::vector<std::string>{
                          "gutschrift.html", "gutschrift.pdf", "rechnung.html", "rechnung.pdf",
                          "xrts__01.01a-INVOICE_ubl.html", "xrts__01.01a-INVOICE_ubl.pdf"}));
  // The document still carries the name of the invoice file itself.
  EXPECT_NE(OutputFile("rechnung.html").find("<title>factur-x.xml</title>"), std::string::npos);
}

// Renders the same CII invoice twice, with sections closed and then with --expand. It also shows
// that -o and --expand may come before or after the input.
TEST_F(CliReport, ExpandOpensTheClosedSections) {
  const std::string cii = Quoted(test::Fixture("corpus/xrts__01.21a-INVOICE_uncefact.xml"));
  ASSERT_EQ(Run("html -o zu.html " + cii), 0);
  ASSERT_EQ(Run("html " + cii + " --expand -o auf.html"), 0);
  const std::string closed = OutputFile("zu.html");
  const std::string open = OutputFile("auf.html");
  // Headings and the seller's name are visible in both renderings.
  for (const char* shown : {"Rechnungsdaten", "Käufer", "Lieferung", "Mustermann GmbH"}) {
    EXPECT_NE(closed.find(shown), std::string::npos) << shown;
    EXPECT_NE(open.find(shown), std::string::npos) << shown;
  }
  // The buyer and the lines only show once their sections are open.
  for (const char* hidden : {"DB Station&amp;Service AG RB Mitte", "Tür Instandsetzung"}) {
    EXPECT_EQ(closed.find(hidden), std::string::npos) << hidden;
    EXPECT_NE(open.find(hidden), std::string::npos) << hidden;
  }
}

// One case of the parameterized test: a corpus file and the texts that must show up once every
// section is open.
struct Rendering {
  const char* fixture;
  std::vector<std::string> expected;  // headings and values that must appear, opened fully
};

// gtest uses this to name a failing case by its fixture file.
void PrintTo(const Rendering& r, std::ostream* os) {
  *os << r.fixture;
}

// Reuses CliReport's temporary folders and Run for each Rendering case.
class CorpusRendering : public CliReport, public testing::WithParamInterface<Rendering> {};

TEST_P(CorpusRendering, ShowsHeadingsAndValuesInHtmlAndPdf) {
  const Rendering& r = GetParam();
  const std::string input = Quoted(test::Fixture(std::string("corpus/") + r.fixture));
  std::string err;
  ASSERT_EQ(Run("html --expand -o r.html " + input, &err), 0) << err;
  ASSERT_EQ(Run("pdf --expand -o r.pdf " + input, &err), 0) << err;
  const std::string html = OutputFile("r.html");
  const std::string pdf = PdfText("r.pdf");
  std::string flat = pdf;  // pdftotext may break a line of the layout anywhere between words
  // Newlines become spaces, so an expected phrase split across two lines by pdftotext is still
  // found.
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  // text is a copy, so escaping it for the HTML search leaves r.expected unchanged. The PDF search
  // happens first, on the unescaped text.
  for (std::string text : r.expected) {
    EXPECT_NE(flat.find(text), std::string::npos) << "PDF: " << text;
    // Each '&' becomes "&amp;" to match the HTML. Resuming at at + 1 steps past the '&' just
    // written, so it is not replaced again. For example, "Station&Service" becomes
    // "Station&amp;Service".
    for (size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1))
      text.replace(at, 1, "&amp;");
    EXPECT_NE(html.find(text), std::string::npos) << "HTML: " << text;
  }
  // None of these invoices has attachments, and no empty section is printed for them.
  EXPECT_EQ(flat.find("Anhänge"), std::string::npos);
  EXPECT_EQ(html.find("Anhänge"), std::string::npos);
}

// Covers a UBL file, a CII file and a PDF with an embedded invoice, each rendered to both HTML and
// PDF.
INSTANTIATE_TEST_SUITE_P(
    CliReport, CorpusRendering,
    testing::Values(
        Rendering{"xrts__01.01a-INVOICE_ubl.xml",
                  {"Rechnungsdaten", "123456XX", "Verkäufer", "[Seller trading name]",
                   "Gesamtbeträge der Rechnung in EUR", "Fälliger Betrag", "336,90",
                   "Aufschlüsselung der Umsatzsteuer auf Ebene der Rechnung", "Alle Positionen",
                   "Zeitschrift [...]", "Porto + Versandkosten", "Validierung", "VAL-999"}},
        Rendering{"xrts__01.21a-INVOICE_uncefact.xml",
                  {"Rechnungsdaten", "18383", "Bank", "DE79000000001234567890", "Verkäufer",
                   "Mustermann GmbH", "Käufer", "DB Station&Service AG RB Mitte", "Lieferung",
                   "Gesamtbeträge der Rechnung in EUR", "233,00", "Zuschläge/Nachlässe",
                   "Lieferpauschale", "Alle Positionen", "Tür Instandsetzung", "Validierung"}},
        Rendering{"zfcs-zf233__EN16931_Einfach.pdf",
                  {"Rechnungsdaten", "471102", "Lieferant GmbH", "Kunden AG Mitte",
                   "Gesamtbeträge der Rechnung in EUR", "529,87", "Trennblätter A4",
                   "Joghurt Banane", "Validierung"}}));

// A credit-transfer invoice gets a GiroCode heading and an inline SVG in the HTML. The debit
// invoice gets no SVG at all.
TEST_F(CliReport, HtmlAndPdfCarryTheGiroCodeOfACreditTransfer) {
  const std::string cii = Quoted(test::Fixture("corpus/xrts__01.21a-INVOICE_uncefact.xml"));
  const std::string debit = Quoted(test::Fixture("corpus/mustang__minimalDebit.xml"));
  ASSERT_EQ(Run("html -o code.html " + cii), 0);
  ASSERT_EQ(Run("html -o lastschrift.html " + debit), 0);
  EXPECT_NE(OutputFile("code.html").find(">GiroCode<"), std::string::npos);
  EXPECT_NE(OutputFile("code.html").find("<svg "), std::string::npos);
  EXPECT_EQ(OutputFile("lastschrift.html").find("<svg"), std::string::npos);

  // The PDF half needs zbarimg to read the code back, so the test stops here as skipped when it is
  // missing.
  if (!test::ScannerAvailable()) GTEST_SKIP() << "zbarimg fehlt (Paket zbar-tools)";
  ASSERT_EQ(Run("pdf -o code.pdf " + cii), 0);
  // The first page is rendered to a PNG file, whose path is returned. An empty path means
  // rendering failed.
  const std::string png = test::RenderPdfPage((dir_ / "aus" / "code.pdf").string());
  ASSERT_FALSE(png.empty());
  // The scanned payload must match the credit-transfer data line for line, ending with two empty
  // lines and then the invoice number 18383.
  EXPECT_EQ(test::ScanQrCodeFile(png),
            "BCD\n002\n1\nSCT\nDRESDEFFXXX\nMustermann GmbH\nDE79000000001234567890\n"
            "EUR233.00\n\n\n18383");
  // The PNG is removed by hand because it may lie outside the test folder that TearDown deletes.
  fs::remove(png);
}

// Each case must exit with 2 and name its reason on stderr. The pre-made alt.pdf must stay the
// only output, with its old content, even when a case targets it with -o.
TEST_F(CliReport, FailuresSayWhyInGermanAndWriteNothing) {
  const std::string notInvoice = Write("kein.xml", "<?xml version=\"1.0\"?><Brief>Hallo</Brief>");
  // This is an unclosed start tag, so it is not well-formed XML. It must still give the same
  // message as well-formed XML that is not an invoice.
  const std::string broken = Write("kaputt.xml", "<rsm:CrossIndustryInvoice");
  // This is a PDF header with no embedded file, so the message names the ZUGFeRD case.
  const std::string emptyPdf = Write("leer.pdf", "%PDF-1.4\n%%EOF\n");
  const std::string ubl = Quoted(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml"));
  std::ofstream((dir_ / "aus" / "alt.pdf").string()) << "alter Inhalt";
  struct Case {
    std::string args;
    std::string message;  // part of the message on stderr
  };
  const Case cases[] = {
      {"html " + Quoted(notInvoice), "Das ist keine XRechnung!"},
      {"pdf -o alt.pdf " + Quoted(broken), "Das ist keine XRechnung!"},
      {"pdf " + Quoted(emptyPdf) + " -o alt.pdf", "Das ist keine ZUGfERD/XRechnung!"},
      {"html " + Quoted((dir_ / "fehlt.xml").string()), "kann nicht geöffnet werden"},
      {"pdf " + ubl + " -o " + Quoted((dir_ / "nirgends" / "r.pdf").string()),
       "kann nicht geschrieben werden. Der Ordner ist nicht vorhanden."},
      {"html " + ubl + " -o " + Quoted((dir_ / "aus").string()),
       "kann nicht geschrieben werden. Das Ziel ist ein Ordner."},
      {"html", "Aufruf: kolibra-cli html DATEI [-o AUSGABE] [--expand]"},
      {"pdf " + ubl + " -o", "Aufruf: kolibra-cli pdf DATEI [-o AUSGABE] [--expand]"},
      {"pdf " + ubl + " " + ubl, "Aufruf: kolibra-cli pdf"},
      {"html --breit " + ubl, "Unbekannte Option: --breit"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Run(c.args, &err), 2) << c.args;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.args << "\n" << err;
    // This is checked after every case, so a failure that leaves a file behind is pinned to that
    // case's arguments.
    EXPECT_EQ(Output(), std::vector<std::string>{"alt.pdf"}) << c.args;
  }
  EXPECT_EQ(OutputFile("alt.pdf"), "alter Inhalt");
}

}  // namespace
}  // namespace kolibra

#endif
