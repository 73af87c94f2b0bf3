// Arbitrary bytes read as a validation stylesheet: the assert list and its display lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/errors.h"
#include "schematron/validator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kolibra;
  TERechnung_Validator validator("fuzz.xslt");
  try {
    FormatAssertLines(
        validator.LoadFromMemory(std::string_view(reinterpret_cast<const char*>(data), size)));
  } catch (const EKolibraError&) {
  }
  return 0;
}
