/*
 * Dialog that edits a report template as a tree of bands and objects and re-renders the module's
 * invoice after each change. The TemplateDocument holds the state: FillTree builds tree items that
 * store each node's handle as an integer, FillProperties lists the selected node's attributes, and
 * an edit in the value column goes through SetProperty back into the document. Refresh parses the
 * document, gives the template to the module and shows the prepared result, and a fault only
 * changes the status line. Loading replaces the document and rebuilds the tree, and saving first
 * checks that the document parses.
 */
#include "designer_form.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "desktop.h"
#include "invoice_module.h"
#include "page_view.h"
#include "report/output_file.h"
#include "report/report_error.h"
#include "report/template_loader.h"

namespace kolibra {

namespace {

// Item data role under which each tree item keeps its node's handle, cast to quintptr.
constexpr int kHandleRole = Qt::UserRole;
// Description and patterns separated by '|', the form the Desktop dialogs take.
const QString kTemplateFilter = QStringLiteral("Berichtsvorlage|*.xml|Alle Dateien|*.*");

// The tree label is the caption, then a space and the name when there is one; SetProperty rebuilds
// it by keeping the text before the first space.
QString ItemText(const TemplateDocument::Node& node) {
  const QString caption = ElementCaption(node.element);
  return node.name.isEmpty() ? caption : caption + QStringLiteral(" ") + node.name;
}

// Depth-first search below item for the entry whose stored handle equals handle; null when none
// matches.
QTreeWidgetItem* FindItem(QTreeWidgetItem* item, const void* handle) {
  if (item->data(0, kHandleRole).value<quintptr>() == reinterpret_cast<quintptr>(handle))
    return item;
  for (int i = 0; i < item->childCount(); ++i)
    if (QTreeWidgetItem* found = FindItem(item->child(i), handle)) return found;
  return nullptr;
}

}  // namespace

TDesignerForm::TDesignerForm(TModul& modul, Desktop& desktop, const QByteArray& xml,
                             const QString& sourceName, QWidget* parent)
    : QDialog(parent), fModul(modul), fDesktop(desktop) {
  // Runs before any widget is created, so an exception from Load leaves the constructor, while a
  // fault in Refresh below only shows in the status line.
  fDocument.Load(xml, sourceName);
  setWindowTitle(QStringLiteral("Report-Designer – ") + modul.Caption());
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

  Tree = new QTreeWidget(this);
  Tree->setHeaderLabel(QStringLiteral("Bänder und Objekte"));
  Properties = new QTableWidget(0, 2, this);
  Properties->setHorizontalHeaderLabels({QStringLiteral("Eigenschaft"), QStringLiteral("Wert")});
  Properties->horizontalHeader()->setStretchLastSection(true);
  Properties->verticalHeader()->hide();
  Preview = new TPageView(this);
  // The sheet size comes from the module's current template, read before Refresh puts the edited
  // one in place.
  Preview->SetSheetSize(QSizeF(modul.Template().pageWidth, modul.Template().pageHeight));

  LoadButton = new QPushButton(QStringLiteral("Vorlage laden…"), this);
  SaveButton = new QPushButton(QStringLiteral("Speichern unter…"), this);
  auto* closeButton = new QPushButton(QStringLiteral("Schließen"), this);
  Status = new QLabel(this);
  Status->setWordWrap(true);
  Status->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* left = new QSplitter(Qt::Vertical, this);
  left->addWidget(Tree);
  left->addWidget(Properties);
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(left);
  split->addWidget(Preview);
  split->setStretchFactor(1, 1);
  split->setSizes({320, 880});

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LoadButton);
  buttons->addWidget(SaveButton);
  buttons->addWidget(Status, 1);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split, 1);
  layout->addLayout(buttons);
  resize(1200, 760);

  connect(LoadButton, &QPushButton::clicked, this, &TDesignerForm::LoadTemplateClick);
  connect(SaveButton, &QPushButton::clicked, this, &TDesignerForm::SaveAsClick);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(Tree, &QTreeWidget::currentItemChanged, this, &TDesignerForm::FillProperties);
  // fFilling mutes this while FillProperties fills the table; only edits in the value column reach
  // SetProperty, keyed by the name in column 0 of the same row.
  connect(Properties, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (fFilling || item->column() != 1) return;
    SetProperty(Properties->item(item->row(), 0)->text(), item->text());
  });
  connect(Preview, &TPageView::objectClicked, this, &TDesignerForm::SelectNode);
  // A click on a group toggles its drill-down state and re-renders, so the preview shows it opened
  // or closed.
  connect(Preview, &TPageView::groupClicked, this, [this](const report::GroupInstance& g) {
    fModul.DrillDown().toggle(g);
    Refresh();
  });

  // Every section open, so every band can be seen while it is edited.
  fModul.DrillDown().expandAll();
  FillTree();
  Refresh();
}

