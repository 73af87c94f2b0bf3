// Writing an output file whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace kolibra::report {

// Writes `data` to a temporary file beside `path` and renames it to `path` only when all is
// written, so a failure leaves any earlier file untouched. Throws ReportError.
void WriteOutputFile(const QString& path, const QByteArray& data);

// The same for output made piece by piece: `produce` hands each piece to the writer it is given.
// An exception from `produce` leaves any earlier file untouched too and is passed on.
void WriteOutputFile(
    const QString& path,
    const std::function<void(const std::function<void(const QByteArray&)>&)>& produce);

}  // namespace kolibra::report
