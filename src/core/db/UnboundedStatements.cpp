#include "core/db/UnboundedStatements.h"

#include "core/db/Connection.h"

namespace drav {

UnboundedStatements::UnboundedStatements(Connection &conn) : m_conn(conn)
{
    if (!m_conn.isPostgresDb()) return;
    SqlResult q = m_conn.run(QStringLiteral("select current_setting('statement_timeout')"));
    if (q.next()) m_before = q.value(0).toString();
    q.finish();
    if (m_before.isEmpty()) return;
    m_conn.run(QStringLiteral("select set_config('statement_timeout', '0', false)")).finish();
}

UnboundedStatements::~UnboundedStatements()
{
    if (m_before.isEmpty()) return;
    try {
        m_conn.run(QStringLiteral("select set_config('statement_timeout', ?, false)"), {m_before}).finish();
    } catch (...) {
        // A session lost meanwhile gets the clerk's timeout again when it is opened anew.
    }
}

} // namespace drav
