/*
 * Builds the preview window: a tool bar, a TPageView and a status bar, plus an export menu, a
 * right-click menu and keyboard shortcuts, all created and connected in FormCreate. The window
 * works on a TModul through fModul. Opening another invoice loads and prepares it aside, and only
 * then switches fModul and keeps the new module in fOpened. Collapsing, expanding or clicking a
 * heading changes the module's DrillDown state and prepares the report again; KeepInPlace then
 * scrolls so the heading stays on screen. Failures in preparing, printing, exporting and loading
 * are caught and shown through Desktop, and the zoom box text is kept in step with the view's
 * zoom.
 */
#include "preview_form.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "attachments.h"
#include "desktop.h"
#include "desktop_services.h"
#include "export_filters.h"
#include "invoice_module.h"
#include "links.h"
#include "page_view.h"
#include "printing.h"
#include "recent_folders.h"
#include "report/report_error.h"
#include "start_routine.h"
#include "zoom_text.h"

namespace kolibra {

namespace {

// Shows the wait cursor while the report is prepared or written.
class WaitCursor {
 public:
  // Being a scoped object, the cursor is also restored when Prepare or write throws, so a failure
  // never leaves the wait cursor on.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// A ReportError provides its own message; the text of any other exception is read as UTF-8.
QString ErrorText(const std::exception& e) {
  if (const auto* report = dynamic_cast<const report::ReportError*>(&e)) return report->message();
  return QString::fromUtf8(e.what());
}

// Finds the group by value, because group pointers from a document that was prepared again are no
// longer valid. Returns null when the instance is not in `document`.
const report::PreparedGroup* FindGroup(const report::PreparedDocument& document,
                                       const report::GroupInstance& instance) {
  for (const report::PreparedGroup& g : document.groups())
    if (g.instance == instance) return &g;
  return nullptr;
}

}  // namespace

// `modul` must stay alive for as long as fModul points to it, that is until OpenInvoice switches
// to a loaded module.
TPreviewForm1::TPreviewForm1(TModul& modul, Desktop& desktop, QWidget* parent)
    : QDialog(parent), fModul(&modul), fDesktop(desktop) {
  FormCreate();
}

QToolButton* TPreviewForm1::AddButton(const QString& icon, const QString& hint) {
  auto* button = new QToolButton(ToolBar);
  // `icon` names a resource file, :/kolibra/icons/<icon>.png, one of the icons that draw_marks
  // writes.
  button->setIcon(QIcon(QStringLiteral(":/kolibra/icons/%1.png").arg(icon)));
  button->setIconSize(QSize(20, 20));
  button->setFixedSize(25, 25);
  button->setAutoRaise(true);
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  ToolBar->addWidget(button);
  return button;
}

void TPreviewForm1::FormCreate() {
  // An empty caption falls back to the program name.
  setWindowTitle(fModul->Caption().isEmpty() ? QStringLiteral("Kolibra") : fModul->Caption());
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  setSizeGripEnabled(false);

  ToolBar = new QToolBar(this);
  // 31 px is the height of the logo shown at the right end.
  ToolBar->setFixedHeight(31);
  ToolBar->setContentsMargins(2, 0, 2, 0);
  ToolBar->setStyleSheet(QStringLiteral("QToolBar { border: none; spacing: 2px; }"));

  ExportB = AddButton(QStringLiteral("export"), QStringLiteral("Export"));
  CollapseMI = AddButton(QStringLiteral("collapse"), QStringLiteral("Zuklappen"));
  ExpandMI = AddButton(QStringLiteral("expand"), QStringLiteral("Erweitern"));

  ZoomCB = new QComboBox(ToolBar);
  ZoomCB->setEditable(true);
  ZoomCB->setInsertPolicy(QComboBox::NoInsert);
  ZoomCB->setFixedWidth(69);
  ZoomCB->setToolTip(QStringLiteral("Zoom in Prozent"));
  ZoomCB->addItems(ZoomEntries());
  ToolBar->addWidget(ZoomCB);

  PageWidthB = AddButton(QStringLiteral("page-width"), QStringLiteral("Seitenbreite"));
  WholePageB = AddButton(QStringLiteral("whole-page"), QStringLiteral("Ganze Seite"));
  PrintB = AddButton(QStringLiteral("print"), QStringLiteral("Drucken (Strg+P)"));
  PrintB->setAccessibleName(QStringLiteral("Drucken"));
  OpenB = AddButton(QStringLiteral("open"), QStringLiteral("Öffnen (Strg+O)"));
  OpenB->setAccessibleName(QStringLiteral("Öffnen"));

  // The expanding spacer pushes the licence button, the version button and the logo to the right
  // edge.
  auto* spacer = new QWidget(ToolBar);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ToolBar->addWidget(spacer);

  Lizenz = new QToolButton(ToolBar);
  Lizenz->setText(QStringLiteral("Lizenzbedinungen"));
  Lizenz->setToolTip(QStringLiteral("Lizenz dieses Programms anzeigen"));
  Lizenz->setAutoRaise(true);
  Lizenz->setCursor(Qt::PointingHandCursor);
  Lizenz->setStyleSheet(QStringLiteral("QToolButton { color: palette(link); }"));
  Lizenz->setFixedSize(126, 25);
  ToolBar->addWidget(Lizenz);

  bVersion = new QToolButton(ToolBar);
  bVersion->setText(QStringLiteral("Version:"));
  bVersion->setToolTip(QStringLiteral("Auf neue Version prüfen"));
  bVersion->setAutoRaise(true);
  bVersion->setCursor(Qt::PointingHandCursor);
  bVersion->setStyleSheet(QStringLiteral("QToolButton { color: palette(link); }"));
  bVersion->setFixedSize(94, 25);
  ToolBar->addWidget(bVersion);

  // In a holder of its own, so the tool bar does not shrink the logo to its icon size.
  auto* logoHolder = new QWidget(ToolBar);
  ImageControl1 = new QToolButton(logoHolder);
  ImageControl1->setIcon(QIcon(QStringLiteral(":/kolibra/logo.png")));
  ImageControl1->setIconSize(QSize(164, 31));
  ImageControl1->setFixedSize(164, 31);
  ImageControl1->setToolTip(HomePage());
  ImageControl1->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
  ImageControl1->setCursor(Qt::PointingHandCursor);
  logoHolder->setFixedSize(164, 31);
  ToolBar->addWidget(logoHolder);

  FPreview = new TPageView(this);
  FPreview->SetSheetSize(QSizeF(fModul->Template().pageWidth, fModul->Template().pageHeight));
  // A hint shows only for objects that have attachments. Because fModul is read when the hint is
  // needed, it follows a module switched in by OpenInvoice.
  FPreview->objectHint = [this](const report::PreparedObject& o) {
    return fModul->AttachmentsFor(o.name, o.text).empty()
               ? QString()
               : QStringLiteral("Doppelklick öffnet den Anhang");
  };

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setFixedHeight(22);
  StatusBar1->setSizeGripEnabled(true);
  // The status text is set here and set again whenever OpenInvoice switches modules.
  Label1 = new QLabel(fModul->StatusText(), StatusBar1);
  Label1->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  StatusBar1->addWidget(Label1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ToolBar);
  layout->addWidget(FPreview, 1);
  layout->addWidget(StatusBar1);

  ExportPopup = new QMenu(this);
  RightMenu = new QMenu(this);
  MenuItem1 = RightMenu->addAction(QStringLiteral("Zuklappen"));
  MenuItem2 = RightMenu->addAction(QStringLiteral("Erweitern"));
  ExportMailMI = RightMenu->addMenu(QStringLiteral("Export"));
  ExportMI = ExportMailMI->addAction(QStringLiteral("Export HTML"));
  // ExportMI passes 0 and ExportPDFMI passes 1 to ExportMIClick as indexes into ExportFilters.
  // Their labels match the export only while that list has HTML first and PDF second.
  ExportMI->setData(0);
  ExportPDFMI = ExportMailMI->addAction(QStringLiteral("Export PDF"));
  ExportPDFMI->setData(1);
  PrintMI = RightMenu->addAction(QIcon(QStringLiteral(":/kolibra/icons/print.png")),
                                 QStringLiteral("Drucken"));
  PrintMI->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  addAction(PrintMI);  // the shortcut works while the menu is closed
  // Not in any menu: it is added to the window only so that its shortcut works.
  OpenMI = new QAction(QStringLiteral("Öffnen"), this);
  OpenMI->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  addAction(OpenMI);
  CloseMI = new QAction(QStringLiteral("Schließen"), this);
  CloseMI->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_Q)});
  addAction(CloseMI);
  setAcceptDrops(true);

  connect(ExportB, &QToolButton::clicked, this, &TPreviewForm1::ExportBClick);
  connect(CollapseMI, &QToolButton::clicked, this, &TPreviewForm1::CollapseMIClick);
  connect(ExpandMI, &QToolButton::clicked, this, &TPreviewForm1::ExpandMIClick);
  connect(PageWidthB, &QToolButton::clicked, this, &TPreviewForm1::PageWidthBClick);
  connect(WholePageB, &QToolButton::clicked, this, &TPreviewForm1::WholePageBClick);
  connect(PrintB, &QToolButton::clicked, this, &TPreviewForm1::PrintMIClick);
  connect(PrintMI, &QAction::triggered, this, &TPreviewForm1::PrintMIClick);
  connect(OpenB, &QToolButton::clicked, this, &TPreviewForm1::OpenMIClick);
  connect(OpenMI, &QAction::triggered, this, &TPreviewForm1::OpenMIClick);
  connect(CloseMI, &QAction::triggered, this, &QDialog::close);
  connect(MenuItem1, &QAction::triggered, this, &TPreviewForm1::CollapseMIClick);
  connect(MenuItem2, &QAction::triggered, this, &TPreviewForm1::ExpandMIClick);
  connect(ExportMI, &QAction::triggered, this, [this] { ExportMIClick(ExportMI->data().toInt()); });
  connect(ExportPDFMI, &QAction::triggered, this, &TPreviewForm1::ExportPDFMIClick);
  connect(ImageControl1, &QToolButton::clicked, this, &TPreviewForm1::ImageControl1Click);
  connect(Lizenz, &QToolButton::clicked, this, &TPreviewForm1::LizenzClick);
  connect(bVersion, &QToolButton::clicked, this, &TPreviewForm1::bVersionClick);
  // A typed zoom applies when committed, not on every keystroke: "150" would pass through 1 %
  // and 15 % on its way and lose the reading position.
  connect(ZoomCB, &QComboBox::activated, this, [this] {
    ZoomCBClick();
    ZoomCBChange();
  });
  connect(ZoomCB->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    ZoomCBClick();
    ZoomCBChange();
  });
  // The filter catches Esc in the zoom box before the line edit gets it.
  ZoomCB->lineEdit()->installEventFilter(this);
  // Keeps the zoom text right after wheel zooming and after fitting on resize.
  connect(FPreview, &TPageView::zoomChanged, this, &TPreviewForm1::UpdateZoomText);
  connect(FPreview, &TPageView::groupClicked, this, &TPreviewForm1::GroupClick);
  connect(FPreview, &TPageView::objectDoubleClicked, this, &TPreviewForm1::ObjectDoubleClick);
  connect(FPreview, &TPageView::rightButtonReleased, this,
          [this](const QPoint& at) { FormMouseUp(Qt::RightButton, at); });

  // Must run after the widgets exist, because it fills ExportPopup and writes to ZoomCB.
  Init();
  bVersion->setText(QStringLiteral("Version: ") + GetAppVersion());

  // 541 px is for the page area; adding the tool bar and the status bar gives 541 + 31 + 22 = 594.
  resize(884, 541 + ToolBar->height() + StatusBar1->height());
  // Centres on the parent's screen, or on the primary screen. With no screen, the window system
  // places the window.
  if (const QScreen* screen =
          parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
    QRect frame = geometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  FPreview->setFocus();
}

