/*
 * Reads the stock levels of one item group and writes edited levels back to the item table. The
 * code that groupReorderLevels puts in each row is the key saveReorderLevels updates by, so it
 * must come back unchanged; the name is read but never written.
 */
#include "masters/stock/ReorderLevels.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/picklist/AddProcs.h"
#include "core/rights/Rights.h"

namespace drav {

QList<ReorderRow> groupReorderLevels(const QString &group, Connection &conn)
{
    QList<ReorderRow> out;
    // Selected in the field order of ReorderRow, because the rows below are built by position.
    SqlResult q =
        conn.run(QStringLiteral(
                     "select code, name, reorder, minlavel, maxlavel from item where grp = ? order by code"),
                 {group.trimmed()});
    while (q.next())
        out << ReorderRow{toText(q.value(0)).trimmed(), toText(q.value(1)).trimmed(), toNumber(q.value(2)),
                          toNumber(q.value(3)), toNumber(q.value(4))};
    return out;
}

bool saveReorderLevels(const QList<ReorderRow> &rows, Connection &conn, QString *message)
{
    if (!hasMasterRight(QStringLiteral("mnuitemmaster"), &conn)) {
        if (message) *message = menuRightRefusal();
        return false;
    }
    Transaction tx(conn);
    // Values are bound by position: maximum, minimum, reorder, the reverse of the reading order.
    for (const ReorderRow &r : rows)
        conn.execute(QStringLiteral("update item set maxlavel = ?, minlavel = ?, reorder = ? where code = ?"),
                     {r.maxLevel, r.minLevel, r.reorder, r.code});
    tx.commit();
    return true;
}

} // namespace drav
