/*
 * Builds the program's web addresses from a build-time macro and finds the licence file next to
 * the program, trying the build-configured relative path and then LICENSE. It returns the
 * canonical path of the first regular file found, or an empty string.
 */
#include "links.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kolibra {

QString HomePage() {
  return QStringLiteral(KOLIBRA_HOMEPAGE);
}

QString DownloadAddress(const QString& version) {
  return HomePage() + QStringLiteral("?version=") + version;
}

QString LicenceFile() {
  return LicenceFile(QCoreApplication::applicationDirPath());
}

QString LicenceFile(const QString& programFolder) {
  const QDir programDir(programFolder);
  for (const QString& candidate :
       {QStringLiteral(KOLIBRA_LICENCE_FROM_BINDIR), QStringLiteral("LICENSE")}) {
    const QFileInfo file(programDir.filePath(candidate));
    if (file.isFile()) return file.canonicalFilePath();
  }
  return {};
}

}  // namespace kolibra
