#pragma once

#include "core/Outcome.h"
#include "core/db/Recordset.h"
#include "core/formstate/ReportColumns.h"

#include <QString>
#include <array>
#include <functional>

namespace drav {

// A column report made below the report area, ready for its outputs: its columns, its rows and its
// heading lines.
struct ColumnReport {
    PrnColumns columns;
    Recordset rows;
    std::array<QString, 12> headings{};
    std::array<QString, 12> footers{}; // "@#" prints an empty line
    int pageNo = 1;                    // number of the first page
    bool groupIndex = false;           // the text output ends with an index of the groups and their pages
    bool grandTotal = true;            // a grand total line under the totalled columns
};

// Hands a column report to the output of the kind (the print frame's kinds). The program installs it, as the
// report area stands above the areas that make these reports; until then nothing is sent.
using ColumnReportSender = std::function<void(int kind, ColumnReport &report)>;
ColumnReportSender setColumnReportSender(ColumnReportSender sender);
// Sends the report from its first row; done when it was sent. Given a message, a report without rows is not
// sent and the outcome tells the message, for the form to show.
Outcome sendColumnReport(int kind, ColumnReport &report, const QString &emptyMessage = {});

} // namespace drav
