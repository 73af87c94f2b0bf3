// Writes a prepared document as one self-contained HTML file of fixed width.
#pragma once

#include <QByteArray>
#include <QString>

#include "report/prepared_document.h"

namespace kolibra::report {

// The document as UTF-8 HTML: every object absolutely placed in millimetres, with the same
// fills, frames, fonts and line breaks as the preview, QR codes as inline SVG; every text
// escaped; objects that are not printable left out. Takes time linear in the number of objects.
QByteArray HtmlDocument(const PreparedDocument& document, const QString& title);

// Writes HtmlDocument() to `path` through a temporary file. Throws ReportError.
void WriteHtml(const PreparedDocument& document, const QString& path, const QString& title);

// `text` with &, <, >, " and ' written as character references; control characters other than
// tab are dropped.
QString HtmlEscaped(QStringView text);

}  // namespace kolibra::report
