// The developer window: loads, shows, exports and designs invoices through the reader adapter
// and lists the asserts of a Schematron validation stylesheet. Errors go into the output area
// and into a message box; the window stays open.
#pragma once

#include <QWidget>
#include <exception>

#include "reader_adapter.h"

class QPlainTextEdit;
class QPushButton;

namespace kolibra {

class Desktop;

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  TForm2(Desktop& desktop, AdapterFactory adapters, QWidget* parent = nullptr);

  void bLadenClick();
  void bHTMLClick();
  void bPDFClick();
  void bDesignerClick();
  void bLadenUBLClick();
  void bLadenCIIClick();
  void Button1Click();

  QWidget* Panel1 = nullptr;
  QPushButton* bLaden = nullptr;
  QPushButton* bHTML = nullptr;
  QPushButton* bDesigner = nullptr;
  QPushButton* bPDF = nullptr;
  QPushButton* bLadenUBL = nullptr;
  QPushButton* bLadenCII = nullptr;
  QPushButton* Button1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

 private:
  QString OpenWith(const QString& title, const QString& filter, const QString& extension);
  QString PickInvoice(const QString& title);
  QString PickXslt(const QString& title);
  void ReportError(const QString& prefix, const std::exception& error);
  // Creates an adapter for the file, runs one operation on it and reports what fails.
  void Run(const QString& fileName, void (IERechnung_ReaderAdapter::*operation)(),
           const QString& prefix);
  void RunShow(const QString& fileName);
  void RunHtmlExport(const QString& fileName);
  void RunPdfExport(const QString& fileName);
  void RunDesigner(const QString& fileName);

  Desktop& fDesktop;
  AdapterFactory fAdapters;
};

}  // namespace kolibra
