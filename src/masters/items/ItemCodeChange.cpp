/*
 * Gives an item a new code throughout the main tables. changeItemCode checks the request and owns
 * the transaction; moveItemCode does the updates inside it, taking its list of columns from
 * itemCodeColumns.
 */
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"
#include "core/rights/Rights.h"
#include "masters/items/ItemRules.h"
#include "stock/BatchDetail.h"
#include "stock/StockLocks.h"
#include "stock/StockRows.h"

namespace drav {

// Finds the columns by name alone, so a table added to the registry with an icode or itemcode
// column is carried along without a change here.
QList<ItemCodeColumn> itemCodeColumns()
{
    QList<ItemCodeColumn> out;
    for (const TableDef *table : SchemaRegistry::instance().tables(TableScope::Main))
        for (const ColumnDef &column : table->columns) {
            const QString name = column.name.trimmed().toLower();
            if (name == QLatin1String("icode") || name == QLatin1String("itemcode"))
                out.append({table->name, column.name});
        }
    return out;
}

void moveItemCode(Connection &conn, const QString &oldCode, const QString &newCode, ItemCodeMove how)
{
    const QString from = oldCode.trimmed();
    const QString to = newCode.trimmed();
    // A save of either item waits, or is waited for, before any row of theirs is touched: the stock locks
    // come first, as in every save.
    lockItemStock(conn, {from, to});
    // Only a rename touches the item row itself; otherwise just the references move.
    if (how == ItemCodeMove::Rename)
        conn.execute(QStringLiteral("update item set code = ? where code = ?"), {to, from});
    // Names come from the schema registry, never from input. The stock rows move with their kept figures,
    // the batch table among them, by their home.
    for (const ItemCodeColumn &c : itemCodeColumns()) {
        // These two are left to moveStockRows below; a plain update here would leave it no rows
        // under the old code.
        if (c.table.compare(QLatin1String("billtr"), Qt::CaseInsensitive) == 0 ||
            c.table.compare(QLatin1String("item_Batch_Detail"), Qt::CaseInsensitive) == 0)
            continue;
        // A table may be registered without existing in this database, and updating it would fail.
        if (!tableExists(conn, c.table)) continue;
        const QString table = conn.dialect().quoteIdent(c.table);
        const QString column = conn.dialect().quoteIdent(c.column);
        conn.execute(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(table, column), {to, from});
    }
    moveStockRows(conn, from, to);
    refreshBatchItemDetails(conn, to);
}

// Returns the refusal to show, or an empty text once the change is committed.
QString changeItemCode(Connection &conn, const QString &oldCode, const QString &newCode)
{
    const QString from = oldCode.trimmed();
    const QString to = newCode.trimmed();
    if (!isManager(app().userLevel)) return QStringLiteral("You need Manager password to access this option");
    if (from.isEmpty() || to.isEmpty()) return QStringLiteral("Please enter New Code");
    if (to.size() > kItemCodeMax) return QStringLiteral("NewCode length must be less than 8 characters");
    Transaction tx(conn);
    // The locks come before the two existence checks, so that what they find still holds when the
    // codes are moved.
    lockItemStock(conn, {from, to});
    lockItemRow(conn, from);
    // A new code equal to the old one is refused here too, since the item itself already holds it.
    if (!isRecAbsent(KeyKind::Text, to, QStringLiteral("code"), QStringLiteral("item"), {}, &conn))
        return QStringLiteral("This code is already Exist");
    if (isRecAbsent(KeyKind::Text, from, QStringLiteral("code"), QStringLiteral("item"), {}, &conn))
        return QStringLiteral("Item code doesnot exists");
    moveItemCode(conn, from, to, ItemCodeMove::Rename);
    tx.commit();
    return {};
}

} // namespace drav
