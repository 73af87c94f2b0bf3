// The one way the program turns an invoice file into something visible: the preview window,
// an HTML or PDF rendering opened in the default program, or the report designer.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "invoice_module.h"
#include "loading/reader.h"

class QWidget;

namespace kolibra {

class Desktop;

// An invoice file loaded for the preview window: the module shows the tree the reader owns, so
// the module is freed first.
struct TLoadedInvoice {
  std::unique_ptr<TERechnung_Reader> reader;
  std::unique_ptr<TModul> modul;
};

// Reads the file (a PDF is scanned for its embedded invoice) and builds its tree and module.
// Throws EKolibraError or report::ReportError with a German message when the file holds no
// invoice that can be shown.
TLoadedInvoice LoadInvoiceFile(const std::string& fileName);

class IERechnung_ReaderAdapter {
 public:
  virtual ~IERechnung_ReaderAdapter() = default;
  virtual void DesignReport() = 0;
  virtual void ShowReport() = 0;
  virtual void ExportToPDF() = 0;
  virtual void ExportToHtml() = 0;
};

// Creates the adapter for a file; errors while opening it propagate.
using AdapterFactory =
    std::function<std::unique_ptr<IERechnung_ReaderAdapter>(const std::string& fileName)>;

class TERechnung_ReaderAdapter : public IERechnung_ReaderAdapter {
 public:
  // A name ending in ".pdf" (any case) is scanned for the embedded invoice; a PDF without one
  // still gives an adapter, whose operations then fail. File errors throw EKolibraError.
  // `parent` becomes the parent of the windows the adapter opens.
  TERechnung_ReaderAdapter(const std::string& aFileName, Desktop& desktop,
                           QWidget* parent = nullptr);
  ~TERechnung_ReaderAdapter() override;

  // Each operation builds the invoice tree afresh from the reader's memory copy. They throw
  // EKolibraError ("Das ist keine ZUGfERD/XRechnung!", "Das ist keine XRechnung!") or
  // report::ReportError.
  void DesignReport() override;
  void ShowReport() override;
  void ExportToPDF() override;  // into the run's private folder, then opened
  void ExportToHtml() override;

  // The file written by the last export; empty before.
  const std::string& LastExport() const { return fLastExport; }

 private:
  // A module holding a freshly loaded tree; nullptr when the reader gives no invoice.
  std::unique_ptr<TModul> CreateModule();
  void Export(bool pdf);

  std::string fFileName;
  bool fReplaced;  // set by opening the file, so declared before the reader
  std::unique_ptr<TERechnung_Reader> fReader;
  Desktop& fDesktop;
  QWidget* fParent;
  std::string fLastExport;
};

}  // namespace kolibra
