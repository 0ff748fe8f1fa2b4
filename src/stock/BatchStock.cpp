#include "stock/BatchStock.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "stock/BatchDetail.h"
#include "stock/StockSign.h"

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

// Whole packs, a half going to the even neighbour.
int wholePacking(const QVariant &v)
{
    return int(std::nearbyint(toNumber(v)));
}

QDateTime dateOnly(const QVariant &v)
{
    const QDateTime dt = toDateTime(v);
    return dt.isValid() ? QDateTime(dt.date(), QTime(0, 0)) : QDateTime();
}

// One row per batch: icode, batch, balance, unit, MRP, packing, rate per pack, expiry, manufacture, group
// code, group name, maker, receipt rows, purchase rate, purchase bill, purchase date.
SqlResult batchesFromBilltr(Connection &conn, const QString &itemCode, const QString &billNo,
                            std::optional<TxCode> tc)
{
    const QString s = stockSignSql();
    // A cancelled receipt lends the batch nothing.
    const QString r = QStringLiteral("(billtr.ri = 'R' AND %1)").arg(liveRowSql());
    const QString batch = QStringLiteral("COALESCE(billtr.codefld1, '')");
    QString rows = QStringLiteral(" AND billtr.icode = ?");
    QVariantList params{itemCode.trimmed()};
    if (!billNo.trimmed().isEmpty() && tc) {
        rows += QStringLiteral(" AND NOT (billtr.billno = ? AND billtr.tc = ?)");
        params << billNo.trimmed() << txCodeText(*tc);
    }
    // The bill and day are those of the batch's latest purchase among the same rows.
    QString sql =
        QStringLiteral(
            "SELECT billtr.icode, COALESCE(billtr.codefld1, ''), ROUND(SUM(billtr.qty * %1), 3), "
            "MAX(item.unit), COALESCE(MAX(CASE WHEN %2 THEN billtr.MRP END), 0), "
            "COALESCE(MAX(CASE WHEN %2 THEN billtr.packing END), 0), "
            "COALESCE(MAX(CASE WHEN %2 THEN billtr.rpack END), 0), MAX(CASE WHEN %2 THEN billtr.expdt END), "
            "MAX(CASE WHEN %2 THEN billtr.MANUFACTDT END), MAX(item.grp), MAX(igroup.name), "
            "MAX(item.itemmake), SUM(CASE WHEN %2 THEN 1 ELSE 0 END), "
            "COALESCE(MAX(%4), 0), MAX(lp.pbill), MAX(lp.pday) AS maxpurcdate "
            "FROM billtr LEFT JOIN item ON billtr.icode = item.code "
            "LEFT JOIN igroup ON item.grp = igroup.code LEFT JOIN (%3) lp ON lp.icode = billtr.icode AND "
            "lp.batch = %5 WHERE 1 = 1%6")
            .arg(s, r, latestBatchPurchasesSql(conn.dialect(), batch, rows), batchPurchaseRateSql(), batch,
                 rows);
    params = params + params; // the rows and their latest purchases
    sql += QStringLiteral(" GROUP BY billtr.icode, COALESCE(billtr.codefld1, '') HAVING ROUND(SUM(billtr.qty "
                          "* %1), 3) <> 0")
               .arg(s);
    // The last bought first where the shop sells so; the batch decides between rows of one day, so both
    // kinds of database give one order.
    if (settingOn(QStringLiteral("syslifodate")))
        sql += QStringLiteral(" ORDER BY ") + conn.dialect().orderBy("maxpurcdate", false) +
               QStringLiteral(", COALESCE(billtr.codefld1, '')");
    return conn.run(sql, params);
}

SqlResult batchesFromDetail(Connection &conn, const QString &itemCode)
{
    return conn.run(
        QStringLiteral("SELECT d.icode, d.Batchno, d.qty, d.unit, d.MRP, d.packing, d.rateperpac, d.Expdate, "
                       "d.Mandate, d.grp, igroup.name, d.manufacture, 1, d.prate, d.pbillno, d.purdate "
                       "FROM item_Batch_Detail d LEFT JOIN igroup ON d.grp = igroup.code WHERE d.icode = ?"),
        {itemCode.trimmed()});
}

