#include "admin/maintenance/MaintenanceRepairs.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/schema/Schema.h"
#include "stock/BatchDetail.h"
#include "stock/StockSign.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace drav {

namespace {

// The columns the older programs let NUL characters into, as (table, column).
const QList<QPair<QString, QString>> &repairedColumns()
{
    static const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("billtr"), QStringLiteral("desc")},
        {QStringLiteral("bill"), QStringLiteral("acode")},
        {QStringLiteral("bill"), QStringLiteral("billno")},
        {QStringLiteral("billtr"), QStringLiteral("icode")},
        {QStringLiteral("billtr"), QStringLiteral("codefld1")},
        {QStringLiteral("billtr"), QStringLiteral("billno")},
        {QStringLiteral("billtr"), QStringLiteral("acode")},
        {QStringLiteral("accounts"), QStringLiteral("acode")},
    };
    return columns;
}

// SQLite's replace() stops at a NUL in its pattern, so each damaged cell is read, mended here and written
// back by its row id.
int cleanColumn(Connection &conn, const QString &table, const QString &column)
{
    const QString t = checkedTable(table, conn);
    const QString c = checkedColumn(table, column, conn);
    QList<QPair<qint64, QString>> damaged;
    {
        SqlResult q =
            conn.run(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE instr(%1, char(0)) > 0").arg(c, t));
        while (q.next())
            damaged.append({q.value(0).toLongLong(), q.value(1).toString()});
    }
    for (auto &[rowId, text] : damaged)
        conn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t, c),
                     {text.replace(QChar(0), QLatin1Char(' ')), rowId});
    return int(damaged.size());
}

int addMissingItems(Connection &conn)
{
    const int width = getColumnSize(QStringLiteral("item"), QStringLiteral("name"), 50);
    const QString desc = checkedColumn(QStringLiteral("billtr"), QStringLiteral("desc"), conn);
    // One row per missing code, however many lines use it.
    const QString missing = QStringLiteral("FROM billtr WHERE icode IS NOT NULL AND trim(icode) <> '' AND "
                                           "icode NOT IN (SELECT code FROM item WHERE code IS NOT NULL)");
    int count = 0;
    {
        SqlResult q = conn.run(QStringLiteral("SELECT count(DISTINCT icode) ") + missing);
        if (q.next()) count = q.value(0).toInt();
    }
    if (count == 0) return 0;
    QList<BatchKey> batches;
    {
        SqlResult q = conn.run(QStringLiteral("SELECT DISTINCT icode, codefld1 ") + missing);
        while (q.next())
            batches << BatchKey{q.value(0).toString(), q.value(1).toString()};
    }
    // The item comes with the balances its rows give by the stock rule, as the posting would have kept
    // them, and its batch rows: a sale judges its stock by both.
    const QString sign = stockSignSql();
    conn.execute(
        QStringLiteral("INSERT INTO item (code, name, balance, balance2, balance3) SELECT icode, "
                       "coalesce(substr(max(%1), 1, %2), icode), round(coalesce(sum(qty * %4), 0), 3), "
                       "round(coalesce(sum(qty2 * %4), 0), 3), round(coalesce(sum(qty3 * %4), 0), 3) "
                       "%3 GROUP BY icode")
            .arg(desc)
            .arg(width)
            .arg(missing, sign));
    refreshBatchDetail(conn, batches);
    return count;
}

} // namespace

CharacterRepair repairSpecialCharacters(Connection &conn)
{
    registerSchema();
    CharacterRepair done;
    Transaction tx(conn);
    if (conn.isSqliteDb())
        for (const auto &[table, column] : repairedColumns())
            done.valuesCleaned += cleanColumn(conn, table, column);
    done.itemsAdded = addMissingItems(conn);
    tx.commit();
    return done;
}

void removeDuplicateCodes(Connection &conn, const QString &table)
{
    const QString t = table.trimmed().toLower();
    if (t != QLatin1String("item") && t != QLatin1String("client") && t != QLatin1String("igroup") &&
        t != QLatin1String("pgroup"))
        throw AppError(ErrGeneral, QStringLiteral("Duplicates are removed from the item, ledger and group "
                                                  "masters only, not from ") +
                                       table);
    delDuplicates(conn, t, QStringLiteral("code"));
}

Outcome refreshColumnLengths(Connection &conn)
{
    return upgradeSchema(conn);
}

} // namespace drav
