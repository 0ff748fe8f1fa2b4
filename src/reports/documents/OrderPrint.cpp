/*
 * Prints one saved order as fixed-width text. printPurchaseOrderOn reads the layout row, the order
 * head and the order lines, turns the row into a Layout, a Style and a Columns set, and drives the
 * report engine with them. The SpaceSet cells in Columns are shared working state: buildColumns
 * fills them with captions, setHeads turns those into the caption line and then reuses the cells
 * for the carry line, and the body loop overwrites them for each order line. That order of calls
 * matters, because each stage destroys the cell values of the one before.
 */
#include "reports/documents/OrderPrint.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/format/PrintCodes.h"
#include "core/format/TextProcs.h"
#include "core/numbering/TxCode.h"
#include "reports/bills/TextBillLayouts.h"
#include "reports/bills/TextBillParts.h"
#include "reports/documents/DocumentOutput.h"
#include "reports/documents/SpaceSet.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace drav {

namespace {

using billtext::PageLayoutRow;

// What the layout row says, read once.
struct Layout {
    // When set, the engine is told not to break pages, and the body loop also stops filling up
    // pages, whatever fillPages says.
    bool noBreaks = false; // chkPreakpage
    bool amountWords = false;
    bool manualLengths = false;
    // Takes effect only when the vendor was found as well; see setHeads.
    bool address = false;
    int top = 0;
    int left = 0;
    int pageLength = 0;
    // With fillPages, the number of counted lines after which a page is closed, and the count up
    // to which the last page is padded.
    int items = 0;
    QString invoiceAs;
    bool fillPages = false; // SHOWTOTAL
    bool preprinted = false;
    // Makes the running total and the subtotal include each line's staxamt; the amount column
    // itself does not change.
    bool afterTax = false;
    bool beforeDiscount = false;
    bool captionHeadOff = false;
    // Also steers the body: while it is exactly "Description" the cell gets the whole text,
    // otherwise just the first part cut to the column's width.
    QString descCaption;
    QStringList heads, foots;
};

// The flags are not all tested alike. Some need exactly 1, while amtwords needs a value above 0
// and PreprintStationary, showamtaftrtax and showamtbeforedis accept anything but 0. A stored 2
// therefore turns the amount in words on but leaves the address off. The amount before discount is
// honoured for purchase orders alone.
Layout readLayout(const PageLayoutRow &pg, bool purchaseOrder)
{
    Layout l;
    l.noBreaks = pg.num(QStringLiteral("chkPreakpage")) == 1;
    l.amountWords = pg.num(QStringLiteral("amtwords")) > 0;
    l.manualLengths = pg.num(QStringLiteral("MANLEN")) == 1;
    l.address = pg.num(QStringLiteral("addr")) == 1;
    l.top = pg.whole(QStringLiteral("tmargin"));
    l.left = pg.whole(QStringLiteral("lmargin"));
    l.pageLength = pg.whole(QStringLiteral("PLENGTH"));
    l.items = pg.whole(QStringLiteral("items"));
    l.invoiceAs = pg.text(QStringLiteral("INVOICEAS"));
    l.fillPages = pg.whole(QStringLiteral("SHOWTOTAL")) == 1;
    l.preprinted = pg.num(QStringLiteral("PreprintStationary")) != 0;
    l.afterTax = pg.num(QStringLiteral("showamtaftrtax")) != 0;
    l.beforeDiscount = purchaseOrder && pg.num(QStringLiteral("showamtbeforedis")) != 0;
    l.captionHeadOff = pg.num(QStringLiteral("CapHeadShow")) == 1;
    l.descCaption = pg.text(QStringLiteral("showdescas"), QStringLiteral("Description"));
    // Eight of each, matching the eight footer lines that setHeads copies one by one.
    for (int i = 1; i <= 8; ++i) {
        l.heads << pg.text(QStringLiteral("head%1").arg(i));
        l.foots << pg.text(QStringLiteral("foot%1").arg(i));
    }
    return l;
}

// The page width, the description's length and the codes around every body line, by print style.
struct Style {
    int width = 0;
    int descLength = 0;
    bool descSeparator = true;
    QString start, end; // as the layout texts carry them: control words between backticks
};

// The description takes up the whole difference between the style's standard width and the width
// in the layout, so the other columns keep their sizes. Style 0 has 78 columns with 28 for the
// description; a maxpagewidth of 100 gives 100 columns and 28 - (78 - 100) = 50 for the
// description.
Style printStyle(const PageLayoutRow &pg)
{
    const double style = pg.num(QStringLiteral("printstyle"));
    const int w = int(std::nearbyint(pg.num(QStringLiteral("maxpagewidth"))));
    const QString esc(QChar(27));
    // anyWidth decides what counts as a width given in the layout: for styles 3 and 4 any value
    // but 0, for styles 0 to 2 just values above 0. Without one the standard sizes stand.
    auto sized = [w](int base, int desc, bool anyWidth) {
        Style s{base, desc, true, {}, {}};
        if (anyWidth ? w != 0 : w > 0) {
            s.width = w;
            s.descLength = desc - (base - w);
        }
        return s;
    };
    if (style == 0 || style == 1) return sized(78, 28, false);
    if (style == 2) {
        Style s = sized(94, 38, false);
        s.start = esc + QLatin1Char('M');
        return s;
    }
    if (style == 3) {
        const bool unit = pg.num(QStringLiteral("punit")) == 1;
        Style s = sized(unit ? 128 : 118, 40, true);
        // Replaces the whole struct, so it has to come before start and end are set. It applies
        // only when the layout gives no width of its own.
        if (w == 0 && pg.num(QStringLiteral("repstretch")) == 1 && !unit) s = {128, 50, true, {}, {}};
        s.start = QStringLiteral("`compress`");
        s.end = QStringLiteral("`normal`");
        return s;
    }
    if (style == 4) {
        Style s = sized(158, 66, true);
        s.start = esc + QLatin1Char('M') + QChar(15);
        s.end = QStringLiteral("`normal`");
        return s;
    }
    // A style outside 0 to 4 has zero width: its rules have no dashes, the description gets no
    // separator, and buildColumns has no page room to share out.
    return {0, 0, false, {}, {}};
}

// A line printed as it stands carries the printer's own codes instead of the control words.
QString printerCode(const QString &code)
{
    // Just a text wholly enclosed in backticks is looked up, without them: "`compress`" asks for
    // the code of "compress". Codes that are already raw, such as the start of styles 2 and 4, and
    // the empty text come back unchanged.
    if (code.size() > 2 && code.startsWith(QLatin1Char('`')) && code.endsWith(QLatin1Char('`')))
        return getPrnCode(code.mid(1, code.size() - 2));
    return code;
}

QString bold(const QString &text)
{
    return boldOn() + text + boldOff();
}

// An entry's place in kColumns is the column's identity: the same index picks its cell in
// Columns::all and is what Columns::order stores. A new column therefore needs its place in both
// arrays, whose sizes must stay equal.
struct ColumnDef {
    const char *key;
    bool anyCase; // a layout column of any letter case chooses it
    bool number;  // its caption is right-justified
};
const std::array<ColumnDef, 12> kColumns = {{{"icode", false, false},
                                             {"Group", true, false},
                                             {"sno", false, true},
                                             {"qty", false, true},
                                             {"Description", false, false},
                                             {"amount", false, true},
                                             {"unit", false, false},
                                             {"expiry date", false, false},
                                             {"batch", false, false},
                                             {"COMPANY", true, false},
                                             {"rate", false, true},
                                             {"tax%", true, true}}};

// The twelve columns a layout may choose from, and the ones it chose in its order (a column chosen twice
// stands there twice).
struct Columns {
    std::array<SpaceSet, 12> all;
    QList<int> order;

