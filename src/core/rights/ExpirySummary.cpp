/*
 * Lists the stock batches that are still on hand and expire within a number of days from a given
 * day, with their value and vendor. One grouped query works out balance, expiry, prices and vendor
 * for each group, item and batch; the loop then applies the date window and fills the result rows.
 * Client names are loaded beforehand into a hash, so no query runs per row.
 */
#include "core/rights/ExpirySummary.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/format/NumberFormat.h"

#include <QHash>
#include <cmath>

namespace drav {

namespace {

// +1 for rows that bring stock in, -1 for rows that take it out, 0 for other and cancelled rows.
QString stockSign(const Dialect &d)
{
    // The cancel mark is tested first, so a cancelled receipt counts 0 and not 1; a null mark
    // counts as not cancelled. Receipts of 10, an issue of 4 and a cancelled receipt of 5 give 10
    // - 4 + 0 = 6.
    return d.iif(
        QStringLiteral("coalesce(billtr.cancel,'N')='Y'"), QStringLiteral("0"),
        d.iif(QStringLiteral("upper(billtr.RI) in ('R','S')"), QStringLiteral("1"),
              d.iif(QStringLiteral("upper(billtr.RI)='I'"), QStringLiteral("-1"), QStringLiteral("0"))));
}

QString summarySql(const Dialect &d)
{
    // The same text serves the select list and the having clause, because not every database
    // accepts a column alias in having. Keeping it in one place keeps the shown balance and the
    // filter alike.
    const QString balance = QStringLiteral("sum(billtr.qty * (") + stockSign(d) + QStringLiteral("))");
    const QString purVendor =
        d.iif(QStringLiteral("billtr.tc in ('PU')"), QStringLiteral("billtr.acode"), QStringLiteral("''"));
    // The loader reads these columns by position, from 0 for item.grp to 12 for minvendorcode, so
    // a column added or moved here changes the numbers there. Rows that are not PU or CO give a
    // null expiry, which min ignores, and a price of 0, which cannot beat a positive one in max.
    return QStringLiteral(" select item.grp,(select max(name) from igroup where igroup.code=item.grp)"
                          " as GName,  billtr.icode,max(item.name) as Name,") +
           QStringLiteral(" max( ") +
           d.iif(QStringLiteral("bill.tc='PU' "), QStringLiteral("bill.pbillno"), QStringLiteral("''")) +
           QStringLiteral(") as partybillno , max ( ") +
           d.iif(QStringLiteral("billtr.tc='PU' "), QStringLiteral("billtr.billno"), QStringLiteral("''")) +
           QStringLiteral(") as ourbillno , billtr.codefld1, min(") +
           d.iif(QStringLiteral("billtr.tc in ('PU','CO')"), QStringLiteral("billtr.EXPDT"),
                 QStringLiteral("null")) +
           QStringLiteral(" ) as Expiry , max(") +
           d.iif(QStringLiteral("billtr.tc in ('PU','CO')"), QStringLiteral("billtr.MRP"),
                 QStringLiteral("0")) +
           QStringLiteral(" ) as Rate, max(item.rate) as MasterRate, ") + balance +
           QStringLiteral(" as BalanceQty, ") + QStringLiteral(" max ( ") + purVendor +
           QStringLiteral(" ) as vendorCode , min ( ") + purVendor +
           QStringLiteral(" ) as minvendorcode "
                          " from ((billtr left outer join item on billtr.icode=item.code ) "
                          "left outer join bill on billtr.billno=bill.billno and billtr.tc=bill.tc ) "
                          " group by item.grp,billtr.icode,billtr.codefld1 having ((") +
           balance + QStringLiteral(") > 0)  order by item.grp,billtr.icode,billtr.codefld1");
}

} // namespace

std::vector<ExpiryRow> loadExpirySummary(Connection &conn, int days, const QDate &today)
{
    const QDateTime from(today, QTime(0, 0));
    // The window includes both its days in full; with days at 0 or below it is today alone.
    const QDateTime to(today.addDays(std::max(days, 0)), QTime(23, 59, 59));
    QHash<QString, QString> clients;
    {
        // The inner block ends this result before the summary query starts on the same connection.
        SqlResult c = conn.run(QStringLiteral(" select name,code from client "));
        while (c.next()) {
            const QString code = toText(c.value(1)).trimmed().toUpper();
            // Codes that become equal after trimming and capitals share one entry, and the first
            // name read is kept.
            if (!clients.contains(code)) clients.insert(code, toText(c.value(0)));
        }
    }
    std::vector<ExpiryRow> out;
    SqlResult r = conn.run(summarySql(conn.dialect()));
    while (r.next()) {
        const QString icode = toText(r.value(2)).trimmed();
        const QDateTime exp = toDateTime(r.value(7));
        const double billtrRate = toNumber(r.value(8));
        // The expiry is tested here on its full date and time. A batch with no readable expiry is
        // left out, as is one without an item code.
        if (icode.isEmpty() || !exp.isValid() || exp < from || exp > to || billtrRate < 0) continue;
        ExpiryRow e;
        e.group = toText(r.value(0)).trimmed();
        e.groupName = toText(r.value(1)).trimmed();
        e.itemCode = icode;
        e.itemName = toText(r.value(3)).trimmed();
        e.vendorBillNo = toText(r.value(4)).trimmed();
        e.ourBillNo = toText(r.value(5)).trimmed();
        e.batch = toText(r.value(6)).trimmed();
        // Only the month is kept, and only after the window test, so a batch that expires on the
        // 20th shows the 1st, which may lie before today.
        e.expiry = QDate(exp.date().year(), exp.date().month(), 1);
        e.billtrRate = billtrRate;
        e.masterRate = toNumber(r.value(9));
        e.quantity = toNumber(r.value(10));
        e.vendorCode = toText(r.value(11)).trimmed();
        const QString minVendor = toText(r.value(12)).trimmed().toUpper();
        e.diffVendor = !minVendor.isEmpty() && minVendor != e.vendorCode.toUpper();
        // The hash keys are in capitals, so the code must be too; an unknown vendor gives an empty
        // name.
        e.vendorName = clients.value(e.vendorCode.toUpper());
        // The price from the bill lines goes first and is marked R1; when it is 0 the item
        // master's rate stands in, marked with a star.
        if (e.billtrRate > 0) {
            e.rate = e.billtrRate;
            e.rateStatus = QStringLiteral("R1");
        } else {
            e.rate = e.masterRate;
            e.rateStatus = QStringLiteral("*");
        }
        // The rate is rounded before it is multiplied, so 10.126 for 3 pieces gives 10.13 * 3 =
        // 30.39 and not 30.38; e.rate itself stays unrounded.
        e.amount = roundTo(e.rate, 2) * e.quantity;
        out.push_back(e);
    }
    return out;
}

} // namespace drav
