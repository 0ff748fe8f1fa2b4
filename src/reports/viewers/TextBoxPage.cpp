#include "reports/viewers/PagedReport.h"

#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/format/PrintCodes.h"
#include "core/format/TextProcs.h"
#include "reports/outputs/ReportOutputCommon.h"
#include "reports/viewers/ViewerPrinter.h"

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

constexpr int kLine = 250;
constexpr int kBoxWidthPerChar = 100; // the text-box page's own twips per character

QString amount(double v, int kind, int places, bool drCr, bool showZero)
{
    AmountFormat f;
    f.kind = kind;
    f.decimals = places;
    f.drCr = drCr;
    f.showZero = showZero;
    return fmtAmount(v, f);
}

} // namespace

void PagedReport::addPageNumber(Page &p, int reportWidth, PageLabel::Align captionAlign)
{
    PageLabel number;
    number.name = QStringLiteral("Lab");
    number.left = reportWidth - 800;
    number.top = 100;
    number.width = 600;
    number.height = 400;
    number.bold = true;
    number.align = PageLabel::Centre;
    number.text = QString::number(p.pageNo);
    p.labels.append(number);
    PageLabel caption = number;
    caption.name = QStringLiteral("Lab1");
    caption.left = number.left - 500;
    caption.width = 500;
    caption.align = captionAlign;
    caption.text = QStringLiteral("Page:");
    p.labels.append(caption);
}

PageLabel &PagedReport::addLabel(Page &p, int left, int top, int width, int height, const QString &text,
                                 int align, bool bold)
{
    PageLabel l;
    l.left = left;
    l.top = top;
    l.width = width;
    l.height = height;
    l.text = text;
    l.align = align;
    l.bold = bold;
    p.labels.append(l);
    return p.labels.last();
}

// The first page of a report in the text-box variant as it is laid out: every heading, caption and cell is
// one text box, a wrapped cell one box of several lines. The pages after it are the viewer's own.
class TextBoxRun {
public:
    TextBoxRun(PagedReport &report, Page &page)
        : r(report), p(page), q(report.m_request), repLeft(kBoxWidthPerChar * report.pageSettingsLeft()),
          repTop(report.m_repTop)
    {
    }
    void run();

private:
    int y(double at) const { return int(std::nearbyint(at * kLine + repTop)); }
    PageLabel &box(int left, int top, int width, int height, const QString &text, int align, bool bold);
    void rule(int x1, int x2, int yy) { p.rules.append(PageRule{x1, yy, x2, yy, 0xC8C8C8}); }
    QString fieldText(const QString &name) const
    {
        return r.m_rs.hasField(name) ? toText(r.m_rs.value(name)) : QString();
    }
    void setUp();
    void headings();
    void captions();
    bool rows(); // false when the page is full
    void groupHeader();
    void rowCells();
    QString cellText(const ReportColumn &c, PageLabel &cell, ColumnKind kind, const QVariant &value);
    void subtotals(int top, int captionWidth, const QString &text, bool rules);
    void closing();

    PagedReport &r;
    Page &p;
    const ReportRequest &q;
    const int repLeft;
    const double repTop;
    int reportWidth = 0;
    double line = 4;
    int prevRight = 0;
    QString groupField; // the last column's group field; empty: no groups
    QString current;    // the group in progress
    bool groupStart = true;
    double cellExtra = 0; // the lines a wrapped cell takes beyond its first
    int rowExtra = 0;
};

PageLabel &TextBoxRun::box(int left, int top, int width, int height, const QString &text, int align,
                           bool bold)
{
    PageLabel &l = PagedReport::addLabel(p, left, top, width, height, text, align, bold);
    l.editableBox = true;
    return l;
}

void TextBoxRun::run()
{
    setUp();
    headings();
    captions();
    if (!rows()) return;
    closing();
    r.m_complete = true;
}

void TextBoxRun::setUp()
{
    p.width = 11520;
    p.height = 15840;
    if (ViewerPrinter *printer = viewerPrinter(); printer && printer->present()) {
        const ViewerPrinter::PaperSize paper = printer->paper();
        if (paper.width > 0 && paper.height > 0) {
            p.width = paper.width;
            p.height = paper.height;
        }
    }
    p.fontName = r.m_fontName;
    p.fontSize = r.m_fontSize;
    p.caption = QStringLiteral("Report");
    for (const ReportColumn &col : q.columns)
        reportWidth += col.length * kBoxWidthPerChar;
    PagedReport::addPageNumber(p, reportWidth, PageLabel::Centre);
}