// The details of one purchase or opening row of a batch bought more than once: the latest one.
void takePurchaseRow(Connection &conn, ItemBatch &b)
{
    SqlResult q =
        conn.run(QStringLiteral("SELECT expdt, MANUFACTDT, MRP, packing, rpack, unit FROM billtr "
                                "WHERE icode = ? AND codefld1 = ? AND ") +
                     batchReceiptRowSql() + QStringLiteral(" ORDER BY ") +
                     conn.dialect().orderBy(QStringLiteral("\"date\""), false) + QStringLiteral(" LIMIT 1"),
                 {b.icode, b.batchNo});
    if (!q.next()) return;
    b.expiryDate = toDateTime(q.value(0));
    b.manufactureDate = toDateTime(q.value(1));
    b.mrp = toNumber(q.value(2));
    b.packing = wholePacking(q.value(3));
    b.rpack = toNumber(q.value(4));
    b.unit = q.value(5).toString().trimmed();
}

double panelRate(Connection &conn, const QString &panel, const QString &itemCode)
{
    if (panel.trimmed().isEmpty()) return 0;
    SqlResult q =
        conn.run(QStringLiteral("SELECT MAX(rate) FROM panelitemrate WHERE panel = ? AND icode = ?"),
                 {panel.trimmed(), itemCode.trimmed()});
    return q.next() ? toNumber(q.value(0)) : 0;
}

// The shop's order of an item's batches, on either kind of database: with `lastBoughtFirst` the batch bought
// last first (one never bought last), otherwise the one that expires first (one without an expiry last);
// the batch decides between equals, so the order never rests on how the rows were read.
QList<ItemBatch> sortedBatches(QList<ItemBatch> batches, bool lastBoughtFirst)
{
    std::stable_sort(batches.begin(), batches.end(),
                     [lastBoughtFirst](const ItemBatch &a, const ItemBatch &b) {
                         const QDateTime &da = lastBoughtFirst ? a.purchaseDate : a.expiryDate;
                         const QDateTime &db = lastBoughtFirst ? b.purchaseDate : b.expiryDate;
                         if (da.isValid() != db.isValid()) return da.isValid();
                         if (da.isValid() && da.date() != db.date())
                             return lastBoughtFirst ? da.date() > db.date() : da.date() < db.date();
                         if (const int byName = a.batchNo.compare(b.batchNo, Qt::CaseInsensitive))
                             return byName < 0;
                         return a.batchNo < b.batchNo;
                     });
    return batches;
}

} // namespace

void addBatchRecord(QList<ItemBatch> &batches, const ItemBatch &batch)
{
    ItemBatch b = batch;
    b.sno = int(batches.size()) + 1;
    batches << b;
}

void addBatchBal(QList<ItemBatch> &batches, const QString &icode, const QString &batch1,
                 const QString &batch2, const QString &batch3, double bal, double bal2, double bal3,
                 const QDateTime &expiry, const QString &purcBillNo)
{
    ItemBatch b;
    b.icode = icode;
    b.batchNo = batch1;
    b.codeField2 = batch2;
    b.codeField3 = batch3;
    b.bal = bal;
    b.bal2 = bal2;
    b.bal3 = bal3;
    b.purchaseBillNo = purcBillNo;
    if (settingOn(QStringLiteral("syisexpdt"))) b.expiryDate = expiry;
    addBatchRecord(batches, b);
}

void getBatchStock(QList<ItemBatch> &batches, const QString &itemCode, const QString &panelCode,
                   const QString &billNo, std::optional<TxCode> tc, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // The detail table cannot leave a document's own rows out, so an edited document reads billtr.
    const bool fromDetail =
        settingOn(QStringLiteral("Usetribat")) && c.isPostgresDb() && billNo.trimmed().isEmpty();
    const bool negativeToo = settingOn(QStringLiteral("syisnegstck"));
    const double rate = panelRate(c, panelCode, itemCode);
    QList<ItemBatch> found;
    QList<bool> boughtMoreThanOnce;
    {
        SqlResult q =
            fromDetail ? batchesFromDetail(c, itemCode) : batchesFromBilltr(c, itemCode, billNo, tc);
        while (q.next()) {
            ItemBatch b;
            b.icode = q.value(0).toString().trimmed();
            b.batchNo = q.value(1).toString().trimmed();
            b.bal = toNumber(q.value(2));
            b.groupCode = q.value(9).toString().trimmed();
            b.group = q.value(10).toString().trimmed();
            b.company = q.value(11).toString().trimmed();
            b.purchaseRate = toNumber(q.value(13));
            b.purchaseBillNo = q.value(14).toString().trimmed();
            b.purchaseDate = dateOnly(q.value(15));
            boughtMoreThanOnce << (toNumber(q.value(12)) > 1);
            if (!boughtMoreThanOnce.last()) {
                b.unit = q.value(3).toString().trimmed();
                b.mrp = toNumber(q.value(4));
                b.packing = wholePacking(q.value(5));
                b.rpack = toNumber(q.value(6));
                b.expiryDate = toDateTime(q.value(7));
                b.manufactureDate = toDateTime(q.value(8));
            }
            b.panelRate = rate;
            found << b;
        }
    }
    QList<ItemBatch> kept;
    for (int i = 0; i < found.size(); ++i) {
        ItemBatch &b = found[i];
        if (!(b.bal > 0 || (b.bal < 0 && negativeToo))) continue;
        if (boughtMoreThanOnce.at(i)) takePurchaseRow(c, b);
        kept << b;
    }
    // Otherwise the batch that expires first comes first, whatever order either kind of database grouped
    // the rows in.
    if (!settingOn(QStringLiteral("syslifodate"))) kept = sortedBatches(std::move(kept), false);
    for (const ItemBatch &b : std::as_const(kept))
        addBatchRecord(batches, b);
}

