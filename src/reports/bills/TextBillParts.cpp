/*
 * Holds the steps that the text bill renderers share: opening a bill, sizing and ordering its
 * columns, and formatting cells, captions and tax lines. openBill reads the page layout row and
 * the bill and sets up the pager. layoutRun then gathers these with a column set, and placeColumns
 * settles the widths and the order of the columns. After that a line is built by setting each
 * column's value and joining the strings the columns return. The order and second lists point into
 * the column list itself, so that list must not grow once they are filled.
 */
#include "reports/bills/TextBillParts.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/format/TextProcs.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"

#include <cmath>

namespace drav::billtext {

namespace {

// This is 3 January 1900. Day 0 of the serial date count is 30 December 1899, so the serial values
// 0 to 3 fall before it and expiryText treats them as no date.
const QDate kNoDateBefore = QDate(1899, 12, 30).addDays(4);

} // namespace

// Keys are stored in lower case by readPageLayout, so callers may write a column in any case, such
// as PLENGTH.
double PageLayoutRow::num(const QString &column) const
{
    return toNumber(m_values.value(column.toLower()));
}

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int PageLayoutRow::whole(const QString &column) const
{
    return int(roundHalfEven(num(column), 0));
}

// The default stands in both for a NULL and for a column the table does not have.
QString PageLayoutRow::text(const QString &column, const QString &def) const
{
    const QVariant v = m_values.value(column.toLower());
    return v.isNull() || !v.isValid() ? def : toText(v, def);
}

// Takes the first row of the code and keeps all its columns by lower-case name, so a new setting
// needs no change here.
std::optional<PageLayoutRow> readPageLayout(Connection &c, const QString &code)
{
    Recordset rs = Recordset::fromQuery(c, QStringLiteral("select * from pageset where code = ?"), {code});
    if (rs.isEmpty()) return std::nullopt;
    QHash<QString, QVariant> values;
    for (int i = 0; i < rs.fieldCount(); ++i)
        values.insert(rs.field(i).name.toLower(), rs.valueAt(0, i));
    return PageLayoutRow(std::move(values));
}

// C leaves the pager's own page length alone, D is the one layout that takes the bottom margin,
// and D ignores the page break setting. S also serves as the result after the switch.
OpeningRules openingRules(TextBillLayout layout)
{
    switch (layout) {
    case TextBillLayout::C:
        return {.layout = layout, .pageLength = false, .bottomMargin = false, .breakSetting = true};
    case TextBillLayout::D:
        return {.layout = layout, .pageLength = true, .bottomMargin = true, .breakSetting = false};
    case TextBillLayout::S:
        break;
    }
    return {.layout = TextBillLayout::S, .pageLength = true, .bottomMargin = false, .breakSetting = true};
}

std::pair<BillLine, BillLine> patientAddressLines(const Recordset &bill)
{
    BillLine line1, line2;
    const QString caption = bold(alignLeft(QStringLiteral("Address    : "), 13));
    const QString addr1 = dataText(bill.value(QStringLiteral("pataddress1")));
    const QString addr2 = dataText(bill.value(QStringLiteral("pataddress2")));
    if (!addr1.trimmed().isEmpty()) line1 = BillLine::raw(caption + alignLeft(addr1, 50));
    if (!line1.blank())
        line2 = BillLine::raw(bold(getSpaces(13)) + alignLeft(addr2, 50));
    else if (!addr2.trimmed().isEmpty())
        line2 = BillLine::raw(caption + alignLeft(addr2, 50));
    return {line1, line2};
}

// The layout row is checked before the bill, so when both are missing the caller sees NoLayout. On
// either stop the opening is left unset.
OpenedBill openBill(Connection &c, const TextBillJob &job, const OpeningRules &rules)
{
    OpenedBill opened;
    BillOpening out;
    // Layout D picks its code by format 01 or 02 alone; S and C take the format the caller chose.
    opened.layoutCode = rules.layout == TextBillLayout::D
                            ? textLayoutCode(TextBillLayout::D, job.tc, {}, job.useFormat01)
                            : textLayoutCode(rules.layout, job.tc, job.billFormat, true);
    std::optional<PageLayoutRow> found = readPageLayout(c, opened.layoutCode);
    if (!found) {
        opened.stop = TextBillStop::NoLayout;
        return opened;
    }
    out.pg = std::move(*found);
    // The bill is looked up by the trimmed code, although layout D derived its layout code from
    // the untrimmed one.
    out.tcKey = job.tc.trimmed();
    out.bill = readBill(c, job.billNo, out.tcKey);
    if (out.bill.isEmpty()) {
        opened.stop = TextBillStop::NoBill;
        return opened;
    }
    // This refers into out, so it must not be used after out is moved at the end.
    const PageLayoutRow &pg = out.pg;
    out.payMode = askPaymentMode();
    out.pager.setTopMargin(pg.whole("tmargin"));
    out.pager.setLeftMargin(pg.whole("lmargin"));
    // Zero or a negative value keeps the pager's own bottom margin.
    if (rules.bottomMargin && pg.whole("bottommargin") > 0)
        out.pager.setBottomMargin(pg.whole("bottommargin"));
    if (rules.pageLength) out.pager.setPageLen(pg.whole("PLENGTH"));
    out.noBreaks = rules.breakSetting && pg.num("chkPreakpage") == 1;
    if (out.noBreaks) out.pager.setBreakPage(false);
    opened.opening = std::move(out);
    return opened;
}

Recordset readBill(Connection &c, const QString &billNo, const QString &tc)
{
    return Recordset::fromQuery(c, QStringLiteral("select * from bill where billno = ? and tc = ?"),
                                {billNo, tc});
}

// A typed name wins and is returned untrimmed. Otherwise the bill's acode is looked up in client,
// and a missing column, bill or client gives an empty name.
QString partyNameFor(Connection &c, const Recordset &bill, const QString &typedName)
{
    if (!typedName.trimmed().isEmpty()) return typedName;
    const int i = bill.fieldIndex(QStringLiteral("acode"));
    if (i < 0 || bill.isEmpty()) return {};
    Recordset rs = Recordset::fromQuery(c, QStringLiteral("select Name from client where code = ?"),
                                        {toText(bill.valueAt(0, i))});
    return rs.isEmpty() ? QString() : dataText(rs.valueAt(0, 0));
}

QString dataText(const QVariant &value)
{
    return cleanText(toText(value));
}

// ESC G starts double-strike on ESC/P printers.
QString boldOn()
{
    return QString(QChar(27)) + QLatin1Char('G');
}

QString boldOff()
{
    return QString(QChar(27)) + QLatin1Char('H');
}

// The codes take no room on paper but count in the string's size, so text must be padded to its
// width before it is made bold.
QString bold(const QString &text)
{
    return boldOn() + text + boldOff();
}

// SO and DC4 switch double-width printing on and off, so the text takes twice its length in
// columns.
QString wide(const QString &text)
{
    return QString(QChar(14)) + text + QString(QChar(20));
}

QString billDateText(const QDateTime &date, bool withTime)
{
    if (!date.isValid()) return {};
    return fmtDate(date, withTime ? QStringLiteral("dd/MMM/yyyy hh:mm") : QStringLiteral("dd/MMM/yyyy"));
}

// A date in August 2026 gives 08/26; an invalid one, or one before kNoDateBefore, gives an empty
// text.
QString expiryText(const QVariant &value)
{
    const QDateTime d = toDateTime(value);
    if (!d.isValid() || d.date() < kNoDateBefore) return {};
    return fmtDate(d, QStringLiteral("MM/yy"));
}

// For a numeric column forCaption is tested before asText, so a caption is right-aligned even when
// both are set. An amount with reqDec is formatted only when the column has a width, and is empty
// otherwise.
QString Column::retString(bool asText, bool forCaption) const
{
    QString s;
    if (!numeric)
        s = alignLeft(value, length);
    else if (forCaption)
        s = alignRight(value, length);
    else if (asText)
        s = alignLeft(value, length);
    else if (reqDec)
        s = length > 0 ? fmtAmount(toNumber(value), {.showZero = showZero, .width = length}) : QString();
    else
        s = alignRight(value, length);
    // The filler comes after the padding, so a cell takes its length plus the filler, and this is
    // what placeColumns counts as length + 1.
    s += filler;
    // Cells of spaces alone get no bold codes. The filler is part of the test, so an empty cell
    // followed by a "|" is still made bold.
    if (bold && !s.trimmed().isEmpty()) s = billtext::bold(s);
    return s;
}

// Works like retString on the second value, but has no caption case and adds the bold codes to
// blank cells too.
QString Column::retStringSecond(bool asText) const
{
    QString s;
    if (!numeric || asText)
        s = alignLeft(second, length);
    else if (reqDec)
        s = length > 0 ? fmtAmount(toNumber(second), {.showZero = showZero, .width = length}) : QString();
    else
        s = alignRight(second, length);
    s += filler;
    if (bold) s = billtext::bold(s);
    return s;
}

// Keys are compared with their case, so "QTY2" and "qty2" differ. An unknown key appends a column,
// which can move the list and invalidate references and pointers taken earlier, including those in
// order and second.
Column &ColumnSet::col(const QString &key)
{
    for (Column &c : cols)
        if (c.key == key) return c;
    cols.append(Column{.key = key}); // never reached by the layouts' own keys
    return cols.last();
}

// A hidden column gets no filler, a shown one its own filler or, lacking that, the separator. The
// order and second lists stay empty until placeColumns.
ColumnSet columnSet(const QList<PlannedColumn> &planned, const QString &separator)
{
    ColumnSet cs;
    for (const PlannedColumn &p : planned)
        cs.cols.append(Column{.key = p.key,
                              .numeric = p.numeric,
                              .length = p.width,
                              .filler = !p.shown             ? QString()
                                        : p.filler.isEmpty() ? separator
                                                             : p.filler});
    return cs;
}

LayoutRun layoutRun(Connection &c, const TextBillJob &job, BillOpening &o,
                    const QList<PlannedColumn> &columns, const QString &separator, const QString &rule)
{
    return LayoutRun{
        .c = c, .job = job, .o = o, .pager = o.pager, .cs = columnSet(columns, separator), .rule = rule};
}

// Gives the width as planned, before placeColumns changes anything, and 0 for a key that is not
// planned.
int plannedWidth(const QList<PlannedColumn> &planned, const QString &key)
{
    for (const PlannedColumn &p : planned)
        if (p.key == key) return p.width;
    return 0;
}

// Layout D keeps the spaces around the unit caption, while the others trim it. Both discount
// captions are empty unless a discount was found.
QString columnCaption(const Column &col, const PageLayoutRow &pg, const CaptionRules &rules)
{
    const QString &k = col.key;
    const bool d = rules.layout == TextBillLayout::D;
    if (k == QLatin1String("sno")) return QStringLiteral("Sno");
    if (k == QLatin1String("icode")) return pg.text("showcodeas", QStringLiteral("Item"));
    if (k == QLatin1String("description")) return pg.text("showdescas", QStringLiteral("Description"));
    if (k == QLatin1String("qty")) return pg.text("showqtyas", QStringLiteral("qty"));
    if (k == QLatin1String("rate")) return pg.text("showrateas", QStringLiteral("Rate"));
    if (k == QLatin1String("amount")) return QStringLiteral("Amount");
    if (k == QLatin1String("unit")) {
        const QString unit = pg.text("showunitas", QStringLiteral("Unit"));
        return d ? unit : unit.trimmed();
    }
    if (k == QLatin1String("batch")) return pg.text("batchas", QStringLiteral("Batch")).trimmed();
    if (k == QLatin1String("expiry date"))
        return pg.text("expiryas", QStringLiteral("expiry date")).trimmed();
    if (k == QLatin1String("discount %")) return rules.discountFound ? QStringLiteral("Dis%") : QString();
    if (k == QLatin1String("discount amt"))
        return rules.discountFound ? pg.text("disamtas", QStringLiteral("Discount Amt")).trimmed()
                                   : QString();
    if (k == QLatin1String("tax%")) return pg.text("taxpas", QStringLiteral("tax%")).trimmed();
    if (k == QLatin1String("QTY/PACK")) return pg.text("qtypackas", QStringLiteral("qty/pack")).trimmed();
    if (k == QLatin1String("QTY2")) return pg.text("qty2as", QStringLiteral("qty2")).trimmed();
    if (k == QLatin1String("add%")) return pg.text("addpas", QStringLiteral("add%")).trimmed();
    if (k == QLatin1String("additional")) return rules.additional;
    if (k == QLatin1String("COMPANY")) return QStringLiteral("Mfg.");
    if (k == QLatin1String("Group")) return pg.text("groupas", QStringLiteral("Group")).trimmed();
    // A key that matched nothing above is captioned as the balance in D and left without a caption
    // elsewhere.
    return d ? QStringLiteral("Balance") : QString();
}

// Overwrites the value of each placed column except the amount, so the caller must set the values
// again before printing the next item.
BillLine broughtForwardLine(ColumnSet &cs, BillLine start)
{
    const int amountWidth = cs.col(QStringLiteral("amount")).length;
    for (Column *col : cs.order) {
        if (col->key == QLatin1String("amount")) {
            // The amount cell is a space, the total and a space. With a width of 10 that is 1 + 9
            // + 1 = 11 characters, the same as a normal cell of 10 with its one-character filler.
            start.add(boldOn() + QLatin1Char(' '))
                .addRunTotal(amountWidth - 1)
                .add(QLatin1Char(' ') + boldOff());
            continue;
        }
        col->value =
            col->key == QLatin1String("description") ? QStringLiteral("Brought Fwd......") : QString();
        start.add(col->retString());
    }
    return start;
}

// The numbering starts at 1: a count of 3 reads the columns prefix1, prefix2 and prefix3.
QList<BillLine> layoutTemplates(const PageLayoutRow &pg, const char *prefix, int count)
{
    QList<BillLine> out;
    for (int i = 1; i <= count; ++i)
        out << BillLine::tmpl(pg.text(QLatin1String(prefix) + QString::number(i)));
    return out;
}

// Puts the columns in the order of the billpos rows and fits the first line to the page width.
// Rows with an unknown code are skipped, and a column without a row is not placed.
void placeColumns(Connection &c, ColumnSet &cs, const QString &layoutCode, bool manualWidths, int pageWidth,
                  bool layoutD, const QStringList &secondLineKeys)
{
    // These keys match a billpos code in any case. For the others the stored code must be in upper
    // case.
    static const QStringList anyCase = {QStringLiteral("TAX%"), QStringLiteral("COMPANY"),
                                        QStringLiteral("GROUP"), QStringLiteral("BALANCE QTY")};
    Recordset rs = Recordset::fromQuery(
        c, QStringLiteral("select code, ln from billpos where tc = ? order by pos"), {layoutCode});
    Column &desc = cs.col(QStringLiteral("description"));
    int running = 0;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString code = toText(rs.valueAt(r, 0)).trimmed();
        Column *match = nullptr;
        for (Column &col : cs.cols) {
            const QString key = col.key.toUpper();
            if (code == key || (anyCase.contains(key) && code.toUpper() == key)) {
                match = &col;
                break;
            }
        }
        if (!match) continue;
        const bool isDesc = match == &desc;
        if (manualWidths && !isDesc) match->length = int(roundHalfEven(toNumber(rs.valueAt(r, 1)), 0));
        const bool onSecond = secondLineKeys.contains(match->key);
        // Each first-line column counts its length plus one for the separator. A manual layout
        // leaves the description out, since it gets what remains, and second-line columns take no
        // room here.
        if (!(manualWidths && isDesc) && !onSecond) running += match->length + 1;
        if (onSecond)
            cs.second.append(match);
        else
            cs.order.append(match);
    }
    // With a page of 78 and other columns of 4, 8 and 10, running is 5 + 9 + 11 = 25. The
    // description gets 78 - 25 - 1 = 52, and running ends at 78, so the widening below does not
    // apply.
    if (manualWidths) {
        desc.length = pageWidth - running - 1;
        running += desc.length + 1;
    }
    // Spare room goes to the description: at 70 of 78 it grows by 7, and one position stays free.
    // When the description has no width, layout D gives the room to the item code instead.
    if (running < pageWidth) {
        if (desc.length > 0) {
            desc.length += pageWidth - running - 1;
        } else if (layoutD) {
            Column &icode = cs.col(QStringLiteral("icode"));
            if (icode.length > 0) icode.length += pageWidth - running - 1;
        }
    }
}

