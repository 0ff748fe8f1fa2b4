#include "admin/maintenance/MaintenanceRepairs.h"

#include "admin/maintenance/CodeChange.h"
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

// The columns that hold a bill's number: stored by the code rule, a bill "CA1 " is found as CA1.
const QList<QPair<QString, QString>> &billNumbers()
{
    static const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("bill"), QStringLiteral("billno")},
        {QStringLiteral("billtr"), QStringLiteral("billno")},
        {QStringLiteral("billhd"), QStringLiteral("billno")},
        {QStringLiteral("accounts"), QStringLiteral("billno")},
    };
    return columns;
}

// The columns that hold an item's or a ledger's code, the master's own first, as the registry names them
// (those the database holds): a line, head or voucher under "CUS1 " joins ledger CUS1's. A line's item code
// and the batch table's are the kept figures' home's to mend (mendStockCodes).
QList<QPair<QString, QString>> masterCodeColumns(Connection &conn, CodeKind kind)
{
    QList<QPair<QString, QString>> out;
    for (auto [table, column] : codeColumns(conn, kind)) {
        column.remove(QLatin1Char('"'));
        const bool home = kind == CodeKind::Item &&
                          (table.compare(QLatin1String("billtr"), Qt::CaseInsensitive) == 0 ||
                           table.compare(QLatin1String("item_Batch_Detail"), Qt::CaseInsensitive) == 0);
        if (!home) out.append({table, column});
    }
    return out;
}

// The columns the older programs let NUL characters into, as (table, column): the lines' descriptions and
// every code and number column the repair mends by the code rule.
QList<QPair<QString, QString>> repairedColumns(Connection &conn)
{
    QList<QPair<QString, QString>> out{{QStringLiteral("billtr"), QStringLiteral("desc")}};
    out << masterCodeColumns(conn, CodeKind::Item) << masterCodeColumns(conn, CodeKind::Ledger)
        << billNumbers();
    return out;
}

// SQLite's replace() stops at a NUL in its pattern, so each damaged cell is read, mended here and written
// back by its row id. A line's item code and batch, which its stock is counted by, are the kept figures'
// home's to mend (mendStockCodes).
int cleanColumn(Connection &conn, const QString &table, const QString &column)
{
    if (!chkTableExists(table, &conn)) return 0;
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
    for (const auto &[rowId, text] : damaged)
        conn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t, c), {text, rowId});
    return int(damaged.size());
}

// Stores the cells of a column by the code rule where they are not so, but for the values in `kept`.
int mendCodes(Connection &conn, const QString &table, const QString &column, const QStringList &kept = {})
{
    if (!chkTableExists(table, &conn)) return 0;
    const QString t = checkedTable(table, conn);
    const QString c = checkedColumn(table, column, conn);
    SqlPart where{QStringLiteral("%1 <> %2").arg(c, conn.dialect().codeText(c)), {}};
    if (!kept.isEmpty()) {
        const SqlPart in = conn.dialect().inList(c, kept);
        appendCond(where, QStringLiteral("NOT ") + in.sql, in.params);
    }
    return conn.execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE ").arg(t, c, conn.dialect().codeText(c)) +
                            where.sql,
                        where.params);
}

// The values of a code column whose code, stored by the rule, would be another row's: two items or two
// bills would stand as one. Each is answered with the code it would be mended to.
QList<QPair<QString, QString>> clashingCodes(Connection &conn, const QString &table, const QString &column,
                                             const QString &alike)
{
    const QString t = checkedTable(table, conn);
    const QString c = checkedColumn(table, column, conn);
    const QString mended = conn.dialect().codeText(QStringLiteral("d.") + c);
    // Another row clashes when it is stored so already or mends to the same.
    SqlResult q = conn.run(QStringLiteral("SELECT DISTINCT d.%1, %2 FROM %3 d WHERE d.%1 <> %2 AND EXISTS "
                                          "(SELECT 1 FROM %3 o WHERE o.%1 <> d.%1 AND %4 = %2 %5)")
                               .arg(c, mended, t, conn.dialect().codeText(QStringLiteral("o.") + c), alike));
    QList<QPair<QString, QString>> out;
    while (q.next())
        out << QPair<QString, QString>{q.value(0).toString(), q.value(1).toString()};
    return out;
}

