#pragma once

#include <QDateTime>

namespace drav {

class Connection;

// How a stored entry's age is counted against "sylklstnody".
enum class LockAge {
    RoundedDays, // the sale bills: days with their fraction from the server's time, rounded (halves to even)
    WholeDays,   // the purchase bills and the vouchers: whole days between the two dates
};

// The lock of old entries as the database holds it at this moment (never the log-on's copy of the
// settings, so that a lock another PC sets holds here at once): an entry of `date` is locked when
// "sylkallprev" is yes, or when its age from `now` is above "sylklstnody" (off at -1 or below).
bool oldEntryLocked(const QDateTime &date, const QDateTime &now, LockAge age, Connection &conn);

// The same lock as it holds the logged-on user: a manager ("MANAGER", "ADMIN") passes it, at the load, the
// Add and the save alike; any other user is held by it.
bool oldEntryLockHolds(const QDateTime &date, const QDateTime &now, LockAge age, Connection &conn);

} // namespace drav
