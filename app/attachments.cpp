/*
 * Saves each attachment into the run's private temporary folder under a sanitized name, then opens
 * it with the desktop, or only reports its path when the name looks executable. A failed write is
 * shown as an error and skipped, so the result lists only the files written, in input order.
 */
#include "attachments.h"

#include <QString>

#include "desktop.h"
#include "desktop_services.h"

namespace kolibra {

std::vector<std::string> OpenAttachments(const std::vector<TAttachmentContent>& attachments,
                                         Desktop& desktop, QWidget* parent) {
  std::vector<std::string> written;
  for (const TAttachmentContent& a : attachments) {
    const std::string name = SanitizeAttachmentName(a.fileName);
    std::string path;
    try {
      path = WriteNewFile(PrivateTempDir(), name, a.bytes);
    } catch (const std::exception& e) {
      desktop.ShowMessage(QStringLiteral("Der Anhang „%1“ kann nicht gespeichert werden.\n%2")
                              .arg(QString::fromStdString(a.fileName), QString::fromUtf8(e.what())),
                          MessageKind::Error, parent);
      continue;
    }
    written.push_back(path);
    // Checked on the sanitized name; the saved file keeps its extension, since a taken name only
    // gets a number before the extension.
    if (IsExecutableFileName(name))
      desktop.ShowMessage(
          QStringLiteral("Der Anhang „%1“ könnte ein Programm oder Skript sein. Er wurde deshalb "
                         "nur gespeichert und nicht geöffnet:\n%2")
              .arg(QString::fromStdString(name), QString::fromStdString(path)),
          MessageKind::Information, parent);
    else
      desktop.Open(path);
  }
  return written;
}

}  // namespace kolibra
