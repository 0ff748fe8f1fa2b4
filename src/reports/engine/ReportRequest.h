#pragma once

#include "core/Outcome.h"
#include "core/formstate/ReportColumns.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace drav {

class Recordset;

// Running totals of one totalled column, kept under the column's varname.
struct LabelTot {
    int lbleft = 0;
    int lbwidth = 0;
    double subtot = 0;
    double gtot = 0;
    double groupTotal = 0;
    double subGroupTotal = 0;
    double cntSUBTOT = 0;
    double cntGtot = 0;
    double cntsubtot1 = 0;
};

// The totals of a report: one LabelTot per column whose gtotal or subtotal is "Y", in column order.
class LabelColl {
public:
    // Throws AppError for a totalled column without a varname, or two totalled columns with one varname:
    // their totals would be added into one another.
    static LabelColl build(const PrnColumns &columns);

    bool contains(const QString &varname) const { return m_totals.contains(varname); }
    // Throws AppError when the column has no totals.
    LabelTot &at(const QString &varname);
    const QStringList &keys() const { return m_keys; }
    int size() const { return int(m_keys.size()); }

private:
    QStringList m_keys;
    QHash<QString, LabelTot> m_totals;
};

// What a report form hands to the report outputs: the columns, the rows and the report-wide values.
// Heading and footer lines that are blank after trimming reach the outputs empty.
struct ReportRequest {
    PrnColumns columns;
    Recordset *rs = nullptr;                 // open; not owned
    std::array<QString, 12> headings{};      // repohd, REPOHD2, repohd3 ... repohd12
    std::array<QString, 12> footers{};       // repfoot1 ... repfoot12
    QString delTabName{};                    // a work table the viewer drops when it closes
    bool printPageNo = false;                // text output: index page of group captions
    bool wrapReport = true;                  // long values continue on further lines
    bool closeRs = true;                     // close the rows when the report is done
    bool showGt = true;                      // grand total line
    bool extraLineSpace = false;             // a blank line after every detail row
    QString group{};                         // field of the sub-groups
    int pageNo = 1;                          // number of the first page
    bool allSumOnly = false;                 // summary report: sumonly on every column
    QString grpCap{};                        // main group caption (a template)
    QString subGrpCap{};                     // sub-group caption (a template)
    bool dynamicPrint = false;               // the headings are templates; no firm heading
    bool extraSpaceInGrp = false;            // viewer only
    QString reportId{};                      // printed after "Report ID " at the end
    int printerOrientation = -1;             // viewer only
    bool pageBreakOnMainGroupChange = false; // viewer only
    bool calculateOnPreview = false;         // viewer only
    std::optional<QStringList> additionalHeader{};
    std::optional<QStringList> additionalFooter{};
    bool allNewPage = false;         // newpage on every column
    int printerPaperSize = -1;       // viewer only
    bool hideRunDate = false;        // no run-date line at the end
    double additionalTopMargin = 0;  // viewer only
    bool hideStandardHeader = false; // viewer only
    QString countNum{};              // viewer only
};

// The output kinds of sendReport.
enum class ReportKind : int {
    ViewerPrint = 0, // viewer, then every page printed
    TextPrint = 1,   // text through the printer-ready dialog
    Viewer = 2,      // viewer
    TextPreview = 3, // text into the draft preview
    Export = 4,      // HTML, Excel, Word, PDF or mail
    TextBoxes = 5,   // the first page laid out as text boxes, the rest in the viewer
    Grid = 100,      // grid viewer
};

// The entries of the outputs, installed by the areas that build them. Each receives the request with the
// columns already filtered, the fresh totals and the rows at their first record.
struct ReportEntries {
    std::function<void(ReportRequest &, LabelColl &, bool printAfterShow)> viewer;
    std::function<void(ReportRequest &, LabelColl &, bool preview)> text;
    std::function<void(ReportRequest &, LabelColl &)> exportDialog;
    std::function<void(ReportRequest &, LabelColl &)> grid;
    std::function<void(ReportRequest &, LabelColl &)> textBoxes;
    // The PDF file of the export dialog's "Acrobat PDF" and "Mail" choices, written under the name its box
    // holds.
    std::function<void(ReportRequest &, LabelColl &, bool forMail, const QString &fileName)> pdf;
};
// Installs the entries; returns the previous ones.
ReportEntries setReportEntries(ReportEntries entries);
const ReportEntries &reportEntries();

// Applies allSumOnly and allNewPage to the caller's columns, drops the columns of width 0 or less and
// hands the report to the entry of the kind. Any other kind does nothing. Done when an entry took the
// report; otherwise the outcome tells why (no rows, no columns, an output not installed) for the form.
[[nodiscard]] Outcome sendReport(int outputKind, ReportRequest &request);

// The checks every entry starts with. None (with "Sorry No data found" told in `refusal`) when the rows are
// at their end; the viewer also refuses a report without columns. Otherwise the totals, and the rows at
// their first record. `warning` picks the icon of the message: the text output and the viewer warn, the
// others inform.
std::optional<LabelColl> beginReportEntry(ReportRequest &request, bool warning, bool needColumns,
                                          Outcome &refusal);

} // namespace drav
