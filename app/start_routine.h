// How the program starts: the file from the first argument or from the open-file dialog, or the
// developer window for the developer word. Every failure ends in a message box.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "reader_adapter.h"

namespace kolibra {

class Desktop;

// The word that opens the developer window (ASCII case ignored). It opens test tools, not
// protected data.
inline constexpr const char* kDeveloperWord = "kestrel";

inline const QString kInvoiceFileFilter =
    QStringLiteral("ZUGFeRD/XRechnung|*.pdf;*.xml|XML|*.xml|PDF|*.pdf|Alle Dateien|*.*");

class TStartRoutine {
 public:
  // `startDeveloperWindow` shows the developer window and runs the message loop until it is
  // closed, returning the loop's result.
  TStartRoutine(Desktop& desktop, AdapterFactory adapters,
                std::function<int()> startDeveloperWindow);

  // `arguments` without the program's name; only the first counts. Returns the exit status:
  // 0, or 1 after an error was shown.
  int Run(const QStringList& arguments);

  void OpenInvoiceFile(const QString& aFileName);
  void SelectAndOpenInvoice();

 private:
  Desktop& fDesktop;
  AdapterFactory fAdapters;
  std::function<int()> fStartDeveloperWindow;
};

}  // namespace kolibra