void getSoldBatches(QList<ItemBatch> &batches, const QString &itemCode, const QString &panelCode,
                    const QString &billNo, std::optional<TxCode> tc, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // A sale takes from stock and a return puts back, so the quantity still out is minus the stock sum.
    const QString out = QStringLiteral("-billtr.qty * ") + stockSignSql({}, QStringLiteral("billtr"), true);
    QString sold =
        QStringLiteral("SELECT COALESCE(billtr.codefld1, '') AS batch, ROUND(SUM(%1), 3) AS sold, "
                       "MAX(item.unit) AS unit, MAX(item.grp) AS grp, MAX(igroup.name) AS grpname, "
                       "MAX(item.itemmake) AS make FROM billtr "
                       "LEFT JOIN item ON billtr.icode = item.code "
                       "LEFT JOIN igroup ON item.grp = igroup.code "
                       "WHERE billtr.icode = ? AND billtr.tc IN ('SA', 'SR')")
            .arg(out);
    QVariantList params{itemCode.trimmed()};
    if (!billNo.trimmed().isEmpty() && tc) {
        sold += QStringLiteral(" AND NOT (billtr.billno = ? AND billtr.tc = ?)");
        params << billNo.trimmed() << txCodeText(*tc);
    }
    sold += QStringLiteral(" GROUP BY COALESCE(billtr.codefld1, '') HAVING ROUND(SUM(%1), 3) > 0").arg(out);
    // Each batch's last purchase, a carried batch's in the year it was bought: what the shop's order of
    // batches goes by, and no sale moves it.
    const QString bought = QStringLiteral("SELECT COALESCE(codefld1, '') AS batch, MAX(%1) AS bought "
                                          "FROM billtr WHERE icode = ? AND %2 "
                                          "GROUP BY COALESCE(codefld1, '')")
                               .arg(batchPurchaseDaySql(), batchPurchaseRowSql());
    params << itemCode.trimmed();
    const QString sql = QStringLiteral("SELECT s.batch, s.sold, s.unit, s.grp, s.grpname, s.make, p.bought "
                                       "FROM (%1) s LEFT JOIN (%2) p ON p.batch = s.batch")
                            .arg(sold, bought);

    QList<ItemBatch> found;
    {
        SqlResult q = c.run(sql, params);
        while (q.next()) {
            ItemBatch b;
            b.icode = itemCode.trimmed();
            b.batchNo = q.value(0).toString().trimmed();
            b.bal = toNumber(q.value(1));
            b.unit = q.value(2).toString().trimmed();
            b.groupCode = q.value(3).toString().trimmed();
            b.group = q.value(4).toString().trimmed();
            b.company = q.value(5).toString().trimmed();
            b.purchaseDate = dateOnly(q.value(6));
            found << b;
        }
    }
    const double rate = panelRate(c, panelCode, itemCode);
    for (ItemBatch &b : found) {
        if (!b.batchNo.isEmpty()) takePurchaseRow(c, b);
        b.panelRate = rate;
    }
    for (const ItemBatch &b : sortedBatches(std::move(found), settingOn(QStringLiteral("syslifodate"))))
        addBatchRecord(batches, b);
}

} // namespace drav
