/*
 * Prints a column report as fixed-width text through a line printer object: headings, captions,
 * one block of lines per row, group headings and totals, footers and an optional index of group
 * pages. One job object handles one report and keeps the state its steps share: the chosen pitch,
 * the rule, the captions, the current group values and the headings still due. The rows are read
 * once from first to last. Sums build up in the caller's label collection while rows are laid out,
 * and a change of group prints them and sets them back to zero. The captions are built before the
 * rows, since they also settle whether detail lines are printed at all.
 */
#include "reports/outputs/TextReportRenderer.h"

#include "billing/rates/SharedBillProcs.h"
#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "core/format/PrintCodes.h"
#include "core/format/TextProcs.h"
#include "core/formula/DynFunc.h"
#include "core/links/WorkTables.h"
#include "reports/engine/TextReportEntry.h"
#include "reports/outputs/ReportOutputCommon.h"
#include "reports/printing/PrinterService.h"
#include "reports/printing/TextLinePrinter.h"

#include <map>
#include <memory>

namespace drav {

namespace {

// The most lines one text cell may place for a record; pieces beyond it are dropped. One more than
// this serves as a line number that is never reached.
constexpr int kBufferLines = 200;
const QString kFormFeed = QString(QChar(12));
// The printer value that carries the first title's row value into the page head, so the value is printed
// as data and never read as a template.
const QString kTitleValueKey = QStringLiteral("reptitlevalue");

enum class TotalLevel { SubGroup, Group, Grand };

// Group values are compared in this form, so "Cash " and "CASH" belong to the same group.
QString key(const QString &value)
{
    return value.trimmed().toUpper();
}

QString blanks(int n)
{
    return getSpaces(qMax(0, n));
}

// A column's own amount type wins; showdecimal decides only when amttype is 0.
int numberKind(const ReportColumn &col)
{
    return col.amttype != 0 ? mapAmtType(col.amttype) : toTwoOne(col.showdecimal ? 1 : 0);
}

QString countText(double count, int width)
{
    return fmtAmount(count, {.kind = 1, .showZero = true, .width = width});
}

// One row of a column, as it lands on the lines of the record: the pieces it places and from which line on
// it pads with blanks.
struct ColumnLines {
    std::map<int, QString> placed; // line (from 1) -> cell
    int padFrom = 2;               // lines from here on get the blank cell
};

// Good for one run(): the width, serial number and group state build up and are not reset. It
// keeps references to the request, totals, printer and rows, which must outlive it.
class TextReportJob {
public:
    TextReportJob(ReportRequest &request, LabelColl &totals, TextLinePrinter &printer)
        : m_req(request), m_totals(totals), m_prc(printer), m_rs(*request.rs), m_codes(printerCodes())
    {
    }