    // Finds the cell by exact, case-sensitive key and returns a reference into this object, so
    // changes made through it show in the next line() and the reference must not outlive the
    // Columns.
    SpaceSet &col(const char *key)
    {
        for (size_t i = 0; i < kColumns.size(); ++i)
            if (qstrcmp(kColumns[i].key, key) == 0) return all[i];
        return all[0]; // never reached: the keys are the table's
    }
    // Joins the cells in the layout's order from whatever values they hold at that moment; a
    // column chosen twice prints the same cell twice.
    QString line(bool asText)
    {
        QString out;
        for (int i : order)
            out += all[size_t(i)].printedText(asText, false);
        return out;
    }
};

// Keys are compared in the exact spelling of kColumns. "unit" has no caption here and would give
// an empty text, which is why buildColumns passes it over.
QString captionOf(const PageLayoutRow &pg, const QString &key)
{
    if (key == QLatin1String("icode")) return pg.text(QStringLiteral("showcodeas"), QStringLiteral("Item"));
    if (key == QLatin1String("Group")) return QStringLiteral("Group");
    if (key == QLatin1String("sno")) return QStringLiteral("Sno");
    if (key == QLatin1String("qty")) return pg.text(QStringLiteral("showqtyas"), QStringLiteral("qty"));
    if (key == QLatin1String("Description"))
        return pg.text(QStringLiteral("showdescas"), QStringLiteral("Description"));
    if (key == QLatin1String("amount")) return QStringLiteral("Amount");
    if (key == QLatin1String("expiry date"))
        return pg.text(QStringLiteral("expiryas"), QStringLiteral("expiry date")).trimmed();
    if (key == QLatin1String("batch"))
        return pg.text(QStringLiteral("batchas"), QStringLiteral("Batch")).trimmed();
    if (key == QLatin1String("COMPANY")) return QStringLiteral("Mfg.");
    if (key == QLatin1String("rate")) return pg.text(QStringLiteral("showrateas"), QStringLiteral("Rate"));
    if (key == QLatin1String("tax%"))
        return pg.text(QStringLiteral("taxpas"), QStringLiteral("tax%")).trimmed();
    return {};
}

// Sets the cell widths first, then the order from billpos, then gives the description the room
// left over, and last loads the captions as cell values, ready for setHeads to print.
Columns buildColumns(Connection &c, const PageLayoutRow &pg, const QString &layoutCode, const Style &style,
                     bool manualLengths)
{
    Columns cs;
    for (size_t i = 0; i < kColumns.size(); ++i)
        cs.all[i].key = QString::fromLatin1(kColumns[i].key);
    const QString sep = pg.num(QStringLiteral("vline")) == 1 ? QStringLiteral("|") : QStringLiteral(" ");
    SpaceSet &desc = cs.col("Description");
    desc.length = style.descLength;
    if (style.descSeparator) desc.filler = sep;
    // A column that is switched off hands its room to the description: growth is its length plus
    // one for the separator, so 3 becomes 4 for sno and 12 becomes 13 for icode.
    const auto shown = [&](const char *key, bool on, int length, int growth) {
        SpaceSet &s = cs.col(key);
        if (on) {
            s.length = length;
            s.filler = sep;
        } else {
            desc.length += growth;
        }
    };
    shown("sno", pg.num(QStringLiteral("PSNO")) == 1, 3, 4);
    // Stored as text; whatever is no number reads as 0.
    shown("icode", toNumber(pg.text(QStringLiteral("picode"))) == 1, 12, 13);
    // These three get their width and separator in any case, but take up room on the line only if
    // billpos chooses them, since running adds up chosen columns alone.
    for (const auto &[key, length] : {std::pair{"rate", 7}, std::pair{"qty", 4}, std::pair{"amount", 11}}) {
        cs.col(key).length = length;
        cs.col(key).filler = sep;
    }

    const Recordset rs = Recordset::fromQuery(
        c, QStringLiteral("select code, ln from billpos where tc = ? order by pos"), {layoutCode});
    int running = 0;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString code = toText(rs.valueAt(r, 0)).trimmed();
        for (size_t i = 0; i < kColumns.size(); ++i) {
            const QString key = QString::fromLatin1(kColumns[i].key).toUpper();
            // The stored code must be the key in capitals, as in "QTY"; a stored "qty" chooses
            // nothing, whereas "Tax%" is accepted because that column allows any case. Rows that
            // match no column are skipped without a message.
            if (code != key && !(kColumns[i].anyCase && code.toUpper() == key)) continue;
            SpaceSet &s = cs.all[i];
            if (manualLengths) s.length = int(roundHalfEven(toNumber(rs.valueAt(r, 1)), 0));
            cs.order.append(int(i));
            running += s.length + 1;
            break;
        }
    }
    // With manual lengths the description gets what the stored lengths leave. A width of 78 with
    // running at 50 gives 27, and running then reaches 78, so the stretching below does nothing.
    if (manualLengths) {
        desc.length = style.width - running - 1;
        running += desc.length + 1;
    }
    // Stretches the description over unused room, keeping one position free at the end. With sno
    // 3, icode 12, description 28, qty 4, rate 7 and amount 11, running is 65 + 6 separators = 71;
    // on a width of 78 the description becomes 78 + 28 - 71 - 1 = 34 and the line takes 77.
    if (running < style.width && desc.length > 0) desc.length = style.width + desc.length - running - 1;
    // A layout wider than its page leaves the description no room, never a negative one.
    desc.length = std::max(0, desc.length);

