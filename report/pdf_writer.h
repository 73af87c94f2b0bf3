// Writes a prepared document as PDF through the same painter as the preview.
#pragma once

#include <QByteArray>
#include <QString>

#include "report/prepared_document.h"

namespace kolibra::report {

// The PDF page-size limit, 200 inches; a longer document continues on further pages.
inline constexpr qreal kMaxPdfPageHeight = 200 * 25.4;

// The document as PDF bytes: fonts embedded, author "Kolibra", the given title; objects that
// are not printable left out. Throws ReportError if Qt cannot write it.
QByteArray PdfDocument(const PreparedDocument& document, const QString& title);

// Writes PdfDocument() to `path` through a temporary file, so a failure leaves no half-written
// file behind. Throws ReportError with a German message.
void WritePdf(const PreparedDocument& document, const QString& path, const QString& title);

}  // namespace kolibra::report
