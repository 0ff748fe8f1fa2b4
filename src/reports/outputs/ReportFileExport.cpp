/*
 * Walks a report's rows once and hands a table writer the heading lines, caption row, record rows,
 * group captions and totals rows. exportReport asks the installed dialog for a kind, passes PDF
 * and mail to the PDF output, and sends the rest through writeReportFile, which picks the writer,
 * to writeReportTable and the walk. The walk takes the request's recordset from its current row to
 * its end and adds to the caller's totals, so neither is fit for a second walk as it stands. The
 * dialog and viewer are functions in one shared place; the dialog must be installed before
 * exportReport runs.
 */
#include "reports/outputs/ReportFileExport.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "core/format/PrintCodes.h"
#include "core/formula/DynFunc.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Doors.h"
#include "reports/outputs/HtmlReportWriter.h"
#include "reports/outputs/ReportOutputCommon.h"
#include "reports/outputs/RtfReportWriter.h"
#include "reports/outputs/XlsxReportWriter.h"
#include "reports/printing/PrinterService.h"

#include <QDir>
#include <memory>

namespace drav {

namespace {

// The caption shade as every reader takes it: Qt's own view reads a colour without '#' as black.
const QString kShade = QStringLiteral("bgcolor=\"#E9E9E9\"");

// The report's date format in spreadsheet notation: months and hours in lower case ("dd/MMM/yyyy H:mm"
// becomes "dd/mmm/yyyy h:mm"; minutes after hours stay "mm").
QString spreadsheetDateFormat(QString qtFormat)
{
    // The AP step must come after the M step: done first, the "AM/PM" it writes would turn into
    // "Am/Pm".
    qtFormat.replace(QLatin1Char('M'), QLatin1Char('m'));
    qtFormat.replace(QLatin1Char('H'), QLatin1Char('h'));
    qtFormat.replace(QLatin1String("AP"), QLatin1String("AM/PM"));
    return qtFormat;
}

ExportWindows &windows()
{
    static ExportWindows w;
    return w;
}

QString bold(const QString &text)
{
    return kBoldOn + text + kBoldOff;
}

// Group values are compared in this form, so "Cash " and "CASH" fall in one group.
QString key(const QString &value)
{
    return value.trimmed().toUpper();
}

enum class TotalLevel { SubGroup, Group, Grand };

// One walk over one report. It keeps references, so request, totals and writer must outlive it,
// and it is good for one run: run() does not clear the counters or m_perc.
class TableWalk {
public:
    TableWalk(ReportRequest &request, LabelColl &totals, ReportTableWriter &writer, bool noCommas)
        : m_req(request), m_totals(totals), m_w(writer), m_rs(*request.rs), m_noCommas(noCommas)
    {
    }

    void run()
    {
        const PrnColumns &cols = m_req.columns;
        // The first column's sumonly decides for the whole report: record rows are left out, while
        // captions, sums and counts go on.
        m_summary = !cols.isEmpty() && cols.first().sumonly;
        headingBlock();
        int total = 0;
        QList<int> chars;
        for (const ReportColumn &col : cols) {
            total += col.length;
            chars << col.length;
        }
        // Up to 100 characters in all, each column gets its share of the width: lengths 20 and 30
        // become 40 and 60 percent. From 101 on, a column of 20 gets the figure 200 instead.
        m_inPerc = total < 101;
        for (const ReportColumn &col : cols)
            m_perc << (m_inPerc ? double(col.length) / total * 100 : double(col.length * 10));
        m_w.tableStart(chars);
        captionRow();
        rows();
        m_w.tableEnd();
        footerBlock();
        if (!m_req.delTabName.trimmed().isEmpty()) dropReportWorkTable(m_req.delTabName);
    }

private:
    void headingBlock()
    {
        // addHeadValue reads the current row, so this block must run before rows() moves the
        // recordset on. The first two page lines are written even when blank, the next two only
        // when they hold text.
        const PageSettings page = pageSettings();
        const QString margin = getSpaces(page.left);
        m_w.paraStart(2);
        if (!m_req.dynamicPrint) {
            m_w.printLine(page.headLines[0], 5);
            m_w.printLine(QString(), 0, true);
            m_w.printLine(page.headLines[1], 0, true);
            for (size_t i = 2; i < 4; ++i)
                if (!page.headLines[i].trimmed().isEmpty()) m_w.printLine(page.headLines[i], 0, true);
        }
        // The title is a line of its own: files for other programs do not run it into the next heading.
        m_w.printLine(margin + m_req.headings[0] + addHeadValue(m_req), 0, true);
        for (const QString &line : laterHeadings(m_req))
            if (!line.trimmed().isEmpty()) m_w.printLine(margin + line, 0, true);
        m_w.endPara();
    }

