/*
 * Turns a prepared document into PDF bytes. QPdfWriter paints the pages into a memory buffer. An
 * incremental update that adds an information dictionary is then appended to those bytes, and
 * WritePdf hands the result to WriteOutputFile. The writer lives only inside its own scope, so it
 * is gone before the buffer's bytes are read and extended.
 */
#include "report/pdf_writer.h"

#include <QBuffer>
#include <QDateTime>
#include <QPdfWriter>
#include <QRegularExpression>

#include "report/output_file.h"
#include "report/page_breaks.h"
#include "report/paged_painting.h"
#include "report/report_error.h"

namespace kolibra::report {

namespace {

const QString kAuthor = QStringLiteral("Kolibra");

// Builds a PDF text string in UTF-16 big-endian, written as hex after the byte order mark. Each
// code unit becomes four hex digits, so "Ä" gives <FEFF00C4>, and a character outside the basic
// plane goes out as its two surrogates.
QByteArray PdfText(const QString& text) {
  QByteArray hex = "<FEFF";
  for (QChar c : text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
  return hex.toUpper() + ">";
}

[[noreturn]] void Fail(const QString& why) {
  throw ReportError(QStringLiteral("Die PDF-Datei kann nicht erzeugt werden: %1").arg(why));
}

// QPdfWriter of this Qt cannot set the author. An incremental update, which the PDF format
// provides for such additions, appends a new information dictionary with title and author.
void AppendInfo(QByteArray& pdf, const QString& title) {
  const qsizetype trailer = pdf.lastIndexOf("trailer");
  const qsizetype startxref = pdf.lastIndexOf("startxref");
  // The last trailer is the one in force. A "startxref" before it would mean the file does not end
  // the way this parsing expects.
  if (trailer < 0 || startxref < trailer) Fail(QStringLiteral("kein Trailer"));
  const QString tail = QString::fromLatin1(pdf.mid(trailer));
  const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(tail);
  const auto root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(tail);
  const auto prev = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
  if (!size.hasMatch() || !root.hasMatch() || !prev.hasMatch())
    Fail(QStringLiteral("unbekannter Trailer"));
  // The old /Size is the first free object number, and it becomes the new dictionary's number.
  // With /Size 12 the dictionary is object 12, the new section lists "12 1", and the new trailer
  // says /Size 13, keeps /Root and points /Prev at the old cross-reference table.
  const QByteArray info = size.captured(1).toLatin1();
  // The object starts on a line of its own, and its offset is taken after that newline.
  if (!pdf.endsWith('\n')) pdf += '\n';
  const qsizetype infoOffset = pdf.size();
  pdf +=
      info + " 0 obj\n<<\n/Title " + PdfText(title) + "\n/Author " + PdfText(kAuthor) +
      "\n/Creator " + PdfText(kAuthor) + "\n/Producer " +
      PdfText(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())) + "\n/CreationDate (" +
      QDateTime::currentDateTimeUtc().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'")).toLatin1() +
      ")\n>>\nendobj\n";
  const qsizetype xref = pdf.size();
  // Each cross-reference entry must be exactly twenty bytes: a ten-digit offset, a five-digit
  // generation, "n", then a space and a line feed.
  pdf += "xref\n" + info + " 1\n" + QByteArray::number(infoOffset).rightJustified(10, '0') +
         " 00000 n \ntrailer\n<<\n/Size " + QByteArray::number(info.toLongLong() + 1) + "\n/Root " +
         root.captured(1).toLatin1() + "\n/Info " + info + " 0 R\n/Prev " +
         prev.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
}

}  // namespace

QByteArray PdfDocument(const PreparedDocument& document, const QString& title) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(kAuthor);
    const PagePlan plan{PageBreaks(document, kMaxPdfPageHeight)};
    if (!PaintPages(writer, document, plan, PageSize::FitSlice))
      Fail(QStringLiteral("Qt kann nicht in die PDF-Datei zeichnen"));
  }
  QByteArray pdf = buffer.data();
  AppendInfo(pdf, title);
  return pdf;
}

void WritePdf(const PreparedDocument& document, const QString& path, const QString& title) {
  WriteOutputFile(path, PdfDocument(document, title));
}

}  // namespace kolibra::report
