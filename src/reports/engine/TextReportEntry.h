#pragma once

#include "reports/engine/ReportRequest.h"

#include <functional>

namespace drav {

class TextLinePrinter;

// Writes the whole column report through the printer: captions, rows, groups and totals, footers, the
// report identifier and the run date.
using TextReportFormatter =
    std::function<void(ReportRequest &request, LabelColl &totals, TextLinePrinter &printer)>;

// The text output of a column report: the printer is set up from the request (first page number, no firm
// heading when the headings are templates) and started, through the printer-ready dialog or straight into
// the draft preview; the formatter writes the report; the printer ends it. Abandoned in the dialog, nothing
// is written. Call after beginReportEntry.
void showDosReport(ReportRequest &request, LabelColl &totals, bool preview,
                   const TextReportFormatter &formatter);

} // namespace drav