    void captionRow()
    {
        // From the first sumonly column on, itself included, only number columns with a grand
        // total keep their caption. The other cells are still written, empty, so the columns stay
        // in line with the rows below.
        m_w.rowStart();
        bool summaryOnly = false;
        for (int i = 0; i < m_req.columns.size(); ++i) {
            const ReportColumn &col = m_req.columns.at(i);
            if (col.sumonly) summaryOnly = true;
            const CellKind kind = cellKind(col, m_rs);
            TableCell c{.perc = m_perc.at(i), .align = 0, .backcol = kShade, .colInPerc = m_inPerc};
            if (kind == CellKind::Number) {
                c.align = 1;
                if (!summaryOnly || isYesFlag(col.gtotal)) c.text = bold(col.caption);
            } else if (!summaryOnly) {
                c.text = bold(col.caption);
            }
            m_w.cell(c);
        }
        m_w.rowEnd();
    }

    QString value(const QString &field) const { return toText(m_rs.value(field)); }

    void captionLine(const QString &caption)
    {
        m_w.rowStart();
        m_w.cell(
            {.text = bold(caption), .align = 0, .backcol = kShade, .colspan = int(m_req.columns.size())});
        m_w.rowEnd();
    }

    void rows()
    {
        // A row whose group or sub-group differs from the open one first closes the totals. Rows
        // must come sorted by group, then sub-group; a value that returns later opens a second
        // group of the same name. Without a group field no row breaks, so a sub-group field then
        // gives one caption and one total for the whole report.
        const QString groupFld = groupField(m_req.columns);
        const QString subFld = m_req.group.trimmed();
        // Seeded from the first row, so that row belongs to the open group and no totals row comes
        // before it.
        if (!groupFld.isEmpty()) m_group = value(groupFld);
        bool subDue = false;
        if (!subFld.isEmpty()) {
            m_sub = key(value(subFld));
            subDue = true;
        }
        bool captionWritten = false;
        std::unique_ptr<DynFunc> functions;
        while (!m_rs.eof()) {
            const bool sameGroup = groupFld.isEmpty() || key(value(groupFld)) == key(m_group);
            const bool belongs =
                groupFld.isEmpty() || (sameGroup && (subFld.isEmpty() || key(value(subFld)) == key(m_sub)));
            // The sub-group closes before its group. Going from group A, sub-group X to group B,
            // sub-group X writes the sub total of X, then the total of A; B and X then both get
            // captions, although X did not change.
            if (!belongs) {
                if (!subFld.isEmpty()) {
                    subDue = true;
                    totalsRow(TotalLevel::SubGroup, true);
                    m_subRows = 0;
                    m_sub = value(subFld);
                }
                if (!sameGroup || subFld.isEmpty()) {
                    captionWritten = false;
                    m_subRows = 0;
                    totalsRow(TotalLevel::Group, true);
                    m_groupRows = 0;
                    m_group = value(groupFld);
                    m_w.printLine(QString(), 0);
                }
                // No moveNext here: the same row is tested again, now against its own values, and
                // belongs. Moving on would lose the first row of each new group.
                continue;
            }
            ++m_serialNo;
            if (!captionWritten && !groupFld.isEmpty()) {
                QString caption = groupHeadingText(m_rs, groupFld).trimmed();
                functions = std::make_unique<DynFunc>();
                if (!m_req.grpCap.isEmpty()) caption = evaluateLayoutText(m_req.grpCap, &m_rs, *functions);
                captionLine(caption);
                captionWritten = true;
            }
            if (subDue) {
                subDue = false;
                if (!subFld.isEmpty()) {
                    QString caption = groupHeadingText(m_rs, subFld).trimmed();
                    if (!m_req.subGrpCap.trimmed().isEmpty()) {
                        if (!functions) functions = std::make_unique<DynFunc>();
                        caption = evaluateLayoutText(m_req.subGrpCap, &m_rs, *functions);
                    }
                    captionLine(caption);
                    captionWritten = true;
                }
            }
            if (!m_summary) m_w.rowStart();
            ++m_subRows;
            ++m_groupRows;
            if (!m_summary)
                for (const ReportColumn &col : m_req.columns)
                    recordCell(col);
            // Each totalled column adds to three sums at once, so clearing a lower one leaves the
            // higher ones whole. Amounts 10 and 20 in one sub-group and 5 in the next of the same
            // group give sub totals 30 and 5 and a total of 35.
            for (const ReportColumn &col : m_req.columns) {
                if (!isTotalledColumn(col)) continue;
                LabelTot &t = m_totals.at(col.varname);
                const double v =
                    isSnoCol(col.varname) ? m_serialNo : toNumber(m_rs.value(col.varname.trimmed()));
                t.cntsubtot1 += 1;
                t.cntSUBTOT += 1;
                t.cntGtot += 1;
                t.subGroupTotal += v;
                t.subtot += v;
                t.gtot += v;
            }
            if (!m_summary) {
                m_w.rowEnd();
                if (m_req.extraLineSpace) {
                    m_w.rowStart();
                    m_w.rowEnd();
                }
            }
            m_rs.moveNext();
        }
        // No row follows to close the last sub-group and group, so they are closed here. The sums
        // are not cleared, and the caller can still read them in its totals.
        if (!subFld.isEmpty()) totalsRow(TotalLevel::SubGroup, false);
        if (!groupFld.isEmpty()) totalsRow(TotalLevel::Group, false);
        totalsRow(TotalLevel::Grand, false);
    }

