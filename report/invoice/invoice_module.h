// The invoice report module: the invoice datasets bound to the report engine, the invoice
// template, the drill-down state, and the export names and captions of one invoice.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "invoice_datasets.h"
#include "report/dataset.h"
#include "report/drill_down.h"
#include "report/prepared_document.h"
#include "report/report_template.h"

namespace kolibra {

// The compiled-in invoice template.
inline constexpr const char* kInvoiceTemplateResource = ":/invoice/invoice.xml";

class TModul {
 public:
  // Uses the compiled-in invoice template.
  TModul();
  explicit TModul(report::ReportTemplate aTemplate);
  TModul(const TModul&) = delete;
  TModul& operator=(const TModul&) = delete;

  // Lists all values, runs the validation and names the exports and the window after the
  // invoice. With no invoice the names and captions stay as they were. `openedFile` is the file
  // the user opened when the invoice was taken out of it (a PDF): the exports are named after
  // that file, and the status text names both.
  void SetInvoice(const TBase_Object* invoice, const std::string& openedFile = {});
  const TBase_Object* Invoice() const { return fData.Invoice(); }
  const TInvoiceDatasets& Data() const { return fData; }

  QString HtmlFileName() const { return fHtmlFileName; }  // N.html
  QString PdfFileName() const { return fPdfFileName; }    // N.pdf
  QString Caption() const { return fCaption; }            // "Kolibra (N)"
  QString StatusText() const { return fStatusText; }      // "F" or "rechnung.pdf → factur-x.xml"
  // Adds to the status text that an update of the PDF replaced the invoice it first held.
  void NoteInvoiceReplaced();
  QString DocumentTitle() const;  // title of exported documents: the file name without folder

  const report::ReportTemplate& Template() const { return fTemplate; }
  void SetTemplate(report::ReportTemplate aTemplate) { fTemplate = std::move(aTemplate); }
  report::DrillDown& DrillDown() { return fDrillDown; }

  // Prepares the report with the groups opened or closed as the drill-down state says.
  report::PreparedDocument Prepare();
  // Prepares and writes; the files are written whole or not at all. Throw report::ReportError.
  void ExportHtml(const QString& path);
  void ExportPdf(const QString& path);

  // The attachments a double-click on a report object stands for: only the file-name memo of
  // the attachment section counts; every entry of that name, decoded.
  std::vector<TAttachmentContent> AttachmentsFor(const QString& objectName,
                                                 const QString& shownText) const;

 private:
  void BindDatasets();

  TInvoiceDatasets fData;
  std::vector<std::unique_ptr<report::UserDataset>> fDatasets;
  report::ReportTemplate fTemplate;
  report::DrillDown fDrillDown;
  QString fHtmlFileName, fPdfFileName, fCaption, fStatusText;
};

}  // namespace kolibra
