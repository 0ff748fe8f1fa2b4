#include "admin/yearend/ClosingStock.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "stock/StockSign.h"

namespace drav {

namespace {

const QString kReceipt = QStringLiteral("(billtr.tc = 'PU' OR billtr.tc = 'CO' OR billtr.tc = 'PC')");
const QString kPurchase = QStringLiteral("billtr.tc = 'PU'");

QDateTime cutOff(const QDate &asOn)
{
    return QDateTime(asOn.addDays(1), QTime(0, 0));
}

QDateTime dateOrNone(const QVariant &v)
{
    if (v.isNull()) return {};
    const QDateTime d = toDateTime(v);
    // The stored "no date" values of older data read as none.
    return d.isValid() && d.date() > QDate(1900, 1, 1) ? d : QDateTime();
}

} // namespace

QString itemBatchKey(const QString &icode, const QString &batch)
{
    return icode.trimmed().toUpper() + QLatin1Char('\x1f') + batch.trimmed().toUpper();
}

QList<ClosingStockRow> closingStock(Connection &conn, const QDate &asOn)
{
    const QString s = stockSignSql();
    // The rows are summed per item and batch first, then the masters joined once per group.
    const QString sql =
        QStringLiteral(
            "SELECT t.icode, t.codefld1, t.bal, item.name, t.unit, t.igrp, item.unit, item.grp, igroup.name, "
            "item.itemMake, item.batchopt, item.prate, item.packing, t.receipts, t.mrp, t.packing, t.rpack, "
            "t.expdt, t.mfd, t.prate, t.pbillno, t.pdate FROM (SELECT billtr.icode AS icode, "
            "COALESCE(billtr.codefld1, '') AS codefld1, ROUND(SUM(billtr.qty * %1), 3) AS bal, "
            "MAX(billtr.unit) AS unit, MAX(billtr.igrp) AS igrp, "
            "SUM(CASE WHEN %2 THEN 1 ELSE 0 END) AS receipts, "
            "COALESCE(MAX(CASE WHEN %2 THEN billtr.MRP END), 0) AS mrp, "
            "COALESCE(MAX(CASE WHEN %2 THEN billtr.packing END), 0) AS packing, "
            "COALESCE(MAX(CASE WHEN %2 THEN billtr.RPACK END), 0) AS rpack, "
            "MAX(CASE WHEN %2 THEN billtr.expdt END) AS expdt, "
            "MAX(CASE WHEN %2 THEN billtr.MANUFACTDT END) AS mfd, "
            "COALESCE(MAX(CASE WHEN %3 THEN billtr.rate END), 0) AS prate, "
            "MAX(CASE WHEN %3 THEN billtr.billno END) AS pbillno, "
            "MAX(CASE WHEN %3 THEN billtr.\"date\" END) AS pdate "
            "FROM billtr WHERE billtr.\"date\" < ? GROUP BY billtr.icode, COALESCE(billtr.codefld1, '') "
            "HAVING ROUND(SUM(billtr.qty * %1), 3) <> 0) t "
            "LEFT JOIN item ON t.icode = item.code LEFT JOIN igroup ON item.grp = igroup.code "
            "ORDER BY t.icode, t.codefld1")
            .arg(s, kReceipt, kPurchase);
    QList<ClosingStockRow> out;
    SqlResult r = conn.run(sql, {cutOff(asOn)});
    while (r.next()) {
        ClosingStockRow row;
        row.icode = toText(r.value(0));
        row.batch = toText(r.value(1));
        row.qty = toNumber(r.value(2));
        row.name = toText(r.value(3));
        row.rowUnit = toText(r.value(4));
        row.rowGroup = toText(r.value(5));
        row.itemUnit = toText(r.value(6));
        row.itemGroup = toText(r.value(7));
        row.groupName = toText(r.value(8));
        row.company = toText(r.value(9));
        row.batchOpt = toText(r.value(10));
        row.masterPurchaseRate = toNumber(r.value(11));
        row.masterPacking = toNumber(r.value(12));
        row.receipts = int(toNumber(r.value(13)));
        row.maxMrp = toNumber(r.value(14));
        row.maxPacking = toNumber(r.value(15));
        row.maxRpack = toNumber(r.value(16));
        row.maxExpiry = dateOrNone(r.value(17));
        row.maxManufactured = dateOrNone(r.value(18));
        row.maxPurchaseRate = toNumber(r.value(19));
        row.maxPurchaseBillNo = toText(r.value(20));
        row.lastPurchaseDate = dateOrNone(r.value(21));
        out << std::move(row);
    }
    return out;
}

QHash<QString, LatestReceipt> latestReceipts(Connection &conn, const QDate &asOn)
{
    const QString sql =
        QStringLiteral(
            "SELECT icode, codefld1, expdt, MRP, packing FROM (SELECT billtr.icode AS icode, "
            "COALESCE(billtr.codefld1, '') AS codefld1, billtr.expdt AS expdt, billtr.MRP AS MRP, "
            "billtr.packing AS packing, ROW_NUMBER() OVER (PARTITION BY billtr.icode, "
            "COALESCE(billtr.codefld1, '') ORDER BY billtr.\"date\" DESC, billtr.billno DESC) AS rn "
            "FROM billtr WHERE %1 AND billtr.\"date\" < ?) t WHERE rn = 1")
            .arg(kReceipt);
    QHash<QString, LatestReceipt> out;
    SqlResult r = conn.run(sql, {cutOff(asOn)});
    while (r.next()) {
        LatestReceipt l;
        l.expiry = dateOrNone(r.value(2));
        l.mrp = toNumber(r.value(3));
        l.packing = toNumber(r.value(4));
        out.insert(itemBatchKey(toText(r.value(0)), toText(r.value(1))), l);
    }
    return out;
}

} // namespace drav
