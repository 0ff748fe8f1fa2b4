/*
 * Finds the batches in stock whose expiry falls in a range, values them, and turns them into
 * totalled report rows and a print. One aggregate query yields a row per batch; expiringBatches
 * values each, runExpiredItems sorts them and closes each run of equal keys with a total, and
 * buildExpiredItemsPrint copies the batch rows into a recordset with columns and headings. A run
 * carries its options, so the print is made from the rows already found. The print request points
 * into the struct that holds its rows, so the two must live together.
 */
#include "reports/items/ExpiredItems.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/format/NumberFormat.h"
#include "stock/StockSign.h"

#include <QHash>
#include <algorithm>

namespace drav {

namespace {

// One row per batch (group, item, batch) with a positive balance over all its rows; the expiry and the
// minimum MRP are tested on the aggregates with bound values. Only purchase rows name vendors, so the
// smallest and largest vendor codes compare purchases alone.
QString expirySql(const Dialect &d)
{
    // Each quantity is multiplied by its stock sign before summing, so receipts and issues of the
    // batch net out. The expression is used twice, in the select list and in the having clause, as
    // are the expiry and the MRP below.
    const QString balance = QStringLiteral("sum(billtr.qty * (") + stockSignSql() + QStringLiteral("))");
    // Rows of other codes give null, which min() ignores. A batch without a PU or CO row that has
    // an expiry gets a null here, fails both range tests and is left out.
    const QString expiry = QStringLiteral("min(") +
                           d.iif(QStringLiteral("billtr.tc in ('PU','CO')"), QStringLiteral("billtr.expdt"),
                                 QStringLiteral("null")) +
                           QStringLiteral(")");
    // Other rows count as 0, so a batch without a purchase MRP has 0 and is listed only when the
    // minimum is 0 or less.
    const QString mrp =
        QStringLiteral("max(") +
        d.iif(QStringLiteral("billtr.tc in ('PU','CO')"), QStringLiteral("billtr.MRP"), QStringLiteral("0")) +
        QStringLiteral(")");
    const QString vendor =
        d.iif(QStringLiteral("billtr.tc = 'PU'"), QStringLiteral("billtr.acode"), QStringLiteral("null"));
    // The select order is a contract with expiringBatches, which reads the columns by position 0
    // to 12. The three placeholders are bound in the order start, end, minimum MRP.
    return QStringLiteral("select item.grp, (select max(name) from igroup where igroup.code = item.grp) as "
                          "GName, billtr.icode, max(item.name) as Name, max(") +
           d.iif(QStringLiteral("bill.tc = 'PU'"), QStringLiteral("bill.pbillno"), QStringLiteral("''")) +
           QStringLiteral(") as partybillno, max(") +
           d.iif(QStringLiteral("billtr.tc = 'PU'"), QStringLiteral("billtr.billno"), QStringLiteral("''")) +
           QStringLiteral(") as ourbillno, billtr.codefld1, ") + expiry + QStringLiteral(" as Expiry, ") +
           mrp + QStringLiteral(" as Rate, max(item.rate) as MasterRate, ") + balance +
           QStringLiteral(" as BalanceQty, max(") + vendor + QStringLiteral(") as vendorCode, min(") +
           vendor +
           QStringLiteral(
               ") as minvendorcode from ((billtr left outer join item on billtr.icode = item.code) "
               "left outer join bill on billtr.billno = bill.billno and billtr.tc = bill.tc) "
               "group by item.grp, billtr.icode, billtr.codefld1 having ") +
           balance + QStringLiteral(" > 0 and ") + expiry + QStringLiteral(" >= ? and ") + expiry +
           QStringLiteral(" < ? and ") + mrp + QStringLiteral(" >= ? order by ") +
           d.orderBy(QStringLiteral("item.grp")) + QStringLiteral(", billtr.icode, billtr.codefld1");
}

// The same key serves the sort and the grouping in runExpiredItems. Trimming and upper-casing in
// one place keeps codes such as "ab1 " and "AB1" in one run; if the two uses differed, a vendor
// could get several totals.
QString keyOf(const ExpiredItemRow &r, ExpiredOrder order)
{
    return (order == ExpiredOrder::VendorWise ? r.vendorCode : r.group).trimmed().toUpper();
}

} // namespace

// Reads the client names into a hash first, inside a block of its own so that this result is gone
// before the batch query starts. Rows come back in the order of the SQL: group, item, batch.
std::vector<ExpiredItemRow> expiringBatches(Connection &conn, const QDate &from, const QDate &to,
                                            double minRate)
{
    QHash<QString, QString> clients;
    {
        SqlResult c = conn.run(QStringLiteral("select name, code from client"));
        while (c.next()) {
            const QString code = toText(c.value(1)).trimmed().toUpper();
            // When two client codes are equal after trimming and upper-casing, the first one read
            // keeps its name.
            if (!clients.contains(code)) clients.insert(code, toText(c.value(0)).trimmed());
        }
    }
    std::vector<ExpiredItemRow> batches;
    // The upper bound is the midnight after `to` and is tested with "<", so for 31 March an expiry
    // stamped 31 March 18:00 still counts.
    SqlResult r = conn.run(expirySql(conn.dialect()),
                           {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0)), minRate});
    while (r.next()) {
        ExpiredItemRow e;
        e.itemCode = toText(r.value(2)).trimmed();
        const QDateTime exp = toDateTime(r.value(7));
        if (e.itemCode.isEmpty() || !exp.isValid()) continue;
        e.group = toText(r.value(0)).trimmed();
        e.groupName = toText(r.value(1)).trimmed();
        e.itemName = toText(r.value(3)).trimmed();
        e.vendorBillNo = toText(r.value(4)).trimmed();
        e.ourBillNo = toText(r.value(5)).trimmed();
        e.batch = toText(r.value(6)).trimmed();
        // The range was tested on the stored date; only the shown value is cut to the month. An
        // expiry of 20 March found from 15 March on therefore carries 1 March, before the start of
        // the range.
        e.expiry = QDate(exp.date().year(), exp.date().month(), 1);
        e.billtrRate = toNumber(r.value(8));
        e.masterRate = toNumber(r.value(9));
        e.quantity = toNumber(r.value(10));
        e.vendorCode = toText(r.value(11)).trimmed();
        // vendorCode holds the largest purchase vendor and this the smallest, so they differ
        // exactly when the purchases name more than one, ignoring case. With no vendor at all both
        // are empty and the flag stays false.
        const QString minVendor = toText(r.value(12)).trimmed().toUpper();
        e.diffVendor = !minVendor.isEmpty() && minVendor != e.vendorCode.toUpper();
        e.vendorName = clients.value(e.vendorCode.toUpper());
        if (e.billtrRate > 0) {
            e.rate = e.billtrRate;
            e.rateStatus = QStringLiteral("R1");
        } else {
            e.rate = e.masterRate;
            e.rateStatus = QStringLiteral("*");
        }
        // The rate is rounded before multiplying: 12.346 times 10 gives 123.50, not 123.46.
        e.amount = roundTo(e.rate, 2) * e.quantity;
        batches.push_back(e);
    }
    return batches;
}