    void run()
    {
        m_prc.setPrintHeader(!m_req.dynamicPrint);
        m_serialNo = 0;
        m_margin = pageSettings().left;
        // The group pages are noted here while the rows print; pageIndex() reads the table back at
        // the end and drops it.
        if (m_req.printPageNo) m_pageTable = createPageNoTable();
        m_prc.printLine(QStringLiteral(" "));

        m_title = addHeadValue(m_req);
        // The value must be in the printer's collection before the title line is printed, because
        // the title template only names it by its key.
        m_prc.changeCollItem(kTitleValueKey, m_title);
        m_prc.printLine(blanks(m_margin) + titleTemplate(), {.callDyn = true});
        for (const QString &line : laterHeadings(m_req))
            if (!line.trimmed().isEmpty()) m_prc.printLine(blanks(m_margin) + line, {.callDyn = true});

        // Each column takes its length plus one separating blank: lengths 10, 20 and 8 give a
        // width of 41.
        for (const ReportColumn &col : m_req.columns)
            m_width += col.length + 1;
        // Margin and table together choose the pitch: up to 78 characters stay normal, 79 to 94
        // use cpi96, and 95 or more are condensed.
        if (m_margin + m_width >= 95) {
            m_pitch = m_codes.condOn;
            m_prc.printLine(m_pitch);
        } else if (m_margin + m_width >= 79) {
            m_pitch = m_codes.cpi96;
            m_prc.printLine(m_pitch);
        }
        // The test for an empty pitch matters when the printer has no condensed code: both strings
        // would then be equal, and the condense-off code would be sent for nothing.
        const bool condensed = !m_pitch.isEmpty() && m_pitch == m_codes.condOn;
        m_rule = QString(m_width, QLatin1Char('-'));
        send(m_rule);
        captions();
        // Comes after captions(), whose stored lines the page head repeats.
        setPageHead();

        records();

        send(m_rule);
        closingTotals();
        send(m_rule);
        if (condensed) m_prc.printLine(m_codes.condOff);
        footers();
        const QString id = reportIdLine(m_req);
        if (!id.trimmed().isEmpty()) m_prc.printLine(id);
        // The work table goes only after the rows, totals and footers have been printed.
        if (!m_req.delTabName.trimmed().isEmpty()) dropReportWorkTable(m_req.delTabName);
        if (m_req.printPageNo) pageIndex();
    }

private:
    // Each table line carries the pitch code itself. The code is not counted in m_width, so the
    // rule matches the printed columns.
    void send(const QString &line) { m_prc.printLine(m_pitch + line); }

    QString titleTemplate() const
    {
        return m_req.headings[0] +
               (m_title.isEmpty() ? QString()
                                  : QStringLiteral("{'") + kTitleValueKey + QStringLiteral("'|r_getval}"));
    }

    // Builds the caption lines and keeps them for the page head. A caption longer than its column
    // goes on in a second line: "Description" over 8 characters gives "Descript" and "ion". The
    // second line is sent only when some column needs it. Numbers and serial numbers have their
    // captions at the right, like their cells.
    void captions()
    {
        QString line1, line2;
        for (const ReportColumn &col : m_req.columns) {
            // Once a sumonly column is met the report is a summary: from that column on, only
            // number columns with a grand total keep their caption, and record() prints no detail
            // lines.
            if (col.sumonly) m_summaryOnly = true;
            const CellKind kind = cellKind(col, m_rs);
            const bool rightAligned = kind == CellKind::Serial || kind == CellKind::Number;
            const QString caption = col.caption.trimmed();
            const int len = col.length;
            QString c1 = rightAligned ? alignRight(alignLeft(caption, len).trimmed(), len)
                                      : alignLeft(col.caption, len);
            if (m_summaryOnly && (kind != CellKind::Number || !isYesFlag(col.gtotal))) c1 = blanks(len);
            QString c2 = blanks(len);
            if (kind != CellKind::Serial && caption.size() > len)
                c2 = kind == CellKind::Number ? alignRight(caption.mid(len), len)
                                              : alignLeft(caption.mid(len), len);
            line1 += QLatin1Char(' ') + c1;
            line2 += QLatin1Char(' ') + c2;
        }
        m_caption1 = line1;
        m_caption2Sent = !line2.trimmed().isEmpty();
        m_caption2 = line2;
        send(line1);
        if (m_caption2Sent) send(line2);
        send(m_rule);
    }

    // Called again when a group starts a new page, because headings() may have put another row's
    // value into m_title.
    void setPageHead()
    {
        m_prc.changeCollItem(kTitleValueKey, m_title);
        // The head keeps the same shape with or without a second caption line: without one, the
        // closing rule moves up and its old place stays empty.
        QStringList head = {titleTemplate(),
                            m_req.headings[1],
                            m_rule,
                            m_caption1,
                            m_caption2Sent ? m_caption2 : m_rule,
                            m_caption2Sent ? m_rule : QString()};
        // The header is handed over as 33 lines, the unused ones empty.
        while (head.size() < 33)
            head << QString();
        m_prc.setRepHeader(head);
    }

