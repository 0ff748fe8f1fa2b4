#include "accounts/posting/LockDates.h"

#include "accounts/posting/PostingCommon.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/settings/TypedSettings.h"

#include <QHash>

namespace drav {

namespace {

// A period limit counts only when it reads as a date after 01/01/1980. Read as the database holds it now, so
// that a lock date another PC sets holds here at once.
QDate periodLimit(const QString &code)
{
    const QDateTime dt = toDateTime(settingTextFrom(mainConn(), code));
    if (!dt.isValid() || dt.date() <= QDate(1980, 1, 1)) return {};
    return dt.date();
}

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
    const QDate d = date.date();
    const QDate before = periodLimit(QStringLiteral("sylmlockdtb"));
    if (before.isValid() && d < before)
        return QStringLiteral("Transaction is not allowed before ") + shortDate(QDateTime(before, {})) +
               QLatin1Char(' ');
    const QDate after = periodLimit(QStringLiteral("sylmlockdta"));
    if (after.isValid() && d > after)
        return QStringLiteral("Transaction is not allowed after ") + shortDate(QDateTime(after, {})) +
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
    QList<QPair<QString, QDateTime>> found;
    while (q.next())
        found.append({toText(q.value(0)), toDateTime(q.value(1))});
    q.finish();
    QHash<QString, QDate> days;
    QStringList refusals;
    for (const auto &[acode, vdate] : found) {
        const QString key = acode.trimmed().toUpper();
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
    if (const QString refusal = newPostingRefusal(c, acode, date); !refusal.isEmpty()) return {refusal};
    return lockedPostingRefusals(c, documentRows(billNo, tc, vcode, true));
}

} // namespace drav
