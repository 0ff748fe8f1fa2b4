/*
 * Prints a record set as a column report in a PDF. sendPdfReport settles the path and
 * writePdfColumnReport starts a ColumnReport, whose run() sets the page headings, lays out the
 * columns, walks the records and prints the closing lines. While the records are walked, count()
 * adds each row to the running sums in the caller's totals, and totalRow() prints those sums and
 * clears them at the end of a group. The record set is read forward from where it stands, so
 * headings, cells and sums must be taken before it moves on.
 */
#include "reports/pdf/PdfColumnReport.h"

#include "billing/rates/SharedBillProcs.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "core/format/PrintCodes.h"
#include "core/formula/DynFunc.h"
#include "reports/outputs/ReportOutputCommon.h"
#include "reports/printing/PrinterService.h"

#include <QDir>
#include <QHash>
#include <algorithm>

namespace drav {

namespace {

// Group values are compared in this form, so "abc " and "ABC" belong to one group.
QString normal(const QString &value)
{
    return value.trimmed().toUpper();
}

PdfCell makeCell(double left, const QString &text, double width, int chars, int align, bool bold, bool wrap)
{
    return PdfCell{.text = text,
                   .left = left,
                   .width = width,
                   .bold = bold,
                   .align = align,
                   .wrap = wrap,
                   .lengthInChars = chars};
}

// A firm, heading, footer or closing line: one cell across the 20 cm of a portrait page.
PdfRow lineRow(const QString &text, int align)
{
    return {makeCell(0, text, 20, 75, align, true, false)};
}

// Chooses which of the three running sums and row counts in a LabelTot a total row prints.
enum class TotalLevel { SubGroup, Group, Grand };

// Holds the state of one report. run() is meant for a fresh object: the column lists are filled by
// appending, and the serial number and group values start from their initial state.
class ColumnReport {
public:
    ColumnReport(ReportRequest &request, LabelColl &totals, PdfWriter::Clock clock)
        : m_req(request), m_totals(totals), m_rs(*request.rs), m_pdf(std::move(clock))
    {
    }

    // The left margin is set before layColumns(), which includes it when choosing the paper, and
    // the heading rows are in place before start().
    void run(const QString &fileName)
    {
        const PageSettings page = pageSettings();
        // The shop's left margin, but never nearer the paper's edge than a printer can print.
        m_pdf.leftMargin = std::max(page.left * kPdfCharWidth, PdfReportLayout::kLeastEdge);
        m_pdf.topMargin = page.top;
        // A dynamicPrint report leaves out the firm's lines and passes a different alignment for
        // its headings and footers.
        if (!m_req.dynamicPrint)
            for (int i = 0; i < 3; ++i)
                if (!page.headLines[size_t(i)].trimmed().isEmpty())
                    m_pdf.companyHeader << lineRow(page.headLines[size_t(i)], 2);
        const int headAlign = m_req.dynamicPrint ? 0 : 2;
        QStringList headings{m_req.headings[0]};
        headings << laterHeadings(m_req);
        for (const QString &line : headings)
            if (!line.trimmed().isEmpty()) m_pdf.pageHeader << lineRow(cleanPdfCaption(line), headAlign);
        layColumns();
        m_pdf.start(fileName);
        records();
        closing();
        m_pdf.finish();
        // Dropped last, after the rows have been read; an exception on the way skips this step.
        if (!m_req.delTabName.trimmed().isEmpty()) dropReportWorkTable(m_req.delTabName);
    }

private:
    // Places the columns from left to right with a gap between them and derives from them the
    // caption row, the rule width, the paper and the group field.
    void layColumns()
    {
        PdfRow captions;
        double left = 0;
        m_kinds.clear();
        for (const ReportColumn &col : m_req.columns) {
            const CellKind kind = cellKind(col, m_rs);
            // A date prints whole in its own column, however narrow the column was set: never over the next.
            const int chars =
                kind == CellKind::Date ? std::max(col.length, int(dateFormat(col).size())) : col.length;
            const double width = chars * kPdfCharWidth;
            m_lefts << left;
            m_widths << width;
            // When more than one column names a group field, the last one counts.
            if (!col.grpfl.trimmed().isEmpty()) m_groupField = col.grpfl.trimmed();
            m_kinds << kind;
            // Only such columns may show Dr or Cr, in their cells as in their totals.
            m_amount << (kind == CellKind::Number && isAmtType(columnFieldKind(col, m_rs)));
            const int align = kind == CellKind::Serial || kind == CellKind::Number ? 1 : 0;
            captions << makeCell(left, col.caption, width, chars, align, true, true);
            // Taken before the gap is added, so the rule ends at the right edge of the last
            // column.
            m_ruleWidth = left + width;
            left += width + kPdfColumnGap;
        }
        PdfRule rule{.left = 0, .right = m_ruleWidth};
        m_pdf.standLine = rule;
        m_pdf.captionHeader = {captions};
        // The left margin counts towards the edge: columns 19.5 wide with a margin of 1 reach
        // 20.5, too far for portrait.
        const PdfReportPaper paper = pdfReportPaper(m_ruleWidth + m_pdf.leftMargin);
        m_pdf.setPaper(paper, m_ruleWidth + m_pdf.leftMargin + 3.0);
    }

