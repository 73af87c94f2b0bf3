// The preview window: the invoice report with a tool bar (export, collapse, expand, zoom, page
// width, whole page, print, version, licence, logo), a right-click menu and the file name in the
// status bar. A click on a section heading opens or closes that section.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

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
  // The module gives the report, the caption and the status text; both outlive the window.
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
  QToolButton* ImageControl1 = nullptr;
  QToolButton* Lizenz = nullptr;
  QToolButton* bVersion = nullptr;
  int FPopUpExporttemsCount = 0;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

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

  TModul& fModul;
  Desktop& fDesktop;
  bool fTyping = false;
};

}  // namespace kolibra
