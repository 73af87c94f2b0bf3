// Helpers for the invoice report tests: fixtures, dataset walks, prepared texts.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "invoice_datasets.h"
#include "report/prepared_document.h"
#include "test_support.h"

namespace kolibra::test {

// A fixture of tests/fixtures/report_invoice, loaded. With `from`, its first occurrence is
// replaced by `to` before loading, for variants of one invoice.
Loaded LoadReportFixture(const std::string& name, const std::string& from = {},
                         const std::string& to = {});

using Table = std::vector<std::vector<std::string>>;

// Every row of a dataset as the report engine walks it (first, end test, next), with the
// values of the given fields.
Table Walk(TInvoiceDatasets& data, TInvoiceDataset ds, const std::vector<std::string>& fields);

// The texts of the prepared memos named `name`, in print order.
std::vector<QString> Shown(const report::PreparedDocument& doc, const QString& name);
// The first prepared object named `name`; nullptr if none printed.
const report::PreparedObject* Printed(const report::PreparedDocument& doc, const QString& name,
                                      int nth = 0);
// True when some printed memo shows exactly this text.
bool ShowsText(const report::PreparedDocument& doc, const QString& text);

}  // namespace kolibra::test
