#include "reports/viewers/PagedReport.h"

#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/format/PrintCodes.h"
#include "core/format/TextProcs.h"
#include "reports/outputs/ReportOutputCommon.h"
#include "reports/viewers/ViewerPrinter.h"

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

// The first page of a report in the text-box variant: every heading, caption and cell is one text box, a
// wrapped cell one box of several lines. The pages after it are the viewer's own.
void PagedReport::layoutTextBoxPage(Page &p)
{
    const ReportRequest &q = m_request;
    const int wdth = kBoxWidthPerChar;
    const int repLeft = wdth * pageSettingsLeft();
    const double repTop = m_repTop;
    const auto y = [repTop](double line) { return int(std::nearbyint(line * kLine + repTop)); };
    const auto box = [&p](int left, int top, int width, int height, const QString &text, int align,
                          bool bold) -> PageLabel & {
        PageLabel l;
        l.left = left;
        l.top = top;
        l.width = width;
        l.height = height;
        l.text = text;
        l.align = align;
        l.bold = bold;
        l.editableBox = true;
        p.labels.append(l);
        return p.labels.last();
    };
    const auto rule = [&p](int x1, int x2, int yy) { p.rules.append(PageRule{x1, yy, x2, yy, 0xC8C8C8}); };

    p.width = 11520;
    p.height = 15840;
    if (ViewerPrinter *printer = viewerPrinter(); printer && printer->present()) {
        const ViewerPrinter::PaperSize paper = printer->paper();
        if (paper.width > 0 && paper.height > 0) {
            p.width = paper.width;
            p.height = paper.height;
        }
    }
    p.fontName = m_fontName;
    p.fontSize = m_fontSize;
    p.caption = QStringLiteral("Report");

    int reportWidth = 0;
    for (const ReportColumn &col : q.columns)
        reportWidth += col.Length * wdth;
    addPageNumber(p, reportWidth, PageLabel::Centre);

    const int top0 = int(std::nearbyint(repTop));
    box(repLeft, top0 + 265, reportWidth, 300, m_firmHead[0], PageLabel::Centre, true);
    box(repLeft, top0 + 500, reportWidth, 250, m_firmHead[1], PageLabel::Centre, true);
    box(repLeft, top0 + 750, reportWidth, 250, m_firmHead[2], PageLabel::Centre, true);
    double line = 4;
    box(repLeft, y(line), reportWidth, 250, q.headings[0], PageLabel::Centre, true);
    line += 1;
    if (!q.headings[1].trimmed().isEmpty()) {
        box(repLeft, y(line), reportWidth, 250, q.headings[1], PageLabel::Centre, true);
        line += 1;
    }

    int x = 0;
    for (const ReportColumn &col : q.columns) {
        const bool numeric =
            m_rs.hasField(col.varname) && isNumType(m_rs.field(m_rs.fieldIndex(col.varname)).kind);
        box(repLeft + x, y(line), col.Length * wdth, 200,
            numeric ? col.caption + getSpaces(m_rtAlign) : col.caption,
            numeric ? PageLabel::Right : PageLabel::Left, true);
        x += col.Length * wdth + 200;
    }
    const int ruledWidth = x;
    rule(repLeft, repLeft + ruledWidth, y(line) - 10);
    rule(repLeft, repLeft + ruledWidth, y(line + 1) - 10);
    int prevRight = repLeft + ruledWidth;

    const QString groupField = q.columns.last().grpfl.trimmed();
    const bool grouped = !groupField.isEmpty();
    const auto fieldText = [this](const QString &name) {
        return m_rs.hasField(name) ? toText(m_rs.value(name)) : QString();
    };
    QString current = grouped && !m_rs.eof() ? fieldText(groupField) : QString();
    bool groupStart = true;
    double cellExtra = 0;
    int rowExtra = 0;
    const auto hasSubtotals = [&q] {
        for (const ReportColumn &c : q.columns)
            if (c.subtotal == QLatin1String("Y")) return true;
        return false;
    };
    const auto subtotals = [&](int top, int captionWidth, const QString &text, bool rules) {
        if (!hasSubtotals()) return;
        if (rules) rule(repLeft - 100, prevRight, top + 10);
        box(repLeft, top, captionWidth, 200, text, PageLabel::Left, true);
        for (const ReportColumn &c : q.columns) {
            if (c.subtotal != QLatin1String("Y")) continue;
            LabelTot &t = m_totals.at(c.varname);
            box(t.lbleft, top, t.lbwidth, 200,
                QLatin1Char(' ') + amount(t.subtot, AmtStandard, -1, false, true) + getSpaces(m_rtAlign),
                PageLabel::Right, true);
            t.subtot = 0;
        }
        if (rules) rule(repLeft - 100, prevRight, top + 210);
    };

    while (!m_rs.eof()) {
        if (rowExtra != 0) cellExtra = rowExtra;
        line += 1 + 0.04 + cellExtra * m_htmultfactor / kLine;
        if ((line + 6) * kLine + repTop > p.height) {
            // The next page goes on from this row, within the group in progress.
            m_dbfld = current.trimmed().toUpper();
            if (!q.group.trimmed().isEmpty()) m_tmpGrp = fieldText(q.group.trimmed()).trimmed().toUpper();
            return;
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
        if (grouped && groupStart) {
            // The group's header: the first grouped column's value, a second one's in brackets.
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
        x = 0;
        for (const ReportColumn &c : q.columns) {
            if (grouped && (c.varname == QLatin1String("grpfld") || c.varname == QLatin1String("Name")))
                continue;
            const int width = c.Length * wdth;
            const int fi = m_rs.fieldIndex(c.varname);
            const ColumnKind kind = fi >= 0 ? m_rs.field(fi).kind : ColumnKind::Text;
            const QVariant value = fi >= 0 ? m_rs.value(fi) : QVariant();
            const bool isNull = !value.isValid() || value.isNull();
            PageLabel &cell =
                box(repLeft + x, y(line), width, m_htmultfactor, QString(), PageLabel::Left, false);
            if (isNumType(kind)) {
                cell.align = PageLabel::Right;
                if (!isNull) {
                    const double v = toNumber(value);
                    const int places = cellPlaces(c, kind, v);
                    cell.text = amount(v, places > 0 ? AmtStandard : AmtWhole, places,
                                       isAmtType(kind) && c.showdrcr, c.showzero) +
                                getSpaces(m_rtAlign);
                }
            } else if (isDateType(kind)) {
                if (!isNull) cell.text = fmtDate(toDateTime(value), QStringLiteral("dd/MMM/yyyy"));
            } else if (!isNull) {
                QStringList shown;
                const QString text = toText(value);
                for (int k = 1; k <= lineCount(text); ++k) {
                    const QString part = getTextLine(text, k).trimmed();
                    if (part.isEmpty()) continue;
                    if (part.size() <= c.Length || c.Length <= 0) {
                        shown << part;
                        continue;
                    }
                    const int n = wrapLineCount(int(part.size()), c.Length, QString(), false);
                    for (int j = 1; j <= n; ++j)
                        shown << getWrapLine(part, j, c.Length, false);
                }
                cell.text = shown.join(QStringLiteral("\r\n"));
                cell.height = m_htmultfactor * int(shown.size());
                cellExtra = shown.size();
                if (cellExtra > 0) cellExtra -= 1;
                if (cellExtra >= rowExtra) rowExtra = int(cellExtra);
            }
            if (c.subtotal == QLatin1String("Y") || c.gtotal == QLatin1String("Y")) {
                LabelTot &t = m_totals.at(c.varname);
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
        ++m_psno;
        m_rs.moveNext();
    }

    cellExtra = rowExtra;
    line += 1;
    rule(repLeft - 100, prevRight, y(line + cellExtra) - 10);
    if (grouped) subtotals(y(line + cellExtra), 3000, QStringLiteral(" Total ::"), false);
    line += 1 + 0.04 + cellExtra * m_htmultfactor / kLine;
    for (const ReportColumn &c : q.columns) {
        if (c.subtotal != QLatin1String("Y") && c.gtotal != QLatin1String("Y")) continue;
        const LabelTot &t = m_totals.at(c.varname);
        box(repLeft, y(line), 3000, 200, QStringLiteral("Grand Total: ->"), PageLabel::Left, true);
        box(t.lbleft, y(line), t.lbwidth, 200,
            QLatin1Char(' ') + amount(t.gtot, AmtStandard, -1, false, true) + getSpaces(m_rtAlign),
            PageLabel::Right, true);
        rule(repLeft - 100, prevRight, y(line) + 210);
    }
    line += 1;
    for (int i = 0; i < 2; ++i) {
        if (q.footers[size_t(i)].trimmed().isEmpty()) continue;
        if (i == 1) line += 1;
        const LabelStyle s = labelStyle(q.footers[size_t(i)], 79, m_fontSize);
        PageLabel &f =
            box(repLeft, y(line), reportWidth, 250, s.caption,
                s.align == LabelAlign::Centre ? PageLabel::Centre : PageLabel::Left, s.bold.value_or(false));
        if (s.pointSize > 0) f.fontSize = int(std::nearbyint(s.pointSize));
    }
    m_complete = true;
}

} // namespace drav
