#pragma once

namespace drav {

class Connection;

// While it lives, an SQLite connection's sorts and temporary results beyond the page cache go to a temporary
// file instead of private memory: the year closing groups over a million item rows (478 MB at its peak
// otherwise, 296 MB so). The page cache is smaller meanwhile, since a sort holds as much as the cache may
// before it spills; it is restored after. Only around reads: saves keep their journals in memory. SQLite
// drops every temporary table when this setting changes, so it changes only while the connection holds none
// and no transaction is open; otherwise, and on PostgreSQL, it does nothing.
class SpillingReads {
public:
    // A bulk write into a database no PC uses yet (the new year's file) keeps its statement and savepoint
    // journals in a file too, since in memory they grow with every row of its one transaction and SQLite
    // walks them from their start; its page cache stays as it is.
    enum class Work { Reads, BulkWrite };
    explicit SpillingReads(Connection &conn, Work work = Work::Reads);
    ~SpillingReads();
    SpillingReads(const SpillingReads &) = delete;
    SpillingReads &operator=(const SpillingReads &) = delete;

    bool active() const { return m_active; }

private:
    Connection &m_conn;
    bool m_active = false;
    long long m_cacheSize = 0; // the connection's own page cache setting, restored at the end
};

} // namespace drav