void TPreviewForm1::Init() {
  const std::vector<ExportFilter>& filters = ExportFilters();
  // Each filter's index is stored as the entry's data and read back when the entry is triggered.
  for (std::size_t i = 0; i < filters.size(); ++i) {
    QAction* entry = ExportPopup->addAction(filters[i].description + QStringLiteral("..."));
    entry->setData(static_cast<int>(i));
    connect(entry, &QAction::triggered, this,
            [this, entry] { ExportMIClick(entry->data().toInt()); });
  }
  // ExportBClick opens the popup only while its number of entries still equals this count.
  FPopUpExporttemsCount = static_cast<int>(ExportPopup->actions().size());
  UpdateZoomText();
}

void TPreviewForm1::PrepareReport() {
  WaitCursor wait;
  // SetDocument runs only after Prepare returns, so if Prepare throws, the old page stays. Callers
  // handle the exception; Reprepare does.
  FPreview->SetDocument(fModul->Prepare());
}

QString TPreviewForm1::GetAppVersion() {
  const QString version = QCoreApplication::applicationVersion();
  // The fallback text is also what bVersionClick puts into the download address.
  return version.isEmpty() ? QStringLiteral("Version info not available") : version;
}

void TPreviewForm1::UpdateZoomText() {
  // Writing the text must not count as typing: that would end the page-width mode.
  const QSignalBlocker block(ZoomCB);
  ZoomCB->setEditText(ZoomText(FPreview->Zoom()));
}

