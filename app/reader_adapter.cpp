/*
 * Turns an invoice file into a reader and a module, and hands the module to the preview window,
 * the HTML or PDF export or the designer. Each adapter opens its reader once, and each operation
 * then builds a fresh module from it. That module lives only as long as the window or export that
 * uses it.
 */
#include "reader_adapter.h"

#include <QFile>

#include "designer_form.h"
#include "desktop.h"
#include "desktop_services.h"
#include "invoice_module.h"
#include "loading/invoice_file.h"
#include "model/errors.h"
#include "preview_form.h"
#include "report/report_error.h"

namespace kolibra {

TLoadedInvoice LoadInvoiceFile(const std::string& fileName) {
  bool replaced = false;
  // A braced initializer runs in order, so the reader, and with it `replaced`, is ready before the
  // module is made. A missing reader is only checked afterwards.
  TLoadedInvoice loaded{OpenInvoiceReader(fileName, replaced), std::make_unique<TModul>()};
  if (!loaded.reader) throw EKolibraError(kKeineZugferd);
  loaded.modul->SetInvoice(loaded.reader->Load(), fileName);
  if (replaced) loaded.modul->NoteInvoiceReplaced();
  return loaded;
}

TERechnung_ReaderAdapter::TERechnung_ReaderAdapter(const std::string& aFileName, Desktop& desktop,
                                                   QWidget* parent)
    : fFileName(aFileName),
      fReplaced(false),
      fReader(OpenInvoiceReader(aFileName, fReplaced)),
      fDesktop(desktop),
      fParent(parent) {}

TERechnung_ReaderAdapter::~TERechnung_ReaderAdapter() = default;

std::unique_ptr<TModul> TERechnung_ReaderAdapter::CreateModule() {
  if (!fReader) throw EKolibraError(kKeineZugferd);
  auto modul = std::make_unique<TModul>();
  modul->SetInvoice(fReader->Load(), fFileName);
  // When the reader yields no invoice, the operation ends quietly: the callers return without a
  // window or an export.
  if (!modul->Invoice()) return nullptr;
  if (fReplaced) modul->NoteInvoiceReplaced();
  return modul;
}

void TERechnung_ReaderAdapter::ShowReport() {
  std::unique_ptr<TModul> modul = CreateModule();
  if (!modul) return;
  // The module is a local, so it outlives the modal window that shows it; exec returns only when
  // the window closes.
  TPreviewForm1 form(*modul, fDesktop, fParent);
  form.PrepareReport();
  form.exec();
}

void TERechnung_ReaderAdapter::ExportToHtml() {
  Export(false);
}

void TERechnung_ReaderAdapter::ExportToPDF() {
  Export(true);
}

void TERechnung_ReaderAdapter::Export(bool pdf) {
  std::unique_ptr<TModul> modul = CreateModule();
  if (!modul) return;
  // The name comes from the invoice (for a PDF from the embedded file), so it is reduced to a
  // plain file name before it is joined to the folder.
  const std::string name =
      SanitizeAttachmentName((pdf ? modul->PdfFileName() : modul->HtmlFileName()).toStdString());
  const std::string path = PrivateTempDir() + "/" + name;
  if (pdf)
    modul->ExportPdf(QString::fromStdString(path));
  else
    modul->ExportHtml(QString::fromStdString(path));
  // The path is recorded only once the export has returned, so an export that throws leaves the
  // previous path in place.
  fLastExport = path;
  fDesktop.Open(path);
}

void TERechnung_ReaderAdapter::DesignReport() {
  std::unique_ptr<TModul> modul = CreateModule();
  if (!modul) return;
  // The template comes from the program's resources. The designer gets its bytes and the source
  // name "Rechnung.xml".
  QFile source(QString::fromUtf8(kInvoiceTemplateResource));
  if (!source.open(QIODevice::ReadOnly))
    throw report::ReportError(QStringLiteral("Die eingebaute Berichtsvorlage fehlt."));
  TDesignerForm designer(*modul, fDesktop, source.readAll(), QStringLiteral("Rechnung.xml"),
                         fParent);
  designer.exec();
}

}  // namespace kolibra
