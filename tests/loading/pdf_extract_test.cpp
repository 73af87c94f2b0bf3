// Taking the embedded invoice out of PDFs built in the tests.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "loading/pdf_extract.h"
#include "model/errors.h"
#include "pdf_builder.h"

namespace kolibra {
namespace {

using test::Deflate;
using test::PdfBuilder;

const std::string kXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsm:CrossIndustryInvoice>"
    "<ram:ID>RE-4711</ram:ID></rsm:CrossIndustryInvoice>\n";

struct Result {
  std::optional<std::string> bytes;
  std::string name;
};

Result Extract(const std::string& pdf) {
  Result r;
  r.name = "vorher";
  r.bytes = ExtractEmbeddedInvoice(pdf, r.name);
  return r;
}

std::string ErrorOf(const std::string& pdf) {
  std::string name;
  try {
    ExtractEmbeddedInvoice(pdf, name);
  } catch (const EKolibraError& e) {
    return e.what();
  }
  return "kein Fehler";
}

TEST(PdfExtract, FlateAndUncompressedStreams) {
  PdfBuilder flate;
  flate.Add("<< /Type /Catalog >>");
  flate.Attach("factur-x.xml", kXml, true);
  Result r = Extract(flate.Build());
  ASSERT_TRUE(r.bytes);
  EXPECT_EQ(*r.bytes, kXml);
  EXPECT_EQ(r.name, "factur-x.xml");

  // Without /FlateDecode the bytes pass unchanged; the line end before "endstream" is not theirs.
  PdfBuilder plain;
  plain.Attach("factur-x.xml", kXml, false);
  r = Extract(plain.Build());
  ASSERT_TRUE(r.bytes);
  EXPECT_EQ(*r.bytes, kXml);
}

TEST(PdfExtract, LineEndAfterStreamKeyword) {
  const struct {
    const char* eol;
    std::string data;
    std::string expected;
  } cases[] = {
      {"\n", "<x/>", "<x/>"},
      {"\r\n", "<x/>", "<x/>"},
      {" \r\n", "<x/>", "<x/>"},  // one byte after "stream" is always skipped
      {"\r", "<x/>", "<x/>"},
      // A line feed right behind the skipped byte goes too; /Length then reaches into "endstream"
      // and the data runs to the keyword.
      {"\n", "\n<x/>", "<x/>\n"},
  };
  for (const auto& c : cases) {
    PdfBuilder b;
    b.AddFileSpec("/F (factur-x.xml)", b.AddEmbeddedFile(c.data, false, c.eol));
    Result r = Extract(b.Build());
    ASSERT_TRUE(r.bytes) << testing::PrintToString(c.eol);
    EXPECT_EQ(*r.bytes, c.expected) << testing::PrintToString(c.eol);
  }
  // Flate data is cut the same way: the inflated result is the document.
  for (const char* eol : {"\n", "\r\n"}) {
    PdfBuilder b;
    b.AddFileSpec("/F (factur-x.xml)", b.AddEmbeddedFile(kXml, true, eol));
    EXPECT_EQ(Extract(b.Build()).bytes, kXml) << testing::PrintToString(eol);
  }
}

// /Length ends the data where an end-of-line and "endstream" follow it; a length that does not
// fit, or cannot be read, leaves the cut in front of "endstream".
TEST(PdfExtract, DeclaredLength) {
  const struct {
    std::string length;  // the dictionary's /Length entry and anything after it
    std::string tail;    // between the data "<x/>" and "endstream"
    std::string expected;
  } cases[] = {
      {"/Length 4", "\n", "<x/>"},
      {"/Length 4", "\r\n", "<x/>"},
      {"/Length 4", "\r", "<x/>"},
      {"/Length\n4/Type/EmbeddedFile", "\n", "<x/>"},
      {"/Length 9 0 R", "\n", "<x/>"},  // object 9 holds "4"
      {"/Length 9 0 R /Type /EmbeddedFile", "\r\n", "<x/>"},
      {"/Length 8 0 R", "\n", "<x/>\n"},  // object 8 holds no number
      {"/Length 7 0 R", "\n", "<x/>\n"},  // no object 7
      {"/Length 40", "\n", "<x/>\n"},
      {"/Length 3", "\n", "<x/>\n"},
      {"/Length -4", "\n", "<x/>\n"},
      {"/Length 99999999999", "\n", "<x/>\n"},
      {"/Length1 4", "\n", "<x/>\n"},
      {"/Length 4", "", "<x/>"},
      {"/Length 4", " \n", "<x/> \n"},
      {"/Length 2", "\n", "<x/>\n"},
  };
  for (const auto& c : cases) {
    PdfBuilder b;
    b.AddFileSpec("/F (factur-x.xml)",
                  b.Add("<< " + c.length + " >>\nstream\n<x/>" + c.tail + "endstream\n"));
    b.AddNumbered(8, "<< /Length 4 >>");
    b.AddNumbered(9, " 4 ");
    EXPECT_EQ(Extract(b.Build()).bytes, c.expected) << c.length << testing::PrintToString(c.tail);
  }
  // Data holding a line end and "endstream" of its own is read to its full length.
  PdfBuilder b;
  b.AddFileSpec("/F (factur-x.xml)",
                b.Add("<< /Length 17 >>\nstream\n<x>\nendstream</x>\nendstream\n"));
  EXPECT_EQ(Extract(b.Build()).bytes, "<x>\nendstream</x>");
}

TEST(PdfExtract, NameForms) {
  const struct {
    std::string names;
    std::optional<std::string> found;  // the name that comes back, or nothing
  } cases[] = {
      {"/F (factur-x.xml)", "factur-x.xml"},
      {"/UF (factur-x.xml)", "factur-x.xml"},
      {"/F <6661637475722D782E786D6C>", "factur-x.xml"},
      {"/UF <FEFF006600610063007400750072002D0078002E0078006D006C>", "factur-x.xml"},
      {"/UF <FEFF0066006100630074007500720020002D0078002E0078006D006C>", std::nullopt},
      {"/UF <FEFF00660061006300740075007200 2D0078002E0078006D006C>", "factur-x.xml"},
      {"/UF (\xFE\xFF\\000f\\000a\\000c\\000t\\000u\\000r\\000-\\000x\\000.\\000x\\000m\\000l)",
       "factur-x.xml"},
      {"/F (factur\\055x\\056xml)", "factur-x.xml"},
      {"/F (FACTUR-X.XML)", "FACTUR-X.XML"},
      {"/F(factur-x.xml)", "factur-x.xml"},
      {"/f (factur-x.xml)", "factur-x.xml"},  // keys ignore case
      {"/F\n(factur-x.xml)", "factur-x.xml"},
      // /UF wins over /F whichever comes first; of two /F the first wins.
      {"/UF (factur-x.xml) /F (other.xml)", "factur-x.xml"},
      {"/F (other.xml) /UF (factur-x.xml)", "factur-x.xml"},
      {"/UF (other.xml) /F (factur-x.xml)", std::nullopt},
      {"/F (factur-x.xml) /UF (other.xml)", std::nullopt},
      {"/F (factur-x.xml) /F (other.xml)", "factur-x.xml"},
      {"/F (other.xml) /F (factur-x.xml)", std::nullopt},
      {"/F (factur-x.xml )", std::nullopt},
      // The other invoice names, ASCII case ignored; the name comes back as written.
      {"/F (zugferd-invoice.xml)", "zugferd-invoice.xml"},
      {"/UF (ZUGFeRD-invoice.xml)", "ZUGFeRD-invoice.xml"},
      {"/F (xrechnung.xml)", "xrechnung.xml"},
      {"/F <FEFF00580052004500430048004E0055004E0047002E0058004D004C>", "XRECHNUNG.XML"},
      {"/F (order-x.xml)", std::nullopt},
      {"/F (zugferd-invoice.xml.pdf)", std::nullopt},
      {"", std::nullopt},  // no name at all: "attachment_<n>.bin"
  };
  for (const auto& c : cases) {
    PdfBuilder b;
    b.AddFileSpec(c.names, b.AddEmbeddedFile(kXml, true));
    Result r = Extract(b.Build());
    EXPECT_EQ(r.bytes.has_value(), c.found.has_value()) << c.names;
    EXPECT_EQ(r.name, c.found.value_or("")) << c.names;
  }
}

TEST(PdfExtract, FirstUsableInvoiceOfSeveralAttachments) {
  PdfBuilder b;
  b.Attach("xrechnung.xml", "<xrechnung/>");
  b.Attach("zugferd-invoice.xml", "<zugferd/>");
  b.Attach("bild.png", "\x89PNG");
  // A file specification whose stream cannot be cut is passed over.
  b.AddFileSpec("/F (factur-x.xml)", b.Add("<< /Length 0 >>"));
  b.Attach("factur-x.xml", "<erste/>");
  b.Attach("factur-x.xml", "<zweite/>");
  EXPECT_EQ(Extract(b.Build()).bytes, "<erste/>");
}

TEST(PdfExtract, InvoiceNamesInTheirOrderOfPreference) {
  const struct {
    std::vector<std::string> attached;  // in file order
    std::string name;                   // the one taken
  } cases[] = {
      {{"xrechnung.xml", "zugferd-invoice.xml", "factur-x.xml"}, "factur-x.xml"},
      {{"factur-x.xml", "zugferd-invoice.xml"}, "factur-x.xml"},
      {{"xrechnung.xml", "ZUGFeRD-invoice.xml"}, "ZUGFeRD-invoice.xml"},
      {{"zugferd-invoice.xml", "xrechnung.xml"}, "zugferd-invoice.xml"},
      {{"bild.png", "XRechnung.xml", "xrechnung.xml"}, "XRechnung.xml"},
  };
  for (const auto& c : cases) {
    PdfBuilder b;
    for (const std::string& name : c.attached) b.Attach(name, "<" + name + "/>");
    Result r = Extract(b.Build());
    EXPECT_EQ(r.name, c.name) << testing::PrintToString(c.attached);
    EXPECT_EQ(r.bytes, "<" + c.name + "/>") << testing::PrintToString(c.attached);
  }
}

TEST(PdfExtract, ReferencedObjectIsTheFirstOfItsNumber) {
  const std::string spec = PdfBuilder::FileSpecBody("/F (factur-x.xml)", 5);
  PdfBuilder b;
  // "15 0 obj" contains "5 0 obj"; object 5 is still the one written as 5.
  b.AddNumbered(15, PdfBuilder::EmbeddedFileBody("<falsch/>", true));
  b.AddNumbered(2, spec);
  b.AddNumbered(5, PdfBuilder::EmbeddedFileBody("<richtig/>", true));
  b.AddNumbered(5, PdfBuilder::EmbeddedFileBody("<spaeter/>", true));
  EXPECT_EQ(Extract(b.Build()).bytes, "<richtig/>");

  // A reference to an object written with another generation number finds nothing.
  std::string pdf = b.Build();
  for (size_t p = pdf.find("\n5 0 obj"); p != std::string::npos; p = pdf.find("\n5 0 obj"))
    pdf.replace(p, 8, "\n5 1 obj");
  EXPECT_FALSE(Extract(pdf).bytes);
}

TEST(PdfExtract, KeywordCase) {
  const std::string body = PdfBuilder::EmbeddedFileBody(kXml, true);
  const struct {
    std::string pdf;
    std::optional<std::string> bytes;
  } cases[] = {
      // "obj", "endobj", "/EF", "/F", "/UF" ignore case ...
      {"1 0 OBJ\n" + body +
           "ENDOBJ\n2 0 Obj\n<< /Type /Filespec /uF (factur-x.xml) "
           "/ef << /f 1 0 r >> >>\nEndObj\n",
       kXml},
      // ... "/Type/Filespec", "stream", "endstream" and "/FlateDecode" do not: a filter the scan
      // does not know is left to the parsed look, which finds no catalog here.
      {"1 0 obj\n" + body +
           "endobj\n2 0 obj\n<< /type /filespec /F (factur-x.xml) "
           "/EF << /F 1 0 R >> >>\nendobj\n",
       std::nullopt},
      {"1 0 obj\n<< /Filter /flatedecode >>\nstream\n<x/>\nendstream\nendobj\n"
       "2 0 obj\n<< /Type/Filespec /F (factur-x.xml) /EF << /F 1 0 R >> >>\nendobj\n",
       std::nullopt},
      {"1 0 obj\n<< >>\nSTREAM\n<x/>\nendstream\nendobj\n2 0 obj\n<< /Type/Filespec "
       "/F (factur-x.xml) /EF << /F 1 0 R >> >>\nendobj\n",
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Extract(c.pdf).bytes, c.bytes) << c.pdf.substr(0, 40);
}

TEST(PdfExtract, NothingUsable) {
  PdfBuilder plain;
  plain.Add("<< /Type /Catalog /Pages 2 0 R >>");
  plain.Add("<< /Type /Pages /Kids [] /Count 0 >>");

  PdfBuilder otherName;
  otherName.Attach("rechnung.xml", kXml);

  // Encrypted: strings and streams are ciphertext, so no name reads as factur-x.xml.
  PdfBuilder encrypted;
  encrypted.Add("<< /Filter /Standard /V 5 /R 6 /Length 256 /O <00> /U <00> >>");
  encrypted.AddFileSpec("/F <9A3F0C7711E2D4A86B01C5F2> /UF <0E55A1D2B3C4F5061728394A>",
                        encrypted.AddEmbeddedFile("\x9a\x11\xf0\x42", false));

  // Object streams: the file specification sits compressed inside /ObjStm.
  PdfBuilder objStm;
  const int stream = objStm.AddEmbeddedFile(kXml, true);
  const std::string inner = "3 0 " + PdfBuilder::FileSpecBody("/F (factur-x.xml)", stream);
  const std::string packed = Deflate(inner);
  objStm.Add("<< /Type /ObjStm /N 1 /First 4 /Filter /FlateDecode /Length " +
             std::to_string(packed.size()) + " >>\nstream\n" + packed + "\nendstream\n");

  // Truncated in the middle of the embedded stream.
  PdfBuilder whole;
  whole.AddFileSpec("/F (factur-x.xml)", 2);
  whole.AddEmbeddedFile(kXml, true);
  std::string full = whole.Build();
  std::string truncated = full.substr(0, full.find("stream\n") + 20);

  const struct {
    const char* what;
    std::string pdf;
  } cases[] = {
      {"ohne Anhang", plain.Build()},
      {"anderer Name", otherName.Build()},
      {"verschluesselt", encrypted.Build()},
      {"Objektstrom", objStm.Build()},
      {"abgeschnitten", truncated},
      {"leer", ""},
      {"keine PDF", kXml},
      {"nur Kopf", "%PDF-1.4\n%\xE2\xE3\n"},
  };
  for (const auto& c : cases) {
    Result r = Extract(c.pdf);
    EXPECT_FALSE(r.bytes) << c.what;
    EXPECT_EQ(r.name, "") << c.what;
  }
}

TEST(PdfExtract, DamagedInvoiceStreamsGetAGermanMessage) {
  PdfBuilder corrupt;
  std::string packed = Deflate(kXml);
  packed[packed.size() / 2] ^= 0x5A;
  packed[packed.size() / 2 + 1] ^= 0x3C;
  corrupt.AddFileSpec("/F (factur-x.xml)", corrupt.Add("<< /Filter /FlateDecode >>\nstream\n" +
                                                       packed + "\nendstream\n"));
  EXPECT_EQ(ErrorOf(corrupt.Build()), "Der eingebettete Datenstrom ist beschaedigt.");

  PdfBuilder cut;
  cut.AddFileSpec("/F (factur-x.xml)", cut.Add("<< /Filter /FlateDecode >>\nstream\n" +
                                               Deflate(kXml).substr(0, 20) + "\nendstream\n"));
  EXPECT_EQ(ErrorOf(cut.Build()), "Der eingebettete Datenstrom ist unvollständig.");

  // Only the stream of factur-x.xml is inflated: a damaged stream under another name is harmless.
  PdfBuilder other;
  other.AddFileSpec("/F (bild.png)", other.Add("<< /Filter /FlateDecode >>\nstream\nxx\n"
                                               "endstream\n"));
  other.Attach("factur-x.xml", kXml);
  EXPECT_EQ(Extract(other.Build()).bytes, kXml);
}

TEST(PdfExtract, BrokenHexNameGetsAGermanMessage) {
  PdfBuilder b;
  b.AddFileSpec("/F <6661637475722D78ZZ>", b.AddEmbeddedFile(kXml, true));
  EXPECT_EQ(ErrorOf(b.Build()),
            "Die PDF-Datei enthält eine beschädigte Hexadezimalzeichenfolge (ungültiges "
            "Zeichen \"Z\").");
}

TEST(PdfExtract, FlateBombIsRefused) {
  PdfBuilder b;
  b.AddFileSpec("/F (factur-x.xml)", b.Add("<< /Filter /FlateDecode >>\nstream\n" +
                                           test::FlateBomb() + "\nendstream\n"));
  EXPECT_EQ(ErrorOf(b.Build()),
            "Der eingebettete Datenstrom ist entpackt größer als 256 MiB und wird nicht geladen.");
}

}  // namespace
}  // namespace kolibra
