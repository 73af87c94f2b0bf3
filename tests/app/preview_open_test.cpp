// Opening the next invoice in the running preview window: "Öffnen", Ctrl+O and files dropped on
// the window; and the names a PDF invoice is shown and exported under.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <filesystem>

#include "invoice_module.h"
#include "page_view.h"
#include "preview_form.h"
#include "start_routine.h"
#include "test_support.h"
#include "viewer_test_util.h"

namespace kolibra {
namespace {

// A Factur-X PDF from the test corpus; its embedded XML appears as factur-x.xml in the caption and
// path label.
const std::string kPdf = test::Fixture("corpus/zfcs-zf233__EN16931_Einfach.pdf");

// The groups' states of the file's report as it first shows.
std::vector<bool> FreshStates(const std::string& path) {
  std::vector<bool> open;
  // Loads the file afresh outside the window and prepares it, giving the group states a newly
  // opened invoice has before any expanding.
  for (const auto& g : LoadInvoiceFile(path).modul->Prepare().groups()) open.push_back(g.open);
  return open;
}

// The window as the program shows it, on a first invoice "/daten/Erste.xml".
struct Window {
  // No template is set here, so the module keeps whatever template it starts with.
  Window() : loaded(test::LoadXml(test::UblInvoice(2), "/daten/Erste.xml")) {
    test::WidgetApp();
    modul.SetInvoice(loaded.root);
    form = std::make_unique<TPreviewForm1>(modul, desktop);
    form->PrepareReport();
    form->show();
  }

  std::vector<bool> OpenStates() const {
    std::vector<bool> open;
    for (const auto& g : form->FPreview->Document().groups()) open.push_back(g.open);
    return open;
  }

  // Drops the files on the window as a file manager would; whether the window took the drag.
  bool Drop(const QStringList& paths) {
    // The enter event goes first, and the drop is sent only if the form accepted it. Both events
    // share the same data and the point (400, 300).
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at(400, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &drop);
    return true;
  }

