/*
 * Keeps an edit from overwriting a change made elsewhere, using the bill's lastmod as a version
 * stamp. readBillStamp reads the stamp, lockBillForEdit compares an earlier one with the stored
 * one under row locks, and nextBillStamp gives a later one to write.
 */
#include "billing/operations/BillEditGuard.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "stock/StockLocks.h"

namespace drav {

QDateTime readBillStamp(Connection &conn, const QString &billNo, const QString &tc)
{
    SqlResult q = conn.run(QStringLiteral("SELECT lastmod FROM bill WHERE billno = ? AND tc = ?"),
                           {rtrim(billNo), rtrim(tc)});
    return q.next() ? toDateTime(q.value(0), QDateTime()) : QDateTime();
}

BillEditLock lockBillForEdit(Connection &conn, const QString &billNo, const QString &tc,
                             const std::optional<QDateTime> &loaded)
{
    // Row locks end with their transaction, so without one the checks below would no longer hold
    // by the time the caller writes.
    if (!conn.inTransaction())
        throw AppError(ErrGeneral, QStringLiteral("A bill is locked for an edit inside its transaction."));
    const QString no = billNo.trimmed();
    lockBillRows(conn, no, tc);
    SqlResult q =
        conn.run(QStringLiteral("SELECT CancelBill, lastmod FROM bill WHERE billno = ? AND tc = ?") +
                     conn.dialect().lockRowsClause(),
                 {no, rtrim(tc)});
    BillEditLock out;
    if (!q.next()) {
        out.refusal = QStringLiteral("Bill No ") + no +
                      QStringLiteral(" has been deleted on another computer since it was loaded, so this "
                                     "change is not saved.");
        return out;
    }
    // Both values are taken out of the row before the result is finished.
    const bool cancelled = toNumber(q.value(0)) == 1;
    out.stored = toDateTime(q.value(1), QDateTime());
    q.finish();
    // Cancellation is tested first, so a cancelled bill whose stamp also differs gets the
    // cancellation message. Without a loaded stamp, no comparison is made.
    if (cancelled)
        out.refusal = QStringLiteral("Bill No ") + no +
                      QStringLiteral(" has been cancelled on another computer since it was loaded, so this "
                                     "change is not saved.");
    else if (loaded && *loaded != out.stored)
        out.refusal = QStringLiteral("Bill No ") + no +
                      QStringLiteral(" has been changed on another computer since it was loaded, so this "
                                     "change is not saved. Open the bill again and make the change there.");
    return out;
}

QDateTime nextBillStamp(const QDateTime &now, const QDateTime &stored)
{
    // Keeps stamps rising even when the clock lags or two saves share a moment: stored 10:00:05
    // and now 10:00:03 give 10:00:06.
    return stored.isValid() && now <= stored ? stored.addSecs(1) : now;
}

} // namespace drav
