#pragma once

#include "reports/engine/ReportRequest.h"

#include <QString>
#include <QStringList>

namespace drav::test {

// The files a column report leaves the program as, each read back by a reader of its own kind: the text
// print as the printer gets its bytes, the PDF through pdftotext, the workbook by unzipping and reading its
// sheet as a spreadsheet reader does (numbers as their values, dates from their serial numbers), the RTF
// through the RTF reader and the HTML as a browser parses its table.
enum class Output { Text, Pdf, Excel, Html, Rtf };
const QList<Output> &allOutputs();
const char *outputName(Output output);

// The report written to the output in `folder` and read back: one line per row of its table (a cell-based
// file's cells joined by " | "), the headings and footers as lines of their own.
QStringList readBack(Output output, ReportRequest &request, const QString &folder);

// Every record of the rows (from the first) has a line of its own in the output that holds, in column
// order, each text as written (the text print: as the printer's code page gives it), each date and each
// figure with its decimals (an amount to the paisa, any other number to its three places); zeros and empty
// texts may be left blank. Sums are not looked at here.
void expectEveryRecord(Output output, const QStringList &lines, ReportRequest &request);

// The output's text for a workbook read as a spreadsheet program shows it: every cell as its number format
// shows it, through Gnumeric's converter.
QStringList shownByASpreadsheet(const QString &xlsxPath, const QString &folder);

} // namespace drav::test
