// Printing the report as the preview shows it, on paper pages cut between bands.
#pragma once

#include <QString>

#include "report/paged_painting.h"
#include "report/prepared_document.h"

class QPrinter;

namespace kolibra {

// A4 portrait, the document's name as the job's title. No margin at the sides, where the report
// has its own, and 10 mm above and below, so that later pages do not start at the paper's
// edge; the printer widens them to what it can reach.
void SetUpPrinter(QPrinter& printer, const QString& title);

// How the document falls on the printer's pages as they are set up.
report::PagePlan PlanPrint(const report::PreparedDocument& document, const QPrinter& printer);

// Prints the document on the printer's pages (the page range the print dialog chose, if any),
// cut between bands and scaled down to the paintable width if that is narrower. Returns the
// plan of the pages printed. Throws report::ReportError with a German message when nothing or
// not everything could be printed.
report::PagePlan PrintDocument(const report::PreparedDocument& document, QPrinter& printer);

}  // namespace kolibra
