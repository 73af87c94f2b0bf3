// Reads a report template from its XML file; see template-format.md for the format.
#pragma once

#include <QByteArray>
#include <QString>

#include "report/report_template.h"

namespace kolibra::report {

// Reads a file or a compiled-in resource (":/..."). Throws ReportError with a German message
// naming the file and line for a template that cannot be read or is not well-formed.
ReportTemplate LoadTemplate(const QString& path);

// The same for XML already in memory; `sourceName` names it in messages.
ReportTemplate ParseTemplate(const QByteArray& xml, const QString& sourceName);

}  // namespace kolibra::report