void TPreviewForm1::ZoomCBClick() {
  // Enter can arrive twice (from the line and from the list), the second time with the zoom
  // already applied and shown rounded: applying that text again would lose the typed fraction.
  if (FPreview->Mode() == TPageView::ZoomMode::Fixed &&
      ZoomCB->currentText() == ZoomText(FPreview->Zoom()))
    return;
  // A text that is no number leaves the zoom alone; ZoomCBChange says why.
  const ZoomInput input = ParseZoomText(ZoomCB->currentText());
  // SetZoom switches to fixed mode and clamps the factor.
  if (input.factor) FPreview->SetZoom(*input.factor);
}

void TPreviewForm1::ZoomCBChange() {
  // Says what was wrong with the entry and shows the zoom in force.
  const ZoomInput input = ParseZoomText(ZoomCB->currentText());
  // Even after a valid entry, the text is rewritten to the rounded form of the zoom in force.
  if (!input.error.isEmpty()) fDesktop.ShowMessage(input.error, MessageKind::Warning, this);
  UpdateZoomText();
  FPreview->setFocus();
}

void TPreviewForm1::PageWidthBClick() {
  FPreview->SetZoomMode(TPageView::ZoomMode::PageWidth);
  // SetZoomMode signals only when the factor really changes, so the text is set here as well.
  UpdateZoomText();
}