// The prefix and suffix are ESC/P codes: ESC M selects 12 characters per inch, character 15 starts
// condensed print and character 18 ends it. Style 4 combines both. The style is compared
// unrounded, so 2.5 matches none here, while printStyleD rounds it to 2.
PrintStyle printStyleS(const PageLayoutRow &pg)
{
    PrintStyle s;
    s.separator = pg.num("vline") == 1 ? QStringLiteral("|") : QStringLiteral(" ");
    const double style = pg.num("printstyle");
    const int mpw = pg.whole("maxpagewidth");
    int base = 0;
    bool wideStyle = false;
    if (style == 0 || style == 1) {
        s.pageWidth = base = 78;
        s.descWidth = 2;
    } else if (style == 2) {
        s.pageWidth = base = 94;
        s.descWidth = 16;
        s.prefix = QString(QChar(27)) + QLatin1Char('M');
    } else if (style == 3) {
        s.pageWidth = base = pg.num("punit") == 1 ? 128 : 118;
        s.descWidth = 40;
        s.prefix = QString(QChar(15));
        s.suffix = QString(QChar(18));
        wideStyle = true;
    } else if (style == 4) {
        s.pageWidth = base = 158;
        s.descWidth = 66;
        s.prefix = QString(QChar(27)) + QLatin1Char('M') + QChar(15);
        s.suffix = QString(QChar(18));
        wideStyle = true;
    } else {
        // An unknown style returns with just the separator set, and maxpagewidth is not applied.
        return s;
    }
    // The description absorbs the whole change of page width, since the other columns keep theirs.
    // Style 3 with a base of 118 and a maxpagewidth of 136 gives 40 + 18 = 58.
    if ((wideStyle && mpw != 0) || (!wideStyle && mpw > 0)) {
        s.descWidth -= base - mpw;
        // Stretching needs maxpagewidth and punit to be 0. Both widths then grow by 10, the page
        // from 118 to 128 and the description from 40 to 50.
        s.pageWidth = mpw;
    } else if (style == 3 && mpw == 0 && pg.num("repstretch") == 1 && pg.num("punit") == 0) {
        s.pageWidth = 128;
        s.descWidth = 50;
    }
    return s;
}

