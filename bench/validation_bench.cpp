// Validation of a 10,000-line invoice against the load of the same document.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "large_invoice.h"
#include "loading/reader.h"
#include "validation/validation.h"

namespace kolibra::bench {
namespace {

// Line count of both generated invoices.
constexpr int kLines = 10000;

// The invoice is built once on first use, so generating it stays out of the timed loops.
const std::string& UblDocument() {
  static const std::string doc = MakeLargeUblInvoice(kLines);
  return doc;
}

// The same invoice without the OrderReference element.
const std::string& UblDocumentWithoutOrder() {
  static const std::string doc = MakeLargeUblInvoice(kLines, false);
  return doc;
}

void BM_LoadUbl(benchmark::State& state) {
  TERechnung_Reader reader(UblDocument(), "gross.xml");
  for (auto _ : state) benchmark::DoNotOptimize(reader.Load());
  state.SetLabel(std::to_string(kLines) + " Positionen");
}
BENCHMARK(BM_LoadUbl)->Unit(benchmark::kMillisecond);

void Validate(benchmark::State& state, const std::string& document, size_t expectedRows) {
  TERechnung_Reader reader(document, "gross.xml");
  TBase_Object* invoice = reader.Load();
  TStringList rows;
  // An untimed first pass checks the finding count. A change in the generated invoice or the rules
  // then stops the benchmark instead of timing a different workload.
  TERechnungValidation::Validate(invoice, &rows);
  if (rows.size() != expectedRows) throw std::logic_error("unexpected findings: " + rows[0]);
  for (auto _ : state) {
    TERechnungValidation::Validate(invoice, &rows);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetLabel(std::to_string(kLines) + " Positionen");
}

void BM_ValidateUbl(benchmark::State& state) {
  // With the order reference present, validation is expected to yield exactly one row.
  Validate(state, UblDocument(), 1);
}
BENCHMARK(BM_ValidateUbl)->Unit(benchmark::kMillisecond);

// The missing order number sends the header rules through the whole field list.
void BM_ValidateUblWithoutOrder(benchmark::State& state) {
  // Without the order reference, one more row is expected, two in all.
  Validate(state, UblDocumentWithoutOrder(), 2);
}
BENCHMARK(BM_ValidateUblWithoutOrder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolibra::bench
