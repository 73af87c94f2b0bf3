// kolibra-cli html|pdf FILE [-o OUT] [--expand]: the invoice report written as HTML or PDF.
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "commands.h"
#include "invoice_module.h"
#include "loading/invoice_file.h"
#include "model/errors.h"
#include "report/font_check.h"

namespace kolibra::cli {

namespace {

enum class Format { Html, Pdf };

struct Options {
  std::string input;
  std::string output;  // empty: N.html or N.pdf in the current folder
  bool expand = false;
};

// The usage line names html or pdf after the command that was run.
int Usage(Format format) {
  std::cerr << "Aufruf: kolibra-cli " << (format == Format::Html ? "html" : "pdf")
            << " DATEI [-o AUSGABE] [--expand]\n";
  return kFailed;
}

// Accepts exactly one input, at most one -o with a non-empty value and --expand anywhere; false on
// anything else.
bool ParseOptions(const std::vector<std::string>& args, Options& options) {
  bool toFile = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      // A second -o, a trailing -o or an empty value after it is bad usage.
      if (toFile || i + 1 == args.size() || args[i + 1].empty()) return false;
      options.output = args[++i];
      toFile = true;
    } else if (args[i] == "--expand") {
      options.expand = true;
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      std::cerr << "Unbekannte Option: " << args[i] << "\n";
      return false;
    } else if (options.input.empty()) {
      options.input = args[i];
    } else {
      return false;
    }
  }
  return !options.input.empty();
}

// Fonts need a QGuiApplication. Rendering needs no screen, so the offscreen platform serves
// unless the caller chose another one.
std::unique_ptr<QGuiApplication> StartGui() {
  // Only set when unset or empty, so a platform the caller chose is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static because QGuiApplication keeps referring to argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "kolibra-cli";
  static char* argv[] = {name, nullptr};
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  // A font problem is only a warning; the export still goes ahead.
  const QString problem = report::ArialFontProblem();
  if (!problem.isEmpty()) std::cerr << "Warnung: " << problem.toStdString() << "\n";
  return app;
}

int RunExport(const std::vector<std::string>& args, Format format) {
  Options options;
  if (!ParseOptions(args, options)) return Usage(format);
  // The application object has to outlive the export, so it is held until RunExport returns.
  const auto app = StartGui();
  auto reader = OpenInvoiceReader(options.input);
  if (!reader) throw EKolibraError(kKeineZugferd);
  TModul modul;
  modul.SetInvoice(reader->Load(), options.input);
  reader->ReleaseSource();
  // Expanding happens before the export, so the written document shows every section opened.
  if (options.expand) modul.DrillDown().expandAll();
  if (format == Format::Html) {
    // Without -o the module supplies a default name; an -o path is converted from the local 8-bit
    // encoding.
    modul.ExportHtml(options.output.empty() ? modul.HtmlFileName()
                                            : QFile::decodeName(options.output.c_str()));
  } else {
    modul.ExportPdf(options.output.empty() ? modul.PdfFileName()
                                           : QFile::decodeName(options.output.c_str()));
  }
  return kOk;
}

}  // namespace

int RunHtml(const std::vector<std::string>& args) {
  return RunExport(args, Format::Html);
}

int RunPdf(const std::vector<std::string>& args) {
  return RunExport(args, Format::Pdf);
}

}  // namespace kolibra::cli