    void recordCell(const ReportColumn &col)
    {
        const CellKind kind = cellKind(col, m_rs);
        TableCell c;
        if (kind == CellKind::Serial) {
            c.text = fmtAmount(m_serialNo, {.kind = 1, .showZero = true});
            c.align = 0;
        } else if (kind == CellKind::Date) {
            const QVariant v = m_rs.value(col.varname.trimmed());
            // A blank or open-start date leaves the cell without text, value or format.
            if (isShownDate(v)) {
                const QString format = getDateFmt(col.showtime, col.showtime || col.length > 10 ? 11 : 8);
                c.text = fmtDate(toDateTime(v), format);
                c.value = toDateTime(v);
                c.numberFormat = spreadsheetDateFormat(format);
            }
        } else if (kind == CellKind::Number) {
            const double v = toNumber(m_rs.value(col.varname.trimmed()));
            // The places depend on the value too: in a quantity column that asks for none, 5 shows
            // no decimals and 2.25 shows two.
            numberCell(c, v, cellPlaces(col, columnFieldKind(col, m_rs), v), col.showdrcr, false);
        } else {
            c.text = textCellValue(col, m_rs);
            c.align = 0;
            c.fontName = col.repfontname;
            c.asText = true;
        }
        m_w.cell(c);
    }

    ColumnKind fieldKindOf(const ReportColumn &col) const
    {
        // A serial column need not name a field of the rows, and columnFieldKind throws when it
        // finds none, so it is answered here.
        return isSnoCol(col.varname) ? ColumnKind::Number : columnFieldKind(col, m_rs);
    }