    // ---- groups ----

    QString fieldText(const QString &field) const { return toText(m_rs.value(field)); }
    QString headingText(const QString &field) const { return groupHeadingText(m_rs, field); }

    // Walks the rows and prints a break whenever the group or sub-group value changes. Without a
    // group field no row causes a break, even when m_req.group names a sub-group; that heading is
    // then printed once, for the first row.
    void records()
    {
        const QString groupFld = groupField(m_req.columns);
        const QString subFld = m_req.group.trimmed();
        if (!groupFld.isEmpty()) m_g = fieldText(groupFld);
        if (!subFld.isEmpty()) {
            m_s = key(fieldText(subFld));
            m_subHeadingDue = true;
        }
        m_headingDue = true;
        bool first = true;
        while (!m_rs.eof()) {
            if (!groupFld.isEmpty()) {
                const bool sameGroup = key(fieldText(groupFld)) == key(m_g);
                const bool same =
                    subFld.isEmpty() ? sameGroup : sameGroup && key(fieldText(subFld)) == key(m_s);
                if (!same) {
                    groupBreak(groupFld, subFld, sameGroup);
                    // The row is not passed over: groupBreak() has stored its values as the
                    // current group, so the next turn finds the same row matching and prints it.
                    continue;
                }
            }
            ++m_serialNo;
            headings(groupFld, subFld, first);
            record();
            first = false;
            m_rs.moveNext();
        }
    }

    bool anySubtotal() const
    {
        for (const ReportColumn &col : m_req.columns)
            if (isYesFlag(col.subtotal)) return true;
        return false;
    }

    // Closes the finished groups while the recordset already stands on the first row of the next
    // one. The sub-group comes first because its total lies inside the group's.
    void groupBreak(const QString &groupFld, const QString &subFld, bool sameGroup)
    {
        if (!subFld.isEmpty()) {
            m_subHeadingDue = true;
            if (anySubtotal()) send(m_rule);
            subGroupLine();
            send(m_rule);
            // Stored only after subGroupLine(), which prints the old m_s in its label.
            m_s = fieldText(subFld);
        }
        if (!sameGroup || subFld.isEmpty()) {
            m_headingDue = true;
            if (anySubtotal()) send(m_rule);
            groupLine();
            m_g = fieldText(groupFld);
            send(m_rule);
        }
    }

    void recordGroupPage(const QString &groupFld)
    {
        // Bound: the group's name is stored as it is, quotes and all.
        execQuery(QStringLiteral("INSERT INTO ") + m_pageTable +
                      QStringLiteral(" (descr, pgno) VALUES (?, ?)"),
                  {fieldText(groupFld).left(100), m_prc.pageNo()});
    }

