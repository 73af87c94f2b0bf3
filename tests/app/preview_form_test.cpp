/*
 * Drives the invoice preview window through its widgets and checks what a user would see: caption,
 * tool tips, menus, zoom box, fitting modes, collapsing and expanding sections, clicks on
 * headings, export, printing, links and attachments. Each test builds a Preview, which loads an
 * invoice XML, gives it to a TModul, builds the form on a fake desktop, then prepares and shows
 * the report. Dialog answers are queued on the fake desktop before a command runs. Afterwards the
 * dialogs it was asked, the messages it showed and the paths it opened are compared with what the
 * test expects.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <set>

#include "desktop_services.h"
#include "invoice_module.h"
#include "links.h"
#include "page_view.h"
#include "preview_form.h"
#include "test_support.h"
#include "viewer_test_util.h"
#include "zoom_text.h"

namespace kolibra {
namespace {

// One invoice in a preview window, prepared and shown as the adapter shows it.
struct Preview {
  // The default file name supplies the caption and path label that the first test checks. Passing
  // ownTemplate as false keeps whatever template the module already has, which the corpus test
  // relies on.
  explicit Preview(const std::string& xml, const std::string& fileName = "/daten/Rechnung 12.xml",
                   bool ownTemplate = true)
      : loaded(test::LoadXml(xml, fileName)) {
    // Obtains the QApplication that the widgets below need.
    test::WidgetApp();
    if (ownTemplate) modul.SetTemplate(test::SectionsTemplate());
    modul.SetInvoice(loaded.root);
    // form is declared after modul and desktop, so it is destroyed before the objects it was built
    // from.
    form = std::make_unique<TPreviewForm1>(modul, desktop);
    // The report is prepared before the window is shown, so the first paint already has a
    // document.
    form->PrepareReport();
    form->show();
  }

  // The prepared document the page view holds now; group states and page height are read from it
  // after each command.
  const report::PreparedDocument& Page() const { return form->FPreview->Document(); }
  // Open flag of each group in document order; a freshly prepared three-line invoice with one
  // attachment gives {true, false, true}.
  std::vector<bool> OpenStates() const {
    std::vector<bool> open;
    for (const auto& g : Page().groups()) open.push_back(g.open);
    return open;
  }
  // The returned reference points into the current document, so tests look a group up again after
  // a toggle instead of keeping it. Throwing when nothing matches makes a wrong name fail loudly.
  const report::PreparedGroup& Group(const QString& name, int index = 0) const {
    for (const auto& g : Page().groups())
      if (g.instance.group == name && g.instance.index == index) return g;
    throw std::runtime_error("no such group");
  }
  // Page position in millimetres to viewport pixels, rounded, for use as a mouse position.
  QPoint OnScreen(QPointF pageMm) const { return form->FPreview->ToViewport(pageMm).toPoint(); }

  test::Loaded loaded;
  TModul modul;
  test::FakeDesktop desktop;
  std::unique_ptr<TPreviewForm1> form;
};

TEST(PreviewForm, StartsWithCaptionStatusToolsAndMenus) {
  Preview p(test::UblInvoice(2));
  TPreviewForm1& f = *p.form;
  EXPECT_EQ(f.windowTitle(), "Kolibra (Rechnung 12)");
  EXPECT_EQ(f.Label1->text(), "/daten/Rechnung 12.xml");
  EXPECT_EQ(f.bVersion->text(), "Version: 1.2.3.4");
  EXPECT_EQ(f.Lizenz->text(), "Lizenzbedinungen");

  QStringList zoom;
  for (int i = 0; i < f.ZoomCB->count(); ++i) zoom << f.ZoomCB->itemText(i);
  // The preset list runs from 25% to 300%; typed values may go further, up to the limits the zoom
  // box test checks.
  EXPECT_EQ(zoom, QStringList({"25%", "50%", "75%", "100%", "150%", "200%", "300%"}));
  EXPECT_EQ(f.ZoomCB->currentText(), "100%");
  EXPECT_TRUE(f.ZoomCB->isEditable());

  const std::pair<QToolButton*, QString> hints[] = {
      {f.ExportB, "Export"},          {f.PageWidthB, "Seitenbreite"},
      {f.WholePageB, "Ganze Seite"},  {f.CollapseMI, "Zuklappen"},
      {f.ExpandMI, "Erweitern"},      {f.bVersion, "Auf neue Version prüfen"},
      {f.PrintB, "Drucken (Strg+P)"}, {f.ImageControl1, HomePage()}};
  for (const auto& [button, hint] : hints) {
    EXPECT_EQ(button->toolTip(), hint);
    // Every button must show an icon or a text, so none is blank on the bar; the hint is printed
    // to tell which one failed.
    EXPECT_FALSE(button->icon().isNull() && button->text().isEmpty()) << hint.toStdString();
  }

  ASSERT_EQ(f.ExportPopup->actions().size(), 2);
  EXPECT_EQ(f.ExportPopup->actions()[0]->text(), "Export HTML...");
  // The action data selects the export kind: 0 for HTML and 1 for PDF, the same values later
  // passed to ExportMIClick.
  EXPECT_EQ(f.ExportPopup->actions()[0]->data().toInt(), 0);
  EXPECT_EQ(f.ExportPopup->actions()[1]->text(), "Export PDF...");
  EXPECT_EQ(f.ExportPopup->actions()[1]->data().toInt(), 1);
  // ExportBClick compares this count with the popup's actions and stops opening the popup once
  // they differ, as ExportButtonAndRightButtonOpenTheirMenus shows.
  EXPECT_EQ(f.FPopUpExporttemsCount, 2);

  QStringList right;
  for (QAction* a : f.RightMenu->actions()) right << a->text();
  EXPECT_EQ(right, QStringList({"Zuklappen", "Erweitern", "Export", "Drucken"}));
  EXPECT_EQ(f.ExportMI->text(), "Export HTML");
  EXPECT_EQ(f.ExportMI->data().toInt(), 0);
  EXPECT_EQ(f.ExportPDFMI->text(), "Export PDF");
  EXPECT_EQ(f.ExportPDFMI->data().toInt(), 1);
}

// Commas and points are both accepted as decimal marks, and one percent sign may stand before or
// after the number with spaces around. Blank text or a lone "%" yields neither factor nor error,
// meaning nothing to apply. A second "%", a second separator, or non-numeric text is an error.
TEST(PreviewForm, ZoomTextRule) {
  struct Case {
    QString text;
    std::optional<double> factor;
    bool error;
  } cases[] = {
      {"150 %", 1.5, false},  {"150%", 1.5, false}, {" 150 % ", 1.5, false}, {"75,5", 0.755, false},
      {"75.5", 0.755, false}, {"%50", 0.5, false},  {"", {}, false},         {" % ", {}, false},
      {"abc", {}, true},      {"1%0%", {}, true},   {"7,5,5", {}, true},     {"nan", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const ZoomInput in = ParseZoomText(c.text);
    ASSERT_EQ(in.factor.has_value(), c.factor.has_value());
    if (c.factor) {
      EXPECT_DOUBLE_EQ(*in.factor, *c.factor);
    }
    // error holds a message text; it is empty both for accepted input and for blank input.
    EXPECT_EQ(!in.error.isEmpty(), c.error);
  }
  // ZoomText rounds to a whole percent: 0.755 is 75.5 percent and shows as 76%.
  EXPECT_EQ(ZoomText(0.755), "76%");
  EXPECT_EQ(ZoomText(1.0), "100%");
}

TEST(PreviewForm, ZoomBoxAppliesWhatIsCommittedAndEscTakesItBack) {
  Preview p(test::UblInvoice(2));
  TPreviewForm1& f = *p.form;
  QLineEdit* box = f.ZoomCB->lineEdit();
  // typed key by key, as a user does: the box keeps the keystrokes, the zoom waits for Enter
  box->selectAll();
  // keyClicks goes through the line edit, so the text changes but nothing is committed until
  // Return.
  QTest::keyClicks(box, "75,5 %");
  EXPECT_EQ(f.ZoomCB->currentText(), "75,5 %");
  EXPECT_DOUBLE_EQ(f.FPreview->Zoom(), 1.0);
  QTest::keyClick(box, Qt::Key_Return);
  // After the commit the box is rewritten in ZoomText form. "75,5 %" therefore shows as 76%, while
  // the zoom keeps 0.755 exactly.
  EXPECT_DOUBLE_EQ(f.FPreview->Zoom(), 0.755);
  EXPECT_EQ(f.ZoomCB->currentText(), "76%");

  // nonsense committed: said once, the zoom stays, the box shows the zoom in force
  box->selectAll();
  QTest::keyClicks(box, "x");
  QTest::keyClick(box, Qt::Key_Return);
  // A rejected entry produces exactly one message, and the box returns to the zoom in force rather
  // than keeping the typed text.
  ASSERT_EQ(p.desktop.messages.size(), 1u);
  EXPECT_TRUE(p.desktop.messages[0].contains("kein gültiger Zoomwert"));
  EXPECT_EQ(f.ZoomCB->currentText(), "76%");
  EXPECT_DOUBLE_EQ(f.FPreview->Zoom(), 0.755);

  // Esc takes back what was typed; the window stays open
  box->selectAll();
  QTest::keyClicks(box, "300");
  // Escape in the box restores the shown zoom and does not go on to close the window.
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_EQ(f.ZoomCB->currentText(), "76%");
  EXPECT_DOUBLE_EQ(f.FPreview->Zoom(), 0.755);
  EXPECT_TRUE(f.isVisible());

  // a value picked from the list applies at once
  f.ZoomCB->setCurrentIndex(0);
  // setCurrentIndex alone does not emit activated, so the signal is raised by hand, as a pick from
  // the list would raise it.
  emit f.ZoomCB->activated(0);
  EXPECT_DOUBLE_EQ(f.FPreview->Zoom(), 0.25);

  // beyond the range the zoom stops at its limits and the box says so
  const std::pair<const char*, const char*> limits[] = {{"5000", "800%"}, {"0", "10%"}};
  for (const auto& [typed, shown] : limits) {
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(f.ZoomCB->currentText(), shown);
  }
}

// Sixty expanded lines make the page long enough to scroll halfway. Changing the zoom from 1.0 to
// 2.0 must keep the same page point at the viewport's top-left, so the scroll position has to move
// with the zoom.
TEST(PreviewForm, TypedZoomKeepsWhatShowsAtTheTopLeft) {
  Preview p(test::UblInvoice(60));
  TPreviewForm1& f = *p.form;
  f.ExpandMIClick();
  QScrollBar* bar = f.FPreview->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 600);
  bar->setValue(bar->maximum() / 2);
  const QPointF before = f.FPreview->ToPage(QPointF(0, 0));
  f.ZoomCB->lineEdit()->selectAll();
  QTest::keyClicks(f.ZoomCB->lineEdit(), "200");
  QTest::keyClick(f.ZoomCB->lineEdit(), Qt::Key_Return);
  ASSERT_DOUBLE_EQ(f.FPreview->Zoom(), 2.0);
  // the line read at the top stays there, within a pixel
  EXPECT_NEAR(f.FPreview->ToPage(QPointF(0, 0)).y(), before.y(), 0.3);
}

// Each case builds its own window, because a closing key leaves the window hidden. Esc is tried on
// three different focus targets, and only Ctrl+W and Ctrl+Q may hide the window.
TEST(PreviewForm, EscNeverClosesTheWindowCtrlWAndCtrlQDo) {
  struct Case {
    const char* what;
    std::function<QWidget*(TPreviewForm1&)> target;
    QKeyCombination key;
    bool staysOpen;
  } cases[] = {
      {"Esc on the page", [](TPreviewForm1& f) { return f.FPreview; }, Qt::Key_Escape, true},
      {"Esc in the zoom box", [](TPreviewForm1& f) { return f.ZoomCB->lineEdit(); }, Qt::Key_Escape,
       true},
      {"Esc on the tool bar", [](TPreviewForm1& f) { return f.ExportB; }, Qt::Key_Escape, true},
      {"Ctrl+W", [](TPreviewForm1& f) { return f.FPreview; }, Qt::CTRL | Qt::Key_W, false},
      {"Ctrl+Q", [](TPreviewForm1& f) { return f.FPreview; }, Qt::CTRL | Qt::Key_Q, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Preview p(test::UblInvoice(1));
    TPreviewForm1& f = *p.form;
    // Window shortcuts reach the form only while it is active, so the test waits for activation
    // before sending the key.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QWidget* target = c.target(f);
    target->setFocus();
    QTest::keyClick(target, c.key.key(), c.key.keyboardModifiers());
    // Pending events run first, so a close started by the key has finished before visibility is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(f.isVisible(), c.staysOpen);
  }
}

TEST(PreviewForm, PageWidthAndWholePageFollowTheWindow) {
  Preview p(test::UblInvoice(2));
  TPreviewForm1& f = *p.form;
  f.resize(1000, 700);
  f.PageWidthBClick();
  const double atThousand = f.FPreview->Zoom();
  EXPECT_EQ(f.ZoomCB->currentText(), ZoomText(atThousand));
  // the page fills the view's width, give or take the grey margin
  const int pageWidth = qRound(210 * atThousand * f.FPreview->viewport()->logicalDpiX() / 25.4);
  EXPECT_NEAR(pageWidth, f.FPreview->viewport()->width() - 24, 2);

  f.resize(700, 700);
  // The resize is delivered through the event loop; in page-width mode the zoom must follow the
  // narrower view down.
  QApplication::processEvents();
  EXPECT_LT(f.FPreview->Zoom(), atThousand);
  EXPECT_EQ(f.ZoomCB->currentText(), ZoomText(f.FPreview->Zoom()));

  // Whole-page mode must fit both A4 sides, 210 by 297 mm, inside the viewport at the chosen zoom.
  f.WholePageBClick();
  const double whole = f.FPreview->Zoom();
  const qreal perMm = whole * f.FPreview->viewport()->logicalDpiX() / 25.4;
  EXPECT_LE(297 * perMm, f.FPreview->viewport()->height());
  EXPECT_LE(210 * perMm, f.FPreview->viewport()->width());

  // a typed zoom ends the fitting, even the one the box shows
  f.ZoomCB->setEditText(f.ZoomCB->currentText());
  QTest::keyClick(f.ZoomCB->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(f.FPreview->Mode(), TPageView::ZoomMode::Fixed);
  // After 100 is committed the mode stays Fixed, so the resize to 900 px below must leave the zoom
  // at exactly 1.0.
  f.ZoomCB->setEditText("100");
  QTest::keyClick(f.ZoomCB->lineEdit(), Qt::Key_Return);
  f.resize(900, 700);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(f.FPreview->Zoom(), 1.0);
}

TEST(PreviewForm, CollapseAndExpandAll) {
  // Three lines and one attachment give three top-level groups. Expanding also opens each line's
  // details, which makes six groups.
  Preview p(test::UblInvoice(3, {{"a.txt", "A"}}));
  TPreviewForm1& f = *p.form;
  // as the template says: invoice data and attachments open, the lines closed
  EXPECT_EQ(p.OpenStates(), (std::vector<bool>{true, false, true}));

  // every section, every line's details too; the attachments' heading, topmost in view, stays
  f.resize(884, 300);
  // A short window and a heading scrolled to 30 px from the top set up the anchor that expanding
  // must keep in place.
  QApplication::processEvents();
  f.FPreview->ScrollToShow(p.Group("ghAnhaenge").area.top(), 30);
  ASSERT_GT(f.FPreview->verticalScrollBar()->value(), 0);
  f.ExpandMIClick();
  EXPECT_EQ(p.OpenStates(), std::vector<bool>(6, true));
  EXPECT_NEAR(p.OnScreen(p.Group("ghAnhaenge").area.topLeft()).y(), 30, 1);
  // Collapsing starts from a scroll position of 40 and is expected to end at 0 with only the three
  // top-level groups left, all closed.
  f.FPreview->verticalScrollBar()->setValue(40);
  f.CollapseMIClick();
  EXPECT_EQ(p.OpenStates(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(f.FPreview->verticalScrollBar()->value(), 0);

  // the right-click menu runs the same commands
  f.MenuItem2->trigger();
  // MenuItem2 expands and MenuItem1 collapses, matching the right menu's order of Zuklappen then
  // Erweitern.
  EXPECT_EQ(p.OpenStates(), std::vector<bool>(6, true));
  f.MenuItem1->trigger();
  EXPECT_EQ(p.OpenStates(), std::vector<bool>(3, false));
}

TEST(PreviewForm, ClickOnAHeadingTogglesItsGroupAndKeepsItInPlace) {
  Preview p(test::UblInvoice(400));
  TPreviewForm1& f = *p.form;
  f.ExpandMIClick();
  // scroll so that the heading of line 200 is in view, then click it
  const report::PreparedGroup& line = p.Group("GroupHeader2", 200);
  f.FPreview->ScrollToShow(line.area.top(), 100);
  const QPoint at = p.OnScreen(line.area.center());
  const int heightBefore = static_cast<int>(p.Page().height());
  QTest::mouseClick(f.FPreview->viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(p.Group("GroupHeader2", 200).open);
  EXPECT_LT(static_cast<int>(p.Page().height()), heightBefore);
  EXPECT_NEAR(f.FPreview->ToViewport(p.Group("GroupHeader2", 200).area.topLeft()).y(), 100, 1);
  EXPECT_TRUE(p.Group("GroupHeader2", 199).open);

  // The same viewport point hits the heading again because the heading did not move.
  QTest::mouseClick(f.FPreview->viewport(), Qt::LeftButton, {}, at);  // and open again
  EXPECT_TRUE(p.Group("GroupHeader2", 200).open);

  // a click beside any heading changes nothing
  const auto states = p.OpenStates();
  // ScrollToShow places page position y at the given viewport row. The click at (60, 52) therefore
  // lands 2 px below a point 3 mm under group 300, away from any heading.
  const report::PreparedGroup& other = p.Group("GroupHeader2", 300);
  f.FPreview->ScrollToShow(other.area.bottom() + 3, 50);
  QTest::mouseClick(f.FPreview->viewport(), Qt::LeftButton, {}, QPoint(60, 52));
  EXPECT_EQ(p.OpenStates(), states);
}

TEST(PreviewForm, ExportAsksForTheTargetPresetWithTheInvoiceName) {
  Preview p(test::UblInvoice(2));
  TPreviewForm1& f = *p.form;
  const std::string folder = test::NewFolder();
  // Save answers are used in order, one per dialog; the third dialog finds none and counts as
  // cancelled.
  p.desktop.saveAnswers = {QString::fromStdString(folder + "/aus.html"),
                           QString::fromStdString(folder + "/aus.pdf")};
  f.ExportPopup->actions()[0]->trigger();
  f.ExportPDFMI->trigger();  // the right-click entry uses the second filter
  f.ExportMIClick(0);        // cancelled

  ASSERT_EQ(p.desktop.saveQuestions.size(), 3u);
  EXPECT_EQ(p.desktop.saveQuestions[0].title, "Export HTML");
  EXPECT_EQ(p.desktop.saveQuestions[0].filter, "HTML-Datei|*.html");
  // The preset keeps the invoice's base name with the export's extension; only its ending is
  // fixed, not the folder.
  EXPECT_TRUE(p.desktop.saveQuestions[0].extra.endsWith("/Rechnung 12.html"));
  EXPECT_EQ(p.desktop.saveQuestions[1].title, "Export PDF");
  EXPECT_TRUE(p.desktop.saveQuestions[1].extra.endsWith("/Rechnung 12.pdf"));

  EXPECT_NE(test::ReadFile(folder + "/aus.html").find("RE-TEST"), std::string::npos);
  EXPECT_EQ(test::ReadFile(folder + "/aus.pdf").substr(0, 5), "%PDF-");
  // Only the PDF is handed to the desktop to open afterwards; the HTML is just written.
  EXPECT_EQ(p.desktop.opened, std::vector<std::string>{folder + "/aus.pdf"});
  EXPECT_TRUE(p.desktop.messages.empty());

  // a target that cannot be written: a German message, no file
  p.desktop.saveAnswers = {QString::fromStdString(folder + "/fehlt/aus.html")};
  // Saving into a folder that does not exist fails with one message and leaves no file.
  f.ExportMIClick(0);
  ASSERT_EQ(p.desktop.messages.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder + "/fehlt/aus.html"));
}

TEST(PreviewForm, ExportButtonAndRightButtonOpenTheirMenus) {
  Preview p(test::UblInvoice(1));
  TPreviewForm1& f = *p.form;
  f.ExportBClick();
  EXPECT_TRUE(f.ExportPopup->isVisible());
  f.ExportPopup->hide();
  // an entry added behind the window's back: the button no longer trusts the menu
  QAction* extra = f.ExportPopup->addAction("fremd");
  // The popup now has three actions against a count of two, so the button does not open it.
  f.ExportBClick();
  EXPECT_FALSE(f.ExportPopup->isVisible());
  f.ExportPopup->removeAction(extra);

  // A right-click on the page opens the context menu.
  QTest::mouseClick(f.FPreview->viewport(), Qt::RightButton, {}, QPoint(30, 30));
  EXPECT_TRUE(f.RightMenu->isVisible());
  f.RightMenu->hide();
}

// "Drucken" in the tool bar, the right-click menu and on Ctrl+P: the report as the window shows
// it, through the print dialog.
TEST(PreviewForm, PrintsTheReportAsShown) {
  // Three lines, closed when the window opens, so "Artikel 2" is missing from the first print and
  // present once the lines group is opened.
  Preview p(test::UblInvoice(3));
  TPreviewForm1& f = *p.form;
  EXPECT_EQ(f.PrintMI->text(), "Drucken");
  EXPECT_EQ(f.PrintMI->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_EQ(f.PrintB->accessibleName(), "Drucken");
  // the tools on the left keep their places; printing follows them
  std::vector<QWidget*> tools;
  for (QAction* a : f.ToolBar->actions()) tools.push_back(f.ToolBar->widgetForAction(a));
  ASSERT_GE(tools.size(), 7u);
  EXPECT_EQ(std::vector<QWidget*>(tools.begin(), tools.begin() + 7),
            (std::vector<QWidget*>{f.ExportB, f.CollapseMI, f.ExpandMI, f.ZoomCB, f.PageWidthB,
                                   f.WholePageB, f.PrintB}));

  f.PrintB->click();  // cancelled: nothing printed, nothing said
  // One print dialog was shown; with no answer queued it counts as cancelled, so nothing is
  // printed.
  ASSERT_EQ(p.desktop.printQuestions, std::vector<int>{1});
  EXPECT_TRUE(p.desktop.messages.empty());

  const std::string folder = test::NewFolder();
  // Print answers name PDF files for the print to write; pdftotext reads them back so their text
  // can be searched.
  auto printed = [&](const std::string& name) {
    std::string text;
    EXPECT_EQ(test::RunCommand("pdftotext -enc UTF-8 " + folder + "/" + name + " -", &text), 0);
    return text;
  };
  // the lines closed, as the window opened
  p.desktop.printAnswers = {QString::fromStdString(folder + "/zu.pdf")};
  f.PrintMI->trigger();
  EXPECT_NE(printed("zu.pdf").find("RE-TEST"), std::string::npos);
  EXPECT_EQ(printed("zu.pdf").find("Artikel 2"), std::string::npos);
  // After printing, the status bar reports how many pages were printed.
  EXPECT_EQ(f.StatusBar1->currentMessage(), "1 Seite gedruckt");

  // opened in the window, printed open; Ctrl+P anywhere in the window
  f.GroupClick({"ghPositionen", 0});
  // Opening ghPositionen in the window must carry into the print, because the report is printed as
  // shown.
  p.desktop.printAnswers = {QString::fromStdString(folder + "/auf.pdf")};
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(f.FPreview, Qt::Key_P, Qt::ControlModifier);
  EXPECT_NE(printed("auf.pdf").find("Artikel 2"), std::string::npos);
  // Three dialogs so far: the cancelled one, PrintMI and Ctrl+P.
  EXPECT_EQ(p.desktop.printQuestions.size(), 3u);

  // a printer that fails: a German message, no crash
  p.desktop.printAnswers = {QString::fromStdString(folder + "/fehlt/x.pdf")};
  // An output path in a missing folder makes the print fail; the error names the file and is of
  // the Error kind.
  f.PrintMIClick();
  ASSERT_EQ(p.desktop.messages.size(), 1u);
  EXPECT_TRUE(p.desktop.messages[0].startsWith("Das Drucken ist fehlgeschlagen. Die Datei"));
  EXPECT_EQ(p.desktop.messageKinds[0], MessageKind::Error);
}

TEST(PreviewForm, LinksOpenHomeDownloadAndLicence) {
  Preview p(test::UblInvoice(1));
  TPreviewForm1& f = *p.form;
  f.ImageControl1->click();
  f.bVersion->click();
  const std::string home = HomePage().toStdString();
  ASSERT_FALSE(home.empty());
  // The version button opens the home page with the running version added as a query.
  EXPECT_EQ(p.desktop.opened, (std::vector<std::string>{home, home + "?version=1.2.3.4"}));
  // the test program has no licence beside it: the user is told where it belongs
  f.Lizenz->click();
  ASSERT_EQ(p.desktop.messages.size(), 1u);
  EXPECT_TRUE(p.desktop.messages[0].contains("Lizenzdatei"));

  // installed (bin/ and share/doc/kolibra/) or in the build tree beside the program
  const std::string root = test::NewFolder();
  // LicenceFile takes the program's folder and returns an empty string when no licence is found. A
  // file in share/doc/kolibra beside bin wins over one in bin itself.
  std::filesystem::create_directories(root + "/bin");
  std::filesystem::create_directories(root + "/share/doc/kolibra");
  EXPECT_EQ(LicenceFile(QString::fromStdString(root + "/bin")), "");
  std::ofstream(root + "/bin/LICENSE") << "MIT";
  EXPECT_EQ(LicenceFile(QString::fromStdString(root + "/bin")),
            QString::fromStdString(root + "/bin/LICENSE"));
  std::ofstream(root + "/share/doc/kolibra/LICENSE") << "MIT";
  EXPECT_EQ(LicenceFile(QString::fromStdString(root + "/bin")),
            QString::fromStdString(root + "/share/doc/kolibra/LICENSE"));
}

TEST(PreviewForm, DoubleClickOnAnAttachmentWritesAndOpensIt) {
  // Three attachments cover name handling: a relative path that climbs upward, a Windows path, and
  // a shell script that must not be opened.
  Preview p(test::UblInvoice(1, {{"../../liste.csv", "a;b\n1;2\n"},
                                 {"C:\\Belege\\scan.pdf", "%PDF-1.4 scan"},
                                 {"start.sh", "#!/bin/sh\necho hallo\n"}}));
  TPreviewForm1& f = *p.form;
  std::vector<std::string> written;
  for (const auto& o : p.Page().objects())
    if (o.name == "AnhaengeDATEINAME") {
      // Each attachment-name object is scrolled to 40 px from the top and double-clicked at its
      // centre.
      f.FPreview->ScrollToShow(o.rect.top(), 40);
      const QPoint at = p.OnScreen(o.rect.center());
      EXPECT_EQ(f.FPreview->objectHint(o), "Doppelklick öffnet den Anhang");
      QTest::mouseDClick(f.FPreview->viewport(), Qt::LeftButton, {}, at);
    }
  const std::string dir = PrivateTempDir();
  ASSERT_EQ(p.desktop.opened.size(), 2u);
  EXPECT_EQ(std::filesystem::path(p.desktop.opened[0]).parent_path(), dir);
  EXPECT_EQ(std::filesystem::path(p.desktop.opened[0]).filename().string().substr(0, 5), "liste");
  EXPECT_EQ(test::ReadFile(p.desktop.opened[0]), "a;b\n1;2\n");
  EXPECT_EQ(std::filesystem::path(p.desktop.opened[1]).filename().string().substr(0, 4), "scan");
  EXPECT_EQ(test::ReadFile(p.desktop.opened[1]), "%PDF-1.4 scan");
  // the script is saved, not opened, and the user learns where it is
  ASSERT_EQ(p.desktop.messages.size(), 1u);
  EXPECT_TRUE(p.desktop.messages[0].contains("start.sh"));
  EXPECT_TRUE(p.desktop.messages[0].contains(QString::fromStdString(dir)));
  EXPECT_EQ(p.desktop.messageKinds[0], MessageKind::Information);

  // a double-click elsewhere opens nothing
  p.desktop.opened.clear();
  // (5, 5) lies away from every attachment name, so nothing may be opened.
  QTest::mouseDClick(f.FPreview->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(p.desktop.opened.empty());
}

TEST(PreviewForm, ShowsTheInvoiceTemplateOfTheProgram) {
  // ownTemplate is false, so the program's own invoice template is used; the corpus file's invoice
  // number must appear among the page objects.
  Preview p(test::ReadFile(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml")), "/x/a.xml",
            false);
  bool number = false;
  for (const auto& o : p.Page().objects()) number |= o.text == "123456XX";
  EXPECT_TRUE(number);
  QImage shot = p.form->grab().toImage();
  // something besides the page's white and the grey around it is painted
  std::set<QRgb> colours;
  // Every third pixel in each direction is sampled; more than 20 distinct colours means real
  // content was painted, not just the white page and the grey around it.
  for (int y = 0; y < shot.height(); y += 3)
    for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
  EXPECT_GT(colours.size(), 20u);
}

}  // namespace
}  // namespace kolibra
