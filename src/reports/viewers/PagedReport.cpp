/*
 * Lays a record set out as pages of labels, rules and boxes, one page per call of layoutNextPage.
 * Each PageRun fills a single page: headings and captions first, then rows until the page is full
 * or the records run out, then the closing totals and footers. What must outlast a page stays in
 * PagedReport: the record position, the serial number, the current group keys, the totals and the
 * last footer printed. A full page leaves its next record unread, so the following PageRun picks
 * up there. m_complete ends the sequence.
 */
#include "reports/viewers/PagedReport.h"

#include "billing/rates/SharedBillProcs.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/format/TextProcs.h"
#include "core/formula/DynFunc.h"
#include "core/settings/TypedSettings.h"
#include "reports/outputs/ReportOutputCommon.h"
#include "reports/printing/PrinterService.h"
#include "reports/viewers/ViewerPrinter.h"

#include <cmath>

namespace drav {

namespace {

// Twips per layout line: a line number times this, plus m_repTop, gives a vertical position. Label
// heights use m_htmultfactor instead, so extra wrapped lines are converted by the ratio of the
// two.
constexpr int kLine = 250;

// A position in whole twips: halves go to the even neighbour.
int twips(double x)
{
    return int(std::nearbyint(x));
}

// Room for one more row: six lines and 700 twips must still fit below it.
bool roomFor(double line, double repTop, int pageHeight)
{
    return float((line + 6) * kLine + repTop + 700) <= float(pageHeight);
}

QString rightTrimmed(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

bool isY(const QString &flag)
{
    return flag == QLatin1String("Y");
}

int amountKind(const ReportColumn &col)
{
    // A column's own amttype goes first; 0 counts as not set and lets showdecimal decide.
    return col.amttype != 0 ? mapAmtType(col.amttype) : toTwoOne(col.showdecimal ? 1 : 0);
}

QString amountText(double value, int kind, bool drCr, bool showZero, int width, int decimals)
{
    AmountFormat f;
    f.kind = kind;
    f.drCr = drCr;
    f.showZero = showZero;
    f.width = width;
    f.decimals = decimals;
    return fmtAmount(value, f);
}

} // namespace

// The layout of one page: everything above the first row, the rows with their groups, and the end of the
// report when the rows run out on this page.
class PageRun {
public:
    PageRun(PagedReport &report, Page &page, bool firstPage) : r(report), p(page), m_first(firstPage) {}
    void run();

private:
    // Full: the page ends while its current record still waits. Continue: the row was placed, or
    // the records have run out.
    enum class Stop { Full, Continue };

    QVariant field(const QString &name) const
    {
        // A column the record set does not have reads as an invalid value, which the cells show as
        // empty.
        return r.m_rs.hasField(name) ? r.m_rs.value(name) : QVariant();
    }
    // Group keys are compared trimmed and in upper case, so "North " and "NORTH" are one group.
    QString groupKey(const QString &name) const { return toText(field(name)).trimmed().toUpper(); }
    double top(double line) const { return line * kLine + r.m_repTop; }

    PageLabel &addLabel(int left, int top, int width, int height, const QString &text, int align, bool bold)
    {
        // The reference is good until the next label is added, as growing the list can move its
        // labels; code that adds more labels keeps the index instead.
        return PagedReport::addLabel(p, left, top, width, height, text, align, bold);
    }
    void rule(int x1, int x2, int y1, int y2) { p.rules.append(PageRule{x1, y1, x2, y2, 0xC8C8C8}); }
    void vline(int x, int t, int h) { rule(x, x, t, t + h); }
    void box(int left, int t, int width, int height)
    {
        p.boxes.append(PageBox{left, t, width, height, 0xE0E0E0});
    }
    // The label one label height below `from`, with its place, width and visibility.
    int labelBelow(int from, bool bold, int width)
    {
        // Taken by value, since the append below can move the label being read.
        PageLabel l = p.labels.at(from);
        l.text.clear();
        l.top = l.top + r.m_htmultfactor;
        l.height = r.m_htmultfactor;
        l.bold = bold;
        if (width > 0) l.width = width;
        l.shaded = false;
        l.fontName.clear();
        p.labels.append(l);
        return int(p.labels.size()) - 1;
    }
    void widen(const PageLabel &l)
    {
        hlLeft = std::min(hlLeft, l.left);
        hlRight = std::max(hlRight, l.left + l.width);
        hlTop = std::min(hlTop, l.top);
        hlBottom = std::max(hlBottom, l.top + l.height);
    }
    void resetBox()
    {
        // Reversed bounds, so that the first label passed to widen sets all four edges.
        hlLeft = hlTop = 100000;
        hlRight = hlBottom = 0;
    }

    void setUp();
    void headings();
    void headLine(const QString &text, int width, int height, int left, int top);
    void captions();
    void frame();
    Stop rows();
    Stop detail(bool grouped);
    void groupHeaderLines(const QString &caption);
    void cell(const ReportColumn &col, int labelAt, bool grouped, double &rowBottom);
    void groupChange();
    void endOfData();
    bool footerLine(const QString &text);
    void totalLine(int kind, double y);

