/*
 * Sums stock movements by item, batch or item group, values them and lays them out for printing.
 * Control passes through three steps: runItemSummary reads and sorts the lines, itemSummaryRows
 * adds rates, values and total rows, and itemSummaryReport turns the detail rows into a printable
 * record set. The same options belong in each step, because the layout decides which columns are
 * read, which totals are made and how the print is grouped. The later steps find groups by
 * comparing neighbours, so the sorted order must be kept between them. applyLetterFormat comes
 * last, as it overwrites headings and footers.
 */
#include "reports/stock/ItemSummary.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "reports/outputs/ReportSupport.h"
#include "stock/StockSign.h"

#include <QHash>

#include <algorithm>

namespace drav {

namespace {

// Ties a valuation method to its text. The table of these serves the list of captions, the way
// back from a caption to its method, and the report heading, so a changed text changes what
// summaryValuationOf accepts.
struct Caption {
    SummaryValuation method;
    const char *text;
};

// Group codes compare as the database compares them: in any case, trailing blanks ignored ("TAB" and "tab "
// are one group).
bool sameGroup(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The order here is the order in which the captions are listed.
const Caption kCaptions[] = {
    {SummaryValuation::None, "None"},
    {SummaryValuation::PurchaseRate, "Purchase Rate in Master"},
    {SummaryValuation::PurchaseRateTax, "Purchase Rate + Tax % as in Master"},
    {SummaryValuation::SaleRate, "Sale Rate in Master"},
    {SummaryValuation::SaleRateTax, "Sale Rate + Tax % as in Master"},
    {SummaryValuation::ValuationRate, "Valuation Rate as specified in Master"},
};

// The rows the summary reads: up to the end of the last day, with the code, group and ledger limits.
SqlPart rowFilter(const ItemSummaryOptions &o)
{
    // There is no lower date limit, because the rows before the first day make up the opening
    // balance. The values stand in the order of their question marks, and the caller uses text and
    // values together in two statements.
    SqlPart f{QStringLiteral("billtr.\"date\" < ?"), {QDateTime(o.to.addDays(1), QTime(0, 0))}};
    if (!o.group.trimmed().isEmpty()) {
        // The group is looked up in the item master, so with a group chosen, rows whose code the
        // master lacks drop out.
        f.sql += QStringLiteral(" AND billtr.icode IN (SELECT code FROM item WHERE grp = ?)");
        f.params << o.group.trimmed();
    }
    // Both item limits are inclusive and either can stand alone. Codes compare as text, so "A10"
    // lies between "A1" and "A3".
    if (!o.fromItem.trimmed().isEmpty()) {
        f.sql += QStringLiteral(" AND billtr.icode >= ?");
        f.params << o.fromItem.trimmed();
    }
    if (!o.toItem.trimmed().isEmpty()) {
        f.sql += QStringLiteral(" AND billtr.icode <= ?");
        f.params << o.toItem.trimmed();
    }
    if (!o.ledger.trimmed().isEmpty()) {
        f.sql += QStringLiteral(" AND billtr.acode = ?");
        f.params << o.ledger.trimmed();
    }
    return f;
}

// The separator keeps different pairs apart: without it, item "A1" with batch "2" and item "A"
// with batch "12" would share the key "A12".
QString key(const QString &code, const QString &batch)
{
    return code + QChar(0x1f) + batch;
}

} // namespace

// Adding field by field keeps opening + received - issued = closing true for a sum whenever it
// holds for the parts. The group lines and all total rows depend on this.
SummaryQty &SummaryQty::operator+=(const SummaryQty &o)
{
    opening += o.opening;
    received += o.received;
    issued += o.issued;
    closing += o.closing;
    return *this;
}

QStringList summaryValuationCaptions()
{
    QStringList out;
    for (const Caption &c : kCaptions)
        out << QString::fromLatin1(c.text);
    return out;
}

// The caption is matched whole, in any case and without outer blanks. Unknown text gives nullopt,
// which summaryEffectiveRate turns into a rate of 0.
std::optional<SummaryValuation> summaryValuationOf(const QString &caption)
{
    const QString t = caption.trimmed().toUpper();
    for (const Caption &c : kCaptions)
        if (QString::fromLatin1(c.text).toUpper() == t) return c.method;
    return std::nullopt;
}

// The inner statement sums the rows per item, or per item and batch, and the outer one adds the
// master data. An item without a row up to the last day does not appear. An item with rows but no
// master record does, with an empty name and group and rates of 0.
QList<ItemSummaryLine> runItemSummary(const ItemSummaryOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const bool batches = o.layout == SummaryLayout::Batches;
    const SqlPart f = rowFilter(o);
    // Each sign once per row: closing by the rule, received and issued from the first day on; the opening
    // is what the closing held before them.
    const QString inRange = QStringLiteral("CASE WHEN billtr.\"date\" >= ? THEN 1 ELSE 0 END");
    // Three forms of the sign: `s` for the whole stock rule, `r` and `i` for its received and
    // issued sides.
    const QString s = stockSignSql(), r = stockSignSql(QStringLiteral("R")),
                  i = stockSignSql(QStringLiteral("I"));
    QString sums;
    QVariantList params;
    const QDateTime start(o.from, QTime(0, 0));
    for (const char *q : {"qty", "qty2"}) {
        // All five places are filled in one call. %5 holds a question mark and occurs twice, so
        // the first day is bound twice for each quantity, four times in all. These values come
        // before those of the row filter because the sums stand ahead of WHERE in the statement.
        sums += QStringLiteral(", SUM(billtr.%1 * %2), SUM(billtr.%1 * %3 * %5), SUM(billtr.%1 * %4 * %5)")
                    .arg(QString::fromLatin1(q), s, r, i, inRange);
        params << start << start;
    }
    // Without batches a constant empty text takes the column's place, so the positions of the sums
    // are the same in each layout.
    const QString batchCol = batches ? QStringLiteral("COALESCE(billtr.codefld1, '')") : QStringLiteral("''");
    QString inner = QStringLiteral("SELECT billtr.icode AS icode, %1 AS batch%2").arg(batchCol, sums);
    // A batch may be spread over rows with different values, so the latest expiry date and the
    // highest MRP stand for it. These two columns exist only in the batch layout.
    if (batches) inner += QStringLiteral(", MAX(billtr.expdt), MAX(billtr.mrp)");
    inner += QStringLiteral(" FROM billtr WHERE ") + f.sql + QStringLiteral(" GROUP BY billtr.icode");
    if (batches) inner += QStringLiteral(", ") + batchCol;
    params << f.params;
    const QString sql =
        QStringLiteral(
            "SELECT COALESCE(item.grp, ''), m.icode, COALESCE(item.name, ''), m.batch, item.prate, "
            "item.rate, item.orate, item.taxp, m.* FROM (%1) m LEFT OUTER JOIN item ON "
            "m.icode = item.code ORDER BY COALESCE(item.grp, ''), m.icode, m.batch")
            .arg(inner);
    // Group lines are summed from all items read. Leaving out items that did not move in the range
    // would take their stock out of the group's opening and closing.
    const bool affected = o.affectedOnly && o.layout != SummaryLayout::Groups;
    QList<ItemSummaryLine> lines;
    {
        SqlResult q = c.run(sql, params);
        // The first quantity's sums are columns 10 to 12, the second's 13 to 15, and in the batch
        // layout expiry and MRP follow at 16 and 17. A column added to the outer list shifts them
        // all.
        const int base = 8 + 2; // the outer columns, then m.icode and m.batch again
        while (q.next()) {
            ItemSummaryLine l;
            l.group = q.value(0).toString().trimmed();
            l.code = q.value(1).toString().trimmed();
            l.name = q.value(2).toString().trimmed();
            l.batch = q.value(3).toString().trimmed();
            l.prate = q.value(4).toDouble();
            l.rate = q.value(5).toDouble();
            l.orate = q.value(6).toDouble();
            l.taxp = q.value(7).toDouble();
            SummaryQty *units[2] = {&l.qty, &l.qty2};
            for (int u = 0; u < 2; ++u) {
                SummaryQty &x = *units[u];
                // The order closing, received, issued is that of the sums in the statement. Adding
                // 0.0 turns a negative zero into a plain one, so it cannot show as "-0".
                x.closing = q.value(base + u * 3).toDouble() + 0.0;
                x.received = q.value(base + u * 3 + 1).toDouble() + 0.0;
                x.issued = q.value(base + u * 3 + 2).toDouble() + 0.0;
                // The opening is worked back from the closing instead of being summed: a closing
                // of 12 with 5 received and 3 issued gives 10.
                x.opening = x.closing - x.received + x.issued + 0.0;
            }
            if (batches) {
                l.expiry = q.value(base + 6).toDateTime();
                l.mrp = q.value(base + 7).toDouble();
            }
            const SummaryQty &shown = o.secondUnit ? l.qty2 : l.qty;
            // The test looks at the quantity chosen for display. Received and issued are tested
            // apart, so an item with 5 in and 5 out stays in the list although its balance did not
            // change.
            if (affected && !(shown.received > 0 || shown.issued > 0)) continue;
            lines << l;
        }
    }
    // One group's items stand together however its code was spelled on each item, in code order (the
    // statement's order of batches stays within an item),
    std::stable_sort(lines.begin(), lines.end(), [](const ItemSummaryLine &a, const ItemSummaryLine &b) {
        // A difference in group decides at once; codes are compared only within one group. Both
        // ignore case, because the later loops expect the spellings of one group to be neighbours.
        if (const int g = a.group.compare(b.group, Qt::CaseInsensitive)) return g < 0;
        return a.code.compare(b.code, Qt::CaseInsensitive) < 0;
    });
    // and go under the spelling met first.
    for (qsizetype n = 1; n < lines.size(); ++n)
        if (sameGroup(lines[n].group, lines[n - 1].group)) lines[n].group = lines[n - 1].group;
    if (batches && !lines.isEmpty()) {
        // The rate of each batch's latest live purchase among the rows read: by date, then bill number.
        QHash<QString, double> last;
        // Uses the same limits as the main statement, so purchases before the first day count as
        // well, and one after the last day does not.
        SqlResult q =
            c.run(QStringLiteral("SELECT billtr.icode, COALESCE(billtr.codefld1, ''), billtr.rate FROM "
                                 "billtr WHERE billtr.tc = 'PU' AND %1 <> 0 AND %2 ORDER BY "
                                 "billtr.\"date\", billtr.billno")
                      .arg(s, f.sql),
                  f.params);
        // The rows come in ascending date order and insert replaces an earlier value, so the last
        // one stays: rates of 40 on 1 April and 42 on 9 April leave 42.
        while (q.next())
            last.insert(key(q.value(0).toString().trimmed(), q.value(1).toString().trimmed()),
                        q.value(2).toDouble());
        // A batch without a purchase among these rows gets 0.
        for (ItemSummaryLine &l : lines)
            l.lastPurchaseRate = last.value(key(l.code, l.batch));
    }
    if (o.layout != SummaryLayout::Groups) return lines;

    // One row per group, in group order; the group's name from igroup.
    QList<ItemSummaryLine> groups;
    // Comparing with the last group alone is enough because the lines are sorted by group. Items
    // without a group form a line of their own with an empty code.
    for (const ItemSummaryLine &l : lines) {
        if (groups.isEmpty() || !sameGroup(groups.last().code, l.group)) {
            // The group code goes into both `code` and `group`. Rates are not carried over, as the
            // items of a group can differ in them; itemSummaryRows accordingly values no group
            // lines.
            ItemSummaryLine g;
            g.code = l.group;
            g.group = l.group;
            groups << g;
        }
        groups.last().qty += l.qty;
        groups.last().qty2 += l.qty2;
    }
    QHash<QString, QString> names;
    SqlResult q = c.run(QStringLiteral("SELECT code, name FROM igroup"));
    while (q.next())
        names.insert(q.value(0).toString().trimmed().toUpper(), q.value(1).toString().trimmed());
    // A group that igroup lacks keeps an empty name.
    for (ItemSummaryLine &g : groups)
        g.name = names.value(g.code.toUpper());
    return groups;
}

// Gives the price of one unit under the method, with the master's tax percentage added where the
// method asks for it. A missing method and None both give 0.
double summaryEffectiveRate(const ItemSummaryLine &l, std::optional<SummaryValuation> method)
{
    if (!method) return 0;
    double rate = 0, tax = 0;
    switch (*method) {
    case SummaryValuation::None:
        return 0;
    case SummaryValuation::PurchaseRate:
        rate = l.prate;
        break;
    case SummaryValuation::PurchaseRateTax:
        rate = l.prate;
        tax = l.taxp;
        break;
    case SummaryValuation::SaleRate:
        rate = l.rate;
        break;
    case SummaryValuation::SaleRateTax:
        rate = l.rate;
        tax = l.taxp;
        break;
    case SummaryValuation::ValuationRate:
        rate = l.orate;
        break;
    }
    // A rate of 50 with 18 % tax gives 50 * 118 / 100 = 59. For the methods without tax, `tax` is
    // still 0 and the rate comes back unchanged.
    return rate * (100 + tax) / 100;
}

// Walks the sorted lines once and writes each as a detail row, followed by the totals that end
// there: first the item's sub total, then the group total, and the grand total after the last
// line.
QList<ItemSummaryRow> itemSummaryRows(const QList<ItemSummaryLine> &lines, const ItemSummaryOptions &o)
{
    const bool value = o.layout != SummaryLayout::Groups && o.valuation != SummaryValuation::None;
    QList<ItemSummaryRow> out;
    ItemSummaryRow grand{.kind = SummaryRowKind::GrandTotal};
    grand.line.name = QStringLiteral("GRAND TOTAL");
    grand.valued = value;
    // Adds quantities and values but not the rate, since a sum of rates has no meaning on a total
    // row.
    auto add = [](ItemSummaryRow &to, const ItemSummaryRow &r) {
        to.line.qty += r.line.qty;
        to.line.qty2 += r.line.qty2;
        to.value += r.value;
    };
    for (int n = 0; n < lines.size(); ++n) {
        ItemSummaryRow r{.line = lines[n]};
        if (value) {
            r.valued = true;
            r.effectiveRate = summaryEffectiveRate(r.line, o.valuation);
            // The rate applies to the first quantity, also when the second unit is the one
            // displayed.
            const SummaryQty &q = r.line.qty;
            r.value = {q.opening * r.effectiveRate, q.received * r.effectiveRate, q.issued * r.effectiveRate,
                       q.closing * r.effectiveRate};
        }
        out << r;
        add(grand, r);
        if (o.layout == SummaryLayout::Groups) continue;
        // The end of the list is tested first, so lines[n + 1] is not read past the last line. On
        // that line lastOfGroup is true, which spares the next condition the same access.
        const bool lastOfGroup = n + 1 == lines.size() || !sameGroup(lines[n + 1].group, r.line.group);
        const bool lastOfItem = lastOfGroup || lines[n + 1].code != r.line.code;
        if (o.layout == SummaryLayout::Batches && lastOfItem) {
            ItemSummaryRow sub{.kind = SummaryRowKind::SubTotal, .valued = value};
            sub.line.group = r.line.group;
            sub.line.code = r.line.code;
            sub.line.name = r.line.name;
            sub.line.batch = QStringLiteral("Sub Total");
            // Goes back over the rows just written and stops at the first one that is not a detail
            // row of this item. Two batches closing at 4 and 6 give a sub total closing at 10.
            for (int k = int(out.size()) - 1;
                 k >= 0 && out[k].kind == SummaryRowKind::Detail && out[k].line.code == r.line.code &&
                 sameGroup(out[k].line.group, r.line.group);
                 --k)
                add(sub, out[k]);
            out << sub;
        }
        if (lastOfGroup) {
            ItemSummaryRow total{.kind = SummaryRowKind::GroupTotal, .valued = value};
            total.line.group = r.line.group;
            total.line.code = QStringLiteral("Total");
            // Goes back to the previous group total and adds detail rows alone; adding the sub
            // totals too would count each batch twice. The walk can pass over a sub total because
            // that row carries its group code.
            for (int k = int(out.size()) - 1; k >= 0 && out[k].kind != SummaryRowKind::GroupTotal &&
                                              sameGroup(out[k].line.group, r.line.group);
                 --k)
                if (out[k].kind == SummaryRowKind::Detail) add(total, out[k]);
            out << total;
        }
    }
    // The grand total has grown with each detail row and is written even when there are no lines,
    // so the result is never empty.
    out << grand;
    return out;
}

} // namespace drav

namespace drav {

// Puts only the detail rows into the record set. Totals in print come from the columns' `totals`
// option and the grouping field, so the total rows made by itemSummaryRows are skipped here.
StockPrint itemSummaryReport(const QList<ItemSummaryRow> &rows, const ItemSummaryOptions &o,
                             const WidthTexts &w)
{
    const auto width = [&w](const char *box, int usual) {
        // Only a blank box falls back to the usual width; any typed text is converted and used.
        const QString typed = w.value(QString::fromLatin1(box)).trimmed();
        return QVariant(typed.isEmpty() ? usual : int(toNumber(typed)));
    };
    StockPrint p;
    Recordset &rs = p.rows;
    // The values below are set by index, so this order is binding: 0 to 3 are texts, 4 to 7
    // quantities, 8 to 11 values, 12 the valuation rate, 13 to 15 the batch details, 16 the mark
    // and 17 the item caption.
    rs.appendField(QStringLiteral("grp"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("code"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("name"), ColumnKind::Text, 255);
    rs.appendField(QStringLiteral("batch"), ColumnKind::Text, 50);
    const char *qtyFields[] = {"obal", "receive", "issue", "cbal"};
    const char *valueFields[] = {"opval", "rcval", "isval", "clval"};
    for (const char *f : qtyFields)
        rs.appendField(QString::fromLatin1(f), ColumnKind::Number);
    for (const char *f : valueFields)
        rs.appendField(QString::fromLatin1(f), ColumnKind::Amount);
    rs.appendField(QStringLiteral("valrate"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("lastpurate"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("expdate"), ColumnKind::Date);
    rs.appendField(QStringLiteral("MRP"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("markst"), ColumnKind::Text, 1);
    rs.appendField(QStringLiteral("secondGrpItem"), ColumnKind::Text, 200);
    bool unrated = false;
    const bool batches = o.layout == SummaryLayout::Batches;
    // itemSummaryRows gives one and the same flag to all rows of a run, so the first row can
    // answer for the rest. Without rows there are no value columns.
    const bool valued = !rows.isEmpty() && rows.first().valued;
    for (const ItemSummaryRow &r : rows) {
        if (r.kind != SummaryRowKind::Detail) continue;
        const SummaryQty &q = o.secondUnit ? r.line.qty2 : r.line.qty;
        rs.addNew();
        rs.setValue(0, r.line.group);
        rs.setValue(1, r.line.code);
        rs.setValue(2, r.line.name);
        rs.setValue(3, r.line.batch);
        const double qs[] = {q.opening, q.received, q.issued, q.closing};
        const double vs[] = {r.value.opening, r.value.received, r.value.issued, r.value.closing};
        for (int k = 0; k < 4; ++k) {
            rs.setValue(4 + k, qs[k]);
            rs.setValue(8 + k, vs[k]);
        }
        rs.setValue(12, r.effectiveRate);
        // A rate of 0 makes all four values 0. The mark shows that the price is missing, not the
        // stock, and `unrated` calls up the footer that explains it.
        if (r.effectiveRate == 0) {
            rs.setValue(16, QStringLiteral("*"));
            unrated = true;
        }
        // Grouping by name and code together keeps two items of the same name apart, as in
        // "Soap(S1)" and "Soap(S2)".
        rs.setValue(17, r.line.name.trimmed() + QLatin1Char('(') + r.line.code.trimmed() + QLatin1Char(')'));
        if (batches) {
            rs.setValue(13, r.line.lastPurchaseRate);
            // An item row without a valid expiry leaves the date field unset.
            if (r.line.expiry.isValid()) rs.setValue(14, r.line.expiry);
            rs.setValue(15, r.line.mrp);
        }
    }
    const bool groups = o.layout == SummaryLayout::Groups;
    // Batches print either as one flat list with the item on each row, or grouped under each item.
    const bool flatBatches = batches && o.itemWisePrint;
    const bool byItem = batches && !o.itemWisePrint;
    // The grouping field depends on the layout: none for group lines and flat batches, the item
    // caption for batches under their item, the group code otherwise. The columns share it through
    // `plain` and `totals`.
    const PrnColOptions plain{.grpfl = groups || flatBatches ? QString()
                                       : byItem              ? QStringLiteral("secondGrpItem")
                                                             : QStringLiteral("grp")};
    PrnColOptions totals = plain;
    totals.totals = true;
    addPrnCol(p.columns, QStringLiteral("Sno"), QStringLiteral("(sno)"), width("zqsno", 4), plain);
    if (valued) addPrnCol(p.columns, QStringLiteral(" "), QStringLiteral("markst"), 1, plain);
    // When batches stand under their item, code and name are already in the group caption and need
    // no columns.
    if (!byItem) {
        addPrnCol(p.columns, groups ? QStringLiteral("Group") : QStringLiteral("Code"),
                  QStringLiteral("code"), width("lentxtcode", 12), plain);
        addPrnCol(p.columns, QStringLiteral("Name"), QStringLiteral("name"), width("lentxtname", 20), plain);
    }
    if (batches)
        addPrnCol(p.columns, QStringLiteral("Batch No"), QStringLiteral("batch"), width("zqbatch", 12),
                  plain);
    // These arrays run in step with qtyFields and valueFields: index k picks caption, field and
    // width box of one column. A change of order must be made in all of them.
    const char *qtyCaptions[] = {"Opening Balance", "Received", "Issued", "Closing Balance"};
    const char *valueCaptions[] = {"Opening Valuation", "Receive Valuation", "Issue Valuation",
                                   "Closing Valuation"};
    const char *qtyBoxes[] = {"lentxtobal", "lentxtreceive", "lentxtissue", "lentxtcbal"};
    const char *valueBoxes[] = {"zqopval", "zqrcval", "zqisval", "zqclval"};
    for (int k = 0; k < 4; ++k) {
        // Each quantity is followed at once by its value, so the printed pairs read opening,
        // received, issued, closing.
        addPrnCol(p.columns, QString::fromLatin1(qtyCaptions[k]), QString::fromLatin1(qtyFields[k]),
                  width(qtyBoxes[k], 12), totals);
        if (valued)
            addPrnCol(p.columns, QString::fromLatin1(valueCaptions[k]), QString::fromLatin1(valueFields[k]),
                      width(valueBoxes[k], 14), totals);
    }
    if (valued)
        addPrnCol(p.columns, QStringLiteral("Rate for Valuation"), QStringLiteral("valrate"),
                  width("zqvalrate", 12), plain);
    if (batches) {
        addPrnCol(p.columns, QStringLiteral("Last Purchase Rate"), QStringLiteral("lastpurate"),
                  width("lenlastprate", 12), plain);
        addPrnCol(p.columns, QStringLiteral("Expiry Date"), QStringLiteral("expdate"), width("lenexpiry", 11),
                  plain);
        addPrnCol(p.columns, QStringLiteral("MRP"), QStringLiteral("MRP"), width("lenMRP", 10), plain);
    }
    const QString f = QStringLiteral("dd/MMM/yyyy");
    p.headings[2] = groups    ? QStringLiteral("Group Wise Item Detials")
                    : batches ? QStringLiteral("Batch wise Item Details")
                              : QString();
    p.headings[6] =
        QStringLiteral("From Date ") + fmtDate(o.from, f) + QStringLiteral(" To Date :") + fmtDate(o.to, f);
    p.headings[7] = QStringLiteral("From Item ") + o.fromItem + QStringLiteral(" To Item:") + o.toItem;
    if (o.affectedOnly)
        p.headings[8] = QStringLiteral("Showing only those Items which are affected in above Date Range");
    if (o.valuation != SummaryValuation::None) {
        for (const Caption &c : kCaptions)
            if (c.method == o.valuation)
                p.headings[9] = QStringLiteral(" with Valuation ") + QLatin1String(c.text);
        // The explanation of the mark is printed only if at least one detail row got it.
        if (unrated) p.footers[0] = QStringLiteral("Items marked with * doesnot have their valuation rates");
    }
    if (!o.ledger.trimmed().isEmpty())
        p.headings[11] =
            QStringLiteral("with ledger ") +
            getCodeField(o.ledger.trimmed(), QStringLiteral("client"), QStringLiteral("Name")).trimmed();
    // The caption must name the same field as the grouping chosen for the columns above. Flat
    // batches and group lines have no grouping and so set no caption.
    if (byItem)
        p.grpCap = QStringLiteral("{[.secondGrpItem]|r_trim}");
    else if (!groups && !flatBatches)
        p.grpCap = QStringLiteral("{[.grp]|r_trim}");
    return p;
}

// Replaces headings 0, 1 and 3 to 5 with the given lines. Heading 2 and those from 6 on keep what
// the report set, such as the layout title and the date range. It has to run after the report is
// built.
void applyLetterFormat(StockPrint &p, const HeadFootLines &lines)
{
    p.letter = true;
    p.headings[0] = lines.head[0];
    p.headings[1] = lines.head[1];
    for (int i = 3; i <= 5; ++i)
        p.headings[size_t(i)] = lines.head[size_t(i)];
    // Footer i takes line i - 1, so the eleven lines fill footers 1 to 11. Footer 0 is left alone
    // because it can hold the note about items without a rate.
    for (int i = 1; i <= 11; ++i)
        p.footers[size_t(i)] = lines.foot[size_t(i - 1)];
}

} // namespace drav
