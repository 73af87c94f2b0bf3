// The three places the preview window links to: the home page (logo), the download page with
// the running version (version button) and the licence (installed with the program).
#pragma once

#include <QString>

namespace kolibra {

inline const QString kHomePage = QStringLiteral(KOLIBRA_HOMEPAGE);

inline QString DownloadAddress(const QString& version) {
  return kHomePage + QStringLiteral("?version=") + version;
}

// The licence file installed beside the program (share/doc/kolibra/LICENSE), or the copy in the
// build tree; empty when neither exists.
QString LicenceFile();

}  // namespace kolibra