QStringList firstsOf(const QList<QPair<QString, QString>> &pairs)
{
    QStringList out;
    for (const auto &p : pairs)
        out << p.first;
    return out;
}

// The masters' codes and the bill numbers, then every column that refers to them, by the code rule. A code
// whose mended form another master row or bill has already is left as it stands, where it is referred to
// too, and named: the masters are merged by Code Change, and a bill's number is another bill's. Answers the
// item codes so left, whose lines keep them.
QStringList mendCodeColumns(Connection &conn, CharacterRepair &done)
{
    QStringList items;
    for (const CodeKind kind : {CodeKind::Item, CodeKind::Ledger}) {
        const QString what = kind == CodeKind::Item ? QStringLiteral("Item") : QStringLiteral("Ledger");
        const QList<QPair<QString, QString>> columns = masterCodeColumns(conn, kind);
        const auto &[master, code] = columns.first();
        const QList<QPair<QString, QString>> clash = clashingCodes(conn, master, code, {});
        for (const auto &[stored, mended] : clash)
            done.notMended << QStringLiteral("%1 code \"%2\" not mended: %1 %3 has that code (merge them by "
                                             "Code Change).")
                                  .arg(what, stored, mended);
        const QStringList kept = firstsOf(clash);
        for (const auto &[table, column] : columns)
            done.codesMended += mendCodes(conn, table, column, kept);
        if (kind == CodeKind::Item) items = kept;
    }
    // A bill number kept because another bill of its kind has the mended one stays so in every column
    // that holds it, so the bill keeps its lines, heads and vouchers.
    const QList<QPair<QString, QString>> clash = clashingCodes(
        conn, QStringLiteral("bill"), QStringLiteral("billno"), QStringLiteral("AND o.tc = d.tc"));
    for (const auto &[stored, number] : clash)
        done.notMended << QStringLiteral(
                              "Bill number \"%1\" not mended: bill %2 of its kind has that number.")
                              .arg(stored, number);
    for (const auto &[table, column] : billNumbers())
        done.codesMended += mendCodes(conn, table, column, firstsOf(clash));
    return items;
}

// The items the lines name and the master lacks, compared by the code rule: a line's "I1 " is item I1's,
// and gets no second item beside it.
int addMissingItems(Connection &conn)
{
    const int width = getColumnSize(QStringLiteral("item"), QStringLiteral("name"), 50);
    const QString desc = checkedColumn(QStringLiteral("billtr"), QStringLiteral("desc"), conn);
    const QString icode = conn.dialect().codeText(QStringLiteral("icode"));
    // One row per missing code, however many lines use it or however they spell it.
    const QString missing = QStringLiteral("FROM billtr WHERE icode IS NOT NULL AND %1 <> '' AND %1 NOT IN "
                                           "(SELECT %2 FROM item WHERE code IS NOT NULL) GROUP BY %1")
                                .arg(icode, conn.dialect().codeText(QStringLiteral("code")));
    QStringList codes;
    {
        SqlResult q = conn.run(QStringLiteral("SELECT max(%1) ").arg(icode) + missing);
        while (q.next())
            codes << q.value(0).toString();
    }
    if (codes.isEmpty()) return 0;
    Transaction tx(conn);
    conn.execute(QStringLiteral("INSERT INTO item (code, name) SELECT max(%4), "
                                "coalesce(substr(max(%1), 1, %2), max(%4)) %3")
                     .arg(desc)
                     .arg(width)
                     .arg(missing, icode));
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
        for (const auto &[table, column] : repairedColumns(conn))
            done.valuesCleaned += cleanColumn(conn, table, column);
    const QStringList keptItems = mendCodeColumns(conn, done);
    const MendedStockCodes lines = mendStockCodes(conn, keptItems);
    done.codesMended += lines.cells;
    done.valuesCleaned += lines.nulCells;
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
