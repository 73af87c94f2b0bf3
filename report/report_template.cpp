/*
 * Linear lookups by name that return the first match, or nullptr when nothing matches.
 */
#include "report/report_template.h"

namespace kolibra::report {

const ReportObject* Band::object(const QString& objectName) const {
  for (const ReportObject& o : objects)
    if (Base(o).name == objectName) return &o;
  return nullptr;
}

const Style* ReportTemplate::style(const QString& styleName) const {
  for (const Style& s : styles)
    if (s.name == styleName) return &s;
  return nullptr;
}

}  // namespace kolibra::report
