#pragma once

#include "reports/engine/ReportRequest.h"

namespace drav {

class TextLinePrinter;

// Writes a column report as fixed-width lines through the started text printer: the titles, the captions
// in the pitch the width needs, the rows (texts wrapped within their columns), the headings and totals of
// groups and sub-groups, the grand total, the footers, the report id with the run date, and with
// printPageNo an index of the pages on which the groups start. The rows are read from the current record
// to the end.
void renderTextReport(ReportRequest &request, LabelColl &totals, TextLinePrinter &printer);

// The text output of sendReport: the printer-ready dialog (or the draft preview), then the report above.
void showTextReport(ReportRequest &request, LabelColl &totals, bool preview);

} // namespace drav