void TextBoxRun::headings()
{
    const int top0 = int(std::nearbyint(repTop));
    box(repLeft, top0 + 265, reportWidth, 300, r.m_firmHead[0], PageLabel::Centre, true);
    box(repLeft, top0 + 500, reportWidth, 250, r.m_firmHead[1], PageLabel::Centre, true);
    box(repLeft, top0 + 750, reportWidth, 250, r.m_firmHead[2], PageLabel::Centre, true);
    box(repLeft, y(line), reportWidth, 250, q.headings[0], PageLabel::Centre, true);
    line += 1;
    if (!q.headings[1].trimmed().isEmpty()) {
        box(repLeft, y(line), reportWidth, 250, q.headings[1], PageLabel::Centre, true);
        line += 1;
    }
}

void TextBoxRun::captions()
{
    int x = 0;
    for (const ReportColumn &col : q.columns) {
        const bool numeric =
            r.m_rs.hasField(col.varname) && isNumType(r.m_rs.field(r.m_rs.fieldIndex(col.varname)).kind);
        box(repLeft + x, y(line), col.length * kBoxWidthPerChar, 200,
            numeric ? col.caption + getSpaces(r.m_rtAlign) : col.caption,
            numeric ? PageLabel::Right : PageLabel::Left, true);
        x += col.length * kBoxWidthPerChar + 200;
    }
    rule(repLeft, repLeft + x, y(line) - 10);
    rule(repLeft, repLeft + x, y(line + 1) - 10);
    prevRight = repLeft + x;
    groupField = q.columns.last().grpfl.trimmed();
    current = !groupField.isEmpty() && !r.m_rs.eof() ? fieldText(groupField) : QString();
}

void TextBoxRun::subtotals(int top, int captionWidth, const QString &text, bool rules)
{
    const bool any = std::any_of(q.columns.cbegin(), q.columns.cend(),
                                 [](const ReportColumn &c) { return c.subtotal == QLatin1String("Y"); });
    if (!any) return;
    if (rules) rule(repLeft - 100, prevRight, top + 10);
    box(repLeft, top, captionWidth, 200, text, PageLabel::Left, true);
    for (const ReportColumn &c : q.columns) {
        if (c.subtotal != QLatin1String("Y")) continue;
        LabelTot &t = r.m_totals.at(c.varname);
        box(t.lbleft, top, t.lbwidth, 200,
            QLatin1Char(' ') + amount(t.subtot, AmtStandard, -1, false, true) + getSpaces(r.m_rtAlign),
            PageLabel::Right, true);
        t.subtot = 0;
    }
    if (rules) rule(repLeft - 100, prevRight, top + 210);
}

bool TextBoxRun::rows()
{
    const bool grouped = !groupField.isEmpty();
    while (!r.m_rs.eof()) {
        if (rowExtra != 0) cellExtra = rowExtra;
        line += 1 + 0.04 + cellExtra * r.m_htmultfactor / kLine;
        if ((line + 6) * kLine + repTop > p.height) {
            // The next page goes on from this row, within the group in progress.
            r.m_dbfld = current.trimmed().toUpper();
            if (!q.group.trimmed().isEmpty()) r.m_tmpGrp = fieldText(q.group.trimmed()).trimmed().toUpper();
            return false;
        }
        cellExtra = 0;
        rowExtra = 0;
        // Every change of value ends a group, an empty value too.
        if (grouped && fieldText(groupField) != current) {
            subtotals(y(line), 2000, QStringLiteral(" Total :: "), true);
            current = fieldText(groupField);
            groupStart = true;
            continue;
        }
        if (grouped && groupStart) groupHeader();
        rowCells();
        ++r.m_psno;
        r.m_rs.moveNext();
    }
    return true;
}

// The group's header: the first grouped column's value, a second one's in brackets.
void TextBoxRun::groupHeader()
{
    QStringList values;
    for (const ReportColumn &c : q.columns)
        if (!c.grpfl.trimmed().isEmpty()) values << fieldText(c.grpfl.trimmed()).trimmed();
    QString header = values.value(0);
    if (values.size() > 1) header += QStringLiteral("  [") + values.at(1) + QLatin1Char(']');
    PageLabel &h =
        box(repLeft, y(line), reportWidth, 200, header + QStringLiteral(" :"), PageLabel::Left, true);
    h.underline = true;
    line += 1;
    groupStart = false;
}