    // Prints the headings that are due before a row. The index gets the first group, and a later
    // group only when it starts a new page.
    void headings(const QString &groupFld, const QString &subFld, bool first)
    {
        if (m_headingDue && !groupFld.isEmpty()) {
            // A new group also starts its sub-group afresh, even when the sub-group value is the
            // same as before.
            if (!subFld.isEmpty()) {
                m_s = key(fieldText(subFld));
                m_subHeadingDue = true;
            }
            m_title = addHeadValue(m_req);
            if (!first && m_req.columns.last().newpage) {
                // The old group's lines are cleared and the new title is set before the form feed,
                // so the new page does not open under the earlier group's headings.
                m_extra1.clear();
                m_extra2.clear();
                m_prc.setExtraLines(m_extra1, m_extra2);
                setPageHead();
                m_prc.printLine(kFormFeed);
                m_prc.printHead();
                // Noted after the form feed, so that the page number is taken once the new page
                // has begun.
                if (m_req.printPageNo) recordGroupPage(groupFld);
            }
            if (first && m_req.printPageNo) recordGroupPage(groupFld);
            QString heading = headingText(groupFld).trimmed();
            // Each group heading gets a new DynFunc, which the sub-group headings below it go on
            // using.
            m_functions = std::make_unique<DynFunc>();
            if (!m_req.grpCap.isEmpty()) heading = evaluateLayoutText(m_req.grpCap, &m_rs, *m_functions);
            m_extra1 = m_codes.boldOn + heading + m_codes.boldOff;
            m_prc.setExtraLines(m_extra1, m_extra2);
            m_prc.printLine(m_extra1);
            m_headingDue = false;
        }
        if (m_subHeadingDue) {
            m_subHeadingDue = false;
            if (!subFld.isEmpty()) {
                QString heading = headingText(subFld).trimmed();
                if (!m_req.subGrpCap.trimmed().isEmpty()) {
                    // Without a group field no group heading has made one yet.
                    if (!m_functions) m_functions = std::make_unique<DynFunc>();
                    heading = evaluateLayoutText(m_req.subGrpCap, &m_rs, *m_functions);
                }
                m_extra2 = m_codes.boldOn + heading + m_codes.boldOff;
                m_prc.setExtraLines(m_extra1, m_extra2);
                m_prc.printLine(m_extra2);
            }
        }
    }

    // ---- totals ----

    // The amounts of one level in their columns; the level's sums and counts start again afterwards.
    // `labelAt` is where the sub-group label ends: the length before the first subtotal column's cell.
    QString amounts(TotalLevel level, int *labelAt = nullptr, double *count = nullptr)
    {
        QString line;
        bool firstSubtotalSeen = false;
        for (int i = 0; i < m_req.columns.size(); ++i) {
            const ReportColumn &col = m_req.columns.at(i);
            const bool has = level == TotalLevel::Grand ? isTotalledColumn(col) : isYesFlag(col.subtotal);
            if (!has) {
                line += QLatin1Char(' ') + blanks(col.length);
                continue;
            }
            // A subtotal in the very first column leaves no room for a label, so labelAt is then
            // not set from that column.
            if (labelAt && !firstSubtotalSeen && isYesFlag(col.subtotal) && line.size() > 0) {
                *labelAt = int(line.size());
                firstSubtotalSeen = true;
            }
            LabelTot &t = m_totals.at(col.varname);
            const double value = level == TotalLevel::SubGroup ? t.subGroupTotal
                                 : level == TotalLevel::Group  ? t.subtot
                                                               : t.gtot;
            // The first column's amount has no leading blank, unlike the blank cells above.
            if (i > 0) line += QLatin1Char(' ');
            line += fmtAmount(value, {.kind = numberKind(col),
                                      .drCr = col.showdrcr,
                                      .showZero = true,
                                      .width = col.length,
                                      .threeDecimals = col.showunit,
                                      .decimals = col.decimalPlaces});
        }
        // Counts of the last subtotal column; sums start again for the next group.
        for (const ReportColumn &col : m_req.columns) {
            // The reset covers the totalled columns, printed at this level or not. Group and grand
            // level clear only the group's sums; the sub-group's are cleared at their own level,
            // and gtot and cntGtot are left alone.
            if (!isTotalledColumn(col)) continue;
            LabelTot &t = m_totals.at(col.varname);
            if (count && isYesFlag(col.subtotal))
                *count = level == TotalLevel::SubGroup ? t.cntsubtot1 : t.cntSUBTOT;
            if (level == TotalLevel::SubGroup) {
                t.subGroupTotal = 0;
                t.cntsubtot1 = 0;
            } else {
                t.subtot = 0;
                t.cntSUBTOT = 0;
            }
        }
        return line;
    }

