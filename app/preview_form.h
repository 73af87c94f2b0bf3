// The preview window: the invoice report with a tool bar (export, collapse, expand, zoom, page
// width, whole page, print, open, version, licence, logo), a right-click menu and the file name
// in the status bar. A click on a section heading opens or closes that section. Another invoice
// opens in the same window, from the tool bar, Ctrl+O or dropped on the window.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "reader_adapter.h"
#include "report/drill_down.h"

class QComboBox;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class QAction;

namespace kolibra {

class Desktop;
class TModul;
class TPageView;

class TPreviewForm1 : public QDialog {
  Q_OBJECT

 public:
  // The module gives the report, the caption and the status text; both outlive the window. An
  // invoice opened in the window later has a module of the window's own.
  TPreviewForm1(TModul& modul, Desktop& desktop, QWidget* parent = nullptr);

  // Prepares the report afresh and shows it.
  void PrepareReport();

  // The handlers, public so the window's tests can drive it as a user would.
  void ZoomCBClick();
  void ZoomCBChange();
  void ExportBClick();
  void PageWidthBClick();
  void WholePageBClick();
  void CollapseMIClick();
  void ExpandMIClick();
  void ExportMIClick(int index);  // the index of the export filter
  void ExportPDFMIClick();
  // "Drucken": the report as shown (groups as they are open) through the print dialog.
  void PrintMIClick();
  // "Öffnen": the "E-Rechnung laden" dialog, starting in the folder used last in this run.
  void OpenMIClick();
  // Shows the invoice of `path` in place of the current one, drill-down state anew; a file that
  // fails is told and the current invoice stays. False then.
  bool OpenInvoice(const QString& path);
  void ImageControl1Click();
  void LizenzClick();
  void bVersionClick();
  void GroupClick(const report::GroupInstance& instance);
  void ObjectDoubleClick(const QString& name, const QString& text);
  void FormMouseUp(Qt::MouseButton button, const QPoint& globalPos);

  static QString GetAppVersion();

  TPageView* FPreview = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QToolBar* ToolBar = nullptr;
  QToolButton* ExportB = nullptr;
  QToolButton* PageWidthB = nullptr;
  QToolButton* WholePageB = nullptr;
  QToolButton* PrintB = nullptr;
  QToolButton* OpenB = nullptr;
  QComboBox* ZoomCB = nullptr;
  QMenu* ExportPopup = nullptr;
  QLabel* Label1 = nullptr;
  QToolButton* CollapseMI = nullptr;
  QToolButton* ExpandMI = nullptr;
  QMenu* RightMenu = nullptr;
  QAction* MenuItem1 = nullptr;
  QAction* MenuItem2 = nullptr;
  QAction* ExportMI = nullptr;
  QAction* ExportPDFMI = nullptr;
  QMenu* ExportMailMI = nullptr;
  QAction* PrintMI = nullptr;  // also the window's Ctrl+P
  QAction* OpenMI = nullptr;   // Ctrl+O
  QAction* CloseMI = nullptr;  // Ctrl+W and Ctrl+Q
  QToolButton* ImageControl1 = nullptr;
  QToolButton* Lizenz = nullptr;
  QToolButton* bVersion = nullptr;
  int FPopUpExporttemsCount = 0;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void FormCreate();
  void Init();
  void UpdateZoomText();
  // PrepareReport for the window's own commands; false after the failure was shown.
  bool Reprepare();
  // Changes the drill-down and prepares the report again; the heading stays at its place on the
  // screen.
  void KeepInPlace(const std::optional<report::GroupInstance>& heading,
                   const std::function<void()>& change);
  QToolButton* AddButton(const QString& icon, const QString& hint);

  TModul* fModul;
  TLoadedInvoice fOpened;  // the invoice opened in the window, once there is one
  Desktop& fDesktop;
};

}  // namespace kolibra