void TextBoxRun::rowCells()
{
    const bool grouped = !groupField.isEmpty();
    int x = 0;
    for (const ReportColumn &c : q.columns) {
        if (grouped && (c.varname == QLatin1String("grpfld") || c.varname == QLatin1String("Name"))) continue;
        const int width = c.length * kBoxWidthPerChar;
        const int fi = r.m_rs.fieldIndex(c.varname);
        const ColumnKind kind = fi >= 0 ? r.m_rs.field(fi).kind : ColumnKind::Text;
        const QVariant value = fi >= 0 ? r.m_rs.value(fi) : QVariant();
        PageLabel &cell =
            box(repLeft + x, y(line), width, r.m_htmultfactor, QString(), PageLabel::Left, false);
        cell.text = cellText(c, cell, kind, value);
        if (c.subtotal == QLatin1String("Y") || c.gtotal == QLatin1String("Y")) {
            LabelTot &t = r.m_totals.at(c.varname);
            const double v = toNumber(value);
            t.subtot += v;
            t.gtot += v;
            t.cntSUBTOT += 1;
            t.cntGtot += 1;
            t.lbleft = repLeft + x;
            t.lbwidth = width;
        }
        x += width + 200;
    }
    prevRight = repLeft + x;
}

// A cell's text: a number right-aligned, a date, or text wrapped to the column in one box of several lines.
QString TextBoxRun::cellText(const ReportColumn &c, PageLabel &cell, ColumnKind kind, const QVariant &value)
{
    const bool isNull = !value.isValid() || value.isNull();
    if (isNumType(kind)) {
        cell.align = PageLabel::Right;
        if (isNull) return {};
        const double v = toNumber(value);
        const int places = cellPlaces(c, kind, v);
        return amount(v, places > 0 ? AmtStandard : AmtWhole, places, isAmtType(kind) && c.showdrcr,
                      c.showZero) +
               getSpaces(r.m_rtAlign);
    }
    if (isNull) return {};
    if (isDateType(kind)) return fmtDate(toDateTime(value), QStringLiteral("dd/MMM/yyyy"));
    QStringList shown;
    const QString text = toText(value);
    for (int k = 1; k <= lineCount(text); ++k) {
        const QString part = getTextLine(text, k).trimmed();
        if (part.isEmpty()) continue;
        if (part.size() <= c.length || c.length <= 0) {
            shown << part;
            continue;
        }
        const int n = wrapLineCount(int(part.size()), c.length, QString(), false);
        for (int j = 1; j <= n; ++j)
            shown << getWrapLine(part, j, c.length, false);
    }
    cell.height = r.m_htmultfactor * int(shown.size());
    cellExtra = shown.size();
    if (cellExtra > 0) cellExtra -= 1;
    if (cellExtra >= rowExtra) rowExtra = int(cellExtra);
    return shown.join(QStringLiteral("\r\n"));
}

// The last group's totals, the grand totals and the footers.
void TextBoxRun::closing()
{
    cellExtra = rowExtra;
    line += 1;
    rule(repLeft - 100, prevRight, y(line + cellExtra) - 10);
    if (!groupField.isEmpty()) subtotals(y(line + cellExtra), 3000, QStringLiteral(" Total ::"), false);
    line += 1 + 0.04 + cellExtra * r.m_htmultfactor / kLine;
    for (const ReportColumn &c : q.columns) {
        if (c.subtotal != QLatin1String("Y") && c.gtotal != QLatin1String("Y")) continue;
        const LabelTot &t = r.m_totals.at(c.varname);
        box(repLeft, y(line), 3000, 200, QStringLiteral("Grand Total: ->"), PageLabel::Left, true);
        box(t.lbleft, y(line), t.lbwidth, 200,
            QLatin1Char(' ') + amount(t.gtot, AmtStandard, -1, false, true) + getSpaces(r.m_rtAlign),
            PageLabel::Right, true);
        rule(repLeft - 100, prevRight, y(line) + 210);
    }
    line += 1;
    for (int i = 0; i < 2; ++i) {
        if (q.footers[size_t(i)].trimmed().isEmpty()) continue;
        if (i == 1) line += 1;
        const LabelStyle s = labelStyle(q.footers[size_t(i)], 79, r.m_fontSize);
        PageLabel &f =
            box(repLeft, y(line), reportWidth, 250, s.caption,
                s.align == LabelAlign::Centre ? PageLabel::Centre : PageLabel::Left, s.bold.value_or(false));
        if (s.pointSize > 0) f.fontSize = int(std::nearbyint(s.pointSize));
    }
}

void PagedReport::layoutTextBoxPage(Page &p)
{
    TextBoxRun(*this, p).run();
}

} // namespace drav
