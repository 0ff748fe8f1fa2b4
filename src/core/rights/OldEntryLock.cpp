/*
 * Tells whether a stored entry is too old to be changed, from two settings read through the given
 * connection on each call.
 */
#include "core/rights/OldEntryLock.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/settings/TypedSettings.h"

#include <cmath>

namespace drav {

bool oldEntryLocked(const QDateTime &date, const QDateTime &now, LockAge age, Connection &conn)
{
    if (settingOnFrom(conn, QStringLiteral("sylkallprev"))) return true;
    const QString days = settingTextFrom(conn, QStringLiteral("sylklstnody"));
    const double limit = toNumber(days);
    if (days.trimmed().isEmpty() || limit <= -1 || !date.isValid()) return false;
    // With a limit of 2, an age of 60 hours is 2.5 days, rounds to 2 and stays open; 61 hours
    // rounds to 3 and locks. Whole days count midnights, so 23:59 to 00:01 is one day. Dates after
    // now count by distance too.
    const double old = age == LockAge::RoundedDays
                           ? roundHalfEven(std::fabs(double(date.msecsTo(now)) / 86400000.0), 0)
                           : double(std::abs(date.date().daysTo(now.date())));
    return limit < old;
}

bool oldEntryLockHolds(const QDateTime &date, const QDateTime &now, LockAge age, Connection &conn)
{
    return !isManager(app().userLevel) && oldEntryLocked(date, now, age, conn);
}

} // namespace drav