    void subGroupLine()
    {
        int p = 0;
        double c = 0;
        const QString line = amounts(TotalLevel::SubGroup, &p, &c);
        if (line.trimmed().isEmpty()) return;
        // Leaves the label at least 12 characters, however early the first subtotal column starts.
        if (p < 14) p = 14;
        const QString label = QStringLiteral("SubTotal(") + countText(c, 3) + QStringLiteral(")") + m_s;
        // The label takes the place of the line's leading blanks, so amounts keep their columns.
        // With p = 21 it fills 19 characters, one blank follows, and the line goes on from
        // position 20.
        send(m_codes.boldOn + alignLeft(label, p - 2) + QLatin1Char(' ') + m_codes.boldOff + line.mid(p - 1));
    }

    void groupLine()
    {
        double c = 0;
        const QString line = amounts(TotalLevel::Group, nullptr, &c);
        m_groupRowCount = c;
        if (line.trimmed().isEmpty()) return;
        // "Total: (" is 8 characters, the count 4 and the bracket 1, so the amounts go on from
        // position 13. The bold codes take no column.
        send(m_codes.boldOn + QStringLiteral("Total: (") + countText(m_groupRowCount, 4) +
             QStringLiteral(")") + m_codes.boldOff + line.mid(13));
    }

    // No row follows the last group to cause a break, so its totals are printed here, sub-group
    // first.
    void closingTotals()
    {
        if (!m_req.group.trimmed().isEmpty()) {
            subGroupLine();
            send(m_rule);
        }
        if (!groupField(m_req.columns).isEmpty()) groupLine();
        double grandCount = 0;
        bool anyTotal = false;
        for (const ReportColumn &col : m_req.columns) {
            if (!isTotalledColumn(col)) continue;
            anyTotal = true;
            const double n = m_totals.at(col.varname).cntGtot;
            // The grand count is that of the first totalled column whose count is not zero.
            if (grandCount == 0 && n != 0) grandCount = n;
        }
        const QString line = amounts(TotalLevel::Grand);
        if (anyTotal && m_req.showGt) {
            send(m_rule);
            // "G.Total:(" with a count of 4 and the bracket makes 14 characters, hence mid(14).
            send(m_codes.boldOn + QStringLiteral("G.Total:(") + countText(grandCount, 4) +
                 QStringLiteral(")") + m_codes.boldOff + line.mid(14));
        }
    }

    // ---- cells ----

    void record()
    {
        std::vector<ColumnLines> cols;
        cols.reserve(size_t(m_req.columns.size()));
        bool fill = true;
        int last = 1;
        for (const ReportColumn &col : m_req.columns) {
            ColumnLines lines;
            const CellKind kind = cellKind(col, m_rs);
            const int len = col.length;
            if (kind == CellKind::Text) {
                fill = textCell(col, fill, lines);
            } else {
                QString cell;
                if (kind == CellKind::Serial) {
                    cell = countText(m_serialNo, len);
                } else if (kind == CellKind::Date) {
                    const QVariant v = m_rs.value(col.varname.trimmed());
                    cell =
                        isShownDate(v)
                            ? alignLeft(fmtDate(toDateTime(v), col.showtime ? QStringLiteral("dd/MMM/yy h:mm")
                                                                            : QStringLiteral("dd/MMM/yy")),
                                        len)
                            : blanks(len);
                } else {
                    const ColumnKind fk = columnFieldKind(col, m_rs);
                    cell = fmtAmount(m_rs.value(col.varname.trimmed()),
                                     {.kind = numberKind(col),
                                      .drCr = col.showdrcr,
                                      .showZero = col.showZero,
                                      .width = len,
                                      .threeDecimals = col.showunit,
                                      .decimals = isAmtType(fk) ? col.decimalPlaces : -1});
                }
                lines.placed[1] = QLatin1Char(' ') + cell;
                // After a column that runs beyond its width this cell adds no blanks on later
                // lines, which leaves that space to the overrunning text.
                lines.padFrom = fill ? 2 : kBufferLines + 1;
            }
            if (isTotalledColumn(col)) {
                // Sums are taken before the summary-only return below, so a report without detail
                // lines still has its totals. A totalled serial column adds up the serial numbers
                // themselves.
                LabelTot &t = m_totals.at(col.varname);
                const double v =
                    kind == CellKind::Serial ? m_serialNo : toNumber(m_rs.value(col.varname.trimmed()));
                t.cntGtot += 1;
                t.cntSUBTOT += 1;
                t.cntsubtot1 += 1;
                t.subGroupTotal += v;
                t.subtot += v;
                t.gtot += v;
            }
            // The map is ordered by line number, so its last key is the lowest line this cell
            // reaches.
            if (!lines.placed.empty()) last = qMax(last, lines.placed.rbegin()->first);
            cols.push_back(std::move(lines));
        }
        if (m_summaryOnly) return;
        // Without wrapping only the first line of each cell is printed.
        const int upTo = m_req.wrapReport ? last : 1;
        for (int n = 1; n <= upTo; ++n) {
            QString line;
            for (int i = 0; i < m_req.columns.size(); ++i) {
                const ColumnLines &c = cols[size_t(i)];
                const auto it = c.placed.find(n);
                if (it != c.placed.end())
                    line += it->second;
                else if (n == 1 || n >= c.padFrom)
                    line += QLatin1Char(' ') + blanks(m_req.columns.at(i).length);
            }
            if (!line.trimmed().isEmpty()) send(line);
        }
        if (m_req.extraLineSpace) m_prc.printLine(QString());
    }

