// kolibra-cli: the headless front end over the engine.
#include <cstring>
#include <exception>
#include <iostream>

#include "commands.h"
#include "model/errors.h"

namespace kolibra::cli {

namespace {

// The help text follows the command table, so a new entry appears here without further changes.
void PrintUsage(std::ostream& out) {
  out << "Aufruf: kolibra-cli BEFEHL [OPTIONEN] DATEI...\n\nBefehle:\n";
  for (const Command& c : Commands())
    out << "  " << c.name << " " << c.usage << "\n      " << c.summary << "\n";
}

}  // namespace

// Built once, on the first call; the table's order is both the help order and the lookup order,
// and html/pdf exist only with KOLIBRA_WITH_REPORT.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"fields", "DATEI",
       "Listet alle Werte der Rechnung als Pfad=Wert, eine Zeile je Wert (Zeilenumbrüche im Wert "
       "als \\n).",
       RunFields},
      {"check", "[--format text|tsv|json] DATEI...",
       "Prüft jede Datei mit der kleinen Validierung und listet die Befunde. Status 1 bei "
       "Fehlern, 2 wenn eine Datei nicht geladen werden konnte.",
       RunCheck},
      {"extract", "DATEI.pdf [-o AUSGABE]",
       "Gibt die in einer ZUGFeRD-/Factur-X-PDF eingebettete Rechnung (XML) aus, mit -o in eine "
       "Datei.",
       RunExtract},
      {"asserts", "DATEI.xslt",
       "Listet die Prüfregeln (Asserts) eines Schematron-XSLT: ID | Schwere | Kontext.",
       RunAsserts},
#ifdef KOLIBRA_WITH_REPORT
      {"html", "DATEI [-o AUSGABE] [--expand]",
       "Schreibt die Rechnung (XML oder PDF) als HTML-Dokument, ohne -o unter dem Namen der "
       "Rechnung in den aktuellen Ordner; --expand klappt vorher alle Abschnitte auf.",
       RunHtml},
      {"pdf", "DATEI [-o AUSGABE] [--expand]",
       "Schreibt die Rechnung (XML oder PDF) als PDF-Dokument, ohne -o unter dem Namen der "
       "Rechnung in den aktuellen Ordner; --expand klappt vorher alle Abschnitte auf.",
       RunPdf},
#endif
  };
  return commands;
}

}  // namespace kolibra::cli

// argv[1] names the command; everything after it goes to that command's run function, whose return
// value is the exit status.
int main(int argc, char** argv) {
  using namespace kolibra::cli;
  if (argc < 2) {
    PrintUsage(std::cerr);
    return kFailed;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
      std::strcmp(argv[1], "hilfe") == 0) {
    PrintUsage(std::cout);
    return kOk;
  }
  // Skips the program name and the command name.
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const Command& c : Commands()) {
    if (std::strcmp(argv[1], c.name) != 0) continue;
    try {
      // Any std::exception leaving a command, such as a German EKolibraError from loading, is
      // printed as its bare message and ends with kFailed (2).
      return c.run(args);
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      return kFailed;
    }
  }
  std::cerr << "Unbekannter Befehl: " << argv[1] << "\n\n";
  PrintUsage(std::cerr);
  return kFailed;
}