// Uses the page widths and codes of printStyleS with a wider description: by 5 in style 2 and by 3
// in the others. Here maxpagewidth is applied in styles 3 and 4 alone.
PrintStyle printStyleD(const PageLayoutRow &pg)
{
    PrintStyle s;
    s.separator = pg.num("vline") == 1 ? QStringLiteral("|") : QStringLiteral(" ");
    const int style = pg.whole("printstyle");
    const int mpw = pg.whole("maxpagewidth");
    switch (style) {
    case 0:
    case 1:
        s.pageWidth = 78;
        s.descWidth = 5;
        break;
    case 2:
        s.pageWidth = 94;
        s.descWidth = 21;
        s.prefix = QString(QChar(27)) + QLatin1Char('M');
        break;
    case 3:
        s.pageWidth = pg.num("punit") == 1 ? 128 : 118;
        s.descWidth = 43;
        s.prefix = QString(QChar(15));
        s.suffix = QString(QChar(18));
        if (mpw != 0) {
            s.descWidth -= s.pageWidth - mpw;
            s.pageWidth = mpw;
        } else if (pg.num("repstretch") == 1 && pg.num("punit") == 0) {
            s.pageWidth = 128;
            s.descWidth = 53;
        }
        break;
    case 4:
        s.pageWidth = 158;
        s.descWidth = 69;
        s.prefix = QString(QChar(27)) + QLatin1Char('M') + QChar(15);
        s.suffix = QString(QChar(18));
        // A maxpagewidth of 150 takes 8 off the description, leaving 61.
        if (mpw != 0) {
            s.descWidth -= 158 - mpw;
            s.pageWidth = mpw;
        }
        break;
    default:
        break;
    }
    return s;
}

