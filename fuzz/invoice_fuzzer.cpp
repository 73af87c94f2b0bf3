// Arbitrary bytes opened as an XML invoice, along the viewing path: reading into the tree, the
// value list and the plausibility check (whose rows must keep their shape), then every field of
// every report dataset, row by row, and the attachments the rows name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "invoice_datasets.h"
#include "loading/reader.h"
#include "model/base_object.h"
#include "model/errors.h"

namespace {

using namespace kolibra;

// Eight fields, so seven TABs, and no line break that would split a row.
bool WellFormedRow(const std::string& row) {
  return std::count(row.begin(), row.end(), '\t') == 7 &&
         row.find_first_of("\r\n") == std::string::npos;
}

// Walks a dataset as the report engine does. No dataset has more rows than the tree has values
// and findings; one that never ends is a fault.
void WalkDataset(TInvoiceDatasets& data, const TInvoiceDatasetInfo& info, size_t maxRows) {
  if (info.id == TInvoiceDataset::TradeAgreement) {  // read from other bands, never walked
    for (const std::string& field : info.fields) data.GetValue(info.id, field);
    return;
  }
  size_t rows = 0;
  for (data.First(info.id); !data.Eof(info.id); data.Next(info.id)) {
    if (++rows > maxRows) std::abort();
    for (const std::string& field : info.fields) data.GetValue(info.id, field);
    if (info.id == TInvoiceDataset::Anhaenge)
      data.FindAttachments(data.GetValue(info.id, "DATEINAME").Text());
  }
  data.Prior(info.id);
  data.GetValue(info.id, "ZAEHLER");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TERechnung_Reader reader(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml");
  TBase_Object* invoice = nullptr;
  try {
    invoice = reader.Load();
  } catch (const EKolibraError&) {
    return 0;
  }
  TInvoiceDatasets datasets;
  datasets.SetInvoice(invoice);
  const std::vector<std::string>& findings = datasets.Validierung();
  if (findings.empty() || !std::all_of(findings.begin(), findings.end(), WellFormedRow))
    std::abort();
  const size_t maxRows = datasets.AllFields().size() + findings.size() + size + 2;
  for (const TInvoiceDatasetInfo& info : TInvoiceDatasets::Datasets())
    WalkDataset(datasets, info, maxRows);
  return 0;
}
