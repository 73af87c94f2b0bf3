/*
 * Qt implementation of the Desktop interface: modal message boxes, open and save file dialogs, the
 * print dialog, and opening targets through ShellOpen. Filters arrive in the '|'-separated form
 * and are converted by QtFileFilter before a dialog uses them.
 */
#include "desktop.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <algorithm>

#include "desktop_services.h"

namespace kolibra {

void QtDesktop::ShowMessage(const QString& text, MessageKind kind, QWidget* parent) {
  // Error maps to Critical, Warning to Warning, any other kind to Information.
  const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                 : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                : QMessageBox::Information;
  QString shown = text;
  // Callers may separate lines with CR LF; the box receives plain LF.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(icon, QStringLiteral("Kolibra"), shown, QMessageBox::Ok, parent);
  box.exec();
}

QString QtDesktop::AskOpenFile(const QString& title, const QString& filter,
                               const QString& defaultExtension, const QString& folder,
                               QWidget* parent) {
  QFileDialog dialog(parent, title, folder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QtFileFilter(filter));
  dialog.setDefaultSuffix(defaultExtension);
  // Cancelling, or accepting without a selection, gives an empty string, which callers treat as no
  // choice.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString QtDesktop::AskSaveFile(const QString& title, const QString& filter,
                               const QString& presetPath, QWidget* parent) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QtFileFilter(filter));
  // The suffix comes from the preset path, so with "vorlage.xml" an entered "neu" becomes
  // "neu.xml".
  dialog.setDefaultSuffix(QFileInfo(presetPath).suffix());
  dialog.selectFile(presetPath);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

bool QtDesktop::AskPrint(QPrinter& printer, int pages, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Drucken"));
  // The range runs from 1 to pages, but ends at no less than 1, so a count of zero still gives a
  // valid range.
  dialog.setMinMax(1, std::max(1, pages));
  return dialog.exec() == QDialog::Accepted;
}

void QtDesktop::Open(const std::string& target) {
  ShellOpen(target);
}

// Reads the parts in pairs of description and patterns; a trailing description without patterns is
// dropped. "E|*.xml;*.pdf|A|*.*" becomes "E (*.xml *.pdf);;A (*.*)".
QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    entries << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return entries.join(QStringLiteral(";;"));
}

}  // namespace kolibra
