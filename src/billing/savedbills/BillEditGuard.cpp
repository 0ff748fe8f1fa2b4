/*
 * Detects that a saved bill was altered between a window's loading it and its writing to it, with
 * lastmod as the version mark. The value from readBillStamp goes into lockBillForEdit inside the
 * writing transaction, and an empty refusal lets the write go on. nextBillStamp then works out the
 * value to write from the stored stamp the lock returned.
 */
#include "billing/savedbills/BillEditGuard.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "stock/StockLocks.h"

namespace drav {

QDateTime readBillStamp(Connection &conn, const QString &billNo, TxCode tc)
{
    SqlResult q = conn.run(QStringLiteral("SELECT lastmod FROM bill WHERE billno = ? AND tc = ?"),
                           {rtrim(billNo), txCodeText(tc)});
    return q.next() ? toDateTime(q.value(0), QDateTime()) : QDateTime();
}

namespace {

// What was not done, after "since it was loaded, ".
QString notDone(BillChange change)
{
    switch (change) {
    case BillChange::Cancel:
        return QStringLiteral("so it is not cancelled.");
    case BillChange::Delete:
        return QStringLiteral("so it is not deleted.");
    case BillChange::Edit:
        break;
    }
    return QStringLiteral("so this change is not saved.");
}

QString againThere(BillChange change)
{
    switch (change) {
    case BillChange::Cancel:
        return QStringLiteral(" Open the bill again and cancel it there.");
    case BillChange::Delete:
        return QStringLiteral(" Open the bill again and delete it there.");
    case BillChange::Edit:
        break;
    }
    return QStringLiteral(" Open the bill again and make the change there.");
}

} // namespace

BillEditLock lockBillForEdit(Connection &conn, const QString &billNo, const QString &tc,
                             const std::optional<QDateTime> &loaded, BillChange change)
{
    // The row lock lasts only as long as its transaction; outside one, another save could slip in
    // between this check and the write.
    if (!conn.inTransaction())
        throw AppError(ErrGeneral, QStringLiteral("A bill is locked for an edit inside its transaction."));
    const QString no = billNo.trimmed();
    lockBillRows(conn, no, tc);
    SqlResult q =
        conn.run(QStringLiteral("SELECT CancelBill, lastmod FROM bill WHERE billno = ? AND tc = ?") +
                     conn.dialect().lockRowsClause(),
                 {no, rtrim(tc)});
    BillEditLock out;
    const auto since = [&](const char *what) {
        return QStringLiteral("Bill No ") + no + QStringLiteral(" has been ") + QLatin1String(what) +
               QStringLiteral(" on another computer since it was loaded, ") + notDone(change);
    };
    if (!q.next()) {
        out.refusal = since("deleted");
        return out;
    }
    const bool cancelled = toNumber(q.value(0)) == 1;
    out.stored = toDateTime(q.value(1), QDateTime());
    q.finish();
    // A bill that had no stamp when loaded holds an invalid time in loaded, which differs from any
    // valid one, so its first stamped save is noticed too. Only a changed bill gets the advice to
    // open it again.
    if (cancelled)
        out.refusal = since("cancelled");
    else if (loaded && *loaded != out.stored)
        out.refusal = since("changed") + againThere(change);
    return out;
}

QDateTime nextBillStamp(const QDateTime &now, const QDateTime &stored)
{
    // With 10:00:05 stored, a server time of 10:00:05 or 10:00:03 gives 10:00:06, while 10:00:09
    // is used as it is. An invalid stored stamp also yields the server's time.
    return stored.isValid() && now <= stored ? stored.addSecs(1) : now;
}

} // namespace drav
