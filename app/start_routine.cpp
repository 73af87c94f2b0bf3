/*
 * Decides from the first argument whether to show an invoice, ask for one or start the developer
 * window, and shows any error as a message box. Both ways of opening an invoice end in
 * OpenInvoiceFile.
 */
#include "start_routine.h"

#include <sys/stat.h>

#include <QFile>

#include "desktop.h"
#include "model/text.h"
#include "recent_folders.h"
#include "report/report_error.h"

namespace kolibra {

namespace {

// Whether a file of that name exists, links followed; a folder is no file.
bool FileExists(const QString& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a file counts as a file and a link to a folder does
  // not.
  return stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

TStartRoutine::TStartRoutine(Desktop& desktop, AdapterFactory adapters,
                             std::function<int()> startDeveloperWindow)
    : fDesktop(desktop),
      fAdapters(std::move(adapters)),
      fStartDeveloperWindow(std::move(startDeveloperWindow)) {}

void TStartRoutine::OpenInvoiceFile(const QString& aFileName) {
  // The adapter is created before the folder is remembered, so a file whose opening throws does
  // not become the dialog's next starting folder.
  std::unique_ptr<IERechnung_ReaderAdapter> adapter = fAdapters(aFileName.toStdString());
  RememberInvoiceFolder(aFileName);
  adapter->ShowReport();
}

void TStartRoutine::SelectAndOpenInvoice() {
  const QString file = fDesktop.AskOpenFile(QStringLiteral("E-Rechnung laden"), kInvoiceFileFilter,
                                            QStringLiteral("xml"), LastInvoiceFolder());
  // An empty name means the dialog was cancelled; nothing opens, and Run still returns 0.
  if (!file.isEmpty()) OpenInvoiceFile(file);
}

int TStartRoutine::Run(const QStringList& arguments) {
  try {
    if (arguments.isEmpty()) {
      SelectAndOpenInvoice();
      return 0;
    }
    const QString& a = arguments.constFirst();
    if (same(a.toStdString(), kDeveloperWord)) return fStartDeveloperWindow();
    if (FileExists(a)) {
      OpenInvoiceFile(a);
      return 0;
    }
    fDesktop.ShowMessage(QStringLiteral("Datei nicht gefunden:\r\n") + a, MessageKind::Warning);
    SelectAndOpenInvoice();
    return 0;
  } catch (const report::ReportError& e) {
    fDesktop.ShowMessage(e.message());
  } catch (const std::exception& e) {
    fDesktop.ShowMessage(QString::fromUtf8(e.what()));
  }
  return 1;
}

}  // namespace kolibra