    // A number with its places, in the text and, for spreadsheets, as the value with its number format (Dr/Cr
    // as the format's words, so the column still sums).
    void numberCell(TableCell &c, double v, int places, bool drCr, bool showZero)
    {
        c.text = fmtAmount(v, {.kind = places > 0 ? int(AmtStandard) : int(AmtWhole),
                               .drCr = drCr,
                               .showZero = showZero,
                               .decimals = places,
                               .noGrouping = m_noCommas});
        c.align = 1;
        // The cell holds the figure printed, rounded as fmtAmount rounds the text (a sum's binary error off
        // at 7 places, then halves away from zero): a spreadsheet would round a fraction of a paisa on the
        // binary value, and its sums would add the fractions.
        const double shown = roundTo(roundTo(v, 7), places) + 0.0;
        // Adding 0.0 above turns a negative zero into a plain one: -0.004 at two places rounds to
        // -0.0, which would otherwise reach the cell.
        c.value = shown;
        c.numberFormat =
            spreadsheetNumberFormat(shown, places, drCr, !m_noCommas && places > 0, intlCommas());
    }

    // The count of the first subtotal column at the level; 0 when no column has subtotals.
    double firstSubtotalCount(TotalLevel level)
    {
        for (const ReportColumn &col : m_req.columns) {
            if (col.subtotal != QLatin1String("Y")) continue;
            const LabelTot &t = m_totals.at(col.varname);
            return std::round(level == TotalLevel::SubGroup ? t.cntsubtot1
                              : level == TotalLevel::Group  ? t.cntSUBTOT
                                                            : t.cntGtot);
        }
        return 0;
    }

    void totalsRow(TotalLevel level, bool reset)
    {
        const QString label = level == TotalLevel::SubGroup ? QStringLiteral("Sub total ")
                              : level == TotalLevel::Group  ? QStringLiteral("Total ")
                                                            : QStringLiteral("Grand total ");
        const double counted = firstSubtotalCount(level);
        const int fallback = level == TotalLevel::SubGroup ? m_subRows
                             : level == TotalLevel::Group  ? m_groupRows
                                                           : 0;
        m_w.rowStart();
        for (int i = 0; i < m_req.columns.size(); ++i) {
            const ReportColumn &col = m_req.columns.at(i);
            const bool totalled =
                level == TotalLevel::Grand ? isTotalledColumn(col) : isYesFlag(col.subtotal);
            TableCell c{.align = 1, .backcol = kShade};
            if (totalled) {
                LabelTot &t = m_totals.at(col.varname);
                // A reference, so that clearing it below clears the field in m_totals and not a
                // copy.
                double &sum = level == TotalLevel::SubGroup ? t.subGroupTotal
                              : level == TotalLevel::Group  ? t.subtot
                                                            : t.gtot;
                numberCell(c, sum, totalPlaces(col, fieldKindOf(col), sum), false, true);
                c.text = bold(c.text);
                // Only this level is cleared; the higher sums run on. reset must stay false for
                // Grand, as the choice below knows only the two lower counts.
                if (reset) {
                    sum = 0;
                    (level == TotalLevel::SubGroup ? t.cntsubtot1 : t.cntSUBTOT) = 0;
                }
            } else if (i == 0) {
                // The label needs the first column free: when that column is totalled, its figure
                // takes the cell and the row has no label.
                const double count = counted >= 1 ? counted : fallback;
                c.text =
                    level == TotalLevel::Grand && count == 0
                        ? bold(label)
                        : bold(label + QLatin1Char('(') + QString::number(qint64(count)) + QLatin1Char(')'));
            }
            m_w.cell(c);
        }
        m_w.rowEnd();
    }

    void footerBlock()
    {
        m_w.paraStart(-1);
        for (const QString &line : footerLines(m_req))
            if (!line.trimmed().isEmpty()) m_w.printLine(fmtPrintLine(line), 0, true);
        const QString closing = reportIdLine(m_req);
        if (!closing.trimmed().isEmpty()) m_w.printLine(closing, 0, true);
        m_w.endPara();
    }

