#include "core/numbering/SeriesLock.h"

#include "core/db/Connection.h"

namespace drav {

void lockSeries(Connection &conn, const QString &series)
{
    if (!conn.isPostgresDb()) return;
    conn.run(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"),
             {QStringLiteral("drav.") + series.toUpper()});
}

} // namespace drav