std::vector<ExpiredItemRow> loadExpirySummary(Connection &conn, int days, const QDate &today)
{
    // Negative days count as 0, which leaves today alone.
    return expiringBatches(conn, today, today.addDays(std::max(days, 0)), 0);
}

// Groups by walking the sorted batches once: keys A, A, B give the rows A, A, total, B, total,
// grand total.
ExpiredItemsRun runExpiredItems(const ExpiredItemsOptions &options, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    std::vector<ExpiredItemRow> batches = expiringBatches(conn, options.from, options.to, options.minRate);
    // The sort must be stable so that, within one vendor or group, the batches keep the order of
    // the query.
    std::stable_sort(batches.begin(), batches.end(), [&](const ExpiredItemRow &a, const ExpiredItemRow &b) {
        return keyOf(a, options.order) < keyOf(b, options.order);
    });

    ExpiredItemsRun run{options, {}};
    // With no batch there is no grand total either, so callers can test the rows for emptiness.
    if (batches.empty()) return run;
    double grandQty = 0, grandAmt = 0;
    // The inner loop advances i. Its first pass compares a batch with its own key, so each round
    // takes at least one batch and the loop ends.
    for (size_t i = 0; i < batches.size();) {
        const QString key = keyOf(batches[i], options.order);
        ExpiredItemRow total;
        total.kind = ExpiredRowKind::SubTotal;
        total.itemCode = QStringLiteral("Total");
        total.vendorCode = batches[i].vendorCode;
        total.vendorName = batches[i].vendorName;
        total.group = batches[i].group;
        total.groupName = batches[i].groupName;
        for (; i < batches.size() && keyOf(batches[i], options.order) == key; ++i) {
            total.quantity += batches[i].quantity;
            // Amounts are added as rounded, so a total agrees with the figures printed above it:
            // three amounts of 0.333 make 0.99, not 1.00.
            total.amount += roundTo(batches[i].amount, 2);
            run.rows.push_back(batches[i]);
        }
        grandQty += total.quantity;
        grandAmt += total.amount;
        run.rows.push_back(total);
    }
    // The caption goes into the name column of the current grouping, the vendor name or the group
    // name.
    ExpiredItemRow grand;
    grand.kind = ExpiredRowKind::GrandTotal;
    (options.order == ExpiredOrder::GroupWise ? grand.groupName : grand.vendorName) =
        QStringLiteral("GRAND TOTAL");
    grand.quantity = grandQty;
    grand.amount = grandAmt;
    run.rows.push_back(grand);
    return run;
}

