#include "links.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kolibra {

QString LicenceFile() {
  const QDir programDir(QCoreApplication::applicationDirPath());
  for (const QString& candidate :
       {QStringLiteral(KOLIBRA_LICENCE_FROM_BINDIR), QStringLiteral("LICENSE")}) {
    const QFileInfo file(programDir.filePath(candidate));
    if (file.isFile()) return file.canonicalFilePath();
  }
  return {};
}

}  // namespace kolibra
