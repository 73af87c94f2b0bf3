// What the windows ask of the user and of the desktop: message boxes, file and print dialogs and
// opening files or web addresses. Windows get it passed in, so tests can answer in place of the
// user.
#pragma once

#include <QString>
#include <string>

class QPrinter;
class QWidget;

namespace kolibra {

enum class MessageKind { Error, Warning, Information };

class Desktop {
 public:
  virtual ~Desktop() = default;

  // A message box with an OK button; returns when the user has closed it. Lines are separated
  // by CR LF or LF.
  virtual void ShowMessage(const QString& text, MessageKind kind = MessageKind::Error,
                           QWidget* parent = nullptr) = 0;
  // The chosen file, or an empty text when the user cancelled. `filter` is written as
  // "Beschreibung|*.a;*.b|...", `defaultExtension` without the dot; the dialog starts in
  // `folder`, or where the toolkit chooses when that is empty.
  virtual QString AskOpenFile(const QString& title, const QString& filter,
                              const QString& defaultExtension, const QString& folder,
                              QWidget* parent = nullptr) = 0;
  // The target chosen in a save dialog preset with `presetPath`; empty when cancelled.
  virtual QString AskSaveFile(const QString& title, const QString& filter,
                              const QString& presetPath, QWidget* parent = nullptr) = 0;
  // The system's print dialog for `printer`, which it sets up as the user chooses; `pages` bounds
  // the page range offered. False when the user cancelled.
  virtual bool AskPrint(QPrinter& printer, int pages, QWidget* parent = nullptr) = 0;
  // Opens a path or web address with the program the desktop associates with it.
  virtual void Open(const std::string& target) = 0;
};

// The real desktop: Qt's dialogs (German once Qt's translation is loaded) and ShellOpen.
class QtDesktop : public Desktop {
 public:
  void ShowMessage(const QString& text, MessageKind kind, QWidget* parent) override;
  QString AskOpenFile(const QString& title, const QString& filter, const QString& defaultExtension,
                      const QString& folder, QWidget* parent) override;
  QString AskSaveFile(const QString& title, const QString& filter, const QString& presetPath,
                      QWidget* parent) override;
  bool AskPrint(QPrinter& printer, int pages, QWidget* parent) override;
  void Open(const std::string& target) override;
};

// "XML|*.xml|Alle Dateien|*.*" as Qt writes it: "XML (*.xml);;Alle Dateien (*.*)".
QString QtFileFilter(const QString& filter);

}  // namespace kolibra
