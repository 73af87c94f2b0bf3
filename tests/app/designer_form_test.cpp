/*
 * Tests TemplateDocument and TDesignerForm. TemplateDocument loads template XML, lists its
 * elements as an outline of nodes with handles, edits attributes and writes the XML back, keeping
 * comments and layout. The form shows that outline as a tree, shows the chosen object's attributes
 * in a property table and prepares the invoice again on each edit for its preview. It also refuses
 * to save a template that does not parse and reports template files it cannot load.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "designer_form.h"
#include "invoice_module.h"
#include "page_view.h"
#include "report/report_error.h"
#include "report/template_loader.h"
#include "template_document.h"
#include "test_support.h"
#include "viewer_test_util.h"

namespace kolibra {
namespace {

// Uses EXPECT_TRUE, because gtest allows fatal ASSERT macros only in functions that return void.
QByteArray BuiltInTemplate() {
  QFile file(QString::fromUtf8(kInvoiceTemplateResource));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// The group condition is written in single quotes around inner double quotes; the writer turns
// these into double quotes and &quot; entities, as checked below.
const QByteArray kSmall = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- Kommentar bleibt -->
<report name="Klein">
  <style name="Kopf" bold="true"/>
  <group name="ghKopf" height="8" condition='Header."ZAEHLER"' open="true">
    <memo name="Titel" x="13" y="1" w="182" h="6" style="Kopf" text="Rechnungsdaten"/>
    <data name="mdKopf" dataset="Header" height="8">
      <memo name="Nummer" x="13" y="1" w="60" h="5" text='[Header."RECHNUNGSNUMMER"]'>
        <highlight field='Header."RECHNUNGSNUMMER"' is="" fill="red"/>
      </memo>
    </data>
  </group>
</report>
)";

// Collects the text of every prepared object with that name in page order, so a band repeated for
// several rows would yield several entries.
std::vector<QString> Texts(const report::PreparedDocument& page, const QString& name) {
  std::vector<QString> texts;
  for (const auto& o : page.objects())
    if (o.name == name) texts.push_back(o.text);
  return texts;
}

TEST(TemplateDocument, OutlineEditAndWriteBack) {
  test::WidgetApp();
  TemplateDocument doc;
  doc.Load(kSmall, "klein.xml");
  // written back with its comments and layout; quotes may differ, the meaning may not
  const QByteArray written = doc.Xml();
  EXPECT_TRUE(
      written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Kommentar "
                         "bleibt -->\n<report name=\"Klein\">\n  <style"));
  EXPECT_TRUE(written.contains("condition=\"Header.&quot;ZAEHLER&quot;\" open=\"true\">\n"));
  TemplateDocument again;
  again.Load(written, "klein.xml");
  // Writing back what was written gives the same bytes, so a second load and save changes nothing.
  EXPECT_EQ(again.Xml(), written);

  const TemplateDocument::Node root = doc.Outline();
  EXPECT_EQ(root.element, "report");
  // The two children of the report are the style and the group.
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(ElementCaption(root.children[0].element), "Stil");
  const TemplateDocument::Node& group = root.children[1];
  EXPECT_EQ(ElementCaption(group.element) + " " + group.name, "Gruppenkopf ghKopf");
  // Inside the group are the title memo and the data band.
  ASSERT_EQ(group.children.size(), 2u);
  EXPECT_EQ(group.children[1].name, "mdKopf");
  ASSERT_EQ(group.children[1].children.size(), 1u);  // the highlight is no node of its own
  EXPECT_EQ(group.children[1].children[0].name, "Nummer");

  const void* memo = doc.Find("Nummer");
  ASSERT_EQ(memo, group.children[1].children[0].handle);
  EXPECT_EQ(doc.Attributes(memo)[0], std::make_pair(QString("name"), QString("Nummer")));
  // The new text holds <, &, > and double quotes. Because the parsed source comes back unchanged,
  // the writer must escape them in the attribute value.
  doc.SetAttribute(memo, "text", "Nr. <[Header.\"RECHNUNGSNUMMER\"]> & \"mehr\"");
  doc.SetAttribute(memo, "align", "right");
  const report::ReportTemplate t = doc.Parse();
  // The first section's body is the data band "mdKopf", and its only object is the memo "Nummer".
  const auto& m = std::get<report::Memo>(t.sections[0].body->objects[0]);
  EXPECT_EQ(m.text.source(), "Nr. <[Header.\"RECHNUNGSNUMMER\"]> & \"mehr\"");
  EXPECT_EQ(m.align, report::HAlign::Right);

  // a bad value is refused with the loader's German message naming the line
  doc.SetAttribute(memo, "x", "links");
  // A try block rather than EXPECT_THROW is used so the message can be checked for the source
  // name.
  try {
    doc.Parse();
    ADD_FAILURE() << "parsed a bad value";
  } catch (const report::ReportError& e) {
    EXPECT_TRUE(e.message().contains("klein.xml")) << e.message().toStdString();
  }
  EXPECT_THROW(doc.Load("<report><kaputt", "kaputt.xml"), report::ReportError);
  EXPECT_EQ(doc.SourceName(), "klein.xml");  // still the last good one
}

// Members are built in declaration order, so the invoice is loaded before the module takes its
// root. The form is declared last, so it is destroyed first, before the module and the fake
// desktop it was given.
struct Designer {
  Designer()
      : loaded(test::LoadXml(test::ReadFile(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml")),
                             "/x/Beleg.xml")) {
    test::WidgetApp();
    modul.SetInvoice(loaded.root);
    form = std::make_unique<TDesignerForm>(modul, desktop, kSmall, "klein.xml");
  }
  const report::PreparedDocument& Page() const { return form->Preview->Document(); }

  test::Loaded loaded;
  TModul modul;
  test::FakeDesktop desktop;
  std::unique_ptr<TDesignerForm> form;
};

TEST(DesignerForm, EditsShowInThePreviewAndCanBeSaved) {
  Designer d;
  TDesignerForm& f = *d.form;
  // 123456XX is the invoice number of the UBL fixture, put in place of the field reference.
  EXPECT_EQ(Texts(d.Page(), "Nummer"), std::vector<QString>{"123456XX"});
  QTreeWidgetItem* root = f.Tree->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), "Bericht Klein");

  // a click on an object in the preview selects it in the tree and shows its properties
  const auto& number = *std::find_if(d.Page().objects().begin(), d.Page().objects().end(),
                                     [](const auto& o) { return o.name == "Nummer"; });
  emit f.Preview->objectClicked(number.name);
  ASSERT_NE(f.Tree->currentItem(), nullptr);
  EXPECT_EQ(f.Tree->currentItem()->text(0), "Text Nummer");
  QStringList names;
  for (int r = 0; r < f.Properties->rowCount(); ++r) names << f.Properties->item(r, 0)->text();
  // These rows are the memo's attributes in the order kSmall writes them. The highlight inside the
  // memo adds no row.
  EXPECT_EQ(names, QStringList({"name", "x", "y", "w", "h", "text"}));

  // editing a value in the table prepares the invoice again
  f.Properties->item(5, 1)->setText("Nr. [Header.\"RECHNUNGSNUMMER\"]");
  EXPECT_EQ(Texts(d.Page(), "Nummer"), std::vector<QString>{"Nr. 123456XX"});

  // a bad value: the status line says why, the last good preview stays
  f.SetProperty("w", "breit");
  EXPECT_FALSE(f.Status->text().isEmpty());
  EXPECT_EQ(Texts(d.Page(), "Nummer"), std::vector<QString>{"Nr. 123456XX"});
  // Saving a template that does not parse shows one message and never asks for a target file.
  f.SaveAsClick();  // not saved while it is faulty
  ASSERT_EQ(d.desktop.messages.size(), 1u);
  EXPECT_TRUE(d.desktop.messages[0].contains("wird nicht gespeichert"));
  EXPECT_TRUE(d.desktop.saveQuestions.empty());

  f.SetProperty("w", "80");
  const std::string target = test::NewFolder() + "/meine.xml";
  d.desktop.saveAnswers = {QString::fromStdString(target)};
  f.SaveAsClick();
  ASSERT_EQ(d.desktop.saveQuestions.size(), 1u);
  // The save question carries the loaded template's name "klein.xml" in its extra value.
  EXPECT_TRUE(d.desktop.saveQuestions[0].extra.endsWith("/klein.xml"));
  const report::ReportTemplate saved = report::LoadTemplate(QString::fromStdString(target));
  const auto& memo = std::get<report::Memo>(saved.sections[0].body->objects[0]);
  EXPECT_EQ(memo.text.source(), "Nr. [Header.\"RECHNUNGSNUMMER\"]");
  // The memo width is read back from the saved file as the last good value, 80, not "breit".
  EXPECT_DOUBLE_EQ(memo.rect.width(), 80);
  // The comment from kSmall survives the edits and the save.
  EXPECT_NE(test::ReadFile(target).find("<!-- Kommentar bleibt -->"), std::string::npos);
}

TEST(DesignerForm, LoadsATemplateFileOrSaysWhyNot) {
  Designer d;
  TDesignerForm& f = *d.form;
  const std::string broken = test::WriteTempFile("kaputt.xml", "<report><memo x=\"1\"");
  const std::string file = test::WriteTempFile("Rechnung.xml", BuiltInTemplate().toStdString());
  // The fake desktop hands out these answers in turn, the broken file on the first click and the
  // copy of the built-in template on the second.
  d.desktop.openAnswers = {QString::fromStdString(broken), QString::fromStdString(file)};

  f.LoadTemplateClick();
  ASSERT_EQ(d.desktop.messages.size(), 1u);
  EXPECT_TRUE(d.desktop.messages[0].contains("kaputt.xml")) << d.desktop.messages[0].toStdString();
  // A failed load leaves the tree on the template that was loaded before.
  EXPECT_EQ(f.Tree->topLevelItem(0)->text(0), "Bericht Klein");

  f.LoadTemplateClick();
  // Index 1 is the question of the second click, since the first click recorded one as well.
  EXPECT_EQ(d.desktop.openQuestions[1].title, "Vorlage laden");
  EXPECT_EQ(f.Tree->topLevelItem(0)->text(0), "Bericht Rechnung");
  EXPECT_EQ(Texts(d.Page(), "HeaderRECHNUNGSNUMMER"), std::vector<QString>{"123456XX"});
  TemplateDocument builtIn;
  builtIn.Load(BuiltInTemplate(), "Rechnung.xml");
  // The form's document writes exactly the XML of the built-in template loaded on its own.
  EXPECT_EQ(f.Document().Xml(), builtIn.Xml());
}

}  // namespace
}  // namespace kolibra