    QString field(const QString &name) const { return toText(m_rs.value(name)); }
    bool grouped() const { return !m_groupField.isEmpty(); }
    QString subField() const { return m_req.group.trimmed(); }

    // Compares the current record with the group values saved by records(). Without a group field
    // it is true for any record, so the whole report is one run of rows.
    bool sameGroup() const
    {
        if (!grouped()) return true;
        if (normal(field(m_groupField)) != normal(m_groupValue)) return false;
        return subField().isEmpty() || normal(field(subField())) == normal(m_subValue);
    }

    // A template that is not blank replaces the standard heading text. Both are worked out from
    // the current record, which must therefore be a row of the group being opened.
    PdfRow heading(const QString &fieldName, const QString &templ)
    {
        QString text = groupHeadingText(m_rs, fieldName);
        if (!templ.trimmed().isEmpty()) {
            DynFunc functions;
            text = evaluateLayoutText(templ, &m_rs, functions);
        }
        return PdfRow{makeCell(0, text, m_ruleWidth, 75, 3, true, true)};
    }

    // Runs on the first row of a new group while m_groupValue still holds the previous one. When
    // only the sub-group has changed, the group heading is not repeated; without sub-groups the
    // group heading prints on each call.
    void groupHeader()
    {
        if (!grouped()) return;
        const bool groupChanged = normal(field(m_groupField)) != normal(m_groupValue);
        if (subField().isEmpty() || groupChanged) {
            m_pdf.groupHeader = heading(m_groupField, m_req.grpCap);
            m_pdf.printGroupHeader();
        }
        if (!subField().isEmpty()) {
            m_pdf.subGroupHeader = heading(subField(), m_req.subGrpCap);
            m_pdf.printSubGroupHeader();
        }
    }

    // Runs after the record set has moved on, so the current record is the next group's first row
    // while m_groupValue still names the closed group.
    void groupFooter()
    {
        if (!grouped()) return;
        // The sub-group's total comes first, because the group's total row also clears the
        // sub-group sums.
        if (!subField().isEmpty()) totalRow(TotalLevel::SubGroup);
        // The end of the records is tested before the field is read, as there is no current record
        // then.
        if (m_rs.eof() || subField().isEmpty() || normal(field(m_groupField)) != normal(m_groupValue))
            totalRow(TotalLevel::Group);
    }

    // The outer loop takes one group or sub-group at a time and the inner loop its rows. The saved
    // values are set just before the inner loop, so its first row matches and each outer pass
    // moves on by at least one record.
    void records()
    {
        while (!m_rs.eof()) {
            groupHeader();
            if (grouped()) {
                // Saved only after groupHeader(), which needs the old value to see whether the
                // group has changed.
                m_groupValue = field(m_groupField);
                if (!subField().isEmpty()) m_subValue = field(subField());
            }
            do {
                if (!sameGroup()) break;
                // Raised before the cells are built, since both valueCell() and count() use it; it
                // runs on through the groups without starting again.
                ++m_serialNo;
                PdfRow row;
                for (int i = 0; i < m_req.columns.size(); ++i) {
                    row << valueCell(i);
                    count(m_req.columns.at(i));
                }
                m_pdf.printRow(row);
                m_rs.moveNext();
            } while (!m_rs.eof());
            groupFooter();
        }
    }

