/*
 * Implements the test helpers: one QApplication, the scripted FakeDesktop, invoice and template
 * builders, temporary folders for the run, and a way to close modal windows from the event loop.
 * Folders come from a single TempRoot that NewFolder creates on its first call. Each NewFolder
 * call adds a numbered subfolder, and WriteTempFile puts its file into a new one, so file names
 * never clash between tests. The FakeDesktop methods record each question and take answers from
 * the front of their queues, returning an empty string or false once a queue is empty. A global
 * gtest environment removes the private folder after all tests have run.
 */
#include "viewer_test_util.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop_services.h"
#include "report/template_loader.h"

namespace kolibra::test {

namespace {

// Creates a unique directory under the system temp directory and removes it with all its contents
// when destroyed.
struct TempRoot {
  TempRoot() : path(std::filesystem::temp_directory_path().string() + "/kolibra-app-XXXXXX") {
    // mkdtemp replaces the trailing XXXXXX in place, which is why the string's mutable buffer is
    // passed; if no folder can be made, the program aborts.
    if (!mkdtemp(path.data())) std::abort();
  }
  ~TempRoot() {
    // The error_code overload keeps a failed removal in the destructor from throwing.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// Base64: each group of three bytes becomes four digits, and a short last group is padded with
// "=". For example, "Ma" gives v = 0x4D6100, digits 19, 22 and 4, so "TWE=".
std::string Base64Encode(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Casting to unsigned char first keeps bytes above 127 from sign-extending into the higher
    // bits.
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

// The run's private folder is shared by all tests of the program and removed after the last.
class PrivateFolderCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(PrivateTempDir(), ec);
  }
};

// Registered during static initialisation, so the cleanup is part of every run; gtest takes
// ownership of the environment object.
[[maybe_unused]] const auto* const kCleanup =
    ::testing::AddGlobalTestEnvironment(new PrivateFolderCleanup);

}  // namespace

QApplication& WidgetApp() {
  static int argc = 1;
  static char name[] = "kolibra-test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: QTest keeps its input devices in objects that outlive any static
  // application and would reach into it at exit.
  static QApplication* app = new QApplication(argc, argv);
  // Set on every call, not only the first, so each test sees this version string.
  QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
  return *app;
}

void FakeDesktop::ShowMessage(const QString& text, MessageKind kind, QWidget*) {
  messages.push_back(text);
  messageKinds.push_back(kind);
}

QString FakeDesktop::AskOpenFile(const QString& title, const QString& filter,
                                 const QString& extension, const QString& folder, QWidget*) {
  openQuestions.push_back({title, filter, extension, folder});
  // An empty queue stands for a cancelled dialog, which returns an empty path.
  if (openAnswers.empty()) return {};
  QString answer = openAnswers.front();
  openAnswers.pop_front();
  return answer;
}

QString FakeDesktop::AskSaveFile(const QString& title, const QString& filter, const QString& preset,
                                 QWidget*) {
  // The preset path is stored in the extra field; save questions have no start folder.
  saveQuestions.push_back({title, filter, preset, {}});
  if (saveAnswers.empty()) return {};
  QString answer = saveAnswers.front();
  saveAnswers.pop_front();
  return answer;
}

bool FakeDesktop::AskPrint(QPrinter& printer, int pages, QWidget*) {
  printQuestions.push_back(pages);
  if (printAnswers.empty()) return false;
  // The printer writes to a PDF file, so no real printer is needed; onPrint runs after this, so it
  // can change the settings as a user would in the dialog.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(printAnswers.front());
  printAnswers.pop_front();
  if (onPrint) onPrint(printer);
  return true;
}

std::string UblInvoice(int lines, const std::vector<Attachment>& attachments) {
  std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<ubl:Invoice xmlns:ubl="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2"
 xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"
 xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2">
 <cbc:ID>RE-TEST</cbc:ID>
 <cbc:IssueDate>2024-03-01</cbc:IssueDate>
 <cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>
 <cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>
)";
  // Counts the attachments so that each gets its own ID.
  int n = 0;
  for (const Attachment& a : attachments)
    xml +=
        " <cac:AdditionalDocumentReference><cbc:ID>A" + std::to_string(++n) +
        "</cbc:ID><cac:Attachment><cbc:EmbeddedDocumentBinaryObject mimeCode=\"text/plain\" "
        "filename=\"" +
        a.fileName + "\">" + Base64Encode(a.bytes) +
        "</cbc:EmbeddedDocumentBinaryObject></cac:Attachment></cac:AdditionalDocumentReference>\n";
  for (int i = 1; i <= lines; ++i)
    xml += " <cac:InvoiceLine><cbc:ID>" + std::to_string(i) +
           "</cbc:ID><cbc:InvoicedQuantity unitCode=\"H87\">1</cbc:InvoicedQuantity>"
           "<cbc:LineExtensionAmount currencyID=\"EUR\">10.00</cbc:LineExtensionAmount>"
           "<cac:Item><cbc:Name>Artikel " +
           std::to_string(i) +
           "</cbc:Name></cac:Item><cac:Price><cbc:PriceAmount currencyID=\"EUR\">10.00"
           "</cbc:PriceAmount></cac:Price></cac:InvoiceLine>\n";
  return xml + "</ubl:Invoice>\n";
}

// Built from inline XML, so tests need no template file on disk; tests look up sections by these
// group and memo names.
report::ReportTemplate SectionsTemplate() {
  return report::ParseTemplate(R"(<report name="Test">
  <style name="Kopf" fill="#808080" size="10" bold="true" color="white" frame="all"/>
  <group name="ghKopf" height="8" condition='Header."ZAEHLER"' open="true">
    <memo name="KopfTitel" x="13" y="1" w="182" h="6" style="Kopf" text="Rechnungsdaten"/>
    <data name="mdKopf" dataset="Header" height="8">
      <memo name="Nummer" x="13" y="1" w="60" h="5" text='[Header."RECHNUNGSNUMMER"]'/>
    </data>
  </group>
  <group name="ghPositionen" height="8" condition='Position."NICHTS"' open="false">
    <memo name="PosTitel" x="13" y="1" w="182" h="6" style="Kopf" text="Alle Positionen"/>
    <group name="GroupHeader2" height="7" condition='Position."ZAEHLER"' open="false">
      <memo name="Zeile" x="13" y="1" w="120" h="5" text='[Position."BEZEICHNUNG"]'/>
      <data name="mdPositionen" dataset="Position" height="7">
        <memo name="Menge" x="13" y="1" w="40" h="5" text='[Position."MENGE"]'/>
      </data>
    </group>
  </group>
  <group name="ghAnhaenge" height="8" condition='Anhaenge."NICHTS"' open="true">
    <memo name="AnhTitel" x="13" y="1" w="182" h="6" style="Kopf" text="Anhänge"/>
    <data name="mdAnhaenge" dataset="Anhaenge" height="12">
      <memo name="AnhaengeDATEINAME" x="13" y="1" w="60" h="8" text='[Anhaenge."DATEINAME"]'/>
    </data>
  </group>
</report>)",
                               QStringLiteral("test.xml"));
}

std::string NewFolder() {
  // Static, so the root is created on the first call and removed at program exit; count gives each
  // folder its own number within the run.
  static const TempRoot root;
  static int count = 0;
  const std::string dir = root.path + "/" + std::to_string(++count);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string WriteTempFile(const std::string& name, const std::string& content) {
  const std::string path = NewFolder() + "/" + name;
  // Binary mode writes the content byte for byte, so line endings and PDF data stay unchanged.
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

void CloseNextModal(QString* title, QString* status) {
  // A zero-delay single shot runs on a later turn of the event loop, which by then may be the
  // modal window's own loop.
  QTimer::singleShot(0, [title, status] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      CloseNextModal(title, status);  // not shown yet: look again on the next turn
      return;
    }
    if (title) *title = modal->windowTitle();
    // The status text comes from the first QLabel in the window's status bar; status is left
    // untouched if either one is missing.
    if (status)
      if (auto* bar = modal->findChild<QStatusBar*>())
        if (auto* label = bar->findChild<QLabel*>()) *status = label->text();
    modal->close();
  });
}

}  // namespace kolibra::test
