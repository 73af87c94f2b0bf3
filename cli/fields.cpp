// kolibra-cli fields FILE: every value of the invoice as a path=value row.
#include <iostream>

#include "commands.h"
#include "loading/invoice_file.h"
#include "model/errors.h"

namespace kolibra::cli {

int RunFields(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "Aufruf: kolibra-cli fields DATEI\n";
    return kFailed;
  }
  auto reader = OpenInvoiceReader(args[0]);
  if (!reader) throw EKolibraError(kKeineZugferd);
  TBase_Object* invoice = reader->Load();
  std::vector<std::string> rows;
  invoice->CollectValues(&rows, "Invoice");
  // One row per line: line breaks and tabs inside a value are written as \n, \r and \t.
  std::string out;
  for (const std::string& r : rows) {
    for (char c : r) {
      if (c == '\n')
        out += "\\n";
      else if (c == '\r')
        out += "\\r";
      else if (c == '\t')
        out += "\\t";
      else
        out += c;
    }
    out += '\n';
  }
  std::cout << out;
  return kOk;
}

}  // namespace kolibra::cli
