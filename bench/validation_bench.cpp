// Validation of a 10,000-line invoice against the load of the same document.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "large_invoice.h"
#include "loading/reader.h"
#include "validation/validation.h"

namespace kolibra::bench {
namespace {

constexpr int kLines = 10000;

const std::string& UblDocument() {
  static const std::string doc = MakeLargeUblInvoice(kLines);
  return doc;
}

void BM_LoadUbl(benchmark::State& state) {
  TERechnung_Reader reader(UblDocument(), "gross.xml");
  for (auto _ : state) benchmark::DoNotOptimize(reader.Load());
  state.SetLabel(std::to_string(kLines) + " Positionen");
}
BENCHMARK(BM_LoadUbl)->Unit(benchmark::kMillisecond);

void BM_ValidateUbl(benchmark::State& state) {
  TERechnung_Reader reader(UblDocument(), "gross.xml");
  TBase_Object* invoice = reader.Load();
  TStringList rows;
  TERechnungValidation::Validate(invoice, &rows);
  if (rows.size() != 1) throw std::logic_error("the generated invoice has findings: " + rows[0]);
  for (auto _ : state) {
    TERechnungValidation::Validate(invoice, &rows);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetLabel(std::to_string(kLines) + " Positionen");
}
BENCHMARK(BM_ValidateUbl)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolibra::bench
