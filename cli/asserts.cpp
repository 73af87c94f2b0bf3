// kolibra-cli asserts FILE.xslt: the asserts of a validation stylesheet, as the developer window
// lists them.
#include <iostream>

#include "commands.h"
#include "schematron/validator.h"

namespace kolibra::cli {

int RunAsserts(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "Aufruf: kolibra-cli asserts DATEI.xslt\n";
    return kFailed;
  }
  TERechnung_ValidatorAdapter adapter(args[0]);
  adapter.Validate();
  std::string out;
  for (const std::string& line : FormatAssertLines(*adapter.AssertList())) out += line + "\n";
  std::cout << out;
  return kOk;
}

}  // namespace kolibra::cli
