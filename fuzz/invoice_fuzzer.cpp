// Arbitrary bytes opened as an XML invoice, along the viewing path: reading into the tree and
// every value of the tree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "loading/reader.h"
#include "model/base_object.h"
#include "model/errors.h"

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
  return 0;
}
