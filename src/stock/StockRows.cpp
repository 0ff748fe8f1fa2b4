/*
 * Changes the rows of billtr and keeps the balances of item and the rows of item_Batch_Detail in
 * step with them. The writers share one shape: open a transaction and a StockHomeScope, take a
 * stock lock, change the rows, bring the figures along, commit. The figures follow by takeBack,
 * which applies the opposite of sums counted before the change, by refreshKeptStock, which sums
 * the named items again, or by rebuildKeptStock, which makes everything again;
 * KeptFigures::AtTheEnd leaves that step to the caller. keptStockApart writes nothing and lists
 * where figures and rows disagree.
 */
#include "stock/StockRows.h"

#include "core/AppError.h"
#include "core/CodeText.h"
#include "core/db/Connection.h"
#include "core/db/RowBatch.h"
#include "core/numbering/TxCode.h"
#include "core/schema/Schema.h"
#include "stock/BatchDetail.h"
#include "stock/ItemBalance.h"
#include "stock/KeptStockInternal.h"
#include "stock/StockGuard.h"
#include "stock/StockLocks.h"
#include "stock/StockSign.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

namespace drav {

namespace {

// A rows' stock change of one item and batch, as the rows `where` keeps counted it.
struct CountedRows {
    QString icode;
    QString batch;
    // Signed sums in the three units: below 0 when the rows took stock out, so that taking them
    // back adds.
    StockQty moved;
    bool purchase = false; // rows of a purchase-type document, whose details the batch row carries
};

// Groups by the codes as stored and trims them afterwards, so two spellings of one code can come
// back as two entries that look alike; takeBack joins them for the balances. An empty list means
// that no row matched: rows whose quantities sum to 0 still form a group.
QList<CountedRows> countRows(Connection &conn, const SqlPart &where)
{
    const QString s = stockSignSql();
    // The MAX gives 1 as soon as one row of the group is PU, CO or PC, so a group that mixes
    // documents counts as a purchase.
    SqlResult q = conn.run(
        QStringLiteral("SELECT billtr.icode, billtr.codefld1, COALESCE(SUM(billtr.qty * %1), 0), "
                       "COALESCE(SUM(billtr.qty2 * %1), 0), COALESCE(SUM(billtr.qty3 * %1), 0), "
                       "MAX(CASE WHEN billtr.tc = 'PU' OR billtr.tc = 'CO' OR billtr.tc = 'PC' THEN 1 ELSE 0 "
                       "END) FROM billtr WHERE %2 GROUP BY billtr.icode, billtr.codefld1")
            .arg(s, where.sql),
        where.params);
    QList<CountedRows> out;
    while (q.next())
        out << CountedRows{q.value(0).toString().trimmed(),
                           q.value(1).toString().trimmed(),
                           {q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()},
                           q.value(5).toInt() != 0};
    return out;
}

// One entry per counted group: an item with three batches appears three times.
QStringList itemsOf(const QList<CountedRows> &rows)
{
    QStringList out;
    for (const CountedRows &r : rows)
        out << r.icode;
    return out;
}

// Takes back what the counted rows moved, once they are gone or count nothing.
void takeBack(Connection &conn, const QList<CountedRows> &rows)
{
    // Keyed by stockKey so that an item's batches, and the spellings of its code, add up to one
    // balance move: batches that moved 4 and 6 make a single move of -10. The batch changes are
    // not joined; each counted group gives its own, in the first unit only.
    QMap<QString, QPair<QString, StockQty>> deltas;
    QList<BatchChange> batches;
    for (const CountedRows &r : rows) {
        auto &d = deltas[stockKey(r.icode)];
        d.first = r.icode;
        d.second.add(-1, r.moved.qty, r.moved.qty2, r.moved.qty3);
        batches << BatchChange{r.icode, r.batch, -r.moved.qty, r.purchase};
    }
    QList<QPair<QString, StockQty>> moves;
    for (const auto &d : deltas)
        moves << d;
    moveItemBalances(conn, moves);
    postBatchChanges(conn, batches);
}

// The kept balances of one item of the master in its three units.
struct ItemFigures {
    QString code;
    double kept[3] = {0, 0, 0};
};

// Past a few hundred items one pass over every row costs less than a pass per item: the kept figures are
// made again whole, which is a writer of the whole stock.
constexpr qsizetype kRefreshWhole = 300;

// Counts codes as refreshKeptStock does, by stockKey and without blanks, so that insertStockRows
// can foresee whether the refresh will pass kRefreshWhole. If the two counted differently, the
// lock taken first would not fit the refresh that follows.
qsizetype distinctItems(const QStringList &items)
{
    QSet<QString> seen;
    for (const QString &c : items)
        if (const QString k = stockKey(c); !k.isEmpty()) seen.insert(k);
    return seen.size();
}

} // namespace

int deleteStockRows(Connection &conn, const SqlPart &where, KeptFigures figures)
{
    Transaction tx(conn);
    StockHomeScope home(conn);
    // The figures stay untouched on this path and still include the deleted rows until the caller
    // rebuilds them.
    if (figures == KeptFigures::AtTheEnd) {
        lockWholeStock(conn);
        const int n = conn.execute(QStringLiteral("DELETE FROM billtr WHERE ") + where.sql, where.params);
        tx.commit();
        return n;
    }
    // The sums come from the rows themselves, so they have to be read before the DELETE removes
    // them.
    const QList<CountedRows> counted = countRows(conn, where);
    if (counted.isEmpty()) return 0;
    // A period's rows (a closing) are taken back in one pass over what is left rather than batch by batch,
    // under the whole stock's lock.
    constexpr qsizetype kWhole = 1000;
    // The size is in groups of item and batch, not in rows: 1000 groups are taken back one by one,
    // 1001 lead to a rebuild. The same test picks the lock here and the step after the DELETE; if
    // the two differed, a rebuild could ask for the whole stock's lock with rows already deleted
    // under item locks.
    if (counted.size() > kWhole)
        lockWholeStock(conn);
    else
        lockItemStock(conn, itemsOf(counted));
    const int n = conn.execute(QStringLiteral("DELETE FROM billtr WHERE ") + where.sql, where.params);
    if (counted.size() > kWhole)
        rebuildKeptStock(conn);
    else
        takeBack(conn, counted);
    tx.commit();
    return n;
}

void cancelStockRows(Connection &conn, const QString &billNo, TxCode tc)
{
    Transaction tx(conn);
    StockHomeScope home(conn);
    const SqlPart where{QStringLiteral("billtr.billno = ? AND billtr.tc = ?"),
                        {billNo.trimmed(), txCodeText(tc)}};
    // Read while the quantities still stand: after the UPDATE the same query would give 0 and
    // nothing would be taken back.
    const QList<CountedRows> counted = countRows(conn, where);
    if (counted.isEmpty()) return;
    lockItemStock(conn, itemsOf(counted));
    // The copy comes before the UPDATE so that it sees the quantities and amounts before they are
    // zeroed. Within the UPDATE each right-hand side reads the row as it was before the statement,
    // so a line of qty 5 ends with OrgQty 5 and qty 0 although both are set together.
    copyBilltrToHistory(conn, billNo.trimmed(), tc);
    // The free quantity has no Org column: it goes to zero with the rest.
    conn.execute(
        QStringLiteral("UPDATE billtr SET OrgQty = COALESCE(qty, 0), OrgQty2 = COALESCE(qty2, 0), "
                       "OrgQty3 = COALESCE(qty3, 0), OrgAmt = COALESCE(amt, 0), "
                       "OrgAmtafterTax = COALESCE(amtaftertax, 0), qty = 0, qty2 = 0, qty3 = 0, amt = 0, "
                       "amtaftertax = 0, FreeItemQty = 0 WHERE ") +
            where.sql,
        where.params);
    takeBack(conn, counted);
    tx.commit();
}

void markStockRowsCancelled(Connection &conn, const QString &billNo, TxCode tc)
{
    Transaction tx(conn);
    StockHomeScope home(conn);
    const SqlPart where{QStringLiteral("billtr.billno = ? AND billtr.tc = ?"),
                        {billNo.trimmed(), txCodeText(tc)}};
    // Only the item codes of the count are used. Its sums are dropped, since refreshKeptStock
    // reads the rows again once the mark is set.
    const QStringList items = itemsOf(countRows(conn, where));
    if (items.isEmpty()) return;
    lockItemStock(conn, items);
    conn.execute(QStringLiteral("UPDATE billtr SET %1 = 'Y' WHERE ")
                         .arg(conn.dialect().quoteIdent(QStringLiteral("cancel"))) +
                     where.sql,
                 where.params);
    refreshKeptStock(conn, items);
    tx.commit();
}

int insertStockRows(Connection &conn, QList<UpdateCollection> rows, KeptFigures figures)
{
    if (rows.isEmpty()) return 0;
    QStringList items;
    // A row without an icode column names no item, so it adds nothing to the locks or to the
    // refresh.
    for (UpdateCollection &r : rows)
        if (const UpdateData *icode = r.find(QStringLiteral("icode")))
            items << icode->value.toString().trimmed();
    Transaction tx(conn);
    StockHomeScope home(conn);
    // Above 300 distinct items refreshKeptStock turns to a rebuild under the whole stock's lock,
    // so that lock is taken now, before any row is written. With AtTheEnd no refresh follows here,
    // and the item locks are taken whatever the count.
    if (figures == KeptFigures::Now && distinctItems(items) > kRefreshWhole)
        lockWholeStock(conn);
    else
        lockItemStock(conn, items);
    const int n = insertRows(QStringLiteral("billtr"), rows, &conn);
    if (figures == KeptFigures::Now) refreshKeptStock(conn, items);
    tx.commit();
    return n;
}

void moveStockRows(Connection &conn, const QString &from, const QString &to)
{
    Transaction tx(conn);
    StockHomeScope home(conn);
    lockItemStock(conn, {from, to});
    // Batch openings are numbered by their item's code: they stay the item's own opening document.
    conn.execute(QStringLiteral("UPDATE billtr SET billno = ? WHERE tc = 'CO' AND billno = ? AND icode = ?"),
                 {to.trimmed(), from.trimmed(), from.trimmed()});
    // Has to come after the change of billno, which finds its rows by the old item code. Moving A1
    // to B2, an opening with billno A1 and icode A1 first gets billno B2, then icode B2; the other
    // way round, no row would still match icode A1.
    conn.execute(QStringLiteral("UPDATE billtr SET icode = ? WHERE icode = ?"),
                 {to.trimmed(), from.trimmed()});
    // When the codes differ, `from` has no rows left here: its balances become 0, and its batches
    // are found through item_Batch_Detail alone.
    refreshKeptStock(conn, {from, to});
    tx.commit();
}

MendedStockCodes mendStockCodes(Connection &conn, const QStringList &keptItems)
{
    Transaction tx(conn);
    StockHomeScope home(conn);
    lockWholeStock(conn);
    MendedStockCodes mended;
    // A NUL, which no bound value may hold, is read as the blank it stood for; each such cell is mended
    // here by its row id (SQLite's replace() stops at a NUL in its pattern, and a server's text holds none).
    if (conn.isSqliteDb())
        for (const char *column : {"icode", "codefld1"}) {
            const QString c = QLatin1String(column);
            // The cells are gathered first and updated after the inner block has ended the SELECT,
            // so billtr is not changed while a result over it is still being read.
            QList<QPair<qint64, QString>> damaged;
            {
                SqlResult q = conn.run(
                    QStringLiteral("SELECT rowid, %1 FROM billtr WHERE instr(%1, char(0)) > 0").arg(c));
                while (q.next()) {
                    const QString blank = q.value(1).toString().replace(QChar(0), QLatin1Char(' '));
                    // The comparison uses the text with its NUL already turned into a blank, and
                    // ignores case. A kept item code loses only the NUL; other values also go
                    // through codeText.
                    const bool kept =
                        c == QLatin1String("icode") && keptItems.contains(blank, Qt::CaseInsensitive);
                    damaged.append({q.value(0).toLongLong(), kept ? blank : codeText(blank)});
                }
            }
            for (const auto &[rowId, text] : damaged)
                mended.nulCells += conn.execute(
                    QStringLiteral("UPDATE billtr SET %1 = ? WHERE rowid = ?").arg(c), {text, rowId});
        }
    // Cells are counted, not rows: a row whose item code and batch are both mended adds 2.
    mended.cells = mended.nulCells;
    for (const char *column : {"icode", "codefld1"}) {
        const QString c = QLatin1String(column);
        // Matches only values that differ from their code text, so the count holds real changes. A
        // NULL compares as unknown and stays as it is.
        SqlPart where{
            QStringLiteral("%1 <> %2").arg(c, conn.dialect().codeText(QStringLiteral("billtr.") + c)), {}};
        // The exception covers item codes only: a batch spelled like a kept item is still mended.
        if (c == QLatin1String("icode") && !keptItems.isEmpty()) {
            const SqlPart in = conn.dialect().inList(c, keptItems);
            appendCond(where, QStringLiteral("NOT ") + in.sql, in.params);
        }
        mended.cells += conn.execute(QStringLiteral("UPDATE billtr SET %1 = %2 WHERE ")
                                             .arg(c, conn.dialect().codeText(QStringLiteral("billtr.") + c)) +
                                         where.sql,
                                     where.params);
    }
    rebuildKeptStock(conn);
    tx.commit();
    return mended;
}

void clearStockRows(Connection &conn)
{
    Transaction tx(conn);
    StockHomeScope home(conn);
    lockWholeStock(conn);
    // This mode holds off other writers of item while plain reads go on. Taken before the UPDATE
    // of every item, it avoids waiting row by row on transactions that lock the same rows in
    // another order.
    if (conn.isPostgresDb()) conn.execute(QStringLiteral("LOCK TABLE item IN SHARE ROW EXCLUSIVE MODE"));
    conn.execute(QStringLiteral("DELETE FROM billtr"));
    conn.execute(QStringLiteral("DELETE FROM item_Batch_Detail"));
    // With no rows left every sum is 0, so the figures are set directly, without a rebuild.
    conn.execute(QStringLiteral("UPDATE item SET balance = 0, balance2 = 0, balance3 = 0"));
    tx.commit();
}

void convertWholeStock(Connection &conn, const std::function<void()> &write)
{
    Transaction tx(conn);
    StockHomeScope home(conn);
    // A conversion writes every item's rows: one shop-wide lock, taken before its first row.
    lockWholeStock(conn);
    // `write` is handed no connection: it has to write through `conn` for its changes to belong to
    // this transaction. If it throws, neither the rebuild nor the commit is reached.
    write();
    rebuildKeptStock(conn);
    tx.commit();
}

void rebuildKeptStock(Connection &conn)
{
    Transaction tx(conn);
    StockHomeScope home(conn);
    lockWholeStock(conn);
    updItemBalances(true, {}, &conn);
    rebuildBatchDetail(&conn);
    tx.commit();
}

// For up to 300 items this function calls no stock lock itself: its callers here lock the items
// before they change rows, and a new caller has to do the same. It reads the rows as they stand,
// so it must run after the change.
void refreshKeptStock(Connection &conn, const QStringList &items)
{
    StockHomeScope home(conn);
    QStringList codes;
    QSet<QString> seen;
    for (const QString &c : items) {
        const QString k = stockKey(c);
        // Blanks and repeats are dropped before the limit is tested: 400 rows of 20 items count as
        // 20.
        if (k.isEmpty() || seen.contains(k)) continue;
        seen.insert(k);
        codes << c.trimmed();
    }
    if (codes.isEmpty()) return;
    if (codes.size() > kRefreshWhole) {
        rebuildKeptStock(conn);
        return;
    }
    Transaction tx(conn);
    const QString s = stockSignSql();
    // Builds one unit's sum as a subquery per item, 0 for an item without rows. Rounding removes
    // the residue of binary fractions, so 0.1 and 0.2 give 0.3, and the + 0 turns a negative zero
    // into a plain 0.
    const auto sum = [&s](const char *column) {
        return QStringLiteral("COALESCE((SELECT ROUND(SUM(billtr.%1 * %2), 3) FROM billtr "
                              "WHERE billtr.icode = item.code), 0) + 0")
            .arg(QLatin1String(column), s);
    };
    const SqlPart ofItems = conn.dialect().inList(QStringLiteral("code"), codes);
    conn.execute(QStringLiteral("UPDATE item SET balance = %1, balance2 = %2, balance3 = %3 WHERE ")
                         .arg(sum("qty"), sum("qty2"), sum("qty3")) +
                     ofItems.sql,
                 ofItems.params);
    // Every batch the items' rows name, and every batch row they have: a row its lines left goes.
    QList<BatchKey> batches;
    // Both tables are asked because either may name a batch the other lacks: a new batch stands
    // only in billtr, while a batch whose rows all moved to another item stands only in
    // item_Batch_Detail.
    const SqlPart rowsOf = conn.dialect().inList(QStringLiteral("icode"), codes);
    {
        SqlResult q = conn.run(
            QStringLiteral("SELECT DISTINCT icode, codefld1 FROM billtr WHERE ") + rowsOf.sql, rowsOf.params);
        while (q.next())
            batches << BatchKey{q.value(0).toString(), q.value(1).toString()};
    }
    {
        SqlResult q = conn.run(
            QStringLiteral("SELECT DISTINCT icode, Batchno FROM item_Batch_Detail WHERE ") + rowsOf.sql,
            rowsOf.params);
        while (q.next())
            batches << BatchKey{q.value(0).toString(), q.value(1).toString()};
    }
    refreshBatchDetail(conn, batches);
    tx.commit();
}

QList<KeptStockApart> keptStockApart(Connection &conn)
{
    const QString s = stockSignSql();
    // Each item of the master against the rows of its code as stock compares codes: two master rows that
    // an older release left under one code ("IT09" and "IT09 ") each keep the rows' sum.
    QList<ItemFigures> items;
    QMap<QString, std::array<double, 3>> rowSums;
    {
        SqlResult q = conn.run(QStringLiteral(
            "SELECT code, COALESCE(balance, 0), COALESCE(balance2, 0), COALESCE(balance3, 0) FROM item"));
        while (q.next()) {
            ItemFigures f;
            f.code = q.value(0).toString();
            for (int u = 0; u < 3; ++u)
                f.kept[u] = q.value(u + 1).toDouble();
            items << f;
            // Starting at 0 lets an item without rows be compared with 0. The entry also marks the
            // code as one of the master's: rows of other codes find none below and count to no
            // item, though their batches are still compared.
            rowSums.insert(stockKey(f.code), {0, 0, 0});
        }
    }
    // A pair starts at 0 and 0, so a batch known to one side only is compared with 0 on the other:
    // 4 kept without any rows is reported as 4 against 0.
    QMap<QString, QPair<double, double>> batches; // item and batch: kept, rows
    QHash<QString, QPair<QString, QString>> batchNames;
    {
        SqlResult q = conn.run(QStringLiteral("SELECT icode, codefld1, COALESCE(SUM(qty * %1), 0), "
                                              "COALESCE(SUM(qty2 * %1), 0), COALESCE(SUM(qty3 * %1), 0) "
                                              "FROM billtr GROUP BY icode, codefld1")
                                   .arg(s));
        while (q.next()) {
            const QString icode = q.value(0).toString().trimmed();
            const QString batch = q.value(1).toString().trimmed();
            if (const auto sums = rowSums.find(stockKey(icode)); sums != rowSums.end())
                for (int u = 0; u < 3; ++u)
                    (*sums)[u] += q.value(u + 2).toDouble();
            // Unbatched rows count to the item's balance only, as the batch table keeps named
            // batches.
            if (batch.isEmpty()) continue;
            // The separator keeps joined codes apart: without it, item AB with batch C and item A
            // with batch BC would share a key. Sums are added because several stored spellings can
            // lead to one key.
            const QString key = stockKey(icode) + QLatin1Char('\x1f') + stockKey(batch);
            batches[key].second += q.value(2).toDouble();
            batchNames.insert(key, {icode, batch});
        }
    }
    {
        SqlResult q =
            conn.run(QStringLiteral("SELECT icode, Batchno, COALESCE(qty, 0) FROM item_Batch_Detail"));
        while (q.next()) {
            const QString icode = q.value(0).toString().trimmed();
            const QString batch = q.value(1).toString().trimmed();
            const QString key = stockKey(icode) + QLatin1Char('\x1f') + stockKey(batch);
            batches[key].first += q.value(2).toDouble();
            // The spelling found in billtr is preferred; the batch table's own serves only for a
            // batch without rows.
            if (!batchNames.contains(key)) batchNames.insert(key, {icode, batch});
        }
    }
    QList<KeptStockApart> out;
    for (const ItemFigures &f : items) {
        const std::array<double, 3> &rows = rowSums[stockKey(f.code)];
        // Each unit is tested by itself and reported from 1: a first balance of 12 over rows that
        // sum to 10 gives unit 1, kept 12, rows 10.
        for (int u = 0; u < 3; ++u)
            if (std::abs(f.kept[u] - rows[u]) > kStockQtyTolerance)
                out << KeptStockApart{f.code.trimmed(), {}, u + 1, f.kept[u], rows[u]};
    }
    for (auto it = batches.cbegin(); it != batches.cend(); ++it)
        if (std::abs(it->first - it->second) > kStockQtyTolerance)
            out << KeptStockApart{batchNames.value(it.key()).first, batchNames.value(it.key()).second, 1,
                                  it->first, it->second};
    return out;
}

} // namespace drav
