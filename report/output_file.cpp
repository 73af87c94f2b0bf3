#include "report/output_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "report/report_error.h"

namespace kolibra::report {

namespace {

// Qt's own error texts are English; the user reads why in German.
QString Reason(const QString& path, int error) {
  const QFileInfo info(path);
  if (info.isDir()) return QStringLiteral("Das Ziel ist ein Ordner.");
  if (!info.absoluteDir().exists()) return QStringLiteral("Der Ordner ist nicht vorhanden.");
  switch (error) {
    case EACCES:
    case EPERM:
      return QStringLiteral("Der Zugriff wurde verweigert.");
    case ENOSPC:
      return QStringLiteral("Der Datenträger ist voll.");
    case EROFS:
      return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case 0:
      return QStringLiteral("Das Schreiben ist fehlgeschlagen.");
    default:
      return QStringLiteral("Das Schreiben ist fehlgeschlagen (Fehlernummer %1).").arg(error);
  }
}

}  // namespace

void WriteOutputFile(const QString& path, const QByteArray& data) {
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
    const int error = errno;
    file.cancelWriting();
    throw ReportError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden. %2")
                          .arg(path, Reason(path, error)));
  }
}

}  // namespace kolibra::report
