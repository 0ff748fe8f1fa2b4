/*
 * Builds a statement that holds its locks for a long time and detects, from a second connection,
 * when it has them. The caller runs the statement elsewhere and sets the flag if it ends.
 */
#include "TypedChange.h"

#include "core/AppError.h"
#include "core/db/Connection.h"

#include <QThread>

namespace drav::bench {

namespace {

// Also the text by which typedChangeHolds finds the statement on PostgreSQL, so both must use this
// constant.
const QString kPause = QStringLiteral("pg_sleep(600)");

} // namespace

QString slowTypedChange(DbKind kind)
{
    // The sleep is selected from n, whose count needs the whole update done first.
    if (kind == DbKind::Postgres)
        return QStringLiteral("with u as (update item set name = name returning 1), n as (select "
                              "count(*) as c from u) select c, %1 from n")
            .arg(kPause);
    return QStringLiteral("update item set name = name where (with recursive n(x) as (select 1 union all "
                          "select x + 1 from n where x < 4000000000) select count(*) from n) > 0");
}

bool typedChangeHolds(const ConnectionSpec &shopDb, const std::atomic<bool> &ended)
{
    auto probe = Connection::open(shopDb);
    const bool pg = probe->isPostgresDb();
    // With no busy timeout a held lock is reported at once instead of being waited for.
    if (!pg) probe->setBusyTimeout(0);
    for (int i = 0; i < 400 && !ended; ++i) {
        if (pg) {
            // backend_xid is set once a transaction has begun to write; the pid test leaves out
            // this probe itself.
            SqlResult q =
                probe->run(QStringLiteral("select count(*) from pg_stat_activity where backend_xid is "
                                          "not null and query like ? and pid <> pg_backend_pid()"),
                           {QStringLiteral("%") + kPause + QStringLiteral("%")});
            if (q.next() && q.value(0).toInt() > 0) return true;
        } else {
            try {
                Transaction tx(*probe);
            } catch (const DbError &e) {
                // Being refused a transaction as busy is the sign awaited; other errors go to the
                // caller.
                if (e.failure() == DbFailure::Busy) return true;
                throw;
            }
        }
        // 400 rounds of 25 ms make the ten seconds, with the probes' own time on top.
        QThread::msleep(25);
    }
    return false;
}

} // namespace drav::bench
