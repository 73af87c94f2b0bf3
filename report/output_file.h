// Writing an output file whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

namespace kolibra::report {

// Writes `data` to a temporary file beside `path` and renames it to `path` only when all is
// written, so a failure leaves any earlier file untouched. Throws ReportError.
void WriteOutputFile(const QString& path, const QByteArray& data);

}  // namespace kolibra::report