void TDesignerForm::FillTree() {
  Tree->clear();
  // Held in a std::function so the lambda can call itself for the children; each item stores its
  // node's handle, which SelectedHandle and FindItem read back.
  const std::function<QTreeWidgetItem*(const TemplateDocument::Node&)> add =
      [&](const TemplateDocument::Node& node) {
        auto* item = new QTreeWidgetItem({ItemText(node)});
        item->setData(0, kHandleRole, reinterpret_cast<quintptr>(node.handle));
        for (const TemplateDocument::Node& child : node.children) item->addChild(add(child));
        return item;
      };
  QTreeWidgetItem* root = add(fDocument.Outline());
  Tree->addTopLevelItem(root);
  Tree->expandAll();
  // Making the root current emits currentItemChanged, which fills the property table for it.
  Tree->setCurrentItem(root);
}

const void* TDesignerForm::SelectedHandle() const {
  const QTreeWidgetItem* item = Tree->currentItem();
  // Null when no item is current, which leaves the property table empty and makes SetProperty do
  // nothing.
  return item ? reinterpret_cast<const void*>(item->data(0, kHandleRole).value<quintptr>())
              : nullptr;
}

void TDesignerForm::FillProperties() {
  // Stays set while rows are inserted, so the setItem calls below do not trigger SetProperty.
  fFilling = true;
  Properties->setRowCount(0);
  if (const void* handle = SelectedHandle()) {
    for (const auto& [name, value] : fDocument.Attributes(handle)) {
      const int row = Properties->rowCount();
      Properties->insertRow(row);
      auto* key = new QTableWidgetItem(name);
      // Only the value column can be edited.
      key->setFlags(key->flags() & ~Qt::ItemIsEditable);
      Properties->setItem(row, 0, key);
      Properties->setItem(row, 1, new QTableWidgetItem(value));
    }
  }
  fFilling = false;
}

void TDesignerForm::SelectNode(const QString& name) {
  const void* handle = fDocument.Find(name);
  // An unknown name or an empty tree leaves the selection as it is.
  if (!handle || Tree->topLevelItemCount() == 0) return;
  if (QTreeWidgetItem* item = FindItem(Tree->topLevelItem(0), handle)) Tree->setCurrentItem(item);
}

void TDesignerForm::SetProperty(const QString& name, const QString& value) {
  const void* handle = SelectedHandle();
  if (!handle) return;
  fDocument.SetAttribute(handle, name, value);
  // A new name shows in the tree at once.
  if (name == u"name" && Tree->currentItem()) {
    const QString element = Tree->currentItem()->text(0).section(u' ', 0, 0);
    Tree->currentItem()->setText(0, element + QStringLiteral(" ") + value);
  }
  Refresh();
}

// On an exception the last preview stays, the message shows in red and false is returned.
bool TDesignerForm::Refresh() {
  try {
    fModul.SetTemplate(fDocument.Parse());
    Preview->SetDocument(fModul.Prepare());
  } catch (const std::exception& e) {  // report::ReportError carries its message in what()
    Status->setStyleSheet(QStringLiteral("color: #b00020;"));
    Status->setText(QString::fromUtf8(e.what()));
    return false;
  }
  Status->setStyleSheet(QString());
  Status->setText(QStringLiteral("Vorlage „%1“").arg(fDocument.SourceName()));
  return true;
}

void TDesignerForm::LoadTemplateClick() {
  const QString path = fDesktop.AskOpenFile(QStringLiteral("Vorlage laden"), kTemplateFilter,
                                            QStringLiteral("xml"), {}, this);
  if (path.isEmpty()) return;
  try {
    QFile file(path);
    // A file that cannot be opened takes the same ReportError path as an invalid template, so both
    // end in one message box.
    if (!file.open(QIODevice::ReadOnly))
      throw report::ReportError(
          QStringLiteral("Die Vorlage „%1“ kann nicht geöffnet werden.").arg(path));
    // Only the file name becomes the source name, which SaveAsClick later proposes in the save
    // dialog.
    fDocument.Load(file.readAll(), QFileInfo(path).fileName());
  } catch (const report::ReportError& e) {
    fDesktop.ShowMessage(e.message(), MessageKind::Error, this);
    return;
  }
  // Reached only when Load did not throw.
  FillTree();
  Refresh();
}

void TDesignerForm::SaveAsClick() {
  try {
    // Parsed only as a check and the result is discarded; the raw XML is written below, so a
    // template that fails to parse is not saved.
    fDocument.Parse();
  } catch (const report::ReportError& e) {
    fDesktop.ShowMessage(
        QStringLiteral("Die Vorlage enthält einen Fehler und wird nicht gespeichert.\n%1")
            .arg(e.message()),
        MessageKind::Error, this);
    return;
  }
  // The proposed path is the documents folder, or the home folder when that does not exist, joined
  // with the current source name.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QDir(folder).exists()) folder = QDir::homePath();
  const QString path =
      fDesktop.AskSaveFile(QStringLiteral("Vorlage speichern unter"), kTemplateFilter,
                           QDir(folder).filePath(fDocument.SourceName()), this);
  if (path.isEmpty()) return;
  try {
    report::WriteOutputFile(path, fDocument.Xml());
  } catch (const report::ReportError& e) {
    fDesktop.ShowMessage(e.message(), MessageKind::Error, this);
    return;
  }
  Status->setText(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace kolibra