    // Places a text cell's lines; later lines only while `fill` holds. Returns whether the cells after it
    // still take their later lines: not once a cell has run beyond its width.
    bool textCell(const ReportColumn &col, bool fill, ColumnLines &lines)
    {
        const int len = col.length;
        // The first line of the text keeps to the column's length; only the later ones may use the
        // greater width.
        const int wide = col.extendbeyondlimit > 0 ? col.extendbeyondlimit : len;
        QString text = textCellValue(col, m_rs);
        const bool bold = !m_codes.boldOn.isEmpty() && text.contains(m_codes.boldOn);
        // The codes would count as characters when the text is measured and cut, so they are taken
        // out first. A bold-on code anywhere in the text makes each piece bold, opened and closed
        // by itself, so bold does not run into the next column.
        for (const QString &code : {m_codes.boldOn, m_codes.boldOff, m_codes.wideOn, m_codes.condOn,
                                    m_codes.condOff, m_codes.wideOff})
            if (!code.isEmpty()) text.remove(code);
        const auto wrapBold = [&](const QString &piece) {
            return bold ? m_codes.boldOn + piece + m_codes.boldOff : piece;
        };
        int next = 1;
        // Places one line of the text, wrapped when it is too long, and moves next on. Pieces of
        // different text lines therefore follow each other without gaps.
        const auto place = [&](const QString &part, int width) {
            if (part.size() > width) {
                const int n = wrapLineCount(int(part.size()), width, part, true);
                for (int i = 1; i <= n && next <= kBufferLines; ++i, ++next)
                    lines.placed[next] =
                        QLatin1Char(' ') + wrapBold(alignLeft(getWrapLine(part, i, width, true), width));
            } else if (next <= kBufferLines) {
                lines.placed[next++] = QLatin1Char(' ') + wrapBold(alignLeft(part, width));
            }
        };
        const QString firstLine = getTextLine(text, 1);
        if (firstLine.trimmed().isEmpty()) {
            if (wide != len) lines.placed[next++] = QLatin1Char(' ') + blanks(len);
        } else {
            place(firstLine, len);
        }
        if (fill) {
            const int count = lineCount(text);
            for (int k = 2; k <= count; ++k) {
                const QString part = getTextLine(text, k);
                if (!part.trimmed().isEmpty()) place(part, wide);
            }
        }
        lines.padFrom = next;
        return fill && wide <= len;
    }

    // ---- footers and index ----

