/*
 * Finds and deletes bill lines whose item code matches no item row, and fills empty gross figures
 * on sale and sale-return bills. Both deletions gather their rows through rowsToDelete and pass
 * them to deleteRows inside one Transaction, so an AppError on the way leaves before the commit. A
 * listed line carries its row identity as text, and the deletion finds it again by that key.
 * updateGrossTotals stands apart: it fills the lines first, because the bill totals are summed
 * from them.
 */
#include "admin/maintenance/LineRepairs.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/schema/Schema.h"
#include "stock/BatchDetail.h"
#include "stock/StockRows.h"

#include <QSet>

namespace drav {

namespace {

// PostgreSQL gives an updated row a new ctid, so there a key listed earlier stops matching once
// the line is changed. A SQLite rowid survives an update.
QString rowIdentity(const Connection &conn)
{
    return conn.isSqliteDb() ? QStringLiteral("rowid") : QStringLiteral("ctid");
}

// The identity read back as the database compares it.
QString identityParam(const Connection &conn)
{
    // The key is bound as text: SQLite converts it when comparing with rowid, while PostgreSQL
    // needs the cast to tid.
    return conn.isSqliteDb() ? QStringLiteral("?") : QStringLiteral("CAST(? AS tid)");
}

// Refers to billtr by name, so a statement using it must not alias that table. A line with a NULL
// icode counts as missing too, since NULL equals no code.
const QString kMissingItem = QStringLiteral("NOT EXISTS (SELECT 1 FROM item WHERE item.code = billtr.icode)");

struct RowToDelete {
    QString rowKey;
    QString billNo;
    QString tc;
    BatchKey batch;
};

// The condition in where is joined by AND without parentheses, so an OR in it must bring its own.
QList<RowToDelete> rowsToDelete(Connection &conn, const QString &where, const QVariantList &params)
{
    QList<RowToDelete> rows;
    SqlResult q =
        conn.run(QStringLiteral("SELECT %1, billno, tc, icode, codefld1 FROM billtr WHERE %2 AND %3")
                     .arg(rowIdentity(conn), kMissingItem, where),
                 params);
    while (q.next())
        rows.append({q.value(0).toString(),
                     toText(q.value(1)),
                     toText(q.value(2)),
                     {toText(q.value(3)), toText(q.value(4))}});
    return rows;
}

// History copies of each bill once, then the rows deleted one by one with their count checked, each with its
// stock.
int deleteRows(Connection &conn, const QList<RowToDelete> &rows)
{
    QSet<QString> copied;
    for (const RowToDelete &r : rows) {
        // The separator keeps number and code apart: "A1" with "2" and "A" with "12" would
        // otherwise give the same key, and the second bill would get no copy.
        const QString bill = r.billNo + QChar(0x1f) + r.tc;
        if (!copied.contains(bill)) {
            copied.insert(bill);
            copyBilltrToHistory(conn, r.billNo, r.tc);
        }
    }
    int deleted = 0;
    // Starts only after every bill is copied, so no copy is taken of a bill already short of a
    // line.
    for (const RowToDelete &r : rows) {
        const int n = deleteStockRows(conn, {QStringLiteral("billtr.%1 = %2 AND %3")
                                                 .arg(rowIdentity(conn), identityParam(conn), kMissingItem),
                                             {r.rowKey}});
        // The count is 0 when the row has gone or its item exists again, and also when the same
        // line was passed twice.
        if (n != 1)
            throw AppError(ErrGeneral,
                           QStringLiteral("The line of bill %1 was changed by another user. Nothing "
                                          "was deleted; load the list again.")
                               .arg(r.billNo.trimmed()));
        deleted += n;
    }
    return deleted;
}

} // namespace

QList<OrphanLine> listOrphanLines(Connection &conn)
{
    const Dialect &d = conn.dialect();
    const QString date = d.quoteIdent(QStringLiteral("date"));
    // max(name) yields one value even if several tcmaster rows share the code, and NULL if none
    // does.
    SqlResult q =
        conn.run(QStringLiteral("SELECT %1, icode, %2, billno, %3, rate, qty, amt, "
                                "(SELECT max(name) FROM tcmaster WHERE tcmaster.code = billtr.tc), tc "
                                "FROM billtr WHERE %4 ORDER BY %5, billno, tc, %3")
                     .arg(rowIdentity(conn), d.quoteIdent(QStringLiteral("desc")), date, kMissingItem,
                          d.orderBy(QStringLiteral("icode"))));
    QList<OrphanLine> out;
    while (q.next()) {
        OrphanLine l;
        l.rowKey = q.value(0).toString();
        l.icode = toText(q.value(1));
        l.description = toText(q.value(2));
        l.billNo = toText(q.value(3));
        l.date = q.value(4).toDateTime();
        l.rate = toNumber(q.value(5));
        l.qty = toNumber(q.value(6));
        l.amount = toNumber(q.value(7));
        l.tc = toText(q.value(9));
        const QString name = toText(q.value(8)).trimmed();
        l.tcName = name.isEmpty() ? l.tc : name;
        out.append(l);
    }
    return out;
}

int deleteOrphanLines(Connection &conn, const QList<OrphanLine> &lines)
{
    if (lines.isEmpty()) return 0;
    registerSchema();
    Transaction tx(conn);
    QList<RowToDelete> rows;
    for (const OrphanLine &l : lines) {
        const QList<RowToDelete> found = rowsToDelete(
            conn, QStringLiteral("%1 = %2").arg(rowIdentity(conn), identityParam(conn)), {l.rowKey});
        if (found.size() != 1)
            throw AppError(ErrGeneral,
                           QStringLiteral("The line of bill %1 was changed by another user. Nothing "
                                          "was deleted; load the list again.")
                               .arg(l.billNo.trimmed()));
        rows.append(found.first());
    }
    const int n = deleteRows(conn, rows);
    tx.commit();
    return n;
}

int deleteAllOrphanLines(Connection &conn)
{
    registerSchema();
    Transaction tx(conn);
    // The condition is true for every row, leaving the missing-item test alone to choose.
    const int n = deleteRows(conn, rowsToDelete(conn, QStringLiteral("1 = 1"), {}));
    tx.commit();
    return n;
}

GrossTotalRun updateGrossTotals(Connection &conn, const QDate &from, const QDate &to)
{
    const Dialect &d = conn.dialect();
    // The column carries its table name because the same condition also serves the join with bill
    // below.
    const SqlPart days =
        d.dayRange(QStringLiteral("billtr.") + d.quoteIdent(QStringLiteral("date")), from, to);
    GrossTotalRun run;
    Transaction tx(conn);
    run.rowsFilled =
        conn.execute(QStringLiteral("UPDATE billtr SET grossamt = coalesce(rate, 0) * coalesce(qty, 0) "
                                    "WHERE %1 AND tc IN ('SA', 'SR') AND grossamt IS NULL")
                         .arg(days.sql),
                     days.params);
    struct Totals {
        QString billNo, tc;
        double gross = 0, discount = 0;
    };
    QList<Totals> bills;
    {
        // Lines of 200 at 10 percent and 100 with no discount give gross 300 and discount 20.
        SqlResult q =
            conn.run(QStringLiteral(
                         "SELECT billtr.billno, billtr.tc, sum(coalesce(billtr.grossamt, 0)), "
                         "sum(coalesce(billtr.grossamt, 0) * coalesce(billtr.discp, 0) / 100) "
                         "FROM billtr INNER JOIN bill ON billtr.billno = bill.billno AND billtr.tc = bill.tc "
                         "WHERE %1 AND billtr.tc IN ('SA', 'SR') AND bill.billgrossamt IS NULL "
                         "GROUP BY billtr.billno, billtr.tc")
                         .arg(days.sql),
                     days.params);
        while (q.next())
            bills.append(
                {q.value(0).toString(), q.value(1).toString(), toNumber(q.value(2)), toNumber(q.value(3))});
    }
    // The NULL test is repeated here, so billsFilled counts only rows really updated.
    for (const Totals &b : bills)
        run.billsFilled +=
            conn.execute(QStringLiteral("UPDATE bill SET billgrossamt = ?, billdiscount = ? "
                                        "WHERE billno = ? AND tc = ? AND billgrossamt IS NULL"),
                         {b.gross, b.discount, b.billNo, b.tc});
    tx.commit();
    return run;
}

} // namespace drav