void TPreviewForm1::WholePageBClick() {
  FPreview->SetZoomMode(TPageView::ZoomMode::WholePage);
  UpdateZoomText();
}

void TPreviewForm1::ExportBClick() {
  if (ExportPopup->actions().size() != FPopUpExporttemsCount) return;
  // Opens just below the export button.
  ExportPopup->popup(ExportB->mapToGlobal(QPoint(0, ExportB->height())));
}

void TPreviewForm1::ExportMIClick(int index) {
  const std::vector<ExportFilter>& filters = ExportFilters();
  // An index outside ExportFilters is ignored.
  if (index < 0 || index >= static_cast<int>(filters.size())) return;
  const ExportFilter& filter = filters[index];
  // The proposed name comes from the filter, passed through SanitizeAttachmentName, and is placed
  // in the last export folder.
  const QString name =
      QString::fromStdString(SanitizeAttachmentName(filter.fileName(*fModul).toStdString()));
  const QString path = fDesktop.AskSaveFile(filter.description, filter.dialogFilter,
                                            QDir(ExportFolder()).filePath(name), this);
  // An empty path means the save dialog was cancelled.
  if (path.isEmpty()) return;
  // The folder is remembered before writing, so it is kept even when the write then fails.
  RememberExportFolder(path);
  try {
    WaitCursor wait;
    filter.write(*fModul, path);
  } catch (const std::exception& e) {
    fDesktop.ShowMessage(ErrorText(e), MessageKind::Error, this);
    return;
  }
  // Shown for 10 seconds.
  StatusBar1->showMessage(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(path)),
                          10000);
  if (filter.openAfterExport) fDesktop.Open(path.toStdString());
}

void TPreviewForm1::ExportPDFMIClick() {
  ExportMIClick(ExportPDFMI->data().toInt());
}

