#include "accounts/posting/LockDates.h"

#include "accounts/posting/PostingCommon.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

#include <QHash>

namespace drav {

namespace {

// A period limit counts only when it reads as a date after 01/01/1980.
QDate periodLimit(const QString &code)
{
    const QDateTime dt = toDateTime(settingValue(code, QString()));
    if (!dt.isValid() || dt.date() <= QDate(1980, 1, 1)) return {};
    return dt.date();
}

bool refuse(bool show, const QString &text)
{
    if (show) msgBox(text);
    return false;
}

QDate lockDay(Connection &conn, const QString &acode)
{
    SqlResult q =
        conn.run(QStringLiteral("select max(lockdt) from CLIENTLOCK where acode = ?"), {rtrim(acode)});
    const QDateTime dt = q.next() ? toDateTime(q.value(0)) : QDateTime();
    return dt.isValid() ? dt.date() : QDate();
}

} // namespace

bool chkLockDates(const QDateTime &date, bool showMessage)
{
    const QString refusal = lockDatesRefusal(date);
    return refusal.isEmpty() || refuse(showMessage, refusal);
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

bool newPostingLocked(Connection &conn, const QString &acode, const QDateTime &date)
{
    const QDate day = lockDay(conn, acode);
    if (!day.isValid() || date.date() > day) return false;
    msgBox(QStringLiteral("Sorry this client is locked upto ") + shortDate(QDateTime(day, {})));
    return true;
}

bool existingPostingsLocked(Connection &conn, const SqlPart &rows)
{
    SqlResult q = conn.run(QStringLiteral("select acode, vdate from accounts where ") + rows.sql +
                               QStringLiteral(" order by acode, vdate"),
                           rows.params);
    QList<QPair<QString, QDateTime>> found;
    while (q.next())
        found.append({toText(q.value(0)), toDateTime(q.value(1))});
    q.finish();
    QHash<QString, QDate> days;
    bool locked = false;
    for (const auto &[acode, vdate] : found) {
        const QString key = acode.trimmed().toUpper();
        if (!days.contains(key)) days.insert(key, lockDay(conn, acode));
        const QDate day = days.value(key);
        // A row dated any time on the lock day lies in the closed period.
        if (!day.isValid() || !vdate.isValid() || vdate.date() > day) continue;
        msgBox(QStringLiteral("Sorry  client (") + acode + QLatin1Char(')') +
               getCodeField(acode, QStringLiteral("client"), QStringLiteral("name"), &conn) +
               QStringLiteral(" is locked upto ") + shortDate(QDateTime(day, {})));
        locked = true;
    }
    return locked;
}

bool chkClientLock(const QString &acode, const QString &billNo, const QString &tc, const QString &vcode,
                   const QDateTime &date, Connection *conn)
{
    if (!ledgerLocksOn()) return true;
    Connection &c = connOrMain(conn);
    if (newPostingLocked(c, acode, date)) return false;
    return !existingPostingsLocked(c, documentRows(billNo, tc, vcode, true));
}

} // namespace drav
