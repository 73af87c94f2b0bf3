// Arbitrary bytes opened as an XML invoice and shown as the viewer shows it: the invoice report
// prepared from the compiled-in template and exported as HTML and PDF.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "invoice_module.h"
#include "loading/reader.h"
#include "model/errors.h"
#include "report/html_writer.h"
#include "report/pdf_writer.h"
#include "report/report_error.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kolibra;
  TERechnung_Reader reader(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml");
  TBase_Object* invoice = nullptr;
  try {
    invoice = reader.Load();
  } catch (const EKolibraError&) {
    return 0;
  }
  static TModul modul;  // the template is read once
  modul.SetInvoice(invoice);
  // Both drill-down states, chosen by a bit of the input so each input stays reproducible.
  if (size % 2)
    modul.DrillDown().collapseAll();
  else
    modul.DrillDown().expandAll();
  try {
    const report::PreparedDocument document = modul.Prepare();
    report::HtmlDocument(document, modul.DocumentTitle());
    report::PdfDocument(document, modul.DocumentTitle());
  } catch (const report::ReportError&) {
    std::abort();  // the compiled-in template names only datasets that exist
  }
  modul.SetInvoice(nullptr);
  return 0;
}
