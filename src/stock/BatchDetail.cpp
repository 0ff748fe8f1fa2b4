#include "stock/BatchDetail.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/numbering/TxCode.h"
#include "core/schema/Schema.h"
#include "stock/KeptStockInternal.h"
#include "stock/StockGuard.h"
#include "stock/StockLocks.h"
#include "stock/StockSign.h"

#include <QMap>
#include <QSet>

#include <algorithm>

namespace drav {

namespace {

// The one statement that derives batch rows from billtr; the rebuild and the per-batch refresh share
// it, so the two can never disagree. `filter` narrows both the rows and their latest purchases, so its
// parameters are bound twice.
QString batchDetailInsert(const Dialect &d, const QString &filter)
{
    const QString s = stockSignSql();
    const QString p = batchReceiptRowSql();
    const QString named = QStringLiteral("LENGTH(RTRIM(COALESCE(billtr.codefld1, ''))) > 0");
    return QStringLiteral(
               "INSERT INTO item_Batch_Detail (icode, Batchno, qty, unit, MRP, packing, rateperpac, Expdate, "
               "Mandate, grp, manufacture, prate, pbillno, purdate) "
               "SELECT billtr.icode, billtr.codefld1, ROUND(SUM(billtr.qty * %1), 3), MAX(item.unit), "
               "COALESCE(MAX(CASE WHEN %2 THEN billtr.MRP END), 0), "
               "COALESCE(MAX(CASE WHEN %2 THEN billtr.packing END), 0), "
               "COALESCE(MAX(CASE WHEN %2 THEN billtr.rpack END), 0), "
               "MAX(CASE WHEN %2 THEN billtr.expdt END), MAX(CASE WHEN %2 THEN billtr.MANUFACTDT END), "
               "MAX(item.grp), MAX(item.itemmake), "
               "COALESCE(MAX(%5), 0), MAX(lp.pbill), MAX(lp.pday) "
               "FROM billtr LEFT JOIN item ON billtr.icode = item.code "
               "LEFT JOIN (%3) lp ON lp.icode = billtr.icode AND lp.batch = billtr.codefld1 "
               "WHERE %6 %4"
               "GROUP BY billtr.icode, billtr.codefld1 HAVING ROUND(SUM(billtr.qty * %1), 3) <> 0")
        .arg(s, p,
             latestBatchPurchasesSql(d, QStringLiteral("billtr.codefld1"),
                                     QStringLiteral(" AND ") + named + QLatin1Char(' ') + filter),
             filter, batchPurchaseRateSql(), named);
}

// Whether the purchase (day, bill) of `a` comes before that of `b` in batchPurchaseOrderSql's order: a later
// day, the same day and a greater bill, or a day where `b` names none; a side that names no bill says no
// purchase. SQL over the four expressions; the bills compare ignoring case.
QString laterPurchaseSql(const Dialect &d, const QString &aDay, const QString &aBill, const QString &bDay,
                         const QString &bBill)
{
    return QStringLiteral("(%2 IS NOT NULL AND (%4 IS NULL OR (%1 IS NOT NULL AND %3 IS NULL) OR %1 > %3 OR "
                          "((%1 = %3 OR (%1 IS NULL AND %3 IS NULL)) AND %5 > %4)))")
        .arg(aDay, aBill, bDay, bBill, d.caseBlind(aBill));
}

} // namespace

QString liveRowSql(const QString &table)
{
    // The cancellation of bills zeroes a line's quantity, keeping it in OrgQty, and may leave its mark as it
    // was; nothing else writes OrgQty. Asked of the row itself: a look at the bill for every row of a year
    // would cost a closing several times the rest of its work.
    return QStringLiteral(
               "((%1.qty <> 0 OR COALESCE(%1.OrgQty, 0) = 0) AND COALESCE(%1.\"cancel\", '') <> 'Y')")
        .arg(table);
}

QString batchReceiptRowSql(const QString &table)
{
    // Equalities rather than IN: SQLite builds a work table for a list of three on every run.
    return QStringLiteral("((%1.tc = 'PU' OR %1.tc = 'CO' OR %1.tc = 'PC') AND %2)")
        .arg(table, liveRowSql(table));
}

QString batchPurchaseRowSql()
{
    return QStringLiteral("((billtr.tc = 'PU' OR billtr.tc = 'CO' OR billtr.tc = 'IO') AND %1)")
        .arg(liveRowSql());
}

QString batchPurchaseRateSql()
{
    return QStringLiteral("CASE WHEN %1 THEN billtr.rate END").arg(batchPurchaseRowSql());
}

QString batchPurchaseBillSql()
{
    return QStringLiteral("CASE WHEN %1 THEN CASE WHEN billtr.tc = 'PU' THEN billtr.billno WHEN "
                          "LENGTH(RTRIM(COALESCE(billtr.purcbillno, ''))) > 0 THEN billtr.purcbillno END END")
        .arg(batchPurchaseRowSql());
}

QString batchPurchaseDaySql()
{
    return QStringLiteral("CASE WHEN %1 THEN CASE WHEN billtr.tc = 'PU' THEN billtr.\"date\" ELSE "
                          "billtr.pickdate END END")
        .arg(batchPurchaseRowSql());
}

QString batchPurchaseOrderSql(const Dialect &d)
{
    return QStringLiteral("CASE WHEN %1 IS NULL AND %2 IS NULL THEN 1 ELSE 0 END, %3, %4, %5")
        .arg(batchPurchaseBillSql(), batchPurchaseDaySql(), d.orderBy(batchPurchaseDaySql(), false),
             d.orderBy(d.caseBlind(batchPurchaseBillSql()), false),
             d.orderBy(QStringLiteral("billtr.sno"), false));
}

QString latestBatchPurchasesSql(const Dialect &d, const QString &batch, const QString &where)
{
    // Only the live purchases and openings are ranked: a batch's sales never enter the window.
    return QStringLiteral(
               "SELECT icode, batch, pbill, pday FROM (SELECT billtr.icode AS icode, %1 AS batch, "
               "%2 AS pbill, %3 AS pday, ROW_NUMBER() OVER (PARTITION BY billtr.icode, %1 ORDER BY "
               "%4) AS rn FROM billtr WHERE %6 %5) lpr "
               "WHERE rn = 1")
        .arg(batch, batchPurchaseBillSql(), batchPurchaseDaySql(), batchPurchaseOrderSql(d), where,
             batchPurchaseRowSql());
}

void refreshBatchDetail(Connection &conn, const QList<BatchKey> &keys)
{
    StockHomeScope home(conn);
    QSet<QString> done;
    QList<BatchKey> batches;
    for (const BatchKey &k : keys) {
        const QString icode = k.icode.trimmed();
        const QString batch = k.batch.trimmed();
        if (icode.isEmpty() || batch.isEmpty()) continue;
        const QString seen = stockKey(icode) + QLatin1Char('\x1f') + stockKey(batch);
        if (done.contains(seen)) continue;
        done.insert(seen);
        batches << BatchKey{icode, batch};
    }
    // A bill's batches in two statements, not two each: a 20-line purchase would otherwise spend 40 of its
    // statements here. Each pair is an equality the item-and-batch index serves.
    constexpr qsizetype kChunk = 50;
    for (qsizetype from = 0; from < batches.size(); from += kChunk) {
        const qsizetype to = std::min(batches.size(), from + kChunk);
        QStringList own, rows;
        QVariantList params;
        for (qsizetype i = from; i < to; ++i) {
            own << QStringLiteral("(icode = ? AND Batchno = ?)");
            rows << QStringLiteral("(billtr.icode = ? AND billtr.codefld1 = ?)");
            params << batches[i].icode << batches[i].batch;
        }
        conn.execute(QStringLiteral("DELETE FROM item_Batch_Detail WHERE ") +
                         own.join(QStringLiteral(" OR ")),
                     params);
        conn.execute(batchDetailInsert(conn.dialect(), QStringLiteral("AND (") +
                                                           rows.join(QStringLiteral(" OR ")) +
                                                           QStringLiteral(") ")),
                     params + params);
    }
}

void postBatchChanges(Connection &conn, const QList<BatchChange> &changes)
{
    StockHomeScope home(conn);
    QMap<QString, BatchChange> byBatch;
    for (const BatchChange &c : changes) {
        if (c.icode.trimmed().isEmpty() || c.batch.trimmed().isEmpty()) continue;
        BatchChange &b = byBatch[stockKey(c.icode) + QLatin1Char('\x1f') + stockKey(c.batch)];
        b.icode = c.icode.trimmed();
        b.batch = c.batch.trimmed();
        b.qty += c.qty;
        b.purchase = b.purchase || c.purchase;
    }
    QList<BatchKey> recompute;
    QList<const BatchChange *> sales;
    for (const BatchChange &b : byBatch) {
        if (b.purchase) {
            recompute << BatchKey{b.icode, b.batch};
        } else if (b.qty != 0) {
            sales << &b;
        }
    }
    // A sale touches only the balance: a relative move, whatever the batch's history, all the bill's batches
    // in one statement. The new balances come back, so a batch sold out loses its row without a second look
    // and a batch without a row is rebuilt from its rows.
    constexpr int kChunk = 100;
    const bool pg = conn.isPostgresDb();
    for (qsizetype from = 0; from < sales.size(); from += kChunk) {
        QStringList rows;
        QVariantList params;
        QSet<QString> moved;
        QList<BatchKey> soldOut;
        const qsizetype to = std::min(sales.size(), from + kChunk);
        for (qsizetype i = from; i < to; ++i) {
            rows << (i > from ? QStringLiteral("SELECT ?, ?, ?")
                     : pg ? QStringLiteral("SELECT CAST(? AS citext) AS vicode, CAST(? AS citext) AS vbatch, "
                                           "CAST(? AS numeric) AS d")
                          : QStringLiteral("SELECT ? AS vicode, ? AS vbatch, ? AS d"));
            params << sales[i]->icode << sales[i]->batch << sales[i]->qty;
        }
        {
            SqlResult q = conn.run(
                QStringLiteral(
                    "UPDATE item_Batch_Detail SET qty = ROUND(qty + v.d, 3) + 0 FROM (%1) v "
                    "WHERE item_Batch_Detail.icode = v.vicode AND item_Batch_Detail.Batchno = v.vbatch "
                    "RETURNING icode, Batchno, qty")
                    .arg(rows.join(QStringLiteral(" UNION ALL "))),
                params);
            while (q.next()) {
                const QString icode = q.value(0).toString().trimmed();
                const QString batch = q.value(1).toString().trimmed();
                moved.insert(stockKey(icode) + QLatin1Char('\x1f') + stockKey(batch));
                if (q.value(2).toDouble() == 0) soldOut << BatchKey{icode, batch};
            }
        }
        for (qsizetype i = from; i < to; ++i)
            if (!moved.contains(stockKey(sales[i]->icode) + QLatin1Char('\x1f') + stockKey(sales[i]->batch)))
                recompute << BatchKey{sales[i]->icode, sales[i]->batch};
        for (const BatchKey &k : soldOut)
            conn.execute(
                QStringLiteral("DELETE FROM item_Batch_Detail WHERE icode = ? AND Batchno = ? AND qty = 0"),
                {k.icode, k.batch});
    }
    refreshBatchDetail(conn, recompute);
}

void postAddedPurchaseBatches(Connection &conn, const QString &billNo, TxCode code,
                              const QList<BatchChange> &changes)
{
    StockHomeScope home(conn);
    QList<BatchChange> others;
    QMap<QString, BatchKey> wanted;
    for (const BatchChange &c : changes) {
        if (c.icode.trimmed().isEmpty() || c.batch.trimmed().isEmpty()) continue;
        if (!c.purchase) {
            others << c;
            continue;
        }
        wanted.insert(stockKey(c.icode) + QLatin1Char('\x1f') + stockKey(c.batch),
                      BatchKey{c.icode.trimmed(), c.batch.trimmed()});
    }
    if (!others.isEmpty()) postBatchChanges(conn, others);
    if (wanted.isEmpty()) return;
    // Each detail is the highest of its purchase rows: the stored one or the document's, whichever is
    // higher. A stored 0 may stand for "no purchase row yet", which a negative figure of the document
    // cannot be judged against: such a batch is recomputed.
    const auto higher = [](const char *column, const char *added) {
        return QStringLiteral("%1 = CASE WHEN v.%2 IS NOT NULL AND (item_Batch_Detail.%1 IS NULL OR v.%2 > "
                              "item_Batch_Detail.%1) THEN v.%2 ELSE item_Batch_Detail.%1 END")
            .arg(QString::fromLatin1(column), QString::fromLatin1(added));
    };
    const QString later = laterPurchaseSql(conn.dialect(), QStringLiteral("v.pd"), QStringLiteral("v.pb"),
                                           QStringLiteral("item_Batch_Detail.purdate"),
                                           QStringLiteral("item_Batch_Detail.pbillno"));
    const QStringList sets = {
        QStringLiteral("qty = ROUND(item_Batch_Detail.qty + v.d, 3) + 0"),
        higher("MRP", "mrp"),
        higher("packing", "pk"),
        higher("rateperpac", "rp"),
        higher("Expdate", "ex"),
        higher("Mandate", "mf"),
        higher("prate", "pr"),
        // The bill and day are one purchase's: the document's where it is the later one.
        QStringLiteral("pbillno = CASE WHEN %1 THEN v.pb ELSE item_Batch_Detail.pbillno END").arg(later),
        QStringLiteral("purdate = CASE WHEN %1 THEN v.pd ELSE item_Batch_Detail.purdate END").arg(later),
    };
    // A stored purchase of the same day and bill is another document's line of it (another code's bill of
    // that number): which line is later only the rows tell, so that batch is recomputed.
    const QString tie =
        QStringLiteral("(%1 = item_Batch_Detail.pbillno AND (v.pd = item_Batch_Detail.purdate "
                       "OR (v.pd IS NULL AND item_Batch_Detail.purdate IS NULL)))")
            .arg(conn.dialect().caseBlind(QStringLiteral("v.pb")));
    SqlResult q = conn.run(
        QStringLiteral(
            "UPDATE item_Batch_Detail SET %1 FROM (SELECT billtr.icode AS vicode, billtr.codefld1 AS vbatch, "
            "SUM(billtr.qty * %2) AS d, MAX(CASE WHEN %3 THEN billtr.MRP END) AS mrp, "
            "MAX(CASE WHEN %3 THEN billtr.packing END) AS pk, MAX(CASE WHEN %3 THEN billtr.rpack END) AS rp, "
            "MAX(CASE WHEN %3 THEN billtr.expdt END) AS ex, MAX(CASE WHEN %3 THEN billtr.MANUFACTDT END) AS "
            "mf, "
            "MAX(%5) AS pr, MAX(%4) AS pb, MAX(%6) AS pd "
            "FROM billtr WHERE billtr.billno = ? AND billtr.tc = ? "
            "AND LENGTH(RTRIM(COALESCE(billtr.codefld1, ''))) > 0 GROUP BY billtr.icode, billtr.codefld1) v "
            "WHERE item_Batch_Detail.icode = v.vicode AND item_Batch_Detail.Batchno = v.vbatch "
            "AND COALESCE(v.mrp, 0) >= 0 AND COALESCE(v.pk, 0) >= 0 AND COALESCE(v.rp, 0) >= 0 "
            "AND COALESCE(v.pr, 0) >= 0 AND NOT COALESCE(%7, FALSE) "
            "RETURNING item_Batch_Detail.icode, item_Batch_Detail.Batchno, item_Batch_Detail.qty")
            .arg(sets.join(QStringLiteral(", ")), stockSignSql(), batchReceiptRowSql(),
                 batchPurchaseBillSql(), batchPurchaseRateSql(), batchPurchaseDaySql(), tie),
        {billNo.trimmed(), txCodeText(code)});
    QList<BatchKey> soldOut;
    while (q.next()) {
        const QString icode = q.value(0).toString().trimmed();
        const QString batch = q.value(1).toString().trimmed();
        wanted.remove(stockKey(icode) + QLatin1Char('\x1f') + stockKey(batch));
        if (q.value(2).toDouble() == 0) soldOut << BatchKey{icode, batch};
    }
    q.finish();
    for (const BatchKey &k : soldOut)
        conn.execute(
            QStringLiteral("DELETE FROM item_Batch_Detail WHERE icode = ? AND Batchno = ? AND qty = 0"),
            {k.icode, k.batch});
    // A batch without a row may have history (a batch sold out and bought again): it is summed in full.
    refreshBatchDetail(conn, wanted.values());
}

void refreshDocumentBatches(Connection &conn, const QString &billNo, const QString &tc)
{
    SqlResult q =
        conn.run(QStringLiteral("SELECT DISTINCT icode, codefld1 FROM billtr WHERE billno = ? AND tc = ?"),
                 {billNo.trimmed(), tc.trimmed()});
    QList<BatchKey> keys;
    while (q.next())
        keys << BatchKey{q.value(0).toString(), q.value(1).toString()};
    q.finish();
    refreshBatchDetail(conn, keys);
}

void refreshBatchItemDetails(Connection &conn, const QString &itemCode)
{
    StockHomeScope home(conn);
    conn.execute(
        QStringLiteral(
            "UPDATE item_Batch_Detail SET "
            "unit = (SELECT MAX(item.unit) FROM item WHERE item.code = item_Batch_Detail.icode), "
            "grp = (SELECT MAX(item.grp) FROM item WHERE item.code = item_Batch_Detail.icode), "
            "manufacture = (SELECT MAX(item.itemmake) FROM item WHERE item.code = item_Batch_Detail.icode) "
            "WHERE icode = ?"),
        {itemCode.trimmed()});
}

void ensureBatchDetailIndex(Connection &conn)
{
    const QString name = QStringLiteral("item_Batch_Detail_icode_Batchno");
    if (chkIndexExists(conn, QStringLiteral("item_Batch_Detail"), name)) return;
    conn.execute(QStringLiteral("CREATE INDEX %1 ON item_Batch_Detail (icode, Batchno)").arg(name));
}

void rebuildBatchDetail(Connection *conn)
{
    Connection &c = connOrMain(conn);
    ensureBatchDetailIndex(c);
    Transaction tx(c);
    StockHomeScope home(c);
    // Saves that refresh batches finish first and wait for this one.
    if (c.isPostgresDb()) c.execute(QStringLiteral("LOCK TABLE item_Batch_Detail IN EXCLUSIVE MODE"));
    c.execute(QStringLiteral("DELETE FROM item_Batch_Detail"));
    c.execute(batchDetailInsert(c.dialect(), {}));
    tx.commit();
}

void installBatchDetailRebuild()
{
    addIndexingStep(QStringLiteral("Create the Batchwise Table...."),
                    [](Connection &conn) { rebuildBatchDetail(&conn); });
}

namespace {
// Wherever the stock posting is linked in, the "Indexing" command rebuilds the batch table too.
const bool g_installed = (installBatchDetailRebuild(), true);
} // namespace

} // namespace drav
