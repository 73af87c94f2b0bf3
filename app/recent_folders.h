// The folders the file dialogs start in: the one used last in this run. They live in memory
// only, since the program keeps no settings on disk.
#pragma once

#include <QString>

namespace kolibra {

// Where the "E-Rechnung laden" dialog starts; empty until an invoice was opened.
QString LastInvoiceFolder();
// Remembers the folder of `file`, an invoice just opened.
void RememberInvoiceFolder(const QString& file);

// Where the export dialogs start: the folder of the last export, else the documents folder
// (the home folder where there is none).
QString ExportFolder();
// Remembers the folder of `file`, an export just written.
void RememberExportFolder(const QString& file);

}  // namespace kolibra
