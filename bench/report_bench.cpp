// The invoice report of large invoices: preparing it with every section and line open, then
// writing HTML and PDF. Preparation and HTML must grow linearly with the number of lines.
// "Alle Felder" (57 values per line) stays closed there; it has benchmarks of its own.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <map>
#include <memory>
#include <stdexcept>

#include "invoice_module.h"
#include "large_invoice.h"
#include "loading/reader.h"
#include "report/html_writer.h"
#include "report/pdf_writer.h"

namespace kolibra::bench {
namespace {

// Fonts need a QGuiApplication; it needs no screen.
void StartGui() {
  static std::unique_ptr<QGuiApplication> app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kolibra-bench";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

const report::GroupInstance kAllFields{QStringLiteral("ghAlleFelder"), 0};

// One loaded invoice per size, kept for all benchmarks of that size.
struct Invoice {
  std::unique_ptr<TERechnung_Reader> reader;
  std::unique_ptr<TModul> modul;
};

TModul& ModulFor(int lines) {
  static std::map<int, Invoice> invoices;
  Invoice& invoice = invoices[lines];
  if (!invoice.modul) {
    StartGui();
    invoice.reader = std::make_unique<TERechnung_Reader>(MakeLargeUblInvoice(lines), "gross.xml");
    invoice.modul = std::make_unique<TModul>();
    invoice.modul->SetInvoice(invoice.reader->Load());
    invoice.modul->DrillDown().expandAll();
    invoice.modul->DrillDown().toggle(kAllFields);
  }
  return *invoice.modul;
}

const report::PreparedDocument& DocumentFor(int lines) {
  static std::map<int, report::PreparedDocument> documents;
  auto it = documents.find(lines);
  if (it == documents.end()) it = documents.emplace(lines, ModulFor(lines).Prepare()).first;
  return it->second;
}

void Label(benchmark::State& state) {
  state.SetLabel(std::to_string(state.range(0)) + " Positionen");
  state.SetComplexityN(state.range(0));
}

void BM_PrepareReport(benchmark::State& state) {
  TModul& modul = ModulFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    report::PreparedDocument doc = modul.Prepare();
    if (doc.objects().size() < static_cast<size_t>(state.range(0)) * 30)
      throw std::logic_error("not every line was opened");
    benchmark::DoNotOptimize(doc.height());
  }
  Label(state);
}
BENCHMARK(BM_PrepareReport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// As the report first shows: the closed "Alle Felder" still walks its rows (57 per line).
void BM_PrepareReportAsOpened(benchmark::State& state) {
  TModul& modul = ModulFor(static_cast<int>(state.range(0)));
  const report::DrillDown expanded = modul.DrillDown();
  modul.DrillDown() = report::DrillDown();
  for (auto _ : state) benchmark::DoNotOptimize(modul.Prepare().height());
  modul.DrillDown() = expanded;
  Label(state);
}
BENCHMARK(BM_PrepareReportAsOpened)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// "Alle Felder" opened as well: every value laid out.
void BM_PrepareReportWithAllFields(benchmark::State& state) {
  TModul& modul = ModulFor(static_cast<int>(state.range(0)));
  modul.DrillDown().toggle(kAllFields);
  for (auto _ : state) benchmark::DoNotOptimize(modul.Prepare().height());
  modul.DrillDown().toggle(kAllFields);
  Label(state);
}
BENCHMARK(BM_PrepareReportWithAllFields)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_WriteHtml(benchmark::State& state) {
  const report::PreparedDocument& doc = DocumentFor(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    QByteArray html = report::HtmlDocument(doc, QStringLiteral("gross.xml"));
    bytes = html.size();
    benchmark::DoNotOptimize(html.data());
  }
  state.counters["MB"] = bytes / 1e6;
  Label(state);
}
BENCHMARK(BM_WriteHtml)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_WritePdf(benchmark::State& state) {
  const report::PreparedDocument& doc = DocumentFor(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    QByteArray pdf = report::PdfDocument(doc, QStringLiteral("gross.xml"));
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["MB"] = bytes / 1e6;
  Label(state);
}
BENCHMARK(BM_WritePdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace kolibra::bench
