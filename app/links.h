// The three places the preview window links to: the home page (logo), the download page with
// the running version (version button) and the licence (installed with the program).
#pragma once

#include <QString>

namespace kolibra {

// The project's home page, set when the program is built.
QString HomePage();
// The home page with the query parameter version.
QString DownloadAddress(const QString& version);

// The licence file installed with the program (share/doc/kolibra/LICENSE beside its bin
// folder), or the copy next to the program in the build tree; empty when neither exists.
QString LicenceFile(const QString& programDir);
QString LicenceFile();  // for the running program

}  // namespace kolibra
