/*
 * Derives maintenance codes by plain arithmetic from a key and a date or challenge, compares typed
 * ones, and tells whether bills exist.
 */
#include "core/startup/Maintenance.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"

#include <QRandomGenerator>
#include <cmath>

namespace drav {

bool hasSavedBills(Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("Select count(1) from Bill "));
    return q.next() && toNumber(q.value(0)) > 0;
}

qint64 dailyMaintenanceCode(const QDate &day, int key)
{
    // 15 March 2024 gives 118785 + 314187 + 62744 = 495716; with key 7, (495716 * 13 + 7) %
    // 1000000 = 444315.
    const qint64 seed = qint64(day.day()) * 7919 + qint64(day.month()) * 104729 + qint64(day.year()) * 31;
    return (seed * 13 + key) % 1000000;
}

qint64 challengeMaintenanceCode(qint64 challenge, int key)
{
    return (challenge * 37 + key * 11) % 1000000;
}

qint64 newMaintenanceChallenge()
{
    // bounded excludes its limit, so the range is 100000 to 999999.
    return 100000 + QRandomGenerator::system()->bounded(900000);
}

bool maintenanceCodeMatches(const QString &typed, qint64 expected)
{
    const auto n = parseAmount(typed);
    const double v = n ? *n : 0.0;
    return std::fabs(v - double(expected)) < 0.5;
}

} // namespace drav
