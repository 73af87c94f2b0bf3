// kolibra-cli extract, and kolibra-cli fields on a PDF.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "pdf_builder.h"
#include "test_support.h"

namespace kolibra {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh temporary folder holding two PDFs. "rechnung.pdf" carries an image and
// then "factur-x.xml". "ohne.pdf" carries only "rechnung.xml", which the tests below expect the
// CLI to reject as holding no invoice.
class CliExtract : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "kolibra-cli-extract-XXXXXX").string();
    // mkdtemp fills in the XXXXXX suffix inside the string's own buffer, so tmpl holds the created
    // path afterwards. A null return means no folder exists, and the fatal assertion stops the
    // test.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    xml_ = test::ReadFile(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml"));
    test::PdfBuilder b;
    // The image comes first, so extract has to find factur-x.xml by its name rather than by taking
    // the first attachment.
    b.Attach("bild.png", "\x89PNG\r\n");
    b.Attach("factur-x.xml", xml_);
    pdf_ = Write("rechnung.pdf", b.Build());
    test::PdfBuilder none;
    none.Attach("rechnung.xml", xml_);
    nothing_ = Write("ohne.pdf", none.Build());
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    std::string p = (dir_ / name).string();
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

  int Run(const std::string& args, std::string* out, std::string* err) {
    return test::RunCommand(test::CliPath() + " " + args, out, err);
  }

  // Returns the folder's file names, sorted. Tests compare this list to spot any stray or leftover
  // file a run may have created next to the expected ones.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  std::string xml_, pdf_, nothing_;
};

// The original PDF embeds "<alt/>". An incremental update then redefines the same object number
// with "<neu/>". extract must print the updated bytes and add a note on stderr that the invoice
// changed after the PDF was made.
TEST_F(CliExtract, TellsWhenAnUpdateReplacedTheInvoice) {
  test::PdfBuilder b;
  const int stream = b.AddEmbeddedFile("<alt/>", true);
  b.AddFileSpec("/F (factur-x.xml)", stream);
  const std::string original = b.Build();
  test::PdfBuilder u;
  u.AddNumbered(stream, test::PdfBuilder::EmbeddedFileBody("<neu/>", true));
  const std::string updated = Write("geaendert.pdf", u.BuildUpdate(original, ""));
  std::string out, err;
  EXPECT_EQ(Run("extract '" + updated + "'", &out, &err), 0) << err;
  EXPECT_EQ(out, "<neu/>");
  EXPECT_EQ(err, "Hinweis: Die Rechnung wurde nach dem Erstellen der PDF-Datei geändert.\n");
  // An update that leaves the invoice as it was goes unmentioned.
  test::PdfBuilder same;
  same.AddNumbered(stream, test::PdfBuilder::EmbeddedFileBody("<alt/>", false));
  EXPECT_EQ(
      Run("extract '" + Write("gleich.pdf", same.BuildUpdate(original, "")) + "'", &out, &err), 0);
  EXPECT_EQ(out, "<alt/>");
  EXPECT_EQ(err, "");
}

// Without -o the invoice goes to stdout unchanged. With -o, an existing aus.xml is overwritten,
// stdout stays empty, and the new file gets the usual permissions.
TEST_F(CliExtract, WritesTheInvoiceToStdoutOrAFile) {
  std::string out, err;
  EXPECT_EQ(Run("extract '" + pdf_ + "'", &out, &err), 0) << err;
  EXPECT_EQ(out, xml_);

  const std::string target = (dir_ / "aus.xml").string();
  Write("aus.xml", "alter Inhalt");
  EXPECT_EQ(Run("extract -o '" + target + "' '" + pdf_ + "'", &out, &err), 0) << err;
  EXPECT_EQ(out, "");
  EXPECT_EQ(test::ReadFile(target), xml_);
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  // umask can only be read by setting it, so it is set to 0 and restored at once. With a mask of
  // 022, for example, the file must end up with mode 0666 & ~022 = 0644.
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
  // The folder must still hold only the three expected files, so the overwrite left no helper file
  // behind.
  EXPECT_EQ(Files(), (std::vector<std::string>{"aus.xml", "ohne.pdf", "rechnung.pdf"}));
}

// Every failing run exits with 2 and leaves the existing aus.xml untouched. Options may also
// follow the input path.
TEST_F(CliExtract, FailuresLeaveNoFileBehind) {
  const std::string target = (dir_ / "aus.xml").string();
  Write("aus.xml", "alter Inhalt");
  std::string out, err;
  EXPECT_EQ(Run("extract '" + nothing_ + "' -o '" + target + "'", &out, &err), 2);
  EXPECT_EQ(err, "Das ist keine ZUGfERD/XRechnung!\n");
  EXPECT_EQ(test::ReadFile(target), "alter Inhalt");

  // The target lies inside a folder that does not exist.
  EXPECT_EQ(
      Run("extract '" + pdf_ + "' -o '" + (dir_ / "fehlt" / "aus.xml").string() + "'", &out, &err),
      2);
  EXPECT_NE(err.find("kann nicht geschrieben werden. Der Ordner ist nicht vorhanden."),
            std::string::npos)
      << err;

  // The target is the test folder itself, which is a directory.
  EXPECT_EQ(Run("extract '" + pdf_ + "' -o '" + dir_.string() + "'", &out, &err), 2);
  EXPECT_NE(err.find("Das Ziel ist ein Ordner."), std::string::npos) << err;

  EXPECT_EQ(Files(), (std::vector<std::string>{"aus.xml", "ohne.pdf", "rechnung.pdf"}));
}

// The list covers no input, -o without a value, two inputs, an unknown option and -o given twice.
// Each must exit with 2 and print the usage line. A missing input file gets its own open error
// instead.
TEST_F(CliExtract, BadUsage) {
  std::string out, err;
  for (const char* args : {"extract", "extract -o", "extract a.pdf b.pdf", "extract -x a.pdf",
                           "extract a.pdf -o x -o y"}) {
    EXPECT_EQ(Run(args, &out, &err), 2) << args;
    EXPECT_NE(err.find("Aufruf: kolibra-cli extract"), std::string::npos) << args;
  }
  EXPECT_EQ(Run("extract '" + (dir_ / "fehlt.pdf").string() + "'", &out, &err), 2);
  EXPECT_NE(err.find("kann nicht geöffnet werden"), std::string::npos) << err;
}

// fields on the PDF must print exactly what fields prints for the same XML saved as a plain file.
// "ohne.pdf" fails with the same message that extract gives.
TEST_F(CliExtract, FieldsReadsTheEmbeddedInvoice) {
  std::string fromPdf, fromXml, err;
  EXPECT_EQ(Run("fields '" + pdf_ + "'", &fromPdf, &err), 0) << err;
  const std::string xmlPath = Write("rechnung.xml", xml_);
  EXPECT_EQ(Run("fields '" + xmlPath + "'", &fromXml, &err), 0) << err;
  EXPECT_FALSE(fromPdf.empty());
  EXPECT_EQ(fromPdf, fromXml);

  EXPECT_EQ(Run("fields '" + nothing_ + "'", &fromPdf, &err), 2);
  EXPECT_EQ(err, "Das ist keine ZUGfERD/XRechnung!\n");
}

}  // namespace
}  // namespace kolibra
