#pragma once

#include "reports/engine/ReportRequest.h"

#include <QString>
#include <functional>

namespace drav {

class ReportTableWriter;

// The choices of the Export Report dialog, with the codes it hands back.
enum class ExportKind : int { Html = 0, Word = 1, Excel = 2, Pdf = 3, Mail = 4, Exit = 5, Rtf = 6 };

struct ExportAnswer {
    ExportKind kind = ExportKind::Exit;
    QString fileName;
};

// The file each choice proposes, in the application folder.
QString exportFileName(ExportKind kind);

// The windows of the file outputs, installed by the forms: the Export Report dialog (given the proposed
// file) and the View Report window of a written HTML file.
struct ExportWindows {
    std::function<ExportAnswer(const QString &proposed)> chooseExport;
    std::function<void(const QString &caption, const QString &path)> showHtml;
};
// Installs the windows; returns the previous ones.
ExportWindows setExportWindows(ExportWindows windows);
const ExportWindows &exportWindows();

// Walks the report from the current record into the writer: the heading block, the caption row, the rows
// with their group and sub-group captions, the sub-total, total and grand total rows, the footer block.
// Drops the report's work table at the end. noCommas writes numbers without thousands separators.
void writeReportTable(ReportRequest &request, LabelColl &totals, ReportTableWriter &writer, bool noCommas);

// The export output of sendReport: asks for the kind and file, then writes an HTML page (shown in View
// Report), a Word (RTF) or Excel (.xlsx) file (opened by the system), an RTF file, or hands the report to the
// PDF output. Exit writes nothing; a PDF output not installed is refused.
[[nodiscard]] Outcome exportReport(ReportRequest &request, LabelColl &totals);
// Writes the report into the file of that kind; returns the full path written.
QString writeReportFile(ReportRequest &request, LabelColl &totals, ExportKind kind, const QString &fileName);

} // namespace drav