void TPreviewForm1::PrintMIClick() {
  // Called from clicks and keys: a failure is told, not thrown into the event loop.
  try {
    const report::PreparedDocument& document = FPreview->Document();
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, fModul->DocumentTitle());
    // Pages are counted as one less than the entries in `breaks`: 3 entries give 2 pages.
    const int pages = static_cast<int>(PlanPrint(document, printer).breaks.size()) - 1;
    // When AskPrint returns false, nothing is printed and no message is shown.
    if (!fDesktop.AskPrint(printer, pages, this)) return;
    WaitCursor wait;
    // The count comes from the real print run, not from the plan.
    const int printed = static_cast<int>(PrintDocument(document, printer).breaks.size()) - 1;
    StatusBar1->showMessage(printed == 1 ? QStringLiteral("1 Seite gedruckt")
                                         : QStringLiteral("%1 Seiten gedruckt").arg(printed),
                            10000);
  } catch (const std::exception& e) {
    fDesktop.ShowMessage(ErrorText(e), MessageKind::Error, this);
  }
}

void TPreviewForm1::OpenMIClick() {
  const QString path = fDesktop.AskOpenFile(QStringLiteral("E-Rechnung laden"), kInvoiceFileFilter,
                                            QStringLiteral("xml"), LastInvoiceFolder(), this);
  // An empty path means the open dialog was cancelled.
  if (!path.isEmpty()) OpenInvoice(path);
}

bool TPreviewForm1::OpenInvoice(const QString& path) {
  TLoadedInvoice next;
  report::PreparedDocument document;
  // Loaded and prepared aside, so a failure leaves the current invoice as it is.
  try {
    WaitCursor wait;
    // Both loading and preparing are inside the try, so the window's state is touched only after
    // both have succeeded.
    next = LoadInvoiceFile(path.toStdString());
    document = next.modul->Prepare();
  } catch (const std::exception& e) {
    fDesktop.ShowMessage(ErrorText(e), MessageKind::Error, this);
    return false;
  }
  RememberInvoiceFolder(path);
  // fModul points into next.modul before fOpened takes it over; moving the owner keeps the module
  // at the same address, so fModul stays valid.
  fModul = next.modul.get();
  setWindowTitle(fModul->Caption());
  Label1->setText(fModul->StatusText());
  StatusBar1->clearMessage();
  FPreview->SetDocument(std::move(document));
  // A new invoice always starts at the top left.
  FPreview->ScrollToTopLeft();
  // The window's module from now on; the one shown before (if it was the window's) goes.
  fOpened = std::move(next);
  return true;
}

void TPreviewForm1::dragEnterEvent(QDragEnterEvent* event) {
  // Files are taken as they are; what is wrong with one is told on the drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TPreviewForm1::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  // The drop is accepted even when nothing can be opened, so the user gets the message below.
  event->acceptProposedAction();
  if (files.isEmpty()) {
    fDesktop.ShowMessage(QStringLiteral("Hier lassen sich nur Dateien ablegen, die auf diesem "
                                        "Rechner liegen: eine E-Rechnung als XML oder PDF."),
                         MessageKind::Warning, this);
    return;
  }
  // Only the first file counts; if it is a folder, nothing is opened.
  const QString& first = files.constFirst();
  if (QFileInfo(first).isDir()) {
    fDesktop.ShowMessage(QStringLiteral("„%1“ ist ein Ordner. Bitte eine E-Rechnung als XML- "
                                        "oder PDF-Datei ablegen.")
                             .arg(QDir::toNativeSeparators(first)),
                         MessageKind::Warning, this);
    return;
  }
  // OpenInvoice has already reported a failure; with a single file there is nothing more to say.
  if (!OpenInvoice(first) || files.size() == 1) return;
  QStringList skipped;
  // Skipped files are listed by file name only.
  for (qsizetype i = 1; i < files.size(); ++i) skipped << QFileInfo(files[i]).fileName();
  fDesktop.ShowMessage(QStringLiteral("Es wird immer nur eine Rechnung angezeigt. Geöffnet wurde "
                                      "„%1“, nicht geöffnet:\n%2")
                           .arg(QFileInfo(first).fileName(), skipped.join(u'\n')),
                       MessageKind::Information, this);
}

