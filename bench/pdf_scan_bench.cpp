// Taking the invoice out of a generated 20 MB PDF with 50,000 objects, by the byte scan or by
// parsing the PDF, and hostile files.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "loading/pdf_extract.h"

namespace {

// The generated PDF is sized around this target, which is divided evenly among the filler streams.
constexpr size_t kTargetSize = 20'000'000;
// Object count of the generated PDF. Its last two numbers go to the invoice stream and its file
// specification.
constexpr int kObjects = 50'000;

// compressBound sizes the buffer for the worst case, and the string is then cut to the real
// compressed size. Any zlib error throws.
std::string Deflate(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("compress2 failed");
  out.resize(size);
  return out;
}

enum class Invoice {
  None,
  ForTheScan,       // a file specification the byte scan follows
  ForTheStructure,  // only reachable by parsing: /EF by reference, listed in the catalog
};

// Pages, fonts and content streams of random bytes (as compressed content looks), with the
// invoice's file specification and stream at the very end, so the whole file is scanned.
std::string GeneratePdf(Invoice invoice) {
  // The fixed seed makes every run generate the same bytes, so timings compare across runs.
  std::mt19937 rng(20);
  std::string pdf = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  // Reserves the target plus 1 MiB up front, so the many appends do not repeatedly grow the large
  // buffer.
  pdf.reserve(kTargetSize + (1 << 20));
  std::vector<size_t> offsets;
  // Objects are begun in strictly increasing numbers from 1. The i-th recorded offset therefore
  // belongs to object i+1, which the xref table written later relies on.
  auto begin = [&](int n) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(n) + " 0 obj\n";
  };
  const int streams = kObjects / 2;
  // 20,000,000 / 25,000 = 800, minus 200 gives 600 random bytes per stream.
  const size_t streamSize = kTargetSize / streams - 200;
  std::string data(streamSize, '\0');
  // Objects 1 to kObjects-2 alternate. Odd numbers are pages, each pointing at the following
  // even-numbered content stream.
  for (int n = 1; n <= kObjects - 2; ++n) {
    begin(n);
    if (n % 2 == 0) {
      // The bytes are refilled for every stream, so the stream contents do not simply repeat.
      for (char& c : data) c = static_cast<char>(rng());
      pdf += "<< /Length " + std::to_string(data.size()) + " /Filter /FlateDecode >>\nstream\n";
      pdf += data;
      pdf += "\nendstream\n";
    } else {
      pdf += "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 595 842] /Contents " +
             std::to_string(n + 1) + " 0 R /Resources << /Font << /F1 5 0 R >> >> >>\n";
    }
    pdf += "endobj\n";
  }
  // The file ends with a bare trailer, with no xref table and no /Root, so neither the scan nor
  // the parse has anything to find.
  if (invoice == Invoice::None) {
    pdf += "trailer\n<< /Size " + std::to_string(kObjects + 1) + " >>\n%%EOF\n";
    return pdf;
  }
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsm:CrossIndustryInvoice>";
  // 200 line items give the embedded XML some bulk before compression.
  for (int i = 0; i < 200; ++i)
    xml += "<ram:IncludedSupplyChainTradeLineItem><ram:LineID>" + std::to_string(i) +
           "</ram:LineID></ram:IncludedSupplyChainTradeLineItem>";
  xml += "</rsm:CrossIndustryInvoice>\n";
  std::string packed = Deflate(xml);
  // Object kObjects-1 is the embedded file stream. It follows all the filler, so reaching it means
  // passing the whole file.
  begin(kObjects - 1);
  pdf += "<< /Type /EmbeddedFile /Subtype /text#2Fxml /Filter /FlateDecode /Length " +
         std::to_string(packed.size()) + " >>\nstream\n" + packed + "\nendstream\nendobj\n";
  const std::string stream = std::to_string(kObjects - 1) + " 0 R";
  begin(kObjects);
  // In the scan variant, /EF names the stream directly inside the file specification.
  if (invoice == Invoice::ForTheScan) {
    pdf += "<< /Type /Filespec /F (factur-x.xml) /UF (factur-x.xml) /EF << /F " + stream +
           " >> /AFRelationship /Alternative >>\nendobj\n";
    pdf += "trailer\n<< /Size " + std::to_string(kObjects + 1) + " >>\n%%EOF\n";
    return pdf;
  }
  // The structure variant adds three objects numbered right after kObjects. Its catalog's /Pages
  // points at object 3.
  const int ef = kObjects + 1, names = kObjects + 2, catalog = kObjects + 3, pages = 3;
  // Here /EF is an indirect reference to a separate dictionary, so the stream is reached only by
  // following references.
  pdf += "<< /Type /Filespec /F (factur-x.xml) /UF (factur-x.xml) /EF " + std::to_string(ef) +
         " 0 R /AFRelationship /Alternative >>\nendobj\n";
  begin(ef);
  pdf += "<< /F " + stream + " /UF " + stream + " >>\nendobj\n";
  begin(names);
  pdf += "<< /Names [(factur-x.xml) " + std::to_string(kObjects) + " 0 R] >>\nendobj\n";
  begin(catalog);
  pdf += "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R /Names << /EmbeddedFiles " +
         std::to_string(names) + " 0 R >> >>\nendobj\n";
  const size_t xref = pdf.size();
  // This is one xref subsection starting at object 0: the free head entry plus one entry per
  // recorded offset. /Size is therefore offsets.size() + 1.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  char entry[32];
  for (size_t offset : offsets) {
    // Each entry is a 10-digit offset, generation 00000 and 'n', 20 bytes with the space-newline
    // ending.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root " +
         std::to_string(catalog) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// Runs the extraction in every iteration. It flags the run when the presence of an invoice differs
// from expectInvoice, and reports throughput over the whole PDF size.
void Scan(benchmark::State& state, const std::string& pdf, bool expectInvoice) {
  for (auto _ : state) {
    std::string name;
    std::optional<std::string> xml = kolibra::ExtractEmbeddedInvoice(pdf, name);
    if (xml.has_value() != expectInvoice) state.SkipWithError("unexpected scan result");
    benchmark::DoNotOptimize(xml);
  }
  // Counts the full file once per iteration, which gives the bytes-per-second figure.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pdf.size()));
  state.counters["MB"] = static_cast<double>(pdf.size()) / 1e6;
}

void BM_PdfScan_Invoice20MB(benchmark::State& state) {
  // The function-local static generates the file once, on the first call, before the timed loop.
  static const std::string pdf = GeneratePdf(Invoice::ForTheScan);
  Scan(state, pdf, true);
}
BENCHMARK(BM_PdfScan_Invoice20MB)->Unit(benchmark::kMillisecond);

void BM_PdfScan_NoAttachment20MB(benchmark::State& state) {
  static const std::string pdf = GeneratePdf(Invoice::None);
  Scan(state, pdf, false);
}
BENCHMARK(BM_PdfScan_NoAttachment20MB)->Unit(benchmark::kMillisecond);

// The scan finds nothing, so the PDF is parsed: cross-reference table, catalog, name tree.
void BM_PdfStructure_Invoice20MB(benchmark::State& state) {
  static const std::string pdf = GeneratePdf(Invoice::ForTheStructure);
  Scan(state, pdf, true);
}
BENCHMARK(BM_PdfStructure_Invoice20MB)->Unit(benchmark::kMillisecond);

// A name tree of embedded files with 200,000 entries in one leaf (5 MB): the parsing work
// grows with the size of the objects it reads.
void BM_PdfStructure_WideNameTree(benchmark::State& state) {
  // A hand-built PDF: a catalog, one name-tree leaf of 200,000 names that all point at object 3,
  // and a file specification without /EF. The run therefore expects no invoice.
  static const std::string pdf = [] {
    std::string s = "%PDF-1.7\n";
    const size_t catalog = s.size();
    s += "1 0 obj\n<< /Type /Catalog /Names << /EmbeddedFiles 2 0 R >> >>\nendobj\n";
    const size_t tree = s.size();
    s += "2 0 obj\n<< /Names [";
    char entry[32];
    for (int i = 0; i < 200'000; ++i) {
      // Each entry is exactly 25 bytes, so the leaf holds 5,000,000 bytes of entries.
      std::snprintf(entry, sizeof entry, "(anhang%06d.xml) 3 0 R ", i);
      s += entry;
    }
    s += "] >>\nendobj\n";
    const size_t spec = s.size();
    s += "3 0 obj\n<< /Type /Filespec /F (anhang.xml) >>\nendobj\n";
    const size_t xref = s.size();
    // The free entry plus three objects gives /Size 4 in the trailer.
    s += "xref\n0 4\n0000000000 65535 f \n";
    for (size_t offset : {catalog, tree, spec}) {
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
      s += entry;
    }
    s += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return s;
  }();
  Scan(state, pdf, false);
}
BENCHMARK(BM_PdfStructure_WideNameTree)->Unit(benchmark::kMillisecond);

// 20 MB of object headers and no "endobj": quadratic for a plain regex search.
void BM_PdfScan_HeadersWithoutEndobj20MB(benchmark::State& state) {
  static const std::string pdf = [] {
    std::string s;
    while (s.size() < kTargetSize) s += "1 0 obj ";
    return s;
  }();
  Scan(state, pdf, false);
}
BENCHMARK(BM_PdfScan_HeadersWithoutEndobj20MB)->Unit(benchmark::kMillisecond);

// 50,000 file specifications, each referencing its own object.
void BM_PdfScan_ManyFileSpecs(benchmark::State& state) {
  static const std::string pdf = [] {
    std::string s;
    // Object n is a tiny stream and object kObjects+n is its file specification, with a distinct
    // name. None is named factur-x.xml, and the run expects no invoice.
    for (int n = 1; n <= kObjects; ++n)
      s += std::to_string(n) + " 0 obj\n<< /Length 4 >>\nstream\nabc\nendstream\nendobj\n" +
           std::to_string(kObjects + n) + " 0 obj\n<< /Type /Filespec /F (anhang" +
           std::to_string(n) + ".xml) /EF << /F " + std::to_string(n) + " 0 R >> >>\nendobj\n";
    return s;
  }();
  Scan(state, pdf, false);
}
BENCHMARK(BM_PdfScan_ManyFileSpecs)->Unit(benchmark::kMillisecond);

}  // namespace
