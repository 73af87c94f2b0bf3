// The exports the preview offers, in registration order: index 0 is HTML, index 1 is PDF (the
// right-click menu relies on that order).
#pragma once

#include <QString>
#include <vector>

namespace kolibra {

class TModul;

struct ExportFilter {
  QString description;   // "Export HTML"; the tool-bar menu adds "..."
  QString dialogFilter;  // for the save dialog, "Beschreibung|*.ext"
  QString (*fileName)(const TModul&);
  void (*write)(TModul&, const QString& path);
  bool openAfterExport;
};

const std::vector<ExportFilter>& ExportFilters();

}  // namespace kolibra
