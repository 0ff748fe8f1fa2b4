#pragma once

#include "reports/engine/ReportRequest.h"
#include "reports/pdf/PdfReportLayout.h"

#include <QString>

namespace drav {

// Centimetres per character of a column's width, and the gap between two columns.
inline constexpr double kPdfCharWidth = 0.18;
inline constexpr double kPdfColumnGap = 0.5;

// The paper of a report whose right edge (left margin included) lies at `rightEdge` cm: portrait up to 20,
// landscape up to 27 (5 mm inside its paper), else a custom page 3 cm wider than the edge.
PdfReportPaper pdfReportPaper(double rightEdge);

// A heading or footer text without "@#" and without any printer control code.
QString cleanPdfCaption(const QString &text);

// Writes the column report as a PDF file, from the current record to the end: on every page the firm
// lines, the headings and the column captions; one row per record; group and sub-group headings and their
// "Total (n)" rows; the rule, the "G. Total (n)" row, the footers and the report id line. The totals are
// counted into `totals`. The file appears (mode 0600) only when the whole report was written.
void writePdfColumnReport(ReportRequest &request, LabelColl &totals, const QString &fileName,
                          PdfWriter::Clock clock = {});

// The PDF output of the report engine: writes the file of that name (relative names in the application
// folder; none given, Report.pdf there) and returns its path, refused before anything is written when it is
// one of the program's own files or a folder; opens it through the desktop unless it is for mail (its form
// then hands it to the mail window).
QString sendPdfReport(ReportRequest &request, LabelColl &totals, bool forMail, const QString &fileName = {});
// Report.pdf in the application folder.
QString pdfReportPath();

} // namespace drav
