// Arbitrary bytes opened as an XML invoice, along the viewing path: reading into the tree,
// every value of the tree and the plausibility check, whose rows must keep their shape.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "loading/reader.h"
#include "model/base_object.h"
#include "model/errors.h"
#include "validation/validation.h"

namespace {

// Eight fields, so seven TABs, and no line break that would split a row.
bool WellFormedRow(const std::string& row) {
  return std::count(row.begin(), row.end(), '\t') == 7 &&
         row.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kolibra;
  TERechnung_Reader reader(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml");
  TBase_Object* invoice = nullptr;
  try {
    invoice = reader.Load();
  } catch (const EKolibraError&) {
    return 0;
  }
  std::vector<std::string> rows;
  invoice->CollectValues(&rows, "Invoice");
  TStringList findings;
  TERechnungValidation::Validate(invoice, &findings);
  if (findings.empty() || !std::all_of(findings.begin(), findings.end(), WellFormedRow))
    std::abort();
  return 0;
}