    PagedReport &r;
    Page &p;
    bool m_first;

    int reportWidth = 0;
    double curLine = 0;
    // Offset of the next column from m_repLeft. captions() and detail() run it across the columns
    // and then set it back to 0, which groupHeaderLines relies on for its left edge.
    int colLeft = 0;
    int lastRowRight = 0;
    int headLines = 0;
    int hlLeft = 100000, hlTop = 100000, hlRight = 0, hlBottom = 0;
    int tableLeft = 0, tableRight = 0;
    double lastBottom = 0;
    // After captions() this holds the sumonly flag of the last column and governs the whole page:
    // rows then draw no cells and take no line, but still add to the totals.
    bool colSumOnly = false;
    // The label lines a cell needs beyond its first. The largest count of the row gathers in
    // maxRowExtraLines, which rows() adds before it places the next row.
    double rowExtraLines = 0;
    int maxRowExtraLines = 0;
    bool firstRow = true;
    bool groupHeadPending = true;
    bool mainGroupChanged = true;
    // 1 until the group's heading is printed on this page, then counted up per grouping column. As
    // each page starts again from 1, a group that runs over a page break gets its heading there
    // too.
    int groupMatch = 1;
    long passCount = 0;
    // Kept from the last grouped row, because rows() has reset the box bounds by the time a group
    // change highlights its sub total.
    int hlWidth = 0;
};

void PageRun::run()
{
    setUp();
    if (rows() == Stop::Full) return;
    endOfData();
}

void PageRun::setUp()
{
    // Page size: the printer's paper in the report's orientation and size, or 8 by 11 inches without one.
    p.width = 11520;
    p.height = 15840;
    if (ViewerPrinter *printer = viewerPrinter(); printer && printer->present()) {
        PrinterSetupScope scope(printer, r.m_request.printerOrientation, r.m_request.printerPaperSize);
        const ViewerPrinter::PaperSize paper = printer->paper();
        if (paper.width > 0 && paper.height > 0) {
            p.width = paper.width;
            p.height = paper.height;
        }
    }
    // A page width stored in the report overrules the paper. captions() stores one when the
    // columns are wider than the first page, and this is how the later pages get the same size.
    if (r.m_pageWidth > 0) {
        p.width = r.m_pageWidth;
        p.height = r.m_pageHeight;
    }
    p.fontName = r.m_fontName;
    p.fontSize = r.m_fontSize;
    p.caption = QStringLiteral("Report");

    for (const ReportColumn &col : r.m_request.columns)
        reportWidth += r.m_wdthmul * col.length;
    if (r.m_request.columns.size() > 1) reportWidth += 200 * int(r.m_request.columns.size() - 1);

    PagedReport::addPageNumber(p, reportWidth, PageLabel::Left);

    headings();
    captions();
}

void PageRun::headings()
{
    const ReportRequest &q = r.m_request;
    if (!q.dynamicPrint && !q.hideStandardHeader) {
        const int repTop = twips(r.m_repTop);
        addLabel(r.m_repLeft, repTop + 265, reportWidth, 300, r.m_firmHead[0], PageLabel::Centre, true);
        addLabel(r.m_repLeft, repTop + 500, reportWidth, 250, r.m_firmHead[1], PageLabel::Centre, true);
        addLabel(r.m_repLeft, repTop + 750, reportWidth, 250, r.m_firmHead[2], PageLabel::Centre, true);
    }
    curLine = 4;
    // Six lines per unit: 0.5 moves the headings down 3 lines. Values of 0 or less, or above 4,
    // are ignored.
    if (q.additionalTopMargin > 0 && q.additionalTopMargin <= 4)
        curLine += std::nearbyint(q.additionalTopMargin * 6);

    QString addHead;
    for (const ReportColumn &col : q.columns)
        if (!col.addhead.trimmed().isEmpty()) {
            // Read from the record that is current when the page begins, so the heading can change
            // from page to page. The first column with an addhead decides.
            addHead = toText(field(col.addhead.trimmed()));
            break;
        }
    const auto place = [&](const QString &text) {
        headLine(text, reportWidth, 250, r.m_repLeft, twips(top(curLine)));
        curLine += 1;
    };
    // The first heading takes its line even when blank; the others are skipped if blank.
    place(q.headings[0] + addHead);
    for (size_t i = 1; i < q.headings.size(); ++i)
        if (!q.headings[i].trimmed().isEmpty()) place(q.headings[i]);
    if (q.additionalHeader)
        for (const QString &line : *q.additionalHeader)
            if (!line.trimmed().isEmpty()) place(line);
    curLine += 0.25;
    resetBox();
    headLines = 0;
}

// One heading or footer line: centred and bold, or, when the headings are templates, evaluated and cut
// into pieces side by side at its bold and wide codes.
void PageRun::headLine(const QString &text, int width, int height, int left, int top)
{
    QString caption = text.trimmed() == QLatin1String("@#") ? QString() : text;
    if (!r.m_request.dynamicPrint) {
        PageLabel &l = addLabel(left, top, width, height, caption, PageLabel::Centre, true);
        // The marker may stand anywhere in the line. It is cut out of the text and turns the line
        // to Courier New, aligned left, so that spacing typed into the text keeps its columns.
        const qsizetype marker = caption.indexOf(QLatin1String("<DOSFONT>"), 0, Qt::CaseInsensitive);
        if (marker >= 0) {
            l.text = caption.remove(QStringLiteral("<DOSFONT>"), Qt::CaseInsensitive);
            l.fontName = QStringLiteral("Courier New");
            l.align = PageLabel::Left;
        }
        return;
    }
    DynFunc functions;
    // Evaluated without a record set, unlike the group captions, which are given the current row.
    const QString evaluated = evaluateLayoutText(stripCrLf(caption), nullptr, functions);
    int x = left;
    for (const PageSegment &seg : segmentLine(evaluated, 10, false, false)) {
        // The width follows from the number of characters, so each piece starts where the one
        // before it ends.
        const int w = int(seg.text.size()) * r.m_wdthmul;
        PageLabel &l = addLabel(x, top, w, height, seg.text, PageLabel::Left, seg.bold);
        l.fontSize = seg.pointSize;
        x += w;
    }
}

void PageRun::captions()
{
    const ReportRequest &q = r.m_request;
    colLeft = 0;
    for (const ReportColumn &col : q.columns) {
        // Set anew for each column, so that the caption's visibility below follows its own column.
        colSumOnly = col.sumonly;
        const QString text = col.caption.trimmed();
        const int capLines = wrapLineCount(int(text.size()), col.length, QString(), false);
        const QString firstLine = capLines == 1 ? text : getWrapLine(text, 1, col.length, false);
        // Captions over numbers are aligned right with the same m_rtAlign spaces as the amounts,
        // so both end at the same place.
        const bool numeric =
            isSnoCol(col.varname) ||
            (r.m_rs.hasField(col.varname) && isNumType(r.m_rs.field(r.m_rs.fieldIndex(col.varname)).kind));
        const int width = r.m_wdthmul * col.length;
        PageLabel &l = addLabel(r.m_repLeft + colLeft, twips(top(curLine)), width, r.m_htmultfactor,
                                numeric ? alignRight(firstLine, col.length) + getSpaces(r.m_rtAlign)
                                        : alignLeft(firstLine, col.length),
                                numeric ? PageLabel::Right : PageLabel::Left, true);
        // The caption of a sum-only column shows if the column has a grand total. A hidden label
        // is still placed, and the lines copied below it are hidden as well.
        l.visible = !colSumOnly || col.gtotal.trimmed().toUpper() == QLatin1String("Y");
        colLeft = width + colLeft + 200;
        int last = int(p.labels.size()) - 1;
        for (int k = 2; k <= capLines; ++k) {
            last = labelBelow(last, true, 0);
            p.labels[last].text = getWrapLine(text, k, col.length, false);
        }
        headLines = std::max(headLines, capLines);
        lastBottom = p.labels.at(last).top + p.labels.at(last).height;
        widen(p.labels.at(last));
    }

    // Tested on the first page alone. The reader is told the width needed in inches (18720 twips /
    // 1440 = 13) and the page is widened to hold every column; storing the size carries it to the
    // later pages.
    if (m_first && p.width < colLeft) {
        tellPrinting(Outcome::refused(
            QStringLiteral("Some fields in this report will not be Printed in this paper size. ") +
            QStringLiteral(" Please increase the paper width by using Printer option in this report ") +
            QStringLiteral(" and then Page Setting. ") +
            QStringLiteral(" Please either change Page Orientation to  Landscape to increase width ") +
            QStringLiteral(" or set the new page with the following width ") +
            amountText(colLeft / 1440.0, AmtStandard, false, true, 0, 2).trimmed() +
            QStringLiteral(" inches.")));
        p.width = colLeft;
        r.m_pageWidth = colLeft;
        r.m_pageHeight = p.height;
    }

    // Needs the bounds gathered from the captions above, which rows() resets.
    frame();

    lastRowRight = colLeft;
    rule(r.m_repLeft, r.m_repLeft + colLeft, twips(top(curLine) - 30), twips(top(curLine) - 30));
    tableLeft = r.m_repLeft;
    tableRight = r.m_repLeft + colLeft;
    curLine = curLine + headLines - 1 + 0.25;
    rule(r.m_repLeft, r.m_repLeft + colLeft, twips(top(curLine + 1) - 30), twips(top(curLine + 1) - 30));
    colLeft = 0;

    const ReportColumn &last = q.columns.last();
    // The grouping field is taken from the last column. The keys are read from the first record on
    // the first page only; later pages keep them, so a group broken by a page end is known as the
    // same group.
    if (last.grpfl.isEmpty()) {
        r.m_dbfld.clear();
    } else if (m_first) {
        r.m_dbfld = groupKey(last.grpfl.trimmed());
        if (!q.group.trimmed().isEmpty()) r.m_tmpGrp = groupKey(q.group.trimmed());
    }
    if (colSumOnly) curLine += 1;
}

void PageRun::frame()
{
    const ReportStyle &s = r.m_style;
    if (s.highlight) box(hlLeft, hlTop, hlRight - hlLeft, hlBottom - hlTop);
    // The left line stands 80 twips outside the captions unless that would pass the paper's edge.
    const int left = hlLeft - 80 < 0 ? hlLeft : hlLeft - 80;
    // The frame closes 800 twips right of the captions' right edge.
    const int right = hlRight + 800;
    const int topY = twips(r.m_repTop + 270);
    const int bottomY = p.height - 1000;
    if (s.topLine) rule(left, right, topY, topY);
    if (s.leftLine) rule(left, left, topY, bottomY);
    if (s.rightLine) rule(right, right, topY, bottomY);
    if (s.bottomLine) rule(left, right, bottomY, bottomY);
}

PageRun::Stop PageRun::rows()
{
    const ReportRequest &q = r.m_request;
    const ReportColumn &last = q.columns.last();
    const bool grouped = !last.grpfl.isEmpty();
    const QString mainField = last.grpfl.trimmed();
    const QString subField = q.group.trimmed();
    while (!r.m_rs.eof()) {
        ++passCount;
        resetBox();
        if (maxRowExtraLines != 0) rowExtraLines = maxRowExtraLines;
        // Moves past the wrapped lines of the row before, then one line and a small gap. With
        // m_htmultfactor 250 and two extra lines that is 2 + 0.04 + 1 = 3.04 lines.
        if (!colSumOnly) curLine += double(r.m_htmultfactor) / kLine * rowExtraLines + 0.04 + 1;
        // Tested before the record is used, so a row that does not fit is still the current one
        // when the next page starts.
        if (!roomFor(curLine, r.m_repTop, p.height)) return Stop::Full;
        rowExtraLines = 0;
        maxRowExtraLines = 0;

        bool sameGroup = true;
        if (!mainField.isEmpty()) {
            // The main key is compared before the sub group key, so a change of either ends the
            // group.
            sameGroup = groupKey(mainField) == r.m_dbfld.trimmed().toUpper();
            if (sameGroup && !subField.isEmpty())
                sameGroup = groupKey(subField) == r.m_tmpGrp.trimmed().toUpper();
        }
        if (!sameGroup) groupMatch = 1;
        if (sameGroup) {
            if (detail(grouped) == Stop::Full) return Stop::Full;
        } else {
            // Prints the totals of the finished group and takes over the new keys without moving
            // to the next record. The next pass meets the same record, now in its own group, and
            // draws it.
            groupChange();
        }
        firstRow = false;
    }
    return Stop::Continue;
}

PageRun::Stop PageRun::detail(bool grouped)
{
    const ReportRequest &q = r.m_request;
    const PrnColumns &cols = q.columns;
    if (grouped && groupHeadPending) {
        if (mainGroupChanged) {
            // Only the first row of a group may open a new page; the group's later rows stay with it.
            const bool groupStart = groupMatch == 1;
            for (const ReportColumn &col : cols) {
                const QString grp = col.grpfl.trimmed();
                if (grp.isEmpty()) continue;
                // Leaves before anything of the row is drawn. On the next page firstRow is true,
                // so the same group does not ask for a new page again.
                if (groupStart && groupKey(grp) == r.m_dbfld.trimmed().toUpper() &&
                    (groupMatch == 1 || groupMatch == 2) && !firstRow && col.newpage)
                    return Stop::Full;
                // With several grouping columns the first prints the heading; groupMatch is past 1
                // for the others.
                if (groupMatch == 1) {
                    QString caption = groupHeadingText(r.m_rs, grp).trimmed();
                    if (!q.grpCap.isEmpty()) {
                        DynFunc functions;
                        caption = evaluateLayoutText(q.grpCap, &r.m_rs, functions);
                    }
                    groupHeaderLines(caption);
                }
                ++groupMatch;
            }
        }
        // The sub group's heading prints under the main one, or alone when mainGroupChanged is
        // false. Clearing groupHeadPending then keeps it from repeating on each row.
        if (!q.group.trimmed().isEmpty()) {
            r.m_tmpGrp = groupKey(q.group.trimmed());
            groupHeadPending = false;
            QString caption = groupHeadingText(r.m_rs, q.group.trimmed()).trimmed();
            if (!q.subGrpCap.trimmed().isEmpty()) {
                DynFunc functions;
                caption = evaluateLayoutText(q.subGrpCap, &r.m_rs, functions);
            }
            groupHeaderLines(caption);
        }
    }
    // Counted once the row is sure to stand on this page, so a row moved to the next page keeps its number.
    ++r.m_psno;

    double rowBottom = 0;
    if (grouped) resetBox();
    for (const ReportColumn &col : cols) {
        const int colWidth = r.m_wdthmul * col.length;
        const int cellLeft = r.m_repLeft + colLeft;
        // In a grouped report the column named "grpfld" gets no cell and takes no width in the
        // row.
        const bool placed = !colSumOnly && !(grouped && col.varname == QLatin1String("grpfld"));
        if (placed) {
            const int t = twips(top(curLine));
            addLabel(r.m_repLeft + colLeft, t, colWidth, r.m_htmultfactor, QString(), PageLabel::Left, false);
            const int at = int(p.labels.size()) - 1;
            rowBottom = std::max(rowBottom, double(t + r.m_htmultfactor));
            if (r.m_style.verticalLines) vline(cellLeft + colWidth + 100, t, r.m_htmultfactor);
            cell(col, at, grouped, rowBottom);
            colLeft += colWidth + 200;
            widen(p.labels.last());
        } else if (colSumOnly) {
            // The offset still moves on without a cell, because the totals below take their left
            // edge from it.
            colLeft += colWidth + 200;
        }
        // Every row feeds three levels at once: the sub group, the group and the whole report. The
        // totals live in the report, so a page break does not disturb them.
        if (isY(col.subtotal) || isY(col.gtotal)) {
            LabelTot &t = r.m_totals.at(col.varname);
            const double v = toNumber(field(col.varname));
            t.cntGtot += 1;
            t.cntSUBTOT += 1;
            t.subtot += v;
            t.gtot += v;
            if (grouped) {
                t.cntsubtot1 += 1;
                t.subGroupTotal += v;
            }
            // Remembered for totalLine, which sets each total in the place of the column's last
            // cell.
            t.lbleft = cellLeft;
            t.lbwidth = colWidth;
        }
    }
    // Shades every second pass of the page. A group change uses up a pass too, so the count is of
    // passes and not of rows.
    if (passCount % 2 == 0 && r.m_style.shadeAlternate)
        box(hlLeft, hlTop, hlRight - hlLeft, hlBottom - hlTop);
    if (grouped) hlWidth = hlRight - hlLeft;
    if (r.m_style.horizontalLines) {
        const int y = twips(rowBottom + 5);
        rule(tableLeft, tableRight, y, y);
    }
    lastRowRight = r.m_repLeft + colLeft;
    colLeft = 0;
    // The record is used up here, after its cells and totals; each return of Full above leaves it
    // current.
    r.m_rs.moveNext();
    return Stop::Continue;
}

void PageRun::groupHeaderLines(const QString &caption)
{
    const int n = lineCount(caption);
    for (int k = 1; k <= n; ++k) {
        const QString line = getTextLine(caption, k).trimmed();
        // Blank lines after the first are dropped and take no room.
        if (k > 1 && line.isEmpty()) continue;
        const int left = r.m_repLeft + colLeft;
        // Runs from the column offset to the page's right edge, so a long heading is not held to a
        // column's width.
        PageLabel &l = addLabel(left, twips(top(curLine)), p.width - left, r.m_htmultfactor, line,
                                PageLabel::Left, true);
        l.underline = true;
        lastBottom = l.top + l.height;
        curLine += 1;
    }
}

// The content of one detail cell, on the label at `labelAt`; wrapped text goes on labels below it.
void PageRun::cell(const ReportColumn &col, int labelAt, bool grouped, double &rowBottom)
{
    const ReportRequest &q = r.m_request;
    if (isSnoCol(col.varname)) {
        // The serial number comes from the report's own counter and not from the record set.
        p.labels[labelAt].text = amountText(double(r.m_psno), 1, false, true, col.length, col.decimalPlaces) +
                                 getSpaces(r.m_rtAlign);
        return;
    }
    const int fi = r.m_rs.fieldIndex(col.varname);
    // A column the record set lacks is treated as a text column holding null and leaves its cell
    // empty.
    const ColumnKind kind = fi >= 0 ? r.m_rs.field(fi).kind : ColumnKind::Text;
    const QVariant value = fi >= 0 ? r.m_rs.value(fi) : QVariant();
    const bool isNull = !value.isValid() || value.isNull();
    PageLabel &first = p.labels[labelAt];

    if (isNumType(kind)) {
        first.align = PageLabel::Right;
        const int code = amountKind(col);
        if (isNull) return; // a missing amount shows empty, never as 0
        if (isAmtType(kind)) {
            first.text =
                amountText(toNumber(value), code, col.showdrcr, col.showZero, col.length, col.decimalPlaces) +
                getSpaces(r.m_rtAlign);
        } else {
            // A quantity, a rate or a percentage keeps the decimals it holds.
            const double v = toNumber(value);
            const int places = cellPlaces(col, kind, v);
            first.text =
                amountText(v, places > 0 ? AmtStandard : AmtWhole, false, col.showZero, col.length, places) +
                getSpaces(r.m_rtAlign);
        }
        return;
    }
    if (isDateType(kind)) {
        first.align = PageLabel::Left;
        if (isNull) return;
        const QDateTime d = toDateTime(value);
        // Day 3 of the old day count: nothing before 2 January 1900 is a date.
        if (!d.isValid() || d.date() < QDate(1900, 1, 2)) return;
        // Columns of up to 10 characters ask for format 8 and wider ones for 11; a column with the
        // time asks for 11 whatever its width.
        const QString format =
            col.showtime ? getDateFmt(true, 11) : getDateFmt(false, col.length > 10 ? 11 : 8);
        first.text = fmtDate(d, format);
        return;
    }

    first.align = PageLabel::Left;
    if (isNull) return;
    // An empty label marks one not yet used, which the loop below tests before it adds another.
    first.text.clear();
    // With a master table named, the stored value is a key, and the text found for it prints in
    // its place.
    const QString cellText =
        col.masttabname.trimmed().isEmpty() ? toText(value) : r.cachedLookup(col, toText(value));
    const QString cellFont = col.repfontname.trimmed().isEmpty() ? QString() : col.repfontname;
    // Without wrapping, the first line of the text is all that prints.
    const int textLines = q.wrapReport ? lineCount(cellText) : 1;
    rowExtraLines = 0;
    // Outside groups, the labels added below the first may be wider than the column; 0 keeps the
    // width of the label above.
    const int extWidth =
        (!grouped && col.length < col.extendbeyondlimit) ? r.m_wdthmul * col.extendbeyondlimit : 0;
    int current = labelAt;
    // The text printer's bold codes: the screen shows the line bold instead.
    const QString boldOn = QString(QChar(27)) + QLatin1Char('G');
    const QString boldOff = QString(QChar(27)) + QLatin1Char('H');

    const auto newLabel = [&]() {
        current = labelBelow(current, false, grouped ? 0 : extWidth);
        PageLabel &l = p.labels[current];
        if (r.m_style.verticalLines) vline(l.left + l.width + 100, l.top, l.height);
        rowBottom = std::max(rowBottom, double(l.top + l.height));
    };
    for (int lineNo = 1; lineNo <= textLines; ++lineNo) {
        bool boldLine = false;
        QString lineText = getTextLine(cellText, lineNo);
        lineText = grouped ? lineText.trimmed() : rightTrimmed(lineText);
        int w = col.length;
        if (!grouped) {
            // Later lines of the text may run to extendbeyondlimit: with length 20 and limit 35
            // the first line wraps at 20 characters and the next ones at 35.
            if (lineNo > 1 && col.extendbeyondlimit > col.length) w = col.extendbeyondlimit;
            if (!q.wrapReport) lineText = alignLeft(lineText, w);
        }
        // Either code makes the whole line bold. Both are cut out before the length is measured,
        // so they do not count towards the wrapping.
        if (lineText.contains(boldOn)) {
            lineText.remove(boldOn);
            boldLine = true;
        }
        if (lineText.contains(boldOff)) {
            lineText.remove(boldOff);
            boldLine = true;
        }
        if (lineText.trimmed().isEmpty()) continue;
        if (grouped && !q.wrapReport) lineText = alignLeft(lineText, col.length);

        QStringList pieces;
        const int len = int(lineText.size());
        if (len > w && w > 0) {
            const int n = wrapLineCount(len, w, QString(), false);
            for (int j = 1; j <= n; ++j)
                pieces << getWrapLine(lineText, j, w, false);
        } else {
            pieces << lineText;
        }
        // The first text line starts in the cell's own label and counts from scratch; later ones
        // open new labels and add to the count. Lines that wrap into 3 pieces and 1 piece give 4,
        // less the first label below: 3 extra lines.
        const bool onNew = !p.labels.at(current).text.isEmpty();
        if (onNew)
            rowExtraLines += pieces.size();
        else
            rowExtraLines = pieces.size();
        for (int j = 0; j < pieces.size(); ++j) {
            if (onNew || j > 0) newLabel();
            // Fetched after newLabel, which changes the index and can move the labels.
            PageLabel &l = p.labels[current];
            l.text = pieces.at(j);
            if (boldLine) l.bold = true;
            if (!cellFont.isEmpty()) l.fontName = cellFont;
        }
    }
    lastBottom = p.labels.at(current).top + p.labels.at(current).height + r.m_htmultfactor;
    if (rowExtraLines > 0) rowExtraLines -= 1;
    if (q.extraLineSpace) rowExtraLines += 1;
    // The tallest text cell sets the room of the row. Number, date and empty cells return earlier
    // and leave it alone.
    if (maxRowExtraLines <= rowExtraLines) maxRowExtraLines = int(std::nearbyint(rowExtraLines));
}

// The five kinds of total line: 0 sub-total at a group change, 1 total at a group change, 2 sub-total at
// the end, 3 total at the end, 4 grand total.
void PageRun::totalLine(int kind, double y)
{
    const ReportRequest &q = r.m_request;
    bool firstColumn = true;
    for (const ReportColumn &col : q.columns) {
        // The grand total covers columns marked for either total, the other lines those marked for
        // a sub total.
        const bool takes = kind == 4 ? (isY(col.subtotal) || isY(col.gtotal)) : isY(col.subtotal);
        if (!takes) continue;
        LabelTot &t = r.m_totals.at(col.varname);
        // A group total moves down one line, once, so that it clears the sub total before it and
        // all its columns share the line.
        if (kind == 1 && firstColumn) {
            curLine += 1;
            y = top(curLine + rowExtraLines);
        }
        const int lineY = twips(y);
        const int ruleLeft = r.m_repLeft - 100;
        const bool rules = kind == 0 || kind == 2 || (kind == 1 && firstColumn);
        if (rules) rule(ruleLeft, lastRowRight, lineY + 10, lineY + 10);
        QString caption;
        double amount = 0;
        switch (kind) {
        case 0:
        case 2:
            caption = QStringLiteral("Sub Total (") + plainNumber(t.cntsubtot1) + QLatin1Char(')');
            amount = t.subGroupTotal;
            break;
        case 1:
        case 3:
            caption = QStringLiteral("Total (") + plainNumber(t.cntSUBTOT) + QLatin1Char(')');
            amount = t.subtot;
            break;
        default:
            caption = QStringLiteral("Grand Total (") + amountText(t.cntGtot, 1, false, true, 0, -1) +
                      QStringLiteral("): ->");
            amount = t.gtot;
            break;
        }
        if (kind != 1 || firstColumn) {
            addLabel(r.m_repLeft, lineY, kind <= 1 ? 2000 : 3000, r.m_htmultfactor, caption, PageLabel::Left,
                     true);
        }
        // Every total shows the column's Dr/Cr marks, the last group's sub total too.
        QString text = amountText(amount, amountKind(col), col.showdrcr, true, col.length, col.decimalPlaces);
        if (kind == 4) text = QLatin1Char(' ') + text;
        PageLabel &a = addLabel(t.lbleft, lineY, t.lbwidth, r.m_htmultfactor, text + getSpaces(r.m_rtAlign),
                                PageLabel::Right, true);
        lastBottom = a.top + a.height;
        // Each level starts again from 0 after its line at a group change. The grand total runs
        // on, and the closing lines need no reset because no rows follow them.
        if (kind == 0) {
            t.subGroupTotal = 0;
            t.cntsubtot1 = 0;
        } else if (kind == 1) {
            t.subtot = 0;
            t.cntSUBTOT = 0;
        }
        if (kind == 0 || kind == 2 || kind == 1)
            rule(ruleLeft, lastRowRight, twips(lastBottom + 10), twips(lastBottom + 10));
        firstColumn = false;
    }
}

void PageRun::groupChange()
{
    // The current record already belongs to the new group, while the totals still hold the
    // finished one. The sub total prints first, then the group total if there is no sub group or
    // the main key has changed too.
    const ReportRequest &q = r.m_request;
    const QString mainField = q.columns.last().grpfl.trimmed();
    mainGroupChanged = true;
    if (colSumOnly) curLine += 1;
    rowExtraLines = maxRowExtraLines;
    if (!q.group.trimmed().isEmpty()) {
        mainGroupChanged = false;
        r.m_tmpGrp = groupKey(q.group.trimmed());
        const double y = top(curLine + rowExtraLines);
        totalLine(0, y);
        if (r.m_style.highlight) box(r.m_repLeft, twips(y), hlWidth, r.m_htmultfactor);
        curLine += 1;
    }
    if (colSumOnly) curLine += 1;
    groupHeadPending = true;
    // Compares the old main key with the new record's, so m_dbfld must not be overwritten before
    // this test.
    if (q.group.trimmed().isEmpty() || r.m_dbfld.trimmed().toUpper() != groupKey(mainField)) {
        mainGroupChanged = true;
        totalLine(1, top(curLine + rowExtraLines));
        if (colSumOnly) curLine += 1;
        r.m_dbfld = groupKey(mainField);
        if (q.extraSpaceInGrp) curLine += 4;
    }
}

void PageRun::endOfData()
{
    const ReportRequest &q = r.m_request;
    // The totals print once. If the footers run on to another page, that page finds no rows, skips
    // this block and goes on with the footers.
    if (!r.m_footerBreak) {
        // The loop ended without placing another row, so the wrapped lines of the last row are
        // still to be cleared.
        rowExtraLines = maxRowExtraLines;
        curLine += 1;
        const int opening = twips(top(curLine + rowExtraLines) - 10);
        rule(r.m_repLeft - 100, lastRowRight, opening, opening);
        if (!q.group.trimmed().isEmpty()) {
            totalLine(2, top(curLine + rowExtraLines));
            curLine += double(r.m_htmultfactor) / kLine * rowExtraLines + 0.04 + 1;
        }
        if (!q.columns.last().grpfl.isEmpty()) totalLine(3, top(curLine + rowExtraLines));
        curLine += double(r.m_htmultfactor) / kLine * rowExtraLines + 0.04 + 2;
        if (q.showGt) {
            const double y = top(curLine);
            totalLine(4, y);
            if (r.m_style.highlight) box(r.m_repLeft, twips(y), hlRight - hlLeft, r.m_htmultfactor);
        }
        const int closing = twips(lastBottom + 50);
        rule(r.m_repLeft - 100, lastRowRight, closing, closing);
    }
    r.m_footerBreak = true;
    curLine += 1.25;
    // m_lastFooter counts from 1: a page that stopped after footer 3 leaves the next one to begin
    // with 4. It is set before the line is drawn, because footerLine prints its line even when it
    // reports the page full.
    for (int i = r.m_lastFooter > 0 ? r.m_lastFooter + 1 : 1; i <= r.m_footers.size(); ++i) {
        r.m_lastFooter = i;
        if (!footerLine(r.m_footers.at(i - 1))) return; // the rest goes on a further page
    }
    QString runInfo;
    if (!q.reportId.trimmed().isEmpty())
        runInfo = QStringLiteral("Report ID ") + q.reportId + QStringLiteral("     ");
    if (r.m_runDate && !q.hideRunDate)
        runInfo += QStringLiteral(" Run Date : ") + fmtDate(getServerDate(), getDateFmt(true, 11)) +
                   QStringLiteral(" Printed by ") + app().userName;
    if (!q.countNum.trimmed().isEmpty()) {
        footerLine(QStringLiteral("Total No. Of Patient ") + q.countNum);
        curLine += 1.25;
    }
    if (!runInfo.trimmed().isEmpty()) footerLine(runInfo);
    // Reached once all footers are out; a return from the loop above leaves it unset and so asks
    // for a further page.
    r.m_complete = true;
}

bool PageRun::footerLine(const QString &text)
{
    // A blank footer takes no line and counts as fitting.
    if (text.trimmed().isEmpty()) return true;
    curLine += 1;
    headLine(text, reportWidth, 250, r.m_repLeft, twips(top(curLine)));
    return roomFor(curLine, r.m_repTop, p.height);
}

PagedReport::PagedReport(const ReportRequest &request, LabelColl totals, const ReportStyle &style)
    : m_request(request), m_totals(std::move(totals)), m_style(style), m_model(std::make_shared<PageModel>())
{
    if (request.rs) m_rs = *request.rs;
    // The request is pointed at the report's own record set, the one PageRun steps through, and no
    // longer at the caller's.
    m_request.rs = &m_rs;
    m_model->pages.clear();
    const PageSettings settings = pageSettings();
    m_leftChars = settings.left;
    // The left margin is set in characters and the top margin in lines; both become twips here.
    m_repLeft = m_wdthmul * settings.left;
    m_repTop = settings.top * double(kLine);
    for (size_t i = 0; i < m_firmHead.size(); ++i)
        m_firmHead[i] = settings.headLines[i];
    m_fontName = settingText(QStringLiteral("sydefftrep"));
    m_fontSize = int(std::nearbyint(toNumber(settingText(QStringLiteral("sydefftszrp")))));
    // A size that reads as 0 falls back to 9 points.
    if (m_fontSize == 0) m_fontSize = 9;
    m_rtAlign = std::max(0, int(std::nearbyint(toNumber(settingText(QStringLiteral("syreprtchr"))))));
    m_runDate = settingOn(QStringLiteral("syreprundat"));
    // Every footer line in order, blank ones included, then the further ones.
    for (const QString &line : m_request.footers)
        m_footers << line;
    if (m_request.additionalFooter) m_footers << *m_request.additionalFooter;
    // A group field "a`b" groups by its first name.
    for (ReportColumn &col : m_request.columns)
        if (col.grpfl.contains(QLatin1Char('`'))) col.grpfl = col.grpfl.section(QLatin1Char('`'), 0, 0);
}

QString PagedReport::cachedLookup(const ReportColumn &col, const QString &key)
{
    // The QChar(1) between the parts keeps names and keys that join to the same text apart, such
    // as "ab" with "c" and "a" with "bc". Empty results are stored too, so a key without a match
    // is looked up once.
    const QString cacheKey =
        col.masttabname + QChar(1) + col.mastfldname + QChar(1) + col.masteretcoll + QChar(1) + key;
    const auto it = m_lookups.constFind(cacheKey);
    if (it != m_lookups.constEnd()) return *it;
    const QString value =
        lookupValue(col.mastfldname.trimmed(), key, col.masttabname.trimmed(), col.masteretcoll.trimmed());
    m_lookups.insert(cacheKey, value);
    return value;
}

bool PagedReport::layoutNextPage()
{
    // At least one column is needed, since the layout reads the last column for its grouping.
    if (m_complete || m_request.columns.isEmpty()) return false;
    const bool first = m_model->pages.isEmpty();
    Page page;
    page.pageNo = first ? m_request.pageNo : m_model->pages.last().pageNo + 1;
    // The page joins the model before it is filled and the run holds a reference to it, so no
    // other page may be added until the run ends.
    m_model->pages.append(page);
    if (first && m_textBoxFirst) {
        layoutTextBoxPage(m_model->pages.last());
    } else {
        PageRun run(*this, m_model->pages.last(), first);
        run.run();
    }
    // The first page's final size, widened or not, becomes the size of the model.
    if (first) {
        m_model->pageWidth = m_model->pages.last().width;
        m_model->pageHeight = m_model->pages.last().height;
    }
    return true;
}

void PagedReport::layoutAll()
{
    while (layoutNextPage()) {
    }
}

} // namespace drav
