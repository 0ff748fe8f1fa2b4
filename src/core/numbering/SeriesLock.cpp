#include "core/numbering/SeriesLock.h"

#include "core/db/Connection.h"

#include <QRandomGenerator>

namespace drav {

void lockSeries(Connection &conn, const QString &series)
{
    if (!conn.isPostgresDb()) return;
    conn.run(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"),
             {QStringLiteral("drav.") + series.toUpper()});
}

QString provisionalNumber()
{
    // 46 random bits: two counters' keys, held side by side for a save's length, do not meet.
    quint64 v = QRandomGenerator::global()->generate64();
    QString key(10, QLatin1Char('~'));
    for (qsizetype i = 1; i < key.size(); ++i, v /= 36)
        key[i] = QLatin1Char("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[v % 36]);
    return key;
}

} // namespace drav
