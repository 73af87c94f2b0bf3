// The second look at a PDF, parsed as a reader does, where the byte scan finds no factur-x.xml.
//
// Both looks give the same bytes, so which one found a file shows in the way it is attached: an
// /EF written by reference is out of the scan's sight.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "loading/invoice_file.h"
#include "loading/pdf_extract.h"
#include "model/errors.h"
#include "pdf_builder.h"
#include "test_support.h"

namespace kolibra {
namespace {

namespace fs = std::filesystem;
using test::PdfBuilder;

const std::string kXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsm:CrossIndustryInvoice>"
    "<ram:ID>RE-4711</ram:ID></rsm:CrossIndustryInvoice>";

// How a file specification writes its /EF entry.
enum class Ef {
  Plain,        // "/EF << /F 4 0 R >>": the form the byte scan follows
  UfFirst,      // "/EF <</UF 4 0 R /F 4 0 R>>"
  ByReference,  // "/EF 5 0 R"
};

// A PDF whose catalog lists its attachments in the name tree of embedded files.
class AttachmentPdf {
 public:
  // An embedded file with data under key in the name tree; names is the file specification's
  // name part as written (e.g. "/F (a.xml) /UF (a.xml)").
  void Attach(std::string key, std::string_view names, std::string_view data, Ef ef,
              bool flate = false) {
    const int stream = b_.AddEmbeddedFile(data, flate);
    files_.push_back({std::move(key), b_.Add("<< /Type /Filespec " + std::string(names) + " " +
                                             EfEntry(stream, ef) + " >>")});
  }
  // The usual name part for a file named name.
  void Attach(const std::string& name, std::string_view data, Ef ef) {
    Attach(name, "/F (" + name + ") /UF (" + name + ")", data, ef);
  }

  // With kids, the name tree has one leaf per attachment under a root of /Kids.
  std::string Build(bool kids = false) {
    std::vector<std::pair<std::string, int>> files = files_;
    std::sort(files.begin(), files.end());
    std::string tree;
    if (kids) {
      tree = "<< /Kids [";
      for (const auto& [key, spec] : files)
        tree += " " + Ref(b_.Add("<< /Limits [(" + key + ") (" + key + ")] /Names [(" + key + ") " +
                                 Ref(spec) + "] >>"));
      tree += " ] >>";
    } else {
      tree = "<< /Names [";
      for (const auto& [key, spec] : files) tree += " (" + key + ") " + Ref(spec);
      tree += " ] >>";
    }
    const int names = b_.Add(tree);
    const int pages = b_.Add("<< /Type /Pages /Kids [] /Count 0 >>");
    const int catalog = b_.Add("<< /Type /Catalog /Pages " + Ref(pages) +
                               " /Names << /EmbeddedFiles " + Ref(names) + " >> >>");
    return b_.Build("/Root " + Ref(catalog));
  }

  static std::string Ref(int n) { return std::to_string(n) + " 0 R"; }

 private:
  std::string EfEntry(int stream, Ef ef) {
    switch (ef) {
      case Ef::Plain:
        return "/EF << /F " + Ref(stream) + " >>";
      case Ef::UfFirst:
        return "/EF <</UF " + Ref(stream) + " /F " + Ref(stream) + ">>";
      case Ef::ByReference:
        return "/EF " + Ref(b_.Add("<< /F " + Ref(stream) + " /UF " + Ref(stream) + " >>"));
    }
    return "";
  }