void TPreviewForm1::keyPressEvent(QKeyEvent* event) {
  // Esc would close the dialog and with it the program; closing is left to the window's close
  // button, Alt+F4, Ctrl+W and Ctrl+Q.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TPreviewForm1::eventFilter(QObject* watched, QEvent* event) {
  // Esc in the zoom box takes back what was typed.
  if (watched == ZoomCB->lineEdit() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    UpdateZoomText();
    // Returning true consumes the Esc, so it does not reach the line edit and does not go on to
    // the dialog.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TPreviewForm1::CollapseMIClick() {
  // Scrolling to the top before collapsing suits the shorter page. With updates off, the scroll
  // and the new document show in one repaint.
  FPreview->setUpdatesEnabled(false);
  FPreview->ScrollToTopLeft();
  fModul->DrillDown().collapseAll();
  Reprepare();
  // Updates are turned back on whether Reprepare succeeded or not.
  FPreview->setUpdatesEnabled(true);
}

bool TPreviewForm1::Reprepare() {
  // Called from clicks: a failure is told, not thrown into the event loop.
  try {
    PrepareReport();
    return true;
  } catch (const std::exception& e) {
    fDesktop.ShowMessage(ErrorText(e), MessageKind::Error, this);
    return false;
  }
}

void TPreviewForm1::ExpandMIClick() {
  // Everything opens; the heading at the top of the view stays where it is, so the reader is not
  // carried away by the sections that open above it.
  const report::PreparedGroup* top = nullptr;
  // Takes the first group in groups() whose top is not above the top of the view.
  for (const report::PreparedGroup& g : FPreview->Document().groups())
    if (FPreview->ToViewport(g.area.topLeft()).y() >= 0) {
      top = &g;
      break;
    }
  // With no such heading, nothing is kept in place after expanding.
  KeepInPlace(top ? std::optional(top->instance) : std::nullopt,
              [this] { fModul->DrillDown().expandAll(); });
}

void TPreviewForm1::GroupClick(const report::GroupInstance& instance) {
  KeepInPlace(instance, [this, instance] { fModul->DrillDown().toggle(instance); });
}

void TPreviewForm1::KeepInPlace(const std::optional<report::GroupInstance>& heading,
                                const std::function<void()>& change) {
  const report::PreparedGroup* before =
      heading ? FindGroup(FPreview->Document(), *heading) : nullptr;
  // Read before `change` runs, while `before` still points into the current document.
  const qreal screenY = before ? FPreview->ToViewport(before->area.topLeft()).y() : 0;
  change();
  // After Reprepare, `before` points into the replaced document and is only tested for null.
  // Example: a heading whose top is at 80 mm, seen at viewport row 120, is scrolled back to row
  // 120 by ScrollToShow(80, 120).
  if (!Reprepare() || !before) return;
  if (const report::PreparedGroup* after = FindGroup(FPreview->Document(), *heading))
    FPreview->ScrollToShow(after->area.top(), screenY);
}

void TPreviewForm1::ObjectDoubleClick(const QString& name, const QString& text) {
  // Opens every attachment that AttachmentsFor returns, the same lookup that decides whether
  // objectHint shows a hint.
  OpenAttachments(fModul->AttachmentsFor(name, text), fDesktop, this);
}

void TPreviewForm1::FormMouseUp(Qt::MouseButton button, const QPoint& globalPos) {
  // Buttons other than the right one do nothing here.
  if (button == Qt::RightButton) RightMenu->popup(globalPos);
}

void TPreviewForm1::mouseReleaseEvent(QMouseEvent* event) {
  // Handles releases on the dialog itself, outside the page view. The page view does not pass on
  // its right release but reports it through rightButtonReleased.
  FormMouseUp(event->button(), event->globalPosition().toPoint());
  QDialog::mouseReleaseEvent(event);
}

void TPreviewForm1::ImageControl1Click() {
  fDesktop.Open(HomePage().toStdString());
}

void TPreviewForm1::bVersionClick() {
  fDesktop.Open(DownloadAddress(GetAppVersion()).toStdString());
}

void TPreviewForm1::LizenzClick() {
  // Empty when neither the installed licence nor the copy in the build tree exists.
  const QString licence = LicenceFile();
  if (licence.isEmpty())
    fDesktop.ShowMessage(QStringLiteral("Die Lizenzdatei wurde nicht gefunden. Sie gehört in den "
                                        "Ordner share/doc/kolibra neben dem Programm."),
                         MessageKind::Warning, this);
  else
    fDesktop.Open(licence.toStdString());
}

}  // namespace kolibra
