/*
 * Runs the report engine's tests over data held in memory. TableDataset drives a UserDataset
 * through callbacks that move a row index over the rows the test supplies. Template wraps band XML
 * in a fixed report, with a 210 x 100 page and the styles Wert and Kopf, before parsing it. Texts
 * and Find read the prepared document, and TempDir gives the tests one shared output folder.
 */
#include "report_test_util.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>

#include "report/template_loader.h"

namespace kolibra::report::test {

// The callbacks capture `this`, so they must not outlive this object or be carried into a copy.
// That is why the header deletes the copy constructor, which also removes the implicit move.
TableDataset::TableDataset(const QString& name, std::vector<Row> rows)
    : rows_(std::move(rows)), dataset_(name) {
  dataset_.onFirst = [this] { row_ = 0; };
  dataset_.onNext = [this] { ++row_; };
  dataset_.onPrior = [this] {
    // Stepping back from the first row stays on row 0 rather than wrapping or going negative on
    // the unsigned index.
    if (row_ > 0) --row_;
  };
  // With no rows, EOF is true straight after onFirst, so the band prints nothing.
  dataset_.onCheckEof = [this] { return row_ >= rows_.size(); };
  dataset_.onGetValue = [this](const QString& field) {
    // Reading past the last row gives "", just as a field missing from a row does.
    if (row_ >= rows_.size()) return QString();
    auto it = rows_[row_].find(field);
    return it == rows_[row_].end() ? QString() : it->second;
  };
}

ReportTemplate Template(const QString& body) {
  const QString xml = QStringLiteral(
                          "<report name=\"Test\" font=\"Arial\">\n"
                          "  <page width=\"210\" height=\"100\"/>\n"
                          "  <style name=\"Wert\" fill=\"#F0F0F0\" size=\"10\"/>\n"
                          "  <style name=\"Kopf\" fill=\"#808080\" size=\"10\" bold=\"true\" "
                          "color=\"white\" frame=\"all\"/>\n") +
                      body + QStringLiteral("\n</report>\n");
  return ParseTemplate(xml.toUtf8(), QStringLiteral("test.xml"));
}

std::vector<QString> Texts(const PreparedDocument& document, const QString& name) {
  std::vector<QString> texts;
  for (const PreparedObject& o : document.objects())
    if (o.kind == PreparedObject::Kind::Memo && (name.isEmpty() || o.name == name))
      texts.push_back(o.text);
  return texts;
}

const PreparedObject* Find(const PreparedDocument& document, const QString& name, int nth) {
  for (const PreparedObject& o : document.objects())
    if (o.name == name && nth-- == 0) return &o;
  return nullptr;
}

std::string TempDir() {
  // The folder is created on the first call and shared by every later call. As a static it is
  // removed when the program exits.
  static QTemporaryDir dir;
  return dir.path().toStdString();
}

}  // namespace kolibra::report::test