// Fills `out` from scratch, so it may be used again. A refusal comes before the request is reset,
// which leaves out.request as the caller passed it.
Outcome buildExpiredItemsPrint(const ExpiredItemsRun &run, const ExpiredWidths &widths,
                               const QDate &serverDay, ExpiredItemsPrint &out)
{
    const bool groupWise = run.options.order == ExpiredOrder::GroupWise;
    Recordset &rs = out.rows;
    rs = Recordset();
    // Text fields take any length: a long name prints whole.
    for (const char *f : {"prnVendorBillNo", "prnourSerialno", "Grp", "Gname", "icode", "iname", "batch",
                          "expdt", "rateStatus", "Vendorcode", "VendorName"})
        rs.appendField(QString::fromLatin1(f), ColumnKind::Text);
    rs.appendField(QStringLiteral("rate"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("Qty"), ColumnKind::Number);
    rs.appendField(QStringLiteral("amount"), ColumnKind::Amount);
    for (const ExpiredItemRow &r : run.rows) {
        if (r.kind != ExpiredRowKind::Batch) continue;
        rs.addNew();
        rs.setValue(QStringLiteral("prnVendorBillNo"), r.vendorBillNo);
        rs.setValue(QStringLiteral("prnourSerialno"), r.ourBillNo);
        rs.setValue(QStringLiteral("Grp"), r.group);
        rs.setValue(QStringLiteral("Gname"), r.groupName);
        rs.setValue(QStringLiteral("icode"), r.itemCode);
        rs.setValue(QStringLiteral("iname"), r.itemName);
        rs.setValue(QStringLiteral("batch"), r.batch);
        rs.setValue(QStringLiteral("expdt"), fmtDate(r.expiry, QStringLiteral("MMM/yyyy")));
        rs.setValue(QStringLiteral("rateStatus"), r.rateStatus);
        rs.setValue(QStringLiteral("Vendorcode"), r.vendorCode);
        // "**" marks a batch bought from several vendors; the name after it belongs to the largest
        // vendor code.
        rs.setValue(QStringLiteral("VendorName"),
                    (r.diffVendor ? QStringLiteral("**") : QString()) + r.vendorName);
        rs.setValue(QStringLiteral("rate"), roundTo(r.rate, 2));
        rs.setValue(QStringLiteral("Qty"), r.quantity);
        rs.setValue(QStringLiteral("amount"), roundTo(r.amount, 2));
    }
    if (rs.isEmpty()) {
        return Outcome::refused(QStringLiteral("Report Failed ! make sure that data Grid is Not blank "));
    }
    ReportRequest &req = out.request;
    req = ReportRequest();
    PrnColOptions o;
    o.grpfl = groupWise ? QStringLiteral("Gname") : QStringLiteral("Vendorcode");
    struct Col {
        const char *caption, *field;
        bool totals, groupWiseOnly;
    };
    // The position in this table is also the index into `widths`, so both must keep the same
    // order. Index 7, the rate status, is used again for the footnote.
    static const Col cols[12] = {{"Item Code", "icode", false, false},
                                 {"Item Name", "iname", false, false},
                                 {"Batch No.", "batch", false, false},
                                 {"Expiry Date", "expdt", false, false},
                                 {"Rate", "rate", false, false},
                                 {"Balance Qty", "Qty", true, false},
                                 {"Amount", "amount", true, false},
                                 {"Rate Status", "rateStatus", false, false},
                                 {"Vendor Code", "Vendorcode", false, true},
                                 {"Vendor Name", "VendorName", false, true},
                                 {"Vendor Bill No.", "prnVendorBillNo", false, false},
                                 {"Our SNo.", "prnourSerialno", false, false}};
    for (int i = 0; i < 12; ++i) {
        // Vendor wise, the group caption already carries code and name, so both columns are left
        // out. Skipping does not shift i, and the later columns keep their own widths.
        if (cols[i].groupWiseOnly && !groupWise) continue;
        o.totals = cols[i].totals;
        addPrnCol(req.columns, QString::fromLatin1(cols[i].caption), QString::fromLatin1(cols[i].field),
                  widths[i], o);
    }
    const auto day = [](const QDate &d) { return fmtDate(d, QStringLiteral("dd/MMM/yyyy")); };
    req.headings[0] = QStringLiteral("Expired Items Report  Generated On date ") + day(serverDay);
    req.headings[1] = QStringLiteral("Items that Expire between ") + day(run.options.from) +
                      QStringLiteral(" And ") + day(run.options.to) + QStringLiteral(" are included");
    // Without a minimum the third heading stays empty.
    if (run.options.minRate != 0) {
        AmountFormat f;
        f.showZero = true;
        req.headings[2] = QStringLiteral("Items with MRP Greater than ") + fmtAmount(run.options.minRate, f) +
                          QStringLiteral(" are included");
    }
    // The footnote explains the "*" of the rate status and is needed only when that column has a
    // width.
    if (widths[7] > 0) req.footers[0] = QStringLiteral("* : Signifys that Rate is picked from Item Master");
    if (!groupWise) req.grpCap = QStringLiteral("{[.vendorname]|r_trim}({[.vendorcode]|r_trim})");
    rs.moveFirst();
    // The request holds a pointer to out.rows. `out` must neither be moved nor destroyed while the
    // request is in use.
    req.rs = &rs;
    req.closeRs = false;
    return Outcome{.done = true};
}

Outcome printExpiredItems(int outputKind, const ExpiredItemsRun &run, const ExpiredWidths &widths)
{
    // A local that owns both rows and request, and so outlives the call to sendReport.
    ExpiredItemsPrint print;
    Outcome built = buildExpiredItemsPrint(run, widths, getServerDate().date(), print);
    if (!built.done) return built;
    return sendReport(outputKind, print.request);
}

} // namespace drav
