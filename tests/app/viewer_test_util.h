// Helpers for the viewer's widget tests: one QApplication, a desktop that answers in place of
// the user, invoices made to measure and a small report template.
#pragma once

#include <QApplication>
#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "desktop.h"
#include "report/report_template.h"

class QPrinter;

namespace kolibra::test {

// The application of the test program, version "1.2.3.4".
QApplication& WidgetApp();

class FakeDesktop : public Desktop {
 public:
  struct Question {
    QString title, filter, extra;  // extra: default extension (open) or preset path (save)
    QString folder;                // where an open dialog starts
  };

  void ShowMessage(const QString& text, MessageKind kind, QWidget* parent) override;
  QString AskOpenFile(const QString& title, const QString& filter, const QString& extension,
                      const QString& folder, QWidget* parent) override;
  QString AskSaveFile(const QString& title, const QString& filter, const QString& preset,
                      QWidget* parent) override;
  // Prints into the next answer's PDF file, after `onPrint` (if set) changed the printer as a
  // user would in the dialog; none left: cancelled.
  bool AskPrint(QPrinter& printer, int pages, QWidget* parent) override;
  void Open(const std::string& target) override { opened.push_back(target); }

  std::vector<QString> messages;
  std::vector<MessageKind> messageKinds;
  std::vector<Question> openQuestions, saveQuestions;
  std::deque<QString> openAnswers, saveAnswers;  // answered in order; none left: cancelled
  std::vector<int> printQuestions;               // the page count offered each time
  std::deque<QString> printAnswers;
  std::function<void(QPrinter&)> onPrint;
  std::vector<std::string> opened;
};

struct Attachment {
  std::string fileName;
  std::string bytes;
};

// A UBL invoice numbered RE-TEST with `lines` lines and the given embedded attachments.
std::string UblInvoice(int lines, const std::vector<Attachment>& attachments = {});

// A template with a heading over the invoice number (open), all lines under one heading with a
// heading per line (both closed) and the attachments (open), file names in
// "AnhaengeDATEINAME".
report::ReportTemplate SectionsTemplate();

// A new empty folder, removed when the test program ends.
std::string NewFolder();
std::string WriteTempFile(const std::string& name, const std::string& content);

// Closes the next modal window as soon as it is shown and keeps its title.
void CloseNextModal(QString* title = nullptr, QString* status = nullptr);

}  // namespace kolibra::test
