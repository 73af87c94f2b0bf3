// kolibra-cli extract FILE [-o OUT]: the invoice XML embedded in a ZUGFeRD / Factur-X PDF.
#include <iostream>

#include "commands.h"
#include "loading/pdf_extract.h"
#include "model/errors.h"
#include "output_file.h"

namespace kolibra::cli {

namespace {

int Usage() {
  std::cerr << "Aufruf: kolibra-cli extract DATEI.pdf [-o AUSGABE]\n";
  return kFailed;
}

}  // namespace

int RunExtract(const std::vector<std::string>& args) {
  std::string input;
  std::string output;
  bool toFile = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (toFile || i + 1 == args.size()) return Usage();
      output = args[++i];
      toFile = true;
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      std::cerr << "Unbekannte Option: " << args[i] << "\n";
      return Usage();
    } else if (input.empty()) {
      input = args[i];
    } else {
      return Usage();
    }
  }
  if (input.empty() || (toFile && output.empty())) return Usage();
  std::string name;
  bool replaced = false;
  std::optional<std::string> xml = ExtractEmbeddedInvoiceFromFile(input, name, replaced);
  if (!xml) throw EKolibraError(kKeineZugferd);
  // The invoice written is the newest; that an older one is still in the file is worth knowing.
  if (replaced) std::cerr << "Hinweis: " << kRechnungGeaendert << "\n";
  if (toFile) {
    WriteFileReplacing(output, *xml);
    return kOk;
  }
  std::cout.write(xml->data(), static_cast<std::streamsize>(xml->size()));
  std::cout.flush();
  if (!std::cout) throw EKolibraError("Die Ausgabe konnte nicht geschrieben werden.");
  return kOk;
}

}  // namespace kolibra::cli
