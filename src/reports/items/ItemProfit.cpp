/*
 * Reports profit on sales, returns and refunds, per item or per bill, for a period and optional
 * ranges. The options become a half-open period and one SQL statement, whose sorted rows are
 * folded into one line per key with rounded figures. The finished run holds the period and the
 * rows, and the headings and the printout are built from it without another query. The query and
 * the fold share a column layout and a sort order that differ by mode, so a change to either must
 * be made in both.
 */
#include "reports/items/ItemProfit.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/format/NumberFormat.h"
#include "stock/StockSign.h"

namespace drav {

namespace {

// The values in params stand in the order of the "?" marks in sql, so a condition and its value
// must be appended together.
struct ProfitQuery {
    QString sql;
    QVariantList params;
};

// One row per item and batch (item-wise) or per bill, item and batch (bill-wise) of the sales, returns and
// refunds of the period; each batch's purchases of any date are summed beside it. Every value is bound.
ProfitQuery profitQuery(const ProfitOptions &o, const ProfitPeriod &period, const Dialect &d)
{
    const bool billWise = o.mode == ProfitMode::BillWise;
    // Negating the stock sign makes movements that it counts as negative add to the sold quantity
    // and sale value, and the opposite movements reduce them.
    const QString sign = QStringLiteral("(-1) * (") + stockSignSql() + QStringLiteral(")");
    const QString date = d.quoteIdent(QStringLiteral("date"));
    // Two nulls do not compare equal in SQL, so items without a batch code need the explicit null
    // test to find their purchases. The alias bb keeps the purchase lines apart from the outer
    // billtr row.
    const QString sameBatch =
        QStringLiteral("bb.icode = billtr.icode and (bb.codefld1 = billtr.codefld1 or (bb.codefld1 is null "
                       "and billtr.codefld1 is null)) and bb.tc = 'PU'");
    QString sql = QStringLiteral("select billtr.icode");
    if (billWise)
        sql += QStringLiteral(", billtr.billno, (select max(bill.partyname) from bill where bill.billno = "
                              "billtr.billno and bill.tc in ('SA','SR','ST')) as SaleToPat");
    sql +=
        QStringLiteral(", max(item.prate) as ItemPurchaseRateMAst, max(item.name) as Name, billtr.codefld1");
    if (billWise) sql += QStringLiteral(", max(billtr.") + date + QStringLiteral(") as billdate");
    sql += QStringLiteral(", sum(billtr.qty * ") + sign +
           QStringLiteral(") as soldQty, (select sum(bb.amt) from "
                          "billtr bb where ") +
           sameBatch + QStringLiteral(") as PurchaseAmt, (select sum(bb.qty) from billtr bb where ") +
           sameBatch + QStringLiteral(") as PurQty, sum(billtr.amt * ") + sign +
           QStringLiteral(") as SaleValue from billtr left outer join item on billtr.icode = item.code where "
                          "billtr.tc in ('SA','SR','ST') and billtr.") +
           date + QStringLiteral(" >= ? and billtr.") + date + QStringLiteral(" < ?");
    QVariantList params{period.from, period.to};
    // Adds one end of a range, or nothing when everything is wanted or the end is blank. The
    // column and operator are spliced into the text and come only from the literals below; the
    // user's value is trimmed and bound.
    const auto bound = [&](bool all, const QString &column, const QString &value, const char *op) {
        if (all || value.trimmed().isEmpty()) return;
        sql += QStringLiteral(" and billtr.") + column + QLatin1Char(' ') + QLatin1String(op) +
               QStringLiteral(" ?");
        params << value.trimmed();
    };
    // The item and bill ranges are both applied whichever mode is chosen.
    bound(o.allItems, QStringLiteral("icode"), o.fromItem, ">=");
    bound(o.allItems, QStringLiteral("icode"), o.toItem, "<=");
    bound(o.allBills, QStringLiteral("billno"), o.fromBill, ">=");
    bound(o.allBills, QStringLiteral("billno"), o.toBill, "<=");
    // The fold in runProfitReport closes a line as soon as the key changes, so rows of one bill or
    // item must arrive next to each other.
    sql +=
        billWise
            ? QStringLiteral(" group by billtr.billno, billtr.icode, billtr.codefld1 order by billtr.billno")
            : QStringLiteral(" group by billtr.icode, billtr.codefld1 order by billtr.icode");
    return {sql, params};
}

// A batch's purchase value: its own average purchase rate, else the master's rate.
double batchPurchaseValue(double soldQty, double purQty, double purAmt, double masterRate)
{
    // With 10 bought for 50 and 4 sold the value is 50 / 10 * 4 = 20; without purchases and with a
    // master rate of 6 it is 24. The test also keeps the division from meeting a zero quantity.
    return purQty != 0 ? purAmt / purQty * soldQty : soldQty * masterRate;
}

} // namespace

ProfitPeriod profitPeriod(const ProfitOptions &o)
{
    if (o.timeRequired) {
        // Seconds are dropped before the minute is added, so an end of 10:30:45 becomes 10:31:00
        // and sales up to the end of minute 10:30 count.
        const auto minute = [](const QDateTime &t) {
            return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
        };
        return {minute(o.from), minute(o.to).addSecs(60)};
    }
    // An end on 31 March gives a bound of 1 April 00:00, which takes in the whole last day.
    return {QDateTime(o.from.date(), QTime(0, 0)), QDateTime(o.to.date().addDays(1), QTime(0, 0))};
}

ProfitRun runProfitReport(const ProfitOptions &options, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    ProfitRun run{options, profitPeriod(options), {}, {}};
    const ProfitQuery q = profitQuery(options, run.period, conn.dialect());
    SqlResult r = conn.run(q.sql, q.params);
    const bool billWise = options.mode == ProfitMode::BillWise;
    // Column positions of the two shapes.
    const int cPrate = billWise ? 3 : 1, cName = cPrate + 1, cSold = billWise ? 7 : 4;
    bool more = r.next();
    while (more) {
        const QString key = toText(r.value(billWise ? 1 : 0));
        // Keys are compared trimmed and in upper case, so neighbouring rows whose codes differ
        // only in case or outer blanks fall into one line. The line shows the first spelling.
        const QString keyUp = key.trimmed().toUpper();
        ProfitRow row;
        row.key = key.trimmed();
        row.name = billWise ? toText(r.value(2)).trimmed() : toText(r.value(cName)).trimmed();
        if (billWise) row.billDate = toDateTime(r.value(6));
        double s = 0, q = 0, a = 0, v = 0, p = 0, m = 0;
        // The first row always matches its own key, so each outer pass consumes at least one row
        // and the loop ends.
        while (more && toText(r.value(billWise ? 1 : 0)).trimmed().toUpper() == keyUp) {
            const double sold = toNumber(r.value(cSold));
            const double purAmt = toNumber(r.value(cSold + 1));
            const double purQty = toNumber(r.value(cSold + 2));
            m = toNumber(r.value(cPrate));
            s += sold;
            q += purQty;
            a += purAmt;
            v += toNumber(r.value(cSold + 3));
            // Purchase value is added batch by batch, because each batch has its own average rate
            // and a batch without purchases uses the master rate.
            p += batchPurchaseValue(sold, purQty, purAmt, m);
            if (billWise) {
                row.name = toText(r.value(2)).trimmed();
                const QDateTime d = toDateTime(r.value(6));
                // Keeps the latest valid date among the bill's rows.
                if (d.isValid() && (!row.billDate.isValid() || d > row.billDate)) row.billDate = d;
            }
            more = r.next();
        }
        // This rate averages the purchases of all batches regardless of how much of each was sold,
        // so profit per unit times quantity need not equal the profit. Take batches bought at 10
        // for 50 and 10 for 70, with 2 and 8 sold: the rate is 120 / 20 = 6, or 60 for ten units,
        // while the purchase value is 10 + 56 = 66.
        const double pr = q != 0 ? a / q : m;
        // Set only when no batch of the item has a purchase quantity; if just some lack one, those
        // are still valued at the master rate but the mark stays off.
        row.masterRate = !billWise && q == 0;
        const double sr = s != 0 ? v / s : 0;
        row.soldQty = s;
        row.saleRate = roundTo(sr, 2);
        row.purchaseRate = roundTo(pr, 2);
        // Rounded from the exact rates, so it can differ by a cent from the rates shown: 3.333 and
        // 1.666 show as 3.33 and 1.67, yet the difference shows as 1.67.
        row.profitPerUnit = roundTo(sr - pr, 2);
        row.purchaseValue = roundTo(p, 2);
        row.saleValue = roundTo(v, 2);
        row.profit = roundTo(v - p, 2);
        run.rows.push_back(row);
        if (!billWise) {
            run.totals.soldQty += row.soldQty;
            run.totals.purchaseValue += row.purchaseValue;
            run.totals.saleValue += row.saleValue;
            run.totals.profit += row.profit;
        }
    }
    return run;
}

ProfitLooks profitLooks(const ProfitRow &row)
{
    ProfitLooks l;
    // The tests use the rounded figures, so a rate below half a cent counts as zero.
    const bool negative = row.profit < 0;
    const bool noPurchase = row.purchaseRate == 0;
    if (negative) l.rowBack = kProfitNegativeBack;
    if (noPurchase) {
        if (negative)
            l.purchaseRateBack = kProfitPurchaseZeroBack;
        else
            l.rowBack = kProfitPurchaseZeroBack;
    }
    if (row.saleRate == 0) {
        // The row colour is already taken here, so only the cell is marked. With zero profit and
        // both rates zero, the row has the purchase colour and the sale rate cell its own.
        if (negative || noPurchase) {
            l.saleRateBack = kProfitSaleZeroBack;
        } else {
            l.rowBack = kProfitSaleZeroBack;
            l.purchaseRateBack = 0;
        }
    }
    if (row.masterRate) l.profitBack = kProfitMasterRateBack;
    return l;
}

std::array<QString, 2> profitHeadings(const ProfitRun &run)
{
    const ProfitOptions &o = run.options;
    const bool billWise = o.mode == ProfitMode::BillWise;
    QString first = billWise ? QStringLiteral("Bill Wise Profit Report from ")
                             : QStringLiteral("Item Wise Profit Report from ");
    if (o.timeRequired) {
        // The period is half-open: the last minute named is the one before its end.
        const QString f = QStringLiteral("dd/MMM/yyyy H:mm");
        first +=
            fmtDate(run.period.from, f) + QStringLiteral("  to  ") + fmtDate(run.period.to.addSecs(-60), f);
    } else {
        const QString f = QStringLiteral("dd/MMM/yyyy");
        // The period ends at midnight after the last day, so one day is taken off to name the day
        // the user chose.
        first += fmtDate(run.period.from.date(), f) + QStringLiteral("  to  ") +
                 fmtDate(run.period.to.date().addDays(-1), f);
    }
    QString second = QStringLiteral("Report Includes ");
    const auto range = [&](bool all, const QString &allText, const QString &fromText, const QString &from,
                           const QString &to) {
        if (all) {
            second += allText;
            return;
        }
        if (!from.trimmed().isEmpty()) second += fromText + from;
        if (!to.trimmed().isEmpty()) second += QStringLiteral(" to ") + to;
    };
    if (billWise)
        range(o.allBills, QStringLiteral(" All Bills"), QStringLiteral(" Bills from "), o.fromBill, o.toBill);
    else
        range(o.allItems, QStringLiteral(" All Items"), QStringLiteral(" Items from "), o.fromItem, o.toItem);
    return {first, second};
}

Outcome buildProfitPrint(const ProfitRun &run, const ProfitWidths &widths, ProfitPrint &out)
{
    const bool billWise = run.options.mode == ProfitMode::BillWise;
    Recordset &rs = out.rows;
    // Starts from an empty recordset, so out can be used again without keeping earlier fields or
    // rows.
    rs = Recordset();
    rs.appendField(QStringLiteral("icode"), ColumnKind::Text);
    rs.appendField(QStringLiteral("iname"), ColumnKind::Text);
    for (const char *f : {"SR", "PR", "sQty", "PpU", "saleValue", "purchValue", "profit"})
        rs.appendField(QString::fromLatin1(f),
                       qstrcmp(f, "sQty") == 0 ? ColumnKind::Number : ColumnKind::Amount);
    rs.appendField(QStringLiteral("bdate"), ColumnKind::Date);
    for (const ProfitRow &r : run.rows) {
        // Lines with a blank key are not printed, so a run holding nothing else is refused as
        // well.
        if (r.key.isEmpty()) continue;
        rs.addNew();
        rs.setValue(QStringLiteral("icode"), r.key);
        rs.setValue(QStringLiteral("iname"), r.name);
        rs.setValue(QStringLiteral("saleValue"), r.saleValue);
        rs.setValue(QStringLiteral("purchValue"), r.purchaseValue);
        rs.setValue(QStringLiteral("profit"), r.profit);
        if (billWise) {
            rs.setValue(QStringLiteral("bdate"), r.billDate.isValid() ? QVariant(r.billDate) : QVariant());
        } else {
            rs.setValue(QStringLiteral("SR"), r.saleRate);
            rs.setValue(QStringLiteral("PR"), r.purchaseRate);
            rs.setValue(QStringLiteral("sQty"), r.soldQty);
            rs.setValue(QStringLiteral("PpU"), r.profitPerUnit);
        }
    }
    if (rs.isEmpty()) {
        return Outcome::refused(QStringLiteral("No Data Found"));
    }
    ReportRequest &req = out.request;
    req = ReportRequest();
    // The field name must match one appended to the recordset above, except "(sno)", which is not
    // among them. The widths are picked by their fixed place in ProfitWidths, not by print order:
    // bill-wise, purchase value (7) comes before sale value (6).
    const auto add = [&](const char *caption, const char *field, int width, bool totals,
                         bool showTime = false) {
        PrnColOptions o;
        o.totals = totals;
        o.showtime = showTime;
        addPrnCol(req.columns, QString::fromLatin1(caption), QString::fromLatin1(field), width, o);
    };
    add("S.NO", "(sno)", 4, false);
    if (billWise) {
        add("Bill No", "icode", 10, false);
        add("Bill Date", "bdate", widths[9], false, true);
        add("Patient Name", "iname", widths[1], false);
        add("Purchase Value", "purchValue", widths[7], true);
        add("Sale Value", "saleValue", widths[6], true);
        add("Profit", "profit", widths[8], true);
    } else {
        add("Item Code", "icode", widths[0], false);
        add("Item Name", "iname", widths[1], false);
        add("Sale Rate", "SR", widths[2], false);
        add("Purchase Rate", "PR", widths[3], false);
        add("Sold Qty", "sQty", widths[4], true);
        add("Profit per Unit", "PpU", widths[5], false);
        add("Sale Value", "saleValue", widths[6], true);
        add("Purchase Value", "purchValue", widths[7], true);
        add("Profit", "profit", widths[8], true);
    }
    const std::array<QString, 2> heads = profitHeadings(run);
    req.headings[0] = heads[0];
    req.headings[1] = heads[1];
    rs.moveFirst();
    // The request points into out, so out must stay alive and in place while the request is used;
    // a copied or moved ProfitPrint would still point to the old rows.
    req.rs = &rs;
    req.closeRs = false;
    req.showGt = true;
    return Outcome{.done = true};
}

Outcome printProfitReport(int outputKind, const ProfitRun &run, const ProfitWidths &widths)
{
    ProfitPrint print;
    Outcome built = buildProfitPrint(run, widths, print);
    // A refusal is passed on before anything is sent, since the request has not been filled in
    // then.
    if (!built.done) return built;
    return sendReport(outputKind, print.request);
}

} // namespace drav