  PdfBuilder b_;
  std::vector<std::pair<std::string, int>> files_;
};

struct Result {
  std::optional<std::string> bytes;
  std::string name;
  std::string error;
};

Result Extract(const std::string& pdf) {
  Result r;
  try {
    r.bytes = ExtractEmbeddedInvoice(pdf, r.name);
  } catch (const EKolibraError& e) {
    r.error = e.what();
  }
  return r;
}

// Runs the qpdf tool on a PDF: the file written, "qpdf ARGS IN OUT" run, the result read back.
class QpdfTool : public testing::Test {
 protected:
  void SetUp() override {
    if (test::RunCommand("qpdf --version", nullptr) != 0) GTEST_SKIP() << "qpdf not installed";
    std::string tmpl = (fs::temp_directory_path() / "kolibra-pdf-structure-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string Qpdf(const std::string& args, const std::string& pdf) {
    const fs::path in = dir_ / "ein.pdf", out = dir_ / "aus.pdf";
    std::ofstream(in, std::ios::binary) << pdf;
    std::string err;
    const int status = test::RunCommand(
        "qpdf " + args + " '" + in.string() + "' '" + out.string() + "'", nullptr, &err);
    EXPECT_TRUE(status == 0 || status == 3) << args << ": " << err;  // 3: warnings only
    return test::ReadFile(out.string());
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  fs::path dir_;
};

TEST(PdfStructure, FileSpecificationsTheScanCannotFollow) {
  const std::string utf16Name = "<FEFF0066006100630074007500720020002D0078002E0078006D006C>";
  const struct {
    const char* what;
    std::string key, names;
    Ef ef;
    bool kids;
    std::string name;  // the name that comes back
  } cases[] = {
      {"/UF vor /F in /EF", "factur-x.xml", "/F (factur-x.xml) /UF (factur-x.xml)", Ef::UfFirst,
       false, "factur-x.xml"},
      {"/EF als Verweis", "factur-x.xml", "/F (factur-x.xml)", Ef::ByReference, false,
       "factur-x.xml"},
      {"Namensbaum mit /Kids", "factur-x.xml", "/UF (factur-x.xml)", Ef::ByReference, true,
       "factur-x.xml"},
      {"Name nur als Schlüssel", "factur-x.xml", "", Ef::UfFirst, false, "factur-x.xml"},
      {"/UF vor dem Schlüssel", "anhang", "/UF (Factur-X.xml)", Ef::UfFirst, false, "Factur-X.xml"},
      {"/UF vor /F", "factur-x.xml", "/F (alt.xml) /UF (factur-x.xml)", Ef::UfFirst, false,
       "factur-x.xml"},
      {"/F ohne /UF", "x", "/F (xrechnung.xml)", Ef::ByReference, false, "xrechnung.xml"},
  };
  for (const auto& c : cases) {
    AttachmentPdf pdf;
    pdf.Attach("bild.png", "\x89PNG", Ef::ByReference);
    pdf.Attach(c.key, c.names, kXml, c.ef);
    Result r = Extract(pdf.Build(c.kids));
    EXPECT_EQ(r.error, "") << c.what;
    EXPECT_EQ(r.bytes, kXml) << c.what;
    EXPECT_EQ(r.name, c.name) << c.what;
  }
  // A UTF-16 name that is no invoice name finds nothing.
  AttachmentPdf other;
  other.Attach("factur -x.xml", "/UF " + utf16Name, kXml, Ef::UfFirst);
  EXPECT_FALSE(Extract(other.Build()).bytes);
}

TEST(PdfStructure, NamesInTheirOrderOfPreference) {
  // Each set once unseen by the scan, once with the first file in the form the scan follows.
  const struct {
    std::vector<std::string> attached;
    std::optional<std::string> name;
  } cases[] = {
      {{"xrechnung.xml", "zugferd-invoice.xml", "factur-x.xml"}, "factur-x.xml"},
      {{"zugferd-invoice.xml", "factur-x.xml"}, "factur-x.xml"},
      {{"xrechnung.xml", "FACTUR-X.XML"}, "FACTUR-X.XML"},
      {{"xrechnung.xml", "ZUGFeRD-invoice.xml"}, "ZUGFeRD-invoice.xml"},
      {{"bild.png", "XRechnung.xml"}, "XRechnung.xml"},
      {{"order-x.xml", "rechnung.xml", "bild.png"}, std::nullopt},
  };
  for (const auto& c : cases) {
    for (bool firstSeenByScan : {false, true}) {
      AttachmentPdf pdf;
      for (const std::string& name : c.attached) {
        const bool plain = firstSeenByScan && name == c.attached.front();
        pdf.Attach(name, "<" + name + "/>", plain ? Ef::Plain : Ef::ByReference);
      }
      const std::string what = testing::PrintToString(c.attached) + (firstSeenByScan ? " +" : "");
      Result r = Extract(pdf.Build());
      EXPECT_EQ(r.name, c.name.value_or("")) << what;
      if (!c.name) {
        EXPECT_FALSE(r.bytes) << what;
      } else {
        EXPECT_EQ(r.bytes, "<" + *c.name + "/>") << what;
      }
    }
  }
}

TEST(PdfStructure, IncrementalUpdate) {
  // The first revision holds the embedded file but lists no attachment; the update replaces
  // the catalog with one whose name tree lists it.
  PdfBuilder first;
  const int stream = first.AddEmbeddedFile(kXml, false);
  const int pages = first.Add("<< /Type /Pages /Kids [] /Count 0 >>");
  const int catalog = first.Add("<< /Type /Catalog /Pages " + AttachmentPdf::Ref(pages) + " >>");
  const std::string original = first.Build("/Root " + AttachmentPdf::Ref(catalog));
  EXPECT_FALSE(Extract(original).bytes);

  PdfBuilder update;
  const int spec =
      update.AddNumbered(catalog + 1, "<< /Type /Filespec /UF (factur-x.xml) /EF <</UF " +
                                          AttachmentPdf::Ref(stream) + ">> >>");
  const int names = update.AddNumbered(
      catalog + 2, "<< /Names [(factur-x.xml) " + AttachmentPdf::Ref(spec) + "] >>");
  update.AddNumbered(catalog, "<< /Type /Catalog /Pages " + AttachmentPdf::Ref(pages) +
                                  " /Names << /EmbeddedFiles " + AttachmentPdf::Ref(names) +
                                  " >> >>");
  Result r = Extract(update.BuildUpdate(original, "/Root " + AttachmentPdf::Ref(catalog)));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.bytes, kXml);
  EXPECT_EQ(r.name, "factur-x.xml");
}

struct Revised {
  std::optional<std::string> bytes;
  std::string name, error;
  bool replaced = false;
};

Revised ExtractRevised(const std::string& pdf) {
  Revised r;
  try {
    r.bytes = ExtractEmbeddedInvoice(pdf, r.name, r.replaced);
  } catch (const EKolibraError& e) {
    r.error = e.what();
  }
  return r;
}

// An invoice PDF and its incremental updates, each of which writes a new invoice into the same
// stream object, or into a new one that a new file specification names. The file specification
// is one the scan follows; listed tells whether the catalog lists it for a reader too.
class UpdatedPdf {
 public:
  explicit UpdatedPdf(bool listed) : listed_(listed) {
    PdfBuilder b;
    stream_ = b.AddEmbeddedFile(Invoice(0), false);
    spec_ = b.AddFileSpec("/F (factur-x.xml) /UF (factur-x.xml)", stream_);
    names_ = b.Add("<< /Names [(factur-x.xml) " + AttachmentPdf::Ref(spec_) + "] >>");
    const int pages = b.Add("<< /Type /Pages /Kids [] /Count 0 >>");
    catalog_ = b.Add("<< /Type /Catalog /Pages " + AttachmentPdf::Ref(pages) +
                     (listed ? " /Names << /EmbeddedFiles " + AttachmentPdf::Ref(names_) + " >>"
                             : std::string()) +
                     " >>");
    next_ = catalog_ + 1;
    pdf_ = b.Build(Trailer());
  }

