#include "admin/settings/EditLock.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/startup/Prepare.h"

namespace drav {

bool readStopEdit(Connection &conn)
{
    OpenOptions o;
    o.conn = &conn;
    const Recordset rs = openRecordset(QStringLiteral("select StopEdit from MasterSettings"), {}, o);
    return !rs.isEmpty() && int(toNumber(rs.value(0))) == 1;
}

void saveStopEdit(Connection &conn, bool stop)
{
    {
        Transaction t(conn);
        execQuery(QStringLiteral("Delete from MasterSettings"), {}, &conn);
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("StopEdit"), stop ? 1 : 0);
        writeTableRow(QStringLiteral("MasterSettings"), WriteMode::Insert, cols, {}, &conn);
        t.commit();
    }
    setEditAllowed(!stop);
}

} // namespace drav