  test::Loaded loaded;
  TModul modul;
  test::FakeDesktop desktop;
  std::unique_ptr<TPreviewForm1> form;
};

// Opens a second invoice with the button and a third with Ctrl+O. Each one replaces the shown
// invoice and resets the group states to the file's fresh ones. The second dialog starts in the
// folder of the previous pick.
TEST(PreviewOpen, OpenButtonAndCtrlOShowTheNextInvoiceInTheSameWindow) {
  Window w;
  TPreviewForm1& f = *w.form;
  // "Öffnen" follows "Drucken"; the tools before it keep their places
  std::vector<QWidget*> tools;
  for (QAction* a : f.ToolBar->actions()) tools.push_back(f.ToolBar->widgetForAction(a));
  ASSERT_GE(tools.size(), 8u);
  EXPECT_EQ(tools[6], f.PrintB);
  EXPECT_EQ(tools[7], f.OpenB);
  EXPECT_EQ(f.OpenB->toolTip(), "Öffnen (Strg+O)");
  EXPECT_FALSE(f.OpenB->icon().isNull());

  const std::string folder = test::NewFolder();
  const std::string second = folder + "/Zweite.xml";
  // Zweite.xml is copied into a folder of its own, so that folder can later be matched as the one
  // used last.
  std::filesystem::copy_file(test::WriteTempFile("Zweite.xml", test::UblInvoice(3)), second);
  const std::string third = test::WriteTempFile("Dritte.xml", test::UblInvoice(4));

  // by the button
  w.desktop.openAnswers = {QString::fromStdString(second)};
  // Expanding first shows that the next invoice does not inherit the open groups of the one
  // before.
  f.ExpandMIClick();
  const std::vector<bool> expanded = w.OpenStates();
  f.OpenB->click();
  ASSERT_EQ(w.desktop.openQuestions.size(), 1u);
  EXPECT_EQ(w.desktop.openQuestions[0].title, "E-Rechnung laden");
  EXPECT_EQ(w.desktop.openQuestions[0].filter, kInvoiceFileFilter);
  EXPECT_EQ(f.windowTitle(), "Kolibra (Zweite)");
  EXPECT_EQ(f.Label1->text(), QString::fromStdString(second));
  // the drill-down starts anew: what "Erweitern" opened is closed again
  const std::vector<bool> states = w.OpenStates();
  EXPECT_EQ(states, FreshStates(second));
  EXPECT_LT(std::count(states.begin(), states.end(), true),
            std::count(expanded.begin(), expanded.end(), true));

  // by Ctrl+O: the dialog starts in the folder used last
  w.desktop.openAnswers = {QString::fromStdString(third)};
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(f.FPreview, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(w.desktop.openQuestions.size(), 2u);
  EXPECT_EQ(w.desktop.openQuestions[1].folder, QString::fromStdString(folder));
  EXPECT_EQ(f.windowTitle(), "Kolibra (Dritte)");
  EXPECT_EQ(w.OpenStates(), FreshStates(third));

  // cancelled: nothing changes
  f.OpenMIClick();
  // No answer is queued, so the dialog counts as cancelled and the third invoice stays.
  EXPECT_EQ(f.windowTitle(), "Kolibra (Dritte)");
  EXPECT_TRUE(w.desktop.messages.empty());
}

TEST(PreviewOpen, AFileThatFailsIsToldAndTheInvoiceStays) {
  // Each failing file must raise one Error message and leave the first invoice's caption, path
  // label and group count unchanged.
  const struct Case {
    const char* name;
    std::string content;  // none: a folder of that name
    QString message;
  } cases[] = {
      {"Notiz.xml", "<notiz>kein Beleg</notiz>", "Das ist keine XRechnung!"},
      {"kaputt.xml", "<Invoice", "Das ist keine XRechnung!"},
      {"leer.pdf", "%PDF-1.4\n%%EOF\n", "Das ist keine ZUGfERD/XRechnung!"},
      {"fehlt.xml", {}, "kann nicht geöffnet werden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    TPreviewForm1& f = *w.form;
    // For the case without content the path lies inside a new folder and is not written by the
    // test.
    const std::string path = c.content.empty() ? test::NewFolder() + "/" + c.name
                                               : test::WriteTempFile(c.name, c.content);
    const std::size_t groups = f.FPreview->Document().groups().size();
    // OpenInvoice reports failure by returning false and tells the user through the desktop.
    EXPECT_FALSE(f.OpenInvoice(QString::fromStdString(path)));
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_TRUE(w.desktop.messages[0].contains(c.message)) << w.desktop.messages[0].toStdString();
    EXPECT_EQ(w.desktop.messageKinds[0], MessageKind::Error);
    EXPECT_EQ(f.windowTitle(), "Kolibra (Erste)");
    EXPECT_EQ(f.Label1->text(), "/daten/Erste.xml");
    EXPECT_EQ(f.FPreview->Document().groups().size(), groups);
  }
}

TEST(PreviewOpen, DroppedFilesOpenInTheWindow) {
  const std::string invoice = test::WriteTempFile("Abgelegt.xml", test::UblInvoice(1));
  const std::string note = test::WriteTempFile("Notiz.txt", "kein Beleg");
  const std::string folder = test::NewFolder();
  const QString pdf = QString::fromStdString(kPdf);
  // Each case uses a fresh window on Erste.xml, so the caption "Kolibra (Erste)" means the drop
  // changed nothing. With several files only the first is opened, and the rest are listed by base
  // name in one Information message.
  const struct Case {
    const char* what;
    QStringList files;
    QString caption;
    QString message;  // empty: none
    MessageKind kind;
  } cases[] = {
      {"an XML invoice", {QString::fromStdString(invoice)}, "Kolibra (Abgelegt)", {}, {}},
      {"a PDF invoice", {pdf}, "Kolibra (factur-x)", {}, {}},
      {"several files",
       {pdf, QString::fromStdString(invoice), QString::fromStdString(note)},
       "Kolibra (factur-x)",
       "Es wird immer nur eine Rechnung angezeigt. Geöffnet wurde "
       "„zfcs-zf233__EN16931_Einfach.pdf“, nicht geöffnet:\nAbgelegt.xml\nNotiz.txt",
       MessageKind::Information},
      {"a folder",
       {QString::fromStdString(folder)},
       "Kolibra (Erste)",
       "„" + QString::fromStdString(folder) +
           "“ ist ein Ordner. Bitte eine E-Rechnung als XML- oder PDF-Datei ablegen.",
       MessageKind::Warning},
      {"a file that is no invoice",
       {QString::fromStdString(note)},
       "Kolibra (Erste)",
       "Das ist keine XRechnung!",
       MessageKind::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window w;
    // The drag is accepted in every case, even a folder or a file that is no invoice, so that the
    // window can explain the refusal after the drop.
    ASSERT_TRUE(w.Drop(c.files));
    EXPECT_EQ(w.form->windowTitle(), c.caption);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(w.desktop.messages.empty());
    } else {
      ASSERT_EQ(w.desktop.messages.size(), 1u);
      EXPECT_EQ(w.desktop.messages[0], c.message);
      EXPECT_EQ(w.desktop.messageKinds[0], c.kind);
    }
  }

  // text dragged from elsewhere is not taken
  Window w;
  // The data holds only text and no URLs; the enter event must stay unaccepted, so no drop
  // follows.
  QMimeData text;
  text.setText("RE-TEST");
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w.form.get(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

// The caption takes the embedded XML's base name, while the label shows the PDF path followed by
// the XML file's name.
TEST(PreviewOpen, APdfInvoiceIsShownWithBothNamesAndExportedUnderThePdfsName) {
  Window w;
  TPreviewForm1& f = *w.form;
  const std::string folder = test::NewFolder();
  const std::string pdf = folder + "/rechnung.pdf";
  std::filesystem::copy_file(kPdf, pdf);
  ASSERT_TRUE(f.OpenInvoice(QString::fromStdString(pdf)));
  EXPECT_EQ(f.windowTitle(), "Kolibra (factur-x)");
  EXPECT_EQ(f.Label1->text(), QString::fromStdString(pdf) + " → factur-x.xml");

  // the first export starts in the usual folder, the next in the one used last
  const std::string target = test::NewFolder();
  // The first preset ends in rechnung.html after the PDF's name. After saving into target, the
  // next preset is target/rechnung.pdf: the folder used last is kept, but the file name typed
  // there is not.
  w.desktop.saveAnswers = {QString::fromStdString(target + "/eigener Name.html")};
  f.ExportMIClick(0);
  f.ExportMIClick(1);  // cancelled
  ASSERT_EQ(w.desktop.saveQuestions.size(), 2u);
  EXPECT_TRUE(w.desktop.saveQuestions[0].extra.endsWith("/rechnung.html"));
  EXPECT_EQ(w.desktop.saveQuestions[1].extra, QString::fromStdString(target + "/rechnung.pdf"));
  // The HTML title uses the embedded XML file's name, not the name chosen for the export.
  EXPECT_NE(test::ReadFile(target + "/eigener Name.html").find("<title>factur-x.xml</title>"),
            std::string::npos);
}

}  // namespace
}  // namespace kolibra
