// Preparing a report: walks the template's bands over the datasets and lays out one endless
// page.
#pragma once

#include <vector>

#include "report/dataset.h"
#include "report/drill_down.h"
#include "report/prepared_document.h"
#include "report/report_template.h"

namespace kolibra::report {

// For every section, goes to the first row of its data band's dataset and, until the end test
// says so, prints the group headings whose condition value changed (nested ones start again
// with their outer one), then the data band, then steps on. Bands of closed groups are left
// out; their rows are still walked so group instances keep their numbers. Before a band
// prints its rules run, then each memo's text is evaluated and formatted, then highlighted, and
// each QR code's text is evaluated and encoded; memos and codes are measured, grown, and objects
// below a growing one shifted down.
//
// Throws ReportError when the template names a dataset that is not in `datasets`. Needs a
// QGuiApplication (for fonts).
PreparedDocument PrepareReport(const ReportTemplate& report,
                               const std::vector<UserDataset*>& datasets,
                               const DrillDown& drillDown);

}  // namespace kolibra::report
