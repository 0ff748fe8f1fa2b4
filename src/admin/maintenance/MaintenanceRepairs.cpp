#include "admin/maintenance/MaintenanceRepairs.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/schema/Schema.h"
#include "stock/StockRows.h"

#include <QList>
#include <QPair>
#include <QStringList>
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
// back by its row id. A row's item code and batch are what its stock is counted by: the kept figures' home
// writes them and brings the figures of their items to the mended rows.
int cleanColumn(Connection &conn, const QString &table, const QString &column)
{
    const QString t = checkedTable(table, conn);
    const QString c = checkedColumn(table, column, conn);
    QList<QPair<qint64, QString>> damaged;
    {
        SqlResult q =
            conn.run(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE instr(%1, char(0)) > 0").arg(c, t));
        while (q.next())
            damaged.append(
                {q.value(0).toLongLong(), q.value(1).toString().replace(QChar(0), QLatin1Char(' '))});
    }
    const bool counted = table.compare(QLatin1String("billtr"), Qt::CaseInsensitive) == 0 &&
                         (column.compare(QLatin1String("icode"), Qt::CaseInsensitive) == 0 ||
                          column.compare(QLatin1String("codefld1"), Qt::CaseInsensitive) == 0);
    if (counted) {
        mendStockRowCodes(conn, column, damaged);
        return int(damaged.size());
    }
    for (const auto &[rowId, text] : damaged)
        conn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t, c), {text, rowId});
    return int(damaged.size());
}

// The items the lines name and the master lacks, compared as the stock compares codes (trimmed, in
// capitals): a line's "I1 " is item I1's, and gets no second item beside it.
int addMissingItems(Connection &conn)
{
    const int width = getColumnSize(QStringLiteral("item"), QStringLiteral("name"), 50);
    const QString desc = checkedColumn(QStringLiteral("billtr"), QStringLiteral("desc"), conn);
    // One row per missing code, however many lines use it or however they spell it.
    const QString missing = QStringLiteral(
        "FROM billtr WHERE icode IS NOT NULL AND trim(icode) <> '' AND upper(trim(icode)) NOT IN "
        "(SELECT upper(trim(code)) FROM item WHERE code IS NOT NULL) GROUP BY upper(trim(icode))");
    QStringList codes;
    {
        SqlResult q = conn.run(QStringLiteral("SELECT max(trim(icode)) ") + missing);
        while (q.next())
            codes << q.value(0).toString();
    }
    if (codes.isEmpty()) return 0;
    Transaction tx(conn);
    conn.execute(QStringLiteral("INSERT INTO item (code, name) SELECT max(trim(icode)), "
                                "coalesce(substr(max(%1), 1, %2), max(trim(icode))) %3")
                     .arg(desc)
                     .arg(width)
                     .arg(missing));
    // The item comes with the stock its rows give and its batch rows, kept by their home: a sale judges its
    // stock by both.
    refreshKeptStock(conn, codes);
    tx.commit();
    return int(codes.size());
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
