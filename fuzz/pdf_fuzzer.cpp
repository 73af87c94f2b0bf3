// Arbitrary bytes opened as a PDF: the scan for the embedded invoice, then the invoice read
// from what it found, as the front ends do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loading/pdf_extract.h"
#include "loading/reader.h"
#include "model/base_object.h"
#include "model/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kolibra;
  std::string name = "vorher";
  std::optional<std::string> xml;
  try {
    xml = ExtractEmbeddedInvoice(std::string_view(reinterpret_cast<const char*>(data), size), name);
  } catch (const EKolibraError&) {
    return 0;
  }
  if (!xml) {
    if (!name.empty()) std::abort();  // the name is emptied when nothing comes back
    return 0;
  }
  if (name.empty()) std::abort();
  TERechnung_Reader reader(std::move(*xml), name);
  try {
    std::vector<std::string> rows;
    reader.Load()->CollectValues(&rows, "Invoice");
  } catch (const EKolibraError&) {
  }
  return 0;
}
