// Opening a file the way the front ends do: ".pdf" goes through the scan, anything else is XML.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "loading/invoice_file.h"
#include "model/errors.h"
#include "pdf_builder.h"
#include "test_support.h"

namespace kolibra {
namespace {

namespace fs = std::filesystem;

// Each test writes its files into a directory of its own, made under the system temp directory and
// removed in TearDown together with everything in it.
class PdfOpen : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "kolibra-pdf-open-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer; if it fails,
    // SetUp stops the test.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Creates any missing parent directories, so names such as "ordner.xml/r.pdf" work, and returns
  // the full path that the reader is opened with.
  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  // A PDF whose single attachment is a UBL invoice from the corpus, stored under the name
  // factur-x.xml.
  static std::string InvoicePdf() {
    test::PdfBuilder b;
    b.Attach("factur-x.xml", test::ReadFile(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml")));
    return b.Build();
  }

  fs::path dir_;
};

TEST_F(PdfOpen, PdfByExtensionIgnoringCase) {
  // Only the file's own extension counts, in any case; a parent folder named ".xml" does not
  // change that.
  for (const char* name : {"rechnung.pdf", "RECHNUNG.PDF", "r.Pdf", "ordner.xml/r.pdf"}) {
    auto reader = OpenInvoiceReader(Write(name, InvoicePdf()));
    ASSERT_TRUE(reader) << name;
    // For a PDF, the reader and the loaded invoice carry the embedded file's name, not the path on
    // disk.
    EXPECT_EQ(reader->FileName(), "factur-x.xml");
    TBase_Object* invoice = reader->Load();
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(invoice->FileName(), "factur-x.xml");
  }
}

TEST_F(PdfOpen, TheInvoiceIsNamedAsTheEmbeddedFile) {
  const std::string xml = test::ReadFile(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml"));
  for (const char* name : {"zugferd-invoice.xml", "ZUGFeRD-invoice.xml", "xrechnung.xml"}) {
    test::PdfBuilder b;
    b.Attach(name, xml);
    auto reader = OpenInvoiceReader(Write("rechnung.pdf", b.Build()));
    ASSERT_TRUE(reader) << name;
    EXPECT_EQ(reader->FileName(), name);
    TBase_Object* invoice = reader->Load();
    ASSERT_NE(invoice, nullptr) << name;
    EXPECT_EQ(invoice->FileName(), name);
  }
}

TEST_F(PdfOpen, PdfWithoutUsableInvoiceGivesNoReader) {
  test::PdfBuilder other;
  other.Attach("rechnung.xml", "<Invoice/>");
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"leer.pdf", ""},
           {"xml.pdf", test::ReadFile(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml"))},
           {"text.pdf", "Das ist eine Textdatei.\n"},
           {"anderer-name.pdf", other.Build()}}) {
    // A PDF path without a usable invoice gives a null reader rather than an exception, even when
    // the file is empty or is not a PDF at all.
    EXPECT_EQ(OpenInvoiceReader(Write(name, bytes)), nullptr) << name;
  }
}

TEST_F(PdfOpen, OtherNamesAreReadAsXml) {
  // A folder ending in .pdf does not make its files PDFs.
  const std::string xml = test::ReadFile(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml"));
  // A name without an extension is read as XML, even inside a folder ending in ".pdf".
  auto reader = OpenInvoiceReader(Write("ordner.pdf/rechnung", xml));
  ASSERT_TRUE(reader);
  EXPECT_NE(reader->Load(), nullptr);

  // A PDF under another extension is XML to the program, and no XML invoice.
  const std::string path = Write("rechnung.xml", InvoicePdf());
  reader = OpenInvoiceReader(path);
  ASSERT_TRUE(reader);
  // For XML, the reader's name is the full path it was opened with.
  EXPECT_EQ(reader->FileName(), path);
  try {
    reader->Load();
    ADD_FAILURE() << "loaded a PDF as XML";
  } catch (const EKolibraError& e) {
    EXPECT_STREQ(e.what(), kKeineXRechnung);
  }
}

TEST_F(PdfOpen, UnreadablePdfPathsGetAGermanMessage) {
  fs::create_directories(dir_ / "ordner.pdf");
  // A missing file and a directory named like a PDF both throw, and the message includes the path.
  for (const fs::path& p : {dir_ / "fehlt.pdf", dir_ / "ordner.pdf"}) {
    try {
      OpenInvoiceReader(p.string());
      ADD_FAILURE() << p;
    } catch (const EKolibraError& e) {
      EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kolibra
