#include "core/db/SpillingReads.h"

#include "core/db/Connection.h"

namespace drav {

namespace {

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

SpillingReads::SpillingReads(Connection &conn) : m_conn(conn)
{
    try {
        if (!canSwitch(m_conn)) return;
        m_conn.run(QStringLiteral("PRAGMA temp_store=FILE")).finish();
        m_active = true;
    } catch (...) {
        // The read goes on with the sorts in memory.
    }
}

SpillingReads::~SpillingReads()
{
    if (!m_active) return;
    try {
        if (canSwitch(m_conn)) m_conn.run(QStringLiteral("PRAGMA temp_store=MEMORY")).finish();
    } catch (...) {
        // Left spilling: slower saves on this connection, nothing lost.
    }
}

} // namespace drav
