/*
 * Gathers the receipts and credit bills of a time range for listing and printing, and cancels
 * marked receipts. collectionRange gives the half-open range that loadCollection puts into both of
 * its queries. cancelReceipts deletes no receipt row: it flags the rows, sets their amounts to 0
 * and has their postings removed. loadCollection builds on that, since a cancelled receipt it is
 * asked to show adds 0 to the total.
 */
#include "accounts/receipts/Collection.h"

#include "accounts/posting/LockDates.h"
#include "accounts/posting/PostingDelete.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/rights/Rights.h"

#include <optional>

namespace drav {

CollectionFilter collectionRange(const QDateTime &from, const QDateTime &to, bool withTime)
{
    CollectionFilter f;
    if (withTime) {
        const auto toMinute = [](const QDateTime &d) {
            return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute()));
        };
        f.from = toMinute(from);
        // Picks of 10:15:40 and 11:30:20 give 10:15:00 up to but not including 11:31:00, so a
        // receipt stamped 11:30:59 still counts.
        f.until = toMinute(to).addSecs(60);
    } else {
        f.from = QDateTime(from.date(), QTime(0, 0));
        f.until = QDateTime(to.date().addDays(1), QTime(0, 0));
    }
    return f;
}

QString CollectedReceipt::billList() const
{
    QStringList nos;
    for (const ReceiptBill &b : bills)
        nos << b.billNo;
    return nos.join(QLatin1Char(','));
}

Collection loadCollection(const CollectionFilter &filter, Connection *conn)
{
    Connection &c = connOrMain(conn);
    Collection out;
    // The condition text and its parameters grow together, so the placeholders and values must
    // stay in the same order.
    SqlPart cond{QStringLiteral("d.paydate >= ? and d.paydate < ?"), {filter.from, filter.until}};
    if (!filter.showCancelled) appendCond(cond, QStringLiteral("coalesce(d.iscanceled, 0) <> 1"));
    if (!filter.users.isEmpty())
        appendCond(cond, c.dialect().inList(QStringLiteral("d.username"), filter.users));
    SqlResult q =
        c.run(QStringLiteral("select d.rectno, d.paydate, d.amt, d.username, d.payclient, p.patno, "
                             "p.patname, p.amount, p.billno from paymenttr p join drav_Payment d on "
                             "d.rectno = p.rectno where %1 order by d.rectno, p.billno")
                  .arg(cond.sql),
              cond.params);
    while (q.next()) {
        const QString rectno = toText(q.value(0)).trimmed();
        // The join returns one row per bill, so a new receipt starts when the number differs from
        // the last one listed. This needs the query's order by d.rectno; otherwise a receipt's
        // rows could be split over several entries.
        if (out.receipts.isEmpty() || out.receipts.last().rectno.compare(rectno, Qt::CaseInsensitive) != 0) {
            CollectedReceipt r;
            r.rectno = rectno;
            r.payDate = toDateTime(q.value(1));
            r.amount = toNumber(q.value(2));
            r.user = toText(q.value(3)).trimmed();
            r.payer = toText(q.value(4)).trimmed();
            out.receipts << r;
            // Added on a receipt's first row alone: a receipt of 500 over three bills comes as
            // three rows but adds 500, not 1500.
            out.total += r.amount;
        }
        out.receipts.last().bills.append({toText(q.value(8)).trimmed(), toText(q.value(5)).trimmed(),
                                          toText(q.value(6)).trimmed(), toNumber(q.value(7))});
    }
    q.finish();
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    // The credit bills follow the date range alone; the user list and showCancelled do not narrow
    // them.
    SqlResult b =
        c.run(QStringLiteral("select billno, partyname, %1, ramt, saleac, acode from bill where tc = 'SA' "
                             "and billtype = 'R' and %1 >= ? and %1 < ? order by %1, billno")
                  .arg(date),
              {filter.from, filter.until});
    while (b.next()) {
        CreditSaleBill bill{toText(b.value(0)).trimmed(), toText(b.value(1)).trimmed(),
                            toDateTime(b.value(2)),       toNumber(b.value(3)),
                            toText(b.value(4)).trimmed(), toText(b.value(5)).trimmed()};
        out.creditTotal += bill.amount;
        out.creditBills << bill;
    }
    return out;
}

