/*
 * Runs one text report on a local printer; page number and heading switch are set before the
 * start, and a start that fails ends the run unwritten.
 */
#include "reports/engine/TextReportEntry.h"

#include "reports/printing/TextLinePrinter.h"

namespace drav {

void showDosReport(ReportRequest &request, LabelColl &totals, bool preview,
                   const TextReportFormatter &formatter)
{
    TextLinePrinter printer;
    printer.setPageNo(request.pageNo);
    if (request.dynamicPrint) printer.setPrintHeader(false);
    if (!printer.startReport(true, preview)) return;
    if (formatter) formatter(request, totals, printer);
    printer.endReport();
}

} // namespace drav
