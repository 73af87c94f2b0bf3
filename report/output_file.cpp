#include "report/output_file.h"

#include <QSaveFile>

#include "report/report_error.h"

namespace kolibra::report {

void WriteOutputFile(const QString& path, const QByteArray& data) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
    throw ReportError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2")
                          .arg(path, file.errorString()));
}

}  // namespace kolibra::report
