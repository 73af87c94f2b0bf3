#include "export_filters.h"

#include "invoice_module.h"

namespace kolibra {

const std::vector<ExportFilter>& ExportFilters() {
  static const std::vector<ExportFilter> filters = {
      {QStringLiteral("Export HTML"), QStringLiteral("HTML-Datei|*.html"),
       [](const TModul& m) { return m.HtmlFileName(); },
       [](TModul& m, const QString& path) { m.ExportHtml(path); }, false},
      // The PDF export shows its result, as the PDF export of the report always has.
      {QStringLiteral("Export PDF"), QStringLiteral("PDF-Datei|*.pdf"),
       [](const TModul& m) { return m.PdfFileName(); },
       [](TModul& m, const QString& path) { m.ExportPdf(path); }, true},
  };
  return filters;
}

}  // namespace kolibra
