#include "core/db/SpillingReads.h"

#include "core/db/Connection.h"

namespace drav {

namespace {

// The page cache while a long read spills its sorts, in KiB as SQLite takes a negative size.
constexpr int kReadCacheKb = -8192;

// Whether the setting may change now without losing anything.
bool canSwitch(Connection &conn)
{
    if (!conn.isSqliteDb() || conn.inTransaction()) return false;
    SqlResult q = conn.run(QStringLiteral("select count(*) from sqlite_temp_master"));
    const bool none = q.next() && q.value(0).toLongLong() == 0;
    q.finish();
    return none;
}

} // namespace

SpillingReads::SpillingReads(Connection &conn, Work work) : m_conn(conn)
{
    try {
        if (!canSwitch(m_conn)) return;
        m_conn.run(QStringLiteral("PRAGMA temp_store=FILE")).finish();
        m_active = true;
        if (work == Work::BulkWrite) return;
        // A sort keeps as much in memory as the page cache may hold before it spills: a smaller cache for
        // the read keeps a year's sort to a few pages, and the pages read come from the mapped file anyway.
        SqlResult q = m_conn.run(QStringLiteral("PRAGMA cache_size"));
        if (q.next()) m_cacheSize = q.value(0).toLongLong();
        q.finish();
        if (m_cacheSize != 0) m_conn.run(QStringLiteral("PRAGMA cache_size=%1").arg(kReadCacheKb)).finish();
    } catch (...) {
        // The read goes on with the sorts in memory.
    }
}

SpillingReads::~SpillingReads()
{
    if (!m_active) return;
    try {
        if (m_cacheSize != 0) m_conn.run(QStringLiteral("PRAGMA cache_size=%1").arg(m_cacheSize)).finish();
    } catch (...) {
        // Left with the smaller cache: slower reads on this connection, nothing lost.
    }
    try {
        if (canSwitch(m_conn)) m_conn.run(QStringLiteral("PRAGMA temp_store=MEMORY")).finish();
    } catch (...) {
        // Left spilling: slower saves on this connection, nothing lost.
    }
}

} // namespace drav