QStringList activeUserNames(Connection *conn)
{
    Connection &c = connOrMain(conn);
    QStringList names;
    SqlResult q = c.run(
        QStringLiteral("select username from userrole where coalesce(notinuse, 0) <> 1 order by username"));
    while (q.next())
        names << toText(q.value(0)).trimmed();
    return names;
}

ReceiptCancelling cancelReceipts(const QList<ReceiptCancellation> &marks, Connection *conn)
{
    const auto refused = [](const QString &text, MsgIcon icon = MsgIcon::None) {
        return ReceiptCancelling{-1, Outcome::refused(text, icon)};
    };
    Connection &c = connOrMain(conn);
    if (!hasTransRight(QStringLiteral("VCH"), 2, &c))
        return refused(transRightRefusal(), MsgIcon::Exclamation);
    // Gives no value both for an unknown number and for a receipt already cancelled; the callers
    // below skip either one.
    const auto livePayDate = [&c](const QString &rectno) {
        SqlResult q = c.run(QStringLiteral("select paydate from drav_Payment where rectno = ? and "
                                           "coalesce(iscanceled, 0) <> 1"),
                            {rectno});
        return q.next() ? std::optional<QDateTime>(toDateTime(q.value(0))) : std::nullopt;
    };
    // The lock dates refuse before the transaction opens.
    for (const ReceiptCancellation &m : marks) {
        const std::optional<QDateTime> paid = livePayDate(m.rectno.trimmed());
        if (!paid) continue;
        if (const QString refusal = lockDatesRefusal(*paid); !refusal.isEmpty()) return refused(refusal);
    }
    // A receipt whose date moved into a locked period meanwhile: refused after the transaction has ended.
    struct LockedReceipt {
        QDateTime paid;
    };
    int done = 0;
    try {
        Transaction tx(c);
        // Read once, so all receipts cancelled in this run carry the same cancel time.
        const QDateTime now = getServerDate(&c);
        for (const ReceiptCancellation &m : marks) {
            // The date is read again inside the transaction, because the receipt may have changed
            // since the first check. A number marked twice is skipped the second time, as its
            // first update already shows here.
            const QString rectno = m.rectno.trimmed();
            const std::optional<QDateTime> paid = livePayDate(rectno);
            if (!paid) continue; // cancelled already, or gone
            if (!chkLockDates(*paid)) throw LockedReceipt{*paid};
            c.execute(
                QStringLiteral("update drav_Payment set iscanceled = 1, canceldate = ?, canceluser = ?, "
                               "cancelreason = ?, amt = 0 where rectno = ?"),
                {QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())), app().userName,
                 m.reason.trimmed(), rectno});
            // The bill rows must drop to 0 as well: balancePaymentRows sums paymenttr.amount
            // without looking at iscanceled, so the bill becomes open again through this update.
            c.execute(QStringLiteral("update paymenttr set iscanceled = 1, amount = 0 where rectno = ?"),
                      {rectno});
            // Returning here leaves before the commit, so receipts handled earlier in the loop are
            // not cancelled either.
            if (Outcome removed =
                    delPostings(rectno, QStringLiteral("RS"), QString(), QStringLiteral("CLIENT"), &c);
                !removed.done)
                return {-1, std::move(removed)};
            ++done;
        }
        tx.commit();
    } catch (const LockedReceipt &l) {
        return refused(lockDatesRefusal(l.paid));
    } catch (const AppError &e) {
        // A lost, full or busy database in the words every save uses for it.
        if (const QString plain = unsavedText(e); !plain.isEmpty())
            return refused(plain, MsgIcon::Exclamation);
        return refused(QStringLiteral("Error in Saving Data ") + QString::number(e.number()) +
                       QLatin1Char(' ') + e.message());
    }
    // When all marks were skipped this is a success with a count of 0, not a refusal with -1.
    ReceiptCancelling cancelled{done, {}};
    cancelled.outcome.done = true;
    return cancelled;
}

} // namespace drav