// The left joins keep lines whose item or group no longer exists; lines with a zero quantity are
// left out. Without serialOrder the lines run by group and item name, and sno settles ties.
Recordset readItemsS(Connection &c, const QString &billNo, const QString &tc, bool serialOrder)
{
    return Recordset::fromQuery(
        c,
        QStringLiteral("select billtr.* from billtr left outer join item on billtr.icode = item.code "
                       "left outer join igroup on item.grp = igroup.code "
                       "where billtr.billno = ? and billtr.tc = ? and billtr.qty <> 0 ") +
            (serialOrder ? QStringLiteral("order by billtr.sno")
                         : QStringLiteral("order by %1, %2, %3, billtr.sno")
                               .arg(c.dialect().orderBy(QStringLiteral("igroup.ordno")),
                                    c.dialect().orderBy(QStringLiteral("igroup.name")),
                                    c.dialect().orderBy(QStringLiteral("item.name")))),
        {billNo, tc});
}

// The condition and order go into the statement as they are. The condition follows the where
// clause, so it is empty or starts with "and", and it can hold no placeholder because just two
// values are bound.
Recordset readItems(Connection &c, const QString &billNo, const QString &tc, const QString &condition,
                    const QString &order)
{
    return Recordset::fromQuery(c,
                                QStringLiteral("select * from billtr where billno = ? and tc = ? ") +
                                    condition + QStringLiteral(" order by ") + order,
                                {billNo, tc});
}

