/*
 * Judges posting dates by two separate rules: one allowed period taken from the settings, and a
 * lock day for each ledger taken from CLIENTLOCK. Refusals come back as text, empty meaning
 * allowed, and nothing is written. Only clientLockRefusals asks whether ledger locks are switched
 * on; the functions it calls apply a lock day whatever the setting says.
 */
#include "accounts/posting/LockDates.h"

#include "accounts/posting/PostingCommon.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/rights/SaveJudge.h"
#include "core/settings/TypedSettings.h"

#include <QHash>

namespace drav {

namespace {

// max() gives one row even when the ledger has no lock, so a missing lock shows as a null value
// rather than as no row; both end as an invalid QDate.
QDate lockDay(Connection &conn, const QString &acode)
{
    SqlResult q =
        conn.run(QStringLiteral("select max(lockdt) from CLIENTLOCK where acode = ?"), {rtrim(acode)});
    const QDateTime dt = q.next() ? toDateTime(q.value(0)) : QDateTime();
    return dt.isValid() ? dt.date() : QDate();
}

} // namespace

bool chkLockDates(const QDateTime &date)
{
    return lockDatesRefusal(date).isEmpty();
}

QString lockDatesRefusal(const QDateTime &date)
{
    return lockDatesRefusal(date, mainConn());
}

QString lockDatesRefusal(const QDateTime &date, Connection &conn)
{
    // As the database holds them now, so that a lock date another PC sets holds here at once.
    const LockPeriod period = lockPeriodFrom(conn);
    // Both bounds are allowed days: with an upper bound of 30 April, 30 April 23:50 passes and 1
    // May 00:00 is refused.
    const QDate d = date.date();
    if (period.before.isValid() && d < period.before)
        return QStringLiteral("Transaction is not allowed before ") +
               shortDate(QDateTime(period.before, {})) + QLatin1Char(' ');
    if (period.after.isValid() && d > period.after)
        return QStringLiteral("Transaction is not allowed after ") + shortDate(QDateTime(period.after, {})) +
               QLatin1Char(' ');
    return {};
}

QDateTime getClientLockDate(const QString &acode, Connection *conn)
{
    const QDate day = lockDay(connOrMain(conn), acode);
    return day.isValid() ? QDateTime(day, QTime(23, 59)) : QDateTime(QDate(1800, 1, 1), QTime(0, 0));
}

bool ledgerLocksOn()
{
    return settingOn(QStringLiteral("sylmclosing"));
}

QString newPostingRefusal(Connection &conn, const QString &acode, const QDateTime &date)
{
    const QDate day = lockDay(conn, acode);
    if (!day.isValid() || date.date() > day) return {};
    return QStringLiteral("Sorry this client is locked upto ") + shortDate(QDateTime(day, {}));
}

QStringList lockedPostingRefusals(Connection &conn, const SqlPart &rows)
{
    SqlResult q = conn.run(QStringLiteral("select acode, vdate from accounts where ") + rows.sql +
                               QStringLiteral(" order by acode, vdate"),
                           rows.params);
    // The rows are gathered and the query finished first, because the loop below runs further
    // queries on the same connection.
    QList<QPair<QString, QDateTime>> found;
    while (q.next())
        found.append({toText(q.value(0)), toDateTime(q.value(1))});
    q.finish();
    QHash<QString, QDate> days;
    QStringList refusals;
    for (const auto &[acode, vdate] : found) {
        const QString key = acode.trimmed().toUpper();
        // An invalid day is kept too, so a ledger without a lock is looked up once, not once per
        // row.
        if (!days.contains(key)) days.insert(key, lockDay(conn, acode));
        const QDate day = days.value(key);
        // A row dated any time on the lock day lies in the closed period.
        if (!day.isValid() || !vdate.isValid() || vdate.date() > day) continue;
        refusals << QStringLiteral("Sorry  client (") + acode + QLatin1Char(')') +
                        getCodeField(acode, QStringLiteral("client"), QStringLiteral("name"), &conn) +
                        QStringLiteral(" is locked upto ") + shortDate(QDateTime(day, {}));
    }
    return refusals;
}

QStringList clientLockRefusals(const QString &acode, const QString &billNo, const QString &tc,
                               const QString &vcode, const QDateTime &date, Connection *conn)
{
    if (!ledgerLocksOn()) return {};
    Connection &c = connOrMain(conn);
    // A free new date is not enough. With a lock day of 31 March, moving a voucher from 20 March
    // to 5 April passes here, but its stored rows are refused below.
    if (const QString refusal = newPostingRefusal(c, acode, date); !refusal.isEmpty()) return {refusal};
    return lockedPostingRefusals(c, documentRows(billNo, tc, vcode, true));
}

} // namespace drav