    PdfCell valueCell(int i)
    {
        const ReportColumn &col = m_req.columns.at(i);
        PdfCell cell = makeCell(m_lefts.at(i), QString(), m_widths.at(i), col.length, 0, false, false);
        // A serial column shows the report's own counter, so no field is read for it.
        const QVariant value =
            m_kinds.at(i) == CellKind::Serial ? QVariant() : m_rs.value(col.varname.trimmed());
        switch (m_kinds.at(i)) {
        case CellKind::Serial:
            cell.text = fmtAmount(m_serialNo, {.kind = 1, .showZero = true, .width = col.length});
            cell.align = 1;
            break;
        case CellKind::Number:
            cell.align = 1;
            // A null leaves the cell blank, whereas a zero is left to the column's showZero.
            if (!value.isNull()) cell.text = amountText(col, m_amount.at(i), value);
            break;
        case CellKind::Date:
            if (isShownDate(value)) cell.text = fmtDate(toDateTime(value), dateFormat(col));
            break;
        case CellKind::Text: {
            if (value.isNull()) break;
            QString text = lookedUp(col, value);
            const PrinterCodes &codes = printerCodes();
            // The codes are looked for before they are removed below: one bold or wide code
            // anywhere makes the whole cell bold, as a cell has a single weight.
            cell.bold = (!codes.boldOn.isEmpty() && text.contains(codes.boldOn)) ||
                        (!codes.wideOn.isEmpty() && text.contains(codes.wideOn));
            for (const QString &code :
                 {codes.boldOn, codes.boldOff, codes.wideOn, codes.wideOff, codes.condOff, codes.condOn})
                if (!code.isEmpty()) text.remove(code);
            cell.text = text;
            cell.wrap = m_req.wrapReport;
            break;
        }
        }
        return cell;
    }

    // How a date column writes its dates: with the time, the month's name where the column is wide enough
    // for it, else in figures.
    static QString dateFormat(const ReportColumn &col)
    {
        // The bound of 11 is the length of "dd/MMM/yyyy"; a column of 10 characters gets
        // "dd/MM/yy". The time takes precedence over the width.
        return col.showtime       ? QStringLiteral("dd/MMM/yyyy H:mm")
               : col.length >= 11 ? QStringLiteral("dd/MMM/yyyy")
                                  : QStringLiteral("dd/MM/yy");
    }

    // A master's text is looked up once per code in a report.
    QString lookedUp(const ReportColumn &col, const QVariant &value)
    {
        if (col.masttabname.trimmed().isEmpty()) return toText(value);
        // The separator keeps the parts apart: without it "ab" with "c" and "a" with "bc" would
        // share one entry.
        const QString key = col.masttabname.trimmed() + QLatin1Char('\x1f') + col.mastfldname.trimmed() +
                            QLatin1Char('\x1f') + col.masteretcoll.trimmed() + QLatin1Char('\x1f') +
                            toText(value);
        const auto found = m_lookups.constFind(key);
        if (found != m_lookups.constEnd()) return *found;
        const QString text = textCellValue(col, m_rs);
        m_lookups.insert(key, text);
        return text;
    }

    // Used for row cells and for totals alike, so a total is written in the format of its column.
    static QString amountText(const ReportColumn &col, bool amount, const QVariant &value)
    {
        // An amttype that is set wins; showdecimal decides only when it is zero.
        const int kind = col.amttype != 0 ? mapAmtType(col.amttype) : toTwoOne(col.showdecimal);
        return fmtAmount(value, {.kind = kind,
                                 .drCr = amount && col.showdrcr,
                                 .showZero = col.showZero,
                                 .width = col.length,
                                 .threeDecimals = col.showunit,
                                 .decimals = col.decimalPlaces > 0 ? col.decimalPlaces : -1});
    }

    // Adds the current row to the sub-group, group and grand sums at once, so no level depends on
    // another having been printed. The counts rise for each row, even where the value is null.
    void count(const ReportColumn &col)
    {
        if (!isTotalledColumn(col)) return;
        LabelTot &t = m_totals.at(col.varname);
        const double v = isSnoCol(col.varname) ? m_serialNo : toNumber(m_rs.value(col.varname.trimmed()));
        t.cntGtot += 1;
        t.cntSUBTOT += 1;
        t.cntsubtot1 += 1;
        t.subtot += v;
        t.subGroupTotal += v;
        t.gtot += v;
    }

    // Prints one total for each totalled column between two rules. For a group of three rows with
    // 100, 50 and 25 the label reads "Total (3)" and the sum is 175; both then start again from
    // zero.
    void totalRow(TotalLevel level)
    {
        PdfRow row;
        bool labelDue = true;
        for (int i = 0; i < m_req.columns.size(); ++i) {
            const ReportColumn &col = m_req.columns.at(i);
            if (!isTotalledColumn(col)) continue;
            LabelTot &t = m_totals.at(col.varname);
            // References, so that clearing them below clears the stored totals.
            double &sum = level == TotalLevel::SubGroup ? t.subGroupTotal
                          : level == TotalLevel::Group  ? t.subtot
                                                        : t.gtot;
            double &counted = level == TotalLevel::SubGroup ? t.cntsubtot1
                              : level == TotalLevel::Group  ? t.cntSUBTOT
                                                            : t.cntGtot;
            // One label per row, at the left edge, with the row count of the first totalled
            // column.
            if (labelDue) {
                const QString label =
                    (level == TotalLevel::Grand ? QStringLiteral("G. Total (") : QStringLiteral("Total (")) +
                    QString::number(qint64(counted)) + QLatin1Char(')');
                row << makeCell(0, label, 4, int(label.size()), 0, true, false);
                labelDue = false;
            }
            row << makeCell(m_lefts.at(i), amountText(col, m_amount.at(i), sum), m_widths.at(i), col.length,
                            1, true, false);
            // Grand totals are kept, so the caller's totals still hold them after the report.
            if (level == TotalLevel::Grand) continue;
            sum = 0;
            counted = 0;
            // count() fills the sub-group sums even without sub-groups, so they are cleared with
            // the group.
            if (level == TotalLevel::Group) t.subGroupTotal = t.cntsubtot1 = 0;
        }
        const PdfRule rule{.left = 0, .right = m_ruleWidth};
        m_pdf.drawLine(rule);
        m_pdf.printRow(row);
        m_pdf.drawLine(rule);
    }

