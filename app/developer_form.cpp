/*
 * Developer window: a column of buttons at fixed positions beside a read-only monospaced output
 * pane. Each invoice button asks for a file and passes it to Run, which builds a reader adapter
 * through the injected factory and calls one of its member functions by pointer. The XSLT button
 * builds a validator adapter and lists its formatted asserts in the pane. Each exception, from the
 * factory, the operation or the validator, ends in ReportError, which writes to the pane and shows
 * a message box, so the window stays usable.
 */
#include "developer_form.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "desktop.h"
#include "report/report_error.h"
#include "schematron/validator.h"

namespace kolibra {

namespace {

// The first entry offers XML and PDF files together.
const QString kInvoiceFilter =
    QStringLiteral("E-Rechnung XML/PDF|*.xml;*.pdf|XML|*.xml|PDF|*.pdf|Alle Dateien|*.*");
const QString kXsltFilter = QStringLiteral("XSLT/XSL|*.xslt;*.xsl|XML|*.xml|Alle Dateien|*.*");

}  // namespace

TForm2::TForm2(Desktop& desktop, AdapterFactory adapters, QWidget* parent)
    : QWidget(parent), fDesktop(desktop), fAdapters(std::move(adapters)) {
  setWindowTitle(QStringLiteral("Kolibra"));
  setWindowIcon(QIcon(QStringLiteral(":/kolibra/kolibra.png")));

  Panel1 = new QWidget(this);
  Panel1->setFixedWidth(120);
  // Places a button at an absolute position in Panel1; with panelSize it gets a fixed 110×22 size,
  // otherwise its size follows its text.
  auto place = [this](const QString& text, int x, int y, bool panelSize = true) {
    auto* button = new QPushButton(text, Panel1);
    button->move(x, y);
    if (panelSize)
      button->resize(110, 22);
    else
      button->adjustSize();
    return button;
  };
  bLaden = place(QStringLiteral("Laden"), 8, 24);
  bHTML = place(QStringLiteral("HTML erstellen"), 8, 54);
  bDesigner = place(QStringLiteral("Design"), 8, 168);
  bPDF = place(QStringLiteral("PDF erstellen"), 8, 84);
  bLadenUBL = place(QStringLiteral("Laden UBL"), 8, 198);
  bLadenCII = place(QStringLiteral("Laden CII"), 8, 228);
  Button1 = place(QStringLiteral("XSLT pruefen"), 24, 312, false);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The style hint lets Qt choose another monospace font when this family is not installed.
  QFont mono(QStringLiteral("Liberation Mono"));
  mono.setStyleHint(QFont::Monospace);
  Memo1->setFont(mono);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // No margins or spacing: the 120-pixel panel sits directly beside the pane, which takes all
  // extra width.
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(Memo1, 1);
  resize(960, 640);

  connect(bLaden, &QPushButton::clicked, this, &TForm2::bLadenClick);
  connect(bHTML, &QPushButton::clicked, this, &TForm2::bHTMLClick);
  connect(bPDF, &QPushButton::clicked, this, &TForm2::bPDFClick);
  connect(bDesigner, &QPushButton::clicked, this, &TForm2::bDesignerClick);
  connect(bLadenUBL, &QPushButton::clicked, this, &TForm2::bLadenUBLClick);
  connect(bLadenCII, &QPushButton::clicked, this, &TForm2::bLadenCIIClick);
  connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

// The empty folder leaves the starting folder to the toolkit.
QString TForm2::OpenWith(const QString& title, const QString& filter, const QString& extension) {
  return fDesktop.AskOpenFile(title, filter, extension, {}, this);
}

QString TForm2::PickInvoice(const QString& title) {
  return OpenWith(title, kInvoiceFilter, QStringLiteral("xml"));
}

QString TForm2::PickXslt(const QString& title) {
  return OpenWith(title, kXsltFilter, QStringLiteral("xslt"));
}

void TForm2::ReportError(const QString& prefix, const std::exception& error) {
  // A ReportError gives its message as QString; any other exception falls back to what() read as
  // UTF-8.
  const auto* report = dynamic_cast<const report::ReportError*>(&error);
  const QString message = report ? report->message() : QString::fromUtf8(error.what());
  // The pane gets "prefix: message" on one line, the box gets prefix and message on two lines.
  Memo1->appendPlainText(prefix + QStringLiteral(": ") + message);
  fDesktop.ShowMessage(prefix + QStringLiteral("\r\n") + message, MessageKind::Error, this);
}

void TForm2::Run(const QString& fileName, void (IERechnung_ReaderAdapter::*operation)(),
                 const QString& prefix) {
  try {
    // The path goes to the factory as UTF-8 through toStdString; the adapter lives only for this
    // one operation.
    std::unique_ptr<IERechnung_ReaderAdapter> adapter = fAdapters(fileName.toStdString());
    ((*adapter).*operation)();
  } catch (const std::exception& e) {
    ReportError(prefix, e);
  }
}

void TForm2::RunShow(const QString& fileName) {
  Run(fileName, &IERechnung_ReaderAdapter::ShowReport,
      QStringLiteral("Rechnung konnte nicht geladen werden"));
}

void TForm2::RunHtmlExport(const QString& fileName) {
  Run(fileName, &IERechnung_ReaderAdapter::ExportToHtml,
      QStringLiteral("HTML-Export fehlgeschlagen"));
}

void TForm2::RunPdfExport(const QString& fileName) {
  Run(fileName, &IERechnung_ReaderAdapter::ExportToPDF,
      QStringLiteral("PDF-Export fehlgeschlagen"));
}

void TForm2::RunDesigner(const QString& fileName) {
  Run(fileName, &IERechnung_ReaderAdapter::DesignReport,
      QStringLiteral("Report-Designer konnte nicht gestartet werden"));
}

void TForm2::bLadenClick() {
  const QString file = PickInvoice(QStringLiteral("E-Rechnung laden"));
  // An empty path means the dialog was cancelled, and nothing runs.
  if (!file.isEmpty()) RunShow(file);
}

void TForm2::bHTMLClick() {
  const QString file = PickInvoice(QStringLiteral("E-Rechnung als HTML exportieren"));
  if (!file.isEmpty()) RunHtmlExport(file);
}

void TForm2::bPDFClick() {
  const QString file = PickInvoice(QStringLiteral("E-Rechnung als PDF exportieren"));
  if (!file.isEmpty()) RunPdfExport(file);
}

void TForm2::bDesignerClick() {
  const QString file = PickInvoice(QStringLiteral("Rechnung fuer Report-Designer laden"));
  if (!file.isEmpty()) RunDesigner(file);
}

// Same operation as bLaden; only the dialog title differs, as for bLadenCII.
void TForm2::bLadenUBLClick() {
  const QString file = PickInvoice(QStringLiteral("UBL-Rechnung laden"));
  if (!file.isEmpty()) RunShow(file);
}

void TForm2::bLadenCIIClick() {
  const QString file = PickInvoice(QStringLiteral("CII/ZUGFeRD/Factur-X-Rechnung laden"));
  if (!file.isEmpty()) RunShow(file);
}

void TForm2::Button1Click() {
  const QString file = PickXslt(QStringLiteral("Validierungs-XSLT laden"));
  if (file.isEmpty()) return;
  // Cleared only once a file was chosen, so cancelling keeps the earlier output.
  Memo1->clear();
  try {
    TERechnung_ValidatorAdapter adapter(file.toStdString());
    adapter.Validate();
    QStringList lines;
    // A null list adds nothing; the lines are joined into one block, and with no asserts the pane
    // stays empty.
    if (const TAssertList* list = adapter.AssertList())
      for (const std::string& line : FormatAssertLines(*list))
        lines << QString::fromStdString(line);
    if (!lines.isEmpty()) Memo1->appendPlainText(lines.join(u'\n'));
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("Validierungs-XSLT konnte nicht gelesen werden"), e);
  }
}

}  // namespace kolibra