  static std::string Invoice(int revision) {
    return "<rechnung stand=\"" + std::to_string(revision) + "\"/>";
  }

  // An update writing revision's invoice over the stream object.
  void ReplaceStream(int revision) {
    PdfBuilder u;
    u.AddNumbered(stream_, PdfBuilder::EmbeddedFileBody(Invoice(revision), false));
    u.AddNumbered(next_ - 1, "<< /Producer (Stand " + std::to_string(revision) + ") >>");
    pdf_ = u.BuildUpdate(pdf_, Trailer());
  }
  // An update adding a new stream and pointing the file specification at it.
  void ReplaceSpec(int revision) {
    PdfBuilder u;
    const int stream =
        u.AddNumbered(next_++, PdfBuilder::EmbeddedFileBody(Invoice(revision), false));
    u.AddNumbered(spec_, PdfBuilder::FileSpecBody("/F (factur-x.xml) /UF (factur-x.xml)", stream));
    pdf_ = u.BuildUpdate(pdf_, Trailer());
  }
  // An update that leaves the invoice alone.
  void AddInfo() {
    PdfBuilder u;
    const int info = u.AddNumbered(next_++, "<< /Title (Rechnung) >>");
    pdf_ = u.BuildUpdate(pdf_, Trailer() + " /Info " + AttachmentPdf::Ref(info));
  }

