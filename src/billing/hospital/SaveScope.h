#pragma once

#include "billing/hospital/HospitalLink.h"
#include "core/db/Connection.h"

#include <memory>

namespace drav {

// The transactions a bill's save writes in, on the connection the save was given: the linked pair when the
// hospital's database is written too, else that connection's own. Commit ends ours first, then the hospital's
// (a failing hospital commit throws HospitalCommitFailed) and answers the messages the linked save left for
// after it; drop, or leaving the scope, rolls back whatever is still open.
class SaveScope {
public:
    SaveScope(Connection &conn, bool linked)
    {
        if (linked)
            m_linked = std::make_unique<LinkedSave>(conn);
        else
            m_tx = std::make_unique<Transaction>(conn);
    }
    Connection &hosp() const { return m_linked->hosp(); }
    [[nodiscard]] QList<Notice> commit()
    {
        if (m_linked) return m_linked->commit();
        m_tx->commit();
        return {};
    }
    void drop()
    {
        m_tx.reset();
        m_linked.reset();
    }

private:
    std::unique_ptr<LinkedSave> m_linked;
    std::unique_ptr<Transaction> m_tx;
};

} // namespace drav
