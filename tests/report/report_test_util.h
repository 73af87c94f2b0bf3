// Helpers for the report engine tests: a dataset over a table, template parsing, tools.
#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

#include "report/dataset.h"
#include "report/prepared_document.h"
#include "report/report_template.h"

namespace kolibra::report::test {

using Row = std::map<QString, QString>;

// A dataset over rows held by the test; asking for a field a row lacks gives "".
class TableDataset {
 public:
  TableDataset(const QString& name, std::vector<Row> rows);
  TableDataset(const TableDataset&) = delete;

  UserDataset* get() { return &dataset_; }
  void setRows(std::vector<Row> rows) { rows_ = std::move(rows); }

 private:
  std::vector<Row> rows_;
  std::size_t row_ = 0;
  UserDataset dataset_;
};

// Wraps band XML in a <report> with the usual styles and parses it.
ReportTemplate Template(const QString& body);

// The texts of the prepared memos, in order; `name` limits them to one object.
std::vector<QString> Texts(const PreparedDocument& document, const QString& name = {});
const PreparedObject* Find(const PreparedDocument& document, const QString& name, int nth = 0);

// A temporary folder for output files, removed when the test program ends.
std::string TempDir();

}  // namespace kolibra::report::test
