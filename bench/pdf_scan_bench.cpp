// The PDF scan on a generated 20 MB PDF with 50,000 objects, and on hostile files of that size.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <stdexcept>
#include <string>

#include "loading/pdf_extract.h"

namespace {

constexpr size_t kTargetSize = 20'000'000;
constexpr int kObjects = 50'000;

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

// Pages, fonts and content streams of random bytes (as compressed content looks), with the
// invoice's file specification and stream at the very end, so the whole file is scanned.
std::string GeneratePdf(bool withInvoice) {
  std::mt19937 rng(20);
  std::string pdf = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  pdf.reserve(kTargetSize + (1 << 20));
  const int streams = kObjects / 2;
  const size_t streamSize = kTargetSize / streams - 200;
  std::string data(streamSize, '\0');
  for (int n = 1; n <= kObjects - 2; ++n) {
    pdf += std::to_string(n) + " 0 obj\n";
    if (n % 2 == 0) {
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
  if (withInvoice) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsm:CrossIndustryInvoice>";
    for (int i = 0; i < 200; ++i)
      xml += "<ram:IncludedSupplyChainTradeLineItem><ram:LineID>" + std::to_string(i) +
             "</ram:LineID></ram:IncludedSupplyChainTradeLineItem>";
    xml += "</rsm:CrossIndustryInvoice>\n";
    std::string packed = Deflate(xml);
    pdf += std::to_string(kObjects - 1) + " 0 obj\n<< /Type /EmbeddedFile /Subtype /text#2Fxml " +
           "/Filter /FlateDecode /Length " + std::to_string(packed.size()) + " >>\nstream\n" +
           packed + "\nendstream\nendobj\n";
    pdf += std::to_string(kObjects) + " 0 obj\n<< /Type /Filespec /F (factur-x.xml) " +
           "/UF (factur-x.xml) /EF << /F " + std::to_string(kObjects - 1) +
           " 0 R >> /AFRelationship /Alternative >>\nendobj\n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(kObjects + 1) + " >>\n%%EOF\n";
  return pdf;
}

void Scan(benchmark::State& state, const std::string& pdf, bool expectInvoice) {
  for (auto _ : state) {
    std::string name;
    std::optional<std::string> xml = kolibra::ExtractEmbeddedInvoice(pdf, name);
    if (xml.has_value() != expectInvoice) state.SkipWithError("unexpected scan result");
    benchmark::DoNotOptimize(xml);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pdf.size()));
  state.counters["MB"] = static_cast<double>(pdf.size()) / 1e6;
}

void BM_PdfScan_Invoice20MB(benchmark::State& state) {
  static const std::string pdf = GeneratePdf(true);
  Scan(state, pdf, true);
}
BENCHMARK(BM_PdfScan_Invoice20MB)->Unit(benchmark::kMillisecond);

void BM_PdfScan_NoAttachment20MB(benchmark::State& state) {
  static const std::string pdf = GeneratePdf(false);
  Scan(state, pdf, false);
}
BENCHMARK(BM_PdfScan_NoAttachment20MB)->Unit(benchmark::kMillisecond);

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