    // Closes the table with a rule, then prints the grand total if asked for, the footers and the
    // report id.
    void closing()
    {
        m_pdf.drawLine({.left = 0, .right = m_ruleWidth});
        if (m_req.showGt) totalRow(TotalLevel::Grand);
        const int align = m_req.dynamicPrint ? 0 : 2;
        for (QString line : footerLines(m_req)) {
            // Removed before the blank test, so a line holding nothing but this marker is left
            // out.
            line.remove(QStringLiteral("<DOSFONT>"));
            if (line.trimmed().isEmpty()) continue;
            PdfRow row = lineRow(cleanPdfCaption(line), align);
            m_pdf.printRow(row);
        }
        const QString id = reportIdLine(m_req);
        if (!id.trimmed().isEmpty()) {
            PdfRow row = lineRow(id, 2);
            m_pdf.printRow(row);
        }
    }

    // These three belong to the caller and must outlive the object.
    ReportRequest &m_req;
    LabelColl &m_totals;
    Recordset &m_rs;
    PdfReportLayout m_pdf;
    // Parallel lists, one entry per column of the request in the same order.
    QList<double> m_lefts, m_widths;
    QList<CellKind> m_kinds;
    QList<bool> m_amount;
    double m_ruleWidth = 0;
    // An empty m_groupField means the report is not grouped; the other two hold the values of the
    // group being printed.
    QString m_groupField, m_groupValue, m_subValue;
    int m_serialNo = 0;
    QHash<QString, QString> m_lookups;
};

} // namespace

// The edge is measured in centimetres from the left of the paper, and both limits are inclusive:
// 20.0 is still portrait.
PdfReportPaper pdfReportPaper(double rightEdge)
{
    if (rightEdge <= 20.0) return PdfReportPaper::Portrait;
    // The landscape paper is 27.5 cm wide: a wider report would end inside the least margin.
    if (rightEdge <= 27.5 - PdfReportLayout::kLeastEdge) return PdfReportPaper::Landscape;
    return PdfReportPaper::Custom;
}

QString cleanPdfCaption(const QString &text)
{
    QString out = text;
    out.remove(QStringLiteral("@#"));
    const PrinterCodes &codes = printerCodes();
    // Codes that are not set are passed over. Unlike in a text cell, a code here does not affect
    // the weight, since these rows are bold anyway.
    for (const QString &code :
         {codes.boldOn, codes.boldOff, codes.condOn, codes.wideOn, codes.condOff, codes.wideOff})
        if (!code.isEmpty()) out.remove(code);
    return out;
}

void writePdfColumnReport(ReportRequest &request, LabelColl &totals, const QString &fileName,
                          PdfWriter::Clock clock)
{
    // Tested here because the ColumnReport constructor already dereferences the record set.
    if (!request.rs) throw AppError(ErrGeneral, QStringLiteral("The report has no rows."));
    ColumnReport(request, totals, std::move(clock)).run(fileName);
}

QString pdfReportPath()
{
    const QString folder = app().appDir.isEmpty() ? appFolder() : app().appDir;
    return QDir(folder).filePath(QStringLiteral("Report.pdf"));
}

QString sendPdfReport(ReportRequest &request, LabelColl &totals, bool forMail, const QString &fileName)
{
    const QString path = fileName.trimmed().isEmpty() ? pdfReportPath() : reportFilePath(fileName);
    // Asked before any writing begins, so a refused path costs no work and the totals stay as they
    // were.
    if (const QString refusal = reportFileRefusal(path); !refusal.isEmpty())
        throw AppError(ErrGeneral, refusal);
    writePdfColumnReport(request, totals, path);
    // For mail only the path is returned; otherwise the file is opened when there is a printer
    // backend.
    if (!forMail)
        if (PrinterBackend *backend = printerBackend()) backend->openFile(path);
    return path;
}

} // namespace drav
