// The report designer: the template's bands and objects as a tree, the attributes of the
// selected one in a table, and the invoice prepared with the edited template beside them.
// "Speichern unter…" writes the template file; another template file can be loaded.
#pragma once

#include <QDialog>

#include "template_document.h"

class QLabel;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

namespace kolibra {

class Desktop;
class TModul;
class TPageView;

class TDesignerForm : public QDialog {
  Q_OBJECT

 public:
  // Shows the module's invoice with the template read from `xml`; throws report::ReportError
  // when that is no valid template.
  TDesignerForm(TModul& modul, Desktop& desktop, const QByteArray& xml, const QString& sourceName,
                QWidget* parent = nullptr);

  // Public so the designer's tests can drive it as a user would.
  void LoadTemplateClick();
  void SaveAsClick();
  void SelectNode(const QString& name);
  // Sets an attribute of the selected node and shows the result.
  void SetProperty(const QString& name, const QString& value);

  const TemplateDocument& Document() const { return fDocument; }

  QTreeWidget* Tree = nullptr;
  QTableWidget* Properties = nullptr;
  TPageView* Preview = nullptr;
  QLabel* Status = nullptr;
  QPushButton* LoadButton = nullptr;
  QPushButton* SaveButton = nullptr;

 private:
  void FillTree();
  void FillProperties();
  // Reads the edited template and prepares the invoice with it; a fault is shown in the
  // status line and leaves the last good preview.
  bool Refresh();
  const void* SelectedHandle() const;

  TModul& fModul;
  Desktop& fDesktop;
  TemplateDocument fDocument;
  bool fFilling = false;
};

}  // namespace kolibra
