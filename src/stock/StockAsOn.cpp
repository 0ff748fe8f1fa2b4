/*
 * Works out stock from the rows of billtr, not from the kept balances, as sums of quantity times a
 * sign. The as-of-date sums take their upper limit from stockCutOff and compare with "<", so the
 * limit itself is outside. getStockAsOn grows its WHERE text and its parameter list together:
 * placeholders are filled by position, so a condition and its values must be added at the same
 * point. The sum of returns against a bill has no date limit.
 */
#include "stock/StockAsOn.h"

#include "core/AppState.h"
#include "core/db/BoundText.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "stock/StockSign.h"

namespace drav {

namespace {

const QString kAll = QStringLiteral("@#");

// kAll ends the filter where it stands: with "B1", "@#", "C" only codefld1 is compared and the
// third field is not looked at. Any other value, even a blank one, adds its condition.
void addBatchFilter(QString &sql, QVariantList &params, const StockAsOnQuery &q)
{
    const QString fields[3] = {q.batch1, q.batch2, q.batch3};
    for (int i = 0; i < 3; ++i) {
        if (fields[i] == kAll) return;
        sql += QStringLiteral(" AND COALESCE(codefld%1, '') = ?").arg(i + 1);
        params << blankAsText(fields[i].trimmed());
    }
}

} // namespace

// The first moment that no longer counts. For 10 March 14:35:20 it is 11 March 00:00, so the whole
// day counts; with keepTime 10 March 14:35:00, seconds dropped; with dayBefore alone 10 March
// 00:00.
QDateTime stockCutOff(const QDateTime &asOn, bool keepTime, bool dayBefore)
{
    const QDate day = asOn.date().addDays(dayBefore ? -1 : 0);
    if (keepTime) return QDateTime(day, QTime(asOn.time().hour(), asOn.time().minute()));
    return QDateTime(day.addDays(1), QTime(0, 0));
}

StockQty getStockAsOn(const StockAsOnQuery &q, Connection *conn)
{
    // The stock of one account still shows the rows kept out of the stock in hand.
    const QString s = stockSignSql({}, QStringLiteral("billtr"), !q.account.trimmed().isEmpty());
    // Rounded to the quantities' three decimals, so stock that nets to nothing reads 0 (and no check
    // refuses the last unit over 1e-16).
    QString sql = QStringLiteral("SELECT ROUND(SUM(qty * %1), 3), ROUND(SUM(qty2 * %1), 3), "
                                 "ROUND(SUM(qty3 * %1), 3) FROM billtr "
                                 "WHERE icode = ? AND \"date\" < ?")
                      .arg(s);
    QVariantList params{q.icode.trimmed(), stockCutOff(q.asOn, q.keepTime, q.dayBefore)};
    // Number and code name the bill together, so a document with the same number under another
    // code still counts.
    if (!q.skipBillNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND NOT (billno = ? AND tc = ?)");
        params << q.skipBillNo.trimmed() << q.skipTc.trimmed();
    }
    if (!q.ledger.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND acode = ?");
        params << q.ledger.trimmed();
    }
    // Ledger and account both compare acode, but only a blank account leaves out the rows marked
    // notIncludeinStockHand. This choice must agree with the flag given to stockSignSql above.
    if (q.account.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (notIncludeinStockHand IS NULL OR notIncludeinStockHand = 0)");
    } else {
        sql += QStringLiteral(" AND acode = ?");
        params << q.account.trimmed();
    }
    addBatchFilter(sql, params, q);
    if (!q.purcBillNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND purcbillno = ?");
        params << q.purcBillNo.trimmed();
    }
    // The brackets keep an OR inside the caller's condition from undoing the conditions before it.
    if (!q.extra.sql.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (") + q.extra.sql + QLatin1Char(')');
        params << q.extra.params;
    }
    if (!q.godown.trimmed().isEmpty()) {
        // Only a database whose item rows carry a godown can be asked by godown.
        sql +=
            QStringLiteral(" AND %1 = ?")
                .arg(checkedColumn(QStringLiteral("billtr"), QStringLiteral("godowncode"), connOrMain(conn)));
        params << q.godown.trimmed();
    }
    SqlResult r = connOrMain(conn).run(sql, params);
    StockQty out;
    // Without matching rows the sums are NULL and read as 0. Adding 0.0 turns -0.0 into 0.
    if (r.next())
        out = {r.value(0).toDouble() + 0.0, r.value(1).toDouble() + 0.0, r.value(2).toDouble() + 0.0};
    return out;
}

// Adds up to three sums, unrounded: the purchase opening, the other movements, and on request the
// "X" rows. The opening is taken by the row's own account and to the end of the day, even with
// byBillAccount or keepTime.
double getItemQtyAsOn(const QString &icode, const QDateTime &date, bool keepTime, const QString &account,
                      bool byBillAccount, bool withX, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString code = icode.trimmed();
    const QString acc = account.trimmed();
    // Opening: live purchase-opening rows, whose "X" rows take from the opening like issues.
    double result = firstNumber(
        c,
        QStringLiteral(
            "SELECT SUM(billtr.qty * CASE WHEN billtr.\"cancel\" = 'Y' THEN 0 WHEN billtr.ri = 'R' OR "
            "billtr.ri = 'S' THEN 1 WHEN billtr.ri = 'I' OR billtr.ri = 'X' THEN -1 ELSE 0 END) FROM billtr "
            "WHERE billtr.icode = ? AND billtr.acode = ? AND billtr.tc = 'PO' AND billtr.\"date\" < ?"),
        {code, acc, stockCutOff(date, false)});
    const QDateTime cut = stockCutOff(date, keepTime);
    const QString rows =
        byBillAccount ? QStringLiteral("FROM billtr INNER JOIN bill ON bill.billno = billtr.billno AND "
                                       "bill.tc = billtr.tc WHERE billtr.icode = ? AND bill.saleac = ? AND "
                                       "bill.\"date\" < ?")
                      : QStringLiteral("FROM billtr WHERE billtr.icode = ? AND billtr.acode = ? AND "
                                       "billtr.\"date\" < ?");
    QString factor = stockSignSql({}, QStringLiteral("billtr"), true);
    // By the bill's account a row that came in on a challan ("O") is an issue of that account.
    if (byBillAccount)
        factor = QStringLiteral("(%1 + CASE WHEN billtr.ri = 'O' AND COALESCE(billtr.\"cancel\", '') <> 'Y' "
                                "AND COALESCE(billtr.tc, '') <> 'OS' THEN -1 ELSE 0 END)")
                     .arg(factor);
    // "PO" rows are left out here because the opening sum has already counted them.
    result += firstNumber(c,
                          QStringLiteral("SELECT SUM(billtr.qty * %1) %2 AND COALESCE(billtr.tc, '') <> 'PO'")
                              .arg(factor, rows),
                          {code, acc, cut});
    // These are added with a plus sign, by the bill's sale account and date, whether or not
    // byBillAccount is set.
    if (withX) {
        result +=
            firstNumber(c,
                        QStringLiteral("SELECT SUM(billtr.qty) FROM billtr INNER JOIN bill ON bill.billno = "
                                       "billtr.billno AND bill.tc = billtr.tc WHERE billtr.icode = ? AND "
                                       "bill.saleac = ? AND bill.\"date\" < ? AND billtr.ri = 'X' "
                                       "AND COALESCE(billtr.\"cancel\", '') <> 'Y'"),
                        {code, acc, stockCutOff(date, true)});
    }
    return result;
}

double getReturnedQty(const QString &icode, const QString &againstBill, const QString &billNo,
                      std::optional<TxCode> tc, Connection *conn)
{
    QString sql =
        QStringLiteral(
            "SELECT SUM(qty * %1) FROM billtr WHERE tc IN ('SR','ST') AND icode = ? AND agnsbill = ?")
            .arg(stockSignSql());
    QVariantList params{icode.trimmed(), againstBill.trimmed()};
    // A bill is left out only when both its number and its code are given; either one alone
    // changes nothing.
    if (!billNo.trimmed().isEmpty() && tc) {
        sql += QStringLiteral(" AND NOT (billno = ? AND tc = ?)");
        params << billNo.trimmed() << txCodeText(*tc);
    }
    return firstNumber(connOrMain(conn), sql, params);
}

} // namespace drav