    void footers()
    {
        const QString dosFont = QStringLiteral("<DOSFONT>");
        // A line in the plain printer font is printed as written: its first letter is text, not a code
        // ("Cash -Sale ..." is no centred "ash -Sale ...").
        QList<QPair<QString, bool>> lines;
        // Measured over all the footer lines, so that they share one pitch.
        int longest = 0;
        for (const QString &raw : footerLines(m_req)) {
            QString line = raw;
            const bool plain = line.contains(dosFont, Qt::CaseInsensitive);
            line.remove(dosFont, Qt::CaseInsensitive);
            line = rtrim(line);
            lines << QPair<QString, bool>(line, plain);
            longest = qMax(longest, int(line.size()));
        }
        QString pitch = m_pitch;
        // Footers follow the table's pitch; only a table of normal pitch lets their own length
        // decide. With the margin, 79 to 93 characters use cpi96 and 94 or more are condensed.
        if (pitch.isEmpty()) {
            if (m_margin + longest >= 94)
                pitch = m_codes.condOn;
            else if (m_margin + longest > 78)
                pitch = m_codes.cpi96;
        }
        for (const auto &[line, plain] : std::as_const(lines))
            if (!line.trimmed().isEmpty())
                m_prc.printLine(pitch + (plain ? line : fmtPrintLine(line)), {.callDyn = m_req.dynamicPrint});
    }

    // Must come last: the page table is complete only when the rows have been printed, and it is
    // dropped at the end.
    void pageIndex()
    {
        m_prc.printLine(kFormFeed);
        const QString heading = m_codes.boldOn + alignCentre(QStringLiteral("Index"), 50) + m_codes.boldOff;
        m_prc.printLine(heading);
        m_prc.printLine(QString());
        // The heading becomes the custom header for the index, handed over as 25 lines with the
        // rest empty.
        QStringList custom = {heading};
        while (custom.size() < 25)
            custom << QString();
        m_prc.setCustHeader(custom);
        Recordset index =
            openRecordset(QStringLiteral("SELECT descr, pgno FROM ") + m_pageTable, {}, {.track = false});
        for (; !index.eof(); index.moveNext())
            m_prc.printLine(alignLeft(index.text(QStringLiteral("descr")), 60) + QLatin1Char(' ') +
                            alignRight(countText(index.number(QStringLiteral("pgno")), 0), 6));
        dropReportWorkTable(m_pageTable);
    }

    ReportRequest &m_req;
    LabelColl &m_totals;
    TextLinePrinter &m_prc;
    Recordset &m_rs;
    const PrinterCodes &m_codes;
    // Counts the rows through the whole report and does not start again with a new group.
    int m_serialNo = 0;
    int m_margin = 0;
    int m_width = 0;
    // Empty while the table fits the normal pitch.
    QString m_pitch;
    QString m_rule;
    QString m_title;
    QString m_caption1, m_caption2;
    bool m_caption2Sent = false;
    bool m_summaryOnly = false;
    QString m_pageTable;
    // Group state.
    QString m_g, m_s;
    // Raised at the start and at a change of group, lowered by headings() once the heading is
    // printed.
    bool m_headingDue = false;
    bool m_subHeadingDue = false;
    double m_groupRowCount = 0;
    // The current group and sub-group headings, which the printer is also given as its extra
    // lines.
    QString m_extra1, m_extra2;
    std::unique_ptr<DynFunc> m_functions;
};

} // namespace

// The rows are checked first because the job's constructor dereferences them.
void renderTextReport(ReportRequest &request, LabelColl &totals, TextLinePrinter &printer)
{
    if (!request.rs) throw AppError(ErrGeneral, QStringLiteral("The report has no rows."));
    TextReportJob(request, totals, printer).run();
}

void showTextReport(ReportRequest &request, LabelColl &totals, bool preview)
{
    // Passes renderTextReport as the function that does the printing; the printer object it needs
    // is supplied by its caller.
    showDosReport(request, totals, preview, renderTextReport);
}

} // namespace drav
