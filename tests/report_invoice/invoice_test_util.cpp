/*
 * Test helpers that load an invoice fixture, optionally after one plain-text substitution, and
 * then let a test inspect the result. Walk reads a dataset row by row with First, Eof and Next,
 * collecting the text of each requested field. Shown, Printed and ShowsText scan the prepared
 * document's objects in print order, selecting them by name or by memo text.
 */
#include "invoice_test_util.h"

#include <gtest/gtest.h>

#include <memory>

namespace kolibra::test {

Loaded LoadReportFixture(const std::string& name, const std::string& from, const std::string& to) {
  std::string xml = ReadFile(Fixture("report_invoice/" + name));
  if (!from.empty()) {
    const size_t at = xml.find(from);
    // A missing `from` fails the test but does not stop it: the unchanged XML is still loaded.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) xml.replace(at, from.size(), to);
  }
  return LoadXml(xml, "/daten/rechnungen/" + name);
}

Table Walk(TInvoiceDatasets& data, TInvoiceDataset ds, const std::vector<std::string>& fields) {
  Table rows;
  // The 1000-row cap makes a walk end even if Eof never turns true.
  for (data.First(ds); !data.Eof(ds) && rows.size() < 1000; data.Next(ds)) {
    std::vector<std::string> row;
    for (const std::string& f : fields) row.push_back(data.GetValue(ds, f).Text());
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<QString> Shown(const report::PreparedDocument& doc, const QString& name) {
  std::vector<QString> texts;
  for (const report::PreparedObject& o : doc.objects())
    if (o.name == name) texts.push_back(o.text);
  return texts;
}

const report::PreparedObject* Printed(const report::PreparedDocument& doc, const QString& name,
                                      int nth) {
  for (const report::PreparedObject& o : doc.objects())
    if (o.name == name && nth-- == 0) return &o;
  return nullptr;
}

bool ShowsText(const report::PreparedDocument& doc, const QString& text) {
  // Only memos count; another kind of object carrying the same text does not.
  for (const report::PreparedObject& o : doc.objects())
    if (o.kind == report::PreparedObject::Kind::Memo && o.text == text) return true;
  return false;
}

}  // namespace kolibra::test