    for (int i : cs.order) {
        SpaceSet &s = cs.all[size_t(i)];
        const QString key = s.key;
        if (key != QLatin1String("unit")) {
            s.value = captionOf(pg, key);
            s.bold = true;
        }
        s.fieldType = kColumns[size_t(i)].number ? QStringLiteral("N") : QStringLiteral("C");
    }
    return cs;
}

// The saved order's head and its vendor; stored texts as they print (control characters as blanks).
struct OrderHead {
    bool found = false;
    QString billNo;
    QString date;
    QString party;
    QString patno;
    double taxAmount = 0;
    double net = 0;
    bool vendorFound = false;
    QString addr1, addr2, addr3;
};

// Fields are looked up by name, and one the table does not have reads as an empty value instead of
// failing. A vendor that is not found leaves the address empty and does not stop the print.
OrderHead readHead(Connection &c, const QString &billNo, TxCode tc)
{
    OrderHead h;
    const Recordset rs = Recordset::fromQuery(
        c, QStringLiteral("select * from orderm where billno = ? and tc = ?"), {billNo, txCodeText(tc)});
    // A blank number counts as not found even if a stored row matches it.
    if (rs.isEmpty() || billNo.trimmed().isEmpty()) return h;
    auto value = [&rs](const char *name) {
        const int i = rs.fieldIndex(QLatin1String(name));
        return i < 0 ? QVariant() : rs.valueAt(0, i);
    };
    h.found = true;
    h.billNo = cleanText(toText(value("billno")));
    const QDateTime date = toDateTime(value("odate"));
    h.date = date.isValid() ? fmtDate(date, QStringLiteral("dd/MMM/yyyy")) : QString();
    h.patno = cleanText(toText(value("patno")));
    h.taxAmount = toNumber(value("staxamt"));
    h.net = toNumber(value("ramt"));
    const Recordset vendor =
        Recordset::fromQuery(c, QStringLiteral("select name, addr1, addr2, addr3 from client where code = ?"),
                             {toText(value("acode"))});
    const QString typed = cleanText(toText(value("PatNane")));
    if (!vendor.isEmpty()) {
        h.vendorFound = true;
        h.party = cleanText(toText(vendor.valueAt(0, 0)));
        h.addr1 = cleanText(toText(vendor.valueAt(0, 1)));
        h.addr2 = cleanText(toText(vendor.valueAt(0, 2)));
        h.addr3 = cleanText(toText(vendor.valueAt(0, 3)));
    }
    // A name typed on the order wins over the vendor's stored name, while the address lines stay
    // those of the vendor.
    if (!typed.trimmed().isEmpty()) h.party = typed;
    return h;
}