    ReportRequest &m_req;
    LabelColl &m_totals;
    ReportTableWriter &m_w;
    Recordset &m_rs;
    bool m_noCommas;
    bool m_summary = false;
    bool m_inPerc = true;
    QList<double> m_perc;
    int m_serialNo = 0;
    // Rows since the last sub-group and group break; totalsRow reads them before rows() sets them
    // back to 0.
    int m_subRows = 0;
    int m_groupRows = 0;
    // Values of the open group and sub-group. They are compared through key(), so they may be held
    // raw or already trimmed and in upper case.
    QString m_group, m_sub;
};

} // namespace

QString exportFileName(ExportKind kind)
{
    static const QHash<int, QString> names = {{int(ExportKind::Html), QStringLiteral("report.html")},
                                              {int(ExportKind::Word), QStringLiteral("report.doc")},
                                              {int(ExportKind::Excel), QStringLiteral("report.xlsx")},
                                              {int(ExportKind::Pdf), QStringLiteral("report.pdf")},
                                              {int(ExportKind::Mail), QStringLiteral("report.pdf")},
                                              {int(ExportKind::Rtf), QStringLiteral("report.rtf")}};
    const QString name = names.value(int(kind));
    return name.isEmpty() ? QString() : QDir(appFolder()).filePath(name);
}

ExportWindows setExportWindows(ExportWindows replacement)
{
    ExportWindows previous = std::move(windows());
    windows() = std::move(replacement);
    return previous;
}

// Exists for its initialiser, which declares the check at program start. The check looks at the
// windows when it is called, so windows installed later count.
[[maybe_unused]] const bool kExportWindowsDoor =
    declareDoor("ExportWindows", [] { return bool(windows().chooseExport) && bool(windows().showHtml); });

const ExportWindows &exportWindows()
{
    return windows();
}

void writeReportTable(ReportRequest &request, LabelColl &totals, ReportTableWriter &writer, bool noCommas)
{
    // Must come before the walk is built, as its constructor dereferences request.rs.
    if (!request.rs) throw AppError(ErrGeneral, QStringLiteral("The report has no rows."));
    TableWalk(request, totals, writer, noCommas).run();
}

QString writeReportFile(ReportRequest &request, LabelColl &totals, ExportKind kind, const QString &fileName)
{
    // The path is checked before a writer is made for it. Kinds without a branch of their own
    // below fall to HTML; exportReport handles PDF, mail and Exit before they can get here.
    const QString path = reportFilePath(fileName);
    const QString refusal = reportFileRefusal(path);
    if (!refusal.isEmpty()) throw AppError(ErrGeneral, refusal);
    std::unique_ptr<ReportTableWriter> writer;
    if (kind == ExportKind::Excel)
        writer = std::make_unique<XlsxReportWriter>(path);
    else if (kind == ExportKind::Word || kind == ExportKind::Rtf)
        writer = std::make_unique<RtfReportWriter>(path);
    else
        writer = std::make_unique<HtmlReportWriter>(path);
    const bool noCommas = kind == ExportKind::Excel && settingOn(QStringLiteral("syhdcommxl"));
    writeReportTable(request, totals, *writer, noCommas);
    writer->finish();
    return path;
}

Outcome exportReport(ReportRequest &request, LabelColl &totals)
{
    const ExportWindows &w = windows();
    if (!w.chooseExport)
        throw AppError(ErrGeneral, QStringLiteral("The Export Report dialog is not available."));
    const ExportAnswer answer = w.chooseExport(QDir(appFolder()).filePath(QStringLiteral("Report.html")));
    switch (answer.kind) {
    case ExportKind::Exit:
        return {};
    case ExportKind::Pdf:
    case ExportKind::Mail:
        if (!reportEntries().pdf)
            return Outcome::refused(QStringLiteral("This report output is not available."),
                                    MsgIcon::Information);
        reportEntries().pdf(request, totals, answer.kind == ExportKind::Mail, answer.fileName);
        return Outcome{.done = true};
    default:
        break;
    }
    const QString path = writeReportFile(request, totals, answer.kind, answer.fileName);
    if (answer.kind == ExportKind::Html) {
        if (w.showHtml) w.showHtml(request.headings[0], path);
    } else if (PrinterBackend *backend = printerBackend()) {
        backend->openFile(path);
    }
    // Done means the file is written: it is also the answer when no window or printer backend is
    // there to open it.
    return Outcome{.done = true};
}

} // namespace drav