// Looks at the percentage alone, so a line with a discount amount but no discp does not count.
bool hasDiscount(Connection &c, const QString &billNo, const QString &tc)
{
    Recordset rs = Recordset::fromQuery(
        c, QStringLiteral("select count(*) from billtr where billno = ? and tc = ? and discp > 0"),
        {billNo, tc});
    return !rs.isEmpty() && toNumber(rs.valueAt(0, 0)) > 0;
}

// A field that the query did not return gives an invalid value instead of a failed lookup; num,
// text and data all go through here.
QVariant ItemRow::value(const char *field) const
{
    const int i = m_rs.fieldIndex(QString::fromLatin1(field));
    return i < 0 ? QVariant() : m_rs.valueAt(m_row, i);
}

double ItemRow::num(const char *field) const
{
    return toNumber(value(field));
}

QString ItemRow::text(const char *field) const
{
    return toText(value(field));
}

QString ItemRow::data(const char *field) const
{
    return dataText(value(field));
}

// Cuts by characters, not words, and drops what exceeds two lines. "Paracetamol 500" at width 6
// gives "Parace" and "tamol ", and the "500" is lost. A width of zero or less gives two empty
// parts.
std::pair<QString, QString> splitDescription(const QString &text, int width)
{
    if (width < int(text.size())) {
        if (width <= 0) return {QString(), QString()};
        return {text.left(width), text.mid(width, width)};
    }
    return {text, QString()};
}