// Stored texts reach the head lines, which the engine reads as templates, only as values of its own
// collection: a template fetches them and prints them as they are. Blank texts stay blank, so that a line
// of them is still left out.
class DataRefs {
public:
    explicit DataRefs(LineReport &out) : m_out(out) {}
    QString operator()(const QString &value)
    {
        if (value.trimmed().isEmpty()) return value;
        // The counter keeps the names apart: orderdata1, orderdata2 and so on. A second DataRefs
        // on the same report would start at 1 and hand out the same names again, so all head lines
        // of a report share one.
        const QString name = QStringLiteral("orderdata%1").arg(++m_count);
        m_out.changeCollItem(name, value);
        return QStringLiteral("{'") + name + QStringLiteral("'|r_getval}");
    }

private:
    LineReport &m_out;
    int m_count = 0;
};

// False when the user abandoned the report at its start.
bool setHeads(LineReport &out, const Layout &l, const OrderHead &h, Columns &cs, const Style &style)
{
    DataRefs ref(out);
    QString regn;
    // The value is padded before ref takes it, so the padding belongs to the printed text. Padding
    // the result would measure the placeholder: {'orderdata1'|r_getval} is 23 characters long
    // whatever it prints.
    if (!h.patno.trimmed().isEmpty())
        regn = bold(alignLeft(QStringLiteral("Regn. No. "), 13)) + ref(alignLeft(h.patno, 20));
    else if (l.preprinted)
        regn = QStringLiteral("@#");
    QString address;
    if (l.address && h.vendorFound) {
        // The first address line decides: if it is blank, the address line is 37 blanks even when
        // the other two are filled.
        if (h.addr1.trimmed().isEmpty()) {
            address = alignLeft(QString(), 37);
        } else {
            QString text = h.addr1.trimmed();
            if (!h.addr2.trimmed().isEmpty()) text += alignLeft(QStringLiteral(" "), 1) + h.addr2.trimmed();
            if (!h.addr3.trimmed().isEmpty()) text += alignLeft(QStringLiteral(", "), 1) + h.addr3.trimmed();
            address = bold(alignLeft(QStringLiteral("Address    : "), 13)) + ref(text);
        }
    }
    const QString marker = QStringLiteral("@#");
    const QString rule =
        l.captionHeadOff ? marker : style.start + repeatStr(QStringLiteral("-"), style.width) + style.end;
    // Taken as finished text now, since the carry loop below clears the cells that hold the
    // captions. Both page headers use this copy.
    const QString caption = l.captionHeadOff ? marker : style.start + cs.line(false) + style.end;

    QStringList first{QString()};
    first << l.heads << QString() << alignLeft(QStringLiteral(" "), style.width)
          << bold(alignLeft(l.invoiceAs, 13)) + ref(alignLeft(h.billNo, 20)) +
                 bold(alignLeft(QStringLiteral("Date       : "), 13)) + h.date
          << bold(alignLeft(QStringLiteral("Name       : "), 13)) + ref(alignLeft(h.party, 20)) << regn
          << address << rule << caption << rule;
    // This header and the footer must be in place when the report starts. The header with the page
    // number and the carry line replaces it only after the start, so that it serves the pages that
    // follow.
    out.setRepHeader(first);
    PageFooter foot;
    for (int i = 0; i < 8; ++i)
        foot.lines[size_t(i)] = l.foots.value(i);
    out.setPageFooter(foot);
    if (!out.startReport(true, false)) return false;

    // The carry line: the running total brought forward under the amount column.
    QString carry;
    for (int i : cs.order) {
        SpaceSet &s = cs.all[size_t(i)];
        if (s.key == QLatin1String("amount")) {
            // The cell holds a template instead of a number, so amount formatting is off until the
            // body loop turns it on again. For a length of 11 the format width is 10. The template
            // is added directly, without printedText, and so is not fitted to the cell's width.
            s.asAmount = false;
            s.value = QStringLiteral(" {'RUNTOT'|r_getval|r_myformat@'") + QString::number(s.length - 1) +
                      QStringLiteral("'|r_padr} ");
            carry += bold(s.value);
            continue;
        }
        // Clearing here also settles the body: the columns that the body loop does not fill, such
        // as unit, batch or tax%, print blank on every line. The description is the one cell that
        // keeps its caption in the carry line.
        if (s.key != QLatin1String("Description")) s.value.clear();
        carry += s.printedText(false, false);
    }
    QStringList next{QString()};
    next << l.heads << QString()
         << alignLeft(QStringLiteral(" "), style.width - 18) + QStringLiteral("Page no. {'PAGENO'|r_getval} ")
         << bold(alignLeft(l.invoiceAs, 12)) + ref(alignLeft(h.billNo, 45)) +
                bold(alignLeft(QStringLiteral("Date :"), 7)) + alignLeft(h.date, 15)
         << bold(alignLeft(QStringLiteral("Name :"), 12)) + ref(alignLeft(h.party, 25)) << regn << address
         << ref(h.addr1) << ref(h.addr2) << QString() << rule << caption << rule << carry;
    out.setRepHeader(next);
    return true;
}

