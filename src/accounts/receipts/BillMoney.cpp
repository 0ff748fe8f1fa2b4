#include "accounts/receipts/BillMoney.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "stock/StockLocks.h"

#include <QHash>

#include <algorithm>

namespace drav {

namespace {

QString keyOf(const QString &billNo, TxCode tc)
{
    return txCodeText(tc) + QLatin1Char('|') + billNo.trimmed().toUpper();
}

// The bill's row, locked when asked, and its balance by the measure read after it.
HeldBill readBill(Connection &c, const QString &billNo, TxCode tc, BillBalanceMeasure measure, bool lock)
{
    HeldBill b{billNo.trimmed(), tc};
    {
        SqlResult q = c.run(QStringLiteral("select ramt, acode from bill where billno = ? and tc = ?") +
                                (lock ? c.dialect().lockRowsClause() : QString()),
                            {b.billNo, txCodeText(tc)});
        if (!q.next()) return b;
        b.found = true;
        b.amount = toNumber(q.value(0));
        b.ledger = toText(q.value(1)).trimmed();
    }
    // Each measure starts from its own record of what the bill asked (its net, or its party's postings that
    // refer to it) and takes off what every road took against it, whichever record that road keeps: the
    // receipts' paid-bill rows, and the party's credits that refer to the bill (a balance payment, a part
    // payment the sale's voucher carries). So money taken by one road is owed no more on another.
    // Paid-bill rows carry no code: the receipts of a number are its bill's.
    double paid = 0;
    {
        SqlResult q = c.run(QStringLiteral("select coalesce(sum(amount), 0) from paymenttr where billno = ?"),
                            {b.billNo});
        paid = q.next() ? toNumber(q.value(0)) : 0.0;
    }
    if (measure == BillBalanceMeasure::Books) {
        SqlResult q = c.run(
            QStringLiteral("select %1 from bill b where b.billno = ? and b.tc = ?").arg(booksBalanceSql()),
            {b.billNo, txCodeText(tc)});
        b.balance = roundTo((q.next() ? toNumber(q.value(0)) : 0.0) - paid, 2);
        return b;
    }
    SqlResult q = c.run(QStringLiteral("select coalesce((select sum(a.amt) from accounts a where a.acode = "
                                       "b.acode and a.refno = b.billno and a.drcr = 'C'), 0) from bill b "
                                       "where b.billno = ? and b.tc = ?"),
                        {b.billNo, txCodeText(tc)});
    b.balance = roundTo(b.amount - paid - (q.next() ? toNumber(q.value(0)) : 0.0), 2);
    return b;
}

} // namespace

BillMoneyVerdict judgeMoneyOnBills(Connection &c, const QList<MoneyOnBill> &parts, BillBalanceMeasure measure)
{
    QStringList order;
    QHash<QString, double> taken;
    QHash<QString, MoneyOnBill> first;
    for (const MoneyOnBill &p : parts) {
        const QString key = keyOf(p.billNo, p.tc);
        if (!first.contains(key)) {
            order << key;
            first.insert(key, p);
        }
        taken[key] += p.amount;
    }
    QStringList locking = order;
    std::sort(locking.begin(), locking.end());
    for (const QString &key : std::as_const(locking))
        lockBillRows(c, first.value(key).billNo.trimmed(), first.value(key).tc);
    constexpr double halfPaisa = 0.005; // amounts compare within it
    BillMoneyVerdict v;
    QHash<QString, HeldBill> held;
    for (const QString &key : std::as_const(locking)) {
        const MoneyOnBill &p = first.value(key);
        held.insert(key, readBill(c, p.billNo, p.tc, measure, true));
    }
    for (const QString &key : std::as_const(order)) {
        const HeldBill &b = held.value(key);
        v.bills << b;
        if (v.within() && taken.value(key) > b.balance + halfPaisa) v.overBillNo = b.billNo;
    }
    return v;
}

HeldBill BillMoneyVerdict::bill(const QString &billNo, TxCode tc) const
{
    for (const HeldBill &b : bills)
        if (b.tc == tc && keyOf(b.billNo, tc) == keyOf(billNo, tc)) return b;
    return HeldBill{billNo.trimmed(), tc};
}

double billBalance(Connection &c, const QString &billNo, TxCode tc, BillBalanceMeasure measure)
{
    return readBill(c, billNo, tc, measure, false).balance;
}

QString booksBalanceSql()
{
    return QStringLiteral("coalesce((select sum(case when a.drcr = 'C' then -a.amt else a.amt end) from "
                          "accounts a where a.acode = b.acode and a.refno = b.billno), 0)");
}

} // namespace drav
