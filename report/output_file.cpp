/*
 * Writes a report file through QSaveFile, so the target is replaced only on a successful commit,
 * and turns any failure into a ReportError with a German reason. The byte-array form wraps its
 * data in a producer. The producer form opens the file, feeds it each piece, commits, and cancels
 * on failure.
 */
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
  // The file's state is checked before errno, since a folder target or a missing folder explains
  // the failure whatever number was recorded.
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
  WriteOutputFile(path, [&data](const std::function<void(const QByteArray&)>& write) {
    write(data);
  });
}

void WriteOutputFile(
    const QString& path,
    const std::function<void(const std::function<void(const QByteArray&)>&)>& produce) {
  QSaveFile file(path);
  // errno is cleared before each call and read right after it, so the number told belongs to that
  // call and is 0 when the call set none.
  errno = 0;
  bool written = file.open(QIODevice::WriteOnly);
  int error = errno;
  if (written) {
    // After a failed write the rest is not produced in vain; the first error is the one told.
    struct Stop {};
    try {
      produce([&](const QByteArray& piece) {
        errno = 0;
        if (file.write(piece) != piece.size()) {
          error = errno;
          // Stop leaves the producer at once and is caught below, ending in a ReportError; any
          // other exception cancels the file and is passed on unchanged.
          throw Stop{};
        }
      });
      errno = 0;
      written = file.commit();
      error = errno;
    } catch (const Stop&) {
      written = false;
    } catch (...) {
      file.cancelWriting();
      throw;
    }
  }
  if (!written) {
    file.cancelWriting();
    throw ReportError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden. %2")
                          .arg(path, Reason(path, error)));
  }
}

}  // namespace kolibra::report
