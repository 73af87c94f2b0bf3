// Inflating FlateDecode data: results, damaged data and the size limit.
#include <gtest/gtest.h>

#include "loading/flate.h"
#include "model/errors.h"
#include "pdf_builder.h"

namespace kolibra {
namespace {

using test::Deflate;

// Returns the text of the EKolibraError that InflateZlib throws, or "kein Fehler" when inflation
// succeeds. The limit defaults to kMaxInflatedSize, so the size check can also be tested with a
// smaller limit.
std::string MessageOf(std::string_view data, size_t limit = kMaxInflatedSize) {
  try {
    InflateZlib(data, limit);
  } catch (const EKolibraError& e) {
    return e.what();
  }
  return "kein Fehler";
}

// Builds 20000 numbered lines, several hundred kilobytes of text, so the deflated data is long
// enough that cutting it in half or flipping its middle bytes lands inside the compressed data.
std::string Sample() {
  std::string s;
  for (int i = 0; i < 20000; ++i) s += "<ram:LineID>" + std::to_string(i) + "</ram:LineID>\n";
  return s;
}

TEST(PdfFlate, InflatesAndIgnoresBytesAfterTheEnd) {
  const std::string xml = Sample();
  EXPECT_EQ(InflateZlib(Deflate(xml)), xml);
  // Bytes after the end of the zlib stream are not read, so the line end that a PDF writes before
  // "endstream" does no harm.
  EXPECT_EQ(InflateZlib(Deflate(xml) + "\r\n"), xml);  // the line end before "endstream"
  EXPECT_EQ(InflateZlib(Deflate("")), "");
}

TEST(PdfFlate, DamagedDataGetsAGermanMessage) {
  const std::string packed = Deflate(Sample());
  std::string corrupt = packed;
  corrupt[packed.size() / 2] ^= 0x55;
  corrupt[packed.size() / 2 + 1] ^= 0xAA;
  // Without the two-byte zlib header, the raw deflate data is reported as damaged, not inflated.
  std::string raw = packed.substr(2);  // deflate data without the zlib header
  const struct {
    std::string data;
    std::string message;
  } cases[] = {
      {corrupt, "Der eingebettete Datenstrom ist beschaedigt."},
      {raw, "Der eingebettete Datenstrom ist beschaedigt."},
      {"<?xml version=\"1.0\"?>", "Der eingebettete Datenstrom ist beschaedigt."},
      {packed.substr(0, packed.size() / 2), "Der eingebettete Datenstrom ist unvollständig."},
      {packed.substr(0, packed.size() - 1), "Der eingebettete Datenstrom ist unvollständig."},
      {"", "Der eingebettete Datenstrom ist unvollständig."},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageOf(c.data), c.message) << c.data.size();
}

TEST(PdfFlate, ResultSizeIsLimited) {
  // 3 << 20 is 3145728 bytes. A limit equal to the size succeeds. At one byte less (3145727) the
  // message says "2 MiB", so the limit is shown in whole MiB, rounded down.
  const std::string data(3 << 20, 'x');
  const std::string packed = Deflate(data);
  EXPECT_EQ(InflateZlib(packed, data.size()), data);
  EXPECT_EQ(MessageOf(packed, data.size() - 1),
            "Der eingebettete Datenstrom ist entpackt größer als 2 MiB und wird nicht geladen.");
}

}  // namespace
}  // namespace kolibra
