/*
 * Stores the switch as 1 or 0 by clearing MasterSettings and inserting a fresh row, both ahead of
 * the single commit, so no old row needs matching.
 */
#include "admin/settings/EditLock.h"

#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"

namespace drav {

void saveStopEdit(Connection &conn, bool stop)
{
    Transaction t(conn);
    execQuery(QStringLiteral("Delete from MasterSettings"), {}, &conn);
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("StopEdit"), stop ? 1 : 0);
    writeTableRow(QStringLiteral("MasterSettings"), WriteMode::Insert, cols, {}, &conn);
    t.commit();
}

} // namespace drav
