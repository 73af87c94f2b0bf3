// The whole road of one invoice, stage by stage, against the raw XML parse of the same bytes:
// parse, load into the tree, validation, report preparation with every group open (but "Alle
// Felder", which lists every value of the tree) on opening and again after a click, HTML, PDF.
// Prints a table of ratios to the parse and the growth from 1,000 to 10,000 lines.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "invoice_module.h"
#include "large_invoice.h"
#include "loading/reader.h"
#include "report/html_writer.h"
#include "report/pdf_writer.h"
#include "report/text_layout.h"
#include "validation/validation.h"

namespace kolibra::bench {
namespace {

// The invoice of a case: a real XRechnung, or a generated one of n lines.
const std::string& Bytes(int lines) {
  static std::map<int, std::string> cache;
  auto it = cache.find(lines);
  if (it != cache.end()) return it->second;
  std::string bytes;
  if (lines == 0) {
    std::ifstream in(KOLIBRA_SAMPLE_INVOICE, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    bytes = MakeLargeUblInvoice(lines);
  }
  return cache.emplace(lines, std::move(bytes)).first->second;
}

std::string CaseName(int lines) {
  return lines == 0 ? "XRechnung 01.01a" : std::to_string(lines) + " Positionen";
}

struct Loaded {
  std::unique_ptr<TERechnung_Reader> reader;
  std::unique_ptr<TModul> modul;
};

Loaded& LoadedFor(int lines) {
  static std::map<int, Loaded> cache;
  Loaded& l = cache[lines];
  if (!l.modul) {
    l.reader = std::make_unique<TERechnung_Reader>(Bytes(lines), "x.xml");
    l.modul = std::make_unique<TModul>();
    l.modul->SetInvoice(l.reader->Load());
    l.modul->DrillDown().expandAll();
    l.modul->DrillDown().toggle({QStringLiteral("ghAlleFelder"), 0});
  }
  return l;
}

void Parse(benchmark::State& state) {
  const std::string& bytes = Bytes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(ParseInvoiceXml(bytes, doc));
  }
}

void Load(benchmark::State& state) {
  TERechnung_Reader reader(Bytes(static_cast<int>(state.range(0))), "x.xml");
  for (auto _ : state) benchmark::DoNotOptimize(reader.Load());
}

void Validate(benchmark::State& state) {
  const TBase_Object* invoice = LoadedFor(static_cast<int>(state.range(0))).reader->Invoice();
  TStringList rows;
  for (auto _ : state) TERechnungValidation::Validate(invoice, &rows);
}

// The preparation when an invoice is opened: no text measured before. (The fonts themselves are
// loaded by then, as they are in the viewer after its start.)
void Prepare(benchmark::State& state) {
  TModul& modul = *LoadedFor(static_cast<int>(state.range(0))).modul;
  for (auto _ : state) {
    state.PauseTiming();
    report::TextLayouter::ForgetKeptWidths();
    state.ResumeTiming();
    benchmark::DoNotOptimize(modul.Prepare().height());
  }
}

// The preparation after a click on a group heading: the widths of the texts shown before are
// known.
void PrepareAgain(benchmark::State& state) {
  TModul& modul = *LoadedFor(static_cast<int>(state.range(0))).modul;
  modul.Prepare();
  for (auto _ : state) benchmark::DoNotOptimize(modul.Prepare().height());
}

void Html(benchmark::State& state) {
  TModul& modul = *LoadedFor(static_cast<int>(state.range(0))).modul;
  const report::PreparedDocument doc = modul.Prepare();
  for (auto _ : state) benchmark::DoNotOptimize(report::HtmlDocument(doc, "x").size());
}

void Pdf(benchmark::State& state) {
  TModul& modul = *LoadedFor(static_cast<int>(state.range(0))).modul;
  const report::PreparedDocument doc = modul.Prepare();
  for (auto _ : state) benchmark::DoNotOptimize(report::PdfDocument(doc, "x").size());
}

// Collects the times per stage and case, and prints the table when the run is over.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string name = r.benchmark_name();
      const size_t slash = name.find('/');
      // every stage is registered in milliseconds
      times_[std::stoi(name.substr(slash + 1))][name.substr(0, slash)] = r.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const char* stages[] = {"Parse", "Load", "Validate", "Prepare", "PrepareAgain", "Html", "Pdf"};
    std::printf("\n%-34s", "Stufe (Vielfaches der XML-Analyse)");
    for (auto& [lines, t] : times_) std::printf(" %16s", CaseName(lines).c_str());
    std::printf(" %14s\n", "10000/1000");
    for (const char* s : stages) {
      std::printf("%-34s", s);
      for (auto& [lines, t] : times_) std::printf(" %16.1f", t[s] / t["Parse"]);
      if (times_.count(1000) && times_.count(10000))
        std::printf(" %14.1f", times_[10000][s] / times_[1000][s]);
      std::printf("\n");
    }
    for (auto& [lines, t] : times_)
      std::printf("Laden + Prüfen + Aufbereiten, %s: %.1f-fach\n", CaseName(lines).c_str(),
                  (t["Load"] + t["Validate"] + t["Prepare"]) / t["Parse"]);
  }

 private:
  std::map<int, std::map<std::string, double>> times_;  // case -> stage -> ms
};

}  // namespace
}  // namespace kolibra::bench

int main(int argc, char** argv) {
  using namespace kolibra::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  using Stage = std::pair<const char*, void (*)(benchmark::State&)>;
  for (auto [name, fn] : {Stage{"Parse", Parse}, Stage{"Load", Load}, Stage{"Validate", Validate},
                          Stage{"Prepare", Prepare}, Stage{"PrepareAgain", PrepareAgain},
                          Stage{"Html", Html}, Stage{"Pdf", Pdf}}) {
    for (int lines : {0, 1000, 10000})
      benchmark::RegisterBenchmark(name, fn)
          ->Arg(lines)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(lines == 10000 ? 2.0 : 0.5);
  }
  benchmark::Initialize(&argc, argv);
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