  const std::string& Pdf() const { return pdf_; }

 private:
  std::string Trailer() const { return "/Root " + AttachmentPdf::Ref(catalog_); }

  bool listed_;
  int stream_ = 0, spec_ = 0, names_ = 0, catalog_ = 0, next_ = 0;
  std::string pdf_;
};

TEST(PdfStructure, NewestRevisionWins) {
  for (bool listed : {true, false}) {
    const std::string how = listed ? " (qpdf)" : " (Suche, letzte Definition)";
    UpdatedPdf stream(listed);
    stream.ReplaceStream(1);
    UpdatedPdf spec(listed);
    spec.ReplaceSpec(1);
    spec.AddInfo();
    UpdatedPdf both(listed);
    both.ReplaceStream(1);
    both.ReplaceSpec(2);
    both.ReplaceStream(3);
    UpdatedPdf untouched(listed);
    untouched.AddInfo();
    untouched.AddInfo();
    const struct {
      const char* what;
      std::string pdf;
      int revision;
      bool replaced;
    } cases[] = {
        {"Datenstrom ersetzt", stream.Pdf(), 1, true},
        {"Dateiangabe ersetzt", spec.Pdf(), 1, true},
        {"beides, mehrmals", both.Pdf(), 3, true},
        {"Rechnung unberührt", untouched.Pdf(), 0, false},
    };
    for (const auto& c : cases) {
      Revised r = ExtractRevised(c.pdf);
      EXPECT_EQ(r.error, "") << c.what << how;
      EXPECT_EQ(r.bytes, UpdatedPdf::Invoice(c.revision)) << c.what << how;
      EXPECT_EQ(r.name, "factur-x.xml") << c.what << how;
      EXPECT_EQ(r.replaced, c.replaced) << c.what << how;
    }
  }
}

TEST(PdfStructure, BrokenUpdateChains) {
  // 1,000 updates, each with a new invoice.
  UpdatedPdf chain(true);
  for (int i = 1; i <= 1000; ++i) chain.ReplaceStream(i);
  Revised r = ExtractRevised(chain.Pdf());
  EXPECT_EQ(r.bytes, UpdatedPdf::Invoice(1000));
  EXPECT_TRUE(r.replaced);

  UpdatedPdf updated(true);
  updated.ReplaceStream(1);
  updated.ReplaceStream(2);
  const std::string pdf = updated.Pdf();
  const size_t last = pdf.rfind("startxref\n") + 10;
  // The newest cross-reference section outside the file: qpdf rebuilds it from the objects,
  // where the later of two definitions wins.
  std::string outside = pdf;
  outside.replace(last, outside.size() - last, "99999999\n%%EOF\n");
  // Pointing into the middle of an object.
  std::string middle = pdf;
  middle.replace(last, middle.size() - last,
                 std::to_string(pdf.rfind("endstream") - 3) + "\n%%EOF\n");
  // /Prev pointing back at its own section.
  std::string loop = pdf;
  const size_t prev = loop.rfind("/Prev ") + 6;
  loop.replace(prev, loop.find(' ', prev) - prev, pdf.substr(last, pdf.find('\n', last) - last));
  for (const std::string& broken : {outside, middle, loop}) {
    Revised b = ExtractRevised(broken);
    EXPECT_EQ(b.error, "");
    EXPECT_EQ(b.bytes, UpdatedPdf::Invoice(2));
    EXPECT_TRUE(b.replaced);
  }
}

TEST(PdfStructure, DamagedCrossReferenceIsRebuilt) {
  AttachmentPdf pdf;
  pdf.Attach("factur-x.xml", kXml, Ef::ByReference);
  const std::string intact = pdf.Build();
  const size_t body = intact.find("1 0 obj");

  std::string shifted = intact;  // every offset of the xref table 40 bytes short
  shifted.insert(body, "% vierzig Bytes, die keiner gezählt hat\n");
  std::string nowhere = intact;  // startxref points behind the end
  nowhere.replace(nowhere.rfind("startxref\n") + 10, nowhere.size(), "99999999\n%%EOF\n");
  std::string withoutTable = intact;  // no xref table at all
  withoutTable.erase(withoutTable.find("xref\n0 "),
                     withoutTable.find("trailer") - withoutTable.find("xref\n0 "));

  for (const auto& [what, bytes] : std::vector<std::pair<const char*, std::string>>{
           {"verschoben", shifted}, {"ins Leere", nowhere}, {"ohne Tabelle", withoutTable}}) {
    Result r = Extract(bytes);
    EXPECT_EQ(r.error, "") << what;
    EXPECT_EQ(r.bytes, kXml) << what;
  }
}

TEST_F(QpdfTool, ObjectStreams) {
  AttachmentPdf pdf;
  pdf.Attach("factur-x.xml", kXml, Ef::Plain);
  const std::string packed = Qpdf("--object-streams=generate", pdf.Build());
  // The file specification now sits compressed in an object stream, out of the scan's sight.
  ASSERT_NE(packed.find("/ObjStm"), std::string::npos);
  ASSERT_EQ(packed.find("/Filespec"), std::string::npos);
  Result r = Extract(packed);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.bytes, kXml);
  EXPECT_EQ(r.name, "factur-x.xml");
}

TEST_F(QpdfTool, EncryptedFiles) {
  AttachmentPdf pdf;
  pdf.Attach("factur-x.xml", kXml, Ef::Plain);
  const std::string plain = pdf.Build();
  // AES-256, and RC4 128 as older PDF writers use it.
  for (const std::string bits : {"256", "128"}) {
    const std::string how =
        (bits == "128" ? "--allow-weak-crypto " : "") + std::string("--encrypt ");
    // Without a user password the file opens like any other.
    Result r = Extract(Qpdf(how + "'' eigner " + bits + " --", plain));
    EXPECT_EQ(r.error, "") << bits;
    EXPECT_EQ(r.bytes, kXml) << bits;
    EXPECT_EQ(r.name, "factur-x.xml") << bits;

    r = Extract(Qpdf(how + "geheim eigner " + bits + " --", plain));
    EXPECT_EQ(r.error, "Die PDF-Datei ist verschluesselt.") << bits;
    EXPECT_FALSE(r.bytes) << bits;
  }
}

TEST_F(QpdfTool, MessagesReachTheUserInGermanAndNothingElse) {
  AttachmentPdf pdf;
  pdf.Attach("factur-x.xml", kXml, Ef::ByReference);
  std::string damaged = pdf.Build();
  damaged.insert(damaged.find("1 0 obj"), "%%%%%%%%%%\n");
  const std::string locked = Qpdf("--encrypt geheim eigner 256 --", pdf.Build());
  const std::string cli = test::CliPath() + " extract '";

  std::string out, err;
  EXPECT_EQ(test::RunCommand(cli + Write("beschaedigt.pdf", damaged) + "'", &out, &err), 0);
  EXPECT_EQ(out, kXml);
  EXPECT_EQ(err, "");  // no qpdf warning on the terminal
  EXPECT_EQ(test::RunCommand(cli + Write("geheim.pdf", locked) + "'", &out, &err), 2);
  EXPECT_EQ(err, "Die PDF-Datei ist verschluesselt.\n");

  // The reader the front ends share says the same.
  try {
    OpenInvoiceReader(Write("geheim2.pdf", locked));
    ADD_FAILURE() << "opened a locked PDF";
  } catch (const EKolibraError& e) {
    EXPECT_STREQ(e.what(), "Die PDF-Datei ist verschluesselt.");
  }
}

TEST(PdfStructure, DamagedInvoiceStreamsGetAGermanMessage) {
  const std::string packed = test::Deflate(kXml);
  std::string corrupt = packed;
  corrupt[corrupt.size() / 2] ^= 0x5A;
  corrupt[corrupt.size() / 2 + 1] ^= 0x3C;
  const std::string kDamaged = "Der eingebettete Datenstrom ist beschaedigt.";
  const std::string kTooLarge =
      "Der eingebettete Datenstrom ist entpackt größer als 256 MiB und wird nicht geladen.";
  const std::string kFlate = "/Filter /FlateDecode";
  // Parameters that change nothing, but leave the decoding to qpdf.
  const std::string kFlateForQpdf = "/Filter [/FlateDecode] /DecodeParms [<< /Predictor 1 >>]";
  const std::string bomb = test::FlateBomb();
  const struct {
    const char* what;
    std::string filter, data;
    std::optional<std::string> error;  // nothing: kXml comes back
  } cases[] = {
      {"Flate", kFlate, packed, std::nullopt},
      {"Flate über qpdf", kFlateForQpdf, packed, std::nullopt},
      {"Prüfsumme falsch", kFlate, corrupt, kDamaged},
      {"abgeschnitten", kFlate, packed.substr(0, 20),
       "Der eingebettete Datenstrom ist unvollständig."},
      {"kein Hex", "/Filter /ASCIIHexDecode", "3C3F786D6CZZ>", kDamaged},
      {"Bombe", kFlate, bomb, kTooLarge},
      {"Bombe über qpdf", kFlateForQpdf, bomb, kTooLarge},
  };
  for (const auto& c : cases) {
    PdfBuilder b;
    const int stream =
        b.Add("<< /Type /EmbeddedFile " + c.filter + " /Length " + std::to_string(c.data.size()) +
              " >>\nstream\n" + c.data + "\nendstream\n");
    const int ef = b.Add("<< /F " + AttachmentPdf::Ref(stream) + " >>");
    // Listed by hand: the file specification's /EF is a reference the scan does not follow.
    const int spec =
        b.Add("<< /Type /Filespec /F (factur-x.xml) /EF " + AttachmentPdf::Ref(ef) + " >>");
    const int names = b.Add("<< /Names [(factur-x.xml) " + AttachmentPdf::Ref(spec) + "] >>");
    const int catalog =
        b.Add("<< /Type /Catalog /Names << /EmbeddedFiles " + AttachmentPdf::Ref(names) + " >> >>");
    Result r = Extract(b.Build("/Root " + AttachmentPdf::Ref(catalog)));
    EXPECT_EQ(r.error, c.error.value_or("")) << c.what;
    if (!c.error) {
      EXPECT_EQ(r.bytes, kXml) << c.what;
    }
  }
}

// Filters other than Flate, alone or chained, decoded where the scan finds the file (an inline
// /EF, which it hands on) and where only the parsed PDF does.
TEST(PdfStructure, OtherFilters) {
  const std::string kTooLarge =
      "Der eingebettete Datenstrom ist entpackt größer als 256 MiB und wird nicht geladen.";
  const struct {
    const char* what;
    std::string filter, data, error;  // no error: kXml comes back
  } cases[] = {
      {"ASCIIHex", "/Filter /ASCIIHexDecode", test::AsciiHex(kXml), ""},
      {"ASCII85", "/Filter /ASCII85Decode", test::Ascii85(kXml), ""},
      {"LZW", "/Filter /LZWDecode", test::Lzw(kXml), ""},
      {"LZW mit /EarlyChange 1", "/Filter /LZWDecode /DecodeParms << /EarlyChange 1 >>",
       test::Lzw(kXml), ""},
      {"RunLength", "/Filter /RunLengthDecode", test::RunLength(kXml), ""},
      {"Kette", "/Filter [/ASCII85Decode /FlateDecode]", test::Ascii85(test::Deflate(kXml)), ""},
      {"Kette aus einem", "/Filter [ /FlateDecode ]", test::Deflate(kXml), ""},
      {"unbekannt", "/Filter [/ASCIIHexDecode /Kolibri]", test::AsciiHex(kXml),
       "Der eingebettete Datenstrom ist mit einem Verfahren kodiert, das Kolibra nicht lesen "
       "kann ([ /ASCIIHexDecode /Kolibri ])."},
      {"LZW-Bombe", "/Filter /LZWDecode", test::LzwBomb(), kTooLarge},
  };
  for (const auto& c : cases) {
    for (Ef ef : {Ef::Plain, Ef::ByReference}) {
      const std::string what = std::string(c.what) + (ef == Ef::Plain ? " (Suche)" : "");
      PdfBuilder b;
      const int stream =
          b.Add("<< /Type /EmbeddedFile " + c.filter + " /Length " + std::to_string(c.data.size()) +
                " >>\nstream\n" + c.data + "\nendstream\n");
      const std::string efEntry =
          ef == Ef::Plain
              ? "<< /F " + AttachmentPdf::Ref(stream) + " >>"
              : AttachmentPdf::Ref(b.Add("<< /F " + AttachmentPdf::Ref(stream) + " >>"));
      const int spec = b.Add("<< /Type /Filespec /F (factur-x.xml) /EF " + efEntry + " >>");
      const int names = b.Add("<< /Names [(factur-x.xml) " + AttachmentPdf::Ref(spec) + "] >>");
      const int catalog = b.Add("<< /Type /Catalog /Names << /EmbeddedFiles " +
                                AttachmentPdf::Ref(names) + " >> >>");
      Result r = Extract(b.Build("/Root " + AttachmentPdf::Ref(catalog)));
      EXPECT_EQ(r.error, c.error) << what;
      if (c.error.empty()) {
        EXPECT_EQ(r.bytes, kXml) << what;
        EXPECT_EQ(r.name, "factur-x.xml") << what;
      }
    }
  }
}

TEST(PdfStructure, HostileStructuresFindNothing) {
  const std::string xml = PdfBuilder::EmbeddedFileBody(kXml, false);
  const std::string catalog = "<< /Type /Catalog /Names << /EmbeddedFiles 3 0 R >> >>";
  const struct {
    const char* what;
    std::vector<std::string> objects;  // numbered from 1; the catalog is object 1
  } cases[] = {
      {"/Kids im Kreis", {catalog, xml, "<< /Kids [3 0 R 4 0 R] >>", "<< /Kids [3 0 R] >>"}},
      {"/EF auf sich selbst",
       {catalog, xml, "<< /Names [(factur-x.xml) 4 0 R] >>",
        "<< /Type /Filespec /F (factur-x.xml) /EF 5 0 R >>", "<< /F 5 0 R >>"}},
      {"/EF auf ein Wörterbuch",
       {catalog, xml, "<< /Names [(factur-x.xml) 4 0 R] >>",
        "<< /Type /Filespec /F (factur-x.xml) /EF 3 0 R >>"}},
      {"Dateiangabe fehlt", {catalog, xml, "<< /Names [(factur-x.xml) 9 0 R] >>"}},
      {"Namensbaum ist eine Zahl", {catalog, xml, "42"}},
      {"tief verschachtelt",
       {"<< /Type /Catalog /Names << /EmbeddedFiles " + std::string(100000, '[') + " >> >>"}},
      {"Katalog ist ein Strom", {"<< /Length 3 >>\nstream\nabc\nendstream"}},
  };
  for (const auto& c : cases) {
    PdfBuilder b;
    for (const std::string& object : c.objects) b.Add(object);
    Result r = Extract(b.Build("/Root 1 0 R"));
    EXPECT_EQ(r.error, "") << c.what;
    EXPECT_FALSE(r.bytes) << c.what;
  }
  // Not a PDF at all, or a cut-off one.
  AttachmentPdf pdf;
  pdf.Attach("factur-x.xml", kXml, Ef::ByReference);
  const std::string whole = pdf.Build();
  for (const std::string& bytes :
       {std::string(), std::string("%PDF-1.7\n"), whole.substr(0, whole.size() / 3),
        std::string(4096, '\xFF'), std::string("<Invoice/>")}) {
    Result r = Extract(bytes);
    EXPECT_EQ(r.error, "") << bytes.size();
    EXPECT_FALSE(r.bytes) << bytes.size();
  }
}

}  // namespace
}  // namespace kolibra