// Prints a layout text line (rules, totals): read as a template, so its control words become codes.
void printTemplate(LineReport &out, const QString &text)
{
    // Template reading is on for this one line and off again afterwards, so it does not carry over
    // to the lines printed next.
    out.setDynamic(true);
    out.printLine(text);
    out.setDynamic(false);
}

QString amountText(double value, int width)
{
    return fmtAmount(value, {.showZero = true, .width = width, .decimals = 2});
}

} // namespace

// A missing layout is reported before a missing order, and both before anything is set on the
// output. A report abandoned at its start also returns None, so callers cannot tell it from a
// printed one.
OrderPrintStop printPurchaseOrderOn(LineReportBase &out, const OrderPrintJob &job, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const bool purchaseOrder = job.tc == TxCode::PurchaseOrder;
    // For a purchase order the job's own layoutCode is ignored.
    const QString code = purchaseOrder ? QStringLiteral("PE") : job.layoutCode;
    const std::optional<PageLayoutRow> pg = billtext::readPageLayout(c, code);
    if (!pg) return OrderPrintStop::NoLayout;
    const OrderHead head = readHead(c, job.billNo, job.tc);
    if (!head.found) return OrderPrintStop::NoOrder;
    const Layout l = readLayout(*pg, purchaseOrder);
    const Style style = printStyle(*pg);
    Columns cs = buildColumns(c, *pg, code, style, l.manualLengths);
    const Recordset lines = Recordset::fromQuery(
        c, QStringLiteral("select * from ordertr where billno = ? and tc = ? and qty <> 0 order by sno"),
        {job.billNo, txCodeText(job.tc)});

    // Margins, page length and page breaks have to be set before setHeads, which starts the
    // report.
    out.setTopMargin(l.top);
    out.setPageLen(l.pageLength);
    out.setLeftMargin(l.left);
    out.setPrintHeader(false);
    if (l.noBreaks) out.setBreakPage(false);
    if (!setHeads(out, l, head, cs, style)) return OrderPrintStop::None;

    // Body lines hold stored texts: they print as they stand, their codes already the printer's.
    const QString start = printerCode(style.start);
    const QString end = printerCode(style.end);
    const auto printData = [&](const QString &cells) {
        out.printLine(start + cells + end, {.literal = true});
    };
    const QString rule = style.start + repeatStr(QStringLiteral("-"), style.width) + style.end;
    SpaceSet &desc = cs.col("Description");
    SpaceSet &amount = cs.col("amount");
    // Bounds the loop that feeds blank lines until the page turns: with a page length of 60 it
    // gives up after 61 lines, so it ends even if the page number never changes.
    const int lengthLimit = std::max(out.pageLength(), 1) + 1;
    double running = 0;
    double afterTax = 0;
    int lineLength = 0;
    int count = 0;
    for (int r = 0; r < lines.recordCount(); ++r) {
        auto value = [&](const char *name) {
            const int i = lines.fieldIndex(QLatin1String(name));
            return i < 0 ? QVariant() : lines.valueAt(r, i);
        };
        const QString text = cleanText(toText(value("descr")));
        const int width = desc.length;
        QString firstPart = text;
        QString rest;
        // A long description takes two lines at most. With a width of 34, a text of 80 characters
        // gives characters 1 to 34 and then 35 to 68; the last 12 are not printed. At width 0 both
        // parts are empty and no second line follows.
        if (width < text.trimmed().size()) {
            firstPart = text.left(width);
            rest = text.mid(width, width);
        }
        for (int i : cs.order) {
            SpaceSet &s = cs.all[size_t(i)];
            const QString &key = s.key;
            if (key == QLatin1String("sno")) {
                // Numbers the printed lines, not the stored sno: lines with zero quantity are left
                // out by the query, so the numbers have no gaps.
                s.value = QString::number(r + 1);
                s.bold = false;
            } else if (key == QLatin1String("Description")) {
                if (l.descCaption == QLatin1String("Description")) {
                    s.value = text;
                    s.bold = false;
                } else {
                    s.value = firstPart;
                }
            } else if (key == QLatin1String("icode")) {
                s.value = cleanText(toText(value("icode")));
                s.bold = false;
            } else if (key == QLatin1String("amount")) {
                s.value = plainNumber(toNumber(value(l.beforeDiscount ? "orgamt" : "amt")));
                s.asAmount = true;
                s.bold = false;
            } else if (key == QLatin1String("rate") || key == QLatin1String("qty")) {
                s.value = plainNumber(toNumber(value(key == QLatin1String("rate") ? "rate" : "qty")));
                s.asAmount = key == QLatin1String("rate");
                s.bold = false;
            }
        }
        const QString body = cs.line(false);
        if (r == 0) lineLength = int(body.size());
        // Each line adds its own amount, whatever the layout shows.
        const double amt = toNumber(value("amt"));
        running += amt;
        afterTax += amt + toNumber(value("staxamt"));

        const int page = out.pageNo();
        // Set before the line is printed, so a carry line built while this line prints already
        // includes its amount.
        out.changeCollItem(QStringLiteral("runtot"), plainNumber(l.afterTax ? afterTax : running));
        printData(body);
        // Counts the lines on the current page, the second line of a description included; when
        // printing turned the page, the count starts again at 1.
        count = out.pageNo() == page ? count + 1 : 1;
        if (!rest.trimmed().isEmpty()) {
            // The next part of a long description, every other cell blank.
            const QString kept = desc.value;
            // The cells stay blank after this, so the loop above has to set each value afresh for
            // the next order line.
            for (int i : cs.order)
                cs.all[size_t(i)].value.clear();
            desc.value = rest;
            printData(cs.line(true));
            desc.value = kept;
            count = out.pageNo() == page ? count + 1 : 1;
        }
        // Closes a full page with a rule and blank lines until the page number changes. With items
        // at 20 and no second description lines, the first page takes 20 lines; the count then
        // restarts at 1 and not 0, so a following page takes 19.
        if (l.fillPages && !l.noBreaks && count >= l.items) {
            const int filled = out.pageNo();
            printTemplate(out, rule);
            for (int n = 0; out.pageNo() == filled && n < lengthLimit; ++n)
                out.printLine(QString());
            count = 1;
        }
    }

    // Pads the last page so that the totals stand at its foot. Both ends of the loop count: a
    // count of 5 with items at 20 prints 16 blank lines. This also happens when page breaks are
    // off.
    if (l.fillPages && count < l.items)
        for (int n = count; n <= l.items; ++n)
            out.printLine(alignLeft(QString(), style.width), {.literal = true});
    printTemplate(out, rule);
    // Where the amount column begins if it is the last one: a body line of 77 with an amount of 11
    // and a separator of 1 gives 65. Without order lines this is negative, and the minimum widths
    // below take over.
    const int amountAt = lineLength - amount.length - int(amount.filler.size());
    const double total = l.afterTax ? afterTax : running;
    QString sub = QStringLiteral("SubTotal : ") + amountText(total, 10);
    // The amount is never cut for the label's room.
    sub = alignLeft(sub, std::max(20, int(sub.size()))) + style.end;
    if (head.taxAmount > 0) sub += QStringLiteral("  Tax : ") + amountText(head.taxAmount, 7);
    // The net amount is the one stored with the order; it is not worked out from the lines added
    // up here.
    const QString net = amountText(head.net, 0);
    const QString label = QStringLiteral("Net Amount :-");
    // Right-aligns the label so that the net amount stands under the amount column. With amountAt
    // at 65 and a subtotal text of 21, the label gets 65 - 21 - 1 = 43 positions, and 21 + 1 + 43
    // = 65. If there is no such room, the label and the amount still get their full length.
    printTemplate(out, style.start + sub + QLatin1Char(' ') + boldOn() +
                           alignRight(label, std::max(int(label.size()), amountAt - int(sub.size()) - 1)) +
                           alignRight(net, std::max(int(net.size()), amount.length)) + boldOff() + style.end);
    if (l.amountWords)
        printTemplate(out, style.start + boldOn() + getCurrName() + QStringLiteral(": ") + wordsOf(head.net) +
                               QStringLiteral(" only") + boldOff() + style.end);
    out.setDynamic(false);
    out.printPageFooter();
    out.endReport(job.forcePrint);
    return OrderPrintStop::None;
}

// Uses the main connection, as none is passed on. An abandoned report also comes back as done,
// because it arrives here as None.
LayoutPrint printPurchaseOrder(const OrderPrintJob &job, const Answers &answers)
{
    auto out = makeDocumentOutput(job.preview);
    switch (printPurchaseOrderOn(*out, job)) {
    case OrderPrintStop::None:
        return {Outcome{.done = true}, {}};
    case OrderPrintStop::NoOrder:
        return {Outcome::refused(QStringLiteral("No order to print"), MsgIcon::Exclamation), {}};
    case OrderPrintStop::NoLayout:
        return offerBillPageSetup(answers);
    }
    return {};
}

} // namespace drav