void closePage(BillTextPager &pager, const QString &rule)
{
    // The page number is taken before the rule is printed, because the rule itself may fill the
    // page. No blank lines follow in that case.
    const int page = pager.pageNo();
    pager.printLine(BillLine::raw(rule));
    // The engine changes the page once it is full; a page that never fills (no page breaks) stops here.
    for (int guard = pager.pageLength() + 2; pager.pageNo() == page && guard > 0; --guard)
        pager.printLine(BillLine::raw(QString()));
}

// Text at or over the width is returned uncut, so a long value pushes the rest of its line to the
// right.
QString padCell(const QString &text, int width)
{
    return int(text.size()) >= width ? text : alignLeft(text, width);
}

QString padrCell(const QString &text, int width)
{
    return int(text.size()) >= width ? text : alignRight(text, width);
}

QString amount7(double value)
{
    return fmtAmount(value, {.showZero = true, .width = 7});
}

QString freeAmount(double value)
{
    return fmtAmount(value, {.showZero = true});
}

// Has two decimals and no thousands separators: 1234.5 gives 1234.50.
QString amount2(double value)
{
    return fmtAmount(value, {.showZero = true, .decimals = 2, .noGrouping = true});
}

// Gives one line per tax rate, lowest first. Two items at 5 with taxes of 2.50 and 3.00 make one
// line with 5.50. Each line switches bold off but does not switch it on.
QStringList taxInclusiveLines(Connection &c, const QString &billNo, const QString &tc, const QString &suffix)
{
    QStringList out;
    Recordset rs = Recordset::fromQuery(
        c,
        QStringLiteral("select coalesce(ItemTaxperInclude, 0), sum(ITEMTAXAMT) from billtr "
                       "where billno = ? and tc = ? and itemtaxamt <> 0 "
                       "group by coalesce(ItemTaxperInclude, 0) order by 1"),
        {billNo, tc});
    for (int i = 0; i < rs.recordCount(); ++i) {
        const double rate = toNumber(rs.valueAt(i, 0));
        // Lines without a stored rate were grouped under 0 by the query, so they are skipped along
        // with real zero rates.
        if (rate == 0) continue;
        const double sum = toNumber(rs.valueAt(i, 1));
        out << QStringLiteral("Tax Inclusive @ ") + alignRight(plainNumber(rate), 4) +
                   QStringLiteral("%  = ") +
                   alignRight(fmtAmount(sum, {.showZero = true, .decimals = 2}), 6) + boldOff() + suffix;
    }
    return out;
}

} // namespace drav::billtext
