/*
 * Keeps the last invoice folder and the last export folder of this run in function-local statics.
 * Each is set from the absolute folder of a file and read by the file dialogs.
 */
#include "recent_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kolibra {

namespace {

QString& InvoiceFolder() {
  static QString folder;
  return folder;
}

QString& LastExport() {
  static QString folder;
  return folder;
}

}  // namespace

QString LastInvoiceFolder() {
  return InvoiceFolder();
}

void RememberInvoiceFolder(const QString& file) {
  InvoiceFolder() = QFileInfo(file).absolutePath();
}

QString ExportFolder() {
  // A remembered folder that no longer exists is passed over, as if none had been set.
  if (!LastExport().isEmpty() && QDir(LastExport()).exists()) return LastExport();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).exists() ? documents : QDir::homePath();
}

void RememberExportFolder(const QString& file) {
  LastExport() = QFileInfo(file).absolutePath();
}

}  // namespace kolibra
